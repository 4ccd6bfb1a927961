/*
 * Runs the grid screens that a DataScreen describes, from the empty-list prompt to the write-back.
 * run_data_screen builds the grid and its form, offers Add when the list is empty, fills the rows
 * and enters button_loop, which sorts each code from form.run into close, pick list, cancel, the
 * screen's own button or a row command. The key hooks of grid and form reach that loop through
 * Screens.choose_list_request: while it is set they make the form leave, so that the loop can
 * serve it. Every way out of run_data_screen returns Program.run.run_status.
 */
#include "shell/screens/data_screen.h"

#include <algorithm>
#include <cstring>

#include "core/model/run_state.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "shell/base/button_codes.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"
#include "shell/general_dialogs.h"
#include "shell/menu.h"
#include "shell/screens/row_commands.h"
#include "shell/screens/screen_fields.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

constexpr std::uint8_t kFieldAttr = 48, kWindowAttr = 112, kSelectedAttr = 71, kBorderAttr = 113;

const kit::Look kGridLook{kWindowAttr, kFieldAttr, kSelectedAttr, 0x34, kBorderAttr};

struct ButtonSpec {
    const char* label;
    int code;
};

// The row buttons of each kind, one table for the six screens.
struct RowButtons {
    int kind;
    // Kinds with fewer than four buttons leave the remaining slots zeroed, and the null label
    // there stops put_buttons.
    ButtonSpec buttons[4];
};
// The codes travel through button_loop to data_screen_row_command together with the screen kind,
// so 1002 can stand under Add on one screen and under Insert on another.
const RowButtons kRowButtons[] = {
    {kScreenLabor,
     {{"<  Add  >", 1002}, {"<Delete>", 1003}, {"< Copy >", 1004}, {"<Rename>", 1005}}},
    {kScreenEquipment,
     {{"<  Add  >", 1002}, {"<Delete>", 1003}, {"< Copy >", 1004}, {"<Rename>", 1005}}},
    {kScreenParts,
     {{"<  Add  >", 1002}, {"<Delete>", 1003}, {"< Copy >", 1004}, {"<Rename>", 1005}}},
    {kScreenOperations, {{"<Add Alt. Equip>", 1002}, {"<Delete Alt. Equip>", 1003}}},
    {kScreenRouting, {{"<Delete>", 1003}, {"<Insert>", 1002}, {"<Rename>", 1005}}},
    {kScreenComponents, {{"<Add Components>", 1002}, {"<Delete Components>", 1003}}},
};

constexpr int kButtonGap = 3;

// Buttons from `col`, each `gap` blanks after the one before; the index of the first.
int put_buttons(kit::Menu& menu, int row, int col, const ButtonSpec* buttons, int count,
                const char* first_name) {
    // Stays -1 when no button is placed.
    int first = -1;
    for (int i = 0; i < count && buttons[i].label; ++i) {
        int f = menu.add_button(row, col, buttons[i].label, buttons[i].code,
                                i == 0 && first_name ? first_name : "");
        if (first < 0) first = f;
        // From column 1, "<  Add  >" is 9 characters wide, so the next button starts at 1 + 9 + 3
        // = 13, and after the 8 of "<Delete>" the third starts at 24.
        col += static_cast<int>(std::strlen(buttons[i].label)) + kButtonGap;
    }
    return first;
}

void put_bottom_bar(kit::Menu& menu, int row, int kind) {
    // During a run the bar offers only Restart and Cancel Run, except on the routing screen when
    // the error column is 3, which keeps its ordinary bar. Whichever bar is chosen, its first
    // button is named "close", because add_list_buttons puts the cursor on the field of that name.
    if (Program.run.run_in_progress && !(kind == kScreenRouting && Run.error_column == 3)) {
        const ButtonSpec bar[] = {{"< Restart Run >", 1036}, {"< Cancel Run >", 1007}};
        put_buttons(menu, row, 1, bar, 2, "close");
        return;
    }
    if (kind == kScreenRouting) {
        const ButtonSpec bar[] = {
            {"<Close>", 1030}, {"<Cancel Edits>", 1001}, {"<Operation Assignments>", 1016}};
        put_buttons(menu, row, 1, bar, 3, "close");
        // Renames the button added last, Operation Assignments, so that it can be found by name;
        // this must directly follow put_buttons.
        menu.fields.back().name = "oper";
        return;
    }
    if (kind == kScreenComponents && !Program.whatif_mode) {
        const ButtonSpec bar[] = {
            {"<Close>", 1030}, {"<Cancel Edits>", 1001}, {"<Add New Part>", 1037}};
        put_buttons(menu, row, 1, bar, 3, "close");
        return;
    }
    const ButtonSpec bar[] = {{"<     Close    >", 1030}, {"< Cancel Edits >", 1001}};
    put_buttons(menu, row, 1, bar, 2, "close");
}

