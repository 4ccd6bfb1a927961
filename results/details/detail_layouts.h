// The detail views as data: for every table, comparison and graph of the equipment, labor and
// part details its header, the names and values of a line, totals, extra lines, size, title and
// button-bar type; and the two procedures that build a window from such a layout and the lines.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/kit/window.h"
#include "results/details/detail_lines.h"
#include "results/graphs/graph_window.h"
#include "results/reports/report_text.h"

namespace zor {

enum class DetailFamily { equipment, labor, part };

// The equipment W-I-P and flow time graphs, which no report window shows.
constexpr int kEquipmentWipGraph = 2117;
constexpr int kEquipmentFlowTimeGraph = 2118;

// What a name in a header or a line shows. The subject is the group or part of the view.
enum class NameOf { subject, subject_labor, part, operation, equipment, labor };

// A piece of a header row: a text format ("%s" the unit, "%c" the half block), a label with a
// name after it in the name attribute, the legend mark of a segment, or a rule as wide as the
// body with its tees. At a column or, at kAfterPrevious, right after the piece before it.
constexpr int kAfterPrevious = kGraphNextColumn;
struct DetailPiece {
    enum Kind { kText, kName, kMark, kRule } kind;
    int row;
    int col;
    const char* label = "";
    NameOf name = NameOf::subject;
    int segment = 0;
    std::vector<RuleTee> tees = {};
};

// The names a line starts with; the first scrolls in its cell, the others are protected.
struct NameColumn {
    int col;
    NameOf name;
};

struct DetailCell {
    int col;
    int field; // OperationField
    int decimals;
    int width;
    bool base = false;
    int total_col = 0; // 0: not summed
    int total_width = 0;
    bool at_least_one = false;
};

// A value of a part's own extra lines: its time or its pieces.
struct ExtraCell {
    int col;
    bool pieces;
    int decimals;
    int width;
    bool base = false;
};

struct DetailTableSpec {
    DetailFamily family;
    int type; // also the button bar
    bool compared;
    const char* title;
    int unit_cut; // characters of the operation time unit that "%s" shows
    int header_rows;
    std::vector<DetailPiece> header;
    std::vector<NameColumn> names;
    std::vector<int> columns; // the rules of the lines and of the rows below them
    bool half_block;          // the last of them drawn as the half block
    std::vector<DetailCell> cells;
    const char* totals_rule = nullptr; // nullptr: no totals
    const char* totals_label = nullptr;
    const char* gathering_label = nullptr; // nullptr: no extra lines
    const char* assembly_label = nullptr;
    std::vector<ExtraCell> extra_cells = {};
    std::vector<int> extra_columns = {};
};

// A segment's field is an OperationField.
using DetailSegment = GraphSegment;

enum class GraphUnit { percent, none, pieces, operation_time };

// A part graph's extra bars: none, the part's pieces or its times.
enum class GraphExtras { none, pieces, time };

struct DetailGraphSpec {
    DetailFamily family;
    int type;
    const char* title;
    const char* comparison_title;
    std::vector<DetailPiece> header;
    std::vector<NameColumn> names;
    std::vector<int> line_columns;
    std::vector<int> blank_columns;
    int bar_column;
    std::vector<int> value_fields; // summed into a line's value for the scale
    std::vector<DetailSegment> segments;
    int k;            // cells of the whole scale
    bool utilization; // scale never below 100
    GraphUnit unit;
    int axis_type;
    GraphExtras extras = GraphExtras::none;
};

const DetailTableSpec* detail_table_spec(DetailFamily family, int type, bool compared);
const DetailGraphSpec* detail_graph_spec(DetailFamily family, int type);

// What a view's header names.
struct DetailSubject {
    const char* name;
    const char* labor_name;
    const Part* part; // the part of a part view (its extra lines), else nullptr
};

// The table or comparison window, assembled and painted with the cursor on "<Close>"; writes
// Layout.column_layout.
std::unique_ptr<kit::Window> build_detail_table(const DetailTableSpec& spec,
                                                const DetailSubject& subject,
                                                const std::vector<DetailLine>& lines);

// The largest value a graph shows: of the lines, the part's extra figures, and the base-case
// copies when the graph shows the base case too (display_mode 0).
float detail_graph_largest(const DetailGraphSpec& spec, const DetailSubject& subject,
                           const std::vector<DetailLine>& lines);

// The graph window, opened and painted with the cursor on "< Close >"; nullptr when a free-memory
// check refused.
std::unique_ptr<kit::Window> build_detail_graph(const DetailGraphSpec& spec,
                                                const DetailSubject& subject,
                                                const std::vector<DetailLine>& lines);

} // namespace zor
