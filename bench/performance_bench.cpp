// The arrival-variability system alone: one equation per equipment group, on plants of 300 and
// 1000 groups whose parts each run through a line of ten groups, and on the generated
// random-routing models of 2,000 parts (bench/generated_models.h) with 100 to 10,000 groups,
// whose routings fill a dense solve in.
#include "bench/generated_models.h"

#include "core/eval/evaluate.h"
#include "core/eval/performance.h"
#include "core/model/callbacks.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace zor;

constexpr int kOpsPerPart = 10;

void set_line_results(Part* p) {
    for (OpAssignment* r = p->ops; r; r = r->next) {
        const bool scrap = std::strcmp(r->name, "SCRAP") == 0;
        r->visits_per_lot = scrap ? 0 : 1;
        r->avg_lot_size = p->lot_size;
        r->runs_per_100 = scrap ? 0 : 100;
        r->visits_per_piece = scrap ? 0 : 1;
    }
}

// `groups` machine groups and as many parts; part i visits groups i, i + 7, i + 14, ... so that
// every group receives lots from several others.
void build_plant(int groups) {
    reset_program_state();
    message_hooks = MessageHooks{};
    memory_guard.probe = [] { return 1LL << 32; };
    if (!Model.labor_groups) create_empty_model_lists();
    clear_model();
    char name[kNameSize];
    for (int g = 0; g < groups; ++g) {
        std::snprintf(name, sizeof name, "E%d", g);
        add_equipment_group(name, "", kMarkBase, "")->number_in_group = 2;
    }
    for (int i = 0; i < groups; ++i) {
        std::snprintf(name, sizeof name, "P%d", i);
        Part* p = add_part(name, kMarkBase, "");
        p->demand = 0.01f;
        p->lot_size = 5;
        const char* from = "DOCK";
        char op[kOpsPerPart][kNameSize];
        for (int k = 0; k < kOpsPerPart; ++k) {
            std::snprintf(op[k], sizeof op[k], "OP%d", k);
            std::snprintf(name, sizeof name, "E%d", (i + 7 * k) % groups);
            OpAssignment* r = add_operation_row(op[k], name, p, kMarkBase, "");
            r->equip_setup_time = 1;
            r->equip_run_time = 0.5f;
            add_routing_step(from, op[k], p, kMarkBase, from);
            from = op[k];
        }
        add_routing_step(from, "STOCK", p, kMarkBase, from);
        set_line_results(p);
    }
    component_requirements();
    compute_performance();
}

void BM_ArrivalVariability(benchmark::State& state) {
    build_plant(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_arrival_variability());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArrivalVariability)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EvaluationPass(benchmark::State& state) {
    build_plant(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_performance());
}
BENCHMARK(BM_EvaluationPass)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// A generated model evaluated once, then the pass run again, so that rates, utilizations (as
// fractions) and service variability stand as the pass has them when it solves the system.
void BM_GeneratedArrivalVariability(benchmark::State& state) {
    reset_program_state();
    reset_run_state();
    reset_callbacks();
    message_hooks = MessageHooks{};
    message_hooks.answer = [](std::string_view, int) { return kCheckIgnore; };
    memory_guard.probe = [] { return 1LL << 40; };
    if (!Model.labor_groups) create_empty_model_lists();
    Program.model_state = 1;
    bench::build_generated_model(
        bench::random_routing_shape(2000, static_cast<int>(state.range(0))));
    evaluate_model(); // the routing results
    if (Program.results_calculated != 1) state.SkipWithError("the run did not complete");
    compute_performance(); // leaves the utilizations as fractions, as the pass has them
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_arrival_variability());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_GeneratedArrivalVariability)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
