/*
 * Drives print jobs through run_print_item and the print chooser through show_print_menu, then
 * checks two outcomes: the text that reached file.prt and the list of messages shown. The printer,
 * program and model records are global, so the fixture puts them into a known state before a test
 * and resets the print menu after it. Keys are queued on the display before the call under test,
 * which then reads them while it runs. A test that needs another state, such as no model or an
 * unknown device, changes the globals first.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/model/model.h"
#include "platform/kit/keys.h"
#include "results/print/print_menu.h"
#include "tests/results/print_fixture.h"

namespace zor::test {
namespace {

// Starts from a loaded but uncalculated model named LINE. The base SetUp has to run first, since
// the values set here go on top of its state.
class PrintMenuTest : public PrinterTest {
  protected:
    void SetUp() override {
        PrinterTest::SetUp();
        reset_print_menu_state();
        Program.model_state = 1;
        std::strcpy(Model.general.model_title, "LINE");
        std::strcpy(Program.model_file_name, "LINE.ZOR");
        // Cleared last, so that the exact message lists in the tests hold nothing from the setup.
        messages.clear();
    }
    void TearDown() override {
        // The menu state is global: a print_choice of 1009 left by one test would otherwise still
        // be set in the next.
        reset_print_menu_state();
        PrinterTest::TearDown();
    }
    std::string printed_file() { return read_file(dir + "/file.prt"); }
};

// A refused code is still returned unchanged, and exactly one message tells why. The texts for 81
// and 83 differ by the final period, so they are compared in full.
TEST_F(PrintMenuTest, GuardsPerCode) {
    Program.model_state = 0;
    struct Guard {
        int code;
        const char* message;
    };
    const Guard guards[] = {{81, "No Model has been loaded yet."},
                            {82, "No WHAT-IF model exists."},
                            {83, "No Model has been loaded yet"}};
    for (const Guard& g : guards) {
        messages.clear();
        EXPECT_EQ(show_print_menu(g.code), g.code);
        ASSERT_EQ(messages.size(), 1u) << g.code;
        EXPECT_EQ(messages[0], g.message);
    }
    // With a model present, 84 gets as far as the check for results. Setting results_calculated
    // then lets 86 reach its own check for labor groups.
    Program.model_state = 1;
    messages.clear();
    show_print_menu(84);
    EXPECT_EQ(messages, std::vector<std::string>{"No Results have been Calculated yet"});
    Program.results_calculated = 1;
    messages.clear();
    show_print_menu(86);
    EXPECT_EQ(messages, std::vector<std::string>{"No Labor group has been added"});
}

TEST_F(PrintMenuTest, TimeJobAppendsToTheFileInUtf8) {
    run_print_item(kPrintTimeData);
    run_print_item(kPrintTimeData);
    const std::string page = printed_file();
    // The assertion must come before the second search: npos + 1 wraps to 0, and that search would
    // start again at the top of the file.
    const std::size_t first = page.find("TIME  DATA");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(page.find("TIME  DATA", first + 1), std::string::npos); // two copies
    EXPECT_NE(page.find("\u250C"), std::string::npos);                // UTF-8 corner
    // The streamed messages[0] is evaluated only when the check fails, so an empty list is not
    // indexed.
    EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(PrintMenuTest, GraphsOnlyPrintsNothingForInputData) {
    PrintMenu.print_choice = 1009;
    run_print_item(kPrintTimeData);
    EXPECT_EQ(messages, std::vector<std::string>{"No graphs for INPUT DATA"});
    EXPECT_FALSE(std::filesystem::exists(dir + "/file.prt"));
}

TEST_F(PrintMenuTest, AbortKeyDropsTheJob) {
    // The file has earlier content, so the test can tell an untouched file from one that was
    // emptied or partly appended to.
    write_file("file.prt", "old");
    display.key(kit::key::ctrl_c);
    run_print_item(kPrintTimeData);
    EXPECT_EQ(printed_file(), "old");
    EXPECT_EQ(messages, std::vector<std::string>{" Fatal Error \n Aborting Print ...  "});
}

TEST_F(PrintMenuTest, FatalConditionShowsTheOperatorMessage) {
    Printers.current_printer->print_to = "LPT2:";
    // The port map knows LPT1: alone, so the device LPT2: cannot be resolved and the job fails
    // before printing.
    Printers.machine.port_map = {{"LPT1:", dir + "/lp0"}};
    run_print_item(kPrintTimeData);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], " ZOR cannnot print to LPT2: \n Device LPT2: cannot be found");
    // rfind with position 0 can match only at index 0, which makes this a test for the prefix.
    EXPECT_EQ(messages[1].rfind("PRINT ERROR:", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], " Aborting Print ... ");
}

TEST_F(PrintMenuTest, MissingCodeUsesDefaults) {
    // No printer description is found for code 77. That gives a message but does not stop the job:
    // the page is still written with the defaults.
    Printers.current_printer->code = 77;
    run_print_item(kPrintTimeData);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Printer connection information not found in \n " + dir +
                               "/print.pdb. \n Using defaults err code 1");
    EXPECT_NE(printed_file().find("TIME  DATA"), std::string::npos);
}

constexpr int kChoiceRow = 19; // Table, Graph and Both of the chooser at row 5

// PUMP (5) of SHAFT (3) and HOUSING (7), HOUSING of CASTING (2), with a run's results.
void pump_assembly() {
    // The parts have to exist before they are linked, because find_part looks up the parent by
    // name. CASTING goes under HOUSING, so there are two assemblies, PUMP and HOUSING, and the
    // report counts below are 2.
    const std::pair<const char*, float> parts[] = {
        {"PUMP", 5}, {"SHAFT", 3}, {"HOUSING", 7}, {"CASTING", 2}};
    for (const auto& [name, flow] : parts) {
        char buffer[kNameSize];
        std::snprintf(buffer, sizeof buffer, "%s", name);
        Part* p = add_part(buffer, kMarkBase, "");
        p->flow_time = flow;
        p->base[5] = flow;
    }
    char pump[kNameSize] = "PUMP", housing[kNameSize] = "HOUSING";
    add_component("SHAFT", find_part(pump), kMarkBase, "");
    add_component("HOUSING", find_part(pump), kMarkBase, "");
    add_component("CASTING", find_part(housing), kMarkBase, "");
    // Set by hand with no evaluation run, so the flow times stay the 5, 3, 7 and 2 given above.
    Program.results_calculated = 1;
    Program.main_menu_state = 12;
}

// The choice row steps left to right: Table, its mark, Graph, its mark, Both. Both then Go
// prints the tables and the time lines.
TEST_F(PrintMenuTest, AssemblyTimesBothPrintsTableAndTimeLine) {
    pump_assembly();
    std::string marks;
    std::vector<int> steps; // where the highlight stands on the choice row
    const auto highlighted = [&] {
        // Records the first column with the highlight attribute, or -1 when nothing on the row is
        // highlighted, so a lost highlight shows up in the compared list.
        for (int c = 0; c < kit::kScreenColumns; ++c)
            if (display.shown.at(kChoiceRow, c).attr == 0x47) return steps.push_back(c);
        steps.push_back(-1);
    };
    // from < Go >: up to Table, then right past its mark, Graph and Graph's mark to Both
    display.key(kit::key::up).then(highlighted);
    for (int i = 0; i < 4; ++i)
        display.key(kit::key::right).then(highlighted);
    display.key(kit::key::enter);
    display.then([&] { marks = row(kChoiceRow); });
    // down to < Close >, under Both, and left past <Print Options> to < Go >
    display.keys({kit::key::down, kit::key::left, kit::key::left, kit::key::enter});
    display.idle(); // the job's one look at the keyboard
    display.key(kit::key::esc);
    show_print_menu(87);
    // The columns follow from the row's text: Table starts at 11, its mark at 17, Graph at 23, its
    // mark at 29 and Both at 34.
    EXPECT_EQ(steps, (std::vector<int>{11, 17, 23, 29, 34}));
    EXPECT_TRUE(holds(marks, "Table [\u221A]   Graph [\u221A]  Both")) << marks;
    const std::string page = printed_file();
    const auto count = [&](const std::string& what) {
        int n = 0;
        // Searching again from at + 1 moves past the match just counted; without it the loop would
        // not end.
        for (std::size_t at = page.find(what); at != std::string::npos;
             at = page.find(what, at + 1))
            ++n;
        return n;
    };
    // each assembly's table, then its time line under the same heading
    EXPECT_EQ(count("ASSEMBLY TIME REPORT FOR PUMP"), 2) << page;
    EXPECT_EQ(count("ASSEMBLY TIME REPORT FOR HOUSING"), 2);
    EXPECT_EQ(count("PRODUCTION FLOW TIME \n"), 2);                // the time lines' legend
    EXPECT_EQ(count("\u2502   NAME   \u2502  LEVEL   \u2502"), 2); // the tables' heading
    EXPECT_LT(page.find("\u2502   NAME   \u2502  LEVEL"), page.find("PRODUCTION FLOW TIME \n"));
    EXPECT_TRUE(messages.empty()) << messages[0];
}

} // namespace
} // namespace zor::test
