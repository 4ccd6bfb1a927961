// Arrival variability: the squared coefficient of variation of the lot arrivals at every
// equipment group, from one linear system with one equation per group.
#include "core/eval/arrival_solve.h"
#include "core/eval/performance.h"
#include "core/eval/performance_terms.h"
#include "core/eval/routing.h"
#include "core/model/core_hooks.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <vector>

namespace zor {

namespace {

// Slots of EquipmentGroup::arrival_terms.
enum ArrivalTerm {
    kRightHandSide = 0,
    kExternalScv = 1,     // c0
    kExternalScvSum = 2,  // sum of e x c^2 over external arrivals
    kExternalRate = 3,    // lambda0
    kTotalRate = 4,       // lambda
    kShareSquares = 5,    // sum of squared arrival shares, then nu
    kWeight = 6,          // w
    kExternalSquares = 7, // sum of e^2 over external arrivals, then nu0
    kExternalShare = 8,   // the external rate, then p0
};

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

// The system over all groups: the flows F as rows of non-zeros (built without any n x n step),
// and, only when the dense solve runs, the dense matrix and its pivot record, taken without
// throwing so that a model too large for memory is refused with a message.
struct ArrivalSystem {
    std::vector<EquipmentGroup*> groups; // in list order, head first
    int n = 0;
    SparseRows rows;        // F, then A
    std::vector<float> rhs; // T
    std::unique_ptr<float[], FreeDeleter> matrix;
    std::unique_ptr<int[], FreeDeleter> pivots;

    float& at(int row, int column) {
        return matrix[static_cast<std::size_t>(row) * static_cast<std::size_t>(n + 1) +
                      static_cast<std::size_t>(column)];
    }
    std::span<float> entries() {
        return {matrix.get(), static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1)};
    }
};

// The system overcommits: a block beyond what it reports as available would be granted and then
// fail while the solver fills it, so such a block counts as not obtainable.
bool allocation_refused(std::size_t bytes) {
    if (Hooks.refuse_allocation && Hooks.refuse_allocation(bytes)) return true;
    const long long budget = memory_guard.probe ? memory_guard.probe() : available_memory_bytes();
    return bytes > static_cast<unsigned long long>(std::max(budget, 0LL));
}

template <class T> std::unique_ptr<T[], FreeDeleter> zeroed_block(std::size_t count) {
    if (count != 0 && count > SIZE_MAX / sizeof(T)) return nullptr;
    if (allocation_refused(count * sizeof(T))) return nullptr;
    return std::unique_ptr<T[], FreeDeleter>(static_cast<T*>(std::calloc(count, sizeof(T))));
}

bool allocate(ArrivalSystem& system) {
    const std::size_t rows = static_cast<std::size_t>(system.n);
    system.matrix = zeroed_block<float>(rows * (rows + 1));
    system.pivots = zeroed_block<int>(rows + 1);
    if (system.matrix && system.pivots) return true;
    system.matrix.reset();
    system.pivots.reset();
    return false;
}

void show_no_memory() {
    show_message("INSUFFICIENT MEMORY: #(46a) \n Insufficient Memory\n"
                 " Equipment Variability Routing cannot be solved");
}

// The dense matrix: 1 obtained, 0 refused (the guard refused silently, or the message has been
// shown).
int obtain_dense_system(ArrivalSystem& system) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!memory_ok()) return 0;
        if (allocate(system)) return 1;
        if (attempt == 0 && memory_guard.memory_state == kMemoryNormal) {
            memory_guard.memory_state = kMemoryExhausted;
            continue;
        }
        break;
    }
    show_no_memory();
    return 0;
}

// Indices of the flows ordered by `key` (0 to n - 1), ties in the order of `in`.
template <class Key>
std::vector<std::size_t> counting_order(const std::vector<std::size_t>& in, std::size_t n,
                                        Key key) {
    std::vector<std::size_t> start(n + 1, 0);
    for (std::size_t i : in)
        ++start[key(i) + 1];
    for (std::size_t j = 0; j < n; ++j)
        start[j + 1] += start[j];
    std::vector<std::size_t> out(in.size());
    for (std::size_t i : in)
        out[start[key(i)]++] = i;
    return out;
}

} // namespace

