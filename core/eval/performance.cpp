// The evaluation pass: loads, utilizations, the two variability passes, queue waits, then the
// flow stage (flow.cpp).
#include "core/eval/performance.h"

#include "core/eval/evaluate.h"
#include "core/eval/performance_terms.h"
#include "core/model/callbacks.h"
#include "core/model/run_state.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace zor {

PerformanceState Performance;

namespace {

constexpr int kMaxEquipmentGroups = 32000;
const char* const kWorking = " WORKING ";

void show_formatted(const char* format, auto... args) {
    std::snprintf(message_buffer, kMessageBufferSize, format, args...);
    show_message(message_buffer);
}

// The divisor (1 + overtime / 100) of every operation time.
float overtime_divisor(float pct_overtime) {
    return 1 + pct_overtime / 100;
}

// Figures that would divide by zero further on and that no earlier check refuses. The run is
// refused with a message rather than ending with infinite or undefined results.
bool check_divisors() {
    const GeneralData& g = Model.general;
    if (!(g.MTOT1 > kTinyDivisor && g.MTOT2 > kTinyDivisor && g.LTOT1 > kTinyDivisor &&
          g.LTOT2 > kTinyDivisor)) {
        show_message("ERROR: \n The time conversion factors must be above 0.\n"
                     " Please change the TIME data\n");
        return false;
    }
    for (LaborGroup* l = Model.labor_groups; l; l = l->next) {
        if (!(overtime_divisor(l->pct_overtime) > kTinyDivisor)) {
            show_formatted("ERROR: \n Overtime of labor %s is %.1f%%,\n"
                           " which leaves no working time. Please change value\n",
                           l->name, static_cast<double>(l->pct_overtime));
            return false;
        }
        if (!(l->pct_unavailable < 100)) {
            show_formatted("ERROR: \n Labor %s is unavailable %.1f%% of the time.\n"
                           " Please change value\n",
                           l->name, static_cast<double>(l->pct_unavailable));
            return false;
        }
    }
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        if (!(overtime_divisor(e->pct_overtime) > kTinyDivisor)) {
            show_formatted("ERROR: \n Overtime of equipment %s is %.1f%%,\n"
                           " which leaves no working time. Please change value\n",
                           e->name, static_cast<double>(e->pct_overtime));
            return false;
        }
    }
    for (Part* p = Model.parts; p; p = p->next) {
        if (!(p->lot_size > kTinyDivisor)) {
            show_formatted("ERROR: \n Lot size of part %s is %g.\n"
                           " It must be above 0. Please change value\n",
                           p->name, static_cast<double>(p->lot_size));
            return false;
        }
    }
    return true;
}

// N x LTOT1 x LTOT2 / (MTOT1 x MTOT2), taken as the ratio of the two products first so that a
// shift with the plant's figures gives exactly N.
float effective_laborers_of(const LaborGroup* l) {
    if (l->number_in_group < 1) return -1;
    const GeneralData& g = Model.general;
    float ratio = (g.LTOT1 * g.LTOT2) / (g.MTOT1 * g.MTOT2);
    return static_cast<float>(l->number_in_group) * ratio;
}

void clear_labor_group(LaborGroup* l, int position) {
    l->list_position = position;
    l->util_setup = l->util_run = l->util_total = 0;
    l->equip_attended = l->equip_waiting = l->equip_total = 0;
    l->effective_laborers = l->labor_wait_factor = 0;
    l->service_cv = l->mean_service_time = l->service_rate = l->service_moment = 0;
    l->machines_attended = 0;
    l->effective_laborers = effective_laborers_of(l);
}

// Step 2 of the pass.
void prepare_labor_groups() {
    int position = 0;
    for (LaborGroup* l = Model.labor_groups; l; l = l->next)
        clear_labor_group(l, position++);
}

void clear_equipment_group(EquipmentGroup* e) {
    e->failure_rate = 1 / e->mttf;
    e->util_setup = e->util_run = e->util_labor_wait = e->util_down = e->util_total = 0;
    e->wip_in_process = e->wip_waiting = e->wip_total = 0;
    e->queue_wait = 0;
    e->mean_process_time = e->process_rate = e->process_moment = 0;
    e->labor_attended_time = e->labor_attended_load = 0;
    e->lot_visit_rate = e->arrival_scv = e->service_scv = 0;
    std::fill(std::begin(e->arrival_terms), std::end(e->arrival_terms), 0.0f);
    e->departure_scv = 0;
    if (e->number_in_group < 1) e->util_down = e->mttr / e->mttf;
}

