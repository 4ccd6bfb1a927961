#include "core/eval/arrival_solve.h"

#include "core/eval/routing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace zor {
namespace {

// A generated system (I - A) x = t, held as entries before they become rows of non-zeros.
struct GeneratedSystem {
    int n = 0;
    std::map<std::pair<int, int>, float> entries; // (row, column) -> value
    std::vector<float> t;

    SparseRows rows() const {
        SparseRows a;
        a.n = n;
        a.start.assign(static_cast<std::size_t>(n) + 1, 0);
        for (const auto& [at, v] : entries) {
            a.column.push_back(at.second);
            a.value.push_back(v);
            ++a.start[static_cast<std::size_t>(at.first) + 1];
        }
        for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
            a.start[j + 1] += a.start[j];
        return a;
    }
};

// Every row gets `per_row` entries in random columns, scaled to the row sum `sum`.
GeneratedSystem random_sparse(int n, int per_row, float sum, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> column(0, n - 1);
    std::uniform_real_distribution<float> weight(0.1f, 1.0f);
    GeneratedSystem s;
    s.n = n;
    for (int j = 0; j < n; ++j) {
        std::vector<std::pair<int, float>> row;
        float total = 0;
        for (int k = 0; k < per_row; ++k) {
            row.emplace_back(column(random), weight(random));
            total += row.back().second;
        }
        for (auto [k, w] : row)
            s.entries[{j, k}] += w / total * sum;
        s.t.push_back(weight(random) * 2);
    }
    return s;
}

// x_0 = t_0, x_j = t_j + w x_(j-1): each value rests on all the ones before it.
GeneratedSystem chain(int n, float w) {
    GeneratedSystem s;
    s.n = n;
    for (int j = 0; j < n; ++j) {
        if (j > 0) s.entries[{j, j - 1}] = w;
        s.t.push_back(1.0f + static_cast<float>(j % 7) * 0.1f);
    }
    return s;
}

// Row sums exactly 1 on a cycle: I - A is singular.
GeneratedSystem cycle(int n) {
    GeneratedSystem s;
    s.n = n;
    for (int j = 0; j < n; ++j) {
        s.entries[{j, (j + 1) % n}] = 1;
        s.t.push_back(1);
    }
    return s;
}

GeneratedSystem with_entry(GeneratedSystem s, int row, int column, float v) {
    s.entries[{row, column}] = v;
    return s;
}

struct DenseResult {
    int status = 0;
    std::vector<float> x;
};

DenseResult dense_solve(const GeneratedSystem& s) {
    const SparseRows a = s.rows();
    const std::size_t n = static_cast<std::size_t>(s.n);
    std::vector<float> matrix(n * (n + 1));
    fill_dense_system(a, s.t, matrix);
    DenseResult r;
    r.status = solve_linear_system(s.n, matrix);
    for (std::size_t j = 0; j < n; ++j)
        r.x.push_back(matrix[j * (n + 1) + n]);
    return r;
}

struct IterationCase {
    const char* what;
    GeneratedSystem system;
    IterationOutcome expected;
    int dense_status; // what the dense solve, which decides otherwise, gives
};

// The iteration either agrees with the dense solve within float32 rounding, or hands over, and
// then the dense solve decides (a singular system gives its message there).
TEST(ArrivalSolve, IterationAgreesWithDenseSolveOrHandsOver) {
    const IterationCase cases[] = {
        {"random sparse", random_sparse(600, 16, 0.6f, 1), IterationOutcome::Solved, kSolved},
        {"random sparse, busy", random_sparse(500, 4, 0.97f, 2), IterationOutcome::Solved, kSolved},
        {"random sparse with a self-loop", with_entry(random_sparse(450, 8, 0.5f, 3), 7, 7, 0.3f),
         IterationOutcome::Solved, kSolved},
        {"chain", chain(800, 0.95f), IterationOutcome::Solved, kSolved},
        {"no flows", chain(420, 0), IterationOutcome::Solved, kSolved},
        {"near-singular", random_sparse(450, 6, 0.9995f, 4), IterationOutcome::NotDominant,
         kSolved},
        {"negative entry", with_entry(random_sparse(450, 6, 0.5f, 5), 3, 9, -0.01f),
         IterationOutcome::NotDominant, kSolved},
        {"singular", cycle(450), IterationOutcome::NotDominant, kSingular},
    };
    for (const IterationCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DenseResult dense = dense_solve(c.system);
        EXPECT_EQ(dense.status, c.dense_status);
        std::vector<float> x(c.system.t);
        const IterationOutcome outcome = solve_by_gauss_seidel(c.system.rows(), c.system.t, x);
        ASSERT_EQ(outcome, c.expected);
        if (outcome != IterationOutcome::Solved) continue;
        float largest = 0;
        for (float v : dense.x)
            largest = std::max(largest, std::fabs(v));
        for (std::size_t j = 0; j < x.size(); ++j) {
            const float tolerance = 1e-5f * std::max(1.0f, largest);
            ASSERT_NEAR(x[j], dense.x[j], tolerance) << "row " << j;
        }
    }
}

TEST(ArrivalSolve, NoAcceptableResidualWithinTheSweepsHandsOver) {
    // Dominant, but contracting so slowly that the sweeps run out first.
    GeneratedSystem s = chain(2000, 0.998f);
    for (int j = 1; j < s.n; ++j)
        s.entries[{j, j - 1}] = 0.0f, s.entries[{j, (j + 1) % s.n}] = 0.998f;
    s.entries[{0, 1}] = 0.998f;
    std::vector<float> x(s.t);
    EXPECT_EQ(solve_by_gauss_seidel(s.rows(), s.t, x), IterationOutcome::NotConverged);
}

TEST(ArrivalSolve, DenseSystemIsTheMatrixTheDenseSolverTakes) {
    GeneratedSystem s;
    s.n = 2;
    s.entries[{0, 1}] = 0.5f;
    s.entries[{1, 1}] = 0.25f;
    s.t = {1, 2};
    std::vector<float> matrix(6, 9.0f);
    fill_dense_system(s.rows(), s.t, matrix);
    EXPECT_EQ(matrix, (std::vector<float>{-1, 0.5f, -1, 0, -0.75f, -2}));
}

} // namespace
} // namespace zor
