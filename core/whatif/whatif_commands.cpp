/*
 * Switches the model between its base case and named sets of recorded changes, and creates, saves,
 * deletes and promotes those sets. At most one case is current: WhatIf.current_case points to it
 * while its what-if values stand in the model's records. Creating, loading and closing leave the
 * present case in a fixed order: offer to save, write the base values back, then release the
 * change list. The chosen name and comment come back from whatif_list_dialog through
 * WhatIf.current_case_name and WhatIf.comment_buffer, while flags in Program carry the mode and
 * the state of the results.
 */
#include "core/whatif/whatif_commands.h"

#include "core/eval/evaluate.h"
#include "core/model/callbacks.h"
#include "core/model/run_state.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_dialogs.h"
#include "core/whatif/whatif_files.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zor {

// The hooks start empty, so each use tests its entry first; calling an empty std::function would
// throw.
WhatIfShellHooks WhatIfShell;

namespace {

constexpr char kLeaveFailed[] = " Returning to Main Menu ...\n Did not save whatif records \n";

bool recalc_needed_showing() {
    if (WhatIfShell.recalc_needed_showing) return WhatIfShell.recalc_needed_showing();
    return Program.results_calculated == 0;
}

void repaint_background() {
    if (WhatIfShell.repaint_background) WhatIfShell.repaint_background();
    refresh_whatif_screen();
}

// Ask to save the current case; a wanted save that fails ends the command.
bool leave_step() {
    // A "no", or nothing unsaved, lets the command go on; the file is written only after a "yes".
    // False tells the caller to stop with the case still current and its changes in place.
    if (ask_save_current_whatif() == 1 && write_case_temp_file() == 0) {
        show_message(kLeaveFailed);
        return false;
    }
    return true;
}

// Leaves a current case for another one: save question, undo, close.
bool leave_current_case() {
    if (!WhatIf.current_case) return true;
    if (!leave_step()) return false;
    // The undo reads the change list, so it must come before the close that releases it. The other
    // way round, the records would keep their what-if values and pass for the base case.
    apply_whatif_changes(kApplyBaseValues);
    close_current_whatif();
    return true;
}

// Before a case is switched in, the base case is evaluated when its results are stale.
void forced_base_run() {
    // Callers have already left any current case, so the run works on base values.
    if (!recalc_needed_showing()) return;
    open_notice_window("ZOR RUN of BASE CASE is occuring");
    // The flag is up only around evaluate_model and must be lowered again before returning.
    Run.base_run_forced = 1;
    evaluate_model();
    Run.base_run_forced = 0;
    close_notice_window();
}

// Makes c current and switches the model to what-if mode, but applies no values: load_whatif does
// that itself once the list is read. The status text is set last because it takes the name from
// WhatIf.current_case.
void enter_case(WhatIfCase* c) {
    WhatIf.current_case = c;
    Program.whatif_mode = 1;
    Program.model_modified = 1;
    Program.whatif_results_valid = 0;
    Program.results_calculated = 1;
    set_whatif_status_text();
}

} // namespace

// ---- Shared steps

void set_whatif_status_text() {
    char name[kNameSize] = {};
    if (WhatIf.current_case) copy_text(name, WhatIf.current_case->name, kNameSize);
    std::snprintf(WhatIf.status_text, sizeof WhatIf.status_text, " What-If:%.10s", name);
    repaint_background();
}

void close_current_whatif() {
    // Cleared before the test below, so a call without a current case still wipes the label;
    // return_to_base_case relies on this.
    WhatIf.status_text[0] = '\0';
    repaint_background();
    if (!WhatIf.current_case) return;
    release_current_case();
    mark_results_current();
}

// ---- The commands

void create_whatif() {
    if (Program.model_state == 0) {
        show_message("Cannot create What-If model. \n No BASE CASE Model has been loaded yet.");
        return;
    }
    // From here on the old case is closed: cancelling the dialog below does not bring it back.
    if (!leave_current_case()) return;
    if (!whatif_list_dialog("Create a New WHAT-IF Case")) return;
    forced_base_run();
    constexpr char kNoMemory[] = "INSUFFICIENT MEMORY: #(97) \nInsufficent memory to add NEW "
                                 "WHATIF case ";
    if (!memory_ok_msg(kNoMemory)) return;
    WhatIfCase* c = allocate_whatif_case();
    if (!c) {
        show_message(kNoMemory);
        return;
    }
    // The dialog has already refused a name in use, so no second look-up is needed before the case
    // is appended.
    copy_text(c->name, WhatIf.current_case_name, kNameSize);
    copy_text(c->comment, WhatIf.comment_buffer, kWhatIfCommentSize - 1);
    append_whatif_case(c);
    enter_case(c);
}

