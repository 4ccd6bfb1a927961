/*
 * Edits the first-level components of one part as a two-column grid of name and units per
 * assembly. ibom_screen stores the part in Screens.edited_part, and the callbacks gathered in
 * kComponentScreen read it from there while run_data_screen drives them. Closing writes the rows
 * back by marking every component deleted, reviving those still listed and purging the rest;
 * cancelling purges in roll-back mode instead.
 */
#include "shell/screens/component_screen.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/whatif/whatif_capture.h"
#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"
#include "shell/menu.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/grid_columns.h"
#include "shell/screens/name_dialogs.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

constexpr int kComponentRows = 12;

std::unique_ptr<kit::Grid> component_grid() {
    // The layout is set first because create_list_grid turns Layout.column_layout into the grid's
    // column bars.
    set_layout({18});
    std::vector<kit::GridColumn> c;
    c.push_back(name_column());
    c.push_back(number(24, 7, false, "(0.0,)", ">2"));
    const std::vector<Heading> h = {
        {1, 1, "FIRST LEVEL"},
        {1, 24, "UNITS PER"},
        {2, 1, "COMPONENTS"},
        {2, 24, "ASSEMBLY"},
    };
    kit::Menu headings = heading_menu(h, 3);
    headings.print(0, 0, "  PARENT PART: ");
    headings.print(0, 15, Screens.edited_part ? Screens.edited_part->name : "", 116);
    return create_list_grid(std::move(headings), std::move(c), kComponentRows);
}

void component_fill(kit::Grid& g) {
    for (Component* c = Screens.edited_part->components; c; c = c->next) {
        c->mark = kMarkBase;
        const int row = g.append_row();
        g.set_text(0, row, c->part ? c->part->name : "");
        g.set_real(1, row, c->units_per_assembly);
    }
}

bool component_close(kit::Grid& g) {
    Part* assembly = Screens.edited_part;
    // Captured before the loops below change marks and units, so the model still holds the values
    // from before this close.
    if (Program.whatif_mode) capture_ibom_changes(GridCapture(g), assembly->name);
    Program.model_modified = 1;
    Program.model_state = 1;
    // A component keeps this mark unless a row below names it. With A, B and C in the model and
    // rows A and C, only B is still marked when purge_components commits.
    for (Component* c = assembly->components; c; c = c->next)
        c->mark = kMarkDeleted;
    show_recalc_needed();
    // Name of the last row written, handed to add_component when a row needs a new component.
    // Blank and skipped rows leave it alone; until a row is written it is a single blank.
    std::string previous = " ";
    for (int row = 0; row < g.row_count(); ++row) {
        const std::string name = row_name(g, row);
        if (name.empty()) continue;
        char text[kNameSize];
        std::snprintf(text, sizeof text, "%s", name.c_str());
        Part* p = find_part(text);
        // The head of the parts list is refused as a component, just like a name that find_part
        // does not know.
        if (!p || p == Model.parts) {
            // Skipped, and the rows after it still written.
            format_message("ERROR: #(54)\n Cannot Find Part %s to use as IBOM component \nin "
                           "structure for Part %s",
                           name.c_str(), assembly->name);
            show_message(message_buffer);
            continue;
        }
        Component* c = find_component(name.c_str(), assembly);
        if (c) {
            c->mark = kMarkBase;
        } else {
            c = add_component(name.c_str(), assembly, kMarkBase, previous.c_str());
        }
        if (c) c->units_per_assembly = g.real(1, row);
        previous = name;
    }
    purge_components(assembly, kPurgeCommit);
    Screens.component_screen_closed = 1;
    return true;
}

void component_cancel() {
    purge_components(Screens.edited_part, kPurgeRollBack);
    Screens.component_screen_closed = 0;
}

// Add New Part: parts added at once (mark 0), until the dialog is left; the grid stays.
int component_button(kit::Window& form, int code) {
    (void)form;
    if (code != kButtonAddNewPart) return kNotOwnButton;
    for (;;) {
        char old_name[kNameSize] = {}, new_name[kNameSize] = {}, after[kNameSize] = {};
        int row = -1;
        if (ask_list_action(kButtonAdd, old_name, new_name, kScreenParts, nullptr, row, after) != 1)
            break;
        if (!add_part(new_name, kMarkBase, after)) break;
        Program.model_modified = 1;
    }
    return kOwnButtonDone;
}

const DataScreen kComponentScreen{
    kScreenComponents,
    "",
    "No Components are defined and none can\n be added while in the WHAT-IF mode \n",
    " IBOM LIST",
    " No Components are defined  \n",
    "\n The IBOM/Component screen is about to close. ",
    kListComponents,
    component_grid,
    component_fill,
    component_close,
    component_cancel,
    nullptr,
    nullptr,
    component_button,
};

} // namespace

void ibom_screen(Part* assembly) {
    if (!assembly) return;
    // Set before the run because the callbacks read edited_part, component_fill without a null
    // test. Both pointers are cleared afterwards so that no later screen picks up this part.
    Screens.edited_part = assembly;
    Screens.open_edit_part = assembly;
    run_data_screen(kComponentScreen);
    Screens.open_edit_part = nullptr;
    Screens.edited_part = nullptr;
}

} // namespace zor
