/*
 * Lets the user choose a part and edit its routing and the equipment assigned to its operations.
 * Both editors are tables of callbacks that run_data_screen drives: they build a grid, fill it
 * from the part's records, place the cursor and, on leaving, check and store or cancel. The
 * callbacks find their part in Screens.edited_part, which has to be set before the screen runs.
 * The assignment screen can open inside the routing screen; what it stores stays marked until the
 * routing screen commits it or rolls it back. Outside a run, a closed routing is then solved, and
 * a fault found there can open the screen again at the row concerned.
 */
#include "shell/screens/routing_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/eval/routing.h"
#include "core/model/run_state.h"
#include "core/whatif/whatif_capture.h"
#include "platform/kit/kit.h"
#include "results/choosers/choosers.h"
#include "shell/base/button_codes.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"
#include "shell/menu.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/grid_columns.h"
#include "shell/screens/list_screens.h"
#include "shell/screens/row_commands.h"
#include "shell/screens/screen_fields.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

// The routing count is also put back into Screens.grid_page_rows after the nested assignment
// screen.
constexpr int kRoutingRows = 12;
constexpr int kAssignmentRows = 10;

// Routing grid columns.
constexpr int kFromCol = 0, kToCol = 1, kFollowCol = 2, kOldToCol = 3;
// Assignment grid columns.
constexpr int kOperationCol = 0, kEquipmentCol = 1, kAssignedCol = 2, kFirstTimeCol = 3,
              kRecordCol = 7;

// A step may lack an operation at one end, for instance one that complete_routing has just added;
// its cell is then empty.
const char* op_name(const OpAssignment* row) {
    return row ? row->name : "";
}

// To be called after the part's records change: the part is due for a new solution and the model
// counts as modified.
void mark_model_changed(Part* part) {
    part->needs_solve = 1;
    Program.model_modified = 1;
    Program.model_state = 1;
    show_recalc_needed();
}

kit::GridColumn text_column(const char* name, int col, int width, const kit::FieldClass* cls) {
    kit::GridColumn c;
    c.name = name;
    c.col = col;
    c.width = width;
    c.cls = cls;
    return c;
}

// What-if mode changes the field name and the cell class; range and format stay the same. Typing
// is limited to 100.0, while the Close checks let 100.1 pass.
kit::GridColumn percent_column(const char* name, int col) {
    kit::GridColumn c;
    c.name = Program.whatif_mode ? "num" : name;
    c.col = col;
    c.width = 6;
    c.cls = Program.whatif_mode ? &percent_cell_class : &percent_split_field_class;
    c.type = kit::CellType::float64;
    c.values = "(0.0,100.0)";
    c.format = ">1";
    return c;
}

// Width 0 keeps the column off the screen; it carries data along with its row.
kit::GridColumn hidden_column(int col, kit::CellType type) {
    kit::GridColumn c;
    c.col = col;
    c.width = 0;
    c.type = type;
    return c;
}

// The cursor on a grid cell, the row shown at visible row `at_most` or above.
void put_cursor_on(kit::Window& form, int col, int row, int at_most) {
    // The grid is field 0 of the form. With at_most 20, row 30 is scrolled to visible row 20,
    // while row 5 is shown with the grid at its top. The scrolling comes first, the cursor last.
    kit::Grid& g = screen_grid(form);
    form.goto_field(0);
    g.scroll_to_top();
    if (row > at_most) g.show_row_at(row, at_most);
    g.set_cursor(col, row);
}

// Returns the last match, or -1, so an operation with several rows gets the cursor on its lowest
// one.
int last_row_with(const kit::Grid& g, int col, const char* name) {
    int found = -1;
    for (int r = 0; r < g.row_count(); ++r)
        if (row_cell_name(g, col, r) == name) found = r;
    return found;
}

// ---- Routing screen

std::unique_ptr<kit::Grid> routing_grid() {
    set_layout({});
    std::vector<kit::GridColumn> c;
    // The order of the push_backs gives the column numbers, so it must agree with kFromCol to
    // kOldToCol; the two int32 columns are 4 and 5.
    c.push_back(text_column("listoper", 4, 8, &kit::display_string_class));
    c.push_back(
        text_column("listoper", 18, 8,
                    Program.whatif_mode ? &kit::display_string_class : &routing_to_op_field_class));
    c.push_back(percent_column("nrouting", 33));
    c.push_back(hidden_column(40, kit::CellType::text));
    c.push_back(hidden_column(41, kit::CellType::int32));
    c.push_back(hidden_column(42, kit::CellType::int32));
    const std::vector<Heading> h = {
        {0, 4, "FROM"},      {0, 18, "TO"},        {0, 33, "%"},
        {1, 4, "OPERATION"}, {1, 18, "OPERATION"}, {1, 33, "FOLLOWING"},
    };
    return create_list_grid(heading_menu(h, 2), std::move(c), kRoutingRows);
}

