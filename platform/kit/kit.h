// The window kit: one logical screen, a stack of windows drawn into it, the display that shows
// it, input with one pending-key cell, the single message popup, and the program's hooks.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/display.h"
#include "platform/kit/keys.h"
#include "platform/kit/screen.h"
#include "platform/kit/window.h"

namespace zor::kit {

constexpr std::array<std::uint8_t, 256> identity_attributes() {
    std::array<std::uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i)
        map[i] = static_cast<std::uint8_t>(i);
    return map;
}

struct MouseClick {
    int row = -1, col = -1;
};

// Set once the desktop itself has been destroyed at program exit: windows held by other
// program-wide objects may be destroyed after it and must not touch its stack then.
extern bool desktop_destroyed;

// Everything the kit keeps between calls; close_display() resets it.
struct Desktop {

    Display* display = nullptr;
    Screen screen;
    std::vector<Window*> stack; // open top-level windows, bottom first
    Window* running = nullptr;  // innermost running window
    bool has_pending_key = false;
    int pending_key = 0;
    MouseClick mouse;
    bool insert_mode = true;
    std::unique_ptr<Window> popup;
    std::function<void()> idle_hook;
    std::function<void(int error_class, int number, int create_line)> fatal_error_hook;
    std::function<int(char* text, int width, const char* code)> format_hook;
    std::function<std::string(double value, bool whole, int width, const char* code)>
        number_text_hook;
    std::array<std::uint8_t, 256> attribute_map = identity_attributes(); // shown for each
    char decimal_point = '.';
};
extern Desktop desktop;

// Opens the display; false when it cannot be opened. The kit does not own the display.
bool open_display(Display& display);
void close_display();
bool display_is_open();
int display_colours();
// The open display's restore_sequence(); empty without one.
std::string terminal_restore_sequence();

// Composes every open window into the screen and shows it.
void refresh();
const Screen& screen();
std::string row_text(int row); // UTF-8
std::uint8_t attr_at(int row, int col);
char char_at(int row, int col); // the code page 437 byte
std::string screen_text();
// Where a UTF-8 text first stands on the screen; {-1, -1} when it does not.
struct Place {
    int row = -1, col = -1;
};
Place find_text(std::string_view utf8);

// Input. read_key() returns the pending key when one is posted, else waits, calling the idle
// hook about once a second while nothing comes. A click returns kMouseKey (see last_mouse()).
int read_key();
// Does not wait: the pending key or a key or click that the display has ready (a click gives
// kMouseKey), else kNoKey at once. Nothing is shown and the idle hook is not called.
constexpr int kNoKey = 0;
int poll_key();
void post_key(int key);
bool has_pending_key();
void clear_pending_key();
MouseClick last_mouse();
void set_idle_hook(std::function<void()> hook);
// Shows the screen, then waits (the display driver's delay).
void delay(int hundredths);

// The single message popup: `text` at (row, col) in a box of its attribute; "@@" shows as one
// '@'. A new text replaces the old one; an empty text closes it.
void popup_message(std::string_view text, int row = 20, int col = 6, std::uint8_t attr = 0xC7);
void flash_message(std::string_view text, int hundredths, int row = 20, int col = 6,
                   std::uint8_t attr = 0xC7);
bool popup_is_open();

// The program's hooks.
void set_fatal_error_hook(std::function<void(int error_class, int number, int create_line)> hook);
[[noreturn]] void fatal_error(int error_class, int number, int create_line);
void set_format_hook(std::function<int(char* text, int width, const char* code)> hook);
// The text a number field shows for a value: `width` characters at most, by the field's format
// code. Without a hook the kit writes the value with 7 significant digits, in exponent notation
// when that does not fit.
void set_number_text_hook(
    std::function<std::string(double value, bool whole, int width, const char* code)> hook);
std::string number_field_text(const Field& field, double value);
// Applies a format code to a field's text (the hook); 1 when the text changed.
int apply_field_format(Window& window, int field, const char* code);
// Shows attribute `from` as `to` (monochrome displays).
void set_attribute_map(std::uint8_t from, std::uint8_t to);
void reset_attribute_map();

// The terminal.
void suspend_display();
void resume_display(); // takes the terminal again and repaints everything
int clear_terminal();

// Helpers for field classes.
// The kit's field key loop: typing with a character filter, Backspace, Del, Ins, Home, End and
// Left/Right inside the text (0 at its edges, so the kit moves to the next field).
int edit_field_key(Window& window, Field& field, int key, CharFilter filter);
int accept_printable(Window& window, int ch);
int accept_nothing(Window& window, int ch);
int accept_number_char(Window& window, int ch); // digits, '-', '+', the decimal point, 'E'
// 1 when a value lies in one of the pairs of a range list; an empty list allows everything.
int in_range_list(double value, std::string_view ranges);
// 1 when a text matches one of a comma list of values (blanks trimmed, case ignored); an empty
// list matches everything.
int in_value_list(std::string_view text, std::string_view values);
// Field text as a number (blanks and thousands separators ignored; empty is 0).
double field_number(const Field& field);
// The value of a number field's variable (0 without one).
double variable_number(const Field& field);
// The kit's standard functions, for program classes built from them.
void text_load(Window& window, Field& field);
void text_store(Window& window, Field& field);
int text_exit(Window& window, Field& field);
void number_load(Window& window, Field& field);
void number_store(Window& window, Field& field);
int number_exit(Window& window, Field& field);

// A pick list: one selectable entry per row (each `width` wide) returning its code, shown
// `visible_rows` high with scroll marks. The entry chosen is the list's current field.
struct ListEntry {
    std::string text;
    int code = 0;
    std::string name;
};
std::unique_ptr<Window> make_pick_list(const std::vector<ListEntry>& entries, int visible_rows,
                                       int width,
                                       Frame frame = {Border::marks_only, 0, {}, false, true});

} // namespace zor::kit
