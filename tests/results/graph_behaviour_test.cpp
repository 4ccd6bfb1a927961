// What the graphs do around their screens: the limit line cases, empty lists and long names, the
// guards in their order, and where each button leads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphs_fixture.h"
#include "results/graphs/screen_graphs.h"
#include "results/reports/report_tables.h"
#include "results/reports/report_window.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

using kit::key::enter;
using kit::key::esc;
using kit::key::tab;

// Puts Program and the model into a chosen state, scripts the keys, opens a graph and reads the
// captured windows, the messages and the display mode it leaves. The state setters start from
// base_case(), so they can be called in any order on top of each other. Captures pile up in the
// order in which the windows wait for a key, and the tests pick them by index. Buttons that lead
// out of the graphs call hooks in ResultsShell, which two tests replace with functions that record
// or edit.
class GraphBehaviour : public GraphsFixture {
  public:
    // The title in the top border of the window captured `n`-th.
    std::string captured_title(std::size_t n = 0) const {
        // A missing window gives an empty title, so the check on the title fails with a readable
        // text.
        if (n >= display.captures.size()) return {};
        return display.captures[n].row_text(1);
    }
    // `count` characters (code page 437) of a screen row from `col`.
    static std::string cells(const kit::Screen& s, int row, int col, int count) {
        std::string out;
        // Each cell is narrowed to its code page 437 byte, so the result can be compared with
        // literals such as \xB3; row_text() is matched against other encodings of the same line.
        for (int c = col; c < col + count; ++c)
            out += static_cast<char>(s.at(row, c).ch);
        return out;
    }
    static bool holds(const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    }
    // The list begins with a head that is no group, hence `next`. It is looked up on each call and
    // so stays right after another model is loaded.
    EquipmentGroup* first_equipment() { return Model.equipment_groups->next; }

    void base_case() {
        // Runs before any load in the setters below. over_state() needs this order: the
        // over-utilization flag comes from its load and would be lost if it were cleared
        // afterwards.
        Program.whatif_mode = 0;
        Program.whatif_results_valid = 0;
        Program.labor_overutilized = Program.equipment_overutilized = 0;
    }
    void no_model_state() {
        base_case();
        clear_model();
        // The results flag is cleared as well, so this state breaks two conditions at once and
        // shows which guard speaks first.
        Program.model_state = 0;
        Program.results_calculated = 0;
    }
    void loaded_state() {
        base_case();
        load_model("eval_bom.TXT");
        // The model is there but counts as not evaluated.
        Program.results_calculated = 0;
    }
    void valid_state() {
        base_case();
        load_evaluated("eval_bom.TXT");
    }
    void case_state() {
        valid_state();
        // The base results stay valid while the case has none, since base_case() cleared
        // whatif_results_valid.
        Program.whatif_mode = 1;
    }
    void over_state() {
        base_case();
        load_evaluated("eval_overutilized.TXT");
    }
};

// ASSY needs 120 percent in the case and stays below the limit in the base case: the scale is
// 150 and the limit line in column 41 shows through the BASE CASE bar.
TEST_F(GraphBehaviour, LimitLineAtColumn41ForAScaleOf150) {
    evaluated_case("eval_bom.TXT");
    EquipmentGroup* e = first_equipment();
    // The total is set by hand to 20 + 100 = 120, because nothing is calculated again after the
    // edit.
    e->util_setup = 20;
    e->util_run = 100;
    e->util_labor_wait = e->util_down = 0;
    e->util_total = 120;
    expect_golden("graphs/equipment_utilization_limit_41",
                  screen_of([] { show_equipment_utilization_graph(); }));
    // content column 41 is screen column 42
    const kit::Screen& s = display.captures[0];
    EXPECT_EQ(s.at(6, 42).ch, 0xB3); // the limit mark of the header row
    EXPECT_EQ(s.at(7, 42).ch, 0xB0); // ASSY's bar covers it
    EXPECT_EQ(s.at(8, 42).ch, 0xB3); // its shorter BASE CASE bar shows it
    EXPECT_EQ(s.at(9, 42).ch, 0xB3); // the separator row
}

TEST_F(GraphBehaviour, LimitLineAtColumn57ForTheDefaultLimit) {
    load_evaluated("eval_line.TXT");
    // The limit fixes the column checked below, so a model with another limit stops the test here.
    ASSERT_FLOAT_EQ(Model.general.utilization_limit, 95.0f);
    expect_golden("graphs/equipment_utilization_limit_57",
                  screen_of([] { show_equipment_utilization_graph(); }));
    // The line runs unbroken through rows 6 to 18, so no bar in this model reaches the limit.
    for (int row = 6; row < 19; ++row)
        EXPECT_EQ(display.captures[0].at(row, 58).ch, 0xB3) << row;
}

