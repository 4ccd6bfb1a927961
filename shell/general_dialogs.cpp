/*
 * Runs the three dialogs that edit the model's general data and writes their results back. The
 * title dialog edits the model's own text and puts a kept copy back when the user cancels, while
 * the time dialog works on copies in GeneralDialogs and changes the model only on Close. As the
 * time dialog runs, its key hook cleans unit names into saved_unit_names and ends the window;
 * edit_time_data then rebuilds the ratio labels and runs the same window again. The flag dialog
 * changes Program.advanced_features at once, and that flag helps decide whether the time dialog
 * shows its variability rows.
 */
#include "shell/general_dialogs.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/whatif/whatif_capture.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/dialog_fields.h"
#include "shell/menu.h"

namespace zor {

// The key hook receives just a window and a key, so the time dialog's working values live here,
// where the hook and edit_time_data both reach them. They are refilled at each opening.
GeneralDialogState GeneralDialogs;

namespace {

constexpr const char* kUnitPlaceholders[3] = {"XXXXXX", "YYYYYY", "ZZZZZZ"};
constexpr int kUnitLength = 19;
constexpr int kNumberLength = 8;
constexpr int kFieldColumn = 40;
// 21 characters and the terminating null fill the 22 bytes of TimeWork::ratio_label.
constexpr int kRatioLabelLength = 21;
constexpr int kTitleLength = 32;

// The caller's buffer must hold kNameSize characters, since the pointer carries no size to check.
// The text passes through "%s" so that a percent sign in a name is not read as a format.
void copy_name(char* out, const char* text) {
    format_text(out, kNameSize, "%s", text);
}

// The dialog look, at screen row 2, column 1.
void general_look(kit::Window& w, const char* title, bool prompt_line) {
    w.set_look(screen_looks().dialog);
    w.frame.style = kit::Border::single;
    w.frame.title = title;
    w.frame.prompt_line = prompt_line;
    w.place(3, 2);
}

void close_cancel_buttons(kit::Menu& menu, int row) {
    kit::button_row(
        menu, row, 2,
        {{"< Close >", kButtonClose, "close"}, {"< Cancel Edits >", kButtonCancelEdits, "cancel"}},
        3);
}

// ---- MODEL TITLE

std::unique_ptr<kit::Window> build_title_window() {
    kit::Menu menu;
    menu.print(0, 0, "");
    menu.print(1, 0, "TITLE        ");
    // Bound to the model's own title, so an edit can reach the model before Close is pressed;
    // edit_model_title keeps the copy that undoes it.
    menu.add_field(1, 13, dialog_text_class,
                   kit::bind_text(Model.general.model_title, sizeof Model.general.model_title),
                   kTitleLength);
    menu.print(2, 0, "");
    int width = 13 + kTitleLength;
    menu.rule(3, 0, width, 0x71);
    close_cancel_buttons(menu, 4);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    general_look(*w, "MODEL TITLE", false);
    w->goto_field("close");
    return w;
}

// ---- TIME

int unit_field_index(kit::Window& w, int field) {
    // The index of a unit field doubles as its index in unit and saved_unit_names; -1 means some
    // other field.
    return field >= 0 && field < 3 && w.field(field).name == "unit" ? field : -1;
}

// The name is cleaned in a local buffer first, so the destination never holds the uncleaned text.
void clean_into(char* out, const std::string& text) {
    char buf[kNameSize];
    copy_name(buf, text.c_str());
    name_clean(buf);
    copy_name(out, buf);
}

// The ratio labels and their widths follow the unit names.
void relabel(kit::Window& w) {
    TimeWork& work = GeneralDialogs.time;
    // The labels come from saved_unit_names and not from work.unit, because the key hook stores
    // there first.
    build_ratio_labels(work, GeneralDialogs.saved_unit_names);
    for (int i = 0; i < w.field_count(); ++i) {
        kit::Field& f = w.field(i);
        if (f.name != "ratio") continue;
        int which = static_cast<int>(f.user);
        // The width follows the text, 13 for "HOURs per DAY", and stays at least 1 even for an
        // empty label.
        f.width = std::max(1, static_cast<int>(std::strlen(work.ratio_label[which])));
        w.reload_field(i);
    }
}

// One value away from 30 is enough to show all three rows: 30, 30 and 45 shows them even with
// advanced features off and no what-if, so a changed setting is not hidden from the user.
bool show_variability_rows(const TimeWork& work) {
    return Program.advanced_features == 1 || Program.whatif_mode == 1 ||
           work.arrival_variability != 30.0f || work.labor_variability != 30.0f ||
           work.equipment_variability != 30.0f;
}

// Returns the index of the new field. The name "num" is what makes time_dialog_keys answer '/' and
// '?' there, and the text put in values is the range list that the help spells out.
int add_number(kit::Menu& menu, int row, float& value, const char* ranges) {
    int f = menu.add_field(row, kFieldColumn, dialog_float_class, kit::bind(value), kNumberLength,
                           0, "num");
    menu.fields[f].values = ranges;
    menu.fields[f].format = ">2";
    return f;
}

std::unique_ptr<kit::Window> build_time_window() {
    TimeWork& work = GeneralDialogs.time;
    kit::Menu menu;
    // The unit fields come first: the keys end the window with their number + 1.
    const char* unit_labels[3] = {"OPERATION TIME UNIT", "FLOW TIME UNIT", "DEMAND PERIOD"};
    for (int i = 0; i < 3; ++i) {
        menu.print(1 + i, 0, unit_labels[i]);
        menu.add_field(1 + i, kFieldColumn, dialog_text_class,
                       kit::bind_text(work.unit[i], kNameSize), kUnitLength, 8, "unit");
    }
    menu.print(0, 0, "");
    menu.print(4, 0, "");
    menu.print(5, 0, "------ Scheduled Operating Time for Manufacturing Facility -----");
    for (int i = 0; i < 2; ++i) {
        int f = menu.add_display(
            6 + i, 0, kit::bind_text(work.ratio_label[i], 22), kRatioLabelLength,
            std::max(1, static_cast<int>(std::strlen(work.ratio_label[i]))), "ratio");
        // Tells relabel which of the two labels this field shows, whatever its position among the
        // window's fields.
        menu.fields[f].user = i;
        menu.fields[f].attr = 0x70;
    }
    add_number(menu, 6, work.MTOT1, "(1.0,)");
    add_number(menu, 7, work.MTOT2, "(1.0,)");
    menu.print(8, 0, "");
    menu.print(9, 0, "MAX. RESOURCE (LABOR & EQUIPMENT)");
    menu.print(10, 0, "   UTILIZATION %");
    add_number(menu, 10, work.utilization_limit, "(10.0, 95.0)");
    int row = 11;
    // When the rows are left out, the values stay in the working copy as loaded and are stored
    // back unchanged on Close. The rule and the buttons then move up from rows 14 and 15 to rows
    // 11 and 12.
    if (show_variability_rows(work)) {
        menu.print(11, 0, "VARIABILITY % IN ARRIVAL");
        add_number(menu, 11, work.arrival_variability, "(10.0, 1000.0)");
        menu.print(12, 0, "VARIABILITY % IN LABOR");
        add_number(menu, 12, work.labor_variability, "(10.0, 1000.0)");
        menu.print(13, 0, "VARIABILITY % IN EQUIPMENT");
        add_number(menu, 13, work.equipment_variability, "(10.0, 1000.0)");
        row = 14;
    }
    // Measured after the last row of data has been added, so that the rule spans the widest one.
    int width = menu.columns();
    menu.rule(row, 0, width, 0x71);
    close_cancel_buttons(menu, row + 1);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    general_look(*w, "TIME", true);
    w->special_keys = time_dialog_keys;
    w->goto_field("close");
    return w;
}

void fill_time_work(TimeWork& work) {
    const GeneralData& g = Model.general;
    // An empty unit name is replaced by its placeholder, so that a label reads "XXXXXXs per
    // YYYYYY" and not "s per ".
    const char* names[3] = {g.operation_time_unit, g.flow_time_unit, g.demand_period_unit};
    for (int i = 0; i < 3; ++i)
        copy_name(work.unit[i], *names[i] ? names[i] : kUnitPlaceholders[i]);
    work.MTOT1 = g.MTOT1;
    work.MTOT2 = g.MTOT2;
    work.utilization_limit = g.utilization_limit;
    work.arrival_variability = g.arrival_variability;
    work.labor_variability = g.labor_variability;
    work.equipment_variability = g.equipment_variability;
}

// The dialog's values into the general data or into the what-if record of them, which name
// their fields alike.
template <class Values> void copy_time_work(const TimeWork& work, Values& v) {
    copy_name(v.operation_time_unit, work.unit[0]);
    copy_name(v.flow_time_unit, work.unit[1]);
    copy_name(v.demand_period_unit, work.unit[2]);
    v.MTOT1 = work.MTOT1;
    v.MTOT2 = work.MTOT2;
    v.utilization_limit = work.utilization_limit;
    v.arrival_variability = work.arrival_variability;
    v.labor_variability = work.labor_variability;
    v.equipment_variability = work.equipment_variability;
}

// Packs the dialog's values for the what-if record; the braces zero whatever copy_time_work does
// not set.
TimeDataValues time_values(const TimeWork& work) {
    TimeDataValues v{};
    copy_time_work(work, v);
    return v;
}

void store_time_work(const TimeWork& work) {
    GeneralData& g = Model.general;
    copy_time_work(work, g);
    // LTOT1 and LTOT2 have no field in the dialog: they take the values of MTOT1 and MTOT2, and
    // what they held before is lost.
    g.LTOT1 = g.MTOT1;
    g.LTOT2 = g.MTOT2;
}

// ---- ADVANCED FEATURES FLAG

void set_flag_marks(kit::Menu& menu) {
    std::uint8_t mark_attr = screen_looks().check_mark;
    // Both boxes are printed on each call, one marked and the other not, so no mark is left over
    // from the earlier state.
    bool on = Program.advanced_features == 1;
    kit::print_check_box(menu, 1, 5, !on, mark_attr);
    kit::print_check_box(menu, 1, 13, on, mark_attr);
}

std::unique_ptr<kit::Window> build_flag_window() {
    kit::Menu menu;
    menu.print(0, 0, "");
    // The codes 1 for Off and 2 for On are the results that edit_advanced_features_flag tests;
    // they must stay distinct from kButtonClose.
    menu.add_button(1, 1, "Off", 1, "off");
    menu.add_button(1, 10, "On", 2, "on");
    menu.rule(2, 0, 23, 0x71);
    menu.add_button(3, 7, "< Close >", kButtonClose, "close");
    set_flag_marks(menu);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().flag_dialog);
    w->frame.style = kit::Border::single;
    w->frame.title = "ADVANCED FEATURES FLAG";
    w->centre();
    w->goto_field("close");
    return w;
}

} // namespace

