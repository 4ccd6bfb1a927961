// Golden screens of the message box, the questions, the notice, status and popup windows: every
// row of each window as text and as attributes, at the place where it must stand.
#include <map>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

using kit::Screen;
namespace key = kit::key;

// Attributes of a golden row, one letter a cell.
const std::map<char, std::uint8_t> kLegend = {
    {'w', 0x70}, // window text
    {'f', 0x74}, // red frame, rules
    {'b', 0x71}, // blue frame
    {'s', 0x47}, // selected button
    {'n', 0x30}, // other button
    {'p', 0xC7}, // WORKING popup
};

// Looks an attribute up in kLegend, where the values are distinct, so at most one letter fits. An
// attribute outside the legend becomes '?', which no golden row uses, so it shows up as a
// mismatch.
char legend_letter(std::uint8_t attr) {
    for (const auto& [letter, value] : kLegend)
        if (value == attr) return letter;
    return '?';
}

// Both lists hold one string per row and must be equally long. A box-drawing character takes three
// bytes in rows but one letter in attrs, so the width in cells is the length of an attrs string.
struct Golden {
    std::vector<std::string> rows;  // UTF-8
    std::vector<std::string> attrs; // legend letters
};

// The rectangle of `height` rows and `width` columns at (top, left) of a screen.
Golden cut(const Screen& s, int top, int left, int height, int width) {
    Golden g;
    // The rectangle must lie on the screen, as nothing here clips it. Each row is gathered as
    // CP437 bytes, one a cell, and then converted so that it compares with the UTF-8 literals of
    // the tests.
    for (int r = top; r < top + height; ++r) {
        std::string bytes, attrs;
        for (int c = left; c < left + width; ++c) {
            bytes += static_cast<char>(s.at(r, c).ch);
            attrs += legend_letter(s.at(r, c).attr);
        }
        g.rows.push_back(kit::cp437_to_utf8(bytes));
        g.attrs.push_back(attrs);
    }
    return g;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string letters(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}

// Outside the window nothing is drawn: the cells around it are blank in attribute 0x07.
void expect_nothing_around(const Screen& s, int top, int left, int height, int width) {
    // With a height or width of 0 no cell counts as inside, so the whole screen must be blank; the
    // popup tests use this to show that a window is gone.
    for (int r = 0; r < kit::kScreenRows; ++r)
        for (int c = 0; c < kit::kScreenColumns; ++c) {
            bool inside = r >= top && r < top + height && c >= left && c < left + width;
            if (inside) continue;
            // ASSERT leaves this function at the first stray cell, which keeps a misplaced window
            // from reporting a failure for each of its cells; the calling test goes on.
            ASSERT_EQ(s.at(r, c).ch, ' ') << r << "," << c;
            ASSERT_EQ(s.at(r, c).attr, 0x07) << r << "," << c;
        }
}

void expect_golden(const Screen& s, int top, int left, const Golden& want) {
    const int height = static_cast<int>(want.rows.size());
    const int width = static_cast<int>(want.attrs.at(0).size());
    Golden got = cut(s, top, left, height, width);
    for (int r = 0; r < height; ++r) {
        EXPECT_EQ(got.rows[r], want.rows[r]) << "row " << r;
        EXPECT_EQ(got.attrs[r], want.attrs[r]) << "attributes of row " << r;
    }
    expect_nothing_around(s, top, left, height, width);
}

// Rules of 28 and 40 cells. The padding beside them is counted in cells, not bytes: 1 blank + 28 +
// 14 blanks fill a content row of 43.
const std::string kRule28 = repeat("─", 28);
const std::string kRule40 = repeat("─", 40);

// A dialog test queues its script first, a capture and then the closing key, because the dialog
// runs until it is answered. The capture therefore shows the window as it opened, with the
// starting button selected.
class MessageScreensTest : public kit::KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        reset_program_state();
        // With an answer hook in place the dialogs would return without drawing, so the hooks are
        // cleared.
        message_hooks = {};
    }
    void TearDown() override {
        // These windows stay open after the call that opened them, so they are closed here while
        // the display is still open.
        close_status_window();
        close_notice_window();
        popup_message("");
        KitTest::TearDown();
    }
    const Screen& only_capture() {
        // EXPECT because ASSERT needs a function returning void; with no capture at all, at(0)
        // throws and the test fails there.
        EXPECT_EQ(display.captures.size(), 1u);
        return display.captures.at(0);
    }
};

