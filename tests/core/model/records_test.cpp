/*
 * Checks how the model's linked lists of labor groups, equipment groups, parts, operation rows,
 * routing steps and components clean names, place new records, find and count them, and behave
 * when memory is refused. Tests work on the global Model, which the fixture empties beforehand;
 * they build records through the add calls, sometimes write marks or names directly, and compare
 * the lists as joined text. Order matters in the set-up: links are resolved by name when a record
 * is added, so groups come before the rows that use them and rows before the steps that join them.
 * Table-driven tests that rebuild the lists call clear_model for each case, which frees the
 * earlier records, so no pointer may be carried from one case to the next.
 */
#include "core/model/model.h"
#include "core/model/name_index.h"
#include "core/model_fixture.h"
#include "shell/base/memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace zor::test {
namespace {

// Lists the rows in list order without looking at marks, so a deleted row still shows and its
// position can be checked. The part must not be null.
std::string row_names(const Part* part) {
    std::string out;
    for (const OpAssignment* r = part->ops; r; r = r->next) {
        if (!out.empty()) out += ' ';
        out += r->name;
        // A null link (unknown equipment name) and the sentinel group, whose name is one blank,
        // both print as the bare operation name. So "OP1" with group E1 gives "OP1:E1", while a
        // pseudo-operation row gives just "DOCK".
        if (r->equipment && std::strcmp(r->equipment->name, " ") != 0) {
            out += ':';
            out += r->equipment->name;
        }
    }
    return out;
}

// Writes each step as from>to, for example "DOCK>STOCK", again whatever its mark. An end without a
// row prints as "?" instead of being followed.
std::string step_names(const Part* part) {
    std::string out;
    for (const RoutingStep* s = part->routing; s; s = s->next) {
        if (!out.empty()) out += ' ';
        out += std::string(s->from ? s->from->name : "?") + ">" + (s->to ? s->to->name : "?");
    }
    return out;
}

using RecordsTest = ModelFixture;

// ---- Name handling

TEST_F(RecordsTest, NameCleanTrimsUppercasesAndReplacesAtSigns) {
    struct Case {
        const char* input;
        const char* cleaned;
        int at_messages;
    };
    const Case cases[] = {
        {"  ab@c ", "AB_C", 1}, {"   ", "", 0},      {"", "", 0},
        {"a@@b", "A__B", 2},    {" x y ", "X Y", 0}, {"\tq", "\tQ", 0}, // only blanks are trimmed
    };
    for (const Case& c : cases) {
        // The fixture gathers messages for the whole test, so they are emptied here to count only
        // those of this case. Each '@' gives its own message: "a@@b" expects two.
        messages.clear();
        // name_clean edits the text in place, so it needs a writable copy instead of the literal.
        // The next check also requires that it returns the start of that same buffer, even when
        // leading blanks were removed.
        char text[400];
        std::strcpy(text, c.input);
        EXPECT_EQ(name_clean(text), text);
        EXPECT_STREQ(text, c.cleaned) << c.input;
        EXPECT_EQ(messages_containing("ERROR: #(3)\n '@' cannot be used in a name\n '@' is being "
                                      "replaced with '_'"),
                  c.at_messages)
            << c.input;
    }
    EXPECT_EQ(name_clean(nullptr), nullptr);
}

TEST_F(RecordsTest, NameCleanHandlesLongTexts) {
    char text[400];
    std::memset(text, 'a', 398);
    // The text is one blank followed by 397 letters. Trimming the blank shifts the letters down by
    // one, so the last letter, first at index 397, ends at index 396.
    text[0] = ' ';
    text[398] = '\0';
    name_clean(text);
    EXPECT_EQ(std::strlen(text), 397u);
    EXPECT_EQ(text[396], 'A');
}

TEST_F(RecordsTest, CompareNamesTreatsMissingAndEmptyAlike) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // Null and "" count as the same empty name, and two empty names are equal. When just one side
    // is empty the result is 1 whichever side it is, so the result tells an order only between two
    // non-empty names.
    const Case cases[] = {
        {nullptr, nullptr, 0}, {"", nullptr, 0},  {nullptr, "", 0}, {"", "", 0},    {"A", "", 1},
        {"", "A", 1},          {nullptr, "A", 1}, {"A", "A", 0},    {"A", "B", -1}, {"B", "A", 1},
    };
    for (const Case& c : cases) {
        int r = compare_names(c.a, c.b);
        // Reduces the result to -1, 0 or 1, because for two non-empty names only the sign is
        // checked.
        int sign = (r > 0) - (r < 0);
        EXPECT_EQ(sign, c.sign) << (c.a ? c.a : "(null)") << " / " << (c.b ? c.b : "(null)");
    }
    // Exactly one empty text gives 1, not merely a positive value.
    EXPECT_EQ(compare_names("", "A"), 1);
    EXPECT_EQ(compare_names("A", nullptr), 1);
    EXPECT_EQ(text_length_or_zero(nullptr), 0);
    EXPECT_EQ(text_length_or_zero("ABC"), 3);
}

