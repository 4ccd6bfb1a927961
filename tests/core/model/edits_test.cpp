/*
 * Exercises the edit life cycle of the model: records are added, renamed, deleted or copied under
 * a mark, and a later purge commits those edits, rolls them back or frees the whole list. The
 * tests share the global Model, whose lists of labor groups, equipment groups and parts each begin
 * with a sentinel, so the first real record is at next. Deleting changes a record's mark and
 * leaves it linked; the purge that follows unlinks it and repairs the equipment, labor, routing
 * and component links that named it. The fixture's messages list collects error texts for exact
 * comparison, and Hooks lets a test refuse chosen allocations. The later tests clear the model and
 * check that the sentinels outlive it with default settings and no link to a freed record.
 */
#include "core/files/model_file.h"
#include "core/model/core_hooks.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "core/model_fixture.h"
#include "core/whatif/whatif_case.h"
#include "shell/base/memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace zor::test {
namespace {

// Joins the names of a part's operation rows in list order, whatever their marks. The walk starts
// at the head of the list, so the built-in rows DOCK, STOCK and SCRAP come first in the expected
// strings.
std::string row_names(const Part* part) {
    std::string out;
    for (const OpAssignment* r = part->ops; r; r = r->next) {
        if (!out.empty()) out += ' ';
        out += r->name;
    }
    return out;
}

using EditsTest = ModelFixture;

// ---- Purge outcomes

// What each purge leaves of a record with a given mark: for every list kind, a record marked
// `mark` (beside a base record) survives or not, and a survivor ends with mark 0.
TEST_F(EditsTest, PurgeOutcomesByMarkAndMode) {
    struct Case {
        int mark;
        int mode;
        bool kept;      // labor, equipment, parts, rows, components
        bool step_kept; // routing steps
    };
    // Commit drops marks 2 and 16, roll back drops 1 and 16, and kPurgeAll drops every mark. For
    // example, a record marked 2 goes on commit but returns with mark 0 on roll back. Routing
    // steps differ in one case: a step marked 16 survives both commit and roll back, which is why
    // it has its own column.
    const Case cases[] = {
        {0, kPurgeCommit, true, true},   {1, kPurgeCommit, true, true},
        {2, kPurgeCommit, false, false}, {16, kPurgeCommit, false, true},
        {0, kPurgeRollBack, true, true}, {1, kPurgeRollBack, false, false},
        {2, kPurgeRollBack, true, true}, {16, kPurgeRollBack, false, true},
        {0, kPurgeAll, false, false},    {1, kPurgeAll, false, false},
        {2, kPurgeAll, false, false},    {16, kPurgeAll, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mark " + std::to_string(c.mark) + " mode " + std::to_string(c.mode));
        clear_model();
        add_labor_group("BASE", kMarkBase, "");
        // The mark is written straight into the record so that each case starts from an exact
        // value, without going through the delete functions, which choose the resulting mark
        // themselves.
        add_labor_group("X", kMarkBase, "")->mark = c.mark;
        add_equipment_group("BASE", "", kMarkBase, "");
        add_equipment_group("X", "", kMarkBase, "")->mark = c.mark;
        Part* asm_part = new_part("ASM");
        new_part("X")->mark = c.mark;
        new_part("C");
        add_operation_row("X", "", asm_part, kMarkBase, "")->mark = c.mark;
        add_routing_step("DOCK", "STOCK", asm_part, kMarkBase, "");
        add_routing_step("DOCK", "SCRAP", asm_part, kMarkBase, "DOCK")->mark = c.mark;
        add_component("C", asm_part, kMarkBase, "");
        add_component("C", asm_part, kMarkBase, "")->mark = c.mark;

        // The lists inside asm_part are purged and checked before purge_parts runs, because
        // purge_parts in mode kPurgeAll frees asm_part itself and the pointer could not be
        // followed afterwards.
        EXPECT_EQ(purge_operation_rows(asm_part, c.mode), 1);
        EXPECT_EQ(purge_routing_steps(asm_part, c.mode), 1);
        EXPECT_EQ(purge_components(asm_part, c.mode), 1);
        if (c.mode != kPurgeAll) {
            // The step marked c.mark runs to SCRAP, a built-in row that stays in commit and roll
            // back, so a lost step here is due to the step's own mark and not to a dropped row.
            EXPECT_EQ(row_names(asm_part), c.kept ? "DOCK STOCK SCRAP X" : "DOCK STOCK SCRAP");
            int steps = 0;
            for (const RoutingStep* s = asm_part->routing; s; s = s->next, ++steps)
                EXPECT_EQ(s->mark, 0);
            // One unmarked step to STOCK is present in each case, so the count is 1 when the
            // marked step goes and 2 when it stays.
            EXPECT_EQ(steps, c.step_kept ? 2 : 1);
            EXPECT_EQ(component_names(asm_part), c.kept ? "C C" : "C");
            for (const Component* k = asm_part->components; k; k = k->next)
                EXPECT_EQ(k->mark, 0);
        } else {
            EXPECT_EQ(asm_part->ops, nullptr);
            EXPECT_EQ(asm_part->routing, nullptr);
            EXPECT_EQ(asm_part->components, nullptr);
        }

        purge_labor_groups(c.mode);
        purge_equipment_groups(c.mode);
        purge_parts(c.mode);
        if (c.mode == kPurgeAll) {
            EXPECT_EQ(Model.labor_groups->next, nullptr);
            EXPECT_EQ(Model.equipment_groups->next, nullptr);
            EXPECT_EQ(Model.parts->next, nullptr);
            // With the lists empty there are no survivors whose names, marks or look-ups could be
            // checked.
            continue;
        }
        EXPECT_EQ(names_after(Model.labor_groups), c.kept ? "BASE X" : "BASE");
        EXPECT_EQ(names_after(Model.equipment_groups), c.kept ? "BASE X" : "BASE");
        EXPECT_EQ(names_after(Model.parts), c.kept ? "ASM X C" : "ASM C");
        for (const LaborGroup* g = Model.labor_groups->next; g; g = g->next)
            EXPECT_EQ(g->mark, 0);
        for (const Part* p = Model.parts->next; p; p = p->next)
            EXPECT_EQ(p->mark, 0);
        // The survivors are found again, the dropped are gone from the look-ups.
        EXPECT_EQ(find_labor_group("X") != nullptr, c.kept);
        EXPECT_EQ(part_named("X") != nullptr, c.kept);
    }
}

// A record that was added and then deleted in the same edit session has nothing to return to, so
// commit and roll back must both drop it.
TEST_F(EditsTest, AddedThenDeletedDisappearsOnCloseAndOnCancel) {
    for (int mode : {kPurgeCommit, kPurgeRollBack}) {
        clear_model();
        add_labor_group("NEW", kMarkAdded, "");
        EXPECT_EQ(delete_labor_group("NEW", kMarkDeleted), 1);
        // Deleting a record marked as added does not store the code that was passed in:
        // kMarkDeleted turns kMarkAdded into kMarkAddedDeleted. The record is still linked, yet
        // find_labor_group already skips it.
        EXPECT_EQ(Model.labor_groups->next->mark, kMarkAddedDeleted);
        EXPECT_EQ(find_labor_group("NEW"), nullptr);
        Part* p = new_part("P");
        add_operation_row("OP", "", p, kMarkAdded, "");
        EXPECT_EQ(delete_operation("OP", p, kMarkDeleted), 1);
        // Three next links step over DOCK, STOCK and SCRAP to reach the first row a test added.
        // The same chain is used throughout these tests.
        EXPECT_EQ(p->ops->next->next->next->mark, kMarkAddedDeleted);
        purge_labor_groups(mode);
        purge_operation_rows(p, mode);
        EXPECT_EQ(count_labor_groups(), 0) << mode;
        EXPECT_EQ(Model.labor_groups->next, nullptr) << mode;
        EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP") << mode;
    }
}

TEST_F(EditsTest, DeletedBaseRecordGoesOnCloseAndReturnsOnCancel) {
    add_equipment_group("E", "", kMarkBase, "");
    EXPECT_EQ(delete_equipment_group("E", kMarkDeleted), 1);
    EXPECT_EQ(find_equipment_group("E"), nullptr);
    // Between the delete and this purge the record is hidden from look-ups but still in the list,
    // which is what allows the roll back to restore it under the same name with its base mark.
    purge_equipment_groups(kPurgeRollBack);
    ASSERT_NE(find_equipment_group("E"), nullptr);
    EXPECT_EQ(find_equipment_group("E")->mark, kMarkBase);
    delete_equipment_group("E", kMarkDeleted);
    purge_equipment_groups(kPurgeCommit);
    EXPECT_EQ(Model.equipment_groups->next, nullptr);
}

// The saved name must be the one from before the first rename. If the second rename overwrote it,
// roll back would yield SECOND instead of FIRST.
TEST_F(EditsTest, RenamedTwiceGetsItsFirstNameBackOnCancel) {
    struct Case {
        int mode;
        const char* name_after;
    };
    for (Case c : {Case{kPurgeRollBack, "FIRST"}, Case{kPurgeCommit, "THIRD"}}) {
        clear_model();
        LaborGroup* l = add_labor_group("FIRST", kMarkBase, "");
        EquipmentGroup* e = add_equipment_group("FIRST", "", kMarkBase, "");
        Part* p = new_part("FIRST");
        Part* q = new_part("Q");
        add_operation_row("FIRST", "", q, kMarkBase, "");
        // Two adjacent rows with one name form a single operation, so each rename below must
        // change both rows and save the old name in both.
        add_operation_row("FIRST", "", q, kMarkBase, "");
        OpAssignment* op = q->ops->next->next->next;

        EXPECT_EQ(rename_labor_group("FIRST", "SECOND", true), l);
        EXPECT_EQ(rename_labor_group("SECOND", "THIRD", true), l);
        rename_equipment_group("FIRST", "SECOND", true);
        rename_equipment_group("SECOND", "THIRD", true);
        // The part functions take writable buffers because they convert the name to upper case in
        // place: n1 goes in as "first" and comes back as "FIRST".
        char n1[16] = "first", n2[16] = "second";
        EXPECT_EQ(rename_part(n1, "SECOND", true), p);
        EXPECT_STREQ(n1, "FIRST");
        rename_part(n2, "THIRD", true);
        EXPECT_EQ(rename_operation("FIRST", "SECOND", q, true), op);
        rename_operation("SECOND", "THIRD", q, true);
        // After two renames the saved name is still the first one, in the labor group and also in
        // the second row of the operation.
        EXPECT_STREQ(l->old_name, "FIRST");
        EXPECT_STREQ(op->next->old_name, "FIRST");
        EXPECT_EQ(find_labor_group("THIRD"), l);
        EXPECT_EQ(find_labor_group("FIRST"), nullptr);

        purge_labor_groups(c.mode);
        purge_equipment_groups(c.mode);
        purge_parts(c.mode);
        purge_operation_rows(q, c.mode);
        EXPECT_STREQ(l->name, c.name_after);
        EXPECT_STREQ(e->name, c.name_after);
        EXPECT_STREQ(p->name, c.name_after);
        EXPECT_STREQ(op->name, c.name_after);
        EXPECT_STREQ(op->next->name, c.name_after);
        // Either purge ends with no saved name: commit gives it up and roll back has put it back
        // into name. The next rename with keep set can then save a fresh one.
        EXPECT_EQ(l->old_name, nullptr);
        EXPECT_EQ(op->old_name, nullptr);
        // The look-ups must follow the final name as well, since a roll back changes names without
        // going through the rename functions called above.
        EXPECT_EQ(find_labor_group(c.name_after), l);
        EXPECT_EQ(find_equipment_group(c.name_after), e);
        EXPECT_EQ(part_named(c.name_after), p);
    }
}

TEST_F(EditsTest, RenameWithoutKeepSavesNoName) {
    LaborGroup* l = add_labor_group("A", kMarkBase, "");
    rename_labor_group("A", "B", false);
    // With the last argument false no old name is stored, so the roll back below has nothing to
    // restore and the record stays B.
    EXPECT_EQ(l->old_name, nullptr);
    purge_labor_groups(kPurgeRollBack);
    EXPECT_STREQ(l->name, "B");
}

TEST_F(EditsTest, RenameFailures) {
    EXPECT_EQ(rename_labor_group("NONE", "X", true), nullptr);
    EXPECT_EQ(rename_equipment_group("NONE", "X", true), nullptr);
    char none[8] = "none";
    EXPECT_EQ(rename_part(none, "X", true), nullptr);
    Part* p = new_part("P");
    EXPECT_EQ(rename_operation("NONE", "X", p, true), nullptr);
    // The messages are compared as an exact list, so their order, spaces and number all count. The
    // part name was passed as "none" and is reported in upper case.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Cannot Rename Labor NONE, Cannot be found ",
                            "Cannot Rename Equipment NONE, Cannot be found ",
                            "Cannot Rename PART NONE , Cannot be found ",
                            "Cannot Rename Part P Operation NONE, Cannot be found ",
                        }));

    // The saved-name block cannot be allocated: the record keeps its name.
    messages.clear();
    LaborGroup* l = add_labor_group("L", kMarkBase, "");
    add_operation_row("OP", "", p, kMarkBase, "");
    add_operation_row("OP", "", p, kMarkBase, "");
    // Refusing just blocks of kNameSize makes the saving of the old name fail while allocations of
    // other sizes still succeed. The records are created before the hook is set.
    Hooks.refuse_allocation = [](std::size_t size) { return size == kNameSize; };
    // The record is returned even though the rename did not happen, so a non-null result tells the
    // caller that the record was found, not that its name changed.
    EXPECT_EQ(rename_labor_group("L", "M", true), l);
    EXPECT_STREQ(l->name, "L");
    EXPECT_EQ(find_labor_group("L"), l);
    EXPECT_NE(rename_operation("OP", "OQ", p, true), nullptr);
    EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP OP OP");
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "INSUFFICIENT MEMORY: #(31a) \n Insufficient Memory to Rename L Labor "
                            "Group ",
                            "INSUFFICIENT MEMORY: #(31d) \n Insufficient Memory to Rename OP "
                            "Operation ",
                        }));
    // An operation whose second row already saved its name stops only at the first row lacking
    // one: here the first row has a saved name, so it is renamed and the second one is not.
    Hooks.refuse_allocation = nullptr;
    OpAssignment* first = p->ops->next->next->next;
    // Giving the first row a saved name by hand means that its rename needs no new block and gets
    // past the refusing hook.
    first->old_name = static_cast<char*>(std::calloc(1, kNameSize));
    std::strcpy(first->old_name, "OP");
    Hooks.refuse_allocation = [](std::size_t size) { return size == kNameSize; };
    rename_operation("OP", "OQ", p, true);
    // The first row keeps its new name when the second one fails: the rename is not undone, and
    // the run is left split into OQ and OP.
    EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP OQ OP");
}

