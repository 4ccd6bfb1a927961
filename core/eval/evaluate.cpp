/*
 * Carries an evaluation from the first routing check to the finished results: routing, a cycle
 * search in the bill of materials, component requirements, the performance pass, then percentages,
 * totals and base-case copies. The steps report through one shared run status: kRunOk goes in
 * before a step, kRunRestart repeats it and kRunCancel abandons the run. The part and cycle checks
 * correct no data themselves; they show a message, open a screen and look again. Results live in
 * the model's records beside base blocks, which evaluate_model fills last and
 * restore_base_case_results reads back, setting the over-utilization flags anew.
 */
#include "core/eval/evaluate.h"

#include "core/eval/performance.h"
#include "core/eval/result_check.h"
#include "core/eval/routing.h"
#include "core/model/callbacks.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace zor {

namespace {

// A reference, because the steps called from here and the run itself read and write the same
// status.
int& run_status() {
    return Program.run.run_status;
}

bool case_is_current() {
    return Program.whatif_mode == 1;
}

// In whatif_mode 1 a run leaves the base blocks alone unless base_run_forced is 1; in any other
// mode the run's own results become the base case.
bool base_copies_wanted() {
    return !case_is_current() || Run.base_run_forced == 1;
}

void show_working() {
    popup_message(" WORKING ");
}
void close_working() {
    popup_message("");
}

// During a run the WORKING popup is taken down for a message and put back after it.
void check_message(const char* text) {
    if (Program.run.run_in_progress) close_working();
    show_message(text);
    if (Program.run.run_in_progress) show_working();
}

// The rows after DOCK, STOCK and SCRAP.
OpAssignment* first_real_row(Part* part) {
    // The rows are skipped by position, not by name, so the three fixed rows must stay at the head
    // of the list. A list of three rows or fewer gives nullptr, which ends the callers' loops at
    // once.
    OpAssignment* r = part->ops;
    for (int i = 0; i < 3 && r; ++i)
        r = r->next;
    return r;
}

// One live step is enough; steps marked as not live do not count, so a part whose steps are all
// dead is treated as having no routing.
bool has_routing_steps(const Part* part) {
    for (const RoutingStep* st = part->routing; st; st = st->next) {
        if (is_live_mark(st->mark)) return true;
    }
    return false;
}

// The head of the equipment list stands for no equipment, so a row pointing at it counts the same
// as a row with a null pointer. That is also why the result copies start at the second record.
bool has_no_equipment(const OpAssignment* row) {
    return row->equipment == nullptr || row->equipment == Model.equipment_groups;
}

// A row's labor and equipment times with the set-up and run factors of its groups.
struct RowTimes {
    float labor_setup = 0, labor_run = 0, equip_setup = 0, equip_run = 0;
};

RowTimes row_times(const OpAssignment* row) {
    // A row without equipment takes the factors of the head equipment group, and a group without
    // labor those of the head labor group. Factors of 1 apply only when there is no such record at
    // all.
    const EquipmentGroup* e = row->equipment ? row->equipment : Model.equipment_groups;
    const LaborGroup* l = e && e->labor ? e->labor : Model.labor_groups;
    float e_setup = e ? e->setup_factor : 1.0f, e_run = e ? e->run_factor : 1.0f;
    float l_setup = l ? l->setup_factor : 1.0f, l_run = l ? l->run_factor : 1.0f;
    RowTimes t;
    // Labor time is scaled by both groups, equipment time by the equipment group alone. With a
    // labor set-up of 10, a labor factor of 1.2 and an equipment factor of 0.5 the result is 6,
    // while an equipment set-up of 10 becomes 5.
    t.labor_setup = row->labor_setup_time * l_setup * e_setup;
    t.labor_run = row->labor_run_time * l_run * e_run;
    t.equip_setup = row->equip_setup_time * e_setup;
    t.equip_run = row->equip_run_time * e_run;
    return t;
}

// Asks about each live row of the part whose times `odd` finds odd while `state` stays
// Continue; `format` names the part and the row.
template <class Odd>
void ask_about_rows(Part* part, int& state, Odd odd, const char* title, const char* format) {
    // The state is tested before each row, so an answer of Suspend or Ignore ends the questions
    // for this part, and a state that arrives as Ignore asks nothing.
    for (OpAssignment* r = first_real_row(part); r && state == kCheckContinue; r = r->next) {
        if (!is_live_mark(r->mark) || !odd(row_times(r))) continue;
        char text[kMessageBufferSize];
        std::snprintf(text, sizeof text, format, part->name, r->name);
        state = ask_continue_suspend_ignore(title, text);
    }
}

// Result fields and their base-case copies, in the order of the base blocks.
constexpr float LaborGroup::*kLaborResults[7] = {
    &LaborGroup::util_setup,  &LaborGroup::util_run,       &LaborGroup::pct_unavailable,
    &LaborGroup::util_total,  &LaborGroup::equip_attended, &LaborGroup::equip_waiting,
    &LaborGroup::equip_total,
};
constexpr int kLaborUnavailableSlot = 2; // kept in the base block, never restored

// The position in this table is the slot in the base block. Storing and restoring share the table,
// so a reordering must suit everything else that reads the block by index.
constexpr float EquipmentGroup::*kEquipmentResults[9] = {
    &EquipmentGroup::util_setup,  &EquipmentGroup::util_run,   &EquipmentGroup::util_labor_wait,
    &EquipmentGroup::util_down,   &EquipmentGroup::util_total, &EquipmentGroup::wip_in_process,
    &EquipmentGroup::wip_waiting, &EquipmentGroup::wip_total,  &EquipmentGroup::queue_wait,
};

constexpr float Part::*kPartResults[15] = {
    &Part::production,          &Part::end_use,
    &Part::used_in_assembly,    &Part::scrap_in_assembly,
    &Part::scrap_in_production, &Part::flow_time,
    &Part::wip_pieces,          &Part::wip_lots,
    &Part::gather_time,         &Part::assembly_wait,
    &Part::wait_labor,          &Part::wait_equipment,
    &Part::setup_time,          &Part::run_time,
    &Part::wait_for_lot,
};

constexpr float OpAssignment::*kRowResults[16] = {
    &OpAssignment::visits_per_lot,   &OpAssignment::avg_lot_size,    &OpAssignment::runs_per_100,
    &OpAssignment::visits_per_piece, &OpAssignment::wip_pieces,      &OpAssignment::equip_setup_pct,
    &OpAssignment::equip_run_pct,    &OpAssignment::labor_setup_pct, &OpAssignment::labor_run_pct,
    &OpAssignment::flow_time,        &OpAssignment::wait_labor,      &OpAssignment::wait_equipment,
    &OpAssignment::setup_time,       &OpAssignment::run_time,        &OpAssignment::wait_for_lot,
    &OpAssignment::setups,
};

constexpr float ModelTotals::*kTotals[5] = {
    &ModelTotals::total_production, &ModelTotals::total_shipped, &ModelTotals::total_scrap,
    &ModelTotals::total_wip,        &ModelTotals::avg_flow_time,
};

// N comes from the field table, so the block at base must hold at least that many floats; nothing
// checks it at run time.
template <class Record, std::size_t N>
void copy_to_base(Record* r, float* base, float Record::*const (&fields)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        base[i] = r->*fields[i];
}

template <class Record, std::size_t N>
void copy_from_base(Record* r, const float* base, float Record::*const (&fields)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        r->*fields[i] = base[i];
}

// A component row that the bill of materials counts: live, naming a live part.
Part* component_part(const Component* c) {
    if (!is_live_mark(c->mark) || !c->part || !is_live_mark(c->part->mark)) return nullptr;
    return c->part;
}

// What the cycle search keeps of a part: one entry per part, so that each step of the search
// asks one map.
struct BomSlot {
    int index = -1; // order of discovery; -1 not yet seen
    int low = 0;
    int group = 0;
    bool on_stack = false;
};

// For each live part, the number of its strongly connected group in the bill of materials: a
// component reaches its own assembly exactly when both lie in one group. One pass over every
// part and component row, whatever the shape of the bill of materials.
std::unordered_map<Part*, BomSlot> bom_groups() {
    std::unordered_map<Part*, BomSlot> slots;
    slots.reserve(static_cast<std::size_t>(count_parts()) + 1);
    std::vector<Part*> stack;
    int counter = 0, groups = 0;

    struct Frame {
        Part* part;
        BomSlot* slot; // elements of the map stay where they are while it grows
        Component* next_component;
    };
    // Gives a part its discovery number and puts it on the stack of parts whose group is still
    // open. The returned pointer goes into the part's frame, which saves a second look-up.
    auto discover = [&](Part* part) {
        BomSlot& slot = slots[part];
        slot.index = slot.low = counter++;
        slot.on_stack = true;
        stack.push_back(part);
        return &slot;
    };
    std::vector<Frame> frames;
    for (Part* root = Model.parts; root; root = root->next) {
        if (!is_live_mark(root->mark)) continue;
        auto seen = slots.find(root);
        // A part already reached as a component of an earlier root has its group, and searching it
        // again would number it twice.
        if (seen != slots.end() && seen->second.index >= 0) continue;
        frames.push_back({root, discover(root), root->components});
        while (!frames.empty()) {
            Frame& f = frames.back();
            if (f.next_component) {
                Component* c = f.next_component;
                // The frame moves on to the next component before descending, so that the search
                // resumes behind this one when the child is finished.
                f.next_component = c->next;
                Part* child = component_part(c);
                if (!child) continue;
                BomSlot& to = slots[child];
                if (to.index < 0) {
                    BomSlot* slot = discover(child);
                    // Growing the vector can move the frames, so f must not be used after this
                    // push; the loop fetches the top frame again.
                    frames.push_back({child, slot, child->components});
                } else if (to.on_stack) {
                    // Only a part still on the stack can share a group with this one. A finished
                    // part belongs to a closed group, and taking its number would merge groups
                    // that have no way back to each other.
                    f.slot->low = std::min(f.slot->low, to.index);
                }
                continue;
            }
            // Both values are copied out because f refers to the frame that is about to be popped.
            BomSlot* done = f.slot;
            Part* done_part = f.part;
            frames.pop_back();
            if (!frames.empty())
                frames.back().slot->low = std::min(frames.back().slot->low, done->low);
            // A part that reaches nothing discovered earlier closes its group. If A contains B, B
            // contains C and C contains B, the numbers are 0, 1 and 2; C takes low 1 from B, so B
            // closes group 0 with C in it, and A then closes group 1 alone.
            if (done->low == done->index) {
                Part* member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    BomSlot& m = slots[member];
                    m.on_stack = false;
                    m.group = groups;
                } while (member != done_part);
                ++groups;
            }
        }
    }
    return slots;
}

