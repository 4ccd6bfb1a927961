/*
 * Builds the tables that set what-if results beside base results, and runs them as windows. A
 * fixed table of kinds, looked up by record list and kind text, supplies the header rows and
 * number columns; comparison_layout turns one entry into a ReportLayout, and run_comparison shows
 * it. Editing the input data loops back and builds everything again, while the other closing codes
 * leave the loop. A graph or the plain what-if table opens after the comparison window has been
 * destroyed.
 */
#include "results/reports/comparison_reports.h"

#include <string>
#include <vector>

#include "core/model/model.h"
#include "results/graphs/screen_graphs.h"
#include "results/reports/report_tables.h"
#include "results/reports/report_window.h"
#include "results/results_hooks.h"
#include "shell/base/button_codes.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

// The dividing column between the two halves. The header texts must put their "%c" here too: ten
// name characters, the rule at column 10, then 32 characters in columns 11 to 42.
constexpr int kHalfBlockColumn = 43;
constexpr int kComparisonWidth = 77;
constexpr int kRuleWidth = 76;

// One comparison table. An entry is found by its list and kind together, and its order in kKinds
// does not matter as long as that pair stays unique.
struct ComparisonKind {
    RecordList list;
    const char* kind;
    // Each text is a format for header_text, so a printed percent sign is written doubled, and the
    // flow-time rows leave "%-6s" for the unit label.
    std::vector<const char*> texts; // the kind's header rows
    std::vector<ReportCell> whatif; // the same cells follow for the base case
    // Needs one column for each entry of `whatif`, in the same order: comparison_layout indexes it
    // by the position of the what-if cell without checking its size.
    std::vector<int> base_columns;
    // False leaves out the TOTALS row, as for flow times and the UTILIZATION tables.
    bool totals;
};

