// Fixed-width number and text columns for screens, reports and model files, and the field
// format codes that the window kit applies to screen fields.
#pragma once

#include <string>

namespace zor {

constexpr char decimal_point = '.';
constexpr char thousands_separator = ',';

// Column functions write exactly `width` characters, right-justified, into `out`, which must hold
// at least width + 8 characters.
void format_real_column(float value, int decimals, int width, int rounding, char* out);
// The two ways format_real_column takes, open to tests: the quick one for a value that fits its
// column in fixed notation (false, with `out` untouched, for any other) and the general one.
bool format_fixed_column(float value, int decimals, int width, int rounding, char* out);
void format_real_column_general(float value, int decimals, int width, int rounding, char* out);
// Their pieces, open to tests. The characters a nonzero value below 1 needs in fixed notation
// ("0.", the zeros, its first digit and the sign), by logarithms and by a table of powers of ten.
int small_value_chars(double value);
int small_value_chars_quick(double value);
// The text "%f" gives for a float, by exact integer arithmetic (the length returned; `out` holds
// 48 characters), for the values exact_six_decimals_apply accepts: about 1e-9 up to 1e12.
int six_decimals_of_float(float value, char* out);
bool exact_six_decimals_apply(float value);
void format_int_column(int value, int decimals, int width, int rounding, char* out);
void format_long_column(int value, int decimals, int width, int rounding, char* out);
void format_change_value(char* out, const char* value_text, int decimals, int change_type,
                         const char* field_name);
char* pad_text_to_width(const char* text, int n, char* out);
void overlay_text_at_blank(char* buffer, const char* text);
void set_decimal_places(char* text, int decimals, int width, int rounding);
// The text that "%f" gives for the value (six decimals), made without printf's cost; `out` must
// hold `size` characters (48 are enough for any float). Returns the text's length.
int format_six_decimals(double value, char* out, int size);

// A bar length in character cells: 0 stays 0, any other value below 1 (negative ones too) gives
// 1, otherwise the whole part, plus one when the fraction is above one half (2.5 gives 2, 2.51
// gives 3). NaN gives 0; values beyond the int range give the int maximum. Screen and printed bar
// graphs and the narrow E-notation columns use it.
int round_to_whole(double x);

// Applies a format code to a field text of the given width in place; 1 when the text changed.
// The window kit's apply_field_format(window, field, code) calls it on the field's text. The text
// must have room for the width (or its own length when longer) and its end; the result never
// grows beyond that.
int apply_format_code(char* text, int width, const char* code);

// The text of a number field of `width` characters for a value, by the field's format code: its
// decimals (six for a real and none for a count when it gives none) and rounding, in exponent
// notation when the value does not fit; then the code's other operations. The window kit's
// number fields show this.
std::string format_number_field(double value, bool whole, int width, const char* code);

} // namespace zor
