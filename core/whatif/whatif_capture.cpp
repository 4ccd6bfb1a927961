/*
 * Finds where a closing screen differs from the model and records each difference as a change of
 * the current case. A capture function matches grid rows to records, compare_row_with_record picks
 * the field table and the record, and compare_record goes through the columns, sending each
 * difference through a SlotEmitter to record_whatif_change. The base value of a change is read
 * from the record, so the capture must run before the screen's values are stored. The TIME dialog
 * takes a shorter path, from its edited values straight to the recording call.
 */
#include "core/whatif/whatif_capture.h"

#include "core/whatif/whatif_change.h"
#include "core/whatif/whatif_fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace zor {

namespace {

// name_clean works in place on a char buffer, hence the local copy. Cell text beyond 399
// characters is cut.
std::string cleaned_cell(const CaptureGrid& grid, int row, int col) {
    char text[400];
    std::snprintf(text, sizeof text, "%s", grid.text(row, col).c_str());
    name_clean(text);
    return text;
}

// Holds what identifies one grid row, so the compare functions need to supply only field, base and
// new value. It borrows its pointers and must not outlive the call that made it. linked is null
// for labor and part rows, whose three-cell form does not use it.
struct SlotEmitter {
    int type;
    const char* key;
    const char* part;
    const char* linked;
    int occurrence;

    void operator()(const char* field, const char* base, const char* value) const {
        // The two argument orders produce the cell layouts that apply_whatif_changes reads back.
        // Three-cell kinds have no part or occurrence, so those are recorded as empty and 0.
        if (is_three_cell_type(type))
            record_whatif_change(key, field, base, value, "", type, "", 0);
        else
            record_whatif_change(key, linked, field, base, value, type, part, occurrence);
    }
};

// Compares the number slot `slot` of a record with its grid cell.
template <class Record, std::size_t N>
void compare_number(const CaptureGrid& grid, int row, int col, const WhatIfField& slot,
                    const Record& record, const NumberSlot<Record> (&table)[N],
                    const SlotEmitter& emit) {
    const NumberSlot<Record>* field = find_number_slot(table, slot.name);
    // A column without a slot in the number table is passed over without a message.
    if (!field) return;
    char base[kNameSize], value[kNameSize];
    // The integer path needs both the column kind and an integer member. A column marked as
    // integer over a float member goes on to the float comparison.
    if (slot.kind == kCompareInt && field->whole) {
        int have = record.*(field->whole);
        int cell = grid.whole(row, col);
        if (have == cell) return;
        whole_value_text(base, have);
        whole_value_text(value, cell);
        emit(slot.name, base, value);
        return;
    }
    if (!field->real) return;
    // Any difference as float32 is a change: the screen writes the cell into the record, and
    // closing the case must give the base value back bit for bit.
    const float have = record.*(field->real);
    // A double cell is narrowed before the comparison. The double 0.1 and the float 0.1 differ
    // when compared as doubles, so an untouched cell would otherwise count as a change.
    const float cell = slot.kind == kCompareFloatDouble ? static_cast<float>(grid.precise(row, col))
                                                        : grid.real(row, col);
    if (same_float(have, cell)) return;
    real_value_text(base, have);
    real_value_text(value, cell);
    emit(slot.name, base, value);
}

void compare_link(const CaptureGrid& grid, int row, int col, const WhatIfField& slot,
                  const char* linked, const SlotEmitter& emit) {
    std::string cell = cleaned_cell(grid, row, col);
    // An empty labor cell is compared, and recorded, as a single blank; other link kinds keep the
    // empty text.
    if (slot.kind == kCompareLaborLink && cell.empty()) cell.push_back(' ');
    if (same_record_name(linked, cell.c_str())) return;
    // A record without a link has a null name, which is recorded as an empty base value.
    emit(slot.name, linked ? linked : "", cell.c_str());
}

void compare_own_name(const CaptureGrid& grid, int row, int col, const WhatIfField& slot,
                      const char* name, const SlotEmitter& emit) {
    // A record's own name goes through trimmed_name and same_cell_text, while links are cleaned
    // and compared as record names.
    std::string cell = trimmed_name(grid.text(row, col).c_str());
    if (same_cell_text(name, cell.c_str())) return;
    emit(slot.name, name, cell.c_str());
}

// Returns the number of columns looked at, not of changes found, so a row without differences
// still gives a positive result.
template <class Record, std::size_t N>
int compare_record(const CaptureGrid& grid, int row, const WhatIfFieldTable& table,
                   const Record& record, const char* own_name,
                   const NumberSlot<Record> (&numbers)[N], const char* linked,
                   const RoutingStep* step, const SlotEmitter& emit) {
    for (int col = 0; col < table.compared_slots; ++col) {
        // One index serves the table and the grid, so the grid's columns must stand in the order
        // of the table's slots.
        const WhatIfField& slot = table.slots[col];
        switch (slot.kind) {
        case kCompareName:
            compare_own_name(grid, row, col, slot, own_name, emit);
            break;
        case kCompareFloat:
        case kCompareInt:
        case kCompareFloatDouble:
            compare_number(grid, row, col, slot, record, numbers, emit);
            break;
        case kCompareOperationLink:
            if (step) {
                // A routing row has two links, so the single linked name is not enough: column 0
                // is compared with the step's from end and any other such column with its to end.
                const OpAssignment* link = col == 0 ? step->from : step->to;
                compare_link(grid, row, col, slot, row_name_of(link), emit);
            }
            break;
        // Every kind not named above is taken as a link and compared with linked, so a new number
        // kind needs a case of its own.
        default:
            compare_link(grid, row, col, slot, linked, emit);
            break;
        }
    }
    return table.compared_slots;
}

// Fills the caller's buffer, which must hold kNameSize bytes, and returns it so that the call can
// sit inside a lookup. Longer names are cut to fit.
const char* record_name_at(const CaptureGrid& grid, int row, char* out) {
    copy_text(out, trimmed_name(grid.text(row, 0).c_str()).c_str(), kNameSize);
    return out;
}

} // namespace

