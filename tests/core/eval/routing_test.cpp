/*
 * Checks solve_linear_system directly and then solve_part_routing and
 * check_batches_and_solve_routings on small models built with part(), op() and step(). The routing
 * tests share global state: the model, Program.run, zor::Run and the Callbacks, which is why each
 * starts from the fixture's fresh model and why check modes, run flags and screen callbacks are
 * set before the call under test. Results are read back from the operation rows and the part,
 * while faults are judged by the logged message, the run status and the error position. Expected
 * numbers are either small enough to work out by hand or computed separately in double precision.
 */
#include "core/eval/routing.h"

#include "core/eval/evaluate.h"
#include "core/eval_model_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;

// ---------------------------------------------------------------------------------------------
// The solver

struct SolverCase {
    // One call of the solver with its outcome. The last column of each row holds the right-hand
    // side on entry and, after kSolved, that row's unknown.
    const char* what;
    int n;
    std::vector<float> matrix; // row-major n x (n + 1)
    int expected;
    // Read only when expected is kSolved, so the failing cases leave it empty.
    std::vector<float> solution;
};

// The row exchange case has 0 in the first pivot place: y = 2 and x = 3 come out only if the rows
// are swapped. In the overflow case x would be 1e30 / 1e-30 = 1e60, beyond the range of float, so
// it counts as singular although its pivot is not zero. The short matrix has 5 values where n = 2
// needs 2 * 3 = 6.
TEST(SolveLinearSystem, Cases) {
    const SolverCase cases[] = {
        {"one equation", 1, {2, 4}, kSolved, {2}},
        {"needs a row exchange", 2, {0, 1, 2, 1, 0, 3}, kSolved, {3, 2}},
        {"three equations", 3, {2, 1, -1, 8, -3, -1, 2, -11, -2, 1, 2, -3}, kSolved, {2, 3, -1}},
        {"dependent rows", 2, {1, 2, 3, 2, 4, 6}, kSingular, {}},
        {"all zero", 2, {0, 0, 0, 0, 0, 0}, kSingular, {}},
        {"solution overflows", 1, {1e-30f, 1e30f}, kSingular, {}},
        {"no equation", 0, {1}, kBadSize, {}},
        {"negative size", -1, {1, 2}, kBadSize, {}},
        {"matrix too short", 2, {1, 0, 1, 0, 1}, kBadSize, {}},
    };
    for (const SolverCase& c : cases) {
        // The solver writes its answer into the matrix it is given, so it works on a copy of the
        // constant case.
        std::vector<float> m = c.matrix;
        EXPECT_EQ(solve_linear_system(c.n, m), c.expected) << c.what;
        if (c.expected != kSolved) continue;
        // Unknown i is at i * (n + 1) + n, the end of row i; for n = 2 these are the elements 2
        // and 5.
        for (int i = 0; i < c.n; ++i)
            EXPECT_NEAR(m[static_cast<std::size_t>(i * (c.n + 1) + c.n)],
                        c.solution[static_cast<std::size_t>(i)], 1e-5)
                << c.what;
    }
}

// The first column holds -2 and 2, a tie in magnitude, and the upper row 0 must win. The equations
// -2x + y = 0 and 2x + y = 4 give x = 1 and y = 2.
TEST(SolveLinearSystem, EqualMagnitudesTakeTheUpperRowAsPivot) {
    std::vector<float> m = {-2, 1, 0, 2, 1, 4};
    // Filled with -1, which is no row index, so that a pivot entry the solver left unwritten
    // cannot pass for row 0.
    std::vector<int> pivots(3, -1);
    ASSERT_EQ(solve_linear_system(2, m, pivots), kSolved);
    EXPECT_EQ(pivots[0], 0);
    EXPECT_NEAR(m[2], 1, 1e-6);
    EXPECT_NEAR(m[5], 2, 1e-6);
}

