/*
 * Offers a pop-up name picker and carries out the Add, Delete, Copy and Rename row commands of the
 * data screens. A row command runs as a loop: a dialog fills the name buffers, the command is
 * applied, the grid is redrawn and the dialog asks again until it is left. Labor, equipment and
 * part commands call the model first and touch the grid only once it accepts. Component and
 * assignment commands change grid rows alone, while routing does both. The picker writes into the
 * caller's name buffer and may create a labor or equipment group on the way.
 */
#include "shell/screens/row_commands.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/files/record_names.h"
#include "core/model/model.h"
#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/field_classes.h"
#include "shell/base/form_keys.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/name_dialogs.h"
#include "shell/screens/operation_dialogs.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

// ---- The picker

struct PickerList {
    const char* kind;
    const char* title;
};
constexpr PickerList kPickerLists[] = {
    {"listlabor", "Labor List"},
    {"listequip", "Equipment List"},
    {"listoper", "Operation List"},
};

// Starts at head->next because the list head is a placeholder, not a record. A null head gives no
// names, and records whose mark is not live are left out.
template <class Record> void live_names(Record* head, std::vector<std::string>& out) {
    for (Record* r = head ? head->next : nullptr; r; r = r->next)
        if (is_live_mark(r->mark)) out.emplace_back(r->name);
}

std::vector<std::string> picker_names(std::string_view kind) {
    std::vector<std::string> names;
    if (kind == "listlabor") live_names(Model.labor_groups, names);
    if (kind == "listequip") live_names(Model.equipment_groups, names);
    if (kind == "listoper" && Screens.edited_part) {
        // Operations are offered from STOCK onward, STOCK included. With DOCK, STOCK, CUT, SCRAP
        // in the list, DOCK is left out. Without a STOCK row the list stays empty.
        bool from_stock = false;
        for (OpAssignment* op = Screens.edited_part->ops; op; op = op->next) {
            if (compare_names(op->name, "STOCK") == 0) from_stock = true;
            if (from_stock && is_live_mark(op->mark)) names.emplace_back(op->name);
        }
    }
    return names;
}

bool names_hold(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (compare_names(n.c_str(), name) == 0) return true;
    return false;
}

// The picker's <Add>: a new group (labor or equipment), nothing for operations. 0 when refused.
int add_from_picker(std::string_view kind, const std::vector<std::string>& names, char* name) {
    // The buffer is edited in place by the picker's text field, so it is terminated and cleaned
    // before it is compared with anything. A name that cleans down to nothing is refused without a
    // message.
    name[kNameSize - 1] = '\0';
    name_clean(name);
    if (!name[0]) return 0;
    if (names_hold(names, name)) {
        format_message("Name \"%s\" already exists.", name);
        show_message(message_buffer);
        return 0;
    }
    // For operations the typed name is just handed back; no model record is made here.
    if (kind == "listoper") return 1;
    const bool labor = kind == "listlabor";
    if (!check_record_name(labor ? "LABOR" : "EQUIPMENT", name)) return 0;
    if (labor) {
        // When the model refuses the group, the name is emptied, so the picker stays open with a
        // blank field.
        if (!add_labor_group(name, kMarkAdded, "")) {
            name[0] = '\0';
            return 0;
        }
        Screens.labor_added_in_picker = 1;
        // The bit is added only when some list is already flagged; a value of zero stays zero.
        if (Screens.open_edit_lists) Screens.open_edit_lists |= kListLabor;
    } else {
        if (!add_equipment_group(name, "", kMarkAdded, "")) {
            name[0] = '\0';
            return 0;
        }
        Screens.equipment_added_in_picker = 1;
        if (Screens.open_edit_lists) Screens.open_edit_lists |= kListEquipment;
    }
    return 1;
}

// ---- Row commands

// The values of a new row of each kind, by column: names and texts empty, numbers as given.
struct NewRow {
    int kind;
    // Indexed by grid column. Entries under text columns are ignored, and the ones not listed are
    // 0, as in the labor row, which gives seven of the nine.
    float values[9];
};
constexpr NewRow kNewRows[] = {
    {kScreenLabor, {0, 1, 0, 0, 1, 1, 1}},
    {kScreenEquipment, {0, 1, 1, 0, 0, 0, 1, 1, 1}},
    {kScreenParts, {0, 0, 1, -1, 1, 1}},
};