// The first assembly, in list order, with a component that is eventually a component of it.
bool find_first_cycle(Part*& assembly, Part*& component) {
    const std::unordered_map<Part*, BomSlot> slots = bom_groups();
    auto group_of = [&](Part* p) {
        auto it = slots.find(p);
        return it == slots.end() ? 0 : it->second.group;
    };
    // A separate walk in list order, since groups are numbered in the order they close. In a loop
    // of B and C with B listed first, the result is B as assembly and C as component. A part that
    // lists itself is found too, being in its own group.
    for (Part* p = Model.parts; p; p = p->next) {
        if (!is_live_mark(p->mark)) continue;
        const int group = group_of(p);
        for (Component* c = p->components; c; c = c->next) {
            Part* child = component_part(c);
            if (child && group_of(child) == group) {
                assembly = p;
                component = child;
                return true;
            }
        }
    }
    return false;
}

// Scales the fractions of the performance pass in place, so it may run only once per pass; a
// second call would turn 85 percent into 8500.
void convert_utilizations_to_percent() {
    for (LaborGroup* l = Model.labor_groups; l; l = l->next) {
        l->util_setup *= 100;
        l->util_run *= 100;
        l->util_total *= 100;
    }
    for (EquipmentGroup* e = Model.equipment_groups; e; e = e->next) {
        if (e->number_in_group >= 1) {
            e->util_setup *= 100;
            e->util_run *= 100;
            e->util_labor_wait *= 100;
        } else {
            // A group with number_in_group below 1 shows no set-up, run or labor-wait share, but
            // its util_down and util_total are still scaled below.
            e->util_setup = 0;
            e->util_run = 0;
            e->util_labor_wait = 0;
        }
        e->util_down *= 100;
        e->util_total *= 100;
    }
}

