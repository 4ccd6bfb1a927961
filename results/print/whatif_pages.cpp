/*
 * Prints the changes of the current what-if case as one boxed page, walking the case's item list
 * once from front to back. An item with the header tag gives an empty line, the two heading lines
 * of its type and a line of its own cells; any other item gives one change line. Nothing is sorted
 * or grouped here, so changes appear under a heading just because they follow its item in the
 * list. The list is checked for a real change before page output starts.
 */
#include "results/print/whatif_pages.h"

#include <cstdio>

#include "core/whatif/whatif_case.h"
#include "results/print/page_cells.h"
#include "results/print/page_frame.h"
#include "shell/base/messages.h"

namespace zor {

namespace {

constexpr int kChangeBoxWidth = 65;

// The two heading lines over a group of changes, by item type; the part-named ones take the
// part in "%-8s".
struct ChangeHeading {
    // Holds the plain kind, not an alias: item_kind is applied to the item's type before the two
    // are compared.
    int type;
    const char* first;
    const char* second;
};

// clang-format off
const ChangeHeading kChangeHeadings[] = {
    {kWhatIfLabor,
     "--------------------- LABOR DATA -----------------------         ",
     "LABOR       FIELD               BASE CASE   WHAT-IF              "},
    {kWhatIfEquipment,
     "------------------- EQUIPMENT DATA ---------------------         ",
     "EQUIPMENT   FIELD               BASE CASE   WHAT-IF              "},
    {kWhatIfPart,
     "--------------------- PART DATA ------------------------         ",
     "PART        FIELD               BASE CASE   WHAT-IF              "},
    {kWhatIfOperation,
     "---------- OPERATION ASSIGNMENT FOR PART %-8s --------------",
     "OPERATION  EQUIPMENT    FIELD              BASE CASE   WHAT-IF   "},
    {kWhatIfRouting,
     "----------- OPERATION ROUTING FOR PART %-8s ----------------",
     "FROM OP    TO  OP       FIELD              BASE CASE   WHAT-IF   "},
    {kWhatIfIbom,
     "---------------------- IBOM DATA -----------------------         ",
     "ASSEMBLY   COMPONENT    FIELD              BASE CASE   WHAT-IF   "},
    {kWhatIfTime,
     "--------------------- TIME DATA ------------------------         ",
     "         FIELD                  BASE CASE    WHAT-IF           "},
};
// clang-format on

// The aliases of the operation and routing kinds read as those kinds.
int item_kind(int type) {
    if (type == kWhatIfOperationAlias) return kWhatIfOperation;
    if (type == kWhatIfRoutingAlias) return kWhatIfRouting;
    return type;
}

// Null for a type that has no entry in the table; print_header_record then prints two blank boxed
// lines in place of the heading.
const ChangeHeading* heading_for(int type) {
    for (const ChangeHeading& h : kChangeHeadings)
        if (h.type == item_kind(type)) return &h;
    return nullptr;
}

// Operation, routing and IBOM changes are named by two cells, so field, base value and what-if
// value move one place right and need a fifth cell. The other kinds leave that place blank.
bool has_fifth_cell(int type) {
    const int kind = item_kind(type);
    return kind == kWhatIfOperation || kind == kWhatIfRouting || kind == kWhatIfIbom;
}

void print_boxed_text(const char* text) {
    const char v = frame_char(kFrameVertical);
    print_formatted("%c%-65s%c\n", v, text, v);
}

void print_header_record(const WhatIfItem& item) {
    print_empty_box_line();
    const ChangeHeading* h = heading_for(item.type);
    char first[160] = "";
    // The heading is itself the format. Headings without "%-8s" ignore the extra part argument; a
    // literal percent sign added to one would have to be doubled.
    if (h) std::snprintf(first, sizeof first, h->first, item.part);
    print_boxed_text(first);
    print_boxed_text(h ? h->second : "");
    const char v = frame_char(kFrameVertical);
    // The columns must fill the 65 characters of the box: 11 + 20 + 1 + 10 + 1 + 10 + 1 + 10 + 1 =
    // 65. A change line reaches the same sum with a first cell of 10 and a blank.
    print_formatted("%c%-11s%-20s %-10s %-10s %-10s %c\n", v, Name(item.cells[0], 11).text,
                    Name(item.cells[1], 20).text, Name(item.cells[2], 10).text,
                    Name(item.cells[3], 10).text, Name(item.cells[4], 10).text, v);
}

void print_change_record(const WhatIfItem& item) {
    const char v = frame_char(kFrameVertical);
    print_formatted("%c%-10s %-20s %-10s %-10s %-10s %c\n", v, Name(item.cells[0], 10).text,
                    Name(item.cells[1], 20).text, Name(item.cells[2], 10).text,
                    Name(item.cells[3], 10).text,
                    has_fifth_cell(item.type) ? Name(item.cells[4], 10).text : "", v);
}

// Header items do not count, so a list that holds nothing but headers is treated as empty.
bool has_change_record(const WhatIfItem* items) {
    for (const WhatIfItem* i = items; i; i = i->next)
        if (i->tag != kWhatIfHeaderTag) return true;
    return false;
}

} // namespace

void print_whatif_changes_report(const char* case_name) {
    const WhatIfItem* items = WhatIf.current_case ? WhatIf.current_case->items : nullptr;
    if (!has_change_record(items)) {
        show_message(" No changes are recorded in this\n What-If yet. ");
        return;
    }
    set_column_layout({kChangeBoxWidth});
    print_page_head();
    print_formatted("\n\n\n   CHANGES IN WHAT-IF CASE: %s\n\n", case_name);
    print_top_rule();
    for (const WhatIfItem* i = items; i; i = i->next) {
        if (i->tag == kWhatIfHeaderTag)
            print_header_record(*i);
        else
            print_change_record(*i);
    }
    print_empty_box_line();
    print_data_page_end(case_name);
}

} // namespace zor
