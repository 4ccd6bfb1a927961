/*
 * Checks and stores what is typed in the cells of the data grids, and lets some cells change the
 * rows around them. Each field class binds a cell to an exit function, which answers 1 to let the
 * cursor go and 0 to hold it. Names are cleaned in one way before they are compared or stored. The
 * state shared with the screens lives in Screens: a pending pick-list request, the busy mark of
 * the percent split, and the edited part, which has to be set before a TO cell can create an
 * operation.
 */
#include "shell/screens/screen_fields.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/files/record_names.h"
#include "core/model/model.h"
#include "platform/kit/grid.h"
#include "platform/kit/kit.h"
#include "shell/base/field_classes.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

// The kit's number fields keep an untouched cell's value bit for bit (its formatted text is never
// read back); what the user typed must be wholly a number, and overtime may not be exactly -100.
int checked_cell_exit(kit::Window& w, kit::Field& f, bool refuse_minus_100) {
    // An escaped window skips the check, so half-typed text cannot hold the cursor in the cell.
    if (w.escaped()) return 1;
    if (f.edited) {
        double value = 0;
        if (!parse_cell_number(f.text, value) || (refuse_minus_100 && value == -100.0)) {
            kit::post_key(kit::kEventExitRefused);
            return 0;
        }
    }
    // The value parsed above only decides on refusal; the rest of the exit is the kit's.
    return kit::number_exit(w, f);
}

int number_cell_exit(kit::Window& w, kit::Field& f) {
    return checked_cell_exit(w, f, false);
}

int overtime_cell_exit(kit::Window& w, kit::Field& f) {
    return checked_cell_exit(w, f, true);
}

void number_cell_store(kit::Window& w, kit::Field& f) {
    kit::number_store(w, f);
}

// Cuts the text to kNameSize - 1 characters and cleans it in place. The zero-filled buffer keeps
// the copy terminated, which string_view::copy does not do itself.
std::string cleaned(std::string_view text) {
    char buf[kNameSize] = {};
    text = text.substr(0, kNameSize - 1);
    text.copy(buf, text.size());
    name_clean(buf);
    return buf;
}

} // namespace

// Drops every blank, inner ones too, and turns the desktop's decimal point into '.' for strtod:
// where the point is a comma, "1 2,5" reads as 12.5. `value` may be written even when the answer
// is false, so test the answer first.
bool parse_cell_number(std::string_view text, double& value) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c == kit::desktop.decimal_point ? '.' : c;
    if (s.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    // The pointer test refuses text in which strtod found no number; the terminator test refuses a
    // number with a tail, such as "12x".
    return end && end != s.c_str() && *end == '\0';
}

const kit::FieldClass long_cell_class{
    nullptr, number_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 4, false,
    false};
const kit::FieldClass float_cell_class{
    nullptr, number_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 4, false,
    false};
const kit::FieldClass overtime_cell_class{
    nullptr, overtime_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 4, false,
    false};
// For grid fields only, since the exit casts its window to a Grid.
const kit::FieldClass percent_split_field_class{
    nullptr, percent_split_exit, numeric_field_keys, kit::number_load, number_cell_store, 8, false,
    false};
// Runs no split on exit, so the other rows of the key keep their shares.
const kit::FieldClass percent_cell_class{
    nullptr, number_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 8, false,
    false};
const kit::FieldClass routing_to_op_field_class{nullptr,
                                                routing_to_op_exit,
                                                string_field_keys,
                                                kit::text_load,
                                                kit::text_store,
                                                kit::kTextVariable,
                                                false,
                                                false};
const kit::FieldClass resource_name_field_class{nullptr,
                                                list_field_exit,
                                                string_field_keys,
                                                kit::text_load,
                                                kit::text_store,
                                                kit::kTextVariable,
                                                false,
                                                false};

