/*
 * Holds the one hook table, and resets it by assigning a fresh one.
 */
#include "results/results_hooks.h"

namespace zor {

ResultsHooks ResultsShell;

void reset_results_hooks() {
    ResultsShell = ResultsHooks{};
}

} // namespace zor
