// The PRODUCTION SUMMARY: the model totals in a small window of its own, with the base-case
// totals beside them while a what-if case is current.
#include <cctype>
#include <string>

#include "core/model/model.h"
#include "results/reports/report_tables.h"
#include "results/reports/report_text.h"
#include "results/reports/report_window.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

constexpr int kLabelWidth = 44;
constexpr int kValueWidth = 10;
constexpr int kSummaryButton = 1;

struct SummaryLine {
    const char* label; // a header format; "%s" takes the flow-time unit
    // A pointer to member, so the same line can read its figure from both Model.totals and
    // Model.base_totals.
    float ModelTotals::*total;
    int decimals;
    int formatted_width; // shown right-aligned in kValueWidth
};

const SummaryLine kSummaryLines[] = {
    {"   NUMBER OF PIECES MADE                    ", &ModelTotals::total_production, 0, 10},
    {"   NUMBER OF PIECES SHIPPED                 ", &ModelTotals::total_shipped, 0, 8},
    {"   NUMBER OF PIECES SCRAPPED IN PRODUCTION  ", &ModelTotals::total_scrap, 0, 10},
    {"   AVERAGE W-I-P IN PIECES                  ", &ModelTotals::total_wip, 0, 10},
    {"   AVERAGE FLOW TIME IN %ss                  ", &ModelTotals::avg_flow_time, 1, 10},
};

// Pads on the left to ten characters. Pieces shipped, formatted to 8, get two blanks in front and
// line up with the figures formatted to 10. A longer text is kept whole and pushes what follows to
// the right.
std::string value_text(float value, const SummaryLine& line) {
    std::string v = number_cell(value, line.decimals, line.formatted_width);
    if (static_cast<int>(v.size()) < kValueWidth)
        v.insert(0, static_cast<std::size_t>(kValueWidth) - v.size(), ' ');
    return v;
}

std::string line_text(const SummaryLine& line, bool whatif) {
    // A copy is put in capitals, so the unit in the model stays as entered. The cast to unsigned
    // char is needed because toupper is undefined for negative character values.
    std::string unit = Model.general.flow_time_unit;
    for (char& c : unit)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string label = header_text(line.label, unit);
    // The unit's length varies, so the label is padded or cut to 44. A unit of four letters uses
    // 24 + 4 + 1 = 29 characters, and blanks fill the rest.
    label.resize(kLabelWidth, ' ');
    std::string text = label + value_text(Model.totals.*line.total, line);
    // With ten-character values the base figure starts at 44 + 10 + 5 = 59.
    if (whatif) text += "     " + value_text(Model.base_totals.*line.total, line);
    return text;
}

kit::Menu compose_summary() {
    const bool whatif = Program.whatif_mode == 1;
    kit::Menu menu;
    menu.print(0, 0, "");
    if (whatif)
        menu.print(1, 0, "                                           WHAT IF DATA   BASECASE DATA");
    // Five lines, two rows apart, take rows 2 to 10 and leave `row` at 12 for the rule, with the
    // button on 13. Another line moves both down.
    int row = 2;
    for (const SummaryLine& line : kSummaryLines) {
        menu.print(row, 0, line_text(line, whatif));
        row += 2;
    }
    menu.rule(row, 0, 58, 0x71);
    menu.add_button(row + 1, 2, "< Close >", kSummaryButton, "close");
    return menu;
}

} // namespace

// Returns null when a memory check fails at any stage, so a caller must test the result before
// running the window.
std::unique_ptr<kit::Window> build_production_summary_window() {
    auto window = std::make_unique<kit::Window>(compose_summary());
    if (!memory_ok()) return nullptr;
    window->set_look(screen_looks().dialog);
    window->frame = {kit::Border::single, 0x71, "PRODUCTION SUMMARY", false, false};
    window->mouse = kit::MouseMode::standard;
    window->place(2, 1);
    window->open();
    if (!memory_ok()) return nullptr;
    // The name must be the one given to the button in compose_summary.
    window->goto_field("close");
    window->paint(true);
    if (!memory_ok()) return nullptr;
    return window;
}

void report_production_summary() {
    // A nonzero answer ends the report before the notice or window appears.
    if (check_results_available()) return;
    show_attempted_production_notice();
    if (!memory_ok()) return;
    std::unique_ptr<kit::Window> window = build_production_summary_window();
    if (!window) return;
    window->run();
}

} // namespace zor
