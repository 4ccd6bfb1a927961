// What the bill-of-materials views keep between their steps: the tree screen's line and cycle
// flag, and the assembly lead times with their critical paths.
#pragma once

#include <vector>

namespace zor {

// CriticalPathList: node numbers (pre-order in the assembly's tree, the assembly 0); a number
// occurs once for every chain through the node that ends in a critical leaf.
using CriticalPathList = std::vector<int>;

enum BomCase : int { kCurrentCase = 0, kBaseCase = 1 };

struct BomState {
    int list_line = 0;         // the tree screen's current line
    int ibom_cycle_found = 0;  // 1: the screen met a part inside its own tree
    int level_written[5] = {}; // per level: a cell was written on the current line
    // Held in double from the walk to the critical-path test, which a float32 remainder of a
    // longest chain misses by a float step or more.
    double assembly_lead_time = 0.0;
    double base_assembly_lead_time = 0.0;
    float time_line_scale = 0.0f;
    CriticalPathList critical_path[2]; // by BomCase
    int node_counter = -1;             // the last node number handed out
};

extern BomState Bom;

void reset_bom_state();

} // namespace zor