TEST_F(GraphBehaviour, AnEmptyEquipmentListGivesAnAxisToAHundred) {
    // No model is loaded; setting the two flags gets past the guards with an empty list behind
    // them.
    Program.model_state = 1;
    Program.results_calculated = 1;
    expect_golden("graphs/equipment_utilization_empty",
                  screen_of([] { show_equipment_utilization_graph(); }));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GraphBehaviour, AnEmptyLaborListGivesTheMessageInstead) {
    Program.model_state = 1;
    Program.results_calculated = 1;
    expect_script_used = false;
    show_labor_utilization_graph();
    show_labor_delays_graph();
    // One message from each of the two graphs, and no window from either.
    EXPECT_EQ(messages, std::vector<std::string>(2, "No Labor group has been added"));
    EXPECT_TRUE(display.captures.empty());
}

TEST_F(GraphBehaviour, LongNamesShowTheirFirstCharacters) {
    load_evaluated("eval_bom.TXT");
    // The names are changed after the evaluation, which leaves the results as they were.
    std::snprintf(first_equipment()->name, kNameSize, "%s", "ABCDEFGHIJKLMNOPQRS");
    std::snprintf(Model.parts->next->name, kNameSize, "%s", "PUMPHOUSING_LONGER");
    screen_of([] { show_equipment_utilization_graph(); });
    screen_of([] { show_part_production_graph(); });
    // Both name fields are nine columns wide before the border in the tenth cell. Equipment names
    // fill them; part names stop after eight characters and leave a blank.
    EXPECT_EQ(cells(display.captures[0], 7, 2, 10), "ABCDEFGHI\xB3");
    EXPECT_EQ(cells(display.captures[1], 7, 2, 10), "PUMPHOUS \xB3");
}

// Each state against every graph: refused with which text, or shown.
TEST_F(GraphBehaviour, GuardsInTheirOrder) {
    struct State {
        const char* name;
        void (GraphBehaviour::*set)();
        // the refusal of each graph in kinds order, "" when it is shown
        std::vector<const char*> refusals;
    };
    // The refusals of each state are matched to this list by position.
    const GraphKind kinds[] = {kGraphPartFlowTime,        kGraphPartWip,
                               kGraphPartProduction,      kGraphEquipmentUtilization,
                               kGraphEquipmentWip,        kGraphLaborUtilization,
                               kGraphLaborEquipmentDelays};
    // Parts of the messages, since the check below looks for them inside the full text.
    const char* no_model = "No Model has been loaded yet";
    const char* no_results = "No Results have been Calculated yet";
    const char* no_case = "No WHATIF Results have been Calculated yet";
    const char* over = "(see EQUIPMENT UTILIZATION REPORT)";
    // The states meet one more condition from row to row. With equipment over its limit,
    // production and the two utilization graphs stay open and the other four are refused.
    const State states[] = {
        {"no model", &GraphBehaviour::no_model_state, std::vector<const char*>(7, no_model)},
        {"not evaluated", &GraphBehaviour::loaded_state, std::vector<const char*>(7, no_results)},
        {"case not evaluated", &GraphBehaviour::case_state, std::vector<const char*>(7, no_case)},
        {"equipment over", &GraphBehaviour::over_state, {over, over, "", "", over, "", over}},
        {"valid", &GraphBehaviour::valid_state, {"", "", "", "", "", "", ""}},
    };
    expect_script_used = false; // a graph shown meets an empty script: Esc
    for (const State& st : states) {
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            (this->*st.set)();
            messages.clear();
            // A graph that opens waits for a key and finds the script empty, which raises this
            // count; a refused graph does not read a key.
            const int reads = display.starved_reads;
            show_screen_graph(kinds[i]);
            const bool shown = display.starved_reads > reads;
            const std::string want = st.refusals[i];
            if (want.empty()) {
                EXPECT_TRUE(shown) << st.name << " " << kinds[i];
                EXPECT_TRUE(messages.empty()) << st.name << " " << kinds[i];
            } else {
                EXPECT_FALSE(shown) << st.name << " " << kinds[i];
                // Exactly one message: the first guard that fails ends the command, even where
                // later ones would fail too.
                ASSERT_EQ(messages.size(), 1u) << st.name << " " << kinds[i];
                EXPECT_TRUE(holds(messages[0], want)) << st.name << " " << messages[0];
            }
            // Holds after a refusal as well as after a graph that was shown.
            EXPECT_EQ(Program.display_mode, kDisplayGraphWithBase);
        }
    }
}