void sum_model_totals() {
    ModelTotals& t = Model.totals;
    t = ModelTotals{};
    float weighted_flow = 0;
    // The head of the part list is left out, as it is in the base-case copies.
    for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        float shipped = p->demand * p->demand_factor;
        // Production is what leaves the plant plus what assemblies take. A demand of 100 with a
        // factor of 1.5, 20 pieces used in assembly and 5 scrapped there give 175; the part's own
        // production scrap goes only into total_scrap.
        float production = shipped + p->used_in_assembly + p->scrap_in_assembly;
        t.total_production += production;
        t.total_shipped += shipped;
        t.total_scrap += p->scrap_in_production;
        t.total_wip += p->wip_pieces;
        weighted_flow += production * p->flow_time;
    }
    t.avg_flow_time = weighted_flow;
    // The average is weighted by production: 100 pieces at a flow time of 2 and 300 at 4 give 1400
    // / 400 = 3.5. With practically no production the division is skipped.
    if (t.total_production > 1e-6f) t.avg_flow_time = weighted_flow / t.total_production;
}

void store_base_if_wanted() {
    if (!base_copies_wanted()) return;
    store_base_case_results();
    store_base_operation_values();
}

// Shared exit for a cancelled run. The in-progress flag goes down first, so that later messages do
// not put the WORKING popup back.
void cancel_run() {
    Program.run.run_in_progress = 0;
    close_status_window();
    close_working();
    store_base_if_wanted();
}

} // namespace