// With the units HOUR, DAY and YEAR the labels become "HOURs per DAY" and "DAYs per YEAR": the
// middle unit serves in both.
void build_ratio_labels(TimeWork& work, const char (&units)[3][kNameSize]) {
    format_text(work.ratio_label[0], sizeof work.ratio_label[0], "%ss per %s", units[0], units[1]);
    format_text(work.ratio_label[1], sizeof work.ratio_label[1], "%ss per %s", units[1], units[2]);
}

// Walks the list pair by pair and stops quietly at the first malformed one, keeping the lines made
// so far. For "(1.0,)" the line is "  Any value equal to or greater than 1.0 is acceptable."
std::string range_help_text(const std::string& ranges) {
    std::string help = " Numeric Field \n  Allowable Values:\n";
    std::size_t pos = 0;
    // pos never passes the end of the string, since it is set to one past a bracket that was
    // found, so the unsigned subtraction cannot wrap round.
    while (ranges.size() - pos >= 3) {
        std::size_t open = ranges.find('(', pos);
        if (open == std::string::npos) break;
        std::size_t comma = ranges.find(',', open);
        std::size_t close = ranges.find(')', open);
        // A comma beyond the closing bracket belongs to a later pair, so this pair has none of its
        // own.
        if (comma == std::string::npos || close == std::string::npos || comma > close) break;
        std::string lo = ranges.substr(open + 1, comma - open - 1);
        std::string hi = ranges.substr(comma + 1, close - comma - 1);
        // The bounds are compared as text, not as numbers: "(2,2)" gives "The value 2".
        if (lo == hi)
            help += "  The value " + lo;
        else if (!hi.empty())
            help += "  Any value between " + lo + " and " + hi;
        else
            help += "  Any value equal to or greater than " + lo;
        help += " is acceptable.\n";
        pos = close + 1;
    }
    return help;
}

