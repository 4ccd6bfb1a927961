// A part's operations: the "Choose Part" list of EDIT OPERATIONS/ROUTINGS..., the routing screen
// and the operation assignment screen it opens.
#pragma once

#include "core/model/model.h"

namespace zor {

void choose_part_for_operations();

// Runs the routing screen of `part` until the user leaves it (outside a run, a Close checks the
// routing and reopens the screen while the user mends it).
void routing_screen(Part* part);

// The assignment screen of every operation of `part` (`operation` is empty).
void operation_assignment_screen(const char* operation, Part* part);

// Every row of the part after SCRAP marked deleted, for the assignment screen's rewrite; 0 when
// no part of that name exists.
int mark_operations(Part* part, const char* operation);

// Asks, then leaves the part with its DOCK, STOCK and SCRAP rows only; 1 for Continue.
int delete_all_operations(Part* part);

} // namespace zor