// ---- Capture

std::string TableGrid::text(int row, int col) const {
    const GridCell* c = cell(row, col);
    if (!c) return {};
    if (const auto* s = std::get_if<std::string>(c)) return *s;
    // std::to_string writes a float with six decimals, so 2.5 reads as 2.500000.
    if (const auto* f = std::get_if<float>(c)) return std::to_string(*f);
    if (const auto* i = std::get_if<int>(c)) return std::to_string(*i);
    return std::to_string(std::get<double>(*c));
}

float TableGrid::real(int row, int col) const {
    // Widening a float to double and narrowing it again gives the same float, so float cells come
    // back unchanged.
    return static_cast<float>(precise(row, col));
}

int TableGrid::whole(int row, int col) const {
    const GridCell* c = cell(row, col);
    // An integer cell is returned directly; the other kinds go through double and lose their
    // fraction, so the text 7.9 reads as 7.
    if (c)
        if (const auto* i = std::get_if<int>(c)) return *i;
    double v = precise(row, col);
    // Converting a double outside the int range is undefined in C++, so such values read as 0. The
    // negated form also catches NaN, for which both comparisons are false.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int>(v);
}

double TableGrid::precise(int row, int col) const {
    const GridCell* c = cell(row, col);
    if (!c) return 0.0;
    // strtod reads the leading number and ignores the rest: 12abc gives 12, and text without a
    // number gives 0.
    if (const auto* s = std::get_if<std::string>(c)) return std::strtod(s->c_str(), nullptr);
    if (const auto* f = std::get_if<float>(c)) return static_cast<double>(*f);
    if (const auto* i = std::get_if<int>(c)) return *i;
    return std::get<double>(*c);
}

const GridCell* TableGrid::cell(int row, int col) const {
    // Rows may differ in length, so the column is checked against its own row. The pointer
    // returned is good only until rows is changed.
    if (row < 0 || row >= row_count() || col < 0) return nullptr;
    const auto& r = rows[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(r.size())) return nullptr;
    return &r[static_cast<std::size_t>(col)];
}

