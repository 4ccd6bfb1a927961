// Recording what-if changes: the comparable fields of each record kind, the recording of one
// change in the current case with its look-up and base-value fetch, the capture that turns the
// edits of a data screen into changes when the screen closes, and the TIME dialog's changes.
#pragma once

#include "core/model/model.h"
#include "core/whatif/whatif_case.h"

#include <string>
#include <variant>
#include <vector>

namespace zor {

// How a grid cell is compared with its record field.
enum FieldCompareKind : int {
    kCompareName = 1,          // the record's own name against the cell text
    kCompareFloat = 2,         // float32 field against a float cell
    kCompareInt = 3,           // int32 field against an integer cell
    kCompareLaborLink = 4,     // name of the linked labor group
    kCompareEquipmentLink = 5, // name of the linked equipment group
    kComparePartLink = 6,      // name of the linked component part
    kCompareOperationLink = 7, // name of the linked operation row
    kCompareFloatDouble = 8,   // float32 field against a double cell
};

struct WhatIfField {
    const char* name; // as stored in change records and files
    FieldCompareKind kind;
};

// The fields of one record kind in screen-column order; slot k is column k of the kind's grid.
// Only the first `compared_slots` are compared by the capture.
struct WhatIfFieldTable {
    int type;
    int slot_count;
    int compared_slots;
    WhatIfField slots[9];
};

// The table of a record kind (types 0 to 5), or nullptr.
const WhatIfFieldTable* whatif_field_table(int type);

// ---- Recording

// Records one change in the current case (nothing when no case is current). For types 0, 1, 2
// and 8: record name or key, field name or label, base text, what-if text, "", type, "" or the
// part code, 0. For types 3, 4 and 5: key, linked name, field name, base text, what-if text,
// type, part, occurrence. The base text is replaced by the model's present value before use.
void record_whatif_change(const char* c0, const char* c1, const char* c2, const char* c3,
                          const char* c4, int type, const char* part, int occurrence);

struct WhatIfLookup {
    WhatIfItem* item = nullptr; // the match, else the last record of the group, or nullptr
    bool found = false;
    bool group_exists = false;
};
// Looks a change up in the current case's list (c2 is the field name of types 3, 4 and 5).
WhatIfLookup find_whatif_change(int type, const char* c0, const char* c1, const char* c2,
                                const char* part, int occurrence);

// A blank record put directly behind `after`, or at the end of the current case's list when
// `after` is nullptr; nullptr when memory is short.
WhatIfItem* new_whatif_item(WhatIfItem* after);

// Writes the model's present value of the named field as text into the base argument: `c2` for
// types 0, 1, 2 and 8, `c3` for types 3 to 7 (each a 20-byte buffer). 1 when it did, 0 when it
// refused, or the user's answer (1 keep, 0 drop) when the record is missing.
int fetch_base_case_value(const char* c0, const char* c1, char* c2, char* c3, const char* c4,
                          int type, const char* part, int occurrence);

// Whether two value texts of a field are the same value: names as text, all else as numbers
// within 1e-6. `field` is the field name (types 0 to 5) or the key (type 8).
bool whatif_values_equal(int type, const char* field, const char* a, const char* b);

// ---- Records named by a change

// The operation row of `part` reached from the first live row of `op` by `occurrence` steps
// along the part's rows; nullptr unless that row carries the operation's name.
OpAssignment* whatif_operation_row(Part* part, const char* op, int occurrence);
// The same for the routing steps leaving `from_op`.
RoutingStep* whatif_routing_step(Part* part, const char* from_op, int occurrence);
// find_part on a copy of the name (the caller's text is left as it is).
Part* whatif_find_part(const char* name);

// ---- Capture of a data screen's grid

// The cells of a data screen's grid as the capture reads them: columns in the order of the
// kind's field table; names as text, kind-2 cells as float, kind-3 as integers, kind-8 as double.
class CaptureGrid {
  public:
    virtual ~CaptureGrid() = default;
    virtual int row_count() const = 0;
    virtual std::string text(int row, int col) const = 0;
    virtual float real(int row, int col) const = 0;
    virtual int whole(int row, int col) const = 0;
    virtual double precise(int row, int col) const = 0;
};

// A grid held as values, for screens that copy their cells out and for tests. A cell that holds
// another kind of value is converted; a missing cell reads as empty or 0.
using GridCell = std::variant<std::string, float, int, double>;
class TableGrid : public CaptureGrid {
  public:
    std::vector<std::vector<GridCell>> rows;

    int row_count() const override { return static_cast<int>(rows.size()); }
    std::string text(int row, int col) const override;
    float real(int row, int col) const override;
    int whole(int row, int col) const override;
    double precise(int row, int col) const override;

  private:
    const GridCell* cell(int row, int col) const;
};

// Each compares every row of its grid with its record and records the differences; return 1.
int capture_labor_changes(const CaptureGrid& grid);
int capture_equipment_changes(const CaptureGrid& grid);
int capture_part_changes(const CaptureGrid& grid);
int capture_ibom_changes(const CaptureGrid& grid, const char* assembly_name);
int capture_op_assignment_changes(const CaptureGrid& grid, const char* part_name);
int capture_routing_changes(const CaptureGrid& grid, const char* part_name);

// Compares one grid row with the record that type, key, part and occurrence name; returns the
// number of slots compared (0 when the record is not there).
int compare_row_with_record(const CaptureGrid& grid, int type, const char* key, int row,
                            const char* part, const char* linked_name, int occurrence);

// ---- The TIME dialog

// The values of the TIME dialog as it closes (unit names cleaned).
struct TimeDataValues {
    char operation_time_unit[kNameSize];
    char flow_time_unit[kNameSize];
    char demand_period_unit[kNameSize];
    float MTOT1, MTOT2;
    float utilization_limit;
    float arrival_variability, labor_variability, equipment_variability;
};

// One time-data change: key, label, part code ("" or "MTOT1" / "MTOT2"), old and new text.
void record_time_data_change(const char* key, const char* label, const char* part_code,
                             const char* old_value, const char* new_value);
// Called by the TIME dialog on Close while a case is current, before it stores its values:
// records a change for each value that differs from the model's general data.
void record_time_dialog_changes(const TimeDataValues& edited);

} // namespace zor
