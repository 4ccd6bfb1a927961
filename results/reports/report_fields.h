// The result fields that the report tables show, by record list. A field's number is its place
// in the record's base block, so the same number reads the current value or its base-case copy.
#pragma once

#include "core/model/model.h"

namespace zor {

// The field numbers of the lists overlap: 0 is kPartProduction, kEquipUtilSetup and
// kLaborUtilSetup alike. A number therefore means something only together with its list.
enum class RecordList { parts, equipment, labor };

// The values count up from 0 and index both ResultFields<Part>::members and the record's base
// block. kPartFlowTime is 5, and members[5] is &Part::flow_time; a field added or moved here must
// be moved in the same way in both.
enum PartField : int {
    kPartProduction,
    kPartEndUse,
    kPartUsedInAssembly,
    kPartScrapInAssembly,
    kPartScrapInProduction,
    kPartFlowTime,
    kPartWipPieces,
    kPartWipLots,
    kPartGatherTime,
    kPartAssemblyWait,
    kPartWaitLabor,
    kPartWaitEquipment,
    kPartSetupTime,
    kPartRunTime,
    kPartWaitForLot,
};

// kEquipUtilTotal (4) follows the four utilization parts and kEquipWipTotal (7) the two W-I-P
// parts, in the order of ResultFields<EquipmentGroup>::members.
enum EquipmentField : int {
    kEquipUtilSetup,
    kEquipUtilRun,
    kEquipUtilLaborWait,
    kEquipUtilDown,
    kEquipUtilTotal,
    kEquipWipInProcess,
    kEquipWipWaiting,
    kEquipWipTotal,
    kEquipQueueWait,
};

enum LaborField : int {
    kLaborUtilSetup,
    kLaborUtilRun,
    kLaborPctUnavailable,
    kLaborUtilTotal,
    kLaborEquipAttended,
    kLaborEquipWaiting,
    kLaborEquipTotal,
};

// The results of an operation assignment row, in base-block order.
enum OperationField : int {
    kOpVisitsPerLot,
    kOpAvgLotSize,
    kOpRunsPer100,
    kOpVisitsPerPiece,
    kOpWipPieces,
    kOpEquipSetupPct,
    kOpEquipRunPct,
    kOpLaborSetupPct,
    kOpLaborRunPct,
    kOpFlowTime,
    kOpWaitLabor,
    kOpWaitEquipment,
    kOpSetupTime,
    kOpRunTime,
    kOpWaitForLot,
    kOpSetups,
};

// The current members in base-block order.
template <typename R> struct ResultFields;

// The primary template is only declared, so result_value on a record type without a specialization
// does not compile.
template <> struct ResultFields<Part> {
    // The compiler checks neither order nor completeness: too few entries would leave null member
    // pointers at the end, and two swapped ones would show a wrong column.
    static constexpr float Part::*members[15] = {
        &Part::production,          &Part::end_use,
        &Part::used_in_assembly,    &Part::scrap_in_assembly,
        &Part::scrap_in_production, &Part::flow_time,
        &Part::wip_pieces,          &Part::wip_lots,
        &Part::gather_time,         &Part::assembly_wait,
        &Part::wait_labor,          &Part::wait_equipment,
        &Part::setup_time,          &Part::run_time,
        &Part::wait_for_lot};
};

template <> struct ResultFields<EquipmentGroup> {
    static constexpr float EquipmentGroup::*members[9] = {
        &EquipmentGroup::util_setup,  &EquipmentGroup::util_run,   &EquipmentGroup::util_labor_wait,
        &EquipmentGroup::util_down,   &EquipmentGroup::util_total, &EquipmentGroup::wip_in_process,
        &EquipmentGroup::wip_waiting, &EquipmentGroup::wip_total,  &EquipmentGroup::queue_wait};
};

template <> struct ResultFields<LaborGroup> {
    static constexpr float LaborGroup::*members[7] = {
        &LaborGroup::util_setup, &LaborGroup::util_run,       &LaborGroup::pct_unavailable,
        &LaborGroup::util_total, &LaborGroup::equip_attended, &LaborGroup::equip_waiting,
        &LaborGroup::equip_total};
};

template <> struct ResultFields<OpAssignment> {
    static constexpr float OpAssignment::*members[16] = {
        &OpAssignment::visits_per_lot, &OpAssignment::avg_lot_size,
        &OpAssignment::runs_per_100,   &OpAssignment::visits_per_piece,
        &OpAssignment::wip_pieces,     &OpAssignment::equip_setup_pct,
        &OpAssignment::equip_run_pct,  &OpAssignment::labor_setup_pct,
        &OpAssignment::labor_run_pct,  &OpAssignment::flow_time,
        &OpAssignment::wait_labor,     &OpAssignment::wait_equipment,
        &OpAssignment::setup_time,     &OpAssignment::run_time,
        &OpAssignment::wait_for_lot,   &OpAssignment::setups};
};

// `field` is not range-checked and must come from the enum that belongs to R. For a Part and
// kPartFlowTime this reads record.flow_time, or record.base[5] when `base` is set.
template <typename R> float result_value(const R& record, int field, bool base) {
    return base ? record.base[field] : record.*ResultFields<R>::members[field];
}

} // namespace zor
