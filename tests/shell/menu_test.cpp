// The main menu: its table, where the bar reopens after each command, the menu states, the
// indicators on the bar's line and the dispatcher.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "core/files/text_reader.h"
#include "shell/base/format.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

// The bar item whose pull-down carries a code, read from the table; -1 when no row has it.
int item_in_table(int code) {
    int item = -1;
    bool at_title = true;
    for (const kit::MenuTableEntry* e = main_menu_table; e->text; ++e) {
        if (!*e->text) {
            if (at_title) break;
            at_title = true;
            continue;
        }
        if (at_title) {
            ++item;
            at_title = false;
        } else if (e->code == code && e->code != 0) {
            return item;
        }
    }
    return -1;
}

TEST(BarItemRule, EveryCommandCodeReopensThePullDownThatCarriesIt) {
    std::set<int> codes{kCmdQuit};
    for (const CommandHandlerEntry* e = command_handler_table; e->handler; ++e)
        codes.insert(e->code);
    // 5 FILE, 8 EDIT, 1 RUN, 14 REPORTS with 45 and 46, 10 GRAPH, 8 WHAT-IF, 6 PRINT with 87
    ASSERT_EQ(codes.size(), 55u);
    for (int code : codes) {
        int expected = item_in_table(code);
        if (code == kCmdAssemblyTable || code == kCmdAssemblyGraph) expected = kBarReports;
        if (code == kCmdPrintAssemblyTimes) expected = kBarPrint;
        bool unknown = true;
        EXPECT_EQ(reopen_bar_item(code, 5, &unknown), expected) << code;
        EXPECT_FALSE(unknown) << code;
    }
}

TEST(BarItemRule, CodesOutsideTheBar) {
    struct Case {
        int code, current, item;
        bool unknown;
    };
    const Case cases[] = {
        {0, 4, kBarFile, false},  // Esc on the bar
        {9, 4, kBarFile, false},  // 9 / 10 is still FILE
        {21, 4, kBarRun, false},  // the RUN title's own code
        {95, 4, kBarFile, true},  // item 7: no such item
        {100, 4, kBarFile, true}, // item 8
        {-30, 4, kBarFile, true}, // below the bar
        {17920, 4, 4, false},     // the kit's window events stay where they are
        {17929, 3, 3, false},     {17930, 3, kBarFile, true},
    };
    for (const Case& c : cases) {
        bool unknown = !c.unknown;
        EXPECT_EQ(reopen_bar_item(c.code, c.current, &unknown), c.item) << c.code;
        EXPECT_EQ(unknown, c.unknown) << c.code;
    }
    EXPECT_EQ(bar_item_of_code(17925), 1790);
    EXPECT_EQ(bar_item_of_code(95), 7);
}

TEST(MainMenuTable, TextsAndCodesAsStored) {
    kit::MenuBar bar(main_menu_table);
    ASSERT_EQ(bar.item_count(), kBarItemCount);
    const char* titles[] = {"FILE", "EDIT", "RUN", "REPORTS", "GRAPH", "WHAT-IF", "PRINT"};
    const int rows[] = {5, 8, 1, 19, 13, 8, 7};
    for (int i = 0; i < kBarItemCount; ++i) {
        EXPECT_EQ(bar.title(i).text, titles[i]);
        EXPECT_EQ(bar.row_count(i), rows[i]) << titles[i];
    }
    EXPECT_EQ(bar.title(kBarRun).code, 21);
    EXPECT_EQ(bar.title(kBarFile).rows[3].text, "EXIT TO DOS");
    EXPECT_EQ(bar.title(kBarFile).rows[4].text, "QUIT     ");
    EXPECT_EQ(bar.title(kBarFile).rows[4].function, nullptr);
    EXPECT_EQ(bar.title(kBarReports).rows[12].text, "----- LABOR -------");
    EXPECT_EQ(bar.title(kBarReports).rows[12].code, 0);
    EXPECT_EQ(bar.title(kBarWhatIf).rows[5].text, "VIEW WHAT-IF CHANGES ");
    EXPECT_EQ(bar.title(kBarPrint).rows[4].code, 85);
    // the assembly rows follow the last rows of REPORTS and PRINT
    EXPECT_EQ(bar.title(kBarReports).rows[17].text, "ASSEMBLY LEAD TIME");
    EXPECT_EQ(bar.title(kBarReports).rows[17].code, 45);
    EXPECT_EQ(bar.title(kBarReports).rows[18].text, "ASSEMBLY TIME LINE");
    EXPECT_EQ(bar.title(kBarReports).rows[18].code, 46);
    EXPECT_EQ(bar.title(kBarPrint).rows[6].text, "ASSEMBLY TIMES...  ");
    EXPECT_EQ(bar.title(kBarPrint).rows[6].code, 87);
    EXPECT_EQ(bar.title(kBarEdit).rows[7].function, dispatch_menu_command);
}

