/*
 * Runs the ten result tables from data: a command names a ReportTable, whose value picks a row of
 * kTables, and run_report_table does the rest. Each round checks the guards, sets the display
 * mode, builds a window from a fresh layout, runs it until an accepted button closes it, then acts
 * on that button. After an edit, or after the part summary's comparison chooser, the round starts
 * again, so the table shows the records as they are then. The guards and the edit screens are also
 * open to other callers. Editors and the chooser are reached through hooks in ResultsShell, which
 * may be unset.
 */
#include "results/reports/report_tables.h"

#include <string>
#include <vector>

#include "core/model/model.h"
#include "platform/kit/window.h"
#include "results/graphs/screen_graphs.h"
#include "results/reports/comparison_reports.h"
#include "results/reports/report_window.h"
#include "results/results_hooks.h"
#include "shell/base/button_codes.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

// A graph button: its code, the graph it opens, and whether it first sets the graph of the
// what-if case alone.
struct GraphAction {
    // The same code can open different graphs: kButtonWipGraph leads to part W-I-P, equipment
    // W-I-P or labor equipment delays, depending on the table that holds the entry.
    int code;
    GraphKind graph;
    bool alone = true;
};

// One row of kTables. Most of it is copied into a ReportLayout by report_table_layout; the guards,
// graphs and comparison entries steer run_report_table and its helpers instead.
struct TableSpec {
    const char* title;
    int type;
    RecordList list;
    // Refuses the table when labor or equipment is over its limit. The utilization tables leave it
    // off, since the refusal text sends the user to them.
    bool production_guard;
    // Only warns: the over-limit message appears and the table still opens.
    bool attempted_notice;
    std::vector<HeaderRow> header;
    std::vector<int> data_lines;
    std::vector<int> blank_lines;
    // A positive total adds up the totals just before it. TOTAL GOOD PRODCTN has 3, so its TOTALS
    // entry is the sum of those of END USE, USED IN ASSEMBLY and SCRAP IN ASSEMBLY.
    std::vector<ReportCell> cells;
    bool totals;
    bool left_aligned;
    // With width_from_screen, 21 on an 80-column screen gives a body of 59, the width of the part
    // summary's rule; without it, 41 is simply 41 columns.
    int width;              // columns, or columns less than the screen's
    bool width_from_screen; // the body is screen_columns - width wide
    int rows_past_page;     // body rows: page_lines + this
    // These entries also decide which graph codes the window accepts, through table_names_code.
    std::vector<GraphAction> graphs;
    const char* comparison;                   // "<Compare(BC)>" opens this kind directly ...
    std::vector<const char*> chooser_entries; // ... or the comparison chooser with these
};

// Empty text is still a text row; only nullptr turns a HeaderRow into a rule.
HeaderRow blank() {
    return {""};
}
HeaderRow rule(int width, std::vector<RuleTee> tees) {
    return {nullptr, width, std::move(tees)};
}