// 200 equations whose pivots are all about 0.3: the product of the pivots is far below the
// smallest single-precision number, yet the system is well conditioned.
TEST(SolveLinearSystem, LargeSystemOfSmallPivotsSolves) {
    const int n = 200;
    std::mt19937 random(7);
    // The 199 other entries of a row add up to at most 0.199 in magnitude, less than the 0.3 on
    // the diagonal. The matrix is therefore strictly diagonally dominant and cannot be singular,
    // whatever numbers are drawn.
    std::uniform_real_distribution<double> small(-1e-3, 1e-3);
    std::vector<double> a(static_cast<std::size_t>(n * n));
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // The known solution runs through 1 to 7 and repeats, so neighbouring unknowns differ and
        // a mix-up of rows shows.
        x[static_cast<std::size_t>(i)] = 1.0 + i % 7;
        for (int j = 0; j < n; ++j)
            a[static_cast<std::size_t>(i * n + j)] = (i == j ? 0.3 : small(random));
    }
    std::vector<float> m(static_cast<std::size_t>(n * (n + 1)));
    for (int i = 0; i < n; ++i) {
        // The right-hand side is summed in double from the chosen solution and rounded to float
        // only once, which keeps the error of the test data far below the 1e-3 allowed in the
        // comparison.
        double b = 0;
        for (int j = 0; j < n; ++j) {
            b += a[static_cast<std::size_t>(i * n + j)] * x[static_cast<std::size_t>(j)];
            m[static_cast<std::size_t>(i * (n + 1) + j)] =
                static_cast<float>(a[static_cast<std::size_t>(i * n + j)]);
        }
        m[static_cast<std::size_t>(i * (n + 1) + n)] = static_cast<float>(b);
    }
    ASSERT_EQ(solve_linear_system(n, m), kSolved);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(m[static_cast<std::size_t>(i * (n + 1) + n)], x[static_cast<std::size_t>(i)],
                    1e-3)
            << i;
}

// ---------------------------------------------------------------------------------------------
// One part's routing

class Routing : public ::testing::Test {
  protected:
    // Runs before each test of the fixture. M1 and M2 are the equipment names that the op() calls
    // in the tests refer to.
    void SetUp() override {
        fresh_model();
        log.install();
        equipment("M1");
        equipment("M2");
    }
    MessageLog log;
};

// Compares the four routing results of one operation row. The ASSERT on a missing row leaves only
// this function, before the pointer is used; the calling test goes on.
void expect_row(OpAssignment* r, float visits, float lot, float runs, float per_piece) {
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->visits_per_lot, visits, 1e-4) << r->name;
    EXPECT_NEAR(r->avg_lot_size, lot, 1e-3) << r->name;
    EXPECT_NEAR(r->runs_per_100, runs, 1e-2) << r->name;
    EXPECT_NEAR(r->visits_per_piece, per_piece, 1e-4) << r->name;
}

// With no scrap and no loop, each piece passes A once and the lot of 5 arrives whole, so 100 good
// pieces need 100 runs. needs_solve drops to 0 and nothing is logged.
TEST_F(Routing, StraightLine) {
    Part* p = part("P", 10, 5);
    op(p, "A", "M1");
    step(p, "DOCK", "A");
    step(p, "A", "STOCK");
    solve_part_routing("P");
    EXPECT_EQ(Program.run.run_status, 0) << log.all();
    expect_row(row(p, "A"), 1, 5, 100, 1);
    EXPECT_FLOAT_EQ(p->scrap_ratio, 0);
    EXPECT_EQ(p->needs_solve, 0);
    EXPECT_TRUE(log.messages.empty()) << log.all();
}

// Of a lot of 10, 9 pieces reach STOCK. A must then run 100 * 10 / 9 = 111.1 pieces for 100 good
// ones, and the scrap ratio is scrap per good piece, 1 / 9, not the 10 % share of pieces started.
TEST_F(Routing, ScrapAtOneOperation) {
    Part* p = part("P", 10, 10);
    op(p, "A", "M1");
    step(p, "DOCK", "A");
    step(p, "A", "STOCK", 90);
    step(p, "A", "SCRAP", 10);
    solve_part_routing("P");
    ASSERT_EQ(Program.run.run_status, 0) << log.all();
    EXPECT_NEAR(row(p, "A")->visits_per_lot, 1, 1e-5);
    EXPECT_NEAR(row(p, "A")->avg_lot_size, 10, 1e-4);
    EXPECT_NEAR(row(p, "STOCK")->avg_lot_size, 9, 1e-4);
    EXPECT_NEAR(row(p, "A")->runs_per_100, 1000.0 / 9, 1e-2);
    EXPECT_NEAR(p->scrap_ratio, 1.0 / 9, 1e-5);
}

