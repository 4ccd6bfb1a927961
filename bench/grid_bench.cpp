// A data-entry grid of 20,000 rows of the part list's shape (a name, five numbers and a hidden
// record pointer): filling it, paging to its end through the running grid on a headless
// display, and reading every cell back.
#include "platform/kit/grid.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace zor::kit;

constexpr int kRows = 20000;
// Serves both as the height of the grid and as the page size from which BM_GridPageToEnd works out
// its key presses.
constexpr int kVisibleRows = 12;

// The order fixes the column numbers used by build_grid and BM_GridReadBack: 0 is the text, 1 to 5
// are the reals, and 6 is the pointer, hidden by its width of 0. A column moved here has to be
// moved there too.
std::vector<GridColumn> part_columns() {
    return {
        {"name", 1, 8, 19, &display_string_class, CellType::text, "", "", ""},
        {"num", 14, 8, 0, nullptr, CellType::float32, "", "", "(0.0,)"},
        {"num", 27, 7, 0, nullptr, CellType::float32, "", "", "(1.0,)"},
        {"num", 38, 7, 0, nullptr, CellType::float32, "", "", "(-1,-1)(1.0,)"},
        {"num", 51, 4, 0, nullptr, CellType::float32, "", "", "(0.0,)"},
        {"num", 62, 4, 0, nullptr, CellType::float32, "", "", "(0.0,)"},
        {"record", 80, 0, 0, nullptr, CellType::pointer, "", "", ""},
    };
}

Menu part_headings() {
    Menu m;
    // The space after \xB3 is needed: a hex escape takes in every hex digit that follows, so an E
    // directly behind it would become part of the character code.
    m.print(0, 0, " PART NAME \xB3 END USE DEMAND \xB3 LOT SIZE");
    return m;
}

// The grid keeps pointers into records, so the vector needs at least kRows elements and must
// neither be resized nor destroyed while those pointers are in use.
std::unique_ptr<Grid> build_grid(std::vector<int>& records) {
    auto g = std::make_unique<Grid>(part_headings(), part_columns(), kVisibleRows,
                                    std::vector<int>{10, 37});
    // Room for all rows is asked for up front, since the number is known before the loop.
    g->reserve_rows(kRows);
    char name[24];
    for (int i = 0; i < kRows; ++i) {
        int r = g->append_row();
        std::snprintf(name, sizeof name, "PART%d", i);
        g->set_text(0, r, name);
        g->set_real(1, r, static_cast<float>(i));
        g->set_real(2, r, 10.0f);
        g->set_real(3, r, -1.0f);
        g->set_real(4, r, 1.0f);
        g->set_real(5, r, 1.0f);
        g->set_pointer(6, r, &records[static_cast<std::size_t>(i)]);
    }
    return g;
}

void BM_GridBuild(benchmark::State& state) {
    std::vector<int> records(kRows);
    std::size_t before = 0, after = 0;
    for (auto _ : state) {
        // Both readings are overwritten in every pass, so the counter reports the last one. The
        // second is taken while the grid still exists; it is destroyed at the end of the loop
        // body.
        before = mallinfo2().uordblks;
        auto g = build_grid(records);
        after = mallinfo2().uordblks;
        benchmark::DoNotOptimize(g->row_count());
    }
    // what a row costs: its cells (20 + 5 * 4 + 8 = 48 bytes) and little else
    state.counters["bytes_per_row"] = static_cast<double>(after - before) / kRows;
}
BENCHMARK(BM_GridBuild)->Unit(benchmark::kMillisecond);

// Queues all keys first and then lets the grid consume them in a single run() call. Only that call
// is meant to be timed, so rewinding and queueing happen while the clock is paused.
void BM_GridPageToEnd(benchmark::State& state) {
    std::vector<int> records(kRows);
    HeadlessDisplay display;
    open_display(display);
    auto g = build_grid(records);
    for (auto _ : state) {
        state.PauseTiming();
        // The pass before left the grid at its end; without the rewind, later passes would have
        // nothing to page through.
        g->scroll_to_top();
        g->set_cursor(1, 0);
        // 20000 / 12 is 1666 in whole numbers, and 1666 pages of 12 rows cover only 19,992 rows;
        // the added one brings the cursor to the last row. The Esc behind them ends run().
        for (int i = 0; i < kRows / kVisibleRows + 1; ++i)
            display.key(key::pgdn);
        display.key(key::esc);
        state.ResumeTiming();
        g->run();
    }
    // Checked once after the loop: a cursor short of the last row means the keys did not page
    // through the whole grid, and the timing would be meaningless.
    if (g->cursor_row() != kRows - 1) state.SkipWithError("the grid did not reach its end");
    // The grid is destroyed while the display is still open; left to the end of the function, it
    // would outlive close_display.
    g.reset();
    close_display();
}
BENCHMARK(BM_GridPageToEnd)->Unit(benchmark::kMillisecond);

// Needs no display, as the cells are read straight from the grid. The sums and pointers are handed
// to DoNotOptimize so that the compiler cannot drop the reads.
void BM_GridReadBack(benchmark::State& state) {
    std::vector<int> records(kRows);
    auto g = build_grid(records);
    for (auto _ : state) {
        double sum = 0;
        std::size_t names = 0;
        for (int r = 0; r < g->row_count(); ++r) {
            names += g->text(0, r).size();
            for (int c = 1; c <= 5; ++c)
                sum += g->real(c, r);
            benchmark::DoNotOptimize(g->pointer(6, r));
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_GridReadBack)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
