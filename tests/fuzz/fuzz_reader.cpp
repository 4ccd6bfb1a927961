// Feeds the record tokenizer and the text model reader damaged and random files: seeded
// mutations of valid model files (the built-in one and any given on the command line) and plain
// random bytes. Dialogs get the batch driver's answers, now and then others that cannot loop.
// Runs until the time or the iteration count is used up; a crash or sanitizer report ends it,
// and an input that hangs ends it after a time-out. The input of the current iteration stays in
// the work folder, so a failure can be replayed with --replay.
//
//   fuzz_reader [--seconds S] [--iterations N] [--seed K] [--work DIR] [--replay FILE] [MODEL...]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/file_state.h"
#include "core/model.h"
#include "core/reader_dialogs.h"
#include "core/run_state.h"
#include "core/text_reader.h"
#include "core/tokenizer.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace {

using namespace zor;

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

const char* const kTokens[] = {
    "DONE",    "GENERAL", "LABOR",    "EQUIP",     "PART", "IBOM",  "OPERATION",
    "ROUTING", "WHATIF",  "ASSEMBLY", "COMPONENT", "DOCK", "STOCK", "SCRAP",
    "-1",      "0",       "-100",     "1E38",      "1E39", "1e-50", "99999999999999999999",
    "\"",      "'",       "{",        "}",         "[",    "]",     "(",
    ")",       "<",       ">",        ",",         "\t",   " ",     "\n",
    "\r\n",    "\r",      "\f",       "*",         "@",    "\"\"",  ",,",
    "INF",     "NAN",     "-",        ".",         "E",
};

struct Options {
    double seconds = 20;
    long iterations = 20000;
    unsigned seed = 1;
    std::string work = ".";
    std::string replay;
    std::vector<std::string> models;
};

std::string current_path;

void on_alarm(int) {
    const char text[] = "fuzz_reader: an input did not finish reading in time; it is kept\n";
    ssize_t ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    std::_Exit(3);
}

class Fuzzer {
  public:
    explicit Fuzzer(unsigned seed) : random_(seed) {}

    std::string next_input(const std::vector<std::string>& seeds) {
        if (pick(20) == 0) return random_bytes(pick(2000));
        std::string text = seeds[pick(seeds.size())];
        const int mutations = 1 + pick(8);
        for (int i = 0; i < mutations; ++i)
            mutate(text, seeds);
        return text;
    }

    // Dialog answers: mostly the batch driver's, now and then another one; a dialog asked again
    // and again in a row gets Skip Data, so no answer can keep a reader in a loop.
    int answer(std::string_view dialog) {
        repeats_ = dialog == last_dialog_ ? repeats_ + 1 : 0;
        last_dialog_ = dialog;
        if (dialog == "show_message") return 1;
        if (dialog == "ask_yes_no" || dialog == "ask_continue_cancel") return pick(10) == 0 ? 0 : 1;
        const bool other = variant_ && pick(4) == 0;
        if (dialog == "ask_corrected_value")
            return other && pick(8) == 0 ? kReaderStopReading : kReaderContinue;
        if (dialog == "ask_duplicate_action" || dialog == "ask_missing_name_action") {
            if (!other || repeats_ > 3) return kReaderSkipData;
            const int codes[] = {kReaderSkipData, 2, 3, kReaderStopReading};
            return codes[pick(4)];
        }
        return kRunCancel;
    }

    void start_reading() {
        variant_ = pick(3) == 0;
        repeats_ = 0;
        last_dialog_.clear();
    }

    size_t pick(size_t n) {
        if (n == 0) return 0;
        return std::uniform_int_distribution<size_t>(0, n - 1)(random_);
    }

  private:
    std::string random_bytes(size_t n) {
        std::string s(n, '\0');
        for (char& c : s)
            c = static_cast<char>(pick(256));
        return s;
    }