int compare_row_with_record(const CaptureGrid& grid, int type, const char* key, int row,
                            const char* part, const char* linked_name, int occurrence) {
    const WhatIfFieldTable* table = whatif_field_table(type);
    if (!table || row < 0 || row >= grid.row_count()) return 0;
    // The key and part given here go into the recorded change as they are, so callers pass the
    // names by which the record can be found again.
    SlotEmitter emit{type, key, part, linked_name, occurrence};
    switch (type) {
    case kWhatIfLabor: {
        LaborGroup* g = find_labor_group(key);
        if (!g) return 0;
        return compare_record(grid, row, *table, *g, g->name, kLaborNumbers, nullptr, nullptr,
                              emit);
    }
    case kWhatIfEquipment: {
        EquipmentGroup* g = find_equipment_group(key);
        if (!g) return 0;
        return compare_record(grid, row, *table, *g, g->name, kEquipmentNumbers, linked_name,
                              nullptr, emit);
    }
    case kWhatIfPart: {
        Part* p = whatif_find_part(key);
        if (!p) return 0;
        return compare_record(grid, row, *table, *p, p->name, kPartNumbers, nullptr, nullptr, emit);
    }
    case kWhatIfOperation: {
        OpAssignment* r = whatif_operation_row(whatif_find_part(part), key, occurrence);
        if (!r) return 0;
        return compare_record(grid, row, *table, *r, r->name, kOperationNumbers, linked_name,
                              nullptr, emit);
    }
    case kWhatIfRouting: {
        // The step is passed on as well as the record, because its two link columns are compared
        // with the step's own ends.
        RoutingStep* s = whatif_routing_step(whatif_find_part(part), key, occurrence);
        if (!s) return 0;
        return compare_record(grid, row, *table, *s, "", kRoutingNumbers, linked_name, s, emit);
    }
    case kWhatIfIbom: {
        // A component row is found by its linked name within the assembly; key plays no part in
        // the lookup.
        Component* c = find_component(linked_name, whatif_find_part(part));
        if (!c) return 0;
        return compare_record(grid, row, *table, *c, "", kComponentNumbers, linked_name, nullptr,
                              emit);
    }
    // Other types, such as time data, are not compared through a grid.
    default:
        return 0;
    }
}

int capture_labor_changes(const CaptureGrid& grid) {
    for (int row = 0; row < grid.row_count(); ++row) {
        char name[kNameSize];
        LaborGroup* g = find_labor_group(record_name_at(grid, row, name));
        // Rows that match no record are passed over, and so is the record at the front of the
        // list.
        if (!g || g == Model.labor_groups) continue;
        compare_row_with_record(grid, kWhatIfLabor, g->name, row, "", nullptr, 0);
    }
    return 1;
}

int capture_equipment_changes(const CaptureGrid& grid) {
    for (int row = 0; row < grid.row_count(); ++row) {
        char name[kNameSize];
        EquipmentGroup* g = find_equipment_group(record_name_at(grid, row, name));
        if (!g || g == Model.equipment_groups) continue;
        // The labor group linked at this moment serves as the base value for the link column.
        compare_row_with_record(grid, kWhatIfEquipment, g->name, row, "", labor_name_of(*g), 0);
    }
    return 1;
}

int capture_part_changes(const CaptureGrid& grid) {
    for (int row = 0; row < grid.row_count(); ++row) {
        char name[kNameSize];
        Part* p = whatif_find_part(record_name_at(grid, row, name));
        if (!p) continue;
        compare_row_with_record(grid, kWhatIfPart, p->name, row, "", nullptr, 0);
    }
    return 1;
}

int capture_ibom_changes(const CaptureGrid& grid, const char* assembly_name) {
    Part* assembly = whatif_find_part(assembly_name);
    // An unknown assembly gives the same result as a finished capture, so the return value does
    // not tell whether anything was compared.
    if (!assembly) return 1;
    for (int row = 0; row < grid.row_count(); ++row) {
        std::string name = cleaned_cell(grid, row, 0);
        Component* c = find_component(name.c_str(), assembly);
        if (!c || !c->part) continue;
        // The assembly name serves as both key and part; the component is named by the linked
        // name, which ends up in cell 1 of the item.
        compare_row_with_record(grid, kWhatIfIbom, assembly->name, row, assembly->name,
                                c->part->name, 0);
    }
    return 1;
}

int capture_op_assignment_changes(const CaptureGrid& grid, const char* part_name) {
    Part* part = whatif_find_part(part_name);
    if (!part) return 1;
    const int rows = grid.row_count();
    // Marks rows already compared as part of a run, so that the second row of a repeated operation
    // does not start again at occurrence 0.
    std::vector<bool> done(static_cast<std::size_t>(rows), false);
    for (int first = 0; first < rows; ++first) {
        if (done[first]) continue;
        done[first] = true;
        char op[kNameSize];
        copy_text(op, trimmed_name(grid.text(first, 0).c_str()).c_str(), kNameSize);
        string_to_upper(op);
        OpAssignment* record = find_operation_row(op, part);
        // Walks grid rows and records in step while the record keeps the operation name. With
        // records CUT, CUT, DRILL, the first pass compares rows 0 and 1 as occurrences 0 and 1 and
        // stops at DRILL, which row 2 then starts at occurrence 0. Only the first row's name is
        // read, so rows of a run must stand in the order of the records.
        for (int row = first, occurrence = 0;
             row < rows && record && compare_names(record->name, op) == 0;
             ++row, record = record->next, ++occurrence) {
            done[row] = true;
            compare_row_with_record(grid, kWhatIfOperation, op, row, part->name,
                                    equipment_name_of(*record), occurrence);
        }
    }
    return 1;
}

