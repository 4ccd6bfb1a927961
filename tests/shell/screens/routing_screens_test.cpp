// The routing and assignment screens driven by scripted keys, their field functions, and a run
// whose data check leads to the faulty row.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/eval/evaluate.h"
#include "core/eval_model_builder.h"
#include "core/files/model_file.h"
#include "core/model/file_state.h"
#include "core/whatif/whatif_case.h"
#include "shell/base/button_codes.h"
#include "shell/base/field_classes.h"
#include "shell/screens/component_screen.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/name_dialogs.h"
#include "shell/screens/operation_dialogs.h"
#include "shell/screens/routing_screens.h"
#include "shell/screens/row_commands.h"
#include "shell/screens/screen_fields.h"
#include "shell/screens/screen_state.h"
#include "shell/shell_fixture.h"
#include "shell/startup.h"

namespace zor::test {
namespace {

// Renders the current model as text, so that a test can compare two calls as strings and notice a
// change in any record the writer prints, without comparing the lists field by field.
std::string model_text() {
    std::FILE* f = std::tmpfile();
    Files.output_file = f;
    // The writer takes its destination from the global Files.output_file, which is why the
    // temporary stream is hung in there for just this call and taken out again before the stream
    // is closed.
    write_model_text(' ', '"', kContentInputs);
    Files.output_file = nullptr;
    std::string text;
    // The same stream was just written, and C requires a repositioning call before switching from
    // writing to reading. It also brings the read position back to the first character.
    std::rewind(f);
    // The result of fgetc is held in an int, since EOF must stay distinct from each possible
    // character value.
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

// Fixture for these tests. The screens keep their state in globals (Screens, Program, Model), so
// one test's leavings would reach the next unless they are reset on both sides of it.
class RoutingScreenTest : public ShellTest {
  protected:
    // The base set-up runs first and the resets follow it; model_state is set last, after the
    // resets, so that they cannot undo it.
    void SetUp() override {
        ShellTest::SetUp();
        reset_screen_state();
        reset_run_state();
        Program.model_state = 1;
    }
    // Takes things down in the opposite order of SetUp: the screen state goes while the base
    // fixture is still standing.
    void TearDown() override {
        reset_screen_state();
        ShellTest::TearDown();
    }
};

// ---- The percent split, on a grid of key, partner and percent cells.

struct SplitRow {
    const char* key;
    const char* partner;
    // Percent loaded into the cell before the grid runs, or expected there afterwards. It need not
    // make the run add up to 100.
    double pct;
};

// One run of the percent split: the rows loaded, what is typed, and the full list of rows
// expected, whose count may differ because the split can add or drop a row.
struct SplitCase {
    const char* what;
    std::vector<SplitRow> rows;
    const char* typed; // into the first row's cell; "" leaves it as it is
    std::vector<SplitRow> after;
};

// Builds a bare grid with the real percent field class on its third column, so the split is tested
// without a screen or a model around it. The class does its work when the cursor leaves a percent
// cell.
std::unique_ptr<kit::Grid> split_grid(const std::vector<SplitRow>& rows) {
    std::vector<kit::GridColumn> c(3);
    c[0].col = 0, c[0].width = 8, c[0].cls = &kit::display_string_class;
    c[1].col = 10, c[1].width = 8;
    // The name and the range text go with the percent column. The range from 0 to 100 is what
    // PercentOutsideItsRangeStaysInTheCell runs into with 120.
    c[2].name = "nassign", c[2].col = 20, c[2].width = 6, c[2].cls = &percent_split_field_class;
    c[2].type = kit::CellType::float64, c[2].values = "(0.0,100.0)";
    auto g = std::make_unique<kit::Grid>(kit::Menu{}, std::move(c), 6);
    for (const SplitRow& r : rows) {
        const int row = g->append_row();
        g->set_text(0, row, r.key);
        g->set_text(1, row, r.partner);
        g->set_precise(2, row, r.pct);
    }
    return g;
}

TEST_F(RoutingScreenTest, PercentSplitKeepsTheRunAtAHundred) {
    // The sums show the rule. 50 + 30 leaves 20, which the empty partner takes to become 50. 60 +
    // 30 with two named partners puts the missing 10 in a new row between them. 70 + 50 is 20
    // over, so the partner drops to 30. 100 + 10 leaves nothing for the partner and its row goes.
    // 60 + 39.95 is close enough to 100 to stay.
    const SplitCase cases[] = {
        {"second empty takes the rest",
         {{"A", "M", 60}, {"A", "", 30}},
         "50",
         {{"A", "M", 50}, {"A", "", 50}}},
        {"both with equipment: a new row",
         {{"A", "M", 60}, {"A", "N", 30}},
         "",
         {{"A", "M", 60}, {"A", "", 10}, {"A", "N", 30}}},
        {"over: the partner shrinks",
         {{"A", "M", 70}, {"A", "", 50}},
         "",
         {{"A", "M", 70}, {"A", "", 30}}},
        {"over: the partner goes", {{"A", "M", 100}, {"A", "", 10}}, "", {{"A", "M", 100}}},
        {"99.95 is left alone",
         {{"A", "M", 60}, {"A", "N", 39.95}},
         "",
         {{"A", "M", 60}, {"A", "N", 39.95}}},
        {"another key is not summed",
         {{"A", "M", 100}, {"B", "", 10}},
         "",
         {{"A", "M", 100}, {"B", "", 10}}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = split_grid(c.rows);
        // The cursor starts on the first row's percent, because leaving that cell is what sets off
        // the split. Down leaves it and Esc then ends the grid's loop.
        g->set_cursor(2, 0);
        if (*c.typed) display.type(c.typed);
        display.keys({kit::key::down, kit::key::esc});
        g->run();
        // An ASSERT and not an EXPECT: the loop below indexes c.after by grid row, and a surplus
        // row would read past the end of the vector.
        ASSERT_EQ(g->row_count(), static_cast<int>(c.after.size()));
        for (int r = 0; r < g->row_count(); ++r) {
            EXPECT_EQ(row_cell_name(*g, 0, r), c.after[r].key);
            EXPECT_EQ(row_cell_name(*g, 1, r), c.after[r].partner);
            EXPECT_NEAR(g->precise(2, r), c.after[r].pct, 1e-4) << "row " << r;
        }
        // Rows may have been inserted or deleted under the cursor, so it must still point at a row
        // that exists. In the case where the partner goes, one row is left and 0 is the sole valid
        // position.
        EXPECT_GE(g->cursor_row(), 0);
        EXPECT_LT(g->cursor_row(), g->row_count());
        // The busy mark must be back at 0 once the grid has ended, also after the cases that
        // changed other rows while the split was at work.
        EXPECT_EQ(Screens.percent_split_busy, 0);
    }
}

// 120 lies above the column's upper limit of 100, so Down is refused and the cursor stays on row
// 0. The split must not act on the rejected value: the partner keeps its 40.
TEST_F(RoutingScreenTest, PercentOutsideItsRangeStaysInTheCell) {
    auto g = split_grid({{"A", "M", 60}, {"A", "", 40}});
    g->set_cursor(2, 0);
    display.type("120").keys({kit::key::down, kit::key::esc});
    g->run();
    EXPECT_EQ(g->cursor_row(), 0);
    EXPECT_NEAR(g->precise(2, 1), 40, 1e-6);
}

// ---- The routing screen

TEST_F(RoutingScreenTest, OperationsWithoutRoutingGetARowEachAndCloseWantsEveryTo) {
    // A new part already has its DOCK, STOCK and SCRAP rows. DRILL and PAINT are added with a
    // blank equipment name and without routing steps, so the screen has to supply their rows
    // itself.
    Part* p = part("GEAR");
    op(p, "DRILL", " ");
    op(p, "PAINT", " ");
    // Taken before the screen opens, because the screen adds rows of its own and the cancel has to
    // leave no trace of them.
    const std::string before = model_text();
    // Scripted reply to the question asked on leaving a screen; 1 lets the cancel go through.
    answers["confirm_leave_screen"] = 1;
    std::string shown;
    // A then step runs when the script reaches it, between two keys. Placed first, it sees the
    // screen as it stands before any input.
    display.then([&] { shown = screen_text(); });
    display.key(kit::key::enter); // <Close> with every TO empty
    display.key(kit::key::esc);
    routing_screen(p);
    EXPECT_TRUE(holds(shown, "ROUTING STRUCTURE FOR PART GEAR"));
    EXPECT_TRUE(holds(shown, "DOCK"));
    EXPECT_TRUE(holds(shown, "DRILL"));
    EXPECT_TRUE(holds(shown, "PAINT"));
    // The refusal names DOCK, whose TO is empty like the others, and comes once for the single
    // Close.
    EXPECT_EQ(messages_containing("ERROR: #(61) \n One routing from operation DOCK"), 1);
    EXPECT_EQ(zor::Run.error_column, kErrorNone); // the cancel
    EXPECT_EQ(model_text(), before);
    // The part being edited is a global that the screen holds only while it is open; a pointer
    // left behind could outlast the part.
    EXPECT_EQ(Screens.edited_part, nullptr);
}

// Leaving a TO cell that names an unknown operation creates that operation at once, before Close.
// Leaving it a second time must find the operation there, and a cancel must take it out again.
TEST_F(RoutingScreenTest, ToCellCreatesItsOperationOnceAndCancelRemovesIt) {
    Part* p = part("GEAR");
    const std::string before = model_text();
    answers["confirm_leave_screen"] = 1;
    int rows_after_first = 0;
    // one step: the cursor starts in the grid, on DOCK's FROM
    display.key(kit::key::tab).type("WELD").key(kit::key::tab);
    // Counted from inside the script, while the screen is still open; after routing_screen returns
    // the cancel has already removed the new row.
    display.then([&] { rows_after_first = count_operation_rows(p); });
    display.key(kit::key::shift_tab).key(kit::key::tab); // leaving again with the same name
    display.then([&] {
        EXPECT_EQ(count_operation_rows(p), rows_after_first);
        EXPECT_TRUE(holds(screen_text(), "WELD"));
    });
    display.key(kit::key::esc);
    routing_screen(p);
    // DOCK, STOCK and SCRAP come with the part and WELD makes four.
    EXPECT_EQ(rows_after_first, 4);
    EXPECT_EQ(model_text(), before);
}

// Typing in the row the TO cell's new operation brought is kept: WELD's own TO.
TEST_F(RoutingScreenTest, TypingInTheNewOperationsRowIsKept) {
    // Down from the TO cell that received WELD lands in the TO of the row WELD just brought, so
    // STOCK is typed into a row that did not exist a key earlier.
    Part* p = part("GEAR");
    display.key(kit::key::tab).type("WELD").key(kit::key::down).type("STOCK").key(kit::key::tab);
    bool weld_to_stock = false;
    display.then([&] {
        // Looks through the 25 screen lines for one that holds both names. Finding them on
        // separate lines would not show that STOCK belongs to WELD.
        for (int r = 0; r < 25; ++r)
            weld_to_stock = weld_to_stock || (holds(row(r), "WELD") && holds(row(r), "STOCK"));
    });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc);
    routing_screen(p);
    EXPECT_TRUE(weld_to_stock);
}

// Follows the way from the chooser into the routing screen. The picked text is padded for display,
// so the part has to be found from it without the blank.
TEST_F(RoutingScreenTest, ChoosePartOpensThePickedPartsRoutingScreen) {
    part("A");
    part("ABCDEFGHIJKLMNOPQRS"); // 19 characters: shown right-aligned in 20 with one blank
    std::string chooser, routing;
    display.then([&] { chooser = screen_text(); });
    // Down moves from A to the second part, and Enter opens it.
    display.keys({kit::key::down, kit::key::enter});
    display.then([&] { routing = screen_text(); });
    answers["confirm_leave_screen"] = 1;
    // Two screens are open by now: the first Esc cancels the routing screen and returns to the
    // chooser, the second leaves the chooser.
    display.keys({kit::key::esc, kit::key::esc});
    choose_part_for_operations();
    EXPECT_TRUE(holds(chooser, "Choose Part"));
    EXPECT_TRUE(holds(chooser, "< Close >"));
    EXPECT_TRUE(holds(routing, "ROUTING STRUCTURE FOR PART ABCDEFGHIJKLMNOPQRS")) << routing;
    EXPECT_EQ(messages_containing("INTERNAL ERROR"), 0);
}

// With an empty part list the function gives its message and returns without waiting for a key, so
// none is scripted.
TEST_F(RoutingScreenTest, ChoosePartWithoutPartsSaysSo) {
    choose_part_for_operations();
    EXPECT_EQ(messages_containing("No part has been added yet."), 1);
}

// Removing the operations also removes the routing between them, while the three reserved rows
// stay in their order. The function returns 1 when it deleted and 0 when the user refused.
TEST_F(RoutingScreenTest, DeleteAllLeavesDockStockAndScrap) {
    Part* p = part("GEAR");
    equipment("MILL");
    op(p, "DRILL", "MILL");
    op(p, "PAINT", "MILL");
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "PAINT");
    step(p, "PAINT", "STOCK");
    answers["ask_continue_cancel"] = 1;
    ASSERT_EQ(delete_all_operations(p), 1);
    EXPECT_EQ(asked["ask_continue_cancel"], 1);
    EXPECT_EQ(count_routing_steps(p), 0);
    std::vector<std::string> left;
    // The list can still hold rows that are marked as gone, so the mark decides what counts as
    // left and not mere presence in the chain.
    for (OpAssignment* r = p->ops; r; r = r->next)
        if (is_live_mark(r->mark)) left.emplace_back(r->name);
    EXPECT_EQ(left, (std::vector<std::string>{"DOCK", "STOCK", "SCRAP"}));

    // refused: nothing goes
    Part* q = part("BOLT");
    op(q, "TURN", "MILL");
    // The same question is now answered with 0, and TURN must still be found.
    answers["ask_continue_cancel"] = 0;
    EXPECT_EQ(delete_all_operations(q), 0);
    EXPECT_NE(find_operation_row("TURN", q), nullptr);
}

// A percent loaded from a file: 100.05 passes the Close check, 100.2 gives #(62) and keeps the
// screen open.
TEST_F(RoutingScreenTest, CloseRefusesAPercentBeyondItsTolerance) {
    struct Case {
        float pct;
        bool refused;
    };
    for (const Case c : {Case{100.05f, false}, Case{100.2f, true}}) {
        SCOPED_TRACE(c.pct);
        // Both passes share one fixture, so the messages, the model and the list heads are cleared
        // by hand. Otherwise GEAR would be added twice and the message counts would add up over
        // the passes.
        messages.clear();
        clear_model();
        reset_list_heads();
        Part* p = part("GEAR", 1, 1);
        equipment("MILL");
        op(p, "DRILL", "MILL", 100, {1, 1, 0, 0});
        step(p, "DOCK", "DRILL", c.pct);
        step(p, "DRILL", "STOCK");
        answers["confirm_leave_screen"] = 1;
        display.key(kit::key::enter); // <Close>
        // A refused Close leaves the screen waiting for input, so that pass needs one more key to
        // get out. In the passing case this key would be left over.
        if (c.refused) display.key(kit::key::esc);
        routing_screen(p);
        EXPECT_EQ(messages_containing("ERROR: #(62)"), c.refused ? 1 : 0);
        // The stored percent is the loaded one in both passes: the accepted Close does not round
        // 100.05 to 100, and the refused one ends in a cancel.
        EXPECT_NEAR(find_routing_from("DOCK", p)->pct_following, c.pct, 1e-4);
    }
}

// A Close whose check finds a fault opens the screen again on it until the check passes.
TEST_F(RoutingScreenTest, TheCheckAfterCloseReopensTheScreenUntilMended) {
    Part* p = part("GEAR", 1, 1);
    equipment("MILL");
    // The blank equipment name is the fault: the routing itself is complete, so the Close is
    // accepted and it is the check afterwards that objects.
    OpAssignment* drill = op(p, "DRILL", " ", 100, {1, 1, 0, 0});
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "STOCK");
    int routing_screens = 0;
    display.key(kit::key::enter); // <Close>: #(42), and the assignment screen at once
    std::string assignment;
    display.then([&] { assignment = screen_text(); });
    // MILL goes straight into the cell where the cursor waits, since the check placed it on the
    // faulty row. The keys after it leave the cell and close the screen.
    display.type("MILL").keys({kit::key::down, kit::key::down, kit::key::enter});
    display.then([&] {
        ++routing_screens;
        EXPECT_TRUE(holds(screen_text(), "ROUTING STRUCTURE FOR PART GEAR"));
    });
    // The routing screen has come back with the cursor to the right of its Close button, hence the
    // two steps to the left.
    display.keys({kit::key::left, kit::key::left, kit::key::enter}); // <Close> again
    routing_screen(p);
    EXPECT_EQ(messages_containing("ERROR: #(42)"), 1);
    EXPECT_TRUE(holds(assignment, "OPERATION ASSIGNMENTS FOR PART GEAR"));
    EXPECT_EQ(routing_screens, 1);
    EXPECT_EQ(drill->equipment, find_equipment_group("MILL"));
    // The mending took place outside a run, so it must not leave a restart request that a later
    // evaluation could pick up.
    EXPECT_NE(Program.run.run_status, kRunRestart);
}

// Same fault as in the test before, but both screens are cancelled. The loop has to stop there,
// although the fault is still in the model, and not open the screen again.
TEST_F(RoutingScreenTest, TheMendLoopEndsWhenTheUserCancels) {
    Part* p = part("GEAR", 1, 1);
    equipment("MILL");
    OpAssignment* drill = op(p, "DRILL", " ", 100, {1, 1, 0, 0});
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "STOCK");
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::enter);               // <Close>: #(42)
    display.type("MILL").keys({kit::key::esc}); // the assignment screen, cancelled
    display.key(kit::key::esc);                 // and the routing screen
    routing_screen(p);
    EXPECT_EQ(messages_containing("ERROR: #(42)"), 1);
    // The first record of the equipment list stands for no equipment. It is what an operation made
    // with a blank name points to, so this says that MILL was not kept.
    EXPECT_EQ(drill->equipment, Model.equipment_groups);
    EXPECT_EQ(Program.run.run_status, kRunCancel);
}

