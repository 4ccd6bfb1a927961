// The printed bar graphs: golden pages of the evaluated golden model (every graph and every
// detail kind), an empty model, and the edge cases of scales, long bars and the part's wait lines.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/model/model.h"
#include "results/print/graph_pages.h"
#include "tests/results/printed_model_fixture.h"

namespace zor::test {
namespace {

class GraphPagesTest : public PrintedModelTest {};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', at)) {
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    lines.push_back(text.substr(at));
    return lines;
}

// The lines between the rule under the heading and the value axis.
std::vector<std::string> body_of(const std::string& page) {
    std::vector<std::string> body;
    bool in = false;
    for (const std::string& l : lines_of(page)) {
        if (l.rfind("\xc3\xc4", 0) == 0) {
            in = true;
            continue;
        }
        if (l.rfind("\xc0\xc4", 0) == 0) break;
        if (in) body.push_back(l);
    }
    return body;
}

// The line of tick labels under the axis.
std::string labels_of(const std::string& page) {
    const std::vector<std::string> lines = lines_of(page);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("\xc0\xc4", 0) == 0) return lines[i + 1];
    return "";
}

struct ListGraph {
    const char* golden;
    void (*print)();
};
const ListGraph kListGraphs[] = {
    {"part_flow_time_graph", print_part_flow_time_graph},
    {"part_wip_graph", print_part_wip_graph},
    {"part_production_graph", print_part_production_graph},
    {"equipment_utilization_graph", print_equipment_utilization_graph},
    {"equipment_wip_graph", print_equipment_wip_graph},
    {"labor_utilization_graph", print_labor_utilization_graph},
    {"labor_delays_graph", print_labor_delays_graph},
};

TEST_F(GraphPagesTest, ModelWideGraphsOfTheGoldenModel) {
    load_model("eval_bom");
    for (const ListGraph& g : kListGraphs)
        expect_printed_golden(std::string("eval_bom_") + g.golden + ".prt", printed(g.print));
}

// Every kind of the three detail graphs, told apart by the title's first character.
TEST_F(GraphPagesTest, DetailGraphsOfEveryKind) {
    load_model("eval_bom");
    const OperationIndex index = index_operations_by_equipment();
    const Part& frame = *part("FRAME");
    const EquipmentGroup& drill = *find_equipment_group("DRILL");
    const LaborGroup& fitters = *find_labor_group("FITTERS");
    struct Kind {
        const char* golden;
        const char* title;
    };
    const Kind part_kinds[] = {{"e", "EQUIPMENT UTILIZATION DETAILS FOR "},
                               {"l", "LABOR UTILIZATION DETAILS FOR "},
                               {"w", "W-I-P DETAILS FOR "},
                               {"f", "FLOW TIME DETAILS FOR"}};
    for (const Kind& k : part_kinds)
        expect_printed_golden(std::string("eval_bom_part_graph_") + k.golden + ".prt",
                              printed([&] { print_part_detail_graph(frame, k.title); }));
    const Kind equipment_kinds[] = {{"e", "EQUIPMENT UTILIZATION DETAILS FOR "},
                                    {"l", "LABOR UTILIZATION DETAILS FOR "},
                                    {"n", "# OF SET-UPS DETAILS FOR "},
                                    {"w", "W-I-P DETAILS FOR "},
                                    {"f", "FLOW TIME DETAILS FOR "}};
    for (const Kind& k : equipment_kinds)
        expect_printed_golden(
            std::string("eval_bom_equipment_graph_") + k.golden + ".prt",
            printed([&] { print_equipment_detail_graph(drill, k.title, index); }));
    const Kind labor_kinds[] = {{"l", "LABOR UTILIZATION DETAILS FOR "},
                                {"e", "EQUIPMENT UTILIZATION DETAILS FOR "},
                                {"n", "# OF SET-UPS DETAILS FOR "}};
    for (const Kind& k : labor_kinds)
        expect_printed_golden(std::string("eval_bom_labor_graph_") + k.golden + ".prt",
                              printed([&] { print_labor_detail_graph(fitters, k.title, index); }));
    // only the first character counts
    EXPECT_EQ(body_of(printed([&] { print_part_detail_graph(frame, "W"); })),
              body_of(printed([&] { print_part_detail_graph(frame, "WHATEVER"); })));
}

// No records: the headings, page_lines empty boxed lines, and the axis on the scale floor: 1,
// or 100 for utilization.
TEST_F(GraphPagesTest, EmptyListsFillThePageOnTheScaleFloor) {
    empty_model();
    struct Case {
        void (*print)();
        const char* labels;
    };
    const Case cases[] = {
        {print_equipment_utilization_graph,
         "                    0       20.0      40.0      60.0      80.0      100.0   %"},
        {print_labor_utilization_graph,
         "                    0       20.0      40.0      60.0      80.0      100.0  %"},
        {print_part_flow_time_graph,
         "                    0       0.2       0.4       0.6       0.8       1.0    DAYSS"},
        {print_equipment_wip_graph,
         "                    0       0.2       0.4       0.6       0.8       1.0    PCS"},
    };
    for (const Case& c : cases) {
        const std::string page = printed(c.print);
        const std::vector<std::string> body = body_of(page);
        ASSERT_EQ(body.size(), 13u);
        for (const std::string& l : body)
            EXPECT_EQ(l, "\xb3" + std::string(19, ' ') + "\xb3" + std::string(49, ' ') + "\xb3");
        EXPECT_EQ(labels_of(page), c.labels);
    }
    expect_printed_golden("empty_equipment_utilization_graph.prt",
                          printed(print_equipment_utilization_graph));
}

