/*
 * Builds the two field classes from the kit's load, store and exit functions, each with its own
 * character filter under the kit's key loop. A filter answers 1 to let a typed character in and 0
 * to refuse it.
 */
#include "shell/base/field_classes.h"

#include "platform/kit/kit.h"

namespace zor {

namespace {

// The kit shows "@@" as one '@'.
constexpr char kIllegalNameChars[] = " '@@' '%' and '#' and ']' are not legal";

} // namespace

int filter_name_char(kit::Window&, int ch) {
    if (ch == '#' || ch == '%' || ch == '@' || ch == ']') {
        kit::flash_message(kIllegalNameChars, 100, 20, 6, 71);
        return 0;
    }
    // An unprintable character is refused too, but without the pop-up.
    return kit::is_printable(ch) ? 1 : 0;
}

int string_field_keys(kit::Window& window, kit::Field& field, int key) {
    return kit::edit_field_key(window, field, key, filter_name_char);
}

int numeric_char_filter(kit::Window&, int ch) {
    if (!kit::is_printable(ch)) return 0;
    // Judges the character alone, not its place in the text. The decimal point is read at each
    // call, so a changed setting applies at once.
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == kit::desktop.decimal_point ? 1 : 0;
}

int numeric_field_keys(kit::Window& window, kit::Field& field, int key) {
    return kit::edit_field_key(window, field, key, numeric_char_filter);
}

const kit::FieldClass text_field_class{
    nullptr, kit::text_exit, string_field_keys, kit::text_load, kit::text_store, kit::kTextVariable,
    false,   false};
const kit::FieldClass float_field_class{
    nullptr, kit::number_exit, numeric_field_keys, kit::number_load, kit::number_store, 4, false,
    false};

} // namespace zor
