/*
 * Tests the float results left in the model's records, stopping at the first that is infinite, not
 * a number, or below zero where its table forbids that. One table per record type pairs the
 * printed names with the member fields, and one template runs any of them over a record. The
 * search goes through the labor groups, the equipment groups, each part followed by its own rows,
 * and last the model totals. It only reads the model; the finding goes into the caller's
 * ResultFault, from which the message text is then made.
 */
#include "core/eval/result_check.h"

#include "core/model/model.h"
#include "shell/base/messages.h"

#include <cmath>
#include <cstdio>

namespace zor {

namespace {

// One entry of a table. The pointer to member lets the same loop read a field of any record type,
// provided the field is a float. Table order matters: when several figures of a record fail, the
// earliest entry is the one reported.
template <class Record> struct Figure {
    const char* name;
    float Record::*field;
    bool never_negative;
};

// Only the total is tested for sign. A set-up utilization of -0.1 passes as long as the total is
// finite and not below zero.
constexpr Figure<LaborGroup> kLaborFigures[] = {
    {"SETUP UTILIZATION", &LaborGroup::util_setup, false},
    {"RUN UTILIZATION", &LaborGroup::util_run, false},
    {"UTILIZATION", &LaborGroup::util_total, true},
    {"EQUIPMENT ATTENDED", &LaborGroup::equip_attended, false},
    {"EQUIPMENT WAITING", &LaborGroup::equip_waiting, false},
    {"EQUIPMENT TOTAL", &LaborGroup::equip_total, false},
};

constexpr Figure<EquipmentGroup> kEquipmentFigures[] = {
    {"SETUP UTILIZATION", &EquipmentGroup::util_setup, false},
    {"RUN UTILIZATION", &EquipmentGroup::util_run, false},
    {"LABOR WAIT UTILIZATION", &EquipmentGroup::util_labor_wait, false},
    {"DOWN UTILIZATION", &EquipmentGroup::util_down, false},
    {"UTILIZATION", &EquipmentGroup::util_total, true},
    {"WIP IN PROCESS", &EquipmentGroup::wip_in_process, false},
    {"WIP WAITING", &EquipmentGroup::wip_waiting, false},
    {"WIP", &EquipmentGroup::wip_total, true},
    {"QUEUE WAIT", &EquipmentGroup::queue_wait, false},
};

constexpr Figure<Part> kPartFigures[] = {
    {"PRODUCTION", &Part::production, true},
    {"END USE", &Part::end_use, true},
    {"USED IN ASSEMBLY", &Part::used_in_assembly, false},
    {"SCRAP IN ASSEMBLY", &Part::scrap_in_assembly, false},
    {"SCRAP IN PRODUCTION", &Part::scrap_in_production, false},
    {"FLOW TIME", &Part::flow_time, false},
    {"WIP", &Part::wip_pieces, true},
    {"WIP LOTS", &Part::wip_lots, false},
    {"GATHER TIME", &Part::gather_time, false},
    {"ASSEMBLY WAIT", &Part::assembly_wait, false},
    {"WAIT FOR LABOR", &Part::wait_labor, false},
    {"WAIT FOR EQUIPMENT", &Part::wait_equipment, false},
    {"SETUP TIME", &Part::setup_time, false},
    {"RUN TIME", &Part::run_time, false},
    {"WAIT FOR LOT", &Part::wait_for_lot, false},
};

// Work in process is the only row figure tested for sign; a negative wait or time passes if it is
// finite.
constexpr Figure<OpAssignment> kRowFigures[] = {
    {"VISITS PER LOT", &OpAssignment::visits_per_lot, false},
    {"AVERAGE LOT SIZE", &OpAssignment::avg_lot_size, false},
    {"RUNS PER 100", &OpAssignment::runs_per_100, false},
    {"VISITS PER PIECE", &OpAssignment::visits_per_piece, false},
    {"WIP", &OpAssignment::wip_pieces, true},
    {"EQUIP SETUP %", &OpAssignment::equip_setup_pct, false},
    {"EQUIP RUN %", &OpAssignment::equip_run_pct, false},
    {"LABOR SETUP %", &OpAssignment::labor_setup_pct, false},
    {"LABOR RUN %", &OpAssignment::labor_run_pct, false},
    {"FLOW TIME", &OpAssignment::flow_time, false},
    {"WAIT FOR LABOR", &OpAssignment::wait_labor, false},
    {"WAIT FOR EQUIPMENT", &OpAssignment::wait_equipment, false},
    {"SETUP TIME", &OpAssignment::setup_time, false},
    {"RUN TIME", &OpAssignment::run_time, false},
    {"WAIT FOR LOT", &OpAssignment::wait_for_lot, false},
    {"SETUPS", &OpAssignment::setups, false},
};

constexpr Figure<ModelTotals> kTotalFigures[] = {
    {"TOTAL PRODUCTION", &ModelTotals::total_production, true},
    {"TOTAL SHIPPED", &ModelTotals::total_shipped, true},
    {"TOTAL SCRAP", &ModelTotals::total_scrap, false},
    {"TOTAL WIP", &ModelTotals::total_wip, true},
    {"AVERAGE FLOW TIME", &ModelTotals::avg_flow_time, false},
};

template <class Record, std::size_t N>
bool figure_fault(const Record& r, const Figure<Record> (&figures)[N], ResultFault& fault) {
    // Almost every record passes: all its figures are tested without a branch for each, and
    // only a record that fails is searched for its first failing figure.
    bool passes = true;
    for (const Figure<Record>& f : figures) {
        const float v = r.*(f.field);
        // The single & evaluates both tests every time, which is what keeps the loop free of
        // branches. NaN compares false with 0, so the finite test is what catches it; -0.0 is not
        // below 0 and passes.
        passes &= std::isfinite(v) & !(f.never_negative & (v < 0));
    }
    if (passes) return false;
    // Must apply the same test as the loop above, or a record that failed there would be let
    // through here.
    for (const Figure<Record>& f : figures) {
        const float v = r.*(f.field);
        const bool no_number = !std::isfinite(v);
        const bool negative = f.never_negative && v < 0;
        if (!no_number && !negative) continue;
        fault.figure = f.name;
        fault.value = v;
        // Not finite takes precedence over negative: a WIP of -inf fails both tests and is
        // reported as no finite number, while -2.5 is reported as negative.
        fault.negative = !no_number;
        return true;
    }
    return false;
}

// Steps over the list head, which stands for "none" and is no real group or part. An empty list
// gives null, so the caller's loop does not run.
template <class Record> const Record* after_head(const Record* head) {
    return head ? head->next : nullptr;
}

} // namespace

// The record's name is put together only for the record that fails: a large model has hundreds
// of thousands of rows.
bool find_result_fault(ResultFault& fault) {
    for (const LaborGroup* l = after_head(Model.labor_groups); l; l = l->next) {
        if (!figure_fault(*l, kLaborFigures, fault)) continue;
        fault.record = std::string("LABOR ") + l->name;
        return true;
    }
    for (const EquipmentGroup* e = after_head(Model.equipment_groups); e; e = e->next) {
        if (!figure_fault(*e, kEquipmentFigures, fault)) continue;
        fault.record = std::string("EQUIPMENT ") + e->name;
        return true;
    }
    for (const Part* p = after_head(Model.parts); p; p = p->next) {
        // The part's own figures come before its rows, so when both are bad the message names the
        // part and not the operation.
        if (figure_fault(*p, kPartFigures, fault)) {
            fault.record = std::string("PART ") + p->name;
            return true;
        }
        // Starts at the first row itself, because a part's rows begin with DOCK and have no head
        // to skip. Rows are tested whatever their mark.
        for (const OpAssignment* r = p->ops; r; r = r->next) {
            if (!figure_fault(*r, kRowFigures, fault)) continue;
            fault.record = std::string("PART ") + p->name + " OPERATION " + r->name;
            return true;
        }
    }
    // Set before the totals are tested, so the record reads "MODEL" even when nothing failed; only
    // the return value tells whether there is a fault.
    fault.record = "MODEL";
    return figure_fault(Model.totals, kTotalFigures, fault);
}

// Meant for a fault that find_result_fault has filled in: a default one would read as "not a
// finite number" with value 0. The text lasts until the shared buffer is next written, and a long
// record name is cut at the buffer's size.
const char* result_fault_message(const ResultFault& fault) {
    std::snprintf(message_buffer, kMessageBufferSize,
                  "ERROR: \n The results of %s cannot be used: \n %s is %s (%g). \n Please check "
                  "the data of the model; \n the evaluation is stopped.",
                  fault.record.c_str(), fault.figure,
                  fault.negative ? "negative" : "not a finite number",
                  static_cast<double>(fault.value));
    return message_buffer;
}

} // namespace zor