void routing_fill(kit::Grid& g) {
    Part* part = Screens.edited_part;
    for (RoutingStep* s = part->routing; s; s = s->next) {
        // A step marked as deleted but not yet purged is left out.
        if (!is_live_mark(s->mark)) continue;
        const int row = g.append_row();
        g.set_text(kFromCol, row, op_name(s->from));
        g.set_text(kToCol, row, op_name(s->to));
        g.set_precise(kFollowCol, row, s->pct_following);
        // A hidden second copy of TO: it still holds the name the screen opened with after the
        // visible cell is edited.
        g.set_text(kOldToCol, row, op_name(s->to));
        g.set_long(4, row, -1);
        g.set_long(5, row, -1);
    }
}

// Chooses the opening position from the error state the last check left in Run. Without an error
// only a grid of a single row is given the cursor explicitly.
void routing_position(kit::Window& form) {
    kit::Grid& g = screen_grid(form);
    const int error_row = last_row_with(g, kFromCol, Run.error_operation);
    if (Run.error_column == kErrorRouting && error_row >= 0) {
        put_cursor_on(form, kToCol, error_row, Layout.page_lines - 2);
    } else if (Run.error_column == kErrorAssignments) {
        // The fault belongs to the nested screen, so its button is pressed by a posted Enter key;
        // assignment_position then finds the row from the same Run fields.
        form.goto_field(std::string_view("oper"));
        kit::post_key(kit::key::enter);
    } else if (g.row_count() == 1) {
        form.goto_field(0);
    }
}

// The faulty row of the Close check, or -1; its message is shown.
int routing_fault(const kit::Grid& g) {
    // Tests each row by itself; whether the percentages leaving one operation add up is not looked
    // at here. The limit of 100.1 leaves room for rounding: 100.05 passes, 100.2 does not.
    for (int r = 0; r < g.row_count(); ++r) {
        const std::string from = row_cell_name(g, kFromCol, r), to = row_cell_name(g, kToCol, r);
        const double pct = g.precise(kFollowCol, r);
        if (to.empty()) {
            format_message("ERROR: #(61) \n One routing from operation %s \n has no destination "
                           "Operation. \n Please Fix this",
                           from.c_str());
        } else if (pct < 0.0 || pct > 100.1) {
            format_message("ERROR: #(62) \n Routing Percentage \n for ROUTING from %s to %s \n is "
                           "less than 0.0 or greater than 100.0 \n Please Fix this",
                           from.c_str(), to.c_str());
        } else {
            continue;
        }
        show_message(message_buffer);
        return r;
    }
    return -1;
}

// False refuses the Close. The tests that can refuse come before the first purge, so a refused
// Close leaves the part's steps as they were.
bool routing_close(kit::Grid& g) {
    Part* part = Screens.edited_part;
    if (const int fault = routing_fault(g); fault >= 0) {
        Run.error_column = kErrorRouting;
        // Recorded so that routing_position can find the row again.
        set_error_operation(row_cell_name(g, kFromCol, fault).c_str());
        if (g.parent()) put_cursor_on(*g.parent(), kToCol, fault, Layout.page_lines - 2);
        return false;
    }
    // Captured while the part still holds its old steps, as the purges below remove them.
    if (Program.whatif_mode) capture_routing_changes(GridCapture(g), part->name);
    // Room for every new step before the old ones go.
    for (int r = 0; r < g.row_count(); ++r)
        if (!memory_ok_msg("INSUFFICIENT MEMORY: #(17f) \n Insufficient Memory to add PART %s "
                           "ROUTING %s"))
            return false;
    // The operation rows are settled first, since the steps rebuilt below point at them.
    purge_operation_rows(part, kPurgeCommit);
    // All steps go and the grid becomes the whole routing, so a row deleted in the grid needs no
    // treatment of its own.
    purge_routing_steps(part, kPurgeAll);
    purge_equipment_groups(kPurgeCommit); // groups the equipment pick list made
    mark_model_changed(part);
    for (int r = 0; r < g.row_count(); ++r) {
        const std::string from = row_cell_name(g, kFromCol, r), to = row_cell_name(g, kToCol, r);
        RoutingStep* s = add_routing_step(from.c_str(), to.c_str(), part, kMarkBase, from.c_str());
        // Stored as float from the grid's double. A step that could not be added is passed over.
        if (s) s->pct_following = static_cast<float>(g.precise(kFollowCol, r));
    }
    // Tells routing_screen that the screen ended by a successful Close and not by Cancel.
    Screens.routing_closed = 1;
    return true;
}

