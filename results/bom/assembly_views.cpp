/*
 * Shows assembly times on screen as a table or a time line, for the current case alone or compared
 * with the base case. choose_assembly_for_lead_time lists the assemblies, computes the times of
 * the chosen one and opens a view; the view builds a window, runs it and then leaves, rebuilds it
 * or hands over to the other view. Program.display_mode selects the layout and is read afresh at
 * every build, so a button switches layouts by setting it and asking for a rebuild. Parts are
 * numbered in visit order from 0, which is how the critical path is matched to them.
 */
#include "results/bom/assembly_views.h"

#include <cstdio>
#include <memory>
#include <string>

#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "platform/kit/name_cell.h"
#include "results/bom/assembly_walk.h"
#include "results/bom/ibom_tree.h"
#include "results/choosers/choosers.h"
#include "results/reports/report_text.h"
#include "results/reports/report_window.h"
#include "shell/base/button_codes.h"
#include "shell/base/form_keys.h"
#include "shell/base/format.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr int kNameColumn = 1;
constexpr int kNameWidth = 8;
constexpr int kNameLength = kNameSize - 1;
constexpr std::uint8_t kPathAttr = 48, kPathSelectedAttr = 87;
constexpr std::uint8_t kRuleAttr = 113;
constexpr std::uint8_t kBarAttr = 126;
constexpr int kAssemblyWait = 9; // Part.assembly_wait in the base block
constexpr int kModeAlone = 1, kModeCompared = 0;

std::string number(double value, int width) {
    char out[48];
    format_real_column(static_cast<float>(value), 1, width, 1, out);
    return out;
}

bool compared() {
    return Program.display_mode == kModeCompared;
}

int body_width() {
    return Layout.screen_columns - 5;
}

// Clears the whole layout first: the comparison sets five columns and the single case three, so 48
// and 61 would otherwise stay behind after a switch. The list must not be longer than
// column_layout.
void set_columns(std::initializer_list<int> cols) {
    for (std::int32_t& c : Layout.column_layout)
        c = 0;
    int i = 0;
    for (int c : cols)
        Layout.column_layout[i++] = c;
}

std::vector<RuleTee> tees(std::initializer_list<int> cols, std::uint8_t ch) {
    std::vector<RuleTee> out;
    for (int c : cols)
        out.push_back({c, ch});
    return out;
}

// ---- The table

struct TableRows {
    kit::Menu menu;
    int row = 0;
};

// One walk carries two clocks down: end and start for the current case, base_end and base_start
// for the base case. In both, a component's end is its parent's start. Both are kept up even when
// only the current case is shown.
void add_assembly_time_rows(Part& part, int level, double end, double base_end, TableRows& t,
                            AssemblyPath& path) {
    const double start = start_time(end, part_flow_time(part, kCurrentCase));
    const double base_start = start_time(base_end, part_flow_time(part, kBaseCase));
    // One name field per part, added before the recursion, gives the fields the visit order that
    // table_window relies on when it marks the path.
    kit::add_name_cell(t.menu, t.row, kNameColumn, part.name, kNameWidth, kNameLength);
    kit::column_rules(t.menu, t.row, Layout.column_layout);
    char lv[16];
    std::snprintf(lv, sizeof lv, "%5d", level + 1);
    t.menu.print(t.row, 12, lv);
    if (!compared()) {
        t.menu.print(t.row, 22, number(end, 6));
        t.menu.print(t.row, 29, number(shown_start(start), 6));
        t.menu.print(t.row, 42, number(part.assembly_wait, 5));
        t.menu.print(t.row, 51, number(part.flow_time, 6));
    } else {
        t.menu.print(t.row, 20, number(end, 5));
        t.menu.print(t.row, 26, number(shown_start(start), 5));
        t.menu.print(t.row, 34, number(part.assembly_wait, 5));
        t.menu.print(t.row, 42, number(part.flow_time, 5));
        t.menu.print(t.row, 49, number(base_end, 5));
        t.menu.print(t.row, 55, number(shown_start(base_start), 5));
        t.menu.print(t.row, 63, number(part.base[kAssemblyWait], 5));
        t.menu.print(t.row, 70, number(part_flow_time(part, kBaseCase), 5));
    }
    ++t.row;
    // enter and leave must stay paired around the recursion, so that path holds just the parts
    // above the one visited. The components are asked for before the part itself is entered.
    const std::vector<Part*> below = path.components_of(part);
    path.enter(part);
    for (Part* c : below)
        add_assembly_time_rows(*c, level + 1, start, base_start, t, path);
    path.leave();
}

