/*
 * Runs forms through a scripted display and checks what they draw, return and store. A test builds
 * a Menu, moves it into a Window and queues keys, clicks, idle steps and callbacks; run() then
 * takes them in order until a button, Esc or set_exit() ends it. The script therefore has to be
 * queued before run(), and whatever holds only while the form is active is read in a then()
 * callback. Fields are bound to local variables, which change when a field is stored. Hooks,
 * popup, attribute map and posted keys live outside the window, so they can outlast one.
 */
#include <cstring>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace zor::kit {
namespace {

using WindowTest = KitTest;

// The frame adds one cell on each side of the content, and close() takes the box off the screen at
// the next refresh().
TEST_F(WindowTest, FramedWindowIsCentredAndSizedByItsContent) {
    Menu menu;
    menu.print(0, 0, "abc\nde");
    Window w(std::move(menu));
    w.attr = 0x70;
    w.frame = Frame{Border::single, 0x71, "T", false, false};
    w.paint();
    // content 2 x 3, box 4 x 5, centred
    EXPECT_EQ(w.screen_row(), (25 - 4) / 2 + 1);
    // Halves round down: the box starts at row 21 / 2 = 10 and column 75 / 2 = 37, so the content
    // starts at 11, 38.
    EXPECT_EQ(w.screen_col(), (80 - 5) / 2 + 1);
    // The window's position is that of its first content cell; the frame's corner is one up and
    // one left of it.
    int top = w.screen_row() - 1, left = w.screen_col() - 1;
    EXPECT_EQ(cells(screen(), top, left, 5), "┌─T─┐");
    EXPECT_EQ(cells(screen(), top + 1, left, 5), "│abc│");
    EXPECT_EQ(cells(screen(), top + 2, left, 5), "│de │");
    EXPECT_EQ(cells(screen(), top + 3, left, 5), "└───┘");
    EXPECT_EQ(attr_at(top, left), 0x71);
    EXPECT_EQ(attr_at(top + 1, left + 1), 0x70);
    w.close();
    refresh();
    EXPECT_EQ(cells(screen(), top + 1, left, 5), "     ");
}

// A text attribute of 0 means "not given", so black on black cannot be asked for this way.
TEST_F(WindowTest, TextAttributeZeroIsTheWindowsOwn) {
    Menu menu;
    menu.print(0, 0, "a");
    menu.print(0, 1, "b", 0x17);
    Window w(std::move(menu));
    w.attr = 0x70;
    w.place(3, 4);
    w.paint();
    EXPECT_EQ(attr_at(3, 4), 0x70);
    EXPECT_EQ(attr_at(3, 5), 0x17);
    EXPECT_EQ(char_at(3, 5), 'b');
}

// paint(true) fetches the bound variable before it draws, while paint() draws the text loaded
// last. Code that changes the variable must ask for the reload, or the old text stays on the
// screen.
TEST_F(WindowTest, ProtectedFieldsShowTheirVariableWhenReloaded) {
    char name[20] = "untitled";
    Menu menu;
    menu.print(0, 0, "Model:");
    menu.add_display(0, 6, bind_text(name, sizeof name), 13);
    Window w(std::move(menu));
    w.field_attr = 0x17;
    w.place(24, 0);
    w.paint(true);
    EXPECT_EQ(row_text(24).substr(0, 14), "Model:untitled");
    std::strcpy(name, "PLANT.ZOR");
    w.paint();
    EXPECT_EQ(row_text(24).substr(0, 14), "Model:untitled"); // not reloaded yet
    w.paint(true);
    EXPECT_EQ(row_text(24).substr(0, 15), "Model:PLANT.ZOR");
    EXPECT_EQ(attr_at(24, 6), 0x17);
}

TEST_F(WindowTest, StackPaintsLaterWindowsOverEarlierOnes) {
    Menu a;
    a.print(0, 0, "AAAA");
    Window wa(std::move(a));
    wa.place(5, 5);
    wa.open();
    {
        Menu b;
        b.print(0, 0, "BB");
        Window wb(std::move(b));
        wb.place(5, 6);
        wb.paint();
        // A fills columns 5 to 8 and B covers 6 and 7, so one A is left on each side.
        EXPECT_EQ(row_text(5).substr(5, 4), "ABBA");
    }
    refresh(); // the inner window closed when it went out of scope
    EXPECT_EQ(row_text(5).substr(5, 4), "AAAA");
}

// Esc gives 0, so a button that has to be told apart from it needs another code.
TEST_F(WindowTest, ButtonsReturnTheirCodeAndEscReturnsZero) {
    struct Case {
        std::vector<int> keys;
        int expected;
    };
    const Case cases[] = {
        {{key::enter}, 11},
        {{key::tab, key::enter}, 22},
        {{key::right, key::enter}, 22},
        {{key::tab, key::tab, key::enter}, 11}, // Tab wraps
        {{key::esc}, 0},
    };
    // A new window for each case puts the cursor back on the first button; a reused one would
    // start where the last case stopped.
    for (const Case& c : cases) {
        Menu menu;
        menu.add_button(0, 0, "<One>", 11);
        menu.add_button(0, 6, "<Two>", 22);
        Window w(std::move(menu));
        for (int k : c.keys)
            display.key(k);
        EXPECT_EQ(w.run(), c.expected);
    }
}

// The current field belongs to the window and not to one run(), so a caller that wants a fixed
// start has to call goto_field() before each run.
TEST_F(WindowTest, StartFieldByNameAndKeptFromRunToRun) {
    Menu menu;
    menu.add_button(0, 0, "<Add>", 1002, "add");
    menu.add_button(0, 6, "<Close>", 1030, "close");
    menu.add_button(0, 14, "<Cancel>", 1001, "cancel");
    Window w(std::move(menu));
    ASSERT_TRUE(w.goto_field("close"));
    display.key(key::enter);
    EXPECT_EQ(w.run(), 1030);
    // From Close, one Tab reaches Cancel, and Enter there returns 1001.
    display.keys({key::tab, key::enter});
    EXPECT_EQ(w.run(), 1001);
    display.key(key::enter); // still on Cancel
    EXPECT_EQ(w.run(), 1001);
    EXPECT_FALSE(w.goto_field("nothing"));
    w.goto_field(0);
    display.key(key::enter);
    EXPECT_EQ(w.run(), 1002);
}

// A field's own attributes win over the window's, both selected and not; a field without them
// takes field_attr or selected_attr.
TEST_F(WindowTest, SelectedFieldUsesTheSelectedAttributeWhileRunning) {
    Menu menu;
    menu.add_button(0, 0, "<A>", 1);
    menu.add_button(0, 4, "<B>", 2);
    menu.fields[1].attr = 0x1E;
    menu.fields[1].selected_attr = 0x5F;
    Window w(std::move(menu));
    w.field_attr = 0x30;
    w.selected_attr = 0x47;
    w.place(2, 2);
    std::vector<int> seen;
    // The colours are taken inside the run, first with the cursor on A and then, after Tab, on B.
    display.then([&] { seen = {attr_at(2, 2), attr_at(2, 6)}; });
    display.key(key::tab).then([&] {
        seen.push_back(attr_at(2, 2));
        seen.push_back(attr_at(2, 6));
    });
    display.key(key::enter);
    EXPECT_EQ(w.run(), 2);
    EXPECT_EQ(seen, (std::vector<int>{0x47, 0x1E, 0x30, 0x5F}));
}

// Leaves the editing to edit_field_key() and adds only a character filter, in which 1 lets a
// character in and 0 drops it.
int name_keys(Window& w, Field& f, int k) {
    return edit_field_key(w, f, k,
                          [](Window&, int ch) { return ch != '@' && is_printable(ch) ? 1 : 0; });
}

TEST_F(WindowTest, TextFieldRefusesCharactersThroughItsFilter) {
    // The class is copied, so the new key function does not reach other fields that use
    // text_class.
    FieldClass name_class = text_class;
    name_class.key = name_keys;
    char text[20] = "OLD";
    Menu menu;
    menu.add_field(0, 0, name_class, bind_text(text, sizeof text), 10);
    menu.add_button(1, 0, "<Ok>", 5);
    Window w(std::move(menu));
    w.reload();
    // The first character replaces "OLD" and the @ is dropped. One Enter then leaves the field for
    // the button, and the second presses it.
    display.type("A@B").key(key::enter).key(key::enter);
    EXPECT_EQ(w.run(), 5);
    EXPECT_STREQ(text, "AB");
}

TEST_F(WindowTest, EditingKeys) {
    char text[20] = "";
    Menu menu;
    menu.add_field(0, 0, text_class, bind_text(text, sizeof text), 6);
    Window w(std::move(menu));
    // typing replaces a fresh field, Home/Del/Backspace edit, the length limits
    std::strcpy(text, "xyz");
    // The variable was changed after the binding, so the field has to load it again.
    w.reload();
    display.type("abcdefgh");
    // The limit of 6 keeps "abcdef". Home and Del give "bcdef", End and Backspace "bcde"; Left
    // stands before the e, where Z is inserted.
    display.keys({key::home, key::del, key::end, key::backspace, key::left, 'Z', key::enter});
    EXPECT_EQ(w.run(), 1); // Enter on the last field: index + 1
    EXPECT_STREQ(text, "bcdZe");
}

// One typed value against one range list, and whether Tab may then leave the field.
struct RangeCase {
    const char* ranges;
    const char* typed;
    bool accepted;
};

class FloatRangeTest : public KitTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(FloatRangeTest, ValueOutsideEveryRangeKeepsTheCursor) {
    const RangeCase& c = GetParam();
    float value = 7.0f;
    Menu menu;
    int f = menu.add_field(0, 0, float_class, bind(value), 10);
    menu.fields[f].values = c.ranges;
    menu.add_button(1, 0, "<Ok>", 5);
    Window w(std::move(menu));
    w.reload();
    // Neither field has index -1, so a callback that did not run fails both checks below.
    int field_after_tab = -1;
    display.type(c.typed).key(key::tab).then([&] { field_after_tab = w.current(); });
    if (c.accepted) {
        display.key(key::enter);
        EXPECT_EQ(w.run(), 5);
        EXPECT_EQ(field_after_tab, 1);
        EXPECT_FLOAT_EQ(value, static_cast<float>(std::strtod(c.typed, nullptr)));
    } else {
        // A refused value holds the cursor in the field, so the button cannot be reached and Esc
        // has to end the run.
        display.key(key::esc);
        EXPECT_EQ(w.run(), 0);
        EXPECT_EQ(field_after_tab, 0);
        EXPECT_FLOAT_EQ(value, 7.0f); // Esc stores nothing
    }
}

// Both bounds of a pair belong to it, and a value needs to fit just one pair: 32000 passes, while
// 0.5 falls in the gap between -1 and 1. A missing bound is open, and an empty list takes any
// number.
INSTANTIATE_TEST_SUITE_P(Ranges, FloatRangeTest,
                         ::testing::Values(RangeCase{"(-1,-1)(1,32000)", "-1", true},
                                           RangeCase{"(-1,-1)(1,32000)", "0.5", false},
                                           RangeCase{"(-1,-1)(1,32000)", "32000", true},
                                           RangeCase{"(-1,-1)(1,32000)", "32001", false},
                                           RangeCase{"(-1,-1)(1,32000)", "-2", false},
                                           RangeCase{"(10.0, 95.0)", "95.0", true},
                                           RangeCase{"(10.0, 95.0)", "95.5", false},
                                           RangeCase{"(10.0, 95.0)", "9.9", false},
                                           RangeCase{"(0.0,)", "1e6", true},
                                           RangeCase{"", "-123", true}));

TEST(RangeList, PairsAndOpenBounds) {
    EXPECT_EQ(in_range_list(-1, "(-1,-1)(1,32000)"), 1);
    EXPECT_EQ(in_range_list(0, "(-1,-1)(1,32000)"), 0);
    EXPECT_EQ(in_range_list(-5, "(,0)"), 1);
    EXPECT_EQ(in_range_list(5, "(,0)"), 0);
    EXPECT_EQ(in_range_list(5, ""), 1);
    // Blanks around the text and the case of its letters do not count in a value list.
    EXPECT_EQ(in_value_list(" yes ", "NO,YES"), 1);
    EXPECT_EQ(in_value_list("maybe", "NO,YES"), 0);
    EXPECT_EQ(in_value_list("anything", ""), 1);
}

TEST_F(WindowTest, TextOutsideTheValueListIsRefused) {
    char text[10] = "";
    Menu menu;
    int f = menu.add_field(0, 0, text_class, bind_text(text, sizeof text), 5);
    menu.fields[f].values = "ON,OFF";
    menu.add_button(1, 0, "<Ok>", 5);
    Window w(std::move(menu));
    // The first Tab is refused because "UP" is not in the list. The cursor stays, so the two
    // Backspaces and "OFF" go to the same field, and the second Tab gets through.
    display.type("UP").key(key::tab).keys({key::backspace, key::backspace});
    display.type("OFF").key(key::tab).key(key::enter);
    EXPECT_EQ(w.run(), 5);
    EXPECT_STREQ(text, "OFF");
}

// Records every call of the field functions, to check what Esc and refusals do.
struct Calls {
    std::vector<std::string> log;
    // -1 until logging_exit() has run, then 1 or 0 for whether the window was being escaped.
    int escaped_in_exit = -1;
};
// Shared by the two functions below and the test, which empties it before its run.
Calls calls;

// Returning 1 allows the cursor to leave; refusing_exit() below shows the 0.
int logging_exit(Window& w, Field&) {
    calls.log.push_back("exit");
    calls.escaped_in_exit = w.escaped() ? 1 : 0;
    return 1;
}
void logging_store(Window& w, Field&) {
    calls.log.push_back(w.escaped() ? "store-esc" : "store");
}

// The store function is called on Esc too, so one that must not write then has to ask escaped()
// itself. For that the state must be set before either function runs.
TEST_F(WindowTest, EscapeStateIsSetBeforeExitAndStoreRun) {
    FieldClass cls = text_class;
    cls.exit = logging_exit;
    cls.store = logging_store;
    char text[8] = "";
    Menu menu;
    menu.add_field(0, 0, cls, bind_text(text, sizeof text), 5);
    Window w(std::move(menu));
    calls = {};
    display.type("x").key(key::esc);
    EXPECT_EQ(w.run(), 0);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"exit", "store-esc"}));
    EXPECT_EQ(calls.escaped_in_exit, 1);
    EXPECT_EQ(w.exit_code(), kEscapeExit);
}

