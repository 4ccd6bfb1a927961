/*
 * Keeps a table with one typed vector per column and shows a slice of its rows through a fixed
 * block of fields, one for each column of each visible row. Binding points a field's variable
 * straight at the cell under it, so scrolling rebinds fields and moves no data. A vector that
 * takes new memory or shifts its rows leaves those pointers stale until the fields are bound
 * again. Layout changes meet in lay_out, which picks the top row, rebinds and places the cursor. A
 * move by key first leaves the cell, which can be refused or can change the rows, then arrives at
 * the new one.
 */
#include "platform/kit/grid.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/kit/kit.h"

namespace zor::kit {

namespace {

constexpr std::uint8_t kBar = 0xB3;

// Vertical bars across a row at the positions of a column layout.
void column_bars(Menu& menu, int row, const std::vector<int>& positions) {
    for (int position : positions)
        menu.fill(row, position, 1, kBar);
}

// The class for a column that names none. Pointer columns get one that takes no keys and stores
// nothing, and the constructor hides them as well.
const FieldClass* class_of(CellType type) {
    switch (type) {
    case CellType::text:
        return &text_class;
    case CellType::int32:
        return &long_class;
    case CellType::float32:
        return &float_class;
    case CellType::float64:
        return &double_class;
    case CellType::pointer:
        break;
    }
    return &display_string_class;
}

// Joins several lambdas into one visitor, so that std::visit picks the one for the vector type at
// hand. A new store type without a lambda in bind_field does not compile.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// What typing changes in a field. lay_out carries it across a rebinding, since the cursor's cell
// may end up under another field object.
struct EditState {
    std::string text;
    int cursor = 0, offset = 0;
    bool fresh = true;
    bool edited = false, pending = false;
    double typed_value = 0.0;
};

} // namespace

Grid::Grid(Menu headings, std::vector<GridColumn> columns, int visible_rows, std::vector<int> bars)
    : columns_(std::move(columns)), visible_rows_(std::max(visible_rows, 1)) {
    Menu& m = menu();
    m.text = std::move(headings.text);
    heading_rows_ = static_cast<int>(m.text.size());
    int width = 1;
    for (const auto& line : m.text)
        width = std::max(width, static_cast<int>(line.size()));
    for (int p : bars)
        width = std::max(width, p + 1);
    for (GridColumn& c : columns_) {
        if (c.type == CellType::pointer) c.width = 0;
        // A text column without a length gets kGridTextLength, and a longer one is cut to it;
        // other types take their width, so an int32 column of width 6 accepts 6 characters. The
        // minimum of 1 also covers hidden columns.
        if (c.length <= 0) c.length = c.type == CellType::text ? kGridTextLength : c.width;
        if (c.type == CellType::text) c.length = std::min(c.length, kGridTextLength);
        c.length = std::max(c.length, 1);
        if (!c.cls) c.cls = class_of(c.type);
        width = std::max(width, c.col + std::max(c.width, 0));
        // One store is added per column in the same order, so store_[c] belongs to columns_[c] and
        // holds the type that cell and bind_field look for.
        switch (c.type) {
        case CellType::text:
            store_.emplace_back(std::vector<Text>{});
            break;
        case CellType::int32:
            store_.emplace_back(std::vector<std::int32_t>{});
            break;
        case CellType::float32:
            store_.emplace_back(std::vector<float>{});
            break;
        case CellType::float64:
            store_.emplace_back(std::vector<double>{});
            break;
        case CellType::pointer:
            store_.emplace_back(std::vector<void*>{});
            break;
        }
    }
    m.text.resize(heading_rows_ + visible_rows_);
    for (int v = 0; v < visible_rows_; ++v)
        column_bars(m, heading_rows_ + v, bars);
    build_fields();
    frame = Frame{Border::marks_only, 0, {}, false, true};
    set_size(heading_rows_ + visible_rows_, width);
    // There are no rows yet, so this leaves the fields protected and empty. The cursor is still
    // put on a field, which gives the first inserted row its column.
    bind_fields(0);
    if (field_count() > 0) goto_field(field_index(first_column_from(0), 0));
}

void Grid::build_fields() {
    Menu& m = menu();
    // Row by row, so that index % column_count() is the column and index / column_count() the
    // visible row: with 4 columns, field 9 is column 1 of visible row 2. bind_field relies on this
    // order.
    for (int v = 0; v < visible_rows_; ++v)
        for (const GridColumn& c : columns_) {
            Field f;
            f.cls = c.cls;
            f.name = c.name;
            f.prompt = c.prompt;
            f.values = c.values;
            f.format = c.format;
            f.length = c.length;
            // Only a starting value: bind_field sets the width on view, so a long text can scroll
            // inside a narrower column.
            f.width = c.length;
            m.add_field(heading_rows_ + v, c.col, std::move(f));
        }
}

// ---- Layout

void Grid::hide_column(int col) {
    if (col < 0 || col >= column_count()) return;
    columns_[col].width = 0;
    int row = cursor_row();
    // Width 0 is what marks a column as hidden; its cells keep their values. INT_MAX lies beyond
    // the visible rows, so the fields are rebound without being reloaded and typing elsewhere
    // survives.
    bind_fields(INT_MAX);
    if (row >= 0 && cursor_col() == col) set_cursor(first_column_from(0), row);
}

void Grid::narrow(int width) {
    // A column that would be cut is hidden whole: at width 40, one at 35 that is 8 wide ends at 43
    // and goes.
    for (int c = 0; c < column_count(); ++c)
        if (columns_[c].col + columns_[c].width > width) hide_column(c);
    set_size(heading_rows_ + visible_rows_, width);
}

// ---- Row store

void Grid::reserve_rows(int rows) {
    for (Store& s : store_)
        std::visit([rows](auto& v) { v.reserve(static_cast<std::size_t>(std::max(rows, 0))); }, s);
}

int Grid::append_row() {
    insert_row(row_count_);
    return row_count_ - 1;
}

void Grid::insert_row(int at) {
    at = std::clamp(at, 0, row_count_);
    int row = cursor_row(), col = cursor_col();
    bool moved = false; // a store took new memory: every field must be bound again
    for (Store& s : store_)
        std::visit(
            [&](auto& v) {
                const auto* data = v.data();
                // The new cells are value-initialised: numbers are 0 and pointers null.
                v.insert(v.begin() + at, typename std::decay_t<decltype(v)>::value_type{});
                moved = moved || v.data() != data;
            },
            s);
    ++row_count_;
    // a row added below the view, as while a grid is filled, changes nothing on view
    if (!moved && row >= 0 && at > row && at >= first_row_ + visible_rows_) return;
    if (col < 0) col = first_column_from(0);
    if (row < 0)
        row = at; // the first row of an empty grid takes the cursor
    else if (at <= row)
        ++row;
    // The cursor stays with its data and its typing: at row 5, an insert at 3 moves it to 6 and an
    // insert at 8 leaves it at 5. Rows above the new one are rebound but not reloaded.
    lay_out(first_row_, col, row, true, at);
}

void Grid::delete_row(int at) {
    if (at < 0 || at >= row_count_) return;
    int row = cursor_row(), col = cursor_col();
    for (Store& s : store_)
        std::visit([at](auto& v) { v.erase(v.begin() + at); }, s);
    --row_count_;
    bool keep = true;
    if (at < row) {
        --row;
    } else if (at == row) {
        // The typing belonged to the deleted row and is dropped. The row that moves up takes the
        // cursor, or the new last row: deleting row 3 of 4 puts it on 2. With no rows left it
        // becomes -1, and lay_out only rebinds.
        keep = false;
        row = std::min(row, row_count_ - 1);
    }
    lay_out(first_row_, col, row, keep, at);
}

void Grid::clear_rows() {
    for (Store& s : store_)
        std::visit([](auto& v) { v.clear(); }, s);
    row_count_ = 0;
    int col = cursor_col();
    lay_out(0, col, -1, false, 0);
    // lay_out places no cursor for row -1, so the cursor is parked here in its old column for the
    // next row to be inserted.
    if (col >= 0) goto_field(field_index(col, 0));
}

void Grid::copy_row(int from, int to) {
    if (from < 0 || from >= row_count_ || to < 0 || to >= row_count_ || from == to) return;
    for (Store& s : store_)
        std::visit([&](auto& v) { v[to] = v[from]; }, s);
    for (int c = 0; c < column_count(); ++c)
        cell_written(c, to);
}

void Grid::blank_row(int row) {
    if (row < 0 || row >= row_count_) return;
    for (Store& s : store_)
        std::visit([&](auto& v) { v[row] = typename std::decay_t<decltype(v)>::value_type{}; }, s);
    for (int c = 0; c < column_count(); ++c)
        cell_written(c, row);
}

// ---- Cells

template <class T> T* Grid::cell(int col, int row) {
    // A position out of range or a type other than the column's gives null. The getters then
    // return zero, null or an empty view, and the setters do nothing.
    if (col < 0 || col >= column_count() || row < 0 || row >= row_count_) return nullptr;
    auto* v = std::get_if<std::vector<T>>(&store_[col]);
    return v ? &(*v)[row] : nullptr;
}

template <class T> const T* Grid::cell(int col, int row) const {
    return const_cast<Grid*>(this)->cell<T>(col, row);
}

void Grid::cell_written(int col, int row) {
    // Rows out of view need no work here: lay_out reloads the fields when the top row changes.
    if (row >= first_row_ && row < first_row_ + visible_rows_)
        reload_field(field_index(col, row - first_row_));
}

std::string_view Grid::text(int col, int row) const {
    // The view points into the cell itself, so it must not be kept across a write to the cell or
    // an insert or delete of rows.
    const Text* t = cell<Text>(col, row);
    return t ? std::string_view(t->data()) : std::string_view();
}

void Grid::set_text(int col, int row, std::string_view text) {
    Text* t = cell<Text>(col, row);
    if (!t) return;
    // Zeroing first leaves the text terminated and free of old characters. The argument must not
    // be a view of this same cell, as its characters would be gone before the copy.
    t->fill('\0');
    std::memcpy(t->data(), text.data(), std::min<std::size_t>(text.size(), kGridTextLength));
    cell_written(col, row);
}

std::int32_t Grid::long_value(int col, int row) const {
    const auto* v = cell<std::int32_t>(col, row);
    return v ? *v : 0;
}

void Grid::set_long(int col, int row, std::int32_t value) {
    if (auto* v = cell<std::int32_t>(col, row)) {
        *v = value;
        cell_written(col, row);
    }
}

float Grid::real(int col, int row) const {
    const auto* v = cell<float>(col, row);
    return v ? *v : 0.0f;
}

void Grid::set_real(int col, int row, float value) {
    if (auto* v = cell<float>(col, row)) {
        *v = value;
        cell_written(col, row);
    }
}

double Grid::precise(int col, int row) const {
    const auto* v = cell<double>(col, row);
    return v ? *v : 0.0;
}

void Grid::set_precise(int col, int row, double value) {
    if (auto* v = cell<double>(col, row)) {
        *v = value;
        cell_written(col, row);
    }
}

void* Grid::pointer(int col, int row) const {
    const auto* v = cell<void*>(col, row);
    return v ? *v : nullptr;
}

void Grid::set_pointer(int col, int row, void* value) {
    // No field is bound to a pointer cell, so there is nothing to reload.
    if (auto* v = cell<void*>(col, row)) *v = value;
}

// ---- Fields

void Grid::bind_fields(int first_changed_row) {
    for (int v = 0; v < visible_rows_; ++v) {
        // Rows from first_changed_row on take their text from the store again; the others keep
        // what they show. 0 reloads the whole view and INT_MAX nothing. With the top at 10 and a
        // change at 12, visible rows 0 and 1 keep their text.
        bool reload = first_row_ + v >= first_changed_row;
        for (int c = 0; c < column_count(); ++c)
            bind_field(field_index(c, v), reload);
    }
}

void Grid::bind_field(int index, bool reload) {
    Field& f = field(index);
    const int col = index % column_count();
    const int row = first_row_ + index / column_count();
    const GridColumn& c = columns_[col];
    const bool shown = row < row_count_;
    f.is_protected = !shown || c.width <= 0;
    f.width = shown ? std::max(c.width, 0) : 0;
    // A field below the last row lets go of its variable, so it cannot write into a cell that has
    // been deleted.
    if (!shown) {
        f.var = {};
        f.text.clear();
        f.cursor = f.offset = 0;
        return;
    }
    // The variable must be bound before the reload below, which reads through it. It points at the
    // vector's element and holds only while the rows stay where they are in memory.
    std::visit(
        Overloaded{
            [&](std::vector<Text>& v) { f.var = bind_text(v[row].data(), kGridTextLength + 1); },
            [&](std::vector<std::int32_t>& v) { f.var = bind(v[row]); },
            [&](std::vector<float>& v) { f.var = bind(v[row]); },
            [&](std::vector<double>& v) { f.var = bind(v[row]); },
            [&](std::vector<void*>&) { f.var = {}; },
        },
        store_[col]);
    if (reload) reload_field(index);
}

int Grid::column_of(const Field& f) const {
    if (field_count() == 0) return -1;
    auto i = &f - &field(0);
    if (i < 0 || i >= field_count()) return -1;
    return static_cast<int>(i) % column_count();
}

int Grid::row_of(const Field& f) const {
    if (field_count() == 0) return -1;
    auto i = &f - &field(0);
    if (i < 0 || i >= field_count()) return -1;
    // A field below the last row belongs to no row and gives -1, even though it exists.
    int row = first_row_ + static_cast<int>(i) / column_count();
    return row < row_count_ ? row : -1;
}

Field* Grid::cell_field(int col, int row) {
    if (col < 0 || col >= column_count() || row < first_row_ || row >= row_count_ ||
        row >= first_row_ + visible_rows_)
        return nullptr;
    return &field(field_index(col, row - first_row_));
}

void Grid::reload_rows() {
    bind_fields(0);
}

// ---- Cursor and scrolling

int Grid::cursor_col() const {
    if (current() < 0 || column_count() == 0) return -1;
    return current() % column_count();
}

int Grid::cursor_row() const {
    if (current() < 0 || column_count() == 0) return -1;
    // An empty grid still has a current field but no cursor row, so callers test for -1 here.
    int row = first_row_ + current() / column_count();
    return row < row_count_ ? row : -1;
}

int Grid::max_top() const {
    return std::max(row_count_ - visible_rows_, 0);
}

int Grid::clamp_top(int top, int row) const {
    // The range comes first, then the row is brought into view and overrides the wish. With 100
    // rows, 10 of them visible, top 20 and row 35 give 35 - 10 + 1 = 26.
    top = std::clamp(top, 0, max_top());
    if (row >= 0 && row < row_count_) {
        if (row < top) top = row;
        if (row >= top + visible_rows_) top = row - visible_rows_ + 1;
    }
    return top;
}

void Grid::lay_out(int top, int col, int row, bool keep, int first_changed_row) {
    EditState saved;
    // Typing must be saved before the rebinding, which can reload or clear this field's text.
    const Field* f = current_field();
    keep = keep && f;
    if (keep)
        saved = {f->text, f->cursor, f->offset, f->fresh, f->edited, f->pending, f->typed_value};
    int new_top = clamp_top(top, row);
    // Under a new top row the fields stand for other rows, so none of the text on view can stay.
    if (new_top != first_row_) first_changed_row = 0;
    first_row_ = new_top;
    bind_fields(first_changed_row);
    if (row < 0 || row >= row_count_ || col < 0 || col >= column_count()) return;
    int i = field_index(col, row - first_row_);
    goto_field(i);
    // Restored last, so that neither the reload nor goto_field overrides the saved state.
    if (keep) {
        Field& g = field(i);
        g.text = std::move(saved.text);
        g.cursor = saved.cursor;
        g.offset = saved.offset;
        g.fresh = saved.fresh;
        g.edited = saved.edited;
        g.pending = saved.pending;
        g.typed_value = saved.typed_value;
    }
}

// Places the cursor without running the exit of the old cell or the entry of the new one. The key
// moves use leave_cell and arrive for that.
void Grid::set_cursor(int col, int row) {
    if (row < 0 || row >= row_count_ || col < 0 || col >= column_count() || column_hidden(col))
        return;
    lay_out(first_row_, col, row, false, INT_MAX);
}

void Grid::scroll_to_top() {
    show_row_at(0, 0);
}

void Grid::show_row_at(int row, int visible_row) {
    // Row 50 wanted on visible row 3 gives top 47, or less when the last page starts earlier.
    int top = std::clamp(row - std::clamp(visible_row, 0, visible_rows_ - 1), 0, max_top());
    int cursor = cursor_row();
    if (cursor >= 0)
        cursor = std::clamp(cursor, top, std::min(top + visible_rows_, row_count_) - 1);
    // the cursor stays on its cell when that is on view, else it takes the nearest row on view
    lay_out(top, cursor_col(), cursor, cursor == cursor_row(), INT_MAX);
}

void Grid::scroll_by(int rows) {
    int top = std::clamp(first_row_ + rows, 0, max_top());
    if (top == first_row_) return;
    int row = cursor_row();
    if (row < 0 || (row >= top && row < top + visible_rows_)) {
        lay_out(top, cursor_col(), row, true, INT_MAX);
        return;
    }
    // the cursor would leave the view: it moves to the nearest row on view
    if (!leave_cell()) return;
    row = cursor_row();
    if (row < 0) return;
    // The exit may have changed the rows, so the cursor row was read again. With top 6 and 10
    // visible rows, a cursor at 5 goes to 6 and one at 20 to 15.
    arrive(cursor_col(), std::clamp(row, top, top + visible_rows_ - 1), top);
}

// ---- Moves

bool Grid::leave_cell() {
    // A grid that is not running has no exit to ask, so it may move at once.
    return !is_running() || leave_current();
}

void Grid::arrive(int col, int row, int top) {
    // Read before lay_out changes it, since enter_current is given the field the cursor came from.
    // Call this only after leave_cell has agreed.
    int old = current();
    lay_out(top, col, row, false, INT_MAX);
    if (is_running()) enter_current(old);
}

int Grid::next_column(int col, int direction) const {
    for (int c = col + direction; c >= 0 && c < column_count(); c += direction)
        if (!column_hidden(c)) return c;
    return -1;
}

int Grid::first_column_from(int col) const {
    for (int c = std::max(col, 0); c < column_count(); ++c)
        if (!column_hidden(c)) return c;
    // The second pass starts again from the left when nothing is shown at or after col. With no
    // column shown the result is 0, which set_cursor turns down.
    for (int c = 0; c < column_count(); ++c)
        if (!column_hidden(c)) return c;
    return 0;
}

Grid::Move Grid::move_rows(int delta, bool page) {
    left_at_edge_ = false;
    int row = cursor_row();
    if (row < 0) return Move::edge;
    // Down from the last row leaves the cell first while the grid runs: its exit may add the
    // rows the step goes into (a new operation, a split's new row).
    if (std::clamp(row + delta, 0, row_count_ - 1) == row && (delta < 0 || !is_running()))
        return Move::edge;
    if (!leave_cell()) return Move::refused;
    // the cell's exit may have inserted or deleted rows: the step counts from where it is now
    row = cursor_row();
    if (row < 0) return Move::refused;
    const int target = std::clamp(row + delta, 0, row_count_ - 1);
    if (target == row) {
        left_at_edge_ = true; // an end to the parent runs the exit no second time
        return Move::edge;
    }
    // A page moves the top as far as the cursor, which keeps its line on the screen: with 10 rows
    // on view from 20, Page Down takes row 23 to 33 and the top to 30. clamp_top corrects this
    // near the ends.
    arrive(cursor_col(), target, page ? first_row_ + delta : first_row_);
    return Move::moved;
}

Grid::Move Grid::move_cols(int direction) {
    if (cursor_row() < 0) return Move::edge;
    int target = next_column(cursor_col(), direction);
    if (target < 0) return Move::edge;
    if (!leave_cell()) return Move::refused;
    // The exit may have deleted the last row, which leaves no cell to arrive at.
    if (cursor_row() < 0) return Move::refused;
    arrive(target, cursor_row(), first_row_);
    return Move::moved;
}

Grid::Move Grid::move_up() {
    return move_rows(-1, false);
}
Grid::Move Grid::move_down() {
    return move_rows(1, false);
}
Grid::Move Grid::move_left() {
    return move_cols(-1);
}
Grid::Move Grid::move_right() {
    return move_cols(1);
}
Grid::Move Grid::page_up() {
    return move_rows(-visible_rows_, true);
}
Grid::Move Grid::page_down() {
    return move_rows(visible_rows_, true);
}

Grid::Move Grid::move_to_cell(int col, int row) {
    if (col < 0 || col >= column_count() || column_hidden(col) || row < 0 || row >= row_count_)
        return Move::edge;
    // A move to the current cell succeeds without running its exit, so its typing stays as it is.
    if (col == cursor_col() && row == cursor_row()) return Move::moved;
    if (!leave_cell()) return Move::refused;
    // The exit may have deleted rows, so the target is held to the last one that is left.
    if (row >= row_count_) row = row_count_ - 1;
    if (row < 0) return Move::refused;
    arrive(col, row, first_row_);
    return Move::moved;
}

// ---- Keys

bool Grid::end_to_parent(int event) {
    const bool left = left_at_edge_;
    // The flag serves one ending only; left set, it would let a later one skip the cell's exit.
    left_at_edge_ = false;
    if (!parent()) return false;
    if (left)
        leave(event);
    else
        set_exit(event);
    return true;
}

void Grid::enter_key() {
    // A refused move ends here too: the cursor must stay in the cell whose exit said no.
    if (move_right() != Move::edge) return;
    // no cell on the right: on to the next row, from column 1 (column 0 names the row)
    int row = cursor_row();
    int first = first_column_from(1);
    if (row >= 0 && row + 1 < row_count_) {
        move_to_cell(first, row + 1);
        return;
    }
    // On the last row the cursor returns to the row's first cell before the grid ends. Without a
    // parent the exit value is the field index plus 1, so field 0 gives 1.
    if (row >= 0 && move_to_cell(first, row) == Move::refused) return;
    if (!end_to_parent(kEventNext)) set_exit(current() + 1);
}

void Grid::click_cell() {
    if (mouse == MouseMode::none) return;
    MouseClick m = last_mouse();
    const int r0 = screen_row(), c0 = screen_col(), w = width(), b = border_size();
    const int data_row = r0 + heading_rows_;
    // The marks sit in the last column: on the frame lines when there is a border, else on the
    // first and last data rows. They are tested before the cells, which they may cover.
    if (frame.scroll_marks && m.col == c0 + w - 1) {
        int up_row = b ? r0 - 1 : data_row;
        int down_row = b ? r0 + height() : data_row + visible_rows_ - 1;
        if (m.row == up_row && can_scroll_up()) {
            scroll_by(-1);
            return;
        }
        if (m.row == down_row && can_scroll_down()) {
            scroll_by(1);
            return;
        }
    }
    if (m.row < data_row || m.row >= data_row + visible_rows_ || m.col < c0 || m.col >= c0 + w) {
        Window::default_key(kMouseKey); // headings, and clicks outside for the parent
        return;
    }
    const int row = first_row_ + m.row - data_row, at = m.col - c0;
    if (row >= row_count_) return;
    for (int c = 0; c < column_count(); ++c) {
        const GridColumn& gc = columns_[c];
        // A click in a gap between columns matches none of them and does nothing.
        if (gc.width <= 0 || at < gc.col || at >= gc.col + gc.width) continue;
        if (c != cursor_col() || row != cursor_row()) {
            move_to_cell(c, row);
            return;
        }
        Field* f = current_field();
        if (f && !f->cls->hides_cursor) {
            f->fresh = false;
            // Turns the click into a place in the text: for a column at 10 scrolled by 3, a click
            // at 12 gives 3 + 12 - 10 = 5. Clearing fresh makes the next character edit the text
            // there instead of replacing it.
            f->cursor = std::clamp(f->offset + at - f->col, 0, static_cast<int>(f->text.size()));
        }
        return;
    }
}

int Grid::navigate(int k) {
    return grid_key(k, true);
}

void Grid::default_key(int k) {
    // the current field's key function has already had the key
    if (!grid_key(k, false)) Window::default_key(k);
}

// Returns 1 for a key the grid has dealt with, even if the move was refused, and 0 for one that
// default_key passes to Window.
int Grid::grid_key(int k, bool cell_first) {
    left_at_edge_ = false;
    switch (k) {
    case key::esc:
    case kEventLeave:
        // only the typing of the current cell is dropped
        if (cursor_row() >= 0) reload_field(current());
        leave(kEventLeave);
        return 1;
    case kEventNext:
        end_to_parent(kEventNext);
        return 1;
    case key::up:
        if (move_up() == Move::edge && !can_scroll_up()) end_to_parent(kEventUp);
        return 1;
    case kEventUp:
        end_to_parent(kEventUp);
        return 1;
    case key::down:
        if (move_down() == Move::edge) end_to_parent(kEventDown);
        return 1;
    case kEventDown:
        end_to_parent(kEventDown);
        return 1;
    case key::enter:
        enter_key();
        return 1;
    case key::right:
    case key::left:
        // inside the cell first, when a special-key function hands these on
        if (Field* f = current_field(); cell_first && f && f->cls->key && f->cls->key(*this, *f, k))
            return 1;
        [[fallthrough]];
    case key::tab:
    case key::shift_tab:
    case kEventRight:
    case kEventLeft: {
        bool right = k == key::right || k == key::tab || k == kEventRight;
        if ((right ? move_right() : move_left()) == Move::edge)
            end_to_parent(right ? kEventRight : kEventLeft);
        return 1;
    }
    // Paging ignores the result, so at the first or last row the key does not end the grid as Up
    // and Down can.
    case key::pgup:
        page_up();
        return 1;
    case key::pgdn:
        page_down();
        return 1;
    case kMouseKey:
        click_cell();
        return 1;
    default:
        return 0;
    }
}

} // namespace zor::kit