// WELD typed into a TO cell: its row, with an empty TO and 100 %, comes after the rows leaving
// the same FROM.
TEST_F(RoutingScreenTest, TheNewOperationsRowFollowsTheRowsLeavingItsFrom) {
    // DOCK starts with 50 to DRILL and 50 to an empty TO. WELD is typed into the empty one, keeps
    // that row's 50, and gets its own row behind both DOCK rows and ahead of DRILL's.
    Part* p = part("GEAR");
    equipment("MILL");
    op(p, "DRILL", "MILL");
    step(p, "DOCK", "DRILL", 50);
    step(p, "DOCK", " ", 50);
    step(p, "DRILL", "STOCK");
    std::vector<std::string> rows;
    // Up twice enters the grid from the button line, Down goes to DOCK's second row and Tab to its
    // TO.
    display.keys({kit::key::up, kit::key::up, kit::key::down, kit::key::tab}).type("WELD");
    display.key(kit::key::tab);
    display.then([&] {
        for (int r = 4; r < 8; ++r)
            rows.push_back(row(r).substr(0, 44));
    });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc);
    routing_screen(p);
    // The comparisons below index rows 0 to 3, so the test stops here if the capture step did not
    // fill them.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(holds(rows[0], "DOCK          DRILL            50.0"));
    EXPECT_TRUE(holds(rows[1], "DOCK          WELD             50.0"));
    EXPECT_TRUE(holds(rows[2], "WELD                          100.0")) << rows[2];
    EXPECT_TRUE(holds(rows[3], "DRILL         STOCK           100.0"));
}

