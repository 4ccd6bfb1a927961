// Every report command against every state that a guard looks at: refused with which text,
// shown after a notice, or shown.
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "results/reports/report_tables.h"
#include "results_fixture.h"

namespace zor::test {
namespace {

// Crosses a table of program states with a table of report commands and predicts, for each pair,
// the message texts and whether a window opens. The state row supplies the texts, the command's
// two flags pick which of them applies, and enter() brings the program into the state. The command
// then runs against a scripted display, and its messages, captures and the window stack are
// compared with the prediction. A second test runs one guarded report in a state set by hand and
// checks that the program's flags survive it.
struct Command {
    const char* name;
    void (*run)();
    bool production_guard; // refused while production cannot be achieved
    bool notice;           // shown after the attempted-production notice instead
};

// No row sets both flags. PART PRODUCTION and the two UTILIZATION reports set neither, so they are
// expected to open without a message even in the over-utilized states.
const Command kCommands[] = {
    {"PRODUCTION SUMMARY", report_production_summary, false, true},
    {"PART SUMMARY", report_part_summary, false, true},
    {"PART FLOW TIME", report_part_flow_time, true, false},
    {"PART W-I-P", report_part_wip, true, false},
    {"PART PRODUCTION", show_part_production_report, false, false},
    {"EQUIPMENT SUMMARY", show_equipment_summary_report, true, false},
    {"EQUIPMENT UTILIZATION", show_equipment_utilization_report, false, false},
    {"EQUIPMENT W-I-P", show_equipment_wip_report, true, false},
    {"LABOR SUMMARY", show_labor_summary_report, true, false},
    {"LABOR UTILIZATION", show_labor_utilization_report, false, false},
    {"LABOR EQUIPMENT DELAYS", show_labor_equipment_delays_report, true, false},
};

enum class State {
    no_model,
    not_evaluated,
    case_not_evaluated,
    labor_over,
    equipment_over,
    both_over,
    evaluated
};

// A null text means that the state does not produce that message. A refusal takes precedence over
// the other two texts.
struct StateCase {
    const char* name;
    State state;
    const char* refusal;   // every command refuses with it
    const char* blocked;   // the production guard's text
    const char* attempted; // the attempted-production notice
};

const StateCase kStates[] = {
    {"no model", State::no_model, "No Model has been loaded yet", nullptr, nullptr},
    {"not evaluated", State::not_evaluated, "No Results have been Calculated yet", nullptr,
     nullptr},
    {"case not evaluated", State::case_not_evaluated, "No WHATIF Results have been Calculated yet",
     nullptr, nullptr},
    {"labor over", State::labor_over, nullptr,
     "Because Production cannot be achieved.\n THIS REPORT HAS NOT BEEN GENERATED.\n (see LABOR "
     "UTILIZATION REPORT)",
     "Because Production cannot be achieved.\n THIS REPORT ONLY REPRESENTS THE ATTEMPTED "
     "PRODUCTION.\n (see LABOR UTILIZATION REPORT)"},
    {"equipment over", State::equipment_over, nullptr,
     "Because Production cannot be achieved\n THIS REPORT HAS NOT BEEN GENERATED.\n (see "
     "EQUIPMENT UTILIZATION REPORT)",
     "Because Production cannot be achieved.\n THIS REPORT ONLY REPRESENTS THE ATTEMPTED "
     "PRODUCTION.\n (see EQUIPMENT UTILIZATION REPORT)"},
    {"both over", State::both_over, nullptr,
     "Because Production cannot be achieved.\n THIS REPORT HAS NOT BEEN GENERATED.\n (see "
     "EQUIPMENT/LABOR UTILIZATION REPORT)",
     "Because Production cannot be achieved.\n THIS REPORT ONLY REPRESENTS THE ATTEMPTED "
     "PRODUCTION.\n (see EQUIPMENT/LABOR UTILIZATION REPORT)"},
    {"evaluated", State::evaluated, nullptr, nullptr, nullptr},
};

class ReportGuards : public ResultsTest {
  protected:
    // Expects a cleared model and reset program state, which is all that no_model consists of.
    void enter(State s) {
        if (s == State::no_model) return;
        load("eval_bom", s != State::not_evaluated);
        // Set after load(), so the over-utilized states need no model that is really overloaded;
        // both_over raises both flags.
        Program.labor_overutilized = s == State::labor_over || s == State::both_over;
        Program.equipment_overutilized = s == State::equipment_over || s == State::both_over;
        // The base model was loaded like the evaluated one, so the refusal expected here is the
        // WHATIF text and not the general one.
        if (s == State::case_not_evaluated) {
            Program.whatif_mode = 1;
            Program.whatif_results_valid = 0;
        }
    }
};

TEST_F(ReportGuards, EveryStateAgainstEveryReport) {
    for (const StateCase& sc : kStates) {
        // Flags and the what-if mode set for the previous state would otherwise carry over into
        // this one.
        clear_model();
        reset_program_state();
        enter(sc.state);
        for (const Command& c : kCommands) {
            SCOPED_TRACE(std::string(sc.name) + " / " + c.name);
            std::vector<std::string> want;
            bool shown = true;
            // With "labor over", PART FLOW TIME expects the blocked text and no window, PART
            // SUMMARY the notice and then its window, and PART PRODUCTION a window without a
            // message.
            if (sc.refusal) {
                want = {sc.refusal};
                shown = false;
            } else if (sc.blocked && c.production_guard) {
                want = {sc.blocked};
                shown = false;
            } else if (sc.attempted && c.notice) {
                want = {sc.attempted};
            }
            messages.clear();
            display.captures.clear();
            // A refused command waits for no key, so a capture and Esc queued for it would not be
            // used up by that command.
            if (shown) display.capture().key(kit::key::esc);
            c.run();
            EXPECT_EQ(messages, want);
            EXPECT_EQ(display.captures.size(), shown ? 1u : 0u);
            if (shown) {
                EXPECT_NE(display.captures[0].row_text(1).find("┌"), std::string::npos);
            }
            EXPECT_TRUE(kit::desktop.stack.empty()) << "a window stayed open";
        }
    }
}

// The guards change no state of their own.
TEST_F(ReportGuards, RefusalsLeaveTheStateAsItWas) {
    load("eval_bom");
    Program.labor_overutilized = 1;
    Program.whatif_mode = 1;
    Program.whatif_results_valid = 1;
    // A nonzero value, so that a guard resetting the mode to 0 would be noticed.
    Program.display_mode = 1;
    report_part_flow_time();
    EXPECT_EQ(Program.display_mode, 1);
    EXPECT_EQ(Program.labor_overutilized, 1);
    EXPECT_EQ(Program.results_calculated, 1);
}

} // namespace
} // namespace zor::test
