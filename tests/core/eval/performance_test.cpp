// The evaluation pass on small plants whose routing results are filled in by hand, checked
// against queueing results known outside this program and against the pass's own edge cases.
#include "core/eval/performance.h"
#include "core/eval/performance_terms.h"
#include "core/model/callbacks.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "core/model_fixture.h"
#include "shell/base/memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace zor::test {
namespace {

struct OpSpec {
    const char* op;
    const char* equipment;
    float equip_setup = 0, equip_run = 0, labor_setup = 0, labor_run = 0;
};

class PerformanceTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        reset_run_state();
        reset_callbacks();
        reset_memory_guard();
        memory_guard.probe = [] { return 1LL << 32; };
        Program.model_state = 1;
        Performance = PerformanceState{};
    }
    void TearDown() override {
        reset_callbacks();
        reset_memory_guard();
        ModelFixture::TearDown();
    }

    static LaborGroup* labor(const char* name, int n) {
        LaborGroup* l = add_labor_group(name, kMarkBase, "");
        l->number_in_group = n;
        return l;
    }
    static EquipmentGroup* equipment(const char* name, int n, const char* labor_name = "") {
        EquipmentGroup* e = add_equipment_group(name, labor_name, kMarkBase, "");
        e->number_in_group = n;
        return e;
    }

    // A part whose routing runs through `ops` in order from DOCK to STOCK, with the routing
    // results of such a straight line: one visit per lot and per piece, no scrap.
    static Part* line(const char* name, float demand, float lot, std::vector<OpSpec> ops) {
        char text[kNameSize];
        std::snprintf(text, sizeof text, "%s", name);
        Part* p = add_part(text, kMarkBase, "");
        p->demand = demand;
        p->lot_size = lot;
        const char* from = "DOCK";
        for (const OpSpec& s : ops) {
            OpAssignment* r = add_operation_row(s.op, s.equipment, p, kMarkBase, "");
            r->equip_setup_time = s.equip_setup;
            r->equip_run_time = s.equip_run;
            r->labor_setup_time = s.labor_setup;
            r->labor_run_time = s.labor_run;
            add_routing_step(from, s.op, p, kMarkBase, from);
            from = s.op;
        }
        add_routing_step(from, "STOCK", p, kMarkBase, from);
        set_line_results(p);
        return p;
    }

    static void set_line_results(Part* p) {
        for (OpAssignment* r = p->ops; r; r = r->next) {
            const bool scrap = std::strcmp(r->name, "SCRAP") == 0;
            r->visits_per_lot = scrap ? 0 : 1;
            r->avg_lot_size = p->lot_size;
            r->runs_per_100 = scrap ? 0 : 100;
            r->visits_per_piece = scrap ? 0 : 1;
        }
        p->scrap_ratio = 0;
    }

    static OpAssignment* row(Part* p, const char* op) { return find_operation_row(op, p); }

    void set_variabilities(float arrival, float equipment_v, float labor_v) {
        Model.general.arrival_variability = arrival;
        Model.general.equipment_variability = equipment_v;
        Model.general.labor_variability = labor_v;
    }

    // Every result of every record is a finite number.
    static bool all_results_finite() {
        auto finite = [](std::initializer_list<float> xs) {
            for (float x : xs)
                if (!std::isfinite(x)) return false;
            return true;
        };
        for (LaborGroup* l = Model.labor_groups; l; l = l->next)
            if (!finite({l->util_setup, l->util_run, l->util_total, l->equip_attended,
                         l->equip_waiting, l->equip_total}))
                return false;
        for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next)
            if (!finite({e->util_setup, e->util_run, e->util_labor_wait, e->util_down,
                         e->util_total, e->wip_in_process, e->wip_waiting, e->wip_total,
                         e->queue_wait}))
                return false;
        for (Part* p = Model.parts; p; p = p->next) {
            if (!finite({p->production, p->flow_time, p->wip_pieces, p->wip_lots, p->gather_time,
                         p->wait_labor, p->wait_equipment, p->setup_time, p->run_time,
                         p->wait_for_lot, p->lot_rate}))
                return false;
            for (OpAssignment* r = p->ops; r; r = r->next)
                if (!finite({r->wip_pieces, r->flow_time, r->wait_labor, r->wait_equipment,
                             r->setup_time, r->run_time, r->wait_for_lot, r->setups}))
                    return false;
        }
        return true;
    }
};

float rel(float expected) {
    return std::fabs(expected) * 1e-5f + 1e-7f;
}

// ---- queue waits against known results ----

// All variabilities at 100 % and one machine: squared coefficients of variation 1, which is the
// M/M/1 queue, whose wait in queue is u / (1 - u) x te and whose time in system is te / (1 - u).
TEST_F(PerformanceTest, OneMachineAtFullVariabilityIsTheMM1Queue) {
    const float te = 2;
    for (float u : {0.2f, 0.5f, 0.8f, 0.9f}) {
        clear_model();
        set_variabilities(100, 100, 100);
        equipment("MILL", 1);
        Part* p = line("GEAR", u / te, 1, {{"CUT", "MILL", 0, te}});
        ASSERT_EQ(compute_performance(), 1);
        EquipmentGroup* mill = find_equipment_group("MILL");
        SCOPED_TRACE(u);
        EXPECT_NEAR(mill->util_total, u, rel(u));
        EXPECT_NEAR(mill->arrival_scv, 1, 1e-5);
        EXPECT_NEAR(mill->service_scv, 1, 1e-5);
        EXPECT_NEAR(mill->queue_wait, u / (1 - u) * te, rel(u / (1 - u) * te));
        EXPECT_NEAR(p->flow_time, te / (1 - u), rel(te / (1 - u)));
        // Little's law: pieces in the system = throughput x time in system = u / (1 - u).
        EXPECT_NEAR(p->wip_pieces, u / (1 - u), rel(u / (1 - u)));
        EXPECT_NEAR(mill->wip_total, u / (1 - u), rel(u / (1 - u)));
    }
}

