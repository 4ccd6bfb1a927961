// The two window builders every chooser is made of: a pick list (a titled, scrolling list of
// entries, each returning its code) and the chooser frame around one or more of them, with its
// rule and the button row its title calls for.
#pragma once

#include <memory>
#include <string_view>

#include "platform/kit/window.h"

namespace zor {

// A window on the finished `menu`: 21 columns by 10 rows, a border with the title, a prompt
// line and scroll marks, mouse selection and the form navigation keys. Lists of types give it a
// plain titled box afterwards.
std::unique_ptr<kit::Window> make_pick_list(kit::Menu menu, std::string_view title);

// Finishes the chooser frame on `menu` (its lists already embedded) and returns it painted: a
// rule `width` long at row 13, the title's buttons on the row below, placed at row 5, column 10
// in a titled single-line box; the cursor on "< Go >" when the frame has one.
std::unique_ptr<kit::Window> open_chooser_window(kit::Menu menu, std::string_view title, int width);

} // namespace zor