bool list_has_records(int kind) {
    switch (kind) {
    case kScreenLabor:
        return count_labor_groups() > 0;
    case kScreenEquipment:
        return count_equipment_groups() > 0;
    case kScreenParts:
        return count_parts() > 0;
    case kScreenComponents:
        return Screens.edited_part && count_components(Screens.edited_part) > 0;
    // The operations and routing screens count as filled, so they never show the empty-list
    // prompt.
    default:
        return true;
    }
}

const char* kind_word(int kind) {
    switch (kind) {
    case kScreenLabor:
        return "LABOR";
    case kScreenEquipment:
        return "EQUIPMENT";
    default:
        return "PART";
    }
}

// Commits each list whose bit is set in `lists`. button_loop needs it after Delete All, because
// that path leaves the form without going through screen.close.
void commit_lists(int lists) {
    if ((lists & kListComponents) && Screens.edited_part)
        purge_components(Screens.edited_part, kPurgeCommit);
    if (lists & kListLabor) purge_labor_groups(kPurgeCommit);
    if (lists & kListEquipment) purge_equipment_groups(kPurgeCommit);
    if (lists & kListParts) purge_parts(kPurgeCommit);
}

// The keys on which grid_field_keys validates a resource name before it lets the grid act; other
// keys pass without that check.
bool is_list_key(int key) {
    switch (key) {
    case kit::key::esc:
    case kit::key::up:
    case kit::key::enter:
    case kit::key::down:
    case kit::key::tab:
    case kit::key::shift_tab:
    case kit::key::pgup:
    case kit::key::pgdn:
        return true;
    default:
        return key >= 0x4604 && key <= 0x4609;
    }
}

// The pick list a cell asked for; the chosen name lands in the cell under the cursor.
void serve_pick_list(kit::Grid& grid) {
    // The key hooks post this key to get out of the form. It has served its purpose here and must
    // not reach the pick list as input.
    if (kit::desktop.has_pending_key && kit::desktop.pending_key == kit::kChooseListKey)
        kit::clear_pending_key();
    // In a what-if case the rows keep their operation names.
    const bool refused =
        Program.whatif_mode && std::strcmp(Screens.choose_list_kind, "listoper") == 0;
    if (!refused && pick_name_from_list(Screens.choose_list_kind, Screens.choose_list_name) == 1 &&
        grid.cursor_row() >= 0)
        grid.set_text(grid.cursor_col(), grid.cursor_row(), Screens.choose_list_name);
    // Reload and reset happen even when the list was refused or left without a choice. With the
    // request still set, the key hooks would leave the form again at the next key and the loop
    // would come straight back here.
    grid.reload_rows();
    Screens.choose_list_request = 0;
}

// Tells run_data_screen whether to finish (closed) or to build grid and form anew (rebuild).
enum class LoopEnd { closed, rebuild };

// The three list screens and the component screen: the empty-list prompt, Delete All's rebuild
// and the empty-grid question.
bool is_list_kind(int kind) {
    // Relies on the order of the kinds: everything up to kScreenParts is a list screen.
    return kind <= kScreenParts || kind == kScreenComponents;
}

// Close and Restart Run: the screen's own checks, capture, commit and write back.
bool close_screen(const DataScreen& screen, kit::Window& form, int code) {
    // run_data_screen returns run_status, so this is how its caller learns of a restart; a plain
    // Close leaves the status as it was.
    if (code == kButtonRestartRun) Program.run.run_status = kButtonRestartRun;
    // A screen can refuse to close by returning false; the form then stays open with
    // open_edit_lists unchanged, and button_loop runs it again.
    if (!screen.close(screen_grid(form))) return false;
    Screens.open_edit_lists = 0;
    form.close();
    return true;
}

