// What the data screens share while one of them is open: the pick-list request of a cell, the
// flags the row commands and the pick lists leave for the screen, and the lists the open screen
// has changed under change marks.
#pragma once

#include "core/model/model.h"

namespace zor {

// The lists a screen edits under change marks.
enum ScreenList : int {
    kListLabor = 1,
    kListEquipment = 2,
    kListParts = 4,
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
};

extern DataScreenState Screens;

void reset_screen_state();

// Rolls back (purge -1) the lists the open screen has marked, so that what is saved then is the
// model as last committed; nothing when no screen is open.
void roll_back_open_screen_edits();

} // namespace zor
