/*
 * Turns a painted header and body into a finished report window and holds the checks that decide
 * whether a report may open. report_body_window makes the inner window, which
 * report_window_assemble sets under the header, followed by a rule and a row of buttons chosen by
 * report type. What-if buttons depend on Program.display_mode, so callers set the mode before
 * assembling. The checks read flags in Program, show their own message and return 1 for a refusal.
 */
#include "results/reports/report_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/kit/layout.h"
#include "shell/base/button_codes.h"
#include "shell/base/form_keys.h"
#include "shell/base/looks.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

// Shared by the rule above the buttons and by both frames, so the lines match.
constexpr std::uint8_t kRuleAttr = 0x71;

// The buttons after "<Close>", by report type.
constexpr ReportButton kPartSummaryRow[] = {
    {"<Graph:Prod>", kButtonProductionGraph, 1},
    {"<Graph:WIP>", kButtonWipGraph, 2},
    {"<Graph:Flowtime>", kButtonFlowTimeGraph, 1},
};
constexpr ReportButton kEquipmentSummaryRow[] = {
    {"<Graph:Equip U>", kButtonEquipmentUtilizationGraph, 1},
    {"<Graph: W-I-P>", kButtonWipGraph, 1},
};
// "<Graph:Equip Wait>" sends kButtonWipGraph; the labor summary table maps that code to its
// equipment delays graph.
constexpr ReportButton kLaborSummaryRow[] = {
    {"<Graph:Labor U>", kButtonLaborUtilizationGraph, 1},
    {"<Graph:Equip Wait>", kButtonWipGraph, 1},
};
constexpr ReportButton kGraphRow[] = {{"<Graph>", kButtonGraph, 1}};
constexpr ReportButton kUtilizationRow[] = {
    {"<Graph:Equip U>", kButtonEquipmentUtilizationGraph, 1},
    {"<Graph:Labor U>", kButtonLaborUtilizationGraph, 1},
};
constexpr ReportButton kWipFlowTimeRow[] = {
    {"<Graph:WIP>", kButtonWipGraph, 1},
    {"<Graph:Flow Time>", kButtonFlowTimeGraph, 1},
};
// Same label as kGraphRow but another code, so the two rows cannot stand in for each other.
constexpr ReportButton kFlowTimeGraphRow[] = {{"<Graph>", kButtonFlowTimeGraph, 1}};
constexpr ReportButton kEquipmentUtilizationRow[] = {
    {"<Graph:Equip U>", kButtonEquipmentUtilizationGraph, 1}};
constexpr ReportButton kLaborUtilizationRow[] = {
    {"<Graph:Labor U>", kButtonLaborUtilizationGraph, 1}};
constexpr ReportButton kUtilizationSetupsRow[] = {
    {"<Graph:Equip U>", kButtonEquipmentUtilizationGraph, 2},
    {"<Graph:Labor U>", kButtonLaborUtilizationGraph, 1},
    {kSetupsGraphLabel, kButtonSetupsGraph, 2},
};

// Several report types may share one row of buttons. The span refers to a constexpr array of
// static lifetime, so a choice handed out by report_buttons stays valid.
struct ButtonRowEntry {
    std::array<int, 4> types; // 0 fills
    std::span<const ReportButton> buttons;
};

// The first entry that holds the type wins. The frequency types have an empty row: they are known,
// and get "<Close>" without graph buttons or an error message.
const ButtonRowEntry kButtonRows[] = {
    {{kReportPartSummary}, kPartSummaryRow},
    {{kReportEquipmentSummary}, kEquipmentSummaryRow},
    {{kReportLaborSummary}, kLaborSummaryRow},
    {{kReportTable, kReportAssemblyTimes, kReportEquipmentSetups, kReportLaborSetups}, kGraphRow},
    {{kReportPartUtilization}, kUtilizationRow},
    {{kReportPartWipFlowTime, kReportEquipmentWipFlowTime}, kWipFlowTimeRow},
    {{kReportPartFlowTimeBreakdown}, kFlowTimeGraphRow},
    {{kReportPartFrequencyLotSize, kReportPartFrequencyGraph1, kReportPartFrequencyGraph2,
      kReportPartFrequencyGraph3},
     {}},
    {{kReportPartEquipmentUtilization, kReportEquipmentEquipmentUtilization,
      kReportLaborEquipmentUtilization},
     kEquipmentUtilizationRow},
    {{kReportPartLaborUtilization, kReportEquipmentLaborUtilization, kReportLaborLaborUtilization},
     kLaborUtilizationRow},
    {{kReportEquipmentUtilizationSetups, kReportLaborDetails}, kUtilizationSetupsRow},
};

