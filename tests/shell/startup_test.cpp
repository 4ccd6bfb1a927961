// Start-up, the main loop and shut-down on a headless display.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "core/files/model_file.h"
#include "core/whatif/whatif_case.h"
#include "results/results_hooks.h"
#include "shell/base/screen_layout.h"

#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::enter;
using kit::key::left;
using kit::key::right;
using kit::key::up;

// A stand-in for the colour utility that writes its arguments, one run a line, to a log.
void write_fake_palette_utility(const std::string& dir) {
    std::string path = dir + "/" + kPaletteUtilityName;
    std::ofstream out(path);
    // The script logs the argument count before the arguments, so one argument holding a space
    // would differ from two. It appends, so the log also keeps the order of the calls.
    out << "#!/bin/sh\necho \"$#:$*\" >> \"" << dir << "/palette.log\"\n";
    // Closed before it is run: the text must have left the stream's buffer, and Linux refuses to
    // execute a file still open for writing.
    out.close();
    chmod(path.c_str(), 0755);
}

// Adds nothing to ShellTest but a suite name. SetUp has already opened the screen when a test body
// starts, so the tests look at the result of start_screen or call further steps.
class StartupTest : public ShellTest {};

TEST_F(StartupTest, StartUpShowsTheBackgroundSplashBarAndClock) {
    kit::refresh();
    const kit::Screen& s = kit::screen();
    EXPECT_EQ(s.row_text(0).substr(0, 48), " FILE  EDIT  RUN  REPORTS  GRAPH  WHAT-IF  PRINT");
    EXPECT_EQ(s.at(0, 1).attr, 0x31);
    std::string last = s.row_text(24);
    EXPECT_EQ(last.substr(0, 22), "Current Model:untitled");
    EXPECT_EQ(last.substr(27, 6), " Date:");
    char today[20];
    format_today_date(today);
    EXPECT_EQ(last.substr(33, std::strlen(today)), today);
    EXPECT_EQ(s.at(24, 0).attr, 0x17);
    EXPECT_EQ(Startup.clock_text[2], ':');
    EXPECT_EQ(Startup.clock_text[5], ':');
    // The clock takes the last eight of the 80 columns, 72 to 79. Cutting by substr works here
    // because the row is plain ASCII; the text is UTF-8, so on the splash rows bytes and columns
    // would part, and those cells are read with at().
    EXPECT_EQ(s.row_text(24).substr(72, 8), Startup.clock_text);
    // the splash: blank rows, then the logo between double rules
    EXPECT_EQ(s.at(8, 0).ch, 0xCD);
    EXPECT_EQ(s.at(8, 0).attr, 0x19);
    EXPECT_EQ(s.at(9, 21).ch, 0xDC);
    EXPECT_EQ(s.at(9, 21).attr, 0x14);
    EXPECT_EQ(Layout.page_lines, 13);
    EXPECT_EQ(Layout.colour_display, 1);
    EXPECT_STREQ(Program.model_file_name, "untitled");
    EXPECT_NE(Model.parts, nullptr);
}

TEST_F(StartupTest, TheSplashLogoRowsAreSetIntoRulesOfTheirLengths) {
    kit::refresh();
    const kit::Screen& s = kit::screen();
    auto is_rule = [&](int r, int c) { return s.at(r, c).ch == 0xCD && s.at(r, c).attr == 0x19; };
    // The splash is eight rows high: a full rule, six letter rows and another full rule. With 25
    // screen rows, (25 - 8) / 2 rounds down to 8, so it covers rows 8 to 15.
    const int top = (Layout.screen_rows - 8) / 2;
    for (int c = 0; c < Layout.screen_columns; ++c) {
        EXPECT_TRUE(is_rule(top, c)) << c;
        EXPECT_TRUE(is_rule(top + 7, c)) << c;
    }
    // left and right rule of each letter row: 19 and 13 on the first, 14 and 18 on the sixth
    for (int i = 0; i < 6; ++i) {
        // The two lengths always add up to 32, which leaves 48 of 80 columns for the letters. The
        // block slants one column to the left per row: columns 19 to 66 on the first, 14 to 61 on
        // the sixth.
        const int r = top + 1 + i, left = 19 - i, right = 13 + i;
        for (int c = 0; c < left; ++c)
            EXPECT_TRUE(is_rule(r, c)) << "row " << i << " col " << c;
        for (int c = left; c < Layout.screen_columns - right; ++c) {
            // Checking that no rule character stands inside the letters catches a rule that is too
            // long; the loops on either side catch one that is too short.
            EXPECT_NE(s.at(r, c).ch, 0xCD) << "row " << i << " col " << c;
            EXPECT_EQ(s.at(r, c).attr, 0x14) << "row " << i << " col " << c;
        }
        for (int c = Layout.screen_columns - right; c < Layout.screen_columns; ++c)
            EXPECT_TRUE(is_rule(r, c)) << "row " << i << " col " << c;
    }
}

