// The main menu bar: its table of titles, rows and command codes, the dispatcher that runs the
// command of a chosen row, the menu states that follow the model's results, and the two
// indicators on the bar's line ("RECALC. NEEDED" and the free-memory figure).
#pragma once

#include <memory>

#include "platform/kit/menubar.h"
#include "platform/kit/window.h"

namespace zor {

// MenuCommand: the command codes of the menu rows.
enum MenuCommand : int {
    kCmdNew = 2,
    kCmdLoad = 3,
    kCmdSave = 4,
    kCmdExitToDos = 7,
    kCmdQuit = 8,
    kCmdModelTitle = 11,
    kCmdTime = 12,
    kCmdLabor = 13,
    kCmdEquipment = 14,
    kCmdParts = 15,
    kCmdOperationsRoutings = 16,
    kCmdBillOfMaterials = 17,
    kCmdAdvancedFeatures = 18,
    kCmdRun = 22,
    kCmdProductionSummary = 31,
    kCmdAssemblyTable = 45, // no row carries 45, 46 and 87
    kCmdAssemblyGraph = 46,
    kCmdPrintAssemblyTimes = 87,
};

// MainMenuState
enum MainMenuState : int {
    kMenuLaborOver = 0,
    kMenuEquipmentOver = 1,
    kMenuResultsValid = 12,
    kMenuNoResults = 13,
};

// Bar items.
enum BarItem : int {
    kBarFile = 0,
    kBarEdit = 1,
    kBarRun = 2,
    kBarReports = 3,
    kBarGraph = 4,
    kBarWhatIf = 5,
    kBarPrint = 6,
    kBarItemCount = 7,
};

// The whole menu, in order, ended by two empty entries.
extern const kit::MenuTableEntry main_menu_table[];

// The handler of a command code; the code is handed on for the commands that share a handler.
using CommandHandler = void (*)(int code);
struct CommandHandlerEntry {
    int code;
    CommandHandler handler;
};
// Every code the dispatcher knows, with its handler; ended by {0, nullptr}.
extern const CommandHandlerEntry command_handler_table[];
CommandHandler command_handler(int code);

// The bar and the indicators, held from start-up to shut-down.
struct MainMenuWindows {
    std::unique_ptr<kit::MenuBar> bar;
    std::unique_ptr<kit::Window> recalc_window; // open: the results are out of date
    std::unique_ptr<kit::Window> memory_window; // opened on first use and kept
};
extern MainMenuWindows MainMenu;

// Builds the bar from the table (highlight 0x47 on colour, 0x07 on monochrome) and shows it.
void build_main_menu_bar(bool colour_display);
// Closes the bar and both indicators.
void close_main_menu_windows();

// The item function of every command row: closes the splash, runs the code's handler, returns
// the code.
int dispatch_menu_command(kit::MenuBar* bar, int code);

// Which REPORTS, GRAPH and PRINT rows can be chosen.
void set_main_menu_state(int state);
// Every row of EDIT to PRINT selectable again, the separators grey; 1.
int reset_main_menu();
// The six separator rows grey (start-up).
void grey_separator_rows();

void show_recalc_needed();
void clear_recalc_needed();
void show_memory_left();

// Where the bar reopens after a command. The bar item of a code: code / 10, less 1 above 3 and
// 1 more above 4. `flag_unknown` is set when that item is no item of the bar and is not the one
// of the window events (1790); the bar then reopens on FILE. For 1790 the bar stays on `current`.
int bar_item_of_code(int code);
int reopen_bar_item(int code, int current, bool* flag_unknown);


} // namespace zor
