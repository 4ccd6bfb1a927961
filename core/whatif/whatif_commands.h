// The WHAT-IF menu's commands (menu codes 71 to 78) with the case dialog, the save question,
// the closing step and the change view.
#pragma once

#include <functional>

namespace zor::kit {
class Window;
}

namespace zor {

// What the commands ask of the shell. Unset entries: the indicator counts as showing while
// results_calculated is 0, nothing is repainted, and SAVE AS NEW MODEL saves nothing.
struct WhatIfShellHooks {
    std::function<bool()> recalc_needed_showing; // the "RECALC. NEEDED" indicator is open
    std::function<void()> repaint_background;    // the background window shows the status text
    std::function<int()> save_whatif_as_model;   // the FILE dialog and save of the case's values
};
extern WhatIfShellHooks WhatIfShell;

// The commands; the dispatcher calls each with no arguments.
void create_whatif();       // 71 NEW...
void load_whatif();         // 72 LOAD...
void save_whatif();         // 73 SAVE...
void delete_whatifs();      // 74 DELETE...
void return_to_base_case(); // 75 CLOSE (also run by FILE SAVE while a case is current)
void show_whatif_changes(); // 76 VIEW WHAT-IF CHANGES
void replace_base_case();   // 77 REPLACE BASE CASE...
void whatif_to_new_model(); // 78 SAVE AS NEW MODEL...

// The case dialog. The title's first word is the action: "Create a New WHAT-IF Case", "Load an
// Old WHAT-IF Case", "Save Current WHAT-IF", "Delete an Old WHAT-IF Case". 1 when a name was
// accepted (in WhatIf.current_case_name, the comment in WhatIf.comment_buffer), 0 cancelled.
// Answered from outside (hooked_answer "whatif_list_dialog"): the two texts are first set to the
// dialog's proposal, the answer may change them, and 1 takes them as the action button does
// (a name the action refuses then cancels); any other answer cancels.
int whatif_list_dialog(const char* title);

// 1 when the user wants the current case saved; asks only while the case has unsaved changes.
int ask_save_current_whatif();

// Frees the current case's list and leaves the base case; a case without a case file is
// dropped. The records keep their values (callers undo the case first).
void close_current_whatif();

// The comment editors' special keys.
int whatif_list_key_handler(kit::Window& window, int key);

// " What-If:" and the first 10 characters of the current case's name; repaints the background.
void set_whatif_status_text();

} // namespace zor
