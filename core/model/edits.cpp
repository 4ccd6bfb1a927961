/*
 * Copies, deletes, renames and purges the records of the model's linked lists. A delete only sets
 * a mark and a rename can save the first name; a later purge commits these changes, rolls them
 * back or empties the list. The head records of the group and part lists survive every purge, and
 * references to dropped labor and equipment groups fall back to the heads. Group and part purges
 * redirect or remove such references before they free anything, then rebuild their name index.
 * Clearing the model purges parts, then equipment, then labor, so users go before what they point
 * to.
 */
#include "core/files/model_file.h"
#include "core/model/core_hooks.h"
#include "core/model/model.h"
#include "core/model/name_index.h"
#include "core/model/operation_index.h"
#include "core/model/record_store.h"
#include "core/model/run_state.h"
#include "core/whatif/whatif_case.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zor {

namespace {

// A record that an edit deletes: mark 1 becomes 16, mark 16 stays (so a roll-back still drops
// it), any other mark becomes 2.
void mark_deleted(int& mark) {
    if (mark == kMarkAdded || mark == kMarkAddedDeleted) {
        mark = kMarkAddedDeleted;
    } else {
        // Deleting twice changes nothing: mark 2 comes through here and stays 2.
        mark = kMarkDeleted;
    }
}

// Mark 16 goes in both directions, because a record added and deleted in the same edit must vanish
// however the edit ends. Mark 2 goes on a commit; a roll-back keeps that record and settle_kept
// sets it back to 0.
bool dropped_by_purge(int mark, int mode) {
    switch (mode) {
    case kPurgeCommit:
        return mark == kMarkDeleted || mark == kMarkAddedDeleted;
    case kPurgeRollBack:
        return mark == kMarkAdded || mark == kMarkAddedDeleted;
    case kPurgeAll:
        return true;
    // An unknown mode drops nothing, but the purges still reset the marks of the records they
    // keep.
    default:
        return false;
    }
}

// Routing steps are re-added from the grid when their screen closes, so they never carry 16.
bool step_dropped_by_purge(int mark, int mode) {
    switch (mode) {
    case kPurgeCommit:
        return mark == kMarkDeleted;
    case kPurgeRollBack:
        return mark == kMarkAdded;
    case kPurgeAll:
        return true;
    default:
        return false;
    }
}

// A record that a purge keeps: mark 0, the first name back on a roll-back, no saved name.
template <class Record> void settle_kept(Record* r, int mode) {
    r->mark = kMarkBase;
    if (r->old_name) {
        // On a commit the new name stands and only the saved block is freed.
        if (mode == kPurgeRollBack) {
            // Reads the full kNameSize bytes, so the saved block must be at least that long.
            std::memcpy(r->name, r->old_name, kNameSize);
            r->name[kNameSize - 1] = '\0';
        }
        std::free(r->old_name);
        r->old_name = nullptr;
    }
}

// The named records after the list head that a purge drops.
template <class Record>
std::unordered_set<const Record*> dropped_records(const Record* head, int mode) {
    std::unordered_set<const Record*> dropped;
    // Starts behind the head, so the head can never be in the set.
    for (const Record* r = head->next; r; r = r->next)
        if (dropped_by_purge(r->mark, mode)) dropped.insert(r);
    return dropped;
}

// Frees the named records from `*link` on that a purge drops and settles the others.
template <class Record> void sweep_named_records(Record** link, int mode) {
    // `link` addresses the pointer that leads to the current record, so the first record needs no
    // special case. After a removal it stays put, because it already leads to the next record.
    while (Record* r = *link) {
        if (dropped_by_purge(r->mark, mode)) {
            *link = r->next;
            free_named_record(r);
        } else {
            settle_kept(r, mode);
            link = &r->next;
        }
    }
}

// Saves the record's current name before its first rename of an edit; false when the block
// cannot be allocated.
template <class Record> bool keep_first_name(Record* r, bool keep) {
    // Only the first rename saves a name: after A to B to C, old_name still holds A, and a
    // roll-back returns to A, not B.
    if (!keep || r->old_name) return true;
    r->old_name = allocate_old_name(r->name);
    return r->old_name != nullptr;
}

// The match is exact and case-sensitive; a null name is no pseudo operation.
bool is_pseudo_operation(const char* op) {
    return op && (std::strcmp(op, "DOCK") == 0 || std::strcmp(op, "STOCK") == 0 ||
                  std::strcmp(op, "SCRAP") == 0);
}

const char* part_name_or_empty(const Part* part) {
    return part ? part->name : "";
}

// Removes from one bill every row for which `drop` holds, and frees it.
template <class Predicate> void remove_components_if(Part* assembly, Predicate drop) {
    // Walks by the address of the incoming pointer, so the kept rows stay in order and an emptied
    // bill ends with a null head.
    Component** link = &assembly->components;
    while (Component* c = *link) {
        if (drop(c)) {
            *link = c->next;
            std::free(c);
        } else {
            link = &c->next;
        }
    }
}

// Drops the rows by which a real part lists itself as its own component.
void remove_self_references() {
    for (Part* q = Model.parts->next; q; q = q->next)
        remove_components_if(q, [q](const Component* c) { return c->part == q; });
}

// Makes a shallow copy and files it right behind its source. Pointers inside the record still lead
// to whatever the source uses: right for an equipment group's labor, but copy_part has to clear
// the part's lists afterwards.
template <class Record, class Index>
Record* copy_group_record(Index& index, Record* source, const char* new_name, int mark,
                          const char* failure) {
    auto* copy = new_record<Record>(failure);
    if (!copy) return nullptr;
    std::memcpy(static_cast<void*>(copy), source, sizeof(Record));
    store_name(copy->name, new_name);
    copy->mark = mark;
    // The saved name belongs to the source; sharing the block would free it twice.
    copy->old_name = nullptr;
    copy->next = nullptr;
    index.insert_after(source, copy);
    return copy;
}

template <class Record, class Index>
Record* rename_group_record(Index& index, Record* r, const char* new_name, bool keep,
                            const char* failure_format) {
    if (!keep_first_name(r, keep)) {
        show_formatted(failure_format, r->name);
        // The record comes back with its name unchanged, so a null result from the rename
        // functions means not found, not out of memory.
        return r;
    }
    // The index has the record under its old name, so that key must be taken before store_name
    // overwrites it.
    NameKey old_key = record_name_key(r->name);
    store_name(r->name, new_name);
    index.renamed(r, old_key);
    return r;
}

// The part's rows, steps and component rows copied in order onto `copy`; false when the copy
// stopped part way.
bool copy_part_lists(const Part* source, Part* copy, int mark) {
    char failure[kMessageTextSize];
    format_text(failure,
                "INSUFFICIENT MEMORY: #(16g) \n Insufficient Memory to copy OPERATION ASSIGNMENT "
                "for PART %s ",
                copy->name);
    // Holds the address of the last null link, so each copy is appended in the source's order
    // without a search for the end. Whatever was linked before a failure stays on the copy.
    OpAssignment** row_link = &copy->ops;
    for (const OpAssignment* row = source->ops; row; row = row->next) {
        auto* r = new_record<OpAssignment>(failure);
        if (!r) return false;
        *r = *row;
        r->mark = mark;
        // Each row owns its saved name; the copy starts without one.
        r->old_name = nullptr;
        r->next = nullptr;
        *row_link = r;
        row_link = &r->next;
    }
    format_text(failure,
                "INSUFFICIENT MEMORY: #(16h) \n Insufficient Memory to copy OPERATION ROUTING for "
                "PART %s ",
                copy->name);
    RoutingStep** step_link = &copy->routing;
    for (const RoutingStep* step = source->routing; step; step = step->next) {
        auto* s = new_record<RoutingStep>(failure);
        if (!s) return false;
        *s = *step;
        // The ends must lead to the copy's own rows, not the source's, so they are looked up by
        // name among the rows copied above. That is why rows come before steps. The look-up sees
        // live rows only, so `mark` must be a live one, and with several rows of one name it
        // yields the first.
        s->from = find_operation_row(step->from ? step->from->name : nullptr, copy);
        s->to = find_operation_row(step->to ? step->to->name : nullptr, copy);
        s->mark = mark;
        s->next = nullptr;
        *step_link = s;
        step_link = &s->next;
    }
    format_text(failure,
                "INSUFFICIENT MEMORY: #(16i) \n Insufficient Memory to copy IBOM for PART %s ",
                copy->name);
    Component** component_link = &copy->components;
    for (const Component* c = source->components; c; c = c->next) {
        auto* n = new_record<Component>(failure);
        if (!n) return false;
        *n = *c;
        // The component's part pointer is kept as it is: both bills refer to the same part.
        n->mark = mark;
        n->next = nullptr;
        *component_link = n;
        component_link = &n->next;
    }
    return true;
}

// Steps point to rows, so a row that goes must not take its steps' links with it: each end of a
// step that points to a dropped row moves to the first kept row of the same operation, and a step
// whose operation has no row left goes with its rows.
void relink_steps_of_purged_rows(Part* part, int mode) {
    std::unordered_map<const OpAssignment*, NameKey> dropped;
    // The names are read now, because the sweep below frees these rows. A part without steps has
    // nothing to relink and leaves the map empty.
    if (part->routing)
        for (const OpAssignment* r = part->ops; r; r = r->next)
            if (dropped_by_purge(r->mark, mode)) dropped.emplace(r, record_name_key(r->name));
    sweep_named_records(&part->ops, mode);
    if (dropped.empty()) return;
    std::unordered_map<NameKey, OpAssignment*, NameKeyHash> first_kept;
    // emplace ignores a key that is already there, so the first row of each name wins.
    for (OpAssignment* r = part->ops; r; r = r->next)
        first_kept.emplace(record_name_key(r->name), r);
    // false when the end named a dropped row of an operation that has no row left
    auto relink = [&](OpAssignment*& end) {
        // Searches by address only, so a row that is already freed is never read. A null end is
        // not in the map and counts as kept.
        const auto gone = dropped.find(end);
        if (gone == dropped.end()) return true;
        const auto kept = first_kept.find(gone->second);
        // With two MILL rows marked 2 and 0, a commit moves a step from the first to the second.
        // Were both marked 2, the end would become null and the step would be freed.
        end = kept == first_kept.end() ? nullptr : kept->second;
        return end != nullptr;
    };
    RoutingStep** link = &part->routing;
    while (RoutingStep* step = *link) {
        const bool from_kept = relink(step->from);
        const bool to_kept = relink(step->to);
        if (from_kept && to_kept) {
            link = &step->next;
        } else {
            *link = step->next;
            std::free(step);
        }
    }
}

} // namespace

