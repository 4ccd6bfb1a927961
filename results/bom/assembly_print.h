// The ASSEMBLY TIME REPORT on paper: the assembly time table and/or time line of one assembly
// for the current case, the critical path marked "***", as the print choice asks.
#pragma once

#include "core/model/model.h"

namespace zor {

// Prints nothing for no part or the list head.
void print_assembly_time_report(Part* part);
// The job of the IBOM ASSEMBLY TIME RESULTS list: every assembly for an empty name.
void print_assembly_time_job(const char* name);

void print_assembly_time_table(Part& part);
void print_assembly_time_line(Part& part);

} // namespace zor
