// The result tables and comparisons on a generated model of 20,000 parts, 300 equipment groups
// and 40 labor groups: building and opening each window on a headless display, what a body row
// costs in memory, and redrawing the window after a page of scrolling.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/model/model.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "results/reports/comparison_reports.h"
#include "results/reports/report_tables.h"
#include "shell/base/memory.h"
#include "shell/base/program_state.h"

namespace {

using namespace zor;

// Measures the report windows on one fixed model whose results are filled in directly, without an
// evaluation. The Bench object sets up program state, display and model for a benchmark and takes
// the display and model down when it goes out of scope. The benchmarks then pass a table or
// comparison layout to build_report_window and time it, weigh it on the heap, or scroll the window
// it returns.
constexpr int kParts = 20000;
constexpr int kEquipment = 300;
constexpr int kLabor = 40;

void build_model() {
    if (!Model.labor_groups) create_empty_model_lists();
    clear_model();
    reset_list_heads();
    char name[kNameSize];
    for (int i = 0; i < kLabor; ++i) {
        std::snprintf(name, sizeof name, "LABOR%d", i);
        LaborGroup* l = add_labor_group(name, kMarkBase, "");
        l->util_total = static_cast<float>(i);
        l->base[3] = l->util_total;
    }
    for (int i = 0; i < kEquipment; ++i) {
        std::snprintf(name, sizeof name, "EQUIP%d", i);
        char labor[kNameSize];
        std::snprintf(labor, sizeof labor, "LABOR%d", i % kLabor);
        EquipmentGroup* e = add_equipment_group(name, labor, kMarkBase, "");
        // Utilizations run from 0 to 89 and then start over, so EQUIP95 has 5.
        e->util_total = static_cast<float>(i % 90);
        e->wip_total = static_cast<float>(i) / 7.0f;
    }
    for (int i = 0; i < kParts; ++i) {
        // The name is 17 characters long, such as PART00042LONGNAME, with the number padded so
        // that names sort in numeric order.
        std::snprintf(name, sizeof name, "PART%05dLONGNAME", i);
        Part* p = add_part(name, kMarkBase, "");
        p->production = static_cast<float>(i);
        p->flow_time = static_cast<float>(i) / 1000.0f;
        p->wip_pieces = static_cast<float>(i % 77);
        // The base values differ by row and by column: part 100 holds 100 to 114.
        for (int k = 0; k < 15; ++k)
            p->base[k] = static_cast<float>(k + i);
    }
}

// The display is a member, so it is still alive while the destructor body closes it. In the
// constructor the program state is reset before the display opens and the model is built.
struct Bench {
    kit::HeadlessDisplay display;
    Bench() {
        reset_program_state();
        memory_guard.probe = [] { return 64LL * 65535; };
        kit::open_display(display);
        build_model();
    }
    ~Bench() {
        kit::close_display();
        clear_model();
    }
};

void BM_OpenTable(benchmark::State& state) {
    Bench bench;
    // The benchmark argument is the enum's number, which is why the range registered below ends
    // one short of kReportTableCount.
    const auto table = static_cast<ReportTable>(state.range(0));
    for (auto _ : state) {
        auto w = build_report_window(report_table_layout(table));
        // Keeps the optimizer from dropping the build. The window is freed at the end of each
        // pass, so its destruction is timed too.
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(BM_OpenTable)->DenseRange(0, kReportTableCount - 1)->Unit(benchmark::kMillisecond);

struct Kind {
    RecordList list;
    const char* kind;
};
// The benchmark argument indexes this table, so its eleven entries must agree with the range 0 to
// 10 registered for BM_OpenComparison.
constexpr Kind kKinds[] = {
    {RecordList::parts, "PRODUCTION"},       {RecordList::parts, "W-I-P"},
    {RecordList::parts, "FLOW TIME"},        {RecordList::parts, "INDIVIDUAL PRODUCTION"},
    {RecordList::parts, "TOTAL PRODUCTION"}, {RecordList::equipment, "SUMMARY"},
    {RecordList::equipment, "UTILIZATION"},  {RecordList::equipment, "W-I-P"},
    {RecordList::labor, "SUMMARY"},          {RecordList::labor, "UTILIZATION"},
    {RecordList::labor, "EQUIPMENT DELAYS"},
};

void BM_OpenComparison(benchmark::State& state) {
    Bench bench;
    const Kind& k = kKinds[state.range(0)];
    for (auto _ : state) {
        // The layout pointer is dereferenced directly, so each pair in kKinds has to be one that
        // comparison_layout recognizes.
        auto w = build_report_window(*comparison_layout(k.list, k.kind));
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(BM_OpenComparison)->DenseRange(0, 10)->Unit(benchmark::kMillisecond);

// Memory of the part summary's window per body row.
void BM_BodyMemory(benchmark::State& state) {
    Bench bench;
    std::size_t before = 0, after = 0;
    for (auto _ : state) {
        before = mallinfo2().uordblks;
        auto w = build_report_window(report_table_layout(ReportTable::part_summary));
        // Read while the window is still alive, so the difference is what the window holds. It is
        // freed at the end of the pass, and the counter reports the last pass.
        after = mallinfo2().uordblks;
        benchmark::DoNotOptimize(w.get());
    }
    // The window's fixed cost is included, but spread over 20000 rows it weighs little.
    state.counters["bytes_per_row"] = static_cast<double>(after - before) / kParts;
}
BENCHMARK(BM_BodyMemory)->Unit(benchmark::kMillisecond);

// One page down in the body and the screen composed again.
void BM_ScrollPage(benchmark::State& state) {
    Bench bench;
    auto w = build_report_window(report_table_layout(ReportTable::part_summary));
    // The body belongs to the outer window, so the reference is good for as long as w lives.
    kit::Window& body = *w->field(w->find_field("body")).embedded;
    int top = 0;
    for (auto _ : state) {
        // Moves on by one page and wraps after the last part: with a height of 18, row 19998 is
        // followed by 20016 % 20000, which is 16.
        top = (top + body.height()) % kParts;
        body.set_top_row(top);
        kit::refresh();
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