// Having no steps is a warning, not a fault: the run status stays 0. The old scrap ratio of 0.5 is
// put in first to show that it is reset.
TEST_F(Routing, PartWithoutStepsGetsTheFixedResults) {
    Part* p = part("P", 10, 4);
    op(p, "A", "M1");
    row(p, "A")->visits_per_lot = 7; // stands: only the pseudo-operations are set
    p->scrap_ratio = 0.5f;
    solve_part_routing("P");
    EXPECT_EQ(Program.run.run_status, 0);
    expect_row(row(p, "DOCK"), 1, 4, 100, 1);
    expect_row(row(p, "STOCK"), 1, 4, 100, 1);
    expect_row(row(p, "SCRAP"), 0, 4, 0, 0);
    EXPECT_FLOAT_EQ(row(p, "A")->visits_per_lot, 7);
    EXPECT_FLOAT_EQ(p->scrap_ratio, 0);
    EXPECT_TRUE(log.has("WARNING: #201 \n No Operations for PART P")) << log.all();
}

// This is the routing of StraightLine, which would give A one visit. The 3 put in by hand survives
// only because needs_solve is 0 and the solve is skipped.
TEST_F(Routing, RoutingResultsStandWhileThePartNeedsNoSolve) {
    Part* p = part("P", 10, 5);
    op(p, "A", "M1");
    step(p, "DOCK", "A");
    step(p, "A", "STOCK");
    p->needs_solve = 0;
    row(p, "A")->visits_per_lot = 3;
    solve_part_routing("P");
    EXPECT_FLOAT_EQ(row(p, "A")->visits_per_lot, 3);
}

// Expected visits of an absorbing Markov chain from DOCK, N = sum of Q^k, in double precision.
std::vector<double> chain_visits(const std::vector<std::vector<double>>& q, int start) {
    const std::size_t n = q.size();
    std::vector<double> v(n, 0.0), term(n, 0.0);
    term[static_cast<std::size_t>(start)] = 1;
    for (int k = 0; k < 5000; ++k) {
        for (std::size_t i = 0; i < n; ++i)
            v[i] += term[i];
        std::vector<double> next(n, 0.0);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                next[j] += term[i] * q[i][j];
        term = next;
    }
    return v;
}

