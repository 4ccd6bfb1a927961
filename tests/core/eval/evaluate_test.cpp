/*
 * Runs evaluate_model and the checks it is built from on small models, and compares results,
 * messages and callbacks with expected values. The fixture supplies a fresh model and two logs:
 * one takes messages and answers dialogs, the other notes what the run asks of the shell through
 * Callbacks. A test builds its parts, often spoils a value, runs, and then reads Model, Program,
 * Run and the logs. Screen callbacks mend a fault while the run is still in progress, and their
 * return value decides whether it goes on. All this state is global, so loops over several models
 * begin each round with fresh_model.
 */
#include "core/eval/evaluate.h"

#include "core/eval/routing.h"
#include "core/eval_model_builder.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;

// The notice is compared as a whole, so the padding, the line breaks and the blank after ACHIEVED
// are part of what is expected.
constexpr char kCompleted[] =
    "          ZOR EVALUATION IS COMPLETED\n             PRODUCTION WAS ACHIEVED \n\n  Please "
    "use REPORTS and GRAPHS Menus to \n  examine the manufacturing system performance";

// What the shell was asked to do during a run.
struct ShellLog {
    std::vector<std::string> events;
    // Stays 0 when a run was cancelled or stopped, which is how the tests see that nothing was
    // marked current.
    int recalc_cleared = 0;
    // Kept in call order, so a test can compare the whole list or look at the last entry. The
    // tests expect menu state 12 after a good run, 1 when only equipment is over its limit and 0
    // when labor is over as well.
    std::vector<int> menu_states, graphs;
    std::vector<std::string> notices;

    // The lambdas keep the address of this log, so it must stay alive and in place for as long as
    // the callbacks can be called.
    void install() {
        Callbacks.clear_recalc_needed = [this] { ++recalc_cleared; };
        Callbacks.set_main_menu_state = [this](int s) { menu_states.push_back(s); };
        Callbacks.show_utilization_graph = [this](int s) { graphs.push_back(s); };
        // The text is copied into a string here, so the log does not depend on the caller's
        // buffer.
        Callbacks.show_completion_notice = [this](const char* t) { notices.emplace_back(t); };
        Callbacks.repaint_screen = [this] { events.push_back("repaint"); };
    }
};

// Base of all the tests here. A test that needs a screen sets the open_ callback itself; with none
// set, the run takes a fault in the data as cancelled or stops the pass.
class Evaluate : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_model();
        log.install();
        shell.install();
    }

    // One labor group L1 attending machine M1; part P (demand 10, lot 5) DOCK -> A -> STOCK on
    // M1 with 0.05 per piece, so M1 is half busy.
    Part* line_model() {
        // The group and the machine come before the part, because the operation refers to M1 by
        // name and M1 to L1.
        labor("L1");
        equipment("M1", "L1");
        Part* p = part("P", 10, 5);
        // The four times are equipment set-up, equipment run, labor set-up and labor run. Labor
        // and equipment run times are equal here, so the ratio is 1 and one worker is just enough.
        op(p, "A", "M1", 100, {0, 0.05f, 0, 0.05f});
        step(p, "DOCK", "A");
        step(p, "A", "STOCK");
        return p;
    }

    // Holds after a run that stored its results as the base case. It must not be used after a
    // what-if run, which changes the current values and leaves the base ones.
    void expect_base_equals_current() {
        for (Part* p = Model.parts->next; p; p = p->next) {
            EXPECT_FLOAT_EQ(p->base[0], p->production) << p->name;
            // The walk starts at the fourth row: the first three stand in every part before the
            // operations a test adds. A part with fewer rows would make this chain follow a null
            // pointer.
            for (OpAssignment* r = p->ops->next->next->next; r; r = r->next)
                EXPECT_FLOAT_EQ(r->base[0], r->visits_per_lot) << p->name << " " << r->name;
        }
        // As with the parts, the list's first element is a head and is passed over. Index 4 of an
        // equipment group's base block is the copy of util_total.
        for (EquipmentGroup* e = Model.equipment_groups->next; e; e = e->next)
            EXPECT_FLOAT_EQ(e->base[4], e->util_total) << e->name;
        EXPECT_FLOAT_EQ(Model.base_totals.total_production, Model.totals.total_production);
    }

    // Collects the message texts and the dialogs. A test that expects questions puts the replies
    // into log.answers beforehand, in the order in which they will be asked.
    MessageLog log;
    ShellLog shell;
};

