#include "core/model/model.h"

#include "core/model/core_hooks.h"
#include "core/model/name_index.h"
#include "core/model/operation_index.h"
#include "core/model/record_store.h"
#include "core/whatif/whatif_case.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

#include <bit>
#include <cassert>
#include <cctype>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace zor {

ModelData Model;
ModelIndexes Indexes;
CoreHooks Hooks;

void show_formatted(const char* format, ...) {
    char text[kMessageTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    show_message(text);
}

void format_text(char* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, kMessageTextSize, format, args);
    va_end(args);
}

void rebuild_name_indexes() {
    Indexes.labor.rebuild();
    Indexes.equipment.rebuild();
    Indexes.parts.rebuild();
}

// ---- Name handling

char* string_to_upper(char* text) {
    if (!text) return text;
    for (char* p = text; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // Below 128 only a to z change in any locale; the rest takes the locale's word.
        if (c >= 128 || (c >= 'a' && c <= 'z')) *p = static_cast<char>(std::toupper(c));
    }
    return text;
}

char* name_clean(char* text) {
    if (!text) return text;
    std::size_t start = 0;
    while (text[start] == ' ')
        ++start;
    std::size_t end = std::strlen(text);
    while (end > start && text[end - 1] == ' ')
        --end;
    std::memmove(text, text + start, end - start);
    text[end - start] = '\0';
    string_to_upper(text);
    for (char* p = text; *p; ++p) {
        if (*p == '@') {
            *p = '_';
            show_message(
                "ERROR: #(3)\n '@' cannot be used in a name\n '@' is being replaced with '_'");
        }
    }
    return text;
}

int compare_names(const char* a, const char* b) {
    bool a_empty = !a || !*a;
    bool b_empty = !b || !*b;
    if (a_empty && b_empty) return 0;
    if (a_empty || b_empty) return 1;
    return std::strcmp(a, b);
}

