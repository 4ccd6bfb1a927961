// Recording what-if changes, the capture of data-screen grids, the TIME dialog's changes and
// applying a case's changes in both directions.
#include "core/model/core_hooks.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "core/whatif_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;
using Lines = std::vector<std::string>;

// The recording tests use this fixture directly, and the capture and apply tests inherit it, so
// each of them starts with an empty change list in a current case.
class WhatIfRecord : public WhatIfFixture {
  protected:
    void SetUp() override {
        WhatIfFixture::SetUp();
        // A case has to be current before a test records anything: without one,
        // record_whatif_change adds no item, shows no message and leaves the unsaved mark alone.
        new_case("A");
    }

    // Short form for labor, equipment, part and time changes, whose cells run key, field, base,
    // value. The base text is passed empty, so a base such as 0.000000 in an expected line was
    // fetched from the model.
    static void change(const char* c0, const char* c1, const char* value, int type) {
        record_whatif_change(c0, c1, "", value, "", type, "", 0);
    }
    // Form for operation, routing and IBOM changes. A second name takes cells[1], which moves
    // field, base and value to cells 2, 3 and 4. The occurrence counts from 0 and picks one row
    // among those with the same key.
    static void change(const char* key, const char* linked, const char* field, const char* value,
                       int type, const char* part, int occurrence = 0) {
        record_whatif_change(key, linked, field, "", value, type, part, occurrence);
    }
};

// The expected texts show the line format: a header is H, type and part; a change is its type, the
// five cells joined by commas, then part and occurrence behind bars. The base is printed with six
// decimals, while the new value keeps the text it was given.
TEST_F(WhatIfRecord, ChangeGetsAHeaderAndTheModelsBaseValue) {
    change("L1", "% OVERTIME", "10", kWhatIfLabor);
    EXPECT_EQ(change_lines(), (Lines{"H 0 ", "0:L1,% OVERTIME,0.000000,10,||0"}));
    const WhatIfItem* header = items()[0];
    EXPECT_STREQ(header->cells[0], "==========");
    EXPECT_STREQ(header->cells[1], "===================");
    EXPECT_STREQ(header->cells[4], "");
    EXPECT_EQ(WhatIf.whatif_unsaved, 1);

    // A change that belongs to a part has one more name cell, so its header rules off cells[4] as
    // well and carries the part name. The list is now header, L1, header, BOX, which puts the
    // second header at index 2.
    change("BOX", "GEAR", "UNITS PER ASSEMBLY", "3", kWhatIfIbom, "BOX");
    const WhatIfItem* part_header = items()[2];
    EXPECT_EQ(part_header->tag, kWhatIfHeaderTag);
    EXPECT_STREQ(part_header->cells[2], "===================");
    EXPECT_STREQ(part_header->cells[4], "==========");
    EXPECT_STREQ(part_header->part, "BOX");
}

// A change is dropped when its new value equals the recorded base, not the value the model holds
// at that moment. The header goes with the last change of its group, and the list head becomes
// null once nothing is left.
TEST_F(WhatIfRecord, BackToBaseRemovesTheChangeAndItsEmptiedGroup) {
    // the screens store their grids into the records after each capture
    change("L1", "% OVERTIME", "10", kWhatIfLabor);
    // The model is set to 10 so that the later return to 0 can match the base kept in the item;
    // compared with the model, 0 would look like a fresh change.
    find_labor_group("L1")->pct_overtime = 10;
    change("E1", "MTTF", "50", kWhatIfEquipment);
    find_equipment_group("E1")->mttf = 50;
    change("L1", "% OVERTIME", "0", kWhatIfLabor);
    EXPECT_EQ(change_lines(), (Lines{"H 1 ", "1:E1,MTTF,1.000000,50,||0"}));
    // a value that differs at all as float32 is no return to base
    change("E1", "MTTF", "1.0000001", kWhatIfEquipment);
    // Near 1 the float32 step is about 1.2e-7, so 1.0000001 rounds to the next value above 1 and
    // stays a change. The item keeps the text as typed, and the base stays 1.000000 although the
    // model held 50 by then.
    EXPECT_EQ(change_lines(), (Lines{"H 1 ", "1:E1,MTTF,1.000000,1.0000001,||0"}));
    find_equipment_group("E1")->mttf = 1.0000001f;
    change("E1", "MTTF", "1.000000", kWhatIfEquipment);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(WhatIf.current_case->items, nullptr);
}

// The base is fetched once, when the item is created. At the second change the model already holds
// 12, and reading it again would make 12 the base and lose the original 10.
TEST_F(WhatIfRecord, SecondChangeKeepsTheFirstBaseAndTheLatestValue) {
    change("GEAR", "DEMAND", "12", kWhatIfPart);
    named_part("GEAR")->demand = 12; // the screen stores its grid after the capture
    change("GEAR", "DEMAND", "15", kWhatIfPart);
    EXPECT_EQ(change_lines(), (Lines{"H 2 ", "2:GEAR,DEMAND,10.000000,15,||0"}));
}

