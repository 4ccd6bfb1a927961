#include "core/model/operation_index.h"

#include "core/model/name_index.h"

#include "core/model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;

using OperationIndexTest = ModelFixture;

// The look-ups answered by the index of an open scope and, with the scope set aside, by the scans.
struct Answers {
    std::vector<const void*> found;
    bool operator==(const Answers&) const = default;
};

const char* const kOps[] = {
    "DOCK", "STOCK", "SCRAP", "A", "B", "C", "D", "", "NINETEEN-CHARACTERS"};
const char* const kGroups[] = {" ", "M1", "M2"};
// Names only looked up: one too long for a name, and one longer than a reader's field.
const char* const kLookedUpOnly[] = {"TWENTY-CHARACTERS-AB", "TWENTY-FIVE-CHARACTERS-AB"};

// A name as a reader's field holds it: the text cut to 19 characters, its zero, and leftover
// bytes behind it.
struct Field {
    char bytes[kNameSize];
    explicit Field(const char* text) {
        std::memset(bytes, '#', sizeof bytes);
        const std::size_t n = std::min(std::strlen(text), sizeof bytes - 1);
        std::memcpy(bytes, text, n);
        bytes[n] = '\0';
    }
    KeyedName name() const { return field_name(bytes); }
};

// The look-ups by a text, and the same by the keys of the names as reader fields hold them
// (which must answer alike wherever the field holds the whole text).
Answers ask_everything(Part* p) {
    Answers a;
    std::vector<const char*> ops(std::begin(kOps), std::end(kOps));
    ops.insert(ops.end(), std::begin(kLookedUpOnly), std::end(kLookedUpOnly));
    std::vector<const char*> groups(std::begin(kGroups), std::end(kGroups));
    groups.insert(groups.end(), std::begin(kLookedUpOnly), std::end(kLookedUpOnly));
    auto fits = [](const char* text) { return std::strlen(text) < kNameSize; };
    for (const char* op : ops) {
        const Field op_field(op);
        a.found.push_back(find_operation_row(op, p));
        if (fits(op)) {
            EXPECT_EQ(find_operation_row(op_field.name(), p), a.found.back()) << op;
        }
        a.found.push_back(find_routing_from(op, p));
        for (const char* g : groups) {
            a.found.push_back(find_operation_row_with_equipment(op, g, p));
            if (fits(op) && fits(g)) {
                EXPECT_EQ(find_operation_row_with_equipment(op_field.name(), Field(g).name(), p),
                          a.found.back())
                    << op << " " << g;
            }
        }
        for (const char* to : ops) {
            a.found.push_back(find_routing_step(op, to, p));
            if (fits(op) && fits(to)) {
                EXPECT_EQ(find_routing_step(op_field.name(), Field(to).name(), p), a.found.back())
                    << op << " " << to;
            }
        }
    }
    for (const char* g : groups) {
        a.found.push_back(find_equipment_group(g));
        if (fits(g)) {
            EXPECT_EQ(find_equipment_group(Field(g).name()), a.found.back()) << g;
        }
    }
    return a;
}

Answers ask_by_scanning(Part* p) {
    const int scopes = OperationIndex.scopes;
    OperationIndex.scopes = 0; // outside a scope the look-ups scan
    Answers a = ask_everything(p);
    OperationIndex.scopes = scopes;
    return a;
}

// Every end of every step is none or one of the part's own rows.
bool steps_point_into_rows(const Part* p) {
    auto is_row = [p](const OpAssignment* end) {
        for (const OpAssignment* r = p->ops; r; r = r->next)
            if (r == end) return true;
        return end == nullptr;
    };
    for (const RoutingStep* s = p->routing; s; s = s->next)
        if (!is_row(s->from) || !is_row(s->to)) return false;
    return true;
}

