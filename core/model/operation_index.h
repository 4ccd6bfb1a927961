// Index of the operation rows and routing steps of a part: its live rows by operation name and its
// live steps by the name of the operation they leave, both in list order, with the last row and
// the last step. It answers exactly what the scans of the look-ups answer, without walking the
// part's lists.
//
// The index lives only inside an OperationIndexScope (a file being read, an evaluation pass),
// where every change of rows and steps goes through the adds (which keep it up to date) or
// through the edits (which drop it); outside a scope the look-ups scan.
//
// Only the part asked for last is indexed: the look-ups of a part come in runs (a part's records
// in a file, a part's pass of the evaluation), and building the index of the next part anew costs
// one walk of its lists, which keeps no memory per part and reuses the tables' storage.
#pragma once

#include "core/model/model.h"
#include "core/model/name_index.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zor {

// The live records of each name, in list order: chains of entries in one array, found through
// an open-addressing table of the chains' first entries.
template <class Record> class NameChains {
  public:
    static constexpr std::size_t kKeptSlots = 1024;

    struct Entry {
        NameKeyWords key;
        Record* record;
        std::int32_t next; // the next entry of the chain, or -1
        std::int32_t last; // of a chain's first entry: the chain's last entry
    };

    // Empties the chains. The table keeps its size for the next part (parts are alike, and
    // sizing it first would walk the lists once more) unless it grew large.
    void clear() {
        entries_.clear();
        chains_ = 0;
        if (slots_.empty() || slots_.size() > kKeptSlots)
            slots_.assign(16, -1);
        else
            std::fill(slots_.begin(), slots_.end(), -1);
    }

    // The first entry of the name's chain, or -1.
    std::int32_t first(const NameKey& name) const {
        const NameKeyWords key(name);
        for (std::size_t at = slot_of(key);; at = (at + 1) & (slots_.size() - 1)) {
            const std::int32_t e = slots_[at];
            if (e < 0 || entries_[static_cast<std::size_t>(e)].key == key) return e;
        }
    }
    const Entry& entry(std::int32_t e) const { return entries_[static_cast<std::size_t>(e)]; }

    // Puts the record at the end of its name's chain.
    void append(const NameKey& name, Record* record) {
        const NameKeyWords key(name);
        const std::int32_t e = add_entry(key, record);
        const std::int32_t head = first_or_take_slot(key, e);
        if (head == e) return;
        Entry& h = at(head);
        at(h.last).next = e;
        h.last = e;
    }

    // Puts the record right behind `before` in its name's chain (as the first entry when no live
    // record has the name); false when `before` is not in the chain.
    bool insert_after(const NameKey& key, Record* record, const Record* before) {
        std::int32_t head = first(key);
        if (head < 0) {
            append(key, record);
            return true;
        }
        std::int32_t b = head;
        while (b >= 0 && at(b).record != before)
            b = at(b).next;
        if (b < 0) return false;
        const std::int32_t e = add_entry(NameKeyWords(key), record);
        at(e).next = at(b).next;
        at(b).next = e;
        if (at(head).last == b) at(head).last = e;
        return true;
    }

  private:
    std::size_t slot_of(const NameKeyWords& key) const { return key.hash() & (slots_.size() - 1); }
    Entry& at(std::int32_t e) { return entries_[static_cast<std::size_t>(e)]; }

    std::int32_t add_entry(const NameKeyWords& key, Record* record) {
        const auto e = static_cast<std::int32_t>(entries_.size());
        entries_.push_back({key, record, -1, e});
        return e;
    }

    // The first entry of the key's chain; a key without a chain gets `e` as its first entry.
    std::int32_t first_or_take_slot(const NameKeyWords& key, std::int32_t e) {
        std::size_t at_slot = slot_of(key);
        for (;; at_slot = (at_slot + 1) & (slots_.size() - 1)) {
            const std::int32_t s = slots_[at_slot];
            if (s < 0) break;
            if (entries_[static_cast<std::size_t>(s)].key == key) return s;
        }
        slots_[at_slot] = e;
        if (++chains_ * 2 > slots_.size()) grow();
        return e;
    }

    void grow() {
        std::vector<std::int32_t> old;
        old.swap(slots_);
        slots_.assign(old.size() * 2, -1);
        for (std::int32_t s : old) {
            if (s < 0) continue;
            std::size_t at_slot = slot_of(entry(s).key);
            while (slots_[at_slot] >= 0)
                at_slot = (at_slot + 1) & (slots_.size() - 1);
            slots_[at_slot] = s;
        }
    }

    std::vector<Entry> entries_;
    std::vector<std::int32_t> slots_;
    std::size_t chains_ = 0;
};

