// The program's name and number field classes: which characters they take, and how a refused
// name character is announced.
#include "shell/base/field_classes.h"

#include <gtest/gtest.h>

#include <cstring>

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

// The TIME window's content starts at screen row 3, column 2; its numbers stand at column 40,
// eight characters wide: MTOT1 on content row 6, MTOT2 on 7, the limit on 10.
std::string shown_number(const kit::Screen& s, int content_row) {
    std::string text;
    for (int c = 42; c < 50; ++c)
        text += static_cast<char>(s.at(3 + content_row, c).ch);
    return text;
}

// Every magnitude a TIME ratio accepts (1 or more): opened, shown by the field's format (two
// decimals, exponent notation when it does not fit), and closed untouched, the value stays
// exactly as it was.
TEST_F(FieldClassesTest, UntouchedNumbersShowTheirValueAndKeepIt) {
    struct Case {
        float value;
        const char* shown;
    };
    const Case cases[] = {
        {1.0f, "    1.00"},         {2.5f, "    2.50"},       {1.234567f, "1.234567"},
        {99999.5f, "99999.50"},     {1234567.0f, " 1234567"}, {12345678.0f, "12345678"},
        {123456789.0f, "  1.23E8"}, {1.5e12f, " 1.50E12"},    {3.0e38f, " 3.00E38"},
    };
    for (const Case& c : cases) {
        Model.general.MTOT1 = c.value;
        display.capture();
        display.key(enter); // Close at once
        edit_time_data();
        ASSERT_FALSE(display.captures.empty());
        EXPECT_EQ(shown_number(display.captures.back(), 6), c.shown) << c.value;
        EXPECT_EQ(Model.general.MTOT1, c.value) << "an untouched field is not read back";
    }
}

// Typed numbers: the field takes what its eight characters hold and refuses more; leaving it
// shows the value by the field's format, and reopening shows the value stored.
TEST_F(FieldClassesTest, TypedNumbersShowTheStoredValueWhenLeftAndReopened) {
    struct Case {
        const char* typed;
        float stored;
        const char* shown;
    };
    const Case cases[] = {
        {"123456789", 12345678.0f, "12345678"}, // the ninth digit is refused
        {"1.5", 1.5f, "    1.50"},
        {"1.234567", 1.234567f, "1.234567"},
        {"20", 20.0f, "   20.00"},
        {"00000001", 1.0f, "    1.00"},
    };
    for (const Case& c : cases) {
        Model.general.MTOT2 = 1.0f;
        display.keys({up, up}); // from Close to the limit, then MTOT2
        display.type(c.typed);
        display.then([&] {
            // the text typed stays in sight: nothing scrolled out on the left
            EXPECT_EQ(shown_number(display.shown, 7)
                          .substr(0, std::strlen(c.typed) > 8 ? 8 : std::strlen(c.typed)),
                      std::string(c.typed).substr(0, 8))
                << c.typed;
        });
        display.key(down); // leaves MTOT2 for the limit
        display.then([&] { EXPECT_EQ(shown_number(display.shown, 7), c.shown) << c.typed; });
        display.keys({down, kit::key::left, enter}); // the buttons; Close
        edit_time_data();
        EXPECT_FLOAT_EQ(Model.general.MTOT2, c.stored) << c.typed;
        display.capture();
        display.key(enter);
        edit_time_data();
        EXPECT_EQ(shown_number(display.captures.back(), 7), c.shown) << c.typed;
    }
}

} // namespace
} // namespace zor::test
