/*
 * Runs the dialog that asks which record to add, delete, copy or rename, for labor groups,
 * equipment groups, parts and the components of an assembly. ask_list_action gathers the existing
 * names, has build_dialog lay out a form whose text fields are bound to the caller's buffers, and
 * loops until the input passes its checks or the user leaves. For a single record it changes
 * nothing itself: it hands back names and a grid row for the caller to act on. Delete All is
 * carried out here. The warn functions ask before a record still in use is deleted.
 */
#include "shell/screens/name_dialogs.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/files/record_names.h"
#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/field_classes.h"
#include "shell/base/form_keys.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/screen_layout.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/row_commands.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

// Codes that Window::run can return. They share one set of numbers with 0 for Cancel and
// kButtonDelete for Delete All, so the values must stay distinct from those.
constexpr int kResultAction = 1;
constexpr int kResultName = 5;
constexpr int kResultPart = 6;
constexpr int kResultNone = 7;
constexpr int kFieldCol = 31;

struct KindTexts {
    const char* word;
    const char* delete_all_title;
    const char* delete_all_message;
};
// Indexed by kind. The two empty entries hold the places of kinds 3 and 4, which ask_list_action
// turns away, so that the components land at index 5.
const KindTexts kKindTexts[] = {
    {"LABOR", " Delete All Labor ",
     "ZOR is about to delete all Labor groups...  \n This cannot be undone. "},
    {"EQUIPMENT", " Delete All Equipment ",
     "ZOR is about to delete all Equipment groups...  \n This cannot be undone. "},
    {"PART", " Delete All Parts ",
     "ZOR is about to delete all Part types ...  \n This cannot be undone. "},
    {},
    {},
    {"IBOM DATA", " Delete All Compoments ",
     "ZOR is about to delete all components for the current part ...  \n This cannot be "
     "undone. "},
};

// The word is more than a label: build_dialog also uses it as the name of the action button, and
// ask_list_action jumps to the button by that name.
const char* action_word(int action) {
    switch (action) {
    case kButtonAdd:
        return "Add";
    case kButtonDelete:
        return "Delete";
    case kButtonCopy:
        return "Copy";
    default:
        return "Rename";
    }
}

template <class Record> void names_of(Record* head, std::vector<std::string>& out) {
    for (Record* r = head ? head->next : nullptr; r; r = r->next)
        if (is_live_mark(r->mark)) out.emplace_back(r->name);
}

std::vector<std::string> list_names(int kind, const kit::Grid* grid) {
    std::vector<std::string> names;
    if (kind == 0) names_of(Model.labor_groups, names);
    if (kind == 1) names_of(Model.equipment_groups, names);
    if (kind == 2) names_of(Model.parts, names);
    // Components are taken from the grid rows, not from the assembly's records; without a grid the
    // result is empty. Blank rows are skipped.
    if (kind == kScreenComponents && grid)
        for (int r = 0; r < grid->row_count(); ++r)
            if (std::string n = row_name(*grid, r); !n.empty()) names.push_back(n);
    return names;
}

// The parts that may become components of the assembly.
std::vector<std::string> addable_parts(const kit::Grid* grid, const Part* assembly) {
    // The exclusions are worked out once as a set, then each live part is looked up in it. An
    // empty result makes ask_list_action refuse the Add.
    const std::unordered_set<std::string> excluded = component_exclusions(grid, assembly);
    std::vector<std::string> names;
    for (Part* p = Model.parts->next; p; p = p->next)
        if (is_live_mark(p->mark) && !excluded.count(p->name)) names.emplace_back(p->name);
    return names;
}

bool is_top(const char* text) {
    // Matches with or without the leading blank the list entry has. Only the start is compared, so
    // blanks padded on behind do no harm.
    return std::strncmp(text, " -TOP-", 6) == 0 || std::strncmp(text, "-TOP-", 5) == 0;
}

template <class Record> void mark_all_deleted(Record* head) {
    for (Record* r = head ? head->next : nullptr; r; r = r->next)
        r->mark = r->mark == kMarkAdded ? kMarkAddedDeleted : kMarkDeleted;
}

bool in_names(const std::vector<std::string>& names, const char* name) {
    // compare_names decides what counts as the same name, not a plain string comparison.
    for (const std::string& n : names)
        if (compare_names(n.c_str(), name) == 0) return true;
    return false;
}

