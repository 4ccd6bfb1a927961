// The seven result bar graphs of the GRAPH menu: one bar per part, equipment group or labor
// group, made of coloured segments; in a what-if case's comparison layout a BASE CASE bar under
// each.
#pragma once

#include <memory>

#include "platform/kit/window.h"
#include "results/results_hooks.h"

namespace zor {

void show_part_flow_time_graph();        // 51
void show_part_wip_graph();              // 52
void show_part_production_graph();       // 53
void show_equipment_utilization_graph(); // 55
void show_equipment_wip_graph();         // 56
void show_labor_utilization_graph();     // 58
void show_labor_delays_graph();          // 59

// The graph of a GRAPH menu code.
void show_screen_graph(GraphKind graph);
// What a table's or comparison's graph button opens: the graph, or the hook's stand-in.
void open_result_graph(GraphKind graph);

// The graph's window as it is built now from the records (painted, the cursor on "< Close >"),
// without its guards; nullptr when a free-memory check refused.
std::unique_ptr<kit::Window> build_screen_graph(GraphKind graph);

} // namespace zor
