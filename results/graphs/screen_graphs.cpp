/*
 * Builds the seven result graphs from one table and runs them as windows. A call by kind finds its
 * entry, passes the result guards and enters a loop that builds a window, waits for a button,
 * closes the window and then returns or builds again, so a changed mode or edited data shows at
 * once. The order of building is fixed: the scale comes from the largest record, the limit column
 * from the scale, and header and bars from both. The column layout in Layout and the display mode
 * in Program are shared state that a graph changes.
 */
#include "results/graphs/screen_graphs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "core/model/model.h"
#include "platform/kit/layout.h"
#include "platform/kit/name_cell.h"
#include "results/graphs/bar_scale.h"
#include "results/graphs/graph_window.h"
#include "results/reports/comparison_reports.h"
#include "results/reports/report_builder.h"
#include "results/reports/report_fields.h"
#include "results/reports/report_tables.h"
#include "results/reports/report_window.h"
#include "shell/base/button_codes.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr std::uint8_t kSmilingFace = 0x02;
constexpr const char* kLine = "\xB3";

// The part W-I-P graph's pieces waiting for assembly, which no record holds.
constexpr int kAssemblyPieces = -1;
// The utilization limit line is drawn on a bar area of this many cells.
constexpr int kLimitBarWidth = 48;

// A segment's field is one of the graph's record list, or kAssemblyPieces.
using Segment = GraphSegment;

// A piece of a header row: a text, or (text nullptr) the legend mark of a segment; at a column,
// or at kNext, right after the piece before it on the row.
constexpr int kNext = kGraphNextColumn;
struct HeaderPiece {
    int row;
    int col;
    const char* text;
    // An index into the same graph's `segments`; unused while `text` is set.
    int mark = -1;
};

HeaderPiece mark(int row, int col, int segment) {
    return {row, col, nullptr, segment};
}

// flow_time builds the unit from the model's setting and leaves both unit strings null; text takes
// one of the two strings.
enum class UnitKind { flow_time, text };

// One graph as data. `scale_fields` and `segments` are separate lists: for each record the first
// must add up to at least the sum of the second, or the bar runs beyond the cells of the scale.
struct GraphSpec {
    GraphKind kind;
    RecordList list;
    const char* title;
    const char* comparison_title;
    int bar_width; // K: the cells of the whole scale
    int name_width;
    int header_rows;
    // Three header rows go with 1 and five with -1, so header and body together are page_lines + 4
    // rows in each entry and the axis stands on the same row in all seven.
    int rows_past_page; // body rows: page_lines + this
    bool utilization;   // scale floor of 100 and the limit line
    bool production_guard;
    std::vector<int> scale_fields; // summed into a record's scale value
    std::vector<Segment> segments;
    std::vector<HeaderPiece> header;
    UnitKind unit;
    const char* unit_alone;
    const char* unit_compared;
    void (*table)();        // "< Table >" alone ...
    const char* comparison; // ... or compared; nullptr: the comparison chooser
};