// Pieces and lots follow two different chains. From B a piece returns to B with probability 0.2 +
// 0.3 * 0.5 = 0.35, giving 1 / 0.65 = 1.538 visits; a lot, which does not end in scrap, returns
// with 0.35 / 0.9 = 0.389, giving 1.636 visits. The average lot at B is thus 10 * 1.538 / 1.636 =
// 9.4 pieces.
TEST_F(Routing, ReworkLoopGivesTheVisitsOfTheAbsorbingChain) {
    // DOCK -> A -> B; B: 20 % back to A, 10 % SCRAP, 30 % to C, 40 % STOCK; C: 50 % back to B.
    Part* p = part("P", 10, 10);
    op(p, "A", "M1");
    op(p, "B", "M2");
    op(p, "C", "M1");
    step(p, "DOCK", "A");
    step(p, "A", "B");
    step(p, "B", "A", 20);
    step(p, "B", "SCRAP", 10);
    step(p, "B", "C", 30);
    step(p, "B", "STOCK", 40);
    step(p, "C", "B", 50);
    step(p, "C", "STOCK", 50);
    solve_part_routing("P");
    ASSERT_EQ(Program.run.run_status, 0) << log.all();

    // Transient states DOCK, A, B, C; STOCK and SCRAP absorb.
    const std::vector<std::vector<double>> q = {
        {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0.2, 0, 0.3}, {0, 0, 0.5, 0}};
    const std::vector<double> to_stock = {0, 0, 0.4, 0.5};
    // The same chain with the scrap share of B spread over B's other destinations: a lot moves
    // on whole, with its scrap taken out.
    const std::vector<std::vector<double>> q_kept = {
        {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0.2 / 0.9, 0, 0.3 / 0.9}, {0, 0, 0.5, 0}};
    const std::vector<double> visits = chain_visits(q, 0);
    const std::vector<double> lot_visits = chain_visits(q_kept, 0);
    std::vector<double> ends_good(4, 0.0); // probability of reaching STOCK from each state
    // Iterates g = to_stock + q * g from zero; after k rounds g is the chance of reaching STOCK
    // within k moves. Each round reads only the previous values, as next is a separate vector. For
    // A and B it settles at 0.55 / 0.65 = 0.846.
    for (int k = 0; k < 5000; ++k) {
        std::vector<double> next = to_stock;
        for (std::size_t i = 0; i < 4; ++i)
            for (std::size_t j = 0; j < 4; ++j)
                next[i] += q[i][j] * ends_good[j];
        ends_good = next;
    }
    const double good = ends_good[0];
    const char* names[] = {"DOCK", "A", "B", "C"};
    // Starts at 1 because DOCK, state 0, is not compared.
    for (std::size_t i = 1; i < 4; ++i) {
        OpAssignment* r = row(p, names[i]);
        EXPECT_NEAR(r->visits_per_lot, lot_visits[i], 1e-4) << names[i];
        // C is left out: a lot gets there only 0.545 times on average, less than once.
        if (i < 3) {
            EXPECT_GT(r->visits_per_lot, 1.0) << names[i]; // inside the loop
        }
        // Lot size times lot visits must equal the pieces handled, 10 * piece visits. This ties
        // the lot chain to the piece chain.
        EXPECT_NEAR(r->avg_lot_size * r->visits_per_lot, 10 * visits[i], 1e-3) << names[i];
        EXPECT_NEAR(r->runs_per_100, 100 * visits[i] / good, 1e-2) << names[i];
        // Counts only visits by pieces that end up good: piece visits weighted by the chance of
        // reaching STOCK from here, per good piece. For C that is 0.923 * 0.462 / 0.846 = 0.503.
        EXPECT_NEAR(r->visits_per_piece, ends_good[i] * visits[i] / good, 1e-4) << names[i];
    }
    EXPECT_NEAR(row(p, "STOCK")->avg_lot_size, 10 * good, 1e-3);
    // Scrapped pieces per good piece, here 0.154 / 0.846 = 0.18.
    EXPECT_NEAR(p->scrap_ratio, (1 - good) / good, 1e-4);
}

// C has a way out to STOCK but no step leads into it. That is reported in a single message, and
// the run status stays 0.
TEST_F(Routing, OperationsNotVisitedAreListed) {
    Part* p = part("P", 10, 5);
    op(p, "A", "M1");
    op(p, "C", "M2");
    step(p, "DOCK", "A");
    step(p, "A", "STOCK");
    step(p, "C", "STOCK");
    solve_part_routing("P");
    EXPECT_EQ(Program.run.run_status, 0);
    ASSERT_EQ(log.messages.size(), 1u) << log.all();
    EXPECT_EQ(
        log.messages[0],
        " For PART P\n The following operations are not visited \n Operation C Equipment M2\n");
}

// The 100 % checks: a fault (or its absence) for each total, and what the run is told.
struct TotalCase {
    const char* what;
    // Percentages out of DOCK, assigned to A, out of A and out of B. At most one of them is off
    // per case, so the single message expected is unambiguous.
    float dock_total, a_assigned, a_routed, b_routed;
    const char* message; // nullptr: the routing passes
    int error_column;
    const char* error_operation;
};

