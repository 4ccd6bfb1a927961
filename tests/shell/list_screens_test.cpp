// The LABOR GROUP LIST, EQUIPMENT GROUP LIST and PART LIST screens driven with scripted keys: the
// empty-list prompt, the row commands, the pick list of the labor cell, Close and the cancel paths.
#include "shell/screens/list_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/eval/evaluate.h"
#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/run_state.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "shell/base/button_codes.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/screen_state.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::down;
using kit::key::enter;
using kit::key::esc;
using kit::key::shift_tab;
using kit::key::tab;
using kit::key::up;

class ListScreensTest : public ShellTest {
  protected:
    // The base fixture comes first and the screen and run state are reset on top of it. Without
    // the resets, flags left by an earlier test, such as the one the labor picker sets, could
    // change which screen opens here.
    void SetUp() override {
        ShellTest::SetUp();
        reset_screen_state();
        reset_run_state();
    }
    // Reverse order of SetUp: the screen state goes back to its start before the base fixture is
    // taken down.
    void TearDown() override {
        reset_screen_state();
        ShellTest::TearDown();
    }

    // Reads a golden model into an emptied Program and Model. Tests that loop call it once per
    // pass, so each pass starts from the same records whatever the pass before did to them.
    void load_line_model() {
        copy_golden("eval_line.TXT", "line.TXT");
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "line.TXT");
        clear_model();
        // A failed ASSERT in a helper returns from the helper only. The calling test then goes on
        // with an empty model and reports further failures after this one.
        ASSERT_EQ(read_prn(), 1);
        Program.model_state = 1;
    }

    // The model as the own text layout writes it.
    std::string model_bytes() {
        // Saving redirects the program's model file name to snap.TXT, and it stays so after the
        // call. Two snapshots of one test therefore go through the same name and file, so the name
        // cannot make them differ.
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "snap.TXT");
        EXPECT_EQ(save_model_file(10, 21, 31), 1);
        return read_file(dir + "/snap.TXT");
    }

    // From the Close button into the grid's first row.
    void into_grid() { display.keys({up, up}); }
    // From a cell of the grid's last row down to Close, and press it.
    void close_from_grid() { display.keys({down, down, enter}); }

    // Works on an Add dialog that is already open: the first Tab goes to the field naming the row
    // to add after, which stays empty so that the row is appended, and the second goes to the
    // button. The dialog then opens again for another name, so callers must send Esc before any
    // other screen key.
    void add_in_dialog(const char* name) {
        display.type(name);
        display.keys({tab, tab, enter});
    }

    bool shown(std::string_view text) const { return holds(screen_text(), text); }
};

// One of the three list kinds: the word its empty-list prompt uses and the function that opens its
// screen.
struct EmptyCase {
    const char* word;
    std::function<int()> open;
};

// Runs both ways of declining for each list: Esc directly, and Tab to the second button followed
// by Enter. The model stays empty throughout, so each call meets the prompt again.
TEST_F(ListScreensTest, EmptyListPromptNamesTheKindAndCancelOrEscOpensNoScreen) {
    const EmptyCase cases[] = {{"LABOR", edit_labor_group_list},
                               {"EQUIPMENT", edit_equipment_group_list},
                               {"PART", edit_part_list}};
    for (const EmptyCase& c : cases) {
        for (int key : {esc, tab}) {
            std::string prompt;
            // Queued ahead of the keys, so the text is taken while the prompt still waits for its
            // answer.
            display.then([&] { prompt = screen_text(); });
            if (key == tab)
                display.keys({tab, enter}); // to < Cancel >
            else
                display.key(esc);
            c.open();
            EXPECT_TRUE(holds(prompt, std::string("No ") + c.word + " Defined in Model")) << c.word;
            EXPECT_TRUE(holds(prompt, std::string("Please Add ") + c.word)) << c.word;
            // Each list screen carries LIST in its title, so its absence shows that no screen was
            // drawn behind the prompt.
            EXPECT_FALSE(holds(prompt, "LIST")) << c.word;
        }
    }
    EXPECT_EQ(count_labor_groups() + count_equipment_groups() + count_parts(), 0);
}

// Follows one new row from the prompt to the stored record: Add in the prompt, the name in the
// dialog, the number in the grid, then Close.
TEST_F(ListScreensTest, AddFromThePromptStartsAddAndCloseStoresTheRow) {
    display.key(enter); // the prompt's Add: the screen opens with its Add pressed
    display.then([&] { EXPECT_TRUE(shown("Add LABOR")); });
    add_in_dialog("welders");
    display.key(esc); // the dialog comes back for the next one
    into_grid();
    display.key(tab);
    display.type("3");
    close_from_grid();
    edit_labor_group_list();
    // The name was typed as "welders" but is stored and found in capitals.
    LaborGroup* g = find_labor_group("WELDERS");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->number_in_group, 3);
    // While the screen is open an added record carries kMarkAdded; Close commits it, which turns
    // the mark into kMarkBase.
    EXPECT_EQ(g->mark, kMarkBase);
    EXPECT_EQ(Program.model_modified, 1);
    EXPECT_EQ(count_labor_groups(), 1);
}