// Allows the exit, but leaves a posted key behind for the window to find.
int posting_exit(Window&, Field&) {
    post_key(kChooseListKey);
    return 1;
}

TEST_F(WindowTest, PendingKeyIsHandledBeforeTheNextKey) {
    FieldClass cls = text_class;
    cls.exit = posting_exit;
    char text[8] = "";
    Menu menu;
    menu.add_field(0, 0, cls, bind_text(text, sizeof text), 5);
    menu.add_button(0, 6, "<B>", 9);
    Window w(std::move(menu));
    std::vector<int> seen;
    // Sees a key before the window acts on it: 1 means it is dealt with, 0 passes it on to the
    // window.
    w.special_keys = [&](Window& win, int k) {
        seen.push_back(k);
        if (k == kChooseListKey) {
            win.set_exit(0x460C);
            return 1;
        }
        return 0;
    };
    // Tab leaves the field, whose exit function posts kChooseListKey. That key is taken ahead of
    // 'q', and the hook ends the run on it.
    display.keys({key::tab, 'q'});
    EXPECT_EQ(w.run(), 0); // a form left through 0x460C returns 0, as for Esc
    EXPECT_EQ(seen, (std::vector<int>{key::tab, kChooseListKey}));
    EXPECT_EQ(display.script_left(), 1u); // 'q' was not read
    display.key(key::enter);              // read the 'q' and the Enter on the button
    EXPECT_EQ(w.run(), 9);
}