// With model_state 0 the run ends before it begins: one message, and run_in_progress is still 0.
TEST_F(Evaluate, NoModelOnlyShowsTheNotice) {
    Program.model_state = 0;
    evaluate_model();
    EXPECT_EQ(log.messages, std::vector<std::string>{"No Model has been loaded yet"});
    EXPECT_EQ(shell.recalc_cleared, 0);
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

TEST_F(Evaluate, ModelWithoutPartsOnlyShowsTheNotice) {
    // Any value other than 0 would do: the check below shows that evaluate_model puts the mode
    // back to 0 even when there is nothing to calculate.
    Program.display_mode = 3;
    evaluate_model();
    EXPECT_EQ(log.messages, std::vector<std::string>{
                                "Cannot Calculate anything.\n No Parts have been added yet."});
    EXPECT_EQ(Program.display_mode, 0);
    EXPECT_EQ(shell.recalc_cleared, 0);
    EXPECT_TRUE(shell.menu_states.empty());
}

TEST_F(Evaluate, CompletedRun) {
    Part* p = line_model();
    evaluate_model();
    EXPECT_TRUE(log.messages.empty()) << log.all();
    EXPECT_EQ(shell.notices, std::vector<std::string>{kCompleted});
    EXPECT_EQ(shell.recalc_cleared, 1);
    EXPECT_EQ(Program.results_calculated, 1);
    EXPECT_EQ(shell.menu_states, std::vector<int>{12});
    EXPECT_TRUE(shell.graphs.empty());
    EXPECT_EQ(Program.run.run_in_progress, 0);
    // Solving the routing clears the flag, so a part left at 1 would mean that its visits were not
    // worked out in this run.
    EXPECT_EQ(p->needs_solve, 0);

    // Utilizations in percent: 2 lots of 5 pieces x 0.05 per time unit.
    EquipmentGroup* m1 = find_equipment_group("M1");
    EXPECT_NEAR(m1->util_run, 50, 1e-3);
    EXPECT_NEAR(m1->util_total, 50, 1e-3);
    EXPECT_NEAR(find_labor_group("L1")->util_total, 50, 1e-3);
    EXPECT_FLOAT_EQ(Model.totals.total_production, 10);
    // P is a component of nothing, so all 10 pieces made are shipped. With a single part the
    // average flow time is simply that part's own.
    EXPECT_FLOAT_EQ(Model.totals.total_shipped, 10);
    EXPECT_FLOAT_EQ(Model.totals.total_scrap, 0);
    EXPECT_NEAR(Model.totals.avg_flow_time, p->flow_time, 1e-5);
    EXPECT_GT(p->flow_time, 0);
    expect_base_equals_current();
}

// The model totals over an assembly and its component, which scraps a tenth of its pieces.
TEST_F(Evaluate, ModelTotalsSumThePartsAndWeighFlowTimeByProduction) {
    equipment("M1");
    equipment("M2");
    Part* x = part("X", 10, 5);
    op(x, "ASSY", "M1", 100, {0, 0.01f, 0, 0});
    step(x, "DOCK", "ASSY");
    step(x, "ASSY", "STOCK");
    Part* a = part("A", 4, 8);
    op(a, "CUT", "M2", 100, {0.05f, 0.01f, 0, 0});
    step(a, "DOCK", "CUT");
    step(a, "CUT", "STOCK", 90);
    step(a, "CUT", "SCRAP", 10);
    // Two A go into each X. The 10 X therefore use 20 A, and with A's own demand of 4 the
    // production of A is 24 good pieces. A tenth of the pieces started is scrapped, so 24 / 0.9 =
    // 26.67 are started and 2.67, which is 24 / 9, are lost.
    component(x, "A", 2);
    evaluate_model();
    ASSERT_EQ(shell.notices.size(), 1u) << log.all();
    EXPECT_FLOAT_EQ(a->used_in_assembly, 20);
    EXPECT_FLOAT_EQ(a->production, 24);
    EXPECT_NEAR(a->scrap_in_production, 24.0 / 9, 1e-5);
    const ModelTotals& t = Model.totals;
    // Production counts the components too, 10 + 24 = 34, while shipped counts what leaves the
    // plant, 10 + 4 = 14.
    EXPECT_FLOAT_EQ(t.total_production, 34);
    EXPECT_FLOAT_EQ(t.total_shipped, 14);
    EXPECT_NEAR(t.total_scrap, 24.0 / 9, 1e-5);
    EXPECT_NEAR(t.total_wip, x->wip_pieces + a->wip_pieces, 1e-6);
    EXPECT_GT(x->flow_time, 0);
    EXPECT_GT(a->flow_time, 0);
    // The weights are the production figures, so A counts 24 parts in 34 and X 10. A plain mean of
    // the two flow times would fail here.
    EXPECT_NEAR(t.avg_flow_time, (10 * x->flow_time + 24 * a->flow_time) / 34, 1e-6);
    // Both totals are read as five floats in a row from total_production on. The members compared
    // must stay next to each other; one put in between would change what the loop covers.
    const float* base = &Model.base_totals.total_production;
    const float* current = &t.total_production;
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(base[i], current[i]) << i;
}

TEST_F(Evaluate, PercentConversionAndIdleParts) {
    line_model();
    // A group of -1 has no queue. It has no labor either, and its one user has no demand, so
    // set-up, run and labor wait must all come out as 0.
    EquipmentGroup* free_machine = equipment("FREE", " ", -1);
    free_machine->mttf = 100;
    free_machine->mttr = 5;
    Part* idle = part("IDLE", 0, 5);
    op(idle, "X", "FREE", 100, {0, 1, 0, 0});
    step(idle, "DOCK", "X");
    step(idle, "X", "STOCK");
    evaluate_model();
    EXPECT_FLOAT_EQ(free_machine->util_setup, 0);
    EXPECT_FLOAT_EQ(free_machine->util_run, 0);
    EXPECT_FLOAT_EQ(free_machine->util_labor_wait, 0);
    // Down time is mttr / mttf in percent, 5 / 100 = 5, and not 5 / 105 = 4.76. It stands although
    // the machine has no work, so it makes up the whole of util_total.
    EXPECT_NEAR(free_machine->util_down, 5, 1e-4);
    EXPECT_NEAR(free_machine->util_total, 5, 1e-4);
    EXPECT_FLOAT_EQ(idle->flow_time, 0);
}

// ---------------------------------------------------------------------------------------------
// Faults found by the checks: the message, the screen opened at the fault, and the run mended
// (Restart Run) or cancelled.

struct FaultCase {
    // The message number in the form "#(74)". The test's name is cut out of it, so the two digits
    // must stay at the third and fourth characters and differ from case to case.
    const char* what;
    std::function<void(Part*)> spoil; // applied to the line model's part P
    // Called from inside the routing screen callback. It must leave the part so that the repeated
    // check passes, or the fault would be reported a second time.
    std::function<void(Part*)> mend;
    // Looked for within the logged messages and expected once. The column and the operation below
    // are what Run must hold when the screen opens, so that it can go to the faulty field.
    const char* message;
    int error_column;
    const char* error_operation;
};

// Makes DOCK -> A -> B -> STOCK out of the line model. The step from A is redirected, not added
// to, so the percentages out of A still sum to 100 and the case brings in no second fault.
void second_operation(Part* p) {
    op(p, "B", "M1");
    find_routing_step("A", "STOCK", p)->to = find_operation_row("B", p);
    step(p, "B", "STOCK");
}

// Each entry breaks one rule of the line model. Where spoil redirects a step, as in #(77) and
// #(69), mend has to look it up by its new destination. For #(70) the labor time of 0.2 against
// 0.05 on the machine gives the ratio 4.0, with one worker available. For #(42) the head of the
// equipment list stands for no equipment.
const FaultCase kRoutingFaults[] = {
    {"#(74)", [](Part* p) { find_routing_step("DOCK", "A", p)->pct_following = 90; },
     [](Part* p) { find_routing_step("DOCK", "A", p)->pct_following = 100; },
     "ERROR: #(74) \n For part P % of pieces Routed out of DOCK does not equal  100.0% ", 4,
     "DOCK"},
    {"#(75)",
     [](Part* p) {
         second_operation(p);
         find_operation_row("A", p)->pct_assigned = 50;
     },
     [](Part* p) { find_operation_row("A", p)->pct_assigned = 100; },
     "ERROR: #(75) \n For part P Total Proportion \n Assigned to Operation A is not equal to "
     "100.0% ",
     3, "A"},
    {"#(76)",
     [](Part* p) {
         second_operation(p);
         find_routing_step("A", "B", p)->pct_following = 80;
     },
     [](Part* p) { find_routing_step("A", "B", p)->pct_following = 100; },
     "ERROR: #(76) \n For part P % of pieces routed \n out of Operation A does not equal  100.0% ",
     4, "A"},
    {"#(77)",
     [](Part* p) { find_routing_step("A", "STOCK", p)->to = find_operation_row("SCRAP", p); },
     [](Part* p) { find_routing_step("A", "SCRAP", p)->to = find_operation_row("STOCK", p); },
     "ERROR: #(77) \n FOR PART P All pieces go to SCRAP from \n operation A", 4, "A"},
    {"#(69)",
     [](Part* p) {
         // Pieces now go round from A to B and back and do not reach STOCK. All percentages still
         // sum to 100, so the percentage checks pass and the fault shows when the routing is
         // solved.
         second_operation(p);
         find_routing_step("B", "STOCK", p)->to = find_operation_row("A", p);
     },
     [](Part* p) { find_routing_step("B", "A", p)->to = find_operation_row("STOCK", p); },
     "ERROR: #(69) \n Routing cannot be solved for Part P. \n CHECK IF THERE IS A PATH FROM EVERY "
     "OPERATION TO 'STOCK'.",
     4, "DOCK"},
    {"#(70)", [](Part* p) { find_operation_row("A", p)->labor_run_time = 0.2f; },
     [](Part* p) { find_operation_row("A", p)->labor_run_time = 0.05f; },
     "ERROR: #(70) \n For Part P Operation A \n the ratio of labor (L1) to equipment (M1)\n is    "
     "4.0 for run time. \n This exceeds the available labor: 1",
     3, "A"},
    {"#(42)", [](Part* p) { find_operation_row("A", p)->equipment = Model.equipment_groups; },
     [](Part* p) { find_operation_row("A", p)->equipment = find_equipment_group("M1"); },
     "ERROR: #(42) \n No Equipment assigned for \n Part P Operation A", 3, "A"},
};

// Every fault in the table goes through both TEST_P bodies below, once mended and once cancelled.
class EvaluateFaults : public Evaluate, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(EvaluateFaults, MendedDataRepeatTheStep) {
    const FaultCase& c = GetParam();
    Part* p = line_model();
    c.spoil(p);
    log.answers = {kCheckIgnore, kCheckIgnore}; // the time warnings are not what is tested here
    std::vector<std::string> screens;
    // Stands for the user at the routing screen: it notes where the screen was opened, mends the
    // data and asks for a restart. The locals are captured by reference, which holds because
    // evaluate_model is called within this same test.
    Callbacks.open_routing_screen = [&](Part* screen_part) {
        EXPECT_EQ(screen_part, p);
        EXPECT_EQ(Program.run.run_in_progress, 1);
        // Read before the mend, while Run still points at the fault.
        screens.push_back(std::to_string(zor::Run.error_column) + " " + zor::Run.error_operation);
        c.mend(p);
        // The routing data has just changed, so the part is marked as still to be solved.
        p->needs_solve = 1;
        return kRunRestart;
    };
    int trees = 0;
    // The comma expression counts the call and then returns kRunCancel. A tree opened by mistake
    // would end the run, and the completion notice would be missing as well.
    Callbacks.open_ibom_tree = [&] { return ++trees, kRunCancel; };
    evaluate_model();
    EXPECT_EQ(screens,
              std::vector<std::string>{std::to_string(c.error_column) + " " + c.error_operation});
    EXPECT_EQ(log.count_containing(c.message), 1) << log.all();
    EXPECT_EQ(shell.notices, std::vector<std::string>{kCompleted}) << log.all();
    EXPECT_EQ(shell.recalc_cleared, 1);
    EXPECT_EQ(trees, 0);
    // The mended routing sends each piece through A once, whichever fault was put in.
    EXPECT_NEAR(find_operation_row("A", p)->visits_per_lot, 1, 1e-5);
}

TEST_P(EvaluateFaults, CancelRunLeavesTheRecalcIndicator) {
    const FaultCase& c = GetParam();
    // Built before line_model so that OK stands ahead of P in the list and is already solved when
    // P fails.
    Part* ok = part("OK", 4, 2); // solved before P fails: its results stay
    op(ok, "X", " ");            // no equipment would fail; give it some
    Part* p = line_model();
    // M1 exists from line_model on, so the equipment of X cannot be filled in any earlier.
    find_operation_row("X", ok)->equipment = find_equipment_group("M1");
    step(ok, "DOCK", "X");
    step(ok, "X", "STOCK");
    c.spoil(p);
    log.answers = {kCheckIgnore, kCheckIgnore};
    int screens = 0;
    Callbacks.open_routing_screen = [&](Part*) { return ++screens, kRunCancel; };
    // Set to 0 here so that the check below can tell whether the cancelled run set it.
    Program.results_calculated = 0;
    evaluate_model();
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(Program.run.run_status, kRunCancel);
    EXPECT_EQ(Program.run.run_in_progress, 0);
    EXPECT_EQ(shell.recalc_cleared, 0);
    EXPECT_EQ(Program.results_calculated, 0);
    EXPECT_TRUE(shell.notices.empty());
    EXPECT_TRUE(shell.menu_states.empty());
    EXPECT_EQ(ok->needs_solve, 0);
    EXPECT_NEAR(find_operation_row("X", ok)->visits_per_lot, 1, 1e-6);
    // The base copies follow the current values even though the run was cancelled. That takes in
    // the visits just solved for OK.
    expect_base_equals_current();
}

INSTANTIATE_TEST_SUITE_P(Checks, EvaluateFaults, ::testing::ValuesIn(kRoutingFaults),
                         [](const auto& info) {
                             // "#(74)" gives "Fault74". GoogleTest takes letters, digits and
                             // underscores in these names, so the sign and the brackets have to
                             // go.
                             std::string n = info.param.what;
                             return "Fault" + n.substr(2, 2);
                         });

TEST_F(Evaluate, LaborRatioOfExactlyTheGroupSizePasses) {
    struct Case {
        int labor_count;
        float labor_run, equip_run;
        bool fails;
    };
    // The limit is the group size itself: 2 / 1 passes with two workers and 2.5 / 1 fails. A group
    // of -1 passes even at a ratio of 50. With an equipment time of 0 there is no ratio to form,
    // so labor time 5 passes too.
    const Case cases[] = {{1, 1, 1, false},
                          {2, 2, 1, false},
                          {2, 2.5f, 1, true},
                          {-1, 50, 1, false},
                          {1, 5, 0, false}};
    for (const Case& c : cases) {
        fresh_model();
        MessageLog ratio;
        ratio.answers = {kCheckIgnore, kCheckIgnore};
        labor("L1", c.labor_count);
        equipment("M1", "L1");
        Part* p = part("P", 1, 1);
        op(p, "A", "M1", 100, {0, c.equip_run, 0, c.labor_run});
        step(p, "DOCK", "A");
        step(p, "A", "STOCK");
        // The check is called directly and not through evaluate_model, so the test sets the mode
        // itself. A ratio that is too high then leaves kRunRestart in run_status, and one that
        // passes leaves 0.
        zor::Run.routing_check_mode = kRoutingScreenCheck;
        check_labor_equipment_ratio(p);
        EXPECT_EQ(Program.run.run_status, c.fails ? kRunRestart : 0) << c.labor_run;
        EXPECT_EQ(ratio.has("#(70)"), c.fails) << c.labor_run << ratio.all();
    }
}

TEST_F(Evaluate, SetupRatioIsNamedWhenOnlyTheSetUpFails) {
    labor("L1", 1);
    equipment("M1", "L1");
    Part* p = part("P", 1, 1);
    // Set-up needs 3 of labor to 1 of equipment, which is too much for one worker. Run needs 1 to
    // 1 and passes, so the message has to name the set-up time.
    op(p, "A", "M1", 100, {1, 1, 3, 1});
    step(p, "DOCK", "A");
    step(p, "A", "STOCK");
    zor::Run.routing_check_mode = kRoutingScreenCheck;
    check_labor_equipment_ratio(p);
    EXPECT_TRUE(log.has("is    3.0 for setup time."));
}

TEST_F(Evaluate, TransferBatchFaultOpensThePartList) {
    Part* p = line_model();
    // One more than the lot size of 5. The callback puts it back to 5, which shows that a transfer
    // batch as large as the lot is accepted.
    p->transfer_lot_size = 6;
    int lists = 0;
    Callbacks.open_part_list = [&] {
        ++lists;
        p->transfer_lot_size = 5;
        return kRunRestart;
    };
    evaluate_model();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(log.count_containing("ERROR: #(56)"), 1);
    EXPECT_EQ(shell.notices.size(), 1u) << log.all();
}

// ---------------------------------------------------------------------------------------------
// The bill of materials

// X has component A; A and B are components of each other.
void cyclic_bom() {
    equipment("M1");
    // All three parts get a complete routing, so a whole run passes the routing step and comes to
    // the cycle check. They must exist before the component calls below look them up by name.
    for (const char* name : {"X", "A", "B"}) {
        Part* p = part(name, 1, 1);
        op(p, "OP", "M1", 100, {0, 0.01f, 0, 0});
        step(p, "DOCK", "OP");
        step(p, "OP", "STOCK");
    }
    component(named_part("X"), "A", 1);
    component(named_part("A"), "B", 1);
    component(named_part("B"), "A", 1);
}

TEST_F(Evaluate, CycleIsReportedAndMendedInTheTree) {
    cyclic_bom();
    std::vector<std::string> order;
    Callbacks.open_ibom_tree = [&] {
        order.push_back("tree");
        // The run has already set its status to restart when it opens the tree; returning
        // kRunRestart then lets it check the bill again.
        EXPECT_EQ(Program.run.run_status, kRunRestart);
        Part* b = named_part("B");
        // B's one component row is A, so deleting it breaks the cycle and leaves X -> A -> B.
        b->components->mark = kMarkDeleted;
        purge_components(b, kPurgeCommit);
        return kRunRestart;
    };
    evaluate_model();
    EXPECT_EQ(order, std::vector<std::string>{"tree"});
    EXPECT_EQ(log.messages, std::vector<std::string>{"ERROR: #(51) \n PART A is a component of B "
                                                     "\n which is eventually a conponent of A"});
    EXPECT_EQ(shell.notices.size(), 1u);
    // X needs 1 A, and A has a demand of 1 of its own, so 2 A are made and each takes 1 B.
    EXPECT_FLOAT_EQ(named_part("B")->used_in_assembly, 2); // for X through A, and for A
}

TEST_F(Evaluate, CycleCancelledEndsTheRun) {
    cyclic_bom();
    Program.results_calculated = 0;
    evaluate_model(); // no tree: Cancel Run
    EXPECT_EQ(Program.run.run_status, kRunCancel);
    EXPECT_EQ(shell.recalc_cleared, 0);
    EXPECT_EQ(log.count_containing("#(51)"), 1);
    EXPECT_TRUE(shell.notices.empty());
}

// The first argument names the assembly, the second is the part looked for beneath it. X holds B
// by way of A, so the answer is 1. A does not hold X, and the search must still end although A and
// B lead to each other. B holds itself through A, and a name no part has gives 0.
TEST_F(Evaluate, PartContainsPartEndsOnCyclicBills) {
    cyclic_bom();
    Part* x = named_part("X");
    Part* b = named_part("B");
    EXPECT_EQ(part_contains_part("X", b), 1);
    EXPECT_EQ(part_contains_part("A", x), 0); // the A-B cycle does not keep it from ending
    EXPECT_EQ(part_contains_part("B", b), 1);
    EXPECT_EQ(part_contains_part("NOPE", x), 0);
    Program.run.run_status = 0;
    check_ibom_cycles(); // no tree: cancelled, but it ends
    EXPECT_EQ(Program.run.run_status, kRunCancel);
}

// Seeded random bills, some rows and parts deleted: the cycle reported is the first assembly in
// list order with a component that contains it, as a search from every component finds it.
TEST_F(Evaluate, CycleReportedIsTheFirstTheBillHolds) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        fresh_model();
        log.install();
        log.messages.clear();
        std::mt19937 random(seed);
        // Between 2 and 10 parts, and below from 0 up to one less than twice as many rows. Small
        // bills with many rows make cycles, repeated rows and parts that contain themselves
        // likely.
        const int parts = 2 + static_cast<int>(random() % 9);
        std::vector<std::string> names;
        for (int i = 0; i < parts; ++i) {
            names.push_back("P" + std::to_string(i));
            part(names.back().c_str(), 1, 1);
        }
        const int rows = static_cast<int>(random() % (2 * parts));
        for (int i = 0; i < rows; ++i) {
            Component* c = component(named_part(names[random() % names.size()].c_str()),
                                     names[random() % names.size()].c_str(), 1);
            if (random() % 6 == 0) c->mark = kMarkDeleted;
        }
        if (random() % 4 == 0)
            named_part(names[random() % names.size()].c_str())->mark = kMarkDeleted;

        // Worked out from the model as built and not from the seed, so the comparison holds
        // whatever bill the random draws give.
        std::string expected;
        for (Part* p = Model.parts; p && expected.empty(); p = p->next) {
            if (!is_live_mark(p->mark)) continue;
            for (Component* c = p->components; c && expected.empty(); c = c->next) {
                // A deleted row, or a row whose part is deleted, does not count as a link, so a
                // cycle that closes through one must not be reported.
                if (!is_live_mark(c->mark) || !c->part || !is_live_mark(c->part->mark)) continue;
                // p has this component, so if the component's part contains p in turn, the two
                // close a cycle. The loops stop at the first such pair, in list order.
                if (part_contains_part(c->part->name, p))
                    expected = std::string("ERROR: #(51) \n PART ") + p->name +
                               " is a component of " + c->part->name +
                               " \n which is eventually a conponent of " + p->name;
            }
        }
        // Set beforehand so that an untouched status can be told from one the check has written:
        // without a cycle it must still be 42 afterwards.
        Program.run.run_status = 42;
        check_ibom_cycles(); // no tree: the first report cancels
        if (expected.empty()) {
            EXPECT_TRUE(log.messages.empty());
            EXPECT_EQ(Program.run.run_status, 42);
        } else {
            EXPECT_EQ(log.messages, std::vector<std::string>{expected});
        }
    }
}