int capture_routing_changes(const CaptureGrid& grid, const char* part_name) {
    Part* part = whatif_find_part(part_name);
    if (!part) return 1;
    const int rows = grid.row_count();
    std::vector<bool> done(static_cast<std::size_t>(rows), false);
    for (int first = 0; first < rows; ++first) {
        if (done[first]) continue;
        done[first] = true;
        char op[kNameSize];
        copy_text(op, trimmed_name(grid.text(first, 0).c_str()).c_str(), kNameSize);
        string_to_upper(op);
        RoutingStep* step = find_routing_from(op, part);
        // The same walk as for operations, but a run is made of consecutive steps that leave the
        // same operation. Steps CUT to DRILL and CUT to PACK become occurrences 0 and 1 of key
        // CUT.
        for (int row = first, occurrence = 0;
             row < rows && step && compare_names(row_name_of(step->from), op) == 0;
             ++row, step = step->next, ++occurrence) {
            done[row] = true;
            compare_row_with_record(grid, kWhatIfRouting, op, row, part->name,
                                    row_name_of(step->to), occurrence);
        }
    }
    return 1;
}

// ---- The TIME dialog

void record_time_data_change(const char* key, const char* label, const char* part_code,
                             const char* old_value, const char* new_value) {
    // The code travels as the part argument, and apply_whatif_changes hands it back to apply_time
    // from there. The fifth cell stays empty.
    record_whatif_change(key, label, old_value, new_value, "", kWhatIfTime, part_code, 0);
}

void record_time_dialog_changes(const TimeDataValues& e) {
    if (!WhatIf.current_case) return;
    const GeneralData& g = Model.general;
    struct UnitChange {
        const char* key;
        const char* label;
        const char* old_name;
        const char* new_name;
    };
    const UnitChange units[] = {
        {"OPERATION", "TIME UNIT", g.operation_time_unit, e.operation_time_unit},
        {"FLOW TIME", "UNIT", g.flow_time_unit, e.flow_time_unit},
        {"DEMAND", "PERIOD", g.demand_period_unit, e.demand_period_unit},
    };
    for (const UnitChange& u : units)
        if (!same_cell_text(u.old_name, u.new_name))
            record_time_data_change(u.key, u.label, "", u.old_name, u.new_name);

    // Two names of at most kNameSize - 1 characters, the six of "S PER " and the terminator need 2
    // * kNameSize + 5 bytes, so neither label is cut.
    char first_ratio[2 * kNameSize + 8], second_ratio[2 * kNameSize + 8];
    // The labels use the edited units, so a unit changed in the same dialog already shows: MIN and
    // HR give MINS PER HR.
    std::snprintf(first_ratio, sizeof first_ratio, "%sS PER %s", e.operation_time_unit,
                  e.flow_time_unit);
    std::snprintf(second_ratio, sizeof second_ratio, "%sS PER %s", e.flow_time_unit,
                  e.demand_period_unit);
    struct NumberChange {
        const char* key;
        const char* label;
        const char* code;
        float old_value;
        float new_value;
    };
    // The first two labels vary with the unit names, so these entries also carry a fixed code. The
    // others are told apart by key and label.
    const NumberChange numbers[] = {
        {"FACILITY", first_ratio, "MTOT1", g.MTOT1, e.MTOT1},
        {"FACILITY", second_ratio, "MTOT2", g.MTOT2, e.MTOT2},
        {"MAX. EQUIP", "UTILIZATION %", "", g.utilization_limit, e.utilization_limit},
        {"VARIABILITY", "IN ARRIVAL", "", g.arrival_variability, e.arrival_variability},
        {"VARIABILITY", "IN LABOR", "", g.labor_variability, e.labor_variability},
        {"VARIABILITY", "IN EQUIPMENT", "", g.equipment_variability, e.equipment_variability},
    };
    for (const NumberChange& n : numbers) {
        // The floats themselves are compared, without a tolerance and before any conversion to
        // text.
        if (n.old_value == n.new_value) continue;
        char old_text[kNameSize], new_text[kNameSize];
        real_value_text(old_text, n.old_value);
        real_value_text(new_text, n.new_value);
        record_time_data_change(n.key, n.label, n.code, old_text, new_text);
    }
}

} // namespace zor