LoopEnd button_loop(const DataScreen& screen, kit::Window& form) {
    kit::Grid& grid = screen_grid(form);
    for (;;) {
        const int code = form.run();
        if (code == kButtonClose || code == kButtonRestartRun) {
            if (close_screen(screen, form, code)) return LoopEnd::closed;
            continue;
        }
        // Tested before the cancel and row codes, because the form was left here only to serve the
        // list and its code is no button press to act on.
        if (Screens.choose_list_request) {
            serve_pick_list(grid);
            continue;
        }
        if (code == kButtonCancel || code == kButtonEsc || code == kButtonCancelEdits) {
            Program.run.run_status = kButtonCancel;
            // kButtonCancel leaves without a question, while Esc and Cancel Edits each ask first;
            // a zero answer returns to the form with the edits intact.
            const int yes = code == kButtonCancel ? 1
                            : code == kButtonEsc  ? confirm_leave_screen()
                                                  : confirm_cancel_edits();
            if (!yes) continue;
            screen.cancel();
            Screens.open_edit_lists = 0;
            form.close();
            return LoopEnd::closed;
        }
        if (screen.button) {
            const int own = screen.button(form, code);
            // kOwnButtonEnded leaves at once, with neither close nor cancel called here.
            // kOwnButtonDone returns to the form, and any other result falls through to the row
            // commands.
            if (own == kOwnButtonEnded) return LoopEnd::closed;
            if (own == kOwnButtonDone) continue;
        }
        // Cleared before each command, so that a set flag below can only come from the command
        // just run.
        Screens.delete_all_done = 0;
        // From kScreenOperations upwards a screen edits the data of one part, and the row command
        // gets that part's name; the list screens pass an empty one.
        const bool one_part = screen.kind >= kScreenOperations && Screens.edited_part;
        data_screen_row_command(grid, code, screen.kind, one_part ? Screens.edited_part->name : "");
        form.paint();
        if (!is_list_kind(screen.kind)) continue;
        if (Screens.delete_all_done) {
            show_recalc_needed();
            commit_lists(screen.lists);
            Screens.open_edit_lists = 0;
            form.close();
            return LoopEnd::rebuild;
        }
        // Asks only after a row command from Add to Rename has left no named row, for instance
        // after the last one was deleted. Yes takes the ordinary close path; No, or a refused
        // close, keeps the form open.
        if (grid.row_count() <= 1 && row_name(grid, 0).empty() &&
            (code >= kButtonAdd && code <= kButtonRename)) {
            if (ask_yes_no(screen.empty_title, screen.empty_message, screen.empty_second)) {
                if (close_screen(screen, form, kButtonClose)) return LoopEnd::closed;
            }
        }
    }
}

} // namespace

kit::Grid& screen_grid(kit::Window& form) {
    // The cast holds only for forms made by add_list_buttons, which adds the grid first and so
    // makes it field 0. The reference lasts as long as the form.
    return static_cast<kit::Grid&>(*form.field(0).embedded);
}

std::string row_name(const kit::Grid& grid, int row) {
    return row_cell_name(grid, 0, row);
}

std::string row_cell_name(const kit::Grid& grid, int col, int row) {
    char name[kNameSize] = {};
    std::string_view text = grid.text(col, row);
    // Copies at most kNameSize - 1 characters into a zeroed buffer, so the text is always
    // terminated for name_clean; a longer cell text is cut.
    text.copy(name, std::min<std::size_t>(text.size(), kNameSize - 1));
    name_clean(name);
    return name;
}

// Takes the column bars from Layout.column_layout up to its first zero, so the caller must set the
// layout beforehand. Returns null when memory_ok fails, which makes run_data_screen give up.
std::unique_ptr<kit::Grid> create_list_grid(kit::Menu headings,
                                            std::vector<kit::GridColumn> columns, int rows) {
    std::vector<int> bars;
    for (int i = 0; i < kColumnLayoutSize && Layout.column_layout[i]; ++i)
        bars.push_back(Layout.column_layout[i]);
    auto grid = std::make_unique<kit::Grid>(std::move(headings), std::move(columns), rows, bars);
    grid->set_look(kGridLook);
    grid->special_keys = grid_field_keys;
    Screens.grid_page_rows = rows;
    if (!memory_ok()) return nullptr;
    return grid;
}

