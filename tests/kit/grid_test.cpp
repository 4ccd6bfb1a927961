// The data-entry grid: its row store, the cursor through inserts and deletes (also from its own
// field functions), hidden columns, page steps, the events it hands its parent form, clicks, and
// a golden screen.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/kit/grid.h"

namespace zor::kit {
namespace {

namespace fs = std::filesystem;

constexpr int kName = 0, kQty = 1, kRate = 2, kKeep = 3, kTag = 4;

// NAME (display text), QTY (int32), RATE (float32), a hidden double and a hidden pointer.
std::vector<GridColumn> test_columns() {
    return {
        {"name", 1, 8, 19, &display_string_class, CellType::text, "", "the name", ""},
        {"num", 11, 5, 0, nullptr, CellType::int32, "", "quantity", "(0,99999)"},
        {"num", 18, 6, 0, nullptr, CellType::float32, "", "rate", ""},
        {"keep", 25, 0, 0, nullptr, CellType::float64, "", "", ""},
        {"tag", 26, 0, 0, nullptr, CellType::pointer, "", "", ""},
    };
}

Menu test_headings() {
    Menu m;
    m.print(0, 0, " NAME     \xB3 QTY  \xB3 RATE  \xDE");
    m.print(1, 0,
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC5"
            "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xDE");
    return m;
}

class GridTest : public KitTest {
  protected:
    // A grid of `rows` rows: row i is named Ri, with quantity i, rate i/2, kept value i + 0.25
    // and the tag &tags[i].
    std::unique_ptr<Grid> make_grid(int rows, int visible = 12) {
        auto g = std::make_unique<Grid>(test_headings(), test_columns(), visible,
                                        std::vector<int>{10, 17, 25});
        tags.resize(static_cast<std::size_t>(rows) + 1);
        for (int i = 0; i < rows; ++i) {
            int r = g->append_row();
            g->set_text(kName, r, "R" + std::to_string(i));
            g->set_long(kQty, r, i);
            g->set_real(kRate, r, static_cast<float>(i) / 2);
            g->set_precise(kKeep, r, i + 0.25);
            g->set_pointer(kTag, r, &tags[static_cast<std::size_t>(i)]);
        }
        return g;
    }

    // The number a row was built with, from its name ("R12" is 12).
    static int number_of(const Grid& g, int row) {
        return std::atoi(std::string(g.text(kName, row).substr(1)).c_str());
    }

    // Every row still carries the values it was built with, hidden ones included; every field on
    // view shows its own row's cells.
    void expect_rows_whole(Grid& g) {
        for (int r = 0; r < g.row_count(); ++r) {
            if (g.text(kName, r).empty()) continue; // a row inserted blank
            int n = number_of(g, r);
            EXPECT_EQ(g.long_value(kQty, r), n) << r;
            EXPECT_EQ(g.precise(kKeep, r), n + 0.25) << r;
            EXPECT_EQ(g.pointer(kTag, r), &tags[static_cast<std::size_t>(n)]) << r;
        }
        for (int v = 0; v < g.visible_rows(); ++v) {
            int r = g.first_row() + v;
            Field& name = g.field(v * g.column_count() + kName);
            Field& qty = g.field(v * g.column_count() + kQty);
            if (r >= g.row_count()) {
                EXPECT_TRUE(name.is_protected && name.width == 0 && name.text.empty()) << v;
                continue;
            }
            EXPECT_EQ(g.cell_field(kName, r), &name);
            EXPECT_EQ(g.row_of(qty), r);
            EXPECT_EQ(g.column_of(qty), kQty);
            EXPECT_EQ(name.text, g.text(kName, r)) << v;
            if (&qty != g.current_field()) {
                EXPECT_EQ(qty.text, std::to_string(g.long_value(kQty, r))) << v;
            }
            ASSERT_EQ(qty.var.type, Variable::Type::int32);
            EXPECT_EQ(*static_cast<std::int32_t*>(qty.var.ptr), g.long_value(kQty, r)) << v;
        }
    }