// Writes 4 lines for one case and 5 for the comparison; header_rows in table_window has to agree.
// The bars stand at the positions given to set_columns, so heading, rules and body have to change
// together.
kit::Menu table_header() {
    kit::Menu h;
    const int w = body_width();
    if (!compared()) {
        h.print(0, 0, rule_text(w, tees({10, 20, 36}, kTeeDown)));
        h.print(1, 0, "   PART   \xB3  IBOM   \xB3  END    START \xB3  WAIT FOR   PRODUCTION ");
        h.print(2, 0, "   NAME   \xB3  LEVEL  \xB3  TIME   TIME  \xB3  ASSEMBLY   FLOW TIME  ");
        h.print(3, 0, rule_text(w, tees({10, 20, 36}, kCross)));
    } else {
        h.print(
            0, 0,
            "                   \xB3    WHAT-IF CASE            \xB3        BASE   CASE        ");
        // The bars at 19 and 48 come down from the group heading, so they get crosses; 10, 32 and
        // 61 begin here and get tees.
        h.print(
            1, 0,
            rule_text(
                w, {{10, kTeeDown}, {19, kCross}, {32, kTeeDown}, {48, kCross}, {61, kTeeDown}}));
        h.print(
            2, 0,
            "   PART   \xB3  IBOM  \xB3 END  START \xB3WAIT TO  PRODT \xB3 END  START \xB3WAIT TO  "
            "PRODT");
        h.print(
            3, 0,
            "   NAME   \xB3  LEVEL \xB3 TIME  TIME \xB3 ASSBLY  TIME  \xB3 TIME  TIME \xB3 ASSBLY  "
            "TIME ");
        h.print(4, 0, rule_text(w, tees({10, 19, 32, 48, 61}, kCross)));
    }
    return h;
}

// The columns have to be set before the rows are added, because Layout.column_layout is handed to
// column_rules for each row.
std::unique_ptr<kit::Window> table_window(Part& assembly) {
    if (compared())
        set_columns({10, 19, 32, 48, 61});
    else
        set_columns({10, 20, 36});
    TableRows t;
    AssemblyPath path;
    add_assembly_time_rows(assembly, 0, Bom.assembly_lead_time, Bom.base_assembly_lead_time, t,
                           path);
    // the current case's path in both layouts; field index = node number
    for (int i = 0; i < static_cast<int>(t.menu.fields.size()); ++i)
        if (in_critical_path(i, kCurrentCase)) {
            t.menu.fields[static_cast<std::size_t>(i)].attr = kPathAttr;
            t.menu.fields[static_cast<std::size_t>(i)].selected_attr = kPathSelectedAttr;
        }
    // The comparison gives up body lines for its taller heading: with 12 page lines it has 5 + 12,
    // the single case 4 + 14.
    const int header_rows = compared() ? 5 : 4;
    const int body_rows = compared() ? Layout.page_lines : Layout.page_lines + 2;
    const int written = t.row;
    auto body = report_body_window(std::move(t.menu), written, body_width(), body_rows);
    char title[80];
    std::snprintf(title, sizeof title,
                  compared() ? "ASSEMBLY TIME COMPARISON FOR PART %s" : "ASSEMBLY TIME FOR PART %s",
                  assembly.name);
    return report_window_assemble(title, table_header(), std::move(body), header_rows, body_rows,
                                  kReportAssemblyTimes);
}

// ---- The time line

struct TimeLineRows {
    kit::Menu menu;
    int line = 0;
    std::vector<int> pending;
    // Indexes into menu.fields, in the order the names were added. With one case shown, names[i]
    // belongs to node i.
    std::vector<int> names; // the name fields
};

void put(kit::Menu& m, int row, int col, std::string_view text, std::uint8_t attr = 0) {
    m.print(row, col, text, attr);
}

void add_name(TimeLineRows& t, int col, const Part& part) {
    t.names.push_back(kit::add_name_cell(t.menu, t.line, col, part.name, kNameWidth, kNameLength));
}

