// Start-up and shut-down of the program: the colour utility, the display, the background window
// with the model name and the date, the splash window, the clock, the main loop, and the order in
// which everything is given back at the end.
#pragma once

#include <memory>
#include <string>

#include "platform/kit/display.h"
#include "platform/kit/window.h"

namespace zor {

// The screen's size and colour kind are in shell/base (Layout).
struct StartupState {
    char date_text[20] = {}; // today, shown in the background window
    // The directory handed to the colour utility: the program directory and '/', or "./".
    std::string palette_directory = "./";
    char clock_text[9] = {}; // hh:mm:ss
    std::unique_ptr<kit::Window> background_window;
    std::unique_ptr<kit::Window> splash_window; // empty once the splash has closed
    std::unique_ptr<kit::Window> clock_window;
};
extern StartupState Startup;

// The colour utility's program file name, beside the program.
inline constexpr char kPaletteUtilityName[] = "tintbox";

// The whole life of the program on `display`; returns the exit status.
int run_zor(kit::Display& display);

// Program directory from the running executable; the palette directory from it.
void set_program_directories(const std::string& program_directory);
// Runs the colour utility with the palette directory (loads the stored colours) and waits.
void start_palette_utility();
// Runs it with the palette directory and "RESET" (the standard colours) and waits.
void reset_palette_utility();

// The program state of a fresh start ("untitled", nothing modified, no results).
void reset_startup_state();
// Opens the display and sets up the screen as start-up does, up to an empty model in the main
// loop's hands; false when the display cannot be opened.
bool start_screen(kit::Display& display);
// Changes back to the directory the program was started in.
void restore_start_directory();

void build_background_window();
void repaint_background_window();
void build_splash_window();
void close_splash_window();
void install_clock();

// Runs commands until QUIT is confirmed, then clears the model.
void run_main_loop();
// Closes everything, restores the start directory and the colours, clears the terminal; the
// exit status.
int shut_down();

} // namespace zor