// clang-format off
const GraphSpec kGraphs[] = {
    {kGraphPartFlowTime, RecordList::parts, "PART FLOW TIME GRAPH",
     "PART FLOW TIME COMPARISON GRAPH", 50, 8, 3, 1, false, true,
     {kPartFlowTime, kPartAssemblyWait},
     {{kPartWaitEquipment, kGraphMediumShade, 68, 76}, {kPartWaitLabor, kGraphFullBlock, 126, 102},
      {kPartSetupTime, kGraphLightShade, 17, 25}, {kPartRunTime, kGraphDarkShade, 34, 42},
      {kPartWaitForLot, kGraphInverseBullet, 85, 93}, {kPartAssemblyWait, kSmilingFace, 85, 93}},
     {{0, 0, "  PART               TIME SPENT WAITING FOR   "},
      {1, 0, "  NAME       "}, mark(1, kNext, 0), {1, kNext, "-EQUIPMENT "},
      mark(1, kNext, 1), {1, kNext, "-LABOR "}, mark(1, kNext, 2), {1, kNext, "-SETUP "},
      mark(1, kNext, 3), {1, kNext, "-RUN "}, mark(1, kNext, 4), {1, kNext, "-LOT "}},
     UnitKind::flow_time, nullptr, nullptr, report_part_flow_time, "FLOW TIME"},
    {kGraphPartWip, RecordList::parts, "PART W-I-P GRAPH", "PART W-I-P COMPARISON GRAPH", 50, 8,
     3, 1, false, true,
     {kPartWipPieces, kAssemblyPieces},
     {{kPartWipPieces, kGraphDarkShade, 17, 25}, {kAssemblyPieces, kGraphFullBlock, 126, 102}},
     {{1, 0, " PART         "}, mark(1, kNext, 0), {1, kNext, " - WORK IN PROGRESS W-I-P"},
      {2, 0, "  NAME"}},
     UnitKind::text, "PCS", "PCS", report_part_wip, "W-I-P"},
    {kGraphPartProduction, RecordList::parts, "PART PRODUCTION GRAPH",
     "PART PRODUCTION COMPARISON GRAPH", 48, 8, 5, -1, false, false,
     {kPartEndUse, kPartUsedInAssembly, kPartScrapInAssembly, kPartScrapInProduction},
     {{kPartEndUse, kGraphDarkShade, 17, 25}, {kPartUsedInAssembly, kGraphLightShade, 34, 42},
      {kPartScrapInAssembly, kGraphFullBlock, 126, 102},
      {kPartScrapInProduction, kGraphMediumShade, 68, 76}},
     {{1, 0, "  PART"}, {1, 13, "END USE"}, {1, 26, "USED IN"}, {1, 39, "SCRAPPED IN"},
      {1, 53, "SCRAPPED IN"},
      {2, 0, "  NAME"}, {2, 13, "PRODCTN"}, {2, 26, "ASSEMBLY"}, {2, 40, "ASSEMBLY"},
      {2, 53, "PRODUCTION"},
      mark(3, 15, 0), mark(3, 28, 1), mark(3, 43, 2), mark(3, 56, 3)},
     UnitKind::text, "PIECEs", "PCS", show_part_production_report, nullptr},
    {kGraphEquipmentUtilization, RecordList::equipment, "EQUIPMENT UTILIZATION GRAPH",
     "EQUIPMENT UTILIZATION COMPARISON GRAPH", 48, 9, 5, -1, true, false,
     {kEquipUtilTotal},
     {{kEquipUtilSetup, kGraphMediumShade, 17, 25}, {kEquipUtilRun, kGraphLightShade, 34, 42},
      {kEquipUtilLaborWait, kGraphFullBlock, 126, 102}, {kEquipUtilDown, kGraphDarkShade, 68, 76}},
     {{1, 0, " EQUIPMENT"}, {1, 37, "WAITING FOR"},
      {2, 0, "   GROUP"}, {2, 12, "SET-UP"}, {2, 26, "RUN"}, {2, 40, "LABOR"}, {2, 53, "DOWN"},
      {3, 0, "   NAME"}, mark(3, 14, 0), mark(3, 27, 1), mark(3, 42, 2), mark(3, 54, 3)},
     UnitKind::text, "%   ", "%   ", show_equipment_utilization_report, "UTILIZATION"},
    {kGraphEquipmentWip, RecordList::equipment, "EQUIPMENT W-I-P GRAPH",
     "EQUIPMENT W-I-P COMPARISON GRAPH", 49, 8, 5, -1, false, true,
     {kEquipWipTotal},
     {{kEquipWipInProcess, kGraphMediumShade, 34, 42},
      {kEquipWipWaiting, kGraphFullBlock, 126, 102}},
     {{1, 0, " EQUIPMENT"}, {1, 26, "IN"}, {1, 40, "IN"},
      {2, 0, "   GROUP"}, {2, 24, "PROCESS"}, {2, 39, "WAIT"},
      {3, 0, "   NAME"}, mark(3, 27, 0), mark(3, 40, 1)},
     UnitKind::text, "PIECES", "PIECES", show_equipment_wip_report, "W-I-P"},
    {kGraphLaborUtilization, RecordList::labor, "LABOR UTILIZATION GRAPH",
     "LABOR UTILIZATION COMPARISON GRAPH", 48, 8, 5, -1, true, false,
     {kLaborUtilTotal},
     {{kLaborUtilSetup, kGraphMediumShade, 17, 25}, {kLaborUtilRun, kGraphFullBlock, 34, 42},
      {kLaborPctUnavailable, kGraphDarkShade, 68, 76}},
     {{1, 0, "  LABOR"}, {1, 16, "FOR"}, {1, 29, "FOR"}, {1, 40, "DUE TO % TIME"},
      {2, 0, "  GROUP"}, {2, 15, "SET-UP"}, {2, 29, "RUN"}, {2, 41, "UNAVAILABLE"},
      {3, 0, "  NAME"}, mark(3, 17, 0), mark(3, 30, 1), mark(3, 46, 2)},
     UnitKind::text, "%   ", "%   ", show_labor_utilization_report, "UTILIZATION"},
    {kGraphLaborEquipmentDelays, RecordList::labor, "LABOR EQUIPMENT DELAYS GRAPH",
     "LABOR EQUIPMENT DELAYS COMPARISON GRAPH", 49, 8, 5, -1, false, true,
     {kLaborEquipTotal},
     {{kLaborEquipAttended, kGraphMediumShade, 34, 42},
      {kLaborEquipWaiting, kGraphFullBlock, 126, 102}},
     {{1, 0, "   LABOR"}, {1, 22, "AVERAGE # OF EQUIPMENT PIECES"},
      {2, 0, "   GROUP"}, {2, 18, "BEING ATTENDED"}, {2, 37, "WAITING FOR LABOR"},
      {3, 0, "   NAME"}, mark(3, 23, 0), mark(3, 46, 1)},
     UnitKind::text, "PIECES", "PIECES", show_labor_equipment_delays_report, "EQUIPMENT DELAYS"},
};
// clang-format on