void put_segment(TimeLineRows& t, int col, int n) {
    if (n < 1)
        put(t.menu, t.line, col, "\xB4", kBarAttr);
    else
        t.menu.fill(t.line, col, n, 0xDB, kBarAttr);
}

// Empty is normal here: the assembly at the top is passed as last but has no connector of its own.
void close_last(std::vector<int>& pending) {
    if (!pending.empty()) pending.pop_back();
}

// Two lines for each part: connectors and name, then the junction and the bar under the name.
// Components start where the part's bar ends, which places earlier work further right.
void add_time_line_rows(Part& part, int col, TimeLineRows& t, bool is_last, AssemblyPath& path) {
    for (int p : t.pending)
        put(t.menu, t.line, p, "\xB3");
    add_name(t, col, part);
    ++t.line;
    int seg = 1;
    for (std::size_t i = 0; i < t.pending.size(); ++i) {
        const bool last = i + 1 == t.pending.size();
        put(t.menu, t.line, t.pending[i], last ? (is_last ? "\xC0" : "\xC3") : "\xB3");
        seg = t.pending[i] + 1;
    }
    const int n = time_line_cells(part_flow_time(part, kCurrentCase));
    put_segment(t, seg, n);
    ++t.line;
    const std::vector<Part*> below = path.components_of(part);
    // Done only after the corner is drawn, and before this part's own connector is pushed, which
    // would otherwise be the one popped.
    if (is_last) close_last(t.pending);
    // With col 1 and 5 cells the bar covers 1 to 5, the connector hangs from 5 and the components
    // start at 6. The last of those components pops the column again, so pending is balanced when
    // the walk returns.
    if (!below.empty()) t.pending.push_back(col + n - 1);
    path.enter(part);
    for (std::size_t i = 0; i < below.size(); ++i)
        add_time_line_rows(*below[i], col + n, t, i + 1 == below.size(), path);
    path.leave();
}

// Draws only the parts on one case's critical path, one line each, with the name behind the bar.
// The others are walked but add no line and leave col as it is.
void add_critical_path_rows(Part& part, int col, TimeLineRows& t, BomCase which,
                            AssemblyPath& path) {
    // Counted for every part, drawn or not, since path numbers refer to the full walk; skipping a
    // branch would shift the numbers after it. The caller sets the counter to -1, which makes the
    // assembly 0.
    const int number = ++Bom.node_counter;
    const std::vector<Part*> below = path.components_of(part);
    if (in_critical_path(number, which)) {
        for (std::size_t i = 0; i < t.pending.size(); ++i)
            put(t.menu, t.line, t.pending[i], i + 1 == t.pending.size() ? "\xC0" : "\xB3");
        const int n = time_line_cells(part_flow_time(part, which));
        put_segment(t, col, n);
        // A bar of no cells still shows one mark: at col 6 the mark stands at 6 and the name at 7,
        // while col itself stays 6.
        add_name(t, col + std::max(n, 1), part);
        ++t.line;
        close_last(t.pending);
        col += n;
        if (!below.empty()) t.pending.push_back(col - 1);
    }
    path.enter(part);
    for (Part* c : below)
        add_critical_path_rows(*c, col, t, which, path);
    path.leave();
}

int tick_width() {
    return (Layout.screen_columns - 14) / 8;
}

std::string axis_text() {
    const int w = tick_width();
    std::string s = " \xC3";
    for (int k = 0; k < 7; ++k)
        s += std::string(static_cast<std::size_t>(std::max(w - 1, 0)), '\xC4') + "\xC5";
    s += std::string(static_cast<std::size_t>(std::max(w - 1, 0)), '\xC4') + "\xB4";
    return s;
}

// Runs from the full scale down to 0: a scale of 24 reads 24.0, 21.0 and on to 3.0. Each label is
// padded or cut to the tick width, which keeps the spacing of the axis.
std::string labels_text() {
    const int w = tick_width();
    std::string s;
    for (int k = 8; k >= 1; --k) {
        char v[48];
        std::snprintf(v, sizeof v, "%.1f",
                      static_cast<double>(static_cast<float>(k) * Bom.time_line_scale * 0.125f));
        std::string cell = v;
        cell.resize(static_cast<std::size_t>(w), ' ');
        s += cell;
    }
    char unit[16];
    std::snprintf(unit, sizeof unit, " %5s",
                  flow_unit_label(Model.general.flow_time_unit, 4).c_str());
    return s + "0 " + unit;
}