// Name-valued changes: the first base stays, the latest value wins, the first value again
// removes the change.
TEST_F(WhatIfRecord, NameValuedChangesStayOneChangeUntilBackToBase) {
    // These two setters stand in for the screen that stores the new value after the capture.
    // Without them the model would still hold the first value, and the test could not tell a kept
    // base from one fetched again.
    auto labor_of = [](const char* v) { find_equipment_group("E1")->labor = find_labor_group(v); };
    auto unit_of = [](const char* v) {
        std::snprintf(Model.general.operation_time_unit, kNameSize, "%s", v);
    };
    struct Case {
        const char* key;
        const char* field;
        int type;
        const char* first;
        const char* second;
        const char* third;
        std::function<void(const char*)> store;
        const char* expected;
    };
    const Case cases[] = {
        {"E1", "LABOR", kWhatIfEquipment, "L1", "L2", "L3", labor_of, "1:E1,LABOR,L1,L3,||0"},
        {"OPERATION", "TIME UNIT", kWhatIfTime, "XXXXXX", "HOUR", "MINUTE", unit_of,
         "8:OPERATION,TIME UNIT,XXXXXX,MINUTE,||0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The steps run first to second, second to third, then back to first. For E1 that is L1 to
        // L2 to L3, which must leave one item with base L1 and value L3, and naming L1 again must
        // empty the list.
        change(c.key, c.field, c.second, c.type);
        c.store(c.second);
        change(c.key, c.field, c.third, c.type);
        c.store(c.third);
        Lines lines = change_lines();
        // One header and one change. ASSERT stops here on any other size, since the next line
        // indexes lines[1].
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.expected);
        change(c.key, c.field, c.first, c.type);
        c.store(c.first);
        EXPECT_TRUE(items().empty());
    }
}

// Labor, equipment and part changes are grouped by type, operation changes by type and part.
// SHAFT's lot size therefore joins GEAR's demand under H 2 although the labor group was recorded
// in between, and OP10 of GEAR and OP10 of SHAFT get separate headers.
TEST_F(WhatIfRecord, NewChangeOfAGroupGoesBehindTheGroupsLastRecord) {
    change("GEAR", "DEMAND", "12", kWhatIfPart);
    change("L1", "% OVERTIME", "5", kWhatIfLabor);
    change("SHAFT", "LOT SIZE", "4", kWhatIfPart);
    change("OP10", "E1", "LABOR RUN TIME", "0.5", kWhatIfOperation, "GEAR");
    change("OP10", "E1", "LABOR RUN TIME", "0.7", kWhatIfOperation, "SHAFT");
    // Recorded after SHAFT's operation change, yet it has to be inserted ahead of the H 3 SHAFT
    // header, behind the last GEAR row.
    change("OP20", "E2", "% ASSIGNED", "90", kWhatIfOperation, "GEAR");
    EXPECT_EQ(change_lines(),
              (Lines{"H 2 ", "2:GEAR,DEMAND,10.000000,12,||0", "2:SHAFT,LOT SIZE,2.000000,4,||0",
                     "H 0 ", "0:L1,% OVERTIME,0.000000,5,||0", "H 3 GEAR",
                     "3:OP10,E1,LABOR RUN TIME,0.020000,0.5|GEAR|0",
                     "3:OP20,E2,% ASSIGNED,100.000000,90|GEAR|0", "H 3 SHAFT",
                     "3:OP10,E1,LABOR RUN TIME,0.010000,0.7|SHAFT|0"}));
}

// GEAR has two OP10 rows, on E1 and E2, so the operation name alone is ambiguous. Occurrence 0 is
// the E1 row and occurrence 1 the E2 row.
TEST_F(WhatIfRecord, RowsOfOneOperationAreToldApartByOccurrence) {
    change("OP10", "E1", "EQUIP RUN TIME", "0.06", kWhatIfOperation, "GEAR", 0);
    change("OP10", "E2", "EQUIP RUN TIME", "0.07", kWhatIfOperation, "GEAR", 1);
    // the equipment in cells[1] is no part of a change's identity
    change("OP10", "E3", "EQUIP RUN TIME", "0.08", kWhatIfOperation, "GEAR", 1);
    // The third call matched the item of occurrence 1 and replaced 0.07 with 0.08. Its cells[1]
    // still says E2, the name from the first recording.
    EXPECT_EQ(change_lines(), (Lines{"H 3 GEAR", "3:OP10,E1,EQUIP RUN TIME,0.050000,0.06|GEAR|0",
                                     "3:OP10,E2,EQUIP RUN TIME,0.050000,0.08|GEAR|1"}));
}

// The label of a facility value is built from the time units and changes when they do, so it
// cannot identify the change. The code in the part field does: the second MTOT1 call updates the
// value to 3 and keeps the first label.
TEST_F(WhatIfRecord, FacilityChangesMatchOnTheCellCodeWhateverTheirLabel) {
    record_whatif_change("FACILITY", "XXXXXXS PER YYYYYY", "", "2", "", kWhatIfTime, "MTOT1", 0);
    record_whatif_change("FACILITY", "HOURS PER DAY", "", "3", "", kWhatIfTime, "MTOT1", 0);
    record_whatif_change("FACILITY", "DAYS PER WEEK", "", "5", "", kWhatIfTime, "MTOT2", 0);
    // Time changes form one group whatever their part field holds. The header shows MTOT1 because
    // the first change of the group carried it, and the MTOT2 change still goes beneath it.
    EXPECT_EQ(change_lines(),
              (Lines{"H 8 MTOT1", "8:FACILITY,XXXXXXS PER YYYYYY,1.000000,3,|MTOT1|0",
                     "8:FACILITY,DAYS PER WEEK,1.000000,5,|MTOT2|0"}));
}

