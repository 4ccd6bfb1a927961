// Assembly lead time and critical path: the example's times and path, equal chains, cycles made
// after a run, random chains, and golden screens of the table and the time line, alone and
// compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "bom_fixture.h"
#include "platform/kit/keys.h"
#include "results/bom/assembly_views.h"
#include "results/bom/assembly_walk.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

// The tests share the global Bom: compute_assembly_times fills its lead time, scale and critical
// path, so it is called before a view is opened directly. The chooser needs no such call.
class AssemblyTimes : public BomTest {
  protected:
    // PUMP 5 with SHAFT 3 and HOUSING 7, HOUSING with CASTING 2.
    void pump() {
        part("PUMP", 5);
        part("SHAFT", 3);
        part("HOUSING", 7);
        part("CASTING", 2);
        components("PUMP", {"SHAFT", "HOUSING"});
        components("HOUSING", {"CASTING"});
    }
    // critical_path can hold a node more than once, so the list is reduced to a sorted set. The
    // sort comes first because unique only removes equal neighbours.
    std::vector<int> path(BomCase which) {
        std::vector<int> l = Bom.critical_path[which];
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
        return l;
    }
    // The screen of a view opened for `assembly`, left with Close.
    kit::Screen shown(void (*view)(Part&), const char* assembly) {
        // The view takes its input from the script, so the capture and the Enter are queued before
        // the call. back() is the newest capture, which lets a test call this several times.
        display.capture().key(kit::key::enter);
        view(*named(assembly));
        return display.captures.back();
    }
};

TEST_F(AssemblyTimes, PumpTakesFourteenOnHousingAndCasting) {
    pump();
    compute_assembly_times(*named("PUMP"));
    // 5 + 7 + 2 = 14 through HOUSING and CASTING beats 5 + 3 = 8 through SHAFT.
    EXPECT_DOUBLE_EQ(Bom.assembly_lead_time, 14.0);
    EXPECT_FLOAT_EQ(Bom.time_line_scale, 14.0f);
    // nodes: PUMP 0, SHAFT 1, HOUSING 2, CASTING 3
    EXPECT_EQ(path(kCurrentCase), (std::vector<int>{0, 2, 3}));
    const kit::Screen s = shown(show_assembly_time_table, "PUMP");
    expect_golden(s, "bom/assembly_table_pump");
    const std::string rows[] = {"PUMP", "SHAFT", "HOUSING", "CASTING"};
    const std::string ends[] = {"  14.0", "   9.0", "   9.0", "   2.0"};
    // Times count from the start of the longest chain: CASTING runs from 0 to 2, HOUSING from 2 to
    // 9, PUMP from 9 to 14. SHAFT has to be ready when PUMP starts at 9, so it starts as late as
    // it can, at 6.
    const std::string starts[] = {"   9.0", "   6.0", "   2.0", "   0.0"};
    for (int i = 0; i < 4; ++i) {
        // The table lists the parts in node order, from screen row 6 down.
        const std::string r = s.row_text(6 + i);
        EXPECT_NE(r.find(" " + rows[i] + " "), std::string::npos) << r;
        EXPECT_NE(r.find(ends[i] + " " + starts[i]), std::string::npos) << r;
    }
}

TEST_F(AssemblyTimes, TwoEqualChainsAreBothCritical) {
    part("TOP", 1);
    part("LEFT", 4);
    part("RIGHT", 4);
    components("TOP", {"LEFT", "RIGHT"});
    compute_assembly_times(*named("TOP"));
    EXPECT_EQ(path(kCurrentCase), (std::vector<int>{0, 1, 2}));
    // Both chains last 1 + 4 = 5 and each enters its own nodes, so TOP is in the list twice.
    EXPECT_EQ(std::count(Bom.critical_path[0].begin(), Bom.critical_path[0].end(), 0), 2);
}

