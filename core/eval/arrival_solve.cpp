/*
 * Solves x = t + A x by Gauss-Seidel sweeps over rows of non-zeros, and lays the same system out
 * as a dense matrix for a direct solve. The iteration runs only when A has no negative entry and
 * its row sums stay clear of 1; it then alternates a sweep with a residual check until the error
 * bound is small enough. On any outcome but Solved, x keeps the values the caller passed in.
 */
#include "core/eval/arrival_solve.h"

#include <algorithm>
#include <cmath>

namespace zor {

namespace {

// Largest row sum of A, or a negative value when some entry is negative (or not a number).
double largest_row_sum(const SparseRows& a) {
    double largest = 0;
    for (int j = 0; j < a.n; ++j) {
        double sum = 0;
        for (std::size_t i = a.row_begin(j); i < a.row_end(j); ++i) {
            const float v = a.value[i];
            // Negated so that NaN, which fails every comparison, is caught as well.
            if (!(v >= 0)) return -1;
            sum += v;
        }
        largest = std::max(largest, sum);
    }
    return largest;
}

// Updates x in place, so later rows already use the new values. With t = 1, diagonal 0.2 and one
// other entry 0.3 at x = 2, the row gives (1 + 0.6) / 0.8 = 2. The dominance check keeps the
// divisor at kDominanceMargin or more.
void sweep(const SparseRows& a, std::span<const float> t, std::vector<double>& x) {
    for (int j = 0; j < a.n; ++j) {
        double sum = t[static_cast<std::size_t>(j)];
        double diagonal = 0;
        for (std::size_t i = a.row_begin(j); i < a.row_end(j); ++i) {
            const int k = a.column[i];
            if (k == j)
                diagonal += a.value[i];
            else
                sum += static_cast<double>(a.value[i]) * x[static_cast<std::size_t>(k)];
        }
        x[static_cast<std::size_t>(j)] = sum / (1 - diagonal);
    }
}

// Largest |t - (I - A) x| over the rows.
double residual(const SparseRows& a, std::span<const float> t, const std::vector<double>& x) {
    double largest = 0;
    for (int j = 0; j < a.n; ++j) {
        double r = t[static_cast<std::size_t>(j)] - x[static_cast<std::size_t>(j)];
        for (std::size_t i = a.row_begin(j); i < a.row_end(j); ++i)
            r += static_cast<double>(a.value[i]) * x[static_cast<std::size_t>(a.column[i])];
        largest = std::max(largest, std::fabs(r));
        // std::max above passes over a NaN, so it is returned here for the caller to see.
        if (std::isnan(r)) return r;
    }
    return largest;
}

} // namespace

IterationOutcome solve_by_gauss_seidel(const SparseRows& a, std::span<const float> t,
                                       std::span<float> x) {
    const double r = largest_row_sum(a);
    if (r < 0 || r > 1 - kDominanceMargin) return IterationOutcome::NotDominant;
    const std::size_t n = static_cast<std::size_t>(a.n);
    std::vector<double> current(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n));
    for (int s = 0; s < kMaxGaussSeidelSweeps; ++s) {
        sweep(a, t, current);
        double largest = 0;
        for (double v : current)
            largest = std::max(largest, std::fabs(v));
        // With ||A|| = r < 1, the error is at most residual / (1 - r).
        const double bound = residual(a, t, current) / (1 - r);
        if (!std::isfinite(largest) || std::isnan(bound)) return IterationOutcome::NotConverged;
        // The tolerance is relative above 1 and absolute below: a largest value of 50 allows 50
        // times the tolerance, 0.3 allows just the tolerance.
        if (bound <= kIterationTolerance * std::max(1.0, largest)) {
            for (std::size_t j = 0; j < n; ++j)
                x[j] = static_cast<float>(current[j]);
            return IterationOutcome::Solved;
        }
    }
    return IterationOutcome::NotConverged;
}

void fill_dense_system(const SparseRows& a, std::span<const float> t, std::span<float> matrix) {
    const std::size_t n = static_cast<std::size_t>(a.n);
    const std::size_t width = n + 1;
    std::fill(matrix.begin(), matrix.begin() + static_cast<std::ptrdiff_t>(n * width), 0.0f);
    for (int j = 0; j < a.n; ++j) {
        float* row = matrix.data() + static_cast<std::size_t>(j) * width;
        for (std::size_t i = a.row_begin(j); i < a.row_end(j); ++i)
            row[a.column[i]] = a.value[i];
        // The rows hold (A - I) x = -t, with -t in the last column; a diagonal entry of 0.2
        // becomes -0.8.
        row[j] -= 1;
        row[n] = -t[static_cast<std::size_t>(j)];
    }
}

} // namespace zor
