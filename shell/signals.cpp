#include "shell/signals.h"

#include <termios.h>
#include <unistd.h>

#include <cstring>

#include "core/whatif/whatif_case.h"
#include "platform/dos/safe_file.h"

namespace zor {

volatile std::sig_atomic_t command_interpreter_running = 0;

namespace {

// Written once at start-up, read only by the handler.
struct SavedTerminal {
    bool saved = false;
    termios mode{};
    char restore[1024] = {};
    int restore_length = 0;
};
SavedTerminal saved_terminal;

constexpr int kFatalSignals[] = {SIGABRT, SIGBUS,  SIGHUP,  SIGILL,
                                 SIGINT,  SIGQUIT, SIGSEGV, SIGTERM};

void write_all(int fd, const char* text, int length) {
    while (length > 0) {
        ssize_t n = ::write(fd, text, static_cast<size_t>(length));
        if (n <= 0) return;
        text += n;
        length -= static_cast<int>(n);
    }
}

// The terminal as it was at start-up: its mode, then the screen's restore sequence (main screen,
// mouse reporting off, cursor shown, keypad reset, colours).
void restore_terminal() {
    if (saved_terminal.saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_terminal.mode);
    write_all(STDOUT_FILENO, saved_terminal.restore, saved_terminal.restore_length);
}

void write_signal_text(int signal_number) {
    char text[64];
    int n = format_signal_text(signal_number, text);
    write_all(STDERR_FILENO, text, n);
}

} // namespace

int format_signal_text(int signal_number, char* out) {
    static constexpr char head[] = "\n Aborting ZOR ... \n signal ";
    int n = 0;
    for (const char* p = head; *p; ++p)
        out[n++] = *p;
    unsigned value = signal_number < 0 ? 0u - static_cast<unsigned>(signal_number)
                                       : static_cast<unsigned>(signal_number);
    if (signal_number < 0) out[n++] = '-';
    char digits[12];
    int d = 0;
    do {
        digits[d++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (d > 0)
        out[n++] = digits[--d];
    out[n++] = '\n';
    out[n] = '\0';
    return n;
}

void save_terminal_mode() {
    saved_terminal.saved =
        ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved_terminal.mode) == 0;
}

void prepare_terminal_restore(std::string_view bytes) {
    saved_terminal.restore_length = 0;
    if (bytes.size() >= sizeof saved_terminal.restore) return;
    std::memcpy(saved_terminal.restore, bytes.data(), bytes.size());
    saved_terminal.restore_length = static_cast<int>(bytes.size());
}

void ignore_write_signals() {
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

void install_fatal_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = on_fatal_signal;
    sigemptyset(&action.sa_mask);
    for (int s : kFatalSignals)
        sigaddset(&action.sa_mask, s);
    action.sa_flags = 0;
    for (int s : kFatalSignals)
        ::sigaction(s, &action, nullptr);
}

void on_fatal_signal(int signal_number) {
    if (command_interpreter_running && (signal_number == SIGINT || signal_number == SIGQUIT))
        return;
    // Only async-signal-safe calls from here on, in this order:
    // 1. a save cut short: its new file goes, the file it was to replace is untouched;
    abandon_pending_save();
    // 2. the terminal, so that the text shows as ordinary lines;
    restore_terminal();
    // 3. the temporary what-if case files, as QUIT removes them;
    remove_remembered_case_files();
    // 4. the text;
    write_signal_text(signal_number);
    // 5. the end.
    if (signal_number == SIGABRT) {
        static constexpr char abnormal[] = "ABNORMAL TERMINATION\n";
        write_all(STDERR_FILENO, abnormal, static_cast<int>(sizeof abnormal - 1));
        ::_exit(kAbortSignalExit);
    }
    ::_exit(kFatalSignalExit);
}

} // namespace zor
