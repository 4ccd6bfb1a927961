#include "core/model/operation_index.h"

#include <algorithm>

namespace zor {

OperationIndexes OperationIndex;

OperationIndexScope::~OperationIndexScope() {
    if (--OperationIndex.scopes == 0) drop_operation_indexes();
}

namespace {

void forget_recent() {
    OperationIndex.recent_part = nullptr;
    OperationIndex.recent = nullptr;
}

void erase_entry(std::unordered_map<const Part*, PartOperationIndex>::iterator it) {
    forget_recent();
    OperationIndex.parts.erase(it);
}

} // namespace

void drop_operation_indexes() {
    forget_recent();
    // Clearing even an empty map wipes all its buckets, and every edit of rows drops the
    // indexes: freeing a large model's parts one by one would wipe them once per part.
    if (!OperationIndex.parts.empty()) OperationIndex.parts = {};
}

void drop_part_operation_index(const Part* part) {
    forget_recent();
    OperationIndex.parts.erase(part);
}

namespace {

void index_row(PartOperationIndex& index, OpAssignment* row) {
    if (index.built && is_live_mark(row->mark)) index.rows[row_key(row)].push_back(row);
    index.last_row = row;
    ++index.records;
}

void index_step(PartOperationIndex& index, RoutingStep* step) {
    if (index.built && is_live_mark(step->mark)) index.steps[row_key(step->from)].push_back(step);
    index.last_step = step;
    ++index.records;
}

void take_lists(PartOperationIndex& index, Part* part, bool built) {
    index = PartOperationIndex{};
    index.built = built;
    index.first_row = part->ops;
    index.first_step = part->routing;
    for (OpAssignment* row = part->ops; row; row = row->next)
        index_row(index, row);
    for (RoutingStep* step = part->routing; step; step = step->next)
        index_step(index, step);
}

} // namespace

PartOperationIndex* part_operation_index(Part* part) {
    if (OperationIndex.scopes == 0 || !part) return nullptr;
    bool fresh = false;
    if (OperationIndex.recent_part != part) {
        auto [it, added] = OperationIndex.parts.try_emplace(part);
        fresh = added;
        OperationIndex.recent_part = part;
        OperationIndex.recent = &it->second;
    }
    PartOperationIndex& index = *OperationIndex.recent;
    if (fresh || index.first_row != part->ops || index.first_step != part->routing) {
        take_lists(index, part, false);
    } else {
        // Records linked at the end by hand are taken in as they are found.
        while (index.last_row && index.last_row->next)
            index_row(index, index.last_row->next);
        while (index.last_step && index.last_step->next)
            index_step(index, index.last_step->next);
    }
    if (!index.built && index.records >= OperationIndex.indexed_records)
        take_lists(index, part, true);
    return index.built ? &index : nullptr;
}

void operation_row_added(Part* part, OpAssignment* row, OpAssignment* placed_after) {
    auto it = OperationIndex.parts.find(part);
    if (it == OperationIndex.parts.end()) return;
    PartOperationIndex& index = it->second;
    if (index.first_row != part->ops || !is_live_mark(row->mark)) {
        erase_entry(it);
        return;
    }
    if (!row->next) {
        // At the end: after every row of its name.
        if (index.last_row == placed_after) {
            index_row(index, row);
            return;
        }
        erase_entry(it);
        return;
    }
    if (!index.built) {
        ++index.records;
        return;
    }
    // Inside the list only behind the last live row of its own operation's first run.
    std::vector<OpAssignment*>& same = index.rows[row_key(row)];
    auto at = std::find(same.begin(), same.end(), placed_after);
    if (at == same.end()) {
        erase_entry(it);
        return;
    }
    same.insert(at + 1, row);
    ++index.records;
}

void routing_step_added(Part* part, RoutingStep* step) {
    auto it = OperationIndex.parts.find(part);
    if (it == OperationIndex.parts.end()) return;
    PartOperationIndex& index = it->second;
    // A step inside the list may stand before steps of its own name: build anew when next asked.
    if (index.first_step != part->routing || step->next || !index.last_step ||
        index.last_step->next != step) {
        erase_entry(it);
        return;
    }
    index_step(index, step);
}

} // namespace zor
