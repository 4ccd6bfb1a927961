// The pull-down menu bar on a headless display: keys, clicks, greyed rows and what it shows.
#include "platform/kit/menubar.h"

#include <gtest/gtest.h>

#include "kit/kit_fixture.h"

namespace zor::kit {
namespace {

int chosen_code = 0; // the code the last item function was called with

// The added 1000 tells the two ways out of run() apart: 1002 means the function of row code 2 ran
// and its result was passed on, while a bare 9 is a row's own code.
int record_choice(MenuBar*, int code) {
    chosen_code = code;
    return code + 1000;
}

// Each group is a title followed by its rows, closed by an empty text; a second empty text in a
// row ends the table. ONE has four rows, of which the dashes are row 1 and STOP, row 3, has no
// function.
const MenuTableEntry kTable[] = {
    {"ONE", nullptr, 0},        {"ALPHA  ", record_choice, 1}, {"-----", nullptr, 0},
    {"BETA", record_choice, 2}, {"STOP", nullptr, 9},          {"", nullptr, 0},
    {"TWO", nullptr, 0},        {"GAMMA", record_choice, 3},   {"", nullptr, 0},
    {"THREE", nullptr, 0},      {"DELTA", record_choice, 4},   {"", nullptr, 0},
    {"", nullptr, 0},
};

class MenuBarTest : public KitTest {
  protected:
    void SetUp() override {
        KitTest::SetUp();
        // The code is a global shared by the tests, so a choice left from an earlier test would
        // spoil the checks for 0.
        chosen_code = 0;
        bar = std::make_unique<MenuBar>(kTable);
        bar->set_greyed(0, 1, true);
        bar->open();
        bar->paint();
    }
    void TearDown() override {
        // The bar goes before the base class tears down; left to the fixture's destructor, it
        // would outlive TearDown.
        bar.reset();
        KitTest::TearDown();
    }
    // Attribute of a cell of the screen shown when the script reached this point.
    std::uint8_t shown_attr(int r, int c) const { return display.shown.at(r, c).attr; }