std::unique_ptr<kit::Window> add_list_buttons(const char* title, std::unique_ptr<kit::Grid> grid,
                                              int row, int kind) {
    kit::Menu menu;
    // Read before the grid is moved into the menu, since the pointer is empty afterwards.
    const int width = grid->outer_width();
    menu.add_window(0, 0, std::move(grid), "grid");
    // The row buttons are left out in a what-if case and during a run. Below the grid come the
    // rule at row + 1, these buttons at row + 2 and the bottom bar at row + 3, hence the form
    // height of row + 4.
    if (!Program.whatif_mode && !Program.run.run_in_progress)
        for (const RowButtons& r : kRowButtons)
            if (r.kind == kind) put_buttons(menu, row + 2, 1, r.buttons, 4, nullptr);
    put_bottom_bar(menu, row + 3, kind);
    // a narrowed grid is narrower than its buttons; the rule spans the form
    const int form_width = std::max(width, menu.columns());
    menu.rule(row + 1, 0, form_width, kBorderAttr);
    auto form = std::make_unique<kit::Window>(std::move(menu));
    form->set_look(kGridLook);
    form->frame = kit::Frame{kit::Border::single, kBorderAttr, title, true, false};
    form->place(2, 1);
    form->set_size(row + 4, form_width);
    form->special_keys = pending_choose_list_keys;
    form->goto_field(std::string_view("close"));
    if (!memory_ok()) return nullptr;
    return form;
}

// Returns kButtonGo without a prompt when there are records, otherwise kButtonAdd or
// kButtonCancel. Every answer but Add, Esc included, counts as Cancel.
int offer_add_when_empty(int kind) {
    if (list_has_records(kind)) return kButtonGo;
    kit::Menu menu;
    std::string text;
    if (kind == kScreenComponents) {
        text = "\n No Components for this Part \n Have Been Defined in Model. \n\n"
               " Please < Add > Components \n or < Cancel > if this Part has no Components.\n\n";
    } else {
        char buf[200];
        std::snprintf(buf, sizeof buf, "\n No %s Defined in Model \n\n Please Add %s \n\n",
                      kind_word(kind), kind_word(kind));
        text = buf;
    }
    menu.print(0, 1, text);
    const int row = menu.rows() + 1;
    const int add = menu.add_button(row, 2, "< Add >", kButtonAdd, "add");
    menu.add_button(row, 12, "< Cancel >", kButtonCancel, "cancel");
    kit::Window prompt(std::move(menu));
    prompt.set_look(kit::Look{23, 48, 71, 0x34, 23});
    prompt.frame.style = kit::Border::single;
    prompt.centre();
    prompt.goto_field(add);
    const int answer = prompt.run();
    prompt.close();
    return answer == kButtonAdd ? kButtonAdd : kButtonCancel;
}

int grid_field_keys(kit::Window& window, int key) {
    auto& grid = static_cast<kit::Grid&>(window);
    // With a request pending the key is dropped: the posted key and the leave event carry control
    // out of the grid and on to button_loop.
    if (Screens.choose_list_request) {
        kit::post_key(kit::kChooseListKey);
        grid.leave(kit::kEventLeave);
        return 1;
    }
    kit::Field* f = grid.cursor_row() >= 0 ? grid.current_field() : nullptr;
    const std::string name = f ? f->name : "";
    // Keys outside 1 to 255 become 0, so they cannot match '?' or '/'.
    const int ch = key > 0 && key < 256 ? key : 0;
    // The first letter of the field name selects the treatment: 'l' cells have a pick list, 'n'
    // cells a range help. Without a current field the name is empty and the key goes straight to
    // navigation.
    if (!name.empty() && name[0] == 'l') {
        if (ch == '?' || ch == '/' || key == kit::kChooseListKey) {
            raise_pick_list_request(grid, name, "");
            return 1;
        }
        // A rejected name keeps the cursor in the cell. The exit set on the parent makes form.run
        // return, and button_loop then serves a pick list if one has been requested.
        if (is_list_key(key) && !validate_resource_name(grid, name, f->text)) {
            if (grid.parent()) grid.parent()->set_exit(kit::kEventLeave);
            return 1;
        }
    }
    // Unlike in the 'l' cells, the key is not used up here and still goes on to navigate.
    if (!name.empty() && name[0] == 'n' && (ch == '?' || ch == '/'))
        show_message(range_help_text(f->values).c_str());
    return grid.navigate(key);
}