// Taken once at opening for routing_cancel. The assignment screen overwrites values inside
// existing records, and marks alone cannot bring those back, so the values are kept next to a
// pointer to each record.
void keep_opening_state(Part* part) {
    Screens.kept_rows.clear();
    for (OpAssignment* r = part->ops; r; r = r->next)
        Screens.kept_rows.push_back({r, r->equipment, r->pct_assigned, r->equip_setup_time,
                                     r->equip_run_time, r->labor_setup_time, r->labor_run_time});
    Screens.kept_changes.clear();
    Screens.kept_changes_valid = 0;
    if (Program.whatif_mode && WhatIf.current_case) {
        // Copies of the items themselves, so the live list may be changed or freed meanwhile.
        for (WhatIfItem* i = WhatIf.current_case->items; i; i = i->next)
            Screens.kept_changes.push_back(*i);
        Screens.kept_changes_valid = 1;
        Screens.kept_whatif_unsaved = WhatIf.whatif_unsaved;
    }
}

// The current case's change list back as the routing screen found it.
void restore_kept_changes() {
    if (!Screens.kept_changes_valid || !WhatIf.current_case) return;
    WhatIfItem* rebuilt = nullptr;
    // Points at the link to be filled next, so the first item needs no special case and the order
    // is kept.
    WhatIfItem** tail = &rebuilt;
    for (const WhatIfItem& kept : Screens.kept_changes) {
        WhatIfItem* i = allocate_whatif_item();
        if (!i) break;
        *i = kept;
        // The copied link still points into the old list, which is freed below.
        i->next = nullptr;
        *tail = i;
        tail = &i->next;
    }
    // Freed only after the new list is built; the kept items are copies and are not touched by
    // this.
    free_change_list(WhatIf.current_case->items);
    WhatIf.current_case->items = rebuilt;
    WhatIf.whatif_unsaved = Screens.kept_whatif_unsaved;
}

// The order matters. Added operation rows go first, then the kept values return to the records
// that remain. That puts back their old equipment pointers before the groups made during the edit
// are dropped, so no restored row points at a dropped group.
void routing_cancel() {
    Part* part = Screens.edited_part;
    Run.error_column = kErrorNone;
    purge_operation_rows(part, kPurgeRollBack);
    purge_routing_steps(part, kPurgeRollBack);
    restore_kept_row_values();
    purge_equipment_groups(kPurgeRollBack);
    restore_kept_changes();
}

void end_routing_edit(kit::Window& form) {
    Screens.open_edit_lists = 0;
    form.close();
}

// Handles Delete and the button of the nested screen; any other code is handed back as not its
// own. kOwnButtonEnded means the form has been closed.
int routing_button(kit::Window& form, int code) {
    Part* part = Screens.edited_part;
    if (code == kButtonDelete) {
        // Cleared first, because ask_operation_action only ever sets it, when Delete All is
        // chosen.
        Screens.delete_all_done = 0;
        data_screen_row_command(screen_grid(form), code, kScreenRouting, part->name);
        form.paint();
        // Needs both the flag and the user's confirmation. A plain row deletion, or a refused
        // confirmation, leaves the screen open.
        if (!Screens.delete_all_done || !delete_all_operations(part)) return kOwnButtonDone;
        Run.error_column = kErrorNone;
        purge_equipment_groups(kPurgeCommit);
        mark_model_changed(part);
        // Delete All takes effect at once and bypasses routing_close, so routing_closed stays 0
        // and no routing check follows.
        end_routing_edit(form);
        return kOwnButtonEnded;
    }
    if (code != kButtonOperationAssignments) return kNotOwnButton;
    Screens.delete_all_done = 0;
    // Saved because the nested screen resets the count.
    const int lists = Screens.open_edit_lists;
    operation_assignment_screen("", part);
    // The nested screen cleared these; the routing grid's cells still need its part.
    Screens.edited_part = part;
    Screens.open_edit_lists = lists;
    Screens.open_edit_part = part;
    Screens.grid_page_rows = kRoutingRows;
    // A run cancelled inside the nested screen ends this one too, with everything since its
    // opening rolled back.
    if (Program.run.run_in_progress && Program.run.run_status == kRunCancel) {
        routing_cancel();
        end_routing_edit(form);
        return kOwnButtonEnded;
    }
    form.paint(true);
    return kOwnButtonDone;
}

