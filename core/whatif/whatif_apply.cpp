/*
 * Walks the items of the current case and writes one value of each, base or what-if, into the
 * model record it names. apply_whatif_changes unpacks an item into cleaned local copies and hands
 * them to the function for its type, which finds the record and then either relinks a pointer or
 * stores a number through the kind's slot table. A failed lookup costs only that item, and the
 * walk goes on. The cell layout read here must match the one the capture writes.
 */
#include "core/whatif/whatif_apply.h"

#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "core/whatif/whatif_fields.h"
#include "shell/base/messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zor {

namespace {

// Returns false only when the table has no slot for the field. A slot points at an integer or a
// float member; a non-null whole selects the integer conversion, otherwise real is used.
template <class Record, std::size_t N>
bool set_number(Record& record, const NumberSlot<Record> (&table)[N], const char* field,
                const char* value) {
    const NumberSlot<Record>* slot = find_number_slot(table, field);
    if (!slot) return false;
    if (slot->whole)
        record.*(slot->whole) = whole_of_text(value);
    else
        record.*(slot->real) = real_of_text(value);
    return true;
}

// The text is built in the shared message_buffer, so neither argument may point into it. A format
// with a single %s leaves b unused.
void show_text(const char* format, const char* a, const char* b = "") {
    std::snprintf(message_buffer, kMessageBufferSize, format, a, b);
    show_message(message_buffer);
}

// A link whose value names no record of the model is left as it was: it keeps naming an
// existing record or the list head.
void apply_labor(const char* key, const char* field, const char* value) {
    LaborGroup* g = find_labor_group(key);
    if (!g) {
        show_text("ERROR: #(92a) \n Cannot Reload LABOR data for %s in WHATIF. \n Record cannot "
                  "be found.",
                  key);
        return;
    }
    if (!set_number(*g, kLaborNumbers, field, value))
        show_message("could not match field name in what if labor section ");
}

void apply_equipment(const char* key, const char* field, const char* value) {
    EquipmentGroup* g = find_equipment_group(key);
    if (!g) {
        show_text("ERROR: #(92b) \n Cannot Reload EQUIPMENT data for %s in WHATIF. \n Record "
                  "cannot be found.",
                  key);
        return;
    }
    // LABOR is a link, not a number, so it is handled before the number table is searched. An
    // unknown group name ends here without a message.
    if (std::strcmp(field, "LABOR") == 0) {
        if (LaborGroup* labor = find_labor_group(value)) g->labor = labor;
        return;
    }
    if (!set_number(*g, kEquipmentNumbers, field, value))
        show_message("could not match field name in what if equipment section ");
}

void apply_part(const char* key, const char* field, const char* value) {
    Part* p = whatif_find_part(key);
    if (!p) {
        show_text("ERROR: #(92c) \n Cannot Reload PART data for %s in WHATIF. \n Record cannot "
                  "be found.",
                  key);
        return;
    }
    if (!set_number(*p, kPartNumbers, field, value)) {
        show_message("could not match field name in what if part section ");
        return;
    }
    // Among the part fields only LOT SIZE marks the part for solving, and only after the number
    // has been stored.
    if (std::strcmp(field, "LOT SIZE") == 0) p->needs_solve = 1;
}

void apply_operation(const char* key, const char* field, const char* value, const char* part,
                     int occurrence) {
    Part* p = whatif_find_part(part);
    if (!p) {
        show_text("ERROR: #(92d) \n Cannot Reload OPERATION ASSIGNMENT data\n for PART %s and "
                  "OPERATION %s. PART Record cannot be found.",
                  part, key);
        return;
    }
    // Set before the row lookup, so the part is marked even when the row is not found and the
    // change is ignored.
    p->needs_solve = 1;
    // A part can have several rows with the same operation name. The occurrence, counted from 0 by
    // the capture, tells them apart.
    OpAssignment* row = whatif_operation_row(p, key, occurrence);
    if (!row) {
        show_text("ERROR: #(92e) \n Cannot Reload Correct OPERATION ASSIGNMENT data\n for PART %s "
                  "and OPERATION %s. \n Will try to find matching Operation and Equipment "
                  "record.\n What-if Record Ignored.",
                  part, key);
        return;
    }
    if (std::strcmp(field, "EQUIPMENT") == 0) {
        if (EquipmentGroup* e = find_equipment_group(value)) row->equipment = e;
        return;
    }
    if (!set_number(*row, kOperationNumbers, field, value))
        show_message("could not match field name in what if operation section ");
}

void apply_routing(const char* key, const char* field, const char* value, const char* part,
                   int occurrence) {
    Part* p = whatif_find_part(part);
    if (!p) {
        show_text("ERROR: #(92i) \n Cannot Reload OPERATION ASSIGNMENT data\n for PART %s and "
                  "OPERATION %s. PART Record cannot be found.",
                  part, key);
        return;
    }
    // As for operations, the mark is set before the step is looked up.
    p->needs_solve = 1;
    RoutingStep* step = whatif_routing_step(p, key, occurrence);
    if (!step) {
        show_text("ERROR: #(92k) \n Cannot Reload Correct From-To ROUTING record\n for PART %s "
                  "and OPERATION %s. \n What-if Record will be Ignored.",
                  part, key);
        return;
    }
    // Both ends of a step are links to operation rows of the same part, so the new name is looked
    // up within p. The conditional yields the pointer member itself, which lets one assignment
    // serve either end.
    const bool from = std::strcmp(field, "FROM OP") == 0;
    if (from || std::strcmp(field, "TO OP") == 0) {
        if (OpAssignment* row = find_operation_row(value, p)) (from ? step->from : step->to) = row;
        return;
    }
    if (!set_number(*step, kRoutingNumbers, field, value))
        show_message("could not match field name in what if routing section ");
}

// Whether `part` may become a component row of `assembly` in place of `row`: not the assembly
// itself and no part that the assembly has another row for.
bool may_link_component(Part* assembly, const Component* row, Part* part) {
    if (part == assembly) return false;
    // The row being changed is left out of the search, so linking it again to the part it already
    // has is allowed. Rows are looked up by component name alone, so a second row for the same
    // part could not be told from the first.
    for (const Component* c = assembly->components; c; c = c->next)
        if (c != row && c->part == part) return false;
    return true;
}

void apply_component(const char* key, const char* component_name, const char* field,
                     const char* value, const char* whatif_name, int mode) {
    // Once a NAME change is in, the row carries the what-if part: that is how it is found again.
    if (mode == kApplyBaseValues && std::strcmp(field, "NAME") == 0) {
        // Example: a case renames component A to B. Switching in turns the row's part to B.
        // Switching out finds no row for A but one for B, so B is used for the lookups below and
        // the base value A is linked back. If the row for A is still there, the name stays A.
        Part* assembly = whatif_find_part(key);
        if (assembly && !find_component(component_name, assembly) &&
            find_component(whatif_name, assembly))
            component_name = whatif_name;
    }
    Part* component = whatif_find_part(component_name);
    if (!component) {
        show_text("ERROR: #(92n) \n Cannot Reload IBOM data\n for PART %s and COMPONENT %s. "
                  "COMPONENT PART cannot be found.",
                  key, component_name);
        return;
    }
    Part* assembly = whatif_find_part(key);
    if (!assembly) {
        show_text("ERROR: #(92o) \n Cannot Reload IBOM data\n for PART %s and COMPONENT %s. "
                  "ASSEMBLY PART cannot be found.",
                  key, component_name);
        return;
    }
    // The row is looked up with the name stored in the part record, not with the text of the item.
    Component* row = find_component(component->name, assembly);
    if (!row) {
        show_text("ERROR: #(92p) \n Cannot Reload IBOM data\n for PART %s and COMPONENT %s. "
                  "ASSEMBLY-COMPONENT Record cannot be found.",
                  key, component_name);
        return;
    }
    if (std::strcmp(field, "NAME") == 0) {
        Part* p = whatif_find_part(value);
        // An unknown part, the assembly itself or a part with another row leaves the link alone,
        // without a message.
        if (p && may_link_component(assembly, row, p)) row->part = p;
        return;
    }
    if (!set_number(*row, kComponentNumbers, field, value))
        show_message("could not match field name in what if IBOM section ");
}

void apply_time(const char* key, const char* label, const char* code, const char* value) {
    TimeField f = find_time_field(key, label, code);
    // A time field is either text or a number. Text is tried first, and a field that is neither
    // ends in the message below.
    if (char* text = time_field_text_value(f)) {
        copy_text(text, value, kNameSize);
        return;
    }
    float* number = time_field_number(f);
    if (!number) {
        show_message("could not match field name in what if time section ");
        return;
    }
    *number = real_of_text(value);
    GeneralData& g = Model.general;
    // LTOT1 and LTOT2 take over the matching MTOT value, so this has to follow the store above;
    // copied earlier, they would get the former value.
    if (f == TimeField::MTOT1) g.LTOT1 = g.MTOT1;
    if (f == TimeField::MTOT2) g.LTOT2 = g.MTOT2;
}

} // namespace

