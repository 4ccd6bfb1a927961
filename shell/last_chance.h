// The last chance to keep the model when memory has run out: write it as an ASCII model file under
// a name the user may change, then end the program in order.
#pragma once

namespace zor {

// Exit status after the last-chance save.
constexpr int kLastChanceExit = 1;

// Saves (or, when a file was being written, closes that file), gives back the screen, the start
// directory and the colours, and ends the program with status 1.
[[noreturn]] void last_chance_save_and_exit();

} // namespace zor
