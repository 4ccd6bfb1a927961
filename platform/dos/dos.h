// The operating-system services the program uses: date and time, directories, file probes and
// listings, removing files and starting programs. Names keep the user's case.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zor {

struct CalendarDate {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;   // 1-31
};

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

struct DosState {
    // The wall clock; empty: the system clock. Tests set a fixed moment.
    std::function<std::chrono::system_clock::time_point()> clock;
};

extern DosState dos_state;

void reset_dos_state();

// Local date and time of day of the wall clock.
CalendarDate today_date();
ClockTime time_of_day();

// The current directory, empty when it cannot be read; change_directory is false on failure.
std::string current_directory();
bool change_directory(const std::string& path);

// The directory of the running program, without a trailing '/'; empty when it cannot be found.
std::string executable_directory();
// Everything before the last '/' of a path; empty when it has none.
std::string directory_of(const std::string& path);
// dir + '/' + name; no second '/' when dir ends in one; just the name when dir is empty.
std::string join_path(const std::string& dir, const std::string& name);

bool file_exists(const std::string& path); // a file or a directory
bool is_directory(const std::string& path);
// Size in bytes of a regular file; -1 when the path is no regular file.
long long regular_file_size(const std::string& path);

// The regular files of a directory whose names end in `extension` (compared without regard to
// case, e.g. ".ZOR" takes plant.zor); an empty extension takes every file. Sorted by name without
// regard to case.
std::vector<std::string> list_directory(const std::string& dir, const std::string& extension);

bool remove_file(const std::string& path);

// Whether two names reach the same file (the same one through links, or, for names that are no
// file yet, the same text).
bool same_file(const std::string& a, const std::string& b);

// Starts arguments[0] (looked up in PATH when it holds no '/') with the whole vector as its
// arguments, without a shell, and waits for it. The exit status; 128 + the signal when a signal
// ended it; -1 when it could not be started.
int run_program(const std::vector<std::string>& arguments);

// The user's command interpreter: $SHELL, or /bin/sh when that is unset or empty.
std::string command_interpreter();

} // namespace zor