// Each pass types one text into the number cell of a group that holds 7. The same key script has
// to suit both outcomes, because a refused text keeps the cursor in the cell while an accepted one
// lets Tab move on.
TEST_F(ListScreensTest, LaborersRangeRefusesZeroAndTakesMinusOneAndUpTo32000) {
    struct Case {
        const char* typed;
        int stored;
    };
    // A stored 7 means the typed text was refused. 0 and 32001 lie just outside the range 1 to
    // 32000, -1 is accepted as a special value beside it, and "1-2" and "-" are not numbers.
    const Case cases[] = {{"0", 7},     {"-1", -1}, {"1", 1}, {"32000", 32000},
                          {"32001", 7}, {"1-2", 7}, {"-", 7}};
    for (const Case& c : cases) {
        clear_model();
        add_labor_group("CREW", kMarkBase, "");
        find_labor_group("CREW")->number_in_group = 7;
        into_grid();
        display.key(tab);
        display.type(c.typed);
        // a refused text keeps the cursor: Esc drops the typing, and the grid's Esc asks to leave
        display.keys({tab, esc, esc});
        // Answering 0 to the leave question keeps the screen open, so that the Close that follows
        // can store the cell. The answer is set up before the screen opens because the question
        // comes while the call is running.
        answers["confirm_leave_screen"] = 0;
        display.keys({down, down, enter});
        edit_labor_group_list();
        EXPECT_EQ(find_labor_group("CREW")->number_in_group, c.stored) << c.typed;
    }
}

// The cells show rounded text, so reading every cell back on Close would turn 0.5 into 1 and
// 0.123456 into 0. Walking through the cells without typing must leave the floats exactly as they
// were, hence the comparison for equality.
TEST_F(ListScreensTest, UntouchedCellsKeepTheirValueBitForBit) {
    EquipmentGroup* e = add_equipment_group("LATHE", "", kMarkBase, "");
    e->mttf = 0.5f;      // shown as "1" by its format
    e->mttr = 0.123456f; // shown as "0"
    into_grid();
    display.keys({tab, tab, tab, tab});
    close_from_grid();
    edit_equipment_group_list();
    EXPECT_EQ(e->mttf, 0.5f);
    EXPECT_EQ(e->mttr, 0.123456f);
}

TEST_F(ListScreensTest, TypedNumbersAreStoredAndLettersDropped) {
    LaborGroup* g = add_labor_group("CREW", kMarkBase, "");
    into_grid();
    display.keys({tab, tab, tab});
    // The x is dropped while typing, which leaves "-1.5" in the cell.
    display.type("-1x.5"); // % overtime
    close_from_grid();
    edit_labor_group_list();
    EXPECT_EQ(g->pct_overtime, -1.5f);
}

// Checks the lower end of the overtime cell: -100 itself does not get through, and the record
// still holds 0 after Close.
TEST_F(ListScreensTest, OvertimeOfMinusOneHundredIsRefused) {
    LaborGroup* g = add_labor_group("CREW", kMarkBase, "");
    into_grid();
    display.keys({tab, tab, tab});
    display.type("-100");
    // refused; Esc drops the typing and asks, starting on the answer that keeps the edits
    display.keys({tab, esc, enter});
    close_from_grid();
    edit_labor_group_list();
    EXPECT_EQ(g->pct_overtime, 0.0f);
}

// A name without a labor group turns leaving the cell into a choice. Its Add creates the group at
// once, and the labor list is opened once the equipment screen has been closed, so that the new
// group can be filled in.
TEST_F(ListScreensTest, UnknownLaborNameOpensThePickerAndItsAddOpensTheLaborListAfterClose) {
    EquipmentGroup* e = add_equipment_group("WELDER", "", kMarkBase, "");
    into_grid();
    // Five Tabs lead from the name to the labor cell; the other equipment tests count the same
    // way.
    display.keys({tab, tab, tab, tab, tab});
    display.type("xyz");
    // Leaving the cell triggers the look-up of XYZ, which fails and opens the picker.
    display.key(tab);
    display.then([&] {
        EXPECT_TRUE(shown("Labor List"));
        EXPECT_TRUE(shown("<Add>"));
        EXPECT_TRUE(shown("XYZ"));
    });
    display.key(enter); // the cursor is on <Add>
    close_from_grid();
    display.then([&] { EXPECT_TRUE(shown("LABOR GROUP LIST")); });
    // Cancelling the labor list does not take XYZ away again: the Close of the equipment screen
    // had already committed it, as its kMarkBase below shows.
    display.keys({tab, enter}); // the labor list's Cancel Edits
    answers["confirm_cancel_edits"] = 1;
    edit_equipment_group_list();
    EXPECT_EQ(messages_containing("No labor group named XYZ is currently defined"), 0)
        << "the notice is a window, not a message box";
    LaborGroup* xyz = find_labor_group("XYZ");
    ASSERT_NE(xyz, nullptr);
    EXPECT_EQ(e->labor, xyz);
    EXPECT_EQ(xyz->mark, kMarkBase);
    // The flag must be back at 0, or a later Close of the equipment list would open the labor list
    // again.
    EXPECT_EQ(Screens.labor_added_in_picker, 0);
}