void count_machines_attended(const EquipmentGroup* e) {
    LaborGroup* l = equipment_labor(e);
    if (e->number_in_group < 1)
        l->machines_attended = -1;
    else if (l->machines_attended >= 0)
        l->machines_attended += static_cast<float>(e->number_in_group);
}

// Step 3 of the pass. 1 done, 0 stop, kRunRestart when the user mended an MTTF.
int prepare_equipment_groups() {
    popup_message(kWorking);
    int count = 0;
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        e->list_position = count++;
        if (e->mttf < kTiny) {
            show_formatted("ERROR: #(41) \n Mean Time To Failure \n for equipment %s \n"
                           " is too small. Please change value\n",
                           e->name);
            return open_equipment_list_screen() == kRunRestart ? kRunRestart : 0;
        }
        if (e->mttr < 0) e->mttr = 0;
        clear_equipment_group(e);
        count_machines_attended(e);
    }
    if (count > kMaxEquipmentGroups) {
        show_formatted("ERROR: #(7)\n Number of types of equipment is %d and exceeds limit of %d \n"
                       " Some internal routing equations cannot be solved due to lack of memory",
                       count, kMaxEquipmentGroups);
        return 0;
    }
    return 1;
}

void clear_part_results(Part* p) {
    p->flow_time = p->wait_labor = p->wait_equipment = p->setup_time = p->run_time = 0;
    p->wait_for_lot = p->wip_pieces = p->wip_lots = p->gather_time = p->assembly_wait = 0;
}

void clear_row_flow_results(OpAssignment* r) {
    r->wip_pieces = 0;
    r->equip_setup_pct = r->equip_run_pct = r->labor_setup_pct = r->labor_run_pct = 0;
    r->flow_time = r->setups = r->run_time = r->setup_time = 0;
    r->wait_for_lot = r->wait_equipment = r->wait_labor = 0;
}

void load_row(const Part* p, OpAssignment* r) {
    clear_row_flow_results(r);
    const RowTerms t = row_terms(p, r);
    add_row_service(p, r, t);
    const GeneralData& g = Model.general;
    const float rv = t.visit_rate;
    r->labor_setup_pct = rv * t.labor_setup * 100;
    r->labor_run_pct = rv * t.labor_run_lot * 100;
    r->setups = rv * g.MTOT1 * g.MTOT2;
    r->equip_setup_pct = rv * t.equip_setup * 100;
    r->equip_run_pct = rv * t.equip_run_lot * 100;
    t.labor->util_setup += rv * t.labor_setup;
    t.labor->util_run += rv * t.labor_run_lot;
    t.equipment->util_setup += rv * t.equip_setup;
    t.equipment->util_run += rv * t.equip_run_lot;
    t.equipment->util_labor_wait += rv * t.attended * t.absence / (1 - t.absence);
    t.equipment->lot_visit_rate += rv;
    t.equipment->labor_attended_load += rv * t.attended / (1 - t.absence);
    t.labor->equip_attended += rv * t.attended;
}

// Step 4: production, lot rate and the loads of every row. The rows' shares of the first
// service variability and the routings' flows for the arrival variability are taken on the way
// (nothing they read changes before those passes, and a walk over a large model's rows costs as
// much as the figures); flows that run out of memory are left to the arrival pass.
void load_parts(ArrivalFlows& flows) {
    popup_message(kWorking);
    begin_service_sums();
    ArrivalWalk walk;
    bool walking = true;
    try {
        walk.begin();
    } catch (const std::bad_alloc&) {
        walking = false;
    }
    const GeneralData& g = Model.general;
    for (Part* p = Model.parts; p; p = p->next) {
        clear_part_results(p);
        p->end_use = p->demand * p->demand_factor;
        p->production = p->end_use + p->used_in_assembly + p->scrap_in_assembly;
        p->scrap_in_production =
            p->scrap_ratio >= kTinyDivisor ? p->production * p->scrap_ratio : 0;
        p->lot_rate = p->production * (1 + p->scrap_ratio) / (p->lot_size * g.MTOT1 * g.MTOT2);
        for (OpAssignment* r = p->ops; r; r = r->next)
            load_row(p, r);
        try {
            if (walking) walk.add_part(p);
        } catch (const std::bad_alloc&) {
            walking = false;
        }
    }
    try {
        if (walking) walk.finish(flows);
    } catch (const std::bad_alloc&) {
        flows = ArrivalFlows{};
    }
}

