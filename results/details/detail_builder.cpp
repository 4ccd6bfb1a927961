// The two procedures of the detail views: a table (or a comparison, whose base-case cells follow
// its what-if cells) and a bar graph, each composed from its layout and the lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/kit/layout.h"
#include "platform/kit/name_cell.h"
#include "results/details/detail_layouts.h"
#include "results/graphs/bar_scale.h"
#include "results/graphs/graph_window.h"
#include "results/reports/report_builder.h"
#include "results/reports/report_fields.h"
#include "results/reports/report_window.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr std::uint8_t kNameAttr = 116;
constexpr const char* kBaseCaseText = kGraphBaseCaseText;
// The cells of the whole scale for the part's own bars.
constexpr int kExtraBarWidth = 40;

// Header pieces pass a null line, so only the two subject kinds give them a text; the kinds taken
// from a line come back empty.
const char* name_of(NameOf which, const DetailSubject& subject, const DetailLine* line) {
    switch (which) {
    case NameOf::subject:
        return subject.name;
    case NameOf::subject_labor:
        return subject.labor_name;
    case NameOf::part:
        return line ? line->part->name : "";
    case NameOf::operation:
        return line ? line->op->name : "";
    case NameOf::equipment:
        return line ? line_equipment_name(*line) : "";
    case NameOf::labor:
        return line ? line_labor_name(*line) : "";
    }
    return "";
}

// The order of the tests matters: a compared labor table is 77 wide, not 75, because its family is
// tested first. With 80 screen columns a part table is 76 wide, or 77 when compared.
int body_width_of(const DetailTableSpec& t) {
    if (t.family == DetailFamily::part) return Layout.screen_columns - (t.compared ? 3 : 4);
    if (t.family == DetailFamily::labor) return 77;
    if (t.compared) return 75;
    return t.type == kReportEquipmentUtilizationSetups ? 69 : 53;
}

int body_rows_of(const DetailTableSpec& t) {
    // A comparison has one row less than the page whatever its family. Otherwise, with 20 page
    // lines, equipment gets 19 rows, labor 21 and part 20.
    if (t.compared) return Layout.page_lines - 1;
    switch (t.family) {
    case DetailFamily::equipment:
        return Layout.page_lines - 1;
    case DetailFamily::labor:
        return Layout.page_lines + 1;
    case DetailFamily::part:
        return Layout.page_lines;
    }
    return Layout.page_lines;
}

int graph_width_of(const DetailGraphSpec& g) {
    switch (g.family) {
    case DetailFamily::equipment:
        return 65;
    case DetailFamily::labor:
        return 74;
    case DetailFamily::part:
        return Layout.screen_columns - 7;
    }
    return 65;
}

std::string unit_arg(int cut) {
    return cut > 0 ? flow_unit_label(Model.general.operation_time_unit, cut) : std::string();
}

// The header rows; marks take their segment's character and attribute, followed in the
// comparison layout by a full block in its BASE CASE attribute.
kit::Menu compose_header(const std::vector<DetailPiece>& pieces, int header_rows, int width,
                         const DetailSubject& subject, const std::string& unit,
                         const std::vector<DetailSegment>& segments, bool compare) {
    GraphHeaderWriter header(compare);
    for (const DetailPiece& p : pieces) {
        switch (p.kind) {
        case DetailPiece::kText:
            header.text(p.row, p.col, header_text(p.label, unit));
            break;
        case DetailPiece::kName:
            header.text(p.row, p.col, p.label);
            // kAfterPrevious places the name behind its label, so this call has to come right
            // after the label's own. The added blank takes the name's attribute.
            header.text(p.row, kAfterPrevious, std::string(name_of(p.name, subject, nullptr)) + " ",
                        kNameAttr);
            break;
        case DetailPiece::kMark:
            // at() throws for an index outside `segments`. Tables pass an empty list, so a table
            // layout must not contain marks.
            header.mark(p.row, p.col, segments.at(static_cast<std::size_t>(p.segment)));
            break;
        case DetailPiece::kRule:
            header.text(p.row, 0, rule_text(width, p.tees));
            break;
        }
    }
    return header.finish(header_rows);
}