int refusing_exit(Window&, Field&) {
    post_key(kEventExitRefused);
    return 0;
}

// The refusal reaches special_keys as a key of its own, right after the Tab that caused it. Esc
// still ends the window, although this exit function never allows leaving.
TEST_F(WindowTest, RefusedExitKeepsTheCursorAndTheSpecialKeysSeeTheEvent) {
    FieldClass cls = text_class;
    cls.exit = refusing_exit;
    char text[8] = "";
    Menu menu;
    menu.add_field(0, 0, cls, bind_text(text, sizeof text), 5);
    menu.add_button(0, 6, "<B>", 9);
    Window w(std::move(menu));
    std::vector<int> seen;
    w.special_keys = [&](Window&, int k) {
        seen.push_back(k);
        return 0;
    };
    int current_after = -1;
    display.key(key::tab).then([&] { current_after = w.current(); }).key(key::esc);
    EXPECT_EQ(w.run(), 0);
    EXPECT_EQ(current_after, 0);
    EXPECT_EQ(seen, (std::vector<int>{key::tab, kEventExitRefused, key::esc}));
}

TEST_F(WindowTest, LeaveFieldHookCanEndTheWindow) {
    char a[8] = "", b[8] = "";
    Menu menu;
    menu.add_field(0, 0, text_class, bind_text(a, sizeof a), 5);
    menu.add_field(0, 6, text_class, bind_text(b, sizeof b), 5, 0, "checkname");
    menu.add_button(0, 12, "<Go>", 1);
    Window w(std::move(menu));
    std::vector<int> left;
    // Gets the index of the field just left. set_exit() does not hold the cursor: run() returns
    // 1029 with "bb" stored and the cursor already on the button, index 2.
    w.on_leave_field = [&](Window& win, int i) {
        left.push_back(i);
        if (win.field(i).name == "checkname") win.set_exit(1029);
    };
    display.type("aa").key(key::tab).type("bb").key(key::tab);
    EXPECT_EQ(w.run(), 1029);
    EXPECT_EQ(left, (std::vector<int>{0, 1}));
    EXPECT_STREQ(b, "bb");
    EXPECT_EQ(w.current(), 2);
}