float limit_fraction() {
    return Model.general.utilization_limit / 100;
}

void labor_utilization() {
    Program.labor_overutilized = 0;
    for (LaborGroup* l = Model.labor_groups; l; l = l->next) {
        const float q = l->pct_unavailable / 100;
        bool over;
        if (l->effective_laborers > 0) {
            l->util_setup /= l->effective_laborers;
            l->util_run /= l->effective_laborers;
            l->util_total = l->util_setup + l->util_run + q;
            over = l->util_total > limit_fraction();
        } else {
            l->util_total = l->util_setup + l->util_run + q;
            over = l->pct_unavailable > Model.general.utilization_limit;
        }
        if (over) Program.labor_overutilized = 1;
    }
    set_status_text(Program.labor_overutilized
                        ? " Calculating Scrap Rates.\n Checking IBOM for Consistency.\n"
                          " Calculating Production Requirements for Components.\n"
                          " Labor is Over-Utilized.\n Calculating Equipment Utilization ...\n"
                        : " Calculating Scrap Rates.\n Checking IBOM for Consistency.\n"
                          " Calculating Production Requirements for Components.\n"
                          " Calculating Labor Utilization.\n"
                          " Calculating Equipment Utilization ...\n");
}

// util_total from the parts of the utilization; 1 when the group is over the limit.
bool total_equipment_utilization(EquipmentGroup* e) {
    if (e->number_in_group >= 1) {
        e->util_down = (e->util_setup + e->util_run) * e->mttr / e->mttf;
        e->util_total = e->util_setup + e->util_run + e->util_labor_wait + e->util_down;
    } else {
        e->util_labor_wait = 0;
        e->util_total = e->util_down;
    }
    return e->util_total > limit_fraction();
}

void equipment_utilization() {
    Program.equipment_overutilized = 0;
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        if (e->number_in_group >= 1) {
            const float n = static_cast<float>(e->number_in_group);
            e->util_setup /= n;
            e->util_run /= n;
            e->util_labor_wait /= n;
        }
        if (total_equipment_utilization(e)) Program.equipment_overutilized = 1;
    }
}

// Step 8: the utilizations again, now with the waits for busy labor.
void equipment_utilization_with_labor_waits() {
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        e->mean_process_time = e->process_rate = e->process_moment = 0;
        if (total_equipment_utilization(e)) Program.equipment_overutilized = 1;
    }
}

void warn_over_utilized() {
    const char* what = Program.labor_overutilized && Program.equipment_overutilized
                           ? "LABOR and EQUIPMENT resources are over-utilized."
                       : Program.equipment_overutilized ? "EQUIPMENT resources are over-utilized."
                                                        : "LABOR resources are over-utilized.";
    if (Run.base_run_forced == 1)
        show_formatted("WARNING:\n Production cannot be achieved in BASECASE.\n %s \n"
                       " FLOW TIME and WIP cannot be calculated. \n Proceeding to What-If.",
                       what);
    else
        show_formatted("WARNING:\n Production cannot be achieved.\n %s \n"
                       " FLOW TIME and WIP cannot be calculated.",
                       what);
}

void queue_waits() {
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        const int n = e->number_in_group;
        if (n < 1) {
            e->queue_wait = e->mttr * e->mttr / e->mttf;
            continue;
        }
        const float u = e->util_total;
        if (u <= kTiny) {
            e->queue_wait = 0;
            continue;
        }
        const float nf = static_cast<float>(n);
        const float exponent = std::sqrt(2 * (nf + 1)) - 1;
        e->queue_wait = 0.5f * (e->arrival_scv + e->service_scv) * e->mean_process_time *
                        std::pow(u, exponent) / (nf * (1 - u));
        if (e->queue_wait < 0) {
            show_formatted("MAJOR ERROR: #(103) CONTACT VORTANEX SYSTEMS, INC \n (555) 555-0142\n"
                           " Equipment %s wait time < 0.0",
                           e->name);
            e->queue_wait = 0;
            popup_message(kWorking);
        }
    }
}

} // namespace