// Does not touch the steps that point to these rows, so a part's steps are freed first, as
// purge_parts does.
void free_operation_rows(Part* part) {
    // The operation index keeps pointers to rows and steps, so it must not be used across their
    // release; the guard covers the whole scope.
    const OperationIndexDrop index_drop;
    free_chain(part->ops, free_named_record<OpAssignment>);
}

void free_routing_steps(Part* part) {
    const OperationIndexDrop index_drop;
    free_chain(part->routing, std::free);
}

// Needs no index guard, as the operation index lists rows and steps, not components.
void free_components(Part* part) {
    free_chain(part->components, std::free);
}

// ---- Copies

LaborGroup* copy_labor_group(const char* source, const char* new_name, int mark) {
    // An empty or null name finds the list head. Whether new_name is already taken is not checked
    // here, so that is up to the caller.
    LaborGroup* from = find_labor_group(source);
    if (!from) {
        show_formatted("Cannot Copy Labor %s, Cannot be found ", text_or_empty(source));
        return nullptr;
    }
    char failure[kMessageTextSize];
    format_text(failure, "INSUFFICIENT MEMORY: #(16a) \n Insufficient Memory to copy LABOR %s ",
                text_or_empty(new_name));
    return copy_group_record(Indexes.labor, from, new_name, mark, failure);
}

