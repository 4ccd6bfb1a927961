// Loading a large model file of the own ASCII layout: 2,000 parts of 15 operation rows and 15
// routing steps, 300 equipment groups and 40 labor groups, and ten times that. The file is
// written once by the model writer (inputs and results) from a generated model.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace {

using namespace zor;

// Both the model writer and read_prn take their path from this global buffer. A path longer than
// the buffer is cut off, not refused.
void set_file_name(const std::string& path) {
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
}

// Pads the number to five digits, so name("E", 7) gives E00007. The text is returned as a
// std::string, so nothing refers to the local buffer afterwards.
std::string name(const char* prefix, int i) {
    char text[kNameSize];
    std::snprintf(text, sizeof text, "%s%05d", prefix, i);
    return text;
}

// Operations OP01 to OP14, OP14 on two machines (15 rows); steps DOCK, OP01 ... OP14, STOCK.
void build_model(int scale) {
    clear_model();
    // All three counts grow with the scale, while the rows per part stay the same, so the file
    // grows about in proportion.
    const int labor = 40 * scale, equipment = 300 * scale, parts = 2000 * scale;
    for (int i = 0; i < labor; ++i)
        add_labor_group(name("L", i).c_str(), kMarkBase, "")->number_in_group = 2;
    for (int i = 0; i < equipment; ++i) {
        EquipmentGroup* e =
            add_equipment_group(name("E", i).c_str(), name("L", i % labor).c_str(), kMarkBase, "");
        e->number_in_group = 3;
        e->mttf = 500;
        e->mttr = 5;
    }
    for (int p = 0; p < parts; ++p) {
        std::string part_name = name("P", p);
        Part* part = add_part(part_name.data(), kMarkBase, "");
        part->demand = 10;
        part->lot_size = 20;
        char op[kNameSize], previous[kNameSize] = "DOCK";
        for (int k = 1; k <= 14; ++k) {
            std::snprintf(op, sizeof op, "OP%02d", k);
            // Only OP14 gets two rows, each taking 50 percent so that the operation still adds up
            // to 100.
            const int rows = k == 14 ? 2 : 1;
            for (int r = 0; r < rows; ++r) {
                // The group number wraps around the equipment count, and the two rows of OP14 land
                // on neighbouring groups, never on the same one. At scale 1, part 290 has OP14 on
                // (290 + 14) % 300 = 4 and on 5.
                OpAssignment* row = add_operation_row(
                    op, name("E", (p + k + r) % equipment).c_str(), part, kMarkBase, "");
                row->pct_assigned = rows == 2 ? 50 : 100;
                row->equip_setup_time = 10;
                row->equip_run_time = 0.5;
                row->labor_run_time = 0.25;
            }
            // Each step leads from the operation before, which is DOCK for the first; previous is
            // moved on only after the step is added.
            add_routing_step(previous, op, part, kMarkBase, "");
            std::snprintf(previous, sizeof previous, "%s", op);
        }
        add_routing_step(previous, "STOCK", part, kMarkBase, "");
    }
    // Runs after all parts exist, because it refers to them by name. Every tenth part is assembled
    // from the three after it: P00000 from P00001 to P00003. The condition p + 3 < parts keeps the
    // last component within the list. Scale 1 gives 200 assemblies.
    for (int p = 0; p + 3 < parts; p += 10) {
        std::string assembly = name("P", p);
        Part* a = find_part(assembly.data());
        for (int c = 1; c <= 3; ++c)
            add_component(name("P", p + c).c_str(), a, kMarkBase, "")->units_per_assembly = 2;
    }
}

// Shared by the reading and tokenizing benchmarks, so each scale is built and written once per
// process. main walks it at the end to delete the files.
std::map<int, std::string> files; // model file of each scale

// The model file of a scale, written on first use.
const std::string& model_file(int scale) {
    auto it = files.find(scale);
    if (it != files.end()) return it->second;
    // mkstemp replaces the X's in place, which is why this is a writable array and not a pointer
    // to a literal. It also creates the file; the descriptor is closed at once because the writer
    // goes by name.
    char path[] = "/tmp/zor_load_bench_XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    // Building uses the one global model, so whatever was loaded before is lost, and the model is
    // cleared again once it is written.
    build_model(scale);
    set_file_name(path);
    save_model_file(kFamilyOwn, kEncodingAscii, kContentBoth);
    clear_model();
    // The reference returned stays valid when other scales are added, since a std::map does not
    // move its elements.
    return files.emplace(scale, path).first->second;
}

// A file that cannot be examined counts as 0 bytes, which shows up as a throughput of zero.
long file_size(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
}

// Has to run before model_file, which clears and fills lists that must already exist. The static
// flag lets each benchmark call it while the lists are created only once.
void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    reset_program_state();
    reset_file_state();
    reset_memory_guard();
    // Messages are dropped and every question is answered with 1, so the run never waits for a
    // user.
    message_hooks.on_message = [](std::string_view) {};
    message_hooks.answer = [](std::string_view, int) { return 1; };
    create_empty_model_lists();
}

void BM_ReadModel(benchmark::State& state) {
    prepare();
    const std::string& path = model_file(static_cast<int>(state.range(0)));
    int result = 0;
    for (auto _ : state) {
        // Emptying the former model is kept out of the timing. The file name is set again because
        // model_file leaves it alone when the scale is already in the map, and it may still name
        // another scale's file.
        state.PauseTiming();
        clear_model();
        set_file_name(path);
        state.ResumeTiming();
        result = read_prn();
        benchmark::DoNotOptimize(result);
    }
    // The model of the last pass is still loaded here, so the counter should show 2,000 parts
    // times the scale; ok is the result of that same pass.
    state.counters["parts"] = count_parts();
    state.counters["ok"] = result;
    state.SetBytesProcessed(state.iterations() * file_size(path));
}
// Wall time is reported because time spent waiting for the file would not show up as CPU time.
BENCHMARK(BM_ReadModel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads every record of the file: two text fields and five numbers each.
long tokenize_all_records() {
    long records = 0;
    // The end is known only after a read, so the call that meets it is counted as a record too.
    do {
        reader_read_record(2, 5);
        ++records;
    } while (Files.reader_status != kReadEnd);
    return records;
}

// The tokenizer alone over the same file, through the stream or through the tokenizer's block as
// the model readers read.
void tokenize_model(benchmark::State& state, bool through_block) {
    prepare();
    const std::string& path = model_file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Files.input_file = std::fopen(path.c_str(), "r");
        long records = 0;
        // Both branches run the same loop over the global Files.input_file; the only difference is
        // whether a TokenizerBlock exists meanwhile. It lives in the inner scope so that it is
        // gone before the stream is closed.
        if (through_block) {
            const TokenizerBlock block(Files.input_file);
            records = tokenize_all_records();
        } else {
            records = tokenize_all_records();
        }
        std::fclose(Files.input_file);
        // Cleared so that the global does not keep pointing to a closed stream.
        Files.input_file = nullptr;
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(state.iterations() * file_size(path));
}

void BM_TokenizeModel(benchmark::State& state) {
    tokenize_model(state, false);
}
BENCHMARK(BM_TokenizeModel)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TokenizeModelBlock(benchmark::State& state) {
    tokenize_model(state, true);
}
BENCHMARK(BM_TokenizeModelBlock)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Written out instead of using BENCHMARK_MAIN, because the model files have to be removed after
// the last benchmark that shares them.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Leaving here needs no cleanup: the files are written on first use inside a benchmark, and
    // none has run yet.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [scale, path] : files)
        std::remove(path.c_str());
    return 0;
}
