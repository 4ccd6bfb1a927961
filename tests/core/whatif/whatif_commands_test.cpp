// The WHAT-IF commands on a headless screen: the case dialog, the save question and the change
// view with scripted keys, the commands' state changes and messages.
#include "core/model/callbacks.h"
#include "core/eval/evaluate.h"
#include "core/files/model_file.h"
#include "core/model/run_state.h"
#include "core/files/text_reader.h"
#include "core/whatif/whatif_apply.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "core/whatif_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;
namespace key = kit::key;
using Lines = std::vector<std::string>;

// Runs the WHAT-IF commands as plain functions on a headless display and checks the case list, the
// model records, the messages and the captured screens they leave. A dialog is either answered
// from the queues dialog_names and save_answers through answer(), or drawn and fed with keys
// queued on display. Both kinds of script must be filled before the command runs, in the order its
// dialogs come up. SetUp evaluates the base case once and keeps E2's utilization in base_e2, which
// later checks use to tell base results from a case's results.
class WhatIfCommands : public WhatIfFixture {
  protected:
    void SetUp() override {
        WhatIfFixture::SetUp();
        ASSERT_TRUE(kit::open_display(display));
        // recalc_showing is the one flag behind three hooks: this one reads it, show_recalc_needed
        // sets it and clear_recalc_needed resets it. A test sets it to true to make the base
        // results count as stale.
        WhatIfShell.recalc_needed_showing = [this] { return recalc_showing; };
        WhatIfShell.repaint_background = [this] { ++repaints; };
        Callbacks.show_recalc_needed = [this] { recalc_showing = true; };
        // Called in the course of a run, while the notice window of a base run is still open, so
        // its text has to be looked up here. notice_seen therefore counts base runs started by a
        // command, and a direct evaluate_model() without that notice leaves it alone.
        Callbacks.clear_recalc_needed = [this] {
            recalc_showing = false;
            ++recalc_cleared;
            if (notice_text().find("ZOR RUN of BASE CASE is occuring") != std::string::npos)
                ++notice_seen;
        };
        Callbacks.show_completion_notice = [](const char*) {};
        Model.general.MTOT1 = Model.general.LTOT1 = 10; // room for the plant's work
        evaluate_model();                               // base results
        // The run just above goes through the same hooks and posts its own messages, so the
        // counter here and the messages below are cleared after it. A test then sees what its own
        // commands did.
        recalc_cleared = 0;
        base_e2 = find_equipment_group("E2")->util_total;
        // With a utilization of 0, checks such as case_e2 being half of base_e2 would pass without
        // proving anything.
        ASSERT_GT(base_e2, 0);
        messages.clear();
    }

    void TearDown() override {
        // Checked before the display closes and for each test of the class: a command that draws a
        // dialog the script has no keys for fails here, even if the test body noticed nothing.
        // Tests that expect no question rely on this.
        EXPECT_EQ(display.starved_reads, 0);
        kit::close_display();
        WhatIfFixture::TearDown();
    }

    // The case dialog answers with the next scripted name ("name|comment"; "" cancels), or is
    // drawn when none is left; the save question with the next scripted answer.
    int answer(std::string_view dialog, int start) override {
        if (dialog == "whatif_list_dialog" && !dialog_names.empty()) {
            std::string given = dialog_names.front();
            dialog_names.pop_front();
            // The empty entry has already been taken off the queue, so it cancels one dialog and
            // the next entry serves the next one.
            if (given.empty()) return 0;
            std::size_t bar = given.find('|');
            // "ALPHA|first comment" gives the name ALPHA and the comment "first comment". Without
            // a bar, find returns npos, substr takes the whole string as the name, and
            // comment_buffer keeps what the command put there.
            std::snprintf(WhatIf.current_case_name, kNameSize, "%s", given.substr(0, bar).c_str());
            if (bar != std::string::npos)
                std::snprintf(WhatIf.comment_buffer, kWhatIfCommentSize, "%s",
                              given.substr(bar + 1).c_str());
            return 1;
        }
        // The scripted number is the answer of the question itself: 1 saves the case first, 0 goes
        // on without saving.
        if (dialog == "ask_save_current_whatif" && !save_answers.empty()) {
            int a = save_answers.front();
            save_answers.pop_front();
            return a;
        }
        return WhatIfFixture::answer(dialog, start);
    }