namespace {

// Set-up per lot and run per piece of a row's labor and of its equipment, overtime taken off;
// row_terms takes both without a call each.
void labor_time_terms(const OpAssignment* row, const EquipmentGroup* e, const LaborGroup* l,
                      float& setup, float& run) {
    const float divisor = overtime_divisor(l->pct_overtime);
    setup = row->labor_setup_time * e->setup_factor * l->setup_factor / divisor;
    run = row->labor_run_time * e->run_factor * l->run_factor / divisor;
}

void equipment_time_terms(const OpAssignment* row, const EquipmentGroup* e, float& setup,
                          float& run) {
    const float divisor = overtime_divisor(e->pct_overtime);
    setup = row->equip_setup_time * e->setup_factor / divisor;
    run = row->equip_run_time * e->run_factor / divisor;
}

} // namespace

RowTerms row_terms(const Part* part, const OpAssignment* row) {
    RowTerms t;
    t.equipment = row_equipment(row);
    t.labor = equipment_labor(t.equipment);
    t.rate = part->lot_rate * row->visits_per_lot;
    labor_time_terms(row, t.equipment, t.labor, t.labor_setup, t.labor_run);
    equipment_time_terms(row, t.equipment, t.equip_setup, t.equip_run);
    t.lot = row->avg_lot_size;
    t.visit_rate = t.rate * std::min(t.lot, 1.0f);
    t.labor_run_lot = t.labor_run * std::max(t.lot, 1.0f);
    t.equip_run_lot = t.equip_run * std::max(t.lot, 1.0f);
    t.labor_time = t.labor_setup + t.labor_run_lot;
    t.equip_time = t.equip_setup + t.equip_run_lot;
    t.attended = t.equip_time > kTinyDivisor ? std::min(t.labor_time, t.equip_time) : t.labor_time;
    t.absence = t.labor->pct_unavailable / 100;
    return t;
}

void operation_time_terms(const Part* part, const OpAssignment* row, float& rate, float& setup,
                          float& run, int mode) {
    rate = part->lot_rate * row->visits_per_lot;
    const EquipmentGroup* e = row_equipment(row);
    if (mode == kLaborTimes)
        labor_time_terms(row, e, equipment_labor(e), setup, run);
    else if (mode == kEquipmentTimes)
        equipment_time_terms(row, e, setup, run);
}

StepsLeaving::PackedName StepsLeaving::packed_name(const char* field, bool& terminated) {
    PackedName name;
    if constexpr (std::endian::native != std::endian::little) {
        const std::size_t length = strnlen(field, kNameSize);
        terminated = length < kNameSize;
        char bytes[kNameSize] = {};
        std::memcpy(bytes, field, length);
        std::memcpy(&name.first, bytes, sizeof name.first);
        std::memcpy(&name.second, bytes + 8, sizeof name.second);
        std::memcpy(&name.last, bytes + 16, sizeof name.last);
        return name;
    }
    // Three loads, and in each word the bytes from the first zero on cleared: (w - 0x01..) & ~w &
    // 0x80.. flags every zero byte, and its lowest flag is the first zero (on a little-endian
    // machine the first byte is the lowest).
    std::memcpy(&name.first, field, sizeof name.first);
    std::memcpy(&name.second, field + 8, sizeof name.second);
    std::memcpy(&name.last, field + 16, sizeof name.last);
    terminated = false;
    auto clear_from_zero = [&terminated](auto& word, auto ones) {
        if (terminated) {
            word = 0;
            return;
        }
        const auto zeros = static_cast<decltype(ones)>((word - ones) & ~word & (ones << 7));
        if (zeros == 0) return;
        terminated = true;
        const auto lowest = static_cast<decltype(ones)>(zeros & (~zeros + 1));
        word &= static_cast<decltype(ones)>((lowest >> 7) - 1);
    };
    clear_from_zero(name.first, std::uint64_t{0x0101010101010101});
    clear_from_zero(name.second, std::uint64_t{0x0101010101010101});
    clear_from_zero(name.last, std::uint32_t{0x01010101});
    return name;
}