void clean(char* text) {
    // Ends the buffer by force first, so that name_clean cannot run past it.
    text[kNameSize - 1] = '\0';
    name_clean(text);
}

// The window owns both lists once they are moved into its menu; `list` and `parts` just point at
// them and are valid as long as the window lives. `parts` stays null except when a component is
// added.
struct Dialog {
    std::unique_ptr<kit::Window> window;
    kit::Window* list = nullptr;
    kit::Window* parts = nullptr;
};

int first_text_field(const kit::Window& w) {
    // The embedded lists are added before the text fields and would otherwise take the cursor when
    // the dialog opens.
    for (int i = 0; i < w.field_count(); ++i)
        if (!w.field(i).embedded) return i;
    return 0;
}

Dialog build_dialog(int action, int kind, const std::vector<std::string>& names,
                    const std::vector<std::string>& parts, const char* assembly, char* old_name,
                    char* new_name, char* add_after) {
    std::vector<kit::ListEntry> entries;
    // -TOP- lets a new record go before the first one. As Add always has this entry, -NONE- can
    // appear only for the other actions, when there are no names.
    if (action == kButtonAdd) entries.push_back({" -TOP-", kResultName, "chooselist"});
    for (const std::string& n : names)
        entries.push_back({n, kResultName, "chooselist"});
    if (entries.empty()) entries.push_back({" -NONE- ", kResultNone, "chooselist"});
    char heading[80];
    if (kind == kScreenComponents)
        std::snprintf(heading, sizeof heading, " FIRST LEVEL \n COMPONENTS OF\n \"%s\"\n",
                      assembly);
    else
        std::snprintf(heading, sizeof heading, " %s NAMES", kKindTexts[kind].word);
    auto list =
        make_name_list(entries, 10, 16, kit::Frame{kit::Border::single, 0x71, heading, true, true});
    list->set_look(kit::Look{0x71, static_cast<std::uint8_t>(Layout.colour_display ? 0x30 : 0x70),
                             0x47, 0x34, 0x71});
    list->special_keys = [](kit::Window& w, int key) { return form_navigation_keys(w, key); };
    Dialog d;
    // Taken before the list is moved into the menu, after which `list` is empty.
    d.list = list.get();
    kit::Menu menu;
    menu.add_window(kind == kScreenComponents ? 0 : 1, 0, std::move(list), "names");
    // The second list is needed only here: a new component must be an existing part, so it can be
    // picked as well as typed.
    if (kind == kScreenComponents && action == kButtonAdd) {
        std::vector<kit::ListEntry> part_entries;
        for (const std::string& n : parts)
            part_entries.push_back({n, kResultPart, "chooselist"});
        auto part_list = make_name_list(
            part_entries, 10, 16, kit::Frame{kit::Border::single, 0x71, " PART NAMES", true, true});
        part_list->set_look(
            kit::Look{0x71, static_cast<std::uint8_t>(Layout.colour_display ? 0x30 : 0x70), 0x47,
                      0x34, 0x71});
        part_list->special_keys = [](kit::Window& w, int key) {
            return form_navigation_keys(w, key);
        };
        d.parts = part_list.get();
        menu.add_window(1, 50, std::move(part_list), "parts");
    }
    // The field is bound to the caller's buffer, so typed text lands there directly. The buffer
    // must be kNameSize long and outlive the window; one place is kept for the terminator.
    auto text_field = [&](int row, const char* label, char* var, const char* name) {
        menu.print(row, 20, label);
        menu.add_field(row, kFieldCol, text_field_class, kit::bind_text(var, kNameSize),
                       kNameSize - 1, 10, name);
    };
    // The fields present depend on the action: Add has no "old", and Delete has nothing else. The
    // jumps by name in ask_list_action rely on these names.
    if (action == kButtonAdd) {
        text_field(2, "NEW NAME ", new_name, "new");
        text_field(4, "ADD AFTER ", add_after, "after");
    } else if (action == kButtonDelete) {
        text_field(2, "NAME ", old_name, "old");
    } else {
        text_field(2, "OLD NAME ", old_name, "old");
        text_field(4, "NEW NAME ", new_name, "new");
    }
    menu.rule(7, 20, 34);
    char label[40];
    std::snprintf(label, sizeof label, "<  %s  >", action_word(action));
    int col = 20;
    menu.add_button(8, col, label, kResultAction, action_word(action));
    // Each button starts two columns after the one before. "<  Delete  >" is 12 long, so Delete
    // All starts at 20 + 12 + 2 = 34, and Cancel 16 further on at 50.
    col += static_cast<int>(std::strlen(label)) + 2;
    if (action == kButtonDelete) {
        menu.add_button(8, col, "< Delete All >", kButtonDelete, "all");
        col += 16;
    }
    menu.add_button(8, col, "<  Cancel  >", 0, "cancel");
    d.window = std::make_unique<kit::Window>(std::move(menu));
    d.window->set_look(kit::Look{0x17, 0x30, 0x47, 0x34, 0x17});
    char title[60];
    if (kind == kScreenComponents)
        std::snprintf(title, sizeof title, "  %s Component  ", action_word(action));
    else
        std::snprintf(title, sizeof title, "  %s %s  ", action_word(action), kKindTexts[kind].word);
    d.window->frame = kit::Frame{kit::Border::single, 0x17, title, false, false};
    d.window->special_keys = [](kit::Window& w, int key) { return form_navigation_keys(w, key); };
    d.window->centre();
    d.window->goto_field(first_text_field(*d.window));
    return d;
}

