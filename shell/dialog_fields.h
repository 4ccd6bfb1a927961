// The field classes the shell's dialogs build their typed fields from.
#pragma once

#include "shell/base/field_classes.h"

namespace zor {

// Typed names and texts of dialogs.
inline const kit::FieldClass& dialog_text_class = text_field_class;
// Float fields, checked against their range list when left.
inline const kit::FieldClass& dialog_float_class = float_field_class;

} // namespace zor
