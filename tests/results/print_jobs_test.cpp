// The pages of the print jobs and their order: the titles of the pages a job prints, in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/print/print_menu.h"
#include "tests/results/printed_model_fixture.h"

namespace zor::test {
namespace {

class PrintJobsTest : public PrintedModelTest {
  protected:
    void SetUp() override {
        PrintedModelTest::SetUp();
        reset_print_menu_state();
        load_model("eval_bom");
    }
    void TearDown() override {
        // The tests change print_choice in the global PrintMenu, so it is reset here as well and
        // the choice doesn't reach a later test.
        reset_print_menu_state();
        PrintedModelTest::TearDown();
    }
};

// The title line of every page: the first non-empty line after the model title.
std::vector<std::string> page_titles(const std::string& bytes) {
    std::vector<std::string> titles;
    const std::string head = "MODEL TITLE:";
    // Each page is found by its model title line, so a page printed without that line would be
    // missing from the result.
    for (std::size_t at = bytes.find(head); at != std::string::npos;
         at = bytes.find(head, at + 1)) {
        std::size_t line = bytes.find('\n', at);
        // Moves over empty lines until `line` is the newline right before the title. In "MODEL
        // TITLE: X\n\n\n  PART\n" it goes from the first newline to the third, and the title
        // starts one past it.
        while (line != std::string::npos && bytes[line + 1] == '\n')
            ++line;
        const std::size_t end = bytes.find('\n', line + 1);
        std::string t = bytes.substr(line + 1, end - line - 1);
        // Only the outer blanks go, so the indent of a title doesn't matter but double blanks
        // inside it do. A line of nothing but blanks becomes an empty title.
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        titles.push_back(t);
    }
    return titles;
}

// Other tests cut this list by position, so the order and number of entries matter: 0 to 8 are the
// parts, three tables each, 9 to 14 the equipment, two tables each, and 15 is the labor group. A
// title added in between shifts every later slice.
const std::vector<std::string> kEveryDetail = {
    "OPERATION DATA: UTILIZATION WIP and FLOWTIME REPORT FOR PART PUMP",
    "OPERATION DATA: FLOWTIME BREAKDOWN REPORT FOR PART PUMP",
    "OPERATION DATA: NUMBER OF VISITS AND LOTSIZE REPORT FOR PART PUMP",
    "OPERATION DATA: UTILIZATION WIP and FLOWTIME REPORT FOR PART FRAME",
    "OPERATION DATA: FLOWTIME BREAKDOWN REPORT FOR PART FRAME",
    "OPERATION DATA: NUMBER OF VISITS AND LOTSIZE REPORT FOR PART FRAME",
    "OPERATION DATA: UTILIZATION WIP and FLOWTIME REPORT FOR PART BOLT",
    "OPERATION DATA: FLOWTIME BREAKDOWN REPORT FOR PART BOLT",
    "OPERATION DATA: NUMBER OF VISITS AND LOTSIZE REPORT FOR PART BOLT",
    "UTILIZATION DETAILS REPORT FOR EQUIPMENT ASSY",
    "W-I-P/FLOW TIME DETAILS REPORT FOR EQUIPMENT ASSY",
    "UTILIZATION DETAILS REPORT FOR EQUIPMENT DRILL",
    "W-I-P/FLOW TIME DETAILS REPORT FOR EQUIPMENT DRILL",
    "UTILIZATION DETAILS REPORT FOR EQUIPMENT PAINT",
    "W-I-P/FLOW TIME DETAILS REPORT FOR EQUIPMENT PAINT",
    "LABOR DETAILS REPORT FOR FITTERS",
};

// The titles of a record's detail graphs, in the order given.
std::vector<std::string> graph_titles(const std::vector<std::string>& kinds, const char* what,
                                      const char* name) {
    std::vector<std::string> titles;
    // The blank is added even when the kind already ends in one, which gives the two blanks that
    // the printed titles have: "W-I-P DETAILS FOR  PART PUMP".
    for (const std::string& k : kinds)
        titles.push_back(k + " " + what + " " + name);
    return titles;
}
// The last kind has no blank at its end, unlike the other three and unlike the flow time kind of
// the equipment, so its title has a single blank before PART. The comparison is exact, so evening
// them out would fail the tests.
const std::vector<std::string> kPartKinds = {"EQUIPMENT UTILIZATION DETAILS FOR ",
                                             "LABOR UTILIZATION DETAILS FOR ", "W-I-P DETAILS FOR ",
                                             "FLOW TIME DETAILS FOR"};
// Five graphs for each equipment group, against four for each part; the slices of kEquipmentGraphs
// go in steps of five.
const std::vector<std::string> kEquipmentKinds = {
    "EQUIPMENT UTILIZATION DETAILS FOR ", "LABOR UTILIZATION DETAILS FOR ",
    "# OF SET-UPS DETAILS FOR ", "W-I-P DETAILS FOR ", "FLOW TIME DETAILS FOR "};
// The order when graphs are printed alone, and also when a single DETAILS entry prints both tables
// and graphs.
const std::vector<std::string> kLaborKinds = {"LABOR UTILIZATION DETAILS FOR ",
                                              "EQUIPMENT UTILIZATION DETAILS FOR ",
                                              "# OF SET-UPS DETAILS FOR "};
// Both prints a labor group's graphs in another order.
const std::vector<std::string> kLaborKindsWithTables = {"EQUIPMENT UTILIZATION DETAILS FOR ",
                                                        "LABOR UTILIZATION DETAILS FOR ",
                                                        "# OF SET-UPS DETAILS FOR "};

// Appends the lists in the order given and drops nothing, so a title that occurs twice stays
// twice.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}
// Takes `from` up to but not including `to`, which must not pass the end of the list:
// slice(kEveryDetail, 9, 11) is the two tables of ASSY.
std::vector<std::string> slice(const std::vector<std::string>& v, int from, int to) {
    return std::vector<std::string>(v.begin() + from, v.begin() + to);
}

// These lists are built at start-up in the order of their definitions, so they have to stay below
// the kinds they are made from. Here four titles belong to each part: PUMP 0 to 3, FRAME 4 to 7,
// BOLT 8 to 11.
const std::vector<std::string> kPartGraphs =
    joined({graph_titles(kPartKinds, "PART", "PUMP"), graph_titles(kPartKinds, "PART", "FRAME"),
            graph_titles(kPartKinds, "PART", "BOLT")});
// ASSY is 0 to 4, DRILL 5 to 9 and PAINT 10 to 14.
const std::vector<std::string> kEquipmentGraphs =
    joined({graph_titles(kEquipmentKinds, "EQUIPMENT", "ASSY"),
            graph_titles(kEquipmentKinds, "EQUIPMENT", "DRILL"),
            graph_titles(kEquipmentKinds, "EQUIPMENT", "PAINT")});
const std::vector<std::string> kLaborGraphs = graph_titles(kLaborKinds, "LABOR", "FITTERS");

TEST_F(PrintJobsTest, JobOrders) {
    struct Case {
        int item;
        std::vector<std::string> titles;
    };
    // No choice is set here, so these are the pages of a job straight after the menu reset: tables
    // and data lists, no graphs.
    const Case cases[] = {
        {kPrintInputAll,
         {"TIME  DATA", "LABOR DATA LIST", "EQUIPMENT DATA LIST", "PART DATA LIST",
          "OPERATION ASSIGNMENT DATA FOR PART PUMP", "OPERATION ROUTING DATA FOR PART PUMP",
          "OPERATION ASSIGNMENT DATA FOR PART FRAME", "OPERATION ROUTING DATA FOR PART FRAME",
          "OPERATION ASSIGNMENT DATA FOR PART BOLT", "OPERATION ROUTING DATA FOR PART BOLT",
          // the tree printout, then the data list, both under this title
          "INDENTED BILL OF MATERIALS DATA", "INDENTED BILL OF MATERIALS DATA"}},
        {kPrintIbomData, {"INDENTED BILL OF MATERIALS DATA", "INDENTED BILL OF MATERIALS DATA"}},
        {kPrintSummaries,
         {"PART SUMMARY REPORT", "EQUIPMENT SUMMARY REPORT", "LABOR SUMMARY REPORT"}},
        {kPrintAllDetails, kEveryDetail},
        {2153, {"PART FLOW TIME REPORT"}},
        {2163, {"LABOR EQUIPMENT DELAYS REPORT"}},
    };
    // The item number is added to a failure, since the loop would otherwise not show which job
    // went wrong.
    for (const Case& c : cases)
        EXPECT_EQ(page_titles(printed([&] { print_item_pages(c.item); })), c.titles) << c.item;
    // A message would mean that a job refused or warned about something, even if its titles came
    // out right.
    EXPECT_TRUE(messages.empty());
}

// ALL RESULTS DETAILS: graphs only in list order; Both record by record, tables first, with the
// labor group's graphs in their own order.
TEST_F(PrintJobsTest, AllDetailsWithGraphsAndBoth) {
    // With this choice the same item prints no table at all: 12 part graphs, then 15 for equipment
    // and 3 for labor.
    PrintMenu.print_choice = 1009;
    EXPECT_EQ(page_titles(printed([] { print_item_pages(kPrintAllDetails); })),
              joined({kPartGraphs, kEquipmentGraphs, kLaborGraphs}));
    PrintMenu.print_choice = 1017;
    // The slices follow the records: three tables and four graphs for a part, two tables and five
    // graphs for an equipment group, one table and three graphs for the labor group. FRAME, for
    // example, takes tables 3 to 5 and graphs 4 to 7. Together they make 46 pages.
    EXPECT_EQ(
        page_titles(printed([] { print_item_pages(kPrintAllDetails); })),
        joined({slice(kEveryDetail, 0, 3), slice(kPartGraphs, 0, 4), slice(kEveryDetail, 3, 6),
                slice(kPartGraphs, 4, 8), slice(kEveryDetail, 6, 9), slice(kPartGraphs, 8, 12),
                slice(kEveryDetail, 9, 11), slice(kEquipmentGraphs, 0, 5),
                slice(kEveryDetail, 11, 13), slice(kEquipmentGraphs, 5, 10),
                slice(kEveryDetail, 13, 15), slice(kEquipmentGraphs, 10, 15),
                slice(kEveryDetail, 15, 16),
                graph_titles(kLaborKindsWithTables, "LABOR", "FITTERS")}));
    EXPECT_TRUE(messages.empty());
    // the whole job, as the end-to-end test finds it in the file
    expect_printed_golden("eval_bom_all_details_both.prt",
                          printed([] { print_item_pages(kPrintAllDetails); }));
}

// The graph half of the list jobs: the table, then its graph.
TEST_F(PrintJobsTest, ListJobsWithBoth) {
    PrintMenu.print_choice = 1017;
    struct Case {
        int item;
        std::vector<std::string> titles;
    };
    // In these cases the graph's title is the table's without REPORT. The last one also has two
    // blanks after LABOR, which page_titles() keeps, so they must stay in the expected text.
    const Case cases[] = {
        {2153, {"PART FLOW TIME REPORT", "PART FLOW TIME"}},
        {2154, {"PART W-I-P REPORT", "PART W-I-P"}},
        {2155, {"PART PRODUCTION REPORT", "PART PRODUCTION"}},
        {2158, {"EQUIPMENT UTILIZATION REPORT", "EQUIPMENT UTILIZATION"}},
        {2159, {"EQUIPMENT W-I-P REPORT", "EQUIPMENT W-I-P"}},
        {2162, {"LABOR UTILIZATION REPORT", "LABOR UTILIZATION"}},
        {2163, {"LABOR EQUIPMENT DELAYS REPORT", "LABOR  EQUIPMENT DELAYS"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_titles(printed([&] { print_item_pages(c.item); })), c.titles) << c.item;
    EXPECT_TRUE(messages.empty());
}

// Graphs only on an input-data item prints nothing but its message.
TEST_F(PrintJobsTest, GraphsOnlyOnInputData) {
    PrintMenu.print_choice = 1009;
    struct Case {
        int item;
        const char* message;
    };
    // The wording depends on the item: the input items share one message, while the summaries item
    // and each single summary name themselves.
    const Case cases[] = {{kPrintInputAll, "No graphs for INPUT DATA"},
                          {kPrintLaborData, "No graphs for INPUT DATA"},
                          {kPrintSummaries, "No graphs for SUMMARIES"},
                          {kPrintPartSummary, "No graphs for PART SUMMARY"},
                          {kPrintEquipmentSummary, "No graphs for EQUIPMENT SUMMARY"},
                          {kPrintLaborSummary, "No graphs for LABOR SUMMARY"}};
    for (const Case& c : cases) {
        // The messages add up over the loop, and the check below wants exactly one, so each case
        // starts from an empty list.
        messages.clear();
        EXPECT_EQ(printed([&] { print_item_pages(c.item); }), "") << c.item;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.item;
    }
    messages.clear();
    // The DETAILS path must refuse in the same way, even though PUMP is a record of the model.
    EXPECT_EQ(printed([] { print_details_item(kPrintOperationsRoutings, "PUMP"); }), "");
    EXPECT_EQ(messages, std::vector<std::string>{"No graphs for INPUT DATA"});
}

// A DETAILS entry for one record and for all of them.
TEST_F(PrintJobsTest, DetailsItemForOneRecordAndAll) {
    struct Case {
        int item;
        const char* name;
        std::vector<std::string> titles;
    };
    // A name between dashes stands for every record of its kind. FITTERS is the only labor group,
    // so its own name and the entry for all labor give the same page. A name that isn't in the
    // model prints no page.
    const Case cases[] = {
        {kPrintLaborDetails, "FITTERS", {"LABOR DETAILS REPORT FOR FITTERS"}},
        {kPrintLaborDetails, "-ALL LABOR-", {"LABOR DETAILS REPORT FOR FITTERS"}},
        {kPrintEquipmentDetails,
         "DRILL",
         {"UTILIZATION DETAILS REPORT FOR EQUIPMENT DRILL",
          "W-I-P/FLOW TIME DETAILS REPORT FOR EQUIPMENT DRILL"}},
        {kPrintEquipmentDetails, "-ALL EQUIPMENT-",
         std::vector<std::string>(kEveryDetail.begin() + 9, kEveryDetail.begin() + 15)},
        {kPrintPartDetails, "BOLT",
         std::vector<std::string>(kEveryDetail.begin() + 6, kEveryDetail.begin() + 9)},
        {kPrintPartDetails, "-ALL PARTS-",
         std::vector<std::string>(kEveryDetail.begin(), kEveryDetail.begin() + 9)},
        {kPrintOperationsRoutings,
         "-ALL PARTS-",
         {"OPERATION ASSIGNMENT DATA FOR PART PUMP", "OPERATION ROUTING DATA FOR PART PUMP",
          "OPERATION ASSIGNMENT DATA FOR PART FRAME", "OPERATION ROUTING DATA FOR PART FRAME",
          "OPERATION ASSIGNMENT DATA FOR PART BOLT", "OPERATION ROUTING DATA FOR PART BOLT"}},
        {kPrintPartDetails, "NOSUCH", {}},
    };
    PrintMenu.print_choice = 1008;
    for (const Case& c : cases)
        EXPECT_EQ(page_titles(printed([&] { print_details_item(c.item, c.name); })), c.titles)
            << c.item << " " << c.name;
    // Both: every record's tables, then every record's graphs
    const Case both[] = {
        {kPrintLaborDetails, "FITTERS",
         joined({{"LABOR DETAILS REPORT FOR FITTERS"}, kLaborGraphs})},
        {kPrintEquipmentDetails, "DRILL",
         joined({slice(kEveryDetail, 11, 13), slice(kEquipmentGraphs, 5, 10)})},
        {kPrintEquipmentDetails, "-ALL EQUIPMENT-",
         joined({slice(kEveryDetail, 9, 15), kEquipmentGraphs})},
        {kPrintPartDetails, "-ALL PARTS-", joined({slice(kEveryDetail, 0, 9), kPartGraphs})},
        {kPrintPartDetails, "NOSUCH", {}},
    };
    // Unlike the all-details job, which goes record by record, the entry for all parts prints its
    // 9 tables first and then the 12 graphs. The labor graphs come in the order of kLaborGraphs
    // here too, not in that of kLaborKindsWithTables.
    PrintMenu.print_choice = 1017;
    for (const Case& c : both)
        EXPECT_EQ(page_titles(printed([&] { print_details_item(c.item, c.name); })), c.titles)
            << c.item << " " << c.name;
    // With graphs only, the labor entry keeps the order it has with both.
    PrintMenu.print_choice = 1009;
    EXPECT_EQ(page_titles(printed([] { print_details_item(kPrintLaborDetails, "-ALL LABOR-"); })),
              kLaborGraphs);
    // Nothing in this test clears the messages, so one check at the end covers all three choices,
    // including the unknown part name, which is passed over without a word.
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace zor::test