void raise_pick_list_request(kit::Window& window, std::string_view kind, std::string_view name) {
    Screens.choose_list_request = 1;
    // A string_view need not be terminated, so its length goes along as the precision.
    format_text(Screens.choose_list_kind, kNameSize, "%.*s", static_cast<int>(kind.size()),
                kind.data());
    format_text(Screens.choose_list_name, kNameSize, "%.*s", static_cast<int>(name.size()),
                name.data());
    kit::post_key(kit::kChooseListKey);
    window.set_exit(kit::kEventLeave);
}

int validate_resource_name(kit::Window& window, std::string_view field_name,
                           std::string_view text) {
    // Cleared first, so that a request from an earlier check cannot outlive a name that is now
    // accepted.
    Screens.choose_list_request = 0;
    const bool labor = field_name == "listlabor";
    if (!labor && field_name != "listequip") return 1;
    std::string name = cleaned(text);
    if (name.empty()) return 1; // the list head: no group
    if (labor ? find_labor_group(name.c_str()) != nullptr
              : find_equipment_group(name.c_str()) != nullptr)
        return 1;
    format_message(labor ? "No labor group named %s is currently defined"
                         : "No equipment named %s is currently defined",
                   name.c_str());
    open_notice_window(message_buffer);
    kit::delay(100);
    close_notice_window();
    raise_pick_list_request(window, field_name, name);
    return 0;
}

int list_field_exit(kit::Window& window, kit::Field& field) {
    std::string name = cleaned(field.text);
    if (!window.escaped()) {
        field.text = name;
        // Stored and loaded again before the check, so the cell holds the cleaned name even when
        // validation refuses it.
        kit::text_store(window, field);
        kit::text_load(window, field);
    }
    if (window.escaped()) return 1;
    // A request is still waiting to be served; validating again would clear it.
    if (Screens.choose_list_request) return 1;
    return validate_resource_name(window, field.name, name);
}

namespace {

std::string cell_name(const kit::Grid& g, int col, int row) {
    return cleaned(g.text(col, row));
}

// The rows of the run of `key` around `row` (key cells cleaned on the way): their % sum and the
// partner row that takes up the difference.
struct SplitRun {
    double sum = 0;
    int partner = -1;
};

// Looks both ways from `row` and stops at the first row with another key, so rows of the same key
// further off do not count. The columns must lie in the order key, partner, share.
SplitRun walk_split_run(kit::Grid& g, int key_col, int row) {
    const int partner_col = key_col + 1, pct_col = key_col + 2;
    const std::string key = cell_name(g, key_col, row);
    SplitRun run;
    auto visit = [&](int r) {
        if (cell_name(g, key_col, r) != key) return false;
        g.set_text(key_col, r, key);
        run.sum += g.precise(pct_col, r);
        // The last empty partner visited wins: the lowest one below `row`, or failing that the
        // highest one at or above it.
        if (cell_name(g, partner_col, r).empty()) run.partner = r;
        return true;
    };
    // This pass takes `row` itself and the next starts one below it, so its share is summed once.
    for (int r = row; r >= 0 && visit(r); --r) {
    }
    for (int r = row + 1; r < g.row_count() && visit(r); ++r) {
    }
    return run;
}

// A new row of the grid's kind: the routing grid's hidden ints are -1.
void blank_split_row(kit::Grid& g, int row) {
    for (int c = 0; c < g.column_count(); ++c)
        if (g.column(c).type == kit::CellType::int32) g.set_long(c, row, -1);
}

} // namespace