// Only kApplyWhatIfValues selects the what-if cells; any other mode writes base values. When two
// items set the same field, the later one decides.
void apply_whatif_changes(int mode) {
    if (!WhatIf.current_case) return;
    for (const WhatIfItem* it = WhatIf.current_case->items; it; it = it->next) {
        if (it->tag == kWhatIfHeaderTag) continue;
        // Names are cleaned in local copies, so the items of the case keep their recorded text.
        char key[kNameSize];
        copy_text(key, it->cells[0], kNameSize);
        name_clean(key);
        const int type = it->type;
        // The range test relies on the type constants lying between kWhatIfLabor and kWhatIfTime.
        // The switch below has no default, so a new type inside the range needs its own case
        // there.
        if (type < kWhatIfLabor || type > kWhatIfTime) {
            show_message("Internal Error #(xxx) \n In WHAT-IF record types/formats no match found "
                         "?? \n Please call VSI at (555) 555-0142\n");
            continue;
        }
        // Three-cell kinds hold key, field, base and what-if value in cells 0 to 3. The others
        // have a linked name in cell 1, which moves the field to 2, the base to 3 and the what-if
        // value to 4.
        const bool three = type == kWhatIfLabor || type == kWhatIfEquipment ||
                           type == kWhatIfPart || type == kWhatIfTime;
        char value[kNameSize];
        copy_text(value,
                  three ? it->cells[mode == kApplyWhatIfValues ? 3 : 2]
                        : it->cells[mode == kApplyWhatIfValues ? 4 : 3],
                  kNameSize);
        char field[kNameSize];
        copy_text(field, three ? it->cells[1] : it->cells[2], kNameSize);
        // A time label is passed on as recorded, because it is part of what find_time_field
        // searches by.
        if (type != kWhatIfTime) name_clean(field);
        char part[kNameSize];
        copy_text(part, it->part, kNameSize);
        name_clean(part);
        // A case's values pass the checks of the model readers before they reach the records.
        if (mode == kApplyWhatIfValues &&
            !whatif_value_accepted(type, key, field, it->cells[1], part, value))
            continue;

        switch (type) {
        case kWhatIfLabor:
            apply_labor(key, field, value);
            break;
        case kWhatIfEquipment:
            apply_equipment(key, field, value);
            break;
        case kWhatIfPart:
            apply_part(key, field, value);
            break;
        case kWhatIfOperation:
        case kWhatIfOperationAlias:
            apply_operation(key, field, value, part, it->occurrence);
            break;
        case kWhatIfRouting:
        case kWhatIfRoutingAlias:
            apply_routing(key, field, value, part, it->occurrence);
            break;
        case kWhatIfIbom:
            // Cell 4 is passed in both modes, as it is the name the row may carry when base values
            // are put back.
            apply_component(key, it->cells[1], field, value, it->cells[4], mode);
            break;
        case kWhatIfTime:
            // Time items carry the part code, such as MTOT1, in their part member.
            apply_time(key, field, part, value);
            break;
        }
    }
}

} // namespace zor
