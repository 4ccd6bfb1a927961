// Allocation of model records and the small helpers that the adds, copies and edits share.
#pragma once

#include "core/model/core_hooks.h"
#include "core/model/model.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace zor {

// Operation rows and routing steps come by the hundred thousand from a file: a heap block each
// cost more than the rest of their adding. They are cut from slabs of many and a freed one goes
// to a list for the next. The sanitizer build keeps a heap block per record, so that it sees a
// freed record used.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooledRecords = false;
#else
inline constexpr bool kPooledRecords = true;
#endif

template <class Record> class RecordPool {
  public:
    static constexpr std::size_t kSlabRecords = 256;

    // A zero-filled record; nullptr when no memory was left for it.
    Record* take() {
        Slot* slot = free_;
        if (slot) {
            free_ = slot->next;
        } else if (next_ < slab_end_) {
            slot = next_++;
        } else if (!(slot = new_slab())) {
            // No room for a slab: the record alone may still fit.
            return static_cast<Record*>(std::calloc(1, sizeof(Record)));
        }
        std::memset(static_cast<void*>(slot), 0, sizeof(Slot));
        return reinterpret_cast<Record*>(slot);
    }

    // Any block the size of a record, from take() or not, can be given back.
    void give_back(Record* r) {
        Slot* slot = reinterpret_cast<Slot*>(r);
        slot->next = free_;
        free_ = slot;
    }

  private:
    union Slot {
        Slot* next;
        alignas(Record) unsigned char bytes[sizeof(Record)];
    };

    // The first slot of a new slab, the others left to cut; nullptr when it cannot be had.
    Slot* new_slab() {
        auto* slab = static_cast<Slot*>(std::malloc(sizeof(Slot) * kSlabRecords));
        if (!slab) return nullptr;
        slabs_.emplace_back(slab);
        next_ = slab + 1;
        slab_end_ = slab + kSlabRecords;
        return slab;
    }

    struct FreeSlab {
        void operator()(Slot* slab) const { std::free(slab); }
    };
    std::vector<std::unique_ptr<Slot, FreeSlab>> slabs_;
    Slot* next_ = nullptr;
    Slot* slab_end_ = nullptr;
    Slot* free_ = nullptr;
};

// The pools live from start-up to the end of the program; nothing resets them.
struct RecordPools {
    RecordPool<OpAssignment> rows;
    RecordPool<RoutingStep> steps;
};

extern RecordPools Pools;

template <class Record> RecordPool<Record>* pool_of() {
    if constexpr (!kPooledRecords) return nullptr;
    if constexpr (std::is_same_v<Record, OpAssignment>) return &Pools.rows;
    if constexpr (std::is_same_v<Record, RoutingStep>) return &Pools.steps;
    return nullptr;
}

// A zero-filled record (a heap block, or one of its pool); nullptr when memory ran out.
template <class Record> Record* allocate_record() {
    if (Hooks.refuse_allocation && Hooks.refuse_allocation(sizeof(Record))) return nullptr;
    Record* r = nullptr;
    if (RecordPool<Record>* pool = pool_of<Record>())
        r = pool->take();
    else
        r = static_cast<Record*>(std::calloc(1, sizeof(Record)));
    if (!r) note_memory_exhausted();
    return r;
}

// Gives a record back the way allocate_record took it.
template <class Record> void free_record(Record* r) {
    if (!r) return;
    if (RecordPool<Record>* pool = pool_of<Record>())
        pool->give_back(r);
    else
        std::free(r);
}

// A saved first name: a 20-byte block holding the name field.
inline char* allocate_old_name(const char* name) {
    if (Hooks.refuse_allocation && Hooks.refuse_allocation(kNameSize)) return nullptr;
    char* block = static_cast<char*>(std::calloc(1, kNameSize));
    if (block)
        std::memcpy(block, name, kNameSize);
    else
        note_memory_exhausted();
    return block;
}

// A new zero-filled record, after the free-memory guard agreed; nullptr when the guard refused
// (silently) or the allocation failed (with the message).
template <class Record> Record* new_record(const char* memory_message) {
    if (!memory_ok_msg(memory_message)) return nullptr;
    Record* r = allocate_record<Record>();
    if (!r) show_message(memory_message);
    return r;
}

template <class Record> void free_named_record(Record* r) {
    std::free(r->old_name);
    free_record(r);
}

// Frees the records of a chain with `free_one`, leaving `first` empty.
template <class Record, class Free> void free_chain(Record*& first, Free free_one) {
    while (Record* r = first) {
        first = r->next;
        free_one(r);
    }
}

// Stores a name into a record's name field; a longer text keeps its first 19 characters.
inline void store_name(char* field, const char* text) {
    char name[kNameSize] = {};
    // the text may be the field itself
    if (text) std::memcpy(name, text, strnlen(text, kNameSize - 1));
    std::memcpy(field, name, kNameSize);
}

inline const char* text_or_empty(const char* text) {
    return text ? text : "";
}

// Formats a message text and shows it in the message box.
void show_formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats a message text into `out` (at least kMessageTextSize bytes).
constexpr int kMessageTextSize = 400;
void format_text(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The routing steps, rows and component rows of a part, freed whatever their marks.
void free_operation_rows(Part* part);
void free_routing_steps(Part* part);
void free_components(Part* part);

} // namespace zor
