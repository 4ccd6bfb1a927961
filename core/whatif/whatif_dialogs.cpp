/*
 * Builds and runs the windows of the what-if commands: the dialog that picks a case by name, the
 * question whether to save, and the view of the recorded changes. Builders fill a kit::Menu and
 * wrap it in a kit::Window; the case list, comment box and change list are windows embedded as
 * fields of an outer one. The run loops act on the code the window returns and read the fields
 * after a run has ended. Accepted input leaves through WhatIf.current_case_name and
 * WhatIf.comment_buffer. An outside reply from hooked_answer can take the user's place, and then
 * no window is opened.
 */
#include "core/whatif/whatif_dialogs.h"

#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/field_classes.h"
#include "shell/base/form_keys.h"
#include "shell/base/format.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zor {

namespace {

namespace key = kit::key;

constexpr int kCtrlPgUp = 0x8400;
constexpr int kCtrlPgDn = 0x7600;
constexpr int kCommentLineLength = 99; // the editors wrap their lines at 99 characters
constexpr std::uint8_t kHorizontalLine = 0xC4;

// ---- Keys

// The change list scrolls over lines that hold no field before it is left.
int change_list_keys(kit::Window& w, int k) {
    // Taken here without effect, as the list offers nothing to choose.
    if (k == key::enter) return 1;
    // field_above() is negative when no field lies higher. Headings are plain text, so without
    // this step the cursor would leave the list at its first value while the heading rows above
    // were still out of sight.
    if ((k == key::up || k == kit::kEventUp) && w.field_above() < 0 && w.can_scroll_up()) {
        w.set_top_row(w.top_row() - 1);
        return 1;
    }
    if ((k == key::down || k == kit::kEventDown) && w.field_below() < 0 && w.can_scroll_down()) {
        w.set_top_row(w.top_row() + 1);
        return 1;
    }
    return form_navigation_keys(w, k);
}

// ---- The comment editor

// Lines of the editor: typing goes on at the end of the text instead of replacing it.
void comment_line_enter(kit::Window&, kit::Field& f) {
    f.fresh = false;
    f.cursor = static_cast<int>(f.text.size());
}

const kit::FieldClass& comment_line_class() {
    // A changed copy, built once on first use; kit::text_class itself stays as it is. Being
    // static, it outlives the fields that keep a pointer to it.
    static const kit::FieldClass cls = [] {
        kit::FieldClass c = kit::text_class;
        c.enter = comment_line_enter;
        return c;
    }();
    return cls;
}

// Display lines of the change list: no typing, and Enter selects nothing.
const kit::FieldClass& view_value_class() {
    static const kit::FieldClass cls = [] {
        kit::FieldClass c = kit::display_string_class;
        // With no load callback the field shows the text that make_change_list puts into it.
        c.load = nullptr;
        c.selects = false;
        return c;
    }();
    return cls;
}

// Splits the text at newlines, then cuts each piece into runs of at most 99 characters: a piece of
// 250 gives lines of 99, 99 and 52. A null or empty text gives one empty line, so the result is
// never empty.
std::vector<std::string> comment_lines(const char* text) {
    std::vector<std::string> lines;
    std::string s = text ? text : "";
    std::size_t pos = 0;
    for (;;) {
        std::size_t nl = s.find('\n', pos);
        std::string line = s.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // The body runs at least once, so that an empty line between two others still gets its
        // place.
        do {
            lines.push_back(line.substr(0, kCommentLineLength));
            line = line.size() > static_cast<std::size_t>(kCommentLineLength)
                       ? line.substr(kCommentLineLength)
                       : std::string();
        } while (!line.empty());
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return lines;
}

// A number too long for its column of 10 shows in exponent notation, never cut into another
// number; a name stays cut as the column is.
void fit_change_value(char* shown, const char* value) {
    if (std::strlen(shown) <= 10) return;
    char* end = nullptr;
    const float v = std::strtof(value, &end);
    // Nothing numeric at the start: the value is a name and stays as it is.
    if (end == value) return;
    // Trailing blanks are allowed after a number, but other text is not: 12AB counts as a name
    // although strtof reads 12 from it.
    while (*end == ' ')
        ++end;
    if (*end) return;
    format_real_column(v, 2, 10, 0, shown);
}

// Builds the editor with one field per line: at least `rows` of them, so a short comment leaves
// room to type, and at most `max_lines`. The case dialog passes 5 and 27, so a two-line comment
// gets 5 fields and a nine-line comment gets 9.
std::unique_ptr<kit::Window> make_comment_box(int rows, int cols, int max_lines, const char* text) {
    std::vector<std::string> lines = comment_lines(text);
    int n = std::max(rows, static_cast<int>(lines.size()));
    n = std::min(n, max_lines);
    kit::Menu menu;
    for (int i = 0; i < n; ++i) {
        kit::Field f;
        f.cls = &comment_line_class();
        f.length = kCommentLineLength;
        // Only `cols` characters of the 99 are visible at a time; the field's offset says where
        // the visible part begins.
        f.width = cols;
        if (i < static_cast<int>(lines.size())) f.text = lines[static_cast<std::size_t>(i)];
        menu.add_field(i, 0, std::move(f));
    }
    auto box = std::make_unique<kit::Window>(std::move(menu));
    box->set_look(screen_looks().comment_box);
    box->frame.style = kit::Border::single;
    box->frame.title = "Comments";
    box->set_size(rows, cols);
    box->special_keys = whatif_list_key_handler;
    return box;
}

// The editor's text: its lines joined, trailing empty lines dropped, cut to 99 characters.
void take_comment(const kit::Window& box, char* out) {
    std::vector<std::string> lines;
    for (int i = 0; i < box.field_count(); ++i)
        lines.push_back(box.field(i).text);
    // Unused fields below the text would otherwise add a newline each. Empty lines inside the text
    // are kept: fields holding a, nothing, b, nothing are stored as three lines.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += '\n';
        text += lines[i];
    }
    copy_text(out, text.c_str(), kWhatIfCommentSize);
}

// The number of fields was fixed when the box was built. Fields beyond the new text are emptied,
// so nothing of the former comment stays behind.
void set_comment_box_text(kit::Window& box, const char* text) {
    std::vector<std::string> lines = comment_lines(text);
    for (int i = 0; i < box.field_count(); ++i) {
        box.set_field_text(i, i < static_cast<int>(lines.size())
                                  ? lines[static_cast<std::size_t>(i)]
                                  : std::string());
        // Back to the first character; a field scrolled sideways would otherwise show the new line
        // from its middle.
        box.field(i).offset = 0;
    }
}

// ---- The case dialog

// "Create", "Load", "Save" or "Delete": the title's first word (within 7 characters).
std::string action_word(const char* title) {
    // The word serves as the button's label, and its first letter is the action code tested by
    // name_accepted and run_case_dialog. A new title therefore needs a first word whose initial is
    // not yet taken. A null title gives an empty word.
    std::string word;
    for (int i = 0; i < 7 && title && title[i] && title[i] != ' '; ++i)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// Whether the action accepts the (cleaned) name; else its message is shown.
bool name_accepted(char action, const char* name) {
    const bool exists = find_whatif_case(name) != nullptr;
    switch (action) {
    case 'C':
        if (!exists) return true;
        show_message(format_message("Cannot create %s WHAT-IF.\n It does exist already.", name));
        return false;
    case 'L':
        if (exists) return true;
        show_message(format_message("Cannot load %s WHAT-IF.\n It does not exist.", name));
        return false;
    case 'D':
        if (exists) return true;
        show_message(format_message("Cannot delete %s WHAT-IF.\n It does not exist.", name));
        return false;
    // Saving takes any name, because save_whatif either replaces the changes of the case with that
    // name or makes a new case.
    default:
        return true;
    }
}

std::unique_ptr<kit::Window> make_case_list() {
    kit::Menu menu;
    menu.print(0, 0, "CURRENT WHAT-IFs");
    menu.rule(1, 0, 16);
    int row = 2;
    // The head of the list is not shown as a case; the entries begin with the one after it.
    for (WhatIfCase* c = WhatIf.case_list ? WhatIf.case_list->next : nullptr; c; c = c->next) {
        char padded[32];
        char name[kNameSize];
        copy_text(name, c->name, kNameSize);
        pad_text_to_width(name, 17, padded);
        int i = menu.add_button(row++, 0, padded, kButtonEntry);
        // Ties the entry to its case, so the dialog need not search by the padded text. The
        // pointer holds only while the case exists, which is why the list is built anew for each
        // dialog.
        menu.fields[static_cast<std::size_t>(i)].user_ptr = c;
    }
    // The row is still 2 only when the loop added nothing. This entry is given no case, and
    // run_case_dialog checks for that before it copies a name.
    if (row == 2) menu.add_button(row, 0, " -NONE- ", kButtonEntry);
    auto list = std::make_unique<kit::Window>(std::move(menu));
    list->set_look(screen_looks().inner_list);
    list->frame.style = kit::Border::marks_only;
    list->frame.scroll_marks = true;
    list->set_size(10, 17);
    list->special_keys = [](kit::Window& w, int k) { return form_navigation_keys(w, k); };
    return list;
}

// The dialog window and the field indices that run_case_dialog needs after building; -1 means not
// added. `list` and `box` are embedded windows, reached through the field's `embedded` pointer.
struct CaseDialog {
    std::unique_ptr<kit::Window> window;
    int list = -1, name = -1, action = -1, box = -1;
};

CaseDialog build_case_dialog(const char* title, const std::string& word, const char* name,
                             const char* comment) {
    CaseDialog d;
    kit::Menu menu;
    menu.print(0, 0, "");
    d.list = menu.add_window(1, 30, make_case_list());
    menu.print(1, 0, " WHAT-IF NAME: ");
    kit::Field f;
    f.cls = &text_field_class;
    // One less than the buffer size leaves room for the terminating zero. Only 10 characters show
    // at a time.
    f.length = kNameSize - 1;
    f.width = 10;
    f.text = name;
    d.name = menu.add_field(1, 15, std::move(f));
    menu.print(3, 0, "   ");
    std::string label = "<  " + word + "  >";
    d.action = menu.add_button(3, 3, label, 1);
    // Cancel follows the action button, whose length depends on the word: "Create" makes a label
    // of 12, so this is column 15 and Cancel starts at 17; "Load" gives 13 and 15.
    int col = 3 + static_cast<int>(label.size());
    menu.print(3, col, "  ");
    menu.add_button(3, col + 2, "<  Cancel  >", 0);
    menu.rule(5, 0, 28);
    d.box = menu.add_window(8, 1, make_comment_box(5, 27, 27, comment));
    d.window = std::make_unique<kit::Window>(std::move(menu));
    kit::Window& w = *d.window;
    w.set_look(screen_looks().file_dialog);
    w.frame.style = kit::Border::single;
    w.frame.title = title ? title : "";
    w.centre();
    w.goto_field(d.name);
    return d;
}

// The proposal of the dialog: the current case's name and comment.
void propose_current_case(char* name, char* comment) {
    // Without a current case both proposals are empty.
    const WhatIfCase* c = WhatIf.current_case;
    copy_text(name, c ? c->name : "", kNameSize);
    copy_text(comment, c ? c->comment : "", kWhatIfCommentSize);
}

// Runs the dialog until a name is accepted or the user gives up. Picking a list entry only fills
// the fields and moves to the action button. An empty or refused name goes back to the dialog with
// the input still in place. The two WhatIf buffers are written on acceptance alone, so after a
// cancel they hold the proposal that whatif_list_dialog put there.
int run_case_dialog(const char* title, char action) {
    char name[kNameSize], comment[kWhatIfCommentSize];
    propose_current_case(name, comment);
    CaseDialog d = build_case_dialog(title, action_word(title), name, comment);
    kit::Window& w = *d.window;
    for (;;) {
        if (!memory_ok()) return 0;
        int r = w.run();
        if (r == kButtonEntry) {
            kit::Window& list = *w.field(d.list).embedded;
            const kit::Field* entry = list.current_field();
            const auto* c = entry ? static_cast<const WhatIfCase*>(entry->user_ptr) : nullptr;
            if (c) {
                char picked[kNameSize];
                copy_text(picked, c->name, kNameSize);
                w.set_field_text(d.name, picked);
                w.field(d.name).offset = 0;
                // Load and Save also show the picked case's comment, as both commands store the
                // box's text in that case afterwards. For the other actions the box is left alone.
                if (action == 'L' || action == 'S') {
                    char text[kWhatIfCommentSize];
                    copy_text(text, c->comment, kWhatIfCommentSize);
                    set_comment_box_text(*w.field(d.box).embedded, text);
                }
            }
            w.goto_field(d.action);
            continue;
        }
        // Only the action button's code goes on; Cancel and every other way out of the window end
        // here.
        if (r != 1) return 0;
        char typed[400];
        std::snprintf(typed, sizeof typed, "%s", w.field(d.name).text.c_str());
        name_clean(typed);
        if (!typed[0]) {
            w.goto_field(d.name);
            continue;
        }
        typed[kNameSize - 1] = '\0';
        if (!name_accepted(action, typed)) continue;
        copy_text(WhatIf.current_case_name, typed, kNameSize);
        take_comment(*w.field(d.box).embedded, WhatIf.comment_buffer);
        return 1;
    }
}

// ---- The change view

struct ChangeLine {
    std::string text;
    std::uint8_t attr = 0;
};

// The result is used as a format string. The operation and routing titles take the part through
// one %s; the others have none, and the extra argument is ignored. Another percent sign in a title
// would break that call. For an unknown type nullptr leaves the title row blank.
const char* group_title(int type) {
    switch (type) {
    case kWhatIfLabor:
        return "------------------------ LABOR DATA -------------------------";
    case kWhatIfEquipment:
        return "---------------------- EQUIPMENT DATA -----------------------";
    case kWhatIfPart:
    case kWhatIfOperationAlias:
    case kWhatIfRoutingAlias:
        return "------------------------ PART DATA --------------------------";
    case kWhatIfOperation:
        return "----------- OPERATION ASSIGNMENT FOR PART %s ----------------";
    case kWhatIfRouting:
        return "-------------- OPERATION ROUTING FOR PART %s ----------------";
    case kWhatIfIbom:
        return "------------------------- IBOM DATA -------------------------";
    case kWhatIfTime:
        return "------------------------ TIME DATA --------------------------";
    default:
        return nullptr;
    }
}

// The words have to stay in line with the columns of make_change_list, where the values start at
// 33 and 44, or at 44 and 55 for the kinds in is_part_group.
const char* column_line(int type) {
    switch (type) {
    case kWhatIfLabor:
        return "LABOR       FIELD                BASE CASE   WHAT-IF  ";
    case kWhatIfEquipment:
        return "EQUIPMENT   FIELD                BASE CASE   WHAT-IF            ";
    case kWhatIfPart:
    case kWhatIfOperationAlias:
    case kWhatIfRoutingAlias:
        return "PART        FIELD                BASE CASE   WHAT-IF            ";
    case kWhatIfOperation:
        return "OPERATION  EQUIPMENT   FIELD                BASE CASE   WHAT-IF ";
    case kWhatIfRouting:
        return "FROM OP    TO  OP      FIELD                BASE CASE   WHAT-IF  ";
    case kWhatIfIbom:
        return "ASSEMBLY   COMPONENT   FIELD                BASE CASE   WHAT-IF  ";
    case kWhatIfTime:
        return "            FIELD                BASE CASE   WHAT-IF  ";
    default:
        return "";
    }
}

// Changes of these kinds carry two names before the field name, which moves everything after them
// by one cell: the field name is in cell 2 and the values in cells 3 and 4, where other kinds use
// cell 1 and cells 2 and 3.
bool is_part_group(int type) {
    return type == kWhatIfOperation || type == kWhatIfRouting || type == kWhatIfIbom;
}

std::string cell_text(const char* cell) {
    char text[kNameSize];
    copy_text(text, cell, kNameSize);
    return text;
}

// The list of the view: header lines as text, each change's two values as fields.
std::unique_ptr<kit::Window> make_change_list(const WhatIfCase& c, int rows) {
    kit::Menu menu;
    // The next free row. Each branch below must advance it by the rows it used, or later lines
    // would print over earlier ones.
    int list_line = 0;
    menu.print(list_line++, 0, "");
    for (const WhatIfItem* it = c.items; it; it = it->next) {
        const bool part_group = is_part_group(it->type);
        // A header record opens a group and takes four rows: a blank one, the title, the column
        // headings and the header's own cells.
        if (it->tag == kWhatIfHeaderTag) {
            menu.print(list_line++, 0, "");
            if (const char* title = group_title(it->type)) {
                char text[160];
                std::snprintf(text, sizeof text, title, cell_text(it->part).c_str());
                menu.print(list_line, 0, text, 0x71);
            }
            ++list_line;
            menu.print(list_line++, 0, column_line(it->type));
            static constexpr int kRulerCols[] = {0, 11, 33, 44};
            static constexpr int kPartRulerCols[] = {0, 11, 22, 44, 55};
            for (int i = 0; i < (part_group ? 5 : 4); ++i)
                menu.print(list_line, part_group ? kPartRulerCols[i] : kRulerCols[i],
                           cell_text(it->cells[i]));
            ++list_line;
            continue;
        }
        const int value_col = part_group ? 44 : 33;
        const int names = part_group ? 3 : 2;
        static constexpr int kNameCols[] = {0, 11, 22};
        for (int i = 0; i < names; ++i)
            menu.print(list_line, kNameCols[i], cell_text(it->cells[i]));
        const char* field = part_group ? it->cells[2] : it->cells[1];
        char field_name[kNameSize];
        copy_text(field_name, field, kNameSize);
        // The first pass places the base value, the second the what-if value 11 columns further
        // right. For a labor change `names` is 2, so cells 2 and 3 are read.
        for (int v = 0; v < 2; ++v) {
            char value[kNameSize];
            copy_text(value, it->cells[names + v], kNameSize);
            char shown[64];
            format_change_value(shown, value, 2, it->type, field_name);
            fit_change_value(shown, value);
            kit::Field f;
            f.cls = &view_value_class();
            f.length = 10;
            f.width = 10;
            // fit_change_value leaves long names alone, so this cut keeps them from running into
            // the next column.
            f.text = std::string(shown).substr(0, 10);
            menu.add_field(list_line, value_col + 11 * v, std::move(f));
        }
        ++list_line;
    }
    auto list = std::make_unique<kit::Window>(std::move(menu));
    list->set_look(screen_looks().question);
    list->frame.style = kit::Border::marks_only;
    list->frame.scroll_marks = true;
    // Just wide enough for the widest line: the second value of a two-name change starts at column
    // 55 and takes 10.
    list->set_size(rows, 65);
    list->special_keys = change_list_keys;
    return list;
}

// ---- Save question

int run_save_question(const char* name) {
    kit::Menu menu;
    menu.rule(0, 0, 28);
    std::string line = std::string(" CURRENT WHAT-IF CASE is [ ") + name + " ] ";
    menu.print(1, 0, line);
    menu.rule(2, 0, 28);
    menu.print(3, 0, "  Do You Want to Save This Current What-If Case ? ");
    menu.print(4, 0, "   ");
    int yes = menu.add_button(4, 3, "< Yes >", 1);
    menu.print(4, 10, "  ");
    menu.add_button(4, 12, "< No >", 0);
    kit::Window w(std::move(menu));
    w.set_look(screen_looks().question);
    w.frame.style = kit::Border::single;
    w.frame.title = std::string(" SAVE WHATIF CASE ") + name + " ";
    w.centre();
    // The cursor starts on Yes, the answer that keeps the changes.
    w.goto_field(yes);
    int r = w.run();
    w.close();
    kit::refresh();
    // Any end other than the Yes button counts as No, and the calling command then goes on without
    // saving.
    return r == 1 ? 1 : 0;
}

} // namespace

// Lets the commands refresh the screen without including the kit themselves.
void refresh_whatif_screen() {
    kit::refresh();
}

int ask_save_current_whatif() {
    if (WhatIf.whatif_unsaved != 1) return 0;
    int hooked = hooked_answer("ask_save_current_whatif", 1);
    // A negative value means that no outside answer was given, and the user is asked.
    if (hooked >= 0) return hooked == 1 ? 1 : 0;
    // When memory is short the question is skipped and counts as No.
    if (!memory_ok()) return 0;
    char name[kNameSize] = {};
    if (WhatIf.current_case) copy_text(name, WhatIf.current_case->name, kNameSize);
    return run_save_question(name);
}

int whatif_list_dialog(const char* title) {
    const std::string word = action_word(title);
    const char action = word.empty() ? ' ' : word[0];
    // Set before either route is taken: an outside answer works directly on these two buffers, and
    // the window leaves them untouched on a cancel.
    propose_current_case(WhatIf.current_case_name, WhatIf.comment_buffer);
    int hooked = hooked_answer("whatif_list_dialog", 1);
    if (hooked < 0) return run_case_dialog(title, action);
    if (hooked != 1) return 0;
    char typed[kNameSize];
    copy_text(typed, WhatIf.current_case_name, kNameSize);
    name_clean(typed);
    // This route cannot ask again as the window does, so an empty or refused name ends it.
    if (!typed[0] || !name_accepted(action, typed)) return 0;
    copy_text(WhatIf.current_case_name, typed, kNameSize);
    return 1;
}

// Lets the arrow keys work inside the comment editor and turns the other movement keys into
// leaving it. Enter goes on to the next part of the form and does not start a new line; Down does
// that.
int whatif_list_key_handler(kit::Window& w, int k) {
    switch (k) {
    case key::left:
    case key::right:
        // Left to the field's own editing, so the cursor moves within the line. A result of 1
        // means the key has been dealt with.
        return 0;
    case key::up:
        return move_or_leave(w, w.field_above(), kit::kEventUp);
    case key::down:
        return move_or_leave(w, w.field_below(), kit::kEventDown);
    case key::shift_tab:
    case key::pgup:
    case kCtrlPgUp:
        w.set_exit(kit::kEventLeft);
        return 1;
    case key::tab:
    case key::enter:
    case key::end:
    case key::pgdn:
    case kCtrlPgDn:
        w.set_exit(kit::kEventRight);
        return 1;
    default:
        return form_navigation_keys(w, k);
    }
}

void run_whatif_change_view(WhatIfCase& c) {
    // An outside answer skips the whole view, and the case's comment stays as it was.
    if (hooked_answer("show_whatif_changes", kButtonClose) >= 0) return;
    if (!memory_ok()) return;
    // The rows are shared out from the bottom of the screen. With 25 rows the list takes 15, the
    // dividing line is at row 15, the comment box starts at row 16 and the button stands at row
    // 21.
    const int rows = kit::kScreenRows;
    kit::Menu menu;
    menu.add_window(0, 0, make_change_list(c, rows - 10));
    menu.fill(rows - 10, 0, 65, kHorizontalLine, 0x71);
    int box = menu.add_window(rows - 9, 12, make_comment_box(3, 40, 40, WhatIf.comment_buffer));
    menu.print(rows - 4, 0, "   ");
    int close = menu.add_button(rows - 4, 3, "<  Close  >", kButtonClose);
    kit::Window w(std::move(menu));
    w.set_look(screen_looks().question);
    char title[80];
    std::snprintf(title, sizeof title, "LIST OF CHANGES IN WHAT-IF CASE: %s",
                  WhatIf.current_case_name);
    w.frame.style = kit::Border::single;
    w.frame.title = title;
    w.place(1, 1);
    w.goto_field(close);
    for (;;) {
        int r = w.run();
        // Other codes do not end the view; the window is simply run again.
        if (r == kButtonClose || r == 0) break;
    }
    // Read before the window is closed, and on both ways out of the loop, so an edited comment is
    // kept even when the view was left without the button.
    take_comment(*w.field(box).embedded, WhatIf.comment_buffer);
    w.close();
    kit::refresh();
    copy_text(c.comment, WhatIf.comment_buffer, kWhatIfCommentSize);
}

} // namespace zor
