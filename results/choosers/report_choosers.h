// The choosers behind the DETAILS... rows of REPORTS and GRAPH, in which the user picks the kind
// of detail report or graph and the part or group and opens the view as often as wanted, and the
// comparison chooser that lists the comparisons of one table or detail view.
#pragma once

#include <functional>

#include "core/model/model.h"

namespace zor {

// The views the choosers open. They start as the detail views and the part comparisons; tests
// put stand-ins in their place that note what was asked.
struct ChooserTargets {
    std::function<void(Part* part, int type)> part_table;
    std::function<void(Part* part, int type)> part_graph;
    std::function<void(const char* part_name, int type)> part_comparison;
    std::function<void(EquipmentGroup* group, int type)> equipment_table;
    std::function<void(EquipmentGroup* group, int type)> equipment_graph;
    std::function<void(const char* group_name, int type)> equipment_comparison;
    std::function<void(LaborGroup* group)> labor_table;
    std::function<void(LaborGroup* group, const char* kind)> labor_graph;
    std::function<void(const char* kind, const char* group_name)> labor_comparison;
    std::function<void(const char* kind)> part_report_comparison;

    ChooserTargets();
};

extern ChooserTargets ChooserViews;

// Puts the real views back (tests call it between cases).
void reset_chooser_views();

// The detail choosers, called with the REPORTS or GRAPH command code (36 and 54 parts, 40 and
// 57 equipment groups, 44 and 60 labor groups); each returns the code it was given.
int choose_part_detail_view(int command);
int choose_equipment_detail_view(int command);
int choose_labor_detail_view(int command);

// The comparison chooser: `kind` one of ComparisonChooserKind, up to three entry texts (an empty
// one is left out; a "~" marks the next character as the entry's hot key), the record of the
// detail view (a LaborGroup, EquipmentGroup or Part by the kind; nullptr for the part reports)
// and the caller's report type, which picks the comparisons of the part details.
void choose_comparison_report(int kind, const char* entry1, const char* entry2, const char* entry3,
                              int count, const void* record, int type);

} // namespace zor
