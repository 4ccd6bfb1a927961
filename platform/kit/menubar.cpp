/*
 * Turns a flat table of titles and rows into a bar line and at most one open pull-down, each held
 * in its own Window, and runs them with a key loop of its own. The loop changes current_ and row_;
 * the build and draw methods then make fresh Menu content from that state, and refresh shows it.
 * Neither window follows the state by itself, so each change has to be followed by a rebuild.
 * Moving to a row records it in the title's last_row, where the next opening starts if that row
 * can still be chosen.
 */
#include "platform/kit/menubar.h"

#include <algorithm>
#include <cctype>

#include "platform/kit/kit.h"

namespace zor::kit {

namespace {

// Titles stand one blank from the left edge and two blanks apart; the highlight takes one blank
// on each side of a title.
constexpr int kFirstTitleCol = 1;
constexpr int kTitleGap = 2;

int text_width(const std::string& s) {
    return static_cast<int>(s.size());
}

} // namespace

// The walk is bounded by the empty entries alone, so a table has to end with them. A null table
// gives a bar without titles, for which run returns 0 at once.
MenuBar::MenuBar(const MenuTableEntry* table) {
    int col = kFirstTitleCol;
    const MenuTableEntry* e = table;
    while (e && e->text && *e->text) {
        MenuBarTitle t;
        t.text = e->text;
        t.code = e->code;
        t.col = col;
        // A four-letter title at column 1 puts the next one at 1 + 4 + 2 = 7. Their highlights
        // then cover columns 0 to 5 and 6 onward, side by side without overlap.
        col += text_width(t.text) + kTitleGap;
        for (++e; e->text && *e->text; ++e)
            t.rows.push_back({e->text, e->function, e->code, false});
        titles_.push_back(std::move(t));
        ++e; // the entry that ended the group
    }
}

MenuBar::~MenuBar() {
    close_pulldown();
    close();
}

int MenuBar::row_count(int item) const {
    if (item < 0 || item >= item_count()) return 0;
    return static_cast<int>(titles_[item].rows.size());
}

// An open pull-down is built from current_, so it is closed and opened again around the change
// instead of being redrawn.
void MenuBar::set_current_item(int item) {
    if (item < 0 || item >= item_count()) return;
    bool was_open = pulldown_open();
    if (was_open) close_pulldown();
    current_ = item;
    if (was_open) open_pulldown();
    if (bar_) build_bar_line();
}

int MenuBar::current_row() const {
    return pulldown_open() ? row_ : -1;
}

void MenuBar::set_greyed(int item, int row, bool greyed) {
    if (row < 0 || row >= row_count(item)) return;
    titles_[item].rows[row].greyed = greyed;
    if (pulldown_open() && item == current_) {
        // Greying the row under the cursor moves the cursor to the first row left, or to -1 when
        // none is. Ungreying a row in a list that had none brings the cursor back the same way.
        if (!row_selectable(current_, row_)) row_ = first_selectable(current_);
        draw_pulldown();
    }
}

bool MenuBar::is_greyed(int item, int row) const {
    if (row < 0 || row >= row_count(item)) return false;
    return titles_[item].rows[row].greyed;
}

bool MenuBar::row_selectable(int item, int row) const {
    return row >= 0 && row < row_count(item) && !titles_[item].rows[row].greyed;
}

int MenuBar::first_selectable(int item) const {
    for (int r = 0; r < row_count(item); ++r)
        if (row_selectable(item, r)) return r;
    return -1;
}

void MenuBar::open() {
    if (!bar_) build_bar_line();
    bar_->open();
}

void MenuBar::close() {
    if (bar_) bar_->close();
}

bool MenuBar::is_open() const {
    return bar_ && bar_->is_open();
}

// Rebuilds the content from the present attributes and state, but does not put a closed bar on the
// window stack.
void MenuBar::paint() {
    build_bar_line();
    if (pulldown_open()) draw_pulldown();
    refresh();
}

void MenuBar::build_bar_line() {
    Menu menu;
    menu.print(0, 0, std::string(kScreenColumns, ' '), bar_attr);
    for (int i = 0; i < item_count(); ++i) {
        const MenuBarTitle& t = titles_[i];
        // The current title is highlighted during a run only, so a bar that is merely displayed
        // shows no cursor.
        std::uint8_t a = running_ && i == current_ ? highlight_attr : bar_attr;
        menu.print(0, t.col - 1, " " + t.text + " ", a);
    }
    if (!bar_) {
        bar_ = std::make_unique<Window>(std::move(menu));
        bar_->attr = bar_attr;
        bar_->mouse = MouseMode::none;
        bar_->place(screen_row, 0);
        bar_->set_size(1, kScreenColumns);
    } else {
        // Replacing the menu inside the existing Window keeps the bar's place on the window stack.
        bar_->menu() = std::move(menu);
    }
}

// Needs a valid current_, since the title is taken without a check; run and click make sure of it
// before they call.
void MenuBar::open_pulldown() {
    close_pulldown();
    MenuBarTitle& t = titles_[current_];
    row_ = row_selectable(current_, t.last_row) ? t.last_row : first_selectable(current_);
    int width = 1;
    for (const MenuBarRow& r : t.rows)
        width = std::max(width, text_width(r.text));
    auto w = std::make_unique<Window>();
    w->attr = row_attr;
    w->mouse = MouseMode::none;
    w->frame = Frame{Border::single, frame_attr, t.text, false, false};
    w->set_size(std::max(row_count(current_), 1), width);
    // Leaves a column for the frame on each side: a list 20 wide starts at column 59 at most,
    // fills 59 to 78 and has its right border in 79.
    int col = std::clamp(t.col, 1, kScreenColumns - width - 1);
    // The frame's top edge takes the row right under the bar, so the first list row is two below
    // it.
    w->place(screen_row + 2, col);
    pulldown_ = std::move(w);
    draw_pulldown();
    pulldown_->open();
}

void MenuBar::close_pulldown() {
    if (!pulldown_) return;
    pulldown_->close();
    pulldown_.reset();
}

void MenuBar::draw_pulldown() {
    if (!pulldown_) return;
    const MenuBarTitle& t = titles_[current_];
    int width = pulldown_->width();
    Menu menu;
    for (int r = 0; r < row_count(current_); ++r) {
        const MenuBarRow& row = t.rows[r];
        std::uint8_t a = row.greyed ? grey_attr : (r == row_ ? highlight_attr : row_attr);
        std::string text = row.text;
        // Padding to the full width makes the highlight a solid bar instead of ending with the
        // text.
        text.resize(static_cast<std::size_t>(width), ' ');
        menu.print(r, 0, text, a);
    }
    pulldown_->menu() = std::move(menu);
}

void MenuBar::move_row(int step) {
    int n = row_count(current_);
    // Without a selectable row the search below would end on a greyed one.
    if (n == 0 || first_selectable(current_) < 0) return;
    // With no cursor the search starts just outside the list, so Down finds the first row and Up
    // the last.
    int r = row_ < 0 ? (step > 0 ? -1 : n) : row_;
    for (int i = 0; i < n; ++i) {
        // Adding n keeps the remainder from going negative: from row 0 of 5, a step of -1 gives (0
        // - 1 + 5) % 5 = 4.
        r = (r + step + n) % n;
        if (row_selectable(current_, r)) break;
    }
    row_ = r;
    titles_[current_].last_row = r;
    draw_pulldown();
}

void MenuBar::move_item(int step) {
    int n = item_count();
    if (n == 0) return;
    bool was_open = pulldown_open();
    close_pulldown();
    current_ = (current_ + step + n) % n;
    build_bar_line();
    if (was_open) open_pulldown();
}

int MenuBar::title_at(int col) const {
    for (int i = 0; i < item_count(); ++i) {
        const MenuBarTitle& t = titles_[i];
        // The blanks beside a title count as part of it, matching the cells that the highlight
        // covers.
        if (col >= t.col - 1 && col <= t.col + text_width(t.text)) return i;
    }
    return -1;
}

// The pull-down and highlight are gone from the screen before the row's function runs, so it can
// show windows of its own. The bar line itself stays open.
int MenuBar::choose(int row) {
    MenuBarTitle& t = titles_[current_];
    t.last_row = row;
    close_pulldown();
    running_ = false;
    build_bar_line();
    refresh();
    const MenuBarRow& r = t.rows[row];
    return r.function ? r.function(this, r.code) : r.code;
}

int MenuBar::click(bool& chose) {
    chose = false;
    MouseClick m = last_mouse();
    if (m.row == screen_row) {
        int item = title_at(m.col);
        if (item >= 0) {
            close_pulldown();
            current_ = item;
            build_bar_line();
            open_pulldown();
        }
        return -1;
    }
    if (pulldown_) {
        int r0 = pulldown_->screen_row(), c0 = pulldown_->screen_col();
        int r = m.row - r0;
        bool inside =
            r >= 0 && r < row_count(current_) && m.col >= c0 && m.col < c0 + pulldown_->width();
        if (inside) {
            // A click on a greyed row leaves the list open, while one on the frame counts as
            // outside and closes it.
            if (!row_selectable(current_, r)) return -1;
            chose = true;
            return r;
        }
        close_pulldown();
    }
    return -1;
}

int MenuBar::run() {
    if (item_count() == 0) return 0;
    open();
    running_ = true;
    build_bar_line();
    open_pulldown();
    for (;;) {
        refresh();
        int k = read_key();
        switch (k) {
        case key::left:
            move_item(-1);
            break;
        case key::right:
            move_item(1);
            break;
        case key::up:
            if (pulldown_) move_row(-1);
            break;
        case key::down:
            if (pulldown_)
                move_row(1);
            else
                open_pulldown();
            break;
        case key::home:
        case key::end:
            if (pulldown_ && first_selectable(current_) >= 0) {
                // Puts the cursor one place outside the list so that the step back in finds the
                // outermost selectable row, skipping greyed ones.
                row_ = k == key::home ? -1 : row_count(current_);
                move_row(k == key::home ? 1 : -1);
            }
            break;
        case key::enter:
            if (!pulldown_)
                open_pulldown();
            else if (row_selectable(current_, row_))
                return choose(row_);
            break;
        case key::esc:
            if (pulldown_) {
                close_pulldown();
            } else {
                running_ = false;
                build_bar_line();
                refresh();
                return 0;
            }
            break;
        case kMouseKey: {
            bool chose = false;
            int r = click(chose);
            if (chose) return choose(r);
            break;
        }
        default:
            // Alt and a letter: the next title beginning with it (two may share a letter)
            for (int step = 1; step <= item_count(); ++step) {
                // The last step comes back to the current title. With four titles and number 2
                // current, the order is 3, 0, 1, 2, so repeated presses cycle through titles that
                // share a letter.
                int i = (current_ + step) % item_count();
                char first = titles_[i].text.empty() ? 0 : titles_[i].text[0];
                if (k != 0 && k == key::alt(first)) {
                    close_pulldown();
                    current_ = i;
                    build_bar_line();
                    open_pulldown();
                    break;
                }
            }
            break;
        }
    }
}

} // namespace zor::kit
