// The PART LIST of a model of 20,000 parts on a headless display: opening it, paging to its end
// and closing it with the write-back through the name index; the name dialog and the picker over
// many labor groups.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/model/model.h"
#include "platform/kit/grid.h"
#include "platform/kit/headless.h"
#include "platform/kit/keys.h"
#include "platform/kit/kit.h"
#include "shell/base/memory.h"
#include "shell/screens/list_screens.h"
#include "shell/screens/name_dialogs.h"
#include "shell/screens/row_commands.h"
#include "shell/screens/screen_state.h"

namespace {

using namespace zor;

constexpr int kParts = 20000;

void build_parts() {
    clear_model();
    char name[kNameSize];
    for (int i = 0; i < kParts; ++i) {
        std::snprintf(name, sizeof name, "PART%05d", i);
        add_part(name, kMarkBase, nullptr);
    }
}

void script_page_to_end(kit::HeadlessDisplay& display) {
    display.keys({kit::key::up, kit::key::up});
    for (int i = 0; i < kParts / 12 + 1; ++i)
        display.key(kit::key::pgdn);
    display.keys({kit::key::down, kit::key::down, kit::key::enter});
}

void BM_PartListOpenPageClose(benchmark::State& state) {
    create_empty_model_lists();
    memory_guard.probe = [] { return 64LL * 65535; };
    build_parts();
    kit::HeadlessDisplay display;
    kit::open_display(display);
    for (auto _ : state) {
        reset_screen_state();
        script_page_to_end(display);
        edit_part_list();
    }
    if (display.starved_reads) state.SkipWithError("the script ran out");
    kit::close_display();
    clear_model();
}
BENCHMARK(BM_PartListOpenPageClose)->Unit(benchmark::kMillisecond);

// The name dialog and the picker over `n` labor groups, each opened and left with Esc: building
// their lists takes time linear in the names.
void build_labor_groups(int n) {
    clear_model();
    char name[kNameSize];
    for (int i = 0; i < n; ++i) {
        std::snprintf(name, sizeof name, "CREW%05d", i);
        add_labor_group(name, kMarkBase, nullptr);
    }
}

template <class Open> void run_over_labor_groups(benchmark::State& state, Open open) {
    create_empty_model_lists();
    memory_guard.probe = [] { return 64LL * 65535; };
    const int n = static_cast<int>(state.range(0));
    build_labor_groups(n);
    kit::HeadlessDisplay display;
    kit::open_display(display);
    for (auto _ : state) {
        reset_screen_state();
        display.key(kit::key::esc);
        open();
    }
    if (display.starved_reads) state.SkipWithError("the script ran out");
    state.SetComplexityN(n);
    kit::close_display();
    clear_model();
}

void BM_NameDialogList(benchmark::State& state) {
    kit::GridColumn column;
    column.col = 1;
    column.width = 8;
    column.length = 19;
    column.cls = &kit::display_string_class;
    kit::Grid grid(kit::Menu{}, {column}, 12);
    run_over_labor_groups(state, [&grid] {
        char old_name[kNameSize] = {}, new_name[kNameSize] = {}, after[kNameSize] = {};
        int row = grid.row_count() - 1;
        ask_list_action(1003, old_name, new_name, 0, &grid, row, after);
    });
}
BENCHMARK(BM_NameDialogList)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_Picker(benchmark::State& state) {
    run_over_labor_groups(state, [] {
        char name[kNameSize] = {};
        pick_name_from_list("listlabor", name);
    });
}
BENCHMARK(BM_Picker)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
