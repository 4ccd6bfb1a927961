// What the result windows ask of the layers above them: the data screens behind "<Edit Input
// Data>", and the choosers that the buttons lead to. The shell fills the table at
// start-up; tests fill it with scripted stand-ins. An unset entry does nothing.
#pragma once

#include <functional>

namespace zor {

struct Part;

// The screen graphs, by the GRAPH menu command that opens each.
enum GraphKind : int {
    kGraphPartFlowTime = 51,
    kGraphPartWip = 52,
    kGraphPartProduction = 53,
    kGraphEquipmentUtilization = 55,
    kGraphEquipmentWip = 56,
    kGraphLaborUtilization = 58,
    kGraphLaborEquipmentDelays = 59,
};

// The kinds of the comparison chooser.
enum ComparisonChooserKind : int {
    kChooseLaborDetails = 0,
    kChooseEquipmentDetails = 1,
    kChoosePartReports = 2,
    kChoosePartDetails = 3,
};


struct ResultsHooks {
    // The PART LIST, EQUIPMENT GROUP LIST and LABOR GROUP LIST screens; each commits or rolls
    // back its own edits before it returns.
    std::function<void()> edit_part_list;
    std::function<void()> edit_equipment_group_list;
    std::function<void()> edit_labor_group_list;
    // A stand-in for the screen graphs that the buttons open (tests note what was asked); unset,
    // the graph itself opens.
    std::function<void(GraphKind graph)> open_graph;
    // kind, the entry texts (an empty one is left out), their count, the record of a detail
    // view (nullptr for the part reports) and the caller's report type.
    std::function<void(int kind, const char* entry1, const char* entry2, const char* entry3,
                       int count, const void* record, int type)>
        choose_comparison_report;
    // The component screen of an assembly; true when it ended through Close (its edits
    // committed), false when they were cancelled.
    std::function<bool(Part* assembly)> edit_components;
};

extern ResultsHooks ResultsShell;

// Empties every entry (tests call it between cases).
void reset_results_hooks();

} // namespace zor
