/*
 * Puts messages, questions, notices and status texts on the display through the kit. Message boxes
 * and questions build a kit::Menu, move it into a window and run it until a button ends it, while
 * the notice and status windows are painted once and stay in message_windows until they are
 * closed. A question asks hooked_answer first and draws nothing when that gives 0 or more.
 * Questions boil their button codes down to 1 for going on and 0 for staying. show_message takes
 * down the popup and the status window before its own box, so a caller that wants the status text
 * back must open it again.
 */
#include "shell/base/messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "shell/base/button_codes.h"
#include "shell/base/looks.h"
#include "shell/base/program_state.h"

namespace zor {

// One buffer shared by all callers: a text formatted into it holds until the next one is written,
// so it has to be shown before that.
char message_buffer[kMessageBufferSize];
MessageHooks message_hooks;
MessageWindows message_windows;

// Defaulted here and not in the header, because the header only declares kit::Window and
// unique_ptr needs the complete type to delete it.
MessageWindows::MessageWindows() = default;
MessageWindows::~MessageWindows() = default;

namespace {

constexpr std::uint8_t kRuleAttr = 0x74;

// Counts rows, not line ends: "" and "a" give 1, "a\nb" gives 2, and a "\n" at the end counts a
// further, empty row.
int line_count(const std::string& text) {
    int n = 1;
    for (char c : text)
        if (c == '\n') ++n;
    return n;
}

// A rule of `n` line characters with one blank on each side.
void framed_rule(kit::Menu& menu, int row, int n) {
    menu.print(row, 0, " ");
    menu.rule(row, 1, n, kRuleAttr);
    menu.print(row, n + 1, " ");
}

// The frame and place shared by the four questions.
void question_look(kit::Window& w, const kit::Look& look, const char* title) {
    w.set_look(look);
    w.frame.style = kit::Border::single;
    w.frame.title = title ? title : "";
    w.centre();
}

// Rows 0 and 1 empty, then the message, its rule and, when given, the second message with an
// empty row and a second rule. Returns the next free row.
int question_rows(kit::Menu& menu, const char* message, const char* second_message) {
    // With message "A\nB" the text takes rows 2 and 3, the rule row 4, and 5 is returned. With a
    // second message "C" that text takes row 5, the empty row is 6, the second rule is on 7, and 8
    // is returned. A null message leaves two blanks on one row.
    int row = 2;
    std::string first = std::string(" ") + (message ? message : "") + " ";
    menu.print(row, 0, first);
    row += line_count(first);
    framed_rule(menu, row++, 28);
    // An empty second message counts as none, so callers may pass "" or null.
    if (second_message && *second_message) {
        std::string second = std::string(" ") + second_message + " ";
        menu.print(row, 0, second);
        row += line_count(second);
        menu.print(row++, 0, "");
        framed_rule(menu, row++, 28);
    }
    return row;
}

// Two buttons after three blanks, two blanks between them.
void two_buttons(kit::Menu& menu, int row, const char* first, int first_code, const char* second,
                 int second_code) {
    kit::button_row(menu, row, 3, {{first, first_code}, {second, second_code}}, 2);
}

// Runs a two-button question, its first button selected: 1 when the button of code 1 closed it,
// else 0.
int run_yes_no_question(kit::Menu menu, const char* title) {
    kit::Window w(std::move(menu));
    question_look(w, screen_looks().question, title);
    w.goto_field(0);
    int r = w.run();
    w.close();
    kit::refresh();
    return r == 1 ? 1 : 0;
}

// The button of a question that drops edits which keeps them: it is where the cursor starts.
constexpr int kReturnToScreen = 2;

// Runs a leave-the-screen question until it gives a button: 1 yes, 0 for 2 or Esc. The cursor
// starts on "<Return to Data Screeen>", so that Enter at once keeps the edits.
int run_edit_question(kit::Menu menu) {
    kit::Window w(std::move(menu));
    question_look(w, screen_looks().warning, nullptr);
    // The button is looked up by its code, so the start position holds even if the order of the
    // buttons changes.
    for (int i = 0; i < w.field_count(); ++i)
        if (w.field(i).code == kReturnToScreen) w.goto_field(i);
    int r = w.run();
    while (r != 1 && r != 2 && r != 0)
        r = w.run();
    w.close();
    kit::refresh();
    return r == 1 ? 1 : 0;
}

// Brings a hook's answer to the same result as run_edit_question: 1 stays 1, while 0,
// kReturnToScreen and other codes give 0.
int edit_question_answer(int answer) {
    return answer == 1 ? 1 : 0;
}

// The buttons "<Yes - ...>" (1) and "<Return to Data Screeen>" (2), two blanks before each.
void edit_question_buttons(kit::Menu& menu, int row, const char* yes) {
    kit::button_row(menu, row, 2, {{yes, 1}, {"<Return to Data Screeen>", kReturnToScreen}}, 2);
}

} // namespace

int hooked_answer(std::string_view dialog, int start_code) {
    // Calling an empty std::function throws, so the test comes first. Callers check for >= 0,
    // because 0 is a real answer.
    if (!message_hooks.answer) return -1;
    return message_hooks.answer(dialog, start_code);
}

void show_message(const char* text) {
    // Done before the hooks are asked, so the popup and the status window are gone even when no
    // box is drawn.
    kit::popup_message("");
    close_status_window();
    std::string body = std::string(" ") + (text ? text : "");
    // The hook gets the text without the blank that body puts in front, and gets it whether or not
    // `answer` then replaces the box.
    if (message_hooks.on_message) message_hooks.on_message(text ? text : "");
    if (hooked_answer("show_message", 1) >= 0) return;
    kit::Menu menu;
    menu.print(0, 0, body);
    // The button goes on the row below the text: row 1 for one line, row 2 for "A\nB".
    int row = line_count(body);
    menu.print(row, 0, std::string(13, ' '));
    menu.add_button(row, 13, " Continue ", 1);
    kit::Window w(std::move(menu));
    w.set_look(screen_looks().message);
    w.frame.style = kit::Border::double_line;
    w.centre();
    w.run();
    w.close();
    kit::refresh();
}

// Starts on "< No >", so Enter at once gives 0. Code 0 is therefore also the start code told to
// the hook.
int ask_yes_no(const char* title, const char* message, const char* second_message) {
    int hooked = hooked_answer("ask_yes_no", 0);
    if (hooked >= 0) return hooked == 1 ? 1 : 0;
    kit::Menu menu;
    int row = question_rows(menu, message, second_message);
    menu.print(row++, 0, "  Do You Want to Continue with this Step ? ");
    two_buttons(menu, row, "< No >", 0, "< Yes >", 1);
    return run_yes_no_question(std::move(menu), title);
}

// Unlike ask_yes_no this starts on "< Continue >", so Enter at once gives 1.
int ask_continue_cancel(const char* title, const char* message, const char* second_message) {
    int hooked = hooked_answer("ask_continue_cancel", 1);
    if (hooked >= 0) return hooked == 1 ? 1 : 0;
    kit::Menu menu;
    int row = question_rows(menu, message, second_message);
    two_buttons(menu, row, "< Continue >", 1, "< Cancel >", 0);
    return run_yes_no_question(std::move(menu), title);
}

int confirm_cancel_edits() {
    int hooked = hooked_answer("confirm_cancel_edits", kReturnToScreen);
    if (hooked >= 0) return edit_question_answer(hooked);
    kit::Menu menu;
    menu.print(0, 0, "All Edits (Adds/Deletes/Renames/Copies)");
    menu.print(1, 0, "in the current window will be cancelled.");
    menu.rule(2, 0, 40, kRuleAttr);
    edit_question_buttons(menu, 3, "<Yes - Cancel Edits>");
    return run_edit_question(std::move(menu));
}

int confirm_leave_screen() {
    // Read once before the dialog, so the wording shown and the status written at the end belong
    // to the same case.
    bool during_run = Program.run.run_in_progress == 1;
    int answer = 0;
    int hooked = hooked_answer("confirm_leave_screen", kReturnToScreen);
    if (hooked >= 0) {
        answer = edit_question_answer(hooked);
    } else {
        kit::Menu menu;
        int row = 0;
        menu.print(row++, 0, "Leaving the Screen in this manner will");
        // The run text is one row shorter: its rule lands on row 2 and the buttons on row 3,
        // against rows 3 and 4 for the edits text.
        if (during_run) {
            menu.print(row++, 0, "cause ZOR to cancel the RUN ");
        } else {
            menu.print(row++, 0, "cause all Edits in the current window ");
            menu.print(row++, 0, "to be cancelled.                      ");
        }
        menu.rule(row++, 0, 40, kRuleAttr);
        edit_question_buttons(menu, row,
                              during_run ? "<Yes - Cancel Run>" : "<Yes - Cancel Edits>");
        answer = run_edit_question(std::move(menu));
    }
    // The run learns the answer through run_status, for hooked answers too. Outside a run the
    // status is left alone.
    if (during_run) Program.run.run_status = answer == 1 ? kButtonCancel : kButtonRestartRun;
    return answer;
}

void open_notice_window(const char* text) {
    // There is one handle, so an open notice is taken down before the new one is built.
    close_notice_window();
    std::string shown = std::string(text ? text : "") + " ";
    kit::Menu menu;
    menu.print(0, 1, shown);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().notice);
    w->frame.style = kit::Border::single;
    // The width follows the text: "Wait" becomes "Wait " with 5 characters and gives 7. Line
    // breaks are not counted, so the text should be a single line.
    w->set_size(2, static_cast<int>(shown.size()) + 2);
    w->centre();
    // Painted but not run: the call returns at once and the window stays up while the program
    // works.
    w->paint();
    message_windows.notice = std::move(w);
    kit::refresh();
}

