/*
 * Lays out what surrounds the bars of a graph window and opens the result as one window. A graph
 * composes its header rows through the writer, which keeps a running column for pieces that follow
 * one another, and draws its bars with the segment routine, which passes one column along from
 * segment to segment. The last step stacks header, body, axis, labels, rule and buttons and hands
 * the opened window to the caller. Which buttons appear depends on the shared modes in Program and
 * on the title's wording.
 */
#include "results/graphs/graph_window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "results/reports/report_window.h"
#include "shell/base/button_codes.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr std::uint8_t kCross = 0xC5;
constexpr std::uint8_t kLine = 0xC4;
constexpr std::uint8_t kTick = 0xC1;
constexpr std::uint8_t kRuleAttr = 0x71;

// With `start` 10 and 5 ticks the cross stands at 10 and the ticks at 20, 30, 40, 50 and 60; three
// more lines put the arrow at 64. A bar area that begins at 11 therefore reaches the last tick
// with 50 cells.
struct AxisLayout {
    int type;
    int start;
    int ticks;       // each closes a group of nine lines
    int arrow_lines; // lines before the ">"
    // An axis of four ticks leaves the fifth entry 0; draw_graph_axis reads no further than
    // `ticks`.
    std::array<int, 5> label_columns;
    int unit_column;
};

// The last label stands for the whole scale; the others divide it evenly.
constexpr AxisLayout kAxes[] = {
    {kAxisResultGraph, 10, 5, 3, {19, 29, 39, 49, 59}, 65},
    {kAxisLaborDetail, 30, 4, 3, {39, 49, 59, 69}, 74},
    {kAxisEquipmentDetail, 21, 4, 3, {30, 40, 50, 60}, 66},
    {kAxisPartDetail, 30, 4, 2, {39, 49, 59, 68}, 74},
};

const AxisLayout& axis_of(int type) {
    for (const AxisLayout& a : kAxes)
        if (a.type == type) return a;
    return kAxes[0];
}

std::string tick_label(float value, bool two_decimals) {
    char text[64];
    std::snprintf(text, sizeof text, two_decimals ? "%-8.2f" : "%-8.1f",
                  static_cast<double>(value));
    return text;
}

bool title_has_detail(std::string_view title) {
    return title.find("DETAIL") != std::string_view::npos;
}

// The buttons, two blanks apart; returns the column after the last.
int add_graph_buttons(kit::Menu& menu, int row, std::string_view title) {
    struct Button {
        const char* label;
        int code;
        const char* name;
    };
    // Four places are enough: the two what-if buttons exclude each other, so the longest row is
    // close, table, one of them and edit.
    std::array<Button, 4> buttons{};
    std::size_t n = 0;
    buttons[n++] = {"< Close >", kButtonClose, "close"};
    buttons[n++] = {"< Table >", kButtonTable, ""};
    if (Program.whatif_mode == 1) {
        if (Program.display_mode == 0)
            buttons[n++] = {"<What-If Graph>", kButtonWhatIfView, ""};
        else if (Program.display_mode == 1)
            buttons[n++] = {"<Compare with Base Case>", kButtonCompareWithBase, ""};
    }
    if (!title_has_detail(title)) buttons[n++] = {"<Edit Input Data>", kButtonEditInputData, ""};
    int col = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) col += 2;
        menu.add_button(row, col, buttons[i].label, buttons[i].code, buttons[i].name);
        col += static_cast<int>(std::string_view(buttons[i].label).size());
    }
    return col;
}

} // namespace

bool graph_comparison_layout() {
    return Program.whatif_mode == 1 && Program.display_mode == kDisplayGraphWithBase;
}

void draw_graph_segment(kit::Menu& menu, int row, int& col, int end, int cells,
                        const GraphSegment& segment, bool base) {
    // With `col` 60 and `end` 65 a bar of 8 cells is cut to 5 and moves `col` to 65; later
    // segments get 0 cells and return without drawing.
    cells = std::min(cells, end - col);
    if (cells <= 0) return;
    menu.fill(row, col, cells, base ? kGraphFullBlock : segment.ch,
              base ? segment.base_attr : segment.attr);
    col += cells;
}

