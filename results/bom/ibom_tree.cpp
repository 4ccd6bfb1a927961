/*
 * Shows the trees of the live parts in a scrolling form inside a window and lets the user open a
 * part's component screen from its cell. compose_trees draws through ScreenTreeSink into a menu,
 * using Bom.list_line as the row and Bom.level_written to know which levels a line has filled.
 * mark_cells then colours the finished cells, and tree_window wraps the form with headings and
 * buttons. show_ibom_tree repeats the whole build whenever an edit asks for it.
 */
#include "results/bom/ibom_tree.h"

#include <cstring>
#include <memory>
#include <string>

#include "platform/kit/window.h"
#include "results/bom/bom_state.h"
#include "results/bom/ibom_layout.h"
#include "results/results_hooks.h"
#include "shell/base/button_codes.h"
#include "shell/base/form_keys.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr int kPartCellCode = 1;
constexpr int kNameLength = kNameSize - 1;
constexpr std::uint8_t kRuleAttr = 113;
constexpr std::uint8_t kBlinkAttr = 180, kBlinkSelectedAttr = 199;
constexpr std::uint8_t kBlankAttr = 113, kBlankSelectedAttr = 71;
constexpr int kTreeRow = 5;

// The field name carries the cell's kind: "blink" for a recurring root, "blank" for filler, empty
// for an ordinary part. mark_cells and cell_part both go by it.
kit::Field part_cell(std::string_view text, const char* name) {
    kit::Field f;
    f.cls = &kit::button_class;
    f.text = std::string(text.substr(0, kNameLength));
    f.length = kNameLength;
    f.width = kIbomNameWidth;
    f.code = kPartCellCode;
    f.name = name;
    return f;
}

class ScreenTreeSink : public IbomTreeSink {
  public:
    explicit ScreenTreeSink(kit::Menu& menu) : menu_(menu) {}

    void put_name(int level, Part& part, bool recurrence) override {
        if (recurrence) {
            // Marks the part as well as the screen: the root's own cell was added before the cycle
            // was met, so mark_cells can colour it only afterwards.
            part.ibom_cycle = 1;
            Bom.ibom_cycle_found = 1;
        }
        menu_.add_field(Bom.list_line, ibom_name_column(level),
                        part_cell(part.name, recurrence ? "blink" : ""));
        Bom.level_written[level] = 1;
    }
    void put_text(int col, std::string_view text) override {
        menu_.print(Bom.list_line, col, text);
    }
    void put_marker() override {
        menu_.print(Bom.list_line, ibom_name_column(kIbomLevels - 1) + kIbomNameWidth, "\xC4...");
    }
    void next_line() override {
        // The filler cells belong to the current line, so they are added before the line number
        // moves on.
        finish_ibom_line(menu_);
        ++Bom.list_line;
    }

  private:
    kit::Menu& menu_;
};

} // namespace

// Puts blank cells at the empty levels left of the deepest name. A line with a name only at level
// 2 (column 24) gets blanks at columns 0 and 12. They are 8 wide, so the bars at columns 10 and 22
// stay visible. A line without names gets none.
void finish_ibom_line(kit::Menu& menu) {
    int deepest = -1;
    for (int level = 0; level < kIbomLevels; ++level)
        if (Bom.level_written[level]) deepest = level;
    for (int level = 0; level < deepest; ++level)
        if (!Bom.level_written[level])
            menu.add_field(Bom.list_line, ibom_name_column(level),
                           part_cell(std::string(kIbomNameWidth, ' '), "blank"));
    // Cleared for the next line; a second call on the same line then adds nothing.
    for (int& w : Bom.level_written)
        w = 0;
}

void draw_ibom_subtree(Part& root, kit::Menu& menu) {
    ScreenTreeSink sink(menu);
    IbomTreeLayout(sink).draw_tree(root);
}

