// A pull-down menu bar: a line of titles at the top of the screen, each opening a framed list of
// rows. A row carries a command code and an item function; choosing it runs the function and the
// bar returns the function's result (or the row's code when it has no function). Greyed rows are
// shown in their own attribute and cannot be chosen.
//
// Keys: Left/Right move between titles, Up/Down between rows, Home/End to the first and last row,
// Enter opens a title or chooses a row, Esc closes the open pull-down and, with none open, ends
// the run with 0. Alt and a title's first letter opens that title. A click on a title opens it, a
// click on a selectable row chooses it, a click elsewhere closes the pull-down.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/window.h"

namespace zor::kit {

class MenuBar;

// Runs the command of a chosen row; its result is what the bar returns.
using MenuItemFunction = int (*)(MenuBar* bar, int code);

// One entry of a menu table: a title entry opens a group, its rows follow, an entry with an empty
// text ends the group, and a second empty entry ends the table.
struct MenuTableEntry {
    const char* text;
    MenuItemFunction function;
    int code;
};

struct MenuBarRow {
    std::string text;
    MenuItemFunction function = nullptr;
    int code = 0;
    bool greyed = false;
};

struct MenuBarTitle {
    std::string text;
    int code = 0;
    int col = 0; // where the title's text stands on the bar
    std::vector<MenuBarRow> rows;
    int last_row = -1; // the row the pull-down reopens on
};

class MenuBar {
  public:
    explicit MenuBar(const MenuTableEntry* table);
    ~MenuBar();
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Appearance.
    std::uint8_t bar_attr = 0x31;       // the bar line
    std::uint8_t row_attr = 0x31;       // the rows of a pull-down
    std::uint8_t frame_attr = 0x31;     // the frames of the pull-downs
    std::uint8_t highlight_attr = 0x47; // the current title and row
    std::uint8_t grey_attr = 0x34;      // greyed rows
    int screen_row = 0;

    int item_count() const { return static_cast<int>(titles_.size()); }
    int row_count(int item) const;
    const MenuBarTitle& title(int item) const { return titles_[item]; }

    int current_item() const { return current_; }
    // Puts the bar's cursor on a bar item (ignored when there is no such item).
    void set_current_item(int item);
    // The row the cursor stands on in the open pull-down, -1 when none is open or none can be
    // chosen.
    int current_row() const;
    bool pulldown_open() const { return pulldown_ != nullptr; }

    void set_greyed(int item, int row, bool greyed);
    bool is_greyed(int item, int row) const;

    // The bar's line on the screen's window stack.
    void open();
    void close();
    bool is_open() const;
    void paint();

    // Runs the bar from the current item with its pull-down open, until a row is chosen (returns
    // the item function's result, or the row's code) or Esc is pressed with no pull-down open (0).
    int run();

  private:
    void build_bar_line();
    void open_pulldown();
    void close_pulldown();
    void draw_pulldown();
    void move_row(int step);
    void move_item(int step);
    int first_selectable(int item) const;
    bool row_selectable(int item, int row) const;
    int choose(int row);
    // A click: the row it chose (with `chose` set), else -1.
    int click(bool& chose);
    int title_at(int col) const;

    std::vector<MenuBarTitle> titles_;
    std::unique_ptr<Window> bar_;
    std::unique_ptr<Window> pulldown_;
    int current_ = 0;
    int row_ = -1;
    bool running_ = false;
};

} // namespace zor::kit
