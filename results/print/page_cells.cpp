/*
 * Turns names, values and heading literals into the text of the printed tables and sends it on
 * through the page_frame functions. set_column_layout stores the column widths in the shared
 * Layout, and the rule functions draw over whatever widths stand there, so the layout must be set
 * before a rule is printed. Heading literals do not go through printf: a small reader fills their
 * placeholders one by one.
 */
#include "results/print/page_cells.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/model/model.h"
#include "shell/base/screen_layout.h"

namespace zor {

const char* labor_name_of(const EquipmentGroup* group) {
    return group && group->labor ? group->labor->name : "";
}

const char* equipment_name_of(const OpAssignment* row) {
    return row && row->equipment ? row->equipment->name : "";
}

// Steps over the first three rows of the part's operation list. A part with three rows or fewer
// gives null, so callers must be ready for that.
const OpAssignment* first_real_operation(const Part& part) {
    const OpAssignment* row = part.ops;
    for (int i = 0; i < 3 && row; ++i)
        row = row->next;
    return row;
}

// For example, time 2, lot rate 0.5, lot size 10 and scrap ratio 0.1 give 2 * 0.5 * 10 * 0.9 = 9
// pieces.
float wait_pieces(const Part& part, float time) {
    return time * part.lot_rate * part.lot_size * (1.0f - part.scrap_ratio);
}

void print_top_rule() {
    print_frame_rule(frame_char(kFrameTopLeft), frame_char(kFrameHorizontal),
                     frame_char(kFrameTeeDown), frame_char(kFrameTopRight));
}

void print_heading_rule() {
    print_frame_rule(frame_char(kFrameTeeRight), frame_char(kFrameHorizontal),
                     frame_char(kFrameCross), frame_char(kFrameTeeLeft));
}

void print_empty_table_row() {
    print_frame_rule(frame_char(kFrameVertical), ' ', frame_char(kFrameVertical),
                     frame_char(kFrameVertical));
}

void print_empty_box_line() {
    print_frame_rule(frame_char(kFrameVertical), ' ', ' ', frame_char(kFrameVertical));
}

void set_column_layout(const std::vector<int>& widths) {
    for (int& w : Layout.column_layout)
        w = 0;
    // At most kColumnLayoutSize - 1 widths are copied, so the last slot stays 0; the loops over
    // the layout stop at the first zero width.
    for (std::size_t i = 0; i < widths.size() && i < kColumnLayoutSize - 1; ++i)
        Layout.column_layout[i] = widths[i];
}

void print_rule_pieces(const std::vector<RulePiece>& pieces) {
    std::string line;
    for (const RulePiece& p : pieces)
        line.append(static_cast<std::size_t>(p.count), frame_char(p.role));
    line += '\n';
    print_text(line);
}

void append_cell_text(std::string& line, const char* format, const char* text) {
    char cell[160];
    const int n = std::snprintf(cell, sizeof cell, format, text);
    // snprintf returns the length it wanted, not the length it wrote, so the count is held to the
    // 159 characters that fit.
    if (n > 0) line.append(cell, static_cast<std::size_t>(std::min<int>(n, sizeof cell - 1)));
}

namespace {

int placeholders(const char* literal) {
    int n = 0;
    for (const char* p = literal; *p; ++p)
        if (p[0] == '%' && p[1] != '\0') {
            // The character after a percent sign is skipped, so the c in "%%c" is not taken for a
            // placeholder.
            if (p[1] == 'c') ++n;
            ++p;
        }
    return n;
}

// The heading with its "%c" placeholders filled from `marks` (roles) where given.
void print_heading_with(const char* literal, const std::string& unit,
                        const std::vector<int>& marks) {
    const int count = placeholders(literal);
    // The marks end just before the last placeholder: with 5 placeholders and 2 marks this is 5 -
    // 1 - 2 = 2, so numbers 2 and 3, counted from 0, get the marks, and 0, 1 and 4 the vertical
    // line.
    const int first_mark = count - 1 - static_cast<int>(marks.size());
    int placeholder = 0;
    std::string line;
    for (const char* p = literal; *p; ++p) {
        if (*p != '%') {
            line += *p;
            continue;
        }
        if (p[1] == 'c') {
            const int mark = placeholder++ - first_mark;
            const bool legend = mark >= 0 && mark < static_cast<int>(marks.size());
            line += frame_char(legend ? marks[static_cast<std::size_t>(mark)] : kFrameVertical);
            ++p;
        } else if (p[1] == '%') {
            line += '%';
            ++p;
        } else if (p[1] == '-') {
            // "%-Ns": the unit label, left-justified in N
            char* end = nullptr;
            const long width = std::strtol(p + 2, &end, 10);
            if (end && *end == 's') {
                std::string cell = unit;
                if (cell.size() < static_cast<std::size_t>(width))
                    cell.resize(static_cast<std::size_t>(width), ' ');
                line += cell;
                p = end;
            } else {
                line += *p;
            }
        } else {
            line += *p;
        }
    }
    print_text(line);
}

} // namespace

void print_heading_line(const char* literal, const std::string& unit) {
    print_heading_with(literal, unit, {});
}

void print_graph_heading_line(const char* literal, const std::vector<int>& marks) {
    print_heading_with(literal, std::string(), marks);
}

std::string heading_unit_label(HeadingUnit unit, int n) {
    switch (unit) {
    case HeadingUnit::operation_time:
        return unit_label(Model.general.operation_time_unit, n);
    case HeadingUnit::flow_time:
        return unit_label(Model.general.flow_time_unit, n);
    case HeadingUnit::none:
        break;
    }
    return std::string();
}

} // namespace zor