const GraphSpec* spec_of(GraphKind kind) {
    for (const GraphSpec& g : kGraphs)
        if (g.kind == kind) return &g;
    return nullptr;
}

// Pieces of a part's lot that wait for its assembly; the base case takes the base copy of the
// wait with the current lot figures.
float assembly_pieces(const Part& p, bool base) {
    // A wait of 2 at a lot rate of 0.5, lots of 100 and a scrap ratio of 0.1 gives 2 * 0.5 * 100 *
    // 0.9 = 90 pieces.
    const float wait = base ? p.base[kPartAssemblyWait] : p.assembly_wait;
    return wait * p.lot_rate * p.lot_size * (1.0f - p.scrap_ratio);
}

// The value of a segment or scale field for one record. kAssemblyPieces is no field of a record,
// so it is caught before result_value; `if constexpr` keeps that call out of the equipment and
// labor versions, since assembly_pieces takes a Part.
template <typename R> float graph_value(const R& record, int field, bool base) {
    if constexpr (std::is_same_v<R, Part>) {
        if (field == kAssemblyPieces) return assembly_pieces(record, base);
    }
    return result_value(record, field, base);
}

// Adds up the record's scale fields, for instance W-I-P pieces and assembly pieces for the part
// W-I-P graph, so the scale fits the whole stacked bar and not its longest segment.
template <typename R> float scale_value(const GraphSpec& g, const R& record, bool base) {
    float sum = 0.0f;
    for (int field : g.scale_fields)
        sum += graph_value(record, field, base);
    return sum;
}

// Goes over the whole list before anything is drawn, because all bars share one scale. With the
// base case on display its values count too, so a base bar longer than the current one still fits.
// An empty list gives 0, from which the axis maximum becomes 1, or 100 for utilization.
template <typename R> float largest_value(const GraphSpec& g, const R* first) {
    const bool with_base = Program.display_mode == kDisplayGraphWithBase;
    float largest = 0.0f;
    for (const R* r = first; r; r = r->next) {
        largest = std::max(largest, scale_value(g, *r, false));
        if (with_base) largest = std::max(largest, scale_value(g, *r, true));
    }
    return largest;
}

