// The shape every result table on screen shares: header rows composed by the caller, a body that
// scrolls under them with its column rules down to its bottom, a rule, and one row of buttons
// chosen by the window's report type; and the two guards that every result command runs first.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/kit/window.h"

namespace zor {

// ReportTypeCode: which button row a report window carries.
enum ReportTypeCode : int {
    kReportPartSummary = 32,
    kReportEquipmentSummary = 37,
    kReportLaborSummary = 41,
    kReportAssemblyTimes = 45,
    kReportPartUtilization = 2101,
    kReportPartWipFlowTime = 2102,
    kReportPartFlowTimeBreakdown = 2103,
    kReportPartFrequencyLotSize = 2104,
    kReportPartEquipmentUtilization = 2105,
    kReportPartLaborUtilization = 2106,
    kReportPartFrequencyGraph1 = 2109,
    kReportPartFrequencyGraph2 = 2110,
    kReportPartFrequencyGraph3 = 2111,
    kReportEquipmentUtilizationSetups = 2112,
    kReportEquipmentWipFlowTime = 2113,
    kReportEquipmentEquipmentUtilization = 2114,
    kReportEquipmentLaborUtilization = 2115,
    kReportEquipmentSetups = 2116,
    kReportLaborDetails = 2120,
    kReportLaborLaborUtilization = 2121,
    kReportLaborEquipmentUtilization = 2122,
    kReportLaborSetups = 2123,
    kReportTable = 2131, // every other result table and comparison
};

// DisplayMode (Program.display_mode): how result windows show the results while a what-if case
// is current.
enum DisplayMode : int {
    kDisplayGraphWithBase = 0, // graph with base-case bars; start-up, NEW, LOAD and every run
    kDisplayGraphAlone = 1,    // graph of the what-if case alone
    kDisplayTableAlone = 1027,
    kDisplayTableCompared = 1028,
};

// A table shows the what-if case alone, a comparison beside the base case (only while a case is
// current); a graph button sets the graph's form.
void enter_table_display_mode();
void enter_comparison_display_mode();
void set_display_mode(DisplayMode mode);

// One button of a report window's row.
struct ReportButton {
    std::string_view label; // may carry the hot-key mark
    int code;
    int gap_before; // blanks before it
};

// The buttons after "<Close>" for a report type; empty for a type of no row (Close only) and
// `known` false for a type the table does not hold.
struct ButtonRowChoice {
    std::span<const ReportButton> buttons;
    bool known;
};
ButtonRowChoice report_buttons(int type);

constexpr const char* kCloseLabel = "<Close>";
constexpr const char* kSetupsGraphLabel = "<Graph:~# of SET-UPs>";

// The body: blank rows with the column rules of Layout.column_layout from `first_blank_row` up
// to `rows`, in a scrolling window `width` wide and `rows` high. `menu` holds the data rows.
std::unique_ptr<kit::Window> report_body_window(kit::Menu menu, int first_blank_row, int width,
                                                int rows);

// The finished report window, painted with the cursor on "<Close>": the header rows, the body
// embedded under them, the rule, the button row of `type` and the what-if and edit buttons.
std::unique_ptr<kit::Window> report_window_assemble(std::string_view title, kit::Menu header,
                                                    std::unique_ptr<kit::Window> body,
                                                    int header_rows, int body_rows, int type);

// Guards; each returns 1 after showing its refusal, 0 when the report may be built.
int check_results_available();
int check_production_feasible();
// The PRODUCTION SUMMARY and the PART SUMMARY REPORT show this when production cannot be
// achieved, and go on.
void show_attempted_production_notice();

// Runs a report window until it returns a code that `wanted` accepts; the window stays open.
template <typename Wanted> int run_report_window(kit::Window& window, Wanted wanted) {
    for (;;) {
        int code = window.run();
        if (wanted(code)) return code;
    }
}

} // namespace zor
