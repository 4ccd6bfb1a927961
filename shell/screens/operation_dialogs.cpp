/*
 * Runs one dialog for the Add, Delete and Rename buttons of two grids, in five variants that share
 * their layout code and their checks. ask_operation_action picks the variant from button and
 * screen kind, takes a snapshot of the grid's rows, builds the window and loops on its result
 * codes until an entry passes the checks or the user leaves. The caller's text buffers are bound
 * to the fields, so a pick from the list is written into them and shows at the next reload. The
 * grid is only read here; on a return of 1 the caller goes on with the row index and the names
 * left in the buffers.
 */
#include "shell/screens/operation_dialogs.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/files/record_names.h"
#include "core/model/model.h"
#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/field_classes.h"
#include "shell/base/form_keys.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/screen_layout.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/name_dialogs.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

// Codes the window's run hands to the loop in ask_operation_action, next to 0 for Cancel and
// kButtonDelete for Delete All.
constexpr int kResultAction = 1;
constexpr int kResultRow = 4;
constexpr int kResultRenameRow = 5;
constexpr int kResultNone = 6;

// The alt_ variants work on operation and equipment pairs, the route_ ones on FROM and TO pairs
// or, for rename, on operation names alone.
enum class Variant { alt_add, alt_delete, route_add, route_delete, route_rename };

// Outside the routing screen anything but Add counts as Delete; Rename exists for routings only.
Variant variant_of(int action, int kind) {
    if (kind != kScreenRouting)
        return action == kButtonAdd ? Variant::alt_add : Variant::alt_delete;
    if (action == kButtonAdd) return Variant::route_add;
    return action == kButtonDelete ? Variant::route_delete : Variant::route_rename;
}

// The word is also the field name of the action button, so goto_field(action_word(action)) finds
// that button. A change here changes both.
const char* action_word(int action) {
    switch (action) {
    case kButtonAdd:
        return "Add";
    case kButtonDelete:
        return "Delete";
    default:
        return "Rename";
    }
}

// Exact, case-sensitive match with the three pseudo-operations.
bool is_reserved(const char* name) {
    return std::strcmp(name, "DOCK") == 0 || std::strcmp(name, "STOCK") == 0 ||
           std::strcmp(name, "SCRAP") == 0;
}

// Both spellings count: the loop writes the marker with a leading blank, a user may type it
// without one. Only the prefix is compared, so trailing blanks do no harm.
bool is_top(const char* text) {
    return std::strncmp(text, " -TOP-", 6) == 0 || std::strncmp(text, "-TOP-", 5) == 0;
}

// The partner is the equipment or the TO operation; for a rename it stays empty.
struct ListedRow {
    std::string operation, partner;
};

// The list is a filtered copy, so an index into it is not always a grid row; first_grid_row leads
// back from the names to the grid.
std::vector<ListedRow> listed_rows(Variant v, const kit::Grid& g) {
    std::vector<ListedRow> rows;
    // Names each run of equal neighbours once and leaves out row 0 and the DOCK rows at the start:
    // DOCK, DOCK, A, A, B gives A, B.
    if (v == Variant::route_rename) {
        std::string last = "DOCK";
        for (int r = 1; r < g.row_count(); ++r) {
            std::string op = row_cell_name(g, 0, r);
            if (op != last) rows.push_back({op, ""});
            last = op;
        }
        return rows;
    }
    for (int r = 0; r < g.row_count(); ++r) {
        std::string op = row_cell_name(g, 0, r);
        // Only an operation with several rows can lose one, and its rows stand next to each other.
        // From A, B, B, C just the two B rows are listed.
        if (v == Variant::alt_delete) {
            const bool before = r > 0 && row_cell_name(g, 0, r - 1) == op;
            const bool after = r + 1 < g.row_count() && row_cell_name(g, 0, r + 1) == op;
            if (!before && !after) continue;
        }
        rows.push_back({op, row_cell_name(g, 1, r)});
    }
    return rows;
}

bool lists_operation(const std::vector<ListedRow>& rows, const char* op) {
    for (const ListedRow& r : rows)
        if (r.operation == op) return true;
    return false;
}

bool lists_pair(const std::vector<ListedRow>& rows, const char* op, const char* partner) {
    for (const ListedRow& r : rows)
        if (r.operation == op && r.partner == partner) return true;
    return false;
}

// A null partner takes the first row of the operation; -1 when nothing matches. Columns 0 and 1
// hold operation and partner in both grids.
int first_grid_row(const kit::Grid& g, const char* op, const char* partner) {
    for (int r = 0; r < g.row_count(); ++r)
        if (row_cell_name(g, 0, r) == op && (!partner || row_cell_name(g, 1, r) == partner))
            return r;
    return -1;
}

