// Seeded random models for the benchmarks at scale. Every model completes an evaluation: the
// rows are dealt out to the equipment groups evenly (in a shuffled order) and the operation
// times are set from the rows per group so that every group stays about half busy.
//
// - random routing: parts of 15 operations on random groups, a rework loop, a scrap point and
//   now and then an operation on two groups; 40 labor groups; a bill of materials 5 deep.
// - long routing: parts of many operations with overlapping rework loops and alternative rows
//   on every fourth, transfer batches on every part: the gathering walk meets every simple path.
#pragma once

#include "core/model/model.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace zor::bench {

struct ModelShape {
    int parts = 2000;
    int operations = 15;
    int equipment_groups = 300;
    int labor_groups = 40;
    int bom_depth = 5;
    int rework_every = 0;      // 0: one rework loop per part; else a loop every this many ops
    int rework_back = 3;       // operations a rework loop goes back
    int alternative_every = 7; // an operation on two groups every this many (0: never)
    bool transfer_batches = false;
    unsigned seed = 1;
};

inline ModelShape random_routing_shape(int parts, int groups) {
    ModelShape s;
    s.parts = parts;
    s.equipment_groups = groups;
    return s;
}

inline ModelShape long_routing_shape(int operations) {
    ModelShape s;
    s.parts = 200;
    s.operations = operations;
    s.equipment_groups = 300;
    s.bom_depth = 1;
    s.rework_every = 10; // back 11: the loops overlap, every row lies on one
    s.rework_back = 11;
    s.alternative_every = 4;
    s.transfer_batches = true;
    return s;
}

// Builds the model into the (cleared) model lists.
inline void build_generated_model(const ModelShape& s) {
    clear_model();
    std::mt19937 random(s.seed);
    char name[kNameSize], labor[kNameSize];
    for (int l = 0; l < s.labor_groups; ++l) {
        std::snprintf(name, sizeof name, "L%03d", l);
        const int machines = std::max(1, s.equipment_groups / s.labor_groups);
        add_labor_group(name, kMarkBase, "")->number_in_group = machines / 2 + 2;
    }
    for (int e = 0; e < s.equipment_groups; ++e) {
        std::snprintf(name, sizeof name, "E%05d", e);
        std::snprintf(labor, sizeof labor, "L%03d", e % s.labor_groups);
        EquipmentGroup* g = add_equipment_group(name, labor, kMarkBase, "");
        g->mttf = 500;
        g->mttr = 5;
    }

    // Which operations get two rows, then every row's group, dealt out evenly.
    auto has_alternative = [&](int k) {
        return s.alternative_every > 0 && k % s.alternative_every == 3;
    };
    int rows_per_part = 0;
    for (int k = 0; k < s.operations; ++k)
        rows_per_part += has_alternative(k) ? 2 : 1;
    std::vector<int> group_of(static_cast<std::size_t>(s.parts) *
                              static_cast<std::size_t>(rows_per_part));
    for (std::size_t i = 0; i < group_of.size(); ++i)
        group_of[i] = static_cast<int>(i % static_cast<std::size_t>(s.equipment_groups));
    std::shuffle(group_of.begin(), group_of.end(), random);

    // Half a time unit of work per group; rework and scrap add about a fifth, lower levels of
    // the bill about a tenth.
    const float rows_per_group =
        static_cast<float>(group_of.size()) / static_cast<float>(s.equipment_groups);
    const float loops = s.rework_every > 0 ? 1.0f + 0.3f * 0.1f * 3 : 1.2f;
    const float work = 0.5f / rows_per_group / loops / 1.1f;

    std::size_t next_row = 0;
    char op[kNameSize], previous[kNameSize];
    for (int p = 0; p < s.parts; ++p) {
        std::snprintf(name, sizeof name, "P%06d", p);
        Part* part = add_part(name, kMarkBase, "");
        const bool top = p % s.bom_depth == 0;
        part->demand = top ? 10 : 0;
        part->lot_size = 10;
        part->transfer_lot_size = s.transfer_batches || p % 3 == 0 ? 5 : -1;
        for (int k = 0; k < s.operations; ++k) {
            std::snprintf(op, sizeof op, "OP%03d", k);
            const int rows = has_alternative(k) ? 2 : 1;
            int first_group = -1;
            for (int r = 0; r < rows; ++r) {
                int g = group_of[next_row++];
                if (g == first_group) g = (g + 1) % s.equipment_groups; // two groups, not one twice
                first_group = g;
                std::snprintf(name, sizeof name, "E%05d", g);
                OpAssignment* row = add_operation_row(op, name, part, kMarkBase, "");
                row->pct_assigned = rows == 2 ? 50 : 100;
                row->equip_setup_time = work * 0.8f; // and 10 pieces of 0.02 x work
                row->equip_run_time = work * 0.02f;
                row->labor_setup_time = work * 0.4f;
                row->labor_run_time = work * 0.01f;
            }
        }
        std::snprintf(previous, sizeof previous, "DOCK");
        const int scrap_at = s.operations / 2;
        const int single_loop_at = std::min(5, s.operations - 1);
        for (int k = 0; k < s.operations; ++k) {
            std::snprintf(op, sizeof op, "OP%03d", k);
            const bool loop = s.rework_every > 0 ? (k >= s.rework_back && k % s.rework_every == 0)
                                                 : (k == single_loop_at && k >= s.rework_back);
            const bool scrap = k == scrap_at && k > 0;
            float follow = 100;
            if (loop) follow -= 10;
            if (scrap) follow -= 2;
            add_routing_step(previous, op, part, kMarkBase, "")->pct_following = follow;
            char back[kNameSize];
            if (loop) {
                std::snprintf(back, sizeof back, "OP%03d", k - s.rework_back);
                add_routing_step(previous, back, part, kMarkBase, "")->pct_following = 10;
            }
            if (scrap) add_routing_step(previous, "SCRAP", part, kMarkBase, "")->pct_following = 2;
            std::snprintf(previous, sizeof previous, "%s", op);
        }
        add_routing_step(previous, "STOCK", part, kMarkBase, "");
    }

    // The bill: part p (not on the top level) is one unit of part p - 1.
    for (int p = 0; p < s.parts; ++p) {
        if (p % s.bom_depth == 0) continue;
        std::snprintf(name, sizeof name, "P%06d", p - 1);
        Part* assembly = find_part(name);
        std::snprintf(name, sizeof name, "P%06d", p);
        add_component(name, assembly, kMarkBase, "")->units_per_assembly = 1;
    }
}

} // namespace zor::bench
