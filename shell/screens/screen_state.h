// What the data screens share while one of them is open: the pick-list request of a cell, the
// flags the row commands and the pick lists leave for the screen, and the lists the open screen
// has changed under change marks.
#pragma once

#include <vector>

#include "core/model/model.h"
#include "core/whatif/whatif_case.h"

namespace zor {

// The lists a screen edits under change marks.
enum ScreenList : int {
    kListLabor = 1,
    kListEquipment = 2,
    kListParts = 4,
    kListPartRows = 8,    // the operation rows and routing steps of `open_edit_part`
    kListComponents = 16, // the component rows of `open_edit_part`
};

// The values of an operation row as the routing screen found it: a nested assignment Close
// writes into existing rows, which no purge undoes.
struct KeptRowValues {
    OpAssignment* row;
    EquipmentGroup* equipment;
    float pct_assigned;
    float equip_setup_time, equip_run_time, labor_setup_time, labor_run_time;
};

struct DataScreenState {
    int grid_page_rows = 12;               // visible rows of the last grid built
    int choose_list_request = 0;           // 1 while a cell asks for a pick list not yet served
    char choose_list_kind[kNameSize] = {}; // "listlabor", "listequip" or "listoper"
    char choose_list_name[kNameSize] = {}; // pre-filled name, then the chosen one
    int delete_all_done = 0;               // a row-command dialog confirmed Delete All
    Part* edited_part = nullptr;           // the part whose rows a screen edits
    int labor_added_in_picker = 0;         // the labor pick list created a group
    int equipment_added_in_picker = 0;     // the equipment pick list created a group
    int open_edit_lists = 0;               // ScreenList bits of the open screen's marked lists
    Part* open_edit_part = nullptr;        // the part of kListPartRows and kListComponents
    std::vector<KeptRowValues> kept_rows;  // the routing screen's rows at its opening
    int percent_split_busy = 0;            // a percent cell's split is running
    int component_screen_closed = 0;       // the last component screen ended without a cancel
    int routing_closed = 0;                // the routing screen ended through its Close path
    // The current case's change list at the routing screen's opening (what-if cases only).
    int kept_changes_valid = 0;
    std::vector<WhatIfItem> kept_changes;
    int kept_whatif_unsaved = 0;
};

extern DataScreenState Screens;

void reset_screen_state();

// Rolls back (purge -1) the lists the open screen has marked, so that what is saved then is the
// model as last committed; nothing when no screen is open.
void roll_back_open_screen_edits();

// Puts the kept values back into their rows (after the roll back that restored the rows).
void restore_kept_row_values();

} // namespace zor