void fill_new_row(kit::Grid& grid, int kind, int row, const char* name) {
    for (const NewRow& n : kNewRows) {
        if (n.kind != kind) continue;
        // The column's type picks the setter, so the same float table serves integer and real
        // columns. For a new part, column 3 gets -1 and, if it is an integer column, the value is
        // cast first. Column 0 takes the name when it is text; pointer cells and columns past the
        // ninth keep what they hold.
        for (int c = 0; c < grid.column_count() && c < 9; ++c) {
            switch (grid.column(c).type) {
            case kit::CellType::text:
                grid.set_text(c, row, c == 0 ? name : "");
                break;
            case kit::CellType::int32:
                grid.set_long(c, row, static_cast<std::int32_t>(n.values[c]));
                break;
            case kit::CellType::float32:
                grid.set_real(c, row, n.values[c]);
                break;
            case kit::CellType::float64:
                grid.set_precise(c, row, n.values[c]);
                break;
            case kit::CellType::pointer:
                break;
            }
        }
    }
}

// The row after `s` that a new record takes: the single blank row, else a row inserted.
int new_row_after(kit::Grid& grid, int s) {
    // A lone row without a name is the filler that delete_grid_row leaves behind, so it is reused;
    // inserting beside it would keep an empty record in the list. Otherwise, with s = 2, the new
    // row goes in at 3 and 3 is returned.
    if (grid.row_count() == 1 && row_name(grid, 0).empty()) return 0;
    if (grid.row_count() == 0) {
        grid.append_row();
        return 0;
    }
    grid.insert_row(s + 1);
    return s + 1;
}

// Deleting the last row leaves one blank row, so that the screen can ask to close.
void delete_grid_row(kit::Grid& grid, int s) {
    if (grid.row_count() <= 1)
        grid.blank_row(s);
    else
        grid.delete_row(s);
}

// Every kind other than labor and equipment is treated as a part here and in the three functions
// below, so callers must send operation, routing and component screens elsewhere.
bool model_add(int kind, char* name, const char* after) {
    switch (kind) {
    case kScreenLabor:
        return add_labor_group(name, kMarkAdded, after) != nullptr;
    case kScreenEquipment:
        return add_equipment_group(name, "", kMarkAdded, after) != nullptr;
    default:
        return add_part(name, kMarkAdded, after) != nullptr;
    }
}

bool model_copy(int kind, char* old_name, char* new_name) {
    switch (kind) {
    case kScreenLabor:
        return copy_labor_group(old_name, new_name, kMarkAdded) != nullptr;
    case kScreenEquipment:
        return copy_equipment_group(old_name, new_name, kMarkAdded) != nullptr;
    default:
        return copy_part(old_name, new_name, kMarkAdded) != nullptr;
    }
}

bool model_delete(int kind, char* name) {
    switch (kind) {
    case kScreenLabor:
        return delete_labor_group(name, kMarkDeleted) != 0;
    case kScreenEquipment:
        return delete_equipment_group(name, kMarkDeleted) != 0;
    default:
        return delete_part(name, kMarkDeleted) != 0;
    }
}

bool model_rename(int kind, char* old_name, const char* new_name) {
    switch (kind) {
    case kScreenLabor:
        return rename_labor_group(old_name, new_name, true) != nullptr;
    case kScreenEquipment:
        return rename_equipment_group(old_name, new_name, true) != nullptr;
    default:
        return rename_part(old_name, new_name, true) != nullptr;
    }
}

bool list_command(kit::Grid& grid, int code, int kind, int s, char* old_name, char* new_name,
                  char* after) {
    switch (code) {
    case kButtonAdd: {
        // The model call comes first in all four cases: if it fails, the function returns before
        // the grid is touched and both still agree.
        if (!model_add(kind, new_name, after)) return false;
        fill_new_row(grid, kind, new_row_after(grid, s), new_name);
        return true;
    }
    case kButtonCopy:
        if (!model_copy(kind, old_name, new_name)) return false;
        // Inserting below s leaves the source row at index s, so it can be copied into s + 1. Only
        // the name then differs from the original.
        grid.insert_row(s + 1);
        grid.copy_row(s, s + 1);
        grid.set_text(0, s + 1, new_name);
        return true;
    case kButtonDelete:
        if (!model_delete(kind, old_name)) return false;
        delete_grid_row(grid, s);
        return true;
    default:
        if (!model_rename(kind, old_name, new_name)) return false;
        grid.set_text(0, s, new_name);
        return true;
    }
}

