#include "core/eval/routing.h"

#include "core/eval/evaluate.h"
#include "core/model/callbacks.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace zor {

namespace {

constexpr int kDock = 0;
constexpr int kStock = 1;
constexpr int kScrap = 2;

int& run_status() {
    return Program.run.run_status;
}

const char* row_name(const OpAssignment* row) {
    return row ? row->name : "";
}

// The names compared here are record fields and literals, never null: the string compare
// alone answers what compare_names answers.
bool same_name(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// During a run the WORKING popup is taken down for a message and put back after it.
void check_message(const char* text) {
    if (Program.run.run_in_progress) popup_message("");
    show_message(text);
    if (Program.run.run_in_progress) popup_message(" WORKING ");
}

// Node numbers of the rows and steps of one part's solve, so that no step or node is looked up
// by name more than once, and for each node the first live step that leaves it. A row belongs to
// the node of its run (the rows of one operation stand together); a step whose row is not a live
// row of a node is matched by its operation's name. The steps leaving a node are that step and
// the steps after it while they leave the same operation. One table serves every stage of a
// part's solve, and its buffers the next part.
class StepTable {
  public:
    struct Link {
        RoutingStep* step;
        int from, to;
    };

    void take(Part* part, const OperationNodeList& nodes) {
        take_rows(nodes);
        links_.clear();
        first_.assign(static_cast<std::size_t>(nodes.count()), -1);
        for (RoutingStep* st = part->routing; st; st = st->next) {
            int from = node_of(st->from, nodes);
            int index = static_cast<int>(links_.size());
            links_.push_back({st, from, node_of(st->to, nodes)});
            if (from >= 0 && is_live_mark(st->mark) && first_[static_cast<std::size_t>(from)] < 0)
                first_[static_cast<std::size_t>(from)] = index;
        }
    }

    template <class F> void for_each_leaving(int node, F&& f) const {
        int i = first_[static_cast<std::size_t>(node)];
        if (i < 0) return;
        for (; i < static_cast<int>(links_.size()) &&
               links_[static_cast<std::size_t>(i)].from == node;
             ++i) {
            const Link& link = links_[static_cast<std::size_t>(i)];
            if (is_live_mark(link.step->mark)) f(link);
        }
    }

    float routed_total(int node) const {
        float total = 0;
        for_each_leaving(node, [&](const Link& link) { total += link.step->pct_following; });
        return total;
    }

    // The rows of a node: its first row and the live rows after it while their name is the
    // same, as they were when the table was taken.
    template <class F> void for_each_row(const OperationNode* node, F&& f) const {
        const std::size_t number = static_cast<std::size_t>(node->number);
        for (std::size_t i = row_start_[number]; i < row_start_[number + 1]; ++i)
            f(rows_[i]);
    }

  private:
    static std::uintptr_t key(const OpAssignment* row) {
        return reinterpret_cast<std::uintptr_t>(row);
    }

    void take_rows(const OperationNodeList& nodes) {
        rows_.clear();
        row_start_.clear();
        by_row_.clear();
        for (OperationNode* node = nodes.first(); node; node = node->next) {
            row_start_.push_back(rows_.size());
            for (OpAssignment* r = node->first_row; r && same_name(r->name, node->name);
                 r = r->next) {
                if (!is_live_mark(r->mark)) continue;
                rows_.push_back(r);
                by_row_.emplace_back(key(r), node->number);
            }
        }
        row_start_.push_back(rows_.size());
        std::sort(by_row_.begin(), by_row_.end());
    }

    // -1 when no node has the row's operation.
    int node_of(const OpAssignment* row, const OperationNodeList& nodes) const {
        auto it = std::lower_bound(by_row_.begin(), by_row_.end(), std::make_pair(key(row), -1));
        if (it != by_row_.end() && it->first == key(row)) return it->second;
        const OperationNode* node = find_operation_node(row_name(row), nodes);
        return node ? node->number : -1;
    }

    std::vector<OpAssignment*> rows_;                    // the nodes' rows, node by node
    std::vector<std::size_t> row_start_;                 // per node into rows_, and the end
    std::vector<std::pair<std::uintptr_t, int>> by_row_; // (row address, node), sorted
    std::vector<Link> links_;                            // every step of the part, in list order
    std::vector<int> first_; // per node: index into links_, -1 when no step leaves it
};

bool has_routing_steps(const Part* part) {
    for (const RoutingStep* st = part->routing; st; st = st->next) {
        if (is_live_mark(st->mark)) return true;
    }
    return false;
}

bool differs_from_100(float total) {
    return std::fabs(total - 100.0f) > 0.1f;
}

// The routing screen takes a data fault over. Returns true when the solve is to start again.
// The routing screen's own check only learns that the data are faulty.
bool hand_over_to_routing_screen(Part* part) {
    run_status() = kRunRestart;
    if (Run.routing_check_mode == kRoutingScreenCheck) return false;
    open_routing_screen(part);
    return run_status() != kRunCancel;
}

void set_error(int column, const char* operation) {
    Run.error_column = column;
    set_error_operation(operation);
}

// Row-major access to an n x (n + 1) matrix.
struct MatrixView {
    std::span<float> m;
    int n;
    float& at(int i, int j) const {
        return m[static_cast<std::size_t>(i) * static_cast<std::size_t>(n + 1) +
                 static_cast<std::size_t>(j)];
    }
    float& rhs(int i) const { return at(i, n); }
};

// The blocks of one part's solve.
struct RoutingBuffers {
    std::vector<float> work, saved, solution, kept;
    std::vector<int> pivots;
    bool allocate(int n) {
        try {
            std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1);
            work.assign(cells, 0.0f);
            saved.assign(cells, 0.0f);
            solution.assign(static_cast<std::size_t>(n), 0.0f);
            kept.assign(static_cast<std::size_t>(n), 0.0f);
            pivots.assign(static_cast<std::size_t>(n) + 1, 0);
            return true;
        } catch (const std::bad_alloc&) {
            release();
            return false;
        }
    }
    void release() {
        std::vector<float>().swap(work);
        std::vector<float>().swap(saved);
        std::vector<float>().swap(solution);
        std::vector<float>().swap(kept);
        std::vector<int>().swap(pivots);
    }
};

void set_fixed_routing_results(OpAssignment* row, float visits, float lot, float runs,
                               float per_piece) {
    if (!row) return;
    row->visits_per_lot = visits;
    row->avg_lot_size = lot;
    row->runs_per_100 = runs;
    row->visits_per_piece = per_piece;
}

// A part without routing steps goes straight from DOCK to STOCK.
void set_unrouted_results(Part* part) {
    OpAssignment* dock = part->ops;
    OpAssignment* stock = dock ? dock->next : nullptr;
    OpAssignment* scrap = stock ? stock->next : nullptr;
    set_fixed_routing_results(dock, 1.0f, part->lot_size, 100.0f, 1.0f);
    set_fixed_routing_results(stock, 1.0f, part->lot_size, 100.0f, 1.0f);
    set_fixed_routing_results(scrap, 0.0f, part->lot_size, 0.0f, 0.0f);
    part->scrap_ratio = 0;
}

void report_unvisited_rows(Part* part) {
    std::snprintf(message_buffer, sizeof message_buffer,
                  " For PART %s\n The following operations are not visited \n", part->name);
    int found = 0;
    for (OpAssignment* r = part->ops; r; r = r->next) {
        if (!is_live_mark(r->mark) || r->visits_per_lot >= 1e-6f) continue;
        if (same_name(r->name, "SCRAP")) continue;
        ++found;
        std::size_t used = std::strlen(message_buffer);
        if (used + 64 < sizeof message_buffer) {
            std::snprintf(message_buffer + used, sizeof message_buffer - used,
                          " Operation %s Equipment %s\n", r->name,
                          r->equipment ? r->equipment->name : "");
        }
    }
    if (found) check_message(message_buffer);
}

bool closes_with_fault(Part* part, OperationNode* node, bool last) {
    if (node->number <= kScrap) return false; // DOCK, STOCK and SCRAP are never checked here
    if (differs_from_100(node->assigned_total)) {
        check_message(format_message(
            last ? "ERROR: #(75b) \n For part %s Total Proportion \n Assigned to Operation %s is "
                   "not equal to 100.0%% "
                 : "ERROR: #(75) \n For part %s Total Proportion \n Assigned to Operation %s is "
                   "not equal to 100.0%% ",
            part->name, node->name));
        set_error(kErrorAssignments, node->name);
        hand_over_to_routing_screen(part);
        return true;
    }
    if (differs_from_100(node->routed_total)) {
        check_message(format_message(
            last ? "ERROR: #(76b) \n For part %s %% of pieces \n routed out of Operation %s does "
                   "not equal 100.0%% "
                 : "ERROR: #(76) \n For part %s %% of pieces routed \n out of Operation %s does "
                   "not equal  100.0%% ",
            part->name, node->name));
        set_error(kErrorRouting, node->name);
        hand_over_to_routing_screen(part);
        return true;
    }
    return false;
}

enum class Outcome { Done, Restart };

bool build_nodes(Part* part, OperationNodeList& nodes, StepTable& steps);
void fill_matrix(const OperationNodeList& nodes, const StepTable& steps, Part* part,
                 std::span<float> matrix);

// The nodes, steps and matrices of a part's solve; kept from part to part so that a run over
// many parts does not allocate them for each.
struct RoutingWork {
    OperationNodeList nodes;
    StepTable steps;
    RoutingBuffers buffers;
};

// One pass of a part's checks and solve; the caller starts again on Restart.
Outcome solve_part_once(Part* part, RoutingWork& work) {
    int& status = run_status();
    const bool in_run = Program.run.run_in_progress != 0;

    check_labor_equipment_ratio(part);
    if (in_run && status == kRunRestart) return Outcome::Restart;
    if (status != kRunOk) return Outcome::Done;

    check_operation_times(part);

    if (part->needs_solve == 0) return Outcome::Done;

    if (!has_routing_steps(part)) {
        set_unrouted_results(part);
        return Outcome::Done;
    }

    OperationNodeList& nodes = work.nodes;
    const StepTable& steps = work.steps;
    bool built = build_nodes(part, nodes, work.steps);
    if (in_run && status == kRunRestart) return Outcome::Restart;
    if (status != kRunOk) return Outcome::Done;
    if (!built) {
        status = kRunCancel;
        return Outcome::Done;
    }

    const int n = nodes.count();
    if (n > kMaxOperationNodes) {
        check_message(format_message("ERROR: #(6)\n Number of operations for part %s exceeds limit "
                                     "of %d \n The routing equations cannot be solved due to lack "
                                     "of memory",
                                     part->name, kMaxOperationNodes));
        status = kRunCancel;
        return Outcome::Done;
    }

    RoutingBuffers& buffers = work.buffers;
    if (!buffers.allocate(n)) {
        nodes.clear();
        check_message(
            "INSUFFICIENT MEMORY: #(12) \n Insufficient Memory Space. Cannot Solve Routing "
            "equations");
        status = kRunCancel;
        return Outcome::Done;
    }
    MatrixView w{buffers.work, n};
    MatrixView saved{buffers.saved, n};

    fill_matrix(nodes, steps, part, buffers.work);
    if (status == kRunCancel) return Outcome::Done;
    buffers.saved = buffers.work;

    remove_scrap_fractions(nodes, part, buffers.work);
    if (status == kRunCancel) return Outcome::Done;
    if (status == kRunRestart) return in_run ? Outcome::Restart : Outcome::Done;

    // Lot visits per lot released, scrap ignored: what reaches STOCK or SCRAP is counted again
    // at DOCK, and STOCK is visited once.
    w.at(kDock, kStock) = 1;
    w.at(kDock, kScrap) = 1;
    for (int i = 0; i < n; ++i)
        w.at(i, i) -= 1;
    for (int j = 0; j <= n; ++j)
        w.at(kStock, j) = 0;
    w.at(kStock, kStock) = 1;
    for (int i = 0; i < n; ++i)
        w.rhs(i) = 0;
    w.rhs(kStock) = 1;
    if (solve_linear_system(n, buffers.work, buffers.pivots) != kSolved) {
        check_message(format_message("ERROR: #(69) \n Routing cannot be solved for Part %s. \n "
                                     "CHECK IF THERE IS A PATH FROM EVERY OPERATION TO 'STOCK'.",
                                     part->name));
        buffers.release();
        nodes.clear();
        set_error(kErrorRouting, "DOCK");
        return hand_over_to_routing_screen(part) ? Outcome::Restart : Outcome::Done;
    }
    std::vector<float>& x = buffers.solution;
    for (OperationNode* node = nodes.first(); node; node = node->next) {
        float xi = w.rhs(node->number);
        x[static_cast<std::size_t>(node->number)] = xi;
        steps.for_each_row(
            node, [&](OpAssignment* r) { r->visits_per_lot = xi * r->pct_assigned / 100; });
    }

    report_unvisited_rows(part);

    // Average pieces in a lot arriving at each operation: the good pieces of the lots that come
    // in, weighted by their visits.
    buffers.work = buffers.saved;
    remove_scrap_fractions(nodes, part, buffers.work);
    if (status != kRunOk) return Outcome::Done;
    // Entry (i, j) becomes kept_j x w_ij, divided by x_i when x_i is positive; taken row by row
    // so that each row is one contiguous loop.
    std::vector<float>& kept = buffers.kept;
    for (int j = 0; j < n; ++j)
        kept[static_cast<std::size_t>(j)] =
            (1 - saved.at(kScrap, j)) * x[static_cast<std::size_t>(j)];
    for (int i = 0; i < n; ++i) {
        float* row = &w.at(i, 0);
        const float xi = x[static_cast<std::size_t>(i)];
        if (xi > 1e-20f) {
            for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
                row[j] = kept[j] * row[j] / xi;
        } else {
            for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j)
                row[j] = kept[j] * row[j];
        }
    }
    w.at(kDock, kScrap) = 1;
    for (int i = 0; i < n; ++i)
        w.at(i, i) -= 1;
    for (int j = 0; j <= n; ++j)
        w.at(kScrap, j) = 0;
    w.at(kScrap, kDock) = 1;
    for (int i = 0; i < n; ++i)
        w.rhs(i) = 0;
    w.rhs(kScrap) = part->lot_size;
    if (solve_linear_system(n, buffers.work, buffers.pivots) != kSolved) {
        check_message("INTERNAL ERROR: #(21b) \n Routing cannot be solved for Part");
        status = kRunCancel;
        return Outcome::Done;
    }
    const float y_dock = w.rhs(kDock);
    const float y_stock = w.rhs(kStock);
    if (y_stock < 1e-6f) {
        check_message(format_message("Error: \n No pieces of Part %s are being routed to STOCK !\n "
                                     "Please change routing...",
                                     part->name));
        buffers.release();
        nodes.clear();
        set_error(kErrorRouting, "DOCK");
        return hand_over_to_routing_screen(part) ? Outcome::Restart : Outcome::Done;
    }
    for (OperationNode* node = nodes.first(); node; node = node->next) {
        float yi = w.rhs(node->number);
        steps.for_each_row(node, [&](OpAssignment* r) {
            r->avg_lot_size = yi;
            r->runs_per_100 = yi * 100 * r->visits_per_lot / y_stock;
        });
    }
    part->scrap_ratio = (y_dock - y_stock) / y_stock;

