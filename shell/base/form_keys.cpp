/*
 * Turns navigation keys into a move to a neighbouring field or, where there is none, into an exit
 * event for the window. Up and Down do so whatever the sideways mode; a result of 0 leaves the key
 * to the caller.
 */
#include "shell/base/form_keys.h"

#include "platform/kit/keys.h"

namespace zor {

namespace {

namespace key = kit::key;

// Whether Left or Right still has room to move the cursor inside the current text field.
bool text_field_can_move(kit::Window& w, int k) {
    kit::Field* f = w.current_field();
    if (!f || f->embedded || f->cls->hides_cursor || f->is_protected) return false;
    if (k == key::left) return f->cursor > 0;
    int len = static_cast<int>(f->text.size());
    // The cursor may stand just behind the text, but not past the field's last cell: with length
    // 8, a text of 3 stops it at 3, a full one at 7.
    return f->cursor < len && f->cursor < f->length - 1;
}

int sideways(kit::Window& w, int target, int event, SidewaysKeys mode) {
    // The -1 forces the exit even when a neighbouring field exists.
    return move_or_leave(w, mode == SidewaysKeys::leave ? -1 : target, event);
}

} // namespace

int move_or_leave(kit::Window& w, int target, int event) {
    if (target >= 0)
        w.move_to(target);
    else
        w.set_exit(event);
    return 1;
}

int form_navigation_keys(kit::Window& w, int k, SidewaysKeys mode) {
    switch (k) {
    case key::esc:
    case kit::kEventLeave:
        w.set_exit(kit::kEventLeave);
        return 1;
    case key::up:
    case kit::kEventUp:
        return move_or_leave(w, w.field_above(), kit::kEventUp);
    case key::down:
    case kit::kEventDown:
        return move_or_leave(w, w.field_below(), kit::kEventDown);
    case kit::kEventNext:
        return sideways(w, w.field_right(), kit::kEventNext, mode);
    case key::left:
        // Tested before the mode, so even in a window that leaves at once the arrow first travels
        // through the text.
        if (text_field_can_move(w, k)) return 0;
        return sideways(w, w.field_left(), kit::kEventLeft, mode);
    case key::shift_tab:
    case kit::kEventLeft:
        return sideways(w, w.field_left(), kit::kEventLeft, mode);
    case key::right:
        if (text_field_can_move(w, k)) return 0;
        return sideways(w, w.field_right(), kit::kEventRight, mode);
    case key::tab:
    case kit::kEventRight:
        return sideways(w, w.field_right(), kit::kEventRight, mode);
    default:
        return 0;
    }
}

} // namespace zor