namespace {

const char* const kHeading[] = {
    "   PART   \xB3 COMPONENTS BY LEVELS ... ",
    "   NAME   \xB3  LEVEL 2     LEVEL 3     LEVEL 4     LEVEL 5  ",
};

// Iteration starts behind the list's head node, which is not treated as a part; null when there is
// no list.
Part* first_part() {
    return Model.parts ? Model.parts->next : nullptr;
}

// Every part's tree, two lines apart.
kit::Menu compose_trees() {
    kit::Menu menu;
    // Cleared once for the whole screen, not per tree, since mark_cells reads the flags after the
    // last tree is drawn.
    for (Part* p = first_part(); p; p = p->next)
        p->ibom_cycle = 0;
    Bom.list_line = 0;
    Bom.ibom_cycle_found = 0;
    for (int& w : Bom.level_written)
        w = 0;
    for (Part* p = first_part(); p; p = p->next) {
        if (!is_live_mark(p->mark)) continue;
        draw_ibom_subtree(*p, menu);
        // A tree without branches never calls next_line, so its only line is finished here. After
        // a branching tree the flags are already clear and this does nothing.
        finish_ibom_line(menu);
        Bom.list_line += 2;
    }
    return menu;
}

// Finds the part again by the cell's text. Null for a filler cell, for a field with another code
// and when the lookup yields the list's head.
Part* cell_part(const kit::Field& f) {
    if (f.code != kPartCellCode || f.name == "blank") return nullptr;
    char name[kNameSize] = {};
    std::snprintf(name, sizeof name, "%s", f.text.c_str());
    Part* p = find_part(name);
    return p == Model.parts ? nullptr : p;
}

// The blinking and blank cells get their own attributes; so does the first cell of a line that
// names a part met inside its own tree.
void mark_cells(kit::Menu& menu) {
    std::vector<int> first_of_row;
    for (int i = 0; i < static_cast<int>(menu.fields.size()); ++i) {
        kit::Field& f = menu.fields[static_cast<std::size_t>(i)];
        if (f.name == "blink") {
            f.attr = kBlinkAttr;
            f.selected_attr = kBlinkSelectedAttr;
        } else if (f.name == "blank") {
            f.attr = kBlankAttr;
            f.selected_attr = kBlankSelectedAttr;
        }
        // Grows to the highest row seen; -1 stands for a row without cells.
        if (f.row >= static_cast<int>(first_of_row.size()))
            first_of_row.resize(static_cast<std::size_t>(f.row) + 1, -1);
        int& first = first_of_row[static_cast<std::size_t>(f.row)];
        if (first < 0 || f.col < menu.fields[static_cast<std::size_t>(first)].col) first = i;
    }
    for (int i : first_of_row) {
        if (i < 0) continue;
        kit::Field& f = menu.fields[static_cast<std::size_t>(i)];
        Part* p = cell_part(f);
        // Below a tree's top line the leftmost cell is a filler and yields no part, so in effect
        // this colours the root's name at the top of its own tree.
        if (p && p->ibom_cycle == 1) {
            f.attr = kBlinkAttr;
            f.selected_attr = kBlinkSelectedAttr;
        }
    }
}

int tree_width() {
    return Layout.screen_columns - 20;
}

std::unique_ptr<kit::Window> tree_form(kit::Menu trees) {
    // Colours are set while the menu is still at hand; the next statement moves it into the
    // window.
    mark_cells(trees);
    auto form = std::make_unique<kit::Window>(std::move(trees));
    form->set_look(kit::Look{48, 112, 71, 0x34, kRuleAttr});
    form->frame = kit::Frame{kit::Border::marks_only, kRuleAttr, {}, false, true};
    form->mouse = kit::MouseMode::standard;
    form->special_keys = [](kit::Window& w, int k) { return form_navigation_keys(w, k); };
    form->set_size(Layout.page_lines, tree_width());
    return form;
}

// Hands the form to the window's menu and returns a plain pointer to it in form_out, for reading
// the picked cell. That pointer must not be used once the window is gone.
std::unique_ptr<kit::Window> tree_window(kit::Window*& form_out) {
    auto form = tree_form(compose_trees());
    form_out = form.get();
    const int width = tree_width();
    const int rows = form->height();
    kit::Menu menu;
    menu.rule(0, 0, width);
    menu.print(1, 0, kHeading[0]);
    menu.print(2, 0, kHeading[1]);
    menu.rule(3, 0, width);
    menu.add_window(kTreeRow, 0, std::move(form), "tree");
    // With a form 15 lines high the tree fills rows 5 to 19, this rule is row 21 and the buttons
    // are row 22, which makes the window 23 lines high.
    menu.rule(rows + 6, 0, width, kRuleAttr);
    const bool during_run = Program.run.run_in_progress == 1;
    if (during_run) {
        menu.add_button(rows + 7, 0, "< Restart Run >", kButtonRestartRun, "restart");
        menu.add_button(rows + 7, 17, "< Cancel Run >", kButtonCancel, "cancel");
    } else {
        menu.add_button(rows + 7, 0, "<     Close    >", kButtonClose, "close");
    }
    auto window = std::make_unique<kit::Window>(std::move(menu));
    window->set_look(kit::Look{48, 112, 71, 0x34, kRuleAttr});
    window->frame =
        kit::Frame{kit::Border::single, kRuleAttr, "INDENTED BILL OF MATERIALS TREE", false, false};
    window->mouse = kit::MouseMode::standard;
    window->special_keys = [](kit::Window& w, int k) { return form_navigation_keys(w, k); };
    window->set_size(rows + 8, width);
    window->place(2, 1);
    // Must name a button added above, and which ones exist depends on whether a run is in
    // progress.
    window->goto_field(std::string_view(during_run ? "restart" : "close"));
    window->paint(true);
    return window;
}

// Opens the component screen of a picked part; true when the tree must be built again.
bool edit_picked_part(kit::Window& form) {
    const kit::Field* f = form.current_field();
    Part* p = f ? cell_part(*f) : nullptr;
    if (!p || !ResultsShell.edit_components) return false;
    return ResultsShell.edit_components(p);
}

enum class TreeEnd { leave, rebuild };

TreeEnd run_tree_window(kit::Window& window, kit::Window& form) {
    for (;;) {
        const int code = window.run();
        switch (code) {
        case kPartCellCode:
            // The cells were composed from the old component lists, so a change cannot be shown by
            // repainting alone.
            if (edit_picked_part(form)) return TreeEnd::rebuild;
            window.paint(true);
            break;
        // Leaves run_status untouched, unlike the two run buttons, which store their code there
        // for the run to read.
        case kButtonClose:
            return TreeEnd::leave;
        case kButtonRestartRun:
            Program.run.run_status = kButtonRestartRun;
            return TreeEnd::leave;
        case kButtonCancel:
            Program.run.run_status = kButtonCancel;
            return TreeEnd::leave;
        case kButtonEsc:
            Program.run.run_status = kButtonCancel;
            if (confirm_leave_screen() == 1) return TreeEnd::leave;
            break;
        default:
            break;
        }
    }
}

} // namespace

// Each round builds a new window from the current model, so the memory check and the cycle message
// are repeated after an edit.
void show_ibom_tree() {
    if (count_parts() == 0) {
        show_message("No part has been added yet");
        return;
    }
    for (;;) {
        if (!memory_ok()) return;
        kit::Window* form = nullptr;
        auto window = tree_window(form);
        // Set while tree_window composes the trees, so it is tested only after that call.
        if (Bom.ibom_cycle_found == 1)
            show_message("ERROR: #(57) \n One or more Parts is\na Component of itself.\nThese "
                         "names are flashing.\n");
        const TreeEnd end = run_tree_window(*window, *form);
        // Destroys the old window, and the form with it, before another is built.
        window.reset();
        if (end == TreeEnd::leave) return;
    }
}

} // namespace zor
