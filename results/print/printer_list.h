// The printer list: built at start-up from the printer database print.pdb and the settings file
// print.ini, both in the program directory; the Print Options dialog changes the current printer
// and Save Settings writes it back to print.ini.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/destination.h"
#include "platform/print/target.h"

namespace zor {

constexpr int kPrinterTextSize = 20; // name, manufacturer and model: 19 characters
constexpr int kPrintToLength = 255;  // the Print To text
constexpr int kPrinterCodeLimit = 32767;
constexpr int kDefaultPageLength = 60;

// PrinterEntry
struct PrinterEntry {
    int code = 0;
    char name[kPrinterTextSize] = {};
    char manufacturer[kPrinterTextSize] = {};
    char model[kPrinterTextSize] = {};
    std::string print_to; // port, file, spool directory or queue, by the connection mode
    int connection_mode = print::kConnectionPortOrFile;
    int port_number = 0; // the queue number of a network printer
    int page_length = kDefaultPageLength;
    print::Encoding encoding = print::Encoding::Auto; // from the database, kept per code
};

// What the dialog and the job start ask of the machine; tests put their own in.
struct PrinterMachine {
    std::function<print::PortCounts()> port_counts; // empty: print::count_ports()
    print::PortMap port_map = print::standard_port_map();
    print::SpoolerPrograms spoolers;
};

// The texts of the Print Options dialog, filled from an entry and applied back to one.
struct PrinterForm {
    char name[kPrinterTextSize] = {};
    char code[6] = {};
    char manufacturer[kPrinterTextSize] = {};
    char model[kPrinterTextSize] = {};
    char connection_label[18] = {};
    char second_label[kPrinterTextSize] = {};
    char print_to[kPrintToLength + 1] = {};
    char number_label[kPrinterTextSize] = {};
    char number[3] = {};
    bool number_shown = false; // the number field is shown and can be edited
    bool print_to_open = true; // the Print To text can be edited
};

struct PrinterState {
    std::vector<std::unique_ptr<PrinterEntry>> printer_list; // database order
    PrinterEntry* current_printer = nullptr;
    int printer_form_mode = 0; // the dialog's connection: 0 file, 1 port, 2 spool, 3 queue
    PrinterMachine machine;
    PrinterForm form;
};
extern PrinterState Printers;

void reset_printer_state();

// The paths of the two files in the program directory.
std::string printer_database_path();
std::string printer_settings_path();

// The usable devices of a printer database, in file order; false when the file cannot be read.
// A line: code 'name' 'manufacturer' 'model' 'port' connection port_number page_height
// line_spacing ['encoding']; "*" begins a comment, code 0 ends the list.
bool read_printer_database(const std::string& path, std::vector<PrinterEntry>& entries);

// Applies the settings lines of print.ini to the list; false when the file cannot be opened.
// The first line that names an entry's code makes that entry the current printer.
bool read_printer_settings(const std::string& path);

void printer_list_load();
PrinterEntry* printer_find_by_code(int code);
PrinterEntry* printer_entry_new();
// Writes print.ini for the current printer; 1 when it was saved.
int printer_settings_save();

// The Print Options dialog: 1 after it ran, 0 when it could not open.
int printer_setup_dialog();
// The form from an entry (none: the defaults); sets printer_form_mode.
void printer_form_fill(const PrinterEntry* entry);
// The form into the entry of its code, which becomes the current printer; 1 accepted.
int printer_form_apply();
// A file name for mode 2: 1 usable (an existing file may have been emptied on request).
int output_file_name_check(const std::string& path);
// 0 Append, 1 Overwrite, 1001 Cancel.
int ask_append_overwrite_cancel(const std::string& path);
int spool_directory_check(const std::string& path);
// A relative path taken in the directory zor was started in.
std::string in_start_directory(const std::string& path);

// The DOS PRINT warning; `numbered_last_line` gives the start-up form of its last line.
void show_dos_print_warning(bool numbered_last_line);

// True for a Print To (or queue name) that the program refuses in every mode: a single quote or
// a control character in it.
bool print_to_has_bad_characters(const std::string& text);

// The number counts of the installed ports (injected or counted).
print::PortCounts installed_ports();

} // namespace zor
