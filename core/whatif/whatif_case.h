// What-if cases: the case and change records, the case list with its head (built with the
// model's other list heads), the current case and the texts the commands share. A case holds its
// change list in memory only while it is current; every other case keeps its list in its case
// file in the start directory.
#pragma once

#include <csignal>

#include "core/model/model.h"

namespace zor {

// The record kind a change belongs to. 6 and 7 are read as 3 and 4 by the base-value fetch and
// by the apply; nothing makes them.
enum WhatIfItemType : int {
    kWhatIfLabor = 0,
    kWhatIfEquipment = 1,
    kWhatIfPart = 2,
    kWhatIfOperation = 3,
    kWhatIfRouting = 4,
    kWhatIfIbom = 5,
    kWhatIfOperationAlias = 6,
    kWhatIfRoutingAlias = 7,
    kWhatIfTime = 8,
};

constexpr char kWhatIfHeaderTag = 'H';
constexpr int kWhatIfCommentSize = 100; // 99 characters and the terminating zero

// One record of a change list: a change, or the header of a group of changes.
//   types 0, 1, 2: record name, field name, base value, what-if value, ""
//   type 8:        time-data key, label, base value, what-if value, ""
//   type 3:        operation, equipment group, field name, base value, what-if value
//   type 4:        from-operation, to-operation, field name, base value, what-if value
//   type 5:        assembly part, component part, field name, base value, what-if value
struct WhatIfItem {
    char cells[5][kNameSize];
    int type;
    char part[kNameSize]; // part (3, 4), assembly (5), "MTOT1"/"MTOT2" (8 FACILITY), else ""
    int occurrence;       // 3, 4: position among the part's rows (steps) of that operation
    char tag;             // 'H' for a group header, 0 for a change
    WhatIfItem* next;
};

struct WhatIfCase {
    char name[kNameSize];
    char file_name[kNameSize]; // case file in the start directory, "" until first written
    WhatIfCase* next;
    char comment[kWhatIfCommentSize];
    WhatIfItem* items; // empty while the case is not current, unless held_in_memory
    // 1 while its case file could not be written: the list stays in memory (current or not)
    // until a write succeeds, so that no change is lost.
    int held_in_memory;
};

struct WhatIfState {
    WhatIfCase* case_list = nullptr;        // head record with empty name, file name and comment
    WhatIfCase* current_case = nullptr;     // nullptr: the base case
    char current_case_name[kNameSize] = {}; // chosen in the case dialog; the current case's name
    char comment_buffer[kWhatIfCommentSize] = {}; // edited in the case dialog and the view
    char status_text[kNameSize] = {};        // " What-If:" and the case name, "" for the base case
    int whatif_unsaved = 0;                  // 1: the current list differs from its case file
    char promoted_case_name[kNameSize] = {}; // the case SAVE AS NEW MODEL writes as the model
};

extern WhatIfState WhatIf;

// Cases and items are zero-filled heap records; nullptr when memory ran out.
WhatIfCase* allocate_whatif_case();
WhatIfItem* allocate_whatif_item();
void free_whatif_case(WhatIfCase* c); // with its change list
void free_change_list(WhatIfItem* items);

// The case of that name after the list head, or nullptr.
WhatIfCase* find_whatif_case(const char* name);
// Appends a case at the end of the case list.
void append_whatif_case(WhatIfCase* c);
// Takes a case out of the case list (nothing when it is not there); returns whether it was.
bool unlink_whatif_case(WhatIfCase* c);
bool case_list_has_cases();

// Frees the current case's change list (kept when the case is held in memory) and leaves the base
// case (current_case none, whatif_mode 0, no current name, nothing unsaved); unless `drop_unfiled`
// is false, a case that has no case file yet is taken out of the list and freed. The records, the
// status text and the indicators are left as they are.
void release_current_case(bool drop_unfiled = true);

// Back to the start-up state: no cases, no current case, empty texts.
void reset_whatif_state();

// The paths of the case files written in this run and not yet removed, kept in fixed storage so
// that the fatal-signal handler can remove them with unlink alone (it may not allocate). A path
// that does not fit, or more files than slots, are not remembered.
constexpr int kCaseFileSlots = 128;
constexpr int kCaseFilePathSize = 512;
struct CaseFilePaths {
    char path[kCaseFileSlots][kCaseFilePathSize];
    volatile std::sig_atomic_t used[kCaseFileSlots];
};
extern CaseFilePaths case_file_paths;
void remember_case_file(const char* path);
void forget_case_file(const char* path);
// Removes every remembered case file; safe in a signal handler.
void remove_remembered_case_files();

// Copies a text into a fixed field of `size` bytes, cut to size - 1 characters.
void copy_text(char* field, const char* text, int size);

} // namespace zor