void walk_random_edits(Part* p, unsigned seed) {
    const OperationIndexScope scope;
    std::mt19937 random(seed);
    auto pick = [&](auto& table) { return table[random() % (sizeof table / sizeof table[0])]; };
    for (int i = 0; i < 400; ++i) {
        const unsigned kind = random() % 11;
        switch (kind) {
        case 2:
            // The add of a reader, by the keys of its fields.
            add_operation_row(Field(pick(kOps)).name(), Field(pick(kGroups)).name(), p,
                              random() % 2 ? kMarkBase : kMarkAdded, pick(kOps));
            break;
        case 0:
        case 1:
            add_operation_row(pick(kOps), pick(kGroups), p, random() % 2 ? kMarkBase : kMarkAdded,
                              pick(kOps));
            break;
        case 3:
        case 4:
            add_routing_step(pick(kOps), pick(kOps), p, random() % 2 ? kMarkBase : kMarkAdded,
                             pick(kOps));
            break;
        case 5:
            delete_operation(pick(kOps), p, kMarkDeleted);
            break;
        case 6:
            rename_operation(pick(kOps), pick(kOps), p, random() % 2);
            break;
        case 7:
            purge_routing_steps(p, random() % 2 ? kPurgeCommit : kPurgeRollBack);
            break;
        case 9:
            purge_operation_rows(p, random() % 2 ? kPurgeCommit : kPurgeRollBack);
            break;
        case 8: {
            // A row linked at the end by hand, as a reader may do.
            OpAssignment* last = p->ops;
            while (last->next)
                last = last->next;
            auto* row = static_cast<OpAssignment*>(std::calloc(1, sizeof(OpAssignment)));
            std::snprintf(row->name, sizeof row->name, "%s", pick(kOps));
            row->equipment = Model.equipment_groups;
            last->next = row;
            break;
        }
        case 10: {
            // A row marked deleted by hand, between two look-ups of its name.
            const char* op = pick(kOps);
            find_operation_row(op, p);
            if (OpAssignment* row = find_operation_row(op, p)) row->mark = kMarkDeleted;
            break;
        }
        }
        EXPECT_TRUE(steps_point_into_rows(p)) << "after step " << i << " of kind " << kind;
        EXPECT_EQ(ask_everything(p), ask_by_scanning(p))
            << "after step " << i << " of kind " << kind;
    }
}

// Adds, deletions, renames, purges of steps and of rows, and hand-linked records in a seeded random
// order; after each, every look-up gives what the scan gives.
TEST_F(OperationIndexTest, AnswersWhatTheScansAnswerThroughEdits) {
    add_equipment_group("M1", "", kMarkBase, "");
    add_equipment_group("M2", "", kMarkBase, "");
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        Part* p = new_part(("P" + std::to_string(seed)).c_str());
        walk_random_edits(p, seed);
    }
}

// Reading a part of many operations with alternative rows: the adds keep the index up to date
// and the rows land where the scans would put them.
TEST_F(OperationIndexTest, AddsKeepTheIndexOfALongRouting) {
    add_equipment_group("M1", "", kMarkBase, "");
    add_equipment_group("M2", "", kMarkBase, "");
    Part* p = new_part("P");
    std::vector<std::string> order;
    {
        const OperationIndexScope scope;
        for (int k = 0; k < 300; ++k) {
            const std::string op = "OP" + std::to_string(k);
            add_operation_row(op.c_str(), "M1", p, kMarkBase, "");
            if (k % 4 == 3) add_operation_row(op.c_str(), "M2", p, kMarkBase, "");
        }
        for (int k = 0; k + 1 < 300; ++k) {
            const std::string from = "OP" + std::to_string(k), to = "OP" + std::to_string(k + 1);
            add_routing_step(from.c_str(), to.c_str(), p, kMarkBase, "");
        }
        // A second row of an operation far up the list joins its own run.
        add_operation_row("OP3", "M2", p, kMarkBase, "");
        for (const OpAssignment* r = p->ops; r; r = r->next)
            order.push_back(std::string(r->name) + "/" + r->equipment->name);
        EXPECT_EQ(ask_everything(p), ask_by_scanning(p));
        EXPECT_EQ(find_routing_from("OP17", p)->to, find_operation_row("OP18", p));
    }
    EXPECT_EQ(OperationIndex.part, nullptr); // nothing outlives the scope
    EXPECT_EQ(order[6], "OP3/M1");
    EXPECT_EQ(order[7], "OP3/M2");
    EXPECT_EQ(order[8], "OP3/M2");
    EXPECT_EQ(order[9], "OP4/M1");
}

} // namespace
} // namespace zor