// Sums the flows into rows of non-zeros, columns ascending; flows between the same two groups
// are added in the order the routings gave them, as a dense matrix would add them.
void ArrivalWalk::gather(ArrivalFlows& kept) const {
    const std::size_t n = groups_.size();
    std::vector<std::size_t> order(flows_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // By sending group, then (keeping that order) by receiving group.
    order = counting_order(order, n,
                           [&](std::size_t i) { return static_cast<std::size_t>(flows_[i].from); });
    order = counting_order(order, n,
                           [&](std::size_t i) { return static_cast<std::size_t>(flows_[i].to); });
    kept.start.assign(n + 1, 0);
    kept.column.clear();
    kept.lots.clear();
    std::size_t next = 0;
    for (std::size_t j = 0; j < n; ++j) {
        for (; next < order.size() && static_cast<std::size_t>(flows_[order[next]].to) == j;
             ++next) {
            const Flow& f = flows_[order[next]];
            if (kept.column.size() == kept.start[j] || kept.column.back() != f.from) {
                kept.column.push_back(f.from);
                kept.lots.push_back(0.0f);
            }
            kept.lots.back() += f.lots;
        }
        kept.start[j + 1] = kept.column.size();
    }
}

namespace {

void add_dock_arrivals(const StepsLeaving& steps, Part* p, OpAssignment* dock) {
    const float c = p->variability_factor * Model.general.arrival_variability / 100;
    steps.for_each(dock, [&](RoutingStep* s) {
        if (is_stock(s->to) || is_scrap(s->to)) return;
        for_each_operation_row(s->to, [&](OpAssignment* r2) {
            EquipmentGroup* k = row_equipment(r2);
            const float e = (1 + p->scrap_ratio) * p->lot_rate * s->pct_following / 100 *
                            r2->pct_assigned / 100;
            k->arrival_terms[kExternalRate] += e;
            k->arrival_terms[kExternalShare] += e;
            k->arrival_terms[kExternalScvSum] += e * (c * c);
            k->arrival_terms[kExternalSquares] += e * e;
        });
    });
}

} // namespace

bool ArrivalWalk::holds(const EquipmentGroup* g) const {
    return g->list_position >= 0 && static_cast<std::size_t>(g->list_position) < groups_.size() &&
           groups_[static_cast<std::size_t>(g->list_position)] == g;
}

void ArrivalWalk::add_routed_flows(Part* p, OpAssignment* r) {
    EquipmentGroup* j = row_equipment(r);
    const float f = p->lot_rate * r->runs_per_100 / 100;
    j->arrival_terms[kTotalRate] += f;
    steps_.for_each(r, [&](RoutingStep* s) {
        if (is_dock(s->to) || is_stock(s->to) || is_scrap(s->to)) return;
        for_each_operation_row(s->to, [&](OpAssignment* r2) {
            const EquipmentGroup* to = row_equipment(r2);
            if (!holds(to) || !holds(j)) return;
            flows_.push_back({to->list_position, j->list_position,
                              f * s->pct_following / 100 * r2->pct_assigned / 100});
        });
    });
}

void ArrivalWalk::begin() {
    groups_.clear();
    flows_.clear();
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        e->list_position = static_cast<int>(groups_.size());
        groups_.push_back(e);
    }
}

void ArrivalWalk::add_part(Part* p) {
    steps_.take(p);
    for (OpAssignment* r = p->ops; r; r = r->next) {
        if (is_dock(r))
            add_dock_arrivals(steps_, p, r);
        else if (!is_stock(r) && !is_scrap(r))
            add_routed_flows(p, r);
    }
}

void ArrivalWalk::finish(ArrivalFlows& kept) const {
    gather(kept);
    kept.groups = groups_;
    kept.terms.clear();
    for (const EquipmentGroup* e : groups_)
        kept.terms.push_back(std::to_array(e->arrival_terms));
    kept.taken = true;
}

