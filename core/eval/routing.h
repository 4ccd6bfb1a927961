// The routing solution: each part's operation rows and routing steps become the visit counts,
// average lot sizes, runs per 100 good pieces and visits per piece of its rows and the part's
// scrap ratio, through three small linear systems per part. The checks of the routing data hand
// a fault to the routing screen or the part list and repeat (see run_state.h).
#pragma once

#include "core/model/model.h"

#include <deque>
#include <span>
#include <vector>

namespace zor {

enum SolveResult : int {
    kSolved = 1,
    kSingular = 2,
    kBadSize = 3,
};

// Solves the n equations of the row-major n x (n + 1) augmented matrix in place (Gauss-Jordan
// with partial pivoting, single precision); the solution is left in column n. 2 when a pivot is
// zero or the solution is not finite, 3 when n is below 1 or the matrix holds fewer than
// n x (n + 1) entries. The pivot record, when given (n + 1 entries), gets the pivot row of each
// column.
int solve_linear_system(int n, std::span<float> matrix, std::span<int> pivot_record = {});

constexpr int kMaxOperationNodes = 32000;

// One distinct operation of the part being solved; node numbers are matrix rows and columns.
struct OperationNode {
    int number = 0; // 0 DOCK, 1 STOCK, 2 SCRAP, then in the order of the first rows
    char name[kNameSize] = {};
    float assigned_total = 0;
    float routed_total = 0;
    OpAssignment* first_row = nullptr;
    OperationNode* next = nullptr;
};

// The node list of one part's solve. The nodes stay where they are while the list grows (a
// deque), and a list cleared for the next part keeps some of its room.
class OperationNodeList {
  public:
    OperationNodeList() = default;
    OperationNodeList(const OperationNodeList&) = delete;
    OperationNodeList& operator=(const OperationNodeList&) = delete;

    OperationNode* first() const { return first_; }
    int count() const { return static_cast<int>(nodes_.size()); }
    bool empty() const { return first_ == nullptr; }
    // Appends a node with the next number, or returns nullptr when the memory guard refuses.
    OperationNode* append(const char* name, OpAssignment* first_row);
    // Node by number (the list is built in number order).
    const OperationNode* at(int number) const { return &nodes_[static_cast<std::size_t>(number)]; }
    void clear();

  private:
    OperationNode* first_ = nullptr;
    OperationNode* last_ = nullptr;
    std::deque<OperationNode> nodes_;
};

// The transfer-batch check of every part, then solve_part_routing for every part.
void check_batches_and_solve_routings();
// Checks and solves one part; reports through Program.run.run_status (0, 1036, 1007).
void solve_part_routing(const char* part_name);
void solve_part_routing(Part* part);

// Steps of one solve, in the order solve_part_routing uses them. Matrices are row-major
// n x (n + 1).
bool build_operation_nodes(Part* part, OperationNodeList& nodes);
OperationNode* find_operation_node(const char* name, const OperationNodeList& nodes);
void fill_routing_matrix(const OperationNodeList& nodes, Part* part, std::span<float> matrix);
void remove_scrap_fractions(const OperationNodeList& nodes, Part* part, std::span<float> matrix);
void transpose_routing_matrix(std::span<float> matrix, int n);

} // namespace zor