void load_whatif() {
    if (Program.model_state == 0) {
        show_message("Cannot load What-If Model. \n No BASE CASE Model has been loaded yet");
        return;
    }
    if (!case_list_has_cases()) {
        show_message("Cannot Load What-If Model. \n No What-Ifs have been created yet. ");
        return;
    }
    if (!leave_current_case()) return;
    if (!whatif_list_dialog("Load an Old WHAT-IF Case")) return;
    forced_base_run();
    if (!memory_ok()) return;
    popup_message(" WORKING");
    WhatIfCase* c = find_whatif_case(WhatIf.current_case_name);
    if (!c) {
        show_message(
            format_message("INTERNAL ERROR: #(99) \n Cannot find What-if %s in data structures \n",
                           WhatIf.current_case_name));
        WhatIf.current_case = nullptr;
        return;
    }
    // The case must be current before its file is read, since changes are recorded in the current
    // case's list. The values can be applied only once that list is filled.
    enter_case(c);
    read_case_temp_file();
    apply_whatif_changes(kApplyWhatIfValues);
    popup_message("");
    // Done last, so text edited in the dialog's comment box wins over what the case held until
    // now.
    copy_text(c->comment, WhatIf.comment_buffer, kWhatIfCommentSize);
}

void save_whatif() {
    if (Program.model_state == 0) {
        show_message("Cannot Save What-If model. \n No BASE CASE Model has been loaded yet");
        return;
    }
    WhatIfCase* current = WhatIf.current_case;
    if (!current) {
        show_message("Cannot Save What-If model.\n No What-If is currently active");
        return;
    }
    if (!whatif_list_dialog("Save Current WHAT-IF")) return;
    popup_message(" WORKING");
    WhatIfCase* target = current;
    // The same name just writes the current case. With A current, saving as B hands A's changes to
    // B, in place of those B had or as a new case, and B becomes current.
    if (std::strncmp(WhatIf.current_case_name, current->name, kNameSize) != 0) {
        target = find_whatif_case(WhatIf.current_case_name);
        if (!target) {
            constexpr char kNoMemory[] = "INSUFFICIENT MEMORY: #(102) \nInsufficent memory to add "
                                         "NEW WHATIF case ";
            if (!memory_ok_msg(kNoMemory) || !(target = allocate_whatif_case())) {
                show_message(kNoMemory);
                return;
            }
            copy_text(target->name, WhatIf.current_case_name, kNameSize);
            append_whatif_case(target);
        }
        // The changes move to the case saved; the case left keeps what its file holds.
        free_change_list(target->items);
        target->items = current->items;
        // The list was moved, not copied, so this pointer must be cleared: with two owners the
        // same items would be freed twice.
        current->items = nullptr;
        current->held_in_memory = 0; // its list went with the changes
        if (!current->file_name[0]) {
            // never written: nothing would be left of it
            unlink_whatif_case(current);
            free_whatif_case(current);
        }
        WhatIf.current_case = target;
    }
    copy_text(target->comment, WhatIf.comment_buffer, kWhatIfCommentSize);
    if (!write_case_temp_file()) show_message(kLeaveFailed);
    set_whatif_status_text();
    flash_message(" DONE", 50);
}

void delete_whatifs() {
    if (Program.model_state == 0) {
        show_message("Cannot Delete What-If \n No What-If or BASE CASE Model has been loaded yet");
        return;
    }
    if (!case_list_has_cases()) {
        show_message(" No What-ifs to Delete.");
        return;
    }
    // Several cases can go in one call: the loop ends when the user cancels or no case is left,
    // and only the latter reaches the closing message.
    while (case_list_has_cases()) {
        if (!whatif_list_dialog("Delete an Old WHAT-IF Case")) return;
        WhatIfCase* c = find_whatif_case(WhatIf.current_case_name);
        if (!c) continue;
        Program.model_modified = 1;
        // Taken off the list first, so no look-up can meet a case that is being removed. It is
        // freed last because the steps for a current case still need it.
        unlink_whatif_case(c);
        delete_case_file(*c);
        if (c == WhatIf.current_case) {
            show_message("Deleting Current What-If will cause \n Base Case to be reloaded \n");
            apply_whatif_changes(kApplyBaseValues);
            WhatIf.status_text[0] = '\0';
            repaint_background();
            release_current_case(false);
            mark_results_current();
            restore_base_case_results();
        }
        free_whatif_case(c);
    }
    show_message("All What-ifs have been deleted.");
}

