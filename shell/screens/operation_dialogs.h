// The dialog of the row buttons of the assignment and routing screens: it lists the part's
// operations (with their equipment or TO operation), takes the operation, a new operation name,
// the partner and the place of an insertion, and checks them against the list.
#pragma once

#include "platform/kit/grid.h"

namespace zor {

// 1 to go on with the row command, 0 when nothing is to be done (or Delete All was chosen). The
// texts are char[20] and are emptied first; `row` is set to the grid row concerned.
int ask_operation_action(int action, char* new_operation, char* operation, char* partner, int kind,
                         const char* part_name, kit::Grid& grid, int& row, char* insert_after);

// Deleting the only branch leaving an operation deletes the operation: asks first; 1 to go on.
int confirm_delete_last_branch(const char* operation, const kit::Grid& grid);

} // namespace zor
