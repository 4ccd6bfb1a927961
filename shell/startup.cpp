#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/model_file.h"
#include "core/whatif_case.h"
#include "platform/kit/kit.h"
#include "shell/base/format.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

ScreenSetup Startup;

namespace {

constexpr char kNoDisplayText[] =
    "\n\n ZOR cannot start graphics or text mode display. \n exitting ...\n";

// The product name in block letters of lower-half blocks, with a small trade mark: six rows
// of 48 columns, set between the double-line rules of the splash.
constexpr const char* kLogoLetters[6] = {
    "  \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   "
    "\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   \xDC\xDC\xDC \xDC   \xDC ",
    "         \xDC\xDC  \xDC\xDC      \xDC\xDC  \xDC\xDC      \xDC\xDC   "
    " \xDC  \xDC\xDC \xDC\xDC ",
    "       \xDC\xDC    \xDC\xDC      \xDC\xDC  \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC    "
    " \xDC  \xDC \xDC \xDC ",
    "     \xDC\xDC      \xDC\xDC      \xDC\xDC  \xDC\xDC   \xDC\xDC               ",
    "   \xDC\xDC        \xDC\xDC      \xDC\xDC  \xDC\xDC     \xDC\xDC             ",
    "  \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC   "
    "\xDC\xDC      \xDC\xDC            ",
};

// How a monochrome display shows the colour attributes.
struct AttributeRemap {
    std::uint8_t from, to;
};
constexpr AttributeRemap kMonochromeRemap[] = {
    {0x97, 0xF0}, {0xB4, 0xF0}, {0xC7, 0xF0}, {0xF1, 0xF0}, {0x47, 0xF0},
    {0x04, 0x70}, {0x07, 0x70}, {0x13, 0x70}, {0x19, 0x70}, {0x14, 0x70},
    {0x17, 0x70}, {0x37, 0x70}, {0x22, 0x70}, {0x44, 0x70}, {0x74, 0x70},
    {0x11, 0x07}, {0x30, 0x07}, {0x31, 0x07}, {0x34, 0x07}, {0x70, 0x07},
    {0x71, 0x07}, {0x76, 0x07}, {0x73, 0x07}, {0x72, 0x07}, {0x7E, 0x07},
};

void double_rule(kit::Menu& menu, int row, int col, int count) {
    menu.fill(row, col, count, 0xCD, 0x19);
}

} // namespace

void build_background_window() {
    kit::Menu menu;
    int blank_rows = Startup.screen_rows - 2;
    for (int r = 0; r < blank_rows; ++r)
        menu.print(r, 0, std::string(Startup.screen_columns, ' '), 0x07);
    int last = blank_rows;
    menu.print(last, 0, "Current Model:", 0x17);
    menu.add_display(last, 14,
                     kit::bind_text(Program.model_file_name, sizeof Program.model_file_name), 13, 0,
                     "model");
    menu.print(last, 27, " Date:", 0x17);
    menu.add_display(last, 33, kit::bind_text(Startup.date_text, sizeof Startup.date_text), 20, 10,
                     "date");
    menu.add_display(last, Startup.screen_columns - 29,
                     kit::bind_text(WhatIf.status_text, sizeof WhatIf.status_text), 20, 0,
                     "status");
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->attr = Startup.colour_display ? 0x70 : 0x07;
    w->field_attr = 0x17;
    w->place(1, 0);
    w->paint(true);
    Startup.background_window = std::move(w);
}

void build_splash_window() {
    kit::Menu menu;
    int row = 0;
    int top_rows = (Startup.screen_rows - 8) / 2;
    for (; row < top_rows; ++row)
        menu.print(row, 0, std::string(Startup.screen_columns, ' '), 0x19);
    double_rule(menu, row++, 0, Startup.screen_columns);
    for (int i = 0; i < 6; ++i, ++row) {
        int left = 19 - i, right = 13 + i;
        double_rule(menu, row, 0, left);
        menu.print(row, left, kLogoLetters[i], 0x14);
        double_rule(menu, row, left + static_cast<int>(std::strlen(kLogoLetters[i])), right);
    }
    double_rule(menu, row++, 0, Startup.screen_columns);
    for (; row <= Startup.screen_rows - 3; ++row)
        menu.print(row, 0, std::string(Startup.screen_columns, ' '), 0x19);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->attr = 0x19;
    w->place(0, 0);
    w->paint();
    Startup.splash_window = std::move(w);
}

void close_splash_window() {
    Startup.splash_window.reset();
}

void run_main_loop() {
    kit::refresh();
    while (kit::read_key() != kit::key::esc) {
    }
}

int run_zor(kit::Display& display) {
    reset_program_state();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", "untitled");
    if (!kit::open_display(display)) {
        kit::clear_terminal();
        std::fputs(kNoDisplayText, stdout);
        std::fflush(stdout);
        return 0;
    }
    kit::set_fatal_error_hook(display_error_exit);
    kit::set_format_hook(apply_format_code);
    Startup.screen_rows = kit::kScreenRows;
    Startup.screen_columns = kit::kScreenColumns;
    Startup.page_lines = Startup.screen_rows - 12;
    popup_message(" WORKING ", 0xC7);
    popup_message("");
    Startup.colour_display = kit::display_colours() == 2 ? 0 : 1;
    if (!Startup.colour_display)
        for (const AttributeRemap& m : kMonochromeRemap)
            kit::set_attribute_map(m.from, m.to);
    format_today_date(Startup.date_text);
    build_background_window();
    build_splash_window();
    run_main_loop();
    Startup.splash_window.reset();
    Startup.background_window.reset();
    kit::close_display();
    return kit::clear_terminal();
}

} // namespace zor