// Takes the fixture's SetUp from Routing, which already derives from ::testing::Test, so only the
// parameter interface is added.
class RoutingTotals : public Routing, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(RoutingTotals, FaultsAndTolerance) {
    const TotalCase& c = GetParam();
    Part* p = part("P", 10, 5);
    // A's share is split over two rows, so the check has to add them up. Halving a float and
    // adding the halves is exact, so values near the limit such as 100.1 arrive unchanged.
    op(p, "A", "M1", c.a_assigned / 2);
    op(p, "A", "M2", c.a_assigned / 2);
    op(p, "B", "M2");
    step(p, "DOCK", "A", c.dock_total);
    step(p, "A", "B", c.a_routed);
    step(p, "B", "STOCK", c.b_routed);
    zor::Run.routing_check_mode = kRoutingScreenCheck;
    solve_part_routing("P");
    if (!c.message) {
        EXPECT_EQ(Program.run.run_status, 0) << c.what << log.all();
        EXPECT_TRUE(log.messages.empty()) << c.what << log.all();
        return;
    }
    EXPECT_EQ(Program.run.run_status, kRunRestart) << c.what;
    ASSERT_EQ(log.messages.size(), 1u) << c.what << log.all();
    EXPECT_EQ(log.messages[0], c.message) << c.what;
    EXPECT_EQ(zor::Run.error_column, c.error_column) << c.what;
    EXPECT_STREQ(zor::Run.error_operation, c.error_operation) << c.what;
    // A part that failed stays marked, so a later call solves it again.
    EXPECT_EQ(p->needs_solve, 1) << c.what;
}

// The cases pin the tolerance from both sides: 99.95 and 100.1 pass, while 99.85 and 100.11 fail.
// Column 3 goes with the assigned share and column 4 with the routed percentage. B, the last
// operation, has its own message, 76b instead of 76.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutingTotals,
    ::testing::Values(
        TotalCase{"all exact", 100, 100, 100, 100, nullptr, 0, ""},
        TotalCase{"99.95 passes", 99.95f, 99.95f, 99.95f, 99.95f, nullptr, 0, ""},
        TotalCase{"100.1 passes", 100.1f, 100.1f, 100.1f, 100.1f, nullptr, 0, ""},
        TotalCase{"DOCK 99.85", 99.85f, 100, 100, 100,
                  "ERROR: #(74) \n For part P % of pieces Routed out of DOCK does not equal  "
                  "100.0% ",
                  4, "DOCK"},
        TotalCase{"DOCK 100.11", 100.11f, 100, 100, 100,
                  "ERROR: #(74) \n For part P % of pieces Routed out of DOCK does not equal  "
                  "100.0% ",
                  4, "DOCK"},
        TotalCase{"A assigned 99.85", 100, 99.85f, 100, 100,
                  "ERROR: #(75) \n For part P Total Proportion \n Assigned to Operation A is not "
                  "equal to 100.0% ",
                  3, "A"},
        TotalCase{"A routed 100.11", 100, 100, 100.11f, 100,
                  "ERROR: #(76) \n For part P % of pieces routed \n out of Operation A does not "
                  "equal  100.0% ",
                  4, "A"},
        TotalCase{"last operation routed 99.85", 100, 100, 100, 99.85f,
                  "ERROR: #(76b) \n For part P % of pieces \n routed out of Operation B does not "
                  "equal 100.0% ",
                  4, "B"}));

// A is the only operation and so also the last one, which selects message 75b where the table
// above gets 75 for an A followed by B.
TEST_F(Routing, LastOperationAssignedWrongGivesTheSecondMessage) {
    Part* p = part("P", 10, 5);
    op(p, "A", "M1", 90);
    step(p, "DOCK", "A");
    step(p, "A", "STOCK");
    zor::Run.routing_check_mode = kRoutingScreenCheck;
    solve_part_routing("P");
    EXPECT_EQ(Program.run.run_status, kRunRestart);
    EXPECT_TRUE(log.has("ERROR: #(75b) \n For part P Total Proportion \n Assigned to Operation A "
                        "is not equal to 100.0% "))
        << log.all();
    EXPECT_EQ(zor::Run.error_column, 3);
}

// A routing with a fault in its structure rather than in its totals. build fills an empty part;
// being a plain function pointer, it accepts only lambdas without captures.
struct FaultCase {
    const char* what;
    void (*build)(Part*);
    const char* message;
    int status;
};