    std::vector<int> tags;
};

TEST_F(GridTest, CellsByColumnAndAbsoluteRow) {
    auto g = make_grid(30);
    EXPECT_EQ(g->row_count(), 30);
    EXPECT_EQ(g->text(kName, 29), "R29");
    EXPECT_EQ(g->long_value(kQty, 7), 7);
    EXPECT_EQ(g->real(kRate, 7), 3.5f);
    EXPECT_EQ(g->precise(kKeep, 7), 7.25);
    // a text cell keeps 19 characters
    g->set_text(kName, 3, std::string(40, 'X'));
    EXPECT_EQ(g->text(kName, 3), std::string(19, 'X'));
    EXPECT_EQ(g->field(3 * g->column_count() + kName).text, std::string(19, 'X'));
    g->set_text(kName, 3, "R3");
    // another type's accessor, or a row or column outside the grid, reads empty and writes nothing
    EXPECT_EQ(g->text(kQty, 1), "");
    EXPECT_EQ(g->long_value(kName, 1), 0);
    g->set_long(kQty, 30, 5);
    g->set_text(9, 0, "x");
    EXPECT_EQ(g->long_value(kQty, -1), 0);
    EXPECT_EQ(g->row_count(), 30);
    // writing a cell on view shows it at once
    g->set_long(kQty, 2, 222);
    EXPECT_EQ(g->cell_field(kQty, 2)->text, "222");
    EXPECT_EQ(g->cell_field(kQty, 20), nullptr); // not on view
    g->set_long(kQty, 2, 2);
    expect_rows_whole(*g);
}

TEST_F(GridTest, RowsAreCopiedAndBlankedWholeHiddenCellsIncluded) {
    auto g = make_grid(5);
    g->copy_row(1, 3);
    EXPECT_EQ(g->text(kName, 3), "R1");
    EXPECT_EQ(g->precise(kKeep, 3), 1.25);
    EXPECT_EQ(g->pointer(kTag, 3), &tags[1]);
    EXPECT_EQ(g->cell_field(kQty, 3)->text, "1");
    g->blank_row(3);
    EXPECT_EQ(g->text(kName, 3), "");
    EXPECT_EQ(g->long_value(kQty, 3), 0);
    EXPECT_EQ(g->pointer(kTag, 3), nullptr);
    EXPECT_EQ(g->row_count(), 5);
    g->copy_row(1, 9); // outside: nothing
    expect_rows_whole(*g);
}

struct RowChange {
    const char* what;
    bool insert;
    int at;
    int cursor_row; // where the cursor is afterwards
    const char* cursor_name;
};

// The cursor stands on (QTY, row 10) with rows 5 to 16 on view.
const RowChange kRowChanges[] = {
    {"insert above", true, 3, 11, "R10"},       {"insert at", true, 10, 11, "R10"},
    {"insert below", true, 20, 10, "R10"},      {"insert on view below", true, 12, 10, "R10"},
    {"insert at the end", true, 30, 10, "R10"}, {"delete above", false, 3, 9, "R10"},
    {"delete at", false, 10, 10, "R11"},        {"delete below", false, 20, 10, "R10"},
    {"delete the first", false, 0, 9, "R10"},
};

TEST_F(GridTest, InsertAndDeleteKeepTheCursorOnItsRow) {
    for (const RowChange& c : kRowChanges) {
        SCOPED_TRACE(c.what);
        auto g = make_grid(30);
        g->show_row_at(5, 0);
        g->set_cursor(kQty, 10);
        ASSERT_EQ(g->first_row(), 5);
        ASSERT_EQ(g->cursor_row(), 10);
        if (c.insert)
            g->insert_row(c.at);
        else
            g->delete_row(c.at);
        EXPECT_EQ(g->row_count(), c.insert ? 31 : 29);
        EXPECT_EQ(g->cursor_row(), c.cursor_row);
        EXPECT_EQ(g->cursor_col(), kQty);
        EXPECT_EQ(g->text(kName, g->cursor_row()), c.cursor_name);
        EXPECT_EQ(g->current_field(), g->cell_field(kQty, g->cursor_row()));
        if (c.insert) {
            EXPECT_EQ(g->text(kName, c.at), "");
            EXPECT_EQ(g->long_value(kQty, c.at), 0);
            EXPECT_EQ(g->pointer(kTag, c.at), nullptr);
        }
        expect_rows_whole(*g);
    }
}

TEST_F(GridTest, DeletingTheLastRowsMovesTheCursorUpAndAnEmptyGridHasNone) {
    auto g = make_grid(14);
    g->set_cursor(kRate, 13);
    ASSERT_EQ(g->first_row(), 2);
    g->delete_row(13);
    EXPECT_EQ(g->cursor_row(), 12);
    EXPECT_EQ(g->cursor_col(), kRate);
    EXPECT_EQ(g->first_row(), 1); // no blank rows below the end while rows are above
    expect_rows_whole(*g);
    while (g->row_count() > 0)
        g->delete_row(0);
    EXPECT_EQ(g->cursor_row(), -1);
    EXPECT_FALSE(g->can_scroll_up());
    expect_rows_whole(*g);
    // the first row of an empty grid takes the cursor, in its column
    g->insert_row(0);
    EXPECT_EQ(g->cursor_row(), 0);
    EXPECT_EQ(g->cursor_col(), kRate);
}

TEST_F(GridTest, TypingInTheCurrentCellSurvivesRowChangesAroundIt) {
    auto g = make_grid(30);
    g->set_cursor(kQty, 4);
    Field* f = g->current_field();
    f->text = "12";
    f->cursor = 2;
    f->fresh = false;
    g->insert_row(0);
    EXPECT_EQ(g->current_field()->text, "12");
    EXPECT_EQ(g->current_field()->cursor, 2);
    EXPECT_FALSE(g->current_field()->fresh);
    EXPECT_EQ(g->long_value(kQty, 5), 4); // nothing stored yet
    g->delete_row(5);                     // its own row goes: the typing goes with it
    EXPECT_EQ(g->current_field()->text, "5");
}

// Field functions that change the rows of their own grid.
int insert_above_exit(Window& w, Field&) {
    dynamic_cast<Grid&>(w).insert_row(0);
    return 1;
}

int delete_own_row_exit(Window& w, Field& f) {
    auto& g = dynamic_cast<Grid&>(w);
    g.delete_row(g.row_of(f));
    post_key(kEventExitRefused);
    return 0;
}

int store_then_insert_below_exit(Window& w, Field& f) {
    auto& g = dynamic_cast<Grid&>(w);
    number_store(w, f);
    g.insert_row(g.row_of(f) + 1);
    return 1;
}

struct FieldFunctionCase {
    const char* what;
    int (*exit)(Window&, Field&);
    int typed_lands_in; // the row whose QTY holds 77 afterwards, -1 for none
    int cursor_col, cursor_row;
    const char* cursor_name;
    int rows;
};

const FieldFunctionCase kFieldFunctionCases[] = {
    {"insert above", insert_above_exit, 3, kRate, 3, "R2", 6},
    {"delete its own row", delete_own_row_exit, -1, kQty, 2, "R3", 4},
    {"store, then insert below", store_then_insert_below_exit, 2, kRate, 2, "R2", 6},
};

TEST_F(GridTest, FieldFunctionsInsertAndDeleteRowsOfTheirGrid) {
    for (const FieldFunctionCase& c : kFieldFunctionCases) {
        SCOPED_TRACE(c.what);
        auto columns = test_columns();
        FieldClass cls = long_class;
        cls.exit = c.exit;
        columns[kQty].cls = &cls;
        auto g = std::make_unique<Grid>(test_headings(), columns, 4);
        for (int i = 0; i < 5; ++i) {
            int r = g->append_row();
            g->set_text(kName, r, "R" + std::to_string(i));
            g->set_long(kQty, r, i);
        }
        g->set_cursor(kQty, 2);
        display.type("77").key(key::tab).key(key::esc);
        EXPECT_EQ(g->run(), 0);
        EXPECT_EQ(g->row_count(), c.rows);
        for (int r = 0; r < g->row_count(); ++r)
            EXPECT_EQ(g->long_value(kQty, r) == 77, r == c.typed_lands_in) << r;
        EXPECT_EQ(g->cursor_col(), c.cursor_col);
        EXPECT_EQ(g->cursor_row(), c.cursor_row);
        EXPECT_EQ(g->text(kName, g->cursor_row()), c.cursor_name);
        EXPECT_EQ(g->current_field(), g->cell_field(c.cursor_col, c.cursor_row));
    }
}

TEST_F(GridTest, AnExitThatChangesRowsWhileTheGridEndsStoresIntoItsOwnCell) {
    auto columns = test_columns();
    FieldClass cls = long_class;
    cls.exit = insert_above_exit;
    columns[kQty].cls = &cls;
    Grid g(test_headings(), columns, 4);
    for (int i = 0; i < 3; ++i) {
        int r = g.append_row();
        g.set_text(kName, r, "R" + std::to_string(i));
        g.set_long(kQty, r, i);
    }
    g.special_keys = [](Window& w, int k) {
        if (k != key::f2) return 0;
        w.set_exit(99);
        return 1;
    };
    g.set_cursor(kQty, 2);
    display.type("77").key(key::f2);
    EXPECT_EQ(g.run(), 99);
    EXPECT_EQ(g.long_value(kQty, 3), 77); // R2, one row down now
    EXPECT_EQ(g.text(kName, 3), "R2");
    EXPECT_EQ(g.long_value(kQty, 2), 1);
}

TEST_F(GridTest, HiddenColumnsAreSkippedAndKeepTheirValues) {
    auto g = make_grid(5);
    g->place(2, 0);
    // Tab goes from RATE nowhere (the hidden columns are not entered); Shift-Tab back to NAME
    std::vector<int> cols;
    auto note = [&] { cols.push_back(g->cursor_col()); };
    display.key(key::tab).then(note).key(key::tab).then(note).key(key::tab).then(note);
    display.keys({key::shift_tab, key::shift_tab}).then(note).key(key::esc);
    EXPECT_EQ(g->run(), 0);
    EXPECT_EQ(cols, (std::vector<int>{kQty, kRate, kRate, kName}));
    // nothing of them shows: the bar at 25 stands where the kept value would be
    g->paint();
    EXPECT_EQ(cells(screen(), 4, 25, 3), "│  ");
    EXPECT_TRUE(g->column_hidden(kKeep));
    // narrowed to the first two columns: RATE is hidden too, and keeps its values
    g->narrow(17);
    EXPECT_EQ(g->width(), 17);
    EXPECT_TRUE(g->column_hidden(kRate));
    g->set_cursor(kQty, 1);
    display.keys({key::tab, key::tab}).then(note).key(key::esc);
    g->run();
    EXPECT_EQ(cols.back(), kQty);
    g->insert_row(1);
    g->delete_row(3);
    for (int r = 0; r < g->row_count(); ++r) {
        if (g->text(kName, r).empty()) continue;
        EXPECT_EQ(g->real(kRate, r), static_cast<float>(number_of(*g, r)) / 2);
    }
    expect_rows_whole(*g);
}

TEST_F(GridTest, PageStepsMoveByTheRowsOfTheGridBeingRun) {
    auto twelve = make_grid(40, 12);
    auto ten = make_grid(40, 10); // built last
    struct Step {
        int key, row, first;
    };
    const Step steps[] = {{key::pgdn, 12, 12}, {key::pgdn, 24, 24}, {key::pgdn, 36, 28},
                          {key::pgdn, 39, 28}, {key::pgup, 27, 16}, {key::down, 28, 17}};
    twelve->set_cursor(kQty, 0);
    for (const Step& s : steps) {
        display.key(s.key).then([&, s] {
            EXPECT_EQ(twelve->cursor_row(), s.row);
            EXPECT_EQ(twelve->first_row(), s.first);
            EXPECT_EQ(twelve->cursor_col(), kQty);
        });
    }
    display.key(key::esc);
    twelve->run();
    display.key(key::pgdn).key(key::esc);
    ten->run();
    EXPECT_EQ(ten->cursor_row(), 10);
    // at the end the step reports the edge and nothing moves
    twelve->set_cursor(kQty, 39);
    EXPECT_EQ(twelve->page_down(), Grid::Move::edge);
    EXPECT_EQ(twelve->move_down(), Grid::Move::edge);
    EXPECT_EQ(twelve->page_up(), Grid::Move::moved);
    EXPECT_EQ(twelve->cursor_row(), 27);
    twelve->set_cursor(kName, 0);
    EXPECT_EQ(twelve->page_up(), Grid::Move::edge);
    EXPECT_EQ(twelve->move_left(), Grid::Move::edge);
    expect_rows_whole(*twelve);
}

TEST_F(GridTest, ScrollingShowsARowAtAVisibleRow) {
    auto g = make_grid(40);
    g->show_row_at(20, 10);
    EXPECT_EQ(g->first_row(), 10);
    EXPECT_TRUE(g->can_scroll_up());
    EXPECT_EQ(g->cursor_row(), 10); // the cursor took the nearest row on view
    g->set_cursor(kQty, 20);
    g->show_row_at(39, 0);
    EXPECT_EQ(g->first_row(), 28);
    EXPECT_FALSE(g->can_scroll_down());
    EXPECT_EQ(g->cursor_row(), 28);
    g->show_row_at(2, 10);
    EXPECT_EQ(g->first_row(), 0);
    g->show_row_at(30, 5);
    g->scroll_to_top();
    EXPECT_EQ(g->first_row(), 0);
    EXPECT_FALSE(g->can_scroll_up());
    expect_rows_whole(*g);
}

// A form with a button above the grid, the grid, and two buttons below it.
struct GridForm {
    std::unique_ptr<Window> form;
    Grid* grid = nullptr;
    std::vector<int> events; // what the form saw
};

GridForm make_form(std::unique_ptr<Grid> grid) {
    GridForm gf;
    gf.grid = grid.get();
    Menu menu;
    menu.add_button(0, 0, "<Top>", 1, "top");
    int rows = grid->outer_height();
    menu.add_window(1, 0, std::move(grid), "grid");
    menu.add_button(1 + rows, 0, "<One>", 2, "one");
    menu.add_button(1 + rows, 8, "<Two>", 3, "two");
    gf.form = std::make_unique<Window>(std::move(menu));
    gf.form->place(2, 2);
    gf.form->goto_field(1);
    return gf;
}

struct EdgeCase {
    const char* what;
    int col, row; // where the cursor starts
    int key;
    int event;  // what the grid ends with
    int result; // the form's result after one more Enter
    int end_col, end_row;
    int presses = 1;
};

const EdgeCase kEdgeCases[] = {
    {"up at the first row", kQty, 0, key::up, kEventUp, 1, kQty, 0},
    {"down at the last row", kQty, 2, key::down, kEventDown, 2, kQty, 2},
    {"tab at the last column", kRate, 1, key::tab, kEventRight, 2, kRate, 1},
    // Right moves inside the cell first: past the text "0", then out
    {"right at the last column", kRate, 0, key::right, kEventRight, 2, kRate, 0, 2},
    {"shift-tab at the first column", kName, 1, key::shift_tab, kEventLeft, 1, kName, 1},
    {"enter at the last cell", kRate, 2, key::enter, kEventNext, 2, kQty, 2},
    {"the next event", kQty, 1, kEventNext, kEventNext, 2, kQty, 1},
    {"esc", kQty, 1, key::esc, kEventLeave, 0, kQty, 1},
};

TEST_F(GridTest, EdgesEndTheGridWithTheEventOfTheirDirection) {
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(c.what);
        GridForm gf = make_form(make_grid(3, 3));
        gf.form->special_keys = [&](Window&, int k) {
            if (is_window_event(k)) gf.events.push_back(k);
            return 0;
        };
        gf.grid->set_cursor(c.col, c.row);
        for (int i = 0; i < c.presses; ++i)
            display.key(c.key);
        if (c.result != 0) display.key(key::enter);
        EXPECT_EQ(gf.form->run(), c.result);
        EXPECT_EQ(gf.events, std::vector<int>{c.event});
        EXPECT_EQ(gf.grid->cursor_col(), c.end_col);
        EXPECT_EQ(gf.grid->cursor_row(), c.end_row);
    }
}

// Down from the last row runs the cell's exit first: a row it adds takes the cursor and the
// typing there; a row added by none ends the grid with its exit run once.
int exits_run = 0;
int append_once_exit(Window& w, Field& f) {
    ++exits_run;
    auto& g = dynamic_cast<Grid&>(w);
    if (g.row_count() == 3 && g.row_of(f) == 2) g.append_row();
    return 1;
}

TEST_F(GridTest, DownFromTheLastRowGoesIntoTheRowItsExitAdded) {
    for (bool adds : {true, false}) {
        SCOPED_TRACE(adds ? "the exit adds a row" : "the exit adds none");
        auto columns = test_columns();
        FieldClass cls = long_class;
        if (adds)
            cls.exit = append_once_exit;
        else
            cls.exit = [](Window& w, Field& f) {
                ++exits_run;
                return number_exit(w, f);
            };
        columns[kQty].cls = &cls;
        auto grid = std::make_unique<Grid>(test_headings(), columns, 3);
        for (int i = 0; i < 3; ++i)
            grid->append_row();
        GridForm gf = make_form(std::move(grid));
        gf.form->special_keys = [&](Window&, int k) {
            if (is_window_event(k)) gf.events.push_back(k);
            return 0;
        };
        exits_run = 0;
        gf.grid->set_cursor(kQty, 2);
        display.type("7").key(key::down);
        if (adds)
            display.type("8").key(key::up).key(key::esc);
        else
            display.key(key::enter);
        gf.form->run();
        EXPECT_EQ(gf.grid->long_value(kQty, 2), 7);
        if (adds) {
            ASSERT_EQ(gf.grid->row_count(), 4);
            EXPECT_EQ(gf.grid->long_value(kQty, 3), 8);
            EXPECT_EQ(gf.events, std::vector<int>{kEventLeave});
        } else {
            EXPECT_EQ(gf.events, std::vector<int>{kEventDown});
            EXPECT_EQ(exits_run, 1);
        }
    }
}

TEST_F(GridTest, MovesInsideTheGridStayInside) {
    GridForm gf = make_form(make_grid(3, 3));
    gf.form->special_keys = [&](Window&, int k) {
        if (is_window_event(k)) gf.events.push_back(k);
        return 0;
    };
    gf.grid->set_cursor(kName, 1);
    std::vector<std::pair<int, int>> cells_seen;
    auto note = [&] { cells_seen.emplace_back(gf.grid->cursor_col(), gf.grid->cursor_row()); };
    display.key(key::up).then(note).key(key::down).then(note).key(key::enter).then(note);
    display.key(key::enter).then(note).key(key::enter).then(note).key(key::left).then(note);
    display.key(key::esc);
    EXPECT_EQ(gf.form->run(), 0);
    EXPECT_EQ(cells_seen,
              (std::vector<std::pair<int, int>>{
                  {kName, 0}, {kName, 1}, {kQty, 1}, {kRate, 1}, {kQty, 2}, {kName, 2}}));
    EXPECT_EQ(gf.events, std::vector<int>{kEventLeave});
}

TEST_F(GridTest, ASpecialKeyFunctionHandsKeysOnToTheGrid) {
    auto g = make_grid(3, 3);
    g->special_keys = [](Window& w, int k) {
        return k == key::right || k == key::down ? dynamic_cast<Grid&>(w).navigate(k) : 0;
    };
    g->set_cursor(kQty, 0); // shows "0"
    std::vector<std::pair<int, int>> seen;
    std::vector<int> text_cursor;
    auto note = [&] {
        seen.emplace_back(g->cursor_col(), g->cursor_row());
        text_cursor.push_back(g->current_field()->cursor);
    };
    display.key(key::right).then(note).key(key::right).then(note).key(key::down).then(note);
    display.key(key::esc);
    EXPECT_EQ(g->run(), 0);
    // Right moves past the text first, then to the next cell
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{kQty, 0}, {kRate, 0}, {kRate, 1}}));
    EXPECT_EQ(text_cursor, (std::vector<int>{1, 0, 0}));
}

