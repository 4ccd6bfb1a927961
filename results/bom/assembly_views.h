// How long an assembly takes from the start of its deepest components to its completion: the
// "Choose Assembly" list, the assembly time table and the assembly time line, alone or beside
// the base case, with the parts of a longest chain (the critical path) highlighted.
#pragma once

#include "core/model/model.h"

namespace zor {

// view 1008 the table, 1009 the time line (the REPORTS rows ASSEMBLY LEAD TIME and ASSEMBLY
// TIME LINE).
void choose_assembly_for_lead_time(int view);

// The two views of an assembly whose times and critical paths are computed.
void show_assembly_time_table(Part& assembly);
void show_assembly_time_line(Part& assembly);

} // namespace zor
