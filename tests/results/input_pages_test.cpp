// The printed input-data lists: golden pages of the evaluation's models and of an empty model,
// and the edge cases of the lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/model/model.h"
#include "results/print/input_pages.h"
#include "tests/results/printed_model_fixture.h"

namespace zor::test {
namespace {

class InputPagesTest : public PrintedModelTest {};

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The body lines between the rule under the heading and the bottom rule.
int body_lines(const std::string& page) {
    const std::size_t rule = page.find("\xc3\xc4");
    const std::size_t bottom = page.find("\xc0\xc4");
    if (rule == std::string::npos || bottom == std::string::npos) return -1;
    return count(page.substr(rule, bottom - rule), "\n") - 1;
}

struct ListPage {
    const char* golden;
    void (*print)();
};
const ListPage kListPages[] = {
    {"labor_data_list", print_labor_data_list},
    {"equipment_data_list", print_equipment_data_list},
    {"part_data_list", print_part_data_list},
    {"ibom_data", print_ibom_data},
};

TEST_F(InputPagesTest, ListsOfTheGoldenModels) {
    for (const char* model : {"eval_bom", "eval_line"}) {
        load_model(model, false);
        for (const ListPage& page : kListPages)
            expect_printed_golden(std::string(model) + "_" + page.golden + ".prt",
                                  printed(page.print));
        clear_model();
        reset_list_heads();
    }
}

TEST_F(InputPagesTest, OperationsAndRoutingOfAPart) {
    load_model("eval_bom", false);
    expect_printed_golden("eval_bom_op_assignment_data.prt",
                          printed([&] { print_op_assignment_data(*part("PUMP")); }));
    expect_printed_golden("eval_bom_routing_data.prt",
                          printed([&] { print_routing_data(*part("PUMP")); }));
}

// An empty list: the heading and page_lines empty rows.
TEST_F(InputPagesTest, EmptyModelPrintsHeadingsAndEmptyRows) {
    empty_model();
    for (const ListPage& page : kListPages) {
        const std::string bytes = printed(page.print);
        EXPECT_EQ(body_lines(bytes), 13) << page.golden;
        expect_printed_golden(std::string("empty_") + page.golden + ".prt", bytes);
    }
}

TEST_F(InputPagesTest, PartWithoutOperationsOrSteps) {
    empty_model();
    char name[kNameSize] = "BARE";
    Part* bare = add_part(name, kMarkBase, nullptr);
    ASSERT_TRUE(bare);
    // DOCK, STOCK, SCRAP and the DOCK-to-STOCK step: no operation row; drop the steps
    EXPECT_EQ(body_lines(printed([&] { print_op_assignment_data(*bare); })), 13);
    purge_routing_steps(bare, kPurgeAll);
    bare->routing = nullptr;
    EXPECT_EQ(body_lines(printed([&] { print_routing_data(*bare); })), 13);
}

// The separator after an assembly: none after the last part of the list, one when parts
// without components follow it. The two lines are not counted for the fill.
TEST_F(InputPagesTest, AssemblySeparators) {
    struct Case {
        const char* parts[3];
        int separators;
        int body_lines;
    };
    const Case cases[] = {
        {{"SUB", "TOP", nullptr}, 0, 13}, // the assembly is last
        {{"TOP", "SUB", nullptr}, 1, 15}, // followed by a part without components
        {{"TOP", "TOP2", "SUB"}, 2, 17},  // two assemblies, each followed by a part
    };
    for (const Case& c : cases) {
        clear_model();
        reset_list_heads();
        empty_model();
        for (const char* n : c.parts) {
            if (!n) continue;
            char name[kNameSize];
            std::strcpy(name, n);
            add_part(name, kMarkBase, nullptr);
        }
        for (const char* assembly : {"TOP", "TOP2"})
            if (Part* a = part(assembly)) {
                Component* comp = add_component("SUB", a, kMarkBase, nullptr);
                ASSERT_TRUE(comp);
                comp->units_per_assembly = 2.5f;
            }
        const std::string bytes = printed(print_ibom_data);
        // the separator's empty row: vertical, 10 blanks, vertical, 13 blanks
        EXPECT_EQ(count(bytes, "\xb3          \xb3             \xb3            \xb3\n\xc3"),
                  c.separators)
            << c.parts[0] << c.parts[1];
        EXPECT_EQ(body_lines(bytes), c.body_lines) << c.parts[0] << c.parts[1];
    }
}

// A name of 19 characters is cut to its cell and a value too wide turns to E-notation; the
// cells keep their widths.
TEST_F(InputPagesTest, LongNamesAndWideValuesKeepTheCellWidths) {
    empty_model();
    char name[kNameSize] = "ABCDEFGHIJKLMNOPQRS";
    Part* p = add_part(name, kMarkBase, nullptr);
    p->demand = 123456789.0f;
    p->lot_size = 1e12f;
    LaborGroup* g = add_labor_group("LONGLABORGROUPNAME1", kMarkBase, nullptr);
    g->pct_unavailable = 1234567.0f;
    EquipmentGroup* e =
        add_equipment_group("LONGEQUIPMENTNAME12", "LONGLABORGROUPNAME1", kMarkBase, nullptr);
    e->mttf = 99999999.0f;
    expect_printed_golden("wide_part_data_list.prt", printed(print_part_data_list));
    expect_printed_golden("wide_labor_data_list.prt", printed(print_labor_data_list));
    expect_printed_golden("wide_equipment_data_list.prt", printed(print_equipment_data_list));
    // every body row is as wide as the layout: 1 + 10 + 1 + 26 + 1 + 34 + 1
    const std::string bytes = printed(print_part_data_list);
    const std::size_t row = bytes.find("\xb3"
                                       "ABCDEFGHIJ");
    ASSERT_NE(row, std::string::npos);
    EXPECT_EQ(bytes.find('\n', row) - row, 74u);
}

} // namespace
} // namespace zor::test
