// The name picker of the grid cells, and the row commands of the row buttons: they ask for the
// names, change the model at once under change marks and mirror the change in the grid.
#pragma once

#include "platform/kit/grid.h"

namespace zor {

// 1 with a name in `name` (char[20], pre-filled on entry), or 0 with `name` emptied. `kind` is
// "listlabor", "listequip" or "listoper".
int pick_name_from_list(const char* kind, char* name);

// Runs the row command of `code` (Add, Delete, Copy, Rename) until the user leaves its dialog;
// other codes return at once. 0 (1 only for a component screen that can take no more).
int data_screen_row_command(kit::Grid& grid, int code, int kind, const char* part_name);

} // namespace zor