TEST_F(WindowTest, MouseClickMovesToAFieldAndPressesAButton) {
    char text[8] = "";
    Menu menu;
    menu.add_field(0, 0, text_class, bind_text(text, sizeof text), 5);
    menu.add_button(1, 0, "<One>", 1);
    menu.add_button(1, 6, "<Two>", 2);
    Window w(std::move(menu));
    w.place(10, 10);
    // With the window at 10, 10 the second button covers row 11, columns 16 to 20, so one click
    // both leaves the text field and presses it.
    display.type("hi").click(11, 17);
    EXPECT_EQ(w.run(), 2);
    EXPECT_STREQ(text, "hi");                        // leaving the text field stored it
    display.click(0, 0).click(10, 11).key(key::esc); // outside: nothing; then the text field
    EXPECT_EQ(w.run(), 0);
    // The first run ended on the second button, so index 0 shows that the click moved the cursor.
    EXPECT_EQ(w.current(), 0);
}

TEST_F(WindowTest, FormatHookRunsOnLoadAndOnExit) {
    // The hook changes the text in place and must stay within the width. It answers 1 for a code
    // it handled and 0, with the text untouched, for any other.
    set_format_hook([](char* text, int width, const char* code) {
        if (std::strcmp(code, "U") != 0) return 0;
        for (int i = 0; i < width && text[i]; ++i)
            if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
        return 1;
    });
    char text[10] = "low";
    Menu menu;
    int f = menu.add_field(0, 0, text_class, bind_text(text, sizeof text), 6);
    menu.fields[f].format = "U";
    Window w(std::move(menu));
    w.reload();
    EXPECT_EQ(w.field(0).text, "LOW");
    display.type("abc").key(key::enter);
    w.run();
    EXPECT_STREQ(text, "ABC");
    // The hook is not tied to this window and would still be there for later forms.
    set_format_hook(nullptr);
}

