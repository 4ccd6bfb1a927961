#include "core/files/part_rows.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/name_index.h"

namespace zor::reading {

namespace {

enum class Line { Record, Done, Skip, Fail };

// Text field i of the current record as a name: a slot is as large as a name field, so the copy
// is the whole slot, cut at the 19 characters a name holds.
void copy_field_name(char* out, int i) {
    static_assert(kTokenSlotSize == kNameSize);
    std::memcpy(out, token_field(i), kNameSize);
    out[kNameSize - 1] = '\0';
}

// Reads the next record of two names and the layout's numbers. Done at "DONE"; Fail at the end of
// the file (after its message) or when the user declined a short line where that stops.
Line read_record_line(const Part* part, const RecordTexts& texts, char* first, char* second,
                      float* numbers) {
    reader_read_record(2, texts.numbers);
    copy_field_name(first, 0);
    copy_field_name(second, 1);
    if (file_ended()) {
        show_formatted(texts.end_of_file, part->name, first, second);
        return Line::Fail;
    }
    if (reader_at_done()) return Line::Done;
    if (refuse_record_line(texts.refused_title, texts.section, first, second)) return Line::Skip;
    // All the slots: a copy of fixed size is a few moves, one of the layout's size a call.
    static_assert(sizeof Files.token_numbers == sizeof(float) * kTokenSlots);
    std::memcpy(numbers, Files.token_numbers, sizeof Files.token_numbers);
    if (line_short() && !ask_short_line(texts.short_title, texts.short_note, texts.short_format,
                                        part->name, first, second))
        return texts.declined == DeclinedShortLine::Stop ? Line::Fail : Line::Skip;
    return Line::Record;
}

// The row an operation record goes to; nullptr when the record is skipped, false on failure.
// `added`: the row is a new one, which has looked up its equipment group by `equipment`.
bool place_operation_row(Part* part, const OperationLayout& layout, char* op, char* equipment,
                         OpAssignment*& row, bool& added) {
    row = nullptr;
    added = false;
    for (;;) {
        // The names are fields of kNameSize bytes: their keys are built once for the look-up
        // and the add.
        const KeyedName op_name = field_name(op);
        const KeyedName equipment_name = field_name(equipment);
        OpAssignment* existing = find_operation_row_with_equipment(op_name, equipment_name, part);
        if (existing && layout.duplicate == DuplicateRow::Ask) {
            char text[kTextSize];
            std::snprintf(text, sizeof text, layout.duplicate_format, part->name, op, equipment);
            char asked_op[kNameSize];
            copy_name(asked_op, op);
            const int action =
                ask_duplicate_pair(layout.dialogs, layout.duplicate_section, text, op, equipment);
            // A refused operation name leaves the row that is there: the dialog comes back.
            if (action == kReaderUseNewName && !check_record_name("OPERATION", op))
                copy_name(op, asked_op);
            if (action == kReaderUseNewName) continue;
            if (action == kReaderOverwrite) row = existing;
            return action != kReaderStopReading;
        }
        if (existing) show_formatted(layout.duplicate_format, part->name, op, equipment);
        row = add_operation_row(op_name, equipment_name, part, kMarkBase, "");
        added = row != nullptr;
        return row != nullptr;
    }
}

// Links the row's equipment group by name; a group the user leaves out makes it none. A new
// row has looked its group up by the same name already: when it found one, that is the answer.
bool link_row_equipment(Part* part, const OperationLayout& layout, OpAssignment* row, bool added,
                        const char* op, char* equipment) {
    if (added && row->equipment) return true;
    EquipmentGroup* group = nullptr;
    Outcome outcome = resolve_missing(
        layout.link_section, layout.link_item, layout.link_associated_item, part->name, op,
        equipment, [](const char* name) { return find_equipment_group(name); },
        [](const char* name) { return add_equipment_group(name, " ", kMarkBase, ""); }, group,
        layout.dialogs);
    row->equipment = outcome == Outcome::Found ? group : Model.equipment_groups;
    return outcome == Outcome::Found || outcome == Outcome::Skip;
}

bool store_row_values(OpAssignment* row, const OperationLayout& layout, const char* op,
                      const float* numbers) {
    for (int i = 0; i < layout.value_count; ++i) {
        const RowValue& v = layout.values[i];
        float& field = row->*v.field;
        if (v.number < 0) {
            field = 0.0f;
            continue;
        }
        if (!take_value(field, numbers[v.number] * v.scale, v.rule, layout.value_section, op))
            return false;
    }
    return true;
}

// Reads records up to "DONE", handing each to `handle` (false: the reading fails).
template <class Handle>
int read_records(const Part* part, const RecordTexts& texts, Handle handle) {
    for (;;) {
        char first[kNameSize];
        char second[kNameSize];
        float numbers[kTokenSlots];
        switch (read_record_line(part, texts, first, second, numbers)) {
        case Line::Done:
            return 1;
        case Line::Fail:
            return 0;
        case Line::Skip:
            continue;
        case Line::Record:
            break;
        }
        if (!handle(first, second, numbers)) return 0;
    }
}

} // namespace

int read_operation_records(Part* part, const OperationLayout& layout) {
    return read_records(part, layout.record, [&](char* op, char* equipment, const float* numbers) {
        if (layout.empty_equipment_is_blank && !equipment[0]) copy_name(equipment, " ");
        if (layout.convert_name) layout.convert_name(op);
        OpAssignment* row = nullptr;
        bool added = false;
        if (!place_operation_row(part, layout, op, equipment, row, added)) return false;
        if (!row) return true;
        return link_row_equipment(part, layout, row, added, op, equipment) &&
               store_row_values(row, layout, op, numbers);
    });
}

int read_routing_records(Part* part, const RoutingLayout& layout) {
    return read_records(part, layout.record, [&](char* from, char* to, const float* numbers) {
        if (layout.convert_name) {
            layout.convert_name(from);
            layout.convert_name(to);
        }
        RoutingStep* step = nullptr;
        if (!place_routing_step(part, from, to, layout.texts, layout.dialogs, step)) return false;
        if (!step) return true;
        return take_value(step->pct_following, numbers[0] * layout.scale, layout.rule,
                          layout.value_section, from);
    });
}

} // namespace zor::reading
