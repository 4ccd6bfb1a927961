// The solve of the arrival-variability system (I - A) x = t, with A kept as rows of non-zeros.
// Small systems, and any system the iteration cannot be trusted on, go to the dense solver of the
// routing solution; large systems whose A is non-negative with row sums clearly below 1 are
// solved by Gauss-Seidel sweeps over the non-zeros.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace zor {

// Up to this many equations the dense solve stays the only solve: there it takes a few
// milliseconds, and the results of every model of that size stay exactly what they were.
constexpr int kDenseArrivalLimit = 400;

// Sweeps the iteration may take before the dense solve takes over.
constexpr int kMaxGaussSeidelSweeps = 2000;

// Row sums of A at most this below 1 make I - A strictly diagonally dominant.
constexpr double kDominanceMargin = 1e-3;

// Accepted when residual / (1 - largest row sum) <= this x max(1, largest |x|).
constexpr double kIterationTolerance = 1e-6;

// The non-zeros of A, row by row, columns ascending within a row.
struct SparseRows {
    int n = 0;
    std::vector<std::size_t> start; // n + 1 offsets into column and value
    std::vector<int> column;
    std::vector<float> value;

    std::size_t row_begin(int row) const { return start[static_cast<std::size_t>(row)]; }
    std::size_t row_end(int row) const { return start[static_cast<std::size_t>(row) + 1]; }
};

enum class IterationOutcome {
    Solved,       // x holds the solution
    NotDominant,  // A has a negative entry or a row sum too close to 1
    NotConverged, // no acceptable residual within the sweeps
};

// Gauss-Seidel on (I - A) x = t; x is the starting point and the result. On anything but
// Solved, x is left unspecified.
IterationOutcome solve_by_gauss_seidel(const SparseRows& a, std::span<const float> t,
                                       std::span<float> x);

// Dense matrix (A - I | -t) as the dense solver takes it: n rows of n + 1 floats.
void fill_dense_system(const SparseRows& a, std::span<const float> t, std::span<float> matrix);

} // namespace zor
