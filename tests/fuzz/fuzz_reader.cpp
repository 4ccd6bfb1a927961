// Feeds the record tokenizer and the text model reader damaged and random files: seeded
// mutations of valid model files (the built-in one and any given on the command line) and plain
// random bytes. Dialogs get the batch driver's answers, now and then others that cannot loop.
// Runs until the time or the iteration count is used up; a crash or sanitizer report ends it,
// and an input that hangs ends it after a time-out. The input of the current iteration stays in
// the work folder, so a failure can be replayed with --replay.
//
//   fuzz_reader [--seconds S] [--iterations N] [--seed K] [--work DIR] [--replay FILE] [MODEL...]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/files/text_reader.h"
#include "core/files/tokenizer.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include "fuzz_common.h"

namespace {

using namespace zor;
using namespace zor::fuzz;

// A small model whose sections refer to each other, so changed names or numbers must still agree.
// CUT is split 70 and 30 over MILL and LATHE, TURN sends 95 to CUT and 5 to SCRAP, PUMP is
// assembled from SHAFT, and the what-if line names CREW with the 3 of its labor row. The raw
// string keeps quotes, blanks and line ends as they stand.
const char kSeedModel[] = R"( GENERAL  
 * TITLE LINE   
 FUZZ MODEL 
 "ZOR_VERSION_V1.4_06/15/1993 for 386/486 "
"MIN     "    "HOUR    "    "WEEK    "        60.0          40.0          60.0          40.0
      90.0           30.0         30.0         30.0
" 6/15/1993 ""            "" 6/15/1993 "
 DONE 
 LABOR    
 * NAME
"CREW               "        3           5.0         0.0         1.0         1.0           1.0           0.0
 DONE 
 EQUIP    
"LATHE              "        2 "CREW                "    480.0         8.0         0.0       1.0           1.0           1.0
"MILL               "       -1 "                    "      1.0         0.0         0.0       1.0           1.0           1.0
 DONE 
 PART     
"SHAFT              "      0.0        20.0       -1.0         1.0          1.0             0.0
"PUMP               "    100.0        10.0        5.0         1.0          1.0             0.0
 DONE 
 OPERATION 
"SHAFT" 
"TURN                ""LATHE               "    100.0        30.0           4.0          10.0           2.0
"CUT                 ""MILL                "     70.0        20.0           3.0           5.0           1.0
"CUT                 ""LATHE               "     30.0        20.0           5.0           5.0           1.0
 DONE 
 ROUTING 
"SHAFT" 
"DOCK                ""TURN                "    100.0
"TURN                ""CUT                 "     95.0
"TURN                ""SCRAP               "      5.0
"CUT                 ""STOCK               "    100.0
 DONE 
 IBOM     
 "ASSEMBLY"       "PUMP" 
    " COMPONENT "    "               SHAFT"      1.0      0.0
 DONE 
 WHATIF  SECTION  
 *  
 WHAT_IF 
 "CASE1" 
 "A comment" 
 "CREW                ""NUMBER IN GROUP     ""                    "           "3                   ""4                   "  0  "                    "    0
 DONE 
 DONE 
 DONE 
)";

// Section words that can turn up in the wrong place, separators, brackets and quotes without a
// partner, and numbers at the edge of a float: 1E38 still fits, 1E39 is above its range and 1e-50
// is too small for it. The twenty-digit number does not fit in 64 bits.
const char* const kTokens[] = {
    "DONE",    "GENERAL", "LABOR",    "EQUIP",     "PART", "IBOM",  "OPERATION",
    "ROUTING", "WHATIF",  "ASSEMBLY", "COMPONENT", "DOCK", "STOCK", "SCRAP",
    "-1",      "0",       "-100",     "1E38",      "1E39", "1e-50", "99999999999999999999",
    "\"",      "'",       "{",        "}",         "[",    "]",     "(",
    ")",       "<",       ">",        ",",         "\t",   " ",     "\n",
    "\r\n",    "\r",      "\f",       "*",         "@",    "\"\"",  ",,",
    "INF",     "NAN",     "-",        ".",         "E",
};