class MainMenuTest : public ShellTest {
  protected:
    kit::MenuBar& bar() { return *MainMenu.bar; }

    // Rows of an item that can be chosen.
    std::set<int> selectable(int item) {
        std::set<int> rows;
        for (int r = 0; r < bar().row_count(item); ++r)
            if (!bar().is_greyed(item, r)) rows.insert(r);
        return rows;
    }

    std::set<int> all_rows(int item) {
        std::set<int> rows;
        for (int r = 0; r < bar().row_count(item); ++r)
            rows.insert(r);
        return rows;
    }

    void expect_reports_and_graph(const std::set<int>& reports, const std::set<int>& graph) {
        EXPECT_EQ(selectable(kBarReports), reports);
        EXPECT_EQ(selectable(kBarGraph), graph);
        for (int item : {kBarFile, kBarEdit, kBarRun, kBarWhatIf, kBarPrint})
            EXPECT_EQ(selectable(item), all_rows(item)) << item;
    }

    // Reads a golden model as LOAD leaves it.
    void load_golden(const char* name) {
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                      golden_file(name).c_str());
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        Program.model_state = 1;
    }
};

TEST_F(MainMenuTest, AfterStartUpEveryReportAndGraphRowIsGrey) {
    // what the main loop does before the first command
    grey_separator_rows();
    set_main_menu_state(kMenuNoResults);
    expect_reports_and_graph({}, {});
    EXPECT_EQ(Program.main_menu_state, 13);
}

TEST_F(MainMenuTest, OverLimitStatesLeaveTwelveRowsSelectable) {
    const std::set<int> reports{5, 6, 9, 11, 14, 16}, graph{3, 4, 6, 8, 10, 12};
    for (int state : {kMenuLaborOver, kMenuEquipmentOver}) {
        set_main_menu_state(kMenuResultsValid);
        set_main_menu_state(state);
        expect_reports_and_graph(reports, graph);
        EXPECT_TRUE(bar().is_greyed(kBarReports, 0)) << "PRODUCTION SUMMARY";
    }
}

TEST_F(MainMenuTest, ValidResultsLeaveOnlyTheSeparatorsGrey) {
    set_main_menu_state(kMenuNoResults);
    set_main_menu_state(kMenuResultsValid);
    expect_reports_and_graph({0, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18},
                             {1, 2, 3, 4, 6, 7, 8, 10, 11, 12});
    set_main_menu_state(99); // any other state is no results
    expect_reports_and_graph({}, {});
}

TEST_F(MainMenuTest, ClearingTheModelMakesEveryRowButTheSeparatorsSelectable) {
    set_main_menu_state(kMenuNoResults);
    clear_model(); // through the core's hook
    expect_reports_and_graph({0, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18},
                             {1, 2, 3, 4, 6, 7, 8, 10, 11, 12});
}

