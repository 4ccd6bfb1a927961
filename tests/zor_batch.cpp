// zor_batch: loads a model file as the Load command does, optionally evaluates it, and saves it,
// without a screen. Message boxes go to standard error, one line each; every dialog gets a fixed
// answer. Exit status 0 when the load (and the run) completed and the file was saved, 1 when not
// or when an error message refused some input (a record line, a name, a value), 2 for a bad
// command line. A failed save leaves the file it would have replaced as it was, and no case file
// stays behind.
//
//   zor_batch [--load-family 10|11] [--load-encoding 20|21] [--evaluate]
//             [--family 10|11] [--encoding 20|21|22|23] [--content 31|32|33] IN OUT
#include <csignal>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include <unistd.h>

#include "core/eval/evaluate.h"
#include "core/files/binary_file.h"
#include "core/files/korvanis_reader.h"
#include "core/files/model_file.h"
#include "core/files/reader_dialogs.h"
#include "core/files/text_reader.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace {

using namespace zor;

struct Options {
    int load_family = kFamilyOwn;
    int load_encoding = kEncodingAscii;
    bool evaluate = false;
    int family = kFamilyOwn;
    int encoding = kEncodingAscii;
    int content = kContentBoth;
    const char* in = nullptr;
    const char* out = nullptr;
};

int usage() {
    std::fputs("usage: zor_batch [--load-family 10|11] [--load-encoding 20|21] [--evaluate] "
               "[--family 10|11] [--encoding 20|21|22|23] [--content 31|32|33] IN OUT\n",
               stderr);
    return 2;
}

bool parse_choice(const char* text, std::initializer_list<int> allowed, int& out) {
    for (int value : allowed)
        if (std::to_string(value) == text) {
            out = value;
            return true;
        }
    return false;
}

bool parse_options(int argc, char** argv, Options& o) {
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--evaluate") {
            o.evaluate = true;
        } else if (arg == "--load-family") {
            if (!has_value || !parse_choice(argv[++i], {10, 11}, o.load_family)) return false;
        } else if (arg == "--family") {
            if (!has_value || !parse_choice(argv[++i], {10, 11}, o.family)) return false;
        } else if (arg == "--load-encoding") {
            if (!has_value || !parse_choice(argv[++i], {20, 21}, o.load_encoding)) return false;
        } else if (arg == "--encoding") {
            if (!has_value || !parse_choice(argv[++i], {20, 21, 22, 23}, o.encoding)) return false;
        } else if (arg == "--content") {
            if (!has_value || !parse_choice(argv[++i], {31, 32, 33}, o.content)) return false;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return false;
        } else if (positional == 0) {
            o.in = argv[i];
            ++positional;
        } else if (positional == 1) {
            o.out = argv[i];
            ++positional;
        } else {
            return false;
        }
    }
    return positional == 2;
}

// Set by a message that refuses input (a record line, a name, a what-if value): the batch then
// ends with status 1 although it goes on, as the program would, with what it could take.
bool input_refused = false;

bool refuses_input(std::string_view text) {
    return text.starts_with("READING ERROR") || text.starts_with("WHAT-IF ERROR");
}

