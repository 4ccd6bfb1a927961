// The evaluation pass: production and lot rates, loads and utilizations of the equipment and
// labor groups, service and arrival variability, the waits of machines for labor, queue waits,
// flow times and work in process; and the production requirements that assemblies place on
// their components.
#pragma once

#include "core/model/model.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zor {

// Modes of operation_time_terms.
constexpr int kLaborTimes = 0;
constexpr int kEquipmentTimes = 1;

// The whole pass, after the routing solution and the component requirements. 1 when it ended
// (also with a group over its utilization limit), 0 when it stopped on a fault it reported.
// A restart asked for by the equipment screen (a mended MTTF) is served inside the pass.
int compute_performance();

// rate = lot visits of the row per operation time unit; set-up per lot and run per piece of the
// row's labor (mode 0) or equipment (mode 1), overtime taken off. Other modes leave the outputs.
void operation_time_terms(const Part* part, const OpAssignment* row, float& rate, float& setup,
                          float& run, int mode);

// Time a lot holds the row's machine for labor time `labor_time` and machine time `equip_time`,
// with the labor group's wait factor, its absence and the machine's repairs.
float time_with_labor_wait(const Part* part, const OpAssignment* row, float labor_time,
                           float equip_time);

// Mean occupation time and its squared coefficient of variation for every equipment group,
// mean service time and coefficient of variation for every labor group.
void service_variability();

// Wait factors of the labor groups that attend more machines than they have people; adds the
// machines' waits for labor to their utilization.
void labor_interference();

// Queue-length term of a labor group at utilization u with m laborers for n machines.
float labor_queue_factor(float u, float m, float n);

// What the routings give the arrival-variability system: the lots flowing between the groups and
// the external arrivals of each. Nothing the pass changes after its loads alters them: the loads
// walk the routings as they take each part, and both variability passes take what they kept.
struct ArrivalFlows {
    bool taken = false;
    std::vector<EquipmentGroup*> groups; // the system's numbering: list order, head first
    std::vector<std::size_t> start;      // rows of non-zeros by receiving group, as SparseRows
    std::vector<int> column;
    std::vector<float> lots;
    std::vector<std::array<float, 9>> terms; // each group's arrival_terms after the walk
};

// Squared coefficient of variation of the lot arrivals at every equipment group, from one
// linear system over all groups. 1 solved, 0 failed (reported; the pass stops). With `flows`,
// the routings are walked only when it has not been taken yet.
int compute_arrival_variability();
int compute_arrival_variability(ArrivalFlows& flows);

// Flow-time split, work in process and the closing group totals; the last stage of the pass.
void compute_flow_times_and_wip();

// Probability-weighted wait for gathering transfer batches of one part, before halving.
float part_batch_wait_time(Part* part);
// One step of the walk behind part_batch_wait_time.
void routing_walk_batch_wait(Part* part, OpAssignment* row, float carried_wait, float probability);

// Requirements of every assembly on its components, carried down the bill of materials into
// `used_in_assembly` and `scrap_in_assembly`. Ends on any bill of materials.
void component_requirements();
// Adds good and scrap pieces to the part of that name and carries them down its components.
void add_component_requirement(const char* part_name, float good, float scrap);

// The gathering walk is bounded per part: past either figure the part's gathering time is what
// the rows walked so far give, and the run says so.
constexpr long long kWalkRowBudget = 10'000'000;   // rows walked
constexpr std::size_t kWalkMemoBudget = 1'000'000; // remembered walks below a row

// A row of the gathering walk left with a wait still carried.
struct WalkEntry {
    std::uint32_t below = 0;     // the node, or past the nodes the node and the rows it can reach
    std::uint32_t wait_bits = 0; // the wait's float bits
    bool operator==(const WalkEntry&) const = default;
};
struct WalkEntryHash {
    std::size_t operator()(const WalkEntry& e) const noexcept {
        return (std::size_t{e.below} * 0x9e3779b97f4a7c15ull) ^
               (std::size_t{e.wait_bits} * 0xc2b2ae3d27d4eb4full);
    }
};
// What the walk from a row adds to the two sums for probability 1.
struct WalkSums {
    float wait_sum = 0;
    float weight = 0;
};

// One way on from a row of the walk: to STOCK (node -1) with its share, or to a row of the next
// operation with the step's % following and the row's % assigned.
struct WalkMove {
    int node = -1;
    float pct_following = 0;
    float pct_assigned = 0;
};

// A row as the walk sees it: what it adds to the wait a piece carries, where its moves are.
struct WalkNode {
    float queue_wait = 0, setup_hold = 0, least_wait = 0;
    std::uint32_t first_move = 0, end_move = 0; // into WalkGraph::moves
    int loop = -1; // strongly connected component of the part's rows; -1 for rows of no part's list
    bool on_path = false, is_sink = false;
};

// A part's rows as the walk sees them, taken once per walk.
struct WalkGraph {
    const Part* part = nullptr;
    std::vector<OpAssignment*> rows; // per node
    std::vector<WalkNode> nodes;
    std::vector<WalkMove> moves;
    std::vector<int> loop_rows_on_path; // per component: its rows on the current path
    // Rows entered with the rows of their component still reachable, as bit sets of the part's
    // rows followed by the row entered, numbered in the order met; the index finds one by hash.
    std::vector<std::uint64_t> reach_sets;
    std::unordered_multimap<std::uint64_t, std::size_t> reach_index;
    std::vector<std::uint64_t> scratch_set;
    std::vector<int> scratch_stack;
};

// Work state of the pass that outlives a single call.
struct PerformanceState {
    // sums of the gathering walk of the part being walked
    float walk_wait_sum = 0;
    float walk_weight = 0;
    long long walk_rows = 0; // rows walked for the part
    bool walk_cut = false;   // the part's walk reached its budget
    long long walk_row_budget = kWalkRowBudget;
    std::size_t walk_memo_budget = kWalkMemoBudget;
    WalkGraph walk_graph;
    // The walk below a row depends only on the wait carried out of it and on which rows of its
    // loop it can still reach (no row of a later loop can be on the path), so it is walked once
    // per such pair.
    std::unordered_map<WalkEntry, WalkSums, WalkEntryHash> walk_done;
};
extern PerformanceState Performance;

} // namespace zor