    // The TIME dialog closing with a new MTOT2: its changes, then its values stored.
    static void time_dialog_sets_mtot2(float value) {
        const GeneralData& g = Model.general;
        // Each field is filled from the present model and MTOT2 alone gets a new value, so one
        // change is recorded. A field left at zero would count as changed too.
        TimeDataValues v{};
        std::snprintf(v.operation_time_unit, kNameSize, "%s", g.operation_time_unit);
        std::snprintf(v.flow_time_unit, kNameSize, "%s", g.flow_time_unit);
        std::snprintf(v.demand_period_unit, kNameSize, "%s", g.demand_period_unit);
        v.MTOT1 = g.MTOT1;
        v.MTOT2 = value;
        v.utilization_limit = g.utilization_limit;
        v.arrival_variability = g.arrival_variability;
        v.labor_variability = g.labor_variability;
        v.equipment_variability = g.equipment_variability;
        // Must come before the new value is stored: the call is given the new values alone, so the
        // old one has to be still in Model.general. With no case active the edit goes to the base
        // data and nothing is recorded.
        if (Program.whatif_mode == 1) record_time_dialog_changes(v);
        Model.general.MTOT2 = Model.general.LTOT2 = value;
    }

    // The text of the notice window while it is open (other windows may cover it).
    static std::string notice_text() {
        // No open window gives an empty string, in which a search finds nothing. The rows are
        // joined without a separator, so a phrase is found inside one row or running straight on
        // into the next.
        if (!message_windows.notice) return {};
        std::string text;
        for (const auto& row : message_windows.notice->menu().text)
            for (const kit::Cell& c : row)
                text += static_cast<char>(c.ch);
        return text;
    }

    // The UTF-8 text of `count` cells of a screen row.
    static std::string cells(const kit::Screen& s, int row, int col, int count) {
        // Counts cells, not bytes: one CP437 byte is collected per cell and converted at the end,
        // so line-drawing characters may make the result longer than `count`. Cells past the right
        // edge are left out. Use this for checks of exact columns.
        std::string bytes;
        for (int c = col; c < col + count && c < kit::kScreenColumns; ++c)
            bytes += static_cast<char>(s.at(row, c).ch);
        return kit::cp437_to_utf8(bytes);
    }

    // A screen row holding `text`, or -1.
    static int row_with(const kit::Screen& s, const std::string& text) {
        // Searches from the top and gives the first match, so `text` should not also occur in a
        // higher row. Text spread over two rows is not found.
        for (int r = 0; r < kit::kScreenRows; ++r)
            if (s.row_text(r).find(text) != std::string::npos) return r;
        return -1;
    }

    kit::HeadlessDisplay display;
    bool recalc_showing = false;
    // Calls of clear_recalc_needed since SetUp; 0 after a command shows that it started no run.
    int recalc_cleared = 0;
    int notice_seen = 0;
    int repaints = 0;
    float base_e2 = 0;
    // One entry per case dialog, in call order. NEW and SAVE each take one, which is why a case
    // that is created and saved appears twice in a script.
    std::deque<std::string> dialog_names;
    std::deque<int> save_answers;
};