// A step from an operation to itself that keeps some pieces is a rework loop the run solves.
TEST_F(RoutingScreenTest, APartialSelfLoopIsAReworkLoop) {
    // DRILL sends 10 % back to itself and 90 % on to STOCK, so its branches add up to 100 and a
    // piece passes it 1 / 0.9 = 1.11 times on average. At 100 % nothing would ever leave, which is
    // the fault #(69) in kRunFaults.
    Part* p = part("GEAR", 1, 1);
    equipment("MILL");
    op(p, "DRILL", "MILL", 100, {0.1f, 0.1f, 0, 0});
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "DRILL", 10);
    step(p, "DRILL", "STOCK", 90);
    expect_script_used = false;
    evaluate_model();
    // The streamed text is evaluated only when the check fails, and it fails only if some message
    // was given, so messages[0] exists whenever it is read.
    EXPECT_EQ(messages_containing("ERROR"), 0) << messages[0];
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 1);
}

// The operation picker's <Add> only hands the name back: the TO cell's exit makes the operation.
TEST_F(RoutingScreenTest, TheOperationPickersAddCreatesNothing) {
    Part* gear = part("GEAR");
    op(gear, "DRILL", " ");
    // The picker is called here without the routing screen that would set the edited part, so the
    // test sets it and clears it again afterwards.
    Screens.edited_part = gear;
    const int rows = count_operation_rows(gear);
    // The buffer is input and output at once: it offers WELD, which GEAR does not have, and Add
    // returns it with the result 1. The last two checks show that no operation row came of it.
    char name[kNameSize] = "WELD";
    std::string shown;
    display.then([&] { shown = screen_text(); });
    display.key(kit::key::enter); // the cursor on <Add>
    const int picked = pick_name_from_list("listoper", name);
    Screens.edited_part = nullptr;
    EXPECT_TRUE(holds(shown, "Operation List")) << shown;
    EXPECT_EQ(picked, 1);
    EXPECT_STREQ(name, "WELD");
    EXPECT_EQ(count_operation_rows(gear), rows);
    EXPECT_EQ(find_operation_row("WELD", gear), nullptr);
}

// ---- The run