// Delete All: every record of the list marked deleted, the grid emptied.
void delete_all(int kind, kit::Grid* grid, Part* assembly) {
    if (!ask_continue_cancel(kKindTexts[kind].delete_all_title, kKindTexts[kind].delete_all_message,
                             ""))
        return;
    // Set only once the user has confirmed. ask_list_action returns 0 after Delete All just as
    // after Cancel, so this flag is what tells the two apart.
    Screens.delete_all_done = 1;
    if (kind == 0) mark_all_deleted(Model.labor_groups);
    if (kind == 1) mark_all_deleted(Model.equipment_groups);
    if (kind == 2) mark_all_deleted(Model.parts);
    if (kind == kScreenComponents && assembly) {
        // Starts at the first component itself: unlike the group and part lists, this one has no
        // placeholder at its head.
        for (Component* c = assembly->components; c; c = c->next)
            c->mark = c->mark == kMarkAdded ? kMarkAddedDeleted : kMarkDeleted;
        Screens.component_screen_closed = 1;
    }
    // The marks have changed, so the name indexes are rebuilt, even when there is no grid to
    // empty.
    rebuild_name_indexes();
    if (!grid) return;
    grid->clear_rows();
    grid->reload_rows();
}

// Gives the first match if a name occurs twice, and -1 if it does not occur.
int first_row_named(const kit::Grid& grid, const char* name) {
    for (int r = 0; r < grid.row_count(); ++r)
        if (row_name(grid, r) == name) return r;
    return -1;
}

// 1 means go on with the delete, which is also the answer when there is nothing to warn about.
int warn_if(bool hit, const char* title, const char* message) {
    return hit ? ask_yes_no(title, message, "") : 1;
}

} // namespace

std::unique_ptr<kit::Window> make_name_list(const std::vector<kit::ListEntry>& entries,
                                            int visible_rows, int width, kit::Frame frame) {
    kit::Menu menu;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string text = entries[i].text;
        // Short texts are filled with blanks to the full width, so a picked entry comes back with
        // trailing blanks. ask_list_action cleans it before use.
        if (static_cast<int>(text.size()) < width)
            text.resize(static_cast<std::size_t>(width), ' ');
        int f = menu.add_button(static_cast<int>(i), 0, text, entries[i].code, entries[i].name);
        menu.fields[f].width = width;
    }
    auto list = std::make_unique<kit::Window>(std::move(menu));
    list->frame = std::move(frame);
    list->set_size(visible_rows, width);
    return list;
}