// The field takes 20 characters but shows 5. With the cursor after the h, the last four characters
// and one blank fit, and "abcd" is scrolled off.
TEST_F(WindowTest, DisplayWidthScrollsALongField) {
    char text[30] = "";
    Menu menu;
    menu.add_field(0, 0, text_class, bind_text(text, sizeof text), 20, 5);
    Window w(std::move(menu));
    w.place(0, 0);
    std::string seen;
    display.type("abcdefgh").then([&] { seen = row_text(0).substr(0, 5); }).key(key::enter);
    w.run();
    EXPECT_EQ(seen, "efgh "); // the cursor stands after the last character
    EXPECT_STREQ(text, "abcdefgh");
    EXPECT_EQ(w.width(), 5);
}

TEST_F(WindowTest, WrappedTextWindow) {
    Menu menu;
    // "one two three" would be 13 wide and "three four" 10, both over 9, so each breaks at the
    // blank; the newline always starts a row.
    set_wrapped_text(menu, "one two three four\nfive", 9);
    ASSERT_EQ(menu.text.size(), 4u);
    Window w(std::move(menu));
    w.place(0, 0);
    w.paint();
    EXPECT_EQ(row_text(0).substr(0, 9), "one two  ");
    EXPECT_EQ(row_text(1).substr(0, 9), "three    ");
    EXPECT_EQ(row_text(2).substr(0, 9), "four     ");
    EXPECT_EQ(row_text(3).substr(0, 9), "five     ");
}

