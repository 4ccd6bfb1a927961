// Load, evaluation and save of the generated models at scale (bench/generated_models.h):
// - random routing, 2,000 parts x 15 operations on 100 to 10,000 equipment groups;
// - long routing, 200 parts of 25 to 200 operations (the gathering walk meets every path);
// - 20,000 and 40,000 parts x 15 operations on 300 groups.
// The load reads the own ASCII layout (inputs only) as the Load command does; the save writes
// inputs and results.
#include "bench/generated_models.h"

#include "core/eval/evaluate.h"
#include "core/eval/performance.h"
#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/callbacks.h"
#include "core/model/file_state.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace {

using namespace zor;

// Neither prepare() nor a load resets these two totals. bench_evaluate zeroes them after its load,
// so its counters hold the messages of the evaluations alone, summed over the iterations.
int messages_shown = 0;
int walk_notices = 0;

// Puts the global state back to a known start. The probe and the message hooks are set after the
// resets, so that no reset can undo them.
void prepare() {
    reset_program_state();
    reset_file_state();
    reset_run_state();
    reset_callbacks();
    reset_memory_guard();
    // The memory probe reports 2^40 bytes, so the arrival solve does not refuse its dense matrix
    // for size: at 10,000 groups that matrix takes about 400 MB.
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks.on_message = [](std::string_view text) {
        ++messages_shown;
        if (text.find("questionable") != std::string_view::npos) ++walk_notices;
    };
    // Questions are answered without a user, so a run never waits for a key.
    message_hooks.answer = [](std::string_view, int) { return kCheckIgnore; };
    if (!Model.parts) create_empty_model_lists();
    Program.model_state = 1;
}

// The files go to ZOR_BENCH_DIR when it is set (a tmpfs there shows the save without the disk).
std::string temp_path(const char* what) {
    // An empty variable counts as unset and gives /tmp. The process id in the name keeps two runs
    // at the same time from sharing files.
    const char* dir = std::getenv("ZOR_BENCH_DIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/zor_scale_bench_" +
           std::to_string(getpid()) + "_" + what + ".txt";
}

void set_file_name(const std::string& path) {
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
}

// The model file of a shape, written once (inputs only).
std::map<std::pair<int, int>, std::string> files;

// On a miss this replaces the model in memory and the current file name, and leaves the model
// cleared, so callers load afterwards. The returned reference stays valid while other shapes are
// added, since map entries do not move.
const std::string& model_file(const bench::ModelShape& s) {
    // Parts and operations share one number: 2,000 parts of 15 operations give 200015.
    const auto key = std::make_pair(s.parts * 100 + s.operations, s.equipment_groups);
    auto it = files.find(key);
    if (it != files.end()) return it->second;
    prepare();
    bench::build_generated_model(s);
    // The count of files already written numbers the new one; entries are never removed, so no
    // number comes twice.
    const std::string path = temp_path(std::to_string(files.size()).c_str());
    set_file_name(path);
    save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs);
    clear_model();
    return files.emplace(key, path).first->second;
}

// The path is fetched first because a miss there builds and clears a model under its own file
// name; the name to read is set last, after the resets.
void load(const bench::ModelShape& s) {
    const std::string& path = model_file(s);
    prepare();
    clear_model();
    set_file_name(path);
    read_prn();
}

// Marks the parts as unsolved before each run, so that a repeated iteration does not rest on the
// results of the one before.
bool evaluate() {
    for (Part* p = Model.parts; p; p = p->next)
        p->needs_solve = 1;
    evaluate_model();
    return Program.results_calculated == 1;
}

// Counts the model now in memory, so it must run before that model is cleared.
void report(benchmark::State& state) {
    state.counters["parts"] = count_parts();
    state.counters["groups"] = count_equipment_groups();
    state.counters["messages"] = messages_shown;
}

void bench_load(benchmark::State& state, const bench::ModelShape& s) {
    // Writes the file ahead of the timing; the call inside load() then only finds it in the map.
    model_file(s);
    for (auto _ : state) {
        state.PauseTiming();
        // Freeing the previous model stays out of the measured time, and load() then clears a
        // model that is already empty.
        clear_model();
        state.ResumeTiming();
        load(s);
    }
    report(state);
}

