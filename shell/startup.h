// Start-up and shut-down of the program: the display, the background window with the model name
// and the date, and the splash window.
#pragma once

#include <memory>

#include "platform/kit/display.h"
#include "platform/kit/window.h"

namespace zor {

struct ScreenSetup {
    int screen_rows = 25;
    int screen_columns = 80;
    int page_lines = 13; // screen_rows - 12
    int colour_display = 1;
    char date_text[20] = {}; // today, shown in the background window
    std::unique_ptr<kit::Window> background_window;
    std::unique_ptr<kit::Window> splash_window; // empty once the splash has closed
};
extern ScreenSetup Startup;

// The whole life of the program on `display`; returns the exit status.
int run_zor(kit::Display& display);

void build_background_window();
void build_splash_window();
void close_splash_window();
// Runs commands until the user leaves; for now Esc leaves.
void run_main_loop();

} // namespace zor