// One message box: its text on one line, each line break written as \n.
void print_message(std::string_view text) {
    if (refuses_input(text)) input_refused = true;
    std::string line;
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

// The answer of every dialog: a corrected value keeps the value shown, the duplicate and
// missing-name dialogs skip the data, questions go on, the operation-time warnings continue,
// and any data screen a faulty run opens cancels the run.
int batch_answer(std::string_view dialog, int) {
    if (dialog == "show_message") return 1;
    if (dialog == "ask_corrected_value") return kReaderContinue;
    if (dialog == "ask_duplicate_action" || dialog == "ask_missing_name_action")
        return kReaderSkipData;
    if (dialog == "ask_yes_no" || dialog == "ask_continue_cancel") return 1;
    if (dialog == "ask_continue_suspend_ignore") return kCheckContinue;
    return kRunCancel;
}

// False (after the refusal) for a name too long to be used uncut.
bool set_file_name(const char* name, const char* kind) {
    if (!file_name_fits(name)) {
        show_name_too_long(kind, name);
        return false;
    }
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", name);
    return true;
}

// The case files the load wrote go when the program ends, whatever the outcome, as at shut-down.
struct CaseFileCleanup {
    ~CaseFileCleanup() { discard_whatif_cases(); }
};

void show_formatted(const char* format, const char* name) {
    std::snprintf(message_buffer, kMessageBufferSize, format, name);
    show_message(message_buffer);
}

// The Load command without its dialog: the file check, a cleared model, the reader, the dates.
bool load(const Options& o) {
    if (!set_file_name(o.in, "READING ERROR")) return false;
    const int status = check_file_status(Program.model_file_name);
    if (status == 4) {
        show_formatted(
            "READING ERROR: #(32)\n A File with name %s cannot be Read.\n The name given "
            "is a BAD FILE NAME \n (meaning it refers to non-existant directories or \n "
            "contains disallowed characters such as ':' or '+'; etc...)\n Please enter "
            "a new file name \n",
            Program.model_file_name);
        return false;
    }
    if (status == 0) {
        show_formatted("READING ERROR: #(28a) \n Could Not FIND model %s to Read into ZOR ",
                       Program.model_file_name);
        return false;
    }
    clear_model();
    const bool binary = o.load_encoding == kEncodingBinary;
    const bool korvanis = o.load_family == kFamilyKorvanis;
    if (korvanis && binary) {
        show_message("No binary read for KV2");
        return false;
    }
    if (korvanis && !korvanis_read_file()) {
        if (Program.model_state == 999)
            show_formatted("User suspended Reading of Model %s in KV/KV2 Format",
                           Program.model_file_name);
        else
            show_formatted("READING ERROR: #(28e) \nError while reading.\n Did Not Read Model %s "
                           "in KV/KV2 Format",
                           Program.model_file_name);
        return false;
    }
    if (!korvanis && !(binary ? binary_read_model() : read_prn())) {
        if (Program.model_state == 999)
            show_formatted("User suspended Reading of Model %s in ZOR Format",
                           Program.model_file_name);
        else
            show_formatted("READING ERROR: #(28c) \n Error while reading.\n Did Not Read Model %s "
                           "in ZOR Format",
                           Program.model_file_name);
        return false;
    }
    if (!binary) {
        GeneralData& g = Model.general;
        format_today_date(g.date_created);
        format_today_date(g.date_modified);
        g.date_run[0] = '\0';
    }
    Program.model_state = 1;
    Program.model_modified = 0;
    Program.results_calculated = 0;
    Program.whatif_mode = 0;
    Program.whatif_results_valid = 0;
    Program.display_mode = 0;
    return true;
}

// True when the run went through to its results.
bool evaluate() {
    evaluate_model();
    return Program.results_calculated == 1;
}

bool save(const Options& o) {
    if (!set_file_name(o.out, "WRITING ERROR")) return false;
    return save_model_file(o.family, o.encoding, o.content) == 1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) return usage();

    // A write past the file-size limit or into a closed pipe fails like a full disk and is
    // reported, instead of ending the program part way through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    reset_program_state();
    reset_file_state();
    reset_memory_guard();
    // What-if case files go to the starting directory, as in the program.
    if (!getcwd(Program.start_directory, sizeof Program.start_directory))
        Program.start_directory[0] = '\0';
    message_hooks.on_message = print_message;
    message_hooks.answer = batch_answer;
    if (!create_empty_model_lists()) return 1;
    clear_model();
    CaseFileCleanup cleanup;

    if (!load(options)) return 1;
    if (options.evaluate && !evaluate()) return 1;
    if (!save(options)) return 1;
    return input_refused ? 1 : 0;
}