// Cancel Run in the routing screen after the nested Restart Run puts back what the nested
// assignment Close wrote.
TEST_F(RoutingScreenTest, NoEquipmentLeadsToTheAssignmentScreenAndCancelRunRestoresIt) {
    // The run finds DRILL without equipment and opens the assignment screen inside the routing
    // screen. Restart Run there stores MILL, and the later cancel one level up has to undo a
    // change that was already in the model.
    Part* p = part("GEAR", 10, 1);
    equipment("MILL");
    OpAssignment* drill = op(p, "DRILL", " ", 100, {1, 1, 0, 0});
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "STOCK");
    std::string cell;
    display.then([&] { cell = screen_text(); });
    display.type("MILL");
    // Enter moves on from cell to cell, and six of them take the cursor from the equipment cell to
    // the button.
    for (int i = 0; i < 6; ++i)
        display.key(kit::key::enter);
    display.key(kit::key::enter); // < Restart Run >
    EquipmentGroup* stored = nullptr;
    // Read between the two screens, the one moment at which the nested change is stored and not
    // yet undone.
    display.then([&] { stored = drill->equipment; });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc); // the routing screen: cancel the run
    evaluate_model();
    EXPECT_EQ(messages_containing("ERROR: #(42)"), 1);
    EXPECT_TRUE(holds(cell, "OPERATION ASSIGNMENTS FOR PART GEAR"));
    EXPECT_TRUE(holds(cell, "< Restart Run >"));
    EXPECT_EQ(stored, find_equipment_group("MILL"));
    // Back to the list's first record, which means no equipment, as before the run.
    EXPECT_EQ(drill->equipment, Model.equipment_groups);
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 0);
    // A cancelled run must still clear this flag, or the screens would go on showing the run's
    // buttons.
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

// DOCK sends on only 50 %, which the run reports as #(74). The screen then carries the run's two
// buttons in place of those that insert and delete rows.
TEST_F(RoutingScreenTest, RoutingFaultOfTheRunOpensTheRoutingScreenAndCancelRunStops) {
    Part* p = part("GEAR", 10, 1);
    equipment("MILL");
    op(p, "DRILL", "MILL", 100, {1, 1, 0, 0});
    step(p, "DOCK", "DRILL", 50);
    step(p, "DRILL", "STOCK");
    std::string shown;
    display.then([&] { shown = screen_text(); });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc);
    evaluate_model();
    EXPECT_EQ(messages_containing("ERROR: #(74)"), 1);
    EXPECT_TRUE(holds(shown, "< Restart Run >"));
    EXPECT_TRUE(holds(shown, "< Cancel Run >"));
    EXPECT_FALSE(holds(shown, "<Insert>"));
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 0);
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

// Every data fault of a run opens its screen with the run's buttons; Esc there cancels the run.
struct RunFault {
    const char* what;
    // Puts one fault into a model that is otherwise sound. A plain function pointer is enough
    // because the lambdas capture nothing and get what they change as arguments.
    void (*make)(Part* gear, OpAssignment* drill, EquipmentGroup* mill);
    // Searched for as part of a message, which is why some entries stop before the closing bracket
    // of the number.
    const char* message;
    // Title text that tells which screen the fault opened.
    const char* screen;
};

// Each entry breaks one rule of the model built in the test: a transfer batch of 5 against a GEAR
// made with 1 and 1, an MTTF of 0, a labor time of 3 against equipment times of 1, or shares of 50
// % with no partner. Sending DRILL's whole output to SCRAP leaves nothing for STOCK, and sending
// it to DRILL itself never lets a piece go.
const RunFault kRunFaults[] = {
    {"transfer batch over the lot",
     [](Part* g, OpAssignment*, EquipmentGroup*) { g->transfer_lot_size = 5; }, "ERROR: #(56)",
     "PART LIST"},
    {"MTTF too small", [](Part*, OpAssignment*, EquipmentGroup* m) { m->mttf = 0; }, "ERROR: #(41)",
     "EQUIPMENT GROUP LIST"},
    {"labor over the equipment",
     [](Part*, OpAssignment* d, EquipmentGroup*) { d->labor_run_time = 3; }, "ERROR: #(70)",
     "OPERATION ASSIGNMENTS FOR PART GEAR"},
    {"no equipment",
     [](Part*, OpAssignment* d, EquipmentGroup*) { d->equipment = Model.equipment_groups; },
     "ERROR: #(42)", "OPERATION ASSIGNMENTS FOR PART GEAR"},
    {"assigned 50 %", [](Part*, OpAssignment* d, EquipmentGroup*) { d->pct_assigned = 50; },
     "ERROR: #(75", "OPERATION ASSIGNMENTS FOR PART GEAR"},
    {"DOCK routes 50 %",
     [](Part* g, OpAssignment*, EquipmentGroup*) {
         find_routing_from("DOCK", g)->pct_following = 50;
     },
     "ERROR: #(74)", "ROUTING STRUCTURE FOR PART GEAR"},
    {"DRILL routes 50 %",
     [](Part* g, OpAssignment*, EquipmentGroup*) {
         find_routing_from("DRILL", g)->pct_following = 50;
     },
     "ERROR: #(76", "ROUTING STRUCTURE FOR PART GEAR"},
    {"all to SCRAP",
     [](Part* g, OpAssignment*, EquipmentGroup*) {
         find_routing_from("DRILL", g)->to = find_operation_row("SCRAP", g);
     },
     "ERROR: #(77)", "ROUTING STRUCTURE FOR PART GEAR"},
    {"a loop that takes all",
     [](Part* g, OpAssignment* d, EquipmentGroup*) { find_routing_from("DRILL", g)->to = d; },
     "ERROR: #(69)", "ROUTING STRUCTURE FOR PART GEAR"},
};

// Builds the same small model for each entry, spoils it, runs it and cancels at the screen that
// opens. The run may neither finish nor alter the model.
TEST_F(RoutingScreenTest, EachFaultOfTheRunOpensItsScreenAndEscCancelsTheRun) {
    for (const RunFault& c : kRunFaults) {
        SCOPED_TRACE(c.what);
        messages.clear();
        clear_model();
        reset_list_heads();
        // The pass before ended with a cancelled run, so the run state and the run record are put
        // back too. The status check at the end would otherwise see the old cancel.
        reset_run_state();
        Program.run = {};
        LaborGroup* workers = labor("WORKERS", 1);
        EquipmentGroup* mill = equipment("MILL");
        // MILL gets a labor group so that the labor time set by one of the faults belongs to an
        // operation that has workers.
        mill->labor = workers;
        Part* gear = part("GEAR", 1, 1);
        OpAssignment* drill = op(gear, "DRILL", "MILL", 100, {1, 1, 0, 0});
        step(gear, "DOCK", "DRILL");
        step(gear, "DRILL", "STOCK");
        c.make(gear, drill, mill);
        // Taken after the fault is put in: the cancel must bring back the faulty model as it was,
        // not a mended one.
        const std::string before = model_text();
        std::string shown;
        display.then([&] { shown = screen_text(); });
        answers["confirm_leave_screen"] = 1;
        display.key(kit::key::esc);
        evaluate_model();
        EXPECT_EQ(messages_containing(c.message), 1);
        EXPECT_TRUE(holds(shown, c.screen)) << shown;
        EXPECT_TRUE(holds(shown, "< Restart Run >"));
        EXPECT_TRUE(holds(shown, "< Cancel Run >"));
        // Left without its closing bracket, the text covers both <Delete> of the routing screen
        // and <Delete Alt. Equip> of the assignment screen.
        EXPECT_FALSE(holds(shown, "<Delete"));
        EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 0);
        EXPECT_EQ(Program.run.run_in_progress, 0);
        EXPECT_EQ(Program.run.run_status, kRunCancel);
        EXPECT_EQ(model_text(), before);
    }
}

