/*
 * Builds the in-memory list of printers from two text files and writes the chosen one back.
 * Loading splits the database lines into fields, turns those into entries, then lets the settings
 * file overwrite entries by code and pick the current one. Printers owns the entries, and
 * current_printer is a plain pointer into that list, so clearing the list and resetting the
 * pointer belong together. Both readers use a tokenizer that reports through the shared
 * Files.reader_status, which they set before reading and restore afterwards.
 */
#include "results/print/printer_list.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "platform/dos/safe_file.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

PrinterState Printers;

// Assigning a fresh state frees the entries, so a PrinterEntry pointer kept from before dangles.
// An injected machine is replaced by the default one as well.
void reset_printer_state() {
    Printers = PrinterState{};
}

namespace {

// A line holds at most this many fields that matter; more are read and dropped.
constexpr int kMaxLineFields = 12;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The record tokenizer's end flag belongs to the model readers; these files leave it alone.
class ReaderStatusKeeper {
  public:
    // Taken at construction and put back by the destructor, so early returns and breaks in the
    // readers restore it too.
    ReaderStatusKeeper() : status_(Files.reader_status) {}
    ~ReaderStatusKeeper() { Files.reader_status = status_; }

  private:
    int status_;
};

// The fields of the next line that holds any, as written; false at the end of the file.
bool read_line_fields(std::FILE* stream, std::vector<std::string>& fields) {
    fields.clear();
    char buffer[kPrintToLength + 1];
    int ended = reader_read_first_field(stream, buffer, sizeof buffer, true);
    // Both conditions are needed: a last line without a line break sets kReadEnd too, yet its text
    // must still be returned. The callers test the status again after using the line.
    if (Files.reader_status == kReadEnd && !buffer[0]) return false;
    fields.emplace_back(buffer);
    while (!ended) {
        ended = reader_read_field(stream, buffer, sizeof buffer, true);
        // Fields past the twelfth are still read from the stream, since stopping early would make
        // the next call start in the middle of this line.
        if (static_cast<int>(fields.size()) < kMaxLineFields) fields.emplace_back(buffer);
        if (Files.reader_status == kReadEnd) break;
    }
    return true;
}

std::string trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

// A whole integer, blanks around it allowed.
bool whole_number(const std::string& text, long& value) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    const char* first = t.data();
    // std::from_chars takes neither a leading plus nor leading blanks, so both are removed first.
    // "+12 " gives 12, while "12x" fails because the parse stops before the end of the text; a
    // number too large for long fails through ec.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    return ec == std::errc{} && end == t.data() + t.size();
}

bool real_number(const std::string& text, float& value) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    const char* first = t.data();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    return ec == std::errc{} && end == t.data() + t.size();
}

void copy_cut(char* field, const std::string& text) {
    std::snprintf(field, kPrinterTextSize, "%s", text.c_str());
}

// A text field as the record tokenizer gives it: upper case, trimmed, cut to 19.
void copy_cleaned(char* field, const std::string& text) {
    char buffer[kPrinterTextSize];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    name_clean(buffer);
    std::memcpy(field, buffer, kPrinterTextSize);
}

// A blank text counts as AUTO, which lets database lines omit the field. On false the encoding is
// left as it was.
bool encoding_of(const std::string& text, print::Encoding& encoding) {
    std::string t = trimmed(text);
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (t.empty() || t == "AUTO")
        encoding = print::Encoding::Auto;
    else if (t == "CP437")
        encoding = print::Encoding::Cp437;
    else if (t == "UTF-8" || t == "UTF8")
        encoding = print::Encoding::Utf8;
    else
        return false;
    return true;
}

// The meaning of print_to depends on the mode, so a mode outside the range replaces both together.
// Call it after print_to and connection_mode are set, or the LPT1: put here would be overwritten.
void keep_connection_in_range(PrinterEntry& e) {
    if (e.connection_mode < print::kConnectionPortOrFile ||
        e.connection_mode > print::kConnectionQueue) {
        e.connection_mode = print::kConnectionPortOrFile;
        e.print_to = "LPT1:";
    }
}

enum class DeviceLine { Usable, Unreadable, EndOfList };

// print.ini holds the four texts within fixed quotes: one with a quote or a control character in
// it could not be written back and read again, so a line holding one is not taken.
bool texts_can_be_saved(const std::vector<std::string>& f) {
    // Field 0 is the code, so the texts are fields 1 to 4. The size test lets a shorter line
    // through without reading past its end.
    for (std::size_t i = 1; i <= 4 && i < f.size(); ++i)
        if (print_to_has_bad_characters(f[i])) return false;
    return true;
}

