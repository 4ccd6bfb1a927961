// The detail views on the edges of their data: groups and parts with no lines, the scale rules of
// their graphs, the part's own lines (gathering, assembly) and their conversion, lot sizes below
// one, rows without equipment, the refusals, and the views that the buttons open.
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "results/details/detail_views.h"
#include "results/reports/report_fields.h"
#include "results/reports/report_window.h"
#include "results_fixture.h"

namespace zor::test {
namespace {

namespace key = kit::key;

// Loads one model for each test, changes a few fields of its records by hand, opens a detail view
// and searches the captured screen or the collected messages. Nothing is evaluated again after
// such a change, so the views show the edited values directly. screen() queues its capture and Esc
// before it runs the command, and gives back an empty text when the command opened no window.
// Changes stay in the model until the test ends, so the cases of a table build on the ones before
// them.
class DetailViews : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        load("eval_bom");
    }

    Part* part(const char* name) {
        std::string n = name;
        return find_part(n.data());
    }
    OpAssignment* row_of(const char* part_name, int index) {
        // Index 0 is the first row. The walk does not look for the end of the list, so the part
        // must have more than `index` rows.
        OpAssignment* op = part(part_name)->ops;
        for (int i = 0; i < index; ++i)
            op = op->next;
        return op;
    }
    // A part with its pseudo-operations alone.
    Part* bare_part(const char* name) {
        std::string n = name;
        return add_part(n.data(), kMarkBase, "");
    }

    // The screen of the first window the command waits in, as text; Esc leaves it.
    std::string screen(const std::function<void()>& command) {
        // Old captures are dropped first, so captures[0] below belongs to this command.
        display.captures.clear();
        display.capture().key(key::esc);
        command();
        // A refused view waits for no key and leaves no capture.
        if (display.captures.empty()) return {};
        std::string out;
        // Each row ends in a newline, which lets an expected text pin what stands at the right end
        // of a row.
        for (int r = 0; r < kit::kScreenRows; ++r)
            out += display.captures[0].row_text(r) + "\n";
        return out;
    }

