// Pieces that many forms lay out alike: the vertical rules of report bodies and grids, a row of
// buttons, and check boxes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/kit/window.h"

namespace zor::kit {

constexpr std::uint8_t kVerticalRule = 0xB3;
constexpr std::uint8_t kHalfBlockRule = 0xDE; // right half block
constexpr char kCheckMark = '\xFB';

// Writes the vertical rule at each column of `layout` up to its ending 0 on `row`. When the word
// after the 0 is -1 the last listed column gets the right half block instead.
void column_rules(Menu& menu, int row, const std::int32_t* layout, std::uint8_t attr = 0);

struct ButtonLabel {
    std::string_view label;
    int code;
    std::string name = {};
};

// Buttons on one row from `col`, `gap` blanks between them; the index of the first (the others
// follow it).
int button_row(Menu& menu, int row, int col, std::initializer_list<ButtonLabel> buttons, int gap);

// "[√]" or "[ ]".
std::string check_box(bool checked);
// A check box printed into the menu's text, the mark (or its blank) in `mark_attr` and the
// brackets in the window's attribute.
void print_check_box(Menu& menu, int row, int col, bool checked, std::uint8_t mark_attr);
// Check boxes that are fields: every field of the window named `name` shows check_box of
// `checked(field code)`.
template <typename Checked>
void show_check_boxes(Window& window, std::string_view name, Checked checked) {
    for (int i = 0; i < window.field_count(); ++i) {
        Field& f = window.field(i);
        if (f.name == name) f.text = check_box(checked(f.code));
    }
}

} // namespace zor::kit
