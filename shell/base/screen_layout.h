// The display's size as start-up finds it, and the column rules of the result bodies: what every
// screen and report needs to lay itself out.
#pragma once

#include <cstdint>

namespace zor {

// At most seven columns, the ending 0 and the marker word.
constexpr int kColumnLayoutSize = 9;
// The marker after the ending 0: the last listed column carries the right half block.
constexpr std::int32_t kColumnLayoutHalfBlock = -1;

struct ScreenLayout {
    int screen_rows = 25;
    int screen_columns = 80;
    int page_lines = 13;    // screen_rows - 12: the height that body windows are derived from
    int colour_display = 1; // 0 on a monochrome display
    // The columns at which every row of a report body or grid carries a vertical rule, ended by
    // 0; the word after the 0 is the marker. Each screen writes it before it builds its body.
    std::int32_t column_layout[kColumnLayoutSize] = {};
};
extern ScreenLayout Layout;

} // namespace zor