    static bool has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(DetailViews, AGroupUsedByNoRowGivesZeroTotalsAndNoGraph) {
    // Both groups are added after the load, and no operation row refers to them.
    EquipmentGroup* lathe = add_equipment_group("LATHE", " ", kMarkBase, "");
    LaborGroup* crew = add_labor_group("CREW", kMarkBase, "");
    const std::string eq = screen([&] { show_equipment_details_table(lathe, 2112); });
    // The tables open without any rows and still print their totals line, with zeros.
    EXPECT_TRUE(has(eq, "TOTALS        │    0.0      0.0 │    0.0      0.0 │       0")) << eq;
    const std::string lab = screen([&] { show_labor_details_table(crew); });
    EXPECT_TRUE(has(lab, "TOTALS             │    0.0      0.0 │    0.0      0.0 │    0")) << lab;

    struct Case {
        std::function<void()> graph;
        const char* message;
    };
    const Case cases[] = {
        {[&] { show_equipment_details_graph(lathe, 2114); },
         "There are no operations for equipment LATHE \n Cannot show details \n"},
        {[&] { show_equipment_details_graph(lathe, 2117); },
         "There are no operations for equipment LATHE \n Cannot show details \n"},
        {[&] { show_labor_details_graph(crew, kSetupsDoneKind); },
         "There are no operations for labor CREW \n Cannot show details.\n"},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.graph();
        // Comparing the whole list also catches a second message; the next check makes sure that
        // no popup stays open after the refusal.
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(kit::popup_is_open());
    }
}

TEST_F(DetailViews, RefusalsBeforeAnyWindow) {
    EquipmentGroup* d = find_equipment_group("DRILL");
    // The flag is set by hand while the results stay those of the loaded model, so the refusals
    // below come from the flag alone.
    Program.equipment_overutilized = 1;
    const std::string no_wip =
        "Since Production cannot be achieved, WIP and \n Flow time reports and graphs cannot be "
        "created.";
    // The W-I-P and flow time views of the equipment and the part, as tables, graphs and
    // comparisons.
    const std::vector<std::function<void()>> refused = {
        [&] { show_equipment_details_table(d, 2113); },
        [&] { show_equipment_details_graph(d, 2117); },
        [&] { show_equipment_details_graph(d, 2118); },
        [&] { show_equipment_details_comparison("DRILL", 2113); },
        [&] { show_part_details_table(part("FRAME"), 2102); },
        [&] { show_part_details_table(part("FRAME"), 2103); },
        [&] { show_part_details_graph(part("FRAME"), 2103); },
        [&] { show_part_details_comparison("FRAME", 2102); },
    };
    for (const auto& r : refused) {
        messages.clear();
        r();
        EXPECT_EQ(messages, std::vector<std::string>{no_wip});
    }
    // the utilization views still open
    EXPECT_TRUE(has(screen([&] { show_equipment_details_table(d, 2112); }), "UTILIZATION/SETUPS"));
    // Cleared so that the next refusals can only come from the missing model.
    Program.equipment_overutilized = 0;

    // The records are still in memory; the views go by the state flag, not by what the lists hold.
    Program.model_state = 0;
    messages.clear();
    show_part_details_table(part("FRAME"), 2101);
    show_labor_details_graph(find_labor_group("FITTERS"), "LABOR UTILIZATION");
    EXPECT_EQ(messages, (std::vector<std::string>{"No Model has been loaded yet",
                                                  "No Model has been loaded yet"}));
}

TEST_F(DetailViews, TheLaborViewsNeedALaborGroup) {
    clear_model();
    reset_list_heads();
    // The null group below is what a caller would have with an empty list.
    ASSERT_EQ(count_labor_groups(), 0);
    show_labor_details_table(nullptr);
    show_labor_details_graph(nullptr, "LABOR UTILIZATION");
    // The message speaks of labor groups, so the check for a loaded model was passed first and the
    // null pointer was answered before use.
    EXPECT_EQ(messages, (std::vector<std::string>{"No Labor group has been added",
                                                  "No Labor group has been added"}));
}

TEST_F(DetailViews, GraphScales) {
    EquipmentGroup* d = find_equipment_group("DRILL");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> graph;
        const char* axis_labels;
    };
    // The axis is labeled at quarters of its scale: 25 apart for 100, 1.0 apart for a scale of 4.
    // The set-up labels run on to the end of the row, which proves that no unit follows them.
    const Case cases[] = {
        {"utilization below 100 scales to 100", [] {},
         [&] { show_equipment_details_graph(d, 2114); },
         "0        25.0      50.0      75.0      100.0 %"},
        {"3 set-ups give a scale of 4 and no unit",
         [&] {
             // The value and its base copy are both 3, so the scale comes out the same whichever
             // of them the graph reads.
             row_of("FRAME", 3)->setups = 3;
             row_of("FRAME", 3)->base[kOpSetups] = 3;
         },
         [&] { show_equipment_details_graph(d, 2116); },
         "0        1.0       2.0       3.0       4.0     │          \n"},
        {"labor set-ups graph",
         [&] {
             row_of("PUMP", 3)->setups = 3;
             row_of("PUMP", 3)->base[kOpSetups] = 3;
         },
         [&] { show_labor_details_graph(find_labor_group("FITTERS"), kSetupsDoneKind); },
         "0        1.0       2.0       3.0       4.0     │ \n"},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::string s = screen(c.graph);
        EXPECT_TRUE(has(s, c.axis_labels)) << c.what << "\n" << s;
    }
}