// clang-format off
const TableSpec kTables[kReportTableCount] = {
    {"PART SUMMARY REPORT", kReportPartSummary, RecordList::parts, false, true,
     {blank(), rule(59, {{10, kTeeDown}}),
      {"   PART   \xb3   TOTAL      END USE      W-I-P     FLOW TIME  \n"},
      {"   NAME   \xb3  PRODCTN     PRODCTN    IN PIECES   IN %s \n"},
      rule(59, {{10, kCross}, {22, kTeeUp}, {34, kCross}, {46, kCross}})},
     {10, 34, 46}, {10, 34, 46},
     {{12, kPartProduction, 0, 9, kSumTotal}, {24, kPartEndUse, 0, 9, kSumTotal},
      {37, kPartWipPieces, 1, 8, kSumTotal}, {48, kPartFlowTime, 2, 9, kNoTotal}},
     true, false, 21, true, 1,
     {{kButtonProductionGraph, kGraphPartProduction}, {kButtonWipGraph, kGraphPartWip},
      {kButtonFlowTimeGraph, kGraphPartFlowTime}},
     nullptr, {"PRODUCTION", "W-I-P", "FLOW TIME"}},
    {"PART FLOW TIME REPORT", kReportTable, RecordList::parts, true, false,
     {rule(57, {{12, kTeeDown}}),
      {"            \xb3  \xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4" "FLOW TIME\xc4\xc4\xc4\xc4(%s)\xc4\xc4\xc4\xc4\xc4\xc4\n"},
      {"    PART    \xb3 WAIT   WAIT   IN     IN    WAIT   TOTAL    \n"},
      {"    NAME    \xb3 EQUIP  LABOR  SETUP  RUN  FOR LOT          \n"},
      rule(57, {{12, kCross}, {46, kTeeDown}})},
     {12, 46}, {12},
     {{13, kPartWaitEquipment, 2, 5}, {20, kPartWaitLabor, 2, 5}, {27, kPartSetupTime, 2, 5},
      {34, kPartRunTime, 2, 5}, {40, kPartWaitForLot, 2, 6}, {47, kPartFlowTime, 2, 7}},
     false, false, 16, true, 1,
     {{kButtonGraph, kGraphPartFlowTime}}, "FLOW TIME", {}},
    {"PART W-I-P REPORT", kReportTable, RecordList::parts, true, false,
     {blank(), rule(33, {{10, kTeeDown}}),
      {"   PART   \xb3 WORK IN PROCESS-WIP  \n"},
      {"   NAME   \xb3  PIECES     LOTS     \n"},
      rule(33, {{10, kCross}, {21, kTeeUp}})},
     {10}, {10},
     {{12, kPartWipPieces, 1, 9, kSumTotal}, {22, kPartWipLots, 2, 8, kSumTotal}},
     true, false, 34, false, 1,
     {{kButtonGraph, kGraphPartWip}}, "W-I-P", {}},
    {"PART PRODUCTION AND SCRAP REPORT", kReportTable, RecordList::parts, false, false,
     {blank(), rule(65, {{10, kTeeDown}}),
      {"   PART   \xb3 END USE  USED IN   SCRAP IN   TOTAL GOOD   SCRAP IN  \n"},
      {"   NAME   \xb3 PRODCTN  ASSEMBLY  ASSEMBLY    PRODCTN      PRODCTN  \n"},
      rule(65, {{10, kCross}, {20, kTeeUp}, {30, kTeeUp}, {40, kCross}, {53, kCross}})},
     {10, 40, 53}, {10},
     {{11, kPartEndUse, 0, 8, kSumTotal}, {21, kPartUsedInAssembly, 1, 8, kSumTotal},
      {31, kPartScrapInAssembly, 1, 8, kSumTotal}, {42, kPartProduction, 0, 10, 3},
      {54, kPartScrapInProduction, 1, 8, kSumTotal}},
     true, true, 15, true, 1,
     {{kButtonGraph, kGraphPartProduction}},
     nullptr, {"INDIVIDUAL PRODUCTION", "TOTAL PRODUCTION"}},
    {"EQUIPMENT SUMMARY REPORT", kReportEquipmentSummary, RecordList::equipment, true, false,
     {blank(), rule(41, {{10, kTeeDown}, {25, kTeeDown}}),
      {" EQUIPMENT\xb3    TOTAL     \xb3     TOTAL     \n"},
      {"   GROUP  \xb3  UTILIZATION \xb3     W-I-P     \n"},
      {"   NAME   \xb3      %%       \xb3   (PIECES)   \n"},
      rule(41, {{10, kCross}, {25, kCross}})},
     {10, 25}, {10, 25},
     {{14, kEquipUtilTotal, 1, 7, kNoTotal}, {29, kEquipWipTotal, 1, 8, kSumTotal}},
     true, false, 41, false, 0,
     {{kButtonEquipmentUtilizationGraph, kGraphEquipmentUtilization, false},
      {kButtonWipGraph, kGraphEquipmentWip, false}},
     "SUMMARY", {}},
    {"EQUIPMENT UTILIZATION REPORT", kReportTable, RecordList::equipment, false, false,
     {blank(), rule(56, {{10, kTeeDown}}),
      {" EQUIPMENT\xb3      %% of CAPACITY REQUIRED                \n"},
      {"   GROUP  \xb3  FOR      FOR    WAIT FOR   EQUIP           \n"},
      {"   NAME   \xb3 SETUP     RUN      LABOR    DOWN     TOTAL  \n"},
      rule(56, {{10, kCross}, {19, kTeeUp}, {28, kTeeUp}, {37, kTeeUp}, {46, kTeeUp}})},
     {10}, {10},
     {{11, kEquipUtilSetup, 1, 6}, {20, kEquipUtilRun, 1, 6}, {29, kEquipUtilLaborWait, 1, 6},
      {39, kEquipUtilDown, 1, 6}, {48, kEquipUtilTotal, 1, 7}},
     false, false, 56, false, 0,
     {{kButtonGraph, kGraphEquipmentUtilization}}, "UTILIZATION", {}},
    {"EQUIPMENT W-I-P REPORT", kReportTable, RecordList::equipment, true, false,
     {blank(), rule(40, {{10, kTeeDown}}),
      {" EQUIPMENT\xb3   WORK IN PROCESS (PIECES)  \n"},
      {"   GROUP  \xb3   AT        IN              \n"},
      {"   NAME   \xb3  EQUIP     WAIT      TOTAL  \n"},
      rule(40, {{10, kCross}, {20, kTeeUp}, {30, kTeeUp}})},
     {10}, {10},
     {{11, kEquipWipInProcess, 1, 7, kSumTotal}, {21, kEquipWipWaiting, 1, 7, kSumTotal},
      {31, kEquipWipTotal, 1, 7, 2}},
     true, false, 40, false, 0,
     {{kButtonGraph, kGraphEquipmentWip}}, "W-I-P", {}},
    {"LABOR SUMMARY REPORT", kReportLaborSummary, RecordList::labor, true, false,
     {blank(), rule(41, {{10, kTeeDown}, {25, kTeeDown}}),
      {"   LABOR  \xb3    TOTAL     \xb3  TOTAL AVG #  \n"},
      {"   GROUP  \xb3  UTILIZATION \xb3      OF       \n"},
      {"   NAME   \xb3      %%       \xb3  EQUIPMENT    \n"},
      rule(41, {{10, kCross}, {25, kCross}})},
     {10, 25}, {10, 25},
     {{13, kLaborUtilTotal, 1, 7, kNoTotal}, {29, kLaborEquipTotal, 2, 7, kSumTotal}},
     true, false, 41, false, 0,
     {{kButtonLaborUtilizationGraph, kGraphLaborUtilization, false},
      {kButtonWipGraph, kGraphLaborEquipmentDelays, false}},
     "SUMMARY", {}},
    {"LABOR UTILIZATION REPORT", kReportTable, RecordList::labor, false, false,
     {blank(), rule(59, {{10, kTeeDown}}),
      {"          \xb3      %% OF CAPACITY REQUIRED                   \n"},
      {"   LABOR  \xb3                          DUE TO                \n"},
      {"   GROUP  \xb3    FOR         FOR       %% TIME               \n"},
      {"   NAME   \xb3   SETUP        RUN     UNAVAILABLE    TOTAL    \n"},
      rule(59, {{10, kCross}, {22, kTeeUp}, {34, kTeeUp}, {46, kTeeUp}})},
     {10}, {10},
     {{14, kLaborUtilSetup, 1, 6}, {26, kLaborUtilRun, 1, 6}, {38, kLaborPctUnavailable, 1, 6},
      {50, kLaborUtilTotal, 1, 6}},
     false, false, 59, false, -1,
     {{kButtonGraph, kGraphLaborUtilization}}, "UTILIZATION", {}},
    {"LABOR EQUIPMENT DELAYS REPORT", kReportTable, RecordList::labor, true, false,
     {blank(), rule(49, {{10, kTeeDown}}),
      {"   LABOR  \xb3    AVERAGE # OF EQUIPMENT PIECES     \n"},
      {"   GROUP  \xb3  BEING       WAITING    TOTAL # IN   \n"},
      {"   NAME   \xb3 ATTENDED    FOR LABOR   LABOR STATUS \n"},
      rule(49, {{10, kCross}, {22, kTeeUp}, {34, kTeeUp}})},
     {10}, {10},
     {{12, kLaborEquipAttended, 2, 6, kSumTotal}, {24, kLaborEquipWaiting, 2, 6, kSumTotal},
      {37, kLaborEquipTotal, 2, 6, 2}},
     true, false, 49, false, 0,
     {{kButtonGraph, kGraphLaborEquipmentDelays}}, "EQUIPMENT DELAYS", {}},
};
// clang-format on

