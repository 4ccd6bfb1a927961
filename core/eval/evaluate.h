// The evaluation run (RUN ZOR, and the forced base-case run of the what-if commands), the data
// checks that precede each part's routing solve, the bill-of-materials cycle check, and the
// copies of the results to and from the base-case blocks.
#pragma once

#include "core/model/model.h"

namespace zor {

void evaluate_model();

// Labor-to-equipment ratios and equipment of one part's rows.
void check_labor_equipment_ratio(Part* part);
// Operation-time warnings of one part; with nullptr both answers go back to Continue.
void check_operation_times(Part* part);
// The modal Continue / Suspend / Ignore dialog; returns a CheckState (run_state.h).
int ask_continue_suspend_ignore(const char* title, const char* text);

void check_ibom_cycles();
// 1 when the part of that name is the target or has it somewhere below it in the bill of
// materials, else 0.
int part_contains_part(const char* part_name, Part* target);

void store_base_case_results();
void store_base_operation_values();
void store_base_operation_values_of_part(Part* part);
void restore_base_case_results();

// Menu state from the over-utilization flags: 0 labor over, 1 equipment over, else 12.
int results_menu_state();

} // namespace zor
