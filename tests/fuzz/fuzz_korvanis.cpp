// Feeds the Korvanis II reader damaged and random files: seeded mutations of a valid file (the
// built-in one and what the writer makes of it, with and without result columns) and plain
// random bytes, with dialog answers that vary and now and then an allocation that fails.
// Every file must end the reading without a crash or a hang; a reading that fails must say why
// (a message, a No, a Stop Reading or a refused allocation); the model left behind must hold
// only valid links and must write again. The input of the current iteration stays in the work
// folder, so that a failure can be replayed with --replay.
//
//   fuzz_korvanis [--seconds S] [--iterations N] [--seed K] [--work DIR] [--replay FILE]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/files/korvanis_reader.h"
#include "core/files/korvanis_writer.h"
#include "core/model/model.h"
#include "core/files/model_file.h"
#include "core/files/reader_dialogs.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include "fuzz_common.h"

namespace {

using namespace zor;
using namespace zor::fuzz;

const char kSeedModel[] = "* A KORVANIS II MODEL\n"
                          " FUZZ PLANT \n"
                          " II/1.1 \n"
                          " MIN HOUR WEEK 60 40\n"
                          " 90 30 40\n"
                          " LATHE 2 480 8 1.25 2 0 1\n"
                          " MILL -1 1 0 1 1 1 1 EXTRA\n"
                          " \"DRILL PRESS\",3,100,2,1,1,1,1\n"
                          " DONE\n"
                          " SHAFT 100 10 1 3 3 1\n"
                          " GEAR 50 5 2 1 1 1\n"
                          " DONE\n"
                          " SHAFT\n"
                          " TURN LATHE 0.5 30 4\n"
                          " TURN MILL 0.5 20 3\n"
                          " BORE \"DRILL PRESS\" 1 2 3\n"
                          " DONE\n"
                          " DOCK TURN 1\n"
                          " TURN BORE 0.9\n"
                          " TURN SCRP 0.1\n"
                          " BORE STOK 1\n"
                          " DONE\n"
                          " GEAR\n"
                          " CUT MILL 1 5 1\n"
                          " DONE\n"
                          " DOCK CUT 1\n"
                          " CUT STOK 1\n"
                          " DONE\n"
                          " DONE\n";

const char* const kTokens[] = {
    "DONE",  "STOK",
    "SCRP",  "DOCK",
    "STOCK", "SCRAP",
    "LATHE", "MILL",
    "SHAFT", "GEAR",
    "TURN",  "CUT",
    "-1",    "0",
    "-100",  "1E38",
    "1E39",  "1e-50",
    "1E-7",  "0.099",
    "10.01", "99999999999999999999",
    "\"",    "'",
    "{",     "}",
    "[",     "]",
    "(",     ")",
    "<",     ">",
    ",",     "\t",
    " ",     "\n",
    "\r\n",  "\r",
    "\f",    "*",
    "@",     "\"\"",
    ",,",    "II/1.1",
    "INF",   "NAN",
    "-",     ".",
    "E",
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_korvanis: %s; the input is kept\n", what);
    std::abort();
}

// What the reader may leave behind: no labor groups and no components, every equipment group
// without labor group, every row on an equipment group of the list, every step between rows of
// its own part, every name ended within its field.
const char* broken_model() {
    if (Model.labor_groups->next) return "a labor group was read";
    for (const EquipmentGroup* g = Model.equipment_groups; g; g = g->next) {
        if (g->labor != Model.labor_groups) return "an equipment group has a labor group";
        if (!std::memchr(g->name, 0, kNameSize)) return "an equipment name is not ended";
    }
    for (const Part* p = Model.parts; p; p = p->next) {
        if (!std::memchr(p->name, 0, kNameSize)) return "a part name is not ended";
        if (p->components) return "a component was read";
        if (p->transfer_lot_size != -1.0f) return "a transfer batch was read";
        for (const OpAssignment* r = p->ops; r; r = r->next) {
            if (!in_list(Model.equipment_groups, r->equipment))
                return "a row has no equipment link";
            if (!std::memchr(r->name, 0, kNameSize)) return "an operation name is not ended";
            if (r->labor_setup_time != 0.0f || r->labor_run_time != 0.0f)
                return "a row has labor times";
        }
        for (const RoutingStep* s = p->routing; s; s = s->next)
            if (!in_list(p->ops, s->from) || !in_list(p->ops, s->to))
                return "a step leads to a row of no part";
    }
    if (Model.parts->ops == nullptr || std::strcmp(Model.parts->ops->name, "DOCK") != 0)
        return "the part list head lost its rows";
    return nullptr;
}

// Writes the model in every content to the work folder; the writer must cope with whatever the
// reader kept.
void write_every_content(const std::string& path) {
    for (int content : {kContentInputs, kContentBoth, kContentResults}) {
        Files.output_file = std::fopen(path.c_str(), "w");
        if (!Files.output_file) fail("cannot write the output file");
        write_model_layout2(' ', '"', content);
        std::fclose(Files.output_file);
        Files.output_file = nullptr;
    }
}

int errors_shown = 0;

long read_whole = 0;

void read_one(Fuzzer& fuzzer, const std::string& path, const std::string& out_path) {
    clear_model();
    reset_program_state();
    reset_file_state();
    reset_run_state();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    fuzzer.start_reading();
    fuzzer.plan_refusal();
    errors_shown = 0;
    Hooks.refuse_allocation = [&fuzzer](std::size_t) { return fuzzer.refuse_allocation(); };
    const int result = korvanis_read_file();
    Hooks.refuse_allocation = nullptr;
    read_whole += result;
    if (Files.input_file) fail("the reader left its input file open");
    if (result == 0 && errors_shown == 0 && !fuzzer.declined && !fuzzer.stopped && !fuzzer.refused)
        fail("a reading failed without saying why");
    if (result == 0 && fuzzer.stopped != (Program.model_state == 999) && !fuzzer.refused)
        fail("model_state does not tell whether the reading was stopped");
    if (const char* fault = broken_model()) fail(fault);
    if (result == 1)
        if (const char* fault = run_reports_unusable_results()) fail(fault);
    write_every_content(out_path);
}

// The seed file as the writer makes it, with and without result columns.
std::vector<std::string> make_seeds(const std::string& work) {
    std::vector<std::string> seeds{kSeedModel};
    const std::string in = work + "/fuzz_korvanis_seed.prn";
    const std::string out = work + "/fuzz_korvanis_written.prn";
    write_file(in, kSeedModel);
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", in.c_str());
    // The seed model is read with the plain answers: go on, keep every value.
    auto answer = message_hooks.answer;
    message_hooks.answer = [](std::string_view dialog, int) {
        return dialog == "ask_corrected_value" ? kReaderContinue : 1;
    };
    const int read = korvanis_read_file();
    message_hooks.answer = answer;
    if (read != 1) {
        std::fputs("fuzz_korvanis: the seed model does not read\n", stderr);
        std::exit(2);
    }
    for (int content : {kContentInputs, kContentBoth}) {
        Files.output_file = std::fopen(out.c_str(), "w");
        if (!Files.output_file) std::exit(2);
        write_model_layout2(' ', '"', content);
        std::fclose(Files.output_file);
        Files.output_file = nullptr;
        std::string text;
        read_file(out, text);
        seeds.push_back(text);
    }
    std::remove(in.c_str());
    std::remove(out.c_str());
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    options.seconds = 15;
    if (!parse_options(argc, argv, options, false)) {
        std::fputs("usage: fuzz_korvanis [--seconds S] [--iterations N] [--seed K] [--work DIR] "
                   "[--replay FILE]\n",
                   stderr);
        return 2;
    }
    Fuzzer fuzzer(options.seed, kTokens);
    reset_memory_guard();
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks.on_message = [](std::string_view text) {
        if (text.find("READING ERROR") != std::string_view::npos ||
            text.find("INSUFFICIENT MEMORY") != std::string_view::npos)
            ++errors_shown;
    };
    message_hooks.number = corrected_inside_limits;
    message_hooks.answer = [&fuzzer](std::string_view dialog, int) {
        return fuzzer.answer(dialog);
    };
    if (!create_empty_model_lists()) return 1;
    target_name = "fuzz_korvanis";
    std::signal(SIGALRM, on_alarm);

    const std::string out_path = options.work + "/fuzz_korvanis_output.prn";
    if (!options.replay.empty()) {
        alarm(60);
        read_one(fuzzer, options.replay, out_path);
        clear_model();
        std::remove(out_path.c_str());
        std::puts("fuzz_korvanis: replay finished");
        return 0;
    }

    const std::vector<std::string> seeds = make_seeds(options.work);
    const std::string path = options.work + "/fuzz_korvanis_input.prn";
    std::fprintf(stderr, "fuzz_korvanis: seed %u, current input kept in %s\n", options.seed,
                 path.c_str());
    const long done =
        run_inputs(fuzzer, seeds, path, options, [&] { read_one(fuzzer, path, out_path); });
    clear_model();
    std::remove(path.c_str());
    std::remove(out_path.c_str());
    std::printf("fuzz_korvanis: %ld inputs read without fault, %ld of them whole\n", done,
                read_whole);
    return 0;
}