// clang-format off
const ComparisonKind kKinds[] = {
    {RecordList::parts, "PRODUCTION",
     {"   PART   \xb3     TOTAL          END USE     %c     TOTAL          END USE     \n",
      "   NAME   \xb3    PRODCTN         PRODCTN     %c    PRODCTN         PRODCTN     \n"},
     {{15, kPartProduction, 0, 9}, {31, kPartEndUse, 0, 9}}, {48, 64}, true},
    {RecordList::parts, "W-I-P",
     {"   PART   \xb3             W-I-P              %c               W-I-P            \n",
      "   NAME   \xb3          IN   PIECES           %c            IN    PIECES        \n"},
     {{23, kPartWipPieces, 1, 9}}, {58}, true},
    {RecordList::parts, "FLOW TIME",
     {"   PART   \xb3          FLOW TIME             %c            FLOW TIME           \n",
      "   NAME   \xb3          IN   %-6s           %c            IN   %-6s         \n"},
     {{23, kPartFlowTime, 2, 8}}, {58}, false},
    {RecordList::parts, "INDIVIDUAL PRODUCTION",
     {"   PART   \xb3 END USE    USED IN    SCRAP IN %c END USE    USED IN    SCRAP IN\n",
      "   NAME   \xb3 PRODCTN    ASSEMBLY   ASSEMBLY %c PRODCTN    ASSEMBLY   ASSEMBLY\n"},
     {{11, kPartEndUse, 0, 9}, {23, kPartUsedInAssembly, 1, 9}, {34, kPartScrapInAssembly, 1, 8}},
     {45, 56, 66}, true},
    {RecordList::parts, "TOTAL PRODUCTION",
     {"   PART   \xb3   TOTAL GOOD       SCRAP IN    %c   TOTAL GOOD       SCRAP IN    \n",
      "   NAME   \xb3    PRODCTN          PRODCTN    %c    PRODCTN          PRODCTN    \n"},
     {{15, kPartProduction, 0, 9}, {31, kPartScrapInProduction, 1, 9}}, {48, 64}, true},
    {RecordList::equipment, "SUMMARY",
     {" EQUIPMENT\xb3     TOTAL           TOTAL      %c     TOTAL           TOTAL      \n",
      "   GROUP  \xb3   UTILIZATION       W-I-P      %c   UTILIZATION       W-I-P      \n",
      "   NAME   \xb3       %%           (pieces)     %c       %%           (pieces)      \n"},
     {{15, kEquipUtilTotal, 1, 7}, {29, kEquipWipTotal, 2, 8}}, {48, 61}, true},
    {RecordList::equipment, "UTILIZATION",
     {" EQUIPMENT\xb3     %% of CAPACITY REQUIRED     %c     %% of CAPACITY REQUIRED     \n",
      "   GROUP  \xb3  FOR     FOR   WAIT FOR  EQUIP %c  FOR     FOR  WAIT FOR  EQUIP \n",
      "   NAME   \xb3 SETUP    RUN     LABOR   DOWN  %c SETUP    RUN    LABOR   DOWN  \n"},
     {{12, kEquipUtilSetup, 1, 6}, {20, kEquipUtilRun, 1, 6}, {29, kEquipUtilLaborWait, 1, 6},
      {37, kEquipUtilDown, 1, 6}},
     {45, 53, 60, 68}, false},
    {RecordList::equipment, "W-I-P",
     {" EQUIPMENT\xb3     WORK IN PROCESS (pieces)   %c     WORK IN PROCESS (pieces)   \n",
      "   GROUP  \xb3      AT               IN       %c      AT               IN       \n",
      "   NAME   \xb3     EQUIP            QUEUE     %c     EQUIP            QUEUE     \n"},
     {{14, kEquipWipInProcess, 1, 8}, {31, kEquipWipWaiting, 1, 8}}, {47, 64}, true},
    {RecordList::labor, "SUMMARY",
     {"   LABOR  \xb3     TOTAL         TOTAL AVG #  %c     TOTAL        TOTAL AVG #   \n",
      "   GROUP  \xb3   UTILIZATION         OF       %c   UTILIZATION        OF        \n",
      "   NAME   \xb3       %%           EQUIPMENT    %c       %%          EQUIPMENT     \n"},
     {{16, kLaborUtilTotal, 2, 8}, {31, kLaborEquipTotal, 2, 8}}, {49, 63}, true},
    {RecordList::labor, "UTILIZATION",
     {"   LABOR  \xb3     %% of CAPACITY REQUIRED     %c     %% of CAPACITY REQUIRED     \n",
      "   GROUP  \xb3    FOR      FOR   DUE TO %% TIME%c    FOR      FOR   DUE TO %% TIME\n",
      "   NAME   \xb3   SETUP     RUN    UNAVAILABLE %c   SETUP     RUN    UNAVAILABLE \n"},
     {{13, kLaborUtilSetup, 1, 7}, {24, kLaborUtilRun, 1, 7}, {32, kLaborPctUnavailable, 1, 7}},
     {46, 57, 66}, false},
    {RecordList::labor, "EQUIPMENT DELAYS",
     {"   LABOR  \xb3     AVERAGE # OF EQUIPMENTS    %c     AVERAGE # OF EQUIPMENTS    \n",
      "   GROUP  \xb3     BEING           WATING     %c     BEING           WATING     \n",
      "   NAME   \xb3    ATTENDED        FOR LABOR   %c    ATTENDED        FOR LABOR   \n"},
     {{15, kLaborEquipAttended, 2, 8}, {32, kLaborEquipWaiting, 2, 8}}, {48, 66}, true},
};
// clang-format on

const ComparisonKind* find_kind(RecordList list, std::string_view kind) {
    // Both keys are needed because kind texts repeat: "W-I-P" names a part table and an equipment
    // table, "SUMMARY" and "UTILIZATION" an equipment and a labor table. The text must match
    // exactly, including case.
    for (const ComparisonKind& k : kKinds)
        if (k.list == list && kind == k.kind) return &k;
    return nullptr;
}

