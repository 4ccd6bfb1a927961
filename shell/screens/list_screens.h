// The LABOR GROUP LIST, EQUIPMENT GROUP LIST and PART LIST screens.
#pragma once

namespace zor {

// Each builds and runs its screen until the user leaves it; the run status it leaves.
int edit_labor_group_list();
int edit_equipment_group_list();
int edit_part_list();

// 1 when the advanced factor columns of a kind (0 labor, 1 equipment, 2 parts) are shown.
int factors_need_showing(int kind);

} // namespace zor
