/*
 * Brings the program up, runs its menu loop and takes it down again. run_zor is the way in:
 * directories, palette, state, terminal mode and screen are set up in that order, then the main
 * loop runs until a confirmed quit, and shut_down closes the windows and the display. The windows
 * are held by Startup and laid out from Layout, which start_screen fills once the display is open.
 * The model core and the result windows reach the screens through function tables filled here,
 * before the first command can run. A bad_alloc that escapes these steps ends in run_zor's
 * handler.
 */
#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/files/model_file.h"
#include "core/model/callbacks.h"
#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "platform/dos/dos.h"
#include "platform/kit/kit.h"
#include "results/choosers/report_choosers.h"
#include "results/bom/ibom_tree.h"
#include "results/graphs/screen_graphs.h"
#include "results/print/printer_list.h"
#include "results/results_hooks.h"
#include "shell/base/format.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"
#include "shell/file_commands.h"
#include "shell/last_chance.h"
#include "shell/menu.h"
#include "shell/screens/component_screen.h"
#include "shell/screens/list_screens.h"
#include "shell/screens/routing_screens.h"
#include "shell/screens/screen_state.h"
#include "shell/signals.h"

namespace zor {

StartupState Startup;

namespace {

constexpr char kNoDisplayText[] = "\n\n ZOR cannot start graphics or text mode display. \n";
constexpr char kExittingText[] = " exitting ...\n";

// The product name in block letters of lower-half blocks, with a small trade mark: six rows
// of 48 columns, set between the double-line rules of the splash.
constexpr const char* kLogoLetters[6] = {
    "  \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   "
    "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   \xDC\xDC\xDC \xDC   \xDC ",
    "         \xDC\xDC  \xDC\xDC      \xDC\xDC  \xDC\xDC      \xDC\xDC   "
    " \xDC  \xDC\xDC \xDC\xDC ",
    "       \xDC\xDC    \xDC\xDC      \xDC\xDC  \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC    "
    " \xDC  \xDC \xDC \xDC ",
    "     \xDC\xDC      \xDC\xDC      \xDC\xDC  \xDC\xDC    \xDC\xDC               ",
    "   \xDC\xDC        \xDC\xDC      \xDC\xDC  \xDC\xDC     \xDC\xDC              ",
    "  \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   "
    "\xDC\xDC      \xDC\xDC            ",
};

// How a monochrome display shows the colour attributes.
struct AttributeRemap {
    std::uint8_t from, to;
};
// Every pair ends in 0xF0, 0x70 or 0x07. As 0x07 and 0x70 trade places, an attribute must go
// through the table once only: a second pass would turn 0x07 back into itself.
constexpr AttributeRemap kMonochromeRemap[] = {
    {0x97, 0xF0}, {0xB4, 0xF0}, {0xC7, 0xF0}, {0xF1, 0xF0}, {0x47, 0xF0},
    {0x04, 0x70}, {0x07, 0x70}, {0x13, 0x70}, {0x19, 0x70}, {0x14, 0x70},
    {0x17, 0x70}, {0x37, 0x70}, {0x22, 0x70}, {0x44, 0x70}, {0x74, 0x70},
    {0x11, 0x07}, {0x30, 0x07}, {0x31, 0x07}, {0x34, 0x07}, {0x70, 0x07},
    {0x71, 0x07}, {0x76, 0x07}, {0x73, 0x07}, {0x72, 0x07}, {0x7E, 0x07},
};

// The clock sits at the right end of the background's last line.
constexpr int kClockColumn = 72;

// 0xCD is the double horizontal line of code page 437.
void double_rule(kit::Menu& menu, int row, int col, int count) {
    menu.fill(row, col, count, 0xCD, 0x19);
}

// The text goes in as an argument and not as the format, so a percent sign in a path stays as it
// is.
void copy_text(char* out, std::size_t size, const std::string& text) {
    format_text(out, size, "%s", text.c_str());
}

// Serves as the idle hook and is also called once by install_clock. The window test covers the
// time in shut_down when the window is gone but the hook is still set.
void update_clock() {
    ClockTime t = time_of_day();
    // The remainders hold each part to two digits, so the text fits the eight columns of the clock
    // field.
    format_text(Startup.clock_text, sizeof Startup.clock_text, "%02d:%02d:%02d", t.hour % 100,
                t.minute % 100, t.second % 100);
    if (Startup.clock_window) Startup.clock_window->reload();
}

// Any state other than kMenuLaborOver opens the equipment graph.
void show_utilization_graph(int state) {
    if (state == kMenuLaborOver)
        show_labor_utilization_graph();
    else
        show_equipment_utilization_graph();
}

// The shell's half of the calls from the model core.
void connect_core_to_shell() {
    Callbacks.open_part_list = edit_part_list;
    Callbacks.open_equipment_list = edit_equipment_group_list;
    // The caller learns the outcome from the run status that stands in Program.run once the screen
    // has ended.
    Callbacks.open_routing_screen = [](Part* part) {
        routing_screen(part);
        return Program.run.run_status;
    };
    Callbacks.open_ibom_tree = [] {
        show_ibom_tree();
        return Program.run.run_status;
    };
    Callbacks.show_recalc_needed = show_recalc_needed;
    Callbacks.clear_recalc_needed = clear_recalc_needed;
    Callbacks.set_main_menu_state = set_main_menu_state;
    Callbacks.repaint_screen = [] { kit::refresh(); };
    Callbacks.show_utilization_graph = show_utilization_graph;
    Callbacks.show_completion_notice = [](const char* text) { show_message(text); };
    Hooks.reset_main_menu = reset_main_menu;
    memory_guard.repaint_indicator = show_memory_left;
    memory_guard.last_chance_save = last_chance_save_and_exit;
    WhatIfShell.recalc_needed_showing = [] { return MainMenu.recalc_window != nullptr; };
    WhatIfShell.repaint_background = repaint_background_window;
    WhatIfShell.save_whatif_as_model = [] {
        save_whatif_as_model();
        return 1;
    };
    // The data screens, graphs and choosers that the result windows lead to, as far as they are
    // part of the program.
    ResultsShell.edit_labor_group_list = [] { edit_labor_group_list(); };
    ResultsShell.edit_equipment_group_list = [] { edit_equipment_group_list(); };
    ResultsShell.edit_part_list = [] { edit_part_list(); };
    // The answer comes from the flag the component screen leaves in Screens, so it has to be read
    // right after the screen returns.
    ResultsShell.edit_components = [](Part* assembly) {
        ibom_screen(assembly);
        return Screens.component_screen_closed == 1;
    };
    ResultsShell.choose_comparison_report = choose_comparison_report;
}

} // namespace

// The palette directory ends in '/' in all three cases, because the utility's name is appended to
// it directly: "/a/b" becomes "/a/b/", and an empty directory becomes "./".
void set_program_directories(const std::string& program_directory) {
    copy_text(Program.program_directory, sizeof Program.program_directory, program_directory);
    if (program_directory.empty())
        Startup.palette_directory = "./";
    else if (program_directory.back() == '/')
        Startup.palette_directory = program_directory;
    else
        Startup.palette_directory = program_directory + "/";
}

void start_palette_utility() {
    run_program({Startup.palette_directory + kPaletteUtilityName, Startup.palette_directory});
}

void reset_palette_utility() {
    run_program(
        {Startup.palette_directory + kPaletteUtilityName, Startup.palette_directory, "RESET"});
}

// set_program_directories has already run, so the program directory is carried across the reset in
// a local copy. The start directory is not carried: start_screen records it later.
void reset_startup_state() {
    std::string program_directory = Program.program_directory;
    reset_program_state();
    copy_text(Program.program_directory, sizeof Program.program_directory, program_directory);
    copy_text(Program.model_file_name, sizeof Program.model_file_name, "untitled");
    reset_memory_guard();
    reset_run_state();
    reset_file_state();
    reset_screen_state();
    WhatIf.status_text[0] = '\0';
    WhatIf.current_case_name[0] = '\0';
    WhatIf.comment_buffer[0] = '\0';
    WhatIf.promoted_case_name[0] = '\0';
    FileFormat = FileChoice{};
    message_windows.status_window_text[0] = '\0';
}

void restore_start_directory() {
    // An empty name means that no start directory was recorded, and the current one stays.
    if (Program.start_directory[0]) change_directory(Program.start_directory);
}

// On a 25-row screen, 23 blank rows and the status line make 24 rows; placed at row 1 they end on
// the last row and leave row 0 free. Layout must be filled before this runs.
void build_background_window() {
    kit::Menu menu;
    int blank_rows = Layout.screen_rows - 2;
    for (int r = 0; r < blank_rows; ++r)
        menu.print(r, 0, std::string(Layout.screen_columns, ' '), 0x07);
    int last = blank_rows;
    menu.print(last, 0, "Current Model:", 0x17);
    // The whole name is held and 13 characters of it shown, with a mark when it is cut.
    int model = menu.add_display(
        last, 14, kit::bind_text(Program.model_file_name, sizeof Program.model_file_name),
        sizeof Program.model_file_name - 1, 13, "model");
    menu.fields[model].long_text = kit::LongText::show_start;
    // The name starts at column 14 and shows 13 characters, so column 27 is the first free one.
    menu.print(last, 27, " Date:", 0x17);
    menu.add_display(last, 33, kit::bind_text(Startup.date_text, sizeof Startup.date_text), 20, 10,
                     "date");
    // On 80 columns the status starts at 51, so its 20 characters end at column 70, clear of the
    // clock at 72.
    menu.add_display(last, Layout.screen_columns - 29,
                     kit::bind_text(WhatIf.status_text, sizeof WhatIf.status_text), 20, 0,
                     "status");
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().background);
    w->mouse = kit::MouseMode::none;
    w->place(1, 0);
    w->paint(true);
    Startup.background_window = std::move(w);
}