TEST_F(AssemblyTimes, CycleMadeAfterARunIsALeafInEveryWalk) {
    pump();
    components("CASTING", {"PUMP"}); // the component screen made it after the run
    // The walk must end although the parts now form a ring: the second PUMP gets a node of its
    // own, 4, and adds its 5 again, but its components are not followed.
    compute_assembly_times(*named("PUMP"));
    // PUMP, SHAFT, HOUSING, CASTING, PUMP again (a leaf): 5 + 7 + 2 + 5
    EXPECT_DOUBLE_EQ(Bom.assembly_lead_time, 19.0);
    EXPECT_EQ(path(kCurrentCase), (std::vector<int>{0, 2, 3, 4}));
    expect_golden(shown(show_assembly_time_table, "PUMP"), "bom/assembly_table_cycle");
    expect_golden(shown(show_assembly_time_line, "PUMP"), "bom/assembly_line_cycle");
}

TEST_F(AssemblyTimes, ZeroAndTinyFlowTimes) {
    part("TOP", 10);
    part("NONE", 0);
    part("TINY", 0.001f);
    components("TOP", {"NONE", "TINY"});
    compute_assembly_times(*named("TOP"));
    // These lengths depend on the scale that the compute has just set, about 10.001. A time of 0
    // gets no cell, but the tiny one still gets one, so that it stays visible.
    EXPECT_EQ(time_line_cells(0.0), 0);
    EXPECT_EQ(time_line_cells(0.001), 1);
    const kit::Screen s = shown(show_assembly_time_line, "TOP");
    expect_golden(s, "bom/assembly_line_zero_and_tiny");
}

TEST_F(AssemblyTimes, AllFlowTimesZeroGiveAScaleOfZero) {
    part("TOP", 0);
    part("A", 0);
    components("TOP", {"A"});
    compute_assembly_times(*named("TOP"));
    EXPECT_EQ(Bom.time_line_scale, 0.0f);
    // With a scale of 0 there is nothing to divide by, so even a time of 5 gives no cells.
    EXPECT_EQ(time_line_cells(5.0), 0);
    // every part is on a chain of 0
    EXPECT_EQ(path(kCurrentCase), (std::vector<int>{0, 1}));
    const kit::Screen s = shown(show_assembly_time_line, "TOP");
    EXPECT_NE(s.row_text(4).find("0.0     0.0"), std::string::npos) << s.row_text(4);
    expect_golden(s, "bom/assembly_line_all_zero");
}

TEST_F(AssemblyTimes, TimeLineAlone) {
    pump();
    compute_assembly_times(*named("PUMP"));
    expect_golden(shown(show_assembly_time_line, "PUMP"), "bom/assembly_line_pump");
}

// In a what-if case: the case takes longer than the base; the scale is the larger lead time.
TEST_F(AssemblyTimes, WhatIfCaseComparedWithTheBase) {
    pump();
    // Only the current part changes: 5 + 17 + 2 = 24 for the case, against 14 from the base
    // copies. One compute gives both.
    named("HOUSING")->flow_time = 17; // base copy stays 7
    Program.whatif_mode = 1;
    compute_assembly_times(*named("PUMP"));
    EXPECT_DOUBLE_EQ(Bom.assembly_lead_time, 24.0);
    EXPECT_DOUBLE_EQ(Bom.base_assembly_lead_time, 14.0);
    EXPECT_FLOAT_EQ(Bom.time_line_scale, 24.0f);
    // Mode 0 shows the case beside the base, mode 1 the case alone. It affects only the drawing,
    // so the views follow each other without a new compute.
    Program.display_mode = 0;
    expect_golden(shown(show_assembly_time_line, "PUMP"), "bom/assembly_line_compared");
    expect_golden(shown(show_assembly_time_table, "PUMP"), "bom/assembly_table_compared");
    Program.display_mode = 1;
    expect_golden(shown(show_assembly_time_table, "PUMP"), "bom/assembly_table_case_alone");
}

TEST_F(AssemblyTimes, WhatIfGraphReturnsToTheCaseAlone) {
    pump();
    Program.whatif_mode = 1;
    compute_assembly_times(*named("PUMP"));
    // Starting from 0 means that the 1 checked below has to come from the What-If Graph button.
    Program.display_mode = 0;
    // " < Close > ", " < Table > ", "< What-If Graph >": two to the right
    display.keys({kit::key::right, kit::key::right, kit::key::enter}).capture();
    display.key(kit::key::enter);
    show_assembly_time_line(*named("PUMP"));
    EXPECT_EQ(Program.display_mode, 1);
    EXPECT_NE(display.captures.back().row_text(1).find("ASSEMBLY TIME LINE FOR PART PUMP"),
              std::string::npos);
}

