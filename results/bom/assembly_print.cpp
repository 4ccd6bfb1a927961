/*
 * Walks one assembly depth first, from its finish back in time, and prints a table row or a pair
 * of time line lines for every part visited. print_assembly_time_report first fills what the walks
 * read: the lead time and time scale in Bom and the critical path marks. The table and the time
 * line don't compute these, so either one needs that preparation for the same part. A part's
 * position in the walk, counted from 0, is the number its mark is looked up by.
 */
#include "results/bom/assembly_print.h"

#include <cstdio>
#include <string>

#include "core/whatif/whatif_case.h"
#include "results/bom/assembly_walk.h"
#include "results/print/page_frame.h"
#include "results/print/print_menu.h"
#include "results/reports/report_text.h"
#include "shell/base/button_codes.h"
#include "shell/base/format.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

std::string number(double value, int width) {
    char out[48];
    format_real_column(static_cast<float>(value), 1, width, 1, out);
    return out;
}

// Puts Program.display_mode back however the report ends.
struct DisplayModeKept {
    // Read when the object is made, so it has to be declared before display_mode is changed.
    int mode = Program.display_mode;
    ~DisplayModeKept() { Program.display_mode = mode; }
};

void print_report_head(const Part& part) {
    print_page_head();
    print_formatted("\n\n\n      ASSEMBLY TIME REPORT FOR %s\n\n\n", part.name);
}

// A component has to be ready when its parent starts, so the parent's start goes down as the
// component's end. shown_start is applied to the printed figure only; the recursion keeps the
// plain value.
void print_assembly_time_rows(Part& part, int level, double end, int& rows, AssemblyPath& path) {
    const char v = frame_char(kFrameVertical);
    const int node = ++Bom.node_counter;
    const double start = start_time(end, part_flow_time(part, kCurrentCase));
    char name[16];
    std::snprintf(name, sizeof name, "%-10.10s", part.name);
    print_formatted("%c%s", v, name);
    print_formatted(is_on_critical_path(node) ? "%c***" : "%c   ", v);
    print_formatted(" %5d ", level + 1);
    print_formatted("%c", v);
    print_formatted(" %6s ", number(end, 6).c_str());
    print_formatted("%6s  ", number(shown_start(start), 6).c_str());
    print_formatted("%c", v);
    print_formatted("   %5s ", number(0.0, 5).c_str());
    print_formatted("   %8s    ", number(part.flow_time, 8).c_str());
    print_formatted("%c\n", v);
    ++rows;
    const std::vector<Part*> below = path.components_of(part);
    path.enter(part);
    for (Part* c : below)
        print_assembly_time_rows(*c, level + 1, start, rows, path);
    path.leave();
}

// An eighth of the axis: 80 screen columns give (80 - 14) / 8 = 8 characters.
int tick_width() {
    return (Layout.screen_columns - 14) / 8;
}

void print_ticks() {
    const int w = tick_width();
    for (int k = 0; k < 7; ++k) {
        print_text(std::string(static_cast<std::size_t>(std::max(w - 1, 0)), '\xC4') + "\xC5");
    }
    print_text(std::string(static_cast<std::size_t>(std::max(w - 1, 0)), '\xC4') + "\xB4");
}

// The axis starts at the lead time, where the assembly is finished, and counts down: a scale of 40
// gives 40.0, 35.0 and so on to 5.0, then 0.
void print_labels() {
    const int w = tick_width();
    for (int k = 8; k >= 1; --k) {
        char v[48];
        std::snprintf(v, sizeof v, "%.1f",
                      static_cast<double>(static_cast<float>(k) * Bom.time_line_scale * 0.125f));
        std::string cell = v;
        cell.resize(static_cast<std::size_t>(w), ' ');
        print_text(cell);
    }
    print_text("0 ");
}

std::string unit() {
    return flow_unit_label(Model.general.flow_time_unit, 4);
}

// pending holds the columns of connectors still open to later components. rows counts the parts
// printed and so serves as the node number too.
struct PrintedLine {
    std::vector<int> pending;
    int rows = 0;
};

void pad_to(std::string& line, int col) {
    if (static_cast<int>(line.size()) < col) line.resize(static_cast<std::size_t>(col), ' ');
}