TEST_F(WindowTest, IdleHookRunsWhileNothingComes) {
    int idles = 0;
    set_idle_hook([&] { ++idles; });
    Menu menu;
    menu.add_button(0, 0, "<A>", 1);
    Window w(std::move(menu));
    // Each idle step stands for one wait without input and calls the hook once; Enter then ends
    // the run.
    display.idle().idle().key(key::enter);
    EXPECT_EQ(w.run(), 1);
    EXPECT_EQ(idles, 2);
}

// There is one popup at a time: a new text takes the place of the old one instead of lying over
// it. The position is that of the text, with the frame one cell outside.
TEST_F(WindowTest, PopupIsReplacedAndClosedByAnEmptyText) {
    popup_message(" WORKING ");
    EXPECT_TRUE(popup_is_open());
    EXPECT_EQ(cells(screen(), 20, 6, 9), " WORKING ");
    EXPECT_EQ(attr_at(20, 6), 0xC7);
    EXPECT_EQ(cells(screen(), 19, 5, 1), "┌");
    popup_message(" Cleaning up Disk ");
    EXPECT_EQ(cells(screen(), 20, 6, 18), " Cleaning up Disk ");
    EXPECT_EQ(find_text("WORKING").row, -1);
    popup_message("");
    EXPECT_FALSE(popup_is_open());
    EXPECT_EQ(find_text("Cleaning").row, -1);
    // A doubled @ in the text is shown as a single one.
    popup_message(" '@@' '%' are not legal", 20, 6, 0x47);
    EXPECT_EQ(cells(screen(), 20, 6, 6), " '@' '");
    popup_message("");
}

TEST_F(WindowTest, FlashShowsThePopupForItsDelay) {
    flash_message(" ?  return to framer 9", 50);
    EXPECT_EQ(display.delayed_hundredths, 50);
    EXPECT_FALSE(popup_is_open());
    // The popup is gone when flash_message() returns, so its text is looked for in the screen kept
    // at the delay.
    EXPECT_NE(display.shown_at_delay.row_text(20).find("return to framer"), std::string::npos);
    EXPECT_EQ(find_text("framer").row, -1);
}

TEST_F(WindowTest, AttributeMapChangesWhatIsShown) {
    Menu menu;
    menu.print(0, 0, "x");
    Window w(std::move(menu));
    w.attr = 0xC7;
    w.place(0, 0);
    // The map works when a window is painted and leaves w.attr alone, which is why a reset and a
    // new paint() bring 0xC7 back.
    set_attribute_map(0xC7, 0xF0);
    w.paint();
    EXPECT_EQ(attr_at(0, 0), 0xF0);
    reset_attribute_map();
    w.paint();
    EXPECT_EQ(attr_at(0, 0), 0xC7);
}

} // namespace
} // namespace zor::kit

namespace zor::kit {
namespace {

TEST_F(WindowTest, PollKeyAnswersAtOnce) {
    EXPECT_EQ(poll_key(), kNoKey); // nothing queued: no wait and no starved read
    display.key('a').idle().click(3, 4);
    EXPECT_EQ(poll_key(), 'a');
    EXPECT_EQ(poll_key(), kNoKey); // the idle step
    // A click arrives as kMouseKey without its place, which is then read from last_mouse().
    EXPECT_EQ(poll_key(), kMouseKey);
    EXPECT_EQ(last_mouse().row, 3);
    EXPECT_EQ(last_mouse().col, 4);
    // A posted key needs no script step, and reading it takes it out of the queue.
    post_key(key::f1);
    EXPECT_EQ(poll_key(), key::f1);
    EXPECT_FALSE(has_pending_key());
    EXPECT_EQ(poll_key(), kNoKey);
}

} // namespace
} // namespace zor::kit
