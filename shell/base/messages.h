// Message box, questions, notice and status windows, the WORKING popup and the trace sink.
// Every Part of the program reports to the user through these.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zor::kit {
class Window;
}

namespace zor {

constexpr int kMessageBufferSize = 400;
extern char message_buffer[kMessageBufferSize];

void show_message(const char* text);
int ask_yes_no(const char* title, const char* message, const char* second_message);
int ask_continue_cancel(const char* title, const char* message, const char* second_message);
int confirm_cancel_edits();
int confirm_leave_screen();

// The single-instance windows of this file; each handle is empty while its window is closed.
constexpr int kStatusTextSize = 801;
struct MessageWindows {
    std::unique_ptr<kit::Window> notice;
    std::unique_ptr<kit::Window> status;
    char status_window_text[kStatusTextSize] = {}; // lines separated by "\n"
    MessageWindows();
    ~MessageWindows();
};
extern MessageWindows message_windows;

void open_notice_window(const char* text);
void close_notice_window();
void open_status_window(const char* text, int height, int width);
void set_status_text(const char* text);
void close_status_window();

// The WORKING popup (the kit's single message popup at row 20, column 6). An empty text closes it.
void popup_message(const char* text, int attribute = 0xC7);
void flash_message(const char* text, int hundredths, int attribute = 0xC7);

const char* trace(const char* text);
[[noreturn]] void display_error_exit(int error_class, int number, int create_line);

// Test and batch seam. `on_message` sees the text of every message box. When `answer` is set,
// every dialog that consults it (questions, reader dialogs, run warnings) asks it first with the
// dialog's name and the button code it would start on; a result >= 0 is taken as the user's
// answer without drawing the dialog, a negative one lets the dialog run as usual.
// A dialog that asks for a number (the reader's corrected value) and was answered Continue by
// `answer` asks `number`, when set, for the value to take: it receives the value shown and the
// limits the dialog shows (maximum -1: none), and gives the answer.
struct MessageHooks {
    std::function<void(std::string_view text)> on_message;
    std::function<int(std::string_view dialog, int start_code)> answer;
    std::function<float(std::string_view dialog, float shown, float minimum, float maximum)> number;
};
extern MessageHooks message_hooks;

// Asks message_hooks.answer, or returns -1 when no hook is set.
int hooked_answer(std::string_view dialog, int start_code);

} // namespace zor
