// The what-if case list as the model's list handling needs it: the case and change records,
// the list head built with the model's other list heads, the current case and the status text.
// The what-if mechanism builds on these.
#pragma once

#include "core/model.h"

namespace zor {

struct WhatIfItem {
    char cells[5][kNameSize];
    int type;
    char part[kNameSize];
    int occurrence;
    char tag; // 'H' for a group header
    WhatIfItem* next;
};

struct WhatIfCase {
    char name[kNameSize];
    char file_name[kNameSize]; // case file in the start directory, "" until first written
    WhatIfCase* next;
    char comment[100];
    WhatIfItem* items;
};

struct WhatIfState {
    WhatIfCase* case_list = nullptr;    // head record with empty name, file name and comment
    WhatIfCase* current_case = nullptr; // nullptr: the base case
    char status_text[kNameSize] = {};   // " What-If:" and the case name, "" for the base case
};

extern WhatIfState WhatIf;

// Cases and items are zero-filled heap records; nullptr when memory ran out.
WhatIfCase* allocate_whatif_case();
void free_whatif_case(WhatIfCase* c); // with its change list
void free_change_list(WhatIfItem* items);

} // namespace zor
