/*
 * Checks the layout helpers on bare menus, with no display open. Rules and printed boxes are read
 * back from the menu's text rows, which row_chars flattens to CP437 bytes; buttons are read back
 * as fields, at the end through a window that has taken over its menu.
 */
#include "platform/kit/layout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zor::kit {
namespace {

// The characters of a menu row, blanks where nothing was written.
std::string row_chars(const Menu& menu, int row) {
    std::string out;
    for (const Cell& c : menu.text[row])
        out += static_cast<char>(c.ch);
    return out;
}

TEST(ColumnRules, VerticalLinesAndTheHalfBlockMarker) {
    struct Case {
        std::int32_t layout[9];
        const char* row;
    };
    // A layout lists rule columns and ends at 0, and a -1 right after that 0 changes the last
    // mark: {1, 4, 0, -1} puts a line in column 1 and a half block in column 4.
    const Case cases[] = {
        {{3, 0}, "   \xB3"},
        {{1, 4, 0, 0}, " \xB3  \xB3"},
        {{1, 4, 0, -1}, " \xB3  \xDE"},
        {{2, 0, -1}, "  \xDE"},
    };
    for (const Case& c : cases) {
        Menu menu;
        column_rules(menu, 0, c.layout, 0x71);
        EXPECT_EQ(row_chars(menu, 0), c.row);
        EXPECT_EQ(menu.text[0].back().attr, 0x71);
    }
    Menu empty;
    // The list ends at once, so no row is created, even though -1 follows the 0.
    const std::int32_t none[9] = {0, -1};
    column_rules(empty, 0, none);
    EXPECT_EQ(empty.rows(), 0);
}

TEST(ButtonRow, PlacesLabelsWithTheGap) {
    Menu menu;
    menu.add_button(0, 0, "first", 5);
    const int first = button_row(menu, 2, 3, {{"< Yes >", 1, "yes"}, {"< No >", 0}}, 2);
    ASSERT_EQ(first, 1);
    ASSERT_EQ(menu.fields.size(), 3u);
    const Field& yes = menu.fields[1];
    const Field& no = menu.fields[2];
    EXPECT_EQ(yes.row, 2);
    EXPECT_EQ(yes.col, 3);
    EXPECT_EQ(yes.text, "< Yes >");
    EXPECT_EQ(yes.code, 1);
    EXPECT_EQ(yes.name, "yes");
    // Column 3, plus the 7 cells of "< Yes >", plus the gap of 2.
    EXPECT_EQ(no.col, 12);
    EXPECT_EQ(no.code, 0);
    EXPECT_TRUE(no.name.empty());
}

TEST(CheckBoxes, TextPrintedAndFieldForms) {
    EXPECT_EQ(check_box(true), "[\xFB]");
    EXPECT_EQ(check_box(false), "[ ]");

    Menu menu;
    print_check_box(menu, 1, 2, true, 0x34);
    print_check_box(menu, 1, 6, false, 0x34);
    EXPECT_EQ(row_chars(menu, 1), "  [\xFB] [ ]");
    EXPECT_EQ(menu.text[1][2].attr, 0);
    EXPECT_EQ(menu.text[1][3].attr, 0x34);
    EXPECT_EQ(menu.text[1][4].attr, 0);
    EXPECT_EQ(menu.text[1][7].attr, 0x34);

    Menu boxes;
    boxes.add_button(0, 0, check_box(false), 110, "mark");
    boxes.add_button(1, 0, check_box(false), 111, "mark");
    // Shares code 110 with a box but has another name, so its unchanged text shows that fields are
    // picked by name.
    boxes.add_button(2, 0, "other", 110, "label");
    Window w(std::move(boxes));
    show_check_boxes(w, "mark", [](int code) { return code == 111; });
    EXPECT_EQ(w.field(0).text, "[ ]");
    EXPECT_EQ(w.field(1).text, "[\xFB]");
    EXPECT_EQ(w.field(2).text, "other");
}

} // namespace
} // namespace zor::kit