// Returns 1 when the input has passed the checks and any warning was accepted; the names and `row`
// are then ready for the caller. Returns 0 after Cancel, after Delete All whether confirmed or
// not, and when the dialog cannot be offered. The three name buffers must each hold kNameSize
// characters, since they are edited in place.
int ask_list_action(int action, char* old_name, char* new_name, int kind, kit::Grid* grid, int& row,
                    char* add_after, const char* assembly_name) {
    if (kind < 0 || (kind > 2 && kind != kScreenComponents)) return 0;
    Part* assembly = nullptr;
    std::vector<std::string> parts;
    if (kind == kScreenComponents) {
        char text[kNameSize] = {};
        std::snprintf(text, sizeof text, "%s", assembly_name ? assembly_name : "");
        assembly = text[0] ? find_part(text) : nullptr;
        // The lookup can also give the head of the part list, which is no real part, so it counts
        // as not found.
        if (!assembly || assembly == Model.parts) {
            format_message("INTERNAL ERROR: CANNOT FIND IBOM FOR PART %s \n", text);
            show_message(message_buffer);
            return 0;
        }
        if (action == kButtonAdd) {
            parts = addable_parts(grid, assembly);
            if (parts.empty()) {
                show_message("No other parts can be added as components.\n All parts are either a "
                             "sub-component or a parent of this part.\n");
                return 0;
            }
        }
    }
    add_after[0] = '\0';
    // Add starts with an empty new name. For the other actions the caller's text stays and shows
    // as the starting value, as does old_name.
    if (action != kButtonDelete && action != kButtonCopy && action != kButtonRename) {
        new_name[0] = '\0';
    }
    const std::vector<std::string> names = list_names(kind, grid);
    Dialog d = build_dialog(action, kind, names, parts, assembly ? assembly->name : "", old_name,
                            new_name, add_after);
    kit::Window& w = *d.window;
    // Kept as the fallback position, since `row` is overwritten further down.
    const int last_row = row;
    for (;;) {
        // Picks from the lists and the cleaning below change the bound buffers behind the form, so
        // the fields are loaded from them again before each run.
        w.reload();
        const int result = w.run();
        clean(old_name);
        clean(new_name);
        // -TOP- is left as it is, because is_top has to recognise it again when the row is worked
        // out.
        if (!is_top(add_after)) clean(add_after);
        if (result == 0) return 0;
        // A pick from the part list fills the new name, then moves on to the position. Nothing is
        // checked until the action button is pressed.
        if (result == kResultPart) {
            if (const kit::Field* f = d.parts ? d.parts->current_field() : nullptr) {
                std::snprintf(new_name, kNameSize, "%s", f->text.c_str());
                clean(new_name);
            }
            w.goto_field(std::string_view("after"));
            continue;
        }
        if (result == kResultName) {
            kit::Field* f = d.list->current_field();
            char picked[kNameSize] = {};
            if (f) std::snprintf(picked, sizeof picked, "%s", f->text.c_str());
            clean(picked);
            // The same list serves two purposes: for Add a pick says where the new record goes,
            // for the other actions it names the record to act on.
            if (action == kButtonAdd) {
                std::memcpy(add_after, picked, kNameSize);
                w.goto_field(std::string_view("new"));
            } else {
                std::memcpy(old_name, picked, kNameSize);
                // Delete needs no further name, so the cursor goes straight to its button; Copy
                // and Rename still need the new name.
                w.goto_field(
                    std::string_view(action == kButtonDelete ? action_word(action) : "new"));
            }
            continue;
        }
        // The list is empty and there is nothing to pick, so the cursor moves to the action
        // button.
        if (result == kResultNone) {
            w.goto_field(std::string_view(action_word(action)));
            continue;
        }
        // This code comes from the Delete All button, which only the Delete dialog has. The window
        // is closed before the question is put, so declining it also ends the dialog.
        if (result == kButtonDelete) {
            w.close();
            delete_all(kind, grid, assembly);
            return 0;
        }
        if (result != kResultAction) continue;
        // Add requires a new name, the other actions an old one. Field 0 is the names list, so
        // field 1 is the first text field, or the part list when adding a component.
        if (action == kButtonAdd ? !new_name[0] : !old_name[0]) {
            w.goto_field(1);
            continue;
        }
        if ((action == kButtonCopy || action == kButtonRename) && !new_name[0]) {
            w.goto_field(std::string_view("new"));
            continue;
        }
        if (action != kButtonAdd && !in_names(names, old_name)) {
            format_message("Name \"%s\" does not exist. ", old_name);
            show_message(message_buffer);
            w.goto_field(1);
            continue;
        }
        if (action != kButtonDelete) {
            // The new name must not be in use. The old name is in the list too, so renaming a
            // record to its present name is refused.
            if (in_names(names, new_name)) {
                format_message("NAME \"%s\" already exists.", new_name);
                show_message(message_buffer);
                w.goto_field(std::string_view("new"));
                continue;
            }
            // A component refers to an existing part, so its name is looked up in the part list.
            // For the other kinds the name is new and goes through check_record_name.
            if (kind == kScreenComponents) {
                char text[kNameSize];
                std::memcpy(text, new_name, kNameSize);
                Part* p = find_part(text);
                if (!p || p == Model.parts) {
                    format_message("Component Name \"%s\"\n does not exist in PART List.",
                                   new_name);
                    show_message(message_buffer);
                    w.goto_field(std::string_view("new"));
                    continue;
                }
                if (p == assembly) {
                    format_message("Name \"%s\" is \n a Component of itself.\n This is not "
                                   "allowed.",
                                   new_name);
                    show_message(message_buffer);
                    w.goto_field(std::string_view("new"));
                    continue;
                }
            } else if (!check_record_name(kKindTexts[kind].word, new_name)) {
                w.goto_field(std::string_view("new"));
                continue;
            }
        }
        if (kind == kScreenComponents) Screens.component_screen_closed = 1;
        if (action == kButtonAdd) {
            if (is_top(add_after)) {
                // The caller gets a single blank as the name and -1 as the row, so that the new
                // record goes before row 0.
                std::strcpy(add_after, " ");
                // With "add after" naming the record in row 4, `row` becomes 4. If it is blank or
                // not in the grid, the row passed in by the caller is used.
                row = -1;
            } else if (int r = grid ? first_row_named(*grid, add_after) : -1;
                       add_after[0] && r >= 0) {
                row = r;
            } else {
                row = last_row;
            }
        } else if (grid) {
            row = first_row_named(*grid, old_name);
            if (row < 0) {
                format_message("INTERNAL ERROR: Old Name %s cannot be found... skipping function ",
                               old_name);
                show_message(message_buffer);
                row = last_row;
            }
        }
        // The row is settled by now, and the question about records in use comes last. Components
        // get no such question.
        if (action == kButtonDelete && kind <= 2) {
            const int go_on = kind == 0   ? warn_labor_group_in_use(old_name)
                              : kind == 1 ? warn_equipment_group_in_use(old_name)
                                          : warn_part_is_component(old_name);
            // Declining returns to the form with the entered name still in place.
            if (!go_on) continue;
        }
        w.close();
        return 1;
    }
}