// Counterpart of the test above: the group the picker created belongs to the edits of the
// equipment screen, so cancelling them removes it together with the link to it.
TEST_F(ListScreensTest, CancellingTheEquipmentScreenRemovesTheLaborGroupItsPickerAdded) {
    EquipmentGroup* e = add_equipment_group("WELDER", "", kMarkBase, "");
    into_grid();
    display.keys({tab, tab, tab, tab, tab});
    display.type("xyz");
    display.keys({tab, enter});
    // The two Downs lead to Close, and Tab goes on to Cancel Edits beside it.
    display.keys({down, down, tab, enter});
    answers["confirm_cancel_edits"] = 1;
    edit_equipment_group_list();
    EXPECT_EQ(find_labor_group("XYZ"), nullptr);
    // With the added group gone the link is back at the head of the labor list, which is what an
    // equipment group with no labor name points to. A pointer to the removed record would dangle.
    EXPECT_EQ(e->labor, Model.labor_groups);
    EXPECT_EQ(Program.run.run_status, kButtonCancel);
}

// A '?' opens the picker without any name typed. The cursor then starts on the first existing
// group, not on <Add> as it does after an unknown name.
TEST_F(ListScreensTest, QuestionMarkInTheLaborCellPutsThePickedNameThere) {
    add_labor_group("FITTERS", kMarkBase, "");
    EquipmentGroup* e = add_equipment_group("WELDER", "", kMarkBase, "");
    into_grid();
    display.keys({tab, tab, tab, tab, tab, '?'});
    display.key(enter); // the first entry
    close_from_grid();
    edit_equipment_group_list();
    EXPECT_EQ(e->labor, find_labor_group("FITTERS"));
}

// The columns are chosen when the screen opens. With a demand factor of 1 the lot size is shown
// but the transfer and arrival columns are left out; a factor of 2 brings them in.
TEST_F(ListScreensTest, PartListIsNarrowedUnlessSomeFactorDiffers) {
    // The temporary string is writable and lives until add_part has returned.
    Part* p = add_part(const_cast<char*>(std::string("BRACKET").data()), kMarkBase, "");
    for (bool factor : {false, true}) {
        p->demand_factor = factor ? 2.0f : 1.0f;
        std::string seen;
        display.then([&] { seen = screen_text(); });
        display.key(esc);
        answers["confirm_leave_screen"] = 1;
        edit_part_list();
        EXPECT_TRUE(holds(seen, "LOT")) << factor;
        EXPECT_EQ(holds(seen, "TRANSFER"), factor);
        EXPECT_EQ(holds(seen, "ARRIVAL"), factor);
    }
}

// The check comparing two cells of a row happens on Close, not on leaving a cell. The part starts
// with a transfer batch of 50 against a lot of 40, so the first Close fails without any typing and
// the screen stays open.
TEST_F(ListScreensTest, TransferBatchLargerThanTheLotIsRefusedAndMinusOneAccepted) {
    char name[kNameSize] = "BRACKET";
    Part* p = add_part(name, kMarkBase, "");
    p->lot_size = 40;
    p->transfer_lot_size = 50;
    display.key(enter); // Close: refused
    display.keys({up, up, tab, tab, tab});
    display.type("-1");
    close_from_grid();
    edit_part_list();
    // Exactly one message: the second Close, with -1 in the cell, passes the same check although
    // the lot size is still 40.
    EXPECT_EQ(messages_containing("For part BRACKET \n Transfer Batch Size > Lotsize."), 1);
    EXPECT_EQ(p->transfer_lot_size, -1.0f);
}

// Opens the list twice on the same part, first changing the demand and then the lot size.
// needs_solve is cleared beforehand, so the 1 at the end can only come from the second visit.
TEST_F(ListScreensTest, OnlyALotSizeChangeAsksForANewSolution) {
    char name[kNameSize] = "BRACKET";
    Part* p = add_part(name, kMarkBase, "");
    p->needs_solve = 0;
    into_grid();
    display.key(tab);
    display.type("100");
    close_from_grid();
    edit_part_list();
    EXPECT_EQ(p->demand, 100.0f);
    EXPECT_EQ(p->needs_solve, 0);
    into_grid();
    display.keys({tab, tab});
    display.type("10");
    close_from_grid();
    edit_part_list();
    EXPECT_EQ(p->lot_size, 10.0f);
    EXPECT_EQ(p->needs_solve, 1);
}