EquipmentGroup* copy_equipment_group(const char* source, const char* new_name, int mark) {
    EquipmentGroup* from = find_equipment_group(source);
    if (!from) {
        show_formatted("Cannot Copy Equipment %s, Cannot be found ", text_or_empty(source));
        return nullptr;
    }
    char failure[kMessageTextSize];
    format_text(failure, "INSUFFICIENT MEMORY: #(16b) \n Insufficient Memory to copy EQUIPMENT %s ",
                text_or_empty(new_name));
    return copy_group_record(Indexes.equipment, from, new_name, mark, failure);
}

// Both names must be writable: find_part trims and upper-cases them in place, so " gear 1" becomes
// "GEAR 1" in the caller's buffer, and new_name is stored in that form.
Part* copy_part(char* source, char* new_name, int mark) {
    const OperationIndexDrop index_drop;
    Part* from = find_part(source);
    if (!from) {
        show_formatted("Cannot Copy PART %s , Cannot be found ", text_or_empty(source));
        return nullptr;
    }
    // An empty new name finds the list head and is therefore refused here too.
    if (find_part(new_name)) {
        show_formatted("Cannot Copy PART %s, New Part Name %s still exists\n  and it is marked for "
                       "deletion ",
                       text_or_empty(source), text_or_empty(new_name));
        return nullptr;
    }
    char failure[kMessageTextSize];
    format_text(failure, "INSUFFICIENT MEMORY: #(16c) \n Insufficient Memory to copy PART %s ",
                text_or_empty(new_name));
    Part* copy = copy_group_record(Indexes.parts, from, new_name, mark, failure);
    if (!copy) return nullptr;
    // The shallow copy still points to the source's lists. They must be cleared before
    // copy_part_lists appends, or both parts would own the same rows, steps and components.
    copy->ops = nullptr;
    copy->routing = nullptr;
    copy->components = nullptr;
    copy_part_lists(from, copy, mark); // a partial copy stays and is returned
    return copy;
}