// Equal means the same float32 (or the same count), whatever the texts.
TEST_F(WhatIfRecord, ValueEqualToTheBaseIsNotRecordedButMarksTheCaseUnsaved) {
    struct Case {
        const char* record;
        const char* field;
        int type;
        const char* value;
        bool recorded;
    };
    // The model's base is 0 for L1's overtime, 2 for its number in group and 1 for E1's MTTF.
    // Number in group is compared as an integer, so 2.9 becomes 2 and counts as unchanged; 1e-30
    // is tiny but still a float32 other than 0, so it is recorded.
    const Case cases[] = {
        {"L1", "% OVERTIME", kWhatIfLabor, "0.0", false},
        {"L1", "% OVERTIME", kWhatIfLabor, "0 %", false}, // trailing text ignored, as applied
        {"L1", "% OVERTIME", kWhatIfLabor, "0.0000004", true},
        {"L1", "% OVERTIME", kWhatIfLabor, "1e-30", true},
        {"L1", "NUMBER IN GROUP", kWhatIfLabor, "2.9", false}, // stored as 2
        {"L1", "NUMBER IN GROUP", kWhatIfLabor, "3", true},
        {"E1", "MTTF", kWhatIfEquipment, "1.00000001", false}, // rounds to 1 as float32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        free_change_list(WhatIf.current_case->items);
        // Freeing the list does not clear the case's own pointer, which would otherwise lead into
        // freed items on the next recording.
        WhatIf.current_case->items = nullptr;
        WhatIf.whatif_unsaved = 0;
        change(c.record, c.field, c.value, c.type);
        EXPECT_EQ(items().empty(), !c.recorded);
        // The mark is set even when the value equals the base and no item results. The grid
        // captures differ: they compare first and leave the mark at 0 when nothing changed.
        EXPECT_EQ(WhatIf.whatif_unsaved, 1);
    }
}

// A record the fetch cannot find: a question (Yes records the change with the caller's base
// text, No drops it), or no question for a row or step that is not there.
TEST_F(WhatIfRecord, MissingRecordsAskOrDrop) {
    struct Case {
        const char* args[5];
        int type;
        const char* part;
        int occurrence;
        const char* message;
        bool asks;
    };
    // The args are the five cells in order. In the first three rows 7 is the base in cells[2] and
    // 8 the value; in the others a second name shifts them to cells 3 and 4. The rows that do not
    // ask have a known part but an occurrence past the last match: GEAR has OP10 at 0 and 1, so 2
    // is not found.
    const Case cases[] = {
        {{"NOPE", "% OVERTIME", "7", "8", ""}, kWhatIfLabor, "", 0, "#(110a)", true},
        {{"NOPE", "MTTF", "7", "8", ""}, kWhatIfEquipment, "", 0, "#(110b)", true},
        {{"NOPE", "DEMAND", "7", "8", ""}, kWhatIfPart, "", 0, "#(110c)", true},
        {{"OP10", "E1", "% ASSIGNED", "7", "8"}, kWhatIfOperation, "NOPE", 0, "#(110d)", true},
        {{"OP10", "E1", "% ASSIGNED", "7", "8"}, kWhatIfOperation, "GEAR", 2, "#(110e)", false},
        {{"OP10", "OP20", "% FOLLOWING", "7", "8"}, kWhatIfRouting, "NOPE", 0, "#(110i)", true},
        {{"OP20", "STOCK", "% FOLLOWING", "7", "8"}, kWhatIfRouting, "GEAR", 1, "#(110j)", false},
        {{"BOX", "NOPE", "UNITS PER ASSEMBLY", "7", "8"}, kWhatIfIbom, "BOX", 0, "#(110n)", true},
        {{"NOPE", "GEAR", "UNITS PER ASSEMBLY", "7", "8"}, kWhatIfIbom, "NOPE", 0, "#(110o)", true},
        {{"GEAR", "SHAFT", "UNITS PER ASSEMBLY", "7", "8"},
         kWhatIfIbom,
         "GEAR",
         0,
         "#(110p)",
         true},
    };
    for (const Case& c : cases) {
        // Both answers are tried for all rows. Where no question is asked, the prepared answer
        // must make no difference and the change is dropped either way.
        for (int yes : {1, 0}) {
            SCOPED_TRACE(std::string(c.message) + (yes ? " yes" : " no"));
            free_change_list(WhatIf.current_case->items);
            WhatIf.current_case->items = nullptr;
            messages.clear();
            dialogs.clear();
            yes_no = {yes};
            record_whatif_change(c.args[0], c.args[1], c.args[2], c.args[3], c.args[4], c.type,
                                 c.part, c.occurrence);
            EXPECT_EQ(messages_containing(c.message), 1);
            const int asked = static_cast<int>(
                std::count(dialogs.begin(), dialogs.end(), std::string("ask_yes_no")));
            EXPECT_EQ(asked, c.asks ? 1 : 0);
            // A recorded change brings its header, hence two items; a drop must not leave a lone
            // header behind.
            const bool recorded = c.asks && yes;
            ASSERT_EQ(items().size(), recorded ? 2u : 0u);
            if (recorded) {
                const WhatIfItem* it = items()[1];
                // The types up to kWhatIfPart keep their base in cells[2], the part-bound types in
                // this table in cells[3]. With no record to fetch from, the caller's text 7 stays
                // unformatted instead of becoming 7.000000.
                const int base_cell = c.type <= kWhatIfPart ? 2 : 3;
                EXPECT_STREQ(it->cells[base_cell], "7"); // as the caller gave it
            }
        }
    }
}