// The list of changes shows a value of every magnitude in its column of 10: as it is when it
// fits, in exponent notation when it does not, never cut into another number.
TEST_F(WhatIfCommands, ChangeValuesOfEveryMagnitudeFitTheirColumn) {
    struct Case {
        float value;
        const char* shown;
    };
    // With two decimals 12345678 would need 11 characters, so it loses one and fills the 10
    // exactly. 1234567936 fills them with no decimals, and the 12 digits of 123456790528 force the
    // exponent form. The two largest are numbers a float holds exactly, so the digits expected are
    // not a matter of rounding on input.
    const Case cases[] = {
        {2.0f, "      2.00"},
        {0.5f, "      0.50"},
        {12345678.0f, "12345678.0"},
        {1234567936.0f, "1234567936"},
        {123456790528.0f, " 1.2346E11"},
    };
    // The first Enter ends the name and moves to the action button, the second presses it.
    display.type("Big").key(key::enter).key(key::enter);
    create_whatif();
    ASSERT_NE(WhatIf.current_case, nullptr);
    for (const Case& c : cases) {
        time_dialog_sets_mtot2(c.value);
        // The capture is queued ahead of the Enter, so the picture is taken while the view is
        // open, and the key then closes it. The same pair is used wherever a test looks at a
        // screen.
        display.capture().key(key::enter);
        show_whatif_changes();
        const kit::Screen& view = display.captures.back();
        const int line = row_with(view, "FACILITY");
        ASSERT_GE(line, 0) << c.value;
        // The frame takes column 0. Inside it a row has 11 cells for the name, 22 for the field,
        // 10 for the base value and 1 blank, so the case's value starts 44 cells in.
        EXPECT_EQ(cells(view, line, 1 + 44, 10), c.shown) << c.value;
    }
}