// "< Table >" by what-if mode and display mode: the plain table, the comparison, or for the part
// production graph the comparison chooser.
TEST_F(GraphBehaviour, TheTableButtonOpensTheTableItStandsFor) {
    struct Case {
        bool in_case;
        int display;
        GraphKind graph;
        const char* title; // nullptr: the comparison chooser
    };
    // Display mode 0 in a case leads to the comparison and 1 to the plain table; outside a case
    // the plain table opens.
    const Case cases[] = {
        {false, 0, kGraphPartFlowTime, "PART FLOW TIME REPORT"},
        {true, 0, kGraphPartFlowTime, "PART FLOW TIME COMPARISON REPORT"},
        {true, 1, kGraphPartFlowTime, "PART FLOW TIME REPORT"},
        {true, 0, kGraphPartWip, "PART W-I-P COMPARISON REPORT"},
        {false, 0, kGraphPartProduction, "PART PRODUCTION AND SCRAP REPORT"},
        {true, 1, kGraphPartProduction, "PART PRODUCTION AND SCRAP REPORT"},
        {true, 0, kGraphPartProduction, nullptr},
        {true, 0, kGraphEquipmentUtilization, "EQUIPMENT UTILIZATION COMPARISON REPORT"},
        {false, 0, kGraphEquipmentWip, "EQUIPMENT W-I-P REPORT"},
        {true, 0, kGraphEquipmentWip, "EQUIPMENT W-I-P COMPARISON REPORT"},
        {true, 1, kGraphLaborUtilization, "LABOR UTILIZATION REPORT"},
        {true, 0, kGraphLaborUtilization, "LABOR UTILIZATION COMPARISON REPORT"},
        {true, 0, kGraphLaborEquipmentDelays, "LABOR EQUIPMENT DELAYS COMPARISON REPORT"},
    };
    for (const Case& c : cases) {
        if (c.in_case)
            evaluated_case("eval_bom.TXT");
        else
            load_evaluated("eval_bom.TXT");
        // Set after the model and the case are prepared, so that it is the mode the graph starts
        // with.
        set_display_mode(static_cast<DisplayMode>(c.display));
        std::vector<std::string> chosen;
        // Stands in for the chooser and notes its arguments, so no window opens for that case.
        ResultsShell.choose_comparison_report = [&](int kind, const char* e1, const char* e2,
                                                    const char* e3, int count, const void* record,
                                                    int type) {
            chosen = {
                std::to_string(kind), e1, e2, e3, std::to_string(count), record ? "record" : "none",
                std::to_string(type)};
        };
        display.captures.clear();
        display.keys({tab, enter});
        // A capture is queued just where a table is expected; for the chooser it would stay in the
        // script and fail the check on the keys left over.
        if (c.title) display.capture().key(esc);
        show_screen_graph(c.graph);
        if (c.title) {
            EXPECT_TRUE(holds(captured_title(), c.title)) << c.graph << " " << captured_title();
            EXPECT_TRUE(chosen.empty());
        } else {
            EXPECT_TRUE(display.captures.empty());
            // Kind 2 with two choices: the third text is empty, the count is 2 and no record is
            // passed.
            EXPECT_EQ(chosen,
                      (std::vector<std::string>{"2", "INDIVIDUAL PRODUCTION", "TOTAL PRODUCTION",
                                                "", "2", "none", "2102"}));
        }
        EXPECT_EQ(Program.display_mode, kDisplayGraphWithBase) << c.graph;
        EXPECT_EQ(display.script_left(), 0u) << c.graph;
        // Ends the case, so that the next entry of the table starts from a plain model.
        reset_whatif_state();
        Program.whatif_mode = 0;
    }
}

