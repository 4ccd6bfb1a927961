/*
 * Defines the run's shared state and resets it whole or only its two warning answers.
 */
#include "core/model/run_state.h"

#include <cstdio>

namespace zor {

RunState Run;

void reset_run_state() {
    Run = RunState{};
}

void reset_operation_time_answers() {
    Run.zero_equipment_time_state = kCheckContinue;
    Run.labor_over_equipment_state = kCheckContinue;
}

void set_error_operation(const char* name) {
    // A null name empties the field; "%s" keeps percent signs in names literal.
    std::snprintf(Run.error_operation, sizeof Run.error_operation, "%s", name ? name : "");
}

} // namespace zor
