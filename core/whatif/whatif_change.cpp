#include "core/whatif/whatif_change.h"

#include "core/whatif/whatif_fields.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zor {

namespace {

constexpr double kSameValue = 1e-6;

constexpr char kNoRecordMemory[] =
    "INSUFFICIENT MEMORY: #(91a) \nInsufficient Memory to add WHATIF "
    "RECORD";
constexpr char kKeepQuestionTitle[] = " WHAT-IF ERROR";
constexpr char kKeepQuestion[] = "Should the WHAT-IF record continue to be included in the list?";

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

bool is_three_cell_type(int type) {
    return type == kWhatIfLabor || type == kWhatIfEquipment || type == kWhatIfPart ||
           type == kWhatIfTime;
}

bool is_part_group_type(int type) {
    return type == kWhatIfOperation || type == kWhatIfRouting || type == kWhatIfIbom;
}

bool same_text(const char* a, const char* b) {
    return std::strncmp(a ? a : "", b ? b : "", kNameSize) == 0;
}

// A name compared without its surrounding blanks: the none-record's name " " and an empty text
// (what a text file gives back for it) are the same name.
std::string trimmed(const char* text) {
    std::string s = text ? text : "";
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool same_name(const char* a, const char* b) {
    return trimmed(a) == trimmed(b);
}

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

void format_real(char* out, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    copy_text(out, text, kNameSize);
}

void format_whole(char* out, int value) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    copy_text(out, text, kNameSize);
}

template <class Record, std::size_t N>
bool number_text(const Record& record, const NumberSlot<Record> (&table)[N], const char* field,
                 char* out) {
    const NumberSlot<Record>* slot = find_number_slot(table, field);
    if (!slot) return false;
    if (slot->whole)
        format_whole(out, record.*(slot->whole));
    else
        format_real(out, record.*(slot->real));
    return true;
}

const char* labor_name_of(const EquipmentGroup& g) {
    return g.labor ? g.labor->name : " ";
}
const char* equipment_name_of(const OpAssignment& row) {
    return row.equipment ? row.equipment->name : " ";
}
const char* row_name_of(const OpAssignment* row) {
    return row ? row->name : "";
}
const char* part_name_of(const Component& c) {
    return c.part ? c.part->name : "";
}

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

bool time_field_text(const char* key, const char* label, const char* code, char* out) {
    TimeField f = find_time_field(key, label, code);
    if (const char* text = time_field_text_value(f)) {
        copy_text(out, text, kNameSize);
        return true;
    }
    if (const float* value = time_field_number(f)) {
        format_real(out, *value);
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

int unknown_field(const char* message) {
    show_message(message);
    return 0;
}

// The record before `item` in the current list (nullptr when it is the first).
WhatIfItem* item_before(WhatIfItem* item) {
    WhatIfItem* prev = nullptr;
    for (WhatIfItem* it = WhatIf.current_case->items; it && it != item; it = it->next)
        prev = it;
    return prev;
}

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
    WhatIfItem* prev = item_before(item);
    WhatIfItem* after = item->next;
    unlink_item(item);
    std::free(item);
    if (prev && prev->tag == kWhatIfHeaderTag && (!after || after->tag == kWhatIfHeaderTag)) {
        unlink_item(prev);
        std::free(prev);
    }
}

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
    static constexpr int kPartRulers[5] = {10, 10, 19, 10, 10};
    static constexpr int kRulers[5] = {10, 19, 10, 10, 0};
    const int* widths = is_part_group_type(type) ? kPartRulers : kRulers;
    for (int i = 0; i < 5; ++i) {
        std::memset(header->cells[i], 0, kNameSize);
        std::memset(header->cells[i], '=', static_cast<std::size_t>(widths[i]));
    }
    header->type = type;
    copy_text(header->part, part, kNameSize);
    header->occurrence = 0;
    header->tag = kWhatIfHeaderTag;
}

// ---- Capture helpers

std::string cleaned_cell(const CaptureGrid& grid, int row, int col) {
    char text[400];
    std::snprintf(text, sizeof text, "%s", grid.text(row, col).c_str());
    name_clean(text);
    return text;
}

struct SlotEmitter {
    int type;
    const char* key;
    const char* part;
    const char* linked;
    int occurrence;