TEST_F(StartupTest, StartUpResetsTheWhatIfNames) {
    // SetUp has already reset these names, so they are filled first; otherwise the checks below
    // would pass even if the reset did nothing.
    std::snprintf(WhatIf.current_case_name, kNameSize, "CASE1");
    std::snprintf(WhatIf.comment_buffer, sizeof WhatIf.comment_buffer, "a comment");
    std::snprintf(WhatIf.promoted_case_name, kNameSize, "CASE1");
    std::snprintf(WhatIf.status_text, sizeof WhatIf.status_text, "WHAT-IF: CASE1");
    reset_startup_state();
    EXPECT_STREQ(WhatIf.current_case_name, "");
    EXPECT_STREQ(WhatIf.comment_buffer, "");
    EXPECT_STREQ(WhatIf.promoted_case_name, "");
    EXPECT_STREQ(WhatIf.status_text, "");
    EXPECT_STREQ(Program.model_file_name, "untitled");
}

TEST_F(StartupTest, TheProgramDirectoryNamesThePaletteDirectory) {
    // The palette directory gains a closing slash, since file names are appended to it directly,
    // while the program directory keeps the text as given. An empty directory becomes "./", not
    // "/", which would be the root.
    set_program_directories("/opt/zor");
    EXPECT_EQ(Startup.palette_directory, "/opt/zor/");
    EXPECT_STREQ(Program.program_directory, "/opt/zor");
    set_program_directories("");
    EXPECT_EQ(Startup.palette_directory, "./");
}

TEST_F(StartupTest, TheColourUtilityGetsTheDirectoryThenTheDirectoryAndReset) {
    write_fake_palette_utility(dir);
    set_program_directories(dir);
    start_palette_utility();
    reset_palette_utility();
    // The log is read straight after the calls, so both lines are there only if each call waits
    // for the script to end.
    EXPECT_EQ(read_file(dir + "/palette.log"), "1:" + dir + "/\n" + "2:" + dir + "/ RESET\n");
}

TEST_F(StartupTest, TheMainLoopQuitsAfterThePauseAndCleansUp) {
    // run_main_loop returns only after QUIT, so checks on the open menu are queued in the script
    // beforehand and run when the loop reaches them between keys.
    display.then([&] {
        EXPECT_EQ(display.delayed_hundredths, 100) << "the pause before the first command";
        EXPECT_EQ(Program.main_menu_state, 13);
        for (int r = 0; r < MainMenu.bar->row_count(kBarReports); ++r)
            EXPECT_TRUE(MainMenu.bar->is_greyed(kBarReports, r)) << r;
        EXPECT_TRUE(MainMenu.bar->pulldown_open());
        EXPECT_EQ(MainMenu.bar->current_item(), kBarFile);
    });
    display.keys({up, enter}); // QUIT, nothing unsaved
    run_main_loop();
    // Still 100 hundredths, so the one-second pause came once and leaving the loop added no other.
    EXPECT_EQ(display.delayed_hundredths, 100);
    EXPECT_NE(Startup.splash_window, nullptr) << "QUIT leaves the splash";
    EXPECT_TRUE(holds(screen_text(), " Cleaning up Disk "));
    // The fixture counts each question by name, and a name never asked reads as 0 here. An
    // unmodified model must quit without a question.
    EXPECT_EQ(asked["ask_yes_no"], 0);
}

TEST_F(StartupTest, TheBarReopensOnTheItemOfTheLastCommand) {
    // Marks the model as unsaved, so that QUIT asks first.
    Program.model_modified = 1;
    int quit_answer = 0;
    // Replaces the fixture's handler, so `asked` and `answers` play no part in this test. The
    // counter answers 0 (No) to the first QUIT and 1 (Yes) to the second; -1 leaves other dialogs
    // to the scripted keys.
    message_hooks.answer = [&](std::string_view dialog, int) {
        if (dialog == "show_message") return 1;
        if (dialog == "ask_yes_no") return quit_answer++;
        return -1;
    };
    display.keys({up, enter}); // QUIT: No
    display.then([&] {
        EXPECT_EQ(MainMenu.bar->current_item(), kBarFile);
        EXPECT_NE(Startup.splash_window, nullptr);
    });
    display.keys({right, enter}); // EDIT MODEL TITLE
    display.key(enter);           // its Close
    display.then([&] {
        EXPECT_EQ(MainMenu.bar->current_item(), kBarEdit);
        EXPECT_EQ(Startup.splash_window, nullptr);
    });
    // One step right reaches RUN only because the bar reopened on EDIT. Each key count in this
    // script starts from the item last used, so adding or dropping a command shifts those after
    // it.
    display.keys({right, enter}); // RUN ZOR
    display.then([&] { EXPECT_EQ(MainMenu.bar->current_item(), kBarRun); });
    // Four steps from RUN: REPORTS, GRAPH, WHAT-IF, PRINT.
    display.keys({right, right, right, right, enter}); // PRINT INPUT DATA...
    display.then([&] { EXPECT_NE(kit::find_text("Choose One Item for PRINT").row, -1); });
    display.key(kit::key::esc); // leaves its chooser
    display.then([&] { EXPECT_EQ(MainMenu.bar->current_item(), kBarPrint); });
    // Right from PRINT, the last item, wraps round to FILE. Its pulldown still stands on QUIT from
    // the first visit, so no up key is needed.
    display.keys({right, enter}); // round to FILE, on QUIT again: Yes
    run_main_loop();
    EXPECT_EQ(quit_answer, 2);
    // RUN ZOR on the empty model gives this message, which shows that the key reached the command.
    EXPECT_EQ(messages_containing("Cannot Calculate anything."), 1);
    EXPECT_EQ(messages_containing("is not available yet."), 0);
}