// The terminator is forced first, so name_clean gets a bounded string whatever the field left in
// the last byte.
void clean(char* text) {
    text[kNameSize - 1] = '\0';
    name_clean(text);
}

// Also cuts: a 12-character name at width 8 loses its last 4. That touches the shown entry only,
// as a pick goes back to the full name by its index.
std::string pad(std::string text, int width) {
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

// The window owns the list through its menu; the list pointer is borrowed and valid only as long
// as the window lives.
struct Dialog {
    std::unique_ptr<kit::Window> window;
    kit::Window* list = nullptr;
    std::vector<std::string> order; // field names of the variant in cursor order
};

// Entries are made in the order of rows, one for each, which the index arithmetic of the caller
// relies on. The four buffers are bound, not owned, and must outlive the window.
Dialog build_dialog(Variant v, int action, const std::vector<ListedRow>& rows, char* new_op,
                    char* op, char* partner, char* after) {
    std::vector<kit::ListEntry> entries;
    const bool routing = v == Variant::route_add || v == Variant::route_delete;
    // This extra first entry shifts the others by one; ask_operation_action takes the one off
    // again.
    if (v == Variant::route_add) entries.push_back({" -TOP- ", kResultRow, "chooselist"});
    for (const ListedRow& r : rows) {
        if (v == Variant::route_rename) {
            entries.push_back({r.operation, kResultRenameRow, "chooselist"});
            continue;
        }
        // Both separators are five characters, so an entry is 8 + 5 + 8 = 21 wide, the width given
        // to make_name_list.
        std::string arrow = routing ? " \xc4\xc4\x10 " : "     ";
        entries.push_back(
            {pad(r.operation, 8) + arrow + pad(r.partner, 8), kResultRow, "chooselist"});
    }
    // Keeps the list from being empty; its own result code sends the cursor to the action button
    // instead of picking a row.
    if (entries.empty()) entries.push_back({" -NONE- ", kResultNone, "chooselist"});
    const char* heading = v == Variant::alt_add || v == Variant::alt_delete
                              ? "OPERATION - EQUIPMENT\n       NAMES "
                          : v == Variant::route_rename ? "   OPERATION NAMES   "
                                                       : " OPERATION ROUTINGS  \n   FROM  -->   TO";
    // A frame title is one line: a two-line heading stands above the list instead.
    const bool two_lines = std::strchr(heading, '\n') != nullptr;
    auto list =
        make_name_list(entries, 10, 21,
                       kit::Frame{kit::Border::single, 0x71, two_lines ? "" : heading, true, true});
    list->set_look(kit::Look{0x71, static_cast<std::uint8_t>(Layout.colour_display ? 0x30 : 0x70),
                             0x47, 0x34, 0x71});
    list->special_keys = [](kit::Window& w, int key) { return form_navigation_keys(w, key); };
    Dialog d;
    // Taken before the unique_ptr is moved into the menu below.
    d.list = list.get();
    kit::Menu menu;
    if (two_lines) {
        const char* end = std::strchr(heading, '\n');
        menu.print(0, 1, std::string(heading, end));
        menu.print(1, 1, end + 1);
    }
    menu.add_window(2, 0, std::move(list), "names");
    // Besides placing the field it records its name, so the order of the calls below is the cursor
    // order goto_after follows. The buffer size counts the terminator, the typing limit does not.
    auto field = [&](int row, int col, char* var, int width, const char* name) {
        menu.add_field(row, col, text_field_class, kit::bind_text(var, kNameSize), kNameSize - 1,
                       width, name);
        d.order.push_back(name);
    };
    // The field names first, second, new and after mean the same in the variants that have them,
    // so the loop can address a field without a layout of its own for each.
    switch (v) {
    case Variant::alt_delete:
        menu.print(3, 25, "OPERATION - EQUIPMENT");
        field(4, 25, op, 9, "first");
        menu.print(4, 34, "---");
        field(4, 37, partner, 9, "second");
        break;
    case Variant::alt_add:
        menu.print(3, 25, "Add Alternative Equipment ");
        menu.print(4, 25, "For Operation Name ");
        field(5, 25, op, 10, "first");
        break;
    case Variant::route_rename:
        menu.print(3, 25, "OLD OPERATION NAME ");
        field(4, 25, op, 10, "first");
        menu.print(5, 25, "NEW OPERATION NAME ");
        field(6, 25, new_op, 10, "new");
        break;
    case Variant::route_add:
        menu.print(1, 25, "ADD       ");
        field(1, 35, new_op, 10, "new");
        menu.print(3, 25, "BETWEEN   \"OP NAME\"-->\"OP NAME\"");
        field(5, 35, op, 9, "first");
        menu.print(5, 44, "-->");
        field(5, 47, partner, 9, "second");
        menu.print(7, 25, "Insert After Operation");
        field(7, 48, after, 9, "after");
        break;
    case Variant::route_delete:
        menu.print(1, 25, "Delete Branch");
        field(3, 25, op, 9, "first");
        menu.print(3, 34, "-->");
        field(3, 37, partner, 9, "second");
        break;
    }
    menu.rule(9, 25, 34);
    char label[40];
    std::snprintf(label, sizeof label, "<  %s  >", action_word(action));
    int col = 25;
    menu.add_button(10, col, label, kResultAction, action_word(action));
    // Each button starts two columns after the previous one: "<  Add  >" has 9 characters, so the
    // next is at 25 + 9 + 2 = 36.
    col += static_cast<int>(std::strlen(label)) + 2;
    if (v == Variant::route_delete) {
        menu.add_button(10, col, "< Delete All >", kButtonDelete, "all");
        // 14 characters of label and the gap of two.
        col += 16;
    }
    menu.add_button(10, col, "<  Cancel  >", 0, "cancel");
    d.window = std::make_unique<kit::Window>(std::move(menu));
    d.window->set_look(kit::Look{0x17, 0x30, 0x47, 0x34, 0x17});
    char title[60];
    std::snprintf(title, sizeof title, "  %s %s  ", action_word(action),
                  routing || v == Variant::route_rename ? "OPERATION" : "Alternative Equipment");
    d.window->frame = kit::Frame{kit::Border::single, 0x17, title, false, false};
    d.window->special_keys = [](kit::Window& w, int key) { return form_navigation_keys(w, key); };
    d.window->centre();
    d.window->goto_field(1);
    return d;
}

// Moves to the field after `name` in the variant's order, else the action button.
void goto_after(Dialog& d, const char* name, int action) {
    // After "second", route_add goes on to "after"; in the delete variants "second" is the last,
    // so the cursor lands on the action button. An unknown name ends there too.
    for (std::size_t i = 0; i < d.order.size(); ++i)
        if (d.order[i] == name && i + 1 < d.order.size()) {
            d.window->goto_field(std::string_view(d.order[i + 1]));
            return;
        }
    d.window->goto_field(std::string_view(action_word(action)));
}

// Returns false so that a check can show its message and fail in one statement.
bool refuse(const char* text) {
    show_message(text);
    return false;
}

} // namespace

