// A 10 MB print job of framed table rows through the PRINT menu's job wrapper: the pages are
// formatted by the page frame and appended to a file in UTF-8, from the first rule to the closed
// file. The WORKING popup is drawn at the first rule only.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "platform/print/job.h"
#include "results/print/page_frame.h"
#include "results/print/print_menu.h"
#include "results/print/printer_list.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {
namespace {

void BM_TenMegabyteJobThroughThePrintMenu(benchmark::State& state) {
    char dir[] = "/tmp/zor_print_job_bench_XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary directory");
        return;
    }
    kit::HeadlessDisplay display;
    kit::open_display(display);
    message_hooks.on_message = [](std::string_view) {};
    message_hooks.answer = [](std::string_view, int) { return 1; };
    std::snprintf(Program.program_directory, sizeof Program.program_directory, "%s", dir);
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", dir);
    reset_printer_state();
    PrinterEntry* printer = printer_entry_new();
    printer->code = 1;
    printer->print_to = std::string(dir) + "/file.prt";
    printer->connection_mode = print::kConnectionPortOrFile;
    Printers.current_printer = printer;
    // All widths are zeroed first so that none from elsewhere adds a column. The three set below
    // match the row format: a space and 19 characters make 20, and the two %9.2f fields take 9
    // each.
    for (int& w : Layout.column_layout)
        w = 0;
    Layout.column_layout[0] = 20;
    Layout.column_layout[1] = 9;
    Layout.column_layout[2] = 9;
    const std::size_t total = std::size_t{10} << 20;
    int popups = 0;
    bool printed = true;
    for (auto _ : state) {
        // Removes the previous iteration's output; on the first pass there is no file yet, which
        // remove accepts.
        std::filesystem::remove(printer->print_to);
        popups = 0;
        // The command stands left of && so that it runs even after a failure, while one failure
        // keeps printed false to the end.
        printed = run_print_command([&] {
                      // The size is checked once per block, so the job ends at or slightly above
                      // the total.
                      while (PrintOut.job->size() < total) {
                          // Counts the blocks that begin with no popup open. If the popup stays up
                          // once the first rule has drawn it, the count ends at 1; a higher figure
                          // means it was closed and drawn again.
                          if (!kit::popup_is_open()) ++popups;
                          print_frame_rule(frame_char(kFrameTeeRight), frame_char(kFrameHorizontal),
                                           frame_char(kFrameCross), frame_char(kFrameTeeLeft));
                          for (int row = 0; row < 12; ++row)
                              print_formatted(
                                  "%c %-19s%c%9.2f%c%9.2f%c\n", frame_char(kFrameVertical),
                                  "PART-0001", frame_char(kFrameVertical), 12.5f,
                                  frame_char(kFrameVertical), 3.25f, frame_char(kFrameVertical));
                      }
                  }) &&
                  printed;
    }
    if (!printed) state.SkipWithError("the job did not print");
    state.counters["working_popups"] = popups;
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * total));
    // Comes after the loop because printer->print_to is read in each iteration from the entry held
    // in the printer list.
    reset_printer_state();
    kit::close_display();
    message_hooks = MessageHooks{};
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TenMegabyteJobThroughThePrintMenu)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zor

BENCHMARK_MAIN();
