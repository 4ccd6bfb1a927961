// Recording what-if changes: the comparable fields of each record kind and the recording of one
// change in the current case with its look-up and base-value fetch.
#pragma once

#include "core/model/model.h"
#include "core/whatif/whatif_case.h"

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

// Whether a what-if value passes the range check that the model readers apply to its field
// (values of name fields always do; so do fields the tables do not know, which the fetch and
// the apply report). When not, one message names the current case, the record, the field and
// the value. `field` is the field name (the label for type 8); `second` the component of a type
// 5 change; `part` the part of types 3 to 7, the part code of type 8.
bool whatif_value_accepted(int type, const char* key, const char* field, const char* second,
                           const char* part, const char* value);

// A change read from a case file or a model file: recorded only when its what-if value passes
// the range check of its field.
void record_read_whatif_change(const char* c0, const char* c1, const char* c2, const char* c3,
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

// Whether two value texts of a field are the same value: names as text, counts as the truncated
// whole numbers, all else as the same float32 bit for bit (what the record would receive).
// `field` is the field name (types 0 to 5) or the key (type 8).
bool whatif_values_equal(int type, const char* field, const char* a, const char* b);

// ---- Records named by a change

// The operation row of `part` reached from the first live row of `op` by `occurrence` steps
// along the part's rows; nullptr unless that row carries the operation's name.
OpAssignment* whatif_operation_row(Part* part, const char* op, int occurrence);
// The same for the routing steps leaving `from_op`.
RoutingStep* whatif_routing_step(Part* part, const char* from_op, int occurrence);
// find_part on a copy of the name (the caller's text is left as it is).
Part* whatif_find_part(const char* name);

} // namespace zor