TEST_F(DetailViews, AUtilizationBarOfTheWholeScaleEndsOneColumnShortOfTheLastTick) {
    OpAssignment* op = row_of("FRAME", 3);
    // With no set-up share the run share makes up the entire bar, and the base copy is given the
    // same figures.
    op->equip_setup_pct = 0;
    op->equip_run_pct = 99.9f;
    op->base[kOpEquipSetupPct] = 0;
    op->base[kOpEquipRunPct] = 99.9f;
    screen([&] { show_equipment_details_graph(find_equipment_group("DRILL"), 2114); });
    // A reference into the capture list, valid as long as no further screen is captured.
    const kit::Screen& s = display.captures.at(0);
    // the body starts at screen row 8; bars from window column 22 (screen column 24)
    // the first body row is screen row 7; window column c is screen column c + 1
    const std::string bar = s.row_text(7);
    EXPECT_EQ(bar.find("FRAME"), 4u) << bar;
    // Counts fill cells over the full width of the row, so a stray one outside the bar would show
    // as well.
    int cells = 0;
    for (int c = 0; c < kit::kScreenColumns; ++c)
        cells += s.at(7, c).ch == 0xB1 ? 1 : 0;
    EXPECT_EQ(cells, 39);
    // Pins both sides of the bar's end: 39 cells from screen column 23 reach column 61, and column
    // 62, where the last tick stands, stays free.
    EXPECT_EQ(s.at(7, 23 + 38).ch, 0xB1);
    EXPECT_NE(s.at(7, 23 + 39).ch, 0xB1);
    // the last tick of the axis stands in window column 61
    EXPECT_EQ(s.at(7 + Layout.page_lines - 1, 62).ch, 0xC1);
}

TEST_F(DetailViews, APartWithOnlyItsPseudoOperations) {
    // A new part is not quite empty: it has its pseudo-operations, but the details table does not
    // count them as operations.
    Part* solo = bare_part("SOLO");
    // A factor of 1 leaves the times below unconverted.
    Model.general.MTOT1 = 1.0f;
    show_part_details_table(solo, 2101);
    EXPECT_EQ(messages,
              std::vector<std::string>{"No operations for part SOLO \n Cannot show details \n"});
    // With nothing to draw, the graphs still need an axis: 1.00 for the W-I-P and 100.0 for type
    // 2105.
    EXPECT_TRUE(has(screen([&] { show_part_details_graph(solo, 2102); }), "1.00  "));
    EXPECT_TRUE(has(screen([&] { show_part_details_graph(solo, 2105); }), "100.0"));

    // a wait for assembly: its lines alone, and the graphs scale to them
    solo->assembly_wait = 2.0f;
    // Together with the wait of 2.0 these give the 10.0 pieces expected below: 2.0 x 1.0 x 5.0,
    // with nothing added for scrap.
    solo->lot_rate = 1.0f;
    solo->lot_size = 5.0f;
    solo->scrap_ratio = 0.0f;
    const std::string wip = screen([&] { show_part_details_table(solo, 2102); });
    EXPECT_TRUE(has(wip, "Wait For Assembly (in Pieces)  │     10.0        2.0")) << wip;
    // The scale grows to the assembly line, which is the one line there is: 10.0 pieces give an
    // axis to 12.5, and the time of 2.0 gives one to 3.0.
    EXPECT_TRUE(has(screen([&] { show_part_details_graph(solo, 2102); }), "12.5"));
    const std::string flow = screen([&] { show_part_details_graph(solo, 2103); });
    EXPECT_TRUE(has(flow, "Wait for Assembly Time")) << flow;
    EXPECT_TRUE(has(flow, "3.0")) << flow;
}