// The result windows' "<Compare(BC)>" buttons reach the comparison chooser through the hook
// that start-up fills.
TEST_F(StartupTest, TheComparisonChooserHookOpensTheChooser) {
    // Asserted, not expected, because the hook is called below and an empty one must not be.
    ASSERT_TRUE(ResultsShell.choose_comparison_report);
    display.then([] {
        EXPECT_NE(kit::find_text("Choose Comparison Report").row, -1);
        EXPECT_NE(kit::find_text("TOTAL PRODUCTION").row, -1);
    });
    display.key(kit::key::esc);
    // The call runs the chooser until the queued esc closes it, so the checks and the key had to
    // be scripted before it.
    ResultsShell.choose_comparison_report(kChoosePartReports, "INDIVIDUAL PRODUCTION",
                                          "TOTAL PRODUCTION", "", 2, nullptr, 2102);
    kit::refresh();
    EXPECT_EQ(kit::find_text("Choose Comparison Report").row, -1);
    EXPECT_EQ(messages_containing("is not available yet."), 0);
}

TEST_F(StartupTest, ShutDownRestoresTheStartDirectoryAndTheColours) {
    write_fake_palette_utility(dir);
    std::filesystem::create_directory(dir + "/elsewhere");
    std::filesystem::current_path(dir + "/elsewhere");
    // Shut-down clears the terminal; capturing the output keeps that away from the person running
    // the tests.
    testing::internal::CaptureStdout();
    int status = shut_down();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    // The test moved to "elsewhere" after start-up, so being back in dir shows that the directory
    // was restored.
    EXPECT_EQ(current_directory(), dir);
    EXPECT_FALSE(display.is_open);
    EXPECT_EQ(MainMenu.bar, nullptr);
    EXPECT_EQ(Startup.background_window, nullptr);
    EXPECT_EQ(read_file(dir + "/palette.log"), "2:" + dir + "/ RESET\n");
}

// A plain TEST, because the fixture's SetUp asserts that the screen opens. A display that fails to
// open is reported on standard output, and the exit status is still 0.
TEST(StartupWithoutDisplay, TellsSoAndEndsWithZero) {
    kit::HeadlessDisplay display;
    display.open_fails = true;
    testing::internal::CaptureStdout();
    int status = run_zor(display);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("\n\n ZOR cannot start graphics or text mode display. \n exitting ...\n"),
              std::string::npos);
    EXPECT_FALSE(kit::display_is_open());
}

TEST(StartupWithoutDisplay, NamesTheSizeNeededAndFound) {
    kit::HeadlessDisplay display;
    display.open_fails = true;
    // The display's own reason gets a line between the general message and the exit line; with no
    // reason set, as in the test above, those two follow each other directly.
    display.failure_text = "ZOR needs at least 80 x 25, this terminal is 60 x 20";
    testing::internal::CaptureStdout();
    EXPECT_EQ(run_zor(display), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(" ZOR cannot start graphics or text mode display. \n ZOR needs at least 80 "
                       "x 25, this terminal is 60 x 20 \n exitting ...\n"),
              std::string::npos)
        << out;
}

TEST(StartupMonochrome, RemapsTheColourAttributes) {
    kit::HeadlessDisplay display;
    // Set before start_screen, which chooses between colour and monochrome as it opens the
    // display.
    display.colour_count = 2;
    reset_startup_state();
    ASSERT_TRUE(start_screen(display));
    EXPECT_EQ(Layout.colour_display, 0);
    EXPECT_EQ(kit::desktop.attribute_map[0x47], 0xF0);
    EXPECT_EQ(kit::desktop.attribute_map[0x17], 0x70);
    EXPECT_EQ(kit::desktop.attribute_map[0x31], 0x07);
    EXPECT_EQ(MainMenu.bar->highlight_attr, 0x07);
    EXPECT_EQ(kit::attr_at(24, 0), 0x70); // 0x17 as a monochrome display shows it
    // No TearDown runs for a plain TEST, so the global state is put back here for the tests that
    // follow, and the windows are closed while the local display still exists.
    close_shell_windows();
    reset_callbacks();
    Hooks = CoreHooks{};
    reset_memory_guard();
}

} // namespace
} // namespace zor::test