TEST_F(MessageScreensTest, MessageBox) {
    display.capture().key(key::enter);
    show_message("ERROR: #(51)\n File a@b.ZOR");
    // content 3 x 23 (the button row: 13 blanks and " Continue "), box 5 x 25, centred
    const std::string w23 = letters('w', 23);
    // Row (25 - 5) / 2 = 10 and column (80 - 25) / 2 = 27; the other centred boxes follow the same
    // sum, rounded down.
    expect_golden(only_capture(), 10, 27,
                  {{"╔" + repeat("═", 23) + "╗", //
                    "║ ERROR: #(51)          ║", //
                    "║ File a@b.ZOR          ║", //
                    "║              Continue ║", //
                    "╚" + repeat("═", 23) + "╝"},
                   {letters('f', 25), "f" + w23 + "f", "f" + w23 + "f",
                    "f" + letters('w', 13) + letters('s', 10) + "f", letters('f', 25)}});
}

TEST_F(MessageScreensTest, YesNoWithOneRule) {
    display.capture().key(key::enter);
    EXPECT_EQ(ask_yes_no("Quitting ZOR", "Model not saved", ""), 0);
    // content 6 x 43 (the question row), box 8 x 45; the title centred in the top edge
    const std::string w43 = "w" + letters('w', 43) + "w";
    // The title's 12 characters leave 31 of the edge's 43 cells, 15 before it and 16 after it. The
    // button row is 3 blanks, 6 cells of No, 2 blanks, 7 cells of Yes and 25 blanks, with No
    // selected.
    expect_golden(
        only_capture(), 8, 17,
        {{"┌" + repeat("─", 15) + "Quitting ZOR" + repeat("─", 16) + "┐",
          "│" + std::string(43, ' ') + "│", //
          "│" + std::string(43, ' ') + "│", //
          "│ Model not saved" + std::string(27, ' ') + "│",
          "│ " + kRule28 + std::string(14, ' ') + "│",
          "│  Do You Want to Continue with this Step ? │",
          "│   < No >  < Yes >" + std::string(25, ' ') + "│", //
          "└" + repeat("─", 43) + "┘"},
         {letters('w', 45), w43, w43, w43, "ww" + letters('f', 28) + letters('w', 15), w43,
          "w" + letters('w', 3) + letters('s', 6) + "ww" + letters('n', 7) + letters('w', 26),
          letters('w', 45)}});
}

TEST_F(MessageScreensTest, YesNoWithTwoRules) {
    // A text in the third argument adds three rows, the text, a blank row and a second rule, so
    // the box grows from 8 to 11 rows and its top moves from row 8 to row 7.
    display.capture().key(key::enter);
    EXPECT_EQ(ask_yes_no("Quitting ZOR", "Model not saved", "The CURRENT MODEL IS [ untitled ] "),
              0);
    // content 9 x 43, box 11 x 45
    const std::string blank = "│" + std::string(43, ' ') + "│";
    const std::string w43 = letters('w', 45);
    const std::string rule = "│ " + kRule28 + std::string(14, ' ') + "│";
    const std::string rule_attrs = "ww" + letters('f', 28) + letters('w', 15);
    expect_golden(
        only_capture(), 7, 17,
        {{"┌" + repeat("─", 15) + "Quitting ZOR" + repeat("─", 16) + "┐", blank, blank,
          "│ Model not saved" + std::string(27, ' ') + "│", rule,
          "│ The CURRENT MODEL IS [ untitled ]  " + std::string(7, ' ') + "│", blank, rule,
          "│  Do You Want to Continue with this Step ? │",
          "│   < No >  < Yes >" + std::string(25, ' ') + "│", "└" + repeat("─", 43) + "┘"},
         {w43, w43, w43, w43, rule_attrs, w43, w43, rule_attrs, w43,
          "w" + letters('w', 3) + letters('s', 6) + "ww" + letters('n', 7) + letters('w', 26),
          w43}});
}

