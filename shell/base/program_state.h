// Program-wide flags that the core, the shell and the result windows all read and write.
// Each area adds its own members here, with the meaning beside them; reset_program_state()
// brings everything back to its start-up value (tests call it between cases).
#pragma once

namespace zor {

struct ProgramState {
    int model_state = 0;          // 0 no model, 1 a model exists, 999 the reader was stopped
    int model_modified = 0;       // 1: the model has unsaved changes
    int results_calculated = 0;   // 0 while no results may be shown
    int whatif_results_valid = 0; // 1 once the current what-if case has been evaluated
    int whatif_mode = 0;          // 1 while a what-if case is current
    int main_menu_state = 13;     // 0 labor over limit, 1 equipment over limit, 12 valid, 13 none
    char model_file_name[256] = {};
    char start_directory[4096] = {};
    char program_directory[4096] = {};
};

extern ProgramState Program;

void reset_program_state();

} // namespace zor
