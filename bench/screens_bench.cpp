// The PART LIST of a model of 20,000 parts on a headless display: opening it, paging to its end
// and closing it with the write-back through the name index.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/model/model.h"
#include "platform/kit/headless.h"
#include "platform/kit/keys.h"
#include "platform/kit/kit.h"
#include "shell/base/memory.h"
#include "shell/screens/list_screens.h"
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

} // namespace

BENCHMARK_MAIN();
