/*
 * Asks the user whether an operation-time warning should go on being checked, and reduces whatever
 * comes back to Continue, Suspend or Ignore. An answer supplied by the hook is used first;
 * otherwise a modal window is built, shown and closed.
 */
#include "core/eval/evaluate.h"

#include "core/model/callbacks.h"
#include "core/model/run_state.h"
#include "platform/kit/kit.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace zor {

namespace {

constexpr char kDialogName[] = "ask_continue_suspend_ignore";

// The modal form of the operation-time warnings; Esc (and a refused window) answer Continue.
int run_continue_suspend_ignore_dialog(const char* title, const char* text) {
    if (!memory_ok()) return kCheckContinue;
    constexpr std::uint8_t kRuleAttr = 0x74;
    kit::Menu menu;
    int row = 1; // an empty line first
    const std::string_view body = text ? text : "";
    menu.print(row, 0, body);
    // Moves past the text by its line count: two line breaks mean three lines, so row goes from 1
    // to 4 and the rule lands directly below.
    row += 1 + static_cast<int>(std::count(body.begin(), body.end(), '\n'));
    menu.rule(row++, 0, 28, kRuleAttr);
    for (const char* line : {" Do you wish ZOR ", " to CONTINUE checking for this condition or ",
                             " to SUSPEND checking for this part or ",
                             " to IGNORE further occurences for this session?"})
        menu.print(row++, 0, line);
    menu.rule(row++, 0, 28, kRuleAttr);
    menu.add_button(row, 1, "<Continue>", kCheckContinue);
    menu.add_button(row, 13, "<Suspend>", kCheckSuspend);
    menu.add_button(row, 24, "<Ignore>", kCheckIgnore);

    kit::Window window(std::move(menu));
    window.set_look(screen_looks().question);
    window.frame.style = kit::Border::single;
    window.frame.title = title ? title : "";
    window.centre();
    const int code = window.run();
    window.close();
    return code;
}

} // namespace

int ask_continue_suspend_ignore(const char* title, const char* text) {
    int answer = hooked_answer(kDialogName, kCheckContinue);
    // A negative value means that no answer was supplied, so the window is needed.
    if (answer < 0) {
        // The WORKING popup comes down during the question and returns only if a run is still in
        // progress.
        if (Program.run.run_in_progress) popup_message("");
        answer = run_continue_suspend_ignore_dialog(title, text);
        if (Program.run.run_in_progress) popup_message(" WORKING ");
    }
    if (answer != kCheckSuspend && answer != kCheckIgnore) answer = kCheckContinue; // Esc too
    return answer;
}

} // namespace zor
