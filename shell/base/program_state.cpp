/*
 * Defines the shared Program flags; a reset assigns a fresh ProgramState, which also restarts
 * started_at.
 */
#include "shell/base/program_state.h"

namespace zor {

ProgramState Program;

void reset_program_state() {
    Program = ProgramState{};
}

} // namespace zor
