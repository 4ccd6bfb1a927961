// The frame every bar graph window shares: the value axis with its tick labels and unit under
// the body, a rule, and the row of buttons.
#pragma once

#include <memory>
#include <string_view>

#include "platform/kit/window.h"

namespace zor {

// Where the axis starts and how it is divided, by the graphs that use it.
enum GraphAxisType : int {
    kAxisLaborDetail = 0,
    kAxisEquipmentDetail = 1,
    kAxisPartDetail = 2,
    kAxisResultGraph = 11,
};

// The bar area of the seven result graphs: names in columns 1 to 8 (9), the line at 10, the bars
// from 11.
constexpr int kGraphLineColumn = 10;
constexpr int kGraphBarColumn = 11;
constexpr int kGraphBodyWidth = 65;

// Adds the axis at `axis_row` (header rows plus body height) for `scale` with `unit` after the
// labels, the rule and the buttons to `header`, embeds `body` under the header rows, and opens
// the window painted with the cursor on "< Close >". nullptr when a free-memory check refused;
// then nothing is left open.
std::unique_ptr<kit::Window> finish_graph_window(std::string_view title, kit::Menu header,
                                                 std::unique_ptr<kit::Window> body, int axis_row,
                                                 float scale, std::string_view unit, int axis_type);

// The axis and the label row alone, as finish_graph_window draws them.
void draw_graph_axis(kit::Menu& menu, int axis_row, float scale, std::string_view unit,
                     int axis_type);

} // namespace zor
