// Small models for the routing and evaluation tests: a fresh model, record builders, and a log
// of every message box and dialog the run shows.
#pragma once

#include "core/model/callbacks.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace zor::test {

// Empties the model and every piece of program state the run reads.
inline void fresh_model() {
    reset_program_state();
    reset_run_state();
    reset_callbacks();
    // The hooks are emptied here, so a MessageLog made earlier hears nothing more until its
    // install is called again.
    message_hooks = MessageHooks{};
    reset_memory_guard();
    // A fixed, huge figure keeps the runs independent of the memory of the machine. It is set
    // after the reset of the guard it belongs to.
    memory_guard.probe = [] { return 1LL << 40; };
    // The lists are created only when there are none yet; later calls keep them and clear the
    // model instead.
    if (!Model.parts)
        create_empty_model_lists();
    else
        clear_model();
    Program.model_state = 1;
}

inline LaborGroup* labor(const char* name, int number = 1) {
    LaborGroup* l = add_labor_group(name, kMarkBase, "");
    l->number_in_group = number;
    return l;
}

// The default labor name " " is the name of the labor sentinel, so the group gets no labor group
// of its own.
inline EquipmentGroup* equipment(const char* name, const char* labor_name = " ", int number = 1) {
    EquipmentGroup* e = add_equipment_group(name, labor_name, kMarkBase, "");
    e->number_in_group = number;
    return e;
}

inline Part* part(const char* name, float demand = 0, float lot = 1, float transfer = -1) {
    // The name passes through a writable buffer of field size, which cuts it to 19 characters.
    // named_part cuts in the same way, so a part added under a longer name is found again.
    char buffer[kNameSize];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    Part* p = add_part(buffer, kMarkBase, "");
    p->demand = demand;
    p->lot_size = lot;
    p->transfer_lot_size = transfer;
    return p;
}

inline Part* named_part(const char* name) {
    char buffer[kNameSize];
    std::snprintf(buffer, sizeof buffer, "%s", name);
    return find_part(buffer);
}

struct Times {
    float equip_setup = 0, equip_run = 0, labor_setup = 0, labor_run = 0;
};

inline OpAssignment* op(Part* p, const char* name, const char* equip, float pct = 100,
                        Times t = {}) {
    OpAssignment* r = add_operation_row(name, equip, p, kMarkBase, "");
    r->pct_assigned = pct;
    r->equip_setup_time = t.equip_setup;
    r->equip_run_time = t.equip_run;
    r->labor_setup_time = t.labor_setup;
    r->labor_run_time = t.labor_run;
    return r;
}

// The default of 100 suits a single step leaving an operation; branches need their shares given,
// such as 90 and 10.
inline RoutingStep* step(Part* p, const char* from, const char* to, float pct = 100) {
    RoutingStep* s = add_routing_step(from, to, p, kMarkBase, from);
    s->pct_following = pct;
    return s;
}

inline Component* component(Part* assembly, const char* name, float units) {
    Component* c = add_component(name, assembly, kMarkBase, "");
    c->units_per_assembly = units;
    return c;
}

inline OpAssignment* row(Part* p, const char* name) {
    return find_operation_row(name, p);
}

// Every message box text and every dialog asked, in order.
struct MessageLog {
    std::vector<std::string> messages;
    std::vector<std::string> dialogs;
    // Answers of the operation-time dialog, taken in order; Continue once they run out.
    std::vector<int> answers;

    MessageLog() { install(); }
    // Takes the message hooks (again, after fresh_model reset them).
    void install() {
        // Both hooks hold the address of this log, so it must not be copied or moved while they
        // are installed.
        message_hooks.on_message = [this](std::string_view text) { messages.emplace_back(text); };
        message_hooks.answer = [this](std::string_view dialog, int start) {
            dialogs.emplace_back(dialog);
            // Other dialogs are logged too but get -1. With answers {2, 0}, the operation-time
            // dialog gets 2, then 0, then its own start value.
            if (dialog != "ask_continue_suspend_ignore") return -1;
            if (answers.empty()) return start;
            int a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
    }
    // Puts in empty hooks, not those found at construction, so the end of one log also silences
    // another still alive.
    ~MessageLog() { message_hooks = MessageHooks{}; }

    // Counts messages, not occurrences: a message that holds the text twice adds one.
    int count_containing(std::string_view part) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(part) != std::string::npos;
        return n;
    }
    bool has(std::string_view part) const { return count_containing(part) > 0; }
    std::string all() const {
        std::string s;
        for (const std::string& m : messages)
            s += "[" + m + "]\n";
        return s;
    }
};

} // namespace zor::test