    std::unique_ptr<MenuBar> bar;
};

TEST_F(MenuBarTest, BuildsTitlesAndRowsFromTheTable) {
    ASSERT_EQ(bar->item_count(), 3);
    EXPECT_EQ(bar->title(0).text, "ONE");
    EXPECT_EQ(bar->row_count(0), 4);
    EXPECT_EQ(bar->row_count(1), 1);
    EXPECT_EQ(bar->title(0).rows[0].text, "ALPHA  ");
    EXPECT_EQ(bar->title(0).rows[3].code, 9);
    // A title takes its text plus a space on either side, so ONE fills columns 0 to 4, TWO 5 to 9
    // and THREE 10 to 16.
    EXPECT_EQ(cells(screen(), 0, 0, 18), " ONE  TWO  THREE  ");
    for (int c = 0; c < kScreenColumns; ++c)
        EXPECT_EQ(attr_at(0, c), 0x31) << c;
}

TEST_F(MenuBarTest, UpAndDownSkipGreyedRowsAndEnterRunsTheItemFunction) {
    // The script is queued first and played while run() waits for input, so this check sees the
    // pull-down before the Down key. Row r of a pull-down stands on screen line r + 2, below the
    // bar and the frame.
    display.then([&] {
        // the pull-down of ONE is open under its title, on its first row
        EXPECT_EQ(cells(display.shown, 1, 0, 7), "┌──ONE─");
        EXPECT_EQ(cells(display.shown, 2, 1, 7), "ALPHA  ");
        EXPECT_EQ(shown_attr(2, 1), 0x47);
        EXPECT_EQ(shown_attr(3, 1), 0x34); // the greyed row
        EXPECT_EQ(shown_attr(0, 1), 0x47); // the current title
        EXPECT_EQ(shown_attr(1, 0), 0x31); // the frame
    });
    display.keys({key::down});
    display.then([&] { EXPECT_EQ(bar->current_row(), 2); });
    display.keys({key::enter});
    EXPECT_EQ(bar->run(), 1002);
    EXPECT_EQ(chosen_code, 2);
    EXPECT_FALSE(bar->pulldown_open());
    EXPECT_EQ(attr_at(0, 1), 0x31); // no highlight once the bar has returned
}

TEST_F(MenuBarTest, ARowWithoutFunctionReturnsItsCode) {
    display.keys({key::up, key::enter}); // Up from the first row wraps to the last
    EXPECT_EQ(bar->run(), 9);
    EXPECT_EQ(chosen_code, 0);
}

// Left from item 0 wraps to 2; the two Rights then go to 0 and 1, where Enter takes GAMMA, 3 +
// 1000.
TEST_F(MenuBarTest, LeftAndRightWrapAndThePullDownFollows) {
    display.keys({key::left});
    display.then([&] {
        EXPECT_EQ(bar->current_item(), 2);
        EXPECT_NE(cells(display.shown, 2, 0, kScreenColumns).find("DELTA"), std::string::npos);
    });
    display.keys({key::right, key::right, key::enter});
    EXPECT_EQ(bar->run(), 1003);
    EXPECT_EQ(bar->current_item(), 1);
}

// Esc works in two steps: with a pull-down open it closes that, and on the bare bar it ends run()
// with 0. Right on the bare bar moves the title without opening anything, hence the Enter.
TEST_F(MenuBarTest, EscClosesThePullDownThenEndsTheRun) {
    display.keys({key::esc});
    display.then([&] {
        EXPECT_FALSE(bar->pulldown_open());
        EXPECT_EQ(cells(display.shown, 2, 1, 5), "     ");
    });
    display.keys({key::right, key::enter}); // Enter opens the pull-down again
    display.then([&] { EXPECT_TRUE(bar->pulldown_open()); });
    display.keys({key::esc, key::esc});
    EXPECT_EQ(bar->run(), 0);
    EXPECT_EQ(chosen_code, 0);
    EXPECT_EQ(bar->current_item(), 1);
}

TEST_F(MenuBarTest, ClicksOpenTitlesAndChooseRowsButNotGreyedOnes) {
    display.click(0, 7); // on TWO
    display.then([&] { EXPECT_EQ(bar->current_item(), 1); });
    display.click(0, 2); // back on ONE
    display.click(3, 2); // the greyed row: nothing
    display.then([&] { EXPECT_TRUE(bar->pulldown_open()); });
    display.click(4, 2); // BETA
    EXPECT_EQ(bar->run(), 1002);
}

// One Esc is enough to end the run here, because the click has already closed the pull-down.
TEST_F(MenuBarTest, AClickOutsideClosesThePullDown) {
    display.click(20, 40);
    display.then([&] { EXPECT_FALSE(bar->pulldown_open()); });
    display.key(key::esc);
    EXPECT_EQ(bar->run(), 0);
}

// The row is remembered from one run() to the next: the second call opens on row 2, BETA, not on
// row 0.
TEST_F(MenuBarTest, ThePullDownReopensOnTheRowLastChosen) {
    display.keys({key::down, key::enter});
    EXPECT_EQ(bar->run(), 1002);
    display.then([&] { EXPECT_EQ(bar->current_row(), 2); });
    display.keys({key::esc, key::esc});
    EXPECT_EQ(bar->run(), 0);
}

// The search starts after the current title and ignores case, so the same letter steps from TWO to
// THREE.
TEST_F(MenuBarTest, AltAndALetterGoesToTheNextTitleWithIt) {
    display.key(key::alt('t'));
    display.then([&] { EXPECT_EQ(bar->current_item(), 1); });
    display.key(key::alt('T'));
    display.then([&] { EXPECT_EQ(bar->current_item(), 2); });
    display.key(key::enter);
    EXPECT_EQ(bar->run(), 1004);
}

// With no row to stand on the current row is -1, and Down and Enter do nothing. The pull-down
// stays open, so it still takes two Escs to leave.
TEST_F(MenuBarTest, APullDownOfGreyedRowsOnlyOffersNothing) {
    for (int r = 0; r < bar->row_count(0); ++r)
        bar->set_greyed(0, r, true);
    display.keys({key::down, key::enter});
    display.then([&] {
        EXPECT_EQ(bar->current_row(), -1);
        for (int r = 2; r <= 5; ++r)
            EXPECT_EQ(shown_attr(r, 1), 0x34) << r;
    });
    display.keys({key::esc, key::esc});
    EXPECT_EQ(bar->run(), 0);
    EXPECT_EQ(chosen_code, 0);
}

TEST_F(MenuBarTest, SetCurrentItemMovesTheBarsCursor) {
    bar->set_current_item(2);
    // An index outside 0 to 2 is ignored and the earlier choice of THREE stands.
    bar->set_current_item(7); // no such item
    EXPECT_EQ(bar->current_item(), 2);
    display.key(key::enter);
    EXPECT_EQ(bar->run(), 1004);
}

} // namespace
} // namespace zor::kit