void bench_evaluate(benchmark::State& state, const bench::ModelShape& s) {
    load(s);
    // Drops the messages of the load.
    messages_shown = walk_notices = 0;
    bool completed = true;
    for (auto _ : state) {
        // evaluate() stands on the left so that it still runs after an earlier iteration has
        // failed.
        completed = evaluate() && completed;
        benchmark::ClobberMemory();
    }
    if (!completed) state.SkipWithError("the run did not complete");
    report(state);
    state.counters["walk_notices"] = walk_notices;
}

void bench_save(benchmark::State& state, const bench::ModelShape& s) {
    load(s);
    // The save writes results too, so they must be calculated first.
    evaluate();
    const std::string path = temp_path("saved");
    // load() left the name of the cached input file here. Without the new name the save would
    // overwrite the inputs that later benchmarks read.
    set_file_name(path);
    for (auto _ : state) {
        if (save_model_file(kFamilyOwn, kEncodingAscii, kContentBoth) != 1)
            state.SkipWithError("save failed");
    }
    std::remove(path.c_str());
    report(state);
}

bench::ModelShape random_shape(const benchmark::State& state) {
    // The first argument is the number of parts, the second the number of equipment groups, in the
    // order random_sizes gives them.
    return bench::random_routing_shape(static_cast<int>(state.range(0)),
                                       static_cast<int>(state.range(1)));
}

void BM_RandomRoutingLoad(benchmark::State& state) {
    bench_load(state, random_shape(state));
}
void BM_RandomRoutingEvaluate(benchmark::State& state) {
    bench_evaluate(state, random_shape(state));
}
void BM_RandomRoutingSave(benchmark::State& state) {
    bench_save(state, random_shape(state));
}

void random_sizes(benchmark::internal::Benchmark* b) {
    for (int groups : {100, 300, 1000, 3000, 10000})
        b->Args({2000, groups});
    b->Args({20000, 300});
    b->Args({40000, 300});
    // Wall time includes the waits for the disk, which processor time would leave out.
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_RandomRoutingLoad)->Apply(random_sizes);
BENCHMARK(BM_RandomRoutingEvaluate)->Apply(random_sizes);
BENCHMARK(BM_RandomRoutingSave)->Apply(random_sizes);

void BM_LongRoutingLoad(benchmark::State& state) {
    bench_load(state, bench::long_routing_shape(static_cast<int>(state.range(0))));
}
void BM_LongRoutingSave(benchmark::State& state) {
    bench_save(state, bench::long_routing_shape(static_cast<int>(state.range(0))));
}

// The evaluation, and the rows the gathering walks took over all parts.
void BM_LongRoutingEvaluate(benchmark::State& state) {
    const bench::ModelShape s = bench::long_routing_shape(static_cast<int>(state.range(0)));
    bench_evaluate(state, s);
    long long rows = 0;
    // Starts behind the list head. The walks are repeated here, after the timed loop, only for the
    // row count each leaves in Performance, so they add nothing to the measured time.
    for (Part* p = Model.parts->next; p; p = p->next) {
        part_batch_wait_time(p);
        rows += Performance.walk_rows;
    }
    state.counters["rows_walked"] = static_cast<double>(rows);
}

void long_sizes(benchmark::internal::Benchmark* b) {
    for (int operations : {25, 50, 100, 200})
        b->Arg(operations);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}
BENCHMARK(BM_LongRoutingLoad)->Apply(long_sizes);
// One iteration is fixed, so the message counters describe a single evaluation.
BENCHMARK(BM_LongRoutingEvaluate)->Apply(long_sizes)->Iterations(1);
BENCHMARK(BM_LongRoutingSave)->Apply(long_sizes);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaves before any benchmark has run, when there are no files to remove yet.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The input files are shared between benchmarks and so go only at the end; bench_save removes
    // its own output.
    for (const auto& [shape, path] : files)
        std::remove(path.c_str());
    return 0;
}