// Restart Run writes the mended routing and the run goes on to its end.
TEST_F(RoutingScreenTest, RestartRunAfterMendingTheRoutingCompletesTheRun) {
    // DOCK's 50 % is the one fault, and the short times of 0.1 let the mended model run through to
    // its end.
    Part* p = part("GEAR", 1, 1);
    equipment("MILL");
    op(p, "DRILL", "MILL", 100, {0.1f, 0.1f, 0, 0});
    step(p, "DOCK", "DRILL", 50);
    step(p, "DRILL", "STOCK");
    // the cursor is in DOCK's TO: on to its %, 100, and down past the last row to Restart Run
    display.key(kit::key::tab).type("100").keys({kit::key::down, kit::key::down, kit::key::enter});
    evaluate_model();
    EXPECT_EQ(messages_containing("ERROR: #(74)"), 1);
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 1);
    // The typed 100 is in the model itself and was not just used for the run.
    EXPECT_NEAR(find_routing_from("DOCK", p)->pct_following, 100, 1e-6);
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

// After the nested 10-row assignment screen the routing grid still pages by its 12 rows.
TEST_F(RoutingScreenTest, TheRoutingGridPagesByTwelveAfterTheAssignmentScreen) {
    // Thirty operations in one chain give more rows than either grid can show, so that paging can
    // be seen.
    Part* gear = part("GEAR");
    equipment("MILL");
    char name[kNameSize], next[kNameSize];
    for (int i = 0; i < 30; ++i) {
        std::snprintf(name, sizeof name, "OP%02d", i);
        op(gear, name, "MILL");
    }
    step(gear, "DOCK", "OP00");
    for (int i = 0; i < 30; ++i) {
        std::snprintf(name, sizeof name, "OP%02d", i);
        std::snprintf(next, sizeof next, "OP%02d", i + 1);
        // The chain ends with OP29, whose successor would be OP30. No such operation exists, so
        // the last step goes to STOCK.
        step(gear, name, i + 1 < 30 ? next : "STOCK");
    }
    // <Operation Assignments>, its <Close>, then up into the grid and one page down
    display.keys({kit::key::right, kit::key::right, kit::key::enter, kit::key::enter});
    display.keys({kit::key::up, kit::key::up, kit::key::pgdn});
    std::string first_row;
    display.then([&] { first_row = row(4); });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc);
    routing_screen(gear);
    // Row 0 is DOCK and row n is the operation numbered n - 1, so a page of 12 brings OP11 to the
    // top. Had the page size of 10 been left over from the nested screen, OP09 would stand there.
    EXPECT_TRUE(holds(first_row, "OP11")) << first_row; // row 12 shown first
}

// Restart Run in the nested assignment screen, then Close in the routing screen: the run ends.
TEST_F(RoutingScreenTest, CloseAfterANestedRestartRunCompletesTheRun) {
    // Restart Run in the nested screen does not start the run by itself. Control returns to the
    // routing screen, and its Close lets the evaluation go on with MILL in place.
    Part* p = part("GEAR", 1, 1);
    equipment("MILL");
    OpAssignment* drill = op(p, "DRILL", " ", 100, {0.1f, 0.1f, 0, 0});
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "STOCK");
    // the assignment screen opens at once with the cursor on DRILL's equipment
    display.type("MILL").keys({kit::key::down, kit::key::enter});    // < Restart Run >
    display.keys({kit::key::left, kit::key::left, kit::key::enter}); // the routing <Close>
    evaluate_model();
    EXPECT_EQ(messages_containing("ERROR: #(42)"), 1);
    EXPECT_EQ(drill->equipment, find_equipment_group("MILL"));
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 1);
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

// What the nested assignment screen's Close wrote stays after the routing screen's Close and
// goes on its cancel.
TEST_F(RoutingScreenTest, AssignmentChangesFollowTheRoutingScreensEnd) {
    // Both endings start from a fresh model and send the same keys up to the nested Close. They
    // differ in how the routing screen is left, and that decides whether the 9 stays.
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "Close" : "cancel");
        clear_model();
        reset_list_heads();
        Part* gear = part("GEAR", 1, 1);
        equipment("MILL");
        OpAssignment* drill = op(gear, "DRILL", "MILL", 100, {0.1f, 0.1f, 0, 0});
        step(gear, "DOCK", "DRILL");
        step(gear, "DRILL", "STOCK");
        const std::string before = model_text();
        // <Operation Assignments>; into its grid, DRILL's set-up 9, its <Close>
        display.keys({kit::key::right, kit::key::right, kit::key::enter});
        display.keys({kit::key::up, kit::key::up, kit::key::tab, kit::key::tab, kit::key::tab});
        // Tab leaves the cell so that the 9 is taken over before the click on the nested screen's
        // Close button.
        display.type("9").key(kit::key::tab).click(22, 3);
        answers["confirm_leave_screen"] = 1;
        if (close)
            display.keys({kit::key::left, kit::key::left, kit::key::enter});
        else
            display.key(kit::key::esc);
        routing_screen(gear);
        if (close) {
            EXPECT_FLOAT_EQ(drill->equip_setup_time, 9);
        } else {
            // The nested Close had already stored the 9, so the routing screen's cancel has to
            // reach back beyond its own changes.
            EXPECT_FLOAT_EQ(drill->equip_setup_time, 0.1f);
            EXPECT_EQ(model_text(), before);
        }
    }
}

// DRILL stands in the list twice, once on MILL and once on LATHE with 50 % each. The row deleted
// in the nested screen must come back with its percent, which the text comparison at the end
// covers.
TEST_F(RoutingScreenTest, ADeletedAlternativeReturnsOnTheRoutingScreensCancel) {
    Part* gear = part("GEAR", 1, 1);
    equipment("MILL");
    equipment("LATHE");
    op(gear, "DRILL", "MILL", 50, {0.1f, 0.1f, 0, 0});
    op(gear, "DRILL", "LATHE", 50, {0.1f, 0.1f, 0, 0});
    step(gear, "DOCK", "DRILL");
    step(gear, "DRILL", "STOCK");
    const std::string before = model_text();
    int rows_in_between = 0;
    // <Operation Assignments>; <Delete Alt. Equip> DRILL - LATHE; its <Close>; the routing cancel
    display.keys({kit::key::right, kit::key::right, kit::key::enter});
    display.keys({kit::key::up, kit::key::right, kit::key::enter});
    display.type("DRILL").key(kit::key::tab).type("LATHE").keys({kit::key::tab, kit::key::enter});
    display.click(22, 3);
    // Counted after the nested Close and before the cancel, to show that the deletion did reach
    // the model in between.
    display.then([&] { rows_in_between = count_operation_rows(gear); });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc);
    routing_screen(gear);
    EXPECT_EQ(rows_in_between, 4); // DOCK, STOCK, SCRAP and DRILL on MILL
    EXPECT_EQ(model_text(), before);
}

// ---- What-if cases: no row buttons, the changes recorded on Close and dropped on cancel

