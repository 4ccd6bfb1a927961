// The program's field classes for typed names, texts and numbers. Names refuse the characters
// that the model files and the kit's markup give a meaning to; numbers take digits, '-' and the
// decimal point only.
#pragma once

#include "platform/kit/window.h"

namespace zor {

// '#', '%', '@' and ']' are refused with a pop-up of a second; any other printable character
// passes.
int filter_name_char(kit::Window& window, int ch);
// The kit's key loop with filter_name_char.
int string_field_keys(kit::Window& window, kit::Field& field, int key);

// A digit, '-' or the kit's decimal point.
int numeric_char_filter(kit::Window& window, int ch);
// The kit's key loop with numeric_char_filter.
int numeric_field_keys(kit::Window& window, kit::Field& field, int key);

// Every typed name and text of the dialogs: the kit's text loading, storing and value-list check
// on exit, with string_field_keys.
extern const kit::FieldClass text_field_class;
// The kit's float class (range-list check on exit) with numeric_field_keys.
extern const kit::FieldClass float_field_class;

} // namespace zor