// The record names in the field rows exist in the model, so it is the field that fails. NAME is no
// recordable labor field, types 9 and -3 lie outside the known range, and kWhatIfOperationAlias is
// refused with an internal error when recording.
TEST_F(WhatIfRecord, UnknownFieldsAndTypesAreReportedAndDropped) {
    struct Case {
        const char* c0;
        const char* c1;
        const char* c2;
        int type;
        const char* part;
        const char* message;
    };
    const Case cases[] = {
        {"L1", "BOGUS", "", kWhatIfLabor, "", "#(111a)"},
        {"L1", "NAME", "", kWhatIfLabor, "", "#(111a)"},
        {"E1", "BOGUS", "", kWhatIfEquipment, "", "#(111b)"},
        {"GEAR", "BOGUS", "", kWhatIfPart, "", "#(111c)"},
        {"OP10", "E1", "BOGUS", kWhatIfOperation, "GEAR", "#(111h)"},
        {"OP10", "OP20", "BOGUS", kWhatIfRouting, "GEAR", "#(111m)"},
        {"BOX", "GEAR", "BOGUS", kWhatIfIbom, "BOX", "#(111p)"},
        {"BOGUS", "UNIT", "", kWhatIfTime, "", "#(111q)"},
        {"L1", "DEMAND", "", 9, "", "#(111r)"},
        {"L1", "DEMAND", "", -3, "", "#(111r)"},
        {"OP10", "E1", "% ASSIGNED", kWhatIfOperationAlias, "GEAR", "Internal Error #(xx)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        record_whatif_change(c.c0, c.c1, c.c2, "5", "5", c.type, c.part, 0);
        EXPECT_EQ(messages_containing(c.message), 1);
        // The list must be entirely empty, so a rejected change may not leave a header made on its
        // behalf.
        EXPECT_TRUE(items().empty());
    }
    messages.clear();
    record_whatif_change("L1", "DEMAND", "", "5", "", 9, "", 0);
    // The message for an unknown type repeats the type and the first cells, which lets the user
    // find the offending change.
    EXPECT_EQ(messages_containing("could not match any data type\n 9 L1 DEMAND "), 1);
}

// Recording a change in a new group takes two allocations. If the second is refused, the header
// from the first has to be taken out again, or the list would end in a header with no changes.
TEST_F(WhatIfRecord, NoRoomForARecordLeavesTheListAsItWas) {
    change("L1", "% OVERTIME", "5", kWhatIfLabor);
    const Lines before = change_lines();
    for (int refuse_at : {1, 2}) {
        SCOPED_TRACE(refuse_at);
        messages.clear();
        int n = 0;
        // The hook counts the calls in n and refuses just the one with the chosen number: 1 hits
        // the header, 2 the change itself.
        Hooks.refuse_allocation = [&](std::size_t) { return ++n == refuse_at; };
        change("GEAR", "DEMAND", "12", kWhatIfPart); // a header, then the change
        // The lambda refers to the loop's local n, so it must be removed before this pass ends;
        // left installed, it would write through a dangling reference.
        Hooks.refuse_allocation = nullptr;
        EXPECT_EQ(messages_containing("#(91a)"), 1);
        EXPECT_EQ(change_lines(), before);
    }
}

TEST_F(WhatIfRecord, NothingIsRecordedWithoutACurrentCase) {
    WhatIf.current_case = nullptr;
    change("L1", "% OVERTIME", "5", kWhatIfLabor);
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);
    EXPECT_TRUE(messages.empty());
}

// ---- Capture

class WhatIfCapture : public WhatIfRecord {};