const TableSpec& spec_of(ReportTable table) {
    // The enum value is the index, so kTables must keep the order of ReportTable. A row moved in
    // one but not in the other would open the wrong report without any error.
    return kTables[static_cast<int>(table)];
}

// The codes a table acts on; any other is ignored and the window runs again.
bool table_names_code(const TableSpec& t, int code) {
    // Esc and Close have no branch in act_on_table_button; they fall through to its final false,
    // which ends the command.
    if (code == kButtonEsc || code == kButtonClose || code == kButtonCompareWithBase ||
        code == kButtonEditInputData)
        return true;
    // A graph code counts only for a table that lists it: kButtonWipGraph closes the part summary
    // but is ignored by the part flow time table, which lists kButtonGraph.
    for (const GraphAction& g : t.graphs)
        if (g.code == code) return true;
    return false;
}

// The notice comes last, so a user without results sees only the refusal and not a remark about
// production as well.
bool guards_refuse(const TableSpec& t) {
    if (result_guards_refuse(t.list, t.production_guard)) return true;
    if (t.attempted_notice) show_attempted_production_notice();
    return false;
}

// Without a chooser hook nothing opens, and the caller goes on as if the chooser had been closed.
void choose_comparison(const TableSpec& t) {
    if (!ResultsShell.choose_comparison_report) return;
    // Slots without an entry stay empty strings, never null. The production and scrap table fills
    // two and leaves the third "".
    const char* e[3] = {"", "", ""};
    for (std::size_t i = 0; i < t.chooser_entries.size() && i < 3; ++i)
        e[i] = t.chooser_entries[i];
    // the part comparisons are chosen as from the part W-I-P / flow time view, whatever the
    // table's own type
    ResultsShell.choose_comparison_report(kChoosePartReports, e[0], e[1], e[2],
                                          static_cast<int>(t.chooser_entries.size()), nullptr,
                                          kReportPartWipFlowTime);
}