struct PartOperationIndex {
    NameChains<OpAssignment> rows;
    NameChains<RoutingStep> steps; // by from name
    OpAssignment* first_row = nullptr;
    OpAssignment* last_row = nullptr;
    RoutingStep* first_step = nullptr;
    RoutingStep* last_step = nullptr;

    // The first live rows of the names asked for last (nullptr: none), until the rows change: a
    // routing line asks for its two operations twice, and its from operation is the previous
    // line's to operation.
    struct RowAnswer {
        NameKeyWords key;
        OpAssignment* row;
    };
    RowAnswer answers[2] = {{NameKeyWords(NameKey{}), nullptr}, {NameKeyWords(NameKey{}), nullptr}};
    int answer_count = 0; // the answers taken, at most 2
    int next_answer = 0;  // the slot the next answer takes

    const RowAnswer* answer_for(const NameKey& key) const {
        for (int i = 0; i < answer_count; ++i)
            if (answers[i].key == NameKeyWords(key)) return &answers[i];
        return nullptr;
    }
    void remember_row(const NameKey& key, OpAssignment* row) {
        answers[next_answer] = {NameKeyWords(key), row};
        next_answer ^= 1;
        if (answer_count < 2) ++answer_count;
    }
    // A live row linked at the end of the list: the first live row of its name if it had none;
    // every other answer stays.
    void row_appended(const NameKey& key, OpAssignment* row) {
        const NameKeyWords words(key);
        for (int i = 0; i < answer_count; ++i)
            if (answers[i].key == words && !answers[i].row) answers[i].row = row;
    }
    void forget_rows_asked() { answer_count = next_answer = 0; }
};

struct OperationIndexes {
    int scopes = 0;             // open scopes
    const Part* part = nullptr; // the part indexed, or none
    PartOperationIndex index;
};

extern OperationIndexes OperationIndex;

class OperationIndexScope {
  public:
    OperationIndexScope() { ++OperationIndex.scopes; }
    ~OperationIndexScope();
    OperationIndexScope(const OperationIndexScope&) = delete;
    OperationIndexScope& operator=(const OperationIndexScope&) = delete;
};

// The part's index built anew, or brought up to records linked at the end by hand; nullptr
// outside a scope.
PartOperationIndex* refresh_part_operation_index(Part* part);

// The part's index, brought up to its lists; nullptr outside a scope. Inline: every look-up asks,
// and almost always the part is the one indexed, with nothing linked behind its last records.
inline PartOperationIndex* part_operation_index(Part* part) {
    PartOperationIndex& index = OperationIndex.index;
    if (OperationIndex.part == part && part && OperationIndex.scopes != 0 &&
        index.first_row == part->ops && index.first_step == part->routing &&
        (!index.last_row || !index.last_row->next) && (!index.last_step || !index.last_step->next))
        return &index;
    return refresh_part_operation_index(part);
}

// Forgets the index (the next look-up builds it anew); run by every edit of rows and steps other
// than the adds.
void drop_operation_indexes();

// Forgets the part's index.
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
// The same with the key of the row's name at hand.
void operation_row_added(Part* part, OpAssignment* row, OpAssignment* placed_after,
                         const NameKey& key);
void routing_step_added(Part* part, RoutingStep* step);

// The key of a row's operation name, of a step's from-row name ("" for none).
inline NameKey row_key(const OpAssignment* row) {
    return row ? record_name_key(row->name) : NameKey{};
}

} // namespace zor
