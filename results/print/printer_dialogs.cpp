// The Print Options dialog and the checks of what it is given.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/files/model_file.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "results/print/printer_list.h"
#include "shell/base/button_codes.h"
#include "shell/base/form_keys.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

// These are button codes of the Connections window. The ports use the bare codes 6 to 8 (LPT) and
// 10 to 11 (COM) between them, and printer_setup_dialog tests for 5, 6 to 11 and 13, so a new
// connection button needs a code in that test and a branch in choose_connection.
constexpr int kConnDiskFile = 5;
constexpr int kConnNetwork = 13;
constexpr std::uint8_t kDoubleRule = 0xCD;
constexpr int kDialogWidth = 63;

// The form modes of the dialog.
constexpr int kFormFile = 0;
// The mode is kept in Printers.printer_form_mode. It is set by printer_form_fill or
// choose_connection and decides how printer_form_apply reads the Print To text: as a file, a
// directory or a queue name, or not at all for a port.
constexpr int kFormPort = 1;
constexpr int kFormSpool = 2;
constexpr int kFormQueue = 3;

// The array size is deduced from the field, so text that is too long is cut to N - 1 characters
// and still ends in a null. The "%s" format keeps percent signs in a file name from being read as
// conversions.
template <std::size_t N> void set_text(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%s", text.c_str());
}

std::string trimmed(const char* text) {
    std::string s = text;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    // Blank text was already emptied by the loop above, so npos here means nothing is left and the
    // result is an empty string.
    std::size_t first = s.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first);
}

void show_file_name_error(const std::string& path) {
    format_message("Error: \n File %s is not an acceptable file name. \n Please enter a new name ",
                   path.c_str());
    show_message(message_buffer);
}

void show_spool_error(const std::string& path) {
    format_message("Error: \n %s is not a proper name for \n a subdirectory and cannot be used "
                   "for DOS PRINT SPOOL files",
                   path.c_str());
    show_message(message_buffer);
}

// A path that stat cannot reach counts as no device, so a new file name goes on to the ordinary
// file checks.
bool is_character_device(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// The field indexes of the dialog.
struct DialogFields {
    // -1 marks a field not placed yet. build_setup_dialog fills in the indexes before
    // show_form_state or chosen_printer_code use them.
    int printers = -1, connections = -1, print_to = -1, number = -1, close = -1;
};

std::unique_ptr<kit::Window> make_printers_window() {
    kit::Menu menu;
    menu.print(0, 0, "Code Printer");
    int row = 1;
    for (const auto& e : Printers.printer_list) {
        char code[8];
        // Only the last three digits are shown, so a code of 2005 reads as "  5". The full code
        // travels in the field's user value, which is what the lookup uses.
        std::snprintf(code, sizeof code, "%3d ", e->code % 1000);
        menu.print(row, 0, code);
        std::string name = e->name;
        // Names are padded or cut to 15 characters, so the buttons in the list are equally wide.
        name.resize(15, ' ');
        // Each printer's button carries the same code, so the code alone does not tell which
        // printer was picked. chosen_printer_code reads that from the list's current field.
        int f = menu.add_button(row, 4, name, kButtonPrintOptions);
        menu.fields[f].user = e->code;
        ++row;
    }
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().dialog);
    w->frame.style = kit::Border::single;
    w->frame.title = " Printers ";
    w->frame.prompt_line = true;
    w->frame.scroll_marks = true;
    w->set_size(6, 20);
    w->special_keys = [](kit::Window& win, int key) { return form_navigation_keys(win, key); };
    return w;
}

// LPT1 and COM1 are offered whatever the counts say; the other ports appear only when enough are
// installed. With two parallel ports and one serial port, LPT2 is added but LPT3 and COM2 are not.
std::unique_ptr<kit::Window> make_connections_window(const print::PortCounts& ports) {
    kit::Menu menu;
    menu.add_button(0, 0, "[Disk File]", kConnDiskFile);
    menu.add_button(0, 12, "[LPT1:]", 6);
    if (ports.parallel >= 2) menu.add_button(1, 0, "[LPT2:]", 7);
    if (ports.parallel >= 3) menu.add_button(1, 8, "[LPT3:]", 8);
    menu.add_button(2, 0, "[COM1:]", 10);
    if (ports.serial >= 2) menu.add_button(2, 8, "[COM2:]", 11);
    menu.add_button(3, 0, "[Network Printer]", kConnNetwork);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().dialog);
    w->frame.style = kit::Border::single;
    w->frame.title = " Connections ";
    w->set_size(4, 24);
    w->special_keys = [](kit::Window& win, int key) { return form_navigation_keys(win, key); };
    return w;
}