// The scans of a part's rows and steps match whole names of every length: not a shorter or a
// longer name, not a name that differs in its last character.
TEST_F(RecordsTest, RowAndStepLookUpsMatchWholeNamesOfEveryLength) {
    Part* p = new_part("P");
    for (int length = 1; length <= 19; ++length) {
        SCOPED_TRACE(length);
        const std::string name(static_cast<std::size_t>(length), 'N');
        // Same length as the name but with a different last letter: for length 3 the name is "NNN"
        // and this one "NNM". At length 1 it is simply "M".
        const std::string other = name.substr(0, length - 1) + "M";
        // The near miss is added first, so a scan has to pass over it before it can reach the real
        // name. The rows of earlier rounds stay in the list and serve as the shorter names.
        add_operation_row(other.c_str(), "", p, kMarkBase, "");
        add_routing_step(other.c_str(), "DOCK", p, kMarkBase, "");
        EXPECT_EQ(find_operation_row(name.c_str(), p), nullptr);
        EXPECT_EQ(find_routing_from(name.c_str(), p), nullptr);
        // The row has to exist before the step, since the step's ends are linked to rows of the
        // part by name.
        OpAssignment* row = add_operation_row(name.c_str(), "", p, kMarkBase, "");
        RoutingStep* step = add_routing_step(name.c_str(), "DOCK", p, kMarkBase, "");
        EXPECT_EQ(find_operation_row(name.c_str(), p), row);
        EXPECT_EQ(find_routing_from(name.c_str(), p), step);
        EXPECT_EQ(find_routing_from(other.c_str(), p)->from->name, other);
        // The next longer name is not in the list yet. In the last round it has 20 characters,
        // more than a record keeps, and must still find nothing instead of matching the 19
        // characters stored.
        EXPECT_EQ(find_operation_row((name + "N").c_str(), p), nullptr);
        EXPECT_EQ(find_routing_from((name + "N").c_str(), p), nullptr);
    }
}

TEST_F(RecordsTest, FindPartCleansTheCallersTextFirst) {
    Part* p = new_part("AB_C");
    messages.clear();
    // A writable array, because the look-up cleans the caller's own text. Two things are left
    // behind for the caller: the changed text and one message for the '@'.
    char text[32] = "  ab@c ";
    EXPECT_EQ(find_part(text), p);
    EXPECT_STREQ(text, "AB_C");
    EXPECT_EQ(messages_containing("#(3)"), 1);
}

// ---- Sentinels and defaults

TEST_F(RecordsTest, EmptyOrBlankNameFindsTheSentinel) {
    // find_part needs writable texts, while the group look-ups take literals. Three blanks find
    // the part sentinel because the text is trimmed to empty first; the labor look-up does not
    // trim, so two blanks match nothing there.
    char empty[4] = "";
    char blank[4] = " ";
    char blanks[4] = "   ";
    EXPECT_EQ(find_labor_group(""), Model.labor_groups);
    EXPECT_EQ(find_labor_group(nullptr), Model.labor_groups);
    EXPECT_EQ(find_labor_group(" "), Model.labor_groups);
    EXPECT_EQ(find_equipment_group(""), Model.equipment_groups);
    EXPECT_EQ(find_equipment_group(" "), Model.equipment_groups);
    EXPECT_EQ(find_part(empty), Model.parts);
    EXPECT_EQ(find_part(blank), Model.parts);
    EXPECT_EQ(find_part(blanks), Model.parts);
    EXPECT_EQ(find_labor_group("  "), nullptr); // not the sentinel's name
}

// A sentinel is the permanent first record of its list. The part sentinel differs from a newly
// added part in having a routing step, DOCK>STOCK, and the counts at the end show that sentinels
// are not counted.
TEST_F(RecordsTest, SentinelsHoldTheirDefaults) {
    const LaborGroup* l = Model.labor_groups;
    EXPECT_STREQ(l->name, " ");
    EXPECT_EQ(l->number_in_group, -1);
    EXPECT_EQ(l->setup_factor, 1.0f);
    EXPECT_EQ(l->next, nullptr);
    const EquipmentGroup* e = Model.equipment_groups;
    EXPECT_EQ(e->number_in_group, -1);
    EXPECT_EQ(e->labor, l);
    EXPECT_EQ(e->mttf, 1.0f);
    const Part* p = Model.parts;
    EXPECT_STREQ(p->name, " ");
    EXPECT_EQ(p->lot_size, 1.0f);
    EXPECT_EQ(p->transfer_lot_size, -1.0f);
    EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP");
    EXPECT_EQ(step_names(p), "DOCK>STOCK");
    EXPECT_EQ(p->routing->pct_following, 100.0f);
    EXPECT_EQ(p->components, nullptr);
    EXPECT_EQ(count_labor_groups() + count_equipment_groups() + count_parts(), 0);
}