// Labor is tested first, so when both kinds of group are over the limit the state is that of
// labor.
int results_menu_state() {
    if (Program.labor_overutilized == 1) return 0;
    if (Program.equipment_overutilized == 1) return 1;
    return 12;
}

// Looks for one fault at a time and, after the routing screen, starts again from the top, because
// an edit there may have changed any row. It returns once a pass finds nothing, the screen is
// cancelled or the caller is to handle the restart.
void check_labor_equipment_ratio(Part* part) {
    for (;;) {
        run_status() = kRunOk;
        if (!has_routing_steps(part)) {
            // Only a warning: the status stays kRunOk, so a part without operations does not stop
            // the run.
            check_message(format_message("WARNING: #201 \n No Operations for PART %s", part->name));
            return;
        }

        OpAssignment* fault = nullptr;
        for (OpAssignment* r = first_real_row(part); r && !fault; r = r->next) {
            if (!is_live_mark(r->mark)) continue;
            const EquipmentGroup* e = r->equipment;
            const LaborGroup* l = e ? e->labor : nullptr;
            // Without a labor group, or with a head count below 1, there is no number of people to
            // compare the ratio with.
            if (!l || l->number_in_group < 1) continue;
            const RowTimes t = row_times(r);
            const float n = static_cast<float>(l->number_in_group);
            const char* which = nullptr;
            float ratio = 0;
            // The ratio is the number of people the row keeps busy per machine. A labor run time
            // of 12 against 4 on the equipment is 3, a fault for a group of 2 but not for one of
            // 3. The lower bound keeps a zero equipment time out of the division.
            if (t.equip_run > 1e-20f && t.labor_run / t.equip_run > n) {
                which = "run time";
                ratio = t.labor_run / t.equip_run;
            } else if (t.equip_setup > 1e-20f && t.labor_setup / t.equip_setup > n) {
                which = "setup time";
                ratio = t.labor_setup / t.equip_setup;
            }
            if (!which) continue;
            fault = r;
            format_message("ERROR: #(70) \n For Part %s Operation %s \n the ratio of labor (%s) to "
                           "equipment (%s)\n is %6.1f for %s. \n This exceeds the available "
                           "labor: %ld",
                           part->name, r->name, l->name, e->name, static_cast<double>(ratio), which,
                           static_cast<long>(l->number_in_group));
        }
        // Missing equipment is looked for only when no ratio is at fault, since both faults leave
        // their text in the same message buffer and one is shown per pass.
        if (!fault) {
            for (OpAssignment* r = first_real_row(part); r; r = r->next) {
                if (!is_live_mark(r->mark) || !has_no_equipment(r)) continue;
                fault = r;
                format_message("ERROR: #(42) \n No Equipment assigned for \n Part %s Operation %s",
                               part->name, r->name);
                break;
            }
        }
        if (!fault) return;

        check_message(message_buffer);
        Run.error_column = kErrorAssignments;
        set_error_operation(fault->name);
        // When the check was started from the routing screen, that screen is not opened a second
        // time; the caller gets kRunRestart instead.
        if (Run.routing_check_mode == kRoutingScreenCheck) {
            run_status() = kRunRestart;
            return;
        }
        if (open_routing_screen(part) == kRunCancel) return;
    }
}