// Writes one bar from the bar column: the limit line first where the bar will not reach it,
// then the segments, none past the body.
template <typename R>
void draw_bar(kit::Menu& menu, int row, const GraphSpec& g, const R& record, bool base, float scale,
              int limit_column) {
    menu.print(row, kGraphLineColumn, kLine);
    // Comes before the segments so that a bar drawn over the column covers the line.
    if (g.utilization) {
        const float total = scale_value(g, record, base);
        if (scaled_cells(kLimitBarWidth, total, scale) < limit_column)
            menu.print(row, limit_column, "\xB3 ");
    }
    // Moves along through the calls: each segment starts where the one before it stopped. Each is
    // rounded on its own, so two segments of 14.4 cells need not end where a single one of 28.8
    // would.
    int col = kGraphBarColumn;
    for (const Segment& s : g.segments)
        draw_graph_segment(menu, row, col, kGraphBodyWidth,
                           scaled_cells(g.bar_width, graph_value(record, s.field, base), scale), s,
                           base);
}

// The body rows of every record; returns the rows written.
template <typename R>
int compose_bars(kit::Menu& menu, const GraphSpec& g, const R* first, float scale,
                 int limit_column) {
    const bool compare = graph_comparison_layout();
    int row = 0;
    for (const R* r = first; r; r = r->next) {
        kit::add_name_cell(menu, row, kNameCellColumn, r->name, g.name_width, kNameCellLength);
        draw_bar(menu, row++, g, *r, false, scale, limit_column);
        if (compare) {
            menu.print(row, kNameCellColumn, kGraphBaseCaseText);
            draw_bar(menu, row++, g, *r, true, scale, limit_column);
        }
        // Takes its columns from Layout, so build_graph has to call set_column_layout first.
        kit::column_rules(menu, row++, Layout.column_layout);
    }
    return row;
}

kit::Menu compose_header(const GraphSpec& g, int limit_column) {
    GraphHeaderWriter header(graph_comparison_layout());
    for (const HeaderPiece& p : g.header) {
        if (p.text)
            header.text(p.row, p.col, p.text);
        else
            header.mark(p.row, p.col, g.segments[static_cast<std::size_t>(p.mark)]);
    }
    // The five characters before the bar character put it at `limit_column`; row 4 is the last of
    // the five header rows, so the label stands right above the line in the body.
    if (g.utilization) header.text(4, limit_column - 5, "Util \xB3 Limit");
    return header.finish(g.header_rows);
}

std::string unit_text(const GraphSpec& g) {
    if (g.unit == UnitKind::flow_time) {
        std::string unit = flow_unit_label(Model.general.flow_time_unit, kNameSize);
        // Overwrites the label's last character, so the length stays the same; the label must not
        // be empty, as back() on an empty string is undefined.
        unit.back() = 'S';
        return unit;
    }
    return graph_comparison_layout() ? g.unit_compared : g.unit_alone;
}

// Stores the columns for the rules between bars in the shared Layout. The whole array is cleared
// first, or columns left by an earlier window would remain; a limit column of 0 means the graph
// has no limit line.
void set_column_layout(int limit_column) {
    std::fill(std::begin(Layout.column_layout), std::end(Layout.column_layout), 0);
    Layout.column_layout[0] = kGraphLineColumn;
    if (limit_column > 0) Layout.column_layout[1] = limit_column;
}

// Builds the window for one list, `first` being its first record or null. As an example, a largest
// utilization of 120 gives a scale of 150, and a limit of 90 then lies 48 * 90 / 150 = 28.8 cells,
// rounded, to the right of column 11.
template <typename R> std::unique_ptr<kit::Window> build_graph(const GraphSpec& g, const R* first) {
    const float largest = largest_value(g, first);
    const float scale =
        g.utilization ? utilization_axis_maximum(largest) : nice_axis_maximum(largest);
    const int limit_column = g.utilization
                                 ? utilization_limit_column(kGraphBarColumn, kLimitBarWidth,
                                                            Model.general.utilization_limit, scale)
                                 : 0;
    set_column_layout(limit_column);
    kit::Menu header = compose_header(g, limit_column);
    kit::Menu bars;
    const int written = compose_bars(bars, g, first, scale, limit_column);
    const int body_rows = Layout.page_lines + g.rows_past_page;
    auto body = report_body_window(std::move(bars), written, kGraphBodyWidth, body_rows);
    const char* title = graph_comparison_layout() ? g.comparison_title : g.title;
    return finish_graph_window(title, std::move(header), std::move(body), g.header_rows + body_rows,
                               scale, unit_text(g), kAxisResultGraph);
}