TEST_F(EditsTest, RenameOperationRenamesTheRunAndStepsFollow) {
    Part* p = new_part("P");
    add_operation_row("OP1", "", p, kMarkBase, "");
    add_operation_row("OP1", "", p, kMarkDeleted, "");
    add_operation_row("OP2", "", p, kMarkBase, "");
    add_routing_step("DOCK", "OP1", p, kMarkBase, "");
    // The run is renamed row by row, including the row marked deleted. If that row kept OP1, a
    // later roll back would bring it back as a separate operation.
    rename_operation("OP1", "NEW", p, true);
    EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP NEW NEW OP2"); // whatever the marks
    // A routing step holds pointers to rows, not copies of names, so renaming the row is enough
    // for the step to show NEW and to be found under it.
    EXPECT_STREQ(p->routing->to->name, "NEW");
    EXPECT_EQ(find_routing_step("DOCK", "NEW", p), p->routing);
}

// ---- Deletions

TEST_F(EditsTest, DeletionRefusals) {
    add_labor_group("L", kMarkBase, "");
    add_equipment_group("E", "", kMarkBase, "");
    Part* p = new_part("P");
    struct Case {
        std::function<int()> call;
        const char* message;
    };
    // delete_part needs writable buffers, so its names cannot be string literals as they are for
    // the other calls.
    char empty[4] = "", blank[4] = " ", q[4] = "Q", pp[4] = "P";
    // Each call must return 0 and report one message. The first group of causes is an unknown,
    // empty or blank name; the second is a delete code other than 2, here 0, 1 or 16. A blank
    // labor name is printed as given, while a blank part name is printed as empty, hence the
    // different spacing. DOCK, STOCK and SCRAP exist in the part but are refused as if they did
    // not.
    const Case cases[] = {
        {[] { return delete_labor_group("", 2); },
         "INTERNAL ERROR: #(43a) \n Labor Group Record  can not be found and deleted"},
        {[] { return delete_labor_group(" ", 2); },
         "INTERNAL ERROR: #(43a) \n Labor Group Record   can not be found and deleted"},
        {[] { return delete_labor_group("X", 2); },
         "INTERNAL ERROR: #(43a) \n Labor Group Record X can not be found and deleted"},
        {[] { return delete_labor_group("L", 1); },
         "INTERNAL ERROR: #(44a) \n Labor Group Record L Delete Code is Inconsistant "},
        {[] { return delete_equipment_group("X", 2); },
         "INTERNAL ERROR: #(43b) \n Equipment Group X Record can not be found and deleted"},
        {[] { return delete_equipment_group("E", 0); },
         "INTERNAL ERROR: #(44b) \n Equipment Group E Record Delete Code is Inconsistant"},
        {[&] { return delete_part(empty, 2); },
         "INTERNAL ERROR: #(43c) \n Part  Record can not be found and deleted"},
        {[&] { return delete_part(blank, 2); },
         "INTERNAL ERROR: #(43c) \n Part  Record can not be found and deleted"},
        {[&] { return delete_part(q, 2); },
         "INTERNAL ERROR: #(43c) \n Part Q Record can not be found and deleted"},
        {[&] { return delete_part(pp, 16); },
         "INTERNAL ERROR: #(44c) \n Part P Record Delete Code is Inconsistant"},
        {[p] { return delete_operation("DOCK", p, 2); },
         "INTERNAL ERROR: #(43g) \n Operation DOCK for Part P can not be found and deleted"},
        {[p] { return delete_operation("STOCK", p, 2); },
         "INTERNAL ERROR: #(43g) \n Operation STOCK for Part P can not be found and deleted"},
        {[p] { return delete_operation("SCRAP", p, 2); },
         "INTERNAL ERROR: #(43g) \n Operation SCRAP for Part P can not be found and deleted"},
        {[p] { return delete_operation("OPX", p, 2); },
         "INTERNAL ERROR: #(43g) \n Operation OPX for Part P can not be found and deleted"},
    };
    for (const Case& c : cases) {
        // Clearing before each call lets the comparison below prove that this call alone produced
        // exactly one message.
        messages.clear();
        EXPECT_EQ(c.call(), 0) << c.message;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
    // The labor sentinel must still have mark 0: the calls with an empty and a blank name must not
    // have marked the head of the list as deleted.
    EXPECT_EQ(Model.labor_groups->mark, 0);
    EXPECT_EQ(count_labor_groups() + count_equipment_groups() + count_parts(), 3);
    // The three rows counted are DOCK, STOCK and SCRAP, so the refused deletions left them live.
    EXPECT_EQ(count_operation_rows(p), 3);
}

TEST_F(EditsTest, DeleteOperationMarksItsRun) {
    Part* p = new_part("P");
    add_operation_row("OP1", "", p, kMarkBase, "");
    add_operation_row("OP1", "", p, kMarkAdded, "");
    add_operation_row("OP1", "", p, kMarkBase, "");
    add_operation_row("OP2", "", p, kMarkBase, "");
    // Five next links lead past the three built-in rows and two OP1 rows, so the run now carries
    // the marks 0, 1 and 16 before it is deleted.
    p->ops->next->next->next->next->next->mark = kMarkAddedDeleted; // third OP1 row
    messages.clear();
    // The unknown code 7 is refused before a row is changed. The marks checked further down depend
    // on that, as they come from the second call alone.
    EXPECT_EQ(delete_operation("OP1", p, 7), 0);
    EXPECT_EQ(
        messages,
        std::vector<std::string>{
            "INTERNAL ERROR: #(44g) \n Operation OP1 for Part P Delete Code is Inconsistent "});
    EXPECT_EQ(delete_operation("OP1", p, kMarkDeleted), 1);
    std::vector<int> marks;
    for (const OpAssignment* r = p->ops; r; r = r->next)
        marks.push_back(r->mark);
    // An added-then-deleted row stays 16, so that Cancel Edits still drops it.
    EXPECT_EQ(marks, (std::vector<int>{0, 0, 0, 2, 16, 16, 0}));
    // Rows marked 2 or 16 are left out of the count, although they are still linked: of seven
    // rows, the three built-in ones and OP2 remain.
    EXPECT_EQ(count_operation_rows(p), 4);
    // Roll back restores the row marked 2 and drops the two marked 16, so just one of the three
    // OP1 rows is left.
    purge_operation_rows(p, kPurgeRollBack);
    EXPECT_EQ(row_names(p), "DOCK STOCK SCRAP OP1 OP2");
}

// A row purge leaves no step pointing at a freed row: an end moves to the first kept row of its
// operation, a step whose operation lost every row goes.
TEST_F(EditsTest, RowPurgesRelinkOrDropTheStepsOfDroppedRows) {
    struct Case {
        const char* what;
        int first_op1_mark, second_op1_mark, op2_mark, mode;
        const char* steps; // what is left, "from>to" with the equipment of the rows
    };
    // The steps themselves are all unmarked, so each change to the routing is caused by the rows.
    // In the first case OP1/M1 is dropped and the steps that used it move to OP1/M2. In the
    // second, both OP1 rows go, so DOCK>OP1 and OP1>OP2 go with them and OP2/M1>STOCK remains.
    const Case cases[] = {
        {"first row of two deleted", kMarkDeleted, kMarkBase, kMarkBase, kPurgeCommit,
         "DOCK>OP1/M2 OP1/M2>OP2/M1 OP2/M1>STOCK"},
        {"both rows deleted", kMarkDeleted, kMarkDeleted, kMarkBase, kPurgeCommit, "OP2/M1>STOCK"},
        {"to-operation deleted", kMarkBase, kMarkBase, kMarkDeleted, kPurgeCommit, "DOCK>OP1/M1"},
        {"added rows rolled back", kMarkAdded, kMarkAddedDeleted, kMarkBase, kPurgeRollBack,
         "OP2/M1>STOCK"},
        {"added first row rolled back", kMarkAdded, kMarkBase, kMarkBase, kPurgeRollBack,
         "DOCK>OP1/M2 OP1/M2>OP2/M1 OP2/M1>STOCK"},
        {"nothing dropped", kMarkBase, kMarkBase, kMarkBase, kPurgeCommit,
         "DOCK>OP1/M1 OP1/M1>OP2/M1 OP2/M1>STOCK"},
        {"every row freed", kMarkBase, kMarkBase, kMarkBase, kPurgeAll, ""},
    };
    add_equipment_group("M1", "", kMarkBase, "");
    add_equipment_group("M2", "", kMarkBase, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        char name[] = "P";
        Part* p = add_part(name, kMarkBase, "");
        add_operation_row("OP1", "M1", p, kMarkBase, "");
        add_operation_row("OP1", "M2", p, kMarkBase, "");
        add_operation_row("OP2", "M1", p, kMarkBase, "");
        add_routing_step("DOCK", "OP1", p, kMarkBase, "");
        add_routing_step("OP1", "OP2", p, kMarkBase, "");
        add_routing_step("OP2", "STOCK", p, kMarkBase, "");
        // The marks are set after the steps are added, so that the steps start out linked to the
        // first OP1 row, the one on M1. This is the row whose loss forces a relink.
        OpAssignment* op1 = find_operation_row("OP1", p);
        op1->mark = c.first_op1_mark;
        op1->next->mark = c.second_op1_mark;
        op1->next->next->mark = c.op2_mark;
        EXPECT_EQ(purge_operation_rows(p, c.mode), 1);
        std::string steps;
        // Writes one end of a step as name/equipment, which tells the two OP1 rows apart. Rows
        // linked to the equipment sentinel, such as DOCK and STOCK, show the name alone.
        auto end = [](const OpAssignment* r) {
            return std::string(r->name) + (r->equipment == Model.equipment_groups
                                               ? ""
                                               : "/" + std::string(r->equipment->name));
        };
        // This loop follows from and to into the rows, so it relies on the purge having removed or
        // moved each step whose row was freed. After kPurgeAll the routing must be empty.
        for (const RoutingStep* s = p->routing; s; s = s->next) {
            if (!steps.empty()) steps += ' ';
            steps += end(s->from) + ">" + end(s->to);
        }
        EXPECT_EQ(steps, c.steps);
        // Frees this case's part so that the next case can add a new P, while the equipment groups
        // M1 and M2 stay for reuse.
        purge_parts(kPurgeAll);
    }
}

// ---- Dropping and links

TEST_F(EditsTest, DroppedRecordsAreUnlinkedEverywhere) {
    for (int mode : {kPurgeCommit, kPurgeRollBack}) {
        SCOPED_TRACE(mode);
        clear_model();
        // Picks the mark that the current mode drops: deleted for commit, added for roll back.
        // Both modes must then leave the same links behind.
        int gone = mode == kPurgeCommit ? kMarkDeleted : kMarkAdded;
        LaborGroup* l = add_labor_group("L", kMarkBase, "");
        EquipmentGroup* e1 = add_equipment_group("E1", "L", kMarkBase, "");
        EquipmentGroup* e2 = add_equipment_group("E2", "L", kMarkBase, "");
        EXPECT_EQ(e2->labor, l);
        Part* a = new_part("A");
        Part* b = new_part("B");
        Part* c = new_part("C");
        add_operation_row("OP", "E1", a, kMarkBase, "");
        add_operation_row("OP", "E2", a, kMarkBase, "");
        add_operation_row("OP", "E1", b, kMarkBase, "");
        add_component("C", a, kMarkBase, "");
        add_component("B", a, kMarkDeleted, "");
        add_component("A", a, kMarkBase, ""); // a part listed as its own component
        add_component("C", b, kMarkBase, "");
        add_component("A", b, kMarkDeleted, "");
        add_component("C", c, kMarkBase, "");
        // One labor group, one equipment group and one part are due to go, while E2, A and B stay
        // and hold links to them.
        l->mark = e1->mark = c->mark = gone;

        purge_parts(mode);
        purge_equipment_groups(mode);
        purge_labor_groups(mode);
        // A link to a dropped group falls back to the sentinel and does not become null, so code
        // that follows labor or equipment still finds a record. The row on E2 keeps its link
        // because E2 survives.
        EXPECT_EQ(e2->labor, Model.labor_groups);
        EXPECT_EQ(a->ops->next->next->next->equipment, Model.equipment_groups);
        EXPECT_EQ(a->ops->next->next->next->next->equipment, e2);
        EXPECT_EQ(b->ops->next->next->next->equipment, Model.equipment_groups);
        // C's rows go, whatever their marks, and so does A's row naming A itself.
        EXPECT_EQ(component_names(a), "B");
        // The rows naming B and A are marked deleted and still remain, even on commit: purge_parts
        // drops component rows by the part they name, not by their own mark, which is the work of
        // purge_components.
        EXPECT_EQ(component_names(b), "A");
        EXPECT_EQ(names_after(Model.parts), "A B");
    }
}

TEST_F(EditsTest, UnlinkOperationsOnTheirOwn) {
    LaborGroup* l = add_labor_group("L", kMarkBase, "");
    EquipmentGroup* e = add_equipment_group("E", "L", kMarkBase, "");
    Part* a = new_part("A");
    Part* b = new_part("B");
    add_operation_row("OP", "E", a, kMarkBase, "");
    add_component("B", a, kMarkBase, "");
    add_component("B", a, kMarkDeleted, "");
    add_component("A", b, kMarkBase, "");
    // The unlink functions are called without a purge: the group or part stays in its list, and
    // just the links that other records hold to it are changed.
    unlink_labor_group(l);
    EXPECT_EQ(e->labor, Model.labor_groups);
    unlink_equipment_group(e);
    EXPECT_EQ(a->ops->next->next->next->equipment, Model.equipment_groups);
    remove_part_from_boms(b);
    // Both rows naming B go, the unmarked and the deleted one. B's own component list, which names
    // A, is not touched.
    EXPECT_EQ(a->components, nullptr);
    EXPECT_EQ(component_names(b), "A");
}

TEST_F(EditsTest, ComponentPurgeInModeFourDropsSelfReferences) {
    Part* a = new_part("A");
    Part* b = new_part("B");
    Part* c = new_part("C");
    add_component("A", a, kMarkBase, "");
    add_component("B", a, kMarkBase, "");
    add_component("C", c, kMarkBase, "");
    add_component("A", c, kMarkBase, "");
    add_component("A", b, kMarkBase, "");
    // The call is for B, yet in this mode it reaches beyond B's list: A loses its row naming A,
    // and C loses its row naming C. Rows that name a different part stay, so A keeps B and C keeps
    // A.
    EXPECT_EQ(purge_components(b, kPurgeAll), 1);
    EXPECT_EQ(b->components, nullptr);
    EXPECT_EQ(component_names(a), "B");
    EXPECT_EQ(component_names(c), "A");
}

// Null and the part sentinel are both refused for rows and steps, so the sentinel's built-in rows
// and step cannot be purged this way. The component purge refuses null but accepts the sentinel.
TEST_F(EditsTest, PurgesOfAPartRefuseAMissingPart) {
    EXPECT_EQ(purge_operation_rows(nullptr, 0), 0);
    EXPECT_EQ(purge_operation_rows(Model.parts, 0), 0);
    EXPECT_EQ(purge_routing_steps(nullptr, 0), 0);
    EXPECT_EQ(purge_routing_steps(Model.parts, 4), 0);
    EXPECT_EQ(purge_components(nullptr, 0), 0);
    EXPECT_EQ(purge_components(Model.parts, 4), 1);
    // Six calls give five messages, as the accepted component purge reports nothing. A null part
    // prints an empty name, while the sentinel prints its own blank name, which accounts for the
    // extra space.
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "INTERNAL ERROR: #(38) \n Part  OPERATION Records can not be found and deleted",
                  "INTERNAL ERROR: #(38) \n Part   OPERATION Records can not be found and deleted",
                  "INTERNAL ERROR: #(39) \n Part  ROUTING Records can not be found and deleted",
                  "INTERNAL ERROR: #(39) \n Part   ROUTING Records can not be found and deleted",
                  "INTERNAL ERROR: #(40) \nPart  Component Records can not be found and deleted",
              }));
    EXPECT_EQ(row_names(Model.parts), "DOCK STOCK SCRAP");
}

