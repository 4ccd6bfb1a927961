// The navigation keys of forms, pick lists and lists that are shown inside another window.
#pragma once

#include "platform/kit/window.h"

namespace zor {

// What the sideways keys (Tab, Shift-Tab, arrows) do in the inner window.
enum class SidewaysKeys {
    move_then_leave, // move to the next or previous field; leave at the last or first
    leave,           // leave the window at once (a one-column list)
};

// Leaving at an edge ends the inner window with the event of that direction, which its parent
// takes as the key; Esc leaves it as well. Left and Right first move the cursor inside a text
// field. 1 when it used the key.
int form_navigation_keys(kit::Window& window, int key,
                         SidewaysKeys sideways = SidewaysKeys::move_then_leave);

// Moves to `target`, or ends the window with `event` when there is none (-1); 1.
int move_or_leave(kit::Window& window, int target, int event);

} // namespace zor