    void operator()(const char* field, const char* base, const char* value) const {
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
    if (!field) return;
    char base[kNameSize], value[kNameSize];
    if (slot.kind == kCompareInt && field->whole) {
        int have = record.*(field->whole);
        int cell = grid.whole(row, col);
        if (have == cell) return;
        format_whole(base, have);
        format_whole(value, cell);
        emit(slot.name, base, value);
        return;
    }
    if (!field->real) return;
    float have = record.*(field->real);
    double cell = slot.kind == kCompareFloatDouble ? grid.precise(row, col)
                                                   : static_cast<double>(grid.real(row, col));
    if (!(std::fabs(static_cast<double>(have) - cell) > kSameValue)) return;
    format_real(base, have);
    char text[64];
    std::snprintf(text, sizeof text, "%f", cell);
    copy_text(value, text, kNameSize);
    emit(slot.name, base, value);
}

void compare_link(const CaptureGrid& grid, int row, int col, const WhatIfField& slot,
                  const char* linked, const SlotEmitter& emit) {
    std::string cell = cleaned_cell(grid, row, col);
    if (slot.kind == kCompareLaborLink && cell.empty()) cell = " ";
    if (same_name(linked, cell.c_str())) return;
    emit(slot.name, linked ? linked : "", cell.c_str());
}

void compare_own_name(const CaptureGrid& grid, int row, int col, const WhatIfField& slot,
                      const char* name, const SlotEmitter& emit) {
    std::string cell = trimmed(grid.text(row, col).c_str());
    if (same_text(name, cell.c_str())) return;
    emit(slot.name, name, cell.c_str());
}

template <class Record, std::size_t N>
int compare_record(const CaptureGrid& grid, int row, const WhatIfFieldTable& table,
                   const Record& record, const char* own_name,
                   const NumberSlot<Record> (&numbers)[N], const char* linked,
                   const RoutingStep* step, const SlotEmitter& emit) {
    for (int col = 0; col < table.compared_slots; ++col) {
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
                const OpAssignment* link = col == 0 ? step->from : step->to;
                compare_link(grid, row, col, slot, row_name_of(link), emit);
            }
            break;
        default:
            compare_link(grid, row, col, slot, linked, emit);
            break;
        }
    }
    return table.compared_slots;
}

const char* record_name_at(const CaptureGrid& grid, int row, char* out) {
    copy_text(out, trimmed(grid.text(row, 0).c_str()).c_str(), kNameSize);
    return out;
}

} // namespace

const WhatIfFieldTable* whatif_field_table(int type) {
    for (const WhatIfFieldTable& t : kFieldTables)
        if (t.type == type) return &t;
    return nullptr;
}

bool whatif_values_equal(int type, const char* field, const char* a, const char* b) {
    if (is_name_field(type, field)) return same_name(a, b);
    double x = std::strtod(a ? a : "", nullptr);
    double y = std::strtod(b ? b : "", nullptr);
    return std::fabs(x - y) < kSameValue;
}

Part* whatif_find_part(const char* name) {
    char text[kNameSize];
    copy_text(text, name, kNameSize);
    Part* part = find_part(text);
    // An empty name gives the list head, which is no part a change can name.
    return part == Model.parts ? nullptr : part;
}

OpAssignment* whatif_operation_row(Part* part, const char* op, int occurrence) {
    OpAssignment* row = find_operation_row(op, part);
    for (int i = 0; row && i < occurrence; ++i)
        row = row->next;
    if (!row || compare_names(row->name, op) != 0) return nullptr;
    return row;
}

RoutingStep* whatif_routing_step(Part* part, const char* from_op, int occurrence) {
    RoutingStep* step = find_routing_from(from_op, part);
    for (int i = 0; step && i < occurrence; ++i)
        step = step->next;
    if (!step || compare_names(row_name_of(step->from), from_op) != 0) return nullptr;
    return step;
}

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
    WhatIfItem** link = &WhatIf.current_case->items;
    while (*link)
        link = &(*link)->next;
    *link = item;
    return item;
}

