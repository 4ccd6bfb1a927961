// The printed result reports: summaries, utilization, work in process, delays, flow times and
// production of the equipment groups, labor groups and parts, the details of one group and the
// three operation data pages of one part. Values are those of the case loaded.
#pragma once

#include <unordered_map>
#include <vector>

#include "core/model/model.h"

namespace zor {

// The operation rows of every part by their equipment group, in part order and row order within
// a part: built once per job, so that the details of each group need not walk every part.
struct OperationOfPart {
    const Part* part;
    const OpAssignment* row;
};
struct OperationIndex {
    std::unordered_map<const EquipmentGroup*, std::vector<OperationOfPart>> by_equipment;
    const std::vector<OperationOfPart>& rows_of(const EquipmentGroup* group) const;
};
OperationIndex index_operations_by_equipment();

void print_equipment_summary();
void print_equipment_utilization();
void print_equipment_wip();
// `kind` "UTILIZATION" or "W-I-P/FLOW TIME", told apart by its first letter.
void print_equipment_details(const EquipmentGroup& group, const char* kind);
void print_equipment_details(const EquipmentGroup& group, const char* kind,
                             const OperationIndex& index);
void print_labor_summary();
void print_labor_utilization();
void print_labor_equipment_delays();
void print_labor_details_report(const LaborGroup& group);
void print_labor_details_report(const LaborGroup& group, const OperationIndex& index);
void print_part_summary();
void print_part_flow_time();
void print_part_wip();
void print_part_production();
void print_part_operation_data(const Part& part);

} // namespace zor
