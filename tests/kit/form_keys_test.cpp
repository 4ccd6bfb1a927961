/*
 * Drives form_navigation_keys with single keys on small windows and checks three results: whether
 * the key was used, which field is current afterwards and which event, if any, ends the window.
 * One test runs a table of keys in both sideways modes over a grid of buttons; the other shows how
 * a text field's cursor comes before movement between fields.
 */
#include "shell/base/form_keys.h"

#include <gtest/gtest.h>

#include "platform/kit/keys.h"

namespace zor {
namespace {

namespace key = kit::key;

// Distinct from the 0 that exit_code() gives while the window goes on; the check below maps one to
// the other.
constexpr int kNone = -1;

// Three buttons in a row and one below the middle one; each case starts on the middle button.
struct KeyCase {
    int key;
    SidewaysKeys mode;
    // 1 when the function handled the key, 0 when it leaves the key to the caller, as with enter
    // or 'x'.
    int used;
    int current; // the field the cursor is on afterwards
    int exit;    // the event the window ends with, kNone when it goes on
};

TEST(FormNavigationKeys, MoveInsideOrLeaveAtTheEdge) {
    const auto move = SidewaysKeys::move_then_leave;
    const auto leave = SidewaysKeys::leave;
    // Down reaches field 3 in both modes, while up finds nothing above and ends the window. In
    // leave mode tab and right both end it with kEventRight, but kEventNext keeps its own code.
    const KeyCase cases[] = {
        {key::tab, move, 1, 2, kNone},
        {key::right, move, 1, 2, kNone},
        {key::shift_tab, move, 1, 0, kNone},
        {key::left, move, 1, 0, kNone},
        {kit::kEventNext, move, 1, 2, kNone},
        {key::tab, leave, 1, 1, kit::kEventRight},
        {key::right, leave, 1, 1, kit::kEventRight},
        {key::shift_tab, leave, 1, 1, kit::kEventLeft},
        {key::left, leave, 1, 1, kit::kEventLeft},
        {kit::kEventNext, leave, 1, 1, kit::kEventNext},
        {key::down, move, 1, 3, kNone},
        {key::down, leave, 1, 3, kNone},
        {key::up, move, 1, 1, kit::kEventUp},
        {key::up, leave, 1, 1, kit::kEventUp},
        {key::esc, move, 1, 1, kit::kEventLeave},
        {key::esc, leave, 1, 1, kit::kEventLeave},
        {key::enter, move, 0, 1, kNone},
        {'x', leave, 0, 1, kNone},
    };
    for (const KeyCase& c : cases) {
        // Built anew for each case, since a key can change both the current field and the exit
        // code.
        kit::Menu menu;
        menu.add_button(0, 0, "<A>", 1);
        menu.add_button(0, 10, "<B>", 2);
        menu.add_button(0, 20, "<C>", 3);
        menu.add_button(1, 10, "<D>", 4);
        kit::Window w(std::move(menu));
        // Fields count from 0 and the button numbers from 1, so field 1 is <B>.
        w.goto_field(1);
        SCOPED_TRACE(testing::Message() << "key " << c.key << " mode " << static_cast<int>(c.mode));
        EXPECT_EQ(form_navigation_keys(w, c.key, c.mode), c.used);
        EXPECT_EQ(w.current(), c.current);
        EXPECT_EQ(w.exit_code(), c.exit == kNone ? 0 : c.exit);
    }
}

TEST(FormNavigationKeys, SidewaysArrowsMoveInsideATextFieldFirst) {
    kit::Menu menu;
    kit::Field f;
    f.cls = &kit::text_class;
    f.length = 10;
    f.text = "ABC";
    menu.add_field(0, 0, std::move(f));
    menu.add_button(0, 12, "<B>", 2);
    kit::Window w(std::move(menu));
    w.goto_field(0);
    // With the cursor inside "ABC" both arrows return 0, so the field itself can move its cursor.
    w.field(0).cursor = 1;
    EXPECT_EQ(form_navigation_keys(w, key::left), 0);
    EXPECT_EQ(form_navigation_keys(w, key::right), 0);
    // Position 3 is just past the last letter. The end of the text counts, not the field's length
    // of 10, so right now goes on to the button.
    w.field(0).cursor = 3;
    EXPECT_EQ(form_navigation_keys(w, key::right), 1);
    EXPECT_EQ(w.current(), 1);
}

} // namespace
} // namespace zor