WhatIfLookup find_whatif_change(int type, const char* c0, const char* c1, const char* c2,
                                const char* part, int occurrence) {
    WhatIfLookup look;
    if (!WhatIf.current_case) return look;
    for (WhatIfItem* it = WhatIf.current_case->items; it; it = it->next) {
        if (it->type != type) continue;
        if (is_part_group_type(type) && !same_text(it->part, part)) continue;
        look.group_exists = true;
        look.item = it;
        if (it->tag == kWhatIfHeaderTag) continue;
        bool match = false;
        switch (type) {
        case kWhatIfIbom:
            match = same_text(it->cells[0], c0) && same_text(it->cells[1], c1) &&
                    same_text(it->cells[2], c2) && it->occurrence == occurrence;
            break;
        case kWhatIfOperation:
        case kWhatIfRouting:
            // the equipment group or to-operation in cells[1] is itself a changeable value
            match = same_text(it->cells[0], c0) && same_text(it->cells[2], c2) &&
                    it->occurrence == occurrence;
            break;
        case kWhatIfTime:
            match = same_text(it->cells[0], c0) &&
                    (same_text(c0, "FACILITY") ? same_text(it->part, part)
                                               : same_text(it->cells[1], c1));
            break;
        default:
            match = same_text(it->cells[0], c0) && same_text(it->cells[1], c1);
            break;
        }
        if (match) {
            look.found = true;
            return look;
        }
    }
    return look;
}

void record_whatif_change(const char* c0, const char* c1, const char* c2, const char* c3,
                          const char* c4, int type, const char* part, int occurrence) {
    if (!WhatIf.current_case) return;
    char cells[5][kNameSize];
    const char* given[5] = {c0, c1, c2, c3, c4};
    for (int i = 0; i < 5; ++i)
        copy_text(cells[i], given[i], kNameSize);
    char part_code[kNameSize];
    copy_text(part_code, part, kNameSize);

    if (fetch_base_case_value(cells[0], cells[1], cells[2], cells[3], cells[4], type, part_code,
                              occurrence) != 1)
        return;
    WhatIf.whatif_unsaved = 1;

    if ((type < kWhatIfLabor || type > kWhatIfIbom) && type != kWhatIfTime) {
        show_message("Internal Error #(xx) \n In WHAT-IF record types no match found ?? \n "
                     "Please call VSI at (555) 555-0142\n");
        return;
    }
    const bool three = is_three_cell_type(type);
    const char* field = type == kWhatIfTime ? cells[0] : three ? cells[1] : cells[2];
    const char* base = three ? cells[2] : cells[3];
    const char* value = three ? cells[3] : cells[4];
    if (whatif_values_equal(type, field, base, value)) return;

    WhatIfLookup look =
        find_whatif_change(type, cells[0], cells[1], cells[2], part_code, occurrence);
    if (look.found) {
        WhatIfItem* change = look.item;
        char* stored_base = three ? change->cells[2] : change->cells[3];
        if (whatif_values_equal(type, field, value, stored_base)) {
            remove_change(change);
            return;
        }
        if (!stored_base[0]) copy_text(stored_base, base, kNameSize);
        copy_text(three ? change->cells[3] : change->cells[4], value, kNameSize);
        return;
    }

    WhatIfItem* after = look.item;
    WhatIfItem* header = nullptr;
    if (!look.group_exists) {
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
        if (header) {
            unlink_item(header);
            std::free(header);
        }
        show_message(kNoRecordMemory);
        return;
    }
    fill_item(change, cells, type, part_code, occurrence);
}

// ---- Capture

std::string TableGrid::text(int row, int col) const {
    const GridCell* c = cell(row, col);
    if (!c) return {};
    if (const auto* s = std::get_if<std::string>(c)) return *s;
    if (const auto* f = std::get_if<float>(c)) return std::to_string(*f);
    if (const auto* i = std::get_if<int>(c)) return std::to_string(*i);
    return std::to_string(std::get<double>(*c));
}

float TableGrid::real(int row, int col) const {
    return static_cast<float>(precise(row, col));
}

int TableGrid::whole(int row, int col) const {
    const GridCell* c = cell(row, col);
    if (c)
        if (const auto* i = std::get_if<int>(c)) return *i;
    double v = precise(row, col);
    if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
    return static_cast<int>(v);
}

