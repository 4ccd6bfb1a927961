// Allocation of model records and the small helpers that the adds, copies and edits share.
#pragma once

#include "core/model/core_hooks.h"
#include "core/model/model.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

#include <cstdlib>
#include <cstring>

namespace zor {

// One zero-filled heap block per record; nullptr when memory ran out.
template <class Record> Record* allocate_record() {
    if (Hooks.refuse_allocation && Hooks.refuse_allocation(sizeof(Record))) return nullptr;
    auto* r = static_cast<Record*>(std::calloc(1, sizeof(Record)));
    if (!r) note_memory_exhausted();
    return r;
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
    std::free(r);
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