// ---- Deletions

int delete_labor_group(const char* name, int code) {
    LaborGroup* g = find_labor_group(name);
    // The look-up returns the head for an empty name, and the head must stay: other records fall
    // back to it.
    if (!g || g == Model.labor_groups) {
        show_formatted(
            "INTERNAL ERROR: #(43a) \n Labor Group Record %s can not be found and deleted",
            text_or_empty(name));
        return 0;
    }
    // The code selects nothing; any value but 2 is refused before a mark changes.
    if (code != kMarkDeleted) {
        show_formatted(
            "INTERNAL ERROR: #(44a) \n Labor Group Record %s Delete Code is Inconsistant ",
            text_or_empty(name));
        return 0;
    }
    // The group stays linked, and equipment may still point to it, until a purge drops it.
    mark_deleted(g->mark);
    return 1;
}

int delete_equipment_group(const char* name, int code) {
    EquipmentGroup* g = find_equipment_group(name);
    if (!g || g == Model.equipment_groups) {
        show_formatted("INTERNAL ERROR: #(43b) \n Equipment Group %s Record can not be found and "
                       "deleted",
                       text_or_empty(name));
        return 0;
    }
    if (code != kMarkDeleted) {
        show_formatted("INTERNAL ERROR: #(44b) \n Equipment Group %s Record Delete Code is "
                       "Inconsistant",
                       text_or_empty(name));
        return 0;
    }
    mark_deleted(g->mark);
    return 1;
}

// The name is cleaned in place by find_part, so it must be writable.
int delete_part(char* name, int code) {
    const OperationIndexDrop index_drop;
    Part* p = find_part(name);
    if (!p || p == Model.parts) {
        show_formatted("INTERNAL ERROR: #(43c) \n Part %s Record can not be found and deleted",
                       text_or_empty(name));
        return 0;
    }
    if (code != kMarkDeleted) {
        show_formatted("INTERNAL ERROR: #(44c) \n Part %s Record Delete Code is Inconsistant",
                       text_or_empty(name));
        return 0;
    }
    // Only the part itself is marked. Its rows, steps and bill keep their own marks and are freed
    // with it by purge_parts.
    mark_deleted(p->mark);
    return 1;
}