// ---- Copies

TEST_F(EditsTest, CopyGroupTakesEveryFieldAndSitsAfterItsSource) {
    LaborGroup* l = add_labor_group("L", kMarkBase, "");
    add_labor_group("Z", kMarkBase, "");
    l->pct_overtime = 12.5f;
    l->util_total = 77.0f;
    l->base[3] = 66.0f;
    // Renaming to the same name is a short way to give the source a saved name, which the copy
    // must not take over.
    rename_labor_group("L", "L", true); // leaves a saved name behind
    LaborGroup* copy = copy_labor_group("L", "L2", kMarkAdded);
    ASSERT_NE(copy, nullptr);
    // The copy goes directly behind its source and not to the end of the list, so Z stays last.
    EXPECT_EQ(names_after(Model.labor_groups), "L L2 Z");
    EXPECT_EQ(copy->pct_overtime, 12.5f);
    EXPECT_EQ(copy->util_total, 77.0f);
    EXPECT_EQ(copy->base[3], 66.0f);
    EXPECT_EQ(copy->mark, kMarkAdded);
    // If the copy took the source's pointer, two records would refer to one saved-name block, and
    // releasing it through one would leave the other pointing at freed memory.
    EXPECT_EQ(copy->old_name, nullptr);
    EXPECT_EQ(find_labor_group("L2"), copy);

    EquipmentGroup* e = add_equipment_group("E", "L", kMarkBase, "");
    EquipmentGroup* ec = copy_equipment_group("E", "E2", kMarkBase);
    // The copied equipment group links to the same labor group as its source; the labor group is
    // not duplicated.
    EXPECT_EQ(ec->labor, e->labor);
    EXPECT_EQ(e->next, ec);

    EXPECT_EQ(copy_labor_group("NONE", "X", 0), nullptr);
    EXPECT_EQ(copy_equipment_group("NONE", "X", 0), nullptr);
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot Copy Labor NONE, Cannot be found ",
                                                  "Cannot Copy Equipment NONE, Cannot be found "}));
}