// Makes one edit of each kind, leaves the screen in one of two ways and compares the saved text of
// the model with the one taken before. Any record, link, value or order that is not restored and
// is part of the saved text shows up as a difference.
TEST_F(ListScreensTest, CancelEditsAndConfirmedEscGiveBackTheModelByteForByte) {
    for (int leave : {kButtonCancelEdits, kButtonEsc}) {
        load_line_model();
        const std::string before = model_bytes();
        answers["ask_yes_no"] = 1;
        answers["confirm_cancel_edits"] = 1;
        answers["confirm_leave_screen"] = 1;
        display.keys({up, up, tab});
        display.type("9");
        display.keys({down, down, down}); // out of the grid onto Add
        display.key(enter);
        add_in_dialog("extra");
        display.key(esc);
        // The dialog starts with the current row, EXTRA, as the source, so Tab skips that field
        // and only the new name is typed.
        display.keys({kit::key::right, kit::key::right, enter}); // Copy EXTRA
        display.key(tab);
        display.type("extra2");
        display.keys({tab, enter, esc});
        // Rename starts on the copy in the same way. The chain is EXTRA2 to EXTRA3 and, in the
        // reopened dialog, EXTRA3 to EXTRA4, so a rollback has to cope with a record renamed more
        // than once.
        display.keys({kit::key::right, enter}); // Rename twice
        display.key(tab);
        display.type("extra3");
        display.keys({tab, enter, tab});
        display.type("extra4");
        display.keys({tab, enter, esc});
        // Runs before the screen is left, which proves that the edits really reached the model.
        // Without it a script that did nothing would pass the comparison at the end.
        display.then([&] {
            EXPECT_NE(find_equipment_group("EXTRA"), nullptr);
            EXPECT_NE(find_equipment_group("EXTRA4"), nullptr);
            EXPECT_EQ(find_equipment_group("EXTRA3"), nullptr);
        });
        // Two steps left from Rename pass Copy and reach Delete.
        display.keys({kit::key::left, kit::key::left, enter}); // Delete SAW
        display.type("saw");
        display.keys({tab, enter, esc});
        display.then([&] { EXPECT_EQ(find_equipment_group("SAW"), nullptr); });
        if (leave == kButtonCancelEdits)
            display.keys({down, kit::key::right, enter});
        else
            display.key(esc);
        edit_equipment_group_list();
        // The count is not cleared between the two passes: one warning after the Cancel Edits
        // pass, two after the Esc pass.
        EXPECT_EQ(asked["ask_yes_no"], leave == kButtonCancelEdits ? 1 : 2) << "#(36) for SAW";
        EXPECT_EQ(model_bytes(), before) << leave;
        EXPECT_EQ(Program.run.run_status, kButtonCancel);
    }
}

// Delete All is the exception to the rollback: once confirmed it cannot be cancelled, and the
// empty list leads back to the prompt that also greets an empty model.
TEST_F(ListScreensTest, DeleteAllCommitsAtOnceAndPromptsAgain) {
    load_line_model();
    answers["ask_continue_cancel"] = 1;
    std::string prompt;
    display.keys({up, kit::key::right, enter, tab, tab, enter});
    display.then([&] { prompt = screen_text(); });
    display.key(esc);
    edit_equipment_group_list();
    EXPECT_TRUE(holds(prompt, "No EQUIPMENT Defined in Model"));
    EXPECT_EQ(count_equipment_groups(), 0);
    // A count of 0 could still leave deleted records in the chain for a rollback. An empty next
    // pointer shows that the list head stands alone.
    EXPECT_EQ(Model.equipment_groups->next, nullptr) << "committed";
}

TEST_F(ListScreensTest, DeletingTheLastRowAsksToCloseAndYesKeepsTheListHead) {
    add_labor_group("CREW", kMarkBase, "");
    // A copy by value, taken before the screen opens, to compare the head with afterwards. The
    // head is a record of its own that is not counted as a group, and deleting the last row must
    // not touch it.
    const LaborGroup head = *Model.labor_groups;
    answers["ask_yes_no"] = 1;
    display.keys({up, kit::key::right, enter, tab, enter, esc});
    edit_labor_group_list();
    EXPECT_EQ(asked["ask_yes_no"], 1);
    EXPECT_EQ(count_labor_groups(), 0);
    EXPECT_STREQ(Model.labor_groups->name, " ");
    EXPECT_EQ(Model.labor_groups->number_in_group, head.number_in_group);
    EXPECT_EQ(Model.labor_groups->pct_overtime, head.pct_overtime);
}

// With run_in_progress set the screen offers two ways out, and its return value tells the caller
// which was taken. Enter presses Restart Run, where the cursor starts; Esc asks first and then
// counts as cancelling.
TEST_F(ListScreensTest, DuringARunOnlyRestartAndCancelRunAreOffered) {
    add_labor_group("CREW", kMarkBase, "");
    Program.run.run_in_progress = 1;
    struct Case {
        int answer; // of the leave question; -1: Restart Run
        int status;
    };
    for (Case c : {Case{-1, kButtonRestartRun}, Case{1, kButtonCancel}}) {
        std::string seen;
        display.then([&] { seen = screen_text(); });
        if (c.answer < 0) {
            display.key(enter);
        } else {
            answers["confirm_leave_screen"] = c.answer;
            display.key(esc);
        }
        EXPECT_EQ(edit_labor_group_list(), c.status);
        EXPECT_TRUE(holds(seen, "< Restart Run >"));
        EXPECT_TRUE(holds(seen, "< Cancel Run >"));
        EXPECT_FALSE(holds(seen, "<Delete>"));
    }
    Program.run.run_in_progress = 0;
}

// With no labor groups in the model and no Add allowed in a case, the picker would have nothing to
// offer, so '?' gives a message instead of a list.
TEST_F(ListScreensTest, InAWhatIfCaseNoRowButtonsAndNoAddInThePicker) {
    add_equipment_group("WELDER", "", kMarkBase, "");
    Program.whatif_mode = 1;
    std::string seen;
    display.then([&] { seen = screen_text(); });
    into_grid();
    display.keys({tab, tab, tab, tab, tab, '?'});
    display.key(esc);
    answers["confirm_leave_screen"] = 1;
    edit_equipment_group_list();
    // Switched off before the checks, so that the mode does not outlast the part that needs it.
    Program.whatif_mode = 0;
    EXPECT_FALSE(holds(seen, "<Delete>"));
    EXPECT_TRUE(holds(seen, "< Cancel Edits >"));
    EXPECT_EQ(messages_containing("No items are listed and none can be added"), 1);
}

// ---- The screens a run opens on a fault of their data