// A capture compares grid cells with the model and records those that differ at all; there is no
// tolerance. The number format adapts: 1e-6 is written as 0.000001, but 4e-7 would come out as
// 0.000000 with six decimals and is written as 4e-07.
TEST_F(WhatIfCapture, LaborGridTolerances) {
    struct Case {
        int column;
        float delta;
        bool captured;
        const char* expected;
    };
    const Case cases[] = {
        {3, 0.0f, false, nullptr},
        {3, 1e-6f, true, "0:L1,% OVERTIME,0.000000,0.000001,||0"},
        {3, 3e-6f, true, "0:L1,% OVERTIME,0.000000,0.000003,||0"},
        {3, 4e-7f, true, "0:L1,% OVERTIME,0.000000,4e-07,||0"},
        {1, 1.0f, true, "0:L1,NUMBER IN GROUP,2,3,||0"},
        {5, 0.5f, true, "0:L1,RUN TIME FACTOR,1.000000,1.500000,||0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
        LaborGroup* l1 = find_labor_group("L1");
        TableGrid grid;
        // The row is copied from the model, so the one cell altered below is the sole difference.
        // The cell types matter: column 1 holds an int and the factor columns hold floats.
        grid.rows.push_back({std::string("L1"), l1->number_in_group, l1->pct_unavailable,
                             l1->pct_overtime, l1->setup_factor, l1->run_factor,
                             l1->variability_factor});
        // Column 1 is an int cell, and std::get<float> on it would throw, so it is raised by one
        // instead of by the delta.
        if (c.column == 1)
            grid.rows[0][1] = l1->number_in_group + 1;
        else
            grid.rows[0][static_cast<std::size_t>(c.column)] =
                std::get<float>(grid.rows[0][static_cast<std::size_t>(c.column)]) + c.delta;
        // A row whose name matches no labor group is passed over without a message or a question,
        // unlike a missing record in a direct recording. The capture still returns 1.
        grid.rows.push_back({std::string("NOT THERE"), 9});
        EXPECT_EQ(capture_labor_changes(grid), 1);
        Lines lines = change_lines();
        if (!c.captured) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], c.expected);
    }
}

TEST_F(WhatIfCapture, EquipmentGridComparesTheLaborGroupByName) {
    TableGrid grid;
    for (const char* name : {"E1", "E2"}) {
        EquipmentGroup* e = find_equipment_group(name);
        grid.rows.push_back({std::string(name), e->number_in_group, e->mttf, e->mttr,
                             e->pct_overtime, std::string(e->labor->name), e->setup_factor,
                             e->run_factor, e->variability_factor});
    }
    // The lower-case name still finds the group, and the change carries the group's own spelling,
    // L3. An emptied cell means no labor group and is recorded as a single blank.
    grid.rows[0][5] = std::string("l3");
    grid.rows[1][5] = std::string("");
    capture_equipment_changes(grid);
    EXPECT_EQ(change_lines(), (Lines{"H 1 ", "1:E1,LABOR,L1,L3,||0", "1:E2,LABOR,L2, ,||0"}));

    // an empty labor cell of a group without labor group is no change
    free_change_list(WhatIf.current_case->items);
    WhatIf.current_case->items = nullptr;
    // The head of the labor list stands for no labor group. With E2 linked to it, the empty cell
    // agrees with the model, and E1's cell is back at L1, so nothing differs.
    find_equipment_group("E2")->labor = Model.labor_groups;
    grid.rows[0][5] = std::string("L1");
    capture_equipment_changes(grid);
    EXPECT_TRUE(items().empty());
}

TEST_F(WhatIfCapture, OperationGridPairsRowsByOccurrence) {
    Part* gear = named_part("GEAR");
    TableGrid grid;
    // The first three records of GEAR's list are not put in the grid. The rows that follow are
    // OP10 on E1, OP10 on E2 and OP20 on E2, so the capture has to count occurrences by name and
    // not by position in the list.
    for (OpAssignment* r = gear->ops->next->next->next; r; r = r->next)
        grid.rows.push_back({std::string(r->name), std::string(r->equipment->name),
                             static_cast<double>(r->pct_assigned), r->equip_setup_time,
                             r->equip_run_time, r->labor_setup_time, r->labor_run_time});
    grid.rows[1][4] = 0.07f;             // the second OP10 row
    grid.rows[2][2] = 75.0;              // OP20 % ASSIGNED, a double cell
    grid.rows[2][1] = std::string("E1"); // OP20 moves to E1
    // Row 1 is the second OP10 and gets occurrence 1. Both OP20 changes keep E2 in cells[1], the
    // equipment in the model, even though the grid row now says E1.
    capture_op_assignment_changes(grid, "GEAR");
    EXPECT_EQ(change_lines(),
              (Lines{"H 3 GEAR", "3:OP10,E2,EQUIP RUN TIME,0.050000,0.070000|GEAR|1",
                     "3:OP20,E2,EQUIPMENT,E2,E1|GEAR|0",
                     "3:OP20,E2,% ASSIGNED,100.000000,75.000000|GEAR|0"}));
}

TEST_F(WhatIfCapture, RoutingGridComparesFromAndToOperations) {
    Part* gear = named_part("GEAR");
    TableGrid grid;
    for (RoutingStep* s = gear->routing; s; s = s->next)
        grid.rows.push_back({std::string(s->from->name), std::string(s->to->name),
                             static_cast<double>(s->pct_following)});
    grid.rows[1][2] = 90.0;
    // A changed target is recorded as TO OP with the operation's stored spelling, SCRAP. The key
    // cells keep the old pair OP20 and STOCK, because that is the step still in the model.
    grid.rows[2][1] = std::string("scrap");
    capture_routing_changes(grid, "GEAR");
    EXPECT_EQ(change_lines(),
              (Lines{"H 4 GEAR", "4:OP10,OP20,% FOLLOWING,100.000000,90.000000|GEAR|0",
                     "4:OP20,STOCK,TO OP,STOCK,SCRAP|GEAR|0"}));
}