// The fields are bound to the character arrays of Printers.form, not to copies. Code that rewrites
// the form therefore changes what the dialog shows at the next paint, and typed text is in the
// form when printer_form_apply reads it.
std::unique_ptr<kit::Window> build_setup_dialog(DialogFields& ix) {
    PrinterForm& f = Printers.form;
    kit::Menu menu;
    menu.print(0, 0, " Printer Name  ");
    menu.add_display(0, 15, kit::bind_text(f.name, sizeof f.name), 18);
    menu.print(1, 0, " Code:         ");
    menu.add_display(1, 15, kit::bind_text(f.code, sizeof f.code), 5, 2);
    menu.print(2, 0, " Manufacturer: ");
    menu.add_display(2, 15, kit::bind_text(f.manufacturer, sizeof f.manufacturer), 18);
    menu.print(3, 0, " Model:        ");
    menu.add_display(3, 15, kit::bind_text(f.model, sizeof f.model), 18);
    ix.printers = menu.add_window(0, 40, make_printers_window(), "printers");
    menu.fill(8, 0, kDialogWidth, kDoubleRule);
    menu.print(9, 0, " Print To ");
    menu.add_display(9, 10, kit::bind_text(f.connection_label, sizeof f.connection_label), 17, 15);
    menu.add_display(11, 1, kit::bind_text(f.second_label, sizeof f.second_label), 19);
    ix.print_to =
        menu.add_field(12, 1, kit::text_class, kit::bind_text(f.print_to, sizeof f.print_to),
                       kPrintToLength, 23, "printto");
    menu.add_display(14, 1, kit::bind_text(f.number_label, sizeof f.number_label), 14);
    ix.number = menu.add_field(14, 16, kit::text_class, kit::bind_text(f.number, sizeof f.number),
                               2, 2, "number");
    ix.connections =
        menu.add_window(9, 36, make_connections_window(installed_ports()), "connections");
    menu.fill(17, 0, kDialogWidth, kDoubleRule);
    menu.add_button(18, 24, "<Save Settings>", kButtonAdd, "save");
    menu.fill(19, 0, kDialogWidth, kDoubleRule);
    ix.close = kit::button_row(
        menu, 20, 16, {{"< Close >", kButtonClose, "close"}, {"< Cancel >", kButtonCancel}}, 8);
    auto w = std::make_unique<kit::Window>(std::move(menu));
    w->set_look(screen_looks().dialog);
    w->frame.style = kit::Border::single;
    w->frame.title = "Print Options";
    w->centre();
    w->special_keys = [](kit::Window& win, int key) { return form_navigation_keys(win, key); };
    // The dialog opens with the cursor on Close, not on an entry field.
    w->goto_field(ix.close);
    return w;
}

// The protections and visibility that the form's state asks for.
void show_form_state(kit::Window& w, const DialogFields& ix) {
    const PrinterForm& f = Printers.form;
    kit::Field& print_to = w.field(ix.print_to);
    print_to.is_protected = !f.print_to_open;
    kit::Field& number = w.field(ix.number);
    number.is_protected = !f.number_shown;
    // a hidden field takes the window's own colour, so nothing of it shows
    number.attr = f.number_shown ? 0 : w.attr;
}

// Returns the full code of the list's current entry, or 0 when there is no list or no current
// field.
int chosen_printer_code(kit::Window& w, const DialogFields& ix) {
    kit::Window* list = w.field(ix.printers).embedded.get();
    kit::Field* f = list ? list->current_field() : nullptr;
    return f ? static_cast<int>(f->user) : 0;
}

// Changes only the form and its mode. The printer entry stays as it was until printer_form_apply
// runs.
void choose_connection(int code) {
    PrinterForm& f = Printers.form;
    if (code == kConnDiskFile) {
        Printers.printer_form_mode = kFormFile;
        set_text(f.connection_label, "DOS File");
        set_text(f.second_label, "File Name");
        // A name already typed is kept; the default goes in only when the text is blank, as it is
        // after a port was chosen.
        if (!trimmed(f.print_to).size()) set_text(f.print_to, "file.prt");
        set_text(f.number_label, "");
        set_text(f.number, "");
        f.print_to_open = true;
        f.number_shown = false;
    } else if (code == kConnNetwork) {
        Printers.printer_form_mode = kFormQueue;
        set_text(f.connection_label, "Network Printer");
        set_text(f.second_label, "Queue Name");
        set_text(f.number_label, "Queue Number");
        f.print_to_open = true;
        f.number_shown = true;
    } else {
        static const char* const kPorts[] = {"LPT1:", "LPT2:", "LPT3:", "", "COM1:", "COM2:"};
        Printers.printer_form_mode = kFormPort;
        // The table starts at code 6, so COM1 with code 10 is index 4. The empty string at index 3
        // holds the place of code 9, which no button uses; without it the COM names would shift.
        set_text(f.connection_label, kPorts[code - 6]);
        set_text(f.print_to, "");
        set_text(f.second_label, "");
        set_text(f.number_label, "");
        set_text(f.number, "");
        f.print_to_open = false;
        f.number_shown = false;
    }
}

} // namespace

