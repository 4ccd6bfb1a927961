// The frame every bar graph window shares: the value axis with its tick labels and unit under
// the body, a rule, and the row of buttons.
#pragma once

#include <cstdint>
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

// The characters bars are drawn in. Every BASE CASE bar and the BASE CASE half of a legend
// mark are full blocks.
constexpr std::uint8_t kGraphFullBlock = 0xDB;
constexpr std::uint8_t kGraphLightShade = 0xB0;
constexpr std::uint8_t kGraphMediumShade = 0xB1;
constexpr std::uint8_t kGraphDarkShade = 0xB2;
constexpr std::uint8_t kGraphInverseBullet = 0x08;

// The name of the row under each line that shows its base-case bar.
constexpr const char* kGraphBaseCaseText = "BASE CASE";

// A bar segment: the value it shows, its character and attribute, and the attribute of its
// BASE CASE bar.
struct GraphSegment {
    int field;
    std::uint8_t ch;
    std::uint8_t attr;
    std::uint8_t base_attr;
};

// In a what-if case with display_mode 0 a graph shows each bar over its base-case bar.
bool graph_comparison_layout();

// Writes `cells` of a bar from `col`, none at or past `end`, and moves `col` past them; the
// BASE CASE bar in full blocks in the segment's BASE CASE attribute.
void draw_graph_segment(kit::Menu& menu, int row, int& col, int end, int cells,
                        const GraphSegment& segment, bool base);

// A header piece at this column follows the piece before it on its row.
constexpr int kGraphNextColumn = -1;

// Builds a graph's header rows piece by piece, in row order.
class GraphHeaderWriter {
  public:
    explicit GraphHeaderWriter(bool compare) : compare_(compare) {}

    void text(int row, int col, std::string_view text, std::uint8_t attr = 0);
    // The legend mark of a segment, followed in the comparison layout by its BASE CASE mark.
    void mark(int row, int col, const GraphSegment& segment);
    // The header, at least `rows` rows high.
    kit::Menu finish(int rows);

  private:
    int start(int row, int col);

    kit::Menu menu_;
    bool compare_;
    int row_ = -1;
    int col_ = 0;
};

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