TEST_F(RoutingScreenTest, InAWhatIfCaseTheRoutingChangesAreRecordedOrDropped) {
    // Sets DRILL's 60 / 40 split to 50 / 50 while a what-if case is active. Close changes the
    // routing and leaves an entry in the case; cancel leaves both as they were.
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "Close" : "cancel");
        clear_model();
        reset_list_heads();
        reset_whatif_state();
        Part* gear = part("GEAR", 1, 1);
        equipment("MILL");
        op(gear, "DRILL", "MILL", 100, {0.1f, 0.1f, 0, 0});
        op(gear, "PAINT", "MILL", 100, {0.1f, 0.1f, 0, 0});
        step(gear, "DOCK", "DRILL");
        step(gear, "DRILL", "PAINT", 60);
        step(gear, "DRILL", "STOCK", 40);
        step(gear, "PAINT", "STOCK");
        WhatIfCase* c = allocate_whatif_case();
        std::snprintf(c->name, sizeof c->name, "%s", "MORE");
        append_whatif_case(c);
        // The case has to be current and the mode switched on before the screen opens, since that
        // is when the screen chooses its buttons.
        WhatIf.current_case = c;
        Program.whatif_mode = 1;
        std::string shown;
        display.then([&] { shown = screen_text(); });
        // into the grid, DRILL's two rows 50 each
        display.keys({kit::key::up, kit::key::up, kit::key::down, kit::key::tab, kit::key::tab});
        display.type("50").key(kit::key::down).type("50").key(kit::key::tab);
        answers["confirm_leave_screen"] = 1;
        // The cursor is still in the grid after the last Tab, so the button is clicked and not
        // reached by keys.
        if (close)
            display.click(22, 3);
        else
            display.key(kit::key::esc);
        routing_screen(gear);
        EXPECT_FALSE(holds(shown, "<Delete>"));
        EXPECT_FALSE(holds(shown, "<Insert>"));
        // Collected in list order: DOCK's step, DRILL's two, then PAINT's. The comparison thus
        // also shows that the steps kept their places.
        std::vector<float> pcts;
        for (RoutingStep* st = gear->routing; st; st = st->next)
            pcts.push_back(st->pct_following);
        // The outer parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as separators between the macro's arguments.
        EXPECT_EQ(pcts, (close ? std::vector<float>{100, 50, 50, 100}
                               : std::vector<float>{100, 60, 40, 100}));
        // The case holds entries exactly when the screen was closed; a cancel must not leave even
        // an empty change behind.
        EXPECT_EQ(c->items != nullptr, close);
        EXPECT_EQ(messages_containing("ERROR"), 0) << (messages.empty() ? "" : messages[0]);
        // Mode and current case are globals, so they are taken back here, before the next pass
        // clears the model.
        Program.whatif_mode = 0;
        WhatIf.current_case = nullptr;
        reset_whatif_state();
    }
}

// ---- The operation dialog of the routing screen's row buttons

// FROM and TO of GEAR's routing: DOCK - DRILL, DRILL - PAINT, DRILL - STOCK, PAINT - STOCK.
std::unique_ptr<kit::Grid> routing_rows_grid() {
    std::vector<kit::GridColumn> c(2);
    c[0].col = 0, c[0].width = 8;
    c[1].col = 10, c[1].width = 8;
    auto g = std::make_unique<kit::Grid>(kit::Menu{}, std::move(c), 6);
    // Spelling out the first pair fixes the element type, and the braces after it are converted to
    // that type.
    for (auto [from, to] :
         {std::pair{"DOCK", "DRILL"}, {"DRILL", "PAINT"}, {"DRILL", "STOCK"}, {"PAINT", "STOCK"}}) {
        const int r = g->append_row();
        g->set_text(0, r, from);
        g->set_text(1, r, to);
    }
    return g;
}

// One use of the dialog. What the fields mean depends on the action: old and new name for a
// rename, FROM and TO for a delete, and for an insert the new name, FROM, TO and the operation it
// is to follow.
struct OperationDialogCase {
    const char* what;
    int action;
    std::vector<const char*> fields; // typed into the dialog's fields in their order
    const char* message;             // the refusal, "" when it passes
};

// The refused entries come first, each with a single fault, then one accepted entry per action.
// The last insert field may stay empty, but a name given there must be known, as the entry with
// BORE shows.
const OperationDialogCase kOperationDialogCases[] = {
    {"rename SCRAP",
     kButtonRename,
     {"SCRAP", "X"},
     "SCRAP is a RESERVED NAME \n and cannot be renamed"},
    {"rename to DOCK",
     kButtonRename,
     {"DRILL", "DOCK"},
     "OPERATION DOCK is a RESERVED NAME \n and cannot be added as an operation"},
    {"insert DOCK",
     kButtonAdd,
     {"DOCK", "DRILL", "PAINT", ""},
     "OPERATION DOCK is a RESERVED NAME \n and cannot be added as an operation"},
    {"rename an unknown operation",
     kButtonRename,
     {"BORE", "X"},
     "Operation BORE for Part GEAR\n cannot be found in the current list"},
    {"rename to a used name",
     kButtonRename,
     {"DRILL", "PAINT"},
     "Operation name PAINT for Part GEAR\n is currently in use and cannot be used"},
    {"insert on a branch not there",
     kButtonAdd,
     {"WELD", "PAINT", "DRILL", ""},
     "Record PAINT DRILL for Part GEAR\n cannot be found in the current list"},
    {"insert after an unknown operation",
     kButtonAdd,
     {"WELD", "DRILL", "PAINT", "BORE"},
     "Operation BORE which to preceed WELD for Part GEAR\n cannot be found"},
    {"delete a branch not there",
     kButtonDelete,
     {"PAINT", "DRILL"},
     "Record PAINT DRILL for Part GEAR\n cannot be found in the current list"},
    {"rename", kButtonRename, {"DRILL", "BORE"}, ""},
    {"insert", kButtonAdd, {"WELD", "DRILL", "PAINT", ""}, ""},
    {"delete one of two branches", kButtonDelete, {"DRILL", "STOCK"}, ""},
};

TEST_F(RoutingScreenTest, TheOperationDialogChecksWhatItIsGiven) {
    for (const OperationDialogCase& c : kOperationDialogCases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        clear_model();
        reset_list_heads();
        Part* gear = part("GEAR");
        op(gear, "DRILL", " ");
        op(gear, "PAINT", " ");
        auto g = routing_rows_grid();
        // Tab follows each field, also an empty one, so the cursor stands on the button when Enter
        // comes.
        for (const char* f : c.fields)
            display.type(f).key(kit::key::tab);
        display.key(kit::key::enter);
        const bool refused = *c.message != '\0';
        // After a refusal the dialog stays open for another try, and Esc leaves it with the result
        // 0.
        if (refused) display.key(kit::key::esc);
        char new_op[kNameSize], op_name[kNameSize], partner[kNameSize], after[kNameSize];
        // Starts at a value that is no row, so the check for 0 or more shows that the dialog
        // filled it in.
        int row = -2;
        const int result = ask_operation_action(c.action, new_op, op_name, partner, kScreenRouting,
                                                "GEAR", *g, row, after);
        EXPECT_EQ(result, refused ? 0 : 1);
        if (refused) {
            EXPECT_EQ(messages_containing(c.message), 1) << (messages.empty() ? "" : messages[0]);
        } else {
            // The message is read only if this check fails, and then the list is not empty.
            EXPECT_TRUE(messages.empty()) << messages[0];
            // For an insert the first field is the new operation, so the existing one is field 1,
            // DRILL in the passing case. For a rename or delete it is field 0.
            EXPECT_STREQ(op_name, c.fields[0 + (c.action == kButtonAdd)]);
            EXPECT_GE(row, 0);
        }
    }
}

// The function returns 1 when the delete may go on. PAINT has a single branch, so the user's
// answer decides, once with 0 and once with 1.
TEST_F(RoutingScreenTest, DeletingTheOnlyBranchAsksFirst) {
    auto g = routing_rows_grid();
    answers["ask_yes_no"] = 0;
    EXPECT_EQ(confirm_delete_last_branch("PAINT", *g), 0);
    EXPECT_EQ(asked["ask_yes_no"], 1);
    answers["ask_yes_no"] = 1;
    EXPECT_EQ(confirm_delete_last_branch("PAINT", *g), 1);
    // The count of questions stays at 2 after this call, because DRILL keeps another branch.
    EXPECT_EQ(confirm_delete_last_branch("DRILL", *g), 1); // one of two: not asked
    EXPECT_EQ(asked["ask_yes_no"], 2);
}

