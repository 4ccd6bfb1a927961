/*
 * Plays scripted keys and clicks against the message box, the questions and the status, notice and
 * popup windows, then checks answers, side effects and screens. Input is queued before a dialog is
 * called, because the dialog reads it until it has an answer, and a starved read fails the test in
 * the kit's fixture. Two tests put an answer hook in place of the dialogs and check the name and
 * starting code it is given. The tests at the end run in child processes, since display_error_exit
 * ends the process.
 */
#include <string>
#include <vector>

#include <unistd.h>

#include "kit_fixture.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

using kit::Screen;
namespace key = kit::key;

class MessagesTest : public kit::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        reset_program_state();
        message_hooks = {};
    }
    void TearDown() override {
        // Tests install hooks that capture their locals by reference, so the hooks must be gone
        // before anything else runs.
        message_hooks = {};
        close_status_window();
        close_notice_window();
        KitTest::TearDown();
    }
    // The rows of a captured screen that hold `text`.
    static std::vector<int> rows_with(const Screen& s, const std::string& text) {
        std::vector<int> rows;
        for (int r = 0; r < kit::kScreenRows; ++r)
            if (s.row_text(r).find(text) != std::string::npos) rows.push_back(r);
        return rows;
    }
    static int col_of(const Screen& s, int row, const std::string& text) {
        // The length is counted in CP437 bytes, one a cell: "┌" is three bytes in UTF-8 but covers
        // one cell. Near the right edge cells() returns fewer characters, so a text cut off there
        // does not match.
        int n = static_cast<int>(kit::utf8_to_cp437(text).size());
        for (int c = 0; c < kit::kScreenColumns; ++c)
            if (cells(s, row, c, n) == text) return c;
        return -1;
    }
};

TEST_F(MessagesTest, MessageBoxIsCentredInADoubleFrameWithContinue) {
    std::vector<std::string> seen;
    // This hook does not replace the box: the text is reported, and the window still opens and
    // waits for Enter.
    message_hooks.on_message = [&](std::string_view t) { seen.emplace_back(t); };
    display.capture().key(key::enter);
    show_message("ERROR: #(51)\n name@x");
    ASSERT_EQ(display.captures.size(), 1u);
    const Screen& s = display.captures[0];
    // content: " ERROR: #(51)" / " name@x" / 13 blanks + " Continue " -> 3 x 23, box 5 x 25
    int top = (25 - 5) / 2, left = (80 - 25) / 2;
    EXPECT_EQ(cells(s, top, left, 25), "╔═══════════════════════╗");
    EXPECT_EQ(cells(s, top + 1, left, 25), "║ ERROR: #(51)          ║");
    EXPECT_EQ(cells(s, top + 2, left, 25), "║ name@x                ║");
    EXPECT_EQ(cells(s, top + 3, left, 25), "║              Continue ║");
    EXPECT_EQ(cells(s, top + 4, left, 25), "╚═══════════════════════╝");
    EXPECT_EQ(s.at(top, left).attr, 0x74);
    EXPECT_EQ(s.at(top + 1, left + 1).attr, 0x70);
    EXPECT_EQ(s.at(top + 3, left + 14).attr, 0x47); // the button, selected
    EXPECT_EQ(seen, (std::vector<std::string>{"ERROR: #(51)\n name@x"}));
    EXPECT_EQ(kit::find_text("ERROR").row, -1); // closed
}

TEST_F(MessagesTest, MessageBoxClosesOnEscAndOnAClickOnItsButton) {
    display.key(key::esc);
    show_message("WARNING: #(36)");
    // " WARNING: #(36)" is 15 wide, the button row 23: box 4 x 25, button at row 12
    int top = (25 - 4) / 2, left = (80 - 25) / 2;
    // The box stands at (10, 27). The first click lands on its text and must leave it open; the
    // second, at (12, 42), falls inside the button, which starts at column 41. Had the first one
    // closed the box, the second would still be in the script.
    display.click(top + 1, left + 1).click(top + 2, left + 1 + 14); // text: nothing; button
    show_message("WARNING: #(36)");
    EXPECT_EQ(display.script_left(), 0u);
}

TEST_F(MessagesTest, ShowMessageClosesThePopupAndTheStatusWindow) {
    popup_message(" WORKING ");
    set_status_text(" Calculating Scrap Rates ... ");
    ASSERT_TRUE(kit::popup_is_open());
    ASSERT_TRUE(message_windows.status);
    display.capture().key(key::enter);
    show_message("done");
    const Screen& s = display.captures[0];
    // The capture was taken while the box was up, so both windows were closed before it opened
    // rather than after.
    EXPECT_TRUE(rows_with(s, "WORKING").empty());
    EXPECT_TRUE(rows_with(s, "Calculating").empty());
    EXPECT_FALSE(kit::popup_is_open());
    EXPECT_FALSE(message_windows.status);
    EXPECT_STREQ(message_windows.status_window_text, "");
}