    // Probability that a piece at each operation ends in STOCK.
    fill_matrix(nodes, steps, part, buffers.work);
    if (status == kRunCancel) return Outcome::Done;
    buffers.saved = buffers.work;
    transpose_routing_matrix(buffers.work, n);
    for (int i = 0; i < n; ++i)
        w.at(i, i) -= 1;
    w.at(kStock, kStock) = 1;
    w.at(kScrap, kScrap) = 1;
    for (int i = 0; i < n; ++i)
        w.rhs(i) = 0;
    w.rhs(kStock) = 1;
    if (solve_linear_system(n, buffers.work, buffers.pivots) != kSolved) {
        check_message("INTERNAL ERROR: #(21c) \n Routing cannot be solved for Part");
        status = kRunCancel;
        return Outcome::Done;
    }
    for (OperationNode* node = nodes.first(); node; node = node->next) {
        float zi = w.rhs(node->number);
        steps.for_each_row(
            node, [&](OpAssignment* r) { r->visits_per_piece = zi * r->runs_per_100 / 100; });
    }

    part->needs_solve = 0;
    return Outcome::Done;
}

} // namespace

namespace {

// row -= factor x pivot_row, element by element. The rows never overlap, so the compiler may
// take several elements at a time; each element is still one multiply and one subtract, rounded
// apart (the build forbids fusing them), so the results are those of the plain loop.
void subtract_scaled_row(float* __restrict row, const float* __restrict pivot_row, float factor,
                         std::size_t count) {
    for (std::size_t j = 0; j < count; ++j)
        row[j] -= factor * pivot_row[j];
}

} // namespace

