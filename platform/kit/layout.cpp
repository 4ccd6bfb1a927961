/*
 * Draws small repeated form parts into a Menu at positions the caller gives.
 */
#include "platform/kit/layout.h"

namespace zor::kit {

void column_rules(Menu& menu, int row, const std::int32_t* layout, std::uint8_t attr) {
    int n = 0;
    while (layout[n] != 0)
        ++n;
    // The flag is read one past the ending 0, so that word must exist: {5, 12, 0, -1} gives n = 2
    // and a half block at column 12.
    const bool half_block_last = layout[n + 1] == -1;
    for (int i = 0; i < n; ++i) {
        const bool last = i == n - 1;
        menu.fill(row, layout[i], 1, last && half_block_last ? kHalfBlockRule : kVerticalRule,
                  attr);
    }
}

int button_row(Menu& menu, int row, int col, std::initializer_list<ButtonLabel> buttons, int gap) {
    // Stays -1 when the list is empty.
    int first = -1;
    for (const ButtonLabel& b : buttons) {
        const int i = menu.add_button(row, col, b.label, b.code, b.name);
        if (first < 0) first = i;
        // From column 10, a 6-byte label and a gap of 2 put the next button at 18.
        col += static_cast<int>(b.label.size()) + gap;
    }
    return first;
}

std::string check_box(bool checked) {
    return std::string("[") + (checked ? kCheckMark : ' ') + "]";
}

void print_check_box(Menu& menu, int row, int col, bool checked, std::uint8_t mark_attr) {
    menu.print(row, col, "[");
    menu.print(row, col + 1, std::string(1, checked ? kCheckMark : ' '), mark_attr);
    menu.print(row, col + 2, "]");
}

} // namespace zor::kit