// Picks the record type for the template. A list's first node is not drawn: the records start at
// its `next`, and a missing list counts as empty.
std::unique_ptr<kit::Window> build_graph(const GraphSpec& g) {
    switch (g.list) {
    case RecordList::parts:
        return build_graph(g, Model.parts ? Model.parts->next : nullptr);
    case RecordList::equipment:
        return build_graph(g, Model.equipment_groups ? Model.equipment_groups->next : nullptr);
    case RecordList::labor:
        return build_graph(g, Model.labor_groups ? Model.labor_groups->next : nullptr);
    }
    return nullptr;
}

// Names the codes run_graph answers to, Esc and close through its default case; the code of a
// further button belongs in both places.
bool graph_names_code(int code) {
    switch (code) {
    case kButtonEsc:
    case kButtonClose:
    case kButtonTable:
    case kButtonWhatIfView:
    case kButtonCompareWithBase:
    case kButtonEditInputData:
        return true;
    default:
        return false;
    }
}

// "< Table >": the graph's table, its comparison, or for the part production graph the
// comparison chooser.
void open_graph_table(const GraphSpec& g) {
    if (Program.whatif_mode == 0 || Program.display_mode == kDisplayGraphAlone) {
        g.table();
    } else if (g.comparison) {
        open_comparison_report(g.list, g.comparison);
    } else if (ResultsShell.choose_comparison_report) {
        // Part production has no comparison name in the table, so the choice goes to the hook;
        // without a hook nothing opens.
        ResultsShell.choose_comparison_report(kChoosePartReports, "INDIVIDUAL PRODUCTION",
                                              "TOTAL PRODUCTION", "", 2, nullptr,
                                              kReportPartWipFlowTime);
    }
}

void run_graph(const GraphSpec& g) {
    // A mode of alone set before the call is kept; anything else becomes the comparison mode, so
    // the loop starts from one of two known states.
    if (Program.display_mode != kDisplayGraphAlone) set_display_mode(kDisplayGraphWithBase);
    for (;;) {
        std::unique_ptr<kit::Window> window = build_graph(g);
        if (!window) return;
        const int code = run_report_window(*window, graph_names_code);
        // Closes the graph before a table, an editor or the next graph opens; the pointer would
        // otherwise keep it until the end of the round.
        window.reset();
        switch (code) {
        case kButtonTable:
            open_graph_table(g);
            return;
        case kButtonWhatIfView:
            set_display_mode(kDisplayGraphAlone);
            break;
        case kButtonCompareWithBase:
            set_display_mode(kDisplayGraphWithBase);
            break;
        case kButtonEditInputData:
            edit_records_of(g.list);
            break;
        default: // Esc, "< Close >"
            return;
        }
    }
}

// Runs the graph when its kind is known and the guards let it pass. The display mode is reset in
// every case, but after open_graph_table has read it, so the next graph starts with the base case.
void show_graph(GraphKind kind) {
    const GraphSpec* g = spec_of(kind);
    if (g && !result_guards_refuse(g->list, g->production_guard)) run_graph(*g);
    set_display_mode(kDisplayGraphWithBase);
}

} // namespace

// The hook, when set, takes the place of the screen graph; show_screen_graph goes past it.
void open_result_graph(GraphKind graph) {
    if (ResultsShell.open_graph)
        ResultsShell.open_graph(graph);
    else
        show_screen_graph(graph);
}

void show_screen_graph(GraphKind graph) {
    show_graph(graph);
}

// Uses the display mode as it stands, without the reset show_graph does, and also returns nullptr
// for an unknown kind.
std::unique_ptr<kit::Window> build_screen_graph(GraphKind graph) {
    const GraphSpec* g = spec_of(graph);
    return g ? build_graph(*g) : nullptr;
}

void show_part_flow_time_graph() {
    show_graph(kGraphPartFlowTime);
}
void show_part_wip_graph() {
    show_graph(kGraphPartWip);
}
void show_part_production_graph() {
    show_graph(kGraphPartProduction);
}
void show_equipment_utilization_graph() {
    show_graph(kGraphEquipmentUtilization);
}
void show_equipment_wip_graph() {
    show_graph(kGraphEquipmentWip);
}
void show_labor_utilization_graph() {
    show_graph(kGraphLaborUtilization);
}
void show_labor_delays_graph() {
    show_graph(kGraphLaborEquipmentDelays);
}

} // namespace zor