// Several machines: the wait is the Kingman-Whitt form with the exponent sqrt(2 (N + 1)) - 1.
TEST_F(PerformanceTest, QueueWaitOfSeveralMachines) {
    equipment("LATHE", 3);
    line("SHAFT", 1.2f, 1, {{"TURN", "LATHE", 0, 2}});
    ASSERT_EQ(compute_performance(), 1);
    EquipmentGroup* e = find_equipment_group("LATHE");
    const float u = 0.8f;
    EXPECT_NEAR(e->util_total, u, 1e-6);
    const float expected =
        0.5f * (0.09f + 0.09f) * 2 * std::pow(u, std::sqrt(8.0f) - 1) / (3 * (1 - u));
    EXPECT_NEAR(e->queue_wait, expected, rel(expected));
}

// ---- arrival variability ----

TEST_F(PerformanceTest, GroupFedFromTheDockTakesThePartsReleaseVariability) {
    struct Case {
        float arrival_variability, part_factor, expected;
    } cases[] = {{30, 1, 0.09f}, {30, 2, 0.36f}, {100, 0.5f, 0.25f}};
    for (const Case& c : cases) {
        clear_model();
        Model.general.arrival_variability = c.arrival_variability;
        equipment("PRESS", 1);
        Part* p = line("PLATE", 0.1f, 1, {{"STAMP", "PRESS", 0, 1}});
        p->variability_factor = c.part_factor;
        ASSERT_EQ(compute_performance(), 1);
        EXPECT_NEAR(find_equipment_group("PRESS")->arrival_scv, c.expected, 1e-6)
            << c.arrival_variability << " " << c.part_factor;
    }
}

// Two machines in series: the second sees the first one's departures, which follow the
// linking equation cd2 = u^2 cs2 + (1 - u^2) ca2 of the queueing-network analyser (one server).
TEST_F(PerformanceTest, SecondMachineOfALineSeesTheFirstOnesDepartures) {
    set_variabilities(30, 50, 30);
    equipment("SAW", 1);
    equipment("DRILL", 1);
    line("FRAME", 0.5f, 1, {{"CUT", "SAW", 0, 1}, {"BORE", "DRILL", 0, 0.8f}});
    ASSERT_EQ(compute_performance(), 1);
    EquipmentGroup* saw = find_equipment_group("SAW");
    EquipmentGroup* drill = find_equipment_group("DRILL");
    EXPECT_NEAR(saw->arrival_scv, 0.09f, 1e-6);
    EXPECT_NEAR(saw->service_scv, 0.25f, 1e-6);
    const float u = 0.5f;
    EXPECT_NEAR(drill->arrival_scv, u * u * 0.25f + (1 - u * u) * 0.09f, 1e-6);
}

TEST_F(PerformanceTest, DepartureVariabilityUsesAtLeastPointTwoOfService) {
    equipment("OVEN", 4); // service SCV 0.09 at the defaults, below the floor
    line("BREAD", 1, 1, {{"BAKE", "OVEN", 0, 1}});
    ASSERT_EQ(compute_performance(), 1);
    EquipmentGroup* oven = find_equipment_group("OVEN");
    EXPECT_NEAR(oven->service_scv, 0.09f, 1e-6);
    EXPECT_NEAR(oven->departure_scv, 0.6f, 1e-6);
}