// The row after the run of rows from `s` on whose first column holds `op`.
int after_run_of(const kit::Grid& grid, int s, const std::string& op) {
    // An s of -1, from an empty grid, counts as 0. With rows DOCK, STOCK, STOCK, CUT and s = 1, a
    // search for STOCK returns 3. If row s holds another name, s itself is returned.
    int at = s < 0 ? 0 : s;
    while (at < grid.row_count() && row_name(grid, at) == op)
        ++at;
    return at;
}

void routing_row(kit::Grid& grid, int at, const char* from, const char* to, double pct) {
    grid.insert_row(at);
    // Column 0 is the operation left, column 1 the one routed to and column 2 the percentage.
    // Column 3 repeats the destination, so any code that changes column 1 must change column 3
    // with it.
    grid.set_text(0, at, from);
    grid.set_text(1, at, to);
    grid.set_precise(2, at, pct);
    grid.set_text(3, at, to);
    grid.set_long(4, at, -1);
    grid.set_long(5, at, -1);
}

bool leaves(const kit::Grid& grid, const std::string& op) {
    for (int r = 0; r < grid.row_count(); ++r)
        if (row_name(grid, r) == op) return true;
    return false;
}

void refuse_command(const char* pattern, const char* old_name, const char* new_name) {
    format_message(pattern, old_name, new_name);
    show_message(message_buffer);
}

// Assignments and routing. false when a model call failed.
bool operation_command(kit::Grid& grid, int code, int kind, Part* part, int s, char* op,
                       char* new_op, char* partner, char* after) {
    if (kind == kScreenOperations) {
        if (code == kButtonAdd) {
            // The new row repeats the operation's name and goes below its existing rows, which
            // keeps the rows of one operation together. The model is not called on this screen.
            const int at = after_run_of(grid, s, op);
            grid.insert_row(at);
            grid.set_text(0, at, op);
        } else if (code == kButtonDelete) {
            grid.delete_row(s);
        } else {
            refuse_command(
                code == kButtonCopy
                    ? "INTERNAL ERROR: #(64b) \nShould not do COPY with OPERATIONS.\n "
                      "OLD NAME %s NEW NAME %s"
                    : "INTERNAL ERROR: #(64c) \n Should not do RENAME with OPERATIONS.\n "
                      "OLD NAME %s NEW NAME %s",
                op, new_op);
        }
        return true;
    }
    // As a std::string the name is compared by content; comparing the char buffers with == would
    // compare addresses.
    const std::string selected = op;
    switch (code) {
    case kButtonAdd: {
        // Adding the operation's own name means one more route out of it: a row with no
        // destination and 0 percent, and no new operation in the model.
        if (selected == new_op) {
            routing_row(grid, after_run_of(grid, s, selected), op, "", 0.0);
            return true;
        }
        if (!add_operation_row(new_op, " ", part, kMarkAdded, after)) return false;
        const std::string to = partner;
        // The new operation is spliced into the selected route. If CUT to PAINT at 60 is selected,
        // DRILL is new and the partner is PAINT, row s becomes CUT to DRILL, still at 60, and a
        // row DRILL to PAINT at 100 is added.
        grid.set_text(1, s, new_op);
        grid.set_text(3, s, new_op);
        // The new row goes below the rows of the operation named in `after`, or at the end of the
        // grid when no row leaves that operation.
        int at = grid.row_count();
        for (int r = 0; r < grid.row_count(); ++r)
            if (row_name(grid, r) == after) {
                at = after_run_of(grid, r, after);
                break;
            }
        routing_row(grid, at, new_op, to.c_str(), 100.0);
        return true;
    }
    case kButtonDelete:
        // The row must go before the check, or it would itself count as a route out of the
        // operation. The operation is deleted from the model only when its last outgoing row is
        // gone, and rows that led to it then lose their destination.
        grid.delete_row(s);
        if (!leaves(grid, selected)) {
            if (!delete_operation(op, part, kMarkDeleted)) return false;
            for (int r = 0; r < grid.row_count(); ++r)
                if (row_cell_name(grid, 1, r) == selected) {
                    grid.set_text(1, r, "");
                    grid.set_text(3, r, "");
                }
        }
        return true;
    case kButtonRename:
        if (!rename_operation(op, new_op, part, true)) return false;
        for (int r = 0; r < grid.row_count(); ++r)
            for (int c : {0, 1, 3})
                if (row_cell_name(grid, c, r) == selected) grid.set_text(c, r, new_op);
        return true;
    default:
        refuse_command("INTERNAL ERROR: #(64a) \n Should not do COPY with ROUTING \n OLD NAME %s "
                       "NEW NAME %s",
                       op, new_op);
        return true;
    }
}