int GraphHeaderWriter::start(int row, int col) {
    if (row != row_) {
        // A new row starts again at column 0, also when it was written before; pieces at
        // kGraphNextColumn rely on the rows coming in order.
        row_ = row;
        col_ = 0;
    }
    return col == kGraphNextColumn ? col_ : col;
}

void GraphHeaderWriter::text(int row, int col, std::string_view text, std::uint8_t attr) {
    const int at = start(row, col);
    menu_.print(row, at, text, attr);
    col_ = at + static_cast<int>(text.size());
}

void GraphHeaderWriter::mark(int row, int col, const GraphSegment& segment) {
    const int at = start(row, col);
    menu_.fill(row, at, 1, segment.ch, segment.attr);
    col_ = at + 1;
    // The second cell moves a piece at kGraphNextColumn one column further right, so the text
    // after a mark shifts with the layout.
    if (compare_) menu_.fill(row, col_++, 1, kGraphFullBlock, segment.base_attr);
}

kit::Menu GraphHeaderWriter::finish(int rows) {
    // Rows with no piece of their own still count, because the body is placed below a header of
    // fixed height.
    if (static_cast<int>(menu_.text.size()) < rows)
        menu_.text.resize(static_cast<std::size_t>(rows));
    return std::move(menu_);
}

void draw_graph_axis(kit::Menu& menu, int axis_row, float scale, std::string_view unit,
                     int axis_type) {
    const AxisLayout& a = axis_of(axis_type);
    int col = a.start;
    menu.fill(axis_row, col++, 1, kCross);
    for (int t = 0; t < a.ticks; ++t) {
        menu.fill(axis_row, col, 9, kLine);
        col += 9;
        menu.fill(axis_row, col++, 1, kTick);
    }
    menu.fill(axis_row, col, a.arrow_lines, kLine);
    menu.print(axis_row, col + a.arrow_lines, ">");

    const int labels_row = axis_row + 1;
    // A scale of 1.0 over four ticks gives 0.25, 0.50 and 0.75, which need the second decimal; the
    // result graphs' five ticks give steps of 0.2.
    const bool two_decimals = axis_type != kAxisResultGraph && scale <= 1.0f;
    menu.print(labels_row, a.start, "0");
    for (int i = 0; i < a.ticks; ++i) {
        const float value = scale * static_cast<float>(i + 1) / static_cast<float>(a.ticks);
        menu.print(labels_row, a.label_columns[static_cast<std::size_t>(i)],
                   tick_label(value, two_decimals));
    }
    menu.print(labels_row, a.unit_column, unit);
}

std::unique_ptr<kit::Window> finish_graph_window(std::string_view title, kit::Menu header,
                                                 std::unique_ptr<kit::Window> body, int axis_row,
                                                 float scale, std::string_view unit,
                                                 int axis_type) {
    // Must be taken, like the field count, before `body` is moved into the header.
    const int header_rows = axis_row - body->height();
    const bool body_has_fields = body->field_count() > 0;
    const int body_field = header.add_window(header_rows, 0, std::move(body), "body");
    // a body without a name field has nothing for the cursor
    header.fields[static_cast<std::size_t>(body_field)].is_protected = !body_has_fields;

    draw_graph_axis(header, axis_row, scale, unit, axis_type);
    const int rule_row = axis_row + 2;
    const int buttons_row = rule_row + 1;
    const int buttons_end = add_graph_buttons(header, buttons_row, title);
    // The columns are asked for after the axis and the buttons are in, so the width covers them
    // too; two columns of the screen stay free.
    const int width = std::min(std::max(header.columns(), buttons_end), Layout.screen_columns - 2);
    header.rule(rule_row, 0, width, kRuleAttr);

    if (!memory_ok()) return nullptr;
    auto window = std::make_unique<kit::Window>(std::move(header));
    window->set_look(screen_looks().dialog);
    window->frame = {kit::Border::single, kRuleAttr, std::string(title), false, false};
    window->mouse = kit::MouseMode::standard;
    window->set_size(buttons_row + 1, width);
    window->place(2, 1);
    window->open();
    if (!memory_ok()) return nullptr; // the window closes as it goes
    window->goto_field("close");
    window->paint(true);
    return window;
}

} // namespace zor