// What the table does after the window closed on `code`; true when the command runs again.
bool act_on_table_button(const TableSpec& t, int code) {
    // True makes the loop check the guards again and rebuild the window, because the edit may have
    // changed the records or the state of the results.
    if (code == kButtonEditInputData) {
        edit_records_of(t.list);
        return true;
    }
    // A table has either a fixed comparison kind or chooser entries. A fixed kind replaces the
    // table and ends the command.
    if (code == kButtonCompareWithBase) {
        if (t.comparison) {
            open_comparison_report(t.list, t.comparison);
            return false;
        }
        choose_comparison(t);
        // Only the part summary comes back after the chooser; the production and scrap table, of
        // type kReportTable, ends here.
        return t.type == kReportPartSummary;
    }
    for (const GraphAction& g : t.graphs)
        if (g.code == code) {
            // The mode is set before the graph opens. The equipment and labor summaries pass false
            // and keep the mode that the table was shown in.
            if (g.alone) set_display_mode(kDisplayGraphAlone);
            open_result_graph(g.graph);
        }
    return false;
}

// Returns when a guard refuses, memory runs short, or the button's action does not ask for another
// round.
void run_report_table(ReportTable table) {
    const TableSpec& t = spec_of(table);
    for (;;) {
        // Checked in every round, not just the first, since an edit in between can make the
        // results unavailable.
        if (guards_refuse(t)) return;
        // Must come before the window is built: the button row is chosen from the display mode,
        // and in what-if mode this is what brings up "<Compare(BC)>".
        enter_table_display_mode();
        std::unique_ptr<kit::Window> window = build_report_window(report_table_layout(table));
        // Tested after the build and before the window runs, so a window built under short memory
        // is dropped and never shown to the user for input.
        if (!memory_ok()) return;
        const int code = run_report_window(*window, [&](int c) { return table_names_code(t, c); });
        // The report is destroyed before the action runs, so a graph, comparison or edit screen
        // does not open while the old window still exists.
        window.reset();
        if (!act_on_table_button(t, code)) return;
    }
}

} // namespace

