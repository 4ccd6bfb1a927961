// The handler of fatal signals: it tells the user, gives the terminal back in the mode it had at
// start-up and ends the program, without touching the window kit.
#pragma once

#include <csignal>
#include <string_view>

namespace zor {

// Exit statuses of the handler.
constexpr int kFatalSignalExit = 3;
constexpr int kAbortSignalExit = 255;

// Keeps the terminal mode of standard input, which the handler restores (nothing when standard
// input is no terminal).
void save_terminal_mode();

// Keeps the bytes that hand the terminal back (the display's restore sequence), which the handler
// writes; a sequence longer than the handler's storage is not kept.
void prepare_terminal_restore(std::string_view bytes);

// A file grown past its limit and a closed pipe are reported by the writers (EFBIG, EPIPE), not
// by a signal that would end the program with the terminal raw: both are ignored from start-up.
void ignore_write_signals();

// Installs on_fatal_signal for the abort, bus error, hang-up, illegal instruction, interrupt,
// quit, segmentation violation and termination signals.
void install_fatal_signal_handlers();
void on_fatal_signal(int signal_number);

// 1 while a command interpreter started from the program owns the terminal: the keyboard's
// interrupt and quit signals are then the interpreter's, and the handler lets them pass.
extern volatile std::sig_atomic_t command_interpreter_running;

// The handler's text for a signal, formatted without the C library (which a signal handler
// cannot use); returns its length. `out` holds at least 64 characters.
int format_signal_text(int signal_number, char* out);

} // namespace zor