void close_notice_window() {
    if (!message_windows.notice) return;
    message_windows.notice.reset();
    kit::refresh();
}

void open_status_window(const char* text, int height, int width) {
    // This also empties status_window_text, so `text` must not point into that array.
    close_status_window();
    // Longer texts are cut to 800 characters. The "%s" keeps a percent sign in the text from being
    // read as a format.
    std::snprintf(message_windows.status_window_text, kStatusTextSize, "%s", text ? text : "");
    kit::Menu menu;
    kit::set_wrapped_text(menu, message_windows.status_window_text, width);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().notice);
    w->frame.style = kit::Border::single;
    w->set_size(height, width);
    w->centre();
    w->paint();
    message_windows.status = std::move(w);
    kit::refresh();
}

// Changes the text inside the open window, which keeps its size and place. With no window open,
// one of 8 rows by 60 columns is made.
void set_status_text(const char* text) {
    if (!message_windows.status) {
        open_status_window(text, 8, 60);
        return;
    }
    std::snprintf(message_windows.status_window_text, kStatusTextSize, "%s", text ? text : "");
    kit::Window& w = *message_windows.status;
    kit::set_wrapped_text(w.menu(), message_windows.status_window_text, w.width());
    w.paint();
}

void close_status_window() {
    // Emptied even when no window is open, so no old text is left behind.
    message_windows.status_window_text[0] = '\0';
    if (!message_windows.status) return;
    message_windows.status.reset();
    kit::refresh();
}