int solve_linear_system(int n, std::span<float> matrix, std::span<int> pivot_record) {
    if (n < 1) return kBadSize;
    const std::size_t size = static_cast<std::size_t>(n);
    const std::size_t width = size + 1;
    if (matrix.size() / width < size) return kBadSize;
    float* a = matrix.data();

    // A system is singular only when a pivot is zero. No running determinant is kept: held in
    // single precision it underflows to zero on large, well-conditioned systems.
    for (std::size_t k = 0; k < size; ++k) {
        std::size_t pivot = k;
        float largest = std::fabs(a[k * width + k]);
        for (std::size_t i = k + 1; i < size; ++i) {
            float v = std::fabs(a[i * width + k]);
            if (v > largest) {
                largest = v;
                pivot = i;
            }
        }
        if (k < pivot_record.size()) pivot_record[k] = static_cast<int>(pivot);
        if (largest == 0.0f) return kSingular;
        float* row_k = a + k * width;
        if (pivot != k) std::swap_ranges(row_k + k, row_k + width, a + pivot * width + k);

        const float reciprocal = 1.0f / row_k[k];
        for (std::size_t j = k; j < width; ++j)
            row_k[j] *= reciprocal;
        for (std::size_t i = 0; i < size; ++i) {
            if (i == k) continue;
            float* row_i = a + i * width;
            const float factor = row_i[k];
            if (factor == 0.0f) continue;
            subtract_scaled_row(row_i + k, row_k + k, factor, width - k);
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (!std::isfinite(a[i * width + size])) return kSingular;
    }
    return kSolved;
}

OperationNode* OperationNodeList::append(const char* name, OpAssignment* first_row) {
    OperationNode* node = nullptr;
    try {
        node = &nodes_.emplace_back();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    node->number = static_cast<int>(nodes_.size()) - 1;
    if (name) std::strncpy(node->name, name, sizeof node->name - 1);
    node->first_row = first_row;
    if (last_)
        last_->next = node;
    else
        first_ = node;
    last_ = node;
    return node;
}

void OperationNodeList::clear() {
    first_ = last_ = nullptr;
    nodes_.clear();
}

bool build_operation_nodes(Part* part, OperationNodeList& nodes) {
    StepTable steps;
    return build_nodes(part, nodes, steps);
}

namespace {

bool build_nodes(Part* part, OperationNodeList& nodes, StepTable& steps) {
    run_status() = kRunOk;
    nodes.clear();
    // The free-memory check measures the system; it is asked once for the part's nodes, not
    // before each of them.
    if (!memory_ok_msg("")) return false;

    // One node per operation, in the order of the first rows; the checks follow below.
    static constexpr const char* kNoMemory[] = {
        "INSUFFICIENT MEMORY: #(22a) \n Insufficient Memory to calculate No. times operations "
        "done for PART %s",
        "INSUFFICIENT MEMORY: #(22b) \n Insufficient Memory to calculate \n No. times operations "
        "done for PART %s",
        "INSUFFICIENT MEMORY: #(22c) \n Insufficient Memory to calculate \n No. times operations "
        "done for PART %s",
        "INSUFFICIENT MEMORY: #(22d) \n Insufficient Memory to calculate \n No. times operations "
        "done for PART %s",
    };
    bool out_of_memory = false;
    OperationNode* current = nullptr;
    OpAssignment* scrap_row = nullptr;
    for (const char* name : {"DOCK", "STOCK", "SCRAP"}) {
        OpAssignment* row = find_operation_row(name, part);
        current = nodes.append(name, row);
        if (!current) {
            out_of_memory = true;
            break;
        }
        if (current->number != kDock) current->assigned_total = current->routed_total = 100;
        scrap_row = row;
    }
    for (OpAssignment* r = !out_of_memory && scrap_row ? scrap_row->next : nullptr; r;
         r = r->next) {
        if (!is_live_mark(r->mark)) continue;
        if (same_name(r->name, current->name)) {
            current->assigned_total += r->pct_assigned;
            continue;
        }
        current = nodes.append(r->name, r);
        if (!current) {
            out_of_memory = true;
            break;
        }
        current->assigned_total = r->pct_assigned;
    }

    steps.take(part, nodes);
    for (OperationNode* node = nodes.first(); node; node = node->next) {
        if (node->number != kStock && node->number != kScrap)
            node->routed_total = steps.routed_total(node->number);
    }

    // The checks, in the order in which the nodes are closed: DOCK, then each operation when
    // the next one opens, the last one at the end of the rows.
    OperationNode* dock = nodes.empty() ? nullptr : nodes.first();
    if (dock && differs_from_100(dock->routed_total)) {
        check_message(format_message("ERROR: #(74) \n For part %s %% of pieces Routed out of DOCK "
                                     "does not equal  100.0%% ",
                                     part->name));
        nodes.clear();
        set_error(kErrorRouting, "DOCK");
        hand_over_to_routing_screen(part);
        return false;
    }
    for (OperationNode* node = nodes.first(); node; node = node->next) {
        const bool last = !out_of_memory && node->next == nullptr;
        if (closes_with_fault(part, node, last)) {
            nodes.clear();
            return false;
        }
    }
    if (out_of_memory) {
        check_message(format_message(kNoMemory[std::min(nodes.count(), 3)], part->name));
        nodes.clear();
        return false;
    }
    return true;
}

} // namespace

OperationNode* find_operation_node(const char* name, const OperationNodeList& nodes) {
    for (OperationNode* node = nodes.first(); node; node = node->next) {
        if (same_name(node->name, name)) return node;
    }
    return nullptr;
}

namespace {

void fill_matrix(const OperationNodeList& nodes, const StepTable& steps, Part* part,
                 std::span<float> matrix) {
    std::fill(matrix.begin(), matrix.end(), 0.0f);
    MatrixView m{matrix, nodes.count()};
    for (OperationNode* from = nodes.first(); from; from = from->next) {
        bool missing = false;
        steps.for_each_leaving(from->number, [&](const StepTable::Link& link) {
            if (missing) return;
            if (link.to < 0) {
                check_message(format_message(
                    "MAJOR ERROR: #(26) \n CONTACT VORTANEX SYSTEMS INC. \n (555) 555-0142 \n "
                    "CANNOT FIND 'TO' OPERATION listed as a 'FROM' OPERATION\n Part: %s Operation: "
                    "%s ",
                    part->name, row_name(link.step->to)));
                run_status() = kRunCancel;
                missing = true;
                return;
            }
            m.at(link.to, from->number) += link.step->pct_following / 100;
        });
        if (missing) return;
    }
}

} // namespace

void fill_routing_matrix(const OperationNodeList& nodes, Part* part, std::span<float> matrix) {
    StepTable steps;
    steps.take(part, nodes);
    fill_matrix(nodes, steps, part, matrix);
}

void remove_scrap_fractions(const OperationNodeList& nodes, Part* part, std::span<float> matrix) {
    const int n = nodes.count();
    MatrixView m{matrix, n};
    for (int j = 0; j < n; ++j) {
        const float s = m.at(kScrap, j);
        if (s == 0.0f) continue;
        const float kept = 1 - s;
        if (kept > 1e-6f) {
            for (int i = 0; i < n; ++i)
                m.at(i, j) /= kept;
            m.at(kScrap, j) = 0;
            continue;
        }
        const OperationNode* node = nodes.at(j);
        check_message(format_message("ERROR: #(77) \n FOR PART %s All pieces go to SCRAP from \n "
                                     "operation %s",
                                     part->name, node->name));
        set_error(kErrorRouting, node->name);
        hand_over_to_routing_screen(part);
        return;
    }
}

void transpose_routing_matrix(std::span<float> matrix, int n) {
    MatrixView m{matrix, n};
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j)
            std::swap(m.at(i, j), m.at(j, i));
    }
}