TEST_F(EditsTest, CopyPartCopiesRowsStepsAndComponents) {
    add_equipment_group("E", "", kMarkBase, "");
    Part* src = new_part("SRC");
    new_part("AFTER");
    new_part("C1");
    new_part("C2");
    src->demand = 40.0f;
    add_operation_row("OP1", "E", src, kMarkBase, "");
    add_operation_row("OP1", "", src, kMarkDeleted, "");
    add_routing_step("DOCK", "OP1", src, kMarkBase, "");
    add_routing_step("OP1", "STOCK", src, kMarkBase, "");
    add_component("C1", src, kMarkBase, "")->units_per_assembly = 2.0f;
    add_component("C2", src, kMarkDeleted, "")->salvage_pct = 5.0f;

    char from[8] = "src", to[8] = "copy";
    // Both buffers are converted to upper case, so "src" finds SRC and the new part is stored as
    // COPY.
    Part* copy = copy_part(from, to, kMarkAdded);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(from, "SRC");
    EXPECT_STREQ(copy->name, "COPY");
    EXPECT_EQ(names_after(Model.parts), "SRC COPY AFTER C1 C2");
    EXPECT_EQ(copy->demand, 40.0f);
    EXPECT_EQ(copy->mark, kMarkAdded);
    // The row marked deleted in the source is copied too, and the built-in rows appear once, not a
    // second time beside the ones from the source.
    EXPECT_EQ(row_names(copy), "DOCK STOCK SCRAP OP1 OP1");
    // The mark passed to copy_part replaces the marks of the source's rows, so a roll back would
    // drop the copy whole. The row that was deleted in the source is therefore live in the copy.
    for (const OpAssignment* r = copy->ops; r; r = r->next)
        EXPECT_EQ(r->mark, kMarkAdded);
    EXPECT_STREQ(copy->ops->next->next->next->equipment->name, "E");
    // Steps point into the copy's own rows.
    ASSERT_NE(copy->routing, nullptr);
    // Pointer comparison is needed here, since the source's rows have the same names. A step still
    // pointing into the source would break as soon as the source's rows were freed.
    EXPECT_EQ(copy->routing->from, copy->ops);
    EXPECT_EQ(copy->routing->to, copy->ops->next->next->next);
    EXPECT_EQ(copy->routing->next->to, copy->ops->next);
    EXPECT_EQ(copy->routing->mark, kMarkAdded);
    EXPECT_EQ(component_names(copy), "C1 C2");
    EXPECT_EQ(copy->components->units_per_assembly, 2.0f);
    EXPECT_EQ(copy->components->next->salvage_pct, 5.0f);
    EXPECT_EQ(copy->components->mark, kMarkAdded);
    EXPECT_NE(copy->ops, src->ops);
    EXPECT_NE(copy->components, src->components);
    char again[8] = "COPY";
    EXPECT_EQ(find_part(again), copy);
}