void add_line_names(kit::Menu& menu, int row, const std::vector<NameColumn>& names,
                    const DetailSubject& subject, const DetailLine& line) {
    bool first = true;
    for (const NameColumn& n : names) {
        const int f = kit::add_name_cell(menu, row, n.col, name_of(n.name, subject, &line),
                                         kNameCellWidth, kNameCellLength);
        // The first name cell of a line stays unprotected and the others are protected, which
        // leaves one unprotected name per line. The index comes from add_name_cell and is used
        // before any further field is added.
        menu.fields[static_cast<std::size_t>(f)].is_protected = !first;
        first = false;
    }
}

float cell_value(const DetailCell& c, const OpAssignment& op) {
    const float v = result_value(op, c.field, c.base);
    // The floor applies before add_lines adds the value to its sum, so totals agree with the
    // cells: three values of 0.4 become 1.0 each and total 3.0.
    return c.at_least_one ? std::max(v, 1.0f) : v;
}

float extra_value(const ExtraCell& c, const Part& part, PartFigure figure) {
    return c.pieces ? part_figure_pieces(part, figure, c.base)
                    : part_figure_time(part, figure, c.base);
}

void put_number(kit::Menu& menu, int row, int col, float value, int decimals, int width) {
    menu.print(row, col, number_cell(value, decimals, width));
}

// Builds the table body from top to bottom, with row_ as the next free row shared by the methods.
// The order of calls is therefore the order of the rows: build_detail_table adds the lines, then
// the part's extras, then the totals, which need the sums the lines have left. The layout and
// subject are held by reference, so both must outlive the composer.
class TableComposer {
  public:
    TableComposer(const DetailTableSpec& t, const DetailSubject& subject)
        : t_(t), subject_(subject), sums_(t.cells.size(), 0.0f) {
        write_column_list(columns_, t.columns, t.half_block);
        write_column_list(extra_columns_, t.extra_columns, t.half_block);
    }

    void add_lines(const std::vector<DetailLine>& lines) {
        for (const DetailLine& line : lines) {
            add_line_names(menu_, row_, t_.names, subject_, line);
            kit::column_rules(menu_, row_, columns_);
            for (std::size_t i = 0; i < t_.cells.size(); ++i) {
                const DetailCell& c = t_.cells[i];
                const float v = cell_value(c, *line.op);
                // sums_ runs parallel to t_.cells, and only this loop adds to it, so the gathering
                // and assembly lines are not part of the totals.
                sums_[i] += v;
                put_number(menu_, row_, c.col, v, c.decimals, c.width);
            }
            ++row_;
        }
    }

    void add_totals() {
        if (!t_.totals_label) return;
        menu_.print(row_, 0, t_.totals_rule);
        kit::column_rules(menu_, row_, columns_);
        ++row_;
        kit::column_rules(menu_, row_, columns_);
        menu_.print(row_, 0, t_.totals_label);
        for (std::size_t i = 0; i < t_.cells.size(); ++i) {
            const DetailCell& c = t_.cells[i];
            // A total column of 0 marks a cell without a total. Its sum is kept all the same, so
            // the indexes stay aligned.
            if (c.total_col > 0)
                put_number(menu_, row_, c.total_col, sums_[i], c.decimals, c.total_width);
        }
        ++row_;
    }

    // The part's own lines, in a comparison when either side has the figure.
    void add_extras() {
        if (!t_.gathering_label || !subject_.part) return;
        const Part& p = *subject_.part;
        add_extra(p, PartFigure::gathering, t_.gathering_label);
        add_extra(p, PartFigure::assembly, t_.assembly_label);
    }

    int rows() const { return row_; }
    // Moves the menu out, so nothing can be added afterwards; rows() still answers, because row_
    // is a separate count.
    kit::Menu take() { return std::move(menu_); }

  private:
    void add_extra(const Part& p, PartFigure figure, const char* label) {
        const bool shown = part_figure_shown(p, figure, false) ||
                           (t_.compared && part_figure_shown(p, figure, true));
        if (!shown) return;
        kit::column_rules(menu_, row_, extra_columns_);
        menu_.print(row_, 1, label);
        // Each cell's own base flag says which case it shows, so one row can hold both.
        for (const ExtraCell& c : t_.extra_cells)
            put_number(menu_, row_, c.col, extra_value(c, p, figure), c.decimals, c.width);
        ++row_;
    }

