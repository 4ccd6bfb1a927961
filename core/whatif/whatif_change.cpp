/*
 * Keeps the change list of the current what-if case in step with the edits made to it. An edit
 * arrives as five cells plus type, part and occurrence; its base value is read from the model, and
 * the result is a new record, an updated one, a removed one or no list change. The list is a chain
 * of groups, each a header followed by its changes, and the lookup, insert and remove code relies
 * on that order. Edits that need a range check enter through record_read_whatif_change, which
 * tests the value before handing over to record_whatif_change. The functions share
 * WhatIf.current_case and its list, and build several of their messages in message_buffer.
 */
#include "core/whatif/whatif_change.h"

#include "core/files/tokenizer.h"
#include "core/whatif/whatif_fields.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zor {

namespace {

constexpr char kNoRecordMemory[] =
    "INSUFFICIENT MEMORY: #(91a) \nInsufficient Memory to add WHATIF "
    "RECORD";
constexpr char kKeepQuestionTitle[] = " WHAT-IF ERROR";
constexpr char kKeepQuestion[] = "Should the WHAT-IF record continue to be included in the list?";

// One row per record type 0 to 5, with the field names and how each field is compared. Type 8 and
// the aliases 6 and 7 have no row, so whatif_field_table gives nullptr for them.
const WhatIfFieldTable kFieldTables[] = {
    {kWhatIfLabor,
     7,
     7,
     {{"NAME", kCompareName},
      {"NUMBER IN GROUP", kCompareInt},
      {"% TIME UNAVAILABLE", kCompareFloat},
      {"% OVERTIME", kCompareFloat},
      {"SET-UP TIME FACTOR", kCompareFloat},
      {"RUN TIME FACTOR", kCompareFloat},
      {"VARIABILITY FACTOR", kCompareFloat}}},
    {kWhatIfEquipment,
     9,
     9,
     {{"NAME", kCompareName},
      {"NUMBER IN GROUP", kCompareInt},
      {"MTTF", kCompareFloat},
      {"MTTR", kCompareFloat},
      {"% OVERTIME", kCompareFloat},
      {"LABOR", kCompareLaborLink},
      {"SET-UP TIME FACTOR", kCompareFloat},
      {"RUN TIME FACTOR", kCompareFloat},
      {"VARIABILITY FACTOR", kCompareFloat}}},
    {kWhatIfPart,
     6,
     6,
     {{"NAME", kCompareName},
      {"DEMAND", kCompareFloat},
      {"LOT SIZE", kCompareFloat},
      {"TRANSFER LOT SIZE", kCompareFloat},
      {"DEMAND FACTOR", kCompareFloat},
      {"VARIABILITY FACTOR", kCompareFloat}}},
    {kWhatIfOperation,
     7,
     7,
     {{"NAME", kCompareName},
      {"EQUIPMENT", kCompareEquipmentLink},
      {"% ASSIGNED", kCompareFloatDouble},
      {"EQUIP SET-UP TIME", kCompareFloat},
      {"EQUIP RUN TIME", kCompareFloat},
      {"LABOR SET-UP TIME", kCompareFloat},
      {"LABOR RUN TIME", kCompareFloat}}},
    {kWhatIfRouting,
     3,
     3,
     {{"FROM OP", kCompareOperationLink},
      {"TO OP", kCompareOperationLink},
      {"% FOLLOWING", kCompareFloatDouble}}},
    {kWhatIfIbom,
     3,
     2,
     {{"NAME", kComparePartLink}, {"UNITS PER ASSEMBLY", kCompareFloat}, {"SALV", kCompareFloat}}},
};

// These fields are compared as truncated integers, so "4.2" and "4.9" count as the same value
// here.
bool is_whole_field(int type, const char* field) {
    return (type == kWhatIfLabor || type == kWhatIfEquipment) && field &&
           std::strcmp(field, "NUMBER IN GROUP") == 0;
}

// Fields whose value is a record name or text and must not be compared as a number: two different
// names without digits would both read as 0 and look equal. For type 8 the caller passes the
// time-data key as `field`, which is why the last case lists keys.
bool is_name_field(int type, const char* field) {
    auto is = [field](const char* name) { return field && std::strcmp(field, name) == 0; };
    switch (type) {
    case kWhatIfEquipment:
        return is("LABOR");
    case kWhatIfOperation:
        return is("EQUIPMENT");
    case kWhatIfRouting:
        return is("TO OP");
    case kWhatIfIbom:
        return is("NAME");
    case kWhatIfTime:
        return is("OPERATION") || is("FLOW TIME") || is("DEMAND");
    default:
        return false;
    }
}

// Looks the field up in the table of its record kind and prints the member that the slot points
// to, as an integer or as a float. False means that the table has no such field; `out` is then
// untouched and the caller reports the unknown name.
template <class Record, std::size_t N>
bool number_text(const Record& record, const NumberSlot<Record> (&table)[N], const char* field,
                 char* out) {
    const NumberSlot<Record>* slot = find_number_slot(table, field);
    if (!slot) return false;
    if (slot->whole)
        whole_value_text(out, record.*(slot->whole));
    else
        real_value_text(out, record.*(slot->real));
    return true;
}

// A component row may have no part linked; it then shows as an empty name.
const char* part_name_of(const Component& c) {
    return c.part ? c.part->name : "";
}

// LABOR is a link to another record, so its value is that record's name; the other fields go
// through the number table.
bool equipment_field_text(const EquipmentGroup& g, const char* field, char* out) {
    if (std::strcmp(field, "LABOR") == 0) {
        copy_text(out, labor_name_of(g), kNameSize);
        return true;
    }
    return number_text(g, kEquipmentNumbers, field, out);
}

bool operation_field_text(const OpAssignment& row, const char* field, char* out) {
    if (std::strcmp(field, "EQUIPMENT") == 0) {
        copy_text(out, equipment_name_of(row), kNameSize);
        return true;
    }
    return number_text(row, kOperationNumbers, field, out);
}

// Both ends of a step are links to operation rows and are shown by name; what remains must be a
// number field.
bool routing_field_text(const RoutingStep& step, const char* field, char* out) {
    if (std::strcmp(field, "FROM OP") == 0) {
        copy_text(out, row_name_of(step.from), kNameSize);
        return true;
    }
    if (std::strcmp(field, "TO OP") == 0) {
        copy_text(out, row_name_of(step.to), kNameSize);
        return true;
    }
    return number_text(step, kRoutingNumbers, field, out);
}

bool component_field_text(const Component& c, const char* field, char* out) {
    if (std::strcmp(field, "NAME") == 0) {
        copy_text(out, part_name_of(c), kNameSize);
        return true;
    }
    return number_text(c, kComponentNumbers, field, out);
}

// A time field holds either text or a number. Key, label and code together pick the field; false
// means that they matched neither kind.
bool time_field_text(const char* key, const char* label, const char* code, char* out) {
    TimeField f = find_time_field(key, label, code);
    if (const char* text = time_field_text_value(f)) {
        copy_text(out, text, kNameSize);
        return true;
    }
    if (const float* value = time_field_number(f)) {
        real_value_text(out, *value);
        return true;
    }
    return false;
}

// The message of a missing record, then the question whether to keep the change anyway.
int ask_keep_missing(const char* message, const char* second_line) {
    show_message(message);
    return ask_yes_no(kKeepQuestionTitle, second_line, kKeepQuestion) == 1 ? 1 : 0;
}

void show_text(const char* format, const char* a, const char* b) {
    std::snprintf(message_buffer, kMessageBufferSize, format, a, b);
    show_message(message_buffer);
}

// `format` takes one or two texts (a second argument that the format does not use is ignored).
int ask_keep_text(const char* format, const char* a, const char* b, const char* second_line) {
    char text[kMessageBufferSize];
    std::snprintf(text, sizeof text, format, a, b);
    return ask_keep_missing(text, second_line);
}

// The kNoField texts are for a record that was found but has no field of the given name, unlike
// the #(110) messages, where the record itself is missing.
constexpr char kNoFieldLabor[] = "MAJOR ERROR: #(111a)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                 "555-0142\n Reading BaseCase Data, could not match labor field "
                                 "names";
constexpr char kNoFieldEquipment[] = "MAJOR ERROR: #(111b)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                     "555-0142\n Reading BaseCase Data, could not match equipment "
                                     "field names ";
constexpr char kNoFieldPart[] = "MAJOR ERROR: #(111c)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                "555-0142\n Reading BASECASE Data, could not match part field "
                                "names";
constexpr char kNoFieldOperation[] = "MAJOR ERROR: #(111h)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                     "555-0142\n Reading BaseCase Data, could not match "
                                     "operations assignment field names";
constexpr char kNoFieldRouting[] = "MAJOR ERROR: #(111m)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                   "555-0142\n Reading BaseCase Data, could not match part "
                                   "routing field names";
constexpr char kNoFieldIbom[] = "MAJOR ERROR: #(111p)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                "555-0142\n Reading BaseCase Data, could not find match ibom "
                                "field names ";
constexpr char kNoFieldTime[] = "MAJOR ERROR: #(111q)\n CONTACT VORTANEX SYSTEMS, INC (555) "
                                "555-0142\n Reading BaseCase Data, could not match Time field "
                                "name ";

// Returns 0 so that a case of fetch_base_case_value can report and fail in one statement.
int unknown_field(const char* message) {
    show_message(message);
    return 0;
}

// The record before `item` in the current list (nullptr when it is the first).
WhatIfItem* item_before(WhatIfItem* item) {
    // The item must be in the current list. For one that is not, the walk runs to the end and
    // gives the last record, and unlink_item would then change that record's link.
    WhatIfItem* prev = nullptr;
    for (WhatIfItem* it = WhatIf.current_case->items; it && it != item; it = it->next)
        prev = it;
    return prev;
}

// Takes the record out without freeing it; the caller owns it afterwards. There must be a current
// case.
void unlink_item(WhatIfItem* item) {
    WhatIfItem* prev = item_before(item);
    if (prev)
        prev->next = item->next;
    else if (WhatIf.current_case->items == item)
        WhatIf.current_case->items = item->next;
    item->next = nullptr;
}

// A change that went back to its base value goes, and its header with it when the group is
// empty now.
void remove_change(WhatIfItem* item) {
    // Both neighbours are read before the unlink, which clears item->next, and before the free.
    WhatIfItem* prev = item_before(item);
    WhatIfItem* after = item->next;
    unlink_item(item);
    std::free(item);
    // The group is empty when its header is followed directly by another header or by the end of
    // the list. In H a H b, removing a leaves two headers side by side, so the first goes too; in
    // H a c, the change c follows and the header stays.
    if (prev && prev->tag == kWhatIfHeaderTag && (!after || after->tag == kWhatIfHeaderTag)) {
        unlink_item(prev);
        std::free(prev);
    }
}

// Leaves `next` alone, because new_whatif_item has already linked the record into the list. The
// tag 0 marks it as a change.
void fill_item(WhatIfItem* item, char (&cells)[5][kNameSize], int type, const char* part,
               int occurrence) {
    for (int i = 0; i < 5; ++i)
        copy_text(item->cells[i], cells[i], kNameSize);
    item->type = type;
    copy_text(item->part, part, kNameSize);
    item->occurrence = occurrence;
    item->tag = 0;
}

void fill_header(WhatIfItem* header, int type, const char* part) {
    // Widths of the '=' rulers per cell. The 19-wide one stands over the field name, which is the
    // third cell for types 3 to 5 and the second for the others; width 0 leaves the fifth cell
    // empty. Each width must stay below kNameSize so that a terminating zero remains.
    static constexpr int kPartRulers[5] = {10, 10, 19, 10, 10};
    static constexpr int kRulers[5] = {10, 19, 10, 10, 0};
    const int* widths = is_part_group_type(type) ? kPartRulers : kRulers;
    for (int i = 0; i < 5; ++i) {
        std::memset(header->cells[i], 0, kNameSize);
        std::memset(header->cells[i], '=', static_cast<std::size_t>(widths[i]));
    }
    header->type = type;
    // For types 3 to 5 this text is what ties the header to its part or assembly;
    // find_whatif_change compares it to find the group.
    copy_text(header->part, part, kNameSize);
    header->occurrence = 0;
    header->tag = kWhatIfHeaderTag;
}

} // namespace

