// Data-entry grids: a list window of typed cells over a row store.
//
// Every column keeps its cells in a store of its own (a text of up to 19 characters, an int32, a
// float32, a double or a pointer); rows are addressed by absolute index from 0. The window shows
// heading lines and a number of visible rows, each with one field per column, bound to the store
// cells of the rows on view. Scrolling, inserting and deleting re-bind those fields, so only the
// visible rows have fields and a grid of many thousand rows costs about its cells.
//
// The grid moves its cursor by cell, scrolling the rows. At an edge a grid embedded in a form
// ends with the event of that direction (0x460D up, 0x460E down, 0x460F right, 0x4610 left,
// 0x4611 next), which the form takes as the key of the same name; Esc drops the typing of the
// current cell and ends the grid with 0x460C, which ends the form as well.
//
// Field functions of a grid may insert and delete its rows (the grid is the window they are
// given). They are done with their own field first: afterwards that field may show another row,
// and the cursor's field, which keeps the typing while its row stays, is current_field().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/kit/window.h"

namespace zor::kit {

enum class CellType { text, int32, float32, float64, pointer };

// Characters a text cell holds.
constexpr int kGridTextLength = 19;

struct GridColumn {
    std::string name; // field name of the column's cells
    int col = 0;      // column in the row
    int width = 0;    // characters shown; 0 hides the column (protected, zero wide)
    int length = 0;   // characters a cell's field holds; 0: 19 for text, else the width
    const FieldClass* cls = nullptr; // nullptr: the kit's class of the cell type
    CellType type = CellType::text;
    std::string format; // format code (load and exit)
    std::string prompt; // shown in a prompt line
    std::string values; // value list or range list
};

class Grid : public Window {
  public:
    // `headings` gives the heading lines (its text; fields in it are dropped); every visible row
    // shows a vertical bar at each position of `bars`.
    Grid(Menu headings, std::vector<GridColumn> columns, int visible_rows,
         std::vector<int> bars = {});

    // ---- Layout
    int column_count() const { return static_cast<int>(columns_.size()); }
    const GridColumn& column(int col) const { return columns_[col]; }
    int visible_rows() const { return visible_rows_; }
    int heading_rows() const { return heading_rows_; }
    bool column_hidden(int col) const { return columns_[col].width <= 0; }
    // A hidden column keeps its cells but shows nothing and is never entered.
    void hide_column(int col);
    // Shows `width` columns; every column not wholly inside them is hidden.
    void narrow(int width);

    // ---- Row store
    int row_count() const { return row_count_; }
    void reserve_rows(int rows);
    // A blank row (empty texts, zeros, null pointers) at the end; returns its index.
    int append_row();
    // A blank row at `at` (0 to row_count()). The cursor keeps its cell.
    void insert_row(int at);
    // Rows below move up. The cursor keeps its cell; when its own row goes it takes the row now
    // at that place, or the last row, in the same column.
    void delete_row(int at);
    void clear_rows();
    // Every cell of row `from` into row `to`.
    void copy_row(int from, int to);
    // Every cell of a row back to blank (empty texts, zeros, null pointers).
    void blank_row(int row);

    // ---- Cells by column and absolute row. Writing a cell on view reloads its field.
    std::string_view text(int col, int row) const;
    void set_text(int col, int row, std::string_view text); // at most 19 characters are kept
    std::int32_t long_value(int col, int row) const;
    void set_long(int col, int row, std::int32_t value);
    float real(int col, int row) const;
    void set_real(int col, int row, float value);
    double precise(int col, int row) const;
    void set_precise(int col, int row, double value);
    void* pointer(int col, int row) const;
    void set_pointer(int col, int row, void* value);

    // ---- Fields
    // The column and absolute row of a field of this grid (row -1 when it shows no row).
    int column_of(const Field& field) const;
    int row_of(const Field& field) const;
    // The field that shows a cell, nullptr when the cell is not on view.
    Field* cell_field(int col, int row);
    // Reloads the fields of the rows on view from the store.
    void reload_rows();

    // ---- Cursor: the current field's cell; -1 when the grid has no row.
    int cursor_col() const;
    int cursor_row() const;
    // Puts the cursor on a cell without running any field function, scrolling as little as
    // needed to show it.
    void set_cursor(int col, int row);

    // ---- Scrolling
    int first_row() const { return first_row_; } // the row shown first
    void scroll_to_top();
    // Scrolls so that `row` shows at visible row `visible_row` (as near as the rows allow).
    void show_row_at(int row, int visible_row);
    bool can_scroll_up() const override { return first_row_ > 0; }
    bool can_scroll_down() const override { return first_row_ + visible_rows_ < row_count_; }

    // ---- Moves. While the grid runs they leave the current cell (its exit and store) and
    // enter the new one; an exit that refuses keeps the cursor.
    enum class Move { moved, edge, refused };
    Move move_up();
    Move move_down();
    Move move_left();  // the enterable cell on the left
    Move move_right(); // the enterable cell on the right
    // By the visible rows of this grid, the rows scrolling along.
    Move page_up();
    Move page_down();
    Move move_to_cell(int col, int row);

    // The grid's keys: cursor moves, page steps, the events to the parent at the edges, Esc,
    // and clicks (a click on a cell moves the cursor there). Left and Right move inside the
    // current cell first. A special-key function of the grid may call it for the keys it does
    // not change itself; returns 1 when it used the key.
    int navigate(int key);
    void default_key(int key) override;

  protected:
    int first_scrolling_row() const override { return heading_rows_; }

  private:
    using Text = std::array<char, kGridTextLength + 1>;
    using Store = std::variant<std::vector<Text>, std::vector<std::int32_t>, std::vector<float>,
                               std::vector<double>, std::vector<void*>>;
    template <class T> T* cell(int col, int row);
    template <class T> const T* cell(int col, int row) const;
    void cell_written(int col, int row);
    int field_index(int col, int visible_row) const { return visible_row * column_count() + col; }
    void build_fields();
    // Binds every visible field to its cell; fields of rows from `first_changed_row` on are
    // reloaded as well.
    void bind_fields(int first_changed_row);
    void bind_field(int index, bool reload);
    int max_top() const;
    int clamp_top(int top, int row) const;
    // Shows the rows from `top` (moved as little as needed to show `row`), puts the cursor on
    // (col, row) unless row is -1, and re-binds the fields; `keep` carries the current field's
    // typing along (its cell is the same).
    void lay_out(int top, int col, int row, bool keep, int first_changed_row);
    bool leave_cell();
    void arrive(int col, int row, int top);
    Move move_rows(int delta, bool page);
    Move move_cols(int direction);
    int next_column(int col, int direction) const;
    int first_column_from(int col) const;
    int grid_key(int key, bool cell_first);
    bool end_to_parent(int event);
    void enter_key();
    void click_cell();
    void scroll_by(int rows);

    std::vector<GridColumn> columns_;
    std::vector<Store> store_;
    int visible_rows_ = 0;
    int heading_rows_ = 0;
    int row_count_ = 0;
    int first_row_ = 0;
    bool left_at_edge_ = false; // the last row step ran the cell's exit and store at an edge
};

} // namespace zor::kit