    const DetailTableSpec& t_;
    const DetailSubject& subject_;
    std::vector<float> sums_;
    std::int32_t columns_[kColumnLayoutSize] = {};
    std::int32_t extra_columns_[kColumnLayoutSize] = {};
    kit::Menu menu_;
    int row_ = 0;
};

// Adds up the layout's value fields for one operation. The axis is scaled to these sums while the
// bars are drawn from g.segments, so a layout has to keep the two lists in step.
float line_value(const DetailGraphSpec& g, const OpAssignment& op, bool base) {
    float sum = 0.0f;
    for (int f : g.value_fields)
        sum += result_value(op, f, base);
    return sum;
}

float extra_graph_value(const DetailGraphSpec& g, const Part& p, PartFigure figure, bool base) {
    return g.extras == GraphExtras::pieces ? part_figure_pieces(p, figure, base)
                                           : part_figure_time(p, figure, base);
}

std::string graph_unit(const DetailGraphSpec& g) {
    switch (g.unit) {
    case GraphUnit::percent:
        return "%";
    case GraphUnit::none:
        return "";
    case GraphUnit::pieces:
        return "PCS";
    case GraphUnit::operation_time:
        return flow_unit_label(Model.general.operation_time_unit, kNameSize);
    }
    return "";
}

// Draws the graph body, again with one running row shared by its methods. The scale must be final
// before construction, since each bar is converted to cells as it is added. compare_ is read once,
// so all the rows follow the same layout.
class GraphComposer {
  public:
    GraphComposer(const DetailGraphSpec& g, const DetailSubject& subject, float scale, int width)
        : g_(g), subject_(subject), scale_(scale), width_(width),
          compare_(graph_comparison_layout()) {
        write_column_list(line_columns_, g.line_columns, false);
    }

    void add_lines(const std::vector<DetailLine>& lines) {
        // Each line takes its bar row, a base case row in the comparison layout, and a spacer with
        // column rules only: ten lines fill 20 rows, or 30 when comparing.
        for (const DetailLine& line : lines) {
            add_line_names(menu_, row_, g_.names, subject_, line);
            kit::column_rules(menu_, row_, line_columns_);
            draw_segments(*line.op, false);
            ++row_;
            if (compare_) {
                begin_base_row();
                draw_segments(*line.op, true);
                ++row_;
            }
            kit::column_rules(menu_, row_++, line_columns_);
        }
    }

    void add_extras() {
        if (g_.extras == GraphExtras::none || !subject_.part) return;
        add_extra(PartFigure::gathering, "Gathering Transfer Batches  ", 51, 59);
        add_extra(PartFigure::assembly, "Wait for Assembly Time      ", 85, 85);
    }

    int rows() const { return row_; }
    kit::Menu take() { return std::move(menu_); }

  private:
    void draw_segments(const OpAssignment& op, bool base) {
        int col = g_.bar_column;
        // Each segment is converted to cells separately but against the same scale, and `base`
        // selects both the value read and the attribute drawn.
        for (const DetailSegment& s : g_.segments)
            draw_graph_segment(menu_, row_, col, width_,
                               scaled_cells(g_.k, result_value(op, s.field, base), scale_), s,
                               base);
    }

    // The part's own bars, in full blocks in their attribute, or in the comparison layout
    // their BASE CASE attribute.
    void add_extra(PartFigure figure, const char* label, std::uint8_t attr,
                   std::uint8_t base_attr) {
        const Part& p = *subject_.part;
        // In the comparison layout one shown side is enough, and both rows are then drawn, so the
        // pair stays together even when the other side has no figure.
        if (!part_figure_shown(p, figure, false) &&
            !(compare_ && part_figure_shown(p, figure, true)))
            return;
        const GraphSegment bar{0, kGraphFullBlock, attr, base_attr};
        kit::column_rules(menu_, row_, line_columns_);
        menu_.print(row_, 1, label);
        draw_extra_bar(bar, extra_graph_value(g_, p, figure, false), false);
        if (!compare_) return;
        begin_base_row();
        draw_extra_bar(bar, extra_graph_value(g_, p, figure, true), true);
    }