namespace {

// 1 / (1 + 4 (1 - u)^2 (nu - 1)); `fault` when the denominator vanishes (the weight is then 1).
float arrival_weight(float u, float nu, bool& fault) {
    const float denominator = 1 + 4 * (1 - u) * (1 - u) * (nu - 1);
    fault = denominator <= kTinyDivisor;
    return fault ? 1 : 1 / denominator;
}

void show_weight_fault(const char* text) {
    show_message(text);
    popup_message(" WORKING ");
}

// Step 4 for group j: external variability, departure variability and the weight.
void group_terms(ArrivalSystem& system, EquipmentGroup* g) {
    float* terms = g->arrival_terms;
    const int j = g->list_position;
    const float u = g->util_total;
    const float lambda = terms[kTotalRate];
    float inv = 0;
    float p0 = 0;
    float c0 = 1;
    if (lambda > kTinyDivisor) {
        inv = 1 / lambda;
        p0 = terms[kExternalShare] / lambda;
        const float lambda0 = terms[kExternalRate];
        float w0 = 0;
        if (terms[kExternalSquares] > kTinyDivisor) {
            const float nu0 =
                lambda0 < kTinyDivisor ? 0 : lambda0 * lambda0 / terms[kExternalSquares];
            terms[kExternalSquares] = nu0;
            bool fault = false;
            w0 = arrival_weight(u, nu0, fault);
            if (fault)
                show_weight_fault("MAJOR ERROR: #(47a) \n CONTACT VORTANEX SYSTEMNS, INC \n"
                                  " (555) 555-0142 \n warning at line 113");
        }
        c0 = lambda0 > kTinyDivisor ? w0 * terms[kExternalScvSum] / lambda0 + (1 - w0) : 1;
    }
    terms[kExternalScv] = c0;
    terms[kExternalShare] = p0;

    // Columns without flow add nothing to the sum.
    float share_squares = p0 < kTinyDivisor ? 0 : p0 * p0;
    const SparseRows& rows = system.rows;
    for (std::size_t i = rows.row_begin(j); i < rows.row_end(j); ++i) {
        const float share = rows.value[i] * inv;
        share_squares += share * share;
    }
    terms[kShareSquares] = share_squares;

    const float cs2 = g->service_scv;
    if (g->number_in_group >= 1)
        g->departure_scv =
            1 + (std::max(cs2, 0.2f) - 1) / std::sqrt(static_cast<float>(g->number_in_group));
    else
        g->departure_scv = cs2;

    float w = 0;
    if (share_squares > kTinyDivisor) {
        const float nu = 1 / share_squares;
        terms[kShareSquares] = nu;
        bool fault = false;
        w = arrival_weight(u, nu, fault);
        if (fault) {
            std::snprintf(message_buffer, kMessageBufferSize,
                          "MAJOR ERROR: #(47b) \n CONTACT VORTANEX SYSTEMS, INC \n"
                          " (555) 555-0142 \n Inversion of arrival variances %s \n ",
                          g->name);
            show_weight_fault(message_buffer);
        }
    }
    terms[kWeight] = w;
}

// Step 5 for row j: the coefficients of the other groups' arrival variabilities and the
// right-hand side. Zero flows contribute nothing and stay zero.
void fill_row(ArrivalSystem& system, int j) {
    const std::vector<EquipmentGroup*>& groups = system.groups;
    const float* terms_j = groups[static_cast<std::size_t>(j)]->arrival_terms;
    const float lambda_j = terms_j[kTotalRate];
    const float inv_j = lambda_j > kTinyDivisor ? 1 / lambda_j : 0;
    const float w_j = terms_j[kWeight];
    SparseRows& rows = system.rows;
    float t = 0;
    for (std::size_t i = rows.row_begin(j); i < rows.row_end(j); ++i) {
        float& entry = rows.value[i];
        if (entry == 0) continue;
        const EquipmentGroup* gk = groups[static_cast<std::size_t>(rows.column[i])];
        const float lambda_k = gk->arrival_terms[kTotalRate];
        const float share_in = entry * inv_j;
        const float share_out = lambda_k > kTinyDivisor ? entry / lambda_k : 0;
        const float u2 = gk->util_total * gk->util_total;
        entry = (1 - u2) * w_j * share_in * share_out;
        t += share_in * (u2 * share_out * gk->departure_scv + 1 - share_out);
    }
    t = 1 + w_j * (t + terms_j[kExternalShare] * terms_j[kExternalScv] - 1);
    groups[static_cast<std::size_t>(j)]->arrival_terms[kRightHandSide] = t;
    system.rhs[static_cast<std::size_t>(j)] = t;
}

// The walk over the routings: F and the external arrivals, kept in `flows`.
void walk_routings(ArrivalFlows& flows) {
    ArrivalWalk walk;
    walk.begin();
    for (Part* p = Model.parts; p; p = p->next)
        walk.add_part(p);
    walk.finish(flows);
}

// F and the external arrivals as the walk left them.
void take_kept_flows(ArrivalSystem& system, const ArrivalFlows& flows) {
    system.rows.n = system.n;
    system.rows.start = flows.start;
    system.rows.column = flows.column;
    system.rows.value = flows.lots;
    for (std::size_t j = 0; j < system.groups.size(); ++j)
        std::copy(flows.terms[j].begin(), flows.terms[j].end(), system.groups[j]->arrival_terms);
}

// Builds the flows (or takes those kept), the group terms and the system; false when memory ran
// out.
bool build_system(ArrivalSystem& system, ArrivalFlows& flows) {
    try {
        // The loads of the pass may have walked the routings already.
        if (!flows.taken || flows.groups != system.groups) walk_routings(flows);
        take_kept_flows(system, flows);
        system.rhs.assign(static_cast<std::size_t>(system.n), 0.0f);
    } catch (const std::bad_alloc&) {
        flows = ArrivalFlows{};
        return false;
    }
    for (EquipmentGroup* e : system.groups)
        group_terms(system, e);
    for (int j = 0; j < system.n; ++j)
        fill_row(system, j);
    return true;
}

// Large systems are first tried by iteration; the dense solve decides whenever the iteration is
// not trusted or not accepted. kSolved, kSingular, or 0 when the dense matrix was refused.
int solve_system(ArrivalSystem& system, std::vector<float>& x) {
    const std::size_t n = static_cast<std::size_t>(system.n);
    x.assign(system.rhs.begin(), system.rhs.end());
    if (system.n > kDenseArrivalLimit &&
        solve_by_gauss_seidel(system.rows, system.rhs, x) == IterationOutcome::Solved)
        return kSolved;
    if (!system.matrix && !obtain_dense_system(system)) return 0;
    fill_dense_system(system.rows, system.rhs, system.entries());
    const int solved =
        solve_linear_system(system.n, system.entries(), {system.pivots.get(), n + 1});
    if (solved == kSolved) {
        for (std::size_t j = 0; j < n; ++j)
            x[j] = system.at(static_cast<int>(j), system.n);
    }
    return solved;
}

} // namespace