// Marks every row of the operation's run. DOCK, STOCK and SCRAP are reported as not found, so they
// cannot be deleted, and a null part ends the same way. Steps are left alone; purge_operation_rows
// relinks or frees them later.
int delete_operation(const char* op_name, Part* part, int code) {
    const OperationIndexDrop index_drop;
    OpAssignment* first =
        is_pseudo_operation(op_name) ? nullptr : find_operation_row(op_name, part);
    if (!first) {
        show_formatted("INTERNAL ERROR: #(43g) \n Operation %s for Part %s can not be found and "
                       "deleted",
                       text_or_empty(op_name), part_name_or_empty(part));
        return 0;
    }
    if (code != kMarkDeleted) {
        show_formatted("INTERNAL ERROR: #(44g) \n Operation %s for Part %s Delete Code is "
                       "Inconsistent ",
                       text_or_empty(op_name), part_name_or_empty(part));
        return 0;
    }
    // An operation can have several rows, one behind the other, as new rows are placed behind the
    // run of their name. The first row with another name ends the loop.
    for (OpAssignment* row = first; row && compare_names(row->name, first->name) == 0;
         row = row->next)
        mark_deleted(row->mark);
    return 1;
}

// ---- Renames

LaborGroup* rename_labor_group(const char* old_name, const char* new_name, bool keep) {
    LaborGroup* g = find_labor_group(old_name);
    if (!g) {
        show_formatted("Cannot Rename Labor %s, Cannot be found ", text_or_empty(old_name));
        return nullptr;
    }
    // Equipment groups refer to the group by pointer, so they follow the rename; only the labor
    // index needs the new key.
    return rename_group_record(
        Indexes.labor, g, new_name, keep,
        "INSUFFICIENT MEMORY: #(31a) \n Insufficient Memory to Rename %s Labor Group ");
}

EquipmentGroup* rename_equipment_group(const char* old_name, const char* new_name, bool keep) {
    EquipmentGroup* g = find_equipment_group(old_name);
    if (!g) {
        show_formatted("Cannot Rename Equipment %s, Cannot be found ", text_or_empty(old_name));
        return nullptr;
    }
    return rename_group_record(
        Indexes.equipment, g, new_name, keep,
        "INSUFFICIENT MEMORY: #(31b) \n Insufficient Memory to Rename %s Equipment Group ");
}

// find_part cleans old_name in place, while new_name is passed on without cleaning.
Part* rename_part(char* old_name, const char* new_name, bool keep) {
    Part* p = find_part(old_name);
    if (!p) {
        show_formatted("Cannot Rename PART %s , Cannot be found ", text_or_empty(old_name));
        return nullptr;
    }
    return rename_group_record(Indexes.parts, p, new_name, keep,
                               "INSUFFICIENT MEMORY: #(31c) \n Insufficient Memory to Rename %s "
                               "PART ");
}

OpAssignment* rename_operation(const char* old_name, const char* new_name, Part* part, bool keep) {
    const OperationIndexDrop index_drop;
    OpAssignment* first = find_operation_row(old_name, part);
    if (!first) {
        show_formatted("Cannot Rename Part %s Operation %s, Cannot be found ",
                       part_name_or_empty(part), text_or_empty(old_name));
        return nullptr;
    }
    // The first pass of the loop overwrites first->name, so the run is recognised by this copy.
    // Compared with the row itself, the second row would no longer match and the loop would stop
    // after one rename.
    char run_name[kNameSize];
    std::memcpy(run_name, first->name, kNameSize);
    // The zeroed buffer keeps the last byte as terminator, so a longer name is cut to kNameSize -
    // 1 characters and a null one becomes empty.
    char name[kNameSize] = {};
    if (new_name) std::strncpy(name, new_name, kNameSize - 1);
    for (OpAssignment* row = first; row && compare_names(row->name, run_name) == 0;
         row = row->next) {
        if (!keep_first_name(row, keep)) {
            show_formatted(
                "INSUFFICIENT MEMORY: #(31d) \n Insufficient Memory to Rename %s Operation ",
                row->name);
            // Rows already passed have the new name, this one and the later ones the old; `first`
            // is still returned.
            break;
        }
        store_name(row->name, name);
    }
    return first;
}

// ---- Unlinking

void unlink_labor_group(LaborGroup* group) {
    if (!Model.equipment_groups) return;
    // Includes the equipment head, whose labor pointer could also be this group.
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next)
        if (e->labor == group) e->labor = Model.labor_groups;
}