// Components: the screen's Close writes them.
void component_command(kit::Grid& grid, int code, int s, char* old_name, char* new_name) {
    switch (code) {
    case kButtonAdd: {
        // The filler row of an emptied list is reused here too; column 1 of the new component
        // starts at 0.
        const int row = new_row_after(grid, s);
        grid.set_text(0, row, new_name);
        grid.set_real(1, row, 0.0f);
        break;
    }
    case kButtonDelete:
        delete_grid_row(grid, s);
        break;
    case kButtonCopy:
        refuse_command("INTERNAL ERROR: #(72) \n Should not do COPY with IBOM.\n OLD NAME %s NEW "
                       "NAME %s",
                       old_name, new_name);
        break;
    default:
        refuse_command("INTERNAL ERROR: #(73) \n Should not do RENAME with IBOM.\n OLD NAME %s NEW "
                       "NAME %s",
                       old_name, new_name);
        break;
    }
}

Part* part_named(const char* name) {
    // A null name is treated as empty, and a long one is cut to fit the buffer.
    char text[kNameSize] = {};
    std::snprintf(text, sizeof text, "%s", name ? name : "");
    if (!text[0]) return nullptr;
    Part* p = find_part(text);
    // The list head stands for no part, so a match on it counts as not found.
    return p == Model.parts ? nullptr : p;
}

} // namespace

std::unordered_set<std::string> component_exclusions(const kit::Grid* grid, const Part* assembly) {
    std::unordered_set<std::string> out;
    // A part cannot contain itself, nor a part that already contains it. If WHEEL is a live
    // component of BIKE, BIKE is excluded when WHEEL is the assembly. `assembly` must not be null.
    out.insert(assembly->name);
    for (Part* p = Model.parts->next; p; p = p->next)
        for (Component* c = p->components; c; c = c->next)
            if (c->part == assembly && is_live_mark(c->mark)) out.insert(p->name);
    if (grid)
        for (int r = 0; r < grid->row_count(); ++r)
            out.insert(row_name(*grid, r));
    return out;
}

int has_addable_component(const kit::Grid& grid, const char* assembly_name) {
    Part* assembly = part_named(assembly_name);
    if (!assembly) return 0;
    const std::unordered_set<std::string> excluded = component_exclusions(&grid, assembly);
    for (Part* p = Model.parts->next; p; p = p->next)
        if (is_live_mark(p->mark) && !excluded.count(p->name)) return 1;
    return 0;
}