TEST_F(DetailViews, ThePartsOwnLinesAndLotSizes) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        int type;
        const char* shown;   // nullptr: nothing
        const char* missing; // nullptr: nothing
    };
    // The cases run in this order on one model. Gathering is first set to 0, which removes its
    // line; then 0.25 times a factor of 2.0 shows as 0.50; last, a lot size of 0.5 is raised to
    // 1.00.
    const Case cases[] = {
        {"a transfer batch equal to the lot size has no gathering line",
         [&] { part("FRAME")->gather_time = 0; }, 2102, nullptr, "Gathering"},
        {"gathering converted by MTOT1",
         [&] {
             part("FRAME")->gather_time = 0.25f;
             Model.general.MTOT1 = 2.0f;
         },
         2103, "Gathering of Transfer Batches  │                                 │   0.50",
         nullptr},
        {"lot sizes below one show as one", [&] { row_of("FRAME", 3)->avg_lot_size = 0.5f; }, 2104,
         " 1.00", nullptr},
    };
    for (const Case& c : cases) {
        c.prepare();
        const std::string s = screen([&] { show_part_details_table(part("FRAME"), c.type); });
        // A null text means that there is nothing to check, and it must not reach has(), which
        // would build a string from it.
        if (c.shown) {
            EXPECT_TRUE(has(s, c.shown)) << c.what << "\n" << s;
        }
        if (c.missing) {
            EXPECT_FALSE(has(s, c.missing)) << c.what << "\n" << s;
        }
    }
}

TEST_F(DetailViews, ComparisonsShowTheBaseCasesOwnLines) {
    evaluated_case("PUMP", 30, "DRILL", 2);
    Part* f = part("FRAME");
    f->gather_time = 0;
    // The case has no gathering but the base case has, so the line must still appear, with zeros
    // on the side of the case.
    f->base[kPartGatherTime] = 0.5f;
    const std::string s = screen([] { show_part_details_comparison("FRAME", 2102); });
    EXPECT_TRUE(has(s, "Gathering of Transfer Batches  │       0.0       0.0 ▐")) << s;
    // 0.2 and 0.3 both show as 1.00, so the lower bound holds for the base case as well as for the
    // what-if case.
    row_of("FRAME", 3)->avg_lot_size = 0.2f;
    row_of("FRAME", 3)->base[kOpAvgLotSize] = 0.3f;
    const std::string lot = screen([] { show_part_details_comparison("FRAME", 2111); });
    EXPECT_TRUE(has(lot, "│            1.00     ▐           1.00       │")) << lot;
}

