// Printing the changes of a what-if case: the case is made current for the job and the earlier
// state comes back afterwards, whether the job ended normally or by an abort key. A test page
// stands in for the change report.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/eval/evaluate.h"
#include "core/eval_model_builder.h"
#include "core/whatif/whatif_capture.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "core/whatif_fixture.h"
#include "platform/kit/keys.h"
#include "results/print/page_frame.h"
#include "results/print/print_menu.h"
#include "shell/menu.h"
#include "tests/results/print_fixture.h"

namespace zor::test {
namespace {

// Differs from the 3 and 5 given to the cases, so the value of MTOT2 alone tells whether the base
// case, A or B is in effect.
constexpr float kBaseMtot2 = 1.0f;

// What a print of changes must leave as it found it.
struct EndState {
    // Filled by PrintWhatIfTest::state() before and after a print, and compared as a whole.
    std::string current; // "" for the base case
    int whatif_mode = 0;
    std::string status_text;
    std::vector<std::string> cases; // "NAME:FILE" in list order
    float mtot2 = 0;
    int results_calculated = 0;
    int whatif_results_valid = 0;
    int display_mode = 0;
    bool recalc_showing = false;
    // Compares the fields one by one, so a field added here takes part at once; state() and
    // PrintTo have to be extended by hand.
    bool operator==(const EndState&) const = default;
};

// GoogleTest finds this function by its name and argument type, so it must stay in the namespace
// of EndState. It makes a failed comparison show both states in words instead of raw bytes.
void PrintTo(const EndState& s, std::ostream* os) {
    *os << "current '" << s.current << "' mode " << s.whatif_mode << " status '" << s.status_text
        << "' cases";
    for (const std::string& c : s.cases)
        *os << " " << c;
    *os << " MTOT2 " << s.mtot2 << " results " << s.results_calculated << "/"
        << s.whatif_results_valid << " display " << s.display_mode << " recalc "
        << s.recalc_showing;
}

class PrintWhatIfTest : public PrinterTest {
  protected:
    void SetUp() override {
        PrinterTest::SetUp();
        reset_print_menu_state();
        build_plant();
        // The totals are set before evaluate_model, so the base results belong to these values.
        Model.general.MTOT1 = Model.general.LTOT1 = 10;
        Model.general.MTOT2 = Model.general.LTOT2 = kBaseMtot2;
        Program.model_state = 1;
        evaluate_model();
        // Stands in for the user. The case list takes the next queued name and the save question
        // the next queued answer; anything else, or an empty queue, is answered with 1. A test
        // must therefore queue its names in the order in which the commands ask for them.
        message_hooks.answer = [this](std::string_view dialog, int) {
            if (dialog == "whatif_list_dialog" && !names.empty()) {
                std::snprintf(WhatIf.current_case_name, kNameSize, "%s", names.front().c_str());
                names.pop_front();
                return 1;
            }
            if (dialog == "ask_save_current_whatif" && !save_answers.empty()) {
                const int a = save_answers.front();
                save_answers.pop_front();
                return a;
            }
            return 1;
        };
        // the test page: the case's name and the value the job sees
        PrintMenu.whatif_changes_body = [this](const char* name) {
            // Stored while the job runs, when the printed case should be in effect. Reading MTOT2
            // after the print would show the restored value instead.
            seen_mtot2 = Model.general.MTOT2;
            print_formatted("CHANGES OF %s\n", name);
        };
        messages.clear();
    }
    void TearDown() override {
        reset_print_menu_state();
        reset_whatif_state();
        PrinterTest::TearDown();
    }

    // A new case with MTOT2 changed, saved to its file when `saved`.
    void make_case(const char* name, float mtot2, bool saved) {
        // One name is used up by create_whatif and, for a saved case, a second one by save_whatif.
        names.push_back(name);
        create_whatif();
        ASSERT_NE(WhatIf.current_case, nullptr);
        // The values start as a copy of the model's, with MTOT2 as the one difference, so the case
        // records a single change. They are recorded while the model still has the old value; only
        // then is the model itself changed.
        TimeDataValues v{};
        const GeneralData& g = Model.general;
        std::snprintf(v.operation_time_unit, kNameSize, "%s", g.operation_time_unit);
        std::snprintf(v.flow_time_unit, kNameSize, "%s", g.flow_time_unit);
        std::snprintf(v.demand_period_unit, kNameSize, "%s", g.demand_period_unit);
        v.MTOT1 = g.MTOT1;
        v.MTOT2 = mtot2;
        v.utilization_limit = g.utilization_limit;
        v.arrival_variability = g.arrival_variability;
        v.labor_variability = g.labor_variability;
        v.equipment_variability = g.equipment_variability;
        record_time_dialog_changes(v);
        Model.general.MTOT2 = Model.general.LTOT2 = mtot2;
        request_recalc_indicator();
        if (saved) {
            names.push_back(name);
            save_whatif();
        }
        set_whatif_status_text();
    }

    static EndState state() {
        EndState s;
        // No current case means the base case, written as an empty name.
        s.current = WhatIf.current_case ? WhatIf.current_case->name : "";
        s.whatif_mode = Program.whatif_mode;
        s.status_text = WhatIf.status_text;
        // Starts at the node after case_list, since the head of the list is not a case itself.
        for (WhatIfCase* c = WhatIf.case_list->next; c; c = c->next)
            s.cases.push_back(std::string(c->name) + ":" + c->file_name);
        s.mtot2 = Model.general.MTOT2;
        s.results_calculated = Program.results_calculated;
        s.whatif_results_valid = Program.whatif_results_valid;
        s.display_mode = Program.display_mode;
        s.recalc_showing = MainMenu.recalc_window != nullptr;
        return s;
    }

