// The leaving steps a stage takes in one pass over a part's steps against the look-up by name
// they stand for, on edge cases and on seeded random routings.
#include "core/eval/performance_terms.h"
#include "core/model/operation_index.h"

#include "core/model_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace zor::test {
namespace {

class StepsLeavingTest : public ModelFixture {};

// The steps for_each_step_leaving gives for the row, or those of the one-pass table.
std::vector<RoutingStep*> by_look_up(Part* part, const OpAssignment* row) {
    // The first element is the answer of first_step_leaving, null included, and the steps follow
    // in the order the callback hands them over, so one vector comparison covers both the first
    // step and the whole sequence.
    std::vector<RoutingStep*> steps{first_step_leaving(part, row)};
    for_each_step_leaving(part, row, [&](RoutingStep* s) { steps.push_back(s); });
    return steps;
}

// Builds its vector in the same shape as by_look_up. The two are compared by pointer, so a
// different step with equal contents, or the same steps in another order, counts as a mismatch.
std::vector<RoutingStep*> by_table(const StepsLeaving& table, const OpAssignment* row) {
    std::vector<RoutingStep*> steps{table.first_leaving(row)};
    table.for_each(row, [&](RoutingStep* s) { steps.push_back(s); });
    return steps;
}

// Every row of the part and of `others` asked both ways.
void expect_same_answers(Part* part, const std::vector<OpAssignment*>& others = {}) {
    // One table, taken after all edits to the part, answers for every row asked. The walk below
    // does not look at marks, so deleted rows are asked as well.
    StepsLeaving table;
    table.take(part);
    std::vector<OpAssignment*> rows = others;
    for (OpAssignment* r = part->ops; r; r = r->next)
        rows.push_back(r);
    // The failure text is bounded by strnlen because one case fills a name to its last byte and
    // leaves no terminating zero.
    for (const OpAssignment* r : rows)
        EXPECT_EQ(by_table(table, r), by_look_up(part, r))
            << "row " << std::string(r->name, strnlen(r->name, kNameSize));
}

OpAssignment* row(const char* op, Part* p) {
    return add_operation_row(op, " ", p, kMarkBase, op);
}

// No expected steps are written down: each case damages the same small model in one way, and the
// look-up by name serves as the reference for the table.
TEST_F(StepsLeavingTest, EdgeCases) {
    struct Case {
        const char* what;
        void (*edit)(Part* p, Part* other);
    };
    const Case cases[] = {
        {"a straight line", [](Part*, Part*) {}},
        {"a deleted first step: the next live one counts",
         [](Part* p, Part*) { find_routing_from("A", p)->mark = kMarkDeleted; }},
        {"an added-deleted step",
         [](Part* p, Part*) { find_routing_from("B", p)->mark = kMarkAddedDeleted; }},
        {"a step without a from-row",
         [](Part* p, Part*) { find_routing_from("A", p)->from = nullptr; }},
        {"a step without a to-row",
         [](Part* p, Part*) { find_routing_from("A", p)->to = nullptr; }},
        {"a from-row of another part of the same name",
         [](Part* p, Part* other) {
             // This row has the same name as the one it replaces and differs only in the part that
             // owns it.
             find_routing_from("B", p)->from = find_operation_row("B", other);
         }},
        {"a from-row of another part of another name",
         [](Part* p, Part* other) {
             find_routing_from("B", p)->from = find_operation_row("C", other);
         }},
        {"a row renamed by hand to an empty name",
         [](Part* p, Part*) { find_operation_row("C", p)->name[0] = 0; }},
        {"a row renamed by hand to another row's name",
         [](Part* p, Part*) { std::strcpy(find_operation_row("C", p)->name, "A"); }},
        {"a name of 19 characters",
         [](Part* p, Part*) {
             // The 19 letters and their terminating zero fill the 20-byte name field exactly.
             std::strcpy(find_operation_row("C", p)->name, "ABCDEFGHIJKLMNOPQRS");
         }},
        {"a name field without its terminating zero",
         [](Part* p, Part*) { std::memset(find_operation_row("C", p)->name, 'Z', kNameSize); }},
        {"names alike in their first bytes",
         [](Part* p, Part*) {
             // The two names agree in nine bytes and differ in the tenth, so a comparison of only
             // the first eight would take them for one.
             std::strcpy(find_operation_row("A", p)->name, "ABCDEFGHIJ");
             std::strcpy(find_operation_row("B", p)->name, "ABCDEFGHIK");
         }},
        {"bytes behind a name's terminating zero",
         [](Part* p, Part*) {
             OpAssignment* r = find_operation_row("B", p);
             // Copies six bytes: A, the zero and four more. A strcpy would stop at the zero and
             // leave nothing behind it.
             std::memcpy(r->name, "A\0junk", 6);
         }},
        {"a step leaving A again at the end",
         [](Part* p, Part*) { add_routing_step("A", "C", p, kMarkBase, "")->pct_following = 5; }},
        {"a deleted row of the operation",
         [](Part* p, Part*) { find_operation_row("B", p)->mark = kMarkDeleted; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_model();
        reset_list_heads();
        Part* other = new_part("OTHER");
        for (const char* op : {"A", "B", "C"})
            row(op, other);
        Part* p = new_part("P");
        // B is added twice, so rows that share a name are asked as well.
        for (const char* op : {"A", "B", "B", "C"})
            row(op, p);
        add_routing_step("DOCK", "A", p, kMarkBase, "");
        // Two steps leave A, 90 and 10 percent, so the answers for A also show the order of the
        // steps.
        add_routing_step("A", "B", p, kMarkBase, "A")->pct_following = 90;
        add_routing_step("A", "SCRAP", p, kMarkBase, "A")->pct_following = 10;
        add_routing_step("B", "C", p, kMarkBase, "B");
        add_routing_step("C", "STOCK", p, kMarkBase, "C");
        c.edit(p, other);
        // Rows owned by the other part are asked too, its first row and its B, though the table
        // was taken from p.
        expect_same_answers(p, {other->ops, find_operation_row("B", other)});
    }
}

// Random routings over a few names, with steps whose ends are deleted, missing or rows of
// another part, and rows renamed past the look-ups.
TEST_F(StepsLeavingTest, SeededRoutings) {
    // Rows are added under the names from index 3 on, the empty one included; step ends are drawn
    // from the whole list.
    const char* const names[] = {"DOCK", "STOCK", "SCRAP", "A", "B", "C", "D", "E", ""};
    constexpr int kNames = sizeof names / sizeof names[0];
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        clear_model();
        reset_list_heads();
        std::mt19937 random(seed);
        Part* other = new_part("OTHER");
        for (int i = 3; i < kNames; ++i)
            row(names[i], other);
        Part* p = new_part("P");
        // Gives 2 to 13 rows. At least one is needed, since the size of the list of rows divides
        // the random numbers further down.
        const int rows = 2 + static_cast<int>(random() % 12);
        for (int i = 0; i < rows; ++i)
            row(names[3 + random() % (kNames - 3)], p);
        // Gives 0 to 23 steps, so a part with no steps added is among the cases.
        const int steps = static_cast<int>(random() % 24);
        for (int i = 0; i < steps; ++i)
            add_routing_step(names[random() % kNames], names[random() % kNames], p, kMarkBase,
                             names[random() % kNames]);
        std::vector<OpAssignment*> all;
        for (OpAssignment* r = p->ops; r; r = r->next)
            all.push_back(r);
        for (RoutingStep* s = p->routing; s; s = s->next) {
            // Four of the eight outcomes change the step and four leave it alone, so about half of
            // the steps keep their ends.
            switch (random() % 8) {
            case 0:
                s->mark = kMarkDeleted;
                break;
            case 1:
                s->from = nullptr;
                break;
            case 2:
                // Each name that can be drawn here was given to a row of the other part above.
                s->from = find_operation_row(names[3 + random() % (kNames - 3)], other);
                break;
            case 3:
                s->from = all[random() % all.size()];
                break;
            default:
                break;
            }
        }
        // In about one seed of three, a row is renamed behind the model's back, perhaps to DOCK,
        // to the empty name or to the name of another row.
        if (random() % 3 == 0) {
            OpAssignment* r = all[random() % all.size()];
            std::snprintf(r->name, sizeof r->name, "%s", names[random() % kNames]);
        }
        // The other part got rows for A to E and the empty name, so three hops from its first row
        // still end on a row.
        expect_same_answers(p, {other->ops->next->next->next});
    }
}

// Names of every length, with bytes behind their terminating zero, against steps leaving a row
// of the same name with clean padding and a row differing in its last character.
TEST_F(StepsLeavingTest, NamesOfEveryLengthWithBytesBehindTheirEnd) {
    // Runs from 0 to 19 characters, the longest name that still has its terminating zero. For
    // length 3 the names are NNN, NNM and NNN with 0x80 bytes behind the zero.
    for (std::size_t length = 0; length < kNameSize; ++length) {
        SCOPED_TRACE(length);
        clear_model();
        reset_list_heads();
        Part* p = new_part("P");
        OpAssignment* same = row("A", p);
        OpAssignment* other = row("B", p);
        OpAssignment* asked = row("C", p);
        std::memset(same->name, 0, kNameSize);
        std::memset(same->name, 'N', length);
        std::memcpy(other->name, same->name, kNameSize);
        // Length 0 has no last character to change, so both names stay empty there.
        if (length > 0) other->name[length - 1] = 'M';
        std::memset(asked->name, '\x80', kNameSize); // bytes that could pass for a zero
        // Copies the name with its zero and leaves the 0x80 bytes behind it in place.
        std::memcpy(asked->name, same->name, length + 1);
        add_routing_step("DOCK", "A", p, kMarkBase, "");
        RoutingStep* from_other = add_routing_step("DOCK", "B", p, kMarkBase, "");
        RoutingStep* from_same = add_routing_step("DOCK", "C", p, kMarkBase, "");
        // The links are set by hand because the rows no longer carry the names they were added
        // under.
        from_other->from = other;
        from_same->from = same;
        expect_same_answers(p);
        StepsLeaving table;
        table.take(p);
        // At length 0 all the names are empty, so both steps match and the one added earlier comes
        // first.
        EXPECT_EQ(table.first_leaving(asked), length > 0 ? from_same : from_other);
    }
}

// A part long enough for the operation index to answer the look-ups.
TEST_F(StepsLeavingTest, LongRoutingInsideAnIndexScope) {
    const OperationIndexScope scope;
    Part* p = new_part("LONG");
    char op[kNameSize], previous[kNameSize] = "DOCK";
    for (int k = 0; k < 200; ++k) {
        std::snprintf(op, sizeof op, "OP%03d", k);
        row(op, p);
        // A second row for OP003, OP010 and so on up to OP199.
        if (k % 7 == 3) row(op, p);
    }
    for (int k = 0; k < 200; ++k) {
        std::snprintf(op, sizeof op, "OP%03d", k);
        add_routing_step(previous, op, p, kMarkBase, "");
        // At k = 9 the previous operation is OP008, which now leaves both to OP009 and back to
        // OP004.
        if (k % 10 == 9) {
            char back[kNameSize];
            std::snprintf(back, sizeof back, "OP%03d", k - 5);
            add_routing_step(previous, back, p, kMarkBase, "");
        }
        // Moves on only after both steps have used the old name.
        std::snprintf(previous, sizeof previous, "%s", op);
    }
    add_routing_step(previous, "STOCK", p, kMarkBase, "");
    // Without an index the comparison below would still pass but would not exercise it.
    ASSERT_NE(part_operation_index(p), nullptr);
    expect_same_answers(p);
}

} // namespace
} // namespace zor::test
