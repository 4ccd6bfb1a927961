// Shared pieces of the evaluation pass: the groups behind an operation row, the per-row terms
// every formula of the pass uses, and the walk over the rows and steps of one operation.
#pragma once

#include "core/model/model.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zor {

// Small values below these count as zero; the second guards divisions.
constexpr float kTiny = 1e-6f;
constexpr float kTinyDivisor = 1e-20f;

// The name and its terminating zero compared as N bytes: the same answer as a string compare
// with the name, without a call per row.
template <std::size_t N> bool is_operation(const OpAssignment* row, const char (&name)[N]) {
    static_assert(N <= kNameSize);
    return std::memcmp(row->name, name, N) == 0;
}
inline bool same_operation(const OpAssignment* a, const OpAssignment* b) {
    return a == b || std::strncmp(a->name, b->name, kNameSize) == 0;
}
inline bool is_dock(const OpAssignment* row) {
    return is_operation(row, "DOCK");
}
inline bool is_stock(const OpAssignment* row) {
    return is_operation(row, "STOCK");
}
inline bool is_scrap(const OpAssignment* row) {
    return is_operation(row, "SCRAP");
}

// A missing link stands for the list head ("none").
inline EquipmentGroup* row_equipment(const OpAssignment* row) {
    return row->equipment ? row->equipment : Model.equipment_groups;
}
inline LaborGroup* equipment_labor(const EquipmentGroup* group) {
    return group->labor ? group->labor : Model.labor_groups;
}

// The terms of one operation row of a part (all per lot visit unless named per piece).
struct RowTerms {
    EquipmentGroup* equipment = nullptr;
    LaborGroup* labor = nullptr;
    float rate = 0;                             // lot visits per operation time unit
    float lot = 0;                              // average lot size at the row
    float visit_rate = 0;                       // rate x min(lot, 1)
    float labor_setup = 0, labor_run = 0;       // per lot, per piece
    float equip_setup = 0, equip_run = 0;       // per lot, per piece
    float labor_run_lot = 0, equip_run_lot = 0; // run time per lot visit
    float labor_time = 0, equip_time = 0;       // set-up plus run per lot visit
    float attended = 0;                         // labor time spent at the machine
    float absence = 0;                          // share of time the labor group is away
};

RowTerms row_terms(const Part* part, const OpAssignment* row);

// The service variability in its three steps: the sums cleared, each row's share added (in the
// order of the parts and their rows), the groups' figures taken from the sums. The first pass of
// a run adds the rows while it loads them.
void begin_service_sums();
void add_row_service(const Part* p, const OpAssignment* r, const RowTerms& t);
void finish_service_variability();

// Calls fn(row) for every live row of the operation whose first row is `first`.
template <class Fn> void for_each_operation_row(OpAssignment* first, Fn&& fn) {
    for (OpAssignment* r = first; r && same_operation(r, first); r = r->next)
        if (is_live_mark(r->mark)) fn(r);
}

// The first live step whose from-row is of the row's operation (the look-up by name, which an
// operation index may answer; a step without a from-row never counts here).
inline RoutingStep* first_step_leaving(Part* part, const OpAssignment* row) {
    if (row->name[0]) return find_routing_from(row->name, part);
    RoutingStep* s = part->routing;
    while (s && !(is_live_mark(s->mark) && s->from && same_operation(s->from, row)))
        s = s->next;
    return s;
}

// Calls fn(step) for `first` and the steps after it while they leave the operation of `row`,
// those that are live and lead somewhere.
template <class Fn> void for_each_step_from(RoutingStep* first, const OpAssignment* row, Fn&& fn) {
    for (RoutingStep* s = first; s && s->from && same_operation(s->from, row); s = s->next)
        if (is_live_mark(s->mark) && s->to) fn(s);
}

// Calls fn(step) for every live step that leaves the operation of `row`: the first such step and
// the ones after it while they leave the same operation.
template <class Fn> void for_each_step_leaving(Part* part, const OpAssignment* row, Fn&& fn) {
    for_each_step_from(first_step_leaving(part, row), row, fn);
}

// The first live step leaving each operation of one part, taken in one pass over its steps, for
// the stages that ask for the steps of every row: first_leaving(row) answers what
// first_step_leaving answers, without a look-up by name for each row. Its buffer is kept from
// part to part.
class StepsLeaving {
  public:
    void take(const Part* part);
    RoutingStep* first_leaving(const OpAssignment* row) const;
    template <class Fn> void for_each(const OpAssignment* row, Fn&& fn) const {
        for_each_step_from(first_leaving(row), row, fn);
    }

  private:
    // A name field's text and the zeros after it in three words, so that names compare in three
    // integer compares.
    struct PackedName {
        std::uint64_t first = 0, second = 0;
        std::uint32_t last = 0;
        friend auto operator<=>(const PackedName&, const PackedName&) = default;
    };
    static PackedName packed_name(const char* field, bool& terminated);
    struct First {
        PackedName from; // the name of the operation left
        std::uint32_t order;
        RoutingStep* step;
    };
    std::vector<First> firsts_; // by name
};

struct ArrivalFlows;

// The walk over the routings for the arrival-variability system, part by part: the lots each
// row sends on to the groups of the rows its steps lead to, and the external arrivals from DOCK
// (added to the groups' arrival_terms, which must start at zero). Throws std::bad_alloc when
// memory runs out.
class ArrivalWalk {
  public:
    // Numbers the groups as the system does: list order, head first.
    void begin();
    void add_part(Part* p);
    // F as rows of non-zeros, and the groups' terms as the walk left them.
    void finish(ArrivalFlows& kept) const;

  private:
    // One flow of lots from group `from` to group `to`, as the routings give it.
    struct Flow {
        int to, from;
        float lots;
    };
    bool holds(const EquipmentGroup* g) const;
    void add_routed_flows(Part* p, OpAssignment* r);
    void gather(ArrivalFlows& kept) const;

    std::vector<EquipmentGroup*> groups_;
    std::vector<Flow> flows_; // in the order the routings are walked
    StepsLeaving steps_;
};

} // namespace zor
