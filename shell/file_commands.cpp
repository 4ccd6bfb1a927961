/*
 * Carries out the commands that begin, load and save a model, leave for a command shell for a
 * while, and confirm quitting. Loading and saving share choose_model_file, which leaves the chosen
 * name in Program.model_file_name and the format in FileFormat, where the commands pick them up
 * once it has returned 1. Beginning and loading ask first when model_modified is 1, then clear the
 * model and set the program flags again. Saving brings the base case back before it writes, while
 * saving a what-if as a model writes the records as they stand.
 */
#include "shell/file_commands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/files/binary_file.h"
#include "core/files/korvanis_reader.h"
#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_commands.h"
#include "platform/dos/dos.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "shell/base/form_keys.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/dialog_fields.h"
#include "shell/menu.h"
#include "shell/signals.h"
#include "shell/startup.h"

namespace zor {

// choose_model_file sets this back to its defaults when it opens, and choose_file_format changes
// it in place. A command must use it before another file dialog opens.
FileChoice FileFormat;

namespace {

// The name field holds a whole file name of the system (a row of the list may be that long).
constexpr int kNameLength = 255;
// The lengths leave out the ending 0, hence the + 1 in the arrays below. The widths are separate
// and smaller: the name field takes 255 characters at a width of 16.
constexpr int kNameWidth = 16;
constexpr int kDirectoryLength = 4095;
constexpr int kExtensionLength = 59;
constexpr int kPathWidth = 20;
constexpr int kListRows = 10;
constexpr int kListWidth = 15;

// The dialog's own texts, bound to its fields.
struct FileDialogTexts {
    // The dialog's fields are bound to these arrays by address, so the struct has to outlive the
    // window. In choose_model_file it is declared before the dialog and so is destroyed after it.
    char name[kNameLength + 1] = {};
    char directory[kDirectoryLength + 1] = {};
    char extension[kExtensionLength + 1] = {};
    // The extension the list was last built with. The array above holds what the user is typing,
    // and a difference between the two calls for a new list.
    std::string default_extension;
    std::string button_word;
};

// The text comes in as a std::string, which is a copy when the caller passes a char array, so
// `out` may be the very array the text was taken from.
void copy_text(char* out, std::size_t size, const std::string& text) {
    format_text(out, size, "%s", text.c_str());
}

// Blanks inside the text stay, and a text of blanks alone becomes empty. The casts are needed
// because isspace is undefined for negative char values.
std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

// The name as the model's names are cleaned (trimmed, upper case), for the empty and "NONE" test.
std::string cleaned_upper(const std::string& s) {
    // For comparing only: " none " gives "NONE", while the file keeps the case the user typed.
    std::string t = trimmed(s);
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Whether the file name itself (past any directory) holds a '.'.
bool name_has_dot(const std::string& name) {
    // "old.dir/plan" gives false, since the dot belongs to the directory; "old.dir/plan.txt" gives
    // true.
    std::size_t slash = name.rfind('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return base.find('.') != std::string::npos;
}

// "Load Old Model" gives "Load".
std::string button_word_of(const char* title) {
    // The title must not be null. The word ends at the first blank, and a title that starts with a
    // blank gives an empty word.
    std::string word;
    for (const char* p = title; *p && *p != ' '; ++p)
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (!word.empty())
        word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return word;
}

// The first letter of the title decides between saving and loading, here and in
// choose_file_format, so a new save title has to begin with a capital S.
bool is_save_title(const char* title) {
    return title && title[0] == 'S';
}

// The name shown in the name field: without its extension when a '.' stands in its last four
// characters.
std::string name_without_extension(const std::string& name) {
    std::size_t dot = name.rfind('.');
    // "PLAN.ZOR" has its dot at 4 and a size of 8, so 4 + 4 >= 8 and "PLAN" is left. "A.DATA" has
    // its dot at 1 and a size of 6, so it stays whole.
    if (dot != std::string::npos && dot + 4 >= name.size()) return name.substr(0, dot);
    return name;
}

// A note may take three lines at most: the dialog prints it from row 6 and the directory label
// follows on row 9. The own binary format has no note.
const char* format_note(int family, int encoding) {
    if (family == kFamilyOwn && encoding == kEncodingAscii) return "\n Using ASCII Format.\n";
    if (family == kFamilyOwn && encoding == kEncodingSpreadsheet)
        return "\n Using Spreadsheet Format.\n";
    if (family == kFamilyKorvanis && encoding == kEncodingAscii)
        return "\n Using ASCII and \n Korvanis II Format.";
    if (family == kFamilyKorvanis && encoding == kEncodingSpreadsheet)
        return "\n Using Spreadsheet and \n Korvanis II Format.";
    return "";
}

// Keys of the file list inside the dialog: leaving its top, bottom or sides goes on to the
// dialog's neighbouring fields.
int file_list_keys(kit::Window& w, int key) {
    return form_navigation_keys(w, key, SidewaysKeys::leave);
}

struct DialogFields {
    // Positions of the fields in the dialog's menu, -1 until build_file_dialog fills them in. They
    // belong to the dialog built last.
    int list = -1, name = -1, choose = -1, cancel = -1, formats = -1, directory = -1,
        extension = -1;
};

// Builds the whole dialog anew from the texts in `t` and the format in FileFormat. The list reads
// the current directory, so enter_dialog_directory has to come before it.
std::unique_ptr<kit::Window> build_file_dialog(const char* title, FileDialogTexts& t,
                                               DialogFields& ix) {
    kit::Menu menu;
    // the list of files of the extension, beside the other fields
    kit::Menu list_menu;
    list_menu.print(0, 0, " CURRENT MODELS", 0x17);
    list_menu.rule(1, 0, kListWidth, 0x17);
    // Files start on row 2, below the heading and its rule. With no match a "-NONE-" row takes
    // their place, so the list has a row to stand on, and its own code keeps it from being taken
    // for a file.
    if (list_matching_files("*" + t.default_extension, list_menu, 2) == 0) {
        std::string none = "-NONE-";
        none.resize(kListWidth, ' ');
        list_menu.add_button(2, 0, none, kFileDialogNoneRow, "none");
    }
    auto list = std::make_unique<kit::Window>(std::move(list_menu));
    list->set_look(screen_looks().inner_list);
    list->frame.style = kit::Border::single;
    list->frame.prompt_line = true;
    list->frame.scroll_marks = true;
    list->set_size(kListRows, kListWidth);
    list->special_keys = file_list_keys;
    ix.list = menu.add_window(1, 35, std::move(list), "list");

    menu.print(0, 0, "");
    menu.print(1, 0, " MODEL NAME: ");
    ix.name = menu.add_field(1, 13, dialog_text_class, kit::bind_text(t.name, sizeof t.name),
                             kNameLength, kNameWidth, "name");
    char label[64];
    format_text(label, sizeof label, "<  %s  >", t.button_word.c_str());
    ix.choose = kit::button_row(
        menu, 3, 1,
        {{label, kFileDialogChoose, "choose"}, {"<  Cancel  >", kFileDialogCancel, "cancel"}}, 2);
    // button_row gives the position of its first button, and Cancel was added right after it.
    ix.cancel = ix.choose + 1;
    menu.rule(4, 1, 28);
    ix.formats = menu.add_button(5, 7, "< Formats ... >", kFileDialogFormats, "formats");
    menu.print(6, 0, format_note(FileFormat.file_family, FileFormat.file_encoding));
    menu.print(9, 0, " Current Directory: ");
    // This field and the extension field share the name "checkname", by which checkname_field_hook
    // knows them. Under another name, leaving the field would no longer renew the list.
    ix.directory =
        menu.add_field(10, 1, dialog_text_class, kit::bind_text(t.directory, sizeof t.directory),
                       kDirectoryLength, kPathWidth, "checkname");
    // The end of a long path names the directory: that is what the field shows.
    menu.fields[ix.directory].long_text = kit::LongText::show_end;
    menu.print(11, 0, " Current Default File Extension: ");
    ix.extension =
        menu.add_field(12, 1, dialog_text_class, kit::bind_text(t.extension, sizeof t.extension),
                       kExtensionLength, kPathWidth, "checkname");

    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().file_dialog);
    w->frame.style = kit::Border::single;
    w->frame.title = title;
    w->centre();
    w->on_leave_field = checkname_field_hook;
    w->goto_field(ix.name);
    return w;
}

// The file name of the list row the user chose.
std::string chosen_file(kit::Window& dialog, int list_field) {
    // Returns the name of the list's current row, which holds the whole file name even where the
    // row shows a cut one. Without a list or a current row the result is empty.
    kit::Window* list = dialog.field(list_field).embedded.get();
    if (!list) return {};
    kit::Field* f = list->current_field();
    return f ? f->name : std::string();
}

// The directory of the dialog becomes the current one; the texts follow what it then is.
void enter_dialog_directory(FileDialogTexts& t) {
    // A failed change is reported and the dialog goes on in the directory it was in.
    if (!change_directory(trimmed(t.directory))) {
        format_message("ZOR could not change Current Default Directory to %s \n Current Default "
                       "Directory is unchanged.",
                       t.directory);
        show_message(message_buffer);
    }
    t.default_extension = t.extension;
    // The field takes the directory really in force. After a refused or relative entry it then
    // agrees with current_directory() again, which choose_model_file compares it with.
    copy_text(t.directory, sizeof t.directory, current_directory());
}

// The run date is not touched here; load_model empties it itself after reading a text format.
void set_dates_today() {
    format_today_date(Model.general.date_created);
    format_today_date(Model.general.date_modified);
}

void set_name(const std::string& name) {
    copy_text(Program.model_file_name, sizeof Program.model_file_name, name);
}

// While a what-if case is current the base case is brought back before the model is written.
void return_to_base_case_for_save() {
    return_to_base_case();
}

// After a load that cleared the model and then failed, nothing of the old model's results may
// stay reachable.
void forget_old_results() {
    Program.results_calculated = 0;
    set_main_menu_state(kMenuNoResults);
}

// The state of a freshly loaded or new model.
void reset_model_flags() {
    // results_calculated is not among these: begin_new_model and load_model set it to 0
    // themselves. With model_modified at 0 the model can be replaced or left without a question
    // until it is changed.
    Program.model_state = 1;
    Program.model_modified = 0;
    Program.whatif_mode = 0;
    Program.advanced_features = 0;
    WhatIf.promoted_case_name[0] = '\0';
    Program.whatif_results_valid = 0;
    Program.display_mode = 0;
}

std::string current_model_line() {
    char line[400];
    // The name has at most 255 characters and the words around it 26, so 400 is enough. Callers
    // pass .c_str() of the result straight into a question, and the temporary string lives until
    // that call ends.
    format_text(line, sizeof line, "The CURRENT MODEL IS [ %s ] ", Program.model_file_name);
    return line;
}

void repaint_all() {
    // The background comes first, since the menu bar is painted over it, and one refresh then
    // shows both. The bar may not exist yet.
    repaint_background_window();
    if (MainMenu.bar) MainMenu.bar->paint();
    kit::refresh();
}

// The terminal is the command interpreter's while the display is suspended.
void clear_suspended_terminal() {
    // These are the terminal codes that put the cursor at the top left and clear the screen. The
    // flush sends them out before another program starts to write.
    std::fputs("\033[H\033[2J", stdout);
    std::fflush(stdout);
}

} // namespace

// The Korvanis family has ".PRN" in each encoding, and a spreadsheet has it in each family. That
// leaves ".TXT" for the own ASCII format and ".ZOR" for the own binary one.
const char* default_extension(int family, int encoding) {
    if (family == kFamilyKorvanis || encoding == kEncodingSpreadsheet) return ".PRN";
    if (family == kFamilyOwn && encoding == kEncodingAscii) return ".TXT";
    return ".ZOR";
}

// Adds one button per file from `row` down and returns how many. Of the pattern only a leading '*'
// is understood: "*.ZOR" looks for ".ZOR".
int list_matching_files(const std::string& pattern, kit::Menu& menu, int row) {
    std::string extension = pattern;
    if (!extension.empty() && extension[0] == '*') extension.erase(0, 1);
    int count = 0;
    for (const std::string& file : list_directory(".", extension)) {
        // A name longer than the list shows its start and a mark where it is cut.
        std::string shown = kit::start_marked(file, kListWidth);
        shown.resize(kListWidth, ' ');
        // The button shows the padded or cut text but carries the whole file name as its field
        // name, and chosen_file reads that.
        menu.add_button(row + count, 0, shown, kFileDialogFileRow, file);
        ++count;
    }
    return count;
}

// Ends the dialog's run when the directory or extension field is left, so that choose_model_file
// can renew the list. The range is tested because `field` is used as an index.
void checkname_field_hook(kit::Window& window, int field) {
    if (field >= 0 && field < window.field_count() && window.field(field).name == "checkname")
        window.set_exit(kFileDialogCheckName);
}

void choose_file_format(const char* title, const char* name) {
    (void)name;
    if (!memory_ok()) return;
    // The choices are written straight into FileFormat while the dialog runs, so Cancel needs this
    // copy to undo them. Accept has nothing left to do.
    const FileChoice kept = FileFormat;
    const bool save = is_save_title(title);
    struct Option {
        const char* label;
        int code;
    };
    std::vector<Option> rows = {
        {"ZOR", 110}, {"KORVANIS", 111}, {nullptr, 0}, {"BINARY", 120}, {"ASCII", 121}};
    // Loading offers the two families with BINARY and ASCII; the spreadsheet format and the choice
    // of content are for saving.
    if (save) {
        rows.insert(rows.end(), {{"SPREADSHEET", 122},
                                 {nullptr, 0},
                                 {"INPUT ONLY", 130},
                                 {"OUTPUT ONLY", 131},
                                 {"INPUT & OUTPUT", 132},
                                 {nullptr, 0}});
    }
    constexpr int kWidth = 28;
    constexpr int kMarkColumn = 20;
    kit::Menu menu;
    kit::button_row(menu, 0, 1, {{"< Accept >", 1, "accept"}, {"<  Cancel  >", 0, "cancel"}}, 3);
    menu.rule(1, 0, kWidth);
    int row = 2;
    for (const Option& o : rows) {
        // A row without a label stands for a dividing rule.
        if (!o.label) {
            menu.rule(row++, 0, kWidth);
            continue;
        }
        menu.add_button(row, 2, o.label, o.code);
        // The box has the same code as its label, so either one picks the option. The name "mark"
        // is how show_check_boxes is told which buttons to redraw.
        menu.add_button(row, kMarkColumn, kit::check_box(false), o.code, "mark");
        ++row;
    }
    kit::Window w(std::move(menu));
    w.set_look(screen_looks().dialog);
    w.frame.style = kit::Border::single;
    w.frame.title = "FORMAT";
    w.centre();
    // Turns button codes into the stored values: 111 stands for family 11, 121 for encoding 21,
    // but 131 for content 32, as the last group is offset by 99. The assignments after w.run() use
    // the same offsets and must change together with these.
    auto chosen = [](int code) {
        const FileChoice& f = FileFormat;
        if (code >= 110 && code <= 112) return f.file_family == code - 100;
        if (code >= 120 && code <= 122) return f.file_encoding == code - 100;
        if (code >= 130 && code <= 132) return f.file_content == code - 99;
        return false;
    };
    for (;;) {
        // The boxes are set from FileFormat before each run, so a pick and what follows from it
        // show at once.
        kit::show_check_boxes(w, "mark", chosen);
        int r = w.run();
        if (r == 1) return;
        if (r == 0) {
            FileFormat = kept;
            return;
        }
        if (r >= 110 && r <= 112) {
            // Picking KORVANIS while BINARY is marked moves the encoding to ASCII as well.
            FileFormat.file_family = r - 100;
            if (r == 111 && FileFormat.file_encoding == kEncodingBinary)
                FileFormat.file_encoding = kEncodingAscii;
        } else if (r >= 120 && r <= 122) {
            FileFormat.file_encoding = r - 100;
        } else if (r >= 130 && r <= 132) {
            FileFormat.file_content = r - 99;
        }
    }
}

// Returns 1 with the name in Program.model_file_name, or 0 when the user cancels or memory is
// short, and then that name is unchanged. Each pass starts at the step that has become out of
// date: a new format sets the extension, a new extension or directory renews the list, and
// otherwise the same dialog runs on.
int choose_model_file(const char* title) {
    FileDialogTexts t;
    copy_text(t.name, sizeof t.name, Program.model_file_name);
    // Each opening starts from the default format; an earlier choice does not carry over.
    FileFormat = FileChoice{};
    copy_text(t.directory, sizeof t.directory, current_directory());
    t.button_word = button_word_of(title);
    const bool save = is_save_title(title);

    enum class Step { extension, list, run } step = Step::extension;
    std::unique_ptr<kit::Window> dialog;
    DialogFields ix;
    bool cancelled = false;
    std::string name;
    for (;;) {
        // Goes on into the list step in the same pass. After a change to the own ASCII format the
        // extension becomes ".TXT" and the list is built for it before the dialog shows again.
        if (step == Step::extension) {
            t.default_extension =
                default_extension(FileFormat.file_family, FileFormat.file_encoding);
            copy_text(t.extension, sizeof t.extension, t.default_extension);
            step = Step::list;
        }
        if (step == Step::list) {
            enter_dialog_directory(t);
            // The extension is taken off the shown name so that the one now in force can be added
            // when the user chooses: "PLAN.ZOR" shows as "PLAN" and may become "PLAN.TXT".
            copy_text(t.name, sizeof t.name, name_without_extension(t.name));
            dialog.reset();
            dialog = build_file_dialog(title, t, ix);
            step = Step::run;
        }
        if (!memory_ok()) {
            dialog.reset();
            return 0;
        }
        // The texts in `t` may have changed since the last run, for example by a row picked from
        // the list, so the fields are loaded again first.
        dialog->reload();
        int r = dialog->run();
        if (r == kFileDialogCancel) {
            cancelled = true;
            break;
        }
        if (r == kFileDialogChoose) {
            std::string typed = trimmed(t.name);
            std::string clean = cleaned_upper(typed);
            // An empty name and "NONE" in any case are not file names; the cursor goes back to the
            // name field without a message.
            if (clean.empty() || clean == "NONE") {
                dialog->goto_field(ix.name);
                continue;
            }
            name = typed;
            // With ".ZOR" in force "plan" becomes "plan.ZOR", while "plan.txt" stays as typed. The
            // length is tested after this, since the extension counts too.
            if (!name_has_dot(name)) name += t.default_extension;
            if (!file_name_fits(name.c_str())) {
                show_name_too_long(save ? "WRITING ERROR" : "READING ERROR", name.c_str());
                dialog->goto_field(ix.name);
                continue;
            }
            copy_text(t.name, sizeof t.name, name);
            // A save is checked here, while the dialog is still open to take another name.
            // load_model checks its file after the dialog has closed.
            if (save) {
                int status = check_file_status(name.c_str());
                if (status == 4) {
                    format_message("WRITING ERROR: #(32)\n A File with name %s cannot be "
                                   "created.\n The name given is a BAD FILE NAME \n (meaning it "
                                   "refers to non-existant directories or \n contains disallowed "
                                   "characters such as ':' or '+'; etc...)\n Please enter a new "
                                   "file name \n",
                                   name.c_str());
                    show_message(message_buffer);
                    continue;
                }
                if (status == 1) {
                    char question[400];
                    format_text(question, sizeof question,
                                "A model with the name %s currently exists\n Should it be "
                                "Overwritten ? ",
                                name.c_str());
                    // Answering No goes back to the dialog, with the name still in its field.
                    if (!ask_yes_no("SAVING MODEL", question, current_model_line().c_str()))
                        continue;
                    dialog.reset();
                    set_name(name);
                    set_dates_today();
                    return 1;
                }
            }
            break;
        }
        if (r == kFileDialogFormats) {
            choose_file_format(title, t.name);
            step = Step::extension;
            continue;
        }
        if (r == kFileDialogFileRow) {
            // Picking a file only fills in the name and moves to the choose button; a second Enter
            // there confirms it.
            copy_text(t.name, sizeof t.name, chosen_file(*dialog, ix.list));
            dialog->goto_field(ix.choose);
            continue;
        }
        if (r == kFileDialogNoneRow) {
            dialog->goto_field(ix.choose);
            continue;
        }
        // Left the directory or extension field (or ended the dialog from its last field).
        std::string directory = trimmed(t.directory);
        std::string extension = trimmed(t.extension);
        copy_text(t.directory, sizeof t.directory, directory);
        copy_text(t.extension, sizeof t.extension, extension);
        // When neither text has really changed the step stays at run, and the dialog goes on
        // without a new list.
        if (directory != current_directory() || extension != t.default_extension) {
            // A missing dot is put in front: "DAT" becomes ".DAT", which enter_dialog_directory
            // then makes the default extension.
            if (extension.empty() || extension[0] != '.')
                copy_text(t.extension, sizeof t.extension, "." + extension);
            step = Step::list;
        }
    }
    char line[64];
    format_text(line, sizeof line, " return ctype %d ", FileFormat.file_family);
    trace(line);
    dialog.reset();
    if (cancelled) {
        kit::refresh();
        return 0;
    }
    set_name(name);
    repaint_background_window();
    return 1;
}

// Leaves everything as it was when the user answers No. With no unsaved changes it does not ask.
void begin_new_model() {
    if (Program.model_modified == 1 &&
        !ask_yes_no("Beginning a New Model",
                    "Beginning a New Model will cause changes in \nthe Current Model to be lost \n",
                    current_model_line().c_str()))
        return;
    Program.model_state = 0;
    // Comes before the dates, which are then written into the emptied model. The run date stays
    // empty, as the new model has not been run.
    clear_model();
    set_name("NEWMODEL.ZOR");
    format_today_date(Model.general.date_created);
    Model.general.date_run[0] = '\0';
    format_today_date(Model.general.date_modified);
    reset_model_flags();
    clear_recalc_needed();
    Program.results_calculated = 0;
    set_main_menu_state(kMenuNoResults);
    repaint_all();
    show_message("Please start to build a new ZOR  model\n by selecting menu EDIT");
}

void load_model() {
    if (Program.model_modified == 1 &&
        !ask_yes_no("Loading an Old Model",
                    "Loading an Old Model will cause changes in \nthe Current Model to be lost \n",
                    current_model_line().c_str()))
        return;
    // The name is emptied so that the dialog opens with a blank name field, and it is put back
    // when the dialog gives 0.
    std::string kept = Program.model_file_name;
    Program.model_file_name[0] = '\0';
    if (!choose_model_file("Load Old Model")) {
        set_name(kept);
        return;
    }
    const int family = FileFormat.file_family;
    const int encoding = FileFormat.file_encoding;
    // Tested before clear_model, so a bad name or an absent file does not cost the user the model
    // data in memory.
    int status = check_file_status(Program.model_file_name);
    if (status == 4) {
        format_message(
            "READING ERROR: #(32)\n A File with name %s cannot be Read.\n The name given "
            "is a BAD FILE NAME \n (meaning it refers to non-existant directories or \n "
            "contains disallowed characters such as ':' or '+'; etc...)\n Please enter a "
            "new file name \n",
            Program.model_file_name);
        show_message(message_buffer);
        return;
    }
    if (status == 0) {
        format_message("READING ERROR: #(28a) \n Could Not FIND model %s to Read into ZOR ",
                       Program.model_file_name);
        show_message(message_buffer);
        return;
    }
    // From here on the old model is gone, which is why the failures below call forget_old_results.
    clear_model();
    char line[64];
    format_text(line, sizeof line, " return ctype %d ", family);
    trace(line);
    popup_message(" WORKING", 0xC7);

    // Should memory run out during the read, the last-chance save knows what it has in hand.
    copy_text(memory_guard.model_being_read, sizeof memory_guard.model_being_read,
              Program.model_file_name);
    int result = 0;
    if (family == kFamilyOwn && encoding == kEncodingAscii) {
        result = read_prn();
        if (result) {
            // Models read from a text format get today's dates and an empty run date. After a
            // binary read the dates stay as the reader left them.
            set_dates_today();
            Model.general.date_run[0] = '\0';
        }
    } else if (family == kFamilyOwn && encoding == kEncodingBinary) {
        result = binary_read_model();
    } else if (family == kFamilyKorvanis && encoding == kEncodingAscii) {
        result = korvanis_read_file();
        if (result) {
            set_dates_today();
            Model.general.date_run[0] = '\0';
        }
    } else {
        show_message("No binary read for KV2");
        popup_message("");
        forget_old_results();
        return;
    }

    // Emptied after a good read and after a failure of another kind. It stays filled only when
    // memory ran out during the read, for the memory_ok() call that follows.
    if (result || !memory_guard.out_of_memory) memory_guard.model_being_read[0] = '\0';
    // A read that failed for want of memory goes on to the last-chance save at once.
    if (!result && memory_guard.out_of_memory) memory_ok();
    if (!result) {
        const bool own = family == kFamilyOwn;
        // The reader marks a stop by the user with 999. Only the wording differs; the clean-up is
        // the same as for an error.
        if (Program.model_state == 999) {
            format_message(own ? "User suspended Reading of Model %s in ZOR Format"
                               : "User suspended Reading of Model %s in KV/KV2 Format",
                           Program.model_file_name);
        } else {
            format_message(own ? "READING ERROR: #(28c) \n Error while reading.\n Did Not Read "
                                 "Model %s in ZOR Format"
                               : "READING ERROR: #(28e) \nError while reading.\n Did Not Read "
                                 "Model %s in KV/KV2 Format",
                           Program.model_file_name);
        }
        show_message(message_buffer);
        popup_message("");
        forget_old_results();
        return;
    }
    popup_message("");
    // Done only after a good read. A loaded model has no results yet, so they are marked as absent
    // and the recalculation notice is shown, which begin_new_model clears instead.
    reset_model_flags();
    Program.results_calculated = 0;
    show_recalc_needed();
    set_main_menu_state(kMenuNoResults);
    repaint_all();
}

// Returns with model_modified unchanged when the user cancels or the write fails, so the changes
// still count as unsaved.
void save_model() {
    if (!choose_model_file("Save Model")) {
        repaint_all();
        return;
    }
    // return_to_base_case shows that it failed by leaving the case current, so the same test is
    // made again right after it.
    if (Program.whatif_mode && WhatIf.current_case) return_to_base_case_for_save();
    if (Program.whatif_mode && WhatIf.current_case) {
        // The case's file could not be written: its values are still in the records, which
        // must not be saved as the base case.
        format_message("WRITING ERROR: #(29a) \n ZOR Did Not Write Model %s ",
                       Program.model_file_name);
        show_message(message_buffer);
        repaint_all();
        return;
    }
    popup_message(" WORKING", 0xC7);
    if (!save_model_file(FileFormat.file_family, FileFormat.file_encoding,
                         FileFormat.file_content)) {
        format_message("WRITING ERROR: #(29a) \n ZOR Did Not Write Model %s ",
                       Program.model_file_name);
        show_message(message_buffer);
        popup_message("");
        return;
    }
    popup_message("");
    // Cleared only once the file has been written; before that, quitting or loading would drop the
    // changes without asking.
    Program.model_modified = 0;
    repaint_all();
}

// Does not go back to the base case first, so the values of the current case are what is written.
// It leaves model_modified and the what-if flags alone.
void save_whatif_as_model() {
    if (!choose_model_file("Save Current What-If as Model")) return;
    popup_message(" WORKING", 0xC7);
    if (!save_model_file(FileFormat.file_family, FileFormat.file_encoding,
                         FileFormat.file_content)) {
        format_message("WRITING ERROR: #(29b) \n Did Not Write Model %s ", Program.model_file_name);
        show_message(message_buffer);
    }
    popup_message("");
}

void shell_to_dos() {
    if (!memory_ok_for(15000)) {
        show_message("Insufficient Memory to exit to MAIN COMMAND SHELL");
        return;
    }
    if (!ask_continue_cancel("Temporary Exit to DOS ",
                             "ZOR is about to temporarily exit to DOS \n ZOR will still be loaded "
                             "in memory ...",
                             ""))
        return;
    // Suspending and resuming the display form a pair around all that is written to the terminal
    // here. The text goes out between them, and the flush puts it ahead of the shell's own output.
    kit::suspend_display();
    clear_suspended_terminal();
    // A Linux shell knows "exit" in lower case only, and ends on Ctrl-D as well.
    std::fputs("\n\n    type  exit <enter>  or Ctrl-D  to return to ZOR   \n ", stdout);
    std::fflush(stdout);
    // Set to 1 just while the shell runs; run_program has to return before the display is taken
    // back.
    command_interpreter_running = 1;
    run_program({command_interpreter()});
    command_interpreter_running = 0;
    kit::resume_display();
    // The shell has written over the screen, so the background and the menu bar are painted again.
    repaint_all();
}

// Returns 1 to quit and 0 to stay. With no unsaved changes there is no question.
int confirm_quit() {
    if (Program.model_modified != 1) return 1;
    if (!memory_ok_for(4000)) return 1;
    char question[] = "Quitting ZOR will cause changes in \n the Current Case to be lost \n";
    return ask_yes_no("Quitting ZOR", question, current_model_line().c_str());
}

} // namespace zor
