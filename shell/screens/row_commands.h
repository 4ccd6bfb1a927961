// The name picker of the grid cells, and the row commands of the row buttons: they ask for the
// names, change the model at once under change marks and mirror the change in the grid.
#pragma once

#include <string>
#include <unordered_set>

#include "core/model/model.h"
#include "platform/kit/grid.h"

namespace zor {

// 1 with a name in `name` (char[20], pre-filled on entry), or 0 with `name` emptied. `kind` is
// "listlabor", "listequip" or "listoper".
int pick_name_from_list(const char* kind, char* name);

// Runs the row command of `code` (Add, Delete, Copy, Rename) until the user leaves its dialog;
// other codes return at once. 0 (1 only for a component screen that can take no more).
int data_screen_row_command(kit::Grid& grid, int code, int kind, const char* part_name);

// 1 when some part could still become a component of the assembly: not the assembly, not a part
// that has it as a direct component, not already named in the grid.
int has_addable_component(const kit::Grid& grid, const char* assembly_name);
// The names that cannot become components of `assembly` (the grid's rows too, when given).
std::unordered_set<std::string> component_exclusions(const kit::Grid* grid, const Part* assembly);

} // namespace zor
