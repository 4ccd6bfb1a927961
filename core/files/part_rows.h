// The operation and routing records of one part, as the own text layout and the Korvanis II
// layout both hold them: one record per line up to "DONE", each placed among the part's rows or
// steps and linked by name. The layouts differ only in their texts, their number columns and
// conversions, which each gives in a table.
#pragma once

#include "core/files/reader_checks.h"
#include "core/model/model.h"

namespace zor::reading {

// What a layout does when the user declines to go on with a line short of data.
enum class DeclinedShortLine { SkipLine, Stop };

// The texts of one kind of record.
struct RecordTexts {
    int numbers;              // number columns after the two names
    const char* end_of_file;  // message: part, first name, second name
    const char* short_title;  // the short-line question: title,
    const char* short_format; // message (part, first name, second name)
    const char* short_note;   // and second message
    DeclinedShortLine declined;
    const char* refused_title; // of a line that no record may come from (a record named DONE)
    const char* section;       // the section named in that message
};

// How an operation record is treated whose operation and equipment a row of the part has.
enum class DuplicateRow {
    WarnAndAdd, // a message, then a further row all the same
    Ask,        // the duplicate dialog: skip, new names or overwrite the row
};

// One field of an operation row: number `number` of the record times `scale`, checked by
// `rule`; number -1 sets the field to 0 without a check (a value the layout does not carry).
struct RowValue {
    float OpAssignment::*field;
    int number;
    float scale;
    ValueRule rule;
};

constexpr int kMaxRowValues = 5;

struct OperationLayout {
    RecordTexts record;
    void (*convert_name)(char* name); // applied to the operation name, or none
    bool empty_equipment_is_blank;    // an empty equipment field names the blank group " "
    DuplicateRow duplicate;
    const char* duplicate_format; // WarnAndAdd: the message; Ask: the dialog's record text
    const char* duplicate_section;
    // The missing-equipment dialog: section, item and associated item.
    const char* link_section;
    const char* link_item;
    const char* link_associated_item;
    const char* value_section;
    RowValue values[kMaxRowValues];
    int value_count;
    NameDialogs dialogs;
};

struct RoutingLayout {
    RecordTexts record;
    void (*convert_name)(char* name); // applied to both operation names, or none
    RoutingTexts texts;
    float scale; // of the proportion column
    const char* value_section;
    ValueRule rule;
    NameDialogs dialogs;
};

// One part's operation or routing records up to their "DONE" from Files.input_file; 1 ok, 0
// failure (the message has been shown) or Stop Reading.
int read_operation_records(Part* part, const OperationLayout& layout);
int read_routing_records(Part* part, const RoutingLayout& layout);

} // namespace zor::reading