// Counts the rows that leave the operation. With two or more a branch remains and no question is
// needed; with exactly one a reserved name is refused outright and another name is put to the
// user.
int confirm_delete_last_branch(const char* operation, const kit::Grid& grid) {
    int count = 0;
    for (int r = 0; r < grid.row_count(); ++r)
        count += row_cell_name(grid, 0, r) == operation ? 1 : 0;
    if (count != 1) return 1;
    if (is_reserved(operation)) {
        format_message("OPERATION %s is a RESERVED NAME \n and cannot be Deleted", operation);
        show_message(message_buffer);
        return 0;
    }
    format_message("Deleting the last branch of operation \"%s\"", operation);
    // Copied, because message_buffer is shared and may be written again while the question is up.
    const std::string text = message_buffer;
    return ask_yes_no("WARNING: #(263)", text.c_str(),
                      "This will cause the operation and all operational \n data (e.g. equipment, "
                      "setup and run times...) to  \n be completely deleted for this part.");
}

int ask_operation_action(int action, char* new_op, char* op, char* partner, int kind,
                         const char* part_name, kit::Grid& grid, int& row, char* after) {
    // An empty text means "not given" to the checks below, so nothing of the caller's may remain
    // in the buffers.
    new_op[0] = op[0] = partner[0] = after[0] = '\0';
    char part_text[kNameSize] = {};
    std::snprintf(part_text, sizeof part_text, "%s", part_name ? part_name : "");
    // The head of the part list is no real part and counts as not found.
    Part* part = part_text[0] ? find_part(part_text) : nullptr;
    if (!part || part == Model.parts) {
        format_message("INTERNAL ERROR: #(52) \n CANNOT FIND PART %s \n", part_text);
        show_message(message_buffer);
        return 0;
    }
    const Variant v = variant_of(action, kind);
    const std::vector<ListedRow> rows = listed_rows(v, grid);
    if (rows.empty() && action == kButtonDelete) {
        show_message("No Alternative Equipment records to Delete. \n");
        return 0;
    }
    Dialog d = build_dialog(v, action, rows, new_op, op, partner, after);
    kit::Window& w = *d.window;
    // Each pass starts by reloading the fields from the buffers, so what the previous pass filled
    // in or cleaned becomes visible.
    for (;;) {
        w.reload();
        const int result = w.run();
        clean(new_op);
        clean(op);
        clean(partner);
        // The marker is no name and keeps its form until it is turned into DOCK at the end.
        if (!is_top(after)) clean(after);
        if (result == 0) {
            w.close();
            return 0;
        }
        // Only leaves a flag: the row command has nothing to do, and routing_button reads the flag
        // afterwards, asks again and deletes.
        if (result == kButtonDelete && v == Variant::route_delete) {
            w.close();
            Screens.delete_all_done = 1;
            return 0;
        }
        if (result == kResultRow || result == kResultRenameRow) {
            const kit::Field* f = d.list->current_field();
            // With the -TOP- entry in front, list position 1 is rows[0] and position 0 becomes -1.
            const int index = f ? d.list->current() - (v == Variant::route_add ? 1 : 0) : -1;
            // Sets only the place of the insertion; the branch is still to be chosen.
            if (v == Variant::route_add && index < 0) {
                std::snprintf(after, kNameSize, "%s", " -TOP-");
                d.window->goto_field(std::string_view("new"));
                continue;
            }
            if (index < 0 || index >= static_cast<int>(rows.size())) continue;
            std::snprintf(op, kNameSize, "%s",
                          rows[static_cast<std::size_t>(index)].operation.c_str());
            // The old name is offered as the new one, ready to be edited.
            if (result == kResultRenameRow) {
                std::snprintf(new_op, kNameSize, "%s", op);
                w.goto_field(std::string_view("new"));
                continue;
            }
            std::snprintf(partner, kNameSize, "%s",
                          rows[static_cast<std::size_t>(index)].partner.c_str());
            // Moves on past the fields the pick has filled; alt_add has just the one and goes to
            // its button.
            goto_after(d, v == Variant::alt_add ? "first" : "second", action);
            continue;
        }
        if (result == kResultNone) {
            w.goto_field(std::string_view(action_word(action)));
            continue;
        }
        if (result != kResultAction) continue;
        if (!op[0]) {
            w.goto_field(std::string_view("first"));
        } else if ((v == Variant::route_add || v == Variant::route_rename) && !new_op[0]) {
            w.goto_field(std::string_view("new"));
        }
        // Reset on each attempt, so an index from a refused one cannot reach the last check.
        row = -1;
        // The checks run in a fixed order and stop at the first failure, which leaves the dialog
        // open with the typed texts. Checks 3 and 5 also set row.
        auto passes = [&] {
            // 1. and 2.: the pseudo-operations keep their names.
            if (v == Variant::route_rename && is_reserved(op)) {
                format_message("%s is a RESERVED NAME \n and cannot be renamed ", op);
                return refuse(message_buffer);
            }
            if ((v == Variant::route_add || v == Variant::route_rename) && is_reserved(new_op)) {
                format_message("OPERATION %s is a RESERVED NAME \n and cannot be added as an "
                               "operation",
                               new_op);
                return refuse(message_buffer);
            }
            // 3.
            if (!lists_operation(rows, op)) {
                format_message("Operation %s for Part %s\n cannot be found in the current list", op,
                               part->name);
                return refuse(message_buffer);
            }
            row = first_grid_row(grid, op, nullptr);
            // 4. A new name no other operation has (the selected one itself makes a new branch).
            const bool new_branch = v == Variant::route_add && std::strcmp(new_op, op) == 0;
            // Looks in the listed rows and in the part's own records. Variants without a field for
            // the new name leave it empty and skip this.
            if (new_op[0] && !new_branch) {
                if (lists_operation(rows, new_op) || find_operation_row(new_op, part)) {
                    format_message("Operation name %s for Part %s\n is currently in use and "
                                   "cannot be used",
                                   new_op, part->name);
                    return refuse(message_buffer);
                }
                if (!check_record_name("OPERATION", new_op)) return false;
            }
            // 5.
            if (v == Variant::alt_delete || v == Variant::route_delete || v == Variant::route_add) {
                // An insertion needs an existing branch: to put N between A and B the row A, B
                // must be there. The pair replaces the row found by name alone.
                if (!lists_pair(rows, op, partner)) {
                    format_message("Record %s %s for Part %s\n cannot be found in the current list",
                                   op, partner, part->name);
                    return refuse(message_buffer);
                }
                row = first_grid_row(grid, op, partner);
            }
            // 6.
            if (after[0] && !is_top(after) && !lists_operation(rows, after)) {
                format_message("Operation %s which to preceed %s for Part %s\n cannot be found in "
                               "the current list",
                               after, new_op, part->name);
                return refuse(message_buffer);
            }
            // 7.
            if (v == Variant::route_delete && !confirm_delete_last_branch(op, grid)) return false;
            // 8.
            if (row < 0 && v != Variant::route_rename) {
                format_message("ZOR does not know where or what to %s ", action_word(action));
                return refuse(message_buffer);
            }
            return true;
        };
        if (!passes()) continue;
        w.close();
        // The caller receives an operation name in every case: an insertion at the top is one
        // after DOCK.
        if (is_top(after)) std::snprintf(after, kNameSize, "%s", "DOCK");
        return 1;
    }
}

} // namespace zor