TEST_F(Evaluate, AcyclicBillLeavesTheStatusAlone) {
    equipment("M1");
    part("X", 1, 1);
    part("A", 1, 1);
    part("B", 1, 1);
    component(named_part("X"), "A", 2);
    component(named_part("X"), "B", 1);
    // B now hangs under X directly and under A. A search that took any part met twice for a cycle
    // would report this bill.
    component(named_part("A"), "B", 3); // B reached twice, no cycle
    Program.run.run_status = 42;
    check_ibom_cycles();
    EXPECT_EQ(Program.run.run_status, 42);
    EXPECT_TRUE(log.messages.empty());
}

// A restart in the routing screen repeats the routing step only; the cycle step comes after.
TEST_F(Evaluate, RoutingRestartComesBeforeTheCycleStep) {
    cyclic_bom();
    Part* a = named_part("A");
    // Half of A's pieces have no way out of DOCK, so the routing check fails first, with the cycle
    // between A and B still in the bill.
    find_routing_step("DOCK", "OP", a)->pct_following = 50;
    std::vector<std::string> order;
    Callbacks.open_routing_screen = [&](Part* p) {
        order.push_back(std::string("routing ") + p->name);
        find_routing_step("DOCK", "OP", p)->pct_following = 100;
        return kRunRestart;
    };
    Callbacks.open_ibom_tree = [&] { return order.push_back("tree"), kRunCancel; };
    evaluate_model();
    // One entry for each screen: the mended routing is not complained of again, and the cycle
    // turns up after it. The tree's kRunCancel then ends the run.
    EXPECT_EQ(order, (std::vector<std::string>{"routing A", "tree"}));
}