void return_to_base_case() {
    if (Program.whatif_mode == 1 && WhatIf.current_case) {
        // A wanted save that fails keeps the user in the case: mode and flags change only after
        // the undo and the close.
        if (!leave_step()) return;
        apply_whatif_changes(kApplyBaseValues);
        close_current_whatif();
        Program.whatif_mode = 0;
        Program.model_modified = 1;
        Program.whatif_results_valid = 0;
        restore_base_case_results();
        return;
    }
    show_message("You are already in BASE CASE");
    // There is no case to leave here, but the mode is still set to 0 and the close wipes a
    // leftover status text.
    Program.whatif_mode = 0;
    close_current_whatif();
}

void show_whatif_changes() {
    WhatIfCase* c = WhatIf.current_case;
    if (!c) {
        show_message("No WHAT-IF is active. \nThere are no changes to be displayed");
        return;
    }
    if (!c->items) {
        show_message(" No changes are recorded in this\n What-If yet. ");
        return;
    }
    // The view edits the comment in this buffer and copies it back to the case, so the buffer must
    // hold this case's comment before the view opens.
    copy_text(WhatIf.comment_buffer, c->comment, kWhatIfCommentSize);
    run_whatif_change_view(*c);
}

void replace_base_case() {
    WhatIfCase* c = WhatIf.current_case;
    if (!c) {
        show_message("No What-If is Currently Loaded\n Continuing with BASECASE.");
        return;
    }
    char name[kNameSize];
    // Copied because the close below drops a case that has no file, after which c must not be
    // used.
    copy_text(name, c->name, kNameSize);
    char message[kMessageBufferSize];
    std::snprintf(message, sizeof message,
                  "The values for WHAT-IF %s are \n about to replace the current base case "
                  "values.",
                  name);
    if (ask_yes_no("REPLACE BASE CASE", message,
                   "All past and future WHAT-IFS will \n now use this new basecase.") != 1)
        return;
    // No undo comes first here: the records keep the what-if values, which thereby become the base
    // values. The results are then marked as not calculated, so a new run is called for.
    close_current_whatif();
    Program.model_state = 1;
    Program.model_modified = 1;
    Program.results_calculated = 0;
    request_recalc_indicator();
    Program.whatif_mode = 0;
    Program.whatif_results_valid = 0;
    // Looked up by name, as c may be gone. A case still listed holds changes that are now base
    // values, so it and its file are removed.
    if (WhatIfCase* kept = find_whatif_case(name)) {
        unlink_whatif_case(kept);
        delete_case_file(*kept);
        free_whatif_case(kept);
    }
    WhatIf.status_text[0] = '\0';
    repaint_background();
}

void whatif_to_new_model() {
    WhatIfCase* c = WhatIf.current_case;
    if (Program.whatif_mode == 0 || !c) {
        show_message("No What-If is Currently Loaded. Cannot Save What-If as a New Model");
        return;
    }
    char model_file[sizeof Program.model_file_name];
    // The case's name takes the place of the model's file name while the hook runs; the old name
    // is put back whatever the hook returns.
    std::memcpy(model_file, Program.model_file_name, sizeof model_file);
    // Has to be cleared on both ways out, after a failed save as well as after the hook.
    copy_text(WhatIf.promoted_case_name, c->name, kNameSize);
    if (!leave_step()) {
        WhatIf.promoted_case_name[0] = '\0';
        return;
    }
    // The case's list stays with it while it is set aside; saving the other cases reads their
    // files and must not change whether this one still has changes to save.
    const int unsaved = WhatIf.whatif_unsaved;
    copy_text(Program.model_file_name, c->name, kNameSize);
    // The hook runs with no current case and mode 0, as if from the base case, yet the records
    // still hold the what-if values because nothing was undone.
    WhatIf.current_case = nullptr;
    Program.whatif_mode = 0;
    if (WhatIfShell.save_whatif_as_model) WhatIfShell.save_whatif_as_model();
    std::memcpy(Program.model_file_name, model_file, sizeof model_file);
    WhatIf.promoted_case_name[0] = '\0';
    // The case returns without being read or applied again, since it was only set aside.
    WhatIf.current_case = c;
    copy_text(WhatIf.current_case_name, c->name, kNameSize);
    Program.whatif_mode = 1;
    WhatIf.whatif_unsaved = unsaved;
    set_whatif_status_text();
}

} // namespace zor
