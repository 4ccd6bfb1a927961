// The evaluation run's shared state beside Program.run (run_status, run_in_progress): how the
// routing checks hand a fault to the screens, where the routing screen leads the user, whether
// the run is a forced base-case run, and the user's answers to the operation-time warnings.
#pragma once

#include "core/model/model.h"
#include "shell/base/button_codes.h"

namespace zor {

enum RunStatus : int {
    kRunOk = 0,
    kRunCancel = kButtonCancel,      // abandon the run or the check
    kRunRestart = kButtonRestartRun, // data were mended; repeat the step
};

enum RoutingCheckMode : int {
    kRoutingChooser = -1,     // the operations and routings chooser opened the routing screen
    kRoutingWholeRun = 35,    // the run solves every part
    kRoutingScreenCheck = 36, // the routing screen checks the part it edits
};

enum ErrorColumn : int {
    kErrorNone = 0,
    kErrorAssignments = 3, // the fault lies in the operation assignments
    kErrorRouting = 4,     // the fault lies in the routing
};

// Answer of the operation-time warning dialog.
enum CheckState : int {
    kCheckContinue = 3432,
    kCheckSuspend = 3433,
    kCheckIgnore = 3434,
};

struct RunState {
    int routing_check_mode = 0;
    int error_column = kErrorNone;
    char error_operation[kNameSize] = {};
    int base_run_forced = 0;
    int zero_equipment_time_state = kCheckContinue;  // warning #(80)
    int labor_over_equipment_state = kCheckContinue; // warning #(83)
};

extern RunState Run;

void reset_run_state();

// Both operation-time warnings back to Continue (clearing the model does this).
void reset_operation_time_answers();

// Sets error_operation (cut to a name's 19 characters).
void set_error_operation(const char* name);

} // namespace zor