// NEW, a TIME change, a run, VIEW, SAVE, CLOSE, LOAD, REPLACE BASE CASE and SAVE AS NEW MODEL,
// the dialogs driven by keys.
TEST_F(WhatIfCommands, ACaseFromNewToReplacingTheBaseCase) {
    recalc_showing = true; // the base data were edited since the last run
    // Enter leaves the name for the Create button, two Tabs pass Cancel and reach the comment, and
    // on the next line two Shift-Tabs return to Create for the final Enter.
    display.type("Faster").key(key::enter).key(key::tab).key(key::tab).type("two shifts");
    display.key(key::shift_tab).key(key::shift_tab).key(key::enter);
    create_whatif();
    EXPECT_EQ(notice_seen, 1);
    EXPECT_FALSE(recalc_showing);
    ASSERT_NE(WhatIf.current_case, nullptr);
    // The dialog turns the typed name into upper case, while the comment keeps its letters as
    // typed.
    EXPECT_STREQ(WhatIf.current_case->name, "FASTER");
    EXPECT_STREQ(WhatIf.current_case->comment, "two shifts");
    EXPECT_STREQ(WhatIf.status_text, " What-If:FASTER");
    EXPECT_EQ(Program.whatif_mode, 1);
    EXPECT_EQ(Program.whatif_results_valid, 0);
    EXPECT_EQ(Program.model_modified, 1);

    time_dialog_sets_mtot2(2);
    evaluate_model();
    EXPECT_EQ(Program.whatif_results_valid, 1);
    const float case_e2 = find_equipment_group("E2")->util_total;
    // MTOT2 went from 1 to 2, which doubles the time available and so halves the utilization.
    // While the case is active, base[4] still holds the base figure for comparison.
    EXPECT_NEAR(case_e2, base_e2 / 2, 1e-3);
    EXPECT_FLOAT_EQ(find_equipment_group("E2")->base[4], base_e2);

    display.capture().key(key::enter);
    show_whatif_changes();
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen& view = display.captures[0];
    EXPECT_NE(view.row_text(0).find("LIST OF CHANGES IN WHAT-IF CASE: FASTER"), std::string::npos);
    const int title = row_with(view, "TIME DATA");
    ASSERT_GE(title, 0);
    EXPECT_NE(view.row_text(title + 1).find("FIELD                BASE CASE   WHAT-IF"),
              std::string::npos);
    const int line = row_with(view, "FACILITY");
    // Title, column heads, one more row, then the first change: the line sits 3 rows below the
    // title.
    ASSERT_EQ(line, title + 3);
    EXPECT_EQ(cells(view, line, 1, 65),
              "FACILITY   YYYYYYS PER ZZZZZZ          1.00       2.00           ");
    // Column 34 is 1 for the frame plus 33, the first cell of the base value.
    EXPECT_EQ(view.at(line, 34).attr, 0x30);
    EXPECT_NE(row_with(view, "two shifts"), -1);
    EXPECT_NE(row_with(view, "<  Close  >"), -1);

    display.key(key::enter).key(key::enter); // the proposed name
    save_whatif();
    EXPECT_EQ(case_files().size(), 1u);
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);

    // No save answer and no key is queued here, so a question would show up as a starved read in
    // TearDown.
    return_to_base_case(); // nothing unsaved: no question
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 1);
    EXPECT_FLOAT_EQ(find_equipment_group("E2")->util_total, base_e2);
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_EQ(Program.whatif_mode, 0);
    EXPECT_STREQ(WhatIf.status_text, "");
    ASSERT_NE(find_whatif_case("FASTER"), nullptr);
    // Once closed, a saved case stays in the list without its changes; these are in its file, and
    // LOAD reads them from there.
    EXPECT_EQ(find_whatif_case("FASTER")->items, nullptr);

    // LOAD: pick the case from the list, which also fills in its comment
    display.key(key::shift_tab).key(key::enter).key(key::enter);
    load_whatif();
    EXPECT_EQ(notice_seen, 1); // the base results are current: no run
    ASSERT_EQ(WhatIf.current_case, find_whatif_case("FASTER"));
    EXPECT_STREQ(WhatIf.current_case->comment, "two shifts");
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 2);
    EXPECT_FLOAT_EQ(Model.general.LTOT2, 2);
    // One heading and one change.
    EXPECT_EQ(change_lines().size(), 2u);
    EXPECT_EQ(Program.results_calculated, 1);

    yes_no = {1};
    replace_base_case();
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 2); // the case's values are the base case now
    EXPECT_FALSE(case_list_has_cases());
    EXPECT_TRUE(case_files().empty());
    // The case's values are now the base data, but no run has been made with them as the base, so
    // the results no longer count and the recalculation mark returns.
    EXPECT_EQ(Program.results_calculated, 0);
    EXPECT_TRUE(recalc_showing);
    EXPECT_EQ(Program.whatif_mode, 0);
    EXPECT_STREQ(WhatIf.status_text, "");
    // front() is evaluated only when the check fails, which means the list is not empty.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(WhatIfCommands, SaveAsNewModelWritesTheCasesValuesAndTheOtherCases) {
    // OTHER is taken by NEW and then by SAVE, PROMOTED by the second NEW.
    dialog_names = {"OTHER", "OTHER", "PROMOTED"};
    create_whatif();
    time_dialog_sets_mtot2(3);
    save_whatif();
    save_answers = {0};
    create_whatif(); // leaves OTHER: undone, closed
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 1);
    // Recording and storing are separate steps, as they are when a data dialog closes. The empty
    // third cell is filled with the model's present value, so the record must come before the
    // assignment; the other way round the old value would read 12 instead of 10.
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    named_part("GEAR")->demand = 12;
    ASSERT_EQ(WhatIf.whatif_unsaved, 1);

    const std::string saved_name = (dir / "promoted.txt").string();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "untitled");
    bool called = false;
    // The lambda holds references to locals of this test, so it must not be called after the body
    // ends. While it runs, the model goes by the case's name and no case is current, although the
    // case's values are still in the records.
    WhatIfShell.save_whatif_as_model = [&] {
        called = true;
        EXPECT_STREQ(Program.model_file_name, "PROMOTED");
        EXPECT_EQ(WhatIf.current_case, nullptr);
        // The name is replaced by a full path so that the file lands in the test's directory. The
        // command must still put "untitled" back afterwards, whatever the hook left there.
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                      saved_name.c_str());
        return save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs);
    };
    save_answers = {0}; // the case is not saved first
    whatif_to_new_model();
    ASSERT_TRUE(called);
    EXPECT_STREQ(Program.model_file_name, "untitled");
    ASSERT_NE(WhatIf.current_case, nullptr);
    EXPECT_STREQ(WhatIf.current_case->name, "PROMOTED");
    EXPECT_STREQ(WhatIf.current_case_name, "PROMOTED");
    EXPECT_STREQ(WhatIf.promoted_case_name, "");
    EXPECT_EQ(Program.whatif_mode, 1);
    EXPECT_STREQ(WhatIf.status_text, " What-If:PROMOTED");
    EXPECT_EQ(change_lines().size(), 2u);
    EXPECT_EQ(WhatIf.whatif_unsaved, 1); // still not saved

    // The file holds the case's values and the other case only.
    reset_whatif_state();
    // With the cases and the model both gone, what is checked below can only have come from the
    // file.
    clear_model();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                  saved_name.c_str());
    ASSERT_EQ(read_prn(), 1);
    EXPECT_FLOAT_EQ(named_part("GEAR")->demand, 12);
    ASSERT_NE(find_whatif_case("OTHER"), nullptr);
    EXPECT_EQ(find_whatif_case("PROMOTED"), nullptr);
    WhatIf.current_case = find_whatif_case("OTHER");
    read_case_temp_file();
    // A line starting with H heads a group with its type and part. A change reads type, colon,
    // five cells, then part and occurrence between bars; here the fifth cell is empty and MTOT2
    // goes from 1 to 3.
    EXPECT_EQ(change_lines(),
              (Lines{"H 8 MTOT2", "8:FACILITY,YYYYYYS PER ZZZZZZ,1.000000,3.000000,|MTOT2|0"}));
    release_current_case();
}

