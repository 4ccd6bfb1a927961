/*
 * Holds the one state object the data screens share and undoes an open screen's uncommitted edits.
 * Only lists whose bits are set are purged, and the kept operation row values go back right after
 * the purge of those rows.
 */
#include "shell/screens/screen_state.h"

namespace zor {

DataScreenState Screens;

void reset_screen_state() {
    Screens = DataScreenState{};
}

void roll_back_open_screen_edits() {
    const int lists = Screens.open_edit_lists;
    // Cleared before the purges, so a second call rolls nothing back.
    Screens.open_edit_lists = 0;
    if (lists & kListParts) purge_parts(kPurgeRollBack);
    if (lists & kListEquipment) purge_equipment_groups(kPurgeRollBack);
    if (lists & kListLabor) purge_labor_groups(kPurgeRollBack);
    if (Part* part = Screens.open_edit_part) {
        if (lists & kListPartRows) {
            purge_operation_rows(part, kPurgeRollBack);
            purge_routing_steps(part, kPurgeRollBack);
            restore_kept_row_values();
        }
        if (lists & kListComponents) purge_components(part, kPurgeRollBack);
    }
}

void restore_kept_row_values() {
    for (const KeptRowValues& k : Screens.kept_rows) {
        // Writes through the kept pointer, so the row must still exist.
        OpAssignment* r = k.row;
        r->equipment = k.equipment;
        r->pct_assigned = k.pct_assigned;
        r->equip_setup_time = k.equip_setup_time;
        r->equip_run_time = k.equip_run_time;
        r->labor_setup_time = k.labor_setup_time;
        r->labor_run_time = k.labor_run_time;
    }
}

} // namespace zor