struct RunFaultCase {
    // One run that meets bad data: how the model is spoiled, which screen and message must appear,
    // and how the user reacts. The status is compared only where the run is given up; a mended run
    // is judged by its results.
    const char* what;
    std::function<void()> fault;
    const char* title;
    const char* message;
    int how; // 0 mend and Restart Run, 1 Cancel Run, 2 Esc and yes
    int status;
};

class RunFaultTest : public ListScreensTest {
  protected:
    // Static, so that the fault lambdas can call it without capturing the test object.
    static Part* bracket() {
        char name[kNameSize] = "BRACKET"; // the look-up cleans it in place
        return find_part(name);
    }
};

// Nothing here opens a list directly. evaluate_model finds the fault, shows the message and opens
// the screen that holds the bad value, which then consumes the keys queued before the run.
TEST_F(RunFaultTest, TheRealListsOpenWithRestartAndCancelRun) {
    // A transfer batch of 5 exceeds the lot size of 1, the same rule that Close enforces in the
    // part list.
    auto batch = [] { bracket()->transfer_lot_size = 5; }; // lot size 1
    auto mttf = [] { find_equipment_group("SAW")->mttf = 0; };
    const RunFaultCase cases[] = {
        {"batch mended", batch, "PART LIST", "ERROR: #(56)", 0, kButtonRestartRun},
        {"batch, Cancel Run", batch, "PART LIST", "ERROR: #(56)", 1, kButtonCancel},
        {"batch, Esc", batch, "PART LIST", "ERROR: #(56)", 2, kButtonCancel},
        {"MTTF mended", mttf, "EQUIPMENT GROUP LIST", "ERROR: #(41)", 0, kButtonRestartRun},
        {"MTTF, Cancel Run", mttf, "EQUIPMENT GROUP LIST", "ERROR: #(41)", 1, kButtonCancel},
        {"MTTF, Esc", mttf, "EQUIPMENT GROUP LIST", "ERROR: #(41)", 2, kButtonCancel},
    };
    for (const RunFaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        load_line_model();
        // Starts at 0, so that a 1 afterwards proves the restarted run got to its end.
        Program.results_calculated = 0;
        messages.clear();
        asked.clear();
        c.fault();
        const bool part = std::strcmp(c.title, "PART LIST") == 0;
        std::string seen;
        display.then([&] { seen = screen_text(); });
        if (c.how == 0) {
            // no row buttons: the grid lies right above Restart Run
            display.key(up);
            for (int i = 0; i < (part ? 3 : 2); ++i) // to TRANSFER BATCH SIZE or MTTF
                display.key(tab);
            // -1 is accepted whatever the lot size, and 100 replaces the MTTF of 0. The grids
            // differ in height: one Down leaves the single part row, while the equipment grid
            // needs three.
            display.type(part ? "-1" : "100");
            // from the last row down to Restart Run
            for (int i = 0; i < (part ? 1 : 3); ++i)
                display.key(down);
            display.key(enter);
        } else if (c.how == 1) {
            display.keys({tab, enter});
        } else {
            answers["confirm_leave_screen"] = 1;
            display.key(esc);
        }
        evaluate_model();
        // Removes the answer to the leave question, so that it cannot serve a later case.
        answers.clear();
        EXPECT_TRUE(holds(seen, c.title));
        EXPECT_TRUE(holds(seen, "< Restart Run >"));
        EXPECT_TRUE(holds(seen, "< Cancel Run >"));
        EXPECT_FALSE(holds(seen, "<  Add  >"));
        EXPECT_FALSE(holds(seen, "< Cancel Edits >"));
        // Once only, also in the mended cases: the restarted run must not meet the same fault
        // again.
        EXPECT_EQ(messages_containing(c.message), 1);
        EXPECT_EQ(asked["confirm_leave_screen"], c.how == 2 ? 1 : 0);
        EXPECT_EQ(Program.run.run_in_progress, 0);
        if (c.how == 0) {
            EXPECT_EQ(Program.results_calculated, 1);
            if (part)
                EXPECT_EQ(bracket()->transfer_lot_size, -1.0f);
            else
                EXPECT_EQ(find_equipment_group("SAW")->mttf, 100.0f);
        } else {
            EXPECT_EQ(Program.run.run_status, c.status);
            EXPECT_EQ(Program.results_calculated, 0);
        }
    }
}

// ---- What-if cases

