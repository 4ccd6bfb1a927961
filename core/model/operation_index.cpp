#include "core/model/operation_index.h"

namespace zor {

OperationIndexes OperationIndex;

OperationIndexScope::~OperationIndexScope() {
    if (--OperationIndex.scopes == 0) {
        drop_operation_indexes();
        OperationIndex.index = PartOperationIndex{}; // its storage too
    }
}

void drop_operation_indexes() {
    OperationIndex.part = nullptr;
}

void drop_part_operation_index(const Part* part) {
    if (OperationIndex.part == part) drop_operation_indexes();
}

namespace {

// Indexes a row linked at the end of the list; `key`: its name's.
void index_row(PartOperationIndex& index, OpAssignment* row, const NameKey& key) {
    if (is_live_mark(row->mark)) {
        index.rows.append(key, row);
        index.row_appended(key, row);
    }
    index.last_row = row;
}

void index_row(PartOperationIndex& index, OpAssignment* row) {
    index_row(index, row, row_key(row));
}

void index_step(PartOperationIndex& index, RoutingStep* step) {
    if (is_live_mark(step->mark)) index.steps.append(row_key(step->from), step);
    index.last_step = step;
}

void take_lists(PartOperationIndex& index, Part* part) {
    index.rows.clear();
    index.steps.clear();
    index.first_row = part->ops;
    index.first_step = part->routing;
    index.last_row = nullptr;
    index.last_step = nullptr;
    index.forget_rows_asked();
    for (OpAssignment* row = part->ops; row; row = row->next)
        index_row(index, row);
    for (RoutingStep* step = part->routing; step; step = step->next)
        index_step(index, step);
}

} // namespace

PartOperationIndex* refresh_part_operation_index(Part* part) {
    if (OperationIndex.scopes == 0 || !part) return nullptr;
    PartOperationIndex& index = OperationIndex.index;
    if (OperationIndex.part != part || index.first_row != part->ops ||
        index.first_step != part->routing) {
        take_lists(index, part);
        OperationIndex.part = part;
    } else {
        // Records linked at the end by hand are taken in as they are found.
        while (index.last_row && index.last_row->next)
            index_row(index, index.last_row->next);
        while (index.last_step && index.last_step->next)
            index_step(index, index.last_step->next);
    }
    return &index;
}

void operation_row_added(Part* part, OpAssignment* row, OpAssignment* placed_after) {
    operation_row_added(part, row, placed_after, row_key(row));
}

void operation_row_added(Part* part, OpAssignment* row, OpAssignment* placed_after,
                         const NameKey& key) {
    if (OperationIndex.part != part) return;
    PartOperationIndex& index = OperationIndex.index;
    if (index.first_row != part->ops || !is_live_mark(row->mark)) {
        drop_operation_indexes();
        return;
    }
    if (!row->next) {
        // At the end: after every row of its name.
        if (index.last_row == placed_after)
            index_row(index, row, key);
        else
            drop_operation_indexes();
        return;
    }
    // Inside the list only behind the last live row of its own operation's first run, or as the
    // first live row of its name.
    index.forget_rows_asked();
    if (!index.rows.insert_after(key, row, placed_after)) drop_operation_indexes();
}

void routing_step_added(Part* part, RoutingStep* step) {
    if (OperationIndex.part != part) return;
    PartOperationIndex& index = OperationIndex.index;
    if (!index.first_step && part->routing == step && !step->next) {
        index.first_step = step; // the part's first step
        index_step(index, step);
        return;
    }
    // A step inside the list may stand before steps of its own name: build anew when next asked.
    if (index.first_step != part->routing || step->next || !index.last_step ||
        index.last_step->next != step) {
        drop_operation_indexes();
        return;
    }
    index_step(index, step);
}

} // namespace zor