TEST_F(WhatIfCapture, IbomGridFindsEachComponentRow) {
    TableGrid grid;
    grid.rows.push_back({std::string("GEAR"), 3.0f, 0.0f});
    grid.rows.push_back({std::string("SHAFT"), 1.0f, 50.0f}); // SALV is never compared
    // NUT is no component of BOX, so its row is skipped. The other rows are matched by component
    // name.
    grid.rows.push_back({std::string("NUT"), 9.0f});
    capture_ibom_changes(grid, "BOX");
    EXPECT_EQ(change_lines(),
              (Lines{"H 5 BOX", "5:BOX,GEAR,UNITS PER ASSEMBLY,2.000000,3.000000|BOX|0"}));
}

TEST_F(WhatIfCapture, PartGridAndAGridWithoutChanges) {
    TableGrid grid;
    for (Part* p = Model.parts->next; p; p = p->next)
        grid.rows.push_back({std::string(p->name), p->demand, p->lot_size, p->transfer_lot_size,
                             p->demand_factor, p->variability_factor});
    capture_part_changes(grid);
    EXPECT_TRUE(items().empty());
    // A capture without differences must not mark the case unsaved, or closing an untouched screen
    // would look like an edit.
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);
    // Row 2 is BOX and column 3 its transfer lot size, which is -1 in the model.
    grid.rows[2][3] = 1.0f;
    capture_part_changes(grid);
    EXPECT_EQ(change_lines(), (Lines{"H 2 ", "2:BOX,TRANSFER LOT SIZE,-1.000000,1.000000,||0"}));
}

// ---- The TIME dialog

TimeDataValues time_values() {
    // Copies the model's present values, which is what the dialog hands over when it is closed
    // untouched. Tests alter single members of the copy.
    const GeneralData& g = Model.general;
    TimeDataValues v{};
    std::snprintf(v.operation_time_unit, kNameSize, "%s", g.operation_time_unit);
    std::snprintf(v.flow_time_unit, kNameSize, "%s", g.flow_time_unit);
    std::snprintf(v.demand_period_unit, kNameSize, "%s", g.demand_period_unit);
    v.MTOT1 = g.MTOT1;
    v.MTOT2 = g.MTOT2;
    v.utilization_limit = g.utilization_limit;
    v.arrival_variability = g.arrival_variability;
    v.labor_variability = g.labor_variability;
    v.equipment_variability = g.equipment_variability;
    return v;
}

TEST_F(WhatIfRecord, TimeDialogRecordsEachChangedValue) {
    record_time_dialog_changes(time_values());
    EXPECT_TRUE(items().empty()); // Close without changes
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);

    TimeDataValues v = time_values();
    std::snprintf(v.operation_time_unit, kNameSize, "HOUR");
    std::snprintf(v.flow_time_unit, kNameSize, "DAY");
    v.MTOT1 = 8;
    v.MTOT2 = 5;
    v.utilization_limit = 90;
    v.labor_variability = 40;
    record_time_dialog_changes(v);
    // The facility labels use the units chosen in the same dialog: HOUR and DAY give HOURS PER
    // DAY, and DAY with the unchanged demand period gives DAYS PER ZZZZZZ. Values left alone, such
    // as the arrival variability, produce no item.
    EXPECT_EQ(change_lines(), (Lines{"H 8 ", "8:OPERATION,TIME UNIT,XXXXXX,HOUR,||0",
                                     "8:FLOW TIME,UNIT,YYYYYY,DAY,||0",
                                     "8:FACILITY,HOURS PER DAY,1.000000,8.000000,|MTOT1|0",
                                     "8:FACILITY,DAYS PER ZZZZZZ,1.000000,5.000000,|MTOT2|0",
                                     "8:MAX. EQUIP,UTILIZATION %,95.000000,90.000000,||0",
                                     "8:VARIABILITY,IN LABOR,30.000000,40.000000,||0"}));
}

// ---- Applying

class WhatIfApply : public WhatIfRecord {
  protected:
    // One model value seen through a getter, with its expected text at base and under the what-if.
    // The getter reads the model anew at each call, so one table serves before, during and after.
    struct Check {
        const char* what;
        std::function<std::string()> value;
        const char* base;
        const char* whatif;
    };

    static std::string num(double v) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
};

