// Building and opening every detail view of an equipment group used by 10,000 operation rows,
// and of the labor group that attends it, headless on a plant of 20,000 parts; tables, graphs
// alone and in the comparison layout, and comparisons.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "core/model/model.h"
#include "platform/kit/headless.h"
#include "platform/kit/keys.h"
#include "platform/kit/kit.h"
#include "results/details/detail_views.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace {

using namespace zor;

// Puts half of all operation rows on the group M00000 and spreads the rest over the other 299, so
// that the views of M00000 have 10,000 rows to gather. The result fields are filled directly; no
// evaluation is run.
void build_plant() {
    reset_program_state();
    reset_memory_guard();
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks = MessageHooks{};
    if (!Model.parts)
        create_empty_model_lists();
    else
        clear_model();
    // CREW is added first, and the loop below names it as the labor group of M00000 alone; the
    // other groups get a blank labor name.
    add_labor_group("CREW", kMarkBase, "");
    char name[kNameSize];
    for (int e = 0; e < 300; ++e) {
        std::snprintf(name, sizeof name, "M%05d", e);
        add_equipment_group(name, e == 0 ? "CREW" : " ", kMarkBase, "");
    }
    for (int p = 0; p < 20000; ++p) {
        std::snprintf(name, sizeof name, "P%06d", p);
        Part* part = add_part(name, kMarkBase, "");
        char equipment[kNameSize];
        // Even parts go to group 0, odd ones to 1 + p % 299, which stays within 1 to 299: part 3
        // runs on M00004, part 299 on M00001 and part 597 on M00299.
        std::snprintf(equipment, sizeof equipment, "M%05d", p % 2 == 0 ? 0 : 1 + p % 299);
        OpAssignment* op = add_operation_row("RUN", equipment, part, kMarkBase, "SCRAP");
        // A row that could not be added is skipped; its part stays in the model without an
        // operation.
        if (!op) continue;
        // The values cycle through 0.0 to 3.6 with a period of 37 parts, so the rows differ and
        // some are zero: part 40 gives 40 % 37 = 3, hence 0.3.
        const float v = static_cast<float>(p % 37) * 0.1f;
        for (float* f : {&op->equip_setup_pct, &op->equip_run_pct, &op->labor_setup_pct,
                         &op->labor_run_pct, &op->setups, &op->wip_pieces, &op->flow_time})
            *f = v;
        // The base copies get the same value as the current fields, so a what-if comparison finds
        // both sides filled.
        for (float& b : op->base)
            b = v;
    }
    Program.model_state = 1;
    Program.results_calculated = 1;
}

// The position in this list is the benchmark's first argument: 0 to 10 are equipment views, 11 to
// 17 labor views, and a new entry needs a wider range in the registration below. Each entry looks
// its group up by name when it is called, because build_plant clears and refills the model between
// runs and a stored record pointer would not survive that. The lookup is therefore part of the
// measured time.
const std::vector<std::function<void()>>& views() {
    static const std::vector<std::function<void()>> v = {
        [] { show_equipment_details_table(find_equipment_group("M00000"), 2112); },
        [] { show_equipment_details_table(find_equipment_group("M00000"), 2113); },
        [] { show_equipment_details_graph(find_equipment_group("M00000"), 2114); },
        [] { show_equipment_details_graph(find_equipment_group("M00000"), 2115); },
        [] { show_equipment_details_graph(find_equipment_group("M00000"), 2116); },
        [] { show_equipment_details_graph(find_equipment_group("M00000"), 2117); },
        [] { show_equipment_details_graph(find_equipment_group("M00000"), 2118); },
        [] { show_equipment_details_comparison("M00000", 2113); },
        [] { show_equipment_details_comparison("M00000", 2114); },
        [] { show_equipment_details_comparison("M00000", 2115); },
        [] { show_equipment_details_comparison("M00000", 2116); },
        [] { show_labor_details_table(find_labor_group("CREW")); },
        [] { show_labor_details_graph(find_labor_group("CREW"), "LABOR UTILIZATION"); },
        [] { show_labor_details_graph(find_labor_group("CREW"), "EQUIPMENT UTILIZATION"); },
        [] { show_labor_details_graph(find_labor_group("CREW"), kSetupsDoneKind); },
        [] { show_labor_details_comparison("LABOR UTILIZATION", "CREW"); },
        [] { show_labor_details_comparison("EQUIPMENT UTILIZATION", "CREW"); },
        [] { show_labor_details_comparison(kSetupsDoneKind, "CREW"); },
    };
    return v;
}

// Arguments: the view's index, and 1 for a what-if case (graphs in the comparison layout).
void BM_OpenDetailView(benchmark::State& state) {
    build_plant();
    kit::HeadlessDisplay display;
    kit::open_display(display);
    // Set after build_plant, which resets the program state. Both flags take the same value, so a
    // what-if case always comes with results marked valid.
    Program.whatif_mode = static_cast<int>(state.range(1));
    Program.whatif_results_valid = Program.whatif_mode;
    const auto& view = views()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        // Every pass starts from display mode 0, whatever the view before it left there.
        Program.display_mode = 0;
        display.key(kit::key::esc);
        view();
    }
    // The display is a local object, so it is closed before it goes out of scope.
    kit::close_display();
}
// 18 views in 2 layouts make 36 runs, and each builds its plant anew outside the timed loop.
BENCHMARK(BM_OpenDetailView)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 17, 1), {0, 1}});

} // namespace

BENCHMARK_MAIN();