// DRILL has one assignment row, so there is no alternative to remove. The dialog gives its message
// and returns 0 before it reads a key, and the script is therefore empty.
TEST_F(RoutingScreenTest, NoAlternativeEquipmentToDelete) {
    Part* gear = part("GEAR");
    op(gear, "DRILL", " ");
    std::vector<kit::GridColumn> c(2);
    c[0].col = 0, c[0].width = 8;
    c[1].col = 10, c[1].width = 8;
    kit::Grid g(kit::Menu{}, std::move(c), 6);
    const int r = g.append_row();
    g.set_text(0, r, "DRILL");
    g.set_text(1, r, "MILL");
    char new_op[kNameSize], op_name[kNameSize], partner[kNameSize], after[kNameSize];
    int row = -1;
    EXPECT_EQ(ask_operation_action(kButtonDelete, new_op, op_name, partner, kScreenOperations,
                                   "GEAR", g, row, after),
              0);
    EXPECT_EQ(messages_containing("No Alternative Equipment records to Delete."), 1);
}

// ---- The component screen (its <Close> at screen row 21, column 38)

std::vector<std::pair<std::string, float>> components_of(Part* assembly) {
    std::vector<std::pair<std::string, float>> out;
    for (Component* c = assembly->components; c; c = c->next)
        if (is_live_mark(c->mark) && c->part)
            out.emplace_back(c->part->name, c->units_per_assembly);
    return out;
}

// Changes SHAFT's units from 1 to 3. After Close SHAFT must still come before BOLT, so the
// rewriting of the list may not move the changed row to the end.
TEST_F(RoutingScreenTest, ComponentUnitsChangedKeepTheirPlaceAndCancelKeepsTheModel) {
    for (bool close : {true, false}) {
        SCOPED_TRACE(close ? "Close" : "cancel");
        clear_model();
        reset_list_heads();
        Part* gear = part("GEAR");
        part("SHAFT");
        part("BOLT");
        component(gear, "SHAFT", 1);
        component(gear, "BOLT", 4);
        const std::string before = model_text();
        answers["confirm_leave_screen"] = 1;
        display.keys({kit::key::up, kit::key::up, kit::key::tab}).type("3");
        if (close)
            display.click(21, 38);
        else
            display.key(kit::key::esc);
        ibom_screen(gear);
        if (close) {
            EXPECT_EQ(components_of(gear),
                      (std::vector<std::pair<std::string, float>>{{"SHAFT", 3}, {"BOLT", 4}}));
            // Tells the caller how the screen ended: 1 after Close and 0 after the cancel.
            EXPECT_EQ(Screens.component_screen_closed, 1);
        } else {
            EXPECT_EQ(model_text(), before);
            EXPECT_EQ(Screens.component_screen_closed, 0);
        }
        EXPECT_EQ(Screens.edited_part, nullptr);
    }
}

// A row naming no part is skipped with #(54); the rows after it are still written.
TEST_F(RoutingScreenTest, AComponentNamingNoPartIsSkippedAndLaterRowsKept) {
    // PIN stands between two good rows, so the result shows both that the loop goes on after the
    // bad row and that it keeps what came before it.
    Part* gear = part("GEAR");
    Part* pin = part("PIN");
    part("SHAFT");
    part("BOLT");
    component(gear, "SHAFT", 1);
    component(gear, "PIN", 2);
    component(gear, "BOLT", 4);
    // the fixture: PIN's record shows a name the index does not know
    std::snprintf(pin->name, sizeof pin->name, "%s", "GHOST");
    display.key(kit::key::enter); // <Close>
    ibom_screen(gear);
    EXPECT_EQ(messages_containing("ERROR: #(54)\n Cannot Find Part GHOST"), 1);
    EXPECT_EQ(components_of(gear),
              (std::vector<std::pair<std::string, float>>{{"SHAFT", 1}, {"BOLT", 4}}));
}

// The Add dialog refuses the assembly itself and a name that is no part.
TEST_F(RoutingScreenTest, TheComponentDialogRefusesTheAssemblyAndUnknownNames) {
    // Both names are refused by the dialog itself, so nothing reaches the component list. GEAR
    // does exist as a part and is turned down only because it is the assembly.
    struct Case {
        const char* typed;
        const char* message;
    };
    for (const Case c : {Case{"GEAR", "Name \"GEAR\" is \n a Component of itself."},
                         Case{"NOPE", "Component Name \"NOPE\"\n does not exist in PART List."}}) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        clear_model();
        reset_list_heads();
        part("GEAR");
        part("SHAFT");
        std::vector<kit::GridColumn> cols(1);
        cols[0].col = 1, cols[0].width = 19;
        kit::Grid g(kit::Menu{}, std::move(cols), 6);
        std::string shown;
        display.then([&] { shown = screen_text(); });
        // The name, the two Tabs past the fields and Enter on the button. The refusal keeps the
        // dialog open, so the Esc that follows is needed to leave it.
        display.type(c.typed).keys({kit::key::tab, kit::key::tab, kit::key::enter});
        display.key(kit::key::esc);
        char old_name[kNameSize] = {}, new_name[kNameSize] = {}, after[kNameSize] = {};
        int row = -1;
        EXPECT_EQ(ask_list_action(kButtonAdd, old_name, new_name, kScreenComponents, &g, row, after,
                                  "GEAR"),
                  0);
        EXPECT_EQ(messages_containing(c.message), 1) << shown;
        // SHAFT is the one part that could be added here, and the dialog offers it.
        EXPECT_TRUE(holds(shown, "SHAFT"));
        EXPECT_EQ(count_components(named_part("GEAR")), 0);
    }
}

// Deleting PAINT's only branch deletes PAINT: the TO cells naming it empty, and Close gives
// #(61) for the row that led there.
TEST_F(RoutingScreenTest, DeletingTheOnlyBranchEmptiesTheTosToIt) {
    // The routing is a single chain from DOCK to STOCK. Without PAINT, DRILL's step leads nowhere,
    // and that is the row the Close complains about.
    Part* p = part("GEAR");
    equipment("MILL");
    op(p, "DRILL", "MILL");
    op(p, "PAINT", "MILL");
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "PAINT");
    step(p, "PAINT", "STOCK");
    answers["ask_yes_no"] = 1; // #(263)
    answers["confirm_leave_screen"] = 1;
    display.keys({kit::key::up, kit::key::enter}); // <Delete>
    // FROM and TO name the branch to delete. As it is PAINT's last one, the question is asked
    // before the operation goes with it.
    display.type("PAINT").key(kit::key::tab).type("STOCK").keys({kit::key::tab, kit::key::enter});
    std::string shown;
    display.then([&] { shown = screen_text(); });
    display.key(kit::key::esc);                      // the dialog, back again, left
    display.keys({kit::key::down, kit::key::enter}); // <Close>
    display.key(kit::key::esc);
    routing_screen(p);
    EXPECT_EQ(asked["ask_yes_no"], 1);
    EXPECT_EQ(messages_containing("ERROR: #(61) \n One routing from operation DRILL"), 1) << shown;
    EXPECT_TRUE(holds(shown, "DRILL    \xE2\x94\x80\xE2\x94\x80\xE2\x96\xBA         \xE2\x94\x82"))
        << shown; // the dialog lists DRILL's branch without its TO
    // PAINT must be gone from the whole screen, from the grid's FROM and TO cells as well as from
    // the dialog's list.
    EXPECT_FALSE(holds(shown, "PAINT")) << shown;
    EXPECT_NE(find_operation_row("PAINT", p), nullptr); // the cancel brought it back
}