TEST_F(PerformanceTest, IdleAndUnlimitedGroups) {
    EquipmentGroup* idle = equipment("SPARE", 2);
    EquipmentGroup* yard = equipment("YARD", -1);
    yard->mttf = 50;
    yard->mttr = 5;
    line("CRATE", 1, 1, {{"STORE", "YARD", 0, 3}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_FLOAT_EQ(idle->arrival_scv, 1);
    EXPECT_FLOAT_EQ(idle->service_scv, 1);
    EXPECT_FLOAT_EQ(idle->queue_wait, 0);
    // A group without a queue: utilization and wait come from its repairs alone.
    EXPECT_NEAR(yard->util_total, 0.1f, 1e-7);
    EXPECT_NEAR(yard->queue_wait, 0.5f, 1e-6);
    EXPECT_NEAR(yard->service_scv, 0.09f, 1e-7);
}

TEST_F(PerformanceTest, ArrivalMatrixThatCannotBeHadIsRefused) {
    equipment("MILL", 1);
    line("GEAR", 0.1f, 1, {{"CUT", "MILL", 0, 1}});
    // No allocation of the matrix size succeeds: one retry after marking memory exhausted.
    int refusals = 0;
    Hooks.refuse_allocation = [&](std::size_t bytes) { return bytes >= 8 && ++refusals > 0; };
    EXPECT_EQ(compute_arrival_variability(), 0);
    EXPECT_EQ(messages_containing("INSUFFICIENT MEMORY: #(46a)"), 1);
    EXPECT_EQ(memory_guard.memory_state, kMemoryExhausted);

    // The first attempt fails, the retry succeeds.
    messages.clear();
    memory_guard.memory_state = kMemoryNormal;
    refusals = 0;
    Hooks.refuse_allocation = [&](std::size_t) { return ++refusals == 1; };
    EXPECT_EQ(compute_arrival_variability(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(memory_guard.memory_state, kMemoryExhausted);

    // A matrix beyond the memory the system reports is not taken: 392 groups need 616 KB.
    Hooks.refuse_allocation = nullptr;
    messages.clear();
    memory_guard.memory_state = kMemoryNormal;
    memory_guard.probe = [] { return 1LL << 19; };
    char name[kNameSize];
    for (int i = 0; i < 390; ++i) {
        std::snprintf(name, sizeof name, "E%d", i);
        add_equipment_group(name, "", kMarkBase, "");
    }
    EXPECT_EQ(compute_arrival_variability(), 0);
    EXPECT_EQ(messages_containing("INSUFFICIENT MEMORY: #(46a)"), 1);

    // Above the dense limit a system the iteration solves needs no dense matrix at all.
    messages.clear();
    memory_guard.memory_state = kMemoryNormal;
    for (int i = 390; i < 600; ++i) {
        std::snprintf(name, sizeof name, "E%d", i);
        add_equipment_group(name, "", kMarkBase, "");
    }
    EXPECT_EQ(compute_arrival_variability(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(find_equipment_group("E599")->arrival_scv, 1.0f);

    // After the last-chance save the guard refuses without a message.
    messages.clear();
    memory_guard.memory_state = kMemorySaved;
    EXPECT_EQ(compute_arrival_variability(), 0);
    EXPECT_TRUE(messages.empty());
}

// ---- utilization ----

TEST_F(PerformanceTest, UtilizationAtTheLimitIsNotOver) {
    Model.general.utilization_limit = 50;
    EquipmentGroup* e = equipment("MILL", 1);
    Part* p = line("GEAR", 1, 1, {{"CUT", "MILL", 0, 0.5f}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(e->util_total, 0.5f);
    EXPECT_EQ(Program.equipment_overutilized, 0);
    EXPECT_GT(p->flow_time, 0);

    row(p, "CUT")->equip_run_time = 0.5f + 1.0f / 1024;
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(Program.equipment_overutilized, 1);
    EXPECT_EQ(p->flow_time, 0);
    EXPECT_EQ(p->wip_pieces, 0);
    EXPECT_EQ(e->queue_wait, 0);
}

TEST_F(PerformanceTest, OverUtilizationWarningNamesTheResources) {
    struct Case {
        bool labor_over, equipment_over, forced;
        const char* text;
    } cases[] = {
        {true, false, false,
         "WARNING:\n Production cannot be achieved.\n LABOR resources are over-utilized. \n"
         " FLOW TIME and WIP cannot be calculated."},
        {false, true, false,
         "WARNING:\n Production cannot be achieved.\n EQUIPMENT resources are over-utilized. \n"
         " FLOW TIME and WIP cannot be calculated."},
        {true, true, true,
         "WARNING:\n Production cannot be achieved in BASECASE.\n LABOR and EQUIPMENT resources "
         "are over-utilized. \n FLOW TIME and WIP cannot be calculated. \n Proceeding to What-If."},
    };
    for (const Case& c : cases) {
        clear_model();
        messages.clear();
        zor::Run.base_run_forced = c.forced ? 1 : 0;
        labor("CREW", 1);
        equipment("MILL", 1, "CREW");
        line("GEAR", 1, 1,
             {{"CUT", "MILL", 0, c.equipment_over ? 0.99f : 0.5f, 0, c.labor_over ? 0.99f : 0.1f}});
        ASSERT_EQ(compute_performance(), 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], c.text);
    }
}

TEST_F(PerformanceTest, UnlimitedLaborIsOverOnlyThroughItsAbsence) {
    struct Case {
        float pct_unavailable;
        int over;
    } cases[] = {{95, 0}, {96, 1}};
    for (const Case& c : cases) {
        clear_model();
        LaborGroup* l = labor("POOL", -1);
        l->pct_unavailable = c.pct_unavailable;
        // A load far above one person's time does not make an unlimited group over.
        equipment("BENCH", -1, "POOL");
        line("KIT", 10, 1, {{"PACK", "BENCH", 0, 0, 0, 5}});
        ASSERT_EQ(compute_performance(), 1);
        EXPECT_EQ(Program.labor_overutilized, c.over) << c.pct_unavailable;
    }
}

TEST_F(PerformanceTest, PartWithoutDemandLoadsNothing) {
    EquipmentGroup* e = equipment("MILL", 1);
    Part* p = line("GEAR", 0, 1, {{"CUT", "MILL", 5, 1}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(p->production, 0);
    EXPECT_EQ(p->lot_rate, 0);
    EXPECT_EQ(e->util_total, 0);
    EXPECT_EQ(e->lot_visit_rate, 0);
}

TEST_F(PerformanceTest, AverageLotSizeScalesVisitsBelowOnePieceAndRunTimeAbove) {
    struct Case {
        float avg_lot, visit_rate, run_pct;
    } cases[] = {{0.5f, 0.05f, 5}, {1, 0.1f, 10}, {4, 0.1f, 40}};
    for (const Case& c : cases) {
        clear_model();
        EquipmentGroup* e = equipment("MILL", 1);
        Part* p = line("GEAR", 0.1f, 1, {{"CUT", "MILL", 0, 1}});
        row(p, "CUT")->avg_lot_size = c.avg_lot;
        ASSERT_EQ(compute_performance(), 1);
        EXPECT_NEAR(e->lot_visit_rate, c.visit_rate, 1e-7) << c.avg_lot;
        EXPECT_NEAR(row(p, "CUT")->equip_run_pct, c.run_pct, 1e-5) << c.avg_lot;
    }
}

TEST_F(PerformanceTest, TimeWithLaborWait) {
    struct Case {
        float labor, machine, mttr, unavailable, expected;
    } cases[] = {
        {3, 2, 0, 0, 2},    // labor longer than the machine counts up to the machine time
        {3, 0, 0, 0, 3},    // no machine time: the labor time
        {1, 2, 0, 0, 2},    // machine longer than labor
        {1, 2, 1, 0, 2.1f}, // repairs: 2 x MTTR / MTTF on top
        {1, 2, 0, 50, 3},   // absence: 1 unattended + 1 / (1 - 0.5)
    };
    for (const Case& c : cases) {
        clear_model();
        labor("CREW", 1)->pct_unavailable = c.unavailable;
        EquipmentGroup* e = equipment("MILL", 1, "CREW");
        e->mttf = 20;
        e->mttr = c.mttr;
        Part* p = line("GEAR", 0, 1, {{"CUT", "MILL"}});
        EXPECT_NEAR(time_with_labor_wait(p, row(p, "CUT"), c.labor, c.machine), c.expected, 1e-6)
            << c.labor << " " << c.machine;
    }
}

TEST_F(PerformanceTest, NegativeRepairTimeBecomesZero) {
    EquipmentGroup* e = equipment("MILL", 1);
    e->mttr = -3;
    line("GEAR", 0.1f, 1, {{"CUT", "MILL", 0, 1}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(e->mttr, 0);
}

TEST_F(PerformanceTest, TooSmallMttfOpensTheEquipmentListAndRestarts) {
    labor("CREW", 3);
    equipment("MILL", 1, "CREW");
    EquipmentGroup* bad = equipment("LATHE", 2, "CREW");
    bad->mttf = 0;
    line("GEAR", 0.1f, 1, {{"CUT", "MILL", 0, 1}, {"TURN", "LATHE", 0, 1}});
    int opened = 0;
    Callbacks.open_equipment_list = [&] {
        ++opened;
        bad->mttf = 100;
        return static_cast<int>(kRunRestart);
    };
    EXPECT_EQ(compute_performance(), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(messages_containing("ERROR: #(41) \n Mean Time To Failure \n for equipment LATHE"),
              1);
    // The machines the crew attends are counted once, not again for the groups before the fault.
    EXPECT_EQ(find_labor_group("CREW")->machines_attended, 3);

    bad->mttf = 1e-7f;
    Callbacks.open_equipment_list = [] { return static_cast<int>(kRunCancel); };
    EXPECT_EQ(compute_performance(), 0);
}

TEST_F(PerformanceTest, MoreThan32000EquipmentGroupsAreRefused) {
    char name[kNameSize];
    for (int i = 0; i < 32000; ++i) {
        std::snprintf(name, sizeof name, "E%d", i);
        ASSERT_NE(add_equipment_group(name, "", kMarkBase, ""), nullptr);
    }
    EXPECT_EQ(compute_performance(), 0);
    EXPECT_EQ(messages_containing("ERROR: #(7)\n Number of types of equipment is 32001 and exceeds "
                                  "limit of 32000"),
              1);
}

// Figures that would divide by zero are refused with a message, never carried into a result.
TEST_F(PerformanceTest, FiguresThatWouldDivideByZeroRefuseTheRun) {
    struct Case {
        const char* what;
        void (*spoil)();
        const char* message;
    } cases[] = {
        {"equipment overtime", [] { find_equipment_group("MILL")->pct_overtime = -100; },
         "Overtime of equipment MILL"},
        {"labor overtime", [] { find_labor_group("CREW")->pct_overtime = -100; },
         "Overtime of labor CREW"},
        {"labor always away", [] { find_labor_group("CREW")->pct_unavailable = 100; },
         "Labor CREW is unavailable"},
        {"lot size", [] { Model.parts->next->lot_size = 0; }, "Lot size of part GEAR"},
        {"time factors", [] { Model.general.MTOT2 = 0; }, "time conversion factors"},
    };
    for (const Case& c : cases) {
        clear_model();
        messages.clear();
        labor("CREW", 1);
        equipment("MILL", 1, "CREW");
        line("GEAR", 0.1f, 1, {{"CUT", "MILL", 1, 1, 1, 1}});
        c.spoil();
        EXPECT_EQ(compute_performance(), 0) << c.what;
        EXPECT_EQ(messages_containing(c.message), 1) << c.what;
        EXPECT_TRUE(all_results_finite()) << c.what;
    }
}

// ---- labor interference ----

TEST_F(PerformanceTest, LaborQueueFactor) {
    struct Case {
        float u, m, n, expected;
    } cases[] = {
        {0.5f, 1, 3, 1},                    // 0.5^(sqrt(4) - 1) / (1 x 0.5)
        {0.5f, 3, 3, 0},                    // a laborer per machine
        {0.5f, 4, 3, 0},  {0.5f, -1, 3, 0}, // unlimited labor
        {1e-7f, 1, 3, 0},                   // idle labor
        {0.5f, 1, -1, 1},                   // machines without a count still queue
    };
    for (const Case& c : cases)
        EXPECT_NEAR(labor_queue_factor(c.u, c.m, c.n), c.expected, 1e-6)
            << c.u << " " << c.m << " " << c.n;
}

TEST_F(PerformanceTest, LaborerForEveryMachineHasNoQueue) {
    LaborGroup* l = labor("CREW", 2);
    equipment("MILL", 2, "CREW");
    line("GEAR", 0.1f, 1, {{"CUT", "MILL", 0, 2, 0, 1}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(l->labor_wait_factor, 0);
    EXPECT_NEAR(l->equip_total, 0.1f, 1e-7); // the attended load: 0.1 lots x 1 labor time
    EXPECT_EQ(find_equipment_group("MILL")->util_labor_wait, 0);
}

// A shift with the plant's own time figures has exactly its number of people, also where
// N x LTOT1 x LTOT2 / (MTOT1 x MTOT2) rounds below N in single precision.
TEST_F(PerformanceTest, ShiftWithThePlantsFiguresHasExactlyItsPeople) {
    GeneralData& g = Model.general;
    g.MTOT1 = g.LTOT1 = 1.3f;
    g.MTOT2 = g.LTOT2 = 7.5f;
    volatile float m1 = g.MTOT1, m2 = g.MTOT2;
    ASSERT_NE(3 * m1 * m2 / (m1 * m2), 3.0f); // the rounding this guards against
    LaborGroup* l = labor("CREW", 3);
    equipment("MILL", 3, "CREW");
    line("GEAR", 1, 1, {{"CUT", "MILL", 0, 2, 0, 1}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(l->effective_laborers, 3.0f);
    EXPECT_EQ(l->labor_wait_factor, 0);
    EXPECT_EQ(find_equipment_group("MILL")->util_labor_wait, 0);
}

TEST_F(PerformanceTest, OneLaborerForThreeMachinesMakesThemWait) {
    LaborGroup* l = labor("CREW", 1);
    EquipmentGroup* e = equipment("MILL", 3, "CREW");
    Part* p = line("GEAR", 0.25f, 1, {{"CUT", "MILL", 0, 4, 0, 2}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_NEAR(l->util_total, 0.5f, 1e-6);
    EXPECT_GT(l->labor_wait_factor, 0);
    // The machines' wait for labor is part of their utilization.
    EXPECT_NEAR(e->util_labor_wait, l->labor_wait_factor * e->labor_attended_load / 3, 1e-6);
    EXPECT_NEAR(e->util_total, e->util_run + e->util_labor_wait, 1e-6);
    EXPECT_GT(row(p, "CUT")->wait_labor, 0);
    EXPECT_NEAR(l->equip_total, (l->labor_wait_factor + 1) * e->labor_attended_load, 1e-6);
    EXPECT_NEAR(l->equip_waiting, l->equip_total - l->equip_attended, 1e-6);
}

TEST_F(PerformanceTest, LaborQueueTermsTakeUtilizationAboveNinetyFivePercentAsNinetyFive) {
    auto wait_factor_at = [&](float util) {
        clear_model();
        LaborGroup* l = labor("CREW", 1);
        EquipmentGroup* a = equipment("A", 2, "CREW");
        EquipmentGroup* b = equipment("B", -1, "CREW");
        l->effective_laborers = 1;
        l->machines_attended = -1;
        l->util_total = util;
        l->mean_service_time = 1;
        l->service_cv = 0.3f;
        a->lot_visit_rate = b->lot_visit_rate = 0.2f;
        a->labor_attended_load = b->labor_attended_load = 0.3f;
        a->service_scv = 0.5f;
        labor_interference();
        // The machine group without a count gets no wait added.
        EXPECT_EQ(b->util_labor_wait, 0);
        return l->labor_wait_factor;
    };
    const float at95 = wait_factor_at(0.95f);
    EXPECT_GT(at95, 0);
    EXPECT_EQ(wait_factor_at(0.99f), at95);
    EXPECT_NE(wait_factor_at(0.9f), at95);
}

TEST_F(PerformanceTest, LaborAttendingNoMachineHasNoLaborStatus) {
    LaborGroup* l = labor("IDLE", 2);
    equipment("MILL", 1);
    line("GEAR", 0.1f, 1, {{"CUT", "MILL", 0, 1}});
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_EQ(l->equip_total, 0);
    EXPECT_EQ(l->equip_attended, 0);
    EXPECT_EQ(l->equip_waiting, 0);
    EXPECT_EQ(l->labor_wait_factor, 0);
}

// ---- flow stage ----

TEST_F(PerformanceTest, WholeLotMovesWaitOnlyForTheRestOfTheLot) {
    for (float transfer : {-1.0f, 5.0f}) {
        clear_model();
        equipment("MILL", 1);
        Part* p = line("GEAR", 0.02f, 5, {{"CUT", "MILL", 1, 2}});
        p->transfer_lot_size = transfer;
        ASSERT_EQ(compute_performance(), 1);
        EXPECT_EQ(p->gather_time, 0) << transfer;
        EXPECT_NEAR(row(p, "CUT")->wait_for_lot, 2 * 4, 1e-5) << transfer;
    }
}

// Lot 10 moved on in batches of 2 through one machine: the first batch leaves when the other 8
// pieces have run, so on average a piece waits half of that for its lot to be gathered.
TEST_F(PerformanceTest, TransferBatchesGatherAtStock) {
    Model.general.MTOT1 = 2;
    equipment("MILL", 1);
    Part* p = line("GEAR", 0.04f, 10, {{"CUT", "MILL", 0, 1}});
    p->transfer_lot_size = 2;
    ASSERT_EQ(compute_performance(), 1);
    const float gather = 0.5f * 0.8f * 1 * 10; // operation time units
    EXPECT_NEAR(p->gather_time, gather / 2, 1e-5);
    OpAssignment* cut = row(p, "CUT");
    EXPECT_NEAR(cut->wait_for_lot, 1 * (2 - 1) + gather, 1e-5); // fb 2: one more piece, + gathering
    EXPECT_NEAR(cut->run_time, 1, 1e-6);
}

TEST_F(PerformanceTest, FlowTimeSplitsIntoItsParts) {
    labor("CREW", 1);
    EquipmentGroup* e = equipment("MILL", 2, "CREW");
    e->mttf = 40;
    e->mttr = 2;
    Part* p = line("GEAR", 0.05f, 4,
                   {{"CUT", "MILL", 2, 1, 1, 0.5f}, {"DEBURR", "MILL", 0, 0.5f, 0, 0.5f}});
    p->transfer_lot_size = 2;
    ASSERT_EQ(compute_performance(), 1);
    float sum_flow = 0;
    for (OpAssignment* r = p->ops; r; r = r->next) {
        SCOPED_TRACE(r->name);
        EXPECT_GE(r->wait_labor, 0);
        EXPECT_NEAR(r->flow_time,
                    r->wait_labor + r->wait_equipment + r->setup_time + r->run_time +
                        r->wait_for_lot,
                    1e-5);
        sum_flow += r->flow_time;
    }
    EXPECT_NEAR(p->flow_time * Model.general.MTOT1, sum_flow + p->gather_time * Model.general.MTOT1,
                1e-5);
    EXPECT_EQ(messages_containing("#(71)"), 0);
}

// A row whose flow time falls short of its parts by more than MTOT1 / 1000 is reported once per
// row; any shortfall leaves a wait for labor of 0. Negative labor times with an absent crew make
// the lot hold the machine for less than its run time.
TEST_F(PerformanceTest, FlowTimeShortfallIsReportedPerRowAndClamped) {
    struct Case {
        float labor_run;
        int notices;
    } cases[] = {{-0.5f, 2}, {-1e-4f, 0}};
    for (const Case& c : cases) {
        clear_model();
        messages.clear();
        labor("CREW", 1)->pct_unavailable = 50;
        equipment("MILL", 1, "CREW");
        Part* p =
            line("GEAR", 0.01f, 1,
                 {{"CUT", "MILL", 0, 1, 0, c.labor_run}, {"TRIM", "MILL", 0, 1, 0, c.labor_run}});
        ASSERT_EQ(compute_performance(), 1);
        EXPECT_EQ(messages_containing("INTERNAL ERROR: #(71)\n Call Vortanex Systems, Inc at (555) "
                                      "555-0142\n Flow time details are questionable - \n "
                                      "Calculation will continue "),
                  c.notices)
            << c.labor_run;
        for (OpAssignment* r = p->ops; r; r = r->next)
            EXPECT_EQ(r->wait_labor, 0) << c.labor_run << " " << r->name;
    }
}

// Little's law holds for a part and for the machines it passes: WIP = throughput x flow time.
TEST_F(PerformanceTest, WorkInProcessFollowsLittlesLaw) {
    GeneralData& g = Model.general;
    g.MTOT1 = g.LTOT1 = 2;
    g.MTOT2 = g.LTOT2 = 3;
    equipment("MILL", 1);
    equipment("LATHE", 2);
    Part* p = line("GEAR", 1.2f, 4, {{"CUT", "MILL", 1, 0.2f}, {"TURN", "LATHE", 0.5f, 0.5f}});
    ASSERT_EQ(compute_performance(), 1);
    // Pieces per flow time unit x flow time units.
    const float throughput = p->production / g.MTOT2;
    EXPECT_NEAR(p->wip_pieces, throughput * p->flow_time, rel(p->wip_pieces));
    float group_wip =
        find_equipment_group("MILL")->wip_total + find_equipment_group("LATHE")->wip_total;
    EXPECT_NEAR(group_wip, p->wip_pieces, rel(p->wip_pieces));
    EquipmentGroup* mill = find_equipment_group("MILL");
    EXPECT_NEAR(mill->wip_in_process, mill->util_setup + mill->util_run, 1e-6);
    EXPECT_NEAR(mill->wip_waiting, mill->wip_total - mill->wip_in_process, 1e-6);
}

// Pieces put in at the dock = good production + scrap made on the way.
TEST_F(PerformanceTest, PiecesReleasedAreProductionPlusScrap) {
    equipment("MILL", 1);
    Part* p = line("GEAR", 9, 10, {{"CUT", "MILL", 0, 0.05f}});
    add_routing_step("CUT", "SCRAP", p, kMarkBase, "CUT");
    find_routing_step("CUT", "STOCK", p)->pct_following = 90;
    find_routing_step("CUT", "SCRAP", p)->pct_following = 10;
    p->scrap_ratio = 1.0f / 9;
    row(p, "CUT")->runs_per_100 = 10 * 100 / 9.0f;
    row(p, "STOCK")->avg_lot_size = 9;
    ASSERT_EQ(compute_performance(), 1);
    const float released = p->lot_rate * p->lot_size; // MTOT1 = MTOT2 = 1
    EXPECT_NEAR(released, p->production + p->scrap_in_production, 1e-5);
    EXPECT_NEAR(p->scrap_in_production, 1, 1e-5);
}

TEST_F(PerformanceTest, GatheringWalkEndsOnReworkLoopsAndReportsSinks) {
    equipment("MILL", 1);
    equipment("CHECK", 1);
    Part* p = line("GEAR", 0.02f, 10, {{"CUT", "MILL", 0, 1}, {"TEST", "CHECK", 0, 0.5f}});
    p->transfer_lot_size = 5;
    add_routing_step("TEST", "CUT", p, kMarkBase, "TEST"); // rework
    find_routing_step("TEST", "STOCK", p)->pct_following = 90;
    find_routing_step("TEST", "CUT", p)->pct_following = 10;
    // Half of each lot's run on CUT is still to come when its first batch leaves; the second pass
    // through CUT after rework is not walked again.
    EXPECT_NEAR(part_batch_wait_time(p), 0.5f * 1 * 10, 1e-5);
    for (OpAssignment* r = p->ops; r; r = r->next)
        EXPECT_EQ(r->mark, 0);
    EXPECT_TRUE(messages.empty());

    // An operation that sends its pieces nowhere.
    Part* q = line("PIN", 0.02f, 10, {{"CUT", "MILL", 0, 1}});
    q->transfer_lot_size = 5;
    for (RoutingStep* s = q->routing; s; s = s->next)
        if (std::strcmp(s->from->name, "CUT") == 0) s->mark = kMarkDeleted;
    part_batch_wait_time(q);
    EXPECT_EQ(
        messages_containing("INTERNAL ERROR: #(84)\n Part PIN and Operation CUT is a sink for "
                            "pieces."),
        1);
}

// Every operation on one of two machines, half the lots each; a lot that met the slow machine
// anywhere carries its longer wait to STOCK: 16 - 8 x 0.5^k. Forty operations make 2^40 paths.
TEST_F(PerformanceTest, GatheringWalkOverAlternativeEquipment) {
    equipment("FAST", 1);
    equipment("SLOW", 1);
    for (int k : {6, 40}) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, "P%d", k);
        Part* p = line(name, 0, 10, {});
        p->transfer_lot_size = 2;
        char from[kNameSize] = "DOCK";
        for (int i = 0; i < k; ++i) {
            char op[kNameSize];
            std::snprintf(op, sizeof op, "OP%d", i);
            OpAssignment* fast = add_operation_row(op, "FAST", p, kMarkBase, "");
            OpAssignment* slow = add_operation_row(op, "SLOW", p, kMarkBase, "");
            fast->pct_assigned = slow->pct_assigned = 50;
            fast->equip_run_time = 1;
            slow->equip_run_time = 2;
            find_routing_step(from, "STOCK", p)->to = fast;
            add_routing_step(op, "STOCK", p, kMarkBase, "");
            std::snprintf(from, sizeof from, "%s", op);
        }
        set_line_results(p);
        EXPECT_NEAR(part_batch_wait_time(p), 16 - 8 * std::ldexp(1.0f, -k), 1e-4) << k;
    }
}

// The walk as the rule states it, every simple path on its own, with the row marks as the
// on-path flags and the sums in double: what the remembered walks must agree with.
void plain_walk(Part* p, OpAssignment* r, float carried, double probability, double& sum,
                double& weight) {
    if (r->mark == 1) return;
    r->mark = 1;
    const RowTerms t = row_terms(p, r);
    const float setup = time_with_labor_wait(p, r, t.labor_setup, t.equip_setup);
    const float run = time_with_labor_wait(p, r, t.labor_run, t.equip_run);
    const float wait = std::max(carried - t.equipment->queue_wait - setup,
                                (1 - p->transfer_lot_size / p->lot_size) * run * t.lot);
    for_each_step_leaving(p, r, [&](RoutingStep* s) {
        if (is_stock(s->to)) {
            sum += wait * s->pct_following / 100 * probability;
            weight += s->pct_following / 100 * probability;
            return;
        }
        for_each_operation_row(s->to, [&](OpAssignment* next) {
            plain_walk(p, next, wait, probability * s->pct_following * next->pct_assigned / 10000,
                       sum, weight);
        });
    });
    r->mark = 0;
}

// Seeded routings of 4 to 9 operations, each on one to three machines with their own times and
// queue waits, with steps back (rework loops, nested and overlapping), steps ahead and scrap:
// the walk that remembers what lies below a row gives the sums of every simple path.
TEST_F(PerformanceTest, GatheringWalkAgreesWithEveryPathWalkedOnItsOwn) {
    const char* machines[] = {"M0", "M1", "M2", "M3", "M4"};
    for (int i = 0; i < 5; ++i)
        equipment(machines[i], 1)->queue_wait = 0.3f * static_cast<float>(i);
    unsigned state = 12345;
    auto next = [&](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    for (int k = 0; k < 300; ++k) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, "R%d", k);
        Part* p = new_part(name);
        p->lot_size = static_cast<float>(4 + next(20));
        p->transfer_lot_size = static_cast<float>(1 + next(3));
        const int operations = 4 + static_cast<int>(next(6));
        std::vector<std::string> ops;
        for (int i = 0; i < operations; ++i) {
            ops.push_back("OP" + std::to_string(i));
            const int rows = next(3) == 0 ? 1 + static_cast<int>(next(3)) : 1;
            for (int m = 0; m < rows; ++m) {
                OpAssignment* r =
                    add_operation_row(ops.back().c_str(), machines[next(5)], p, kMarkBase, "");
                r->pct_assigned = rows == 1 ? 100 : m == 0 ? 60 : 40.0f / (rows - 1);
                r->equip_setup_time = 0.1f * static_cast<float>(next(10));
                r->equip_run_time = 0.01f * static_cast<float>(1 + next(50));
            }
        }
        add_routing_step("DOCK", ops[0].c_str(), p, kMarkBase, "");
        for (int i = 0; i < operations; ++i) {
            const char* from = ops[static_cast<std::size_t>(i)].c_str();
            const bool last = i + 1 == operations;
            const std::string ahead = last ? "STOCK" : ops[static_cast<std::size_t>(i) + 1];
            float share = 100;
            auto branch = [&](const std::string& to, float pct) {
                add_routing_step(from, to.c_str(), p, kMarkBase, "")->pct_following = pct;
                share -= pct;
            };
            if (i > 0 && next(2) == 0) branch(ops[next(static_cast<unsigned>(i))], 15);
            if (i + 2 < operations && next(3) == 0)
                branch(ops[static_cast<std::size_t>(i) + 2], 20);
            if (next(4) == 0) branch("SCRAP", 5);
            branch(ahead, share);
        }
        set_line_results(p);
        for (OpAssignment* r = p->ops; r; r = r->next)
            r->visits_per_lot = r->visits_per_piece = 1;

        double sum = 0, weight = 0;
        plain_walk(p, p->ops, 0, 1, sum, weight);
        const double expected = weight > 1e-6 ? sum / weight : 0;
        EXPECT_NEAR(part_batch_wait_time(p), expected, 1e-4 * std::max(1.0, expected)) << name;
        EXPECT_FALSE(Performance.walk_cut) << name;
    }
    EXPECT_TRUE(messages.empty());
}

// Every operation on two machines, each of the first `looped` sending a tenth of its pieces back
// two operations: the simple paths through the two rows of each operation multiply without end.
// The operations after them are on no loop.
Part* explosive_routing(const char* name, int operations, int looped) {
    Part* p = new_part(name);
    p->lot_size = 10;
    p->transfer_lot_size = 2;
    char from[kNameSize] = "DOCK";
    for (int i = 0; i < operations; ++i) {
        char op[kNameSize];
        std::snprintf(op, sizeof op, "OP%d", i);
        for (const char* machine : {"FAST", "SLOW"}) {
            OpAssignment* r = add_operation_row(op, machine, p, kMarkBase, "");
            r->pct_assigned = 50;
            r->equip_run_time = machine[0] == 'F' ? 1 : 2;
            r->visits_per_lot = r->visits_per_piece = 1;
            r->avg_lot_size = 10;
            r->runs_per_100 = 100;
        }
        const bool back = i > 1 && i < looped;
        add_routing_step(from, op, p, kMarkBase, "")->pct_following = back ? 90 : 100;
        if (back) {
            char back[kNameSize];
            std::snprintf(back, sizeof back, "OP%d", i - 2);
            add_routing_step(from, back, p, kMarkBase, "")->pct_following = 10;
        }
        std::snprintf(from, sizeof from, "%s", op);
    }
    add_routing_step(from, "STOCK", p, kMarkBase, "");
    return p;
}

TEST_F(PerformanceTest, GatheringWalkThatReachesItsBudgetSaysSoAndCompletes) {
    equipment("FAST", 1);
    equipment("SLOW", 1);
    struct BudgetCase {
        const char* what;
        long long rows;
        std::size_t memo;
    };
    const BudgetCase cases[] = {
        {"rows walked", 20000, kWalkMemoBudget},
        {"remembered walks", kWalkRowBudget, 2},
    };
    int k = 0;
    for (const BudgetCase& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        Performance.walk_row_budget = c.rows;
        Performance.walk_memo_budget = c.memo;
        char name[kNameSize];
        std::snprintf(name, sizeof name, "LONG%d", k++);
        Part* p = explosive_routing(name, 16, 12);
        const float wait = part_batch_wait_time(p);
        EXPECT_TRUE(std::isfinite(wait));
        EXPECT_GT(wait, 0);
        EXPECT_TRUE(Performance.walk_cut);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], std::string("INTERNAL ERROR: #(71)\n Call Vortanex Systems, Inc at "
                                           "(555) 555-0142\n Part ") +
                                   name +
                                   " \n Flow time details are questionable - \n Calculation "
                                   "will continue ");
        for (OpAssignment* r = p->ops; r; r = r->next)
            EXPECT_EQ(r->mark, 0);
        EXPECT_LE(Performance.walk_rows, c.rows + 1);
    }

    // Below the budget the walk is exact and says nothing.
    messages.clear();
    Performance = PerformanceState{};
    Part* short_one = explosive_routing("SHORT", 6, 4);
    EXPECT_GT(part_batch_wait_time(short_one), 0);
    EXPECT_FALSE(Performance.walk_cut);
    EXPECT_TRUE(messages.empty());
}

// A line whose every operation runs on two machines with set-up times that add up differently
// on every path: the waits carried down the line are all distinct, so the walks remembered below
// its rows double with every operation.
[[maybe_unused]] Part* line_of_distinct_waits(const char* name, int operations) {
    Part* p = new_part(name);
    p->lot_size = 10;
    p->transfer_lot_size = 2;
    OpAssignment* big = add_operation_row("BIG", "FAST", p, kMarkBase, "");
    big->equip_run_time = 1;
    add_routing_step("DOCK", "BIG", p, kMarkBase, "");
    char from[kNameSize] = "BIG";
    for (int i = 0; i < operations; ++i) {
        char op[kNameSize];
        std::snprintf(op, sizeof op, "OP%d", i);
        for (const char* machine : {"FAST", "SLOW"}) {
            OpAssignment* r = add_operation_row(op, machine, p, kMarkBase, "");
            r->pct_assigned = 50;
            r->equip_run_time = 0.001f;
            r->equip_setup_time = 0.01f / static_cast<float>(machine[0] == 'F' ? 3 + i : 7 + 2 * i);
        }
        add_routing_step(from, op, p, kMarkBase, "");
        std::snprintf(from, sizeof from, "%s", op);
    }
    add_routing_step(from, "STOCK", p, kMarkBase, "");
    for (OpAssignment* r = p->ops; r; r = r->next) {
        r->visits_per_lot = r->visits_per_piece = 1;
        r->avg_lot_size = 10;
        r->runs_per_100 = 100;
    }
    return p;
}

// Under an address-space limit the walk's memory runs out or its budget is reached first; either
// way the walk ends with the notice and a finite wait, never with the program's end.
TEST_F(PerformanceTest, GatheringWalkUnderAnAddressSpaceLimitEndsInTheNotice) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves far more address space than the limit leaves";
#else
    equipment("FAST", 1);
    equipment("SLOW", 1);
    Part* p = line_of_distinct_waits("WIDE", 60);
    GTEST_FLAG_SET(death_test_style, "fast");
    auto walk_within_limit = [&] {
        long pages = 0;
        if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
            std::fclose(f);
        }
        const rlim_t in_use = static_cast<rlim_t>(pages) * static_cast<rlim_t>(getpagesize());
        const rlimit limit{in_use + (24u << 20), in_use + (24u << 20)};
        setrlimit(RLIMIT_AS, &limit);
        const float wait = part_batch_wait_time(p);
        const bool noticed =
            messages_containing("Part WIDE \n Flow time details are questionable") == 1;
        std::_Exit(noticed && std::isfinite(wait) && wait > 0 ? 0 : 1);
    };
    EXPECT_EXIT(walk_within_limit(), ::testing::ExitedWithCode(0), "");
#endif
}

// ---- component requirements ----

class ComponentRequirementsTest : public PerformanceTest {
  protected:
    static Part* part(const char* name, float demand = 0, float scrap_ratio = 0) {
        Part* p = line(name, demand, 1, {});
        p->scrap_ratio = scrap_ratio;
        return p;
    }
    static void uses(Part* assembly, Part* component, float units) {
        add_component(component->name, assembly, kMarkBase, "")->units_per_assembly = units;
    }
};

TEST_F(ComponentRequirementsTest, RequirementsAndScrapCarryDownTheLevels) {
    Part* x = part("X", 10, 0.1f);
    Part* a = part("A", 0, 0.2f);
    Part* b = part("B");
    uses(x, a, 2);
    uses(a, b, 3);
    component_requirements();
    EXPECT_NEAR(a->used_in_assembly, 20, 1e-5);
    EXPECT_NEAR(a->scrap_in_assembly, 2, 1e-5);
    EXPECT_NEAR(b->used_in_assembly, 60, 1e-4);
    EXPECT_NEAR(b->scrap_in_assembly, 3 * (2 + (20 + 2) * 0.2f), 1e-4);
    EXPECT_EQ(x->used_in_assembly, 0);
}

TEST_F(ComponentRequirementsTest, ComponentOfTwoAssembliesGetsBoth) {
    Part* x = part("X", 10);
    Part* y = part("Y", 4);
    Part* bolt = part("BOLT", 1);
    uses(x, bolt, 4);
    uses(y, bolt, 2);
    component_requirements();
    EXPECT_FLOAT_EQ(bolt->used_in_assembly, 48);
    EXPECT_FLOAT_EQ(bolt->scrap_in_assembly, 0);

    // A second call starts from zero.
    component_requirements();
    EXPECT_FLOAT_EQ(bolt->used_in_assembly, 48);
}

// Forty levels of two parts, each using both parts of the level below: 2^40 paths from the top,
// carried down in one pass over the bill of materials.
TEST_F(ComponentRequirementsTest, SharedSubassembliesCostTimeLinearInTheBill) {
    constexpr int kLevels = 40;
    std::vector<Part*> level[kLevels + 1];
    level[0].push_back(part("TOP", 1));
    char name[kNameSize];
    for (int i = 1; i <= kLevels; ++i) {
        for (int k = 0; k < 2; ++k) {
            std::snprintf(name, sizeof name, "L%d%c", i, 'A' + k);
            level[i].push_back(part(name));
        }
        for (Part* assembly : level[i - 1])
            for (Part* component : level[i])
                uses(assembly, component, 1);
    }
    component_requirements();
    for (int i = 1; i <= kLevels; ++i)
        for (Part* p : level[i])
            EXPECT_EQ(p->used_in_assembly, std::ldexp(1.0f, i - 1)) << p->name;
}

TEST_F(ComponentRequirementsTest, CyclicBillOfMaterialsEnds) {
    Part* x = part("X", 10);
    Part* a = part("A");
    Part* b = part("B");
    Part* c = part("C");
    uses(x, a, 1);
    uses(a, b, 1);
    uses(b, a, 1);
    uses(x, c, 2);
    component_requirements();
    add_component_requirement("A", 1, 0);
    EXPECT_FLOAT_EQ(c->used_in_assembly, 20); // off the cycle, carried as usual
}

TEST_F(ComponentRequirementsTest, AddingARequirementCarriesItDown) {
    Part* a = part("A", 0, 0.5f);
    Part* b = part("B");
    uses(a, b, 2);
    add_component_requirement("A", 4, 1);
    EXPECT_FLOAT_EQ(a->used_in_assembly, 4);
    EXPECT_FLOAT_EQ(a->scrap_in_assembly, 1);
    EXPECT_FLOAT_EQ(b->used_in_assembly, 8);
    EXPECT_FLOAT_EQ(b->scrap_in_assembly, 2 * (1 + 5 * 0.5f));
    add_component_requirement("NOBODY", 4, 1); // no such part: nothing happens
    EXPECT_FLOAT_EQ(a->used_in_assembly, 4);
}

// Requirements feed the production of the components in the pass.
TEST_F(ComponentRequirementsTest, ProductionIncludesAssemblyUse) {
    Part* x = part("X", 10);
    Part* a = part("A", 5);
    uses(x, a, 3);
    component_requirements();
    ASSERT_EQ(compute_performance(), 1);
    EXPECT_FLOAT_EQ(a->production, 35);
    EXPECT_FLOAT_EQ(a->end_use, 5);
}

} // namespace
} // namespace zor::test