    // The file holds a copy of the page exactly when the job ended normally.
    void expect_printed(bool aborted, const char* name) {
        // Jobs append, so a normal print of A leaves "oldCHANGES OF A" and a line end, while an
        // aborted one leaves "old". Only the last message is checked after an abort.
        const std::string page = read_file(dir + "/file.prt");
        if (aborted) {
            EXPECT_EQ(page, "old");
            EXPECT_EQ(messages.back(), " Fatal Error \n Aborting Print ...  ");
        } else {
            EXPECT_EQ(page, std::string("oldCHANGES OF ") + name + "\n");
        }
    }

    void print(const char* name, bool aborted) {
        // The earlier content and the abort key must be in place before the call, because the job
        // reads both while it runs. The messages are cleared so that those from making the cases
        // do not count.
        write_file("file.prt", "old");
        if (aborted) display.key(kit::key::ctrl_c);
        messages.clear();
        print_whatif_changes(name);
    }

    std::deque<std::string> names;
    std::deque<int> save_answers;
    float seen_mtot2 = 0;
};

// The parameter is true for a job ended by Ctrl+C and false for one that runs through.
class PrintWhatIfEnds : public PrintWhatIfTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PrintWhatIfEnds, FromTheBaseCase) {
    make_case("A", 3, true);
    // The empty name is queued for return_to_base_case, in the place where a case name would
    // stand.
    names.push_back("");
    return_to_base_case();
    const EndState before = state();
    ASSERT_EQ(before.current, "");
    print("A", GetParam());
    expect_printed(GetParam(), "A");
    // Checked for the normal end only. MTOT2 is 1 in the base case, so a 3 proves that A was
    // applied for the job.
    if (!GetParam()) {
        EXPECT_FLOAT_EQ(seen_mtot2, 3);
    }
    EXPECT_EQ(state(), before);
}

TEST_P(PrintWhatIfEnds, TheCurrentCase) {
    make_case("A", 3, true);
    const EndState before = state();
    // Makes sure that A is current with its status text, so the comparison at the end covers a
    // print that needs no change of case.
    ASSERT_EQ(before.status_text, " What-If:A");
    print("A", GetParam());
    expect_printed(GetParam(), "A");
    if (!GetParam()) {
        EXPECT_FLOAT_EQ(seen_mtot2, 3);
    }
    EXPECT_EQ(state(), before);
}

TEST_P(PrintWhatIfEnds, AnotherSavedCase) {
    make_case("A", 3, true);
    make_case("B", 5, true);
    const EndState before = state();
    ASSERT_EQ(before.current, "B");
    // Without this, a recalculation sign that was never shown would count as restored. Here B,
    // with 5, must come back after A was printed with 3.
    ASSERT_TRUE(before.recalc_showing);
    print("A", GetParam());
    expect_printed(GetParam(), "A");
    if (!GetParam()) {
        EXPECT_FLOAT_EQ(seen_mtot2, 3);
    }
    EXPECT_EQ(state(), before);
}

TEST_P(PrintWhatIfEnds, ANeverSavedCaseAnsweredNo) {
    make_case("A", 3, true);
    make_case("B", 5, false);
    ASSERT_EQ(state().current, "B");
    // Answers the question whether to save B with 0. B has no file to come back from, so this test
    // expects the base case and not the state from before.
    save_answers.push_back(0);
    print("A", GetParam());
    expect_printed(GetParam(), "A");
    if (!GetParam()) {
        EXPECT_FLOAT_EQ(seen_mtot2, 3);
    }
    // as CLOSE leaves the base case; B, never written, is gone
    const EndState after = state();
    EXPECT_EQ(after.current, "");
    EXPECT_EQ(after.whatif_mode, 0);
    EXPECT_EQ(after.status_text, "");
    // An assertion, because the next check reads the first entry. That one compares only the start
    // "A:", as the file name after it is not the point here.
    ASSERT_EQ(after.cases.size(), 1u);
    EXPECT_EQ(after.cases[0].rfind("A:", 0), 0u);
    EXPECT_FLOAT_EQ(after.mtot2, kBaseMtot2);
    // The what-if results are no longer valid, while the base case's own results stay calculated.
    EXPECT_EQ(after.whatif_results_valid, 0);
    EXPECT_EQ(after.results_calculated, 1);
    EXPECT_FALSE(after.recalc_showing);
    EXPECT_EQ(Program.model_modified, 1);
}

// Runs each TEST_P twice and ends its name with Normal or Aborted instead of a number.
INSTANTIATE_TEST_SUITE_P(NormallyAndAborted, PrintWhatIfEnds, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Aborted" : "Normal"; });

// The name is looked up before the job starts: the file keeps its old content, the only message is
// about the missing case, and the base case stays in effect.
TEST_F(PrintWhatIfTest, AMissingCaseEndsBeforeAnythingIsPrinted) {
    make_case("A", 3, true);
    names.push_back("");
    return_to_base_case();
    write_file("file.prt", "old");
    messages.clear();
    print_whatif_changes("NOPE");
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot find What-if NOPE in data structures \n"});
    EXPECT_EQ(read_file(dir + "/file.prt"), "old");
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_EQ(Program.whatif_mode, 0);
}

} // namespace
} // namespace zor::test