double TableGrid::precise(int row, int col) const {
    const GridCell* c = cell(row, col);
    if (!c) return 0.0;
    if (const auto* s = std::get_if<std::string>(c)) return std::strtod(s->c_str(), nullptr);
    if (const auto* f = std::get_if<float>(c)) return static_cast<double>(*f);
    if (const auto* i = std::get_if<int>(c)) return *i;
    return std::get<double>(*c);
}

const GridCell* TableGrid::cell(int row, int col) const {
    if (row < 0 || row >= row_count() || col < 0) return nullptr;
    const auto& r = rows[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(r.size())) return nullptr;
    return &r[static_cast<std::size_t>(col)];
}

int compare_row_with_record(const CaptureGrid& grid, int type, const char* key, int row,
                            const char* part, const char* linked_name, int occurrence) {
    const WhatIfFieldTable* table = whatif_field_table(type);
    if (!table || row < 0 || row >= grid.row_count()) return 0;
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
        RoutingStep* s = whatif_routing_step(whatif_find_part(part), key, occurrence);
        if (!s) return 0;
        return compare_record(grid, row, *table, *s, "", kRoutingNumbers, linked_name, s, emit);
    }
    case kWhatIfIbom: {
        Component* c = find_component(linked_name, whatif_find_part(part));
        if (!c) return 0;
        return compare_record(grid, row, *table, *c, "", kComponentNumbers, linked_name, nullptr,
                              emit);
    }
    default:
        return 0;
    }
}

int capture_labor_changes(const CaptureGrid& grid) {
    for (int row = 0; row < grid.row_count(); ++row) {
        char name[kNameSize];
        LaborGroup* g = find_labor_group(record_name_at(grid, row, name));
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
    if (!assembly) return 1;
    for (int row = 0; row < grid.row_count(); ++row) {
        std::string name = cleaned_cell(grid, row, 0);
        Component* c = find_component(name.c_str(), assembly);
        if (!c || !c->part) continue;
        compare_row_with_record(grid, kWhatIfIbom, assembly->name, row, assembly->name,
                                c->part->name, 0);
    }
    return 1;
}

int capture_op_assignment_changes(const CaptureGrid& grid, const char* part_name) {
    Part* part = whatif_find_part(part_name);
    if (!part) return 1;
    const int rows = grid.row_count();
    std::vector<bool> done(static_cast<std::size_t>(rows), false);
    for (int first = 0; first < rows; ++first) {
        if (done[first]) continue;
        done[first] = true;
        char op[kNameSize];
        copy_text(op, trimmed(grid.text(first, 0).c_str()).c_str(), kNameSize);
        string_to_upper(op);
        OpAssignment* record = find_operation_row(op, part);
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
        copy_text(op, trimmed(grid.text(first, 0).c_str()).c_str(), kNameSize);
        string_to_upper(op);
        RoutingStep* step = find_routing_from(op, part);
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
        if (!same_text(u.old_name, u.new_name))
            record_time_data_change(u.key, u.label, "", u.old_name, u.new_name);

    char first_ratio[2 * kNameSize + 8], second_ratio[2 * kNameSize + 8];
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
    const NumberChange numbers[] = {
        {"FACILITY", first_ratio, "MTOT1", g.MTOT1, e.MTOT1},
        {"FACILITY", second_ratio, "MTOT2", g.MTOT2, e.MTOT2},
        {"MAX. EQUIP", "UTILIZATION %", "", g.utilization_limit, e.utilization_limit},
        {"VARIABILITY", "IN ARRIVAL", "", g.arrival_variability, e.arrival_variability},
        {"VARIABILITY", "IN LABOR", "", g.labor_variability, e.labor_variability},
        {"VARIABILITY", "IN EQUIPMENT", "", g.equipment_variability, e.equipment_variability},
    };
    for (const NumberChange& n : numbers) {
        if (n.old_value == n.new_value) continue;
        char old_text[kNameSize], new_text[kNameSize];
        format_real(old_text, n.old_value);
        format_real(new_text, n.new_value);
        record_time_data_change(n.key, n.label, n.code, old_text, new_text);
    }
}

} // namespace zor