namespace {

void solve_part_routing(Part* part, RoutingWork& work) {
    for (;;) {
        run_status() = kRunOk;
        Run.error_column = kErrorNone;
        if (solve_part_once(part, work) != Outcome::Restart) return;
    }
}

} // namespace

void solve_part_routing(Part* part) {
    RoutingWork work;
    solve_part_routing(part, work);
}

void solve_part_routing(const char* part_name) {
    run_status() = kRunOk;
    Run.error_column = kErrorNone;
    char name[kMessageBufferSize];
    std::snprintf(name, sizeof name, "%s", part_name ? part_name : "");
    Part* part = find_part(name);
    if (!part) {
        check_message(format_message("INTERNAL ERROR: #(53)\n PART %s cannot be found ? \n",
                                     part_name ? part_name : ""));
        run_status() = kRunCancel;
        return;
    }
    solve_part_routing(part);
}

void check_batches_and_solve_routings() {
    Run.routing_check_mode = kRoutingWholeRun;
    for (;;) {
        bool failed = false;
        for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
            if (p->transfer_lot_size != -1.0f && p->transfer_lot_size > p->lot_size) {
                check_message(
                    format_message("ERROR: #(56) \n For part %s \n Transfer Batch Size > "
                                   "Lotsize.\n Transfer Batch "
                                   "Size should be -1 or \n less than or equal to Lotsize.",
                                   p->name));
                failed = true;
            }
        }
        if (!failed) break;
        if (open_part_list_screen() == kRunCancel) return;
    }
    RoutingWork work;
    for (Part* p = Model.parts; p; p = p->next) {
        solve_part_routing(p, work);
        if (run_status() != kRunOk) return;
        p->needs_solve = 0;
    }
}

} // namespace zor