// Nothing is cached: the unit label, screen columns and page lines are read at each call, so a
// change to them shows the next time the table is built.
ReportLayout report_table_layout(ReportTable table) {
    const TableSpec& t = spec_of(table);
    ReportLayout l;
    l.title = t.title;
    l.type = t.type;
    l.list = t.list;
    l.header = t.header;
    // Only part headers contain "%s", for the flow-time unit; the other lists leave the argument
    // empty. A unit "hours" gives "HOURs".
    if (t.list == RecordList::parts)
        l.header_arg = flow_unit_label(Model.general.flow_time_unit, 6);
    l.data_lines = t.data_lines;
    l.blank_lines = t.blank_lines;
    l.cells = t.cells;
    l.totals = t.totals;
    l.left_aligned = t.left_aligned;
    l.body_width = t.width_from_screen ? Layout.screen_columns - t.width : t.width;
    l.body_rows = Layout.page_lines + t.rows_past_page;
    return l;
}

// The order matters, as the first refusal shows its message and stops the rest. Feasibility is
// tested, and its message shown, only when `production_guard` is set.
bool result_guards_refuse(RecordList list, bool production_guard) {
    if (check_results_available()) return true;
    // A model may have results and still no labor group; the table would then have no rows.
    if (list == RecordList::labor && count_labor_groups() == 0) {
        show_message("No Labor group has been added");
        return true;
    }
    return production_guard && check_production_feasible();
}

// Points at the hook instead of copying the std::function, and does nothing when the hook is
// empty. From a table the report then simply opens again.
void edit_records_of(RecordList list) {
    const std::function<void()>* screen = nullptr;
    switch (list) {
    case RecordList::parts:
        screen = &ResultsShell.edit_part_list;
        break;
    case RecordList::equipment:
        screen = &ResultsShell.edit_equipment_group_list;
        break;
    case RecordList::labor:
        screen = &ResultsShell.edit_labor_group_list;
        break;
    }
    if (screen && *screen) (*screen)();
}

// This command and those below differ only in the kTables row they name; guards, buttons and
// comparison all follow from that row.
void report_part_summary() {
    run_report_table(ReportTable::part_summary);
}
void report_part_flow_time() {
    run_report_table(ReportTable::part_flow_time);
}
void report_part_wip() {
    run_report_table(ReportTable::part_wip);
}
// Its row asks for neither the production guard nor the attempted-production notice, so it opens
// without a word even when production cannot be achieved.
void show_part_production_report() {
    run_report_table(ReportTable::part_production);
}
void show_equipment_summary_report() {
    run_report_table(ReportTable::equipment_summary);
}
void show_equipment_utilization_report() {
    run_report_table(ReportTable::equipment_utilization);
}
void show_equipment_wip_report() {
    run_report_table(ReportTable::equipment_wip);
}
// Like the other labor tables, it is refused when the model has no labor group, even if results
// exist.
void show_labor_summary_report() {
    run_report_table(ReportTable::labor_summary);
}
void show_labor_utilization_report() {
    run_report_table(ReportTable::labor_utilization);
}
void show_labor_equipment_delays_report() {
    run_report_table(ReportTable::labor_equipment_delays);
}

} // namespace zor
