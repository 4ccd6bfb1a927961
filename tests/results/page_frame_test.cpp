/*
 * Prints small pages through the frame, page-end and time-data functions and compares the bytes
 * with golden files or searches them for a phrase. The printing functions take their input from
 * the globals Model, Program, Layout and WhatIf, so a test sets the column widths and, if wanted,
 * a what-if case before it calls printed(). The time-data tests build on the same fixture and add
 * units and figures to the model.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "platform/kit/kit.h"
#include "results/print/input_data_pages.h"
#include "shell/base/screen_layout.h"
#include "tests/results/print_fixture.h"
#include "tests/results/printed_pages.h"

namespace zor::test {
namespace {

class PageFrameTest : public PrinterTest {
  protected:
    // The base set-up has to run first, so that the values written here stand over whatever it
    // leaves in the globals.
    void SetUp() override {
        PrinterTest::SetUp();
        std::strcpy(Model.general.model_title, "TANDEM LINE");
        std::strcpy(Model.general.date_created, "06/15/1993");
        std::strcpy(Program.model_file_name, "PLANT.ZOR");
        Layout.page_lines = 13;
    }
    // The case goes before the base tear-down, so WhatIf never keeps a pointer to freed memory;
    // without a case the call does nothing.
    void TearDown() override {
        leave_case();
        PrinterTest::TearDown();
    }

    void set_layout(std::initializer_list<int> widths) {
        // Old widths are cleared first, or a shorter list would keep the tail of the one before:
        // {0} after {10, 20} must not leave the 20. The list may hold no more widths than
        // column_layout has entries.
        for (int& w : Layout.column_layout)
            w = 0;
        int i = 0;
        for (int w : widths)
            Layout.column_layout[i++] = w;
    }

    // A current what-if case for the page ends to name.
    void enter_case(const char* name) {
        // The fixture owns the case and holds one at a time, so leave_case() must come between two
        // calls.
        whatif_case_ = allocate_whatif_case();
        std::strcpy(whatif_case_->name, name);
        WhatIf.current_case = whatif_case_;
        std::strcpy(WhatIf.current_case_name, name);
    }
    void leave_case() {
        // Makes a second call harmless: a test may leave the case itself and TearDown() calls this
        // again.
        if (!whatif_case_) return;
        WhatIf.current_case = nullptr;
        WhatIf.current_case_name[0] = '\0';
        free_whatif_case(whatif_case_);
        whatif_case_ = nullptr;
    }

    WhatIfCase* whatif_case_ = nullptr;
};

// A test page: a two-column table with `rows` body rows and the table page end.
std::string table_page(int rows) {
    return printed([&] {
        print_frame_rule(frame_char(kFrameTopLeft), frame_char(kFrameHorizontal),
                         frame_char(kFrameTeeDown), frame_char(kFrameTopRight));
        for (int i = 0; i < rows; ++i)
            print_frame_rule(frame_char(kFrameVertical), 'x', frame_char(kFrameVertical),
                             frame_char(kFrameVertical));
        // The page end is told how many body rows were printed; it can't see them itself.
        print_page_end(rows);
    });
}

TEST_F(PageFrameTest, TablePageEnds) {
    // With page_lines at 13, 3 rows fall short of a full page and 14 exceed it.
    set_layout({10, 20});
    expect_printed_golden("page_end_fill.prt", table_page(3));
    expect_printed_golden("page_end_no_fill.prt", table_page(14));
    set_layout({0});
    expect_printed_golden("page_end_first_width_0.prt", table_page(2));
}

TEST_F(PageFrameTest, GraphPageEndsByIndent) {
    for (int indent : {20, 22, 31}) {
        // The first column and the verticals on both its sides fill the indent: for 20 that is 1 +
        // 18 + 1.
        set_layout({indent - 2, 8, 51});
        expect_printed_golden("graph_end_indent_" + std::to_string(indent) + ".prt",
                              printed([&] { print_graph_page_end(2, 100.0f, "%", 5, indent); }));
    }
}

TEST_F(PageFrameTest, ScaleHundredLabels) {
    set_layout({18, 51});
    const std::string page = printed([] { print_graph_page_end(13, 100.0f, "PCT", 5, 20); });
    // A scale of 100 in 5 steps gives a label every 20, and the labels lie 10 characters apart.
    EXPECT_NE(page.find(std::string(20, ' ') +
                        "0       20.0      40.0      60.0      80.0      100.0  PCT\n"),
              std::string::npos);
}

TEST_F(PageFrameTest, WhatIfNoteOnEveryPageEnd) {
    set_layout({10});
    enter_case("FASTER");
    EXPECT_NE(table_page(1).find("  (This Report is for WHAT-IF case: FASTER)"), std::string::npos);
    EXPECT_NE(printed([] {
                  print_graph_page_end(0, 10.0f, "", 4, 20);
              }).find("  (This Graph is for WHAT-IF case: FASTER)"),
              std::string::npos);
    leave_case();
    EXPECT_EQ(table_page(1).find("WHAT-IF"), std::string::npos);
}

TEST_F(PageFrameTest, UnitLabels) {
    // The unit is put in capitals, cut to the given width, followed by a small s and padded to
    // width + 1: "minute" at 4 gives MINU and s, "hr" at 4 gives HRs and two blanks.
    EXPECT_EQ(unit_label("hour", 5), "HOURs ");
    EXPECT_EQ(unit_label("minute", 4), "MINUs");
    EXPECT_EQ(unit_label("hr", 4), "HRs  ");
}

TEST_F(PageFrameTest, WorkingPopupAtTheFirstRule) {
    set_layout({10});
    kit::popup_message("");
    printed([] {
        print_frame_rule('a', 'b', 'c', 'd');
        // Checked inside the print body, so that it sees the state right after one rule and not
        // after the finished print.
        EXPECT_TRUE(kit::popup_is_open());
    });
}

class TimeDataTest : public PageFrameTest {
  protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        GeneralData& g = Model.general;
        std::strcpy(g.operation_time_unit, "MINUTE");
        std::strcpy(g.flow_time_unit, "HOUR");
        std::strcpy(g.demand_period_unit, "YEAR");
        g.MTOT1 = 60;
        g.MTOT2 = 2000;
        g.utilization_limit = 95;
        g.arrival_variability = 30;
        g.labor_variability = 30;
        g.equipment_variability = 25.5f;
    }
};

TEST_F(TimeDataTest, BaseCase) {
    expect_printed_golden("time_data_base.prt", printed(print_time_data));
}

TEST_F(TimeDataTest, WhatIfCase) {
    enter_case("MORE HOURS");
    // Replaces the 2000 of the set-up, so the page differs from the base case in its data as well
    // as in having a case.
    Model.general.MTOT2 = 2500;
    expect_printed_golden("time_data_whatif.prt", printed(print_time_data));
}

TEST_F(TimeDataTest, LongUnitNamesAreCutInTheWorkedLabels) {
    std::strcpy(Model.general.operation_time_unit, "SECONDSTEPS");
    std::strcpy(Model.general.flow_time_unit, "WORKINGDAYS");
    const std::string page = printed(print_time_data);
    expect_printed_golden("time_data_long_units.prt", page);
    // Both names have 11 characters and lose the last one in this label, while the unit's own cell
    // below still shows all 11.
    EXPECT_NE(page.find("SECONDSTEP/WORKINGDAY WORKED"), std::string::npos);
    EXPECT_NE(page.find("         SECONDSTEPS      "), std::string::npos);
}

} // namespace
} // namespace zor::test