// Gives the first word of the report title.
const char* list_word(RecordList list) {
    switch (list) {
    case RecordList::parts:
        return "PART";
    case RecordList::equipment:
        return "EQUIPMENT";
    case RecordList::labor:
        return "LABOR";
    }
    return "";
}

// The unit label of the part FLOW TIME kind: five characters, the s, blanks, six in all.
std::string comparison_unit_label() {
    std::string label = flow_unit_label(Model.general.flow_time_unit, 5);
    // Pads a short label and cuts a long one, so the header keeps its width and the dividing
    // column stays in line with the rows below.
    label.resize(6, ' ');
    return label;
}

// The first letter is enough to tell kinds apart where it is used, because the list is always
// passed with it. An empty kind gives a zero character, which matches none of the letters tested.
char first_letter(std::string_view kind) {
    return kind.empty() ? '\0' : kind.front();
}

// The graph that "<Graph>" (or a summary comparison's own graph button) opens.
GraphKind comparison_graph(RecordList list, char letter, int code) {
    switch (list) {
    case RecordList::parts:
        return letter == 'F'   ? kGraphPartFlowTime
               : letter == 'W' ? kGraphPartWip
                               : kGraphPartProduction;
    case RecordList::equipment:
        // The summary's own two buttons decide the graph before the letter does. With the plain
        // graph button, "SUMMARY" is not 'W' and so opens the utilization graph.
        if (code == kButtonEquipmentUtilizationGraph) return kGraphEquipmentUtilization;
        if (code == kButtonWipGraph) return kGraphEquipmentWip;
        return letter == 'W' ? kGraphEquipmentWip : kGraphEquipmentUtilization;
    case RecordList::labor:
        return letter == 'E' ? kGraphLaborEquipmentDelays : kGraphLaborUtilization;
    }
    return kGraphPartProduction;
}

// "<What-If Report>": the table alone.
void open_table_alone(RecordList list, char letter) {
    // For parts, a letter other than F or W opens the production table. For equipment and labor an
    // unmatched letter opens nothing, so a new kind there needs its own branch.
    switch (list) {
    case RecordList::parts:
        if (letter == 'F')
            report_part_flow_time();
        else if (letter == 'W')
            report_part_wip();
        else
            show_part_production_report();
        return;
    case RecordList::equipment:
        if (letter == 'S')
            show_equipment_summary_report();
        else if (letter == 'U')
            show_equipment_utilization_report();
        else if (letter == 'W')
            show_equipment_wip_report();
        return;
    case RecordList::labor:
        if (letter == 'S')
            show_labor_summary_report();
        else if (letter == 'U')
            show_labor_utilization_report();
        else if (letter == 'E')
            show_labor_equipment_delays_report();
        return;
    }
}

// Passed to run_report_window as the test of which button codes belong to this report. A button
// added to the comparison needs its code here as well as a branch after the loop in
// run_comparison.
bool comparison_names_code(int type, int code) {
    switch (code) {
    case kButtonEsc:
    case kButtonClose:
    case kButtonGraph:
    case kButtonWhatIfView:
    case kButtonEditInputData:
        return true;
    case kButtonEquipmentUtilizationGraph:
    case kButtonWipGraph:
        // These two codes count for the equipment summary alone, which comparison_layout marks
        // with its own report type.
        return type == kReportEquipmentSummary;
    default:
        return false;
    }
}

bool is_graph_code(int code) {
    return code == kButtonGraph || code == kButtonEquipmentUtilizationGraph ||
           code == kButtonWipGraph;
}

