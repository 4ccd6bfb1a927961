// Golden screens of the PRODUCTION SUMMARY, the ten tables and the eleven comparisons on the
// golden models of the evaluation, alone and in an evaluated what-if case: the whole screen as
// text and attributes when the window first waits for a key.
#include <functional>
#include <string>

#include "platform/kit/keys.h"
#include "results/reports/comparison_reports.h"
#include "results/reports/report_tables.h"
#include "results_fixture.h"

namespace zor::test {
namespace {

struct ReportCommand {
    const char* name;
    void (*run)();
};

const ReportCommand kCommands[] = {
    {"production_summary", report_production_summary},
    {"part_summary", report_part_summary},
    {"part_flow_time", report_part_flow_time},
    {"part_wip", report_part_wip},
    {"part_production", show_part_production_report},
    {"equipment_summary", show_equipment_summary_report},
    {"equipment_utilization", show_equipment_utilization_report},
    {"equipment_wip", show_equipment_wip_report},
    {"labor_summary", show_labor_summary_report},
    {"labor_utilization", show_labor_utilization_report},
    {"labor_equipment_delays", show_labor_equipment_delays_report},
};

struct ComparisonCase {
    const char* name;
    RecordList list;
    const char* kind;
};

const ComparisonCase kComparisons[] = {
    {"compare_part_production", RecordList::parts, "PRODUCTION"},
    {"compare_part_wip", RecordList::parts, "W-I-P"},
    {"compare_part_flow_time", RecordList::parts, "FLOW TIME"},
    {"compare_part_individual_production", RecordList::parts, "INDIVIDUAL PRODUCTION"},
    {"compare_part_total_production", RecordList::parts, "TOTAL PRODUCTION"},
    {"compare_equipment_summary", RecordList::equipment, "SUMMARY"},
    {"compare_equipment_utilization", RecordList::equipment, "UTILIZATION"},
    {"compare_equipment_wip", RecordList::equipment, "W-I-P"},
    {"compare_labor_summary", RecordList::labor, "SUMMARY"},
    {"compare_labor_utilization", RecordList::labor, "UTILIZATION"},
    {"compare_labor_equipment_delays", RecordList::labor, "EQUIPMENT DELAYS"},
};

void run_comparison(const ComparisonCase& c) {
    switch (c.list) {
    case RecordList::parts:
        report_part_comparison(c.kind);
        break;
    case RecordList::equipment:
        report_equipment_comparison(c.kind);
        break;
    case RecordList::labor:
        report_labor_comparison(c.kind);
        break;
    }
}

class ReportGolden : public ResultsTest {
  protected:
    // Runs the command, keeps the screen at its first wait for a key and leaves with Esc.
    void snapshot(const std::function<void()>& command, const std::string& name) {
        display.captures.clear();
        display.capture().key(kit::key::esc);
        command();
        ASSERT_EQ(display.captures.size(), 1u) << name;
        EXPECT_TRUE(messages.empty()) << name << ": " << (messages.empty() ? "" : messages[0]);
        expect_golden(display.captures[0], name);
    }
};

TEST_F(ReportGolden, ReportsOfTheThreeLevelModel) {
    load("eval_bom");
    for (const ReportCommand& c : kCommands)
        snapshot(c.run, std::string("bom_") + c.name);
}

// The line model has no labor group: its labor tables refuse before any window.
TEST_F(ReportGolden, ReportsOfTheLineModel) {
    load("eval_line");
    ASSERT_EQ(count_labor_groups(), 0);
    for (const ReportCommand& c : kCommands) {
        if (std::string(c.name).starts_with("labor_")) {
            messages.clear();
            c.run();
            EXPECT_EQ(messages, std::vector<std::string>{"No Labor group has been added"});
            EXPECT_FALSE(kit::display_is_open() && !kit::desktop.stack.empty());
            continue;
        }
        snapshot(c.run, std::string("line_") + c.name);
    }
}

TEST_F(ReportGolden, ReportsInAnEvaluatedWhatIfCase) {
    load("eval_bom");
    evaluated_case("PUMP", 30, "DRILL", 2);
    for (const ReportCommand& c : kCommands)
        snapshot(c.run, std::string("whatif_") + c.name);
}

TEST_F(ReportGolden, ComparisonsInAnEvaluatedWhatIfCase) {
    load("eval_bom");
    evaluated_case("PUMP", 30, "DRILL", 2);
    for (const ComparisonCase& c : kComparisons)
        snapshot([&] { run_comparison(c); }, std::string("whatif_") + c.name);
}

} // namespace
} // namespace zor::test