// In the first two cases every step has its full percentage, so the 100 % checks pass and the
// fault shows up later: nothing reaches STOCK, or A and B feed each other for ever. These can be
// mended and give kRunRestart; a step to an operation that has no row gives kRunCancel.
const FaultCase kFaults[] = {
    {"all pieces to SCRAP",
     [](Part* p) {
         op(p, "A", "M1");
         op(p, "B", "M1");
         step(p, "DOCK", "A");
         step(p, "A", "B");
         step(p, "B", "SCRAP");
     },
     "ERROR: #(77) \n FOR PART P All pieces go to SCRAP from \n operation B", kRunRestart},
    {"loop without an exit",
     [](Part* p) {
         op(p, "A", "M1");
         op(p, "B", "M1");
         step(p, "DOCK", "A");
         step(p, "A", "B");
         step(p, "B", "A");
     },
     "ERROR: #(69) \n Routing cannot be solved for Part P. \n CHECK IF THERE IS A PATH FROM EVERY "
     "OPERATION TO 'STOCK'.",
     kRunRestart},
    {"step to an operation without rows",
     [](Part* p) {
         op(p, "A", "M1");
         step(p, "DOCK", "A");
         step(p, "A", "NOWHERE");
     },
     "MAJOR ERROR: #(26) \n CONTACT VORTANEX SYSTEMS INC. \n (555) 555-0142 \n CANNOT FIND 'TO' "
     "OPERATION listed as a 'FROM' OPERATION\n Part: P Operation:  ",
     kRunCancel},
};

TEST_F(Routing, DataFaultsInTheScreensOwnCheck) {
    for (const FaultCase& c : kFaults) {
        // Each case builds its own part P, so the model is made anew in every round. A log per
        // round keeps the count of one message valid.
        fresh_model();
        equipment("M1");
        MessageLog faults;
        c.build(part("P", 10, 5));
        int screens = 0;
        // Counts the calls and then returns kRunCancel. In the screen's own check the count must
        // stay 0: the fault is only reported, and no screen is opened.
        Callbacks.open_routing_screen = [&](Part*) { return ++screens, kRunCancel; };
        zor::Run.routing_check_mode = kRoutingScreenCheck;
        solve_part_routing("P");
        EXPECT_EQ(Program.run.run_status, c.status) << c.what;
        EXPECT_EQ(screens, 0) << c.what;
        ASSERT_EQ(faults.messages.size(), 1u) << c.what << faults.all();
        EXPECT_EQ(faults.messages[0], c.message) << c.what;
    }
}

TEST_F(Routing, UnknownPartIsAnInternalError) {
    solve_part_routing("NOPE");
    EXPECT_EQ(Program.run.run_status, kRunCancel);
    EXPECT_TRUE(log.has("INTERNAL ERROR: #(53)\n PART NOPE cannot be found ? \n")) << log.all();
}

// With a lot of 0 nothing arrives at STOCK, so there are no good pieces to divide by. The fault
// must be reported, and runs_per_100 must not become infinite or NaN.
TEST_F(Routing, ZeroLotSizeReportsNoPiecesToStock) {
    Part* p = part("P", 10, 0);
    op(p, "A", "M1");
    step(p, "DOCK", "A");
    step(p, "A", "STOCK");
    zor::Run.routing_check_mode = kRoutingScreenCheck;
    solve_part_routing("P");
    EXPECT_EQ(Program.run.run_status, kRunRestart);
    EXPECT_TRUE(log.has("Error: \n No pieces of Part P are being routed to STOCK !\n Please change "
                        "routing..."))
        << log.all();
    EXPECT_TRUE(std::isfinite(row(p, "A")->runs_per_100));
}

