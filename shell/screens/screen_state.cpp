#include "shell/screens/screen_state.h"

namespace zor {

DataScreenState Screens;

void reset_screen_state() {
    Screens = DataScreenState{};
}

void roll_back_open_screen_edits() {
    const int lists = Screens.open_edit_lists;
    Screens.open_edit_lists = 0;
    if (lists & kListParts) purge_parts(kPurgeRollBack);
    if (lists & kListEquipment) purge_equipment_groups(kPurgeRollBack);
    if (lists & kListLabor) purge_labor_groups(kPurgeRollBack);
}

} // namespace zor