// The two answers live in Run and carry over from part to part, so Ignore holds until a call with
// nullptr resets it.
void check_operation_times(Part* part) {
    if (!part) {
        reset_operation_time_answers();
        return;
    }
    if (!has_routing_steps(part)) return;

    ask_about_rows(
        part, Run.zero_equipment_time_state,
        [](const RowTimes& t) {
            return (t.labor_run > 1e-6f && t.equip_run < 1e-6f) ||
                   (t.labor_setup > 1e-6f && t.equip_setup < 1e-6f);
        },
        " Labor time > 0 & Equipment time = 0 ",
        "WARNING: #(80)\n  For Part %s, and Operation %s \n  Equipment Time=0.0 and Labor "
        "Time>0.0, \n Please check operation time data ");
    // Independent of the first question: a row with labor 5 and equipment 0 meets both conditions,
    // and ignoring the first still leaves this one to be asked.
    ask_about_rows(
        part, Run.labor_over_equipment_state,
        [](const RowTimes& t) {
            return t.labor_run > t.equip_run || t.labor_setup > t.equip_setup;
        },
        " Labor Time > Equipment Time ",
        "WARNING: #(83)\n For Part %s, and Operation %s \n Equipment Time is less than Labor "
        "Time");
    // Suspend silences only the rest of this part.
    if (Run.zero_equipment_time_state == kCheckSuspend)
        Run.zero_equipment_time_state = kCheckContinue;
    if (Run.labor_over_equipment_state == kCheckSuspend)
        Run.labor_over_equipment_state = kCheckContinue;
}

int part_contains_part(const char* part_name, Part* target) {
    char name[kMessageBufferSize];
    std::snprintf(name, sizeof name, "%s", part_name ? part_name : "");
    Part* start = find_part(name);
    if (!start) return 0;
    // Each part is descended into once, so the walk ends on any bill of materials.
    std::unordered_set<Part*> seen{start};
    // An explicit stack instead of recursion, so a deep bill of materials cannot exhaust the call
    // stack.
    std::vector<Part*> pending{start};
    while (!pending.empty()) {
        Part* p = pending.back();
        pending.pop_back();
        if (p == target) return 1;
        for (Component* c = p->components; c; c = c->next) {
            Part* child = component_part(c);
            // Parts are marked when pushed, not when popped, so a component shared by several
            // assemblies waits here only once.
            if (child && seen.insert(child).second) pending.push_back(child);
        }
    }
    return 0;
}

void check_ibom_cycles() {
    Part* assembly = nullptr;
    Part* component = nullptr;
    // Each round searches the whole bill of materials afresh, because the tree screen may have
    // removed this cycle or made another.
    while (find_first_cycle(assembly, component)) {
        check_message(format_message("ERROR: #(51) \n PART %s is a component of %s \n which is "
                                     "eventually a conponent of %s",
                                     assembly->name, component->name, assembly->name));
        run_status() = kRunRestart;
        if (open_ibom_tree_screen() == kRunCancel) return;
    }
}

void store_base_operation_values_of_part(Part* part) {
    for (OpAssignment* r = first_real_row(part); r; r = r->next)
        copy_to_base(r, r->base, kRowResults);
}

void store_base_case_results() {
    for (LaborGroup* l = Model.labor_groups ? Model.labor_groups->next : nullptr; l; l = l->next)
        copy_to_base(l, l->base, kLaborResults);
    for (EquipmentGroup* e = Model.equipment_groups ? Model.equipment_groups->next : nullptr; e;
         e = e->next)
        copy_to_base(e, e->base, kEquipmentResults);
    for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next)
        copy_to_base(p, p->base, kPartResults);
    // The base totals are addressed as five consecutive floats from total_production on, so their
    // order must match kTotals.
    copy_to_base(&Model.totals, &Model.base_totals.total_production, kTotals);
}

void store_base_operation_values() {
    for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next)
        store_base_operation_values_of_part(p);
}

void restore_base_case_results() {
    // The loops below only ever raise these flags, so both must start at 0 or an over-utilization
    // from the replaced results would survive.
    Program.labor_overutilized = 0;
    Program.equipment_overutilized = 0;
    const float limit = Model.general.utilization_limit;
    for (LaborGroup* l = Model.labor_groups ? Model.labor_groups->next : nullptr; l; l = l->next) {
        for (int i = 0; i < 7; ++i) {
            // pct_unavailable keeps its present value while the other six fields return to the
            // base case.
            if (i != kLaborUnavailableSlot) l->*kLaborResults[i] = l->base[i];
        }
        // Exactly at the limit is not over, and a group with a count below 1 never raises the
        // flag.
        if (l->util_total > limit && l->number_in_group >= 1) Program.labor_overutilized = 1;
    }
    for (EquipmentGroup* e = Model.equipment_groups ? Model.equipment_groups->next : nullptr; e;
         e = e->next) {
        copy_from_base(e, e->base, kEquipmentResults);
        if (e->util_total > limit && e->number_in_group >= 1) Program.equipment_overutilized = 1;
    }
    for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        copy_from_base(p, p->base, kPartResults);
        for (OpAssignment* r = first_real_row(p); r; r = r->next)
            copy_from_base(r, r->base, kRowResults);
    }
    copy_from_base(&Model.totals, &Model.base_totals.total_production, kTotals);
    request_main_menu_state(results_menu_state());
}

