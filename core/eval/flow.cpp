// The last stage of the evaluation pass: the split of every row's flow time, work in process,
// the time spent gathering transfer batches, and the closing totals of the groups. Also the
// production requirements that assemblies carry down the bill of materials.
#include "core/eval/evaluate.h"
#include "core/eval/performance.h"
#include "core/eval/performance_terms.h"
#include "core/model/operation_index.h"
#include "core/model/run_state.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

namespace zor {

namespace {

const char* const kWorking = " WORKING ";

bool whole_lot_moves(const Part* p) {
    return p->transfer_lot_size == -1 || p->transfer_lot_size == p->lot_size;
}

// Pieces of one transfer batch at a row and transfer batches per lot.
struct BatchShape {
    float pieces = 0;
    float batches = 1;
};

BatchShape batch_shape(const Part* p, float lot_at_row, float batch) {
    BatchShape b;
    b.pieces = lot_at_row * batch / p->lot_size;
    b.batches = b.pieces < 1 ? lot_at_row : p->lot_size / batch;
    return b;
}

// Time a transfer batch holds the machine for its run, set-up excluded.
float batch_run_time(const Part* p, const OpAssignment* r, const RowTerms& t, float pieces) {
    const float scale = std::max(1.0f, pieces);
    return time_with_labor_wait(p, r, t.labor_run * scale, t.equip_run * scale);
}

float batch_weight(const Part* p) {
    float weight = 0;
    if (whole_lot_moves(p)) return weight;
    for (OpAssignment* r = p->ops; r; r = r->next) {
        const RowTerms t = row_terms(p, r);
        const BatchShape b = batch_shape(p, t.lot, p->transfer_lot_size);
        weight += batch_run_time(p, r, t, b.pieces) * t.visit_rate * (b.batches - 1);
    }
    return weight;
}

void row_flow(Part* p, OpAssignment* r, float weight) {
    const RowTerms t = row_terms(p, r);
    EquipmentGroup* e = t.equipment;
    const float u = e->util_total;
    const float v = r->visits_per_piece;
    const bool whole_lot = p->transfer_lot_size == -1;
    const float batch = whole_lot ? p->lot_size : p->transfer_lot_size;
    BatchShape b = batch_shape(p, t.lot, batch);
    if (whole_lot) b.batches = 1;

    const float scale = std::max(1.0f, b.pieces);
    const float holds = time_with_labor_wait(p, r, t.labor_setup + t.labor_run * scale,
                                             t.equip_setup + t.equip_run * scale);
    const float run_hold = batch_run_time(p, r, t, b.pieces);
    const float share = weight > kTiny ? t.visit_rate * run_hold * (b.batches - 1) / weight : 0;
    const float per_visit = holds + e->queue_wait + p->gather_time * share;

    r->flow_time = v * per_visit;
    r->run_time = v * t.equip_run;
    r->setup_time = v * t.equip_setup;
    r->wait_for_lot = v * (t.equip_run * std::max(b.pieces - 1, 0.0f) + p->gather_time * share);
    const float machine = t.equip_setup + t.equip_run;
    if (e->number_in_group >= 1) {
        const float queued =
            u <= kTinyDivisor ? 0 : v * e->queue_wait * (u - e->util_labor_wait) / u;
        r->wait_equipment = queued + machine * v * e->mttr / e->mttf;
    } else {
        r->wait_equipment = (time_with_labor_wait(p, r, 0, machine) - machine) * v;
    }
    r->wait_labor =
        r->flow_time - (r->run_time + r->setup_time + r->wait_for_lot + r->wait_equipment);
    if (r->wait_labor < -Model.general.MTOT1 / 1000) {
        show_message("INTERNAL ERROR: #(71)\n Call Vortanex Systems, Inc at (555) 555-0142\n"
                     " Flow time details are questionable - \n Calculation will continue ");
        popup_message(kWorking);
    }
    if (r->wait_labor < 0) r->wait_labor = 0;

    p->wait_labor += r->wait_labor;
    p->wait_equipment += r->wait_equipment;
    p->setup_time += r->setup_time;
    p->run_time += r->run_time;
    p->wait_for_lot += r->wait_for_lot;
    p->flow_time += v * per_visit;

    r->wip_pieces = t.visit_rate * per_visit * std::max(t.lot, 1.0f);
    p->wip_pieces += r->wip_pieces;
    e->wip_total += r->wip_pieces;
    p->wip_lots += t.visit_rate * per_visit;
}

void part_flow(Part* p) {
    const float weight = batch_weight(p);
    const float gather = 0.5f * part_batch_wait_time(p);
    p->gather_time = gather;
    p->flow_time += gather;
    p->wait_for_lot += gather;
    p->wip_pieces += (1 - p->scrap_ratio) * gather * p->lot_size * p->lot_rate;

    for (OpAssignment* r = p->ops; r; r = r->next)
        row_flow(p, r, weight);

    const float mtot1 = Model.general.MTOT1;
    p->flow_time /= mtot1;
    p->wait_labor /= mtot1;
    p->wait_equipment /= mtot1;
    p->setup_time /= mtot1;
    p->run_time /= mtot1;
    p->wait_for_lot /= mtot1;
    p->gather_time /= mtot1;
}

float zero_if_tiny(float x) {
    return x < kTiny ? 0 : x;
}

void close_group_totals() {
    for (EquipmentGroup* e = Model.equipment_groups->next; e; e = e->next) {
        const float busy = e->util_setup + e->util_run;
        e->wip_in_process =
            e->number_in_group >= 1 ? busy * static_cast<float>(e->number_in_group) : busy;
        e->wip_waiting = e->wip_total - e->wip_in_process;
        e->wip_total = zero_if_tiny(e->wip_total);
        e->wip_in_process = zero_if_tiny(e->wip_in_process);
        e->wip_waiting = zero_if_tiny(e->wip_waiting);
    }
    for (LaborGroup* l = Model.labor_groups->next; l; l = l->next) {
        l->util_total = l->util_setup + l->util_run + l->pct_unavailable / 100;
        if (l->number_in_group >= 1)
            l->equip_waiting = l->equip_total - l->equip_attended;
        else
            l->equip_total = l->equip_attended + l->equip_waiting;
        l->equip_total = zero_if_tiny(l->equip_total);
        l->equip_attended = zero_if_tiny(l->equip_attended);
        l->equip_waiting = zero_if_tiny(l->equip_waiting);
    }
}

void clear_row_marks(Part* p) {
    bool revived = false;
    for (OpAssignment* r = p->ops; r; r = r->next) {
        revived = revived || !is_live_mark(r->mark);
        r->mark = 0;
    }
    if (revived) drop_part_operation_index(p); // rows that were deleted count again
}

} // namespace

void compute_flow_times_and_wip() {
    const OperationIndexScope operation_index; // the walk asks for the steps of every row
    for (Part* p = Model.parts; p; p = p->next)
        part_flow(p);
    close_group_totals();
}

namespace {

std::uint32_t float_bits(float x) {
    std::uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

int walk_node(WalkGraph& g, std::unordered_map<const OpAssignment*, int>& node_of,
              OpAssignment* row) {
    auto [it, fresh] = node_of.try_emplace(row, static_cast<int>(g.rows.size()));
    if (fresh) g.rows.push_back(row);
    return it->second;
}

// The terms and moves of every row of the part, and of any row its steps lead to besides.
void build_walk_graph(Part* part, WalkGraph& g) {
    g = WalkGraph{};
    g.part = part;
    std::unordered_map<const OpAssignment*, int> node_of;
    for (OpAssignment* r = part->ops; r; r = r->next)
        walk_node(g, node_of, r);
    const std::size_t listed = g.rows.size();
    const float tail = 1 - part->transfer_lot_size / part->lot_size;
    for (std::size_t i = 0; i < g.rows.size(); ++i) {
        OpAssignment* row = g.rows[i];
        const RowTerms t = row_terms(part, row);
        WalkNode node;
        node.queue_wait = t.equipment->queue_wait;
        node.setup_hold = time_with_labor_wait(part, row, t.labor_setup, t.equip_setup);
        const float run_hold = time_with_labor_wait(part, row, t.labor_run, t.equip_run);
        node.least_wait = tail * run_hold * t.lot;
        node.first_move = static_cast<std::uint32_t>(g.moves.size());
        bool any_step = false;
        for_each_step_leaving(part, row, [&](RoutingStep* s) {
            any_step = true;
            if (is_stock(s->to)) {
                g.moves.push_back({-1, s->pct_following, 0});
                return;
            }
            for_each_operation_row(s->to, [&](OpAssignment* next) {
                const int to = walk_node(g, node_of, next);
                g.moves.push_back({to, s->pct_following, next->pct_assigned});
            });
        });
        node.end_move = static_cast<std::uint32_t>(g.moves.size());
        node.is_sink = !any_step && !is_scrap(row);
        // Rows outside the part's list keep whatever on-path flag their mark says.
        node.on_path = i >= listed && row->mark == 1;
        g.nodes.push_back(node);
    }

    // Tarjan's components over the part's own rows, without recursion so that long routings
    // cannot exhaust the stack.
    const std::size_t n = listed;
    constexpr int kUnseen = -1;
    std::vector<int> order(n, kUnseen), low(n, 0);
    std::vector<char> on_stack(n, 0);
    std::vector<int> stack;
    std::vector<std::pair<int, std::size_t>> frames; // node, next move to look at
    auto successor = [&](std::size_t v, std::size_t k) {
        return g.moves[g.nodes[v].first_move + k].node;
    };
    auto move_count = [&](std::size_t v) {
        return std::size_t{g.nodes[v].end_move - g.nodes[v].first_move};
    };
    int counter = 0;
    int components = 0;
    for (std::size_t root = 0; root < n; ++root) {
        if (order[root] != kUnseen) continue;
        frames.emplace_back(static_cast<int>(root), 0);
        while (!frames.empty()) {
            auto& [v, k] = frames.back();
            const std::size_t vi = static_cast<std::size_t>(v);
            if (k == 0 && order[vi] == kUnseen) {
                order[vi] = low[vi] = counter++;
                stack.push_back(v);
                on_stack[vi] = 1;
            }
            if (k < move_count(vi)) {
                const int w = successor(vi, k++);
                if (w < 0 || static_cast<std::size_t>(w) >= n) continue;
                const std::size_t wi = static_cast<std::size_t>(w);
                if (order[wi] == kUnseen)
                    frames.emplace_back(w, 0);
                else if (on_stack[wi])
                    low[vi] = std::min(low[vi], order[wi]);
                continue;
            }
            if (low[vi] == order[vi]) {
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    on_stack[static_cast<std::size_t>(w)] = 0;
                    g.nodes[static_cast<std::size_t>(w)].loop = components;
                } while (w != v);
                ++components;
            }
            const int done = v;
            frames.pop_back();
            if (!frames.empty()) {
                const std::size_t parent = static_cast<std::size_t>(frames.back().first);
                low[parent] = std::min(low[parent], low[static_cast<std::size_t>(done)]);
            }
        }
    }
    g.loop_rows_on_path.assign(static_cast<std::size_t>(components), 0);
    g.scratch_set.assign((n + 63) / 64 + 1, 0); // the rows as bits, and the row entered
}

// What the walk below a row depends on besides the wait: the row itself while no row of its
// component is on the path, else the row and the rows of the component it can still reach
// without stepping on the path, numbered from the node count up in the order met.
std::uint32_t walk_below_key(WalkGraph& g, int node) {
    const int loop = g.nodes[static_cast<std::size_t>(node)].loop;
    if (g.loop_rows_on_path[static_cast<std::size_t>(loop)] == 0)
        return static_cast<std::uint32_t>(node);
    std::vector<std::uint64_t>& set = g.scratch_set;
    std::fill(set.begin(), set.end(), 0);
    auto add = [&](int v) {
        const std::size_t i = static_cast<std::size_t>(v);
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        if (set[i / 64] & bit) return false;
        set[i / 64] |= bit;
        return true;
    };
    std::vector<int>& stack = g.scratch_stack;
    stack.assign(1, node);
    add(node);
    while (!stack.empty()) {
        const WalkNode& v = g.nodes[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        for (std::uint32_t i = v.first_move; i < v.end_move; ++i) {
            const int w = g.moves[i].node;
            if (w < 0) continue;
            const WalkNode& next = g.nodes[static_cast<std::size_t>(w)];
            if (next.loop == loop && !next.on_path && add(w)) stack.push_back(w);
        }
    }
    set.back() = static_cast<std::uint64_t>(node); // the last word names the row
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::uint64_t word : set)
        hash = (hash ^ word) * 0x100000001b3ull;
    const std::size_t words = set.size();
    auto [first, last] = g.reach_index.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (std::equal(set.begin(), set.end(), g.reach_sets.begin() + it->second * words))
            return static_cast<std::uint32_t>(g.nodes.size() + it->second);
    const std::size_t id = g.reach_sets.size() / words;
    g.reach_sets.insert(g.reach_sets.end(), set.begin(), set.end());
    g.reach_index.emplace(hash, id);
    return static_cast<std::uint32_t>(g.nodes.size() + id);
}

void walk_from(int node, float carried_wait, float probability);

// One row of the walk: the steps on, with the wait a piece still carries when it leaves.
void walk_row(int node, float wait, float probability) {
    WalkGraph& g = Performance.walk_graph;
    WalkNode& v = g.nodes[static_cast<std::size_t>(node)];
    v.on_path = true;
    if (v.loop >= 0) ++g.loop_rows_on_path[static_cast<std::size_t>(v.loop)];
    for (std::uint32_t i = v.first_move; i < v.end_move; ++i) {
        const WalkMove m = g.moves[i];
        if (m.node < 0) {
            const float follow = m.pct_following / 100;
            Performance.walk_wait_sum += wait * follow * probability;
            Performance.walk_weight += follow * probability;
            continue;
        }
        walk_from(m.node, wait, probability * m.pct_following * m.pct_assigned / 10000);
    }
    if (v.is_sink) {
        std::snprintf(message_buffer, kMessageBufferSize,
                      "INTERNAL ERROR: #(84)\n Part %s and Operation %s is a sink for pieces.\n"
                      " There are no `FROM-TO' routings from this operation? ",
                      g.part->name, g.rows[static_cast<std::size_t>(node)]->name);
        show_message(message_buffer);
        popup_message(kWorking);
    }
    if (v.loop >= 0) --g.loop_rows_on_path[static_cast<std::size_t>(v.loop)];
    v.on_path = false;
}

// Remembers the walk below a row; a full memo ends the walk as the row budget does.
void remember(const WalkEntry& entry, const WalkSums& below) {
    if (Performance.walk_done.size() >= Performance.walk_memo_budget) {
        Performance.walk_cut = true;
        return;
    }
    try {
        Performance.walk_done.emplace(entry, below);
    } catch (const std::bad_alloc&) {
        Performance.walk_cut = true;
    }
}

void walk_from(int node, float carried_wait, float probability) {
    WalkGraph& g = Performance.walk_graph;
    const WalkNode& v = g.nodes[static_cast<std::size_t>(node)];
    if (v.on_path || Performance.walk_cut) return; // on this path already: a rework loop
    if (++Performance.walk_rows > Performance.walk_row_budget) {
        Performance.walk_cut = true;
        return;
    }
    const float wait = std::max(carried_wait - v.queue_wait - v.setup_hold, v.least_wait);
    if (v.loop < 0) {
        walk_row(node, wait, probability);
        return;
    }
    // Any row of the path that the walk below this row could meet lies in this row's component,
    // so the walk below is the same for every path that leaves the same rows of the component
    // reachable: walk it once per such set and wait, and scale by the probability of getting
    // there. Paths through alternative equipment would otherwise multiply with every operation.
    const WalkEntry entry{walk_below_key(g, node), float_bits(wait)};
    auto found = Performance.walk_done.find(entry);
    WalkSums below;
    if (found != Performance.walk_done.end()) {
        below = found->second;
    } else {
        const WalkSums outer{Performance.walk_wait_sum, Performance.walk_weight};
        Performance.walk_wait_sum = Performance.walk_weight = 0;
        walk_row(node, wait, 1);
        below = {Performance.walk_wait_sum, Performance.walk_weight};
        if (!Performance.walk_cut) remember(entry, below);
        Performance.walk_wait_sum = outer.wait_sum;
        Performance.walk_weight = outer.weight;
    }
    Performance.walk_wait_sum += probability * below.wait_sum;
    Performance.walk_weight += probability * below.weight;
}

void show_walk_cut(const Part* part) {
    std::snprintf(message_buffer, kMessageBufferSize,
                  "INTERNAL ERROR: #(71)\n Call Vortanex Systems, Inc at (555) 555-0142\n"
                  " Part %s \n Flow time details are questionable - \n Calculation will continue ",
                  part->name);
    show_message(message_buffer);
    popup_message(kWorking);
}

void release_walk() {
    Performance.walk_graph = WalkGraph{};
    Performance.walk_done = {};
}

} // namespace

float part_batch_wait_time(Part* part) {
    if (whole_lot_moves(part)) return 0;
    const OperationIndexScope operation_index;
    Performance.walk_wait_sum = 0;
    Performance.walk_weight = 0;
    Performance.walk_rows = 0;
    Performance.walk_cut = false;
    clear_row_marks(part);
    try {
        build_walk_graph(part, Performance.walk_graph);
        if (part->ops) walk_from(0, 0, 1);
    } catch (const std::bad_alloc&) {
        Performance.walk_cut = true; // what was walked stands
    }
    release_walk();
    clear_row_marks(part);
    if (Performance.walk_cut) show_walk_cut(part);
    return Performance.walk_weight > kTiny ? Performance.walk_wait_sum / Performance.walk_weight
                                           : 0;
}

void routing_walk_batch_wait(Part* part, OpAssignment* row, float carried_wait, float probability) {
    if (Performance.walk_graph.part != part) build_walk_graph(part, Performance.walk_graph);
    WalkGraph& g = Performance.walk_graph;
    auto at = std::find(g.rows.begin(), g.rows.end(), row);
    if (at == g.rows.end()) return;
    walk_from(static_cast<int>(at - g.rows.begin()), carried_wait, probability);
}

namespace {

// Good and scrap pieces that assemblies ask of a part.
struct Requirement {
    float good = 0;
    float scrap = 0;
};

// The part a component row names, as a look-up by name would give it.
Part* component_part(const Component* k) {
    if (!k->part) return nullptr;
    if (is_live_mark(k->part->mark)) return k->part;
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s", k->part->name);
    return find_part(name);
}

// The bill of materials as a graph over the parts, in an order where every assembly comes
// before its components. Parts on a cycle never become ready and are left out, so the pass ends
// on any bill of materials.
struct BomGraph {
    std::vector<Part*> parts;
    std::vector<std::vector<std::pair<int, float>>> components; // (part index, units)
    std::vector<int> order;
};

BomGraph build_bom_graph() {
    BomGraph g;
    std::unordered_map<const Part*, int> index;
    for (Part* p = Model.parts; p; p = p->next) {
        index.emplace(p, static_cast<int>(g.parts.size()));
        g.parts.push_back(p);
    }
    const std::size_t n = g.parts.size();
    g.components.resize(n);
    std::vector<int> waiting(n, 0); // assemblies not yet carried down to the part
    for (std::size_t i = 0; i < n; ++i) {
        for (Component* k = g.parts[i]->components; k; k = k->next) {
            Part* q = component_part(k);
            if (!q) continue;
            auto it = index.find(q);
            if (it == index.end()) continue;
            g.components[i].emplace_back(it->second, k->units_per_assembly);
            ++waiting[static_cast<std::size_t>(it->second)];
        }
    }
    g.order.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (waiting[i] == 0) g.order.push_back(static_cast<int>(i));
    for (std::size_t head = 0; head < g.order.size(); ++head) {
        for (auto [q, units] : g.components[static_cast<std::size_t>(g.order[head])]) {
            (void)units;
            if (--waiting[static_cast<std::size_t>(q)] == 0) g.order.push_back(q);
        }
    }
    return g;
}

// Carries the requirements down in assembly-before-component order. `need` holds what each part
// receives from its assemblies (seeded by the caller); with `own_demand` every part also sends
// its own end-use demand down. Returns what every part received.
void carry_down(const BomGraph& g, std::vector<Requirement>& need, bool own_demand) {
    for (int i : g.order) {
        const Part* p = g.parts[static_cast<std::size_t>(i)];
        const Requirement in = need[static_cast<std::size_t>(i)];
        const float ratio = p->scrap_ratio >= kTiny ? p->scrap_ratio : 0;
        const float demand = own_demand ? p->demand * p->demand_factor : 0;
        // A lot made for an assembly is made with its own scrap on top.
        const float good = in.good + demand;
        const float scrap = in.scrap + (in.good + in.scrap) * ratio + demand * ratio;
        for (auto [q, units] : g.components[static_cast<std::size_t>(i)]) {
            need[static_cast<std::size_t>(q)].good += good * units;
            need[static_cast<std::size_t>(q)].scrap += scrap * units;
        }
    }
}

} // namespace

void component_requirements() {
    for (Part* p = Model.parts; p; p = p->next)
        p->used_in_assembly = p->scrap_in_assembly = 0;
    const BomGraph g = build_bom_graph();
    std::vector<Requirement> need(g.parts.size());
    carry_down(g, need, true);
    for (std::size_t i = 0; i < g.parts.size(); ++i) {
        g.parts[i]->used_in_assembly = need[i].good;
        g.parts[i]->scrap_in_assembly = need[i].scrap;
    }
}

void add_component_requirement(const char* part_name, float good, float scrap) {
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s", part_name ? part_name : "");
    Part* target = find_part(name);
    if (!target) return;
    const BomGraph g = build_bom_graph();
    std::vector<Requirement> need(g.parts.size());
    for (std::size_t i = 0; i < g.parts.size(); ++i)
        if (g.parts[i] == target) need[i] = {good, scrap};
    carry_down(g, need, false);
    for (std::size_t i = 0; i < g.parts.size(); ++i) {
        g.parts[i]->used_in_assembly += need[i].good;
        g.parts[i]->scrap_in_assembly += need[i].scrap;
    }
}

} // namespace zor