// Absolute paths, empty paths and all paths while no start directory is set come back unchanged.
// Otherwise a slash is added only if missing: "/work" and "out.prt" give "/work/out.prt".
std::string in_start_directory(const std::string& path) {
    if (path.empty() || path.front() == '/' || !Program.start_directory[0]) return path;
    std::string dir = Program.start_directory;
    if (dir.back() != '/') dir += '/';
    return dir + path;
}

// Loads an entry into the form and sets the matching mode. A null entry gives the DEFAULT form
// with code 0 and a closed Print To field.
void printer_form_fill(const PrinterEntry* e) {
    PrinterForm& f = Printers.form;
    // Starting from a fresh form clears what the previous printer left, so the branches below set
    // only what differs from the defaults.
    f = PrinterForm{};
    if (!e) {
        set_text(f.name, "DEFAULT");
        set_text(f.code, " 0");
        set_text(f.connection_label, "DEFAULT");
        Printers.printer_form_mode = kFormFile;
        f.print_to_open = false;
        return;
    }
    char code[16];
    std::snprintf(code, sizeof code, "%-2d", e->code);
    set_text(f.code, code);
    set_text(f.name, e->name);
    set_text(f.manufacturer, e->manufacturer);
    set_text(f.model, e->model);
    char number[16];
    std::snprintf(number, sizeof number, "%d", e->port_number);
    switch (e->connection_mode) {
    case print::kConnectionPortOrFile:
        // Ports and files share one connection mode and are told apart by the name alone. A port
        // name goes into the connection label, where printer_form_apply picks it up again, and
        // Print To stays empty.
        if (print::is_port_name(e->print_to)) {
            set_text(f.connection_label, e->print_to);
            f.print_to_open = false;
            Printers.printer_form_mode = kFormPort;
        } else {
            set_text(f.connection_label, "DOS File");
            set_text(f.print_to, e->print_to.empty() ? "file.prt" : e->print_to);
            set_text(f.second_label, "File Name");
            Printers.printer_form_mode = kFormFile;
        }
        break;
    case print::kConnectionSpoolDirectory:
        set_text(f.connection_label, "DOS Print Queue");
        set_text(f.print_to, e->print_to.empty() ? Program.program_directory : e->print_to);
        set_text(f.second_label, "Spool Directory");
        Printers.printer_form_mode = kFormSpool;
        break;
    case print::kConnectionQueue:
        set_text(f.connection_label, "Network Printer");
        set_text(f.print_to, e->print_to);
        set_text(f.second_label, "Queue Name");
        set_text(f.number_label, "Queue Number");
        set_text(f.number, number);
        f.number_shown = true;
        Printers.printer_form_mode = kFormQueue;
        break;
    default:
        set_text(f.connection_label, "Unknown");
        set_text(f.print_to, e->print_to);
        set_text(f.second_label, "File Name");
        set_text(f.number_label, "Port Number");
        set_text(f.number, number);
        Printers.printer_form_mode = kFormFile;
        break;
    }
}

// Writes the form back to the entry whose code it shows and makes that printer current. Returns 1
// when the settings were taken, 0 after a message or a cancelled question; saving them is left to
// the caller.
int printer_form_apply() {
    PrinterForm& f = Printers.form;
    PrinterEntry* e = printer_find_by_code(std::atoi(f.code));
    if (!e) {
        show_message("Printer specified cannot be found.");
        return 0;
    }
    Printers.current_printer = e;
    const std::string text = trimmed(f.print_to);
    switch (Printers.printer_form_mode) {
    case kFormFile:
        // A port name typed as a file name skips the file check. It is stored in the same
        // connection mode, so the next printer_form_fill shows it as a port.
        if (!print::is_port_name(text) && !output_file_name_check(text)) return 0;
        e->print_to = text;
        e->connection_mode = print::kConnectionPortOrFile;
        return 1;
    case kFormPort:
        e->print_to = f.connection_label;
        e->connection_mode = print::kConnectionPortOrFile;
        return 1;
    case kFormSpool:
        // An empty directory is accepted and stored as empty; printer_form_fill then shows the
        // program directory in its place.
        if (!text.empty() && !spool_directory_check(text)) return 0;
        e->print_to = text;
        e->connection_mode = print::kConnectionSpoolDirectory;
        return 1;
    case kFormQueue:
        if (print_to_has_bad_characters(text)) {
            show_spool_error(text);
            return 0;
        }
        e->print_to = text;
        e->connection_mode = print::kConnectionQueue;
        // Text that does not start with a number gives port number 0.
        e->port_number = std::atoi(f.number);
        return 1;
    default:
        show_message("Unknown Printer connection mode ?? \n Please select appropriate mode");
        return 0;
    }
}