void evaluate_model() {
    if (Program.model_state == 0) {
        show_message("No Model has been loaded yet");
        return;
    }
    if (case_is_current()) Program.whatif_results_valid = 1;
    Program.display_mode = 0;
    if (count_parts() == 0) {
        show_message("Cannot Calculate anything.\n No Parts have been added yet.");
        return;
    }
    show_working();

    // Routing step: transfer batches, labor checks, operation times and each part's routing.
    for (;;) {
        // Set again on each round; while it is 1, check_message takes the WORKING popup down
        // around its messages.
        Program.run.run_in_progress = 1;
        run_status() = kRunOk;
        open_status_window(" Calculating Scrap Rates ... \n", 8, 60);
        show_working();
        check_batches_and_solve_routings();
        if (run_status() == kRunCancel) return cancel_run();
        if (run_status() != kRunRestart) break;
    }

    for (;;) {
        run_status() = kRunOk;
        set_status_text(" Calculating Scrap Rates.\n Checking IBOM for Consistency ... \n\n\n\n");
        show_working();
        // Must come before the requirements are carried down: parts on a cycle are never reached
        // by component_requirements, so their components would get too little.
        check_ibom_cycles();
        if (run_status() == kRunCancel) return cancel_run();
        if (run_status() != kRunRestart) break;
    }

    set_status_text(" Calculating Scrap Rates.\n Checking IBOM for Consistency.\n Calculating "
                    "Production Requirements for Components ... \n\n\n");
    show_working();
    component_requirements();

    // The pass leaves the base blocks alone; they take the results once the run stands (below,
    // or when it is cancelled), so a run whose results are unusable leaves the base case as it
    // was.
    for (;;) {
        run_status() = kRunOk;
        show_working();
        if (compute_performance() == 0) {
            // Stopped on a fault it reported: nothing is marked current, no base-case copy. The
            // pass has already zeroed some results and left utilizations as fractions, so no
            // report may show them until the next complete run.
            Program.results_calculated = 0;
            Program.run.run_in_progress = 0;
            close_status_window();
            close_working();
            return;
        }
        if (run_status() == kRunCancel) return cancel_run();
        if (run_status() != kRunRestart) break;
    }

    close_working();
    request_screen_repaint();
    Program.run.run_in_progress = 0;

    // After the loop, so that a repeated pass is not scaled twice, and before the base copy, so
    // that the base blocks hold percentages like the results they replace.
    convert_utilizations_to_percent();
    for (Part* p = Model.parts; p; p = p->next) {
        // Without production a flow time has no meaning, and it would otherwise show up in the
        // reports of the part.
        if (p->production < 1e-6f) p->flow_time = 0;
    }
    sum_model_totals();
    ResultFault fault;
    if (find_result_fault(fault)) {
        // Like the pass's own faults: nothing marked current, and the base case keeps the
        // results it had.
        show_message(result_fault_message(fault));
        Program.results_calculated = 0;
        close_status_window();
        return;
    }
    mark_results_current();

    const bool over = Program.labor_overutilized == 1 || Program.equipment_overutilized == 1;
    if (over) {
        close_status_window();
        show_working();
    } else {
        set_status_text(" Calculating Scrap Rates.\n Checking IBOM for Consistency.\n Calculating "
                        "Production Requirements for Components.\n Calculating Labor "
                        "Utilization.\n Calculating Equipment Utilization.\n Calculating Operation "
                        "WIP and Flowtime.\n Storing Base Case results...");
    }

    store_base_if_wanted();

    close_working();
    close_status_window();
    // A forced base run serves another command, so it ends with the copies stored and no menu
    // change, graph or completion notice.
    if (Run.base_run_forced == 1) return;

    const int state = results_menu_state();
    request_main_menu_state(state);
    // States 0 and 1 also select the labor or the equipment graph; state 12 has none.
    if (state == 0 || state == 1) request_utilization_graph(state);
    if (!over) {
        request_completion_notice("          ZOR EVALUATION IS COMPLETED\n             PRODUCTION "
                                  "WAS ACHIEVED \n\n  Please use REPORTS and GRAPHS Menus to \n  "
                                  "examine the manufacturing system performance");
    }
}

} // namespace zor
