// The routing and assignment screens driven by scripted keys, their field functions, and a run
// whose data check leads to the faulty row.
#include <cstdio>
#include <string>
#include <vector>

#include "core/eval/evaluate.h"
#include "core/eval_model_builder.h"
#include "core/files/model_file.h"
#include "core/model/file_state.h"
#include "shell/base/field_classes.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/routing_screens.h"
#include "shell/screens/screen_fields.h"
#include "shell/screens/screen_state.h"
#include "shell/shell_fixture.h"

namespace zor::test {
namespace {

std::string model_text() {
    std::FILE* f = std::tmpfile();
    Files.output_file = f;
    write_model_text(' ', '"', kContentInputs);
    Files.output_file = nullptr;
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

class RoutingScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        reset_screen_state();
        reset_run_state();
        Program.model_state = 1;
    }
    void TearDown() override {
        reset_screen_state();
        ShellTest::TearDown();
    }
};

// ---- The percent split, on a grid of key, partner and percent cells.

struct SplitRow {
    const char* key;
    const char* partner;
    double pct;
};

struct SplitCase {
    const char* what;
    std::vector<SplitRow> rows;
    const char* typed; // into the first row's cell; "" leaves it as it is
    std::vector<SplitRow> after;
};

std::unique_ptr<kit::Grid> split_grid(const std::vector<SplitRow>& rows) {
    std::vector<kit::GridColumn> c(3);
    c[0].col = 0, c[0].width = 8, c[0].cls = &kit::display_string_class;
    c[1].col = 10, c[1].width = 8;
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
        g->set_cursor(2, 0);
        if (*c.typed) display.type(c.typed);
        display.keys({kit::key::down, kit::key::esc});
        g->run();
        ASSERT_EQ(g->row_count(), static_cast<int>(c.after.size()));
        for (int r = 0; r < g->row_count(); ++r) {
            EXPECT_EQ(row_cell_name(*g, 0, r), c.after[r].key);
            EXPECT_EQ(row_cell_name(*g, 1, r), c.after[r].partner);
            EXPECT_NEAR(g->precise(2, r), c.after[r].pct, 1e-4) << "row " << r;
        }
        EXPECT_GE(g->cursor_row(), 0);
        EXPECT_LT(g->cursor_row(), g->row_count());
        EXPECT_EQ(Screens.percent_split_busy, 0);
    }
}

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
    Part* p = part("GEAR");
    op(p, "DRILL", " ");
    op(p, "PAINT", " ");
    const std::string before = model_text();
    answers["confirm_leave_screen"] = 1;
    std::string shown;
    display.then([&] { shown = screen_text(); });
    display.key(kit::key::enter); // <Close> with every TO empty
    display.key(kit::key::esc);
    routing_screen(p);
    EXPECT_TRUE(holds(shown, "ROUTING STRUCTURE FOR PART GEAR"));
    EXPECT_TRUE(holds(shown, "DOCK"));
    EXPECT_TRUE(holds(shown, "DRILL"));
    EXPECT_TRUE(holds(shown, "PAINT"));
    EXPECT_EQ(messages_containing("ERROR: #(61) \n One routing from operation DOCK"), 1);
    EXPECT_EQ(zor::Run.error_column, kErrorNone); // the cancel
    EXPECT_EQ(model_text(), before);
    EXPECT_EQ(Screens.edited_part, nullptr);
}

TEST_F(RoutingScreenTest, ToCellCreatesItsOperationOnceAndCancelRemovesIt) {
    Part* p = part("GEAR");
    const std::string before = model_text();
    answers["confirm_leave_screen"] = 1;
    int rows_after_first = 0;
    // one step: the cursor starts in the grid, on DOCK's FROM
    display.key(kit::key::tab).type("WELD").key(kit::key::tab);
    display.then([&] { rows_after_first = count_operation_rows(p); });
    display.key(kit::key::shift_tab).key(kit::key::tab); // leaving again with the same name
    display.then([&] {
        EXPECT_EQ(count_operation_rows(p), rows_after_first);
        EXPECT_TRUE(holds(screen_text(), "WELD"));
    });
    display.key(kit::key::esc);
    routing_screen(p);
    EXPECT_EQ(rows_after_first, 4);
    EXPECT_EQ(model_text(), before);
}

// ---- The run

// Cancel Run in the routing screen after the nested Restart Run puts back what the nested
// assignment Close wrote.
TEST_F(RoutingScreenTest, NoEquipmentLeadsToTheAssignmentScreenAndCancelRunRestoresIt) {
    Part* p = part("GEAR", 10, 1);
    equipment("MILL");
    OpAssignment* drill = op(p, "DRILL", " ", 100, {1, 1, 0, 0});
    step(p, "DOCK", "DRILL");
    step(p, "DRILL", "STOCK");
    std::string cell;
    display.then([&] { cell = screen_text(); });
    display.type("MILL");
    for (int i = 0; i < 6; ++i)
        display.key(kit::key::enter);
    display.key(kit::key::enter); // < Restart Run >
    EquipmentGroup* stored = nullptr;
    display.then([&] { stored = drill->equipment; });
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::esc); // the routing screen: cancel the run
    evaluate_model();
    EXPECT_EQ(messages_containing("ERROR: #(42)"), 1);
    EXPECT_TRUE(holds(cell, "OPERATION ASSIGNMENTS FOR PART GEAR"));
    EXPECT_TRUE(holds(cell, "< Restart Run >"));
    EXPECT_EQ(stored, find_equipment_group("MILL"));
    EXPECT_EQ(drill->equipment, Model.equipment_groups);
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 0);
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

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

// ---- Choose Part

// Every name, of one letter up to the full 19, is listed from the list's left edge and its pick
// opens that part's routing screen.
TEST_F(RoutingScreenTest, ChoosePartListsNamesLeftAlignedAndPicksOpenThePart) {
    const char* const names[] = {"G", "GEAR", "ABCDEFGHIJKLMNOPQRS"};
    for (const char* name : names)
        part(name);
    for (int picked = 0; picked < 3; ++picked) {
        SCOPED_TRACE(names[picked]);
        std::string chooser, routing;
        answers["confirm_leave_screen"] = 1;
        display.then([&] { chooser = screen_text(); });
        for (int i = 0; i < picked; ++i)
            display.key(kit::key::down);
        display.key(kit::key::enter);
        display.then([&] { routing = screen_text(); });
        display.key(kit::key::esc); // the routing screen
        display.key(kit::key::esc); // the chooser
        choose_part_for_operations();
        EXPECT_TRUE(holds(chooser, "Choose Part"));
        EXPECT_TRUE(holds(chooser, "│GEAR     "));
        EXPECT_TRUE(holds(chooser, "│ABCDEFGHIJKLMNOPQRS"));
        EXPECT_TRUE(holds(routing, std::string("ROUTING STRUCTURE FOR PART ") + names[picked]));
    }
}

} // namespace
} // namespace zor::test