std::unique_ptr<kit::Window> time_line_window(Part& assembly) {
    TimeLineRows t;
    AssemblyPath path;
    if (!compared()) {
        add_time_line_rows(assembly, 1, t, true, path);
    } else {
        put(t.menu, t.line++, 0, " CRITICAL PATH FOR WHAT-IF ");
        Bom.node_counter = -1;
        add_critical_path_rows(assembly, 1, t, kCurrentCase, path);
        // The last part drawn may have components off the path; its connector would then be
        // carried into the second drawing.
        t.pending.clear();
        ++t.line;
        put(t.menu, t.line++, 0, " CRITCIAL PATH FOR BASECASE ");
        Bom.node_counter = -1;
        add_critical_path_rows(assembly, 1, t, kBaseCase, path);
    }
    t.menu.add_button(t.line, 0, " End ", -1, "end");
    for (std::size_t i = 0; i < t.names.size(); ++i) {
        // In the comparison only path parts were named, so all names are marked and i is not a
        // node number. The lookup holds for the single case only.
        if (compared() || in_critical_path(static_cast<int>(i), kCurrentCase)) {
            kit::Field& f = t.menu.fields[static_cast<std::size_t>(t.names[i])];
            f.attr = kPathAttr;
            f.selected_attr = kPathSelectedAttr;
        }
    }
    const int width = body_width();
    const int rows = Layout.page_lines;
    // The menu moves away here, so its fields have to be marked before this point.
    auto body = std::make_unique<kit::Window>(std::move(t.menu));
    body->set_look(kit::Look{112, 112, 71, 0x34, kRuleAttr});
    body->frame = kit::Frame{kit::Border::marks_only, kRuleAttr, {}, false, true};
    body->special_keys = [](kit::Window& w, int k) { return form_navigation_keys(w, k); };
    body->mouse = kit::MouseMode::standard;
    body->set_size(rows, width);

    // From top to bottom: legend, axis, labels, body, labels, axis, rule, buttons. With 12 page
    // lines the body takes rows 3 to 14 and the buttons row 18, which gives a height of 19.
    kit::Menu m;
    int col = 0;
    put(m, 0, col, "\xB0", 34);
    put(m, 0, col + 1, "-WAIT FOR ASSEMBLY", 112);
    col += 21;
    put(m, 0, col, "\xDB", 126);
    put(m, 0, col + 1, "-PRODUCTION FLOW TIME", 112);
    col += 25;
    put(m, 0, col, "\xDB", 51);
    put(m, 0, col + 1, "-PART ON CRITICAL PATH", 112);
    put(m, 1, 0, axis_text());
    put(m, 2, 0, labels_text());
    m.add_window(3, 0, std::move(body), "body");
    put(m, rows + 3, 0, labels_text());
    put(m, rows + 4, 0, axis_text());
    m.rule(rows + 5, 0, width, kRuleAttr);
    const int brow = rows + 6;
    int bc = 0;
    m.add_button(brow, bc, " < Close > ", kButtonClose, "close");
    bc += 11;
    m.add_button(brow, bc, " < Table > ", kButtonTable);
    bc += 11;
    if (Program.whatif_mode == 1 && !compared()) {
        m.add_button(brow, bc, "<Compare with Base Case>", kButtonCompareWithBase);
        bc += 24;
    } else if (compared()) {
        m.add_button(brow, bc, "< What-If Graph >", kButtonWhatIfView);
        bc += 18;
    }
    m.add_button(brow, bc, "<Edit Input Data>", kButtonEditInputData);
    char title[80];
    std::snprintf(title, sizeof title,
                  compared() ? "ASSEMBLY TIME COMPARISON FOR PART %s"
                             : "ASSEMBLY TIME LINE FOR PART %s",
                  assembly.name);
    auto window = std::make_unique<kit::Window>(std::move(m));
    window->set_look(kit::Look{48, 112, 71, 0x34, kRuleAttr});
    window->frame = kit::Frame{kit::Border::single, kRuleAttr, title, false, false};
    window->mouse = kit::MouseMode::standard;
    window->special_keys = [](kit::Window& w, int k) { return form_navigation_keys(w, k); };
    window->set_size(brow + 1, width);
    window->place(2, 1);
    window->goto_field(std::string_view("close"));
    window->paint(true);
    return window;
}