int pending_choose_list_keys(kit::Window& form, int key) {
    (void)key;
    // Zero lets the form handle the key itself; only a pending request takes it over and ends
    // form.run.
    if (!Screens.choose_list_request) return 0;
    kit::post_key(kit::kChooseListKey);
    form.set_exit(kit::kEventLeave);
    return 1;
}

int run_data_screen(const DataScreen& screen) {
    for (;;) {
        auto grid = screen.build_grid();
        if (!grid) return Program.run.run_status;
        // The component form is one line shorter and stands to the right. On 80 columns a form 30
        // wide starts at min(39, 50) = 39, and one 50 wide at min(39, 30) = 30.
        const bool beside_tree = screen.kind == kScreenComponents;
        auto form = add_list_buttons(screen.title, std::move(grid),
                                     Layout.page_lines + (beside_tree ? 3 : 4), screen.kind);
        if (!form) return Program.run.run_status;
        // beside the tree, but never past the screen's right edge (its buttons are wider)
        if (beside_tree)
            form->place(2, std::min(Layout.screen_columns - 41,
                                    Layout.screen_columns - form->outer_width()));
        const int offer = offer_add_when_empty(screen.kind);
        if (offer == kButtonCancel) return Program.run.run_status;
        // A what-if case has no row buttons, so there would be no Add to press; the screen's
        // refusal is shown instead.
        if (offer == kButtonAdd && Program.whatif_mode) {
            show_message(screen.whatif_refusal);
            return Program.run.run_status;
        }
        kit::Grid& g = screen_grid(*form);
        if (offer == kButtonAdd) {
            // The first button is the screen's Add outside a run: the screen opens pressing it.
            if (!Program.run.run_in_progress) {
                // Starts at 1 because field 0 is the grid. The posted Enter presses Add as soon as
                // button_loop runs the form.
                for (int i = 1; i < form->field_count(); ++i)
                    if (form->field(i).code == kButtonAdd) {
                        form->goto_field(i);
                        kit::post_key(kit::key::enter);
                        break;
                    }
            }
        } else {
            screen.fill(g);
            g.scroll_to_top();
            g.set_cursor(0, 0);
            if (screen.position) screen.position(*form);
        }
        if (!memory_ok()) return Program.run.run_status;
        // Names the lists under edit while the form is open; the close, cancel and Delete All
        // paths in button_loop set it back to 0.
        Screens.open_edit_lists = screen.lists;
        form->paint(true);
        // Drops a request left from earlier, which would otherwise open a pick list at the first
        // key.
        Screens.choose_list_request = 0;
        // Delete All comes back here for a fresh grid and form, and the empty-list prompt then
        // appears if no records remain. after_close follows a cancel as well as a close.
        if (button_loop(screen, *form) == LoopEnd::rebuild) continue;
        if (screen.after_close) screen.after_close();
        return Program.run.run_status;
    }
}

// GridCapture takes row before column, while the grid's own calls take column first; each accessor
// here swaps them.
std::string GridCapture::text(int row, int col) const {
    return std::string(grid_.text(col, row));
}

// Reads the cell by its column type, then narrows to float. Whole numbers above 16,777,216 may be
// rounded: 16,777,217 comes back as 16,777,216.
float GridCapture::real(int row, int col) const {
    switch (grid_.column(col).type) {
    case kit::CellType::int32:
        return static_cast<float>(grid_.long_value(col, row));
    case kit::CellType::float64:
        return static_cast<float>(grid_.precise(col, row));
    default:
        return grid_.real(col, row);
    }
}

int GridCapture::whole(int row, int col) const {
    // Integer cells bypass float and stay exact. Other cells lose their fraction, so 2.9 gives 2.
    if (grid_.column(col).type == kit::CellType::int32) return grid_.long_value(col, row);
    return static_cast<int>(real(row, col));
}

double GridCapture::precise(int row, int col) const {
    // Only float64 cells keep full precision; the other types pass through real() and have float
    // accuracy at best.
    if (grid_.column(col).type == kit::CellType::float64) return grid_.precise(col, row);
    return static_cast<double>(real(row, col));
}

} // namespace zor
