// A read-only cell that shows a record's name in fewer columns than the name may have: the
// cursor moves through the name with Left, Right, Home and End, and the text scrolls with it.
// Nothing can be typed or deleted; the cell has no variable and stores nothing.
#pragma once

#include <string_view>

#include "platform/kit/window.h"

namespace zor::kit {

extern const FieldClass name_cell_class;

// Adds a name cell showing `name` (cut to `length` characters) `width` columns wide; returns
// the field's index.
int add_name_cell(Menu& menu, int row, int col, std::string_view name, int width, int length,
                  std::string field_name = {});

} // namespace zor::kit