void repaint_background_window() {
    // There is no window before start_screen builds it or after shut_down drops it, and a repaint
    // then does nothing.
    if (Startup.background_window) Startup.background_window->paint(true);
}

void build_splash_window() {
    kit::Menu menu;
    int row = 0;
    // The logo block takes 8 rows: six of letters and a rule above and below. With 25 rows, (25 -
    // 8) / 2 leaves 8 blank rows on top, the block fills rows 8 to 15, and blanks follow down to
    // row 22.
    int top_rows = (Layout.screen_rows - 8) / 2;
    for (; row < top_rows; ++row)
        menu.print(row, 0, std::string(Layout.screen_columns, ' '), 0x19);
    double_rule(menu, row++, 0, Layout.screen_columns);
    for (int i = 0; i < 6; ++i, ++row) {
        // Each row starts one column further left than the one above, which slants the letters.
        // Left rule, letters and right rule add up to 80 in each row: 19 + 48 + 13 in the first,
        // 14 + 48 + 18 in the last.
        int left = 19 - i, right = 13 + i;
        double_rule(menu, row, 0, left);
        menu.print(row, left, kLogoLetters[i], 0x14);
        double_rule(menu, row, left + static_cast<int>(std::strlen(kLogoLetters[i])), right);
    }
    double_rule(menu, row++, 0, Layout.screen_columns);
    for (; row <= Layout.screen_rows - 3; ++row)
        menu.print(row, 0, std::string(Layout.screen_columns, ' '), 0x19);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->attr = 0x19;
    w->mouse = kit::MouseMode::none;
    w->place(0, 0);
    w->paint();
    Startup.splash_window = std::move(w);
}