// Null is taken as the empty text, which closes the popup.
void popup_message(const char* text, int attribute) {
    kit::popup_message(text ? text : "", 20, 6, static_cast<std::uint8_t>(attribute));
}

void flash_message(const char* text, int hundredths, int attribute) {
    kit::flash_message(text ? text : "", hundredths, 20, 6, static_cast<std::uint8_t>(attribute));
}

// Hands the text back unchanged and shows nothing.
const char* trace(const char* text) {
    return text;
}

void display_error_exit(int error_class, int number, int create_line) {
    // The display is closed first, so that the line is printed on the ordinary terminal.
    kit::close_display();
    switch (error_class) {
    case 0:
        std::printf("ZOR windowing layer: Error Number %d.\n", number);
        break;
    case 1:
        // A create line of 0 means that none is known, and it is left out of the text. The other
        // classes ignore it.
        if (create_line != 0)
            std::printf("ZOR Display: Error Number %d at create line %d.\n", number, create_line);
        else
            std::printf("ZOR Display: Error Number %d.\n", number);
        break;
    case 2:
        std::printf("C-cell: Error Number %d.\n", number);
        break;
    default:
        std::printf("ZOR Display: Unknown Error Number %d.\n", number);
        break;
    }
    std::fflush(stdout);
    std::exit(0);
}

} // namespace zor
