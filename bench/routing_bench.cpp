// The routing screen of a part with 200 operations: opening it, splitting a run of 50 rows and
// closing it with its check; "Choose Part" and the component dialog's part list on a model of
// 20,000 parts.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/model/model.h"
#include "core/model/run_state.h"
#include "platform/kit/grid.h"
#include "platform/kit/headless.h"
#include "platform/kit/keys.h"
#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/name_dialogs.h"
#include "shell/screens/routing_screens.h"
#include "shell/screens/screen_state.h"

namespace {

using namespace zor;

// Drives the interactive screens from scripted input on a headless display. A Headless object
// opens the display and installs fixed answers, a builder fills the model, and the keys are queued
// before the screen function is called, since that function reads them until it closes. Afterwards
// the benchmarks check how the script was used up, so that a screen which took another path is
// reported as an error and not as a timing. Screen state is reset before each call so that passes
// start alike.
constexpr int kOperations = 200;
constexpr int kRunRows = 50;
constexpr int kParts = 20000;

// The buffer must hold kNameSize characters. Three digits keep the 200 names the same length,
// OP000 to OP199.
void op_name(char* name, int i) {
    std::snprintf(name, kNameSize, "OP%03d", i);
}

// DOCK - OP000; OP000 to OP001..OP050, 2 % each; OPi - OPi+1 after that; OP199 - STOCK.
Part* build_routed_part() {
    clear_model();
    add_equipment_group("MILL", " ", kMarkBase, "");
    char gear[kNameSize] = "GEAR";
    Part* p = add_part(gear, kMarkBase, "");
    p->demand = 1;
    p->lot_size = 1;
    p->transfer_lot_size = -1;
    char name[kNameSize], next[kNameSize];
    for (int i = 0; i < kOperations; ++i) {
        op_name(name, i);
        add_operation_row(name, "MILL", p, kMarkBase, "")->pct_assigned = 100;
    }
    add_routing_step("DOCK", "OP000", p, kMarkBase, "DOCK")->pct_following = 100;
    // Fifty rows at 2 % bring OP000's total to 100.
    for (int i = 1; i <= kRunRows; ++i) {
        op_name(next, i);
        add_routing_step("OP000", next, p, kMarkBase, "OP000")->pct_following = 2;
    }
    // Starts at 1 because OP000's rows are already there. The last pass, i = 199, leads to STOCK,
    // and the OP200 formatted into next goes unused. With the DOCK step and the run of 50 the part
    // has 250 steps.
    for (int i = 1; i < kOperations; ++i) {
        op_name(name, i);
        op_name(next, i + 1);
        add_routing_step(name, i + 1 < kOperations ? next : "STOCK", p, kMarkBase, name)
            ->pct_following = 100;
    }
    return p;
}

// Into the grid, down to OP000's first row, 1 % there (the split adds a row of 1 % under it),
// that row's TO filled, and <Close> clicked.
void script_split_and_close(kit::HeadlessDisplay& display) {
    display.keys({kit::key::up, kit::key::up, kit::key::down, kit::key::tab, kit::key::tab});
    // The shares still add up after the split: 49 rows of 2 % and two of 1 % make 100. OP051 is
    // the first operation that OP000 does not lead to yet, so the new row repeats no existing
    // step.
    display.type("1").key(kit::key::down).key(kit::key::left).type("OP051").key(kit::key::tab);
    display.click(22, 3);
}

// The display member outlives the destructor body, so it is closed before it is destroyed. The
// fixed answer of 1 and the empty message handler let the screens run without anyone at the
// keyboard.
struct Headless {
    kit::HeadlessDisplay display;
    Headless() {
        create_empty_model_lists();
        memory_guard.probe = [] { return 64LL * 65535; };
        message_hooks.answer = [](std::string_view, int) { return 1; };
        message_hooks.on_message = [](std::string_view) {};
        kit::open_display(display);
    }
    ~Headless() {
        kit::close_display();
        clear_model();
        message_hooks = MessageHooks{};
    }
};

void BM_RoutingScreenSplitAndClose(benchmark::State& state) {
    Headless h;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The screen changes the part and uses up the script, so both are made anew for each pass,
        // outside the timing.
        Part* p = build_routed_part();
        reset_screen_state();
        reset_run_state();
        script_split_and_close(h.display);
        state.ResumeTiming();
        routing_screen(p);
        state.PauseTiming();
        rows = count_routing_steps(p);
        state.ResumeTiming();
    }
    // A starved read means the screen wanted more input than was queued; leftover script means it
    // closed too early. Either way the timing would not be that of the intended path.
    if (h.display.starved_reads || h.display.script_left())
        state.SkipWithError("the script did not fit");
    // One DOCK step, the run of 50, the row added by the split and the 199 steps from OP001 on:
    // 251 in all. An unsplit part would have 250.
    if (rows != 1 + kRunRows + 1 + kOperations - 1) state.SkipWithError("the split was not closed");
}
BENCHMARK(BM_RoutingScreenSplitAndClose)->Unit(benchmark::kMillisecond);

void build_parts() {
    clear_model();
    char name[kNameSize];
    for (int i = 0; i < kParts; ++i) {
        std::snprintf(name, sizeof name, "PART%05d", i);
        add_part(name, kMarkBase, nullptr);
    }
}

void BM_ChoosePart(benchmark::State& state) {
    Headless h;
    build_parts();
    for (auto _ : state) {
        reset_screen_state();
        // Queued before the call, because the dialog waits for input inside it; Esc ends the
        // dialog without a choice.
        h.display.key(kit::key::esc);
        choose_part_for_operations();
    }
    if (h.display.starved_reads) state.SkipWithError("the script ran out");
}
BENCHMARK(BM_ChoosePart)->Unit(benchmark::kMillisecond);

// The Add dialog of an assembly's components: every part but the assembly is listed.
void BM_ComponentDialogPartList(benchmark::State& state) {
    Headless h;
    build_parts();
    // A one-column grid with a single row, PART00001, plays the component list from which the
    // dialog is opened.
    kit::GridColumn c;
    c.col = 1;
    c.width = 19;
    kit::Grid grid(kit::Menu{}, {c}, 10);
    grid.set_text(0, grid.append_row(), "PART00001");
    for (auto _ : state) {
        reset_screen_state();
        // Declared inside the loop so that names the dialog may fill in do not carry over to the
        // next pass.
        char old_name[kNameSize] = {}, new_name[kNameSize] = {}, after[kNameSize] = {};
        int row = 0;
        h.display.key(kit::key::esc);
        ask_list_action(kButtonAdd, old_name, new_name, kScreenComponents, &grid, row, after,
                        "PART00000");
    }
    if (h.display.starved_reads) state.SkipWithError("the script ran out");
}
BENCHMARK(BM_ComponentDialogPartList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
