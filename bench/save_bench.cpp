// Saving a large generated model in the own text layout: 2,000 parts with 15 operation rows and
// 15 routing steps each, 300 equipment groups and 40 labor groups, and ten times that.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/files/model_file.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

// Generates a model with inputs and results and times writing it as text, either through
// save_model_file to a temporary file or through write_model_text alone. The benchmark argument is
// a scale that build_model multiplies into all record counts. The model is built once before the
// timed loop, so just the writing is measured. The file name in Program and the stream in Files
// are globals that must be set before the writer is called.
constexpr int kRowsPerPart = 15;

// Values repeat the way plant data does: a handful of times, factors and shares.
float pick(int i, std::initializer_list<float> values) {
    // Cycles through the list by index: pick(5, {15, 30, 45, 60}) gives 30. The list must not be
    // empty and i must not be negative.
    return values.begin()[static_cast<std::size_t>(i) % values.size()];
}

void build_model(int scale) {
    // Makes the list heads on the first call and empties the lists on later ones, so each
    // benchmark starts with just its own records.
    if (!Model.labor_groups)
        create_empty_model_lists();
    else
        clear_model();
    // A scale of 10 gives 400 labor groups, 3000 equipment groups and 20000 parts.
    const int labor_count = 40 * scale;
    const int equipment_count = 300 * scale;
    const int part_count = 2000 * scale;
    char name[kNameSize];

    // Keeps the new records by index so that later ones can be linked by pointer, without a search
    // by name.
    std::vector<LaborGroup*> labor;
    for (int i = 0; i < labor_count; ++i) {
        std::snprintf(name, sizeof name, "L%05d", i);
        LaborGroup* l = add_labor_group(name, 0, " ");
        l->number_in_group = 1 + i % 5;
        l->pct_unavailable = pick(i, {0, 5, 7.5f});
        l->util_run = 10.0f + static_cast<float>(i % 80);
        labor.push_back(l);
    }
    std::vector<EquipmentGroup*> equipment;
    for (int i = 0; i < equipment_count; ++i) {
        std::snprintf(name, sizeof name, "E%05d", i);
        EquipmentGroup* e = add_equipment_group(name, " ", 0, " ");
        // The link is set directly, and the name passed to the add is a blank. At scale 1, E00045
        // gets L00005.
        e->labor = labor[static_cast<std::size_t>(i % labor_count)];
        e->number_in_group = 1 + i % 3;
        e->mttf = pick(i, {480, 960, 2400});
        e->mttr = pick(i, {0, 30, 60});
        e->util_total = 20.0f + static_cast<float>(i % 70);
        equipment.push_back(e);
    }
    char op[kNameSize];
    char prev[kNameSize];
    Part* previous = nullptr;
    for (int i = 0; i < part_count; ++i) {
        std::snprintf(name, sizeof name, "P%06d", i);
        Part* p = add_part(name, 0, " ");
        p->demand = pick(i, {0, 100, 250, 1000});
        p->lot_size = pick(i, {10, 25, 50});
        p->production = p->demand * 1.05f;
        p->flow_time = static_cast<float>(i % 40) + 0.5f;
        std::strcpy(prev, "DOCK");
        for (int r = 0; r < kRowsPerPart; ++r) {
            std::snprintf(op, sizeof op, "OP%02d", r);
            OpAssignment* row = add_operation_row(op, " ", p, 0, "");
            // Parts start 7 groups apart and their rows take groups in sequence: at scale 1, part
            // 43 begins at 301 % 300, which is E00001.
            row->equipment = equipment[static_cast<std::size_t>((i * 7 + r) % equipment_count)];
            row->equip_setup_time = pick(r, {15, 30, 45, 60});
            row->equip_run_time = pick(i + r, {0.5f, 1.25f, 2, 3.5f, 4});
            row->labor_setup_time = row->equip_setup_time;
            row->labor_run_time = pick(r, {0.25f, 0.5f, 1});
            // An evaluated model's results hardly ever repeat.
            float seed = static_cast<float>(i * kRowsPerPart + r) * 0.001373f;
            // Each of the 13 results gets its own multiple of the seed, with a factor growing by
            // 0.37. For part 1, row 0 the seed is 15 * 0.001373 = 0.020595, so the first two
            // values are about 0.5206 and 0.5282. The long fractions make the writer format many
            // distinct numbers.
            float* results[] = {&row->equip_setup_pct, &row->equip_run_pct, &row->labor_setup_pct,
                                &row->labor_run_pct,   &row->wip_pieces,    &row->flow_time,
                                &row->wait_equipment,  &row->wait_labor,    &row->setup_time,
                                &row->run_time,        &row->wait_for_lot,  &row->runs_per_100,
                                &row->visits_per_piece};
            float step_size = 1.0f;
            for (float* v : results) {
                *v = seed * step_size + 0.5f;
                step_size += 0.37f;
            }
            RoutingStep* step = add_routing_step(prev, op, p, 0, "");
            // Rows 4, 9 and 14 pass on 95 %, the others 100 %.
            step->pct_following = r % 5 == 4 ? 95.0f : 100.0f;
            // Makes this operation the start of the next step, so the steps run DOCK to OP00, OP00
            // to OP01, and so on to OP14.
            std::strcpy(prev, op);
        }
        // The first part has no predecessor and gets no component. Each later one uses two of the
        // part before it, so the bill of materials is a single chain as deep as the number of
        // parts.
        if (previous) {
            Component* c = add_component("", p, 0, "");
            c->part = previous;
            c->units_per_assembly = 2;
        }
        previous = p;
    }
}

void save_with_content(benchmark::State& state, int content) {
    build_model(static_cast<int>(state.range(0)));
    // The process id keeps two runs on one machine from writing to the same file.
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name,
                  "/tmp/zor_save_bench_%d.txt", static_cast<int>(getpid()));
    for (auto _ : state) {
        // A return of 1 counts as success; anything else marks the benchmark as failed, so that a
        // save cut short is not reported as a fast one.
        if (save_model_file(kFamilyOwn, kEncodingAscii, content) != 1)
            state.SkipWithError("save failed");
    }
    std::remove(Program.model_file_name);
}

// The writer alone, without the file system: the text goes to /dev/null.
void BM_WriteTextBoth(benchmark::State& state) {
    build_model(static_cast<int>(state.range(0)));
    // write_model_text takes no stream argument, so the global must be open before the loop. It is
    // set back to null after closing so that no closed stream is left in it.
    Files.output_file = std::fopen("/dev/null", "w");
    for (auto _ : state)
        write_model_text(' ', '"', kContentBoth);
    std::fclose(Files.output_file);
    Files.output_file = nullptr;
}

// This benchmark and the next two differ just in the content flag, so their times compare the cost
// of inputs, results and both on the same model.
void BM_SaveInputs(benchmark::State& state) {
    save_with_content(state, kContentInputs);
}
void BM_SaveResults(benchmark::State& state) {
    save_with_content(state, kContentResults);
}
void BM_SaveBoth(benchmark::State& state) {
    save_with_content(state, kContentBoth);
}

// The arguments are scales: 1 for 2,000 parts and 10 for 20,000.
BENCHMARK(BM_WriteTextBoth)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInputs)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveResults)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBoth)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zor

BENCHMARK_MAIN();