void unlink_equipment_group(EquipmentGroup* group) {
    if (!Model.parts) return;
    // Starts behind the part head, whose rows are covered by purge_equipment_groups instead.
    for (Part* p = Model.parts->next; p; p = p->next)
        for (OpAssignment* row = p->ops; row; row = row->next)
            if (row->equipment == group) row->equipment = Model.equipment_groups;
}

// Frees the bill rows at once instead of marking them, so a later roll-back cannot bring them
// back.
void remove_part_from_boms(Part* part) {
    if (!Model.parts) return;
    for (Part* q = Model.parts->next; q; q = q->next)
        remove_components_if(q, [part](const Component* c) { return c->part == part; });
}

// ---- Purges

int purge_labor_groups(int mode) {
    LaborGroup* head = Model.labor_groups;
    if (!head) return 1;
    // One sweep over the equipment groups for all dropped groups. Clearing the model too: the
    // equipment sentinel stays, and a binary file may have given it a real labor group.
    const std::unordered_set<const LaborGroup*> dropped = dropped_records(head, mode);
    // Must come before the sweep, which frees the groups that these pointers lead to.
    if (!dropped.empty() && Model.equipment_groups) {
        for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next)
            if (dropped.count(e->labor)) e->labor = head;
    }
    sweep_named_records(&head->next, mode);
    // The sweep has freed records and, on a roll-back, changed names, so the index entries no
    // longer hold.
    Indexes.labor.rebuild();
    return 1;
}

int purge_equipment_groups(int mode) {
    EquipmentGroup* head = Model.equipment_groups;
    if (!head) return 1;
    if (Model.parts) {
        // One sweep over every part's rows for all dropped groups. The part sentinel's rows too,
        // and when clearing the model: the sentinel stays, and a binary file may have given its
        // rows a real group.
        const std::unordered_set<const EquipmentGroup*> dropped = dropped_records(head, mode);
        if (!dropped.empty()) {
            for (Part* p = Model.parts; p; p = p->next)
                for (OpAssignment* row = p->ops; row; row = row->next)
                    if (dropped.count(row->equipment)) row->equipment = head;
        }
    }
    // Starts at head->next, which keeps the head out of the purge in every mode.
    sweep_named_records(&head->next, mode);
    Indexes.equipment.rebuild();
    return 1;
}

int purge_parts(int mode) {
    const OperationIndexDrop index_drop;
    Part* head = Model.parts;
    if (!head) return 1;
    const std::unordered_set<const Part*> dropped = dropped_records(head, mode);
    if (!dropped.empty()) {
        // In one sweep: take the dropped parts out of every bill that stays (the sentinel's too,
        // so that no row is left pointing to a freed part), and, as the component purge of each
        // dropped part does, drop the rows by which a part lists itself. Comparing identities
        // never reads a part that is about to be freed.
        for (Part* q = head; q; q = q->next) {
            if (dropped.count(q)) continue; // its own bill goes with it
            bool real = q != head;
            // When B is dropped, a bill of part A that lists A, B and C keeps only C. The part
            // head's bill loses just the dropped parts.
            remove_components_if(q, [&](const Component* c) {
                return dropped.count(c->part) || (real && c->part == q);
            });
        }
    }
    Part* prev = head;
    while (Part* p = prev->next) {
        if (dropped.count(p)) {
            prev->next = p->next;
            // Steps point to rows, so they go before the rows; the part that owns the lists goes
            // last.
            free_components(p);
            free_routing_steps(p);
            free_operation_rows(p);
            free_named_record(p);
        } else {
            // Settles the part record alone. Its rows, steps and bill keep their marks until their
            // own purges run.
            settle_kept(p, mode);
            prev = p;
        }
    }
    Indexes.parts.rebuild();
    return 1;
}

int purge_operation_rows(Part* part, int mode) {
    const OperationIndexDrop index_drop;
    // The part head is refused because its DOCK, STOCK and SCRAP rows must outlast every purge.
    if (!part || part == Model.parts) {
        show_formatted("INTERNAL ERROR: #(38) \n Part %s OPERATION Records can not be found and "
                       "deleted",
                       part_name_or_empty(part));
        return 0;
    }
    relink_steps_of_purged_rows(part, mode);
    return 1;
}