void run_comparison(RecordList list, const char* kind_text) {
    // A null kind becomes an empty one, which no table matches, so the function returns below
    // without opening a window.
    const std::string_view kind = kind_text ? kind_text : "";
    int code = kButtonEsc;
    // Each pass makes the layout and window anew, because an edit may change the records, their
    // values or the flow-time unit that the old window had already turned into text.
    for (;;) {
        enter_comparison_display_mode();
        std::optional<ReportLayout> layout = comparison_layout(list, kind);
        if (!layout) return;
        std::unique_ptr<kit::Window> window = build_report_window(*layout);
        code = run_report_window(*window,
                                 [&](int c) { return comparison_names_code(layout->type, c); });
        // Destroys the window before the edit, graph or table screen opens. The test passed to
        // run_report_window refers to `layout` by reference, which is still alive here as both
        // belong to the same pass.
        window.reset();
        if (code != kButtonEditInputData) break;
        edit_records_of(list);
    }
    // Esc and Close match neither branch and simply end the report.
    if (is_graph_code(code)) {
        set_display_mode(kDisplayGraphWithBase);
        open_result_graph(comparison_graph(list, first_letter(kind), code));
    } else if (code == kButtonWhatIfView) {
        open_table_alone(list, first_letter(kind));
    }
}

} // namespace

// Puts the what-if cells first and the base cells after them, all reading the same records. The
// result depends on the current model unit and screen size, so it should be built afresh for each
// showing and not kept.
std::optional<ReportLayout> comparison_layout(RecordList list, std::string_view kind_text) {
    const ComparisonKind* kind = find_kind(list, kind_text);
    if (!kind) return std::nullopt;
    ReportLayout l;
    l.title = std::string(list_word(list)) + " " + kind->kind + " COMPARISON REPORT";
    // The type decides whether the two extra graph codes are accepted in comparison_names_code.
    l.type = list == RecordList::equipment && kind_text == "SUMMARY" ? kReportEquipmentSummary
                                                                     : kReportTable;
    l.list = list;
    l.header.push_back(
        {"                    WHAT-IF CASE           %c           BASE   CASE          \n"});
    // A row with null text is drawn as a rule by compose_header, with the given characters set at
    // columns 10 and 43 to meet the vertical lines.
    l.header.push_back({nullptr, kRuleWidth, {{10, kTeeDown}, {kHalfBlockColumn, kHalfBlock}}});
    for (const char* text : kind->texts)
        l.header.push_back({text});
    l.header.push_back({nullptr, kRuleWidth, {{10, kCross}, {kHalfBlockColumn, kHalfBlock}}});
    if (kind_text == "FLOW TIME") l.header_arg = comparison_unit_label();
    l.data_lines = {10, kHalfBlockColumn};
    l.blank_lines = l.data_lines;
    l.half_block = true;
    // One setting serves all cells of a table: either each column is summed on its own or none is.
    const int total = kind->totals ? kSumTotal : kNoTotal;
    for (const ReportCell& c : kind->whatif)
        l.cells.push_back({c.col, c.field, c.decimals, c.width, total, false});
    // A base cell repeats the field, decimals and width of its what-if cell and differs in column
    // and base flag. For "PRODUCTION", columns 15 and 31 are followed by 48 and 64, so total
    // production stands at 15 for the what-if case and at 48 for the base case.
    for (std::size_t i = 0; i < kind->whatif.size(); ++i) {
        const ReportCell& c = kind->whatif[i];
        l.cells.push_back({kind->base_columns[i], c.field, c.decimals, c.width, total, true});
    }
    l.totals = kind->totals;
    l.body_width = kComparisonWidth;
    // Part tables have two text rows in the header where the others have three, giving 5 header
    // rows against 6. The extra body row makes up for it: 5 + (n + 1) equals 6 + n, so all
    // comparisons are equally tall.
    l.body_rows = Layout.page_lines + (list == RecordList::parts ? 1 : 0);
    return l;
}

void open_comparison_report(RecordList list, const char* kind) {
    run_comparison(list, kind);
}

void report_part_comparison(const char* kind) {
    run_comparison(RecordList::parts, kind);
}
void report_equipment_comparison(const char* kind) {
    run_comparison(RecordList::equipment, kind);
}
void report_labor_comparison(const char* kind) {
    run_comparison(RecordList::labor, kind);
}

} // namespace zor