// Add Components runs its dialog until no part can be added; the new rows follow the last.
TEST_F(RoutingScreenTest, AddingComponentsEndsWhenNoneIsLeftToAdd) {
    // Of the four parts GEAR is the assembly and SHAFT is already in the list, which leaves BOLT
    // and PIN. Once both are added the dialog has nothing more to offer.
    Part* gear = part("GEAR");
    part("SHAFT");
    part("BOLT");
    part("PIN");
    component(gear, "SHAFT", 1);
    display.keys({kit::key::up, kit::key::enter}); // <Add Components>
    // The dialog comes back by itself after this entry, so the next name is typed without pressing
    // the button again.
    display.type("BOLT").keys({kit::key::tab, kit::key::tab, kit::key::enter});
    display.type("PIN").keys({kit::key::tab, kit::key::tab, kit::key::enter});
    display.click(21, 38); // <Close>: no part is left, the dialog does not come back
    ibom_screen(gear);
    std::vector<std::string> names;
    for (const auto& [name, units] : components_of(gear))
        names.push_back(name);
    // The order is checked along with the names: the old row stays first and the new ones follow
    // in the order they were typed.
    EXPECT_EQ(names, (std::vector<std::string>{"SHAFT", "BOLT", "PIN"}));
}

// During a run the empty prompt's Add opens the screen without pressing Restart Run.
TEST_F(RoutingScreenTest, TheEmptyComponentPromptDuringARunOpensTheScreenOnly) {
    // GEAR has no components, so a prompt comes before the screen. The Enter that answers it must
    // not carry over to the button on the screen behind it.
    Part* gear = part("GEAR");
    part("SHAFT");
    // No evaluation is running here. The flag is set by hand to get the run's buttons, and cleared
    // by hand below because no run is there to do it.
    Program.run.run_in_progress = 1;
    std::string shown;
    display.key(kit::key::enter); // the prompt's < Add >
    display.then([&] { shown = screen_text(); });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc);
    ibom_screen(gear);
    Program.run.run_in_progress = 0;
    EXPECT_TRUE(holds(shown, "< Restart Run >")) << shown;
    EXPECT_TRUE(holds(shown, "PARENT PART: GEAR"));
    EXPECT_EQ(Program.run.run_status, kRunCancel);
    EXPECT_EQ(count_components(gear), 0);
}

// ---- Golden screens: text and attributes as each screen first waits for a key.

struct GoldenScreen {
    const char* name;
    std::function<void(Part* gear)> open;
};

// The entries run one after another on the same model. That works because each is left with Esc
// and so hands the model on unchanged.
const GoldenScreen kGoldenScreens[] = {
    {"routing_screen", [](Part* g) { routing_screen(g); }},
    {"assignment_screen", [](Part* g) { operation_assignment_screen("", g); }},
    {"component_screen", [](Part* g) { ibom_screen(g); }},
    {"choose_part", [](Part*) { choose_part_for_operations(); }},
    {"insert_operation_dialog",
     [](Part*) {
         auto g = routing_rows_grid();
         char new_op[kNameSize], op_name[kNameSize], partner[kNameSize], after[kNameSize];
         int row = -1;
         ask_operation_action(kButtonAdd, new_op, op_name, partner, kScreenRouting, "GEAR", *g, row,
                              after);
     }},
    {"alternative_equipment_dialog",
     [](Part*) {
         auto g = routing_rows_grid();
         char new_op[kNameSize], op_name[kNameSize], partner[kNameSize], after[kNameSize];
         int row = -1;
         ask_operation_action(kButtonAdd, new_op, op_name, partner, kScreenOperations, "GEAR", *g,
                              row, after);
     }},
};

TEST_F(RoutingScreenTest, ScreensLookAsBefore) {
    // The data puts something in each part of the screens: two equipment groups, one with labor, a
    // split of 60 / 40, and two components with different units.
    labor("WORKERS", 2);
    equipment("MILL", "WORKERS");
    equipment("PAINTER");
    Part* gear = part("GEAR", 10, 5);
    part("SHAFT");
    part("BOLT");
    op(gear, "DRILL", "MILL", 100, {1.5f, 0.25f, 0.5f, 0.1f});
    op(gear, "PAINT", "PAINTER", 100, {2, 0.5f, 0, 0});
    step(gear, "DOCK", "DRILL");
    step(gear, "DRILL", "PAINT", 60);
    step(gear, "DRILL", "STOCK", 40);
    step(gear, "PAINT", "STOCK");
    component(gear, "SHAFT", 1);
    component(gear, "BOLT", 4);
    // The pictures have to be the same on each run, so whatever follows the clock is switched off:
    // the idle hook and the clock window go, and the date is a fixed text.
    kit::set_idle_hook({});
    Startup.clock_window.reset();
    std::snprintf(Startup.date_text, sizeof Startup.date_text, "06/15/1993");
    // Comes after the new date and the removal of the clock, so that the background behind the
    // screens shows both.
    repaint_background_window();
    answers["confirm_leave_screen"] = 1;
    for (const GoldenScreen& c : kGoldenScreens) {
        SCOPED_TRACE(c.name);
        // Emptied for each entry, so that captures[0] below is this screen's picture and not one
        // from the entry before.
        display.captures.clear();
        // Queued ahead of the Esc, which closes the screen and would leave nothing to capture.
        display.capture();
        display.key(kit::key::esc);
        c.open(gear);
        // Stops the test if a screen returned without ever asking for a key, since captures[0]
        // would then not exist.
        ASSERT_FALSE(display.captures.empty());
        expect_golden_screen(c.name, display.captures[0]);
    }
}

// ---- Choose Part

// Every name, of one letter up to the full 19, is listed right-aligned in 20 characters and its
// pick opens that part's routing screen.
TEST_F(RoutingScreenTest, ChoosePartListsNamesRightAlignedAndPicksOpenThePart) {
    // The lengths 1, 4 and 19 cover both ends of the range; a pick has to lose 19, 16 and 1
    // leading blanks.
    const char* const names[] = {"G", "GEAR", "ABCDEFGHIJKLMNOPQRS"};
    for (const char* name : names)
        part(name);
    for (int picked = 0; picked < 3; ++picked) {
        SCOPED_TRACE(names[picked]);
        std::string chooser, routing;
        answers["confirm_leave_screen"] = 1;
        display.then([&] { chooser = screen_text(); });
        // The chooser opens on the first name, so the index is also the number of steps down to
        // the wanted one.
        for (int i = 0; i < picked; ++i)
            display.key(kit::key::down);
        display.key(kit::key::enter);
        display.then([&] { routing = screen_text(); });
        display.key(kit::key::esc); // the routing screen
        display.key(kit::key::esc); // the chooser
        choose_part_for_operations();
        EXPECT_TRUE(holds(chooser, "Choose Part"));
        // Sixteen blanks and the four letters of GEAR make up the 20 characters behind the frame.
        EXPECT_TRUE(holds(chooser, "│                GEAR"));
        EXPECT_TRUE(holds(chooser, "│ ABCDEFGHIJKLMNOPQRS"));
        // The title has a single blank before the name, so padding taken over from the list would
        // make this fail.
        EXPECT_TRUE(holds(routing, std::string("ROUTING STRUCTURE FOR PART ") + names[picked]));
    }
}

} // namespace
} // namespace zor::test
