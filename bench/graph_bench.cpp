// Building and opening each of the seven result graphs headless on a plant of 20,000 parts, 300
// equipment groups and 40 labor groups with results in every record, alone and in the
// comparison layout of a what-if case.
#include "core/model/model.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "results/graphs/screen_graphs.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace zor;

// The first benchmark argument indexes this array, so its length must match the 0 to 6 listed in
// the registration.
constexpr GraphKind kGraphs[] = {kGraphPartFlowTime,        kGraphPartWip,
                                 kGraphPartProduction,      kGraphEquipmentUtilization,
                                 kGraphEquipmentWip,        kGraphLaborUtilization,
                                 kGraphLaborEquipmentDelays};

// Writes a repeating pattern into the first count_of_results base values of each record from first
// on; R::base must hold at least that many. The values run from 0.5 to 39.5, never zero: record 6,
// result 5 gives (42 + 15) % 40 + 0.5 = 17.5. A null first writes nothing.
template <typename R> void fill_results(R* first, int count_of_results) {
    int i = 0;
    for (R* r = first; r; r = r->next, ++i)
        for (int f = 0; f < count_of_results; ++f)
            r->base[f] = static_cast<float>((i * 7 + f * 3) % 40) + 0.5f;
}

// Works in three steps: add the named records, fill their base results, then copy selected base
// values into the current fields. The copying must come last, as it reads what fill_results wrote.
void build_plant(int parts, int equipment_groups, int labor_groups) {
    reset_program_state();
    reset_memory_guard();
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks = MessageHooks{};
    if (!Model.parts)
        create_empty_model_lists();
    else
        clear_model();
    char name[kNameSize];
    for (int l = 0; l < labor_groups; ++l) {
        std::snprintf(name, sizeof name, "CREW%03d", l);
        add_labor_group(name, kMarkBase, "")->number_in_group = 3;
    }
    for (int e = 0; e < equipment_groups; ++e) {
        std::snprintf(name, sizeof name, "M%05d", e);
        add_equipment_group(name, " ", kMarkBase, "");
    }
    for (int p = 0; p < parts; ++p) {
        std::snprintf(name, sizeof name, "P%06d", p);
        add_part(name, kMarkBase, "");
    }
    // the base copies hold the results; the current values are the same
    fill_results(Model.parts->next, 15);
    // The walks start at the second record of each list, here and in the loops below; the first
    // record keeps the values it has.
    fill_results(Model.equipment_groups->next, 9);
    fill_results(Model.labor_groups->next, 7);
    // The indexes pick single results out of base and must stay below the count filled above, here
    // 13 against 15. The first part walked gets flow_time 15.5, from (0 * 7 + 5 * 3) % 40 + 0.5.
    for (Part* p = Model.parts->next; p; p = p->next) {
        p->flow_time = p->base[5];
        p->wip_pieces = p->base[6];
        p->end_use = p->base[1];
        p->wait_equipment = p->base[11];
        p->run_time = p->base[13];
    }
    // The highest index here is 7, within the 9 values filled for equipment.
    for (EquipmentGroup* e = Model.equipment_groups->next; e; e = e->next) {
        e->util_run = e->base[1];
        e->util_total = e->base[4];
        e->wip_total = e->base[7];
    }
    // The highest index here is 6, the last of the 7 values filled for labor.
    for (LaborGroup* l = Model.labor_groups->next; l; l = l->next) {
        l->util_run = l->base[1];
        l->util_total = l->base[3];
        l->equip_total = l->base[6];
    }
    Program.model_state = 1;
    Program.results_calculated = 1;
}

// Argument: the graph's index; 1 in the second argument draws the comparison layout.
void BM_BuildAndOpenGraph(benchmark::State& state) {
    build_plant(20000, 300, 40);
    kit::HeadlessDisplay display;
    kit::open_display(display);
    // These follow build_plant because it resets the program state; set earlier, the comparison
    // layout would depend on what the reset leaves.
    Program.whatif_mode = static_cast<int>(state.range(1));
    Program.whatif_results_valid = Program.whatif_mode;
    const GraphKind graph = kGraphs[state.range(0)];
    for (auto _ : state) {
        // Set back in every pass so that each graph is built from the same starting mode.
        Program.display_mode = 0;
        // The window belongs to the loop body and goes away at its end, so giving it up is timed
        // together with building it.
        auto window = build_screen_graph(graph);
        benchmark::DoNotOptimize(window.get());
    }
    kit::close_display();
    // The label shows the numeric value of the graph kind, which need not equal the index in the
    // benchmark's name.
    state.SetLabel(std::to_string(static_cast<int>(graph)));
}
BENCHMARK(BM_BuildAndOpenGraph)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}});

} // namespace

BENCHMARK_MAIN();