TEST_F(EditsTest, CopyPartRefusals) {
    new_part("A");
    new_part("B");
    char none[8] = "none", x[8] = "X", a[8] = "a", b[8] = "b";
    EXPECT_EQ(copy_part(none, x, 1), nullptr);
    EXPECT_EQ(copy_part(a, b, 1), nullptr);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Cannot Copy PART NONE , Cannot be found ",
                  "Cannot Copy PART A, New Part Name B still exists\n  and it is marked for "
                  "deletion ",
              }));
    // Both refusals come before a part is created: the source must exist, and the target name must
    // not be in use.
    EXPECT_EQ(count_parts(), 2);
}

TEST_F(EditsTest, CopyPartStoppedPartWayKeepsWhatWasCopied) {
    Part* src = new_part("SRC");
    add_operation_row("OP1", "", src, kMarkBase, "");
    add_routing_step("DOCK", "OP1", src, kMarkBase, "");
    int rows_left = 2;
    // The size test comes first, so rows_left counts down for blocks the size of a row and for no
    // others. With 2 at the start, the first two requests pass and the third and later ones are
    // refused.
    Hooks.refuse_allocation = [&](std::size_t size) {
        return size == sizeof(OpAssignment) && rows_left-- <= 0;
    };
    char from[8] = "SRC", to[8] = "DST";
    Part* copy = copy_part(from, to, kMarkAdded);
    ASSERT_NE(copy, nullptr);
    // The third row, SCRAP, is the one refused. The copy ends there, so no routing steps are made,
    // but the new part is returned and stays in the list with the two rows it got.
    EXPECT_EQ(row_names(copy), "DOCK STOCK");
    EXPECT_EQ(copy->routing, nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"INSUFFICIENT MEMORY: #(16g) \n Insufficient "
                                                 "Memory to copy OPERATION ASSIGNMENT for PART "
                                                 "DST "});
    EXPECT_EQ(names_after(Model.parts), "SRC DST");
}