TEST_F(WhatIfCommands, RefusalsWithoutAModelOrACase) {
    struct Case {
        void (*command)();
        int model_state;
        const char* message;
    };
    // State 0 is refused for want of a model, state 1 for want of a case, so load, save and delete
    // appear once for each. The messages are compared whole, with their line feeds and odd blanks.
    const Case cases[] = {
        {create_whatif, 0,
         "Cannot create What-If model. \n No BASE CASE Model has been loaded yet."},
        {load_whatif, 0, "Cannot load What-If Model. \n No BASE CASE Model has been loaded yet"},
        {load_whatif, 1, "Cannot Load What-If Model. \n No What-Ifs have been created yet. "},
        {save_whatif, 0, "Cannot Save What-If model. \n No BASE CASE Model has been loaded yet"},
        {save_whatif, 1, "Cannot Save What-If model.\n No What-If is currently active"},
        {delete_whatifs, 0,
         "Cannot Delete What-If \n No What-If or BASE CASE Model has been loaded yet"},
        {delete_whatifs, 1, " No What-ifs to Delete."},
        {return_to_base_case, 1, "You are already in BASE CASE"},
        {show_whatif_changes, 1, "No WHAT-IF is active. \nThere are no changes to be displayed"},
        {replace_base_case, 1, "No What-If is Currently Loaded\n Continuing with BASECASE."},
        {whatif_to_new_model, 1,
         "No What-If is Currently Loaded. Cannot Save What-If as a New Model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        Program.model_state = c.model_state;
        Program.model_modified = 0;
        c.command();
        // The whole list is compared, so a second message would fail as well as a wrong one.
        EXPECT_EQ(messages, Lines{c.message});
        EXPECT_EQ(Program.model_modified, 0);
        EXPECT_EQ(WhatIf.current_case, nullptr);
    }
    dialog_names = {"EMPTY"};
    Program.model_state = 1;
    create_whatif();
    messages.clear();
    show_whatif_changes();
    EXPECT_EQ(messages, Lines{" No changes are recorded in this\n What-If yet. "});
}

TEST_F(WhatIfCommands, NewRunsTheBaseCaseOnlyWhenItsResultsAreStale) {
    dialog_names = {"A", "B"};
    create_whatif();
    // The mark was not showing, so NEW took the base results as they were.
    EXPECT_EQ(recalc_cleared, 0);
    EXPECT_EQ(notice_seen, 0);
    return_to_base_case();
    recalc_showing = true;
    create_whatif();
    EXPECT_EQ(notice_seen, 1);
    // Must be back at 0, or later runs would be forced to the base case too. The qualifier is
    // needed because plain Run would find the member function of testing::Test.
    EXPECT_EQ(zor::Run.base_run_forced, 0);
    EXPECT_STREQ(WhatIf.current_case->name, "B");
    EXPECT_EQ(find_whatif_case("A"), nullptr); // never saved
}

TEST_F(WhatIfCommands, LeavingAnUnsavedNewCaseWithoutSavingDropsIt) {
    dialog_names = {"SAVED", "SAVED", "FRESH", "SAVED"};
    create_whatif();
    save_whatif();
    create_whatif();
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    named_part("GEAR")->demand = 12;
    // FRESH is left with a recorded change, so the question comes up, and 0 declines.
    save_answers = {0};
    load_whatif();
    EXPECT_EQ(find_whatif_case("FRESH"), nullptr);
    EXPECT_EQ(WhatIf.current_case, find_whatif_case("SAVED"));
    // SAVED holds no changes and so cannot have set the demand; 10 means that FRESH was undone.
    EXPECT_FLOAT_EQ(named_part("GEAR")->demand, 10); // undone before the load
}

TEST_F(WhatIfCommands, SaveUnderAnotherCasesNameMovesTheChangesThere) {
    // The last SAVE runs while SECOND is current but answers FIRST.
    dialog_names = {"FIRST", "FIRST", "SECOND", "SECOND", "FIRST"};
    create_whatif();
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    named_part("GEAR")->demand = 12;
    save_whatif();
    return_to_base_case();
    create_whatif(); // SECOND, saved empty
    save_whatif();
    record_whatif_change("L1", "% OVERTIME", "", "10", "", kWhatIfLabor, "", 0);
    find_labor_group("L1")->pct_overtime = 10;
    save_whatif(); // as FIRST
    EXPECT_EQ(WhatIf.current_case, find_whatif_case("FIRST"));
    EXPECT_STREQ(WhatIf.status_text, " What-If:FIRST");
    // FIRST's own GEAR change is gone: the list of SECOND replaced it and was not merged with it.
    EXPECT_EQ(change_lines(), (Lines{"H 0 ", "0:L1,% OVERTIME,0.000000,10,||0"}));
    // The list was handed over, not copied, so one case owns it and it cannot be released twice.
    EXPECT_EQ(find_whatif_case("SECOND")->items, nullptr);

    // SECOND kept what its file held: nothing
    apply_whatif_changes(kApplyBaseValues);
    close_current_whatif();
    WhatIf.current_case = find_whatif_case("SECOND");
    read_case_temp_file();
    EXPECT_TRUE(change_lines().empty());
    release_current_case();
    WhatIf.current_case = find_whatif_case("FIRST");
    read_case_temp_file();
    EXPECT_EQ(change_lines(), (Lines{"H 0 ", "0:L1,% OVERTIME,0.000000,10,||0"}));
    release_current_case();
}

TEST_F(WhatIfCommands, DeleteOffersTheDialogUntilCancelledOrNoCaseIsLeft) {
    dialog_names = {"A", "A", "B", "B"};
    create_whatif();
    save_whatif();
    return_to_base_case();
    create_whatif();
    time_dialog_sets_mtot2(2);
    evaluate_model();
    save_whatif();
    ASSERT_EQ(case_files().size(), 2u);
    messages.clear();

    // Two entries, as the command asks again after deleting A; the empty one ends it while B
    // remains.
    dialog_names = {"A", ""};
    delete_whatifs();
    EXPECT_EQ(find_whatif_case("A"), nullptr);
    EXPECT_EQ(case_files().size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Program.model_modified, 1);

    // No cancelling entry follows, because the command must stop by itself after the last case.
    // Since B is current, its changes are undone first, and the base values and results return.
    dialog_names = {"B"};
    delete_whatifs(); // the current case
    EXPECT_EQ(messages, (Lines{"Deleting Current What-If will cause \n Base Case to be reloaded \n",
                               "All What-ifs have been deleted."}));
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_EQ(Program.whatif_mode, 0);
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 1);
    EXPECT_FLOAT_EQ(find_equipment_group("E2")->util_total, base_e2);
    EXPECT_TRUE(case_files().empty());
    EXPECT_STREQ(WhatIf.status_text, "");
}