TEST_F(ListScreensTest, InAWhatIfCaseCloseRecordsTheChangesBeforeWritingThem) {
    load_line_model();
    // Builds a case by hand and makes it the current one. Both current_case and whatif_mode are
    // set, since the changes are recorded in the case that is current.
    WhatIfCase* c = allocate_whatif_case();
    std::snprintf(c->name, sizeof c->name, "MORE");
    append_whatif_case(c);
    WhatIf.current_case = c;
    Program.whatif_mode = 1;
    // Answers the question that comes up when the test returns to the base case: do not save.
    answers["ask_save_current_whatif"] = 0;
    std::string seen;
    display.then([&] { seen = screen_text(); });
    display.keys({up, tab}); // no row buttons: the grid lies right above Close
    display.type("250");
    display.keys({down, enter});
    edit_part_list();
    EXPECT_FALSE(holds(seen, "<  Add  >"));
    EXPECT_TRUE(holds(seen, "TRANSFER")) << "a case shows every column";
    char name[kNameSize] = "BRACKET";
    Part* p = find_part(name);
    EXPECT_EQ(p->demand, 250.0f);
    // the base value was taken from the records before the grid overwrote them
    int changes = 0;
    // Tagged items are skipped; the rest are the recorded changes. Each holds the record name, the
    // field, the old value and the new one as text, here BRACKET, DEMAND, 1 and 250. Numbers are
    // compared after conversion, so their format does not matter.
    for (WhatIfItem* i = c->items; i; i = i->next) {
        if (i->tag) continue;
        ++changes;
        EXPECT_STREQ(i->cells[0], "BRACKET");
        EXPECT_STREQ(i->cells[1], "DEMAND");
        EXPECT_EQ(std::stof(i->cells[2]), 1.0f);
        EXPECT_EQ(std::stof(i->cells[3]), 250.0f);
    }
    EXPECT_EQ(changes, 1);
    // Leaving the case puts the old values back into the records, so the demand goes from 250 to 1
    // again.
    return_to_base_case();
    EXPECT_EQ(Program.whatif_mode, 0);
    EXPECT_EQ(p->demand, 1.0f);
}

// Here a labor group exists, so the picker does open in a case, but without <Add>. CREW is the
// first entry and Enter takes it.
TEST_F(ListScreensTest, InAWhatIfCaseThePickerOffersNoAdd) {
    add_labor_group("CREW", kMarkBase, "");
    EquipmentGroup* e = add_equipment_group("WELDER", "", kMarkBase, "");
    Program.whatif_mode = 1;
    std::string picker;
    display.key(up);
    display.keys({tab, tab, tab, tab, tab, '?'});
    display.then([&] { picker = screen_text(); });
    display.key(enter); // CREW
    display.keys({down, enter});
    edit_equipment_group_list();
    Program.whatif_mode = 0;
    EXPECT_TRUE(holds(picker, "Labor List"));
    EXPECT_TRUE(holds(picker, "CREW"));
    EXPECT_FALSE(holds(picker, "<Add>"));
    EXPECT_EQ(e->labor, find_labor_group("CREW"));
}

// ---- Cells

TEST_F(ListScreensTest, QuestionMarkInANumberCellShowsItsRangeAndChangesNothing) {
    LaborGroup* g = add_labor_group("CREW", kMarkBase, "");
    g->number_in_group = 4;
    into_grid();
    display.keys({tab, '?'});
    close_from_grid();
    edit_labor_group_list();
    EXPECT_EQ(messages_containing(" Numeric Field \n  Allowable Values:\n"
                                  "  The value -1 is acceptable.\n"
                                  "  Any value between 1 and 32000 is acceptable.\n"),
              1);
    EXPECT_EQ(g->number_in_group, 4);
}

// The @ is refused as it is typed and the rest stays, so "CR@EW" ends up as CREW. That name
// exists, so leaving the cell links the group and neither opens the picker nor adds a labor group.
TEST_F(ListScreensTest, ARefusedCharacterInTheLaborCellShowsThePopupAndIsDropped) {
    LaborGroup* crew = add_labor_group("CREW", kMarkBase, "");
    EquipmentGroup* e = add_equipment_group("WELDER", "", kMarkBase, "");
    into_grid();
    display.keys({tab, tab, tab, tab, tab});
    display.type("CR@EW");
    close_from_grid();
    edit_equipment_group_list();
    // The popup stays for 100 hundredths, one second, which the headless display only notes down.
    EXPECT_EQ(display.delayed_hundredths, 100);
    EXPECT_EQ(e->labor, crew);
    EXPECT_EQ(count_labor_groups(), 1);
}

// ---- Row commands of the three lists

struct ListKind {
    // Lets one test body run over all three lists: the functions hide the different record types
    // and the different ways of creating and finding them.
    const char* word;
    std::function<int()> open;
    std::function<void(const char*)> add; // a base record
    std::function<int(const char*)> mark; // -1 when no live record has the name
    std::function<void()> use_alpha;      // makes ALPHA used, so that its Delete warns
};

// Works for each record type with a mark. The -1 for a null record turns "not found" into a value
// that can be compared like a mark.
template <class Record> int mark_of(Record* r) {
    return r ? r->mark : -1;
}

// The part look-up changes the text it is given, so a literal must be copied into a writable
// buffer first. Names longer than the buffer are cut off.
Part* part_named(const char* name) {
    char text[kNameSize];
    std::snprintf(text, sizeof text, "%s", name);
    return find_part(text);
}

// use_alpha builds a different kind of use per list: an equipment group staffed by ALPHA, an
// operation performed on ALPHA, or ALPHA as a component of BETA. The last one needs BETA to exist
// already, so both records must be added before it is called.
const ListKind kListKinds[] = {
    {"LABOR", edit_labor_group_list, [](const char* n) { add_labor_group(n, kMarkBase, ""); },
     [](const char* n) { return mark_of(find_labor_group(n)); },
     [] { add_equipment_group("LATHE", "ALPHA", kMarkBase, ""); }},
    {
        "EQUIPMENT",
        edit_equipment_group_list,
        [](const char* n) { add_equipment_group(n, "", kMarkBase, ""); },
        [](const char* n) { return mark_of(find_equipment_group(n)); },
        [] {
            char name[kNameSize] = "GEAR";
            add_operation_row("CUT", "ALPHA", add_part(name, kMarkBase, ""), kMarkBase, "");
        },
    },
    {"PART", edit_part_list,
     [](const char* n) {
         char name[kNameSize];
         std::snprintf(name, sizeof name, "%s", n);
         add_part(name, kMarkBase, "");
     },
     [](const char* n) { return mark_of(part_named(n)); },
     [] { add_component("ALPHA", part_named("BETA"), kMarkBase, ""); }},
};