// The title is empty here; routing_screen runs a copy that carries the part's name.
const DataScreen kRoutingScreen{
    kScreenRouting,
    "",
    "",
    "",
    "",
    "",
    kListPartRows,
    routing_grid,
    routing_fill,
    routing_close,
    routing_cancel,
    nullptr,
    routing_position,
    routing_button,
};

// Outside a run a Close checks the routing; while the user chooses to mend it, the screen opens
// again.
void check_closed_routing(Part* part) {
    auto check = [part] {
        open_notice_window(" Checking Routing Structure for Errors ...");
        // The mode must be set before each solve.
        Run.routing_check_mode = kRoutingScreenCheck;
        solve_part_routing(part);
        close_notice_window();
    };
    check();
    // The solver leaves kRunRestart when the fault is to be mended, and its error fields tell
    // routing_position where to go.
    while (Program.run.run_status == kRunRestart) {
        if (Run.error_column == kErrorAssignments || Run.error_column == kErrorRouting) {
            // Outside a run, a successful Close in here starts a check of its own, so the calls
            // can nest; the one below then solves the routing once more.
            routing_screen(part);
            purge_operation_rows(part, kPurgeCommit);
        } else {
            // Neither screen can mend this error, so it ends the loop like a cancel.
            Program.run.run_status = kRunCancel;
        }
        if (Program.run.run_status == kRunCancel) break;
        check();
    }
}

// Completes the routing so that every operation has a row leaving it.
void complete_routing(Part* part) {
    // Without a step the grid would open empty; this gives it one row from DOCK with the
    // destination left to fill in.
    if (count_routing_steps(part) == 0) add_routing_step("DOCK", "", part, kMarkAdded, "DOCK");
    // The first three records are the pseudo-operations and are skipped by position.
    OpAssignment* first = part->ops;
    for (int i = 0; i < 3 && first; ++i)
        first = first->next;
    const char* last = "";
    for (OpAssignment* r = first; r; r = r->next) {
        // An operation has one record for each of its equipments, all next to each other, so
        // comparing with the last name handles it once: A, A, B is treated as A, B.
        if (!is_live_mark(r->mark) || compare_names(r->name, last) == 0) continue;
        last = r->name;
        // The empty destination is refused by routing_fault until the user fills it in. The added
        // mark lets a rollback tell the step from the part's own.
        if (!find_routing_from(r->name, part))
            add_routing_step(r->name, "", part, kMarkAdded, r->name);
    }
}

// ---- Assignment screen

std::unique_ptr<kit::Grid> assignment_grid() {
    set_layout({31, 52});
    std::vector<kit::GridColumn> c;
    c.push_back(text_column("listoper", 1, 8, &kit::display_string_class));
    c.push_back(text_column("listequip", 12, 8, &resource_name_field_class));
    c.push_back(percent_column("nassign", 23));
    // These become columns 3 to 6: equipment set-up and run, then labor set-up and run.
    // assignment_fill and store_row_values count on that order.
    for (int col : {34, 45, 56, 67})
        c.push_back(number(col, 6, false, "(0.0,)", ">2"));
    c.push_back(hidden_column(80, kit::CellType::pointer));
    // Static, so the c_str() pointers in the headings stay valid after the return; filled anew on
    // each call to follow the current time unit.
    static std::string unit;
    unit = time_unit_heading();
    const std::vector<Heading> h = {
        {0, 1, "OPERATION"},
        {0, 12, "EQUIPMENT"},
        {0, 23, "%"},
        {0, 34, "TOTAL TIME AT EQUIP"},
        {0, 56, "LABOR TIME AT EQUIP"},
        {1, 1, "NAME"},
        {1, 12, "NAME"},
        {1, 23, "ASSIGNED"},
        {1, 34, "SET-UP"},
        {1, 45, "RUN"},
        {1, 56, "SET-UP"},
        {1, 67, "RUN"},
        {2, 34, "TIME/LOT"},
        {2, 45, "TIME/PC"},
        {2, 56, "TIME/LOT"},
        {2, 67, "TIME/PC"},
        {3, 34, unit.c_str()},
        {3, 45, unit.c_str()},
        {3, 56, unit.c_str()},
        {3, 67, unit.c_str()},
    };
    auto g = create_list_grid(heading_menu(h, 4), std::move(c), kAssignmentRows);
    return g;
}