// Returns 1 when the name may be used, asking first if the file exists. The path is resolved
// against the start directory for the checks, while messages show it as typed.
int output_file_name_check(const std::string& path) {
    if (path.empty() || print_to_has_bad_characters(path)) {
        show_file_name_error(path);
        return 0;
    }
    const std::string full = in_start_directory(path);
    // A device such as /dev/null is accepted before the status check, so the append or overwrite
    // question is not put for it.
    if (is_character_device(full)) return 1;
    const int status = check_file_status(full.c_str());
    if (status == 4) {
        show_file_name_error(path);
        return 0;
    }
    if (status != 1) return 1;
    const int answer = ask_append_overwrite_cancel(path);
    if (answer == kButtonCancelEdits) return 0;
    if (answer == 1) {
        // Overwrite empties the file now, when the settings are applied, not when printing starts.
        // Without O_CREAT no file is created here, O_NOFOLLOW refuses a symbolic link as the last
        // part of the path, and O_NONBLOCK keeps a pipe without a reader from hanging the dialog.
        const int fd = ::open(full.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return 1;
}

int ask_append_overwrite_cancel(const std::string& path) {
    // Turns button codes into results: 1 (Append) becomes 0, 2 (Overwrite) becomes 1, and any
    // other code, such as one from leaving the window by a key, counts as cancel.
    auto answer_of = [](int code) { return code == 1 ? 0 : code == 2 ? 1 : kButtonCancelEdits; };
    const int hooked = hooked_answer("ask_append_overwrite_cancel", 1);
    if (hooked >= 0) return answer_of(hooked);
    kit::Menu menu;
    char line[kMessageBufferSize];
    format_text(line, sizeof line, "Filename \"%s\" already exists.", path.c_str());
    menu.print(0, 1, line);
    menu.print(1, 1, "Do you want to Append, Overwrite or Cancel?       ");
    menu.rule(2, 1, 43, 0x74);
    kit::button_row(menu, 3, 2,
                    {{"< Append >", 1}, {"< Overwrite >", 2}, {"< Cancel >", kButtonCancelEdits}},
                    3);
    kit::Window w(std::move(menu));
    w.set_look(screen_looks().warning);
    w.frame.style = kit::Border::single;
    w.centre();
    w.special_keys = [](kit::Window& win, int key) { return form_navigation_keys(win, key); };
    return answer_of(w.run());
}

// The name must pass the character test and be an existing directory; nothing is created. An empty
// path fails here, so printer_form_apply handles that case before calling.
int spool_directory_check(const std::string& path) {
    struct stat st {};
    if (!print_to_has_bad_characters(path) && ::stat(in_start_directory(path).c_str(), &st) == 0 &&
        S_ISDIR(st.st_mode))
        return 1;
    show_spool_error(path);
    return 0;
}

int printer_setup_dialog() {
    if (!Printers.current_printer) {
        show_message("Printer cannnot be setup. \n Files are missing. ");
        return 0;
    }
    if (!memory_ok()) return 0;
    if (Printers.printer_form_mode == kFormSpool) show_dos_print_warning(false);
    printer_form_fill(Printers.current_printer);
    // The form is filled before this test, so a hooked run leaves it loaded although no window is
    // built.
    if (hooked_answer("printer_setup_dialog", kButtonClose) >= 0) return 1;
    DialogFields ix;
    std::unique_ptr<kit::Window> w = build_setup_dialog(ix);
    // Each turn repaints from the form, waits for a button and acts on it. Only an accepted Close
    // or a cancel leaves the loop; a refused entry keeps the dialog open with the typed text still
    // there.
    for (;;) {
        show_form_state(*w, ix);
        w->paint(true);
        const int r = w->run();
        if (r == kConnDiskFile || (r >= 6 && r <= 11) || r == kConnNetwork) {
            choose_connection(r);
            continue;
        }
        switch (r) {
        case kButtonPrintOptions:
            // Picking a printer reloads the whole form, so edits not yet applied to the previous
            // one are dropped. A code that is not found gives the DEFAULT form.
            printer_form_fill(printer_find_by_code(chosen_printer_code(*w, ix)));
            break;
        case kButtonAdd:
            // Settings are saved only after the form was accepted, and the dialog stays open.
            if (printer_form_apply()) printer_settings_save();
            break;
        case kButtonClose:
            if (printer_form_apply()) return 1;
            break;
        case kButtonCancel:
        case kButtonCancelEdits:
        case kButtonEsc:
            // Cancel also returns 1 and drops only what is still in the form; settings applied
            // earlier by Save Settings remain.
            return 1;
        default:
            break;
        }
    }
}

} // namespace zor