// ---------------------------------------------------------------------------------------------
// Operation-time warnings

struct AnswerCase {
    const char* what;
    // Taken one for each dialog, in order. A list may hold more answers than are used: the suspend
    // case asks once for each part.
    std::vector<int> answers;
    int dialogs_first_part;  // two rows, each with equipment time 0 and labor time > 0
    int dialogs_second_part; // the same again
    int state_after;
};

TEST_F(Evaluate, OperationTimeAnswers) {
    // Continue asks for every row, 2 and 2. Suspend asks at the first row, skips the second and is
    // back to continue for the next part, 1 and 1. Ignore asks once, stays in force for the second
    // part and is still set afterwards, 1 and 0.
    const AnswerCase cases[] = {
        {"continue",
         {kCheckContinue, kCheckContinue, kCheckContinue, kCheckContinue},
         2,
         2,
         kCheckContinue},
        {"suspend silences the rest of the part",
         {kCheckSuspend, kCheckSuspend},
         1,
         1,
         kCheckContinue},
        {"ignore silences until the model is cleared", {kCheckIgnore}, 1, 0, kCheckIgnore},
    };
    for (const AnswerCase& c : cases) {
        fresh_model();
        MessageLog dialogs;
        dialogs.answers = c.answers;
        equipment("M1");
        Part* parts[2];
        for (int i = 0; i < 2; ++i) {
            parts[i] = part(i ? "P2" : "P1", 1, 1);
            // Row A has labor in its run time and row B in its set-up time, both against an
            // equipment time of 0, so either kind must raise the question.
            op(parts[i], "A", "M1", 100, {0, 0, 0, 1});
            op(parts[i], "B", "M1", 100, {0, 0, 1, 0});
            // A part without any routing step is passed over by the check, so one step is needed
            // for the dialogs to come up at all.
            step(parts[i], "DOCK", "A");
        }
        zor::Run.labor_over_equipment_state = kCheckIgnore; // only #(80) asks here
        check_operation_times(parts[0]);
        EXPECT_EQ(static_cast<int>(dialogs.dialogs.size()), c.dialogs_first_part) << c.what;
        check_operation_times(parts[1]);
        EXPECT_EQ(static_cast<int>(dialogs.dialogs.size()),
                  c.dialogs_first_part + c.dialogs_second_part)
            << c.what;
        EXPECT_EQ(zor::Run.zero_equipment_time_state, c.state_after) << c.what;
        EXPECT_EQ(zor::Run.labor_over_equipment_state, kCheckIgnore) << c.what;
        // Clearing the model is what ends an Ignore: both states must be back at kCheckContinue,
        // whatever the answers were.
        clear_model();
        EXPECT_EQ(zor::Run.zero_equipment_time_state, kCheckContinue);
        EXPECT_EQ(zor::Run.labor_over_equipment_state, kCheckContinue);
    }
}

