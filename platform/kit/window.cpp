/*
 * Implements forms: a Menu holds text cells and fields, and a Window shows a Menu, moves a cursor
 * through its fields and returns a code when it ends. run reads keys and handle_key offers each
 * one to the window's hook, then the field's class, then default_key. Ending is a two-step affair:
 * functions only record a request with set_exit, leave or escape, and the loop then calls finish,
 * which runs the field's exit and store functions and may keep the window going. A field can own
 * an embedded window, which runs a nested loop and hands back either a result or an event for its
 * parent.
 */
#include "platform/kit/window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/kit/kit.h"

namespace zor::kit {

namespace {

struct BoxChars {
    std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr BoxChars kSingleBox{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr BoxChars kDoubleBox{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr std::uint8_t kMarkUp = 0x18;
constexpr std::uint8_t kMarkDown = 0x19;

// The upper bounds are exclusive: a clip with row1 of 10 ends at row 9.
bool inside(const Window::Clip& clip, int row, int col) {
    return row >= clip.row0 && row < clip.row1 && col >= clip.col0 && col < clip.col1;
}

void put(Screen& screen, const Window::Clip& clip, int row, int col, std::uint8_t ch,
         std::uint8_t attr) {
    if (inside(clip, row, col)) screen.put(row, col, ch, attr);
}

// Rectangles that do not meet give bounds that no cell satisfies, so nothing is drawn through the
// result.
Window::Clip intersect(const Window::Clip& a, const Window::Clip& b) {
    return {std::max(a.row0, b.row0), std::max(a.col0, b.col0), std::min(a.row1, b.row1),
            std::min(a.col1, b.col1)};
}

// Layout, scrolling and hit testing all take a field's height from here, so that they agree about
// embedded windows.
int embedded_rows(const Field& f) {
    return f.embedded ? f.embedded->outer_height() : 1;
}

} // namespace

// ---- variables

Variable bind_text(char* text, int capacity) {
    // The Variable keeps the address of the caller's storage, which therefore has to outlive each
    // field bound to it.
    return {Variable::Type::text, text, capacity};
}
Variable bind(std::int32_t& value) {
    return {Variable::Type::int32, &value, 4};
}
Variable bind(float& value) {
    return {Variable::Type::float32, &value, 4};
}
Variable bind(double& value) {
    return {Variable::Type::float64, &value, 8};
}

// ---- fields

Field::Field() = default;
Field::Field(Field&&) noexcept = default;
Field& Field::operator=(Field&&) noexcept = default;
Field::~Field() = default;

// "ABCDEFGH" in 5 columns becomes "ABCD" and the mark. Text that fits, and any text for a width of
// zero or less, comes back whole.
std::string start_marked(std::string_view text, int width) {
    if (static_cast<int>(text.size()) <= width || width <= 0) return std::string(text);
    std::string shown(text.substr(0, static_cast<std::size_t>(width - 1)));
    shown += static_cast<char>(kCutAtEndMark);
    return shown;
}

// The counterpart that keeps the tail: "ABCDEFGH" in 5 columns becomes the mark and "EFGH".
std::string end_marked(std::string_view text, int width) {
    if (static_cast<int>(text.size()) <= width || width <= 0) return std::string(text);
    std::string shown(1, static_cast<char>(kCutAtStartMark));
    shown += text.substr(text.size() - static_cast<std::size_t>(width - 1));
    return shown;
}

// ---- menus

void Menu::print(int row, int col, std::string_view text_in, std::uint8_t attr) {
    int r = row, c = col;
    for (char ch : text_in) {
        if (ch == '\n') {
            ++r;
            // A new line starts under the first character, not at column 0, so a block of text
            // keeps its indent.
            c = col;
            continue;
        }
        // Cells above or left of the menu are passed over but still counted: "ABCD" printed at
        // column -2 leaves "CD" at column 0.
        if (r < 0 || c < 0) {
            ++c;
            continue;
        }
        if (static_cast<int>(text.size()) <= r) text.resize(r + 1);
        auto& line = text[r];
        // Cells that fill a gap get attribute 0, which draw replaces with the window's own
        // attribute.
        if (static_cast<int>(line.size()) <= c) line.resize(c + 1, Cell{' ', 0});
        line[c] = Cell{static_cast<std::uint8_t>(ch), attr};
        ++c;
    }
    // Printing an empty string still creates its row, so blank lines at the end count towards the
    // menu's height.
    if (static_cast<int>(text.size()) <= r && r >= 0 && text_in.empty()) text.resize(r + 1);
}

void Menu::fill(int row, int col, int count, std::uint8_t ch, std::uint8_t attr) {
    print(row, col, std::string(std::max(count, 0), static_cast<char>(ch)), attr);
}

int Menu::add_field(int row, int col, Field field) {
    field.row = row;
    field.col = col;
    // The length is settled before the width because the width is limited by it. The text "Save"
    // with both at 0 gets 4 and 4, while a length of 30 with a width of 50 gives a width of 30.
    if (field.length <= 0) field.length = static_cast<int>(field.text.size());
    if (field.width <= 0 || field.width > field.length) field.width = field.length;
    if (static_cast<int>(field.text.size()) > field.length) field.text.resize(field.length);
    if (static_cast<int>(text.size()) <= row) text.resize(row + 1);
    fields.push_back(std::move(field));
    // The index is the field's handle in a Window, and its order in the list is the order that Tab
    // follows.
    return static_cast<int>(fields.size()) - 1;
}

int Menu::add_field(int row, int col, const FieldClass& cls, Variable var, int length, int width,
                    std::string name) {
    Field f;
    f.cls = &cls;
    f.var = var;
    f.length = length;
    f.width = width;
    f.name = std::move(name);
    return add_field(row, col, std::move(f));
}

int Menu::add_button(int row, int col, std::string_view label, int code, std::string name) {
    Field f;
    f.cls = &button_class;
    f.text = std::string(label);
    if (auto mark = f.text.find(kHotKeyMark); mark != std::string::npos && mark + 1 < f.text.size()) {
        // After the erase the hot key stands where the mark was, so the same position reads it. A
        // mark at the very end of the label has no letter to name and stays as ordinary text.
        f.text.erase(mark, 1);
        f.hot_key = f.text[mark];
    }
    f.length = static_cast<int>(f.text.size());
    f.code = code;
    f.name = std::move(name);
    return add_field(row, col, std::move(f));
}

int Menu::add_display(int row, int col, Variable var, int length, int width, std::string name) {
    int i = add_field(row, col, display_string_class, var, length, width, std::move(name));
    // can_enter refuses protected fields, so the cursor passes over the display.
    fields[i].is_protected = true;
    return i;
}

int Menu::add_window(int row, int col, std::unique_ptr<Window> child, std::string name) {
    // An embedded window is drawn by its parent; left on the desktop stack it would be drawn a
    // second time on its own. The child must not be null.
    child->close();
    Field f;
    f.cls = &button_class;
    f.length = child->outer_width();
    f.width = f.length;
    f.name = std::move(name);
    f.embedded = std::move(child);
    // Worked out before the field is moved into the menu, which takes the child along.
    int rows_needed = row + f.embedded->outer_height();
    int i = add_field(row, col, std::move(f));
    if (static_cast<int>(text.size()) < rows_needed) text.resize(rows_needed);
    return i;
}

// Fields can reach below the last text row, so both are measured; an embedded window counts with
// its full outer height.
int Menu::rows() const {
    int n = static_cast<int>(text.size());
    for (const Field& f : fields)
        n = std::max(n, f.row + embedded_rows(f));
    return n;
}

int Menu::columns() const {
    int n = 0;
    for (const auto& line : text)
        n = std::max(n, static_cast<int>(line.size()));
    for (const Field& f : fields)
        n = std::max(n, f.col + f.width);
    return n;
}

void Menu::clear() {
    text.clear();
    fields.clear();
}

void set_wrapped_text(Menu& menu, std::string_view text, int width, std::uint8_t attr) {
    // Only the text is replaced; the menu's fields stay where they are.
    menu.text.clear();
    if (width <= 0) width = 1;
    int row = 0;
    std::size_t pos = 0;
    // The comparison includes the end position so that empty text, or text ending in a newline,
    // still gets a last blank row.
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        do {
            std::string_view part = line;
            if (static_cast<int>(line.size()) > width) {
                // Breaks at the last blank that fits. "red green blue" in 10 columns finds the
                // blank at 9, giving "red green" and, with that blank dropped, "blue".
                std::size_t cut = line.rfind(' ', width);
                // A word longer than the width is split at the width, which also guarantees that
                // each pass uses up some text: "abcdefgh" in 3 columns gives "abc", "def" and
                // "gh".
                if (cut == std::string_view::npos || cut == 0) cut = width;
                part = line.substr(0, cut);
                line = line.substr(cut);
                if (!line.empty() && line[0] == ' ' && cut != static_cast<std::size_t>(width))
                    line = line.substr(1);
            } else {
                line = {};
            }
            menu.print(row, 0, part, attr);
            if (static_cast<int>(menu.text.size()) <= row) menu.text.resize(row + 1);
            ++row;
        } while (!line.empty());
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
}

// ---- windows

Window::Window(Menu menu) : menu_(std::move(menu)) {
    adopt_children();
}

Window::~Window() {
    close();
}

// Links embedded windows to their parent, down through all levels. It is repeated on opening,
// running and drawing because fields may have been added or the window moved since; a child
// without its parent link would behave as a window of its own.
void Window::adopt_children() {
    for (Field& f : menu_.fields)
        if (f.embedded) {
            f.embedded->parent_ = this;
            f.embedded->adopt_children();
        }
}

void Window::place(int row, int col) {
    row_ = row;
    col_ = col;
    centred_ = false;
}

void Window::centre() {
    centred_ = true;
}

// A size of zero or less means that the window follows its menu's size.
void Window::set_size(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
}

int Window::border_size() const {
    return frame.style == Border::single || frame.style == Border::double_line ? 1 : 0;
}

// Counts content rows without the frame, and caps them so that the frame fits too: with a border,
// at most 25 - 2 = 23.
int Window::height() const {
    int h = rows_ > 0 ? rows_ : std::max(menu_.rows(), 1);
    return std::min(h, kScreenRows - 2 * border_size());
}

int Window::width() const {
    int w = cols_ > 0 ? cols_ : std::max(menu_.columns(), 1);
    return std::min(w, kScreenColumns - 2 * border_size());
}

// Gives the first content row, inside the border. An embedded window answers with the place where
// it was last drawn, so it has to be drawn before its answer means anything.
int Window::screen_row() const {
    if (parent_) return drawn_row_;
    // An outer height of 5 with a border gives (25 - 5) / 2 + 1 = 11, with the frame's top edge in
    // row 10.
    if (centred_) return (kScreenRows - outer_height()) / 2 + border_size();
    return row_;
}

int Window::screen_col() const {
    if (parent_) return drawn_col_;
    if (centred_) return (kScreenColumns - outer_width()) / 2 + border_size();
    return col_;
}

void Window::open() {
    adopt_children();
    // Opening an open window changes nothing, not even its place in the stack, and an embedded
    // window does not enter the stack at all.
    if (parent_ || open_) return;
    desktop.stack.push_back(this);
    open_ = true;
}

void Window::close() {
    // A window that outlives the desktop, as one with static lifetime can, must not touch the
    // stack any more.
    if (!open_ || desktop_destroyed) return;
    auto& st = desktop.stack;
    st.erase(std::remove(st.begin(), st.end(), this), st.end());
    open_ = false;
}

void Window::paint(bool reload_fields) {
    if (!parent_ && !open_) open();
    if (reload_fields) reload();
    refresh();
}

void Window::reload() {
    for (int i = 0; i < field_count(); ++i)
        reload_field(i);
}

void Window::reload_field(int i) {
    Field& f = field(i);
    if (f.embedded) {
        f.embedded->reload();
        return;
    }
    if (f.cls && f.cls->load) f.cls->load(*this, f);
    // The loaded text may be shorter than the old one and would leave the cursor beyond its end.
    if (f.cursor > static_cast<int>(f.text.size())) f.cursor = static_cast<int>(f.text.size());
}

// The pointer leads into the menu's field list, so adding fields or replacing the menu makes it
// stale.
Field* Window::current_field() {
    if (current_ < 0 || current_ >= field_count()) return nullptr;
    return &menu_.fields[current_];
}

int Window::find_field(std::string_view name) const {
    for (int i = 0; i < field_count(); ++i)
        if (menu_.fields[i].name == name) return i;
    return -1;
}

bool Window::can_enter(int i) const {
    if (i < 0 || i >= field_count()) return false;
    const Field& f = menu_.fields[i];
    return !f.is_protected && !f.greyed;
}

int Window::first_enterable() const {
    for (int i = 0; i < field_count(); ++i)
        if (can_enter(i)) return i;
    return -1;
}

// Places the cursor without running exit, store or enter functions and without asking can_enter;
// move_to is the checked way during a run.
void Window::goto_field(int i) {
    if (i < 0 || i >= field_count()) return;
    current_ = i;
    Field& f = menu_.fields[i];
    f.fresh = true;
    f.cursor = 0;
    f.offset = 0;
    scroll_to_field(i);
}

bool Window::goto_field(std::string_view name) {
    int i = find_field(name);
    if (i < 0) return false;
    goto_field(i);
    return true;
}

// During a run the old field has to agree to be left and is stored before the cursor moves, and
// only then is the new field entered. False means that the cursor was not moved by this call.
bool Window::move_to(int i) {
    if (!can_enter(i)) return false;
    if (!running_) {
        goto_field(i);
        return true;
    }
    if (i == current_) return true;
    // goto_field overwrites current_, and enter_current still needs the old index for the leave
    // hook.
    int old = current_;
    if (!leave_current()) return false;
    goto_field(i);
    enter_current(old);
    return true;
}

bool Window::leave_current() {
    Field* f = current_field();
    if (!f || f->embedded) return true;
    int ok = f->cls->exit ? f->cls->exit(*this, *f) : 1;
    if (!ok) {
        // Tells finish that the field has had its exit call, so that ending the window does not
        // run it twice.
        if (exit_requested_) field_exited_ = true;
        return false;
    }
    // Looked up again because the exit function receives the whole window and may have moved the
    // cursor or changed the fields.
    f = current_field();
    if (f && !f->embedded && f->cls->store) f->cls->store(*this, *f);
    if (exit_requested_) {
        field_exited_ = true;
        return false;
    }
    return true;
}

void Window::enter_current(int old) {
    Field* f = current_field();
    if (f && !f->embedded && f->cls->enter) f->cls->enter(*this, *f);
    // The hook runs after the new field has been entered, so it sees the window with the cursor
    // already moved.
    if (on_leave_field && old >= 0) on_leave_field(*this, old);
}

// The nearest row wins and column distance only breaks ties. From row 5, column 20, a field at row
// 4, column 0 is preferred to one at row 3, column 20, but loses to one at row 4, column 18.
int Window::field_above() const {
    if (current_ < 0) return -1;
    const Field& c = menu_.fields[current_];
    int best = -1, best_row = -1, best_dist = 0;
    for (int i = 0; i < field_count(); ++i) {
        if (!can_enter(i)) continue;
        const Field& f = menu_.fields[i];
        if (f.row >= c.row) continue;
        int dist = std::abs(f.col - c.col);
        if (f.row > best_row || (f.row == best_row && dist < best_dist)) {
            best = i;
            best_row = f.row;
            best_dist = dist;
        }
    }
    return best;
}

int Window::field_below() const {
    if (current_ < 0) return -1;
    const Field& c = menu_.fields[current_];
    int best = -1, best_row = 0, best_dist = 0;
    for (int i = 0; i < field_count(); ++i) {
        if (!can_enter(i)) continue;
        const Field& f = menu_.fields[i];
        if (f.row <= c.row) continue;
        int dist = std::abs(f.col - c.col);
        // Here the nearest row is the smallest one, so the first candidate has to be accepted by
        // the test on best; the starting best_row of 0 would turn it down.
        if (best < 0 || f.row < best_row || (f.row == best_row && dist < best_dist)) {
            best = i;
            best_row = f.row;
            best_dist = dist;
        }
    }
    return best;
}

// Left and right follow the order in which the fields were added, not their place on the screen.
int Window::field_left() const {
    for (int i = current_ - 1; i >= 0; --i)
        if (can_enter(i)) return i;
    return -1;
}

int Window::field_right() const {
    for (int i = current_ + 1; i < field_count(); ++i)
        if (can_enter(i)) return i;
    return -1;
}

// Changes what the field shows and marks it as edited; the bound variable is not written until the
// field's store function runs.
void Window::set_field_text(int i, std::string_view text) {
    Field& f = field(i);
    f.text = std::string(text.substr(0, std::max(f.length, 0)));
    f.edited = true;
    if (f.cursor > static_cast<int>(f.text.size())) f.cursor = static_cast<int>(f.text.size());
}

void Window::set_top_row(int row) {
    // With 30 menu rows and a height of 10, the top row can go from 0 to 20; a menu that fits does
    // not scroll.
    int max_top = std::max(menu_.rows() - height(), 0);
    top_ = std::clamp(row, 0, max_top);
}

void Window::scroll_to_field(int i) {
    if (i < 0 || i >= field_count()) return;
    const Field& f = menu_.fields[i];
    int h = height();
    int rows = embedded_rows(f);
    if (f.row < top_)
        top_ = f.row;
    else if (f.row + rows > top_ + h)
        top_ = std::max(f.row + rows - h, 0);
}

// Only records the request. The loop acts on it once the calling function has returned, and the
// current field's exit function can still refuse.
void Window::set_exit(int code) {
    exit_code_ = code;
    exit_requested_ = true;
}

void Window::leave(int code) {
    set_exit(code);
    // Makes finish skip the current field's exit and store functions, so the window ends without
    // asking the field.
    field_exited_ = true;
}

void Window::escape() {
    exit_code_ = kEscapeExit;
    exit_requested_ = true;
}

int Window::run() {
    adopt_children();
    if (!parent_ && !open_) open();
    // Runs nest, since a field's function may run another window, so the outer one is put back
    // afterwards.
    Window* outer = desktop.running;
    desktop.running = this;
    running_ = true;
    int result = run_loop();
    running_ = false;
    desktop.running = outer;
    return result;
}

int Window::run_loop() {
    exit_requested_ = false;
    field_exited_ = false;
    exit_code_ = 0;
    if (!can_enter(current_)) {
        int first = first_enterable();
        if (first >= 0) goto_field(first);
    }
    // The first field is entered here because no move_to brought the cursor to it; the leave hook
    // is not called, as no field was left.
    if (Field* f = current_field(); f && !f->embedded && f->cls->enter) f->cls->enter(*this, *f);
    scroll_to_field(current_);
    for (;;) {
        // a form that an embedded window's function ended takes the window down with it
        for (Window* p = parent_; p && !exit_requested_; p = p->parent_)
            if (p->exit_requested_) set_exit(kEventLeave);
        if (exit_requested_) {
            // finish returns false when the field refused to be left, and the loop then carries on
            // with the request cleared.
            if (finish()) return result_;
            continue;
        }
        Field* f = current_field();
        if (f && f->embedded) {
            // The child takes over with a loop of its own and reads the keys until it ends.
            int code = f->embedded->run();
            if (exit_requested_) continue;
            if (code == 0) {
                // Esc in the child, which shows as 0, is treated as Esc in this window, so its
                // hook still gets to see it.
                handle_key(key::esc);
                continue;
            }
            // An ordinary code is a choice made in the child and ends this window with the same
            // code; an event is a request to move and is handled like a key.
            if (!is_window_event(code)) {
                set_exit(code);
                field_exited_ = true;
                continue;
            }
            handle_key(code);
            // a click outside the child is the parent's to handle
            if (code == kEventMouseOutside && !exit_requested_ && has_pending_key())
                handle_key(read_key());
            continue;
        }
        handle_key(read_key());
    }
}

bool Window::finish() {
    // Cleared first, so that a request found set below must come from the exit function itself.
    exit_requested_ = false;
    Field* f = current_field();
    // Esc still stores the field, but the exit function's answer is ignored and any new request
    // from it is dropped, so it cannot hold the window open.
    if (exit_code_ == kEscapeExit) {
        if (f && !f->embedded) {
            if (f->cls->exit) f->cls->exit(*this, *f);
            if (f->cls->store) f->cls->store(*this, *f);
        }
        exit_requested_ = false;
        result_ = 0;
        return true;
    }
    int code = exit_code_;
    if (f && !f->embedded && !field_exited_) {
        int ok = f->cls->exit ? f->cls->exit(*this, *f) : 1;
        if (!ok) {
            if (exit_requested_) {
                // the exit function ended the window itself
                exit_requested_ = false;
                // The field refused to be left, yet asked for an end: the window ends with the
                // exit function's code and the field is not stored.
                result_ = result_code(exit_code_);
                return true;
            }
            return false;
        }
        if (exit_requested_) {
            exit_requested_ = false;
            // A code set by an exit function that agreed replaces the one that started the ending.
            code = exit_code_;
        }
        f = current_field();
        if (f && !f->embedded && f->cls->store) f->cls->store(*this, *f);
    }
    field_exited_ = false;
    result_ = result_code(code);
    exit_code_ = result_;
    return true;
}

int Window::result_code(int code) const {
    // callers test 0 for Esc; a form left through the leave event was left as with Esc
    return code == kEventLeave && !parent_ ? 0 : code;
}

void Window::handle_key(int k) {
    if (special_keys && special_keys(*this, k)) return;
    // A function may end the window and still report the key as unused. Stopping here, and again
    // after the field's turn, keeps later handlers from replacing its exit code.
    if (exit_requested_) return;
    Field* f = current_field();
    // A field passes a key on by returning 0: a name cell does so for Right at its last character,
    // and default_key then moves to the next field. Clicks skip the field because click has to
    // find out which one was hit.
    if (k != kMouseKey && f && !f->embedded && f->cls->key && f->cls->key(*this, *f, k)) return;
    if (exit_requested_) return;
    default_key(k);
}

void Window::select_current() {
    Field* f = current_field();
    if (!f || f->greyed) return;
    // A field without a code answers with its number counted from 1, so the first field cannot be
    // mistaken for Esc, which is 0.
    set_exit(f->code >= 0 ? f->code : current_ + 1);
}

void Window::default_key(int k) {
    Field* f = current_field();
    // Tab goes round the form while the arrow keys stop at its ends. With one enterable field it
    // moves to itself, which changes nothing.
    auto wrap_next = [&] {
        int n = field_right();
        if (n < 0) n = first_enterable();
        if (n >= 0) move_to(n);
    };
    auto wrap_prev = [&] {
        int n = field_left();
        if (n < 0)
            for (int i = field_count() - 1; i >= 0; --i)
                if (can_enter(i)) {
                    n = i;
                    break;
                }
        if (n >= 0) move_to(n);
    };
    switch (k) {
    case key::esc:
        escape();
        return;
    case kEventLeave:
        if (parent_)
            set_exit(kEventLeave);
        else
            escape();
        return;
    case key::enter:
        if (!f) {
            set_exit(0);
            return;
        }
        // Enter chooses a button-like field. On other fields it moves to the next one, and on the
        // last it ends the window with that field's number.
        if (f->code >= 0 || f->cls->selects) {
            select_current();
        } else {
            int n = field_right();
            if (n >= 0)
                move_to(n);
            else
                set_exit(current_ + 1);
        }
        return;
    case key::tab:
    case kEventRight:
    case kEventNext:
        wrap_next();
        return;
    case key::shift_tab:
    case kEventLeft:
        wrap_prev();
        return;
    case key::right:
        if (int n = field_right(); n >= 0) move_to(n);
        return;
    case key::left:
        if (int n = field_left(); n >= 0) move_to(n);
        return;
    case key::up:
    case kEventUp:
        // With no field further up, the key scrolls by a row instead, so text above the first
        // field can be read.
        if (int n = field_above(); n >= 0)
            move_to(n);
        else if (can_scroll_up())
            --top_;
        return;
    case key::down:
    case kEventDown:
        if (int n = field_below(); n >= 0)
            move_to(n);
        else if (can_scroll_down())
            ++top_;
        return;
    case key::pgup:
    case key::pgdn: {
        if (!f) return;
        // The cursor goes to the furthest field within one window height. From row 4 with a height
        // of 10 the limit is row 14, so of fields at rows 8, 13 and 16 it takes the one at 13.
        int target = f->row + (k == key::pgdn ? height() : -height());
        int best = -1;
        for (int i = 0; i < field_count(); ++i) {
            if (!can_enter(i) || i == current_) continue;
            const Field& g = menu_.fields[i];
            bool ok = k == key::pgdn ? (g.row > f->row && g.row <= target)
                                     : (g.row < f->row && g.row >= target);
            if (!ok) continue;
            if (best < 0) best = i;
            const Field& b = menu_.fields[best];
            bool further = k == key::pgdn ? g.row > b.row : g.row < b.row;
            bool closer_col = g.row == b.row && std::abs(g.col - f->col) < std::abs(b.col - f->col);
            if (further || closer_col) best = i;
        }
        if (best >= 0) {
            // The view moves by a page first; move_to then scrolls further only if the field is
            // still out of sight.
            set_top_row(top_ + (k == key::pgdn ? height() : -height()));
            move_to(best);
        }
        return;
    }
    case kMouseKey:
        click();
        return;
    default:
        choose_hot_key(k);
        return;
    }
}

void Window::choose_hot_key(int k) {
    // The range keeps function and event codes out and the argument valid for toupper.
    if (k <= 0 || k > 0xFF) return;
    const int wanted = std::toupper(k);
    for (int i = 0; i < field_count(); ++i) {
        const Field& f = menu_.fields[i];
        if (!f.hot_key || std::toupper(static_cast<unsigned char>(f.hot_key)) != wanted) continue;
        // The first field with the letter decides. If it cannot be entered, or the current field
        // refuses to be left, nothing is chosen.
        if (!can_enter(i) || !move_to(i)) return;
        select_current();
        return;
    }
}

// Takes menu coordinates, with scrolling already added in; where fields overlap, the one added
// first is found.
int Window::field_at(int menu_row, int menu_col) const {
    for (int i = 0; i < field_count(); ++i) {
        const Field& f = menu_.fields[i];
        int rows = embedded_rows(f);
        if (menu_row >= f.row && menu_row < f.row + rows && menu_col >= f.col &&
            menu_col < f.col + f.width)
            return i;
    }
    return -1;
}

void Window::click() {
    if (mouse == MouseMode::none) return;
    MouseClick m = last_mouse();
    int r0 = screen_row(), c0 = screen_col(), h = height(), w = width(), b = border_size();
    bool in_content = m.row >= r0 && m.row < r0 + h && m.col >= c0 && m.col < c0 + w;
    bool in_outer = m.row >= r0 - b && m.row < r0 + h + b && m.col >= c0 - b && m.col < c0 + w + b;
    if (frame.scroll_marks && m.col == c0 + w - 1) {
        // The marks stand on the border when there is one, else inside the content; this has to
        // match the rows computed in draw.
        int up_row = b ? r0 - 1 : r0 + first_scrolling_row(), down_row = b ? r0 + h : r0 + h - 1;
        bool up = m.row == up_row && can_scroll_up();
        bool down = m.row == down_row && can_scroll_down();
        if (up || down) {
            // a mark scrolls by one row; the cursor follows when it left the view
            set_top_row(top_ + (down ? 1 : -1));
            if (Field* f = current_field(); f && (f->row < top_ || f->row >= top_ + h)) {
                // After scrolling down the cursor was lost at the top, so it goes to the new top
                // row; after scrolling up it goes to the bottom one.
                int target = down ? top_ : top_ + h - 1;
                for (int i = 0; i < field_count(); ++i)
                    if (can_enter(i) && menu_.fields[i].row == target) {
                        int keep = top_;
                        move_to(i);
                        // Moving to the field can scroll the view, and the mark's single step is
                        // to stand.
                        top_ = keep;
                        break;
                    }
            }
            return;
        }
    }
    if (in_content) {
        int i = field_at(top_ + m.row - r0, m.col - c0);
        if (i < 0 || !can_enter(i)) return;
        Field& f = menu_.fields[i];
        if (f.embedded) {
            // The click is posted again so that the child, which starts running once it is
            // current, reads it and finds the field inside itself.
            if (move_to(i)) post_key(kMouseKey);
            return;
        }
        if (i != current_ && !move_to(i)) return;
        if (f.code >= 0 || f.cls->selects) {
            select_current();
        } else {
            f.fresh = false;
            // A field at column 10 in a window starting at 20, scrolled by 3 and clicked at screen
            // column 34, gets 3 + 34 - 20 - 10 = 7. Clicks beyond the text go to its end.
            f.cursor =
                std::clamp(f.offset + m.col - c0 - f.col, 0, static_cast<int>(f.text.size()));
        }
        return;
    }
    // An embedded window hands the click back by posting it again and ending; the parent's loop
    // then reads it. A click on the child's own frame is ignored.
    if (!in_outer && parent_) {
        post_key(kMouseKey);
        set_exit(kEventMouseOutside);
    }
}

void Window::set_look(const Look& look) {
    attr = look.window;
    field_attr = look.field;
    selected_attr = look.selected;
    grey_attr = look.grey;
    frame.attr = look.frame;
}

void Window::draw(Screen& screen) {
    Clip all;
    draw(screen, screen_row(), screen_col(), all);
}

void Window::draw(Screen& screen, int r0, int c0, Clip clip) {
    adopt_children();
    // Remembered for embedded windows, whose position comes only from here, and for placing the
    // cursor.
    drawn_row_ = r0;
    drawn_col_ = c0;
    int h = height(), w = width(), b = border_size();
    auto shown = [&](std::uint8_t a) { return desktop.attribute_map[a]; };
    std::uint8_t frame_attr = shown(frame.attr ? frame.attr : attr);
    // border
    if (b) {
        const BoxChars& box = frame.style == Border::double_line ? kDoubleBox : kSingleBox;
        put(screen, clip, r0 - 1, c0 - 1, box.top_left, frame_attr);
        put(screen, clip, r0 - 1, c0 + w, box.top_right, frame_attr);
        put(screen, clip, r0 + h, c0 - 1, box.bottom_left, frame_attr);
        put(screen, clip, r0 + h, c0 + w, box.bottom_right, frame_attr);
        for (int c = 0; c < w; ++c) {
            put(screen, clip, r0 - 1, c0 + c, box.horizontal, frame_attr);
            put(screen, clip, r0 + h, c0 + c, box.horizontal, frame_attr);
        }
        for (int r = 0; r < h; ++r) {
            put(screen, clip, r0 + r, c0 - 1, box.vertical, frame_attr);
            put(screen, clip, r0 + r, c0 + w, box.vertical, frame_attr);
        }
        if (!frame.title.empty()) {
            int len = std::min(static_cast<int>(frame.title.size()), w + 2);
            // The title is centred over the whole edge, corners included: with a width of 20 and 6
            // characters it starts at c0 - 1 + (22 - 6) / 2 = c0 + 7.
            int start = c0 - 1 + (w + 2 - len) / 2;
            for (int i = 0; i < len; ++i)
                put(screen, clip, r0 - 1, start + i, static_cast<std::uint8_t>(frame.title[i]),
                    frame_attr);
        }
        if (frame.prompt_line) {
            Field* f = current_field();
            // The prompt belongs to the field that really has the cursor, which may be several
            // windows deep.
            while (f && f->embedded)
                f = f->embedded->current_field();
            if (f && !f->prompt.empty()) {
                int len = std::min(static_cast<int>(f->prompt.size()), w);
                for (int i = 0; i < len; ++i)
                    put(screen, clip, r0 + h, c0 + i, static_cast<std::uint8_t>(f->prompt[i]),
                        frame_attr);
            }
        }
    }
    // content
    Clip view = intersect(clip, {r0, c0, r0 + h, c0 + w});
    std::uint8_t window_attr = shown(attr);
    for (int r = 0; r < h; ++r) {
        int mr = top_ + r;
        for (int c = 0; c < w; ++c) {
            Cell cell{' ', 0};
            if (mr < static_cast<int>(menu_.text.size()) &&
                c < static_cast<int>(menu_.text[mr].size()))
                cell = menu_.text[mr][c];
            put(screen, view, r0 + r, c0 + c, cell.ch, cell.attr ? shown(cell.attr) : window_attr);
        }
    }
    for (int i = 0; i < field_count(); ++i) {
        Field& f = menu_.fields[i];
        int sr = r0 + f.row - top_, sc = c0 + f.col;
        if (f.embedded) {
            // draw expects the content's corner, while the field's position is that of the child's
            // frame.
            int cb = f.embedded->border_size();
            f.embedded->draw(screen, sr + cb, sc + cb, view);
            continue;
        }
        if (f.row < top_ || f.row >= top_ + h) continue;
        std::uint8_t a;
        if (f.greyed)
            a = grey_attr;
        else if (i == current_ && running_)
            a = f.selected_attr ? f.selected_attr : selected_attr;
        else
            a = f.attr ? f.attr : field_attr;
        a = shown(a ? a : attr);
        const std::string* text = &f.text;
        int offset = f.offset;
        std::string marked;
        // The field being edited shows its real text at its scroll offset; a cut mark there would
        // hide a character under the cursor.
        const bool editing = i == current_ && running_ && !f.is_protected;
        if (!editing && f.long_text != LongText::scroll &&
            static_cast<int>(f.text.size()) > f.width) {
            marked = f.long_text == LongText::show_start ? start_marked(f.text, f.width)
                                                         : end_marked(f.text, f.width);
            text = &marked;
            offset = 0;
        }
        for (int k = 0; k < f.width; ++k) {
            int ti = offset + k;
            std::uint8_t ch =
                ti < static_cast<int>(text->size()) ? static_cast<std::uint8_t>((*text)[ti]) : ' ';
            put(screen, view, sr, sc + k, ch, a);
        }
    }
    // scroll marks
    if (frame.scroll_marks) {
        int up_row = b ? r0 - 1 : r0 + first_scrolling_row(), down_row = b ? r0 + h : r0 + h - 1;
        // The border lies outside the content's clip, so marks on it need the wider one.
        Clip marks = b ? clip : view;
        if (can_scroll_up()) put(screen, marks, up_row, c0 + w - 1, kMarkUp, frame_attr);
        if (can_scroll_down()) put(screen, marks, down_row, c0 + w - 1, kMarkDown, frame_attr);
    }
}

Cursor Window::field_cursor() const {
    Cursor c;
    if (current_ < 0 || current_ >= field_count()) return c;
    const Field& f = menu_.fields[current_];
    if (f.embedded || f.cls->hides_cursor || f.is_protected) return c;
    if (f.row < top_ || f.row >= top_ + height()) return c;
    c.row = drawn_row_ + f.row - top_;
    // A cursor just past the last visible character stays on the field's last column: in a width
    // of 8 with no offset, position 8 shows at 7.
    c.col = drawn_col_ + f.col + std::clamp(f.cursor - f.offset, 0, std::max(f.width - 1, 0));
    c.visible = c.row >= 0 && c.row < kScreenRows && c.col >= 0 && c.col < kScreenColumns;
    return c;
}

} // namespace zor::kit