// The hot-key mark is in the label but is not counted as a column; a label of 8 characters with a
// mark counts as 7.
int label_width(std::string_view label) {
    return static_cast<int>(label.size()) - (label.find(kit::kHotKeyMark) != label.npos ? 1 : 0);
}

// A button at `col`; returns the column after it.
int add_button(kit::Menu& menu, int row, int col, std::string_view label, int code,
               std::string name = {}) {
    menu.add_button(row, col, label, code, std::move(name));
    return col + label_width(label);
}

// The row of `type` from column 0; returns the column after its last button.
int add_button_row(kit::Menu& menu, int row, int type) {
    // An unknown type is reported but still gets "<Close>", so the window can be left and
    // goto_field("close") has its target.
    ButtonRowChoice choice = report_buttons(type);
    int col = 0;
    if (!choice.known) {
        show_message("INTERNAL ERROR: #(86)\n No match for report/graph type when setting buttons");
        col = 1;
    }
    col = add_button(menu, row, col, kCloseLabel, kButtonClose, "close");
    // `gap_before` counts from the end of the previous button. In the part summary, with "<Close>"
    // ending before column n and no hot-key marks, "<Graph:Prod>" starts at n+1, is 12 wide, and
    // "<Graph:WIP>" starts at n+15.
    for (const ReportButton& b : choice.buttons)
        col = add_button(menu, row, col + b.gap_before, b.label, b.code);
    return col;
}

// A button appended with a blank on each side, as " <label> ".
int append_button(kit::Menu& menu, int row, int col, std::string_view label, int code) {
    // The returned column includes the trailing blank, so two appended buttons stand two blanks
    // apart.
    return add_button(menu, row, col + 1, label, code) + 1;
}

// Case-sensitive; a title with "DETAIL" in it gets no "<Edit Input Data>" button.
bool title_has_detail(std::string_view title) {
    return title.find("DETAIL") != std::string_view::npos;
}

} // namespace

void set_display_mode(DisplayMode mode) {
    Program.display_mode = mode;
}

// Outside what-if mode the display mode is left as it was; the what-if buttons are then not
// offered anyway.
void enter_table_display_mode() {
    if (Program.whatif_mode == 1) set_display_mode(kDisplayTableAlone);
}

void enter_comparison_display_mode() {
    if (Program.whatif_mode == 1) set_display_mode(kDisplayTableCompared);
}

// The test for 0 keeps type 0, the default of ReportLayout, from matching the filler in the first
// entry and taking the part summary's buttons.
ButtonRowChoice report_buttons(int type) {
    for (const ButtonRowEntry& e : kButtonRows)
        for (int t : e.types)
            if (t != 0 && t == type) return {e.buttons, true};
    return {{}, false};
}

std::unique_ptr<kit::Window> report_body_window(kit::Menu menu, int first_blank_row, int width,
                                                int rows) {
    // Rows below the data still get their column lines, down to the body height. They come from
    // Layout.column_layout, which must be written before this call.
    for (int r = first_blank_row; r < rows; ++r)
        kit::column_rules(menu, r, Layout.column_layout);
    // The menu is moved into the window here, so the lines above had to be drawn first.
    auto body = std::make_unique<kit::Window>(std::move(menu));
    body->set_look(screen_looks().dialog);
    body->frame = {kit::Border::marks_only, kRuleAttr, {}, false, true};
    body->special_keys = [](kit::Window& w, int k) { return form_navigation_keys(w, k); };
    body->mouse = kit::MouseMode::standard;
    body->set_size(rows, width);
    return body;
}