// The live rows after DOCK, STOCK and SCRAP.
template <class F> void for_each_assignable_row(Part* part, F&& f) {
    // Skips by position, so the three pseudo-operations must stay at the head of the list.
    OpAssignment* r = part->ops;
    for (int i = 0; i < 3 && r; ++i)
        r = r->next;
    for (; r; r = r->next)
        if (is_live_mark(r->mark)) f(r);
}

void assignment_fill(kit::Grid& g) {
    for_each_assignable_row(Screens.edited_part, [&](OpAssignment* r) {
        const int row = g.append_row();
        g.set_text(kOperationCol, row, r->name);
        // The head of the equipment list stands for "none assigned" and is shown as an empty cell.
        g.set_text(kEquipmentCol, row,
                   r->equipment && r->equipment != Model.equipment_groups ? r->equipment->name
                                                                          : "");
        g.set_precise(kAssignedCol, row, r->pct_assigned);
        g.set_real(kFirstTimeCol, row, r->equip_setup_time);
        g.set_real(kFirstTimeCol + 1, row, r->equip_run_time);
        g.set_real(kFirstTimeCol + 2, row, r->labor_setup_time);
        g.set_real(kFirstTimeCol + 3, row, r->labor_run_time);
        // Ties the row to its record, so Close finds the record again even when the equipment name
        // in the row has been changed.
        g.set_pointer(kRecordCol, row, r);
    });
}

void assignment_position(kit::Window& form) {
    if (Run.error_column != kErrorAssignments) return;
    const int row = last_row_with(screen_grid(form), kOperationCol, Run.error_operation);
    // The 4 matches the four heading lines of this grid, as the 2 does for the routing grid.
    if (row >= 0) put_cursor_on(form, kEquipmentCol, row, Layout.page_lines - 4);
}

// An empty name, an unknown one and the list head all come back as null, so callers need a single
// test.
EquipmentGroup* live_equipment_named(const std::string& name) {
    if (name.empty()) return nullptr;
    EquipmentGroup* e = find_equipment_group(name.c_str());
    return e == Model.equipment_groups ? nullptr : e;
}

// Returns the first faulty row after showing its message, or -1. Missing or unknown equipment is
// reported before a bad percentage in the same row.
int assignment_fault(const kit::Grid& g) {
    for (int r = 0; r < g.row_count(); ++r) {
        const std::string op = row_cell_name(g, kOperationCol, r);
        const std::string equipment = row_cell_name(g, kEquipmentCol, r);
        const double pct = g.precise(kAssignedCol, r);
        if (!live_equipment_named(equipment)) {
            format_message("ERROR: #(66) \n EQUIPMENT For Operation %s \n has not been defined. "
                           "\n Please Fix this",
                           op.c_str());
        } else if (pct < 0.0 || pct > 100.1) {
            format_message("ERROR: #(67) \n Assignment Percentage \n for Operation %s on Equipment "
                           "%s \n is less than 0.0 or greater than 100.0 \n Please Fix this",
                           op.c_str(), equipment.c_str());
        } else {
            continue;
        }
        show_message(message_buffer);
        return r;
    }
    return -1;
}

void store_row_values(OpAssignment* r, const kit::Grid& g, int row) {
    r->equipment = live_equipment_named(row_cell_name(g, kEquipmentCol, row));
    // A null pointer is not stored: the list head takes its place, which assignment_fill shows as
    // an empty cell.
    if (!r->equipment) r->equipment = Model.equipment_groups;
    r->pct_assigned = static_cast<float>(g.precise(kAssignedCol, row));
    r->equip_setup_time = g.real(kFirstTimeCol, row);
    r->equip_run_time = g.real(kFirstTimeCol + 1, row);
    r->labor_setup_time = g.real(kFirstTimeCol + 2, row);
    r->labor_run_time = g.real(kFirstTimeCol + 3, row);
}