    void draw_extra_bar(const GraphSegment& bar, float value, bool base) {
        // Every bar starts again at the bar column. This method moves row_ on itself, unlike
        // draw_segments, whose caller does that, so begin_base_row can follow it directly.
        int col = g_.bar_column;
        draw_graph_segment(menu_, row_, col, width_, scaled_cells(kExtraBarWidth, value, scale_),
                           bar, base);
        ++row_;
    }

    // Expects row_ to be on the new row already. The base case text takes the name cell's column,
    // as this row repeats no names.
    void begin_base_row() {
        kit::column_rules(menu_, row_, line_columns_);
        menu_.print(row_, kNameCellColumn, kBaseCaseText);
    }

    const DetailGraphSpec& g_;
    const DetailSubject& subject_;
    float scale_;
    int width_;
    bool compare_;
    std::int32_t line_columns_[kColumnLayoutSize] = {};
    kit::Menu menu_;
    int row_ = 0;
};

} // namespace

std::unique_ptr<kit::Window> build_detail_table(const DetailTableSpec& spec,
                                                const DetailSubject& subject,
                                                const std::vector<DetailLine>& lines) {
    const int width = body_width_of(spec);
    const int body_rows = body_rows_of(spec);
    TableComposer body(spec, subject);
    body.add_lines(lines);
    body.add_extras();
    body.add_totals();
    // The composer has its own column lists, so the shared Layout.column_layout is set only now,
    // before the body window is made. It stays in place after the return, until something else
    // overwrites it, as the next table or graph does.
    write_column_list(Layout.column_layout, spec.columns, spec.half_block);
    const int written = body.rows();
    auto body_window = report_body_window(body.take(), written, width, body_rows);
    kit::Menu header = compose_header(spec.header, spec.header_rows, width, subject,
                                      unit_arg(spec.unit_cut), {}, false);
    return report_window_assemble(spec.title, std::move(header), std::move(body_window),
                                  spec.header_rows, body_rows, spec.type);
}

// Finds the longest bar over the lines and the part's own figures, since all bars share one axis.
// Base values count only in the display mode tested here: lines of 40 and 65 with a base value of
// 80 give 80 in that mode and 65 otherwise. Without lines or extras the result is 0.
float detail_graph_largest(const DetailGraphSpec& g, const DetailSubject& subject,
                           const std::vector<DetailLine>& lines) {
    const bool with_base = Program.display_mode == kDisplayGraphWithBase;
    float largest = 0.0f;
    for (const DetailLine& line : lines) {
        largest = std::max(largest, line_value(g, *line.op, false));
        if (with_base) largest = std::max(largest, line_value(g, *line.op, true));
    }
    if (g.extras != GraphExtras::none && subject.part)
        for (PartFigure f : {PartFigure::gathering, PartFigure::assembly}) {
            largest = std::max(largest, extra_graph_value(g, *subject.part, f, false));
            if (with_base)
                largest = std::max(largest, extra_graph_value(g, *subject.part, f, true));
        }
    return largest;
}

std::unique_ptr<kit::Window> build_detail_graph(const DetailGraphSpec& g,
                                                const DetailSubject& subject,
                                                const std::vector<DetailLine>& lines) {
    const float largest = detail_graph_largest(g, subject, lines);
    const float scale =
        g.utilization ? utilization_axis_maximum(largest) : nice_axis_maximum(largest);
    const int width = graph_width_of(g);
    const int body_rows = Layout.page_lines - 1;
    constexpr int kHeaderRows = 5;
    const bool compare = graph_comparison_layout();

    GraphComposer body(g, subject, scale, width);
    body.add_lines(lines);
    body.add_extras();
    // Unlike the table, the graph gives the shared layout a separate list, blank_columns, and not
    // the one its lines use.
    write_column_list(Layout.column_layout, g.blank_columns, false);
    const int written = body.rows();
    auto body_window = report_body_window(body.take(), written, width, body_rows);
    kit::Menu header =
        compose_header(g.header, kHeaderRows, width, subject, {}, g.segments, compare);
    // The height is header plus body, so 20 page lines give 5 + 19 = 24 rows. The title follows
    // the same `compare` as the header marks.
    return finish_graph_window(compare ? g.comparison_title : g.title, std::move(header),
                               std::move(body_window), kHeaderRows + body_rows, scale,
                               graph_unit(g), g.axis_type);
}

} // namespace zor