TEST_F(Evaluate, LaborLongerThanEquipmentHasItsOwnAnswer) {
    equipment("M1");
    Part* p = part("P", 1, 1);
    op(p, "A", "M1", 100, {0, 1, 0, 2}); // #(83) only
    op(p, "B", "M1", 100, {0, 0, 0, 1}); // #(80) and #(83)
    step(p, "DOCK", "A");
    // The order shows that #(80) goes over the whole part before #(83) begins. Suspending #(83) at
    // A silences it for B, so two dialogs come up and not three. The suspended state falls back to
    // continue at the end of the part, while the ignored one stays.
    log.answers = {kCheckIgnore, kCheckSuspend}; // #(80) on B, then #(83) on A
    check_operation_times(p);
    EXPECT_EQ(log.dialogs.size(), 2u);
    EXPECT_EQ(zor::Run.zero_equipment_time_state, kCheckIgnore);
    EXPECT_EQ(zor::Run.labor_over_equipment_state, kCheckContinue);
    // A call without a part examines nothing and sets the states back to kCheckContinue, so the
    // Ignore given above is gone.
    check_operation_times(nullptr);
    EXPECT_EQ(zor::Run.zero_equipment_time_state, kCheckContinue);
}

TEST_F(Evaluate, PartsWithoutStepsAreNotExamined) {
    equipment("M1");
    Part* p = part("P", 1, 1);
    // Labor time against no equipment time would raise both warnings if the part had a routing
    // step.
    op(p, "A", "M1", 100, {0, 0, 0, 1});
    check_operation_times(p);
    EXPECT_TRUE(log.dialogs.empty());
}