int warn_labor_group_in_use(const char* name) {
    // Stops at the first equipment group that uses the labor group, so the user is asked once
    // however many there are; the message covers the rest with "possibly others". A labor pointer
    // to the list head means none assigned and does not count.
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next)
        if (e->labor && e->labor != Model.labor_groups &&
            compare_names(e->labor->name, name) == 0) {
            format_message("Deleting Labor group %s will cause\n Equipment group %s and possibly "
                           "others \n to have no (i.e. <BLANK>) labor assigned",
                           name, e->name);
            return warn_if(true, "WARNING: #(35)", message_buffer);
        }
    return 1;
}

int warn_equipment_group_in_use(const char* name) {
    // Looks through the operations of each part in turn and asks at the first one that uses the
    // group. As with labor, a pointer to the equipment list head means none assigned.
    for (Part* p = Model.parts; p; p = p->next)
        for (OpAssignment* op = p->ops; op; op = op->next)
            if (op->equipment && op->equipment != Model.equipment_groups &&
                compare_names(op->equipment->name, name) == 0) {
                format_message("Deleting Equipment group %s will cause \n Part %s Operation %s \n "
                               "as well as possibly others to \n have no Equipment assigned to it.",
                               name, p->name, op->name);
                return warn_if(true, "WARNING: #(36)", message_buffer);
            }
    return 1;
}

int warn_part_is_component(const char* name) {
    // Asks at the first assembly that has the part as a direct component, naming that assembly. If
    // no assembly uses it, the delete goes on without a question.
    for (Part* p = Model.parts; p; p = p->next)
        for (Component* c = p->components; c; c = c->next)
            if (c->part && compare_names(c->part->name, name) == 0) {
                format_message("Deleting Part %s will cause \n Assembly Part %s \n as well as "
                               "possibly others to lose a component \n and all associated "
                               "subcomponents",
                               name, p->name);
                return warn_if(true, "WARNING: #(37)", message_buffer);
            }
    return 1;
}

} // namespace zor