// Random record reads straight through the tokenizer until the file ends.
void fuzz_tokenizer(Fuzzer& fuzzer, const std::string& path) {
    reset_file_state();
    Files.input_file = std::fopen(path.c_str(), "r");
    if (!Files.input_file) return;
    // The bound ends the loop even when the reads drawn make no progress through the file;
    // normally the end-of-file status below stops it first.
    for (int reads = 0; reads < 100000; ++reads) {
        // With picks from 0 to 4, the default takes both 3 and 4, so record reads come up about
        // twice as often as each other kind.
        switch (fuzzer.pick(5)) {
        case 0: {
            char line[120];
            // The + 1 lets the size reach the full 120 bytes of the buffer as well as 0, the two
            // ends where a wrong bound would show.
            const int size = static_cast<int>(fuzzer.pick(sizeof line + 1));
            reader_read_line(line, size);
            break;
        }
        case 1:
            reader_skip_to_word(fuzzer.token());
            break;
        case 2:
            reader_skip_to_done();
            break;
        default:
            // Two independent counts from 0 to 35, so a record is asked for with none of one kind,
            // none of both, or far more fields than its line holds.
            reader_read_record(static_cast<int>(fuzzer.pick(36)),
                               static_cast<int>(fuzzer.pick(36)));
            break;
        }
        if (Files.reader_status == kReadEnd) break;
    }
    reset_file_state();
}

// Where what-if case files of the inputs go.
std::string case_directory;

void fuzz_model_reader(Fuzzer& fuzzer, const std::string& path) {
    // The model and both states are global, so what the last input left is cleared before the next
    // read; otherwise a fault could depend on earlier inputs.
    clear_model();
    reset_program_state();
    reset_file_state();
    // Set after reset_program_state, so that the reset cannot undo the two paths.
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s",
                  case_directory.c_str());
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    // Comes right before the read, since the dialogs raised by read_prn are answered by this same
    // Fuzzer through the hook set in main.
    fuzzer.start_reading();
    const int read = read_prn();
    // Checked before the result is looked at: a read that fails has to close its file just as one
    // that succeeds.
    if (Files.input_file) {
        std::fputs("fuzz_reader: read_prn left its input file open\n", stderr);
        std::abort();
    }
    // A refused file is a normal outcome for damaged input. Only a model that was read in full
    // goes on to the run.
    if (read != 1) return;
    // Returns a text naming what is wrong with the results, or null when there is nothing to
    // report.
    if (const char* fault = run_reports_unusable_results()) {
        std::fprintf(stderr, "fuzz_reader: %s; the input is kept\n", fault);
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options, true)) {
        std::fputs("usage: fuzz_reader [--seconds S] [--iterations N] [--seed K] [--work DIR] "
                   "[--replay FILE] [MODEL...]\n",
                   stderr);
        return 2;
    }
    // The built-in model is the first seed, so the target also runs with no files on the command
    // line.
    std::vector<std::string> seeds{kSeedModel};
    for (const std::string& model : options.models) {
        std::string text;
        if (!read_file(model, text)) {
            std::fprintf(stderr, "fuzz_reader: cannot read %s\n", model.c_str());
            return 2;
        }
        seeds.push_back(text);
    }

    case_directory = options.work;
    Fuzzer fuzzer(options.seed, kTokens);
    reset_memory_guard();
    // A fixed 17179869184 in place of a real measurement, so that the outcome does not vary with
    // the memory of the machine. The LL is needed because the shift goes past 32 bits. It follows
    // the reset so that the reset cannot replace it.
    memory_guard.probe = [] { return 1LL << 34; };
    message_hooks.on_message = [](std::string_view) {};
    message_hooks.number = corrected_inside_limits;
    // Holds fuzzer by reference, which works because both live until main returns. The answers
    // thus come from the seeded generator.
    message_hooks.answer = [&fuzzer](std::string_view dialog, int) {
        return fuzzer.answer(dialog);
    };
    // Has to come before the first input, as fuzz_model_reader starts by clearing the model.
    if (!create_empty_model_lists()) return 1;
    target_name = "fuzz_reader";
    std::signal(SIGALRM, on_alarm);

    std::string current_path;
    // The given file is read where it is, neither copied nor removed, and one limit of 60 seconds
    // covers both readers.
    if (!options.replay.empty()) {
        current_path = options.replay;
        alarm(60);
        fuzz_tokenizer(fuzzer, current_path);
        fuzz_model_reader(fuzzer, current_path);
        clear_model();
        std::puts("fuzz_reader: replay finished");
        return 0;
    }

    current_path = options.work + "/fuzz_reader_input.txt";
    std::fprintf(stderr, "fuzz_reader: seed %u, current input kept in %s\n", options.seed,
                 current_path.c_str());
    // Both readers get the same file, the tokenizer first. Each opens it anew by its path, so
    // neither depends on where the other stopped.
    const long done = run_inputs(fuzzer, seeds, current_path, options, [&] {
        fuzz_tokenizer(fuzzer, current_path);
        fuzz_model_reader(fuzzer, current_path);
    });
    clear_model();
    // Reached only when no input aborted the run, so a failing input is still there to replay.
    std::remove(current_path.c_str());
    std::printf("fuzz_reader: %ld inputs read without fault\n", done);
    return 0;
}