TEST_F(DetailViews, RowsWithoutEquipmentAndLongNames) {
    OpAssignment* op = row_of("FRAME", 3);
    // The part's own table must cope with a row that has no equipment.
    op->equipment = nullptr;
    EXPECT_TRUE(has(screen([&] { show_part_details_table(part("FRAME"), 2101); }), "PART: FRAME"));
    // the row belongs to no group now
    const std::string d =
        screen([] { show_equipment_details_table(find_equipment_group("DRILL"), 2112); });
    EXPECT_FALSE(has(d, "FRAME")) << d;
    EXPECT_TRUE(has(d, "BOLT")) << d;
    // ASSY now has no labor group, which leaves FITTERS with nothing to draw and one message in
    // place of a graph.
    find_equipment_group("ASSY")->labor = nullptr;
    messages.clear();
    show_labor_details_graph(find_labor_group("FITTERS"), "LABOR UTILIZATION");
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DetailViews, ButtonsOpenTheViewsTheyName) {
    evaluated_case("PUMP", 30, "DRILL", 2);
    LaborGroup* fitters = find_labor_group("FITTERS");
    EquipmentGroup* d = find_equipment_group("DRILL");
    // Each case opens a first window, walks to a button with `keys` and names the title of the
    // window that the button must open.
    struct Case {
        const char* what;
        std::function<void()> open;
        std::vector<int> keys; // after the first capture
        const char* second_title;
        int mode_after;
    };
    // The first four cases set their display mode; the other three start in the mode that the case
    // before them left. A graph view ends in the comparison layout, a compared table in its own
    // mode.
    const Case cases[] = {
        {"labor set-ups graph compared, < Table >",
         [&] {
             set_display_mode(kDisplayGraphWithBase);
             show_labor_details_graph(fitters, kSetupsDoneKind);
         },
         {key::right, key::enter},
         "LABOR DETAILS # OF SETUPS COMPARISON REPORT",
         kDisplayGraphWithBase},
        {"equipment W-I-P graph compared, < Table >",
         [&] {
             set_display_mode(kDisplayGraphWithBase);
             show_equipment_details_graph(d, 2117);
         },
         {key::right, key::enter},
         "EQUIPMENT DETAILS W-I-P/FLOWTIME COMPARISON REPORT",
         kDisplayGraphWithBase},
        {"equipment flow time graph compared, < Table >",
         [&] {
             set_display_mode(kDisplayGraphWithBase);
             show_equipment_details_graph(d, 2118);
         },
         {key::right, key::enter},
         "EQUIPMENT DETAILS W-I-P/FLOWTIME COMPARISON REPORT",
         kDisplayGraphWithBase},
        {"part W-I-P graph compared, < Table >",
         [&] {
             set_display_mode(kDisplayGraphWithBase);
             show_part_details_graph(part("FRAME"), 2102);
         },
         {key::right, key::enter},
         "PART DETAILS W-I-P/FLOW TIME COMPARISON REPORT",
         kDisplayGraphWithBase},
        {"equipment table, set-ups graph alone",
         [&] { show_equipment_details_table(d, 2112); },
         {key::right, key::right, key::right, key::enter},
         "EQUIPMENT DETAILS # of SETUPS DONE GRAPH",
         kDisplayGraphWithBase},
        {"labor table, equipment utilization graph alone",
         [&] { show_labor_details_table(fitters); },
         {key::right, key::enter},
         "LABOR DETAILS EQUIPMENT UTILIZATION GRAPH",
         kDisplayGraphWithBase},
        {"equipment W-I-P table, compare",
         [&] { show_equipment_details_table(d, 2113); },
         {key::right, key::right, key::right, key::enter},
         "EQUIPMENT DETAILS W-I-P/FLOWTIME COMPARISON REPORT",
         kDisplayTableCompared},
    };
    for (const Case& c : cases) {
        display.captures.clear();
        // The script captures the first window, presses the keys, then captures the second window
        // and closes it with Esc.
        display.capture();
        for (int k : c.keys)
            display.key(k);
        display.capture().key(key::esc);
        c.open();
        // Two captures show that the button opened exactly one more window, and make captures[1]
        // valid.
        ASSERT_EQ(display.captures.size(), 2u) << c.what;
        EXPECT_TRUE(has(display.captures[1].row_text(1), c.second_title))
            << c.what << ": " << display.captures[1].row_text(1);
        EXPECT_EQ(Program.display_mode, c.mode_after) << c.what;
    }

    // the set-ups comparison from the equipment and the labor tables' chooser
    chooser_calls.clear();
    // Four steps to the right reach the set-ups button in both tables. It calls the chooser, which
    // the fixture records and does not open.
    display.key(key::right).key(key::right).key(key::right).key(key::right).key(key::enter);
    show_equipment_details_table(d, 2112);
    display.key(key::right).key(key::right).key(key::right).key(key::right).key(key::enter);
    show_labor_details_table(fitters);
    // An entry reads kind, the three choices, their number and the type of the calling table.
    EXPECT_EQ(chooser_calls,
              (std::vector<std::string>{
                  "1:EQUIPMENT UTILIZATION|LABOR UTILIZATION|~# OF SETUPS DONE:3:2112",
                  "0:LABOR UTILIZATION|EQUIPMENT UTILIZATION|~# OF SETUPS DONE:3:2120"}));
    const std::string setups =
        screen([&] { show_labor_details_comparison(kSetupsDoneKind, "FITTERS"); });
    EXPECT_TRUE(has(setups, "LABOR DETAILS # OF SETUPS COMPARISON REPORT"));
    // the plain text is no kind of a comparison
    show_labor_details_comparison("# OF SETUPS DONE", "FITTERS");
    // The messages are not cleared anywhere in this test, so this also covers the views opened
    // above.
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace zor::test
