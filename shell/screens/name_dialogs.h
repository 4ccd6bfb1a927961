// The dialog of the row buttons of the labor, equipment and part screens: it lists the names
// concerned, takes the old name, the new name and the place of an insertion, checks them against
// the list and hands them to the row command; and the warnings before a used record is deleted.
#pragma once

#include <memory>
#include <vector>

#include "core/model/model.h"
#include "platform/kit/grid.h"
#include "platform/kit/kit.h"

namespace zor {

// 1 to go on with the row command, 0 when nothing is to be done (or Delete All was done). The
// texts are char[20]; `old_name` and `row` arrive holding the grid's last row. Kinds 0-2 name
// labor groups, equipment groups and parts (without a grid: Add of a part and nothing of the
// rows); kind 5 the components of `assembly`, listed from the grid.
int ask_list_action(int action, char* old_name, char* new_name, int kind, kit::Grid* grid, int& row,
                    char* add_after, const char* assembly = "");

// A list of selectable names, each shown `width` wide but holding its whole name.
std::unique_ptr<kit::Window> make_name_list(const std::vector<kit::ListEntry>& entries,
                                            int visible_rows, int width, kit::Frame frame);

// Each asks only when the record is in use; 1 to go on.
int warn_labor_group_in_use(const char* name);
int warn_equipment_group_in_use(const char* name);
int warn_part_is_component(const char* name);

} // namespace zor
