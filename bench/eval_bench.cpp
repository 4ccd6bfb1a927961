// A whole evaluation run (routing solution of every part, bill of materials, the pass with its
// two arrival-variability systems, flow times) on plants of many parts with 15 operations each.
//
// Arguments: parts, equipment groups, labor groups. Every part is a line of 15 operations with a
// rework loop and a scrap point; the operation times shrink with the number of rows per machine so
// that every group stays about half busy and the run goes through to flow times and WIP.
#include "core/model/callbacks.h"
#include "core/eval/evaluate.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using namespace zor;

constexpr int kOperations = 15;

int messages_shown = 0;
std::string first_message;

void build_plant(int parts, int equipment_groups, int labor_groups) {
    reset_program_state();
    reset_run_state();
    reset_callbacks();
    reset_memory_guard();
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks.on_message = [](std::string_view text) {
        if (messages_shown++ == 0) first_message = text;
    };
    message_hooks.answer = [](std::string_view, int) { return kCheckIgnore; };
    if (!Model.parts)
        create_empty_model_lists();
    else
        clear_model();
    Program.model_state = 1;

    char name[kNameSize];
    const int machines_per_crew = std::max(1, equipment_groups / labor_groups);
    for (int l = 0; l < labor_groups; ++l) {
        std::snprintf(name, sizeof name, "CREW%03d", l);
        add_labor_group(name, kMarkBase, "")->number_in_group = machines_per_crew / 2 + 2;
    }
    char labor_name[kNameSize];
    for (int e = 0; e < equipment_groups; ++e) {
        std::snprintf(name, sizeof name, "M%05d", e);
        std::snprintf(labor_name, sizeof labor_name, "CREW%03d", e % labor_groups);
        add_equipment_group(name, labor_name, kMarkBase, "");
    }

    // Each machine serves about parts x 15 / groups rows; half a time unit of work per machine.
    const float rows_per_machine =
        static_cast<float>(parts) * kOperations / static_cast<float>(equipment_groups);
    const float work = 0.5f / rows_per_machine / 1.2f; // rework and scrap add about a fifth
    char op_name[kNameSize], previous[kNameSize];
    for (int p = 0; p < parts; ++p) {
        std::snprintf(name, sizeof name, "P%06d", p);
        Part* part = add_part(name, kMarkBase, "");
        part->demand = 10;
        part->lot_size = 10;
        part->transfer_lot_size = p % 3 == 0 ? 5 : -1;
        std::snprintf(previous, sizeof previous, "DOCK");
        for (int k = 0; k < kOperations; ++k) {
            std::snprintf(op_name, sizeof op_name, "OP%02d", k);
            std::snprintf(name, sizeof name, "M%05d", (p * 7 + k * 13) % equipment_groups);
            OpAssignment* r = add_operation_row(op_name, name, part, kMarkBase, "");
            r->equip_setup_time = work * 0.8f; // and 10 pieces of 0.02: work per lot visit
            r->equip_run_time = work * 0.02f;
            r->labor_setup_time = work * 0.4f;
            r->labor_run_time = work * 0.01f;
        }
        for (int k = 0; k < kOperations; ++k) {
            std::snprintf(op_name, sizeof op_name, "OP%02d", k);
            add_routing_step(k == 0 ? "DOCK" : previous, op_name, part, kMarkBase, "")
                ->pct_following = k == 5 ? 90 : (k == 10 ? 98 : 100);
            if (k == 5) add_routing_step("OP04", "OP02", part, kMarkBase, "")->pct_following = 10;
            if (k == 10) add_routing_step("OP09", "SCRAP", part, kMarkBase, "")->pct_following = 2;
            std::snprintf(previous, sizeof previous, "%s", op_name);
        }
        add_routing_step(previous, "STOCK", part, kMarkBase, "");
    }
}

// A run right after loading: every part's routing is solved.
void BM_EvaluateModel(benchmark::State& state) {
    const int parts = static_cast<int>(state.range(0));
    const int equipment = static_cast<int>(state.range(1));
    const int labor = static_cast<int>(state.range(2));
    build_plant(parts, equipment, labor);
    messages_shown = 0;
    for (auto _ : state) {
        for (Part* p = Model.parts; p; p = p->next)
            p->needs_solve = 1;
        evaluate_model();
        benchmark::ClobberMemory(); // DoNotOptimize on a float member may write it back garbled
    }
    if (Program.results_calculated != 1 || Program.equipment_overutilized ||
        Program.labor_overutilized)
        state.SkipWithError(("the run did not go through to flow times: " + first_message).c_str());
    state.counters["messages"] = messages_shown;
    state.counters["flow"] = Model.totals.avg_flow_time;
}

// A run again with the routings unchanged: the routing results stand.
void BM_EvaluateModelAgain(benchmark::State& state) {
    build_plant(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<int>(state.range(2)));
    evaluate_model();
    for (auto _ : state) {
        evaluate_model();
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_EvaluateModel)
    ->Unit(benchmark::kMillisecond)
    ->Args({2000, 300, 40})
    ->Args({20000, 300, 40})
    ->Args({2000, 100, 40})
    ->Args({2000, 600, 40})
    ->Args({2000, 1200, 40})
    ->Args({2000, 2400, 40});
BENCHMARK(BM_EvaluateModelAgain)->Unit(benchmark::kMillisecond)->Args({2000, 300, 40});

} // namespace

BENCHMARK_MAIN();