TEST_F(AssemblyTimes, ChooserRefusesWithoutAssemblies) {
    expect_script_used = false;
    results_valid();
    part("BOLT");
    choose_assembly_for_lead_time(kButtonTable);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "No Assembled Parts ... \n Therefore ZOR cannot show Assembly Lead Time");
    messages.clear();
    // BOLT is still no assembly, yet the message is about the results: that check comes first,
    // which is why results_valid() was needed above.
    Program.results_calculated = 0;
    choose_assembly_for_lead_time(kButtonTable);
    EXPECT_EQ(messages.at(0), "No Results have been Calculated yet");
}

TEST_F(AssemblyTimes, ChooserOpensTheViewAndGraphOpensTheTimeLine) {
    results_valid();
    pump();
    // the list's first entry is PUMP; Enter picks it; in the table "<Graph>" is right of Close
    display.click(7, 30).capture();
    display.keys({kit::key::right, kit::key::enter}).capture();
    display.keys({kit::key::enter, kit::key::esc});
    choose_assembly_for_lead_time(kButtonTable);
    ASSERT_EQ(display.captures.size(), 2u);
    EXPECT_NE(display.captures[0].text().find("ASSEMBLY TIME FOR PART PUMP"), std::string::npos);
    EXPECT_NE(display.captures[1].text().find("ASSEMBLY TIME LINE FOR PART PUMP"),
              std::string::npos);
    // The chooser does its own compute and leaves the path empty when it returns, whereas after a
    // direct compute the list stays filled.
    EXPECT_TRUE(Bom.critical_path[0].empty());
}

// Random chains: the path is never empty, and every marked leaf ends a longest chain.
TEST_F(AssemblyTimes, RandomChainsAlwaysHaveTheirCriticalPath) {
    // The seed is fixed, so a failing round comes back on the next run.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> length(2, 5);
    std::uniform_real_distribution<float> flow(0.0f, 50.0f);
    for (int round = 0; round < 200; ++round) {
        clear_model();
        reset_list_heads();
        Part* top = part("TOP", flow(random));
        // One, two or three chains in turn, each of 2 to 5 parts and all hanging from TOP.
        const int chains = 1 + round % 3;
        std::vector<std::vector<Part*>> all;
        for (int c = 0; c < chains; ++c) {
            std::vector<Part*> chain;
            Part* above = top;
            for (int k = 0, n = length(random); k < n; ++k) {
                const std::string name = "C" + std::to_string(c) + "_" + std::to_string(k);
                Part* p = part(name.c_str(), flow(random));
                add_component(p->name, above, kMarkBase, "");
                chain.push_back(p);
                above = p;
            }
            all.push_back(chain);
        }
        // Empties the list that the round before filled, so that the path checked below is this
        // round's own.
        free_index_list(Bom.critical_path[0]);
        compute_assembly_times(*top);
        ASSERT_FALSE(Bom.critical_path[0].empty()) << round;
        // node numbers: TOP 0, then each chain's parts in order
        int node = 1;
        for (const std::vector<Part*>& chain : all) {
            // Summed in double because the check allows a difference of only 1e-9. The sum of an
            // unmarked chain must be strictly smaller, so a chain that ties with the longest may
            // not go unmarked.
            double sum = top->flow_time;
            for (Part* p : chain)
                sum += p->flow_time;
            const int leaf = node + static_cast<int>(chain.size()) - 1;
            if (in_critical_path(leaf, kCurrentCase))
                EXPECT_NEAR(sum, Bom.assembly_lead_time, 1e-9) << round;
            else
                EXPECT_LT(sum, Bom.assembly_lead_time) << round;
            node += static_cast<int>(chain.size());
        }
    }
}

} // namespace
} // namespace zor::test