TEST_F(MessageScreensTest, ContinueCancel) {
    display.capture().key(key::enter);
    EXPECT_EQ(ask_continue_cancel("Temporary Exit to DOS ", "ZOR is about to exit", ""), 1);
    // content 5 x 30 (the rule row), box 7 x 32
    const std::string w32 = letters('w', 32);
    // There is no question row here, so the rule with its blanks, 1 + 28 + 1, gives the width of
    // 30. Enter gives 1, as the cursor starts on Continue.
    expect_golden(only_capture(), 9, 24,
                  {{"┌" + repeat("─", 4) + "Temporary Exit to DOS " + repeat("─", 4) + "┐",
                    "│" + std::string(30, ' ') + "│", //
                    "│" + std::string(30, ' ') + "│", //
                    "│ ZOR is about to exit " + std::string(8, ' ') + "│", "│ " + kRule28 + " │",
                    "│   < Continue >  < Cancel >   │", "└" + repeat("─", 30) + "┘"},
                   {w32, w32, w32, w32, "ww" + letters('f', 28) + "ww",
                    "wwww" + letters('s', 12) + "ww" + letters('n', 10) + "wwww", w32}});
}

TEST_F(MessageScreensTest, ConfirmCancelEdits) {
    display.capture().key(key::esc);
    EXPECT_EQ(confirm_cancel_edits(), 0);
    // content 4 x 48 (the button row), box 6 x 50, red frame
    const std::string text_attrs = "f" + letters('w', 48) + "f";
    // The button row sets the width: 2 blanks + 20 + 2 blanks + 24 = 48. A label of another length
    // would move the box and alter each row of this golden.
    expect_golden(
        only_capture(), 9, 15,
        {{"┌" + repeat("─", 48) + "┐",
          "│All Edits (Adds/Deletes/Renames/Copies)" + std::string(9, ' ') + "│",
          "│in the current window will be cancelled." + std::string(8, ' ') + "│",
          "│" + kRule40 + std::string(8, ' ') + "│",
          "│  <Yes - Cancel Edits>  <Return to Data Screeen>│", "└" + repeat("─", 48) + "┘"},
         {letters('f', 50), text_attrs, text_attrs, "f" + letters('f', 40) + letters('w', 8) + "f",
          "fww" + letters('n', 20) + "ww" + letters('s', 24) + "f", letters('f', 50)}});
}

TEST_F(MessageScreensTest, ConfirmLeaveScreenOutsideARun) {
    Program.run.run_in_progress = 0;
    display.capture().key(key::esc);
    EXPECT_EQ(confirm_leave_screen(), 0);
    // content 5 x 48, box 7 x 50
    const std::string text_attrs = "f" + letters('w', 48) + "f";
    const std::string pad(10, ' ');
    expect_golden(
        only_capture(), 9, 15,
        {{"┌" + repeat("─", 48) + "┐", //
          "│Leaving the Screen in this manner will" + pad + "│",
          "│cause all Edits in the current window " + pad + "│",
          "│to be cancelled.                      " + pad + "│",
          "│" + kRule40 + std::string(8, ' ') + "│",
          "│  <Yes - Cancel Edits>  <Return to Data Screeen>│", "└" + repeat("─", 48) + "┘"},
         {letters('f', 50), text_attrs, text_attrs, text_attrs,
          "f" + letters('f', 40) + letters('w', 8) + "f",
          "fww" + letters('n', 20) + "ww" + letters('s', 24) + "f", letters('f', 50)}});
}

TEST_F(MessageScreensTest, ConfirmLeaveScreenDuringARun) {
    Program.run.run_in_progress = 1;
    display.capture().key(key::esc);
    EXPECT_EQ(confirm_leave_screen(), 0);
    // content 4 x 46, box 6 x 48
    const std::string text_attrs = "f" + letters('w', 46) + "f";
    // "<Yes - Cancel Run>" is 2 cells shorter than the button for edits, so the content is 46 wide
    // and the box starts at column 16.
    expect_golden(
        only_capture(), 9, 16,
        {{"┌" + repeat("─", 46) + "┐", //
          "│Leaving the Screen in this manner will" + std::string(8, ' ') + "│",
          "│cause ZOR to cancel the RUN " + std::string(18, ' ') + "│",
          "│" + kRule40 + std::string(6, ' ') + "│",
          "│  <Yes - Cancel Run>  <Return to Data Screeen>│", "└" + repeat("─", 46) + "┘"},
         {letters('f', 48), text_attrs, text_attrs, "f" + letters('f', 40) + letters('w', 6) + "f",
          "fww" + letters('n', 18) + "ww" + letters('s', 24) + "f", letters('f', 48)}});
    // The status is written even though the answer was to stay.
    EXPECT_EQ(Program.run.run_status, 1036);
}

