// The detail views of one equipment group, labor group or part: tables, graphs and comparisons
// with the base case. The detail choosers open them; each returns when the user leaves the view,
// or when a view it opened through a button returns.
#pragma once

#include "core/model/model.h"

namespace zor {

// The set-ups kind of the labor details, as the comparison chooser's entry shows it (with the
// kit's hot-key mark before "#"). The labor details comparison compares whole kind texts, so
// every caller passes this one.
constexpr const char* kSetupsDoneKind = "~# OF SETUPS DONE";

// type 2112 or 2113
void show_equipment_details_table(EquipmentGroup* group, int type);
// type 2114 to 2118
void show_equipment_details_graph(EquipmentGroup* group, int type);
// type 2113 to 2116; the group is looked up by name
void show_equipment_details_comparison(const char* group_name, int type);

void show_labor_details_table(LaborGroup* group);
// the kind text: its first character ('L', 'E' or '#') chooses the graph
void show_labor_details_graph(LaborGroup* group, const char* kind);
void show_labor_details_comparison(const char* kind, const char* group_name);

// type 2101 to 2106 and 2109 to 2111 (2105 and 2106 shown as 2101, 2109 to 2111 as 2104)
void show_part_details_table(Part* part, int type);
// type 2102, 2103, 2105 or 2106
void show_part_details_graph(Part* part, int type);
// type 2102, 2103, 2105, 2106 or 2109 to 2111; the part is looked up by name
void show_part_details_comparison(const char* part_name, int type);

} // namespace zor