TEST_F(MessagesTest, HookedAnswerSkipsTheDialogs) {
    std::vector<std::string> asked;
    // What the hook returns becomes the answer, here 1 for a question that starts on 0. No key is
    // queued, so a dialog that opened after all would starve.
    message_hooks.answer = [&](std::string_view name, int start) {
        asked.push_back(std::string(name) + ":" + std::to_string(start));
        return name == "ask_yes_no" ? 1 : 0;
    };
    show_message("x");
    EXPECT_EQ(ask_yes_no("T", "m", ""), 1);
    EXPECT_EQ(ask_continue_cancel("T", "m", ""), 0);
    EXPECT_EQ(confirm_cancel_edits(), 0);
    EXPECT_EQ(confirm_leave_screen(), 0);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"show_message:1", "ask_yes_no:0", "ask_continue_cancel:1",
                                        "confirm_cancel_edits:2", "confirm_leave_screen:2"}));
}

TEST_F(MessagesTest, YesNoRowsWithOneAndWithTwoRules) {
    std::string rule_utf8;
    for (int i = 0; i < 28; ++i)
        rule_utf8 += "─";
    display.capture().key(key::enter);
    EXPECT_EQ(ask_yes_no("Quitting ZOR", "first", ""), 0);
    display.capture().key(key::enter);
    EXPECT_EQ(ask_yes_no("Quitting ZOR", "first", "The CURRENT MODEL IS [ untitled ] "), 0);

    const Screen& one = display.captures[0];
    // The blanks on both sides keep out the bottom edge, whose 43 line characters would match a
    // bare run of 28.
    std::vector<int> rules = rows_with(one, " " + rule_utf8 + " ");
    ASSERT_EQ(rules.size(), 1u);
    int title_row = rows_with(one, "Quitting ZOR")[0];
    int r = title_row + 1; // content row 0
    int left = col_of(one, title_row, "┌");
    ASSERT_GE(left, 0);
    // Content starts one column inside the frame, and the offsets below count from there: No at 3
    // and Yes at 3 + 6 + 2 = 11.
    int c = left + 1;
    EXPECT_EQ(cells(one, r, c, 7), "       "); // two empty rows
    EXPECT_EQ(cells(one, r + 1, c, 7), "       ");
    EXPECT_EQ(cells(one, r + 2, c, 7), " first ");
    EXPECT_EQ(cells(one, r + 3, c, 30), " " + rule_utf8 + " ");
    EXPECT_EQ(cells(one, r + 4, c, 43), "  Do You Want to Continue with this Step ? ");
    EXPECT_EQ(cells(one, r + 5, c, 18), "   < No >  < Yes >");
    EXPECT_EQ(one.at(r + 3, c + 1).attr, 0x74);
    EXPECT_EQ(one.at(r + 5, c + 3).attr, 0x47);  // the cursor starts on No
    EXPECT_EQ(one.at(r + 5, c + 11).attr, 0x30); // Yes
    EXPECT_EQ(one.at(title_row, left).attr, 0x70);
    EXPECT_NE(one.row_text(title_row).find("┌"), std::string::npos);

    const Screen& two = display.captures[1];
    rules = rows_with(two, " " + rule_utf8 + " ");
    ASSERT_EQ(rules.size(), 2u);
    int second = rows_with(two, "The CURRENT MODEL IS [ untitled ] ")[0];
    // The second text comes right under the first rule and has a rule of its own, directly above
    // the question.
    EXPECT_EQ(second, rules[0] + 1);
    EXPECT_EQ(rules[1], second + 2); // an empty row between
    EXPECT_EQ(rows_with(two, "Do You Want")[0], rules[1] + 1);
}

TEST_F(MessagesTest, YesNoAnswers) {
    struct Case {
        std::vector<int> keys;
        int expected;
    };
    // Right and Tab both lead from No to Yes. Esc means No even with the cursor on Yes, as the
    // last case shows.
    const Case cases[] = {
        {{key::enter}, 0},           {{key::esc}, 0},           {{key::right, key::enter}, 1},
        {{key::tab, key::enter}, 1}, {{key::tab, key::esc}, 0},
    };
    for (const Case& c : cases) {
        for (int k : c.keys)
            display.key(k);
        EXPECT_EQ(ask_yes_no("T", "m", "s"), c.expected);
    }
}