// Stores by marking: mark_operations marks the records as deleted, then each grid row takes its
// own mark back or adds a record. With records A and B and only A in the grid, B stays marked.
// Nothing is purged here, so the routing screen can still commit or roll back.
bool assignment_close(kit::Grid& g) {
    Part* part = Screens.edited_part;
    if (const int fault = assignment_fault(g); fault >= 0) {
        Run.error_column = kErrorAssignments;
        set_error_operation(row_cell_name(g, kOperationCol, fault).c_str());
        if (g.parent()) put_cursor_on(*g.parent(), kEquipmentCol, fault, Layout.page_lines - 4);
        return false;
    }
    // Must come before store_row_values overwrites the old figures.
    if (Program.whatif_mode) capture_op_assignment_changes(GridCapture(g), part->name);
    mark_operations(part, "");
    part->needs_solve = 1;
    Program.model_modified = 1;
    Program.model_state = 1;
    // The name new rows are inserted after. It starts at SCRAP, the last pseudo-operation, and
    // then follows the grid, so the records keep the grid's order.
    std::string previous = "SCRAP";
    for (int row = 0; row < g.row_count(); ++row) {
        const std::string op = row_cell_name(g, kOperationCol, row);
        if (op.empty()) continue;
        auto* r = static_cast<OpAssignment*>(g.pointer(kRecordCol, row));
        if (r) {
            // A record added during this edit gets its added mark back, not the base one, so a
            // rollback still removes it.
            r->mark = r->mark == kMarkAddedDeleted ? kMarkAdded : kMarkBase;
        } else {
            const std::string equipment = row_cell_name(g, kEquipmentCol, row);
            r = add_operation_row(op.c_str(), equipment.c_str(), part, kMarkAdded,
                                  previous.c_str());
        }
        if (r) store_row_values(r, g, row);
        previous = op;
    }
    return true;
}

// The values reach the records only on Close, so there is nothing to put back.
void assignment_cancel() {
    Run.error_column = kErrorNone;
}

const DataScreen kAssignmentScreen{
    kScreenOperations,
    "",
    "",
    "",
    "",
    "",
    kListPartRows,
    assignment_grid,
    assignment_fill,
    assignment_close,
    assignment_cancel,
    nullptr,
    assignment_position,
    nullptr,
};

// Works on a copy because the tables are constant. The title is not duplicated: the caller's
// buffer must last until the screen has ended.
DataScreen titled(const DataScreen& screen, const char* title) {
    DataScreen s = screen;
    s.title = title;
    return s;
}

} // namespace

void choose_part_for_operations() {
    if (count_parts() == 0) {
        show_message("No part has been added yet.");
        return;
    }
    // Counts for this visit only; a Close below looks at it to offer the new groups for editing.
    Screens.equipment_added_in_picker = 0;
    kit::Menu entries;
    int n = 0;
    // Starts behind the list head, which is no part.
    for (Part* p = Model.parts->next; p; p = p->next) {
        if (!is_live_mark(p->mark)) continue;
        char text[kNameSize + 1]; // a 20-character entry, the name from its left edge
        // Pads on the left: a name of 3 characters gets 17 blanks in front, which are stripped
        // again after a pick.
        std::snprintf(text, sizeof text, "%20s", p->name);
        entries.add_button(n++, 0, text, kButtonEntry);
    }
    auto list = make_pick_list(std::move(entries), "PART LIST");
    // Kept before the list is moved into the menu; needed later to read the picked entry.
    kit::Window* inner = list.get();
    kit::Menu menu;
    menu.add_window(1, 2, std::move(list), "list");
    const int width = menu.columns();
    auto chooser = open_chooser_window(std::move(menu), "Choose Part", width);
    for (;;) {
        const int code = chooser->run();
        // Esc leaves without offering the groups added meanwhile; Close offers them first.
        if (code == kButtonEsc) break;
        if (code == kButtonClose) {
            chooser->close();
            if (Screens.equipment_added_in_picker) edit_equipment_group_list();
            Screens.equipment_added_in_picker = 0;
            return;
        }
        if (code != kButtonEntry || !inner->current_field()) continue;
        // the entries are right-aligned in 20: the blanks before the name go first
        std::string_view text = inner->current_field()->text;
        // For an entry of blanks only the search gives npos, and the minimum turns that into the
        // full length, the most remove_prefix may take.
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
        // Zero-filled, because string_view::copy writes no terminator.
        char name[kNameSize] = {};
        text.copy(name, std::min<std::size_t>(text.size(), kNameSize - 1));
        name_clean(name);
        Part* part = find_part(name);
        if (!part || part == Model.parts) continue;
        Run.routing_check_mode = kRoutingChooser;
        // Clears the error state, so the screen does not open at a fault of the part edited
        // before.
        Run.error_column = -1;
        set_error_operation("");
        routing_screen(part);
        chooser->paint(true);
    }
    chooser->close();
}