TEST_F(WhatIfCommands, ReplacingTheBaseWithANeverSavedCaseLeavesNoFile) {
    dialog_names = {"KEPT", "KEPT", "NEW ONE"};
    create_whatif();
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    named_part("GEAR")->demand = 12;
    save_whatif();
    return_to_base_case();
    create_whatif();
    record_whatif_change("SHAFT", "DEMAND", "", "6", "", kWhatIfPart, "", 0);
    named_part("SHAFT")->demand = 6;
    yes_no = {0};
    replace_base_case(); // No: nothing happens
    EXPECT_EQ(WhatIf.current_case, find_whatif_case("NEW ONE"));
    yes_no = {1};
    replace_base_case();
    EXPECT_EQ(find_whatif_case("NEW ONE"), nullptr);
    // The one file left belongs to KEPT; the promoted case was never written and must not leave
    // one behind.
    EXPECT_EQ(case_files().size(), 1u);
    EXPECT_FLOAT_EQ(named_part("SHAFT")->demand, 6);
    // the kept case still holds its change, against the new base values
    WhatIf.current_case = find_whatif_case("KEPT");
    read_case_temp_file();
    EXPECT_EQ(change_lines(), (Lines{"H 2 ", "2:GEAR,DEMAND,10.000000,12,||0"}));
    release_current_case();
}