// May leave e partly filled when it returns Unreadable, so the caller must discard the entry then.
DeviceLine parse_device_line(const std::vector<std::string>& f, PrinterEntry& e) {
    long code = 0;
    if (f.empty() || !whole_number(f[0], code)) return DeviceLine::Unreadable;
    // Tested before the field count, so a line holding just 0 still ends the list.
    if (code == 0) return DeviceLine::EndOfList;
    if (code < 1 || code > kPrinterCodeLimit || f.size() < 9) return DeviceLine::Unreadable;
    long connection = 0, port = 0;
    float height = 0, spacing = 0;
    if (!whole_number(f[5], connection) || !whole_number(f[6], port) ||
        !real_number(f[7], height) || !real_number(f[8], spacing))
        return DeviceLine::Unreadable;
    if (!encoding_of(f.size() > 9 ? f[9] : std::string(), e.encoding) || !texts_can_be_saved(f))
        return DeviceLine::Unreadable;
    e.code = static_cast<int>(code);
    copy_cut(e.name, f[1]);
    copy_cut(e.manufacturer, f[2]);
    copy_cut(e.model, f[3]);
    e.print_to = f[4];
    // The value is still a long here; anything beyond a million either way becomes 0 before it is
    // narrowed to int.
    e.connection_mode =
        connection >= -1000000 && connection <= 1000000 ? static_cast<int>(connection) : 0;
    e.port_number = port >= -1000000 && port <= 1000000 ? static_cast<int>(port) : 0;
    keep_connection_in_range(e);
    // Lines per page, with the fraction dropped: height 100 and spacing 1.5 give 66. A spacing
    // below 1 gives the default 60 and avoids a division by zero; a quotient below 1, above 32767
    // or not a number also ends as 60.
    const float lines = spacing < 1.0f ? float(kDefaultPageLength) : height / spacing;
    e.page_length =
        lines >= 1.0f && lines <= 32767.0f ? static_cast<int>(lines) : kDefaultPageLength;
    return DeviceLine::Usable;
}

std::string in_program_directory(const char* name) {
    std::string dir = Program.program_directory;
    // An empty directory gets no slash, which leaves a relative name instead of one in the root
    // directory.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + name;
}

// Leaves exactly one entry, so the program has a current printer even without a usable database.
void make_default_printer() {
    Printers.printer_list.clear();
    PrinterEntry* e = printer_entry_new();
    e->code = 1;
    copy_cut(e->name, "NONE");
    copy_cut(e->manufacturer, "NONE");
    copy_cut(e->model, "NONE");
    e->print_to = "LPT1:";
    e->connection_mode = print::kConnectionPortOrFile;
    e->port_number = 1;
    e->page_length = kDefaultPageLength;
    Printers.current_printer = e;
}

} // namespace

std::string printer_database_path() {
    return in_program_directory("print.pdb");
}

std::string printer_settings_path() {
    return in_program_directory("print.ini");
}

// Fills just the caller's vector and leaves Printers alone. True means the file was opened;
// entries can still be empty when no line was usable.
bool read_printer_database(const std::string& path, std::vector<PrinterEntry>& entries) {
    entries.clear();
    FileHandle file(std::fopen(path.c_str(), "r"));
    if (!file) return false;
    ReaderStatusKeeper keep;
    // Cleared before the first read, because a kReadEnd left by an earlier reader would look like
    // the end of this file.
    Files.reader_status = kReadWhole;
    std::vector<std::string> fields;
    while (read_line_fields(file.get(), fields)) {
        PrinterEntry e;
        DeviceLine line = parse_device_line(fields, e);
        if (line == DeviceLine::EndOfList) break;
        if (line == DeviceLine::Unreadable) continue;
        // The first line with a code wins and later ones are dropped, which keeps
        // printer_find_by_code unambiguous.
        bool repeated = false;
        for (const PrinterEntry& other : entries)
            repeated = repeated || other.code == e.code;
        if (!repeated) entries.push_back(std::move(e));
        if (Files.reader_status == kReadEnd) break;
    }
    return true;
}