TEST_F(MessagesTest, ContinueCancelStartsOnContinue) {
    display.capture().key(key::enter);
    EXPECT_EQ(ask_continue_cancel("Temporary Exit to DOS ", "ZOR is about to exit", ""), 1);
    // Esc gives 0 although the cursor is on the button for 1, so in this question Esc and an
    // immediate Enter differ.
    display.key(key::esc);
    EXPECT_EQ(ask_continue_cancel("T", "m", ""), 0);
    display.keys({key::tab, key::enter});
    EXPECT_EQ(ask_continue_cancel("T", "m", ""), 0);
    const Screen& s = display.captures[0];
    int row = rows_with(s, "< Continue >  < Cancel >")[0];
    EXPECT_TRUE(rows_with(s, "Do You Want").empty());
    int c = col_of(s, row, "< Continue >");
    EXPECT_EQ(s.at(row, c).attr, 0x47);
    EXPECT_EQ(cells(s, row, c - 3, 3), "   ");
}

// Every question starts on the answer that keeps the user's edits and data: Enter at once gives
// it, and the answer hook is told it as the starting code.
TEST_F(MessagesTest, QuestionsStartOnTheAnswerThatKeeps) {
    // The code of a button and the answer returned are two things: the confirm questions tell the
    // hook 2 for their starting button, yet return 0 when it is chosen.
    struct Case {
        const char* dialog;
        int (*ask)();
        int enter_at_once;
        int start_code;
    };
    const Case cases[] = {
        {"ask_yes_no", [] { return ask_yes_no("T", "m", ""); }, 0, 0},
        {"ask_continue_cancel", [] { return ask_continue_cancel("T", "m", ""); }, 1, 1},
        {"confirm_cancel_edits", confirm_cancel_edits, 0, 2},
        {"confirm_leave_screen", confirm_leave_screen, 0, 2},
    };
    for (const Case& c : cases) {
        display.key(key::enter);
        EXPECT_EQ(c.ask(), c.enter_at_once) << c.dialog;
        int start = -1;
        message_hooks.answer = [&](std::string_view name, int code) {
            if (name == c.dialog) start = code;
            return 0;
        };
        c.ask();
        // Without this the next case would be answered by the hook, and its Enter would stay in
        // the queue.
        message_hooks.answer = nullptr;
        EXPECT_EQ(start, c.start_code) << c.dialog;
    }
}

TEST_F(MessagesTest, ConfirmCancelEdits) {
    // the cursor starts on the answer that keeps the edits
    display.capture().key(key::enter);
    EXPECT_EQ(confirm_cancel_edits(), 0);
    // The cursor starts on the second button, and Tab goes round to the first, which gives 1.
    display.keys({key::tab, key::enter});
    EXPECT_EQ(confirm_cancel_edits(), 1);
    display.key(key::esc);
    EXPECT_EQ(confirm_cancel_edits(), 0);
    const Screen& s = display.captures[0];
    EXPECT_EQ(rows_with(s, "All Edits (Adds/Deletes/Renames/Copies)").size(), 1u);
    int row = rows_with(s, "<Yes - Cancel Edits>  <Return to Data Screeen>")[0];
    EXPECT_EQ(rows_with(s, "in the current window will be cancelled.")[0], row - 2);
}

TEST_F(MessagesTest, LeaveScreenSetsRunStatusOnlyDuringARun) {
    struct Case {
        int in_run;
        std::vector<int> keys;
        int answer;
        int status;
    };
    // 55 differs from both codes that can be written, so finding it again means the status was
    // left alone. During a run either answer writes it: 1036 for staying, by Enter or Esc, and
    // 1007 for leaving.
    const Case cases[] = {
        {0, {key::enter}, 0, 55}, // the cursor starts on "<Return to Data Screeen>"
        {0, {key::tab, key::enter}, 1, 55},
        {0, {key::esc}, 0, 55},
        {1, {key::enter}, 0, 1036},
        {1, {key::esc}, 0, 1036},
        {1, {key::tab, key::enter}, 1, 1007},
    };
    for (const Case& c : cases) {
        Program.run.run_in_progress = c.in_run;
        Program.run.run_status = 55;
        for (int k : c.keys)
            display.key(k);
        EXPECT_EQ(confirm_leave_screen(), c.answer);
        EXPECT_EQ(Program.run.run_status, c.status);
    }
    // The flag also picks the wording: the first capture is taken during a run, the second outside
    // one.
    Program.run.run_in_progress = 1;
    display.capture().key(key::esc);
    confirm_leave_screen();
    Program.run.run_in_progress = 0;
    display.capture().key(key::esc);
    confirm_leave_screen();
    EXPECT_EQ(rows_with(display.captures[0], "cause ZOR to cancel the RUN ").size(), 1u);
    EXPECT_EQ(rows_with(display.captures[0], "<Yes - Cancel Run>").size(), 1u);
    EXPECT_EQ(rows_with(display.captures[1], "to be cancelled.").size(), 1u);
    EXPECT_EQ(rows_with(display.captures[1], "<Yes - Cancel Edits>").size(), 1u);
}