void close_splash_window() {
    if (!Startup.splash_window) return;
    Startup.splash_window.reset();
    kit::refresh();
}

void install_clock() {
    kit::Menu menu;
    menu.add_display(0, 0, kit::bind_text(Startup.clock_text, sizeof Startup.clock_text), 8);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().indicator);
    w->mouse = kit::MouseMode::none;
    // The eight characters of the time take columns 72 to 79 of the last row.
    w->place(Layout.screen_rows - 1, kClockColumn);
    Startup.clock_window = std::move(w);
    // Needs the window in Startup already, since it reloads it from there, and fills the text
    // before the first paint. The idle hook goes in last, when there is a complete clock to
    // update.
    update_clock();
    Startup.clock_window->paint();
    kit::set_idle_hook(update_clock);
}

bool start_screen(kit::Display& display) {
    // Taken before the display opens, so shut_down can return to the directory the program was
    // started in.
    std::string start = current_directory();
    copy_text(Program.start_directory, sizeof Program.start_directory, start);
    if (!kit::open_display(display)) return false;
    // The bytes are fetched now because the signal handler writes them without calling the kit.
    prepare_terminal_restore(kit::terminal_restore_sequence());
    kit::set_fatal_error_hook(display_error_exit);
    kit::set_format_hook(apply_format_code);
    kit::set_number_text_hook(format_number_field);
    Layout.screen_rows = kit::kScreenRows;
    Layout.screen_columns = kit::kScreenColumns;
    Layout.page_lines = Layout.screen_rows - 12;
    popup_message(" WORKING ", 0xC7);
    popup_message("");
    Layout.colour_display = kit::display_colours() == 2 ? 0 : 1;
    // The map is set before the background, splash and menu bar are built, so that they are
    // painted through it.
    if (!Layout.colour_display)
        for (const AttributeRemap& m : kMonochromeRemap)
            kit::set_attribute_map(m.from, m.to);
    format_today_date(Startup.date_text);
    // The model starts with today as its creation, run and modification date.
    format_today_date(Model.general.date_created);
    format_today_date(Model.general.date_run);
    format_today_date(Model.general.date_modified);
    build_background_window();
    build_splash_window();
    build_main_menu_bar(Layout.colour_display != 0);
    install_clock();
    printer_list_load();
    connect_core_to_shell();
    create_empty_model_lists();
    return true;
}