TEST_F(WhatIfCommands, LongCommentsAndNames) {
    const std::string comment(99, 'c');
    dialog_names = {"FIFTEEN CHARS X|" + comment};
    create_whatif();
    // The status line has room for 10 characters of the name: the 15 of FIFTEEN CHARS X end at
    // FIFTEEN CH.
    EXPECT_STREQ(WhatIf.status_text, " What-If:FIFTEEN CH");
    EXPECT_EQ(std::string(WhatIf.current_case->comment), comment.substr(0, 98)); // NEW cuts one

    dialog_names = {"FIFTEEN CHARS X|" + comment};
    save_whatif();
    EXPECT_EQ(std::string(WhatIf.current_case->comment), comment);
    return_to_base_case();
    dialog_names = {"FIFTEEN CHARS X|" + comment};
    load_whatif();
    EXPECT_EQ(std::string(WhatIf.current_case->comment), comment);

    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    display.key(key::enter);
    show_whatif_changes();
    // Showing the comment in the view and closing it again must not shorten it.
    EXPECT_EQ(std::string(WhatIf.current_case->comment), comment);
}

TEST_F(WhatIfCommands, AFailedSaveOnLeavingKeepsTheCase) {
    dialog_names = {"A"};
    create_whatif();
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    // The directory does not exist, so the case file cannot be created and the save answered with
    // 1 fails. Leaving is then given up, since going on would lose the change.
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s",
                  (dir / "gone").c_str());
    save_answers = {1};
    return_to_base_case();
    EXPECT_EQ(messages_containing("WRITING ERROR: #(177)"), 1);
    EXPECT_EQ(messages_containing(" Returning to Main Menu ...\n Did not save whatif records \n"),
              1);
    EXPECT_NE(WhatIf.current_case, nullptr);
    EXPECT_EQ(Program.whatif_mode, 1);
}

