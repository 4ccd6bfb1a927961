// What the fuzz targets share: the command line, the mutator of text inputs with its dialog
// answers, the time-out, and the loop that feeds one input after the other.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/eval/evaluate.h"
#include "core/eval/result_check.h"
#include "core/model/callbacks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/files/reader_dialogs.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor::fuzz {

struct Options {
    double seconds = 20;
    long iterations = 20000;
    unsigned seed = 1;
    std::string work = ".";
    std::string replay;
    std::vector<std::string> models;
};

// Reads --seconds, --iterations, --seed, --work and --replay, and model files where
// `models_allowed`; false on anything else.
inline bool parse_options(int argc, char** argv, Options& o, bool models_allowed) {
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
        else if (models_allowed && !arg.empty() && arg[0] != '-')
            o.models.emplace_back(arg);
        else
            return false;
    }
    return true;
}

// The start of the targets that write their own model and case files: a temporary start directory
// named after the program, the program state reset, every memory check passing, yes/no questions
// answered with *yes_no, message boxes closed, and the empty model's lists. Empty when a step
// fails.
inline std::string start_file_session(const char* program, const int* yes_no) {
    std::string pattern = std::string("/tmp/zor_") + program + "_XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "%s: no temporary directory\n", program);
        return {};
    }
    reset_program_state();
    reset_memory_guard();
    reset_file_state();
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", pattern.c_str());
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks.answer = [yes_no](std::string_view dialog, int) {
        if (dialog == "ask_yes_no") return *yes_no;
        return dialog == "show_message" ? 1 : -1;
    };
    if (!create_empty_model_lists()) return {};
    return pattern;
}

// The value a fuzzed reading types into the corrected-value dialog when it goes on: inside the
// limits the dialog shows, so that the reader's rule takes it.
inline float corrected_inside_limits(std::string_view, float, float minimum, float maximum) {
    return maximum != -1.0f ? (minimum + maximum) / 2 : minimum + 1;
}

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline bool read_file(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

template <class Record> bool in_list(const Record* head, const Record* r) {
    for (const Record* x = head; x; x = x->next)
        if (x == r) return true;
    return false;
}

// Evaluates the model in memory; a run that reports success (its results marked current) must
// leave every result a number and no utilization, production or work in process below 0. The
// fault found, or nullptr. Screens a check would open answer Cancel Run.
inline const char* run_reports_unusable_results() {
    static std::string text;
    if (!Model.parts || !Model.parts->next) return nullptr;
    const int model_state = Program.model_state;
    Program.model_state = 1;
    Program.results_calculated = 0;
    evaluate_model();
    Program.model_state = model_state;
    if (Program.results_calculated != 1) return nullptr;
    ResultFault fault;
    if (!find_result_fault(fault)) return nullptr;
    text = "a run reported success with " + fault.record + " " + fault.figure +
           (fault.negative ? " negative" : " not a number");
    return text.c_str();
}

// The target's name in the time-out report.
inline const char* target_name = "fuzz";

// SIGALRM: an input that hangs ends the run; the input stays in the work folder.
inline void on_alarm(int) {
    const char text[] = ": an input did not finish reading in time; it is kept\n";
    ssize_t ignored = write(2, target_name, std::strlen(target_name));
    ignored = write(2, text, sizeof text - 1);
    (void)ignored;
    std::_Exit(3);
}

// Seeded mutations of text inputs, and the dialog answers while one is read.
class Fuzzer {
  public:
    Fuzzer(unsigned seed, std::span<const char* const> tokens) : random_(seed), tokens_(tokens) {}

    // A seed with a few mutations, now and then plain random bytes.
    std::string next_input(const std::vector<std::string>& seeds) {
        if (pick(20) == 0) return random_bytes(pick(2000));
        std::string text = seeds[pick(seeds.size())];
        const int mutations = 1 + static_cast<int>(pick(8));
        for (int i = 0; i < mutations; ++i)
            mutate(text, seeds);
        return text;
    }

    // Dialog answers: mostly the batch driver's, now and then another one; a dialog asked again
    // and again in a row gets Skip Data, so that no answer keeps a reader in a loop.
    int answer(std::string_view dialog) {
        repeats_ = dialog == last_dialog_ ? repeats_ + 1 : 0;
        last_dialog_ = dialog;
        if (dialog == "show_message") return 1;
        if (dialog == "ask_yes_no" || dialog == "ask_continue_cancel") {
            const int yes = pick(10) == 0 ? 0 : 1;
            declined = declined || yes == 0;
            return yes;
        }
        const bool other = variant_ && pick(4) == 0;
        int code = kReaderSkipData;
        if (dialog == "ask_corrected_value") {
            code = other && pick(8) == 0 ? kReaderStopReading : kReaderContinue;
        } else if (dialog == "ask_duplicate_action" || dialog == "ask_missing_name_action") {
            const int codes[] = {kReaderSkipData, 2, 3, kReaderStopReading};
            code = other && repeats_ <= 3 ? codes[pick(4)] : kReaderSkipData;
        } else {
            code = kRunCancel; // any screen a check would open
        }
        stopped = stopped || code == kReaderStopReading;
        return code;
    }

    // Before each reading: how the dialogs answer.
    void start_reading() {
        variant_ = pick(3) == 0;
        repeats_ = 0;
        last_dialog_.clear();
        declined = stopped = refused = false;
    }

    // Then, where the target wants it, whether some allocation of the reading fails.
    void plan_refusal() {
        refuse_at_ = pick(20) == 0 ? 1 + static_cast<int>(pick(30)) : 0;
        allocations_ = 0;
    }

    bool refuse_allocation() {
        const bool refuse = refuse_at_ && ++allocations_ == refuse_at_;
        refused = refused || refuse;
        return refuse;
    }

    size_t pick(size_t n) {
        if (n == 0) return 0;
        return std::uniform_int_distribution<size_t>(0, n - 1)(random_);
    }

    const char* token() { return tokens_[pick(tokens_.size())]; }

    bool declined = false; // a question was answered No
    bool stopped = false;  // a dialog was answered Stop Reading
    bool refused = false;  // an allocation failed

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
            text.insert(at, token());
            break;
        case 3: // a token in place of a few bytes
            text.replace(at, pick(6), token());
            break;
        case 4: // drop a range
            text.erase(at, pick(64));
            break;
        case 5: { // repeat a range, so that records come twice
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
            text.insert(at, std::string(pick(120), token()[0]));
            break;
        }
    }

    std::mt19937 random_;
    std::span<const char* const> tokens_;
    bool variant_ = false;
    int repeats_ = 0;
    std::string last_dialog_;
    int refuse_at_ = 0;
    int allocations_ = 0;
};

// Writes one input after the other to `path` and hands each to `read_one` within a time-out,
// until the time or the iteration count is used up; the number of inputs read.
template <class ReadOne>
long run_inputs(Fuzzer& fuzzer, const std::vector<std::string>& seeds, const std::string& path,
                const Options& options, ReadOne read_one) {
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    while (done < options.iterations) {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        if (spent.count() >= options.seconds) break;
        write_file(path, fuzzer.next_input(seeds));
        alarm(30);
        read_one();
        alarm(0);
        ++done;
    }
    return done;
}

} // namespace zor::fuzz
