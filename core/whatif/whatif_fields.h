// The number fields of each record kind by the field names that change records carry, and the
// time-data rows: shared by the base-value fetch, the capture and the apply.
#pragma once

#include "core/files/value_rules.h"
#include "core/model/model.h"

#include <cstring>
#include <string>

namespace zor {

// A float32 or an int32 field of a record, with the range check that the model reader applies
// to it (nullptr: none) and the model's variability that a scaled check multiplies by.
template <class Record> struct NumberSlot {
    const char* name;
    float Record::*real;
    int Record::*whole;
    const reading::ValueRule* rule = nullptr;
    float GeneralData::*variability = nullptr;
};

inline constexpr NumberSlot<LaborGroup> kLaborNumbers[] = {
    {"NUMBER IN GROUP", nullptr, &LaborGroup::number_in_group, &reading::kLaborRules[0]},
    {"% TIME UNAVAILABLE", &LaborGroup::pct_unavailable, nullptr, &reading::kLaborRules[1]},
    {"% OVERTIME", &LaborGroup::pct_overtime, nullptr, &reading::kLaborRules[2]},
    {"SET-UP TIME FACTOR", &LaborGroup::setup_factor, nullptr, &reading::kLaborRules[3]},
    {"RUN TIME FACTOR", &LaborGroup::run_factor, nullptr, &reading::kLaborRules[4]},
    {"VARIABILITY FACTOR", &LaborGroup::variability_factor, nullptr, &reading::kLaborRules[5],
     &GeneralData::labor_variability},
};

inline constexpr NumberSlot<EquipmentGroup> kEquipmentNumbers[] = {
    {"NUMBER IN GROUP", nullptr, &EquipmentGroup::number_in_group, &reading::kEquipmentRules[0]},
    {"MTTF", &EquipmentGroup::mttf, nullptr, &reading::kEquipmentRules[1]},
    {"MTTR", &EquipmentGroup::mttr, nullptr, &reading::kEquipmentRules[2]},
    {"% OVERTIME", &EquipmentGroup::pct_overtime, nullptr, &reading::kEquipmentRules[3]},
    {"SET-UP TIME FACTOR", &EquipmentGroup::setup_factor, nullptr, &reading::kEquipmentRules[4]},
    {"RUN TIME FACTOR", &EquipmentGroup::run_factor, nullptr, &reading::kEquipmentRules[5]},
    {"VARIABILITY FACTOR", &EquipmentGroup::variability_factor, nullptr,
     &reading::kEquipmentRules[6], &GeneralData::equipment_variability},
};

inline constexpr NumberSlot<Part> kPartNumbers[] = {
    {"DEMAND", &Part::demand, nullptr, &reading::kPartRules[0]},
    {"LOT SIZE", &Part::lot_size, nullptr, &reading::kPartRules[1]},
    {"TRANSFER LOT SIZE", &Part::transfer_lot_size, nullptr, &reading::kPartRules[2]},
    {"DEMAND FACTOR", &Part::demand_factor, nullptr, &reading::kPartRules[3]},
    {"VARIABILITY FACTOR", &Part::variability_factor, nullptr, &reading::kPartRules[4],
     &GeneralData::arrival_variability},
};

inline constexpr NumberSlot<OpAssignment> kOperationNumbers[] = {
    {"% ASSIGNED", &OpAssignment::pct_assigned, nullptr, &reading::kOperationRules[0]},
    {"EQUIP SET-UP TIME", &OpAssignment::equip_setup_time, nullptr, &reading::kOperationRules[1]},
    {"EQUIP RUN TIME", &OpAssignment::equip_run_time, nullptr, &reading::kOperationRules[2]},
    {"LABOR SET-UP TIME", &OpAssignment::labor_setup_time, nullptr, &reading::kOperationRules[3]},
    {"LABOR RUN TIME", &OpAssignment::labor_run_time, nullptr, &reading::kOperationRules[4]},
};

inline constexpr NumberSlot<RoutingStep> kRoutingNumbers[] = {
    {"% FOLLOWING", &RoutingStep::pct_following, nullptr, &reading::kRoutingRule},
};

inline constexpr NumberSlot<Component> kComponentNumbers[] = {
    {"UNITS PER ASSEMBLY", &Component::units_per_assembly, nullptr, &reading::kUnitsRule},
    {"SALV", &Component::salvage_pct, nullptr} // the reader sets it to 0; no range of its own,
};

template <class Record, std::size_t N>
const NumberSlot<Record>* find_number_slot(const NumberSlot<Record> (&table)[N], const char* name) {
    for (const NumberSlot<Record>& slot : table)
        if (name && std::strcmp(slot.name, name) == 0) return &slot;
    return nullptr;
}

// ---- Value texts and names of changes

// Types 0, 1, 2 and 8 keep the base value in cells[2] and the what-if value in cells[3]; types 3,
// 4 and 5 in cells[3] and cells[4].
bool is_three_cell_type(int type);
// Types 3, 4 and 5 group their changes by part.
bool is_part_group_type(int type);
// Two cell texts, within the 20 characters of a cell.
bool same_cell_text(const char* a, const char* b);
// A name compared without its surrounding blanks: the none-record's name " " and an empty text
// (what a text file gives back for it) are the same name.
std::string trimmed_name(const char* text);
bool same_record_name(const char* a, const char* b);
// The text of a number field's value, as change records keep it (at most 19 characters); the
// text gives the same value back.
void real_value_text(char* out, float value);
void whole_value_text(char* out, int value);
// The value a record field receives from a change's text (trailing text ignored): a float32, or
// a count truncated toward zero (beyond the int range: INT_MIN).
float real_of_text(const char* text);
int whole_of_text(const char* text);
// The same float32, bit for bit.
bool same_float(float a, float b);

inline const char* labor_name_of(const EquipmentGroup& g) {
    return g.labor ? g.labor->name : " ";
}
inline const char* equipment_name_of(const OpAssignment& row) {
    return row.equipment ? row.equipment->name : " ";
}
inline const char* row_name_of(const OpAssignment* row) {
    return row ? row->name : "";
}

// The general-data value that a time-data change names.
enum class TimeField {
    none,
    operation_time_unit,
    flow_time_unit,
    demand_period_unit,
    MTOT1,
    MTOT2,
    LTOT1,
    LTOT2,
    utilization_limit,
    arrival_variability,
    labor_variability,
    equipment_variability,
};

// By key and label for the unit names, by key and part code for FACILITY and ONE WORKER, by key
// alone for MAX. EQUIP, and by the key's first 10 characters and the label for the
// variabilities; in that order.
inline TimeField find_time_field(const char* key, const char* label, const char* code) {
    auto is = [](const char* a, const char* b) { return a && std::strcmp(a, b) == 0; };
    if (is(key, "OPERATION") && is(label, "TIME UNIT")) return TimeField::operation_time_unit;
    if (is(key, "FLOW TIME") && is(label, "UNIT")) return TimeField::flow_time_unit;
    if (is(key, "DEMAND") && is(label, "PERIOD")) return TimeField::demand_period_unit;
    if (is(key, "FACILITY") && is(code, "MTOT1")) return TimeField::MTOT1;
    if (is(key, "FACILITY") && is(code, "MTOT2")) return TimeField::MTOT2;
    if (is(key, "ONE WORKER") && is(code, "LTOT1")) return TimeField::LTOT1;
    if (is(key, "ONE WORKER") && is(code, "LTOT2")) return TimeField::LTOT2;
    if (is(key, "MAX. EQUIP")) return TimeField::utilization_limit;
    if (key && std::strncmp(key, "VARIABILIT", 10) == 0) {
        if (is(label, "IN ARRIVAL")) return TimeField::arrival_variability;
        if (is(label, "IN LABOR")) return TimeField::labor_variability;
        if (is(label, "IN EQUIPMENT")) return TimeField::equipment_variability;
    }
    return TimeField::none;
}

inline char* time_field_text_value(TimeField f) {
    GeneralData& g = Model.general;
    switch (f) {
    case TimeField::operation_time_unit:
        return g.operation_time_unit;
    case TimeField::flow_time_unit:
        return g.flow_time_unit;
    case TimeField::demand_period_unit:
        return g.demand_period_unit;
    default:
        return nullptr;
    }
}

inline float* time_field_number(TimeField f) {
    GeneralData& g = Model.general;
    switch (f) {
    case TimeField::MTOT1:
        return &g.MTOT1;
    case TimeField::MTOT2:
        return &g.MTOT2;
    case TimeField::LTOT1:
        return &g.LTOT1;
    case TimeField::LTOT2:
        return &g.LTOT2;
    case TimeField::utilization_limit:
        return &g.utilization_limit;
    case TimeField::arrival_variability:
        return &g.arrival_variability;
    case TimeField::labor_variability:
        return &g.labor_variability;
    case TimeField::equipment_variability:
        return &g.equipment_variability;
    default:
        return nullptr;
    }
}

} // namespace zor