int purge_routing_steps(Part* part, int mode) {
    const OperationIndexDrop index_drop;
    if (!part || part == Model.parts) {
        show_formatted("INTERNAL ERROR: #(39) \n Part %s ROUTING Records can not be found and "
                       "deleted",
                       part_name_or_empty(part));
        return 0;
    }
    RoutingStep** link = &part->routing;
    while (RoutingStep* step = *link) {
        if (step_dropped_by_purge(step->mark, mode)) {
            *link = step->next;
            std::free(step);
        } else {
            // A kept step becomes a base record: mark 1 after a commit, mark 2 after a roll-back.
            step->mark = kMarkBase;
            link = &step->next;
        }
    }
    return 1;
}

// Accepts the part head as well, unlike the row and step purges.
int purge_components(Part* part, int mode) {
    if (!part) {
        show_formatted("INTERNAL ERROR: #(40) \nPart %s Component Records can not be found and "
                       "deleted",
                       "");
        return 0;
    }
    Component** link = &part->components;
    while (Component* c = *link) {
        if (dropped_by_purge(c->mark, mode)) {
            *link = c->next;
            std::free(c);
        } else {
            c->mark = kMarkBase;
            link = &c->next;
        }
    }
    // Reaches beyond the given part: its bill is already empty, and now every other real part
    // loses the rows that list itself.
    if (mode == kPurgeAll && Model.parts) remove_self_references();
    return 1;
}

// ---- What-if cases and the whole model

namespace {

// "/data" and "/data/" both give "/data/x" for a file x. Without a start directory the bare name
// is used, relative to the current directory.
std::string case_file_path(const char* file_name) {
    std::string dir = Program.start_directory;
    if (dir.empty()) return file_name;
    if (dir.back() != '/') dir += '/';
    return dir + file_name;
}

void set_general_defaults(GeneralData& g) {
    // Resets every field first, so those not set below take the type's own defaults.
    g = GeneralData{};
    std::strcpy(g.model_title, "NEW MODEL TITLE");
    std::strcpy(g.operation_time_unit, "XXXXXX");
    std::strcpy(g.flow_time_unit, "YYYYYY");
    std::strcpy(g.demand_period_unit, "ZZZZZZ");
    g.utilization_limit = 95.0f;
    g.arrival_variability = g.labor_variability = g.equipment_variability = 30.0f;
    g.MTOT1 = g.MTOT2 = g.LTOT1 = g.LTOT2 = 1.0f;
    format_today_date(g.date_created);
    format_today_date(g.date_run);
    format_today_date(g.date_modified);
}

} // namespace

// Also deletes the cases' files from disk, so this cannot be undone. The list head stays for later
// cases.
int discard_whatif_cases() {
    if (WhatIf.case_list) {
        WhatIfCase* c = WhatIf.case_list->next;
        while (c) {
            // Read before the case is freed, as the link goes with it.
            WhatIfCase* next = c->next;
            // A case without a file name has no file, and its path would be the directory alone.
            if (c->file_name[0]) {
                const std::string path = case_file_path(c->file_name);
                std::remove(path.c_str());
                forget_case_file(path.c_str());
            }
            free_whatif_case(c);
            c = next;
        }
        WhatIf.case_list->next = nullptr;
    }
    // No case is left, so none can be current: a later run is a base run again.
    WhatIf.current_case = nullptr;
    WhatIf.current_case_name[0] = '\0';
    WhatIf.whatif_unsaved = 0;
    WhatIf.status_text[0] = '\0';
    Program.whatif_mode = 0;
    return 1;
}

// Leaves the list heads in place with everything behind them gone. With the parts purged first,
// the equipment purge has only the part head's rows to redirect, and the labor purge only the
// equipment head.
int clear_model() {
    trace("clear model");
    discard_whatif_cases();
    purge_parts(kPurgeAll);
    purge_equipment_groups(kPurgeAll);
    purge_labor_groups(kPurgeAll);
    reset_operation_time_answers();
    set_general_defaults(Model.general);
    memory_guard.memory_state = kMemoryNormal;
    // Without a hook the result is 1; otherwise the hook decides what the caller gets.
    return Hooks.reset_main_menu ? Hooks.reset_main_menu() : 1;
}

} // namespace zor
