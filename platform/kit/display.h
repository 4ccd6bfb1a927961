// The display back ends: a terminal through ncursesw, and a headless one in memory for tests.
#pragma once

#include <memory>
#include <string>

#include "platform/kit/screen.h"

namespace zor::kit {

struct Input {
    enum class Kind { none, key, mouse } kind = Kind::none;
    int key = 0;          // Kind::key
    int row = 0, col = 0; // Kind::mouse: the clicked cell
};

struct Cursor {
    int row = 0, col = 0;
    bool visible = false;
};

class Display {
  public:
    virtual ~Display() = default;
    // false when the display cannot be used (for a terminal: not a terminal, or under 80 x 25)
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual void show(const Screen& screen, Cursor cursor) = 0;
    // Waits up to `wait_hundredths` for a key or click; Kind::none when none came.
    virtual Input read_input(int wait_hundredths) = 0;
    // A key or click that is ready now; Kind::none at once when there is none.
    virtual Input poll_input() { return read_input(0); }
    virtual void delay(int hundredths) = 0;
    // Hands the terminal back (for a command shell) and takes it again.
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Clears the terminal; the result is the status of the clearing.
    virtual int clear_terminal() = 0;
    // 2 on a monochrome display, else 8 or 16.
    virtual int colours() const = 0;
    // The bytes that hand the terminal back while the display is open (attributes, mouse
    // reporting, keypad, cursor, main screen, colours), written with no help from the display:
    // for a signal handler. Empty when there is nothing to restore.
    virtual std::string restore_sequence() const { return {}; }
    // Why the last open() failed, as a line for the user; empty when it did not fail or says
    // nothing.
    virtual std::string open_failure() const { return {}; }
};

std::unique_ptr<Display> make_terminal_display();

} // namespace zor::kit