// Writes the typed share, sums the run and lets the row with an empty partner absorb the
// difference. With 60 typed and 15 in the partner row the sum is 75, so the partner rises by 25 to
// 40; with 60 and 55 the sum is 115 and the partner drops to 100 - 60 = 40.
int percent_split_exit(kit::Window& window, kit::Field& field) {
    if (window.escaped()) return 1;
    auto& g = static_cast<kit::Grid&>(window);
    const int col = g.column_of(field), row = g.row_of(field);
    if (field.edited) {
        double value = 0;
        if (!parse_cell_number(field.text, value) || !kit::in_range_list(value, field.values)) {
            kit::post_key(kit::kEventExitRefused);
            return 0;
        }
        // Written before the walk, which reads the shares from the grid and not from the field's
        // text.
        g.set_precise(col, row, value);
    }
    // The busy mark turns away an exit set off by the grid calls below, which would otherwise
    // split the run again halfway through.
    if (Screens.percent_split_busy || col < 2 || row < 0) return 1;
    Screens.percent_split_busy = 1;
    const int key_col = col - 2;
    const SplitRun run = walk_split_run(g, key_col, row);
    int result = 1;
    // Sums from 99.9 up to 100 gain nothing: three shares of 33.33 make 99.99 and get no fourth
    // row.
    if (run.sum < 99.9) {
        const double rest = run.sum <= 0 ? 100.0 : 100.0 - run.sum;
        if (run.partner >= 0) {
            g.set_precise(col, run.partner, g.precise(col, run.partner) + rest);
        } else {
            // No row can absorb the rest, so a new one below takes it under the same key: 25 after
            // a lone 75.
            g.insert_row(row + 1);
            blank_split_row(g, row + 1);
            g.set_text(key_col, row + 1, cell_name(g, key_col, row));
            g.set_precise(col, row + 1, rest);
        }
    } else if (run.sum >= 100.0 && run.partner >= 0) {
        const double left = 100.0 - (run.sum - g.precise(col, run.partner));
        // The other rows already fill 100, so the partner row goes; a partner at 0 beside a full
        // 100 lands here too.
        if (left <= 0) {
            g.delete_row(run.partner);
            result = 0;
        } else {
            g.set_precise(col, run.partner, left);
        }
    }
    // Still under the busy mark, so that an exit run by the reload finds it set.
    g.reload_rows();
    Screens.percent_split_busy = 0;
    return result;
}

// Relies on the grid's column order: FROM one to the left, the share one to the right, and the
// last accepted name two to the right.
int routing_to_op_exit(kit::Window& window, kit::Field& field) {
    if (window.escaped()) return 1;
    auto& g = static_cast<kit::Grid&>(window);
    const int col = g.column_of(field), row = g.row_of(field);
    if (Screens.choose_list_request || col < 1 || row < 0) return 1;
    std::string name = cleaned(field.text);
    const std::string from = cell_name(g, col - 1, row), old = cell_name(g, col + 2, row);
    // Compared after cleaning, so retyping the same name creates nothing.
    if (name == old) {
        g.set_text(col, row, name);
        return 1;
    }
    Part* part = Screens.edited_part;
    // An empty name passes as known: it clears the cell and creates no operation.
    const bool known = name.empty() || (part && find_operation_row(name.c_str(), part));
    if (!known) {
        // A new operation: its row after FROM's, and its own routing row after those leaving
        // FROM. A name that cannot be added leaves the cell empty.
        if (!part || !check_record_name("OPERATION", name.c_str()) ||
            !add_operation_row(name.c_str(), " ", part, kMarkAdded, from.c_str()))
            name.clear();
    }
    g.set_text(col, row, name);
    // The remembered name follows the cell, so the next exit with the same text ends at the
    // comparison above.
    g.set_text(col + 2, row, name);
    if (known || name.empty()) return 1;
    // Finds the end of FROM's run: with FROM in rows 3 to 5 and the cursor in row 4, the new row
    // goes in at 6.
    int at = row;
    while (at < g.row_count() && cell_name(g, col - 1, at) == from)
        ++at;
    g.insert_row(at);
    blank_split_row(g, at);
    g.set_text(col - 1, at, name);
    // The new operation's run is this single row, so it starts with the whole 100 %.
    g.set_precise(col + 1, at, 100.0);
    g.reload_rows();
    return 1;
}

} // namespace zor