void StepsLeaving::take(const Part* part) {
    firsts_.clear();
    for (RoutingStep* s = part->routing; s; s = s->next) {
        if (!is_live_mark(s->mark) || !s->from) continue;
        bool terminated = false;
        const PackedName from = packed_name(s->from->name, terminated);
        // The steps leaving an operation mostly stand together: only the first of a run counts.
        if (!firsts_.empty() && firsts_.back().from == from) continue;
        firsts_.push_back({from, 0, s});
    }
    // Sorted by name, the earliest step first among those of one name (the steps' addresses
    // would not tell the list order; the position in firsts_ does, and std::sort needs no
    // buffer).
    for (std::size_t i = 0; i < firsts_.size(); ++i)
        firsts_[i].order = static_cast<std::uint32_t>(i);
    std::sort(firsts_.begin(), firsts_.end(), [](const First& a, const First& b) {
        return a.from != b.from ? a.from < b.from : a.order < b.order;
    });
    firsts_.erase(std::unique(firsts_.begin(), firsts_.end(),
                              [](const First& a, const First& b) { return a.from == b.from; }),
                  firsts_.end());
}

RoutingStep* StepsLeaving::first_leaving(const OpAssignment* row) const {
    bool terminated = false;
    const PackedName name = packed_name(row->name, terminated);
    // A name field without its terminating zero names no operation a look-up could ask for.
    if (!terminated) return nullptr;
    auto it = std::lower_bound(firsts_.begin(), firsts_.end(), name,
                               [](const First& f, const PackedName& key) { return f.from < key; });
    return it != firsts_.end() && it->from == name ? it->step : nullptr;
}

float time_with_labor_wait(const Part*, const OpAssignment* row, float labor_time,
                           float equip_time) {
    const EquipmentGroup* e = row_equipment(row);
    const LaborGroup* l = equipment_labor(e);
    const float fac = l->labor_wait_factor;
    const float q = l->pct_unavailable / 100;
    const float a = labor_time;
    const float b = equip_time;
    if (b >= a - kTiny) return b * e->mttr / e->mttf + (b - a) + (fac + 1) * a / (1 - q);
    // Labor longer than the machine counts only up to the machine time.
    if (b > kTiny) return (fac + 1) * b / (1 - q) + b * e->mttr / e->mttf;
    return (fac + 1) * a / (1 - q);
}

int compute_performance() {
    set_status_text(" Calculating Scrap Rates.\n Checking IBOM for Consistency.\n"
                    " Calculating Production Requirements for Components.\n"
                    " Calculating Labor Utilization ...\n\n");
    if (!check_divisors()) return 0;
    prepare_labor_groups();
    int prepared;
    while ((prepared = prepare_equipment_groups()) == kRunRestart) {
        // The user mended the data: the machine counts start again from fresh labor figures.
        if (!check_divisors()) return 0;
        prepare_labor_groups();
    }
    if (prepared == 0) return 0;
    // A restart asked for by the equipment screen has been served here; the run must not
    // repeat the whole pass (and its notices) for it.
    Program.run.run_status = kRunOk;

    ArrivalFlows flows;
    load_parts(flows);
    labor_utilization();
    equipment_utilization();

    finish_service_variability(); // the rows were added by load_parts
    if (!compute_arrival_variability(flows)) return 0;
    labor_interference();
    equipment_utilization_with_labor_waits();

    if (Program.labor_overutilized || Program.equipment_overutilized) {
        warn_over_utilized();
        return 1;
    }

    popup_message(kWorking);
    service_variability();
    if (!compute_arrival_variability(flows)) return 0;
    set_status_text(" Calculating Scrap Rates.\n Checking IBOM for Consistency.\n"
                    " Calculating Production Requirements for Components.\n"
                    " Calculating Labor Utilization.\n Calculating Equipment Utilization.\n"
                    " Calculating Operation WIP and Flowtime ...");
    queue_waits();
    compute_flow_times_and_wip();
    return 1;
}

} // namespace zor
