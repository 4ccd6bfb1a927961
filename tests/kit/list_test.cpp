#include <string>
#include <vector>

#include "kit_fixture.h"

namespace zor::kit {
namespace {

using ListTest = KitTest;

std::vector<ListEntry> entries(int n) {
    std::vector<ListEntry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"ITEM" + std::to_string(i), 1031, {}});
    return out;
}

TEST_F(ListTest, ScrollsWithTheCursorAndShowsMarks) {
    auto list = make_pick_list(entries(30), 5, 10);
    list->place(2, 10);
    std::vector<std::string> rows;
    display.then([&] { rows = {cells(screen(), 2, 10, 10), cells(screen(), 6, 10, 10)}; });
    for (int i = 0; i < 6; ++i)
        display.key(key::down);
    display.then([&] {
        rows.push_back(cells(screen(), 2, 10, 10));
        rows.push_back(cells(screen(), 6, 10, 10));
    });
    display.key(key::enter);
    EXPECT_EQ(list->run(), 1031);
    EXPECT_EQ(list->current(), 6);
    EXPECT_EQ(list->top_row(), 2);
    // marks on the right column: down only at first, both after scrolling
    EXPECT_EQ(rows[0], "ITEM0     ");
    EXPECT_EQ(rows[1], "ITEM4    ↓");
    EXPECT_EQ(rows[2], "ITEM2    ↑");
    EXPECT_EQ(rows[3], "ITEM6    ↓");
}

TEST_F(ListTest, PageKeysMoveByTheVisibleRows) {
    auto list = make_pick_list(entries(30), 5, 10);
    display.keys({key::pgdn, key::pgdn, key::pgup, key::enter});
    list->run();
    EXPECT_EQ(list->current(), 5);
}

TEST_F(ListTest, ClickSelectsTheClickedEntry) {
    auto list = make_pick_list(entries(30), 5, 10);
    list->place(2, 10);
    display.keys({key::pgdn}).click(4, 12);
    EXPECT_EQ(list->run(), 1031);
    EXPECT_EQ(list->field(list->current()).text.substr(0, 5), "ITEM7");
    // a click on the down mark scrolls
    display.click(6, 19).key(key::esc);
    EXPECT_EQ(list->run(), 0);
    EXPECT_EQ(list->top_row(), 6);
}

TEST_F(ListTest, EmbeddedInAForm) {
    Menu menu;
    menu.print(0, 0, "Labor List");
    menu.add_window(1, 0, make_pick_list(entries(20), 4, 8), "list");
    menu.add_button(6, 0, "<Close>", 1030, "close");
    Window form(std::move(menu));
    form.place(3, 30);
    // Enter on an entry ends the form with the entry's code
    display.keys({key::down, key::enter});
    EXPECT_EQ(form.run(), 1031);
    Window& list = *form.field(0).embedded;
    EXPECT_EQ(list.current(), 1);
    // Esc inside the list is Esc of the form
    display.key(key::esc);
    EXPECT_EQ(form.run(), 0);
    // a click on the Close button while the list runs reaches the form
    display.click(9, 31);
    EXPECT_EQ(form.run(), 1030);
    // the list shows inside the form
    form.paint();
    EXPECT_EQ(row_text(4).substr(30, 5), "ITEM0");
}

TEST_F(ListTest, ChildEventsMoveTheParent) {
    Menu menu;
    auto list = make_pick_list(entries(3), 3, 8);
    list->special_keys = [](Window& w, int k) {
        if (k == key::down && w.field_below() < 0) {
            w.set_exit(kEventDown);
            return 1;
        }
        return 0;
    };
    menu.add_window(0, 0, std::move(list));
    menu.add_button(4, 0, "<Close>", 1030);
    Window form(std::move(menu));
    int current_after = -1;
    display.keys({key::down, key::down, key::down}).then([&] { current_after = form.current(); });
    display.key(key::enter);
    EXPECT_EQ(form.run(), 1030);
    EXPECT_EQ(current_after, 1);
}

} // namespace
} // namespace zor::kit

namespace zor::kit {
namespace {

TEST_F(ListTest, ExitOfTheParentSetByAChildEndsBoth) {
    Menu menu;
    auto list = make_pick_list(entries(3), 3, 8);
    list->special_keys = [](Window& w, int k) {
        if (k != '?') return 0;
        post_key(kChooseListKey);
        w.parent()->set_exit(0x460C);
        return 1;
    };
    list->field(1).prompt = "pick one";
    menu.add_window(0, 0, std::move(list));
    menu.add_button(4, 0, "<Close>", 1030);
    Window form(std::move(menu));
    form.frame = Frame{Border::single, 0x71, "T", true, false};
    std::string prompt_row;
    display.key(key::down).then([&] { prompt_row = row_text(form.screen_row() + 5); });
    display.key('?');
    EXPECT_EQ(form.run(), 0); // a form left through 0x460C returns 0, as for Esc
    EXPECT_TRUE(has_pending_key());
    EXPECT_EQ(read_key(), kChooseListKey);
    EXPECT_NE(prompt_row.find("pick one"), std::string::npos); // the child's prompt line
}

} // namespace
} // namespace zor::kit
