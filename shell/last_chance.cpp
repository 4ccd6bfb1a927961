#include "shell/last_chance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/files/model_file.h"
#include "core/model/file_state.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_files.h"
#include "platform/dos/dos.h"
#include "platform/dos/safe_file.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/dialog_fields.h"
#include "shell/menu.h"
#include "shell/screens/screen_state.h"
#include "shell/startup.h"

namespace zor {

namespace {

constexpr int kSaveButton = 1;
constexpr int kNameLength = 40;

// While a what-if case is current its case file is written and its changes are taken back out
// of the records, so that the base case is what the model file gets.
void keep_current_case_and_restore_base() {
    if (!WhatIf.current_case) return;
    write_case_temp_file();
    apply_whatif_changes(kApplyBaseValues);
}

std::unique_ptr<kit::Window> build_last_chance_dialog() {
    kit::Menu menu;
    menu.print(0, 0, " FILE NAME TO SAVE MODEL DATA (IN ASCII FORMAT !) TO ");
    menu.rule(1, 1, 49);
    menu.print(2, 0, " MODEL NAME: ");
    menu.add_field(2, 13, dialog_text_class,
                   kit::bind_text(Program.model_file_name, sizeof Program.model_file_name),
                   kNameLength, 16, "name");
    menu.rule(3, 1, 49);
    menu.print(4, 0, " Note: THIS IS YOUR LAST CHANCE TO SAVE THIS MODEL ");
    menu.print(5, 0, "       Also please use a new file name as ZOR may  ");
    menu.print(6, 0, "       only be able to save a portion of the model.");
    menu.rule(7, 1, 49);
    kit::button_row(menu, 8, 2, {{"< Save >", kSaveButton, "save"}, {"<  Cancel  >", 0, "cancel"}},
                    4);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().file_dialog);
    w->frame.style = kit::Border::single;
    w->centre();
    return w;
}

void trim_trailing_blanks(char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = '\0';
}

// The dialog, run until it gives a name that is not the file a partly read model came from
// (`source`, empty when the model is whole); the button pressed.
int ask_last_chance_name(const char* source) {
    if (!kit::display_is_open()) return 0;
    auto dialog = build_last_chance_dialog();
    for (;;) {
        dialog->reload();
        const int answer = dialog->run();
        trim_trailing_blanks(Program.model_file_name);
        if (answer != kSaveButton || !source[0] || !same_file(Program.model_file_name, source))
            return answer;
        format_message(" Model %s was read only in part: \n it cannot be saved over the file "
                       "it came from. \n Please enter a new file name ",
                       source);
        show_message(message_buffer);
        dialog->goto_field(std::string_view("name"));
    }
}

} // namespace

void last_chance_save_and_exit() {
    if (Files.output_file) {
        format_message(" ZOR cannot save file %s, \n Shortage of memory has occured \n during a "
                       "WRITE operation\n\n The base case is saved. \n Some of the WHAT-IFS may "
                       "not be saved.\n",
                       Program.model_file_name);
        show_message(message_buffer);
        std::fclose(Files.output_file);
        Files.output_file = nullptr;
        // A save under way writes a new file: it goes, and the file it was to replace stays.
        abandon_pending_save();
    } else {
        // A LOAD under way (or failed for want of memory) has only part of its model.
        char source[sizeof memory_guard.model_being_read] = {};
        format_text(source, sizeof source, "%s", memory_guard.model_being_read);
        if (Files.input_file) {
            std::fclose(Files.input_file);
            Files.input_file = nullptr;
        }
        if (source[0]) {
            format_message(" Memory ran out while model %s was being read. \n Only the part "
                           "read so far can be saved; \n it cannot be saved over %s. ",
                           source, source);
            show_message(message_buffer);
        }
        format_text(Program.model_file_name, sizeof Program.model_file_name, "%s", "SAVE_IT.TXT");
        // Should even the reserve not do, the program still ends in order; the safe write has
        // left any file it was to replace as it was.
        // An open data screen's edit is dropped: the file gets the model as last committed.
        roll_back_open_screen_edits();
        try {
            const int answer = ask_last_chance_name(source);
            if (answer == kSaveButton) {
                if (Program.whatif_mode) keep_current_case_and_restore_base();
                save_model_file(10, 21, 31);
                memory_guard.memory_state = kMemorySaved;
            }
        } catch (const std::bad_alloc&) {
            std::fputs("\n ZOR could not save the model: no memory left. \n", stderr);
        }
    }
    restore_start_directory();
    close_main_menu_windows();
    Startup.background_window.reset();
    kit::close_display();
    // After the display is closed, so that the words stay on the terminal.
    std::fputs("\n Cleaning up Files and \n Reloading DOS... \n", stdout);
    std::fflush(stdout);
    reset_palette_utility();
    std::exit(kLastChanceExit);
}

void last_chance_after_bad_alloc() {
    note_memory_exhausted();
    // A first exhaustion gives the warning and the save through the check; one met after the
    // warning goes to the save at once.
    if (memory_guard.memory_state == kMemoryNormal) memory_ok();
    last_chance_save_and_exit();
}

} // namespace zor