TEST_F(MessageScreensTest, NoticeWindow) {
    open_notice_window("ZOR RUN of BASE CASE is occuring");
    // the text and a blank after one blank: 2 x 35 inside a blue single box
    const std::string inside = "b" + letters('w', 35) + "b";
    // Opening the notice does not wait for a key, so the live screen is compared instead of a
    // capture. The 32 characters of the text have one blank before and two after, which makes 35.
    expect_golden(kit::screen(), 10, 21,
                  {{"┌" + repeat("─", 35) + "┐",                                               //
                    "│ ZOR RUN of BASE CASE is occuring  │", "│" + std::string(35, ' ') + "│", //
                    "└" + repeat("─", 35) + "┘"},
                   {letters('b', 37), inside, inside, letters('b', 37)}});
}

TEST_F(MessageScreensTest, StatusWindowWrapsItsText) {
    const std::string long_line =
        " Solving Routing Equations of every part in the model and checking the "
        "routing percentages";
    // The second line reaches 57 characters at "model and", and " checking" would take it to 66 of
    // the 60 cells, so it breaks there and the blank at the break is dropped.
    set_status_text((" Calculating Scrap Rates ... \n" + long_line).c_str());
    // 8 x 60 inside a blue single box, centred; the long line wraps at a blank
    const std::string inside = "b" + letters('w', 60) + "b";
    std::vector<std::string> rows = {"┌" + repeat("─", 60) + "┐"};
    auto row = [](const std::string& text) {
        return "│" + text + std::string(60 - text.size(), ' ') + "│";
    };
    rows.push_back(row(" Calculating Scrap Rates ... "));
    rows.push_back(row(" Solving Routing Equations of every part in the model and"));
    rows.push_back(row("checking the routing percentages"));
    for (int r = 0; r < 5; ++r)
        rows.push_back(row(""));
    rows.push_back("└" + repeat("─", 60) + "┘");
    std::vector<std::string> attrs(10, inside);
    attrs.front() = attrs.back() = letters('b', 62);
    expect_golden(kit::screen(), 7, 9, {rows, attrs});
}

TEST_F(MessageScreensTest, StatusTextIsCutAtEightHundredCharacters) {
    set_status_text(std::string(900, 'x').c_str());
    // Reading the buffer as a C string also shows that a terminator follows the 800 characters
    // kept.
    EXPECT_EQ(std::string(message_windows.status_window_text), std::string(800, 'x'));
    close_status_window();
    EXPECT_STREQ(message_windows.status_window_text, "");
}

TEST_F(MessageScreensTest, WorkingPopup) {
    popup_message(" WORKING ");
    // the text at row 20, column 6, in its box
    expect_golden(kit::screen(), 19, 5,
                  {{"┌─────────┐", "│ WORKING │", "└─────────┘"},
                   {letters('p', 11), letters('p', 11), letters('p', 11)}});
    popup_message("");
    expect_nothing_around(kit::screen(), 0, 0, 0, 0);
}

TEST_F(MessageScreensTest, FlashShowsThePopupForItsTime) {
    flash_message(" Restart Run ", 50, 0x47);
    // The popup is gone when the call returns, so the test uses what the display recorded at the
    // delay: the hundredths asked for and the screen as it stood then.
    EXPECT_EQ(display.delayed_hundredths, 50);
    Golden g = cut(display.shown_at_delay, 20, 6, 1, 13);
    EXPECT_EQ(g.rows[0], " Restart Run ");
    EXPECT_EQ(g.attrs[0], letters('s', 13));
    EXPECT_FALSE(kit::popup_is_open());
    expect_nothing_around(kit::screen(), 0, 0, 0, 0);
}

} // namespace
} // namespace zor