class RowCommandTest : public ListScreensTest {
  protected:
    // The grid's names, as the screen holds them while its form waits for a key.
    std::vector<std::string> grid_names() const {
        // The running window may be a form nested inside the screen, so the loop climbs to the
        // outermost window, which owns the grid. With no window running the result is empty; the
        // function is therefore of use only inside a display.then callback.
        kit::Window* w = kit::desktop.running;
        while (w && w->parent())
            w = w->parent();
        std::vector<std::string> names;
        if (!w) return names;
        kit::Grid& g = screen_grid(*w);
        for (int r = 0; r < g.row_count(); ++r)
            names.push_back(row_name(g, r));
        return names;
    }
};

// Runs each of the six commands on each of the three lists, starting from ALPHA and BETA. Grid and
// model are read while the screen is open, because the test then leaves with Esc and expects the
// whole edit to be undone.
TEST_F(RowCommandTest, EachCommandMarksTheModelAndMirrorsItInTheGrid) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        int button; // buttons to the right of Add
        std::function<void(kit::HeadlessDisplay&)> dialog;
        Names grid;
        const char* name; // the record to look at, and its mark
        int mark;
        const char* gone; // no live record has this name
    };
    const Case cases[] = {
        {"Add",
         0,
         [](auto& d) {
             d.type("new");
             d.keys({tab, tab, enter});
         },
         {"ALPHA", "BETA", "NEW"},
         "NEW",
         kMarkAdded,
         nullptr},
        {"Add after -TOP- typed",
         0,
         [](auto& d) {
             // The leading blank and the small letters show that the entry is tidied before it is
             // recognised. -TOP- puts the new row first.
             d.type("new");
             d.key(tab);
             d.type(" -top-");
             d.keys({tab, enter});
         },
         {"NEW", "ALPHA", "BETA"},
         "NEW",
         kMarkAdded,
         nullptr},
        {"Add after ALPHA",
         0,
         [](auto& d) {
             d.type("new");
             d.key(tab);
             d.type("alpha");
             d.keys({tab, enter});
         },
         {"ALPHA", "NEW", "BETA"},
         "NEW",
         kMarkAdded,
         nullptr},
        {"Delete",
         1,
         [](auto& d) {
             d.type("beta");
             d.keys({tab, enter});
         },
         {"ALPHA"},
         "ALPHA",
         kMarkBase,
         "BETA"},
        {"Copy",
         2,
         [](auto& d) {
             // Source first, then the new name. The copy goes directly below its source, not to
             // the end, and is marked as added.
             d.type("alpha");
             d.key(tab);
             d.type("alpha2");
             d.keys({tab, enter});
         },
         {"ALPHA", "ALPHA2", "BETA"},
         "ALPHA2",
         kMarkAdded,
         nullptr},
        {"Rename",
         3,
         [](auto& d) {
             // A rename keeps the row's place and the kMarkBase of the record; only the name
             // differs, and ALPHA is no longer found.
             d.type("alpha");
             d.key(tab);
             d.type("gamma");
             d.keys({tab, enter});
         },
         {"GAMMA", "BETA"},
         "GAMMA",
         kMarkBase,
         "ALPHA"},
    };
    for (const ListKind& k : kListKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.word) + " " + c.what);
            clear_model();
            k.add("ALPHA");
            k.add("BETA");
            Names names;
            // -2 is neither a mark nor the -1 for "not found", so both checks fail if the callback
            // never runs.
            int mark = -2, gone = -2;
            display.key(up);
            for (int i = 0; i < c.button; ++i)
                display.key(kit::key::right);
            display.key(enter);
            c.dialog(display);
            display.key(esc); // the dialog comes back for the next command
            display.then([&] {
                names = grid_names();
                mark = k.mark(c.name);
                if (c.gone) gone = k.mark(c.gone);
            });
            display.key(esc);
            answers["confirm_leave_screen"] = 1;
            k.open();
            EXPECT_EQ(names, c.grid);
            EXPECT_EQ(mark, c.mark);
            if (c.gone) {
                EXPECT_EQ(gone, -1);
            }
            // rolled back
            EXPECT_EQ(k.mark("ALPHA"), kMarkBase);
            EXPECT_EQ(k.mark("BETA"), kMarkBase);
            // Whatever the command created is gone after the rollback: NEW, ALPHA2 and GAMMA give
            // -1. ALPHA, the name looked at in the Delete case, is a base record as before.
            EXPECT_EQ(k.mark(c.name), std::strcmp(c.name, "ALPHA") == 0 ? kMarkBase : -1);
        }
    }
}