TEST_F(MessagesTest, StatusWindowOpensAtEightBySixty) {
    set_status_text(" Calculating Scrap Rates ... ");
    ASSERT_TRUE(message_windows.status);
    // The window's own size leaves out the frame, so the box is 10 x 62 and starts at row 7,
    // column 9.
    EXPECT_EQ(message_windows.status->height(), 8);
    EXPECT_EQ(message_windows.status->width(), 60);
    int top = (25 - 10) / 2, left = (80 - 62) / 2;
    EXPECT_EQ(cells(kit::screen(), top, left, 1), "┌");
    EXPECT_EQ(kit::attr_at(top, left), 0x71);
    EXPECT_EQ(cells(kit::screen(), top + 1, left + 1, 29), " Calculating Scrap Rates ... ");
    // The window is still open, so its text is replaced in place, and the line break starts a
    // second row.
    set_status_text(" Calculating Scrap Rates ... \n Solving Routings ... ");
    EXPECT_EQ(cells(kit::screen(), top + 2, left + 1, 22), " Solving Routings ... ");
    close_status_window();
    EXPECT_EQ(kit::find_text("Calculating").row, -1);
}

TEST_F(MessagesTest, NoticeWindowStaysUntilClosed) {
    open_notice_window("ZOR RUN of BASE CASE is occuring");
    kit::Place p = kit::find_text(" ZOR RUN of BASE CASE is occuring ");
    ASSERT_GE(p.row, 0);
    // The text found begins with the blank in the first content cell, so one up and one left of it
    // is the corner of the frame.
    EXPECT_EQ(kit::attr_at(p.row - 1, p.col - 1), 0x71); // the frame
    open_notice_window("second");
    EXPECT_EQ(kit::find_text("BASE CASE").row, -1);
    close_notice_window();
    EXPECT_EQ(kit::find_text("second").row, -1);
}

TEST_F(MessagesTest, TraceHandsItsTextBack) {
    const char* t = "reading LABOR";
    EXPECT_EQ(trace(t), t);
}

} // namespace
} // namespace zor

namespace zor {
namespace {

// The expected line is a regular expression matched against the child's output, hence the escaped
// dots in the cases below.
struct ErrorLineCase {
    int error_class, number, create_line;
    const char* line;
};

class DisplayErrorExitTest : public ::testing::TestWithParam<ErrorLineCase> {};

// EXPECT_EXIT runs its block in a child process, so pointing standard output at standard error
// there leaves the test program's own output alone.
TEST_P(DisplayErrorExitTest, WritesTheLineOfItsClassAndEndsWithZero) {
    const ErrorLineCase& c = GetParam();
    // the line goes to standard output; the death test reads standard error
    EXPECT_EXIT(
        {
            dup2(2, 1);
            display_error_exit(c.error_class, c.number, c.create_line);
        },
        ::testing::ExitedWithCode(0), c.line);
}

// A create line of 0 is left out of the message, and the line break expected in that case shows
// that the sentence ends after the number. Class 9 has no wording of its own and gets the unknown
// line.
INSTANTIATE_TEST_SUITE_P(
    Classes, DisplayErrorExitTest,
    ::testing::Values(ErrorLineCase{0, 12, 0, "ZOR windowing layer: Error Number 12\\."},
                      ErrorLineCase{1, 5, 7, "ZOR Display: Error Number 5 at create line 7\\."},
                      ErrorLineCase{1, 5, 0, "ZOR Display: Error Number 5\\.\n"},
                      ErrorLineCase{2, 3, 0, "C-cell: Error Number 3\\."},
                      ErrorLineCase{9, 4, 0, "ZOR Display: Unknown Error Number 4\\."}));

TEST(KitFatalError, CallsTheHook) {
    // The hook is set inside the child, so the parent process keeps its own setting. The arguments
    // reach the hook as class, number and create line: 1 picks the display wording, 8 is the
    // number and 0 leaves out the create line.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            kit::set_fatal_error_hook(display_error_exit);
            kit::fatal_error(1, 8, 0);
        },
        ::testing::ExitedWithCode(0), "ZOR Display: Error Number 8\\.");
}

} // namespace
} // namespace zor
