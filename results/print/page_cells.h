// The cells and frame lines that the printed tables share: numbers and names in fixed widths,
// the column layout of a table and its standard rules.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/model/model.h"
#include "results/print/page_frame.h"
#include "shell/base/format.h"

namespace zor {

// A number in d decimals and w characters; `rounding` is the column formatter's flag.
struct Number {
    char text[48];
    Number(float value, int decimals, int width, int rounding = 0) {
        format_real_column(value, decimals, width, rounding, text);
    }
};
// The result reports' numbers: rounding set.
struct Rounded : Number {
    Rounded(float value, int decimals, int width) : Number(value, decimals, width, 1) {}
};
// A whole count without decimals.
struct Count {
    char text[48];
    Count(int value, int width) { format_long_column(value, 0, width, 0, text); }
};
// A name cut or padded with blanks to exactly `width` characters.
struct Name {
    char text[72];
    Name(const char* name, int width) { pad_text_to_width(name, width, text); }
};

// The names a row shows for its references; "" for none.
const char* labor_name_of(const EquipmentGroup* group);
const char* equipment_name_of(const OpAssignment* row);
// The rows of a part from the fourth on: DOCK, STOCK and SCRAP are not printed.
const OpAssignment* first_real_operation(const Part& part);
// The pieces of a part's lots that spend `time` in a wait of the part.
float wait_pieces(const Part& part, float time);

void print_top_rule();        // top-left, horizontal, tee down, top-right
void print_heading_rule();    // tee right, horizontal, cross, tee left
void print_empty_table_row(); // vertical, blank, vertical, vertical
void print_empty_box_line();  // vertical, blank, blank, vertical
// Prints a literal rule made of frame characters and counts of horizontals, as the reports whose
// columns have sub-columns draw the rule under their heading: each pair is (character, count).
struct RulePiece {
    int role;
    int count = 1;
};

// Prints a heading literal of a table: every "%c" is the vertical line, "%%" a percent sign, and
// a "%-Ns" the unit label given, left-justified in N.
void print_heading_line(const char* literal, const std::string& unit = std::string());
// A heading literal of a graph: the legend characters (frame roles) fill the "%c" placeholders
// just before the last one, every other "%c" is the vertical line.
void print_graph_heading_line(const char* literal, const std::vector<int>& marks);

// The unit a heading names, and the characters its label takes.
enum class HeadingUnit { none, operation_time, flow_time };
std::string heading_unit_label(HeadingUnit unit, int n);

// One cell of a table row, as the page tables lay them out: the column edge, literal blanks, a
// name padded to its width, or a number (a field, or a value made from the record) formatted in
// d decimals and w characters; name and number go through the cell's own literal format.
enum class CellKind { edge, blanks, name, real, count };
template <class R> struct Cell {
    CellKind kind = CellKind::edge;
    const char* format = "%s";
    int decimals = 0;
    int width = 0;
    float R::*member = nullptr;
    float (*value)(const R&) = nullptr;
    int R::*whole = nullptr;
    const char* (*name)(const R&) = nullptr;

    float number(const R& r) const { return member ? r.*member : value ? value(r) : 0.0f; }
};

template <class R> struct Cells {
    static Cell<R> edge() { return {}; }
    static Cell<R> blanks(int n) { return {CellKind::blanks, "", 0, n}; }
    static Cell<R> name(const char* (*of)(const R&), int width, const char* format) {
        Cell<R> c{CellKind::name, format, 0, width};
        c.name = of;
        return c;
    }
    static Cell<R> real(float R::*field, int decimals, int width, const char* format) {
        Cell<R> c{CellKind::real, format, decimals, width};
        c.member = field;
        return c;
    }
    static Cell<R> real(float (*of)(const R&), int decimals, int width, const char* format) {
        Cell<R> c{CellKind::real, format, decimals, width};
        c.value = of;
        return c;
    }
    static Cell<R> count(int R::*field, int width, const char* format) {
        Cell<R> c{CellKind::count, format, 0, width};
        c.whole = field;
        return c;
    }
};

// A framed table page: its title literal, the layout of the top rule and of the body (empty: the
// same), the heading lines with the unit they name, the rule under the heading (empty: the
// standard one) and the cells of a row (the left and right edges are added).
template <class R> struct TablePage {
    const char* title;
    std::vector<int> top_layout;
    std::vector<int> body_layout;
    std::vector<const char*> headings;
    HeadingUnit unit = HeadingUnit::none;
    int unit_chars = 0;
    std::vector<RulePiece> rule;
    std::vector<Cell<R>> cells;
    int rounding = 0;
};

// Sets Layout.column_layout to these widths (at most eight).
void set_column_layout(const std::vector<int>& widths);
void print_rule_pieces(const std::vector<RulePiece>& pieces);

// Appends one cell's text to a row.
void append_cell_text(std::string& line, const char* format, const char* text);

// Prints one row: the left edge, the cells, the right edge and the line feed.
template <class R>
void print_cells_row(const std::vector<Cell<R>>& cells, const R& r, int rounding) {
    const char v = frame_char(kFrameVertical);
    std::string line(1, v);
    for (const Cell<R>& c : cells) {
        switch (c.kind) {
        case CellKind::edge:
            line += v;
            break;
        case CellKind::blanks:
            line.append(static_cast<std::size_t>(c.width), ' ');
            break;
        case CellKind::name:
            append_cell_text(line, c.format, Name(c.name(r), c.width).text);
            break;
        case CellKind::real:
            append_cell_text(line, c.format,
                             Number(c.number(r), c.decimals, c.width, rounding).text);
            break;
        case CellKind::count:
            append_cell_text(line, c.format, Count(r.*c.whole, c.width).text);
            break;
        }
    }
    line += v;
    line += '\n';
    print_text(line);
}

template <class R> void print_table_row(const TablePage<R>& page, const R& r) {
    print_cells_row(page.cells, r, page.rounding);
}

// Everything above the body: layout, page head, the title text (the page's title literal with
// its name filled in), top rule, body layout, heading lines and the rule under them.
template <class R> void print_table_top(const TablePage<R>& page, const std::string& title) {
    set_column_layout(page.top_layout);
    print_page_head();
    print_text(title);
    print_top_rule();
    if (!page.body_layout.empty()) set_column_layout(page.body_layout);
    const std::string unit = heading_unit_label(page.unit, page.unit_chars);
    for (const char* h : page.headings)
        print_heading_line(h, unit);
    if (page.rule.empty())
        print_heading_rule();
    else
        print_rule_pieces(page.rule);
}

// A whole page over a list in order, from its first record after the head.
template <class R> void print_list_page(const TablePage<R>& page, const R* first) {
    print_table_top(page, page.title);
    int lines = 0;
    for (const R* r = first; r; r = r->next, ++lines)
        print_table_row(page, *r);
    print_page_end(lines);
}

} // namespace zor