TEST_F(EditsTest, CopyAllocationFailures) {
    add_labor_group("L", kMarkBase, "");
    add_equipment_group("E", "", kMarkBase, "");
    new_part("P");
    // The hook is set after the source records exist, so it affects just the copies. Each message
    // names the record that could not be made, not its source.
    Hooks.refuse_allocation = [](std::size_t size) {
        return size == sizeof(LaborGroup) || size == sizeof(EquipmentGroup) || size == sizeof(Part);
    };
    char p[4] = "P", q[4] = "Q";
    EXPECT_EQ(copy_labor_group("L", "L2", 1), nullptr);
    EXPECT_EQ(copy_equipment_group("E", "E2", 1), nullptr);
    EXPECT_EQ(copy_part(p, q, 1), nullptr);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "INSUFFICIENT MEMORY: #(16a) \n Insufficient Memory to copy LABOR L2 ",
                  "INSUFFICIENT MEMORY: #(16b) \n Insufficient Memory to copy EQUIPMENT E2 ",
                  "INSUFFICIENT MEMORY: #(16c) \n Insufficient Memory to copy PART Q ",
              }));
    EXPECT_EQ(count_labor_groups() + count_equipment_groups() + count_parts(), 3);
}

// ---- Clearing the model

TEST_F(EditsTest, ClearModelLeavesOnlyTheSentinels) {
    // These pointers are kept to show that clearing retains the same sentinel objects, along with
    // the part sentinel's rows and its routing step, and does not free and rebuild them.
    LaborGroup* labor = Model.labor_groups;
    OpAssignment* dock = Model.parts->ops;
    RoutingStep* step = Model.parts->routing;
    add_labor_group("L", kMarkBase, "");
    add_equipment_group("E", "L", kMarkBase, "");
    Part* a = new_part("A");
    Part* b = new_part("B");
    add_operation_row("OP", "E", a, kMarkBase, "");
    add_routing_step("DOCK", "OP", a, kMarkBase, "");
    // Bills that point forwards, backwards and at themselves: clearing frees parts that
    // later bills still name.
    add_component("B", a, kMarkBase, "");
    add_component("A", b, kMarkBase, "");
    add_component("A", a, kMarkDeleted, "");
    add_component("B", b, kMarkAdded, "");
    // The settings are moved away from their defaults first; otherwise the checks after clearing
    // could pass without anything having been reset.
    std::strcpy(Model.general.model_title, "OLD");
    Model.general.MTOT1 = 8.0f;
    Model.general.utilization_limit = 50.0f;
    // The zor:: qualifier is required: inside a TEST_F body a plain Run finds the member function
    // of testing::Test first.
    zor::Run.zero_equipment_time_state = kCheckIgnore;
    zor::Run.labor_over_equipment_state = kCheckSuspend;
    memory_guard.memory_state = kMemoryExhausted;
    int menu_resets = 0;
    // The odd return value links two checks: a result of 41 shows that clear_model passes on what
    // the hook returned, and that this was the hook's first call.
    Hooks.reset_main_menu = [&] { return ++menu_resets + 40; };
    messages.clear();

    EXPECT_EQ(clear_model(), 41);
    EXPECT_EQ(menu_resets, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Model.labor_groups, labor);
    EXPECT_EQ(Model.labor_groups->next, nullptr);
    EXPECT_EQ(Model.equipment_groups->next, nullptr);
    EXPECT_EQ(Model.parts->next, nullptr);
    EXPECT_EQ(Model.parts->ops, dock);
    EXPECT_EQ(row_names(Model.parts), "DOCK STOCK SCRAP");
    EXPECT_EQ(Model.parts->routing, step);
    EXPECT_EQ(step->next, nullptr);
    EXPECT_EQ(find_labor_group("L"), nullptr);
    char a_name[4] = "A";
    EXPECT_EQ(find_part(a_name), nullptr);
    EXPECT_EQ(zor::Run.zero_equipment_time_state, kCheckContinue);
    EXPECT_EQ(zor::Run.labor_over_equipment_state, kCheckContinue);
    EXPECT_EQ(memory_guard.memory_state, kMemoryNormal);

    const GeneralData& g = Model.general;
    EXPECT_STREQ(g.model_title, "NEW MODEL TITLE");
    EXPECT_STREQ(g.operation_time_unit, "XXXXXX");
    EXPECT_STREQ(g.flow_time_unit, "YYYYYY");
    EXPECT_STREQ(g.demand_period_unit, "ZZZZZZ");
    EXPECT_EQ(g.MTOT1, 1.0f);
    EXPECT_EQ(g.MTOT2, 1.0f);
    EXPECT_EQ(g.LTOT1, 1.0f);
    EXPECT_EQ(g.LTOT2, 1.0f);
    EXPECT_EQ(g.utilization_limit, 95.0f);
    EXPECT_EQ(g.arrival_variability, 30.0f);
    EXPECT_EQ(g.labor_variability, 30.0f);
    EXPECT_EQ(g.equipment_variability, 30.0f);
    char today[20];
    format_today_date(today);
    EXPECT_STREQ(g.date_created, today);
    EXPECT_STREQ(g.date_run, today);
    EXPECT_STREQ(g.date_modified, today);
}

