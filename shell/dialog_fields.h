// The field classes the shell's dialogs build their typed fields from: one place to change when
// the program's own name and number field classes take the place of the kit's.
#pragma once

#include "platform/kit/window.h"

namespace zor {

// Typed names and texts of dialogs.
inline const kit::FieldClass& dialog_text_class = kit::text_class;
// Float fields, checked against their range list when left.
inline const kit::FieldClass& dialog_float_class = kit::float_class;

} // namespace zor
