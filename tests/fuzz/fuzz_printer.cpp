// The printer files fuzz target: seeded mutations of the shipped printer database and printer
// settings, and random bytes, through their readers and the start-up load. Nothing may crash or
// overrun (the sanitizer build sees to that), and what is loaded must keep the list's rules.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "results/print/printer_list.h"

namespace zor::fuzz {
namespace {

// Handed to the Fuzzer in main as text to work with. The numbers sit around limits: 32767 and
// 32768 straddle the end of a signed 16-bit value, and 99999999999 is too large for a 32-bit int.
// The lone and doubled quotes unbalance quoted fields.
const char* const kTokens[] = {
    "'",       "''",      "*",     "0",  "1",   "2",    "3",          "4",          "7",
    "-1",      "32767",   "32768", "66", "0.0", "1e9",  "'AUTO'",     "'CP437'",    "'UTF-8'",
    "'LPT1:'", "'COM2:'", "\n",    " ",  "\t",  "\r\n", "'a b;rm x'", "99999999999"};

// Aborts instead of returning, so the clean-up at the end of main is not reached and the input
// file stays on disk. Callers also rely on it not returning: the code after a null check may use
// the pointer.
[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "fuzz_printer: %s; the input is kept\n", what);
    std::abort();
}

// Takes the array by reference so that sizeof is the whole field; a pointer parameter would give
// the size of a pointer. memchr stops at that bound, where strlen would run on past a text without
// its end.
bool terminated(const char (&text)[kPrinterTextSize]) {
    return std::memchr(text, '\0', sizeof text) != nullptr;
}

// Rules for a single entry, shared by the database read and the start-up load. Rules between
// entries, such as unique codes, are left to the callers.
void check_entry(const PrinterEntry& e) {
    if (e.code < 1 || e.code > kPrinterCodeLimit) fault("a printer code out of range");
    if (!terminated(e.name) || !terminated(e.manufacturer) || !terminated(e.model))
        fault("a printer text without its end");
    if (e.connection_mode < print::kConnectionPortOrFile ||
        e.connection_mode > print::kConnectionQueue)
        fault("a connection mode out of range");
    if (e.page_length <= 0) fault("a page length below 1");
}

void fuzz_database(const std::string& path) {
    std::vector<PrinterEntry> entries;
    // No result is looked at: a damaged file may yield few entries or none, and an empty list
    // passes. Only the entries that do come back are held to the rules.
    read_printer_database(path, entries);
    std::set<int> codes;
    for (const PrinterEntry& e : entries) {
        check_entry(e);
        // insert reports false in second when the code is already in the set, so codes 3, 7, 3
        // fault at the third entry.
        if (!codes.insert(e.code).second) fault("a printer code taken twice");
    }
}

// The start-up load with both files damaged: a current printer of the list, whose settings
// survive a save and a fresh load.
void fuzz_load(const std::string& dir) {
    // Drops what the previous input loaded, so the checks below see only what the two files now in
    // the folder give.
    reset_printer_state();
    printer_list_load();
    if (!Printers.current_printer) fault("no current printer after the load");
    bool listed = false;
    for (const auto& e : Printers.printer_list) {
        check_entry(*e);
        // Compares addresses, not codes: current_printer has to point at an entry the list owns,
        // and a copy with the same code would not count.
        listed = listed || e.get() == Printers.current_printer;
    }
    if (!listed) fault("the current printer is not in the list");
    // A copy, since the state is reset below and the pointer must not be used after that.
    const PrinterEntry kept = *Printers.current_printer;
    // A save that does not report 1 leaves nothing to compare, so the round trip is skipped
    // without a fault.
    if (printer_settings_save() != 1) return;
    reset_printer_state();
    printer_list_load();
    const PrinterEntry* again = Printers.current_printer;
    if (!again || again->code != kept.code) fault("the saved printer did not come back");
    // Mode and port number are what is compared; the print_to texts are printed only to help
    // explain a mismatch.
    if (again->connection_mode != kept.connection_mode || again->port_number != kept.port_number) {
        std::fprintf(stderr, "kept %d '%s' %d %d, again '%s' %d %d\n", kept.code,
                     kept.print_to.c_str(), kept.connection_mode, kept.port_number,
                     again->print_to.c_str(), again->connection_mode, again->port_number);
        fault("the saved connection did not come back");
    }
    (void)dir;
}

} // namespace
} // namespace zor::fuzz

int main(int argc, char** argv) {
    using namespace zor;
    using namespace zor::fuzz;
    Options options;
    // Exactly two files, the database first and the settings second. The order matters, because
    // seeds[0] is later written out as the shipped database.
    if (!parse_options(argc, argv, options, true) || options.models.size() != 2) {
        std::fputs("usage: fuzz_printer [--seconds S] [--iterations N] [--seed K] [--work DIR] "
                   "[--replay FILE] PRINT.PDB PRINT.INI\n",
                   stderr);
        return 2;
    }
    std::vector<std::string> seeds;
    for (const std::string& file : options.models) {
        std::string text;
        if (!read_file(file, text)) {
            std::fprintf(stderr, "fuzz_printer: cannot read %s\n", file.c_str());
            return 2;
        }
        seeds.push_back(text);
    }
    std::string dir = options.work + "/fuzz_printer_XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so from here on dir holds the real folder name.
    if (!mkdtemp(dir.data())) return 1;
    // Both folders point at the temporary one, where the loop writes print.pdb and print.ini for
    // the load to find.
    std::snprintf(Program.program_directory, sizeof Program.program_directory, "%s", dir.c_str());
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", dir.c_str());
    message_hooks.on_message = [](std::string_view) {};
    // Answers at once, so no dialog can hold up the run: 1 for show_message and -1 for the rest.
    message_hooks.answer = [](std::string_view dialog, int) {
        return dialog == "show_message" ? 1 : -1;
    };
    target_name = "fuzz_printer";
    std::signal(SIGALRM, on_alarm);
    const std::string pdb = dir + "/print.pdb", ini = dir + "/print.ini";

    if (!options.replay.empty()) {
        std::string text;
        if (!read_file(options.replay, text)) return 2;
        alarm(60);
        // The replayed text stays in print.pdb while it is also written to print.ini, so the load
        // meets it in both roles.
        write_file(pdb, text);
        fuzz_database(pdb);
        write_file(ini, text);
        fuzz_load(dir);
        std::puts("fuzz_printer: replay finished");
        return 0;
    }

    Fuzzer fuzzer(options.seed, kTokens);
    const std::string current = options.work + "/fuzz_printer_input.txt";
    std::fprintf(stderr, "fuzz_printer: seed %u, current input kept in %s\n", options.seed,
                 current.c_str());
    // each input is read as the database and as the settings; the other file is a fresh
    // mutation or the shipped one
    const long done = run_inputs(fuzzer, seeds, current, options, [&] {
        std::string text;
        read_file(current, text);
        write_file(pdb, text);
        fuzz_database(pdb);
        // Must come before the load, as print.pdb still holds the current input. A non-zero pick
        // puts the shipped database back, so damaged settings also meet a well-formed list.
        write_file(pdb, fuzzer.pick(2) ? seeds[0] : fuzzer.next_input(seeds));
        write_file(ini, text);
        fuzz_load(dir);
    });
    reset_printer_state();
    std::filesystem::remove_all(dir);
    std::remove(current.c_str());
    std::printf("fuzz_printer: %ld inputs read without fault\n", done);
    return 0;
}