int compute_arrival_variability() {
    ArrivalFlows flows;
    return compute_arrival_variability(flows);
}

int compute_arrival_variability(ArrivalFlows& flows) {
    // Rows follow the list order, head included, as the pass numbers the groups.
    ArrivalSystem system;
    std::vector<EquipmentGroup*>& groups = system.groups;
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        e->list_position = static_cast<int>(groups.size());
        groups.push_back(e);
    }
    system.n = static_cast<int>(groups.size());
    // The dense matrix of a small system is taken first, as it always was; a large one takes it
    // only when the iteration hands over.
    if (system.n <= kDenseArrivalLimit) {
        if (!obtain_dense_system(system)) return 0;
    } else if (!memory_ok()) {
        return 0;
    }

    for (EquipmentGroup* e : groups)
        std::fill(std::begin(e->arrival_terms), std::end(e->arrival_terms), 0.0f);

    std::vector<float> x;
    if (!build_system(system, flows)) {
        show_no_memory();
        return 0;
    }
    int solved = 0;
    try {
        solved = solve_system(system, x);
    } catch (const std::bad_alloc&) {
        show_no_memory();
        return 0;
    }
    if (solved == 0) return 0;
    if (solved != kSolved) {
        show_message("INTERNAL ERROR: #(48) \n Numerical Problems \n"
                     " Equipment Varability Routing cannot be solved");
        return 0;
    }
    for (std::size_t j = 0; j < groups.size(); ++j)
        groups[j]->arrival_scv = x[j];
    return 1;
}

} // namespace zor