enum class ViewEnd { leave, rebuild, other_view };

// Runs the window until a button decides; a code without a case here just runs it again. A new
// display_mode shows only once the caller has acted on rebuild.
ViewEnd run_view(kit::Window& w) {
    for (;;) {
        const int code = w.run();
        switch (code) {
        case kButtonEsc:
        case kButtonClose:
            return ViewEnd::leave;
        case kButtonCompareWithBase:
            Program.display_mode = kModeCompared;
            return ViewEnd::rebuild;
        case kButtonWhatIfView:
            Program.display_mode = kModeAlone;
            return ViewEnd::rebuild;
        case kButtonEditInputData:
            w.close();
            show_ibom_tree();
            return ViewEnd::rebuild;
        case kButtonGraph:
        case kButtonTable:
            return ViewEnd::other_view;
        default:
            break;
        }
    }
}

} // namespace

// Loops for rebuilds, freeing the old window before the next one is built. A switch calls the
// other view and returns after it, so leaving there ends this one too.
void show_assembly_time_table(Part& assembly) {
    for (;;) {
        if (!memory_ok()) return;
        auto w = table_window(assembly);
        const ViewEnd end = run_view(*w);
        w.reset();
        kit::refresh();
        if (end == ViewEnd::leave) return;
        if (end == ViewEnd::other_view) {
            show_assembly_time_line(assembly);
            return;
        }
    }
}

void show_assembly_time_line(Part& assembly) {
    for (;;) {
        if (!memory_ok()) return;
        auto w = time_line_window(assembly);
        const ViewEnd end = run_view(*w);
        w.reset();
        kit::refresh();
        if (end == ViewEnd::leave) return;
        if (end == ViewEnd::other_view) {
            show_assembly_time_table(assembly);
            return;
        }
    }
}

void choose_assembly_for_lead_time(int view) {
    if (check_results_available() || check_production_feasible()) return;
    if (count_parts() == 0) {
        show_message("No part has been added yet.");
        return;
    }
    // Only the graph in what-if mode opens compared. This is set once, before the list runs, so a
    // layout switched inside a view carries over to the next assembly chosen.
    Program.display_mode =
        Program.whatif_mode == 1 && view == kButtonGraph ? kModeCompared : kModeAlone;
    kit::Menu entries;
    int n = 0;
    for (Part* p = Model.parts->next; p; p = p->next) {
        if (!is_assembly(*p)) continue;
        char text[kNameSize + 1];
        std::snprintf(text, sizeof text, "%20s", p->name);
        entries.add_button(n++, 0, text, kButtonEntry);
    }
    if (n == 0) {
        show_message("No Assembled Parts ... \n Therefore ZOR cannot show Assembly Lead Time");
        return;
    }
    if (!memory_ok()) return;
    auto list = make_pick_list(std::move(entries), "IBOM ASSEMBLY LIST");
    // The list moves into the menu and on into the chooser, which owns it from then on; inner must
    // not be used after chooser.reset().
    kit::Window* inner = list.get();
    kit::Menu menu;
    menu.add_window(1, 2, std::move(list), "list");
    const int width = menu.columns();
    auto chooser = open_chooser_window(std::move(menu), "Choose Assembly", width);
    for (;;) {
        const int code = chooser->run();
        if (code == kButtonEsc || code == kButtonClose) break;
        if (code != kButtonEntry || !inner->current_field()) continue;
        // the entry is right-aligned in 20 columns, one more than a name
        char name[kNameSize + 8] = {};
        std::snprintf(name, sizeof name, "%s", inner->current_field()->text.c_str());
        Part* part = find_part(name);
        if (!part || part == Model.parts) continue;
        CriticalPathsHeld held;
        // Has to come before the view, which reads the lead times, the scale and the critical path
        // but doesn't compute them.
        compute_assembly_times(*part);
        if (view == kButtonGraph)
            show_assembly_time_line(*part);
        else
            show_assembly_time_table(*part);
        chooser->paint(true);
    }
    chooser.reset();
    kit::refresh();
}

} // namespace zor