TEST_F(GridTest, WithoutAParentEscReturnsZeroAndEnterAtTheEndItsField) {
    auto g = make_grid(3, 3);
    display.key(key::up).key(key::esc);
    EXPECT_EQ(g->run(), 0);
    g->set_cursor(kRate, 2);
    display.key(key::enter);
    EXPECT_EQ(g->run(), 2 * g->column_count() + kQty + 1);
    EXPECT_EQ(g->cursor_col(), kQty);
}

TEST_F(GridTest, EscDropsOnlyTheTypingOfTheCurrentCell) {
    GridForm gf = make_form(make_grid(3, 3));
    gf.grid->set_cursor(kQty, 0);
    display.type("55").key(key::down).type("66").key(key::esc);
    EXPECT_EQ(gf.form->run(), 0);
    EXPECT_EQ(gf.grid->long_value(kQty, 0), 55);
    EXPECT_EQ(gf.grid->long_value(kQty, 1), 1);
    EXPECT_EQ(gf.grid->cell_field(kQty, 1)->text, "1");
}

TEST_F(GridTest, AClickSelectsACell) {
    auto g = make_grid(20, 5);
    g->place(3, 4); // headings at rows 3 and 4, data rows 5 to 9
    g->set_cursor(kQty, 0);
    std::vector<std::pair<int, int>> seen;
    auto note = [&] { seen.emplace_back(g->cursor_col(), g->cursor_row()); };
    display.type("42").click(7, 4 + 19).then(note); // RATE of row 2; the typing is stored
    display.click(7, 4 + 10).then(note);            // a bar: nothing
    display.click(7, 4 + 25).then(note);            // where the hidden columns are: nothing
    display.click(3, 4 + 2).then(note);             // a heading: nothing
    display.click(9, 4 + 25).then(note);            // the down mark: one row down
    display.click(5, 4 + 25).then(note);            // the up mark: back
    display.click(5, 4 + 3).key(key::esc);          // NAME of row 0
    EXPECT_EQ(g->run(), 0);
    EXPECT_EQ(g->long_value(kQty, 0), 42);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{
                        {kRate, 2}, {kRate, 2}, {kRate, 2}, {kRate, 2}, {kRate, 2}, {kRate, 2}}));
    EXPECT_EQ(g->first_row(), 0);
    EXPECT_EQ(g->cursor_col(), kName);
    EXPECT_EQ(g->cursor_row(), 0);
}