TEST_F(RecordsTest, AddsSetTheirDefaults) {
    LaborGroup* l = add_labor_group("L1", kMarkAdded, "");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->number_in_group, 1);
    EXPECT_EQ(l->run_factor, 1.0f);
    EXPECT_EQ(l->mark, kMarkAdded);
    EXPECT_EQ(l->old_name, nullptr);
    EquipmentGroup* e = add_equipment_group("E1", "L1", kMarkBase, "");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->labor, l);
    EXPECT_EQ(e->mttf, 1.0f);
    EXPECT_EQ(e->mttr, 0.0f);
    // An unknown labor name does not stop the add: the group is made with a null link. An empty
    // name is different and links to the sentinel, so code that follows this link must allow for
    // null.
    EXPECT_EQ(add_equipment_group("E2", "NOSUCH", kMarkBase, "")->labor, nullptr);

    Part* p = new_part("p1", kMarkAdded);
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->name, "P1");
    EXPECT_EQ(p->mark, kMarkAdded);
    EXPECT_EQ(p->transfer_lot_size, -1.0f);
    EXPECT_EQ(p->demand_factor, 1.0f);
    EXPECT_EQ(p->routing, nullptr);
    EXPECT_EQ(p->components, nullptr);
    // The pseudo-operation rows: in order, no equipment, mark 0 although the part has mark 1.
    EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP");
    for (const OpAssignment* r = p->ops; r; r = r->next) {
        EXPECT_EQ(r->equipment, Model.equipment_groups);
        EXPECT_EQ(r->mark, kMarkBase);
    }

    // Cleared by hand so that the later check for 1 proves that adding the row set it. The same is
    // done before the routing step.
    p->needs_solve = 0;
    OpAssignment* row = add_operation_row("OP1", "E1", p, kMarkAdded, "");
    EXPECT_EQ(row->equipment, e);
    EXPECT_EQ(row->pct_assigned, 100.0f);
    EXPECT_EQ(row->visits_per_lot, 1.0f);
    EXPECT_EQ(row->avg_lot_size, 1.0f);
    EXPECT_EQ(row->runs_per_100, 0.0f);
    EXPECT_EQ(row->base[3], 1.0f);
    EXPECT_EQ(row->base[4], 0.0f);
    EXPECT_EQ(p->needs_solve, 1);

    p->needs_solve = 0;
    RoutingStep* s = add_routing_step("DOCK", "OP1", p, kMarkBase, "");
    // The first row of a new part is DOCK, so the step's start must be the head of the row list.
    EXPECT_EQ(s->from, p->ops);
    EXPECT_EQ(s->to, row);
    EXPECT_EQ(s->pct_following, 100.0f);
    EXPECT_EQ(p->needs_solve, 1);

    // The component refers to a part by name, so that part is made first. The lower-case "c1"
    // passed below still finds C1.
    new_part("C1");
    // Unlike a row or a step, a new component leaves this flag as it was: the check below expects
    // 0.
    p->needs_solve = 0;
    Component* c = add_component("c1", p, kMarkBase, "");
    EXPECT_STREQ(c->part->name, "C1");
    EXPECT_EQ(c->units_per_assembly, 0.0f);
    EXPECT_EQ(p->needs_solve, 0);
}