TEST_F(EditsTest, ClearModelDiscardsTheWhatIfCasesAndTheirFiles) {
    namespace fs = std::filesystem;
    // The process id in the directory name keeps test runs that happen at the same time from using
    // each other's files.
    fs::path dir = fs::temp_directory_path() / ("zor_edits_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s",
                  dir.string().c_str());
    // The file has to exist beforehand, or the check at the end that it is gone would hold without
    // any deletion.
    std::FILE* f = std::fopen((dir / "123.TMP").string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);

    WhatIfCase* with_file = allocate_whatif_case();
    std::strcpy(with_file->name, "CASE1");
    std::strcpy(with_file->file_name, "123.TMP");
    WhatIfCase* in_memory = allocate_whatif_case();
    std::strcpy(in_memory->name, "CASE2");
    in_memory->items = static_cast<WhatIfItem*>(std::calloc(1, sizeof(WhatIfItem)));
    WhatIfCase* missing_file = allocate_whatif_case();
    std::strcpy(missing_file->file_name, "999.TMP"); // a failed deletion is ignored
    // The cases are linked by hand behind the head of the list, in the order file, memory, missing
    // file. The last one's failed deletion must not disturb the clearing.
    WhatIf.case_list->next = with_file;
    with_file->next = in_memory;
    in_memory->next = missing_file;
    WhatIf.current_case = in_memory;
    std::strcpy(WhatIf.status_text, " What-If:CASE2");

    // The head of the case list acts as a sentinel too: it must be the same object afterwards,
    // with nothing behind it.
    WhatIfCase* head = WhatIf.case_list;
    clear_model();
    EXPECT_EQ(WhatIf.case_list, head);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_STREQ(WhatIf.status_text, "");
    EXPECT_FALSE(fs::exists(dir / "123.TMP"));
    fs::remove_all(dir);
}

