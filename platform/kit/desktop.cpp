/*
 * Keeps the single desktop object through which windows, keys, popups and hooks reach the display.
 * Drawing rebuilds the whole screen image from the window stack and then hands it to the display,
 * so the text and attribute queries see the image of the last refresh. Keys come from a one-place
 * pending slot first and from the display after that. Opening a display closes the previous one,
 * and closing resets the shared state except for three hooks. Several calls also work with no
 * display open and then fall back to a default.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/kit/kit.h"

namespace zor::kit {

// Statics are destroyed in reverse order, so the mark defined after the desktop sets this flag
// while the desktop still exists. A plain bool has no destructor and can still be read later in
// the exit.
bool desktop_destroyed = false;
Desktop desktop;

namespace {
// Destroyed just before the desktop (objects of one file go in reverse order).
struct DesktopExitMark {
    ~DesktopExitMark() { desktop_destroyed = true; }
} desktop_exit_mark;
} // namespace

namespace {

Cursor running_cursor() {
    if (!desktop.running) return {};
    return desktop.running->field_cursor();
}

} // namespace

bool open_display(Display& display) {
    close_display();
    if (!display.open()) return false;
    // Set only after open() succeeded, so a failed open leaves no display registered, the previous
    // one being closed already.
    desktop.display = &display;
    reset_attribute_map();
    desktop.screen.clear();
    refresh();
    return true;
}

void close_display() {
    desktop.popup.reset();
    // Walks a copy, so the loop stays valid even if close() changes the stack.
    for (Window* w : std::vector<Window*>(desktop.stack))
        w->close();
    Display* d = desktop.display;
    // These three hooks survive the reset below. Everything else, the idle hook and a pending key
    // included, returns to its initial value; as open_display also comes through here, an idle
    // hook has to be set after it.
    auto fatal = std::move(desktop.fatal_error_hook);
    auto format = std::move(desktop.format_hook);
    auto number_text = std::move(desktop.number_text_hook);
    desktop = Desktop{};
    desktop.fatal_error_hook = std::move(fatal);
    desktop.format_hook = std::move(format);
    desktop.number_text_hook = std::move(number_text);
    if (d) d->close();
}

bool display_is_open() {
    return desktop.display != nullptr;
}

std::string terminal_restore_sequence() {
    return desktop.display ? desktop.display->restore_sequence() : std::string();
}

int display_colours() {
    return desktop.display ? desktop.display->colours() : 16;
}

void refresh() {
    desktop.screen.clear(0x07);
    // Windows are drawn in stack order, so a later one covers an earlier one where they overlap.
    for (Window* w : std::vector<Window*>(desktop.stack))
        w->draw(desktop.screen);
    if (desktop.display) desktop.display->show(desktop.screen, running_cursor());
}

const Screen& screen() {
    return desktop.screen;
}
std::string row_text(int row) {
    return desktop.screen.row_text(row);
}
std::uint8_t attr_at(int row, int col) {
    return desktop.screen.at(row, col).attr;
}
char char_at(int row, int col) {
    return static_cast<char>(desktop.screen.at(row, col).ch);
}
std::string screen_text() {
    return desktop.screen.text();
}

Place find_text(std::string_view utf8) {
    // The search runs on code page bytes, one per cell, so the index found is the column; in UTF-8
    // an accented letter earlier in the row would shift it. A match lies within one row, and the
    // topmost, leftmost one wins.
    std::string bytes = utf8_to_cp437(utf8);
    if (bytes.empty()) return {};
    for (int r = 0; r < kScreenRows; ++r) {
        std::string row;
        for (const Cell& c : desktop.screen.cells[r])
            row += static_cast<char>(c.ch);
        std::size_t at = row.find(bytes);
        if (at != std::string::npos) return {r, static_cast<int>(at)};
    }
    return {};
}

int read_key() {
    if (desktop.has_pending_key) {
        desktop.has_pending_key = false;
        return desktop.pending_key;
    }
    for (;;) {
        refresh();
        // With no display no input could arrive, so Esc is returned instead of waiting forever.
        if (!desktop.display) return key::esc;
        Input in = desktop.display->read_input(100);
        if (in.kind == Input::Kind::key) return in.key;
        if (in.kind == Input::Kind::mouse) {
            // The place is stored before kMouseKey is returned, so the caller can fetch it with
            // last_mouse(); the next click overwrites it.
            desktop.mouse = {in.row, in.col};
            return kMouseKey;
        }
        // Runs whenever a read brought neither key nor click; the refresh at the top of the loop
        // then shows what the hook changed.
        if (desktop.idle_hook) desktop.idle_hook();
    }
}

int poll_key() {
    if (desktop.has_pending_key) {
        desktop.has_pending_key = false;
        return desktop.pending_key;
    }
    // Unlike read_key, this neither redraws nor runs the idle hook, and without a display it
    // reports no key.
    if (!desktop.display) return kNoKey;
    Input in = desktop.display->poll_input();
    if (in.kind == Input::Kind::key) return in.key;
    if (in.kind == Input::Kind::mouse) {
        desktop.mouse = {in.row, in.col};
        return kMouseKey;
    }
    return kNoKey;
}

void post_key(int key) {
    // There is one slot only: a second key posted before the first is read replaces it.
    desktop.pending_key = key;
    desktop.has_pending_key = true;
}

bool has_pending_key() {
    return desktop.has_pending_key;
}
void clear_pending_key() {
    desktop.has_pending_key = false;
}
MouseClick last_mouse() {
    return desktop.mouse;
}
void set_idle_hook(std::function<void()> hook) {
    desktop.idle_hook = std::move(hook);
}

void delay(int hundredths) {
    refresh();
    if (desktop.display && hundredths > 0) desktop.display->delay(hundredths);
}

void popup_message(std::string_view text, int row, int col, std::uint8_t attr) {
    // The old popup goes first in either case, so at most one exists, and an empty text just
    // closes it.
    desktop.popup.reset();
    if (text.empty()) {
        refresh();
        return;
    }
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        shown += text[i];
        // A doubled '@' yields one: "a@@b" is shown as "a@b", while a single '@' stays as it is.
        if (text[i] == '@' && i + 1 < text.size() && text[i + 1] == '@') ++i;
    }
    Menu menu;
    menu.print(0, 0, shown);
    auto w = std::make_unique<Window>(std::move(menu));
    w->attr = attr;
    w->field_attr = attr;
    w->frame = Frame{Border::single, attr, {}, false, false};
    w->place(row, col);
    w->open();
    desktop.popup = std::move(w);
    refresh();
}

void flash_message(std::string_view text, int hundredths, int row, int col, std::uint8_t attr) {
    popup_message(text, row, col, attr);
    delay(hundredths);
    popup_message("");
}

bool popup_is_open() {
    return desktop.popup != nullptr;
}

void set_fatal_error_hook(std::function<void(int, int, int)> hook) {
    desktop.fatal_error_hook = std::move(hook);
}

void fatal_error(int error_class, int number, int create_line) {
    // The hook runs while the display is still open; the message is printed after the display is
    // closed.
    if (desktop.fatal_error_hook) desktop.fatal_error_hook(error_class, number, create_line);
    close_display();
    std::fprintf(stderr, "window kit: fatal error %d/%d at %d\n", error_class, number, create_line);
    std::exit(0);
}

void set_format_hook(std::function<int(char*, int, const char*)> hook) {
    desktop.format_hook = std::move(hook);
}

void set_number_text_hook(
    std::function<std::string(double value, bool whole, int width, const char* code)> hook) {
    desktop.number_text_hook = std::move(hook);
}

std::string number_field_text(const Field& f, double value) {
    const bool whole = f.var.type == Variable::Type::int32;
    const int width = std::max(f.length, 1);
    std::string text;
    if (desktop.number_text_hook) {
        text = desktop.number_text_hook(value, whole, width, f.format.c_str());
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, whole ? "%.0f" : "%.7g", value);
        // Drops decimals until the text fits. For the whole number 123456 in width 5, "123456" is
        // too long, and the loop goes from "1.234560E+05" down to "1E+05", which fits.
        for (int digits = 6; static_cast<int>(std::strlen(buf)) > width && digits >= 0; --digits)
            std::snprintf(buf, sizeof buf, "%.*E", digits, value);
        text = buf;
    }
    // One character replaces another, so the width reached above does not change.
    if (desktop.decimal_point != '.')
        for (char& c : text)
            if (c == '.') c = desktop.decimal_point;
    if (static_cast<int>(text.size()) > width) text.resize(static_cast<std::size_t>(width));
    return text;
}

int apply_field_format(Window& window, int index, const char* code) {
    if (!code || !*code || !desktop.format_hook) return 0;
    if (index < 0 || index >= window.field_count()) return 0;
    Field& f = window.field(index);
    int width = std::max(f.length, 0);
    // Zero-filled, with 64 bytes beyond the longer of field width and text, which gives the hook a
    // terminated string and some room to lengthen it. The result is cut back to the field width
    // afterwards.
    std::vector<char> buf(static_cast<std::size_t>(std::max<int>(width, f.text.size())) + 64, '\0');
    std::copy(f.text.begin(), f.text.end(), buf.begin());
    desktop.format_hook(buf.data(), width, code);
    std::string out(buf.data());
    if (static_cast<int>(out.size()) > width) out.resize(static_cast<std::size_t>(width));
    if (out == f.text) return 0;
    f.text = out;
    // A shorter text could leave the cursor past its end, so it is pulled back.
    f.cursor = std::min(f.cursor, static_cast<int>(f.text.size()));
    return 1;
}

void set_attribute_map(std::uint8_t from, std::uint8_t to) {
    desktop.attribute_map[from] = to;
}

void reset_attribute_map() {
    desktop.attribute_map = identity_attributes();
}

void suspend_display() {
    if (desktop.display) desktop.display->suspend();
}

void resume_display() {
    if (desktop.display) desktop.display->resume();
    // The terminal may show other output after the suspension, so the windows are drawn again.
    refresh();
}

int clear_terminal() {
    if (desktop.display) return desktop.display->clear_terminal();
    // The escape codes, cursor home and erase screen, go out only to a terminal, so redirected
    // output does not receive them.
    if (isatty(STDOUT_FILENO)) {
        std::fputs("\033[H\033[2J", stdout);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace zor::kit
