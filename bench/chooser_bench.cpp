// Opening the detail choosers headless on a plant of 20,000 parts, 300 equipment groups and 40
// labor groups: the record list is built afresh each time, shown, and left with Esc.
#include "core/model/model.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "results/choosers/report_choosers.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace zor;

// Fills the global model lists with bare records: names, no operation rows, no demand. The
// benchmark library may call the benchmark function several times in one process, so everything a
// former call left is reset first.
void build_plant(int parts, int equipment_groups, int labor_groups) {
    reset_program_state();
    reset_memory_guard();
    // Set after reset_memory_guard, so that the constant 2^40 stands whatever the reset puts in
    // place.
    memory_guard.probe = [] { return 1LL << 40; };
    message_hooks = MessageHooks{};
    // The lists are created once per process; a later call finds them and only empties them.
    if (!Model.parts)
        create_empty_model_lists();
    else
        clear_model();
    char name[kNameSize];
    for (int l = 0; l < labor_groups; ++l) {
        std::snprintf(name, sizeof name, "CREW%03d", l);
        add_labor_group(name, kMarkBase, "");
    }
    for (int e = 0; e < equipment_groups; ++e) {
        std::snprintf(name, sizeof name, "M%05d", e);
        add_equipment_group(name, " ", kMarkBase, "");
    }
    for (int p = 0; p < parts; ++p) {
        std::snprintf(name, sizeof name, "P%06d", p);
        add_part(name, kMarkBase, "");
    }
    // No evaluation runs here; the two flags are set by hand so that the model counts as loaded
    // and calculated.
    Program.model_state = 1;
    Program.results_calculated = 1;
}

// Argument: the menu command of the chooser.
void BM_OpenDetailChooser(benchmark::State& state) {
    build_plant(20000, 300, 40);
    kit::HeadlessDisplay display;
    kit::open_display(display);
    const int command = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The Esc is queued before the chooser opens, since control comes back to this loop only
        // when the chooser is left.
        display.key(kit::key::esc);
        // Of the arguments registered below, 36 and 54 open the part chooser, 57 the equipment
        // chooser, and 60 falls through to the labor chooser.
        if (command == 36 || command == 54)
            choose_part_detail_view(command);
        else if (command == 40 || command == 57)
            choose_equipment_detail_view(command);
        else
            choose_labor_detail_view(command);
    }
    kit::close_display();
}
BENCHMARK(BM_OpenDetailChooser)->Unit(benchmark::kMillisecond)->Arg(36)->Arg(54)->Arg(57)->Arg(60);

} // namespace

BENCHMARK_MAIN();
