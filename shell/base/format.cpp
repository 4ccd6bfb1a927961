// Number and text formatting: fixed-width number columns, decimal handling of number texts and
// the field format codes. Everything works in caller buffers or small stack buffers.
#include "shell/base/format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

namespace zor {

namespace {

// Room for the intermediate texts: a float printed with six decimals has at most 46 characters.
constexpr int kWorkSize = 512;
constexpr int kMaxWidth = kWorkSize - 64;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int clamp_width(int width) {
    return std::clamp(width, 0, kMaxWidth);
}

void insert_char(char* text, int pos, char c) {
    const int len = static_cast<int>(std::strlen(text));
    std::memmove(text + pos + 1, text + pos, static_cast<size_t>(len - pos + 1));
    text[pos] = c;
}

void remove_char(char* text, int pos) {
    const int len = static_cast<int>(std::strlen(text));
    std::memmove(text + pos, text + pos + 1, static_cast<size_t>(len - pos));
}

// --- The window kit's string operations, kept here so that formatting needs no window. ---

void trim_trailing_blanks(char* text) {
    int len = static_cast<int>(std::strlen(text));
    while (len > 0 && text[len - 1] == ' ')
        text[--len] = '\0';
}

void trim_leading_blanks(char* text) {
    int lead = 0;
    while (text[lead] == ' ')
        ++lead;
    if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
}

void trim_blanks(char* text) {
    trim_trailing_blanks(text);
    trim_leading_blanks(text);
}

void remove_white_space(char* text) {
    char* to = text;
    for (const char* from = text; *from; ++from)
        if (!is_white(*from)) *to++ = *from;
    *to = '\0';
}

// Trailing blanks go, blanks are put in front; a longer text stays as it is.
void right_justify(char* text, int width) {
    trim_trailing_blanks(text);
    const int len = static_cast<int>(std::strlen(text));
    if (len >= width) return;
    const int shift = width - len;
    std::memmove(text + shift, text, static_cast<size_t>(len + 1));
    std::memset(text, ' ', static_cast<size_t>(shift));
}

void pad_to_width(char* text, int width) {
    int len = static_cast<int>(std::strlen(text));
    while (len < width)
        text[len++] = ' ';
    text[width] = '\0';
}

void left_justify(char* text, int width) {
    trim_leading_blanks(text);
    trim_trailing_blanks(text);
    if (static_cast<int>(std::strlen(text)) < width) pad_to_width(text, width);
}

void centre(char* text, int width) {
    trim_blanks(text);
    const int len = static_cast<int>(std::strlen(text));
    if (len >= width) return;
    const int front = (width - len) / 2;
    std::memmove(text + front, text, static_cast<size_t>(len + 1));
    std::memset(text, ' ', static_cast<size_t>(front));
    pad_to_width(text, width);
}

// Separators go between the digits of the first digit run (the integer part). Leading blanks are
// given up for them so that a right-justified text keeps its width.
void insert_separators(char* text) {
    int start = 0;
    while (text[start] && !is_digit(text[start]))
        ++start;
    if (!text[start]) return;
    int end = start;
    while (is_digit(text[end]))
        ++end;
    int added = 0;
    for (int pos = end - 3; pos > start; pos -= 3) {
        insert_char(text, pos, thousands_separator);
        ++added;
    }
    for (; added > 0 && text[0] == ' '; --added)
        remove_char(text, 0);
}

void remove_separators(char* text) {
    char* to = text;
    for (const char* from = text; *from; ++from)
        if (*from != thousands_separator) *to++ = *from;
    *to = '\0';
}

// --- Decimal handling ---

// Adds one at `pos` and carries left through 9s, over the decimal point. When the carry runs past
// the first digit a 1 goes in front of it (behind a sign).
void carry_one(char* text, int pos) {
    for (int i = pos; i >= 0; --i) {
        const char c = text[i];
        if (c == decimal_point) continue;
        if (c >= '0' && c <= '8') {
            text[i] = static_cast<char>(c + 1);
            return;
        }
        if (c != '9') {
            insert_char(text, i + 1, '1');
            return;
        }
        text[i] = '0';
    }
    insert_char(text, 0, '1');
}

// Rounds the number text half up at `keep` decimals and cuts it there (the point goes when none
// are kept). `point` is the position of the decimal point.
void round_and_cut(char* text, int point, int keep) {
    const int len = static_cast<int>(std::strlen(text));
    const int next = point + keep + 1;
    if (next < len && is_digit(text[next]) && text[next] >= '5')
        carry_one(text, keep > 0 ? point + keep : point - 1);
    const char* moved = std::strchr(text, decimal_point);
    const int new_point = static_cast<int>(moved - text);
    text[keep > 0 ? new_point + keep + 1 : new_point] = '\0';
}

// Drops trailing zeros after the point down to `keep` decimals, and the point when none remain.
void trim_trailing_zeros(char* text, int keep) {
    char* point = std::strchr(text, decimal_point);
    if (!point) return;
    int len = static_cast<int>(std::strlen(text));
    const int point_pos = static_cast<int>(point - text);
    while (len - point_pos - 1 > keep && text[len - 1] == '0')
        text[--len] = '\0';
    if (len - point_pos - 1 == 0) text[point_pos] = '\0';
}

int integer_chars(const char* text) {
    const char* point = std::strchr(text, decimal_point);
    return point ? static_cast<int>(point - text) : static_cast<int>(std::strlen(text));
}

// A number text longer than its column loses decimals by rounding, never by cutting, so that the
// column still reads as the nearest value it can hold. The integer part is never cut: when it does
// not fit, the caller switches to exponent notation.
void fit_decimals_to_width(char* text, int width, int decimals, int rounding) {
    while (static_cast<int>(std::strlen(text)) > width) {
        const char* point = std::strchr(text, decimal_point);
        if (!point) return;
        const int point_pos = static_cast<int>(point - text);
        if (point_pos > width) return;
        const int keep = std::max(0, width - point_pos - 1);
        round_and_cut(text, point_pos, keep);
        if (!rounding) trim_trailing_zeros(text, std::min(decimals, keep));
    }
}

// Exponent notation of a value that does not fit its column.
void format_exponent(double value, int width, char* text) {
    const double magnitude = std::fabs(value);
    const double log = std::log10(magnitude);
    if (width >= 7) {
        int exponent = static_cast<int>(std::trunc(log));
        std::snprintf(text, kWorkSize, "%.*fE%d", width - 6, value / std::pow(10.0, exponent),
                      exponent);
        // Too long (a negative value with a two-digit exponent): fewer mantissa decimals, with the
        // mantissa brought to 1..10 first so that none of its digits are lost.
        if (static_cast<int>(std::strlen(text)) > width) {
            exponent = static_cast<int>(std::floor(log));
            const double mantissa = value / std::pow(10.0, exponent);
            for (int places = width - 6; places >= 0; --places) {
                std::snprintf(text, kWorkSize, "%.*fE%d", places, mantissa, exponent);
                if (static_cast<int>(std::strlen(text)) <= width) break;
            }
        }
        return;
    }
    // Narrow columns show a whole mantissa of 1 to 9. The exponent is taken downwards so that a
    // small value keeps its first digit, and is padded with zeros behind its sign ("1E-03") to
    // three places, or fewer when the column has no room for them.
    int exponent = static_cast<int>(std::floor(log));
    double mantissa = round_to_whole(magnitude / std::pow(10.0, exponent));
    if (mantissa >= 10.0) {
        mantissa = 1.0;
        ++exponent;
    }
    const int whole = static_cast<int>(mantissa) * (value < 0 ? -1 : 1);
    for (int places = 3; places >= 1; --places) {
        std::snprintf(text, kWorkSize, "%dE%0*d", whole, places, exponent);
        if (static_cast<int>(std::strlen(text)) <= width) break;
    }
}

} // namespace

// Characters a value below 1 needs: "0.", the leading zeros and its first digit, and the sign.
int small_value_chars(double value) {
    double needed = 2.0 - std::log10(std::fabs(value));
    const double nearest = std::round(needed);
    if (std::fabs(needed - nearest) < 1e-6) needed = nearest; // exact powers of ten
    return static_cast<int>(std::ceil(needed)) + (value < 0 ? 1 : 0);
}

namespace {

void finish_column(char* text, int width, char* out) {
    right_justify(text, width);
    text[width] = '\0';
    std::memcpy(out, text, std::strlen(text) + 1);
}

void format_whole_column(long long value, const char* format, int decimals, int width, int rounding,
                         char* out) {
    width = clamp_width(width);
    char text[kWorkSize];
    std::snprintf(text, sizeof text, format, value);
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    int digits = 0;
    for (unsigned long long rest = magnitude; rest > 0; rest /= 10)
        ++digits;
    if (value != 0 && digits - 1 > width - 2) {
        const int exponent = digits - 1;
        std::snprintf(text, sizeof text, "%.*fE%d", std::max(0, width - 6),
                      static_cast<double>(value) / std::pow(10.0, exponent), exponent);
        trim_blanks(text);
        right_justify(text, width);
        std::memcpy(out, text, std::strlen(text) + 1);
        return;
    }
    trim_blanks(text);
    set_decimal_places(text, decimals, width, rounding);
    right_justify(text, width);
    std::memcpy(out, text, std::strlen(text) + 1);
}

} // namespace

int round_to_whole(double x) {
    if (x == 0.0 || std::isnan(x)) return 0;
    if (x < 1.0) return 1;
    // beyond the int range (infinity too) the conversion would be undefined
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    int whole = static_cast<int>(x);
    return x - whole > 0.5 ? whole + 1 : whole;
}

namespace {

// Whether the number at the start of a plain decimal text is above 0.1 in magnitude, read as the
// standard conversion reads it (leading blanks, a sign, digits, a point, digits), without its cost:
// every number column asks this.
bool magnitude_above_tenth(const char* text) {
    const char* c = text;
    while (std::isspace(static_cast<unsigned char>(*c)))
        ++c;
    if (*c == '+' || *c == '-') ++c;
    for (; *c >= '0' && *c <= '9'; ++c)
        if (*c != '0') return true;
    if (*c != decimal_point) return false;
    ++c;
    if (*c < '0' || *c > '9') return false;
    if (*c > '1') return true;
    const bool tenth = *c == '1';
    for (++c; *c >= '0' && *c <= '9'; ++c)
        if (*c != '0') return tenth;
    return false;
}

} // namespace

void set_decimal_places(char* text, int decimals, int width, int rounding) {
    if (std::strpbrk(text, "Ee")) return;
    int n = decimals;
    const int len = static_cast<int>(std::strlen(text));
    const char* point = std::strchr(text, decimal_point);
    if (!point) {
        if (len + 1 + n > width) n = width - len - 1;
        if (n <= 0) return;
        text[len] = decimal_point;
        std::memset(text + len + 1, '0', static_cast<size_t>(n));
        text[len + 1 + n] = '\0';
        return;
    }
    const int p = static_cast<int>(point - text);
    const int m = len - p - 1;
    if (p + 1 + n > width) n = width - p - 1;
    n = std::max(n, 0);
    if (m < n) {
        std::memset(text + len, '0', static_cast<size_t>(n - m));
        text[p + 1 + n] = '\0';
        return;
    }
    if (m == n) {
        if (m == 0) text[p] = '\0';
        return;
    }
    if (!rounding) {
        trim_trailing_zeros(text, n);
        return;
    }
    if (magnitude_above_tenth(text)) {
        round_and_cut(text, p, n);
        return;
    }
    // Small values keep two significant digits whatever the decimals asked.
    int first = 0;
    while (first < m && !(text[p + 1 + first] >= '1' && text[p + 1 + first] <= '9'))
        ++first;
    if (first == m) {
        text[n > 0 ? p + 1 + n : p] = '\0';
        return;
    }
    if (m - first - 1 >= 2) round_and_cut(text, p, first + 2);
}

int format_six_decimals(double value, char* out, int size) {
    if (size <= 0) return 0;
    const auto made = std::to_chars(out, out + size - 1, value, std::chars_format::fixed, 6);
    if (made.ec != std::errc()) {
        // too long for the buffer: printf cuts the text the same way
        std::snprintf(out, static_cast<size_t>(size), "%f", value);
        return static_cast<int>(std::strlen(out));
    }
    *made.ptr = '\0';
    return static_cast<int>(made.ptr - out);
}

namespace {

// Rounds the digits up to `end` half up at `keep` decimals, as round_and_cut does, as long as the
// carry stays within the integer digits; false when it would add a digit in front.
bool round_within_digits(char* text, int point, int end, int keep) {
    const int next = point + keep + 1;
    if (next >= end || text[next] < '5') return true;
    for (int i = keep > 0 ? point + keep : point - 1; i >= 0; --i) {
        if (text[i] == decimal_point) continue;
        if (!is_digit(text[i])) return false;
        if (text[i] != '9') {
            ++text[i];
            return true;
        }
        text[i] = '0';
    }
    return false;
}

} // namespace

// The "%f" text of a value up to 1e12 by exact integer arithmetic: the float is a whole
// mantissa times a power of two, so a million times it splits into a whole part and a remainder
// that rounds half to even, as printf rounds. Returns the text's length.
int six_decimals_of_float(float value, char* out) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t mantissa = (bits & 0x7FFFFFu) | 0x800000u;
    const int exponent = static_cast<int>((bits >> 23) & 0xFFu) - 150;
    std::uint64_t millionths = mantissa * 1000000u;
    if (exponent >= 0) {
        millionths <<= exponent;
    } else {
        const int shift = -exponent; // at most 53 from about 1e-9 up
        const std::uint64_t rest = millionths & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        millionths >>= shift;
        if (rest > half || (rest == half && (millionths & 1))) ++millionths;
    }
    char* o = out;
    if (bits >> 31) *o++ = '-';
    const auto made = std::to_chars(o, o + 20, millionths / 1000000u);
    o = made.ptr;
    *o++ = decimal_point;
    // the six decimals two at a time
    static constexpr auto pairs = [] {
        std::array<char, 200> p{};
        for (int i = 0; i < 100; ++i) {
            p[2 * i] = static_cast<char>('0' + i / 10);
            p[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
        return p;
    }();
    const auto fraction = static_cast<std::uint32_t>(millionths % 1000000u);
    std::memcpy(o, &pairs[2 * (fraction / 10000u)], 2);
    std::memcpy(o + 2, &pairs[2 * (fraction / 100u % 100u)], 2);
    std::memcpy(o + 4, &pairs[2 * (fraction % 100u)], 2);
    o += 6;
    *o = '\0';
    return static_cast<int>(o - out);
}

// Whether six_decimals_of_float holds the value: its shift must stay within 64 bits, and denormals
// lack the implicit mantissa bit. Covers every value from about 1e-9 to 1e12.
bool exact_six_decimals_apply(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFFu);
    return biased >= 127 - 30 && std::fabs(value) < 1e12f;
}

// small_value_chars without its logarithms: a value from 10^-k up to 10^-(k-1) needs k + 2
// characters. Close to a power of ten, where the logarithm's rounding decides, it is asked.
int small_value_chars_quick(double value) {
    static constexpr double powers[] = {1.0,  1e-1, 1e-2, 1e-3, 1e-4, 1e-5,
                                        1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    constexpr double margin = 1e-5;
    const double a = std::fabs(value);
    for (int k = 1; k < static_cast<int>(std::size(powers)); ++k) {
        if (a < powers[k]) continue;
        if (a < powers[k] * (1.0 + margin) || a > powers[k - 1] * (1.0 - margin)) break;
        return k + 2 + (value < 0 ? 1 : 0);
    }
    return small_value_chars(value);
}

namespace {

// What set_decimal_places and fit_decimals_to_width make of the cut six-decimal text of a value
// up to a tenth, with rounding, on a text of known length `end`, which has more decimals than
// asked: two significant digits, rounded half up on the text, then rounded again to the width.
// False when a carry would add a digit in front (the general way handles it).
bool keep_two_significant_digits(char* text, int point, int& end, int decimals, int width) {
    const int m = end - point - 1;
    int first = 0;
    while (first < m && text[point + 1 + first] == '0')
        ++first;
    if (first == m) {
        end = decimals > 0 ? point + 1 + decimals : point;
    } else if (m - first - 1 >= 2) {
        if (!round_within_digits(text, point, end, first + 2)) return false;
        end = point + 1 + first + 2;
    }
    if (end > width) {
        const int keep = std::max(0, width - point - 1);
        if (!round_within_digits(text, point, end, keep)) return false;
        end = keep > 0 ? point + 1 + keep : point;
    }
    return true;
}

// trim_trailing_zeros on a text of known length; returns the new length.
int trim_zeros_to(const char* text, int point, int end, int keep) {
    while (end - point - 1 > keep && text[end - 1] == '0')
        --end;
    return end - point - 1 == 0 ? point : end;
}

} // namespace

bool format_fixed_column(float value, int decimals, int width, int rounding, char* out) {
    width = clamp_width(width);
    const double v = value;
    if (!std::isfinite(v) || decimals < 0 || decimals > 6) return false;
    // From a tenth up no value needs exponent notation for being small, and a column of 4 holds
    // the "0." and first digit of any of them. Below, the general way's test decides, and the
    // six-decimal text must be the exact one (from about 1e-9 up; the test asks more anyway).
    if (std::fabs(v) < 1.0 && width < 4) return false;
    if (std::fabs(v) < 0.1) {
        if (!exact_six_decimals_apply(value)) return false;
        const int chars = small_value_chars_quick(std::fabs(v)); // the sign needs one more
        if (chars + (v < 0 ? 1 : 0) > width || chars > 8) return false;
    }
    char text[48];
    const int length = std::fabs(v) < 1e12 ? six_decimals_of_float(value, text)
                                           : format_six_decimals(v, text, sizeof text);
    const int point = length - 7;
    if (point + 1 + decimals > width) return false;
    // The general path cuts the six-decimal text two places beyond the column.
    int end = std::min(length, width + 2);
    text[end] = '\0';
    if (end - point - 1 > decimals) {
        if (rounding) {
            // (below a tenth the text never is above one)
            if (std::fabs(v) >= 1.0 || (std::fabs(v) >= 0.1 && magnitude_above_tenth(text))) {
                if (!round_within_digits(text, point, end, decimals)) return false;
                end = decimals > 0 ? point + 1 + decimals : point;
            } else if (!keep_two_significant_digits(text, point, end, decimals, width)) {
                return false;
            }
        } else {
            end = trim_zeros_to(text, point, end, decimals);
            if (end > width) {
                const int keep = width - point - 1;
                if (!round_within_digits(text, point, end, keep)) return false;
                end = trim_zeros_to(text, point, keep > 0 ? point + 1 + keep : point, decimals);
            }
        }
    }
    const int blanks = width - end;
    std::memset(out, ' ', static_cast<size_t>(blanks));
    std::memcpy(out + blanks, text, static_cast<size_t>(end));
    out[width] = '\0';
    return true;
}

void format_real_column_general(float value, int decimals, int width, int rounding, char* out) {
    width = clamp_width(width);
    char text[kWorkSize];
    const double v = value;
    if (!std::isfinite(v)) {
        std::snprintf(text, sizeof text, "%f", v);
        finish_column(text, width, out);
        return;
    }
    if (std::fabs(v) <= 1e-20) {
        std::strcpy(text, "0.0");
        set_decimal_places(text, decimals, width, rounding);
        finish_column(text, width, out);
        return;
    }
    // A value below 1 whose first digit lies beyond the sixth decimal would print as 0.
    const bool small = std::fabs(v) < 1.0;
    const bool may_fit = !small || (small_value_chars_quick(v) <= width &&
                                    small_value_chars_quick(std::fabs(v)) <= 8);
    if (may_fit) {
        if (exact_six_decimals_apply(value))
            six_decimals_of_float(value, text);
        else
            format_six_decimals(v, text, sizeof text);
        const int point = integer_chars(text);
        const int keep = std::max(width + 1, point) + 1;
        if (static_cast<int>(std::strlen(text)) > keep) text[keep] = '\0';
        set_decimal_places(text, decimals, width, rounding);
        fit_decimals_to_width(text, width, decimals, rounding);
        // The integer digits are counted after rounding: 1e8, or 999.96 kept without decimals,
        // needs one digit more than its logarithm suggests.
        if (integer_chars(text) <= width) {
            finish_column(text, width, out);
            return;
        }
    }
    format_exponent(v, width, text);
    trim_blanks(text);
    right_justify(text, width);
    std::memcpy(out, text, std::strlen(text) + 1);
}

void format_real_column(float value, int decimals, int width, int rounding, char* out) {
    // Model files are written with hundreds of thousands of these columns, nearly all of them
    // values that fit in fixed notation.
    if (!format_fixed_column(value, decimals, width, rounding, out))
        format_real_column_general(value, decimals, width, rounding, out);
}

void format_int_column(int value, int decimals, int width, int rounding, char* out) {
    format_whole_column(value, "%lli", decimals, width, rounding, out);
}

void format_long_column(int value, int decimals, int width, int rounding, char* out) {
    format_whole_column(value, "%lld", decimals, width, rounding, out);
}

void format_change_value(char* out, const char* value_text, int decimals, int change_type,
                         const char* field_name) {
    struct NameField {
        int change_type;
        const char* field;
    };
    static constexpr NameField name_fields[] = {
        {1, "LABOR"}, {3, "EQUIPMENT"}, {4, "TO OP"}, {8, "TIME UNIT"}, {8, "UNIT"}, {8, "PERIOD"},
    };
    bool is_name = false;
    for (const NameField& f : name_fields)
        if (f.change_type == change_type && field_name && std::strcmp(f.field, field_name) == 0)
            is_name = true;
    std::strcpy(out, value_text ? value_text : "");
    remove_white_space(out);
    if (!is_name) set_decimal_places(out, decimals, 10, 0);
    right_justify(out, 10);
}

char* pad_text_to_width(const char* text, int n, char* out) {
    if (n <= 0) {
        out[0] = '\0';
        return out;
    }
    const size_t kept = text ? strnlen(text, static_cast<size_t>(n)) : 0;
    if (kept > 0) std::memcpy(out, text, kept);
    std::memset(out + kept, ' ', static_cast<size_t>(n) - kept);
    out[n] = '\0';
    return out + n;
}

void overlay_text_at_blank(char* buffer, const char* text) {
    const size_t old_len = std::strlen(buffer);
    const char* blank = std::strchr(buffer, ' ');
    size_t pos = blank ? static_cast<size_t>(blank - buffer) : old_len;
    for (const char* c = text; *c; ++c)
        buffer[pos++] = *c;
    if (pos >= old_len) buffer[pos] = '\0';
}

namespace {

enum class Justify { none, left, right, centre };
enum class LetterCase { none, upper, lower, words_upper, words_lower };

struct FormatCode {
    int decimals = -1;
    bool rounding = false;
    int separators = 0; // 1 insert, -1 remove
    Justify justify = Justify::none;
    LetterCase letter_case = LetterCase::none;
    int pad = 0; // 1 pad to the width, -1 remove trailing blanks
    bool compact = false;
};

FormatCode read_format_code(const char* code) {
    FormatCode f;
    bool invert = false;
    for (const char* c = code; *c; ++c) {
        if (*c == '!') {
            invert = true;
            continue;
        }
        if (is_digit(*c)) f.decimals = *c - '0';
        switch (*c) {
        case 'F':
            f.rounding = !invert;
            break;
        case ',':
            f.separators = invert ? -1 : 1;
            break;
        case '<':
            f.justify = invert ? Justify::right : Justify::left;
            break;
        case '>':
            f.justify = invert ? Justify::left : Justify::right;
            break;
        case '^':
            f.justify = Justify::centre;
            break;
        case 'U':
            f.letter_case = invert ? LetterCase::lower : LetterCase::upper;
            break;
        case 'l':
            f.letter_case = invert ? LetterCase::upper : LetterCase::lower;
            break;
        case 'P':
            f.letter_case = invert ? LetterCase::words_lower : LetterCase::words_upper;
            break;
        case '_':
            f.pad = invert ? -1 : 1;
            break;
        case 'c':
            f.compact = true;
            break;
        default:
            break;
        }
        invert = false;
    }
    return f;
}

void change_case(char* text, LetterCase letter_case) {
    bool word_start = true;
    for (char* c = text; *c; ++c) {
        const unsigned char ch = static_cast<unsigned char>(*c);
        bool upper = false;
        switch (letter_case) {
        case LetterCase::upper:
            upper = true;
            break;
        case LetterCase::lower:
            upper = false;
            break;
        case LetterCase::words_upper:
            upper = word_start;
            break;
        case LetterCase::words_lower:
            upper = !word_start;
            break;
        case LetterCase::none:
            return;
        }
        *c = static_cast<char>(upper ? std::toupper(ch) : std::tolower(ch));
        word_start = *c == ' ';
    }
}

} // namespace

int apply_format_code(char* text, int width, const char* code) {
    if (!code || !*code || !text) return 0;
    width = clamp_width(width);
    char work[kWorkSize];
    std::snprintf(work, sizeof work, "%s", text);
    const FormatCode f = read_format_code(code);

    if (f.compact) remove_white_space(work);
    if (f.rounding || f.decimals >= 0) {
        remove_white_space(work);
        set_decimal_places(work, std::max(f.decimals, 0), width, f.rounding ? 1 : 0);
        right_justify(work, width);
    }
    if (f.separators > 0) {
        right_justify(work, width);
        insert_separators(work);
    } else if (f.separators < 0) {
        remove_separators(work);
    }
    change_case(work, f.letter_case);
    switch (f.justify) {
    case Justify::left:
        left_justify(work, width);
        break;
    case Justify::right:
        right_justify(work, width);
        break;
    case Justify::centre:
        centre(work, width);
        break;
    case Justify::none:
        break;
    }
    if (f.pad > 0) pad_to_width(work, width);
    if (f.pad < 0) trim_trailing_blanks(work);

    // The field holds no more than its width (or the text it already held).
    const int room = std::max(width, static_cast<int>(std::strlen(text)));
    if (static_cast<int>(std::strlen(work)) > room) work[room] = '\0';
    if (std::strcmp(work, text) == 0) return 0;
    std::strcpy(text, work);
    return 1;
}

std::string format_number_field(double value, bool whole, int width, const char* code) {
    width = clamp_width(width);
    const FormatCode f = read_format_code(code ? code : "");
    const int decimals = f.decimals >= 0 ? f.decimals : whole ? 0 : 6;
    char text[kWorkSize];
    if (whole) {
        // A count shows as it is whenever it fits; only a longer one goes to exponent notation.
        const long long n = std::llround(value);
        std::snprintf(text, sizeof text, "%lld", n);
        if (static_cast<int>(std::strlen(text)) > width)
            format_long_column(static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX)),
                               decimals, width, 0, text);
    } else {
        format_real_column(static_cast<float>(value), decimals, width, f.rounding ? 1 : 0, text);
    }
    if (code && *code) apply_format_code(text, width, code);
    return text;
}

} // namespace zor