// The run ends in the utilization graph of the group over its limit (labor first); Close
// returns to the menu bar in the over-limit state.
TEST_F(MainMenuTest, ARunOfAnOverUtilizedModelShowsItsUtilizationGraph) {
    struct Case {
        float labor_unavailable; // percent
        int state;
        const char* title;
    };
    const Case cases[] = {
        {0.0f, kMenuEquipmentOver, "EQUIPMENT UTILIZATION GRAPH"},
        {90.0f, kMenuLaborOver, "LABOR UTILIZATION GRAPH"},
    };
    for (const Case& c : cases) {
        load_golden("eval_overutilized.TXT");
        Model.labor_groups->next->pct_unavailable = c.labor_unavailable;
        set_main_menu_state(kMenuNoResults);
        messages.clear();
        display.captures.clear();
        display.capture().key(kit::key::enter); // the cursor stands on "< Close >"
        dispatch_menu_command(nullptr, kCmdRun);
        EXPECT_EQ(Program.main_menu_state, c.state);
        ASSERT_EQ(display.captures.size(), 1u);
        EXPECT_TRUE(holds(display.captures[0].row_text(1), c.title))
            << display.captures[0].row_text(1);
        EXPECT_TRUE(holds(display.captures[0].row_text(7 + 0), "\xe2\x94\x82")); // the lines
        kit::refresh();
        EXPECT_FALSE(holds(row(1), c.title)) << "the graph closed";
        expect_reports_and_graph({5, 6, 9, 11, 14, 16}, {3, 4, 6, 8, 10, 12});
        EXPECT_EQ(messages_containing("EVALUATION IS COMPLETED"), 0);
        EXPECT_EQ(messages_containing("is not available yet"), 0);
        EXPECT_EQ(Program.results_calculated, 1);
        EXPECT_EQ(Program.display_mode, 0);
    }
}

TEST_F(MainMenuTest, GraphRowsOpenTheirGraphs) {
    load_golden("eval_bom.TXT");
    dispatch_menu_command(nullptr, kCmdRun);
    const std::pair<int, const char*> graphs[] = {
        {51, "PART FLOW TIME GRAPH"},         {52, "PART W-I-P GRAPH"},
        {53, "PART PRODUCTION GRAPH"},        {55, "EQUIPMENT UTILIZATION GRAPH"},
        {56, "EQUIPMENT W-I-P GRAPH"},        {58, "LABOR UTILIZATION GRAPH"},
        {59, "LABOR EQUIPMENT DELAYS GRAPH"},
    };
    for (const auto& [code, title] : graphs) {
        display.captures.clear();
        display.capture().key(kit::key::esc);
        EXPECT_EQ(dispatch_menu_command(nullptr, code), code);
        ASSERT_EQ(display.captures.size(), 1u) << code;
        EXPECT_TRUE(holds(display.captures[0].row_text(1), title)) << code;
    }
    EXPECT_EQ(messages_containing("is not available yet"), 0);
}

TEST_F(MainMenuTest, ARunWithValidResultsShowsTheCompletionNotice) {
    load_golden("eval_line.TXT");
    show_recalc_needed();
    set_main_menu_state(kMenuNoResults);
    dispatch_menu_command(nullptr, kCmdRun);
    EXPECT_EQ(Program.main_menu_state, 12);
    expect_reports_and_graph({0, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18},
                             {1, 2, 3, 4, 6, 7, 8, 10, 11, 12});
    EXPECT_EQ(messages_containing("          ZOR EVALUATION IS COMPLETED\n"), 1);
    EXPECT_EQ(MainMenu.recalc_window, nullptr);
    EXPECT_EQ(Program.results_calculated, 1);
}

TEST_F(MainMenuTest, RunWithoutAModelOnlyTellsSo) {
    dispatch_menu_command(nullptr, kCmdRun);
    EXPECT_EQ(messages_containing("No Model has been loaded yet"), 1);
    EXPECT_EQ(Program.results_calculated, 0);
}

TEST_F(MainMenuTest, RecalcIndicatorOpensOnceAndClearingMarksResultsCurrent) {
    std::size_t windows = kit::desktop.stack.size();
    show_recalc_needed();
    kit::Window* first = MainMenu.recalc_window.get();
    show_recalc_needed();
    EXPECT_EQ(MainMenu.recalc_window.get(), first);
    EXPECT_EQ(kit::desktop.stack.size(), windows + 1);
    kit::refresh();
    EXPECT_EQ(kit::screen().row_text(0).substr(49, 15), " RECALC. NEEDED");
    EXPECT_EQ(kit::attr_at(0, 49), 0x17);
    EXPECT_EQ(kit::attr_at(0, 63), 0x17);

    clear_recalc_needed();
    EXPECT_EQ(MainMenu.recalc_window, nullptr);
    EXPECT_EQ(kit::screen().row_text(0).find("RECALC"), std::string::npos);
    Program.results_calculated = 0;
    clear_recalc_needed(); // with none open
    EXPECT_EQ(Program.results_calculated, 1);
}