// The first line holds the open connectors and the name, the second the junction and the bar. A
// component's connector stands at col - 1, so its bar begins right under its name.
void print_time_line_rows(Part& part, int col, bool is_last, PrintedLine& t, AssemblyPath& path) {
    std::string line;
    for (int p : t.pending) {
        pad_to(line, p);
        line += "\xB3";
    }
    pad_to(line, col);
    line += part.name; // padded to 8, never cut
    pad_to(line, col + 8);
    if (is_on_critical_path(t.rows)) line += " *** ";
    print_text(line + "\n");
    ++t.rows;
    line.clear();
    for (std::size_t i = 0; i < t.pending.size(); ++i) {
        pad_to(line, t.pending[i]);
        line += i + 1 < t.pending.size() ? "\xB3" : (is_last ? "\xC0" : "\xC3");
    }
    const int n = time_line_cells(part_flow_time(part, kCurrentCase));
    line += n < 1 ? std::string("\xB4") : std::string(static_cast<std::size_t>(n), '\xDB');
    print_text(line + "\n");
    const std::vector<Part*> below = path.components_of(part);
    // The corner for the last component is drawn by now; closing its column here keeps the line
    // from running on beside its own components.
    if (is_last && !t.pending.empty()) t.pending.pop_back();
    col += n;
    // A component at col 9 with 5 cells fills 9 to 13; the connector hangs from 13 and its own
    // components start at 14. The last of them closes the column again.
    if (!below.empty()) t.pending.push_back(col - 1);
    path.enter(part);
    for (std::size_t i = 0; i < below.size(); ++i)
        print_time_line_rows(*below[i], col, i + 1 == below.size(), t, path);
    path.leave();
}

} // namespace

void print_assembly_time_table(Part& part) {
    for (std::int32_t& c : Layout.column_layout)
        c = 0;
    // Widths between the bars, as in the header text below, not positions on the line.
    Layout.column_layout[0] = 10;
    Layout.column_layout[1] = 10;
    Layout.column_layout[2] = 16;
    Layout.column_layout[3] = 24;
    const char v = frame_char(kFrameVertical);
    print_report_head(part);
    print_frame_rule(frame_char(kFrameTopLeft), frame_char(kFrameHorizontal),
                     frame_char(kFrameTeeDown), frame_char(kFrameTopRight));
    print_formatted("%c   PART   %c  IBOM    %c  END    START  %c  WAIT FOR   PRODUCTION %c\n", v,
                    v, v, v, v);
    print_formatted("%c   NAME   %c  LEVEL   %c  TIME   TIME   %c  ASSEMBLY   FLOW TIME  %c\n", v,
                    v, v, v, v);
    print_frame_rule(frame_char(kFrameTeeRight), frame_char(kFrameHorizontal),
                     frame_char(kFrameCross), frame_char(kFrameTeeLeft));
    int rows = 0;
    // The walk increments before use, so -1 makes the assembly itself node 0.
    Bom.node_counter = -1;
    AssemblyPath path;
    print_assembly_time_rows(part, 0, Bom.assembly_lead_time, rows, path);
    print_frame_rule(v, ' ', v, v);
    print_formatted("%c          %c", v, v);
    print_text("*** indicates the PART is on the CRITICAL PATH      ");
    print_formatted("%c\n", v);
    // Two more than the parts: the blank rule and the note on the marks.
    print_page_end(rows + 2);
}

void print_assembly_time_line(Part& part) {
    print_report_head(part);
    print_text("           \xB0 - WAIT FOR ASSEMBLY");
    print_text("     \xDB - PRODUCTION FLOW TIME \n");
    print_text("\n \xC3");
    print_ticks();
    print_text("\n ");
    print_labels();
    print_formatted(" %5s\n\n", unit().c_str());
    PrintedLine t;
    AssemblyPath path;
    print_time_line_rows(part, 1, true, t, path);
    print_text("\n ");
    print_labels();
    print_formatted(" %5s\n", unit().c_str());
    print_text(" \xC3");
    print_ticks();
    print_text("\n");
    print_text("  *** indicates the PART is on the CRITICAL PATH \n");
    print_formatted("\n\n FILE NAME: %s", Program.model_file_name);
    if (WhatIf.current_case)
        print_formatted("  (This Report is for WHAT-IF case: %s)", WhatIf.current_case_name);
    print_formatted("\n\n\n  ZOR              VORTANEX SYSTEMS INC.         %s\n\n",
                    Model.general.date_created);
    print_text("\f");
}

void print_assembly_time_report(Part* part) {
    if (!part || part == Model.parts) return;
    DisplayModeKept kept;
    CriticalPathsHeld held;
    Program.display_mode = 1;
    // The lead time has to be known before the scale and the marks, which both take it as input.
    Bom.assembly_lead_time = 0.0;
    find_assembly_lead_time(*part, 0.0);
    Bom.time_line_scale = static_cast<float>(Bom.assembly_lead_time);
    Bom.node_counter = -1;
    mark_critical_path(*part, Bom.assembly_lead_time, kCurrentCase);
    const int choice = PrintMenu.print_choice;
    if (choice == kButtonTable || choice == kButtonBoth) print_assembly_time_table(*part);
    if (choice == kButtonGraph || choice == kButtonBoth) print_assembly_time_line(*part);
}

void print_assembly_time_job(const char* name) {
    if (!name || !*name) {
        for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next)
            if (is_assembly(*p)) print_assembly_time_report(p);
        return;
    }
    char n[kNameSize] = {};
    std::snprintf(n, sizeof n, "%s", name);
    // The result needs no test here, since the report prints nothing for null.
    print_assembly_time_report(find_part(n));
}

} // namespace zor
