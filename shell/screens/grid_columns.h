// Pieces the data screens build their grids from: heading lines, the vertical bars of the column
// layout, number and name columns, and the time-unit heading.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/kit/grid.h"

namespace zor {

struct Heading {
    int row, col;
    const char* text;
};

// A number column: its cell class, range list and format (dropped when the column is hidden).
kit::GridColumn number(int col, int width, bool whole, const char* values, const char* format,
                       bool shown = true);
// The display-only name column at column 1, 8 wide.
kit::GridColumn name_column();
void set_layout(std::initializer_list<int> columns);
// The heading lines, with the bars of the column layout on each of `rows` lines.
kit::Menu heading_menu(const std::vector<Heading>& lines, int rows);
// "(" and the first four characters of the operation time unit, ")".
std::string time_unit_heading();

} // namespace zor