TEST_F(RecordsTest, LongNamesKeepTheirFirstNineteenCharacters) {
    // The name is cut when it is stored, but the look-up does not cut its argument. The full 26
    // letters therefore find nothing, although they created the record; only the stored 19 do.
    LaborGroup* l = add_labor_group("ABCDEFGHIJKLMNOPQRSTUVWXYZ", kMarkBase, "");
    EXPECT_STREQ(l->name, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(find_labor_group("ABCDEFGHIJKLMNOPQRS"), l);
    EXPECT_EQ(find_labor_group("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), nullptr);
}

// ---- Placement

TEST_F(RecordsTest, GroupPlacement) {
    struct Case {
        const char* insert_after;
        const char* expected;
    };
    // One blank names the sentinel and puts the record first. An empty or null name means the end,
    // although a look-up of "" would return the sentinel, so placement has to tell these apart.
    // Unknown names also go to the end, and so does "b", because labor names are not cleaned here.
    const Case cases[] = {
        {" ", "N A B C"},  {"", "A B C N"},  {nullptr, "A B C N"},
        {"B", "A B N C"},  {"C", "A B C N"}, {"ZZ", "A B C N"},
        {"  ", "A B C N"}, {"b", "A B C N"}, {"DEL", "A B C N"}, // a deleted record is not found
    };
    for (const Case& c : cases) {
        clear_model();
        for (const char* n : {"A", "B", "C"})
            add_labor_group(n, kMarkBase, "");
        add_labor_group("DEL", kMarkDeleted, "A"); // hidden, right after A
        add_labor_group("N", kMarkAdded, c.insert_after);
        // The full order, hidden record included, is kept only for the failure text; the
        // comparison uses the list without DEL.
        std::string order = names_after(Model.labor_groups);
        std::string without_del;
        for (const LaborGroup* g = Model.labor_groups->next; g; g = g->next) {
            if (std::strcmp(g->name, "DEL") == 0) continue;
            if (!without_del.empty()) without_del += ' ';
            without_del += g->name;
        }
        EXPECT_EQ(without_del, c.expected)
            << "after '" << (c.insert_after ? c.insert_after : "null") << "': " << order;
    }
}

TEST_F(RecordsTest, PartPlacementCleansTheInsertAfterName) {
    new_part("A");
    new_part("B");
    new_part("C");
    // The name " b " is cleaned to B, so N lands between B and C. Labor groups differ: there a
    // lower-case name is not recognised and the record goes to the end.
    new_part("N", kMarkBase, " b ");
    EXPECT_EQ(names_after(Model.parts), "A B N C");
    // A single blank still means the front of the list, even though cleaning would leave nothing
    // of it.
    new_part("F", kMarkBase, " ");
    EXPECT_EQ(names_after(Model.parts), "F A B N C");
    EquipmentGroup* e1 = add_equipment_group("E1", "", kMarkBase, "");
    add_equipment_group("E2", "", kMarkBase, "");
    add_equipment_group("E3", "", kMarkBase, "E1");
    EXPECT_EQ(names_after(Model.equipment_groups), "E1 E3 E2");
    EXPECT_EQ(e1->labor, Model.labor_groups);
}

TEST_F(RecordsTest, RowPlacement) {
    struct Row {
        const char* op;
        const char* equipment;
        int mark;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows; // added after the pseudo-operation rows, at the end
        Row added;
        const char* insert_after;
        const char* expected;
    };
    // An operation that already has a live row takes the new row into its own run, and
    // insert_after is then ignored: OP1:E2 "after OP2" still lands behind OP1:E1. Otherwise the
    // row goes behind the run of insert_after, or to the end if that is unknown. A
    // pseudo-operation as insert_after counts as SCRAP, which keeps DOCK, STOCK and SCRAP together
    // at the front.
    const Case cases[] = {
        {"pseudo insert-after becomes SCRAP",
         {{"OP1", "E1", 0}},
         {"OP2", "E1", 1},
         "DOCK",
         "DOCK STOCK SCRAP OP2:E1 OP1:E1"},
        {"STOCK is treated as SCRAP",
         {{"OP1", "E1", 0}},
         {"OP2", "E1", 1},
         "STOCK",
         "DOCK STOCK SCRAP OP2:E1 OP1:E1"},
        {"second equipment joins its operation",
         {{"OP1", "E1", 0}, {"OP2", "E1", 0}},
         {"OP1", "E2", 1},
         "OP2",
         "DOCK STOCK SCRAP OP1:E1 OP1:E2 OP2:E1"},
        {"after the whole run of the insert-after operation",
         {{"OP1", "E1", 0}, {"OP1", "E2", 0}, {"OP2", "E1", 0}},
         {"OP3", "E1", 1},
         "OP1",
         "DOCK STOCK SCRAP OP1:E1 OP1:E2 OP3:E1 OP2:E1"},
        {"unknown insert-after goes to the end",
         {{"OP1", "E1", 0}},
         {"OP3", "E1", 1},
         "NOPE",
         "DOCK STOCK SCRAP OP1:E1 OP3:E1"},
        {"deleted last row of a run is passed over",
         {{"OP1", "E1", 0}, {"OP1", "E2", 2}, {"OP2", "E1", 0}},
         {"OP1", "E3", 1},
         "",
         "DOCK STOCK SCRAP OP1:E1 OP1:E3 OP1:E2 OP2:E1"},
        {"a deleted operation is not joined",
         {{"OP1", "E1", 2}, {"OP2", "E1", 0}},
         {"OP1", "E2", 1},
         "",
         "DOCK STOCK SCRAP OP1:E1 OP2:E1 OP1:E2"},
    };
    for (const Case& c : cases) {
        clear_model();
        for (const char* e : {"E1", "E2", "E3"})
            add_equipment_group(e, "", kMarkBase, "");
        Part* p = new_part("P");
        for (const Row& r : c.rows) {
            // The unknown name "NOPE" appends the row, or lets it join its operation. The mark is
            // written only afterwards, so that building the list is not itself affected by deleted
            // rows.
            OpAssignment* row = add_operation_row(r.op, r.equipment, p, kMarkBase, "NOPE");
            row->mark = r.mark;
        }
        add_operation_row(c.added.op, c.added.equipment, p, c.added.mark, c.insert_after);
        EXPECT_EQ(row_names(p), c.expected) << c.what;
    }
}

TEST_F(RecordsTest, StepPlacement) {
    struct Case {
        const char* from;
        const char* to;
        const char* insert_after;
        const char* expected;
    };
    // A step goes behind the last step that starts at insert_after. With OP1>OP2 OP1>OP3 OP2>OP3
    // in the list, OP1>OP4 after OP1 lands third, before OP2>OP3. An empty name, or one that
    // starts no step, means the end.
    const Case cases[] = {
        {"OP1", "OP4", "OP1", "OP1>OP2 OP1>OP3 OP1>OP4 OP2>OP3"},
        {"OP3", "STOCK", "OP2", "OP1>OP2 OP1>OP3 OP2>OP3 OP3>STOCK"},
        {"DOCK", "OP1", "NOPE", "OP1>OP2 OP1>OP3 OP2>OP3 DOCK>OP1"},
        {"DOCK", "OP1", "", "OP1>OP2 OP1>OP3 OP2>OP3 DOCK>OP1"},
    };
    for (const Case& c : cases) {
        clear_model();
        Part* p = new_part("P");
        // The steps need these rows for their ends. The list of steps itself is still empty, since
        // a new part gets pseudo-operation rows but no routing.
        for (const char* op : {"OP1", "OP2", "OP3", "OP4"})
            add_operation_row(op, "", p, 0, "");
        EXPECT_EQ(step_names(p), "");
        add_routing_step("OP1", "OP2", p, kMarkBase, "");
        EXPECT_EQ(step_names(p), "OP1>OP2");
        add_routing_step("OP1", "OP3", p, kMarkBase, "OP1");
        add_routing_step("OP2", "OP3", p, kMarkBase, "");
        add_routing_step(c.from, c.to, p, kMarkAdded, c.insert_after);
        EXPECT_EQ(step_names(p), c.expected)
            << c.from << ">" << c.to << " after " << c.insert_after;
    }
}

TEST_F(RecordsTest, StepRunIgnoresMarksButTheRunStartMustBeLive) {
    Part* p = new_part("P");
    for (const char* op : {"OP1", "OP2", "OP3"})
        add_operation_row(op, "", p, 0, "");
    add_routing_step("OP1", "OP2", p, kMarkBase, "");
    add_routing_step("OP1", "OP3", p, kMarkBase, "OP1");
    add_routing_step("OP2", "OP3", p, kMarkBase, "");
    // OP1>OP3 is now hidden but still belongs to the run, so the new step goes behind it. Rows
    // behave differently: there a new row is put before the deleted tail of its run.
    p->routing->next->mark = kMarkDeleted; // the run's last step
    add_routing_step("OP1", "STOCK", p, kMarkAdded, "OP1");
    EXPECT_EQ(step_names(p), "OP1>OP2 OP1>OP3 OP1>STOCK OP2>OP3");
    // Both early OP1 steps are now deleted. The search for the run skips them and starts at
    // OP1>STOCK, so OP1>DOCK follows that step.
    p->routing->mark = kMarkDeleted; // now OP1's first live step is OP1>STOCK
    add_routing_step("OP1", "DOCK", p, kMarkAdded, "OP1");
    EXPECT_EQ(step_names(p), "OP1>OP2 OP1>OP3 OP1>STOCK OP1>DOCK OP2>OP3");
}

TEST_F(RecordsTest, ComponentPlacement) {
    struct Case {
        const char* insert_after;
        const char* expected;
    };
    // One blank puts the component first even though this list has no sentinel: the head pointer
    // itself changes. The other cases follow the rule of the groups, after the named one or at the
    // end.
    const Case cases[] = {
        {" ", "N A B C"}, {"", "A B C N"}, {"A", "A N B C"}, {"C", "A B C N"}, {"ZZ", "A B C N"},
    };
    for (const Case& c : cases) {
        clear_model();
        Part* asm_part = new_part("ASM");
        for (const char* n : {"A", "B", "C", "N"})
            new_part(n);
        // The list is empty, so the unknown name "ZZ" has nothing to match and the component
        // becomes the head.
        Component* only = add_component("A", asm_part, kMarkBase, "ZZ");
        EXPECT_EQ(asm_part->components, only);
        add_component("B", asm_part, kMarkBase, "");
        add_component("C", asm_part, kMarkBase, "");
        add_component("N", asm_part, kMarkBase, c.insert_after);
        EXPECT_EQ(component_names(asm_part), c.expected) << c.insert_after;
    }
}

// ---- Look-ups and counts by mark

TEST_F(RecordsTest, LookUpsAndCountsByMark) {
    struct Case {
        int mark;
        bool visible;
    };
    // Marks 0 and 1 are live; 2 and 16 are deleted states. Hidden records stay linked in their
    // lists, and the look-ups and counts have to pass over them.
    const Case cases[] = {{0, true}, {1, true}, {2, false}, {16, false}};
    for (const Case& c : cases) {
        clear_model();
        LaborGroup* l = add_labor_group("L", c.mark, "");
        EquipmentGroup* e = add_equipment_group("E", "", c.mark, "");
        Part* p = new_part("P", c.mark);
        Part* asm_part = new_part("ASM");
        OpAssignment* row = add_operation_row("OP", "E", asm_part, c.mark, "");
        add_operation_row("OP2", "E", asm_part, kMarkBase, "");
        // Both ends use OP2, which is live in each case, so that only the step's own mark decides
        // whether it is found. OP is hidden in half of the cases.
        RoutingStep* s = add_routing_step("OP2", "OP2", asm_part, c.mark, "");
        Component* comp = add_component("P", asm_part, c.mark, "");
        // The component row is made while P is visible.
        ASSERT_NE(comp, nullptr);
        // Links the row to P directly. For marks 2 and 16 a look-up of P finds nothing, and the
        // component check below needs a row whose part has that name.
        comp->part = p;

        const int n = c.visible ? 1 : 0;
        EXPECT_EQ(find_labor_group("L") == l, c.visible) << c.mark;
        EXPECT_EQ(find_equipment_group("E") == e, c.visible) << c.mark;
        char name[4] = "P";
        EXPECT_EQ(find_part(name) == p, c.visible) << c.mark;
        EXPECT_EQ(find_operation_row("OP", asm_part) == row, c.visible) << c.mark;
        EXPECT_EQ(find_operation_row_with_equipment("OP", "E", asm_part) == row, c.visible);
        EXPECT_EQ(find_routing_from("OP2", asm_part) == s, c.visible) << c.mark;
        EXPECT_EQ(find_routing_step("OP2", "OP2", asm_part) == s, c.visible) << c.mark;
        EXPECT_EQ(find_component("P", asm_part), comp) << c.mark; // whatever the mark
        EXPECT_EQ(count_labor_groups(), n);
        EXPECT_EQ(count_equipment_groups(), n);
        // The extra one is ASM, which is live in each case.
        EXPECT_EQ(count_parts(), n + 1);
        // The four are DOCK, STOCK, SCRAP and OP2; the row OP is added to them only when its mark
        // is live.
        EXPECT_EQ(count_operation_rows(asm_part), 4 + n);
        EXPECT_EQ(count_routing_steps(asm_part), n);
        EXPECT_EQ(count_components(asm_part), n);
    }
}

TEST_F(RecordsTest, RowLookUpWithEquipment) {
    add_equipment_group("E1", "", kMarkBase, "");
    add_equipment_group("E2", "", kMarkBase, "");
    Part* p = new_part("P");
    add_operation_row("OP", "E1", p, kMarkBase, "");
    OpAssignment* second = add_operation_row("OP", "E2", p, kMarkBase, "");
    // The group does not exist, so the row is kept with a null equipment link. The look-up treats
    // that like an empty equipment name and must not read a name through the null pointer.
    OpAssignment* none = add_operation_row("OP3", "NOSUCH", p, kMarkBase, "");
    EXPECT_EQ(find_operation_row_with_equipment("OP", "E2", p), second);
    EXPECT_EQ(find_operation_row_with_equipment("OP", "E3", p), nullptr);
    EXPECT_EQ(none->equipment, nullptr);
    EXPECT_EQ(find_operation_row_with_equipment("OP3", "", p), none); // missing link = empty
    EXPECT_EQ(find_operation_row_with_equipment("DOCK", " ", p), p->ops);
    // A null part gives no row instead of a crash.
    EXPECT_EQ(find_operation_row("OP", nullptr), nullptr);
}

TEST_F(RecordsTest, LookUpReturnsTheFirstLiveRecordOfAName) {
    LaborGroup* first = add_labor_group("A", kMarkBase, "");
    add_labor_group("B", kMarkBase, "");
    LaborGroup* second = add_labor_group("A", kMarkBase, "");
    // The list is now A, B, A, A, in the order first, B, front, second. Age does not matter for a
    // look-up: front is the newest record but comes before second, so it wins once first is
    // hidden.
    LaborGroup* front = add_labor_group("A", kMarkAdded, "B"); // between B and the second A
    EXPECT_EQ(find_labor_group("A"), first);
    // No call announces this change, so a look-up has to check the mark when it is asked and then
    // move on to the next live record of the name.
    first->mark = kMarkDeleted; // marks written directly, as the delete-all command does
    EXPECT_EQ(find_labor_group("A"), front);
    front->mark = kMarkAddedDeleted;
    EXPECT_EQ(find_labor_group("A"), second);
    // Making the earlier record live again must bring it back as the answer, so a later match may
    // not be remembered as final.
    first->mark = kMarkBase;
    EXPECT_EQ(find_labor_group("A"), first);
    // The rename moves first out of the name A. As front is still deleted, the answer for A
    // becomes second.
    rename_labor_group("A", "X", true);
    EXPECT_EQ(find_labor_group("X"), first);
    EXPECT_EQ(find_labor_group("A"), second);
    // A new record of the name ahead of every other one.
    LaborGroup* head_a = add_labor_group("A", kMarkAdded, " ");
    EXPECT_EQ(find_labor_group("A"), head_a);
}

TEST_F(RecordsTest, RecordsAppendedByHandAreFound) {
    add_labor_group("A", kMarkBase, "");
    // Zeroed memory gives a usable record: mark 0 is live and the next pointer is null, so it can
    // end the list.
    auto* g = static_cast<LaborGroup*>(std::calloc(1, sizeof(LaborGroup)));
    std::strcpy(g->name, "HAND");
    LaborGroup* last = Model.labor_groups;
    while (last->next)
        last = last->next;
    // The record enters the list without any add call. The look-up and the count must still see
    // it, and the later add of Z has to go behind it, not behind the last record that was added by
    // a call.
    last->next = g; // as a file reader appends what it read
    EXPECT_EQ(find_labor_group("HAND"), g);
    EXPECT_EQ(count_labor_groups(), 2);
    add_labor_group("Z", kMarkBase, "");
    EXPECT_EQ(names_after(Model.labor_groups), "A HAND Z");
}

TEST_F(RecordsTest, NameWrittenByHandIsCaughtOnTheNextHit) {
    Part* p = new_part("OLD");
    // Overwrites the name inside the record, so what the index holds for "OLD" no longer agrees
    // with the list. A hit therefore has to be compared with the record's present name before it
    // is returned.
    std::strcpy(p->name, "NEW");
    char old_name[8] = "OLD";
    EXPECT_EQ(find_part(old_name), nullptr); // the stale hit is noticed and the index rebuilt
    char new_name[8] = "NEW";
    EXPECT_EQ(find_part(new_name), p);
}

// ---- Failures

TEST_F(RecordsTest, AllocationFailureShowsItsMessageAndLinksNothing) {
    Part* p = new_part("P");
    new_part("C");
    std::size_t refused = 0;
    // The size of a record type selects which allocation fails. The variable is captured by
    // reference, so each case only sets a new size; at its first value, 0, no record is refused.
    Hooks.refuse_allocation = [&](std::size_t size) { return size == refused; };
    struct Case {
        std::size_t size;
        const char* message;
        std::function<bool()> add;
        std::function<int()> count;
    };
    char part_name[8] = "Q";
    const Case cases[] = {
        {sizeof(LaborGroup), "INSUFFICIENT MEMORY: #(17a) \n Insufficient Memory to add LABOR L ",
         [] { return add_labor_group("L", 0, "") != nullptr; },
         [] { return count_labor_groups(); }},
        {sizeof(EquipmentGroup),
         "INSUFFICIENT MEMORY: #(17b) \n Insufficient Memory to add EQUIPMENT E ",
         [] { return add_equipment_group("E", "", 0, "") != nullptr; },
         [] { return count_equipment_groups(); }},
        {sizeof(Part), "INSUFFICIENT MEMORY: #(17c) \n Insufficient Memory to add PART Q ",
         [&] { return add_part(part_name, 0, "") != nullptr; }, [] { return count_parts(); }},
        {sizeof(OpAssignment),
         "INSUFFICIENT MEMORY: #(17e) \n Insufficient Memory to add PART P OPERATION OP",
         [p] { return add_operation_row("OP", "", p, 0, "") != nullptr; },
         [p] { return count_operation_rows(p); }},
        {sizeof(RoutingStep),
         "INSUFFICIENT MEMORY: #(17f) \n Insufficient Memory to add PART P ROUTING DOCK",
         [p] { return add_routing_step("DOCK", "STOCK", p, 0, "") != nullptr; },
         [p] { return count_routing_steps(p); }},
        {sizeof(Component),
         "INSUFFICIENT MEMORY: #(17d) \n Insufficient Memory to add IBOM P COMPONENT C",
         [p] { return add_component("C", p, 0, "") != nullptr; },
         [p] { return count_components(p); }},
    };
    for (const Case& c : cases) {
        messages.clear();
        // Set just before the add, so the parts P and C that the cases rely on were created while
        // nothing was refused.
        refused = c.size;
        // An equal count afterwards shows that the failed record was not linked. The single
        // message also rules out a second report from a caller further up.
        int before = c.count();
        EXPECT_FALSE(c.add()) << c.message;
        EXPECT_EQ(c.count(), before) << c.message;
        ASSERT_EQ(messages.size(), 1u) << c.message;
        EXPECT_EQ(messages[0], c.message);
    }
}

TEST_F(RecordsTest, AddsAndCopiesRefusedByTheMemoryGuardFailSilently) {
    add_labor_group("L", kMarkBase, "");
    add_equipment_group("E", "", kMarkBase, "");
    Part* p = new_part("P");
    // Set after the records exist, so that the copies below have valid sources and can fail only
    // because of the guard. The null result is then the caller's only sign of failure, unlike a
    // refused allocation, which shows a message.
    memory_guard.memory_state = kMemorySaved;
    char q[4] = "Q", pp[4] = "P", p2[4] = "P2";
    EXPECT_EQ(add_labor_group("L2", 0, ""), nullptr);
    EXPECT_EQ(add_equipment_group("E2", "", 0, ""), nullptr);
    EXPECT_EQ(add_part(q, 0, ""), nullptr);
    EXPECT_EQ(add_operation_row("OP", "", p, 0, ""), nullptr);
    EXPECT_EQ(add_routing_step("DOCK", "STOCK", p, 0, ""), nullptr);
    EXPECT_EQ(add_component("P", p, 0, ""), nullptr);
    EXPECT_EQ(copy_labor_group("L", "L2", 0), nullptr);
    EXPECT_EQ(copy_equipment_group("E", "E2", 0), nullptr);
    EXPECT_EQ(copy_part(pp, p2, 0), nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(count_labor_groups() + count_equipment_groups() + count_parts(), 3);
    // Only the three pseudo-operation rows from the creation of the part are left.
    EXPECT_EQ(count_operation_rows(p), 3);
    EXPECT_EQ(p->routing, nullptr);
    EXPECT_EQ(p->components, nullptr);
}

TEST_F(RecordsTest, ResetListHeadsRestoresTheStartUpSentinels) {
    Part* sentinel = Model.parts;
    Part* p = new_part("P");
    purge_routing_steps(p, kPurgeAll);
    // The sentinel is spoiled on purpose: a changed field, an extra row, a component and another
    // group number. The reset has to repair the contents in place, because the real records stay
    // linked behind the same sentinel and other records may point to it.
    sentinel->lot_size = 9.0f;
    sentinel->needs_solve = 0;
    add_operation_row("EXTRA", "", sentinel, kMarkBase, "");
    sentinel->routing->next = nullptr;
    add_component("P", sentinel, kMarkBase, "");
    Model.labor_groups->number_in_group = 4;
    reset_list_heads();
    EXPECT_EQ(Model.parts, sentinel);
    EXPECT_EQ(sentinel->next, p);
    EXPECT_EQ(sentinel->lot_size, 1.0f);
    EXPECT_EQ(sentinel->needs_solve, 1);
    EXPECT_EQ(row_names(sentinel), "DOCK STOCK SCRAP");
    EXPECT_EQ(step_names(sentinel), "DOCK>STOCK");
    EXPECT_EQ(sentinel->components, nullptr);
    EXPECT_EQ(Model.labor_groups->number_in_group, -1);
    EXPECT_EQ(Model.equipment_groups->labor, Model.labor_groups);
    char name[4] = "P";
    EXPECT_EQ(find_part(name), p);
}

TEST_F(RecordsTest, CreatingTheListsTwiceKeepsTheSentinels) {
    LaborGroup* labor = Model.labor_groups;
    add_labor_group("A", kMarkBase, "");
    // A second call reports success and keeps the sentinel's address, so links to it stay valid,
    // but it does empty the list: A is gone.
    EXPECT_EQ(create_empty_model_lists(), 1);
    EXPECT_EQ(Model.labor_groups, labor);
    EXPECT_EQ(count_labor_groups(), 0);
}

// The name index against a plain walk of the list, through a long mixed edit.
TEST_F(RecordsTest, IndexAgreesWithAWalkThroughMixedEdits) {
    // The reference answer: the first live record of the name in list order, starting at the
    // sentinel. It compares the text as given, which is enough because the generated names are
    // already clean.
    auto walk_find = [](const char* name) -> Part* {
        for (Part* p = Model.parts; p; p = p->next)
            if (std::strcmp(p->name, name) == 0 && is_live_mark(p->mark)) return p;
        return nullptr;
    };
    // A fixed start value lets a failing step be reproduced by running the test again.
    unsigned seed = 12345;
    auto next = [&](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after very few draws, the last one simply
        // alternating, so they are shifted out before the remainder is taken.
        return (seed >> 8) % n;
    };
    auto name_of = [](unsigned i) { return "P" + std::to_string(i); };
    // With only 60 names for 3000 steps, the same names are soon added again, deleted, renamed and
    // copied, which produces the duplicates and hidden records that are hard for an index.
    for (int step = 0; step < 3000; ++step) {
        std::string a = name_of(next(60));
        std::string b = name_of(next(60));
        char ta[24], tb[24];
        std::strcpy(ta, a.c_str());
        std::strcpy(tb, b.c_str());
        switch (next(8)) {
        case 0:
        case 1:
            // The name is not checked first, so duplicates arise. A third of the adds go to the
            // front, ahead of any older record of the name; the others go behind tb, or to the end
            // if it is not live.
            add_part(ta, static_cast<int>(next(2)), next(3) == 0 ? " " : tb);
            break;
        case 2:
            if (find_part(ta)) delete_part(ta, kMarkDeleted);
            break;
        case 3:
            if (find_part(ta)) rename_part(ta, b.c_str(), next(2) == 0);
            break;
        case 4:
            // Copies only from a live part to a name no live part has; the add case above is the
            // one that creates duplicates directly.
            if (find_part(ta) && !find_part(tb)) copy_part(ta, tb, kMarkAdded);
            break;
        case 5:
            // One of eight actions, then one chance in ten: about 37 purges in the whole run.
            // Purges and the rarer clearing remove records for good, so an entry left in the index
            // would show up as a difference.
            if (next(10) == 0) purge_parts(next(2) == 0 ? kPurgeCommit : kPurgeRollBack);
            break;
        case 6:
            if (next(50) == 0) clear_model();
            break;
        default:
            break;
        }
        // Nine names, P0, P7 and so on up to P56, are checked after each step whether or not they
        // exist, so wrong hits are noticed as well as misses. The assertion stops at the first
        // difference, before later edits can blur its cause.
        for (unsigned i = 0; i < 60; i += 7) {
            std::string n = name_of(i);
            char t[24];
            std::strcpy(t, n.c_str());
            ASSERT_EQ(find_part(t), walk_find(n.c_str())) << "step " << step << " name " << n;
        }
        // The names in list order, as the sections of a file ask for them.
        for (Part* p = Model.parts->next; p; p = p->next) {
            // A copy, because find_part may write to its argument and must not be given the
            // record's own name.
            char t[kNameSize];
            std::memcpy(t, p->name, sizeof t);
            const std::string n = t;
            // The expected result is the walk's answer and not p itself: p may be deleted, or an
            // earlier live part may have the same name.
            ASSERT_EQ(find_part(t), walk_find(n.c_str())) << "step " << step << " name " << n;
        }
    }
}

} // namespace
} // namespace zor::test
