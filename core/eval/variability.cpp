// Service variability of the equipment and labor groups, and the waits of machines for busy
// labor (labor interference).
#include "core/eval/performance.h"
#include "core/eval/performance_terms.h"
#include "shell/base/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zor {

namespace {

float squared(float x) {
    return x * x;
}

} // namespace

// Adds one operation row to the running sums of its equipment and labor groups, weighted by visit
// rate. Call it between begin_service_sums and finish_service_variability: until the latter
// divides them, mean_process_time and mean_service_time hold totals, not means.
void add_row_service(const Part* p, const OpAssignment* r, const RowTerms& t) {
    EquipmentGroup* e = t.equipment;
    LaborGroup* l = t.labor;
    const GeneralData& g = Model.general;
    const float occupied = time_with_labor_wait(p, r, t.labor_time, t.equip_time);
    const float unattended = std::max(t.equip_time - t.labor_time, 0.0f);
    // Absence stretches the labor time, so 8 at an absence of 0.2 becomes 10; the fraction must
    // stay below 1.
    const float attended = t.attended / (1 - t.absence);
    // Three independent variances are added: repairs during the run, the unattended time stretched
    // by downtime, and the attended time stretched by the labor wait factor. The variability
    // settings are percentages of the time, hence the division by 100 before squaring.
    const float variance =
        2 * squared(e->mttr) * e->failure_rate * t.equip_time +
        squared(1 + e->failure_rate * e->mttr) *
            squared(g.equipment_variability * e->variability_factor * unattended / 100) +
        squared((l->labor_wait_factor + 1) * g.labor_variability * l->variability_factor *
                attended / 100);
    const float rv = t.visit_rate;
    e->mean_process_time += rv * occupied;
    e->process_rate += rv;
    // Variance plus squared mean is the second moment, which can be summed over rows where
    // variances could not.
    e->process_moment += rv * (variance + squared(occupied));
    l->mean_service_time += rv * (t.labor_time / (1 - t.absence));
    l->service_rate += rv;
}

namespace {

// The equipment groups that labor group `l` attends, in list order.
template <class Fn> void for_each_attended(const LaborGroup* l, Fn&& fn) {
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next)
        if (equipment_labor(e) == l) fn(e);
}

// Machines of `l` wait for labor; sets its wait factor and adds the waits to the machines.
void interfere(LaborGroup* l) {
    // The cap keeps 1 - u in labor_queue_factor away from zero when labor is overloaded.
    const float u = std::min(l->util_total, 0.95f);
    float visits = 0; // S
    float load = 0;   // Q
    for_each_attended(l, [&](EquipmentGroup* e) {
        visits += e->lot_visit_rate;
        load += e->labor_attended_load;
    });
    if (visits < kTinyDivisor) return;

    const float cl = l->service_cv;
    float a_sum = 0;
    float b_sum = 0;
    for_each_attended(l, [&](EquipmentGroup* e) {
        const float w = e->labor_attended_load;
        // A group with no machine count has no per-machine load to work out, so it enters both
        // sums at full weight with a gain of 1.
        if (e->number_in_group < 1) {
            a_sum += w;
            b_sum += e->lot_visit_rate;
            return;
        }
        const float ne = static_cast<float>(e->number_in_group);
        const float ue = std::max(1 - w / ne, 0.0f);
        float m = l->effective_laborers;
        if (m < kTinyDivisor) {
            std::snprintf(message_buffer, kMessageBufferSize,
                          "INTERNAL ERROR: #(XX)\n Number in Labor group %s is too small.\n"
                          " Value is %f ??\n",
                          l->name, static_cast<double>(m));
            show_message(message_buffer);
            popup_message(" WORKING ");
            m = 1;
        }
        const float ue2 = squared(ue);
        const float u2 = squared(u);
        // Reaches zero when both the labor and the unattended share ue are zero; the gain then
        // stays 1.
        const float denominator = 1 - (1 - ue2) * (1 - u2);
        float gain = 1;
        if (denominator >= kTinyDivisor)
            gain = ((1 - ue2) * (cl - 1) * u2 / std::sqrt(m) + 1 +
                    (e->service_scv - 1) * ue2 / std::sqrt(ne) - (1 - ue2) * (1 - u2)) /
                   denominator;
        // A machine does not queue behind itself, so its own part of the load is taken out. One
        // group with one machine has w equal to load and adds 0; with two machines it adds half of
        // w.
        a_sum += load > kTinyDivisor ? w * (1 - w / (load * ne)) : w;
        b_sum += gain * e->lot_visit_rate;
    });

    const float share = load > kTinyDivisor ? a_sum / load : 1;
    const float cbar = b_sum / visits;
    const float qf = labor_queue_factor(u, l->effective_laborers, l->machines_attended);
    // The factor is waiting per unit of labor time, so a load w takes up (factor + 1) * w of
    // machine time.
    l->labor_wait_factor =
        l->mean_service_time > kTinyDivisor ? 0.5f * qf * share * (cbar + cl) : 0;

    for_each_attended(l, [&](EquipmentGroup* e) {
        const float w = e->labor_attended_load;
        // This adds to util_labor_wait, which is not cleared here. With a factor of 0.25, a load
        // of 2 and 4 machines it adds 0.125.
        if (e->number_in_group >= 1)
            e->util_labor_wait += l->labor_wait_factor * w / static_cast<float>(e->number_in_group);
        l->equip_total += (l->labor_wait_factor + 1) * w;
    });
}

} // namespace