// Twenty body lines (ten parts) run past page_lines without filler lines.
TEST_F(GraphPagesTest, TwentyBodyLinesGetNoFill) {
    empty_model();
    for (int i = 0; i < 10; ++i) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, "P%02d", i);
        Part* p = add_part(name, kMarkBase, nullptr);
        p->wip_pieces = static_cast<float>(i + 1);
    }
    const std::vector<std::string> body = body_of(printed(print_part_wip_graph));
    ASSERT_EQ(body.size(), 20u);
    // 49 x 1 / 12.5 cells
    EXPECT_EQ(body[0], "\xb3P00                \xb3" + std::string(4, '\xdb') +
                           std::string(45, ' ') + "\xb3");
    EXPECT_EQ(body[19], "\xb3" + std::string(19, ' ') + "\xb3" + std::string(49, ' ') + "\xb3");
}

// K 50 in the equipment detail graph's utilization kinds: a bar near the scale of 100 pushes the
// closing line one column right; the other kinds stay inside with K 49.
TEST_F(GraphPagesTest, UtilizationKindsOfTheEquipmentGraphOverflow) {
    load_model("eval_bom");
    EquipmentGroup& drill = *find_equipment_group("DRILL");
    const OperationIndex index = index_operations_by_equipment();
    const std::vector<OperationOfPart>& rows = index.rows_of(&drill);
    ASSERT_FALSE(rows.empty());
    for (const OperationOfPart& o : rows) {
        OpAssignment& row = const_cast<OpAssignment&>(*o.row);
        row.equip_setup_pct = row.equip_run_pct = 10.0f;
    }
    // 99 takes the axis to 100; the segments round to 25 cells each
    OpAssignment& row = const_cast<OpAssignment&>(*rows.front().row);
    row.equip_setup_pct = 49.6f;
    row.equip_run_pct = 49.4f;
    const std::string utilization = printed(
        [&] { print_equipment_detail_graph(drill, "EQUIPMENT UTILIZATION DETAILS FOR ", index); });
    expect_printed_golden("equipment_graph_overflow.prt", utilization);
    const std::string line = body_of(utilization).front();
    EXPECT_EQ(line.size(), 1u + 21 + 1 + 50 + 1);
    EXPECT_EQ(line.substr(23), std::string(25, '\xdb') + std::string(25, '\xb2') + "\xb3");
    const std::string setups =
        body_of(printed([&] {
            print_equipment_detail_graph(drill, "# OF SET-UPS DETAILS FOR ", index);
        })).front();
    EXPECT_EQ(setups.size(), 1u + 21 + 1 + 49 + 1);
}

// The part detail title has two blanks before PART for the kinds whose text ends in a blank.
TEST_F(GraphPagesTest, PartDetailTitleSpacing) {
    load_model("eval_bom");
    const Part& bolt = *part("BOLT");
    struct Case {
        const char* kind;
        const char* title;
    };
    const Case cases[] = {
        {"FLOW TIME DETAILS FOR",
         "\n                            FLOW TIME DETAILS FOR PART BOLT \n"},
        {"W-I-P DETAILS FOR ", "\n                            W-I-P DETAILS FOR  PART BOLT \n"},
    };
    for (const Case& c : cases)
        EXPECT_NE(printed([&] { print_part_detail_graph(bolt, c.kind); }).find(c.title),
                  std::string::npos)
            << c.kind;
}

// The gathering line (with a bar) and the wait-for-assembly line (without) show above 1e-20 in
// the flow-time and W-I-P kinds only, two body lines each.
TEST_F(GraphPagesTest, PartWaitLines) {
    load_model("eval_bom");
    Part& frame = *part("FRAME");
    const std::string gathering = "\xb3 GATHERING OF TRANSFER BATCHES\xb3";
    const std::string assembly =
        "\xb3 WAIT FOR ASSEMBLY TIME       \xb3" + std::string(39, ' ') + "\xb3";
    struct Case {
        float gather, wait;
        const char* kind;
        bool gathering, assembly;
    };
    const Case cases[] = {
        {0.5f, 0.0f, "F", true, false},  {0.5f, 2.0f, "W", true, true},
        {0.0f, 2.0f, "F", false, true},  {1e-21f, 1e-21f, "F", false, false},
        {0.5f, 2.0f, "E", false, false}, {0.5f, 2.0f, "L", false, false},
    };
    for (const Case& c : cases) {
        frame.gather_time = c.gather;
        frame.assembly_wait = c.wait;
        const std::string page = printed([&] { print_part_detail_graph(frame, c.kind); });
        EXPECT_EQ(page.find(gathering) != std::string::npos, c.gathering) << c.kind << c.gather;
        EXPECT_EQ(page.find(assembly + "\n") != std::string::npos, c.assembly) << c.kind << c.wait;
    }
    frame.gather_time = 0.5f;
    frame.assembly_wait = 2.0f;
    expect_printed_golden("part_graph_assembly_wait.prt", printed([&] {
                              print_part_detail_graph(frame, "FLOW TIME DETAILS FOR");
                          }));
}

} // namespace
} // namespace zor::test