TEST_F(Evaluate, TheDialogShowsItsButtonsAndAnswers) {
    // With the answer hook in place the dialog would be answered from the log. Without it the real
    // dialog is drawn and reads the keys.
    message_hooks.answer = nullptr;
    struct Case {
        std::vector<int> keys;
        int expected;
    };
    // Continue is the first button and has the focus, so Enter takes it at once. Each Right moves
    // one button on, and Esc counts as Continue.
    const Case cases[] = {{{kit::key::enter}, kCheckContinue},
                          {{kit::key::esc}, kCheckContinue},
                          {{kit::key::right, kit::key::enter}, kCheckSuspend},
                          {{kit::key::right, kit::key::right, kit::key::enter}, kCheckIgnore}};
    for (const Case& c : cases) {
        kit::HeadlessDisplay display;
        // The keys are queued before the dialog opens, so it finds its input waiting.
        for (int k : c.keys)
            display.key(k);
        ASSERT_TRUE(kit::open_display(display));
        EXPECT_EQ(ask_continue_suspend_ignore(" Labor Time > Equipment Time ",
                                              "WARNING: #(83)\n For Part P, and Operation A \n "
                                              "Equipment Time is less than Labor Time"),
                  c.expected);
        // The display is a local of this round, so it is closed before it goes out of scope and
        // the next one is opened.
        kit::close_display();
    }
    kit::HeadlessDisplay display;
    std::string shown;
    // Takes the screen's text from within the display's input script, while the dialog is still
    // up.
    display.then([&] { shown = kit::screen_text(); });
    ASSERT_TRUE(kit::open_display(display));
    ask_continue_suspend_ignore(" Labor Time > Equipment Time ", "WARNING: #(83)\n Equipment");
    kit::close_display();
    for (const char* text :
         {" Labor Time > Equipment Time ", "WARNING: #(83)", " Do you wish ZOR ",
          " to IGNORE further occurences for this session?", "<Continue>", "<Suspend>", "<Ignore>"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
}

// ---------------------------------------------------------------------------------------------
// What-if cases and the base-case copies

// Every row's base block holds its sixteen results after a complete run, after one that ends
// over the utilization limit, and after a second run on changed data.
TEST_F(Evaluate, RowBaseBlocksHoldEveryResultOfTheRun) {
    auto expect_row_bases = [](const char* what) {
        for (Part* p = Model.parts->next; p; p = p->next)
            for (OpAssignment* r = p->ops->next->next->next; r; r = r->next) {
                // The order must match that of the base block, entry by entry; flow_time, for one,
                // is entry 9, which the restore test also reads. A new result has to be added in
                // both places and to the count of 16.
                const float results[16] = {
                    r->visits_per_lot, r->avg_lot_size,    r->runs_per_100,  r->visits_per_piece,
                    r->wip_pieces,     r->equip_setup_pct, r->equip_run_pct, r->labor_setup_pct,
                    r->labor_run_pct,  r->flow_time,       r->wait_labor,    r->wait_equipment,
                    r->setup_time,     r->run_time,        r->wait_for_lot,  r->setups};
                // Compared exactly and not within a tolerance, because the base block is a copy
                // and not a second calculation.
                for (int i = 0; i < 16; ++i)
                    EXPECT_EQ(r->base[i], results[i]) << what << " " << r->name << " " << i;
            }
    };
    Part* p = line_model();
    p->transfer_lot_size = 1;
    evaluate_model();
    ASSERT_EQ(Program.results_calculated, 1);
    // Guards against an empty comparison: if the run had left everything at 0, the base blocks
    // would match without showing anything.
    EXPECT_GT(find_operation_row("A", p)->flow_time, 0);
    expect_row_bases("complete");
    p->demand = 20;
    evaluate_model();
    expect_row_bases("again");
    p->demand = 1000; // M1 far over its limit
    evaluate_model();
    ASSERT_EQ(Program.equipment_overutilized, 1);
    expect_row_bases("over the limit");
}

TEST_F(Evaluate, WhatIfRunKeepsTheBaseCopies) {
    Part* p = line_model();
    evaluate_model();
    const float base_production = p->base[0];
    // From here on the run may change the current results but not the base ones. At 15 pieces M1
    // is 15 x 0.05 = 75 percent busy, so the second run completes and shows its notice as well.
    Program.whatif_mode = 1;
    p->demand = 15;
    evaluate_model();
    EXPECT_EQ(Program.whatif_results_valid, 1);
    EXPECT_FLOAT_EQ(p->production, 15);
    EXPECT_FLOAT_EQ(p->base[0], base_production);
    EXPECT_FLOAT_EQ(Model.base_totals.total_production, 10);
    EXPECT_EQ(shell.notices.size(), 2u);
}

TEST_F(Evaluate, ForcedBaseRunStoresTheBaseAndEndsQuietly) {
    Part* p = line_model();
    Program.whatif_mode = 1;
    // Overrides what-if mode for the base copies: the run stores them, and leaves out the notice,
    // the menu change and the graph. It still marks the results as current.
    zor::Run.base_run_forced = 1;
    evaluate_model();
    EXPECT_FLOAT_EQ(p->base[0], 10);
    EXPECT_FLOAT_EQ(Model.base_totals.total_production, 10);
    EXPECT_TRUE(shell.notices.empty());
    EXPECT_TRUE(shell.menu_states.empty());
    EXPECT_TRUE(shell.graphs.empty());
    EXPECT_EQ(shell.recalc_cleared, 1);
}

TEST_F(Evaluate, OverUtilizedPlantOpensTheGraph) {
    Part* p = line_model();
    p->demand = 40; // M1 twice over
    evaluate_model();
    EXPECT_TRUE(log.has("WARNING:\n Production cannot be achieved.\n")) << log.all();
    EXPECT_EQ(shell.menu_states, std::vector<int>{0}); // L1 is over as well
    EXPECT_EQ(shell.graphs, std::vector<int>{0});
    EXPECT_TRUE(shell.notices.empty());
    EXPECT_EQ(shell.recalc_cleared, 1);
    // No flow time is given for production that cannot be achieved, while the utilization is still
    // reported: 40 x 0.05 = 2 machines' worth of work on one, or 200 percent.
    EXPECT_FLOAT_EQ(p->flow_time, 0);
    EXPECT_NEAR(find_equipment_group("M1")->util_total, 200, 1e-2);
}

TEST_F(Evaluate, RestoreBaseCaseResults) {
    Part* p = line_model();
    evaluate_model();
    const float flow = p->flow_time;
    EquipmentGroup* m1 = find_equipment_group("M1");
    LaborGroup* l1 = find_labor_group("L1");
    // The current values are spoiled on purpose, so that a value left at 99 shows that the restore
    // missed it.
    p->flow_time = 99;
    find_operation_row("A", p)->flow_time = 99;
    Model.totals.total_wip = 99;
    l1->pct_unavailable = 7;
    // Differs from the 7 above, so the check below would see it if the restore copied this entry
    // into pct_unavailable.
    l1->base[2] = 3;
    restore_base_case_results();
    EXPECT_FLOAT_EQ(p->flow_time, flow);
    EXPECT_FLOAT_EQ(find_operation_row("A", p)->flow_time, find_operation_row("A", p)->base[9]);
    EXPECT_FLOAT_EQ(Model.totals.total_wip, Model.base_totals.total_wip);
    EXPECT_FLOAT_EQ(l1->pct_unavailable, 7); // not taken back
    EXPECT_EQ(shell.menu_states.back(), 12);

    // The base block is what gets restored, so the change is made there. The restore must judge
    // the limits anew from the restored utilization, flag equipment alone, and open no graph.
    m1->base[4] = 96; // over the 95 % limit
    restore_base_case_results();
    EXPECT_EQ(Program.equipment_overutilized, 1);
    EXPECT_EQ(Program.labor_overutilized, 0);
    EXPECT_EQ(shell.menu_states.back(), 1);
    EXPECT_TRUE(shell.graphs.empty());
    m1->number_in_group = -1; // a group without a queue is never over
    restore_base_case_results();
    EXPECT_EQ(Program.equipment_overutilized, 0);
}

TEST_F(Evaluate, MttfFaultMendedOrStopped) {
    line_model();
    EquipmentGroup* m1 = find_equipment_group("M1");
    m1->mttf = 0;
    int lists = 0;
    Callbacks.open_equipment_list = [&] {
        // The list is opened once: the mttf of 100 set here is enough for the pass to go on and
        // complete.
        ++lists;
        m1->mttf = 100;
        return kRunRestart;
    };
    evaluate_model();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(shell.notices.size(), 1u) << log.all();

    // Without a screen the pass stops: nothing marked current, no base copy.
    m1->mttf = 0;
    Callbacks.open_equipment_list = nullptr;
    // A utilization cannot be -1, so a base copy made by the stopped pass would replace it and
    // show.
    m1->base[4] = -1;
    evaluate_model();
    // The 1 comes from the first, mended run; the stopped one must add nothing, and the same goes
    // for the notice counted below.
    EXPECT_EQ(shell.recalc_cleared, 1);
    EXPECT_FLOAT_EQ(m1->base[4], -1);
    EXPECT_EQ(Program.run.run_in_progress, 0);
    EXPECT_EQ(shell.notices.size(), 1u);
}

// A pass stopped half way has overwritten the previous run's results: they are no longer offered.
TEST_F(Evaluate, StoppedPassWithdrawsTheResults) {
    line_model();
    evaluate_model();
    ASSERT_EQ(Program.results_calculated, 1);
    EquipmentGroup* m1 = find_equipment_group("M1");
    // The data fault comes after a good run, so results_calculated has to go from 1 back to 0 and
    // not merely stay unset.
    m1->mttf = 0;
    Callbacks.open_equipment_list = nullptr; // no screen: the pass stops
    evaluate_model();
    EXPECT_EQ(Program.results_calculated, 0);
    EXPECT_EQ(Program.run.run_in_progress, 0);
}

// Results that are negative where they cannot be (or no numbers: batch_unusable_results_fail)
// stop the run like the pass's own faults: no success, nothing marked current, and the base
// blocks as the last good run left them.
TEST_F(Evaluate, UnusableResultsStopTheRun) {
    struct Case {
        const char* what;
        std::function<void(Part*)> data;
        const char* shown;
    };
    const Case cases[] = {
        // the pass's own fault, in the middle of the pass
        {"production beyond float32", [](Part* p) { p->demand = p->demand_factor = 1e30f; },
         "#(48)"},
        {"negative demand", [](Part* p) { p->demand = -400; }, "is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_model();
        log.install();
        shell.install();
        Part* p = line_model();
        evaluate_model();
        ASSERT_EQ(Program.results_calculated, 1);
        // The fourth row is operation A. Its base block is copied by value here, because the
        // second run works on the same row.
        std::vector<float> bases(std::begin(p->ops->next->next->next->base),
                                 std::end(p->ops->next->next->next->base));
        const float part_base = p->base[0];
        // Drops what the good run logged, so the counts below belong to the faulty run alone.
        shell.notices.clear();
        log.messages.clear();

        c.data(p);
        evaluate_model();
        // One message for each fault: the pass and the check of the results afterwards must not
        // both report it.
        ASSERT_EQ(log.messages.size(), 1u) << log.all();
        EXPECT_NE(log.messages[0].find(c.shown), std::string::npos) << log.messages[0];
        EXPECT_TRUE(shell.notices.empty());
        EXPECT_EQ(Program.results_calculated, 0);
        EXPECT_EQ(Program.run.run_in_progress, 0);
        EXPECT_EQ(std::vector<float>(std::begin(p->ops->next->next->next->base),
                                     std::end(p->ops->next->next->next->base)),
                  bases);
        EXPECT_FLOAT_EQ(p->base[0], part_base);
    }
}

// The mended MTTF is taken up by the pass itself: the run does not repeat the whole pass, so its
// notices show once.
TEST_F(Evaluate, MendedMttfRunsThePassOnce) {
    Part* p = line_model();
    // M1 gets 40 x 0.05 = 2 machines' worth of work, so each whole pass would show the warning
    // once. Counting the warnings therefore counts the passes.
    p->demand = 40; // over-utilized: the pass ends with its warning
    EquipmentGroup* m1 = find_equipment_group("M1");
    m1->mttf = 0;
    Callbacks.open_equipment_list = [&] {
        m1->mttf = 100;
        return kRunRestart;
    };
    evaluate_model();
    EXPECT_EQ(log.count_containing("ERROR: #(41)"), 1) << log.all();
    EXPECT_EQ(log.count_containing("WARNING:\n Production cannot be achieved."), 1) << log.all();
    // The kRunRestart that the list returned has been used up within the pass; left standing, it
    // would call for another run.
    EXPECT_EQ(Program.run.run_status, 0);
    EXPECT_EQ(shell.recalc_cleared, 1);
}

// 200 one-machine cells whose parts are reworked nineteen times in twenty: every pivot of the
// arrival system is well away from zero, but their product is not a single-precision number.
TEST_F(Evaluate, TwoHundredReworkCellsSolve) {
    for (int i = 0; i < 200; ++i) {
        char name[kNameSize];
        std::snprintf(name, sizeof name, "M%03d", i);
        equipment(name);
        char part_name[kNameSize];
        std::snprintf(part_name, sizeof part_name, "P%03d", i);
        Part* p = part(part_name, 1, 1);
        op(p, "A", name, 100, {0, 0.01f, 0, 0});
        step(p, "DOCK", "A");
        // The step from A to itself is the rework. With 5 percent leaving at each visit, a lot
        // comes to A 1 / 0.05 = 20 times, and the machine is busy 20 x 0.01 = 20 percent, well
        // under its limit.
        step(p, "A", "A", 95);
        step(p, "A", "STOCK", 5);
    }
    evaluate_model();
    EXPECT_FALSE(log.has("#(48)")) << log.all();
    EXPECT_EQ(shell.notices.size(), 1u) << log.all();
    for (EquipmentGroup* e = Model.equipment_groups->next; e; e = e->next) {
        // An overflow in the solve would reach these two values as an infinity or as no number,
        // even if no message came.
        ASSERT_TRUE(std::isfinite(e->arrival_scv)) << e->name;
        ASSERT_TRUE(std::isfinite(e->queue_wait)) << e->name;
    }
    EXPECT_NEAR(find_operation_row("A", named_part("P000"))->visits_per_lot, 20, 1e-3);
}

} // namespace
} // namespace zor