bool read_printer_settings(const std::string& path) {
    FileHandle file(std::fopen(path.c_str(), "r"));
    if (!file) return false;
    ReaderStatusKeeper keep;
    Files.reader_status = kReadWhole;
    std::vector<std::string> fields;
    bool matched = false;
    while (read_line_fields(file.get(), fields)) {
        // Pads a short line with empty texts so that indexes 0 to 6 exist, and drops anything
        // after them.
        fields.resize(7);
        PrinterEntry* e =
            printer_find_by_code(reader_truncate(reader_text_to_number(fields[0].c_str())));
        if (e && texts_can_be_saved(fields)) {
            copy_cleaned(e->name, fields[1]);
            copy_cleaned(e->manufacturer, fields[2]);
            copy_cleaned(e->model, fields[3]);
            e->print_to = trimmed(fields[4]);
            e->connection_mode = reader_truncate(reader_text_to_number(fields[5].c_str()));
            keep_connection_in_range(*e);
            e->port_number = reader_truncate(reader_text_to_number(fields[6].c_str()));
            // Later matching lines still update their entries but do not change the choice of
            // current printer.
            if (!matched) Printers.current_printer = e;
            matched = true;
        }
        if (Files.reader_status == kReadEnd) break;
    }
    return true;
}

PrinterEntry* printer_find_by_code(int code) {
    for (auto& e : Printers.printer_list)
        if (e->code == code) return e.get();
    return nullptr;
}

// Entries are allocated one by one, so the returned pointer stays valid while the vector grows,
// until the list is cleared.
PrinterEntry* printer_entry_new() {
    Printers.printer_list.push_back(std::make_unique<PrinterEntry>());
    return Printers.printer_list.back().get();
}

void show_dos_print_warning(bool numbered_last_line) {
    format_message("Warnings \n DOS PRINT SPOOL IS CURRENTLY SELECTED\n"
                   "\n 1) PRINT must have previously been invoked from DOS. \n It is a TSR "
                   "(Terminate and Stay Resident) program \n and interferes with all memory "
                   "management. \n\n %s",
                   numbered_last_line ? "2) It may not work on all versions of DOS"
                                      : "It may not work on all versions of DOS");
    show_message(message_buffer);
}

void printer_list_load() {
    Printers.printer_list.clear();
    Printers.current_printer = nullptr;
    const std::string database = printer_database_path();
    std::vector<PrinterEntry> devices;
    // The result can be ignored: a file that cannot be opened and one without usable lines both
    // leave devices empty.
    read_printer_database(database, devices);
    if (devices.empty()) {
        format_message("Printer connection information not found in \n %s. \n Printer "
                       "Connection Cannot be used.",
                       database.c_str());
        show_message(message_buffer);
        make_default_printer();
        return;
    }
    for (PrinterEntry& d : devices)
        *printer_entry_new() = std::move(d);
    // The first device stands as current unless a settings line names another; a settings file
    // that matches no code leaves it so without a message.
    Printers.current_printer = Printers.printer_list.front().get();
    const std::string settings = printer_settings_path();
    if (!read_printer_settings(settings)) {
        format_message("Initial Printer setting information not found in \n %s. \n Using "
                       "defaults ",
                       settings.c_str());
        show_message(message_buffer);
        return;
    }
    if (Printers.current_printer->connection_mode == print::kConnectionSpoolDirectory)
        show_dos_print_warning(true);
}

int printer_settings_save() {
    const PrinterEntry* p = Printers.current_printer;
    if (!p) return 0;
    const std::string path = printer_settings_path();
    SafeFile file;
    if (!file.open(path.c_str())) {
        format_message(" ZOR cannot save Printer settings. \n File %s cannot be opened",
                       path.c_str());
        show_message(message_buffer);
        return 0;
    }
    std::FILE* out = file.stream();
    std::fprintf(out, "* Code #    Name            Manufg           Type             File     "
                      "     Connection  Port #\n");
    // The quotes keep blanks inside a text, and %12s pads short texts on the left: NONE is written
    // with eight blanks before it, which the settings reader trims off. Page length and encoding
    // are not written, as they come from the database.
    std::fprintf(out, "  %5d  '%12s' '%12s' '%12s' '%12s' %8d    %5d \n", p->code, p->name,
                 p->manufacturer, p->model, p->print_to.c_str(), p->connection_mode,
                 p->port_number);
    // Success is reported only after the commit, so a failure at closing also returns 0.
    if (!file.commit()) {
        format_message(" ZOR may not have saved Printer settings. \n Error was noted when File "
                       "%s was closed. ",
                       path.c_str());
        show_message(message_buffer);
        return 0;
    }
    return 1;
}

bool print_to_has_bad_characters(const std::string& text) {
    // Read as unsigned char so that bytes from 128 up are not negative, where char is signed, and
    // taken for control characters.
    for (unsigned char c : text)
        if (c == '\'' || c < 32 || c == 127) return true;
    return false;
}

print::PortCounts installed_ports() {
    if (Printers.machine.port_counts) return Printers.machine.port_counts();
    return print::count_ports();
}

} // namespace zor
