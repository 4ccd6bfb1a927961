// ALL RESULTS, DETAILS with tables and graphs on generated models of 2,000 and 20,000 parts, each
// part with two operations on groups spread over 300 equipment groups and 40 labor groups: the
// whole job, printed into a file in UTF-8.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>

#include "core/model/model.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "platform/print/job.h"
#include "platform/print/target.h"
#include "results/print/page_frame.h"
#include "results/print/print_menu.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace {

using namespace zor;

// Prints the complete details report from a generated model, with a headless display and a fixed
// message answer in place of a user. The benchmark builds the model once, selects the report in
// PrintMenu, and then runs one print job per iteration into the same temporary file. The job
// reaches the page code through the global PrintOut.job, which is set just for the length of the
// callback. The display, the model and the message hooks are global as well and are put back at
// the end.
constexpr int kEquipment = 300;
constexpr int kLabor = 40;

void build_model(int parts) {
    if (!Model.labor_groups) create_empty_model_lists();
    clear_model();
    reset_list_heads();
    char name[kNameSize];
    for (int i = 0; i < kLabor; ++i) {
        std::snprintf(name, sizeof name, "LABOR%d", i);
        add_labor_group(name, kMarkBase, "");
    }
    for (int i = 0; i < kEquipment; ++i) {
        std::snprintf(name, sizeof name, "EQUIP%d", i);
        char labor[kNameSize];
        std::snprintf(labor, sizeof labor, "LABOR%d", i % kLabor);
        add_equipment_group(name, labor, kMarkBase, "");
    }
    for (int i = 0; i < parts; ++i) {
        std::snprintf(name, sizeof name, "PART%05d", i);
        Part* p = add_part(name, kMarkBase, "");
        for (int k = 0; k < 2; ++k) {
            char op[kNameSize], equip[kNameSize];
            std::snprintf(op, sizeof op, "OP%d", k);
            // A part's two operations lie 7 groups apart, wrapping at the end: part 299 uses
            // EQUIP299 and, from 306 % 300, EQUIP6.
            std::snprintf(equip, sizeof equip, "EQUIP%d", (i + k * 7) % kEquipment);
            OpAssignment* row = add_operation_row(op, equip, p, kMarkBase, "");
            // Gives values from 0 to 9.9 in tenths, so part 157 gets 5.7.
            if (row) row->equip_run_pct = static_cast<float>(i % 100) / 10.0f;
        }
    }
}

void BM_AllResultDetailsToAFile(benchmark::State& state) {
    kit::HeadlessDisplay display;
    reset_program_state();
    // A constant answer, 4194240, keeps the run independent of the memory free on the machine.
    memory_guard.probe = [] { return 64LL * 65535; };
    message_hooks.answer = [](std::string_view, int) { return 1; };
    kit::open_display(display);
    build_model(static_cast<int>(state.range(0)));
    reset_print_menu_state();
    PrintMenu.print_choice = 1017;
    char path[] = "/tmp/zor_details_bench_XXXXXX";
    // mkstemp creates the file to reserve a unique name; its descriptor is closed at once because
    // the target opens the file by path.
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    for (auto _ : state) {
        // Empties the file so that each iteration prints the same amount into it and the output
        // does not pile up.
        truncate(path, 0);
        print::FileTarget target(path, print::Encoding::Utf8);
        const print::JobResult r = print::run_print_job(
            target, [] { return 0; },
            [](print::PrintJob& job) {
                // The job belongs to run_print_job, so the pointer is cleared before the callback
                // returns and cannot outlive it.
                PrintOut.job = &job;
                print_item_pages(kPrintAllDetails);
                PrintOut.job = nullptr;
            });
        if (!r.printed()) state.SkipWithError(r.message.c_str());
    }
    unlink(path);
    kit::close_display();
    clear_model();
    message_hooks = MessageHooks{};
}
BENCHMARK(BM_AllResultDetailsToAFile)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
