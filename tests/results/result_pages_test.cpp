// The printed result reports: golden pages of the evaluated golden models and of an empty model,
// and the edge cases of the details and operation data pages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/model/model.h"
#include "results/print/result_pages.h"
#include "tests/results/printed_model_fixture.h"

namespace zor::test {
namespace {

class ResultPagesTest : public PrintedModelTest {};

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The lines between the rule under the heading and the bottom rule of the first table.
int body_lines(const std::string& page) {
    const std::size_t rule = page.find("\n\xc3\xc4");
    const std::size_t bottom = page.find("\n\xc0\xc4");
    if (rule == std::string::npos || bottom == std::string::npos) return -1;
    return count(page.substr(rule + 1, bottom - rule), "\n") - 1;
}

struct ListReport {
    const char* golden;
    void (*print)();
};
const ListReport kListReports[] = {
    {"equipment_summary", print_equipment_summary},
    {"equipment_utilization", print_equipment_utilization},
    {"equipment_wip", print_equipment_wip},
    {"labor_summary", print_labor_summary},
    {"labor_utilization", print_labor_utilization},
    {"labor_equipment_delays", print_labor_equipment_delays},
    {"part_summary", print_part_summary},
    {"part_flow_time", print_part_flow_time},
    {"part_wip", print_part_wip},
    {"part_production", print_part_production},
};

TEST_F(ResultPagesTest, ListReportsOfTheGoldenModels) {
    for (const char* model : {"eval_bom", "eval_rework"}) {
        load_model(model);
        for (const ListReport& r : kListReports)
            expect_printed_golden(std::string(model) + "_" + r.golden + ".prt", printed(r.print));
        clear_model();
        reset_list_heads();
    }
}

TEST_F(ResultPagesTest, DetailsOfTheGoldenModel) {
    load_model("eval_bom");
    const EquipmentGroup& assy = *find_equipment_group("ASSY");
    const EquipmentGroup& drill = *find_equipment_group("DRILL");
    expect_printed_golden("eval_bom_equipment_details_u.prt",
                          printed([&] { print_equipment_details(drill, "UTILIZATION"); }));
    expect_printed_golden("eval_bom_equipment_details_w.prt",
                          printed([&] { print_equipment_details(drill, "W-I-P/FLOW TIME"); }));
    expect_printed_golden("eval_bom_labor_details.prt", printed([] {
                              print_labor_details_report(*find_labor_group("FITTERS"));
                          }));
    // FRAME gathers transfer batches: the extra row on the first two pages
    expect_printed_golden("eval_bom_operation_data.prt",
                          printed([&] { print_part_operation_data(*part("FRAME")); }));
    // the kind is told by its first letter alone
    EXPECT_EQ(printed([&] { print_equipment_details(assy, "U"); }).find("% OF 1 EQUIP") !=
                  std::string::npos,
              true);
    EXPECT_NE(printed([&] { print_equipment_details(assy, "WHATEVER"); }).find("FLOW TIME"),
              std::string::npos);
}

// An empty model: headings and page_lines empty rows.
TEST_F(ResultPagesTest, EmptyModelPrintsHeadingsAndEmptyRows) {
    empty_model();
    for (const ListReport& r : kListReports) {
        const std::string bytes = printed(r.print);
        EXPECT_EQ(body_lines(bytes), 13) << r.golden;
        if (std::strcmp(r.golden, "part_summary") == 0)
            expect_printed_golden("empty_part_summary.prt", bytes);
    }
}

// Details that no row feeds print the total row alone, with zero sums; a group without labor
// leaves the labor name blank in the title and on the operation data pages.
TEST_F(ResultPagesTest, DetailsWithoutRows) {
    empty_model();
    LaborGroup* idle = add_labor_group("IDLE", kMarkBase, nullptr);
    EquipmentGroup* spare = add_equipment_group("SPARE", "", kMarkBase, nullptr);
    struct Case {
        const char* what;
        std::string bytes;
        const char* total;
    };
    const Case cases[] = {
        {"U", printed([&] { print_equipment_details(*spare, "UTILIZATION"); }),
         "\xb3------- TOTAL -------\xb3    0.0     0.0  \xb3    0.0      0.0 \xb3     0.0   "
         "\xb3\n"},
        {"W", printed([&] { print_equipment_details(*spare, "W-I-P/FLOW TIME"); }),
         "\xb3------- TOTAL -------\xb3     0.00   \xb3             \xb3\n"},
        {"labor", printed([&] { print_labor_details_report(*idle); }),
         "\xb3----------- TOTAL -------------\xb3    0.0      0.0 \xb3    0.0      0.0 \xb3   0.0 "
         "\xb3\n"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(c.bytes.find(c.total), std::string::npos) << c.what << "\n" << c.bytes;
        EXPECT_EQ(body_lines(c.bytes), 13) << c.what;
    }
    // the list head stands for no labor group: its name is a blank
    EXPECT_NE(cases[0].bytes.find("   LABOR GROUP:   \n"), std::string::npos);
}

// A part with only DOCK, STOCK and SCRAP: three pages without rows.
TEST_F(ResultPagesTest, PartWithoutOperationsPrintsThreeEmptyPages) {
    empty_model();
    char name[kNameSize] = "BARE";
    Part* bare = add_part(name, kMarkBase, nullptr);
    const std::string bytes = printed([&] { print_part_operation_data(*bare); });
    EXPECT_EQ(count(bytes, "\f"), 3);
    for (const char* kind :
         {"UTILIZATION WIP and FLOWTIME", "FLOWTIME BREAKDOWN", "NUMBER OF VISITS AND LOTSIZE"})
        EXPECT_NE(bytes.find(std::string("OPERATION DATA: ") + kind + " REPORT FOR PART BARE \n"),
                  std::string::npos);
    EXPECT_EQ(body_lines(bytes), 13);
}

// The gathering and wait-for-assembly rows appear above 1e-6 only, on the first two pages, and
// count as body lines on them; the wait is printed even though no run computes it.
TEST_F(ResultPagesTest, PartWaitRows) {
    load_model("eval_bom");
    Part& frame = *part("FRAME");
    struct Case {
        float gather, assembly;
        int rows; // of the two waits
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0}, {1e-6f, 1e-6f, 0}, {0.5f, 0.0f, 1}, {0.5f, 2.0f, 2}, {0.0f, 2.0f, 1}};
    for (const Case& c : cases) {
        frame.gather_time = c.gather;
        frame.assembly_wait = c.assembly;
        const std::string bytes = printed([&] { print_part_operation_data(frame); });
        const int gathering = count(bytes, "Gathering of Transfer Batches");
        const int assembly = count(bytes, "Wait for Assembly");
        EXPECT_EQ(gathering + assembly, 2 * c.rows) << c.gather << " " << c.assembly;
        // two operation rows and the waits fill to page_lines with the rest
        EXPECT_EQ(body_lines(bytes), 13);
    }
    frame.assembly_wait = 2.0f;
    expect_printed_golden("operation_data_assembly_wait.prt",
                          printed([&] { print_part_operation_data(frame); }));
}

// Values too wide for their cells turn into E-notation and keep the cell width.
TEST_F(ResultPagesTest, WideValuesKeepTheirCells) {
    empty_model();
    char name[kNameSize] = "ABCDEFGHIJKLMNOPQRS";
    Part* p = add_part(name, kMarkBase, nullptr);
    p->production = 123456789012.0f;
    p->end_use = 98765432.0f;
    p->wip_pieces = -1.5e9f;
    p->flow_time = 3.25e10f;
    const std::string bytes = printed(print_part_summary);
    expect_printed_golden("wide_part_summary.prt", bytes);
    const std::size_t row = bytes.find("\xb3"
                                       "ABCDEFGHIJKLMNOPQRS\xb3");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(bytes.find('\n', row) - row, 1u + 19 + 1 + 23 + 1 + 11 + 1 + 12 + 1);
}

} // namespace
} // namespace zor::test