TEST_F(GridTest, MarkClicksScrollAndTheCursorFollowsWhenItLeavesTheView) {
    auto g = make_grid(20, 5);
    g->place(3, 4);
    g->set_cursor(kQty, 0);
    display.click(9, 4 + 25).click(9, 4 + 25).key(key::esc);
    EXPECT_EQ(g->run(), 0);
    EXPECT_EQ(g->first_row(), 2);
    EXPECT_EQ(g->cursor_row(), 2);
    EXPECT_EQ(g->cursor_col(), kQty);
    expect_rows_whole(*g);
}

TEST_F(GridTest, AClickOutsideAnEmbeddedGridGoesToTheForm) {
    GridForm gf = make_form(make_grid(3, 3));
    // the form's content starts at (2, 2): the grid's data rows are screen rows 5 to 7, the
    // buttons below it row 8
    display.click(7, 3).then([&] {
        EXPECT_EQ(gf.grid->cursor_row(), 2);
        EXPECT_EQ(gf.grid->cursor_col(), kName);
    });
    display.click(8, 10);
    EXPECT_EQ(gf.form->run(), 3);
}

// ---- Golden screen

// The rectangle of a screen as text rows, then its attributes as hex pairs.
std::string cut(const Screen& s, int top, int left, int height, int width) {
    std::ostringstream out;
    for (int r = top; r < top + height; ++r) {
        std::string bytes;
        for (int c = left; c < left + width; ++c)
            bytes += static_cast<char>(s.at(r, c).ch);
        out << cp437_to_utf8(bytes) << "|\n";
    }
    for (int r = top; r < top + height; ++r) {
        static const char* hex = "0123456789ABCDEF";
        for (int c = left; c < left + width; ++c)
            out << hex[s.at(r, c).attr >> 4] << hex[s.at(r, c).attr & 15];
        out << "\n";
    }
    return out.str();
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares with tests/kit/grid_golden/NAME; ZOR_UPDATE_GOLDEN=1 writes the file instead.
void expect_golden(const std::string& name, const std::string& text) {
    const fs::path path = fs::path(ZOR_TEST_DATA) / "kit" / "grid_golden" / name;
    if (const char* update = std::getenv("ZOR_UPDATE_GOLDEN"); update && *update == '1') {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(text, read_file(path)) << name;
}

TEST_F(GridTest, GoldenSmallGrid) {
    auto g = make_grid(5, 3);
    g->attr = 0x70;
    g->field_attr = 0x30;
    g->selected_attr = 0x47;
    g->place(2, 4);
    g->set_cursor(kQty, 1);
    // on the first rows (a mark down), then scrolled to the end (a mark up), then with a row less
    // than the view holds
    display.capture().keys({key::down, key::down, key::down}).capture();
    display.then([&] {
        g->delete_row(0);
        g->delete_row(0);
        g->delete_row(0);
    });
    display.key(key::f(9)).capture().key(key::esc); // a key that does nothing shows the change
    EXPECT_EQ(g->run(), 0);
    ASSERT_EQ(display.captures.size(), 3u);
    std::string text;
    for (const Screen& s : display.captures)
        text += cut(s, 1, 3, 7, 30) + "\n";
    expect_golden("small_grid.txt", text);
}

} // namespace
} // namespace zor::kit