int text_length_or_zero(const char* text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

// ---- Look-ups

namespace {

template <class Record> Record* find_named(NameIndex<Record>& index, const KeyedName& name) {
    Record* head = index.head();
    if (!head) return nullptr;
    if (!name.text || !*name.text) return head;
    return index.find_live(name.key);
}

const char* equipment_name(const OpAssignment* row) {
    return row->equipment ? row->equipment->name : nullptr;
}
const char* from_name(const RoutingStep* step) {
    return step->from ? step->from->name : nullptr;
}
const char* to_name(const RoutingStep* step) {
    return step->to ? step->to->name : nullptr;
}
const char* component_name(const Component* c) {
    return c->part ? c->part->name : nullptr;
}

} // namespace

LaborGroup* find_labor_group(const char* name) {
    return find_named(Indexes.labor, keyed_text(name));
}

EquipmentGroup* find_equipment_group(const char* name) {
    return find_named(Indexes.equipment, keyed_text(name));
}

EquipmentGroup* find_equipment_group(const KeyedName& name) {
    return find_named(Indexes.equipment, name);
}

Part* find_part(char* name) {
    name_clean(name);
    return find_named(Indexes.parts, keyed_text(name));
}

namespace {

// A name to look for, prepared once for a scan: a field holds it when its first `length` + 1
// bytes are the name and its terminating zero (a field is 20 bytes, the name at most 19).
struct ScanName {
    NameKey key;
    std::size_t length = 0;
    bool possible = true; // false for a text longer than any name

    explicit ScanName(const char* text) {
        key.fill(0);
        length = text ? strnlen(text, kNameSize) : 0;
        possible = length < static_cast<std::size_t>(kNameSize);
        if (possible && length) std::memcpy(key.data(), text, length);
    }
    bool held_by(const char* field) const {
        if (!possible) return false;
        const std::size_t n = length + 1;
        if constexpr (std::endian::native == std::endian::little) {
            // Most names fit in two words; the field's 20 bytes cover both loads.
            if (n <= 16) {
                const std::uint64_t low = word_at(field, 0) ^ word_at(key.data(), 0);
                if (n <= 8) return (low & first_bytes(n)) == 0;
                const std::uint64_t high = word_at(field, 8) ^ word_at(key.data(), 8);
                return low == 0 && (high & first_bytes(n - 8)) == 0;
            }
        }
        return std::memcmp(field, key.data(), n) == 0;
    }
    static std::uint64_t word_at(const char* bytes, std::size_t at) {
        std::uint64_t w;
        std::memcpy(&w, bytes + at, sizeof w);
        return w;
    }
    static std::uint64_t first_bytes(std::size_t n) {
        return n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
    }
    bool held_by_row(const OpAssignment* row) const {
        return row ? held_by(row->name) : length == 0;
    }
};

OpAssignment* scan_operation_row(const char* op_name, const char* equip_name, bool with_equipment,
                                 Part* part) {
    const ScanName name(op_name);
    if (!name.possible) return nullptr;
    for (OpAssignment* row = part->ops; row; row = row->next) {
        if (is_live_mark(row->mark) && name.held_by(row->name) &&
            (!with_equipment || compare_names(equipment_name(row), equip_name) == 0))
            return row;
    }
    return nullptr;
}

RoutingStep* scan_routing_step(const char* from_op, const char* to_op, bool with_to, Part* part) {
    const ScanName from(from_op);
    if (!from.possible) return nullptr;
    for (RoutingStep* step = part->routing; step; step = step->next) {
        if (is_live_mark(step->mark) && from.held_by_row(step->from) &&
            (!with_to || compare_names(to_name(step), to_op) == 0))
            return step;
    }
    return nullptr;
}

// The answers below are a flag and the record: a std::optional of a pointer, written as a flag
// byte and read back as one 16-byte block, stalls the processor on every look-up.

// Into `found`, the first live record of the index's chain under `key` that `fits`; false when an
// entry is no longer live or no longer carries the name it is listed under (the index is then
// dropped, to be built anew). `head` receives the chain's first record (nullptr for none): the
// answer when any record of the name fits.
template <class Record, class Fits>
bool first_in_chain(Part* part, const NameChains<Record>& by_name, const NameKey& key, Fits fits,
                    NameKey (*key_of)(const Record*), Record*& found, Record*& head) {
    found = head = nullptr;
    for (std::int32_t e = by_name.first(key); e >= 0; e = by_name.entry(e).next) {
        Record* r = by_name.entry(e).record;
        if (!is_live_mark(r->mark) || !same_key(key_of(r), key)) {
            drop_part_operation_index(part);
            return false;
        }
        if (!head) head = r;
        if (fits(r)) {
            found = r;
            return true;
        }
    }
    return true;
}

NameKey key_of_row(const OpAssignment* row) {
    return row_key(row);
}
NameKey key_of_step(const RoutingStep* step) {
    return row_key(step->from);
}

// Into `found`, a row the index remembers for its name: live and still of that name, as the
// chain's first entry would be checked. False when none is remembered or it is stale (the index
// is then dropped).
bool remembered_row(Part* part, PartOperationIndex& index, const NameKey& key,
                    OpAssignment*& found) {
    const PartOperationIndex::RowAnswer* answer = index.answer_for(key);
    if (!answer) return false;
    found = answer->row;
    if (found && (!is_live_mark(found->mark) || !same_key(row_key(found), key))) {
        drop_part_operation_index(part);
        return false;
    }
    return true;
}

NameKey equipment_key(const OpAssignment* row) {
    return row->equipment ? record_name_key(row->equipment->name) : NameKey{};
}

// Into `found`, the index's answer for the name's key (and the equipment's, when given); false
// when there is no index or it was dropped. Keys that are equal are names that compare_names
// finds equal, as names are at most 19 characters.
bool indexed_row(Part* part, const NameKey& key, const NameKey* equipment, OpAssignment*& found) {
    const bool with_equipment = equipment != nullptr;
    PartOperationIndex* index = part_operation_index(part);
    if (!index) return false;
    found = nullptr;
    if (!with_equipment) {
        if (remembered_row(part, *index, key, found)) return true;
        if (OperationIndex.part != part) return false; // dropped: the scan answers
    }
    OpAssignment* head = nullptr;
    const bool answered = first_in_chain<OpAssignment>(
        part, index->rows, key,
        [&](const OpAssignment* r) {
            return !with_equipment || same_key(equipment_key(r), *equipment);
        },
        key_of_row, found, head);
    if (answered) index->remember_row(key, head);
    return answered;
}

// The scan is the definition; debug builds hold every indexed answer against it.
OpAssignment* operation_row(const KeyedName& op, const KeyedName* equipment, Part* part) {
    if (!part) return nullptr;
    if (names_no_record(op.key)) return nullptr; // longer than any name
    const char* equip_name = equipment ? equipment->text : nullptr;
    OpAssignment* row = nullptr;
    // An equipment text too long for a name is left to the scan's comparison.
    if ((equipment && names_no_record(equipment->key)) ||
        !indexed_row(part, op.key, equipment ? &equipment->key : nullptr, row))
        return scan_operation_row(op.text, equip_name, equipment != nullptr, part);
    assert(row == scan_operation_row(op.text, equip_name, equipment != nullptr, part));
    return row;
}

// The first live row named as the field `name` holds (a row's own name), whose key is `key`.
OpAssignment* first_row_named(const NameKey& key, const char* name, Part* part) {
    OpAssignment* row = nullptr;
    if (!indexed_row(part, key, nullptr, row))
        return scan_operation_row(name, nullptr, false, part);
    assert(row == scan_operation_row(name, nullptr, false, part));
    return row;
}

RoutingStep* routing_step(const KeyedName& from, const KeyedName* to, Part* part) {
    if (!part) return nullptr;
    if (names_no_record(from.key)) return nullptr; // longer than any name
    const char* to_op = to ? to->text : nullptr;
    const bool with_to = to != nullptr;
    PartOperationIndex* index = part_operation_index(part);
    RoutingStep* step = nullptr;
    RoutingStep* head = nullptr;
    // A TO text too long for a name is left to the scan's comparison.
    if (!index || (to && names_no_record(to->key)) ||
        !first_in_chain<RoutingStep>(
            part, index->steps, from.key,
            [&](const RoutingStep* st) { return !with_to || same_key(row_key(st->to), to->key); },
            key_of_step, step, head))
        return scan_routing_step(from.text, to_op, with_to, part);
    assert(step == scan_routing_step(from.text, to_op, with_to, part));
    return step;
}

} // namespace

OpAssignment* find_operation_row(const char* op_name, Part* part) {
    return operation_row(keyed_text(op_name), nullptr, part);
}

OpAssignment* find_operation_row(const KeyedName& op, Part* part) {
    return operation_row(op, nullptr, part);
}

OpAssignment* find_operation_row_with_equipment(const char* op_name, const char* equip_name,
                                                Part* part) {
    const KeyedName equipment = keyed_text(equip_name);
    return operation_row(keyed_text(op_name), &equipment, part);
}

OpAssignment* find_operation_row_with_equipment(const KeyedName& op, const KeyedName& equipment,
                                                Part* part) {
    return operation_row(op, &equipment, part);
}

RoutingStep* find_routing_from(const char* op_name, Part* part) {
    return routing_step(keyed_text(op_name), nullptr, part);
}

RoutingStep* find_routing_step(const char* from_op, const char* to_op, Part* part) {
    const KeyedName to = keyed_text(to_op);
    return routing_step(keyed_text(from_op), &to, part);
}

RoutingStep* find_routing_step(const KeyedName& from, const KeyedName& to, Part* part) {
    return routing_step(from, &to, part);
}

// Whatever the mark: the component screen finds the rows it has just marked deleted.
Component* find_component(const char* component, Part* assembly) {
    if (!assembly) return nullptr;
    for (Component* c = assembly->components; c; c = c->next) {
        if (compare_names(component_name(c), component) == 0) return c;
    }
    return nullptr;
}

// ---- Counts

namespace {

template <class Record> int count_live(const Record* first) {
    int n = 0;
    for (const Record* r = first; r; r = r->next)
        n += is_live_mark(r->mark) ? 1 : 0;
    return n;
}

} // namespace

int count_labor_groups() {
    return Model.labor_groups ? count_live(Model.labor_groups->next) : 0;
}
int count_equipment_groups() {
    return Model.equipment_groups ? count_live(Model.equipment_groups->next) : 0;
}
int count_parts() {
    return Model.parts ? count_live(Model.parts->next) : 0;
}
int count_operation_rows(Part* part) {
    return part ? count_live(part->ops) : 0;
}
int count_routing_steps(Part* part) {
    return part ? count_live(part->routing) : 0;
}
int count_components(Part* part) {
    return part ? count_live(part->components) : 0;
}

// ---- Record defaults

namespace {

void set_labor_defaults(LaborGroup* g) {
    g->number_in_group = 1;
    g->setup_factor = g->run_factor = g->variability_factor = 1.0f;
}

void set_equipment_defaults(EquipmentGroup* g) {
    g->number_in_group = 1;
    g->mttf = 1.0f;
    g->setup_factor = g->run_factor = g->variability_factor = 1.0f;
}

void set_part_defaults(Part* p) {
    p->lot_size = 1.0f;
    p->transfer_lot_size = -1.0f;
    p->demand_factor = p->variability_factor = 1.0f;
    p->needs_solve = 1;
}

void set_row_defaults(OpAssignment* row) {
    row->pct_assigned = 100.0f;
    row->visits_per_lot = row->avg_lot_size = 1.0f;
    for (int i = 0; i < 4; ++i)
        row->base[i] = 1.0f;
}

bool is_pseudo_operation(const char* op) {
    return op && *op &&
           (std::strcmp(op, "DOCK") == 0 || std::strcmp(op, "STOCK") == 0 ||
            std::strcmp(op, "SCRAP") == 0);
}

// " " puts the record first; a live record of the (cleaned) name puts it behind that record;
// anything else puts it at the end.
template <class Record, class Finder>
void place_in_group_list(NameIndex<Record>& index, Record* r, const char* insert_after,
                         Finder find) {
    if (insert_after && std::strcmp(insert_after, " ") == 0) {
        index.insert_after(index.head(), r);
        return;
    }
    if (!insert_after || !insert_after[0]) { // no name: the end, as the look-up below finds
        index.append(r);
        return;
    }
    char cleaned[kMessageTextSize] = {};
    std::snprintf(cleaned, sizeof cleaned, "%s", insert_after);
    Record* found = find(cleaned);
    name_clean(cleaned);
    if (!cleaned[0] || !found) {
        index.append(r);
    } else {
        index.insert_after(found, r);
    }
}

OpAssignment* last_operation_row(Part* part) {
    if (PartOperationIndex* index = part_operation_index(part)) return index->last_row;
    OpAssignment* last = part->ops;
    while (last->next)
        last = last->next;
    return last;
}

RoutingStep* last_routing_step(Part* part) {
    if (PartOperationIndex* index = part_operation_index(part)) return index->last_step;
    RoutingStep* last = part->routing;
    while (last->next)
        last = last->next;
    return last;
}

// The last live row of the run of consecutive rows that starts at `first` and shares its name.
OpAssignment* last_live_of_run(OpAssignment* first) {
    OpAssignment* last = first;
    for (OpAssignment* row = first->next; row && compare_names(row->name, first->name) == 0;
         row = row->next) {
        if (is_live_mark(row->mark)) last = row;
    }
    return last;
}

// Links the row in; returns the row it now follows (nullptr when it is the first). `key`: the
// row's name's.
OpAssignment* place_operation_row(Part* part, OpAssignment* row, const NameKey& key,
                                  const char* insert_after_op) {
    if (!part->ops) {
        part->ops = row;
        return nullptr;
    }
    const char* after = is_pseudo_operation(insert_after_op) ? "SCRAP" : insert_after_op;
    OpAssignment* run = first_row_named(key, row->name, part);
    if (!run) run = find_operation_row(after, part);
    OpAssignment* last = run ? last_live_of_run(run) : last_operation_row(part);
    row->next = last->next;
    last->next = row;
    return last;
}

void place_routing_step(Part* part, RoutingStep* step, const char* insert_after_op) {
    if (!part->routing) {
        part->routing = step;
        return;
    }
    RoutingStep* last = find_routing_from(insert_after_op, part);
    if (last) {
        while (last->next && compare_names(from_name(last->next), insert_after_op) == 0)
            last = last->next;
    } else {
        last = last_routing_step(part);
    }
    step->next = last->next;
    last->next = step;
}

void place_component(Part* assembly, Component* c, const char* insert_after) {
    if (insert_after && std::strcmp(insert_after, " ") == 0) {
        c->next = assembly->components;
        assembly->components = c;
        return;
    }
    if (!assembly->components) {
        assembly->components = c;
        return;
    }
    Component* at = assembly->components;
    while (compare_names(component_name(at), insert_after) != 0 && at->next)
        at = at->next;
    c->next = at->next;
    at->next = c;
}

// A new row of the part, not yet linked; nullptr (after the message, unless the memory guard
// refused silently) when memory ran out.
OpAssignment* new_operation_row(const KeyedName& op, const KeyedName& equipment, Part* part,
                                int mark) {
    const char* failure =
        "INSUFFICIENT MEMORY: #(17e) \n Insufficient Memory to add PART %s OPERATION %s";
    if (!memory_ok_msg(failure)) return nullptr;
    auto* row = allocate_record<OpAssignment>();
    if (!row) {
        show_formatted(failure, part->name, text_or_empty(op.text));
        return nullptr;
    }
    // A key of a name is the field store_name makes of its text.
    if (names_no_record(op.key))
        store_name(row->name, op.text);
    else
        std::memcpy(row->name, op.key.data(), kNameSize);
    row->equipment = find_equipment_group(equipment);
    set_row_defaults(row);
    row->mark = mark;
    part->needs_solve = 1;
    return row;
}

} // namespace

// ---- Adds
//
// The memory guard is handed the failure message's pattern; the names are filled in only when
// the message is shown.

LaborGroup* add_labor_group(const char* name, int mark, const char* insert_after) {
    if (!Model.labor_groups) return nullptr;
    const char* failure = "INSUFFICIENT MEMORY: #(17a) \n Insufficient Memory to add LABOR %s ";
    if (!memory_ok_msg(failure)) return nullptr;
    auto* g = allocate_record<LaborGroup>();
    if (!g) {
        show_formatted(failure, text_or_empty(name));
        return nullptr;
    }
    store_name(g->name, name);
    set_labor_defaults(g);
    g->mark = mark;
    place_in_group_list(Indexes.labor, g, insert_after,
                        [](char* text) { return find_labor_group(text); });
    return g;
}

EquipmentGroup* add_equipment_group(const char* name, const char* labor_name, int mark,
                                    const char* insert_after) {
    if (!Model.equipment_groups) return nullptr;
    const char* failure = "INSUFFICIENT MEMORY: #(17b) \n Insufficient Memory to add EQUIPMENT %s ";
    if (!memory_ok_msg(failure)) return nullptr;
    auto* g = allocate_record<EquipmentGroup>();
    if (!g) {
        show_formatted(failure, text_or_empty(name));
        return nullptr;
    }
    store_name(g->name, name);
    set_equipment_defaults(g);
    g->labor = find_labor_group(labor_name);
    g->mark = mark;
    place_in_group_list(Indexes.equipment, g, insert_after,
                        [](char* text) { return find_equipment_group(text); });
    return g;
}

Part* add_part(char* name, int mark, const char* insert_after) {
    if (!Model.parts) return nullptr;
    name_clean(name);
    const char* failure = "INSUFFICIENT MEMORY: #(17c) \n Insufficient Memory to add PART %s ";
    if (!memory_ok_msg(failure)) return nullptr;
    auto* p = allocate_record<Part>();
    if (!p) {
        show_formatted(failure, text_or_empty(name));
        return nullptr;
    }
    store_name(p->name, name);
    set_part_defaults(p);
    p->mark = mark;
    place_in_group_list(Indexes.parts, p, insert_after, [](char* text) { return find_part(text); });
    // The rows of a part without rows go to the end in turn, as add_operation_row places them:
    // linked here without its look-ups.
    OpAssignment* last = nullptr;
    for (const char* op : {"DOCK", "STOCK", "SCRAP"}) {
        OpAssignment* row = new_operation_row(keyed_text(op), keyed_text(" "), p, kMarkBase);
        if (!row) continue;
        (last ? last->next : p->ops) = row;
        operation_row_added(p, row, last);
        last = row;
    }
    return p;
}

OpAssignment* add_operation_row(const char* op_name, const char* equip_name, Part* part, int mark,
                                const char* insert_after_op) {
    return add_operation_row(keyed_text(op_name), keyed_text(equip_name), part, mark,
                             insert_after_op);
}

OpAssignment* add_operation_row(const KeyedName& op, const KeyedName& equipment, Part* part,
                                int mark, const char* insert_after_op) {
    if (!part) return nullptr;
    OpAssignment* row = new_operation_row(op, equipment, part, mark);
    if (!row) return nullptr;
    // The row's name is the key's unless the text was cut to a name.
    const NameKey key = names_no_record(op.key) ? row_key(row) : op.key;
    operation_row_added(part, row, place_operation_row(part, row, key, insert_after_op), key);
    return row;
}

RoutingStep* add_routing_step(const char* from_op, const char* to_op, Part* part, int mark,
                              const char* insert_after_op) {
    if (!part) return nullptr;
    return add_routing_step_between(find_operation_row(from_op, part),
                                    find_operation_row(to_op, part), from_op, part, mark,
                                    insert_after_op);
}

RoutingStep* add_routing_step_between(OpAssignment* from, OpAssignment* to, const char* from_op,
                                      Part* part, int mark, const char* insert_after_op) {
    if (!part) return nullptr;
    const char* failure =
        "INSUFFICIENT MEMORY: #(17f) \n Insufficient Memory to add PART %s ROUTING %s";
    if (!memory_ok_msg(failure)) return nullptr;
    auto* step = allocate_record<RoutingStep>();
    if (!step) {
        show_formatted(failure, part->name, text_or_empty(from_op));
        return nullptr;
    }
    step->from = from;
    step->to = to;
    step->pct_following = 100.0f;
    step->mark = mark;
    part->needs_solve = 1;
    place_routing_step(part, step, insert_after_op);
    routing_step_added(part, step);
    return step;
}

Component* add_component(const char* component_name, Part* assembly, int mark,
                         const char* insert_after) {
    if (!assembly) return nullptr;
    const char* failure =
        "INSUFFICIENT MEMORY: #(17d) \n Insufficient Memory to add IBOM %s COMPONENT %s";
    if (!memory_ok_msg(failure)) return nullptr;
    auto* c = allocate_record<Component>();
    if (!c) {
        show_formatted(failure, assembly->name, text_or_empty(component_name));
        return nullptr;
    }
    // The name is cleaned in a copy, cut as a message text is.
    char name[kMessageTextSize];
    const std::size_t length = component_name ? strnlen(component_name, sizeof name - 1) : 0;
    if (length) std::memcpy(name, component_name, length);
    name[length] = '\0';
    c->part = find_part(name);
    c->mark = mark;
    place_component(assembly, c, insert_after);
    return c;
}

// ---- List heads

namespace {

void init_labor_sentinel(LaborGroup* g) {
    store_name(g->name, " ");
    set_labor_defaults(g);
    g->number_in_group = -1;
}

void init_equipment_sentinel(EquipmentGroup* g) {
    store_name(g->name, " ");
    set_equipment_defaults(g);
    g->number_in_group = -1;
    g->labor = Model.labor_groups;
}

OpAssignment* make_pseudo_row(const char* name) {
    auto* row = allocate_record<OpAssignment>();
    if (!row) return nullptr;
    store_name(row->name, name);
    row->equipment = Model.equipment_groups;
    set_row_defaults(row);
    return row;
}

// The part sentinel's values, its rows "DOCK", "STOCK", "SCRAP" and its step DOCK to STOCK;
// false when memory ran out (the part then has no rows and no step).
bool init_part_sentinel(Part* p) {
    store_name(p->name, " ");
    set_part_defaults(p);
    OpAssignment** link = &p->ops;
    for (const char* op : {"DOCK", "STOCK", "SCRAP"}) {
        OpAssignment* row = make_pseudo_row(op);
        if (!row) {
            free_operation_rows(p);
            return false;
        }
        *link = row;
        link = &row->next;
    }
    auto* step = allocate_record<RoutingStep>();
    if (!step) {
        free_operation_rows(p);
        return false;
    }
    step->from = p->ops;
    step->to = p->ops->next;
    step->pct_following = 100.0f;
    p->routing = step;
    return true;
}

} // namespace

int create_empty_model_lists() {
    if (!Model.labor_groups) {
        auto* labor = allocate_record<LaborGroup>();
        if (!labor) {
            show_message(
                "INSUFFICIENT MEMORY: #(18a) \n Insufficient Memory to add ANY LABOR GROUP");
            return 0;
        }
        init_labor_sentinel(labor);
        Model.labor_groups = labor;
    }
    if (!Model.equipment_groups) {
        auto* equipment = allocate_record<EquipmentGroup>();
        if (!equipment) {
            show_message(
                "INSUFFICIENT MEMORY: #(18b) \n Insufficient Memory to add ANY EQUIPMENT GROUP");
            return 0;
        }
        init_equipment_sentinel(equipment);
        Model.equipment_groups = equipment;
    }
    if (!Model.parts) {
        auto* part = allocate_record<Part>();
        if (!part || !init_part_sentinel(part)) {
            std::free(part);
            show_message("INSUFFICIENT MEMORY: #(18c) \n Insufficient Memory to add ANY PART DATA");
            return 0;
        }
        Model.parts = part;
    }
    if (!WhatIf.case_list) {
        WhatIfCase* head = allocate_whatif_case();
        if (!head) {
            show_message(
                "INSUFFICIENT MEMORY: #(18d) \n Insufficient Memory to add ANY WHAT-IF CASES");
            return 0;
        }
        WhatIf.case_list = head;
    }
    rebuild_name_indexes();
    clear_model();
    return 1;
}

void reset_list_heads() {
    if (LaborGroup* l = Model.labor_groups) {
        LaborGroup* next = l->next;
        std::free(l->old_name);
        *l = LaborGroup{};
        init_labor_sentinel(l);
        l->next = next;
    }
    if (EquipmentGroup* e = Model.equipment_groups) {
        EquipmentGroup* next = e->next;
        std::free(e->old_name);
        *e = EquipmentGroup{};
        init_equipment_sentinel(e);
        e->next = next;
    }
    if (Part* p = Model.parts) {
        Part* next = p->next;
        free_components(p);
        free_routing_steps(p);
        free_operation_rows(p);
        std::free(p->old_name);
        *p = Part{};
        init_part_sentinel(p);
        p->next = next;
    }
    rebuild_name_indexes();
}

} // namespace zor