TEST_F(GraphBehaviour, WhatIfGraphAndCompareWithBaseCaseRebuildTheGraph) {
    evaluated_case("eval_bom.TXT");
    // Two tabs reach the third button, which switches the layout: compared, then alone, then
    // compared again, one capture each.
    display.capture().keys({tab, tab, enter}).capture().keys({tab, tab, enter}).capture().key(esc);
    show_part_wip_graph();
    ASSERT_EQ(display.captures.size(), 3u);
    EXPECT_TRUE(holds(captured_title(0), "PART W-I-P COMPARISON GRAPH"));
    EXPECT_TRUE(holds(display.captures[0].row_text(22), "<What-If Graph>"));
    EXPECT_TRUE(holds(captured_title(1), "PART W-I-P GRAPH"));
    EXPECT_TRUE(holds(display.captures[1].row_text(22), "<Compare with Base Case>"));
    // The label of the base case bars must be gone from the entire screen, not just from the
    // title.
    EXPECT_FALSE(holds(display.captures[1].text(), "BASE CASE\u2502"));
    EXPECT_TRUE(holds(captured_title(2), "PART W-I-P COMPARISON GRAPH"));
    EXPECT_EQ(Program.display_mode, kDisplayGraphWithBase);
}

// The data screen's edits show in the rebuilt graph; nothing is calculated again.
TEST_F(GraphBehaviour, EditInputDataRebuildsFromTheRecordsAsTheyStand) {
    load_evaluated("eval_bom.TXT");
    int edits = 0;
    // Plays the part of the data screen: it changes a name, which the graph prints, and an input
    // that would alter the results if they were calculated.
    ResultsShell.edit_equipment_group_list = [&] {
        ++edits;
        std::snprintf(first_equipment()->name, kNameSize, "%s", "RENAMED");
        first_equipment()->number_in_group = 9;
    };
    const float total = first_equipment()->util_total;
    display.capture().keys({tab, tab, enter}).capture().key(esc);
    show_equipment_wip_graph();
    EXPECT_EQ(edits, 1);
    ASSERT_EQ(display.captures.size(), 2u);
    EXPECT_EQ(cells(display.captures[0], 7, 2, 8), "ASSY    ");
    EXPECT_EQ(cells(display.captures[1], 7, 2, 8), "RENAMED ");
    // The 40 cells from column 12 on are equal before and after, so the bar still comes from the
    // old results although the input is now 9.
    EXPECT_EQ(cells(display.captures[0], 7, 12, 40), cells(display.captures[1], 7, 12, 40));
    EXPECT_FLOAT_EQ(first_equipment()->util_total, total);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GraphBehaviour, CloseAndEscLeaveTheComparisonLayout) {
    evaluated_case("eval_bom.TXT");
    // Enter presses the button that has the focus when the graph opens; Esc leaves without one.
    for (int key : {enter, esc}) {
        // Starts in the other layout, as the check would hold by itself in the comparison layout.
        set_display_mode(kDisplayGraphAlone);
        display.key(key);
        show_labor_utilization_graph();
        EXPECT_EQ(Program.display_mode, kDisplayGraphWithBase);
    }
}

// A table leaves 1027 or 1028: its graph starts in the comparison layout; the plain "<Graph>" of a
// table first sets the case alone.
TEST_F(GraphBehaviour, GraphButtonsOfTheTablesOpenTheGraphs) {
    evaluated_case("eval_bom.TXT");
    for (int mode : {kDisplayTableAlone, kDisplayTableCompared}) {
        set_display_mode(static_cast<DisplayMode>(mode));
        display.capture().key(esc);
        show_equipment_wip_graph();
    }
    // EQUIPMENT SUMMARY REPORT: "<Graph:Equip U>"; PART FLOW TIME REPORT: "<Graph>"
    display.keys({tab, enter}).capture().key(esc);
    // The capture is queued after the keys, so the report's own window is not captured and the
    // first one seen is the graph.
    show_equipment_summary_report();
    display.keys({tab, enter}).capture().key(esc);
    report_part_flow_time();
    // Two graphs from the loop and one from each report, in that order.
    ASSERT_EQ(display.captures.size(), 4u);
    EXPECT_TRUE(holds(captured_title(0), "EQUIPMENT W-I-P COMPARISON GRAPH"));
    EXPECT_TRUE(holds(captured_title(1), "EQUIPMENT W-I-P COMPARISON GRAPH"));
    EXPECT_TRUE(holds(captured_title(2), "EQUIPMENT UTILIZATION COMPARISON GRAPH"));
    EXPECT_TRUE(holds(captured_title(3), "PART FLOW TIME GRAPH"));
    // The plain button sets the case alone, while the summary report's button above led to the
    // comparison.
    EXPECT_FALSE(holds(captured_title(3), "COMPARISON"));
    EXPECT_EQ(Program.display_mode, kDisplayGraphWithBase);
}

} // namespace
} // namespace zor::test
