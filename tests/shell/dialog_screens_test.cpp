// Golden screens of the dialogs: text and attributes of the whole screen as each dialog first
// waits for a key, in colour and on a monochrome display. ZOR_UPDATE_GOLDEN=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "core/eval/evaluate.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "screen_dump.h"
#include "shell/file_commands.h"
#include "shell/general_dialogs.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

// Opens each dialog on the headless display and compares its first screen with a golden file, once
// in colour and once on a two-colour display. The test restarts the screen if needed, fixes the
// date and removes the clock, and only then queues the capture, because open() does not return
// until the dialog is over. Once the capture is taken, a flag turns the message hook's reply from
// -1 to 1 so that later questions end without keys.
struct DialogCase {
    const char* name;
    std::function<void()> open;
};

const DialogCase kDialogs[] = {
    {"model_title", [] { edit_model_title(); }},
    {"time", [] { edit_time_data(); }},
    {"advanced_flag", [] { edit_advanced_features_flag(); }},
    {"file_format", [] { choose_file_format("Save Model", "M.TXT"); }},
    {"file_dialog", [] { choose_model_file("Load Old Model"); }},
    {"message", [] { show_message("ERROR: #(1) \n A message "); }},
    {"yes_no", [] { ask_yes_no("QUESTION", " Go on? ", " Really "); }},
    {"leave_screen", [] { confirm_leave_screen(); }},
    {"status_window",
     [] {
         // The window functions return without waiting, so the entry reads a key itself; that read
         // is the wait at which the screen is captured. The notice window does the same.
         open_status_window(" WORKING ON IT ", 2, 20);
         kit::refresh();
         kit::read_key();
         close_status_window();
     }},
    {"notice_window",
     [] {
         open_notice_window(" A notice ");
         kit::read_key();
         close_notice_window();
     }},
    {"continue_suspend_ignore",
     [] { ask_continue_suspend_ignore("OPERATION TIMES", " A warning \n"); }},
    {"whatif_save_list", [] { whatif_list_dialog("SAVE WHAT-IF"); }},
    {"whatif_save_question",
     [] {
         // Marks the case as unsaved for the question and clears the mark afterwards, so it does
         // not outlive the entry.
         WhatIf.whatif_unsaved = 1;
         ask_save_current_whatif();
         WhatIf.whatif_unsaved = 0;
     }},
};

class DialogScreens : public ShellTest,
                      public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(DialogScreens, LookAsBefore) {
    const auto [index, monochrome] = GetParam();
    const DialogCase& dialog = kDialogs[index];
    // The script holds a capture and a callback but no keys, so a dialog may read past its end.
    expect_script_used = false;
    if (monochrome) {
        // start-up again on a two-colour display
        close_shell_windows();
        // Set before start_screen, so that the new start-up meets a display of two colours.
        display.colour_count = 2;
        ASSERT_TRUE(start_screen(display));
    }
    // The dialog itself runs on the screen; the questions it asks once it is captured are
    // answered at once.
    bool captured = false;
    message_hooks.answer = [&captured](std::string_view, int) { return captured ? 1 : -1; };
    Model.general.model_title[0] = 'M';
    // The same date and no clock on every run.
    kit::set_idle_hook({});
    Startup.clock_window.reset();
    std::snprintf(Startup.date_text, sizeof Startup.date_text, "06/15/1993");
    // Comes after the date and clock changes, so that the capture does not show the background
    // drawn at start-up.
    repaint_background_window();
    display.capture();
    // Queued behind the capture, so the hook cannot answer a question before the screen is taken.
    display.then([&captured] { captured = true; });
    dialog.open();
    // A dialog that never waits for a key leaves no capture, and captures[0] below would then be
    // out of range.
    ASSERT_FALSE(display.captures.empty());
    const std::string shown = dump_screen(display.captures[0]);
    const std::string file =
        golden_file(std::string("screens/") + dialog.name + (monochrome ? "_mono" : "") + ".txt");
    // Only the variable's presence counts, whatever its value. The run then writes the file and
    // ends without comparing.
    if (std::getenv("ZOR_UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << shown;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(shown, golden.str()) << dialog.name;
}

INSTANTIATE_TEST_SUITE_P(All, DialogScreens,
                         ::testing::Combine(::testing::Range(0,
                                                             static_cast<int>(std::size(kDialogs))),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(kDialogs[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) ? "_mono" : "_colour");
                         });

} // namespace
} // namespace zor::test