// Takes over both header and body. `header_rows` and `body_rows` must match what was painted, as
// the rule and the buttons are placed from them alone.
std::unique_ptr<kit::Window> report_window_assemble(std::string_view title, kit::Menu header,
                                                    std::unique_ptr<kit::Window> body,
                                                    int header_rows, int body_rows, int type) {
    // Read before the move below, after which `body` is null.
    const bool body_has_fields = body->field_count() > 0;
    const int body_field = header.add_window(header_rows, 0, std::move(body), "body");
    // a body without a name cell has nothing for the cursor
    header.fields[body_field].is_protected = !body_has_fields;
    // With 5 header rows and 20 body rows the rule is row 25, the buttons row 26 and the window 27
    // rows high.
    const int rule_row = header_rows + body_rows;
    const int buttons_row = rule_row + 1;

    int col = add_button_row(header, buttons_row, type);
    // A table or graph shown alone offers the comparison, and one shown with the base case offers
    // the way back; the modes exclude each other, so at most one of the two buttons appears.
    const int mode = Program.display_mode;
    if (Program.whatif_mode == 1 && (mode == kDisplayTableAlone || mode == kDisplayGraphAlone))
        col = append_button(header, buttons_row, col, "<Compare(BC)>", kButtonCompareWithBase);
    if (Program.whatif_mode == 1 &&
        (mode == kDisplayTableCompared || mode == kDisplayGraphWithBase))
        col = append_button(header, buttons_row, col, "<What-If Report>", kButtonWhatIfView);
    if (!title_has_detail(title))
        col = append_button(header, buttons_row, col, "<Edit Input Data>", kButtonEditInputData);

    // Needs the final `col`: a long button row can be wider than the table. The result stays two
    // columns short of the screen, so 78 at most on 80 columns.
    const int width = std::min(std::max(header.columns(), col), Layout.screen_columns - 2);
    header.rule(rule_row, 0, width, kRuleAttr);

    // `header` is empty after this move; fields and rules have to be added before it.
    auto window = std::make_unique<kit::Window>(std::move(header));
    window->set_look(screen_looks().dialog);
    window->frame = {kit::Border::single, kRuleAttr, std::string(title), false, false};
    window->mouse = kit::MouseMode::standard;
    window->set_size(buttons_row + 1, width);
    window->place(2, 1);
    // The cursor is set before painting, so the first picture already shows it on the button.
    window->goto_field("close");
    window->paint(true);
    return window;
}

// Tests go from the most basic need upward and only the first failure is shown. What-if results
// matter only while what-if mode is on; otherwise calculated base results are enough.
int check_results_available() {
    const char* refusal = nullptr;
    if (Program.model_state == 0)
        refusal = "No Model has been loaded yet";
    else if (Program.results_calculated == 0)
        refusal = "No Results have been Calculated yet";
    else if (Program.whatif_mode == 1 && Program.whatif_results_valid == 0)
        refusal = "No WHATIF Results have been Calculated yet";
    if (!refusal) return 0;
    show_message(refusal);
    return 1;
}

namespace {

// The text of the three over-limit cases (labor, equipment, both), or nullptr when production
// can be achieved.
const char* over_limit_text(const char* labor, const char* equipment, const char* both) {
    // Both flags are looked at first, since the message for both limits names a different report
    // than either one alone.
    const bool l = Program.labor_overutilized == 1, e = Program.equipment_overutilized == 1;
    if (l && e) return both;
    if (l) return labor;
    if (e) return equipment;
    return nullptr;
}

} // namespace

// Despite the name, 1 means refused and 0 means the report may open, as in
// check_results_available.
int check_production_feasible() {
    const char* text =
        over_limit_text("Because Production cannot be achieved.\n THIS REPORT HAS NOT BEEN "
                        "GENERATED.\n (see LABOR UTILIZATION REPORT)",
                        "Because Production cannot be achieved\n THIS REPORT HAS NOT BEEN "
                        "GENERATED.\n (see EQUIPMENT UTILIZATION REPORT)",
                        "Because Production cannot be achieved.\n THIS REPORT HAS NOT BEEN "
                        "GENERATED.\n (see EQUIPMENT/LABOR UTILIZATION REPORT)");
    if (!text) return 0;
    show_message(text);
    return 1;
}

// Uses the same limits as check_production_feasible but returns nothing, so the caller always
// carries on with the report.
void show_attempted_production_notice() {
    const char* text = over_limit_text(
        "Because Production cannot be achieved.\n THIS REPORT ONLY REPRESENTS THE ATTEMPTED "
        "PRODUCTION.\n (see LABOR UTILIZATION REPORT)",
        "Because Production cannot be achieved.\n THIS REPORT ONLY REPRESENTS THE ATTEMPTED "
        "PRODUCTION.\n (see EQUIPMENT UTILIZATION REPORT)",
        "Because Production cannot be achieved.\n THIS REPORT ONLY REPRESENTS THE ATTEMPTED "
        "PRODUCTION.\n (see EQUIPMENT/LABOR UTILIZATION REPORT)");
    if (text) show_message(text);
}

} // namespace zor
