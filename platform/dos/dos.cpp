/*
 * Wraps POSIX calls for the clock, directories, file probes and child processes, turning failures
 * into return values such as an empty string, false or -1. Date and time both pass through one
 * local-time helper, which takes its moment from the replaceable clock in dos_state, the only
 * state shared here. Directory listings build on the path joining and the file-size probe, so a
 * name is judged in its own directory and not in the current one. Programs are started without a
 * shell and waited for.
 */
#include "platform/dos/dos.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <strings.h>

extern char** environ;

namespace zor {

DosState dos_state;

void reset_dos_state() {
    dos_state = DosState{};
}

namespace {

std::chrono::system_clock::time_point now() {
    return dos_state.clock ? dos_state.clock() : std::chrono::system_clock::now();
}

std::tm local_now(int* hundredths) {
    const auto moment = now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    if (hundredths) {
        // The conversion to time_t may round, so the difference could fall just outside one
        // second; the clamp keeps the result in 0-99. With 987 ms past the second, 987 / 10 gives
        // 98.
        const auto since = moment - std::chrono::system_clock::from_time_t(seconds);
        const auto centis =
            std::chrono::duration_cast<std::chrono::milliseconds>(since).count() / 10;
        *hundredths = static_cast<int>(std::clamp<long long>(centis, 0, 99));
    }
    return local;
}

bool ends_with_no_case(const std::string& name, const std::string& tail) {
    // The length test must come first: without it a name shorter than the tail would make the
    // pointer start before the string.
    return name.size() >= tail.size() &&
           strcasecmp(name.c_str() + name.size() - tail.size(), tail.c_str()) == 0;
}

} // namespace

CalendarDate today_date() {
    const std::tm local = local_now(nullptr);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

ClockTime time_of_day() {
    int hundredths = 0;
    const std::tm local = local_now(&hundredths);
    return {local.tm_hour, local.tm_min, local.tm_sec, hundredths};
}

std::string current_directory() {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // ERANGE means only that the buffer was too small, so it is doubled and the call repeated;
        // another error ends with an empty result.
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

bool change_directory(const std::string& path) {
    return !path.empty() && chdir(path.c_str()) == 0;
}

std::string executable_directory() {
    std::vector<char> buffer(4096);
    const ssize_t len = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (len <= 0) return {};
    // readlink writes no terminating zero, so the string is built from the returned length.
    return directory_of(std::string(buffer.data(), static_cast<size_t>(len)));
}

std::string directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    // The root keeps its slash: "/plant.zor" gives "/", since an empty result would mean that the
    // path has no directory.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + '/' + name;
}

bool file_exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

bool is_directory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

long long regular_file_size(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<long long>(info.st_size);
}

std::vector<std::string> list_directory(const std::string& dir, const std::string& extension) {
    std::vector<std::string> names;
    DIR* handle = opendir(dir.empty() ? "." : dir.c_str());
    if (!handle) return names;
    while (const dirent* entry = readdir(handle)) {
        const std::string name = entry->d_name;
        if (!ends_with_no_case(name, extension)) continue;
        // Drops subdirectories and devices; stat follows links, so a link to a regular file stays
        // in the list.
        if (regular_file_size(join_path(dir, name)) < 0) continue;
        names.push_back(name);
    }
    closedir(handle);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = strcasecmp(a.c_str(), b.c_str());
        // Names that differ only in case, such as A.zor and a.zor, are ordered by their bytes, so
        // the result does not depend on the order readdir gives.
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool remove_file(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

int run_program(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty()) return -1;
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The list must end in a null pointer; the other entries point into the caller's strings,
    // which outlive the call.
    argv.push_back(nullptr);
    // A signal the program ignores (a closed pipe, a file grown too large) would stay ignored in
    // the program started: that one gets their default handling back.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return -1;
    int status = 0;
    // A signal handled here can interrupt the wait while the child still runs, so EINTR only
    // repeats it.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGINT, signal 2, gives 130.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

std::string command_interpreter() {
    const char* shell = std::getenv("SHELL");
    return shell && *shell ? shell : "/bin/sh";
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa {
    }, sb{};
    // Device and inode together identify a file; an inode number alone can recur on another file
    // system. When either stat fails, the texts are compared instead.
    if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return a == b;
}

} // namespace zor
