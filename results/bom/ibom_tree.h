// The INDENTED BILL OF MATERIALS TREE: every part with its components down to five levels, on
// screen (a part picked there opens its component screen; a part met again inside its own tree
// blinks) and on paper (the trees of every assembly, on pages of 52 lines).
#pragma once

#include "core/model/model.h"
#include "platform/kit/window.h"

namespace zor {

// The screen; runs until Close, Restart Run, Cancel Run or a confirmed Esc, and leaves
// Program.run.run_status as the buttons say (1036 Restart Run, 1007 Cancel Run or Esc).
void show_ibom_tree();

// Draws the tree of `root` into `menu` from line Bom.list_line, which it leaves on the line after
// the tree's last (the blank cells of that line not yet filled: finish_ibom_line does).
void draw_ibom_subtree(Part& root, kit::Menu& menu);
// Fills the blank cells of line Bom.list_line.
void finish_ibom_line(kit::Menu& menu);

// The printout INDENTED BILL OF MATERIALS DATA, inside a running print job.
void print_ibom_report();

// The page the printout composes before it prints it.
constexpr int kIbomPageLines = 52;
constexpr int kIbomPageColumns = 78;
constexpr int kIbomTextLines = 47; // lines 0 to 46 carry the trees
struct IbomPageBuffer {
    char text[kIbomPageLines][kIbomPageColumns];
    int line = 0;
    int level = 0;
};
void clear_ibom_page(IbomPageBuffer& page);
void flush_ibom_page(IbomPageBuffer& page);
void fill_ibom_page(Part& root, IbomPageBuffer& page);

} // namespace zor