int pick_name_from_list(const char* kind, char* name) {
    // An unknown kind leaves this null, and the call then ends with 0 and an emptied name.
    const PickerList* which = nullptr;
    for (const PickerList& p : kPickerLists)
        if (std::strcmp(p.kind, kind) == 0) which = &p;
    if (!which) {
        name[0] = '\0';
        return 0;
    }
    const std::vector<std::string> names = picker_names(kind);
    // In what-if mode nothing can be added, so an empty list would leave nothing to choose and is
    // answered with a message instead.
    const bool can_add = !Program.whatif_mode;
    if (!can_add && names.empty()) {
        show_message("No items are listed and none can be added");
        name[0] = '\0';
        return 0;
    }
    std::vector<kit::ListEntry> entries;
    for (const std::string& n : names)
        entries.push_back({n, kButtonEntry, ""});
    if (can_add) entries.push_back({"<Add>", kButtonEntry, "add"});
    auto list =
        make_name_list(entries, 15, 16, kit::Frame{kit::Border::marks_only, 0, {}, false, true});
    int text_field = -1;
    // The count already includes the <Add> entry: with three names it is 4, one past the last
    // entry's index. The field is bound to the caller's buffer, so typing changes `name` directly.
    if (can_add)
        text_field =
            list->menu().add_field(static_cast<int>(entries.size()), 0, text_field_class,
                                   kit::bind_text(name, kNameSize), kNameSize - 1, 8, "name");
    list->set_look(kit::Look{113, 48, 71, 0x34, 113});
    list->special_keys = [](kit::Window& w, int key) {
        return form_navigation_keys(w, key, SidewaysKeys::leave);
    };
    // A name passed in on entry is already in the text field, so the cursor starts at <Add>.
    if (name[0] && can_add) list->goto_field(std::string_view("add"));
    // The pointer is taken before the window is moved into the menu, since `list` cannot be used
    // afterwards. It is needed to see which entry the user was on.
    kit::Window* inner = list.get();
    kit::Menu menu;
    menu.add_window(0, 0, std::move(list), "list");
    menu.rule(16, 0, 16, 113);
    menu.add_button(17, 0, "<   Close   >", kButtonClose, "close");
    kit::Window outer(std::move(menu));
    outer.set_look(kit::Look{113, 48, 71, 0x34, 113});
    outer.frame = kit::Frame{kit::Border::single, 113, which->title, false, false};
    outer.place(3, Layout.screen_columns - 20);
    outer.special_keys = [](kit::Window& w, int key) { return form_navigation_keys(w, key); };
    for (;;) {
        // Reloading on each pass shows what a refused add did to the name buffer.
        outer.reload();
        const int result = outer.run();
        if (result == 0 || result == kButtonClose) break;
        kit::Field* f = inner->current_field();
        if (!f) continue;
        // Both the <Add> entry and the text field itself count as adding. A refused add keeps the
        // picker open.
        const bool add = f->name == "add" || inner->current() == text_field;
        if (add) {
            if (add_from_picker(kind, names, name)) {
                outer.close();
                return 1;
            }
            continue;
        }
        if (result != kButtonEntry) continue;
        // The zeroed local buffer is copied whole, so nothing typed earlier remains behind the
        // picked name. The caller's buffer must hold kNameSize bytes.
        char picked[kNameSize] = {};
        std::snprintf(picked, sizeof picked, "%s", f->text.c_str());
        name_clean(picked);
        std::memcpy(name, picked, kNameSize);
        outer.close();
        return 1;
    }
    // Leaving without a choice must clear the name, because the text field may have written into
    // it already.
    name[0] = '\0';
    outer.close();
    return 0;
}

int data_screen_row_command(kit::Grid& grid, int code, int kind, const char* part_name) {
    // The range tests rely on the four button codes, and the screen kinds, being numbered in
    // sequence.
    if (code < kButtonAdd || code > kButtonRename) return 0;
    if (kind < kScreenLabor || kind > kScreenComponents) return 0;
    const bool operations = kind == kScreenOperations || kind == kScreenRouting;
    for (;;) {
        // Starts from the last row, or -1 when the grid is empty, in which case old_name stays
        // empty. The buffers are made anew on each pass, so no name carries over from the previous
        // command.
        int s = grid.row_count() - 1;
        char old_name[kNameSize] = {}, new_name[kNameSize] = {}, after[kNameSize] = {};
        char partner[kNameSize] = {};
        if (s >= 0) std::snprintf(old_name, sizeof old_name, "%s", row_name(grid, s).c_str());
        const int go_on = operations ? ask_operation_action(code, new_name, old_name, partner, kind,
                                                            part_name, grid, s, after)
                                     : ask_list_action(code, old_name, new_name, kind, &grid, s,
                                                       after, part_name);
        if (go_on != 1) return 0;
        Part* part = kind >= kScreenOperations ? part_named(part_name) : nullptr;
        if (operations) {
            if (!operation_command(grid, code, kind, part, s, old_name, new_name, partner, after))
                return 0;
        } else if (kind == kScreenComponents) {
            component_command(grid, code, s, old_name, new_name);
        } else if (!list_command(grid, code, kind, s, old_name, new_name, after)) {
            return 0;
        }
        // The grid is redrawn before the dialog asks again, so the user sees the result of the
        // last command.
        grid.reload_rows();
        kit::refresh();
        // Once the last possible component has been added, asking for another would be pointless;
        // returning 1 tells the caller so.
        if (kind == kScreenComponents && code == kButtonAdd &&
            !has_addable_component(grid, part_name))
            return 1;
    }
}

} // namespace zor
