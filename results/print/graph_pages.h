// The printed bar graphs: seven model-wide graphs (one bar per part, equipment group or labor
// group) and the detail graphs of one part, equipment group or labor group, each one page in the
// frame of the printed tables with a value axis. Bars are runs of shade characters; paper shows
// no base-case bars.
#pragma once

#include "core/model/model.h"
#include "results/print/result_pages.h"

namespace zor {

void print_part_flow_time_graph();
void print_part_wip_graph();
void print_part_production_graph();
void print_equipment_utilization_graph();
void print_equipment_wip_graph();
void print_labor_utilization_graph();
void print_labor_delays_graph();

// The kind of a detail graph is the first character of its title: 'E' equipment utilization,
// 'L' labor utilization, 'W' work in process, 'F' flow time, '#' number of set-ups.
void print_part_detail_graph(const Part& part, const char* title);
void print_equipment_detail_graph(const EquipmentGroup& group, const char* title,
                                  const OperationIndex& index);
void print_labor_detail_graph(const LaborGroup& group, const char* title,
                              const OperationIndex& index);

} // namespace zor
