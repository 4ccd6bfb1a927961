#include <gtest/gtest.h>

#include <cstring>

#include "core/model/model.h"
#include "platform/kit/keys.h"
#include "results/print/print_menu.h"
#include "tests/results/print_fixture.h"

namespace zor::test {
namespace {

class PrintMenuTest : public PrinterTest {
  protected:
    void SetUp() override {
        PrinterTest::SetUp();
        reset_print_menu_state();
        Program.model_state = 1;
        std::strcpy(Model.general.model_title, "LINE");
        std::strcpy(Program.model_file_name, "LINE.ZOR");
        messages.clear();
    }
    void TearDown() override {
        reset_print_menu_state();
        PrinterTest::TearDown();
    }
    std::string printed_file() { return read_file(dir + "/file.prt"); }
};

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
    const std::size_t first = page.find("TIME  DATA");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(page.find("TIME  DATA", first + 1), std::string::npos); // two copies
    EXPECT_NE(page.find("\u250C"), std::string::npos);                // UTF-8 corner
    EXPECT_TRUE(messages.empty()) << messages[0];
}

TEST_F(PrintMenuTest, GraphsOnlyPrintsNothingForInputData) {
    PrintMenu.print_choice = 1009;
    run_print_item(kPrintTimeData);
    EXPECT_EQ(messages, std::vector<std::string>{"No graphs for INPUT DATA"});
    EXPECT_FALSE(std::filesystem::exists(dir + "/file.prt"));
}

TEST_F(PrintMenuTest, AbortKeyDropsTheJob) {
    write_file("file.prt", "old");
    display.key(kit::key::ctrl_c);
    run_print_item(kPrintTimeData);
    EXPECT_EQ(printed_file(), "old");
    EXPECT_EQ(messages, std::vector<std::string>{" Fatal Error \n Aborting Print ...  "});
}

TEST_F(PrintMenuTest, FatalConditionShowsTheOperatorMessage) {
    Printers.current_printer->print_to = "LPT2:";
    Printers.machine.port_map = {{"LPT1:", dir + "/lp0"}};
    run_print_item(kPrintTimeData);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], " ZOR cannnot print to LPT2: \n Device LPT2: cannot be found");
    EXPECT_EQ(messages[1].rfind("PRINT ERROR:", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], " Aborting Print ... ");
}

TEST_F(PrintMenuTest, MissingCodeUsesDefaults) {
    Printers.current_printer->code = 77;
    run_print_item(kPrintTimeData);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Printer connection information not found in \n " + dir +
                               "/print.pdb. \n Using defaults err code 1");
    EXPECT_NE(printed_file().find("TIME  DATA"), std::string::npos);
}

} // namespace
} // namespace zor::test
