/*
 * Builds the main menu bar, turns the chosen command codes into calls and keeps the bar's greyed
 * rows in step with the state of the results. A command row in the menu table calls
 * dispatch_menu_command, which finds the handler for the code in a second table and runs it under
 * a guard for memory exhaustion. The bar and two indicator windows are owned by MainMenu and may
 * be absent, so the helpers test for the bar before they use it. Row numbers in the greying code
 * are positions in the menu table, so the table and those numbers must change together.
 */
#include "shell/menu.h"

#include <cstdio>
#include <new>
#include <string>

#include "core/eval/evaluate.h"
#include "core/whatif/whatif_commands.h"
#include "platform/kit/kit.h"
#include "results/choosers/report_choosers.h"
#include "results/bom/assembly_views.h"
#include "results/bom/ibom_tree.h"
#include "results/graphs/screen_graphs.h"
#include "results/print/print_menu.h"
#include "results/reports/report_tables.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/file_commands.h"
#include "shell/general_dialogs.h"
#include "shell/last_chance.h"
#include "shell/screens/list_screens.h"
#include "shell/screens/routing_screens.h"
#include "shell/startup.h"

namespace zor {

// Owns the bar and the indicators for recalculation and memory; an empty pointer means that the
// window is not on the screen.
MainMenuWindows MainMenu;

namespace {

// Command rows share this one function, so closing the splash window and the guard against a
// failed allocation apply to all of them.
constexpr kit::MenuItemFunction cmd = dispatch_menu_command;

// Separator rows of REPORTS and GRAPH.
struct BarRow {
    // Rows count from 0 below the bar item's title: in REPORTS, row 0 is PRODUCTION SUMMARY and
    // row 1 the PART separator.
    int item, row;
};
// These must match the dashed rows of main_menu_table. A row inserted above one of them shifts the
// numbers here, in kOverLimitRows and in set_main_menu_state.
constexpr BarRow kSeparatorRows[] = {{kBarReports, 1}, {kBarReports, 7}, {kBarReports, 12},
                                     {kBarGraph, 0},   {kBarGraph, 5},   {kBarGraph, 9}};

// Rows that stay selectable while a group is over its utilization limit.
constexpr BarRow kOverLimitRows[] = {{kBarReports, 5},  {kBarReports, 6},  {kBarReports, 9},
                                     {kBarReports, 11}, {kBarReports, 14}, {kBarReports, 16},
                                     {kBarGraph, 3},    {kBarGraph, 4},    {kBarGraph, 6},
                                     {kBarGraph, 8},    {kBarGraph, 10},   {kBarGraph, 12}};

// The wrappers from here on give the commands the one signature that the handler table needs.
// Those with an unnamed parameter serve a single command and ignore its code.
void run_model(int) {
    evaluate_model();
}
void new_model(int) {
    begin_new_model();
}
void load(int) {
    load_model();
}
void save(int) {
    save_model();
}
void to_dos(int) {
    shell_to_dos();
}
void labor_list(int) {
    edit_labor_group_list();
}
void equipment_list(int) {
    edit_equipment_group_list();
}
void operations_and_routings(int) {
    choose_part_for_operations();
}

void ibom_tree(int) {
    show_ibom_tree();
}
void part_list(int) {
    edit_part_list();
}
void model_title(int) {
    edit_model_title();
}
void time_data(int) {
    edit_time_data();
}
void advanced_flag(int) {
    edit_advanced_features_flag();
}
void whatif_new(int) {
    create_whatif();
}
void whatif_load(int) {
    load_whatif();
}
void whatif_save(int) {
    save_whatif();
}
void whatif_delete(int) {
    delete_whatifs();
}
void whatif_close(int) {
    return_to_base_case();
}
void whatif_view(int) {
    show_whatif_changes();
}
void whatif_replace_base(int) {
    replace_base_case();
}
void whatif_save_as_model(int) {
    whatif_to_new_model();
}
// Serves codes 81 to 87; the code is passed on because it alone tells which print command was
// chosen.
void print_menu(int code) {
    show_print_menu(code);
}
void production_summary(int) {
    report_production_summary();
}
void part_summary(int) {
    report_part_summary();
}
void part_flow_time(int) {
    report_part_flow_time();
}
void part_wip(int) {
    report_part_wip();
}
void part_production(int) {
    show_part_production_report();
}
void equipment_summary(int) {
    show_equipment_summary_report();
}
void equipment_utilization(int) {
    show_equipment_utilization_report();
}
void equipment_wip(int) {
    show_equipment_wip_report();
}
void labor_summary(int) {
    show_labor_summary_report();
}
void labor_utilization(int) {
    show_labor_utilization_report();
}
void labor_equipment_delays(int) {
    show_labor_equipment_delays_report();
}
// Codes 45 and 46 share this handler, and the code decides whether the chooser is called for the
// graph or for the table.
void assembly_lead_time(int code) {
    choose_assembly_for_lead_time(code == kCmdAssemblyGraph ? kButtonGraph : kButtonTable);
}
// The command code itself is used as the GraphKind, so renumbering a graph command in the tables
// also means changing that enumeration.
void graph(int code) {
    show_screen_graph(static_cast<GraphKind>(code));
}
// Reached from both REPORTS (36) and GRAPH (54). The code goes along so that the two can be told
// apart; the equipment and labor details work likewise with 40 and 57, and 44 and 60.
void part_details(int code) {
    choose_part_detail_view(code);
}
void equipment_details(int code) {
    choose_equipment_detail_view(code);
}
void labor_details(int code) {
    choose_labor_detail_view(code);
}

kit::MenuBar* bar() {
    return MainMenu.bar.get();
}

// Both ends are included, so 0 to 18 covers 19 rows. A last row below the first changes nothing.
void set_rows(int item, int first, int last, bool greyed) {
    if (!bar()) return;
    for (int r = first; r <= last; ++r)
        bar()->set_greyed(item, r, greyed);
}

void set_separators(bool greyed) {
    if (!bar()) return;
    for (const BarRow& s : kSeparatorRows)
        bar()->set_greyed(s.item, s.row, greyed);
}

} // namespace

// clang-format off
const kit::MenuTableEntry main_menu_table[] = {
    {"FILE", nullptr, 0},
    {"NEW      ", cmd, 2},
    {"LOAD...  ", cmd, 3},
    {"SAVE...  ", cmd, 4},
    {"EXIT TO DOS", cmd, 7},
    {"QUIT     ", nullptr, 8},
    {"", nullptr, 0},
    {"EDIT", nullptr, 0},
    {"MODEL TITLE", cmd, 11},
    {"TIME      ", cmd, 12},
    {"LABOR     ", cmd, 13},
    {"EQUIPMENT ", cmd, 14},
    {"PARTS     ", cmd, 15},
    {"OPERATIONS/ROUTINGS...", cmd, 16},
    {"INDENTED BILL OF MATLS...", cmd, 17},
    {"ADVANCED FEATURES FLAG...", cmd, 18},
    {"", nullptr, 0},
    {"RUN", nullptr, 21},
    {"RUN ZOR", cmd, 22},
    {"", nullptr, 0},
    {"REPORTS", nullptr, 0},
    {"PRODUCTION SUMMARY", cmd, 31},
    {"----- PART --------", nullptr, 0},
    {"SUMMARY   ", cmd, 32},
    {"FLOW TIME ", cmd, 33},
    {"W-I-P     ", cmd, 34},
    {"PRODUCTION", cmd, 35},
    {"DETAILS...", cmd, 36},
    {"----- EQUIPMENT ---", nullptr, 0},
    {"SUMMARY    ", cmd, 37},
    {"UTILIZATION", cmd, 38},
    {"W-I-P      ", cmd, 39},
    {"DETAILS... ", cmd, 40},
    {"----- LABOR -------", nullptr, 0},
    {"SUMMARY    ", cmd, 41},
    {"UTILIZATION", cmd, 42},
    {"EQUIPMENT DELAYS", cmd, 43},
    {"DETAILS... ", cmd, 44},
    {"ASSEMBLY LEAD TIME", cmd, 45},
    {"ASSEMBLY TIME LINE", cmd, 46},
    {"", nullptr, 0},
    {"GRAPH", nullptr, 0},
    {"----- PART ----------", nullptr, 0},
    {"FLOW TIME ", cmd, 51},
    {"W-I-P     ", cmd, 52},
    {"PRODUCTION", cmd, 53},
    {"DETAILS...", cmd, 54},
    {"----- EQUIPMENT -----", nullptr, 0},
    {"UTILIZATION", cmd, 55},
    {"W-I-P      ", cmd, 56},
    {"DETAILS... ", cmd, 57},
    {"----- LABOR ---------", nullptr, 0},
    {"UTILIZATION", cmd, 58},
    {"EQUIPMENT DELAYS", cmd, 59},
    {"DETAILS... ", cmd, 60},
    {"", nullptr, 0},
    {"WHAT-IF", nullptr, 0},
    {"NEW...             ", cmd, 71},
    {"LOAD...            ", cmd, 72},
    {"SAVE...            ", cmd, 73},
    {"DELETE...          ", cmd, 74},
    {"CLOSE              ", cmd, 75},
    {"VIEW WHAT-IF CHANGES ", cmd, 76},
    {"REPLACE BASE CASE...", cmd, 77},
    {"SAVE AS NEW MODEL...", cmd, 78},
    {"", nullptr, 0},
    {"PRINT", nullptr, 0},
    {"INPUT DATA...      ", cmd, 81},
    {"WHAT-IF CHANGES... ", cmd, 82},
    {"ALL RESULTS...     ", cmd, 83},
    {"PART RESULTS...    ", cmd, 84},
    {"EQUIPMENT RESULTS...", cmd, 85},
    {"LABOR RESULTS...   ", cmd, 86},
    {"ASSEMBLY TIMES...  ", cmd, 87},
    {"", nullptr, 0},
    {"", nullptr, 0},
    {nullptr, nullptr, 0},
};

// The data screens, reports, graphs, what-if commands, print menu and bill-of-materials tree
// join this table as they become part of the program.
const CommandHandlerEntry command_handler_table[] = {
    {2, new_model}, {3, load}, {4, save}, {7, to_dos},
    {11, model_title}, {12, time_data},
    {13, labor_list}, {14, equipment_list}, {15, part_list},
    {16, operations_and_routings}, {17, ibom_tree},
    {18, advanced_flag},
    {22, run_model},
    {31, production_summary}, {32, part_summary}, {33, part_flow_time},
    {34, part_wip}, {35, part_production}, {36, part_details},
    {37, equipment_summary}, {38, equipment_utilization}, {39, equipment_wip},
    {40, equipment_details}, {41, labor_summary}, {42, labor_utilization},
    {43, labor_equipment_delays}, {44, labor_details}, {45, assembly_lead_time},
    {46, assembly_lead_time},
    {51, graph}, {52, graph}, {53, graph},
    {54, part_details}, {55, graph}, {56, graph},
    {57, equipment_details}, {58, graph}, {59, graph},
    {60, labor_details},
    {71, whatif_new}, {72, whatif_load}, {73, whatif_save}, {74, whatif_delete},
    {75, whatif_close}, {76, whatif_view}, {77, whatif_replace_base}, {78, whatif_save_as_model},
    {81, print_menu}, {82, print_menu}, {83, print_menu}, {84, print_menu}, {85, print_menu},
    {86, print_menu},
    {87, print_menu},
    {0, nullptr},
};
// clang-format on

CommandHandler command_handler(int code) {
    // The search ends at the entry with a null handler, so that entry must stay last. A code
    // without an entry, such as 8 for QUIT, gives nullptr, and the dispatcher then calls nothing.
    for (const CommandHandlerEntry* e = command_handler_table; e->handler; ++e)
        if (e->code == code) return e->handler;
    return nullptr;
}

void build_main_menu_bar(bool colour_display) {
    auto b = std::make_unique<kit::MenuBar>(main_menu_table);
    b->bar_attr = 0x31;
    b->row_attr = 0x31;
    b->frame_attr = 0x31;
    // The highlight is the one colour that depends on the display; the others are the same on both
    // kinds.
    b->highlight_attr = colour_display ? 0x47 : 0x07;
    b->grey_attr = 0x34;
    b->open();
    b->paint();
    // Handed over last, so that MainMenu.bar never points to a bar that has not been opened and
    // painted.
    MainMenu.bar = std::move(b);
}

// Can be called again without harm, since resetting an empty pointer does nothing. Afterwards the
// greying functions find no bar and leave the screen alone.
void close_main_menu_windows() {
    MainMenu.recalc_window.reset();
    MainMenu.memory_window.reset();
    MainMenu.bar.reset();
}

// Returns the code unchanged whether or not a handler was found, so the result does not tell if
// the command did anything.
int dispatch_menu_command(kit::MenuBar* menu_bar, int code) {
    (void)menu_bar;
    close_splash_window();
    // The backstop of an allocation failure that no check caught in time: nothing of it may
    // reach the kit, and the model is saved as the lists hold it.
    try {
        if (CommandHandler h = command_handler(code)) h(code);
    } catch (const std::bad_alloc&) {
        // Does not return: the program ends inside this call, so the lines below run only when the
        // handler came back normally.
        last_chance_after_bad_alloc();
    }
    // The bar is looked up again after the handler has run. TIME moves the current item on to RUN,
    // while MODEL TITLE sets it to EDIT.
    if (bar()) {
        if (code == kCmdModelTitle) bar()->set_current_item(kBarEdit);
        if (code == kCmdTime) bar()->set_current_item(kBarRun);
    }
    return code;
}

void grey_separator_rows() {
    set_separators(true);
}

// Greys all the rows of REPORTS and GRAPH first and then opens those the state allows, so a state
// that matches neither branch leaves both menus greyed.
void set_main_menu_state(int state) {
    Program.main_menu_state = state;
    set_separators(false);
    set_rows(kBarReports, 0, 18, true);
    set_rows(kBarGraph, 0, 12, true);
    if (state == kMenuLaborOver || state == kMenuEquipmentOver) {
        // With a group over its limit, the production, utilization and details rows open again,
        // while flow time, W-I-P, summaries and assembly times stay greyed.
        for (const BarRow& r : kOverLimitRows)
            if (bar()) bar()->set_greyed(r.item, r.row, false);
    } else if (state == kMenuResultsValid) {
        set_rows(kBarReports, 0, 18, false);
        set_rows(kBarGraph, 0, 12, false);
        // In PRINT, rows 2 to 6 run from ALL RESULTS to ASSEMBLY TIMES; rows 0 and 1, the input
        // data and the what-if changes, are not touched.
        set_rows(kBarPrint, 2, 6, false);
    }
    // Must come last: opening rows 0 to 18 of REPORTS also opens the separators at 1, 7 and 12,
    // which would then be selectable.
    set_separators(true);
}

// Opens the rows of EDIT through PRINT whatever the state of the results and leaves FILE alone.
// Program.main_menu_state is not updated, so it may differ from what the bar shows.
int reset_main_menu() {
    // The test for the bar is needed here although set_rows has its own, because row_count is
    // called on the bar before set_rows is entered.
    for (int item = kBarEdit; item <= kBarPrint; ++item)
        if (bar()) set_rows(item, 0, bar()->row_count(item) - 1, false);
    set_separators(true);
    return 1;
}

// The window is built on the first call and painted on each one, so repeated edits do not stack up
// indicators.
void show_recalc_needed() {
    if (!MainMenu.recalc_window) {
        kit::Menu menu;
        menu.print(0, 0, " RECALC. NEEDED", 0x17);
        auto w = std::make_unique<kit::Window>(std::move(menu));
        w->set_look(screen_looks().indicator);
        w->mouse = kit::MouseMode::none;
        // The text is 15 characters long, so from column 49 it ends at 63, clear of the memory
        // indicator at 66.
        w->place(0, 49);
        MainMenu.recalc_window = std::move(w);
    }
    MainMenu.recalc_window->paint();
}

// Marks the results as calculated without checking that they are, so it belongs after a successful
// calculation.
void clear_recalc_needed() {
    MainMenu.recalc_window.reset();
    Program.results_calculated = 1;
    // The indicator lay on the bar's row, so the bar is painted again; without a bar a plain
    // refresh brings the screen up to date.
    if (bar())
        bar()->paint();
    else
        kit::refresh();
}

void show_memory_left() {
    if (!kit::display_is_open()) return;
    if (!MainMenu.memory_window) {
        kit::Menu menu;
        // The field is bound to the guard's counter and protected, so it shows the number but
        // cannot be edited.
        int f = menu.add_field(0, 0, kit::long_class, kit::bind(memory_guard.free_memory_kb), 4);
        menu.fields[f].format = ">0";
        menu.fields[f].is_protected = true;
        menu.fields[f].attr = 0x17;
        menu.print(0, 4, "K MEM LEFT", 0x17);
        auto w = std::make_unique<kit::Window>(std::move(menu));
        w->set_look(screen_looks().indicator);
        w->mouse = kit::MouseMode::none;
        // Four digits and the 10 characters of "K MEM LEFT" fill columns 66 to 79.
        w->place(0, 66);
        MainMenu.memory_window = std::move(w);
    }
    MainMenu.memory_window->paint(true);
}

// REPORTS and GRAPH each spread over two tens, which the two steps fold together. Code 46 gives 4,
// then 3 for REPORTS; 60 gives 6, 5, then 4 for GRAPH; 81 gives 8, 7, then 6 for PRINT.
int bar_item_of_code(int code) {
    int item = code / 10;
    // The second test looks at the number already reduced by the first, so the order and the
    // limits 3 and 4 belong together.
    if (item > 3) --item;
    if (item > 4) --item;
    return item;
}

// Gives the bar item to open again after a command. An unknown code falls back to FILE and sets
// flag_unknown, which may be null when the caller does not need to know.
int reopen_bar_item(int code, int current, bool* flag_unknown) {
    constexpr int kWindowEventItem = 1790;
    int item = bar_item_of_code(code);
    if (flag_unknown) *flag_unknown = false;
    if (item >= 0 && item < kBarItemCount) return item;
    // Compared after the folding in bar_item_of_code: a code of 17920 gives 1792, reduced twice to
    // 1790, and keeps the current item.
    if (item == kWindowEventItem) return current;
    if (flag_unknown) *flag_unknown = true;
    return kBarFile;
}

} // namespace zor