void edit_model_title() {
    if (!memory_ok()) return;
    char kept[sizeof Model.general.model_title];
    // The whole array is kept, not just the text up to its null, so that a cancel restores it byte
    // for byte.
    std::memcpy(kept, Model.general.model_title, sizeof kept);
    auto w = build_title_window();
    // Loaded once: a return from the leave question gives the window back as it was left.
    w->reload();
    for (;;) {
        int r = w->run();
        if (r == kButtonClose) {
            w->close();
            Program.model_modified = 1;
            Program.model_state = 1;
            return;
        }
        // Result 0 asks the question about leaving the screen and other results the one about
        // cancelling edits. When the user declines, the loop runs the same window again.
        int yes = r == 0 ? confirm_leave_screen() : confirm_cancel_edits();
        if (yes) {
            std::memcpy(Model.general.model_title, kept, sizeof kept);
            w->close();
            return;
        }
    }
}

// Three cases are handled: a mouse click refreshes the labels, Enter or an arrow in a unit field
// stores that unit and ends the window, and '/' or '?' in a number field shows its range. Other
// keys go back unused with 0.
int time_dialog_keys(kit::Window& window, int key) {
    GeneralDialogState& s = GeneralDialogs;
    if (key == kit::kMouseKey) {
        // The labels follow what has been typed; the click itself goes on to the kit.
        for (int i = 0; i < 3; ++i)
            clean_into(s.saved_unit_names[i], window.field(i).text);
        relabel(window);
        return 0;
    }
    kit::Field* f = window.current_field();
    if (!f) return 0;
    if (f->name == "unit") {
        if (key != kit::key::enter && key != kit::key::up && key != kit::key::down) return 0;
        int i = unit_field_index(window, window.current());
        if (i < 0) return 0;
        clean_into(s.saved_unit_names[i], f->text);
        // The neighbour is chosen before the window ends, because edit_time_data does not move the
        // cursor itself when it runs the window again. A negative result leaves the cursor where
        // it is.
        int next = key == kit::key::up ? window.field_left() : window.field_right();
        if (next >= 0) window.move_to(next);
        // Field 0 ends the window with 1, field 1 with 2 and field 2 with 3, which keeps the
        // results clear of 0, the result for leaving.
        window.set_exit(i + 1);
        return 1;
    }
    if (f->name == "num" && (key == '/' || key == '?')) {
        show_message(range_help_text(f->values).c_str());
        return 0;
    }
    return 0;
}