void run_main_loop() {
    // Installed only now, when the terminal mode and the restore sequence that the handler uses
    // have been kept.
    install_fatal_signal_handlers();
    grey_separator_rows();
    set_main_menu_state(kMenuNoResults);
    kit::delay(100);
    // The reference needs the bar that start_screen built; the loop cannot run without it.
    kit::MenuBar& bar = *MainMenu.bar;
    int last = 0;
    for (;;) {
        bool unknown = false;
        // `last` is the command code of the previous turn, 0 on the first, and decides where the
        // bar opens again.
        int item = reopen_bar_item(last, bar.current_item(), &unknown);
        // A code that no bar item matches is only reported in a short message; the loop goes on
        // with the item it was given.
        if (unknown) {
            format_message(" ?  return to framer %d", bar_item_of_code(last));
            flash_message(message_buffer, 50, 0xC7);
        }
        bar.set_current_item(item);
        bar.paint();
        last = bar.run();
        // A quit that is not confirmed counts as an ordinary command, and the bar comes up again.
        if (last == kCmdQuit && confirm_quit()) break;
    }
    popup_message(" Cleaning up Disk ", 0xC7);
    clear_model();
}

int shut_down() {
    close_main_menu_windows();
    Startup.splash_window.reset();
    Startup.clock_window.reset();
    Startup.background_window.reset();
    // The clock's hook comes off before the display closes, so no idle call can reach a closed
    // display.
    kit::set_idle_hook({});
    // Comes before the palette reset, whose path may be "./" and is then looked up from the
    // current directory.
    restore_start_directory();
    kit::close_display();
    reset_palette_utility();
    return kit::clear_terminal();
}

namespace {

int run_zor_steps(kit::Display& display) {
    // First of all, because the palette utility is started from the directory set here.
    set_program_directories(executable_directory());
    start_palette_utility();
    reset_startup_state();
    install_memory_reserve();
    ignore_write_signals();
    // Has to come before start_screen, so that the mode kept is the one the terminal had before
    // the display opened.
    save_terminal_mode();
    if (!start_screen(display)) {
        // The display has given the terminal back by now: the words stay on it.
        kit::clear_terminal();
        std::fputs(kNoDisplayText, stdout);
        // The display's own reason is added only when it gives one.
        if (std::string why = display.open_failure(); !why.empty())
            std::fputs((" " + why + " \n").c_str(), stdout);
        std::fputs(kExittingText, stdout);
        std::fflush(stdout);
        return 0;
    }
    run_main_loop();
    return shut_down();
}

} // namespace

// Returns the program's exit status: that of shut_down after a normal quit, 0 when the display
// cannot be opened, or kLastChanceExit when memory ran out.
int run_zor(kit::Display& display) {
    try {
        return run_zor_steps(display);
    } catch (const std::bad_alloc&) {
        // The backstop of start-up and of the main loop outside a command.
        if (kit::display_is_open()) last_chance_after_bad_alloc();
        // With no display open there is no window to show the message in, so it goes to stderr.
        std::fputs("\n ZOR ran out of memory while starting. \n", stderr);
        return kLastChanceExit;
    }
}

} // namespace zor