TEST_F(EditsTest, IndexStaysRightThroughPurgesAndClear) {
    Part* a1 = new_part("A");
    Part* a2 = new_part("A");
    // With two parts of one name, the look-up returns the earlier one in the list.
    EXPECT_EQ(part_named("A"), a1);
    char a[4] = "A";
    delete_part(a, kMarkDeleted);
    // Once the first A is marked deleted, the look-up moves on to the second at once, before a
    // purge. The purge then frees a1, which is not used again.
    EXPECT_EQ(part_named("A"), a2);
    purge_parts(kPurgeCommit);
    EXPECT_EQ(part_named("A"), a2);
    char a2_name[4] = "A";
    rename_part(a2_name, "B", true);
    Part* a3 = new_part("A");
    EXPECT_EQ(part_named("A"), a3);
    purge_parts(kPurgeRollBack); // a2 gets its name back, a3 (mark 0 here) stays behind it
    // After the roll back two parts are called A again. The restored a2 stands before a3 in the
    // list, so it wins over the part that held the name until now.
    EXPECT_EQ(part_named("A"), a2);
    EXPECT_EQ(part_named("B"), nullptr);
    clear_model();
    EXPECT_EQ(part_named("A"), nullptr);
    // Adding the name again after clearing shows that the index holds no entry for the freed parts
    // and takes new ones.
    Part* fresh = new_part("A");
    EXPECT_EQ(part_named("A"), fresh);
}

} // namespace
} // namespace zor::test

namespace zor::test {
namespace {

// The sentinels stay when the model is cleared; a link of theirs to a real group (a binary file
// can give the part sentinel's rows and the equipment sentinel such links) falls back to the
// group's sentinel instead of pointing to a freed record.
TEST_F(EditsTest, ClearingLeavesNoSentinelLinkToAFreedGroup) {
    LaborGroup* crew = add_labor_group("CREW", 0, "");
    EquipmentGroup* mill = add_equipment_group("MILL", "CREW", 0, "");
    ASSERT_NE(crew, nullptr);
    ASSERT_NE(mill, nullptr);
    // The links are written directly into the sentinels, since add_equipment_group and
    // add_operation_row set links in the records they create.
    Model.equipment_groups->labor = crew;
    for (OpAssignment* row = Model.parts->ops; row; row = row->next)
        row->equipment = mill;
    clear_model();
    EXPECT_EQ(Model.equipment_groups->labor, Model.labor_groups);
    for (OpAssignment* row = Model.parts->ops; row; row = row->next)
        EXPECT_EQ(row->equipment, Model.equipment_groups) << row->name;
}

} // namespace
} // namespace zor::test
