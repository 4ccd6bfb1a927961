// The program's name and number field classes: which characters they take, and how a refused
// name character is announced.
#include "shell/base/field_classes.h"

#include <gtest/gtest.h>

#include "shell/general_dialogs.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::down;
using kit::key::enter;
using kit::key::up;

class FieldClassesTest : public ShellTest {};

TEST_F(FieldClassesTest, CharacterFilters) {
    struct Case {
        int ch;
        int name, number;
    };
    const Case cases[] = {
        {'#', 0, 0}, {'%', 0, 0}, {'@', 0, 0}, {']', 0, 0}, {'A', 1, 0}, {'z', 1, 0},
        {' ', 1, 0}, {'/', 1, 0}, {'[', 1, 0}, {'0', 1, 1}, {'9', 1, 1}, {'-', 1, 1},
        {'.', 1, 1}, {'+', 1, 0}, {'e', 1, 0}, {'E', 1, 0}, {',', 1, 0}, {'\t', 0, 0},
    };
    kit::Window w;
    for (const Case& c : cases) {
        EXPECT_EQ(filter_name_char(w, c.ch), c.name) << static_cast<char>(c.ch);
        EXPECT_EQ(numeric_char_filter(w, c.ch), c.number) << static_cast<char>(c.ch);
    }
    EXPECT_EQ(display.delayed_hundredths, 4 * 100) << "one second for each refused name character";
    EXPECT_FALSE(kit::popup_is_open());
}

TEST_F(FieldClassesTest, ARefusedNameCharacterIsAnnouncedForASecondAndDropped) {
    display.key(up); // from Close to the title
    display.type("A@B");
    display.keys({down, kit::key::left, enter}); // Close
    edit_model_title();
    EXPECT_STREQ(Model.general.model_title, "AB");
    EXPECT_EQ(display.delayed_hundredths, 100);
    const kit::Screen& s = display.shown_at_delay;
    const std::string expected = " '@' '%' and '#' and ']' are not legal";
    std::string text;
    for (int c = 6; c < 6 + static_cast<int>(expected.size()); ++c)
        text += static_cast<char>(s.at(20, c).ch);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(s.at(20, 6).attr, 71);
    EXPECT_FALSE(kit::popup_is_open());
}

TEST_F(FieldClassesTest, NumbersOfTheTimeDialogTakeNoLetters) {
    display.keys({up, up});                            // from Close to the limit, then MTOT2
    display.type("2e+1");                              // the 'e' and the '+' are dropped
    display.keys({down, down, kit::key::left, enter}); // the limit, the buttons; Close
    edit_time_data();
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 21.0f);
}

} // namespace
} // namespace zor::test