// Decides the cell layout: for these types the field name, base value and what-if value are in
// cells 1, 2 and 3, for the others in cells 2, 3 and 4. Code that reads or writes a change must
// ask this first.
bool is_three_cell_type(int type) {
    return type == kWhatIfLabor || type == kWhatIfEquipment || type == kWhatIfPart ||
           type == kWhatIfTime;
}

// These types have one group per part or assembly; the other types have a single group per type in
// the whole list.
bool is_part_group_type(int type) {
    return type == kWhatIfOperation || type == kWhatIfRouting || type == kWhatIfIbom;
}

// Exact comparison, where case and blanks count, with nullptr read as an empty text. Names that
// may differ in padding go through same_record_name instead.
bool same_cell_text(const char* a, const char* b) {
    return std::strncmp(a ? a : "", b ? b : "", kNameSize) == 0;
}

// Strips blanks at both ends, not tabs; a text of blanks alone becomes empty.
std::string trimmed_name(const char* text) {
    std::string s = text ? text : "";
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool same_record_name(const char* a, const char* b) {
    return trimmed_name(a) == trimmed_name(b);
}

// Text that does not start with a number reads as 0, and anything after the number is ignored.
float real_of_text(const char* text) {
    return static_cast<float>(std::strtod(text ? text : "", nullptr));
}

int whole_of_text(const char* text) {
    // Cuts towards zero: "3.9" gives 3 and "-1.5" gives -1.
    const double v = std::trunc(std::strtod(text ? text : "", nullptr));
    // Converting a double outside the int range is undefined, so it is tested first. The negated
    // form also catches NaN, for which both comparisons are false; all such texts give the lowest
    // int.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) return static_cast<int>(0x80000000u);
    return static_cast<int>(v);
}

// Compares the bits, so 0.0 and -0.0 differ, while a NaN equals itself when its bits are the same.
bool same_float(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// "%f" as the change records always held it, unless its text loses the value (tiny values, and
// huge ones beyond the cell): then the shortest text that gives the same float32 back.
void real_value_text(char* out, float value) {
    // Room for the longest "%f" of a float32: a sign, 39 digits, the point and six decimals, 47
    // characters.
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    if (std::strlen(text) >= static_cast<std::size_t>(kNameSize) ||
        !same_float(real_of_text(text), value)) {
        // Nine significant digits are enough to give back any finite float32, so the loop ends
        // with a faithful text. For 1e-7 "%f" gives "0.000000", which reads back as 0; one digit
        // gives "1e-07" and the loop stops there. One third fails as "0.333333" and needs eight
        // digits, "0.33333334".
        for (int digits = 1; digits <= 9; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            if (same_float(real_of_text(text), value)) break;
        }
    }
    copy_text(out, text, kNameSize);
}

void whole_value_text(char* out, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    copy_text(out, text, kNameSize);
}

const WhatIfFieldTable* whatif_field_table(int type) {
    for (const WhatIfFieldTable& t : kFieldTables)
        if (t.type == type) return &t;
    return nullptr;
}

bool whatif_values_equal(int type, const char* field, const char* a, const char* b) {
    // Names are compared without their outer blanks, so "PRESS " and "PRESS" are equal. For type
    // 8, `field` must be the time-data key and not the label.
    if (is_name_field(type, field)) return same_record_name(a, b);
    // Equal only when the record would receive the same value from either text.
    if (is_whole_field(type, field)) return whole_of_text(a) == whole_of_text(b);
    return same_float(real_of_text(a), real_of_text(b));
}

Part* whatif_find_part(const char* name) {
    // Cuts the name to the length of a name field before the search, as the cells of a change are
    // cut.
    char text[kNameSize];
    copy_text(text, name, kNameSize);
    Part* part = find_part(text);
    // An empty name gives the list head, which is no part a change can name.
    return part == Model.parts ? nullptr : part;
}

OpAssignment* whatif_operation_row(Part* part, const char* op, int occurrence) {
    // `occurrence` counts from 0, starting at the row that find_operation_row gives.
    OpAssignment* row = find_operation_row(op, part);
    for (int i = 0; row && i < occurrence; ++i)
        row = row->next;
    // Walking on by `occurrence` can pass the last row of this operation and land on the next
    // one's, so the name is checked again. With two rows for the operation, occurrence 1 gives the
    // second, while occurrence 2 reaches another operation or the end and gives nullptr.
    if (!row || compare_names(row->name, op) != 0) return nullptr;
    return row;
}

// Works like whatif_operation_row, but a step names its from-operation through a link, so the name
// comparison goes through row_name_of.
RoutingStep* whatif_routing_step(Part* part, const char* from_op, int occurrence) {
    RoutingStep* step = find_routing_from(from_op, part);
    for (int i = 0; step && i < occurrence; ++i)
        step = step->next;
    if (!step || compare_names(row_name_of(step->from), from_op) != 0) return nullptr;
    return step;
}

// Writes the base value into c2 for types 0, 1, 2 and 8 and into c3 for the others, where c2 holds
// the field name; that buffer needs kNameSize bytes. Returns 1 when the value was read or when the
// user keeps a change whose record is missing, else 0. In the kept case the base cell is not
// written.
int fetch_base_case_value(const char* c0, const char* c1, char* c2, char* c3, const char* c4,
                          int type, const char* part, int occurrence) {
    (void)c4;
    c0 = c0 ? c0 : "";
    c1 = c1 ? c1 : "";
    part = part ? part : "";
    const char* field = is_three_cell_type(type) ? c1 : c2 ? c2 : "";
    switch (type) {
    case kWhatIfLabor: {
        LaborGroup* g = find_labor_group(c0);
        if (!g)
            return ask_keep_text("ERROR: #(110a) \n Cannot FIND LABOR data for %s in BASECASE. \n "
                                 "Record cannot be found, WHAT-IF VALUE IGNORED.",
                                 c0, "", "A matching Labor group was not found");
        if (!number_text(*g, kLaborNumbers, c1, c2)) return unknown_field(kNoFieldLabor);
        return 1;
    }
    case kWhatIfEquipment: {
        EquipmentGroup* g = find_equipment_group(c0);
        if (!g)
            return ask_keep_text("ERROR: #(110b) \n Cannot Find EQUIPMENT data for %s in "
                                 "BASECASE. \n Record cannot be found, WHAT_IF record ignored",
                                 c0, "", "A matching Equipment group was not found");
        if (!equipment_field_text(*g, c1, c2)) return unknown_field(kNoFieldEquipment);
        return 1;
    }
    case kWhatIfPart: {
        Part* p = whatif_find_part(c0);
        if (!p)
            return ask_keep_text("ERROR: #(110c) \n Cannot Find PART data for %s in BASECASE. \n "
                                 "Record cannot be found, WHATIF record ignored.",
                                 c0, "", "A matching Part name was not found");
        if (!number_text(*p, kPartNumbers, c1, c2)) return unknown_field(kNoFieldPart);
        return 1;
    }
    case kWhatIfOperation:
    case kWhatIfOperationAlias: {
        Part* p = whatif_find_part(part);
        if (!p)
            return ask_keep_text("ERROR: #(110d) \n Cannot Find OPERATION ASSIGNMENT data\n for "
                                 "PART %s and OPERATION %s. PART Record cannot be found in "
                                 "BASECASE\n WHAT-IF record ignored.",
                                 part, c0, "A matching Part name was not found");
        OpAssignment* row = whatif_operation_row(p, c0, occurrence);
        // A missing part leads to the question whether to keep the change, but a missing row
        // within a known part is refused outright, with a message and 0. Routing steps are treated
        // the same way.
        if (!row) {
            show_text("ERROR: #(110e) \n Cannot Find Correct OPERATION ASSIGNMENT data\n for PART "
                      "%s and OPERATION %s in BASECASE model \n What-if Record will be Ignored.",
                      part, c0);
            return 0;
        }
        if (!operation_field_text(*row, field, c3)) return unknown_field(kNoFieldOperation);
        return 1;
    }
    case kWhatIfRouting:
    case kWhatIfRoutingAlias: {
        Part* p = whatif_find_part(part);
        if (!p)
            return ask_keep_text("ERROR: #(110i) \n Cannot Find OPERATION ROUTNG data\n for PART "
                                 "%s and OPERATION %s. \n PART Record cannot be found, WHAT-IF "
                                 "record ignored.",
                                 part, c0, "A matching Part name was not found");
        RoutingStep* step = whatif_routing_step(p, c0, occurrence);
        if (!step) {
            show_text("ERROR: #(110j) \n Cannot FIND Correct OPERATION ROUTING data\n for PART %s "
                      "and OPERATION %s in BASECASE model.\n What-if Record will be Ignored.",
                      part, c0);
            return 0;
        }
        if (!routing_field_text(*step, field, c3)) return unknown_field(kNoFieldRouting);
        return 1;
    }
    case kWhatIfIbom: {
        // The assembly comes from c0 and the component from c1; `part` is not used for this type.
        // Both parts must exist before the row that joins them can be searched, and each of the
        // three failures has its own message.
        Part* component = whatif_find_part(c1);
        if (!component)
            return ask_keep_text("ERROR: #(110n) \n Cannot FIND IBOM data\n for PART %s and "
                                 "COMPONENT %s in BASECASE model.\n COMPONENT PART cannot be "
                                 "found, WHAT-IF record ignored.",
                                 c0, c1, "A matching Part name was not found");
        Part* assembly = whatif_find_part(c0);
        if (!assembly)
            return ask_keep_text("ERROR: #(110o) \n Cannot Find IBOM data\n for PART %s and "
                                 "COMPONENT %s in BASECASE model\n ASSEMBLY PART cannot be found, "
                                 "WHAT-IF record Ignored.",
                                 c0, c1, "A matching Component name was not found");
        Component* row = find_component(component->name, assembly);
        if (!row)
            return ask_keep_text("ERROR: #(110p) \n Cannot Find IBOM data\n for PART %s and "
                                 "COMPONENT %sin BASECASE model.\n ASSEMBLY-COMPONENT Record "
                                 "cannot be found, WHAT-IF record Ignored.",
                                 c0, c1, "A matching IBOM record name was not found");
        if (!component_field_text(*row, field, c3)) return unknown_field(kNoFieldIbom);
        return 1;
    }
    case kWhatIfTime:
        // For this type `part` carries the code that, with key and label, selects the time field.
        if (!time_field_text(c0, c1, part, c2)) return unknown_field(kNoFieldTime);
        return 1;
    default:
        std::snprintf(message_buffer, kMessageBufferSize,
                      "MAJOR ERROR: #(111r)\n CONTACT VORTANEX SYSTEMS, INC (555) 555-0142\n "
                      "Reading BaseCase Data, could not match any data type\n %d %s %s ",
                      type, c0 ? c0 : "", c1 ? c1 : "");
        show_message(message_buffer);
        return 0;
    }
}

namespace {

// A number that float32 cannot hold is no value of any field.
bool number_of(const char* text, float& out) {
    const double v = std::strtod(text ? text : "", nullptr);
    // strtod accepts "inf" and "nan", and a value such as 1e39 fits a double but not a float32,
    // whose limit is about 3.4e38. They are refused before the cast.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(v);
    return true;
}

// Tests a value against the rule of its field without changing the model.
template <class Record, std::size_t N>
bool number_accepted(const NumberSlot<Record> (&table)[N], const char* field, const char* value) {
    const NumberSlot<Record>* slot = find_number_slot(table, field);
    // A field without a number slot, such as a link to another record, has no range to test and
    // passes.
    if (!slot) return true;
    float v = 0;
    if (!number_of(value, v)) return false;
    if (slot->whole) {
        const int count = reader_truncate(v);
        // A whole-number field takes a positive count or exactly -1; 0 and the other negative
        // values are refused.
        return count > 0 || count == -1;
    }
    if (!slot->rule) return true;
    // Some rules also depend on a variability held in the model's general data; slots that name
    // none pass 0.
    const float variability = slot->variability ? Model.general.*(slot->variability) : 0.0f;
    return reading::value_accepted(*slot->rule, v, variability);
}

bool time_value_accepted(const char* key, const char* label, const char* code, const char* value) {
    const TimeField f = find_time_field(key, label, code);
    // Fields that hold text, and names that match no time field, pass here. An unknown name is
    // reported later by fetch_base_case_value.
    if (!time_field_number(f)) return true;
    float v = 0;
    if (!number_of(value, v)) return false;
    switch (f) {
    case TimeField::utilization_limit:
        return reading::value_accepted(reading::kUtilizationRule, v);
    case TimeField::arrival_variability:
    case TimeField::labor_variability:
    case TimeField::equipment_variability:
        return reading::value_accepted(reading::kVariabilityRule, v);
    default: // MTOT1, MTOT2, LTOT1, LTOT2
        return reading::value_accepted(reading::kTimeFactorRule, v);
    }
}

// Sends the value to the number table of its type. `key` and `part` matter for type 8 alone, where
// they help to pick the field.
bool value_in_range(int type, const char* key, const char* field, const char* part,
                    const char* value) {
    switch (type) {
    case kWhatIfLabor:
        return number_accepted(kLaborNumbers, field, value);
    case kWhatIfEquipment:
        return number_accepted(kEquipmentNumbers, field, value);
    case kWhatIfPart:
        return number_accepted(kPartNumbers, field, value);
    case kWhatIfOperation:
    case kWhatIfOperationAlias:
        return number_accepted(kOperationNumbers, field, value);
    case kWhatIfRouting:
    case kWhatIfRoutingAlias:
        return number_accepted(kRoutingNumbers, field, value);
    case kWhatIfIbom:
        return number_accepted(kComponentNumbers, field, value);
    case kWhatIfTime:
        return time_value_accepted(key, field, part, value);
    default:
        // An unknown type passes the range test; fetch_base_case_value then shows its message and
        // stops the change.
        return true;
    }
}

// The record a change names, as its message shows it.
std::string record_of_change(int type, const char* key, const char* field, const char* second,
                             const char* part) {
    auto text = [](const char* t) { return std::string(t ? t : ""); };
    switch (type) {
    case kWhatIfLabor:
        return "LABOR " + text(key);
    case kWhatIfEquipment:
        return "EQUIPMENT " + text(key);
    case kWhatIfPart:
        return "PART " + text(key);
    case kWhatIfOperation:
    case kWhatIfOperationAlias:
        return "PART " + text(part) + " OPERATION " + text(key);
    case kWhatIfRouting:
    case kWhatIfRoutingAlias:
        return "PART " + text(part) + " ROUTING FROM " + text(key);
    case kWhatIfIbom:
        return "ASSEMBLY " + text(key) + " COMPONENT " + text(second);
    default:
        return "TIME DATA " + text(key) + " " + text(field);
    }
}

} // namespace

// An accepted value returns true without a message; a refused one is reported with case, record
// and field, and the caller must drop the change. The list is not touched either way.
bool whatif_value_accepted(int type, const char* key, const char* field, const char* second,
                           const char* part, const char* value) {
    if (value_in_range(type, key, field, part, value)) return true;
    char case_name[kNameSize] = {};
    // In the base case there is no current case, and the name in the message stays empty.
    if (WhatIf.current_case) copy_text(case_name, WhatIf.current_case->name, kNameSize);
    char value_text[kNameSize];
    copy_text(value_text, value, kNameSize);
    // Kept in a local so that the text behind c_str() lives until the message has been formatted.
    const std::string record = record_of_change(type, key, field, second, part);
    std::snprintf(message_buffer, kMessageBufferSize,
                  "WHAT-IF ERROR: \n Case %s, %s: \n %s %s is out of range. \n This change is "
                  "ignored.",
                  case_name, record.c_str(),
                  type == kWhatIfTime ? "VALUE"
                  : field             ? field
                                      : "",
                  value_text);
    show_message(message_buffer);
    return false;
}

// The range test comes first, so a refused value leads to no base-value lookup, no question about
// a missing record and no list change.
void record_read_whatif_change(const char* c0, const char* c1, const char* c2, const char* c3,
                               const char* c4, int type, const char* part, int occurrence) {
    const bool three = is_three_cell_type(type);
    char cells[5][kNameSize];
    const char* given[5] = {c0, c1, c2, c3, c4};
    // The test sees the texts cut to cell size, which is the form record_whatif_change works with.
    for (int i = 0; i < 5; ++i)
        copy_text(cells[i], given[i], kNameSize);
    if (!whatif_value_accepted(type, cells[0], three ? cells[1] : cells[2], cells[1], part,
                               three ? cells[3] : cells[4]))
        return;
    record_whatif_change(c0, c1, c2, c3, c4, type, part, occurrence);
}

// Links a zero-filled record into the current list, behind `after` or at the end when `after` is
// nullptr. It is in the list before it has any content, so the caller must fill it at once, or
// unlink and free it. Gives nullptr without a current case or when memory is short.
WhatIfItem* new_whatif_item(WhatIfItem* after) {
    if (!WhatIf.current_case) return nullptr;
    if (!memory_ok_msg(kNoRecordMemory)) return nullptr;
    WhatIfItem* item = allocate_whatif_item();
    if (!item) return nullptr;
    if (after) {
        item->next = after->next;
        after->next = item;
        return item;
    }
    // Walks the links rather than the records, so an empty list needs no special case: the first
    // link is the list head itself.
    WhatIfItem** link = &WhatIf.current_case->items;
    while (*link)
        link = &(*link)->next;
    *link = item;
    return item;
}

// When `found` is set, `item` is the matching change. Otherwise it is the last record of the
// group, which is where a new change belongs: in H a b H x, a search for c in the first group ends
// with b, and c goes in after b. Without a group there is no such place and `group_exists` stays
// false.
WhatIfLookup find_whatif_change(int type, const char* c0, const char* c1, const char* c2,
                                const char* part, int occurrence) {
    WhatIfLookup look;
    if (!WhatIf.current_case) return look;
    for (WhatIfItem* it = WhatIf.current_case->items; it; it = it->next) {
        if (it->type != type) continue;
        if (is_part_group_type(type) && !same_cell_text(it->part, part)) continue;
        look.group_exists = true;
        look.item = it;
        // A header proves that the group exists and can be the insert position, but its rulers
        // must not be compared as a change.
        if (it->tag == kWhatIfHeaderTag) continue;
        bool match = false;
        switch (type) {
        case kWhatIfIbom:
            match = same_cell_text(it->cells[0], c0) && same_cell_text(it->cells[1], c1) &&
                    same_cell_text(it->cells[2], c2) && it->occurrence == occurrence;
            break;
        case kWhatIfOperation:
        case kWhatIfRouting:
            // the equipment group or to-operation in cells[1] is itself a changeable value
            match = same_cell_text(it->cells[0], c0) && same_cell_text(it->cells[2], c2) &&
                    it->occurrence == occurrence;
            break;
        case kWhatIfTime:
            // FACILITY entries are told apart by the code in `part`, the other time entries by
            // their label.
            match = same_cell_text(it->cells[0], c0) &&
                    (same_cell_text(c0, "FACILITY") ? same_cell_text(it->part, part)
                                                    : same_cell_text(it->cells[1], c1));
            break;
        default:
            // Types 0, 1 and 2: record name and field name identify the change.
            match = same_cell_text(it->cells[0], c0) && same_cell_text(it->cells[1], c1);
            break;
        }
        if (match) {
            look.found = true;
            return look;
        }
    }
    return look;
}

// Records one edit in the current case, so that a field has at most one change record. Does
// nothing in the base case.
void record_whatif_change(const char* c0, const char* c1, const char* c2, const char* c3,
                          const char* c4, int type, const char* part, int occurrence) {
    if (!WhatIf.current_case) return;
    // Working copies, because the fetch writes the base value into cells[2] or cells[3] and the
    // arguments are const. A base value passed by the caller is thus replaced by the one in the
    // model.
    char cells[5][kNameSize];
    const char* given[5] = {c0, c1, c2, c3, c4};
    for (int i = 0; i < 5; ++i)
        copy_text(cells[i], given[i], kNameSize);
    char part_code[kNameSize];
    copy_text(part_code, part, kNameSize);

    // Anything but 1 means that the record or field was not found and the change was not kept; the
    // list and the unsaved mark stay as they were.
    if (fetch_base_case_value(cells[0], cells[1], cells[2], cells[3], cells[4], type, part_code,
                              occurrence) != 1)
        return;
    WhatIf.whatif_unsaved = 1;

    // The fetch also serves the aliases 6 and 7, but no list record is made for them, so they stop
    // here.
    if ((type < kWhatIfLabor || type > kWhatIfIbom) && type != kWhatIfTime) {
        show_message("Internal Error #(xx) \n In WHAT-IF record types no match found ?? \n "
                     "Please call VSI at (555) 555-0142\n");
        return;
    }
    const bool three = is_three_cell_type(type);
    // For type 8 the key goes in as the field, because is_name_field tells text entries from
    // numbers by their key.
    const char* field = type == kWhatIfTime ? cells[0] : three ? cells[1] : cells[2];
    const char* base = three ? cells[2] : cells[3];
    const char* value = three ? cells[3] : cells[4];
    // The value equals the one just read, so there is nothing to add or update.
    if (whatif_values_equal(type, field, base, value)) return;

    WhatIfLookup look =
        find_whatif_change(type, cells[0], cells[1], cells[2], part_code, occurrence);
    if (look.found) {
        WhatIfItem* change = look.item;
        // An existing change is measured against the base value stored in it, not the one just
        // read. Say 10 is stored, the record says 12 and the model also reads 12: entering 15
        // turns the 12 into 15 and keeps the 10, while entering 10 removes the record, because the
        // field is back at its base.
        char* stored_base = three ? change->cells[2] : change->cells[3];
        if (whatif_values_equal(type, field, value, stored_base)) {
            remove_change(change);
            return;
        }
        // A change may have been stored without a base value, for example when the user kept it
        // although its record was missing; the value just read fills the gap.
        if (!stored_base[0]) copy_text(stored_base, base, kNameSize);
        copy_text(three ? change->cells[3] : change->cells[4], value, kNameSize);
        return;
    }

    // The last record of the group when there is one; a new group replaces it with its header
    // below.
    WhatIfItem* after = look.item;
    WhatIfItem* header = nullptr;
    if (!look.group_exists) {
        // A new group starts at the end of the list, so it cannot split an existing one.
        header = new_whatif_item(nullptr);
        if (!header) {
            show_message(kNoRecordMemory);
            return;
        }
        fill_header(header, type, part_code);
        after = header;
    }
    WhatIfItem* change = new_whatif_item(after);
    if (!change) {
        // Without its change the new header would be an empty group, so it is taken out and freed.
        // A header that was there before is left alone.
        if (header) {
            unlink_item(header);
            std::free(header);
        }
        show_message(kNoRecordMemory);
        return;
    }
    fill_item(change, cells, type, part_code, occurrence);
}

} // namespace zor