void begin_service_sums() {
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next)
        e->mean_process_time = e->process_rate = e->process_moment = 0;
    for (LaborGroup* l = Model.labor_groups; l; l = l->next)
        l->mean_service_time = l->service_rate = 0;
}

void service_variability() {
    begin_service_sums();
    for (Part* p = Model.parts; p; p = p->next)
        for (OpAssignment* r = p->ops; r; r = r->next)
            add_row_service(p, r, row_terms(p, r));
    finish_service_variability();
}

// Turns the sums into means and variability, once per set of sums, because a second call would
// divide the means again. labor_interference reads these results, so it comes afterwards.
void finish_service_variability() {
    const GeneralData& g = Model.general;
    for (LaborGroup* l = Model.labor_groups; l; l = l->next) {
        l->service_cv = l->variability_factor * g.labor_variability / 100;
        l->mean_service_time =
            l->service_rate > kTinyDivisor ? l->mean_service_time / l->service_rate : 0;
    }
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        // Squared coefficient of variation from the raw sums, so it must precede the division of
        // mean_process_time below. Two visits at rate 1 with fixed times 1 and 3 give 10 * 2 / 16
        // - 1 = 0.25.
        if (e->number_in_group >= 1)
            e->service_scv =
                e->mean_process_time > kTinyDivisor
                    ? e->process_moment * e->process_rate / squared(e->mean_process_time) - 1
                    : 1.0f;
        else
            e->service_scv = squared(e->variability_factor * g.equipment_variability / 100);
        e->mean_process_time =
            e->process_rate > kTinyDivisor ? e->mean_process_time / e->process_rate : 0;
    }
}

void labor_interference() {
    for (LaborGroup* l = Model.labor_groups; l; l = l->next) {
        l->equip_total = l->equip_waiting = l->labor_wait_factor = 0;
        if (l->machines_attended == 0) continue;
        // With a person for each machine nobody waits, and the machine total is just the attended
        // load. A negative machines_attended never qualifies.
        const bool person_per_machine =
            l->machines_attended > 0 &&
            l->effective_laborers >= l->machines_attended + kTinyDivisor;
        if (l->number_in_group < 1 || person_per_machine) {
            for_each_attended(l,
                              [&](EquipmentGroup* e) { l->equip_total += e->labor_attended_load; });
            continue;
        }
        interfere(l);
    }
}

// Sakasegawa's approximation of the multi-server queue wait, in units of service time, for
// utilization u, m laborers and n machines. A negative n means no machine limit; u must be below
// 1. For m = 1 and u = 0.8 the exponent is 1 and the result 0.8 / 0.2 = 4.
float labor_queue_factor(float u, float m, float n) {
    if (m < 0 || u < kTiny || (n >= 0 && m >= n)) return 0;
    return std::pow(u, std::sqrt(2 * (m + 1)) - 1) / (m * (1 - u));
}

} // namespace zor