void routing_screen(Part* part) {
    Screens.edited_part = part;
    if (!part || part == Model.parts) {
        format_message("INTERNAL ERROR: #(63a) \n Part %s cannot be found", part ? part->name : "");
        show_message(message_buffer);
        Screens.edited_part = nullptr;
        return;
    }
    // Comes before the screen is filled, so that the grid shows a row for every operation.
    complete_routing(part);
    keep_opening_state(part);
    Screens.routing_closed = 0;
    Screens.open_edit_part = part;
    char title[80];
    std::snprintf(title, sizeof title, "ROUTING STRUCTURE FOR PART %s", part->name);
    run_data_screen(titled(kRoutingScreen, title));
    Screens.open_edit_part = nullptr;
    Screens.kept_rows.clear();
    Screens.kept_changes.clear();
    Screens.kept_changes_valid = 0;
    // Read and cleared before the check, since the check may open this screen again and use the
    // same flag.
    const bool closed = Screens.routing_closed != 0;
    Screens.routing_closed = 0;
    Screens.edited_part = nullptr;
    // During a run the check is left out here.
    if (closed && !Program.run.run_in_progress) check_closed_routing(part);
    Screens.edited_part = nullptr;
}

// The part must not be null, as its records are read at once. On return Screens.edited_part is
// null, so a caller with a screen of its own still open has to set it again, as routing_button
// does.
void operation_assignment_screen(const char* operation, Part* part) {
    (void)operation;
    Screens.edited_part = part;
    bool any = false;
    // With only the pseudo-operations left the grid would have no rows, so the screen is not
    // opened.
    for_each_assignable_row(part, [&](OpAssignment*) { any = true; });
    if (!any) {
        show_message(" There are no operations to assign ");
        Screens.edited_part = nullptr;
        return;
    }
    char title[80];
    std::snprintf(title, sizeof title, "OPERATION ASSIGNMENTS FOR PART %s", part->name);
    run_data_screen(titled(kAssignmentScreen, title));
    Screens.edited_part = nullptr;
}

// Marks the rows after the pseudo-operations as deleted without freeing them, so a later step can
// revive, commit or roll back. Returns 0, after a message, when the part is not in the model.
int mark_operations(Part* part, const char* operation) {
    (void)operation;
    char name[kNameSize] = {};
    if (part) std::snprintf(name, sizeof name, "%s", part->name);
    Part* found = part ? find_part(name) : nullptr;
    if (!found || found == Model.parts) {
        format_message("INTERNAL ERROR: #(65a) \n Cannot find PART %s", name);
        show_message(message_buffer);
        return 0;
    }
    OpAssignment* r = found->ops;
    for (int i = 0; i < 3 && r; ++i)
        r = r->next;
    for (; r; r = r->next) {
        // Two deleted marks keep apart what existed before and what was added in this edit;
        // assignment_close needs the difference to restore the right one.
        if (r->mark == kMarkBase) r->mark = kMarkDeleted;
        if (r->mark == kMarkAdded) r->mark = kMarkAddedDeleted;
    }
    return 1;
}

// Returns 0 with nothing changed when the user declines. Otherwise the removal is immediate and
// does not go through marks.
int delete_all_operations(Part* part) {
    format_message("ZOR is about to delete all \n operations and routing for \n part %s\n\n ",
                   part->name);
    const std::string text = message_buffer;
    if (!ask_continue_cancel("CONFIRMING DELETE ALL", text.c_str(), "")) return 0;
    purge_operation_rows(part, kPurgeAll);
    purge_routing_steps(part, kPurgeAll);
    // The code that skips the first three records relies on these being present, so they are put
    // back right after the purge.
    for (const char* op : {"DOCK", "STOCK", "SCRAP"})
        add_operation_row(op, " ", part, kMarkBase, "");
    return 1;
}

} // namespace zor