    void mutate(std::string& text, const std::vector<std::string>& seeds) {
        const size_t at = pick(text.size() + 1);
        switch (pick(9)) {
        case 0: // flip a bit
            if (!text.empty()) text[pick(text.size())] ^= static_cast<char>(1 << pick(8));
            break;
        case 1: // a byte of any value
            if (!text.empty()) text[pick(text.size())] = static_cast<char>(pick(256));
            break;
        case 2: // a token of the layout
            text.insert(at, kTokens[pick(std::size(kTokens))]);
            break;
        case 3: // a token in place of a few bytes
            text.replace(at, pick(6), kTokens[pick(std::size(kTokens))]);
            break;
        case 4: // drop a range
            text.erase(at, pick(64));
            break;
        case 5: { // repeat a range
            std::string part = text.substr(at, pick(200));
            text.insert(pick(text.size() + 1), part);
            break;
        }
        case 6: // cut the file
            text.resize(at);
            break;
        case 7: { // a piece of another file
            const std::string& other = seeds[pick(seeds.size())];
            const size_t from = pick(other.size() + 1);
            text.insert(at, other.substr(from, pick(400)));
            break;
        }
        default: // a long run of one character
            text.insert(at, std::string(pick(120), kTokens[pick(std::size(kTokens))][0]));
            break;
        }
    }

    std::mt19937 random_;
    bool variant_ = false;
    int repeats_ = 0;
    std::string last_dialog_;
};

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Random record reads straight through the tokenizer until the file ends.
void fuzz_tokenizer(Fuzzer& fuzzer, const std::string& path) {
    reset_file_state();
    Files.input_file = std::fopen(path.c_str(), "r");
    if (!Files.input_file) return;
    for (int reads = 0; reads < 100000; ++reads) {
        switch (fuzzer.pick(5)) {
        case 0: {
            char line[120];
            const int size = static_cast<int>(fuzzer.pick(sizeof line + 1));
            reader_read_line(line, size);
            break;
        }
        case 1:
            reader_skip_to_word(kTokens[fuzzer.pick(std::size(kTokens))]);
            break;
        case 2:
            reader_skip_to_done();
            break;
        default:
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
    clear_model();
    reset_program_state();
    reset_file_state();
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s",
                  case_directory.c_str());
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    fuzzer.start_reading();
    read_prn();
    if (Files.input_file) {
        std::fputs("fuzz_reader: read_prn left its input file open\n", stderr);
        std::abort();
    }
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const bool value = i + 1 < argc;
        if (arg == "--seconds" && value)
            o.seconds = std::atof(argv[++i]);
        else if (arg == "--iterations" && value)
            o.iterations = std::atol(argv[++i]);
        else if (arg == "--seed" && value)
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--work" && value)
            o.work = argv[++i];
        else if (arg == "--replay" && value)
            o.replay = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            o.models.emplace_back(arg);
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs("usage: fuzz_reader [--seconds S] [--iterations N] [--seed K] [--work DIR] "
                   "[--replay FILE] [MODEL...]\n",
                   stderr);
        return 2;
    }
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
    Fuzzer fuzzer(options.seed);
    reset_memory_guard();
    memory_guard.probe = [] { return 1LL << 34; };
    message_hooks.on_message = [](std::string_view) {};
    message_hooks.answer = [&fuzzer](std::string_view dialog, int) {
        return fuzzer.answer(dialog);
    };
    if (!create_empty_model_lists()) return 1;
    std::signal(SIGALRM, on_alarm);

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
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    while (done < options.iterations) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= options.seconds) break;
        write_file(current_path, fuzzer.next_input(seeds));
        alarm(30);
        fuzz_tokenizer(fuzzer, current_path);
        fuzz_model_reader(fuzzer, current_path);
        alarm(0);
        ++done;
    }
    clear_model();
    std::remove(current_path.c_str());
    std::printf("fuzz_reader: %ld inputs read without fault\n", done);
    return 0;
}
