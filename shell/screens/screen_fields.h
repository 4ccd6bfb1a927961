// The field classes of the data-screen grids: number cells that keep an untouched value, and the
// labor and equipment name cells that check what is typed and ask for a pick list when no group
// has the name.
#pragma once

#include <string_view>

#include "platform/kit/window.h"

namespace zor {

// Number cells (int32 and float32) with the program's numeric key filter. Leaving one checks its
// text: it must be wholly a number (empty reads as 0) inside the range list, else the cursor
// stays. A cell whose text is what its load produced keeps its stored value untouched, whatever
// its format shows.
extern const kit::FieldClass long_cell_class;
extern const kit::FieldClass float_cell_class;
// A float cell of % overtime, which also refuses exactly -100.
extern const kit::FieldClass overtime_cell_class;

// The % ASSIGNED and % FOLLOWING cells: leaving one keeps the run of rows of its key (the
// operation, or the FROM operation) at 100 %. In a what-if case a plain percent cell.
extern const kit::FieldClass percent_split_field_class;
extern const kit::FieldClass percent_cell_class;
// The TO OPERATION cell: a name no operation has creates the operation.
extern const kit::FieldClass routing_to_op_field_class;

// The labor group cell of the equipment grid (and the equipment cell of the assignment grid).
extern const kit::FieldClass resource_name_field_class;

// 1 when `text` is wholly a number (blanks around it allowed; empty counts as 0), with its value.
bool parse_cell_number(std::string_view text, double& value);

// Raises the pick-list request: the screen serves it once the grid and its form have ended.
void raise_pick_list_request(kit::Window& window, std::string_view kind, std::string_view name);

// 1 when the name may stand in the cell (a live group has it, an empty name means none, or the
// field is no labor or equipment cell); else the notice, the pick-list request, and 0.
int validate_resource_name(kit::Window& window, std::string_view field_name, std::string_view text);

int percent_split_exit(kit::Window& window, kit::Field& field);
int routing_to_op_exit(kit::Window& window, kit::Field& field);

// The exit of the labor and equipment name cells.
int list_field_exit(kit::Window& window, kit::Field& field);

} // namespace zor
