// Index of the operation rows and routing steps of the parts: each part's live rows by operation
// name and its live steps by the name of the operation they leave, both in list order, with the
// last row and the last step. It answers exactly what the scans of the look-ups answer, without
// walking a part's lists.
//
// The index lives only inside an OperationIndexScope (a file being read, an evaluation pass),
// where every change of rows and steps goes through the adds (which keep it up to date) or
// through the edits (which drop it); outside a scope the look-ups scan.
#pragma once

#include "core/model/model.h"
#include "core/model/name_index.h"

#include <unordered_map>
#include <vector>

namespace zor {

// Parts with fewer rows and steps than this are scanned: their scans cost less than the index.
constexpr std::size_t kIndexedRecords = 64;

struct PartOperationIndex {
    std::unordered_map<NameKey, std::vector<OpAssignment*>, NameKeyHash> rows;
    std::unordered_map<NameKey, std::vector<RoutingStep*>, NameKeyHash> steps; // by from name
    OpAssignment* first_row = nullptr;
    OpAssignment* last_row = nullptr;
    RoutingStep* first_step = nullptr;
    RoutingStep* last_step = nullptr;
    std::size_t records = 0; // rows and steps
    bool built = false;      // false: the part is small, only its ends and size are kept
};

struct OperationIndexes {
    int scopes = 0; // open scopes
    std::size_t indexed_records = kIndexedRecords;
    std::unordered_map<const Part*, PartOperationIndex> parts;
    // The entry asked for last: the look-ups of a part come in runs (elements of the map stay
    // where they are until erased, and every erase forgets this).
    const Part* recent_part = nullptr;
    PartOperationIndex* recent = nullptr;
};

extern OperationIndexes OperationIndex;

class OperationIndexScope {
  public:
    OperationIndexScope() { ++OperationIndex.scopes; }
    ~OperationIndexScope();
    OperationIndexScope(const OperationIndexScope&) = delete;
    OperationIndexScope& operator=(const OperationIndexScope&) = delete;
};

// The part's index, brought up to its lists; nullptr outside a scope and for small parts.
PartOperationIndex* part_operation_index(Part* part);

// Forgets every part's index (the next look-up rebuilds); run by every edit of rows and steps
// other than the adds.
void drop_operation_indexes();

// Forgets one part's index.
void drop_part_operation_index(const Part* part);

// Drops the indexes when an edit starts and again when it ends, so that no index outlives the
// records the edit frees.
struct OperationIndexDrop {
    OperationIndexDrop() { drop_operation_indexes(); }
    ~OperationIndexDrop() { drop_operation_indexes(); }
    OperationIndexDrop(const OperationIndexDrop&) = delete;
    OperationIndexDrop& operator=(const OperationIndexDrop&) = delete;
};

// The adds: a row or step just linked into the part's list.
void operation_row_added(Part* part, OpAssignment* row, OpAssignment* placed_after);
void routing_step_added(Part* part, RoutingStep* step);

// The key of a row's operation name, of a step's from-row name ("" for none).
inline NameKey row_key(const OpAssignment* row) {
    return row ? record_name_key(row->name) : NameKey{};
}

} // namespace zor
