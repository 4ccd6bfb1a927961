// Program-wide flags that the core, the shell and the result windows all read and write.
// Each area adds its own members here, with the meaning beside them; reset_program_state()
// brings everything back to its start-up value (tests call it between cases).
#pragma once

#include <chrono>

namespace zor {

// The evaluation run's two flags that the shell's questions read and write (the rest of the run
// state lives with the evaluation).
struct RunFlags {
    int run_in_progress = 0; // 1 while an evaluation run has a data screen open
    int run_status = 0;      // 0, 1007 the user cancelled, 1036 the user mended data
};

struct ProgramState {
    int model_state = 0;          // 0 no model, 1 a model exists, 999 the reader was stopped
    int model_modified = 0;       // 1: the model has unsaved changes
    int results_calculated = 0;   // 0 while no results may be shown
    int whatif_results_valid = 0; // 1 once the current what-if case has been evaluated
    int whatif_mode = 0;          // 1 while a what-if case is current
    int main_menu_state = 13;     // 0 labor over limit, 1 equipment over limit, 12 valid, 13 none
    int display_mode = 0;         // DisplayMode of the result windows; every run sets it to 0
    int advanced_features = 0;    // 1: data screens and the TIME dialog show factor fields
    // outcome of the last evaluation pass: 1 when some labor / equipment group is over the
    // utilization limit
    int labor_overutilized = 0;
    int equipment_overutilized = 0;
    char model_file_name[256] = {};
    char start_directory[4096] = {};
    char program_directory[4096] = {};
    RunFlags run;
    // start of the run-time clock that names the what-if case files
    std::chrono::steady_clock::time_point started_at = std::chrono::steady_clock::now();
};

extern ProgramState Program;

void reset_program_state();

} // namespace zor