void edit_time_data() {
    if (!memory_ok()) return;
    GeneralDialogState& s = GeneralDialogs;
    TimeWork& work = s.time;
    // From here to Close the edits go to the working copy, so leaving the dialog needs no
    // restoring of the model.
    fill_time_work(work);
    for (int i = 0; i < 3; ++i)
        copy_name(s.saved_unit_names[i], work.unit[i]);
    build_ratio_labels(work, s.saved_unit_names);
    auto w = build_time_window();
    // Loaded here and after a unit field's rebuild only: a return from the leave questions gives
    // the window back as it was left, what was being typed included.
    w->reload();
    for (;;) {
        int r = w->run();
        if (r == kButtonClose) {
            for (char* unit : work.unit)
                name_clean(unit);
            // Recorded before store_time_work runs, while the model still holds the values from
            // before the edit.
            if (Program.whatif_mode == 1) record_time_dialog_changes(time_values(work));
            store_time_work(work);
            w->close();
            Program.model_modified = 1;
            Program.model_state = 1;
            show_recalc_needed();
            return;
        }
        if (r == kButtonCancelEdits || r == 0) {
            if (r == 0 ? confirm_leave_screen() : confirm_cancel_edits()) {
                w->close();
                return;
            }
            continue;
        }
        // A unit field's keys ended the window: the units as stored, the labels rebuilt.
        for (int i = 0; i < 3; ++i)
            copy_name(work.unit[i], s.saved_unit_names[i]);
        // The labels are rebuilt before the reload, so that the units and the labels are shown in
        // step.
        relabel(*w);
        w->reload();
    }
}

void edit_advanced_features_flag() {
    if (!memory_ok()) return;
    auto w = build_flag_window();
    for (;;) {
        int r = w->run();
        if (r == 1 || r == 2) {
            // Takes effect at once and has no cancel: a result other than 1 or 2 just closes the
            // window and leaves the last choice standing.
            Program.advanced_features = r == 1 ? 0 : 1;
            set_flag_marks(w->menu());
            w->goto_field("close");
            continue;
        }
        w->close();
        return;
    }
}

} // namespace zor
