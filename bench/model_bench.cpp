// Building, searching and clearing big models through the record adds: 40 labor groups, 300
// equipment groups and N parts of 15 operation rows (besides DOCK, STOCK, SCRAP) and 15 routing
// steps each, named and looked up the way the file readers do.
#include "core/model/model.h"
#include "shell/base/memory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

namespace {

using namespace zor;

// Fills the global Model with generated records and times three things on it: the filling, lookups
// by part name, and the clearing. Each benchmark makes sure the list heads exist, chooses the
// memory guard's probe, and then works through build_model and clear_model. Model and memory_guard
// are shared by the whole process, so the benchmarks leave an empty model and a reset guard behind
// for the next one. Names are made from counters, which lets build_model and the lookups arrive at
// the same strings independently.
constexpr int kLaborGroups = 40;
constexpr int kEquipmentGroups = 300;
constexpr int kOpsPerPart = 15;
constexpr int kStepsPerPart = 15;

// The list heads are made once per process; after that Model.labor_groups is set and later
// benchmarks reuse them.
void ensure_lists() {
    if (!Model.labor_groups) create_empty_model_lists();
}

// Free-memory guard: arg 1 measures as the program does, arg 0 answers from a fixed figure.
void set_guard(int measured) {
    // The reset comes first, so with arg 1 the guard stays as the reset leaves it, without the
    // fixed probe of an earlier run.
    reset_memory_guard();
    // The LL matters: shifting a 32-bit int by 32 places is undefined, while 1LL << 32 gives
    // 4294967296.
    if (!measured) memory_guard.probe = [] { return 1LL << 32; };
}

// Labor groups come first, then equipment, then parts, because each later kind refers to the
// earlier one by name and is skipped if that name is not found. Groups and parts that exist
// already are passed over, so a second call with the same count adds nothing.
void build_model(int parts) {
    char name[24], equip[24], labor[24], op[24], next_op[24];
    for (int i = 0; i < kLaborGroups; ++i) {
        std::snprintf(name, sizeof name, "LABOR%d", i);
        if (!find_labor_group(name)) add_labor_group(name, kMarkBase, "");
    }
    for (int i = 0; i < kEquipmentGroups; ++i) {
        std::snprintf(name, sizeof name, "EQUIP%d", i);
        // Equipment is dealt out to the labor groups in turn: EQUIP45 goes to LABOR5, since 45 %
        // 40 is 5.
        std::snprintf(labor, sizeof labor, "LABOR%d", i % kLaborGroups);
        if (!find_equipment_group(name) && find_labor_group(labor))
            add_equipment_group(name, labor, kMarkBase, "");
    }
    for (int p = 0; p < parts; ++p) {
        std::snprintf(name, sizeof name, "PART%d", p);
        // An existing part is skipped with all its rows; going on would append a second set of
        // operations and steps to it.
        if (find_part(name)) continue;
        Part* part = add_part(name, kMarkBase, "");
        for (int r = 0; r < kOpsPerPart; ++r) {
            std::snprintf(op, sizeof op, "OP%d", r);
            // Neighbouring parts start 7 groups apart and each takes 15 groups in a row, wrapping
            // at the end: part 43 starts at (301 + 0) % 300, which is EQUIP1.
            std::snprintf(equip, sizeof equip, "EQUIP%d", (p * 7 + r) % kEquipmentGroups);
            if (find_equipment_group(equip)) add_operation_row(op, equip, part, kMarkBase, "");
        }
        // This step and the 14 from the loop, OP0 to OP1 up to OP13 to OP14, make the 15 of
        // kStepsPerPart.
        add_routing_step("DOCK", "OP0", part, kMarkBase, "");
        for (int s = 1; s < kStepsPerPart; ++s) {
            std::snprintf(op, sizeof op, "OP%d", s - 1);
            std::snprintf(next_op, sizeof next_op, "OP%d", s);
            add_routing_step(op, next_op, part, kMarkBase, "");
        }
    }
    // A bill of materials: every part after the first hundred uses two earlier parts.
    for (int p = 100; p < parts; ++p) {
        std::snprintf(name, sizeof name, "PART%d", p);
        Part* assembly = find_part(name);
        for (int k = 1; k <= 2; ++k) {
            // Components come from PART0 to PART99, and those are never assemblies here, so no
            // part can end up containing itself. PART130 uses PART30 and PART60. PART200 gets
            // PART0 for both values of k, and the lookup below then keeps the second from being
            // added.
            std::snprintf(op, sizeof op, "PART%d", (p * k) % 100);
            if (!find_component(op, assembly)) add_component(op, assembly, kMarkBase, "");
        }
    }
}

void BM_BuildModel(benchmark::State& state) {
    ensure_lists();
    set_guard(static_cast<int>(state.range(1)));
    const int parts = static_cast<int>(state.range(0));
    std::size_t heap_before = 0, heap_after = 0;
    for (auto _ : state) {
        // Clearing and reading the heap stay outside the timing. The first reading must follow
        // clear_model, or the records of the previous pass would be counted in it.
        state.PauseTiming();
        clear_model();
        heap_before = mallinfo2().uordblks;
        state.ResumeTiming();
        build_model(parts);
        state.PauseTiming();
        heap_after = mallinfo2().uordblks;
        state.ResumeTiming();
    }
    // The 3 stands for the DOCK, STOCK and SCRAP rows, so 2000 parts give 2000 * 18 = 36000 rows.
    const double rows = static_cast<double>(parts) * (kOpsPerPart + 3);
    const int bom_rows = parts > 100 ? 2 * (parts - 100) : 0;
    const double record_bytes = kLaborGroups * sizeof(LaborGroup) +
                                kEquipmentGroups * sizeof(EquipmentGroup) +
                                parts * (sizeof(Part) + (kOpsPerPart + 3) * sizeof(OpAssignment) +
                                         kStepsPerPart * sizeof(RoutingStep)) +
                                bom_rows * sizeof(Component);
    // Both readings are overwritten in each pass, so the memory counters describe the last build.
    const double heap = static_cast<double>(heap_after - heap_before);
    state.counters["rows"] = rows;
    state.counters["heap_bytes_per_row"] = heap / rows;
    // Everything beyond the record structs themselves (allocator headers, name index), per row.
    state.counters["extra_bytes_per_row"] = (heap - record_bytes) / rows;
    // The figure is for one build, 36 records per part; the flag makes the library multiply it by
    // the iterations before dividing by the time.
    state.counters["records_per_s"] = benchmark::Counter(
        rows + parts * (kStepsPerPart + 3.0), benchmark::Counter::kIsIterationInvariantRate);
    clear_model();
    reset_memory_guard();
}
// The product gives four runs: both part counts, each with the fixed and the measured guard.
BENCHMARK(BM_BuildModel)
    ->ArgsProduct({{2000, 20000}, {0, 1}})
    ->ArgNames({"parts", "measured_guard"})
    ->Unit(benchmark::kMillisecond);

void BM_FindPart(benchmark::State& state) {
    ensure_lists();
    set_guard(0);
    const int parts = static_cast<int>(state.range(0));
    clear_model();
    build_model(parts);
    char name[24];
    int i = 0;
    for (auto _ : state) {
        std::snprintf(name, sizeof name, "PART%d", i);
        benchmark::DoNotOptimize(find_part(name));
        // 7919 shares no factor with 2000 or 20000, so the index reaches every part before it
        // repeats, in a scattered order: 0, 1919, 1838 and so on for 2000 parts. Formatting the
        // name is part of the measured time.
        i = (i + 7919) % parts;
    }
    clear_model();
    reset_memory_guard();
}
BENCHMARK(BM_FindPart)->Arg(2000)->Arg(20000);

void BM_ClearModel(benchmark::State& state) {
    ensure_lists();
    set_guard(0);
    const int parts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Must run again for each pass, because the timed call below leaves nothing to clear.
        build_model(parts);
        state.ResumeTiming();
        clear_model();
    }
    reset_memory_guard();
}
BENCHMARK(BM_ClearModel)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Deleting every part in an edit and committing it, as Delete All on the part screen does.
void BM_DeleteAllPartsAndCommit(benchmark::State& state) {
    ensure_lists();
    set_guard(0);
    const int parts = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        clear_model();
        build_model(parts);
        for (Part* p = Model.parts->next; p; p = p->next)
            p->mark = kMarkDeleted;
        state.ResumeTiming();
        purge_parts(kPurgeCommit);
    }
    clear_model();
    reset_memory_guard();
}
BENCHMARK(BM_DeleteAllPartsAndCommit)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