// During a run a fault opens the routing screen at the faulty place; a mended routing is solved
// again at once.
TEST_F(Routing, RunHandsTheFaultToTheRoutingScreenAndRepeats) {
    Part* p = part("P", 10, 5);
    op(p, "A", "M1");
    step(p, "DOCK", "A", 90);
    step(p, "A", "STOCK");
    Program.run.run_in_progress = 1;
    zor::Run.routing_check_mode = kRoutingWholeRun;
    std::vector<std::string> seen;
    // Stands in for the user: it notes where the fault was shown, corrects 90 to 100 % and marks
    // the part for solving. Returning kRunRestart makes the solver try again within the same call.
    Callbacks.open_routing_screen = [&](Part* screen_part) {
        EXPECT_EQ(screen_part, p);
        seen.push_back(std::to_string(zor::Run.error_column) + " " + zor::Run.error_operation);
        find_routing_step("DOCK", "A", p)->pct_following = 100;
        p->needs_solve = 1;
        return kRunRestart;
    };
    solve_part_routing("P");
    EXPECT_EQ(Program.run.run_status, 0) << log.all();
    // One entry shows that the screen opened once, at column 4 of DOCK; the status of 0 shows that
    // the first pass's fault does not outlast the repeat.
    EXPECT_EQ(seen, std::vector<std::string>{"4 DOCK"});
    expect_row(row(p, "A"), 1, 5, 100, 1);
}

// ---------------------------------------------------------------------------------------------
// Transfer batches and the loop over parts

struct BatchCase {
    float lot, transfer;
    bool fails;
};

// A batch equal to the lot of 10 still passes; 10.5 does not. When the check fails, the part list
// opens once and its answer, kRunCancel, becomes the run status. The parts have no steps, which
// can log a warning of its own, so the test looks for the batch message instead of counting
// messages.
TEST_F(Routing, TransferBatchCheck) {
    const BatchCase cases[] = {{10, -1, false}, {10, 10, false}, {10, 5, false}, {10, 10.5f, true}};
    for (const BatchCase& c : cases) {
        fresh_model();
        MessageLog batch;
        part("P", 10, c.lot, c.transfer);
        int lists = 0;
        Callbacks.open_part_list = [&] { return ++lists, kRunCancel; };
        Program.run.run_in_progress = 1;
        check_batches_and_solve_routings();
        EXPECT_EQ(zor::Run.routing_check_mode, kRoutingWholeRun);
        EXPECT_EQ(lists, c.fails ? 1 : 0) << c.transfer;
        EXPECT_EQ(Program.run.run_status, c.fails ? kRunCancel : 0) << c.transfer;
        EXPECT_EQ(
            batch.has("ERROR: #(56) \n For part P \n Transfer Batch Size > Lotsize.\n "
                      "Transfer Batch Size should be -1 or \n less than or equal to Lotsize."),
            c.fails)
            << c.transfer << batch.all();
    }
}

// Both messages must already be logged when the list opens, so that one visit is enough to mend
// both parts. The values put in, -1 and a batch equal to the lot of 5, pass when the check is
// repeated, and the list does not open again.
TEST_F(Routing, EveryFaultyBatchIsReportedBeforeThePartListOpens) {
    part("P1", 10, 5, 6);
    part("P2", 10, 5, 7);
    int lists = 0;
    Callbacks.open_part_list = [&] {
        EXPECT_EQ(log.count_containing("#(56)"), 2);
        ++lists;
        named_part("P1")->transfer_lot_size = -1;
        named_part("P2")->transfer_lot_size = 5;
        return kRunRestart;
    };
    Program.run.run_in_progress = 1;
    check_batches_and_solve_routings();
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(Program.run.run_status, 0) << log.all();
}

// BAD routes only 50 % out of DOCK, and the run stops there. GOOD, added before it, keeps its
// solved results and its cleared needs_solve, while BAD stays marked for solving.
TEST_F(Routing, PartsSolvedBeforeAFaultKeepTheirResults) {
    Part* good = part("GOOD", 10, 5);
    op(good, "A", "M1");
    step(good, "DOCK", "A");
    step(good, "A", "STOCK");
    Part* bad = part("BAD", 10, 5);
    op(bad, "A", "M1");
    step(bad, "DOCK", "A", 50);
    step(bad, "A", "STOCK");
    Program.run.run_in_progress = 1;
    check_batches_and_solve_routings();
    EXPECT_EQ(Program.run.run_status, kRunCancel); // no screen: the run is cancelled
    EXPECT_EQ(good->needs_solve, 0);
    EXPECT_EQ(bad->needs_solve, 1);
    expect_row(row(good, "A"), 1, 5, 100, 1);
    EXPECT_EQ(Model.parts->needs_solve, 0); // the list head solves trivially
}

} // namespace
} // namespace zor