TEST_F(WhatIfCommands, SaveQuestionOnlyWhenSomethingIsUnsaved) {
    dialog_names = {"MY CASE"};
    create_whatif();
    // A new case without changes has nothing to save, so the answer is 0 with no window drawn and
    // no key read.
    EXPECT_EQ(ask_save_current_whatif(), 0);
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    display.capture().key(key::enter);
    EXPECT_EQ(ask_save_current_whatif(), 1);
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen& s = display.captures[0];
    const int row = row_with(s, " CURRENT WHAT-IF CASE is [ MY CASE ] ");
    ASSERT_GE(row, 0);
    EXPECT_NE(s.row_text(row - 2).find(" SAVE WHATIF CASE MY CASE "), std::string::npos);
    EXPECT_NE(s.row_text(row + 2).find("  Do You Want to Save This Current What-If Case ? "),
              std::string::npos);
    EXPECT_NE(s.row_text(row + 3).find("   < Yes >  < No >"), std::string::npos);
    display.key(key::right).key(key::enter);
    EXPECT_EQ(ask_save_current_whatif(), 0);
    // Esc counts as No, not as a way to stop the command that asked.
    display.key(key::esc);
    EXPECT_EQ(ask_save_current_whatif(), 0);
}

TEST_F(WhatIfCommands, CaseDialogRefusesNamesItsActionCannotTake) {
    // Both entries are used up by the first two commands, so the dialogs after them are drawn and
    // take keys.
    dialog_names = {"TAKEN", "TAKEN"};
    create_whatif();
    save_whatif();
    return_to_base_case();
    messages.clear();

    // Create: a name in use, then Esc
    display.type("taken").key(key::enter).key(key::enter).key(key::esc);
    create_whatif();
    EXPECT_EQ(messages, Lines{"Cannot create TAKEN WHAT-IF.\n It does exist already."});
    EXPECT_EQ(WhatIf.current_case, nullptr);

    // Load: a name no case has, then the action with an empty name goes back to the name
    messages.clear();
    display.type("NONE").key(key::enter).key(key::enter).key(key::shift_tab);
    // Four deletions for the four letters of NONE. The two Enters that follow press the action
    // with an empty name, which puts the cursor back in the name without a message.
    display.key(key::del).key(key::del).key(key::del).key(key::del);
    display.key(key::enter).key(key::enter).type("TAKEN").key(key::enter).key(key::enter);
    load_whatif();
    EXPECT_EQ(messages, Lines{"Cannot load NONE WHAT-IF.\n It does not exist."});
    EXPECT_EQ(WhatIf.current_case, find_whatif_case("TAKEN"));

    // Delete: Cancel ends it without a message
    messages.clear();
    display.key(key::enter).key(key::tab).key(key::enter);
    delete_whatifs();
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(find_whatif_case("TAKEN"), nullptr);
}

TEST_F(WhatIfCommands, CaseDialogShowsTheCasesAndItsProposal) {
    dialog_names = {"ALPHA|first comment", "ALPHA"};
    create_whatif();
    save_whatif();
    display.capture().key(key::esc);
    // Esc gives 0, the same result as Cancel. The action button takes its label from the title:
    // Save here, Create further down.
    EXPECT_EQ(whatif_list_dialog("Save Current WHAT-IF"), 0);
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen& s = display.captures[0];
    const int top = row_with(s, "Save Current WHAT-IF");
    ASSERT_GE(top, 0);
    EXPECT_NE(s.row_text(top + 2).find(" WHAT-IF NAME: ALPHA"), std::string::npos);
    EXPECT_NE(s.row_text(top + 2).find("CURRENT WHAT-IFs"), std::string::npos);
    EXPECT_NE(s.row_text(top + 3).find("────────────────"), std::string::npos);
    EXPECT_NE(s.row_text(top + 4).find("   <  Save  >  <  Cancel  >"), std::string::npos);
    EXPECT_NE(s.row_text(top + 4).find("ALPHA"), std::string::npos);
    EXPECT_NE(row_with(s, "Comments"), -1);
    EXPECT_NE(row_with(s, "first comment"), -1);
    return_to_base_case();

    // an empty list shows -NONE-
    reset_whatif_state();
    display.capture().key(key::esc);
    EXPECT_EQ(whatif_list_dialog("Create a New WHAT-IF Case"), 0);
    // The second capture of the test; the first one showed the list with ALPHA in it.
    EXPECT_NE(row_with(display.captures[1], " -NONE- "), -1);
    EXPECT_NE(row_with(display.captures[1], "<  Create  >"), -1);
}

} // namespace
} // namespace zor
