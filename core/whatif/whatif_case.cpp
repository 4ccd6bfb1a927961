/*
 * Owns the list of what-if cases, the changes hanging from them and the state of the current case.
 * The list starts with a head node that is not itself a case, and the list functions do nothing
 * while that head is missing. A separate fixed table remembers the paths of case files so that
 * they can be removed together.
 */
#include "core/whatif/whatif_case.h"

#include "core/model/core_hooks.h"
#include "shell/base/memory.h"
#include "shell/base/program_state.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace zor {

WhatIfState WhatIf;

namespace {

// Zeroed memory gives a new record null links and empty strings. A refusal by the hook returns
// null without noting exhausted memory.
template <class Record> Record* allocate_zeroed() {
    if (Hooks.refuse_allocation && Hooks.refuse_allocation(sizeof(Record))) return nullptr;
    auto* r = static_cast<Record*>(std::calloc(1, sizeof(Record)));
    if (!r) note_memory_exhausted();
    return r;
}

} // namespace

WhatIfCase* allocate_whatif_case() {
    return allocate_zeroed<WhatIfCase>();
}

WhatIfItem* allocate_whatif_item() {
    return allocate_zeroed<WhatIfItem>();
}

void free_change_list(WhatIfItem* items) {
    while (items) {
        // The link is read before its node is freed.
        WhatIfItem* next = items->next;
        std::free(items);
        items = next;
    }
}

// Does not touch the case list, so a listed case must be unlinked first.
void free_whatif_case(WhatIfCase* c) {
    if (!c) return;
    free_change_list(c->items);
    std::free(c);
}

WhatIfCase* find_whatif_case(const char* name) {
    if (!WhatIf.case_list || !name) return nullptr;
    for (WhatIfCase* c = WhatIf.case_list->next; c; c = c->next)
        if (std::strncmp(c->name, name, kNameSize) == 0) return c;
    return nullptr;
}

void append_whatif_case(WhatIfCase* c) {
    if (!WhatIf.case_list || !c) return;
    WhatIfCase* last = WhatIf.case_list;
    while (last->next)
        last = last->next;
    // Exactly one case is appended; whatever followed it before is cut off.
    c->next = nullptr;
    last->next = c;
}

bool unlink_whatif_case(WhatIfCase* c) {
    if (!WhatIf.case_list || !c) return false;
    for (WhatIfCase* p = WhatIf.case_list; p->next; p = p->next) {
        if (p->next == c) {
            p->next = c->next;
            c->next = nullptr;
            return true;
        }
    }
    return false;
}

bool case_list_has_cases() {
    return WhatIf.case_list && WhatIf.case_list->next;
}

void release_current_case(bool drop_unfiled) {
    if (WhatIfCase* c = WhatIf.current_case) {
        // Changes not held in memory are freed here, while the case itself stays listed unless it
        // is dropped below.
        if (!c->held_in_memory) {
            free_change_list(c->items);
            c->items = nullptr;
        }
        if (drop_unfiled && !c->file_name[0]) {
            unlink_whatif_case(c);
            free_whatif_case(c);
        }
    }
    WhatIf.current_case = nullptr;
    WhatIf.current_case_name[0] = '\0';
    WhatIf.whatif_unsaved = 0;
    Program.whatif_mode = 0;
}

void reset_whatif_state() {
    discard_whatif_cases();
    // The head survives the reset; without it no case could be listed again.
    WhatIfCase* head = WhatIf.case_list;
    WhatIf = WhatIfState{};
    WhatIf.case_list = head;
}

CaseFilePaths case_file_paths;

void remember_case_file(const char* path) {
    const std::size_t n = std::strlen(path);
    // A path that does not fit is refused, since a cut one would name another file.
    if (n == 0 || n >= static_cast<std::size_t>(kCaseFilePathSize)) return;
    int free_slot = -1;
    for (int i = 0; i < kCaseFileSlots; ++i) {
        if (!case_file_paths.used[i]) {
            if (free_slot < 0) free_slot = i;
            continue;
        }
        // The scan goes on past a free slot, because the path may be stored further along.
        if (std::strcmp(case_file_paths.path[i], path) == 0) return;
    }
    if (free_slot < 0) return;
    std::memcpy(case_file_paths.path[free_slot], path, n + 1);
    // The path is complete before the handler may see the slot in use.
    case_file_paths.used[free_slot] = 1;
}

void forget_case_file(const char* path) {
    for (int i = 0; i < kCaseFileSlots; ++i)
        if (case_file_paths.used[i] && std::strcmp(case_file_paths.path[i], path) == 0)
            case_file_paths.used[i] = 0;
}

void remove_remembered_case_files() {
    for (int i = 0; i < kCaseFileSlots; ++i)
        if (case_file_paths.used[i]) ::unlink(case_file_paths.path[i]);
}

void copy_text(char* field, const char* text, int size) {
    if (size <= 0) return;
    // With size 8, ABC copies 3 bytes and zeroes 5, so the field is terminated. memmove permits
    // overlapping text.
    std::size_t n = text ? strnlen(text, static_cast<std::size_t>(size - 1)) : 0;
    std::memmove(field, text ? text : "", n);
    std::memset(field + n, 0, static_cast<std::size_t>(size) - n);
}

} // namespace zor