// Covers numbers, links and unit names across all the groups. Recording leaves the model as it
// was, so the base column must hold before the first apply too.
TEST_F(WhatIfApply, WhatIfThenBaseValuesWhateverTheFieldsHeldBetween) {
    change("L1", "NUMBER IN GROUP", "3", kWhatIfLabor);
    change("E1", "LABOR", "L3", kWhatIfEquipment);
    change("E2", "MTTR", "5", kWhatIfEquipment);
    change("GEAR", "LOT SIZE", "10", kWhatIfPart);
    change("OP10", "E2", "EQUIPMENT", "E1", kWhatIfOperation, "GEAR", 1);
    change("OP20", "E2", "% ASSIGNED", "80", kWhatIfOperation, "GEAR");
    change("OP10", "OP20", "% FOLLOWING", "90", kWhatIfRouting, "GEAR");
    change("OP20", "STOCK", "TO OP", "SCRAP", kWhatIfRouting, "GEAR");
    change("BOX", "GEAR", "UNITS PER ASSEMBLY", "3", kWhatIfIbom, "BOX");
    change("BOX", "SHAFT", "SALV", "10", kWhatIfIbom, "BOX");
    record_whatif_change("FACILITY", "XS PER Y", "", "2", "", kWhatIfTime, "MTOT1", 0);
    change("DEMAND", "PERIOD", "WEEK", kWhatIfTime);
    change("MAX. EQUIP", "UTILIZATION %", "90", kWhatIfTime);
    change("VARIABILITY", "IN EQUIPMENT", "60", kWhatIfTime);

    Part* gear = named_part("GEAR");
    Part* box = named_part("BOX");
    // Rows are held by pointer because applying edits them in place. After the first apply this
    // row runs on E1, and looking it up by its old equipment would fail.
    OpAssignment* second_op10 = gear->ops->next->next->next->next;
    OpAssignment* op20 = second_op10->next;
    RoutingStep* op10_op20 = gear->routing->next;
    RoutingStep* op20_stock = op10_op20->next;
    const Check checks[] = {
        {"labor number", [] { return num(find_labor_group("L1")->number_in_group); }, "2", "3"},
        {"labor link", [] { return std::string(find_equipment_group("E1")->labor->name); }, "L1",
         "L3"},
        {"mttr", [] { return num(find_equipment_group("E2")->mttr); }, "0", "5"},
        {"lot size", [gear] { return num(gear->lot_size); }, "5", "10"},
        {"row equipment", [second_op10] { return std::string(second_op10->equipment->name); }, "E2",
         "E1"},
        {"% assigned", [op20] { return num(op20->pct_assigned); }, "100", "80"},
        {"% following", [op10_op20] { return num(op10_op20->pct_following); }, "100", "90"},
        {"to op", [op20_stock] { return std::string(op20_stock->to->name); }, "STOCK", "SCRAP"},
        {"units", [box] { return num(box->components->units_per_assembly); }, "2", "3"},
        {"salvage", [box] { return num(box->components->next->salvage_pct); }, "0", "10"},
        {"MTOT1", [] { return num(Model.general.MTOT1); }, "1", "2"},
        {"LTOT1", [] { return num(Model.general.LTOT1); }, "1", "2"},
        {"period", [] { return std::string(Model.general.demand_period_unit); }, "ZZZZZZ", "WEEK"},
        {"limit", [] { return num(Model.general.utilization_limit); }, "95", "90"},
        {"variability", [] { return num(Model.general.equipment_variability); }, "30", "60"},
    };
    for (const Check& c : checks)
        EXPECT_EQ(c.value(), c.base) << c.what << " before";
    apply_whatif_changes(kApplyWhatIfValues);
    for (const Check& c : checks)
        EXPECT_EQ(c.value(), c.whatif) << c.what << " what-if";
    // Both fields are overwritten while the what-if is in force. Going back must write the
    // recorded base, 2, and not subtract the change from whatever is there. LTOT1 has no item of
    // its own; it is set again together with MTOT1.
    find_labor_group("L1")->number_in_group = 7;
    Model.general.LTOT1 = 9;
    apply_whatif_changes(kApplyBaseValues);
    for (const Check& c : checks)
        EXPECT_EQ(c.value(), c.base) << c.what << " base";
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Lot size, operation rows and routing steps affect the part's routing solution, so applying them
// sets needs_solve; a new demand leaves the existing solution valid.
TEST_F(WhatIfApply, LotSizeRowsAndStepsAskForANewRoutingSolutionDemandDoesNot) {
    struct Case {
        const char* what;
        std::function<void()> record;
        bool solve;
    };
    const Case cases[] = {
        {"lot size", [] { change("GEAR", "LOT SIZE", "7", kWhatIfPart); }, true},
        {"demand", [] { change("GEAR", "DEMAND", "7", kWhatIfPart); }, false},
        {"row", [] { change("OP20", "E2", "LABOR RUN TIME", "1", kWhatIfOperation, "GEAR"); },
         true},
        {"step", [] { change("OP10", "OP20", "% FOLLOWING", "70", kWhatIfRouting, "GEAR"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
        c.record();
        // Cleared after recording and right before the apply, so that a flag seen afterwards can
        // come from the apply alone.
        named_part("GEAR")->needs_solve = 0;
        apply_whatif_changes(kApplyWhatIfValues);
        EXPECT_EQ(named_part("GEAR")->needs_solve, c.solve ? 1 : 0);
        // Puts the base back so that the next case records against an unchanged model.
        apply_whatif_changes(kApplyBaseValues);
    }
}

TEST_F(WhatIfApply, NumberInGroupIsCutTowardZero) {
    // The negative value separates cutting from rounding down: -1.5 becomes -1, where a floor
    // would give -2.
    for (auto [text, expected] : {std::pair{"2.9", 2}, std::pair{"-1.5", -1}}) {
        SCOPED_TRACE(text);
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
        change("L2", "NUMBER IN GROUP", text, kWhatIfLabor);
        apply_whatif_changes(kApplyWhatIfValues);
        EXPECT_EQ(find_labor_group("L2")->number_in_group, expected);
        apply_whatif_changes(kApplyBaseValues);
        EXPECT_EQ(find_labor_group("L2")->number_in_group, 1);
    }
}

// A change list as a case file may hold it, written straight into the list.
void add_item(const char* c0, const char* c1, const char* c2, const char* c3, const char* c4,
              int type, const char* part = "", int occurrence = 0) {
    // Goes around record_whatif_change: no header is made, no base is fetched and no name is
    // checked. This is how the apply tests get items that recording would question or refuse.
    WhatIfItem* it = new_whatif_item(nullptr);
    const char* cells[5] = {c0, c1, c2, c3, c4};
    for (int i = 0; i < 5; ++i)
        std::snprintf(it->cells[i], kNameSize, "%s", cells[i]);
    it->type = type;
    std::snprintf(it->part, kNameSize, "%s", part);
    it->occurrence = occurrence;
}

// A bad item is reported and passed over, and the items behind it are still applied. Each faulty
// item gives one message, six in all.
TEST_F(WhatIfApply, MissingRecordsAndFieldsAreReportedAndSkipped) {
    add_item("GONE", "% OVERTIME", "0", "5", "", kWhatIfLabor);
    add_item("L2", "% OVERTIME", "0", "5", "", kWhatIfLabor);
    // GEAR has a single OP20 row, so occurrence 1 finds nothing and its 60 must not land on the
    // row that occurrence 0 sets to 70.
    add_item("OP20", "E2", "% ASSIGNED", "100", "60", kWhatIfOperation, "GEAR", 1);
    add_item("OP20", "E2", "% ASSIGNED", "100", "70", kWhatIfOperation, "GEAR", 0);
    add_item("L2", "BOGUS", "0", "5", "", kWhatIfLabor);
    add_item("NOPE", "LABEL", "0", "5", "", kWhatIfTime);
    add_item("L2", "% OVERTIME", "0", "5", "", 12);
    add_item("GEAR", "NUT", "UNITS PER ASSEMBLY", "1", "2", kWhatIfIbom, "GEAR");
    apply_whatif_changes(kApplyWhatIfValues);
    EXPECT_EQ(messages_containing("#(92a)"), 1);
    EXPECT_EQ(messages_containing("#(92e)"), 1);
    EXPECT_EQ(messages_containing("could not match field name in what if labor section "), 1);
    EXPECT_EQ(messages_containing("could not match field name in what if time section "), 1);
    EXPECT_EQ(messages_containing("Internal Error #(xxx)"), 1);
    EXPECT_EQ(messages_containing("#(92n)"), 1);
    EXPECT_EQ(messages.size(), 6u);
    EXPECT_FLOAT_EQ(find_labor_group("L2")->pct_overtime, 5);
    EXPECT_FLOAT_EQ(named_part("GEAR")->ops->next->next->next->next->next->pct_assigned, 70);
}

// The records themselves exist here, but the new link names nothing. The old pointer has to stay,
// since equipment, rows, steps and components are used through these links without a fallback.
TEST_F(WhatIfApply, LinksNamingNoRecordAreLeftAsTheyWere) {
    add_item("E1", "LABOR", "L1", "NOBODY", "", kWhatIfEquipment);
    add_item("OP20", "E2", "EQUIPMENT", "E2", "NONE", kWhatIfOperation, "GEAR");
    add_item("OP20", "STOCK", "TO OP", "STOCK", "NOWHERE", kWhatIfRouting, "GEAR");
    add_item("BOX", "GEAR", "NAME", "GEAR", "", kWhatIfIbom, "BOX");
    apply_whatif_changes(kApplyWhatIfValues);
    Part* gear = named_part("GEAR");
    EXPECT_STREQ(find_equipment_group("E1")->labor->name, "L1");
    EXPECT_STREQ(gear->ops->next->next->next->next->next->equipment->name, "E2");
    EXPECT_STREQ(gear->routing->next->next->to->name, "STOCK");
    EXPECT_STREQ(named_part("BOX")->components->part->name, "GEAR");
}

TEST_F(WhatIfApply, ComponentNameChangesGoBackAndMakeNoDuplicateOrCycle) {
    part("NUT", 1, 1);
    Component* first = named_part("BOX")->components;
    // Once applied, the component is called NUT while the item's key still says GEAR, so going
    // back has to find it under its new name.
    add_item("BOX", "GEAR", "NAME", "GEAR", "NUT", kWhatIfIbom, "BOX");
    apply_whatif_changes(kApplyWhatIfValues);
    EXPECT_STREQ(first->part->name, "NUT");
    apply_whatif_changes(kApplyBaseValues);
    EXPECT_STREQ(first->part->name, "GEAR");

    free_change_list(WhatIf.current_case->items);
    WhatIf.current_case->items = nullptr;
    // GEAR's entry may not become SHAFT, which BOX already has as a component, nor BOX, which
    // would make the part contain itself. Both are passed over without a message and the entry
    // stays GEAR.
    add_item("BOX", "GEAR", "NAME", "GEAR", "SHAFT", kWhatIfIbom, "BOX"); // BOX has SHAFT
    add_item("BOX", "GEAR", "NAME", "GEAR", "BOX", kWhatIfIbom, "BOX");   // itself
    apply_whatif_changes(kApplyWhatIfValues);
    EXPECT_STREQ(first->part->name, "GEAR");
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace zor
