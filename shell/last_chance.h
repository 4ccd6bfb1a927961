// The last chance to keep the model when memory has run out: write it as an ASCII model file under
// a name the user may change, then end the program in order.
#pragma once

namespace zor {

// Exit status after the last-chance save.
constexpr int kLastChanceExit = 1;

// Saves (or, when a file was being written, closes that file), gives back the screen, the start
// directory and the colours, and ends the program with status 1.
// A model that a LOAD had read only in part when memory ran out is saved as it is, with a message
// that says so, and never over the file it was read from.
[[noreturn]] void last_chance_save_and_exit();

// The backstop for a std::bad_alloc that reached the command dispatcher or start-up: the
// warning (unless given already) and the last-chance save.
[[noreturn]] void last_chance_after_bad_alloc();

} // namespace zor