// Deleting the last row leaves the grid with one blank row, because the question whether to close
// is answered No. The next Add has to fill that row.
TEST_F(RowCommandTest, TheBlankRowLeftByTheLastDeleteIsReused) {
    for (const ListKind& k : kListKinds) {
        SCOPED_TRACE(k.word);
        clear_model();
        k.add("ALPHA");
        std::vector<std::string> after_delete, after_add;
        answers["ask_yes_no"] = 0; // the list is empty: stay
        display.keys({up, kit::key::right, enter});
        display.type("alpha");
        display.keys({tab, enter, esc});
        display.then([&] { after_delete = grid_names(); });
        display.keys({kit::key::left, enter});
        display.type("new");
        display.keys({tab, tab, enter, esc});
        display.then([&] { after_add = grid_names(); });
        display.key(esc);
        answers["confirm_leave_screen"] = 1;
        k.open();
        // One row with an empty name, not zero rows. After the Add the grid must hold NEW alone; a
        // blank row above it would mean that the row was appended.
        EXPECT_EQ(after_delete, std::vector<std::string>{""});
        EXPECT_EQ(after_add, std::vector<std::string>{"NEW"});
        EXPECT_EQ(asked["ask_yes_no"], 1);
        asked.clear();
    }
}

// BETA is a second row, so the list does not become empty and the single yes/no question must be
// the warning about the use of ALPHA. After No the dialog is back, which takes one Esc, and the
// screen takes another.
TEST_F(RowCommandTest, DeletingAUsedRecordWarnsAndNoAsksForTheNameAgain) {
    for (const ListKind& k : kListKinds) {
        SCOPED_TRACE(k.word);
        clear_model();
        k.add("ALPHA");
        k.add("BETA");
        k.use_alpha();
        messages.clear();
        // Counts are kept per test, so they are cleared for each list; otherwise the second list
        // would start with the warning of the first.
        asked.clear();
        answers["ask_yes_no"] = 0;
        std::string dialog;
        display.keys({up, kit::key::right, enter});
        display.type("alpha");
        display.keys({tab, enter});
        display.then([&] { dialog = screen_text(); }); // the dialog again
        display.keys({esc, esc});
        answers["confirm_leave_screen"] = 1;
        k.open();
        EXPECT_EQ(asked["ask_yes_no"], 1);
        EXPECT_TRUE(holds(dialog, std::string("Delete ") + k.word));
        EXPECT_EQ(k.mark("ALPHA"), kMarkBase);
    }
}

// ---- Cancel Edits after a mix of every row command, for the labor and the part list

TEST_F(ListScreensTest, EveryMixOfRowCommandsIsRolledBackByteForByte) {
    // Describes a start model and the names its script needs. The deleted record has to be in use,
    // so that the rollback must also restore the references to it.
    struct Case {
        const char* what;
        std::function<void()> model;
        std::function<int()> open;
        std::function<int()> count;
        int rows;            // of the grid: Down leaves it from the first row after that many
        const char* copied;  // Copy source (a part copies its rows and components)
        const char* deleted; // a used record: its warning is answered Yes
    };
    const Case cases[] = {
        {"labor",
         [] {
             // The labor model is made in code: LATHE uses CREW, the group that is both copied and
             // deleted. Its MTTF of 0.5 is a value that rounded text would not keep.
             add_labor_group("CREW", kMarkBase, "")->number_in_group = 3;
             add_labor_group("FITTERS", kMarkBase, "");
             add_equipment_group("LATHE", "CREW", kMarkBase, "")->mttf = 0.5f;
         },
         edit_labor_group_list, count_labor_groups, 2, "crew", "crew"},
        {"parts",
         [this] {
             copy_golden("eval_bom.TXT", "bom.TXT");
             std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "bom.TXT");
             // A failed ASSERT leaves only this lambda, not the test around it.
             ASSERT_EQ(read_prn(), 1);
         },
         edit_part_list, count_parts, 3, "pump", "bolt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_model();
        c.model();
        Program.model_state = 1;
        const std::string before = model_bytes();
        answers["ask_yes_no"] = 1;
        answers["confirm_cancel_edits"] = 1;
        display.keys({up, up, tab});
        display.type("7");
        for (int r = 0; r < c.rows; ++r)
            display.key(down); // out of the grid onto Add
        display.key(enter);
        add_in_dialog("extra");
        display.key(esc);
        display.keys({kit::key::right, kit::key::right, enter}); // Copy
        // Unlike in the equipment test above, the source is typed over the proposed row, so an
        // original record is copied, along with whatever belongs to it.
        display.type(c.copied);
        display.key(tab);
        display.type("copied");
        display.keys({tab, enter, esc});
        display.keys({kit::key::right, enter}); // Rename the last row twice
        display.key(tab);
        display.type("extra3");
        display.keys({tab, enter, tab});
        display.type("extra4");
        display.keys({tab, enter, esc});
        display.keys({kit::key::left, kit::key::left, enter}); // Delete
        display.type(c.deleted);
        display.keys({tab, enter, esc});
        // With 2 labor rows this gives 2 + 2 - 1 = 3, with 3 parts 3 + 2 - 1 = 4. The two renames
        // do not change the count.
        display.then(
            [&] { EXPECT_EQ(c.count(), c.rows + 1) << "extra and the copy, less the deleted"; });
        display.keys({down, kit::key::right, enter}); // Cancel Edits
        c.open();
        // One question per pass, since the count is cleared at the end of the loop. It proves that
        // the script really deleted a record that others refer to.
        EXPECT_EQ(asked["ask_yes_no"], 1) << "the deleted record was in use";
        EXPECT_EQ(model_bytes(), before);
        asked.clear();
    }
}
} // namespace
} // namespace zor::test