TEST_F(MainMenuTest, MemoryFigureShowsRightJustifiedBeforeKMemLeft) {
    memory_guard.probe = [] { return kPlentyOfMemory; };
    ASSERT_EQ(memory_ok(), 1);
    EXPECT_EQ(memory_guard.free_memory_kb, 2364);
    EXPECT_EQ(kit::screen().row_text(0).substr(66, 14), "2364K MEM LEFT");
    EXPECT_EQ(kit::attr_at(0, 66), 0x17);

    // less than a block, but more than the reserve: 0, and the caller goes on
    memory_guard.probe = [] { return 40000LL; };
    ASSERT_EQ(memory_ok(), 1);
    EXPECT_EQ(memory_guard.free_memory_kb, 0);
    EXPECT_EQ(kit::screen().row_text(0).substr(66, 14), "   0K MEM LEFT");
    EXPECT_EQ(memory_guard.memory_state, kMemoryNormal);
}

TEST_F(MainMenuTest, ACommandClosesTheSplash) {
    ASSERT_NE(Startup.splash_window, nullptr);
    dispatch_menu_command(nullptr, 33);
    EXPECT_EQ(Startup.splash_window, nullptr);
}

// EDIT INDENTED BILL OF MATLS... opens the tree, which says when there is no part.
TEST_F(MainMenuTest, IndentedBillOfMaterialsOpensTheTree) {
    EXPECT_EQ(dispatch_menu_command(nullptr, 17), 17);
    EXPECT_EQ(messages_containing("No part has been added yet"), 1);
    EXPECT_EQ(messages_containing("is not available yet"), 0);
}

// The assembly rows open their list and their print chooser, whose guards speak first.
TEST_F(MainMenuTest, AssemblyRowsRunTheirViews) {
    for (int code : {45, 46, 87})
        EXPECT_EQ(dispatch_menu_command(nullptr, code), code);
    EXPECT_EQ(messages_containing("No Model has been loaded yet"), 3);
    EXPECT_EQ(messages_containing("is not available yet"), 0);
}

// The REPORTS rows but the DETAILS... rows open their windows, whose guard speaks first.
TEST_F(MainMenuTest, ReportRowsRunTheResultWindows) {
    for (int code : {31, 32, 33, 34, 35, 37, 38, 39, 41, 42, 43})
        EXPECT_EQ(dispatch_menu_command(nullptr, code), code);
    EXPECT_EQ(messages_containing("No Model has been loaded yet"), 11);
    EXPECT_EQ(messages_containing("is not available yet"), 0);
}

// The six DETAILS... rows open the detail choosers, whose results guard speaks first.
TEST_F(MainMenuTest, DetailsRowsRunTheDetailChoosers) {
    for (int code : {36, 40, 44, 54, 57, 60})
        EXPECT_EQ(dispatch_menu_command(nullptr, code), code);
    EXPECT_EQ(messages_containing("No Model has been loaded yet"), 6);
    EXPECT_EQ(messages_containing("is not available yet"), 0);
}

// The WHAT-IF rows run the what-if commands: CLOSE in the base case says so.
TEST_F(MainMenuTest, WhatIfRowsRunTheWhatIfCommands) {
    EXPECT_EQ(dispatch_menu_command(nullptr, 75), 75);
    EXPECT_EQ(messages_containing("You are already in BASE CASE"), 1);
    EXPECT_EQ(messages_containing("is not available yet"), 0);
    EXPECT_EQ(dispatch_menu_command(nullptr, 76), 76);
    EXPECT_EQ(messages_containing("No WHAT-IF is active."), 1);
}

TEST_F(MainMenuTest, TitleAndTimePutTheBarsCursorOnTheirItems) {
    answers["confirm_leave_screen"] = 1;
    display.key(kit::key::enter); // MODEL TITLE: Close
    dispatch_menu_command(nullptr, kCmdModelTitle);
    EXPECT_EQ(bar().current_item(), kBarEdit);
    display.key(kit::key::esc); // TIME: leave
    dispatch_menu_command(nullptr, kCmdTime);
    EXPECT_EQ(bar().current_item(), kBarRun);
}

} // namespace
} // namespace zor::test
