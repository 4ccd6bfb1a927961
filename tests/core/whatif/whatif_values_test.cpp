// What a what-if case does to the model's values: closing a case gives the base model back bit
// for bit, a case file gives the case's values back the same way, values out of the readers'
// ranges are dropped with one message, and no case is current once the cases are discarded.
#include "core/eval/evaluate.h"
#include "core/files/model_file.h"
#include "core/model/callbacks.h"
#include "core/model/file_state.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif/whatif_fields.h"
#include "core/whatif_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;

// Every input value and link of the model, floats in hexadecimal so that any bit counts.
std::string input_bits() {
    // The tests compare two of these dumps as strings, so a field left out here could change
    // unnoticed. A new input field has to be added for the byte-for-byte checks to cover it.
    std::ostringstream out;
    out << std::hexfloat;
    // The group and part lists start with a head record that is no data, hence the walk from its
    // next. The operation, routing and component lists inside a part are walked from their first
    // record.
    for (const LaborGroup* g = Model.labor_groups->next; g; g = g->next)
        out << g->name << ' ' << g->number_in_group << ' ' << g->pct_unavailable << ' '
            << g->pct_overtime << ' ' << g->setup_factor << ' ' << g->run_factor << ' '
            << g->variability_factor << '\n';
    // Links are written as the name of the record they point to, not as an address, so a link
    // moved to another group shows as a different name.
    for (const EquipmentGroup* g = Model.equipment_groups->next; g; g = g->next)
        out << g->name << ' ' << g->number_in_group << ' ' << g->mttf << ' ' << g->mttr << ' '
            << g->pct_overtime << ' ' << labor_name_of(*g) << ' ' << g->setup_factor << ' '
            << g->run_factor << ' ' << g->variability_factor << '\n';
    for (const Part* p = Model.parts->next; p; p = p->next) {
        out << p->name << ' ' << p->demand << ' ' << p->lot_size << ' ' << p->transfer_lot_size
            << ' ' << p->demand_factor << ' ' << p->variability_factor << '\n';
        // Takes the operation list from its very first row, so the three leading rows that
        // grid_of() skips are compared too.
        for (const OpAssignment* r = p->ops; r; r = r->next)
            out << ' ' << r->name << ' ' << equipment_name_of(*r) << ' ' << r->pct_assigned << ' '
                << r->equip_setup_time << ' ' << r->equip_run_time << ' ' << r->labor_setup_time
                << ' ' << r->labor_run_time << '\n';
        for (const RoutingStep* s = p->routing; s; s = s->next)
            out << ' ' << row_name_of(s->from) << ' ' << row_name_of(s->to) << ' '
                << s->pct_following << '\n';
        // A component whose part link is null is written as "-", which keeps the dump usable when
        // a link was lost.
        for (const Component* c = p->components; c; c = c->next)
            out << ' ' << (c->part ? c->part->name : "-") << ' ' << c->units_per_assembly << ' '
                << c->salvage_pct << '\n';
    }
    const GeneralData& g = Model.general;
    out << g.operation_time_unit << ' ' << g.flow_time_unit << ' ' << g.demand_period_unit << ' '
        << g.MTOT1 << ' ' << g.MTOT2 << ' ' << g.LTOT1 << ' ' << g.LTOT2 << ' '
        << g.utilization_limit << ' ' << g.arrival_variability << ' ' << g.labor_variability << ' '
        << g.equipment_variability << '\n';
    return out.str();
}

// The model's inputs as the own text layout writes them.
std::string model_text() {
    // write_model_text() takes no file argument and writes to Files.output_file, so the temporary
    // file is put there for the call and taken out again before it is closed; otherwise the global
    // would keep a closed stream.
    std::FILE* f = std::tmpfile();
    Files.output_file = f;
    write_model_text(' ', '"', kContentInputs);
    Files.output_file = nullptr;
    std::string text;
    // A stream that was written to has to be repositioned before it is read, and the reading must
    // start at the beginning. The int c keeps EOF apart from the byte 0xFF.
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

// One cell of a data screen edited: the record kind, the part the grid belongs to (operation,
// routing and component grids), the grid row, the column and the new cell.
struct Edit {
    // Row and column count from 0, and the column is an index into the slots of
    // whatif_field_table(type). The value must hold the type its slot is stored as: int for whole
    // numbers, float or double for real ones, a string for links. A wrong one makes std::get throw
    // in close_screen_with() or store_number().
    int type;
    const char* part;
    int row;
    int column;
    GridCell value;
};

// Gives the cell the type the screen would use: int for a whole-number member, double for a
// kCompareFloatDouble slot, float for the rest. The slot must have an entry in numbers, so callers
// deal with name and link slots before they call this.
template <class Record, std::size_t N>
GridCell number_cell(const Record& r, const NumberSlot<Record> (&numbers)[N],
                     const WhatIfField& slot) {
    const NumberSlot<Record>* n = find_number_slot(numbers, slot.name);
    if (n->whole) return r.*(n->whole);
    const float v = r.*(n->real);
    return slot.kind == kCompareFloatDouble ? GridCell(static_cast<double>(v)) : GridCell(v);
}

// The counterpart of number_cell(). A double cell is narrowed to the float member, so
// 33.333333333333 ends up as the nearest float. The function returns void because ASSERT_NE needs
// that, and a failed assertion leaves only this function, with the record unchanged.
template <class Record, std::size_t N>
void store_number(Record& r, const NumberSlot<Record> (&numbers)[N], const char* field,
                  const GridCell& cell) {
    const NumberSlot<Record>* n = find_number_slot(numbers, field);
    ASSERT_NE(n, nullptr) << field;
    if (n->whole)
        r.*(n->whole) = std::get<int>(cell);
    else if (const auto* d = std::get_if<double>(&cell))
        r.*(n->real) = static_cast<float>(*d);
    else
        r.*(n->real) = std::get<float>(cell);
}

// The list is taken from first itself; skip is the number of leading records left out. With skip 3
// the test sees 3, 2 and 1 for the first three records and 0 for the fourth, which is the first
// one pushed; from there on skip is negative and the others follow.
template <class Record> std::vector<Record*> records_after(Record* first, int skip = 0) {
    std::vector<Record*> v;
    for (Record* r = first; r; r = r->next)
        if (skip-- <= 0) v.push_back(r);
    return v;
}

// The grid a data screen would show for the edit's kind, filled from the records.
TableGrid grid_of(int type, Part* part) {
    // Columns follow the slots of the field table, which is why an Edit's column picks the same
    // field here and in close_screen_with(). The part is used for operations, routing and
    // components only and may be null for the other kinds.
    TableGrid grid;
    const WhatIfFieldTable& table = *whatif_field_table(type);
    // The lambdas passed in name GridCell as their return type because their branches return a
    // string or a GridCell, which could not be deduced as one type.
    auto add_row = [&](auto cell_of) {
        std::vector<GridCell> row;
        for (int col = 0; col < table.slot_count; ++col)
            row.push_back(cell_of(table.slots[col]));
        grid.rows.push_back(row);
    };
    switch (type) {
    case kWhatIfLabor:
        for (LaborGroup* g : records_after(Model.labor_groups->next))
            add_row([g](const WhatIfField& s) -> GridCell {
                if (s.kind == kCompareName) return std::string(g->name);
                return number_cell(*g, kLaborNumbers, s);
            });
        break;
    case kWhatIfEquipment:
        for (EquipmentGroup* g : records_after(Model.equipment_groups->next))
            add_row([g](const WhatIfField& s) -> GridCell {
                if (s.kind == kCompareName) return std::string(g->name);
                if (s.kind == kCompareLaborLink) return std::string(labor_name_of(*g));
                return number_cell(*g, kEquipmentNumbers, s);
            });
        break;
    case kWhatIfPart:
        for (Part* p : records_after(Model.parts->next))
            add_row([p](const WhatIfField& s) -> GridCell {
                if (s.kind == kCompareName) return std::string(p->name);
                return number_cell(*p, kPartNumbers, s);
            });
        break;
    case kWhatIfOperation:
        // Grid row 0 is the fourth record of the operation list. close_screen_with() must skip the
        // same three records, or the capture and the store would work on different operations.
        for (OpAssignment* r : records_after(part->ops, 3))
            add_row([r](const WhatIfField& s) -> GridCell {
                if (s.kind == kCompareName) return std::string(r->name);
                if (s.kind == kCompareEquipmentLink) return std::string(equipment_name_of(*r));
                return number_cell(*r, kOperationNumbers, s);
            });
        break;
    case kWhatIfRouting:
        for (RoutingStep* st : records_after(part->routing))
            add_row([st](const WhatIfField& s) -> GridCell {
                // Both ends of a routing step have the same slot kind, so only the slot's name
                // tells them apart: "FROM OP" gives the from end, the other link the to end.
                if (s.kind == kCompareOperationLink)
                    return std::string(
                        row_name_of(std::strcmp(s.name, "FROM OP") == 0 ? st->from : st->to));
                return number_cell(*st, kRoutingNumbers, s);
            });
        break;
    case kWhatIfIbom:
        for (Component* c : records_after(part->components))
            add_row([c](const WhatIfField& s) -> GridCell {
                if (s.kind == kComparePartLink) return std::string(c->part->name);
                return number_cell(*c, kComponentNumbers, s);
            });
        break;
    }
    return grid;
}

// The screen closing: its capture, then the edited cell stored into its record.
void close_screen_with(const Edit& e) {
    // The grid is filled from the records as they are and then changed in one cell, so grid and
    // records differ there alone when the capture runs. Storing the value first would put the new
    // value on both sides and leave the capture no change to find.
    Part* part = e.part ? named_part(e.part) : nullptr;
    TableGrid grid = grid_of(e.type, part);
    // An edit past the last row stops here, before the row is used as an index. The model then
    // stays as it was, which edit_everything() reports as an edit that changed nothing.
    ASSERT_LT(e.row, grid.row_count());
    grid.rows[static_cast<std::size_t>(e.row)][static_cast<std::size_t>(e.column)] = e.value;
    const char* field = whatif_field_table(e.type)->slots[e.column].name;
    // Wrapped in a lambda so that the string is taken out only in the link branches; std::get
    // would throw for a number cell.
    auto name = [&e] { return std::get<std::string>(e.value); };
    switch (e.type) {
    case kWhatIfLabor:
        capture_labor_changes(grid);
        store_number(*records_after(Model.labor_groups->next)[e.row], kLaborNumbers, field,
                     e.value);
        break;
    case kWhatIfEquipment: {
        capture_equipment_changes(grid);
        EquipmentGroup* g = records_after(Model.equipment_groups->next)[e.row];
        // A link is stored as a pointer looked up by name, as with EQUIPMENT and TO OP below.
        // Other fields go to store_number(), which takes numbers only, so an edit of a record's
        // name or of FROM OP would need a branch of its own.
        if (std::strcmp(field, "LABOR") == 0)
            g->labor = find_labor_group(name().c_str());
        else
            store_number(*g, kEquipmentNumbers, field, e.value);
        break;
    }
    case kWhatIfPart:
        capture_part_changes(grid);
        store_number(*records_after(Model.parts->next)[e.row], kPartNumbers, field, e.value);
        break;
    case kWhatIfOperation: {
        capture_op_assignment_changes(grid, e.part);
        // Row e.row of the grid, found with the same skip of 3 as in grid_of(). The name can't
        // serve as the key: GEAR has two OP10 rows, and kEdits changes the second one.
        OpAssignment* r = records_after(part->ops, 3)[e.row];
        if (std::strcmp(field, "EQUIPMENT") == 0)
            r->equipment = find_equipment_group(name().c_str());
        else
            store_number(*r, kOperationNumbers, field, e.value);
        break;
    }
    case kWhatIfRouting: {
        capture_routing_changes(grid, e.part);
        RoutingStep* s = records_after(part->routing)[e.row];
        if (std::strcmp(field, "TO OP") == 0)
            s->to = find_operation_row(name().c_str(), part);
        else
            store_number(*s, kRoutingNumbers, field, e.value);
        break;
    }
    case kWhatIfIbom:
        capture_ibom_changes(grid, e.part);
        store_number(*records_after(part->components)[e.row], kComponentNumbers, field, e.value);
        break;
    }
}

// Every field kind with tiny, huge and negative values, and the links.
const Edit kEdits[] = {
    {kWhatIfLabor, nullptr, 0, 1, -1},                    // NUMBER IN GROUP: unlimited
    {kWhatIfLabor, nullptr, 1, 2, 0.0004567f},            // % TIME UNAVAILABLE
    {kWhatIfLabor, nullptr, 0, 3, -99.5f},                // % OVERTIME
    {kWhatIfLabor, nullptr, 2, 4, 4e-7f},                 // SET-UP TIME FACTOR
    {kWhatIfLabor, nullptr, 1, 5, 2.5e19f},               // RUN TIME FACTOR
    {kWhatIfLabor, nullptr, 0, 6, 1.0000001f},            // VARIABILITY FACTOR
    {kWhatIfEquipment, nullptr, 0, 1, 2000000},           // NUMBER IN GROUP
    {kWhatIfEquipment, nullptr, 1, 2, 3.4e38f},           // MTTF
    {kWhatIfEquipment, nullptr, 0, 3, 1e-30f},            // MTTR
    {kWhatIfEquipment, nullptr, 1, 4, -99.99f},           // % OVERTIME
    {kWhatIfEquipment, nullptr, 0, 5, std::string("L3")}, // LABOR
    {kWhatIfEquipment, nullptr, 1, 6, 1.5e-6f},           // SET-UP TIME FACTOR
    {kWhatIfEquipment, nullptr, 0, 7, 123456.79f},
    {kWhatIfEquipment, nullptr, 1, 8, 0.333333343f},
    {kWhatIfPart, nullptr, 0, 1, 0.0004567f},              // DEMAND
    {kWhatIfPart, nullptr, 1, 2, 2.5e19f},                 // LOT SIZE
    {kWhatIfPart, nullptr, 1, 3, -1.0f},                   // TRANSFER LOT SIZE
    {kWhatIfPart, nullptr, 0, 4, 1e-6f},                   // DEMAND FACTOR
    {kWhatIfPart, nullptr, 1, 5, 9.999999f},               // VARIABILITY FACTOR
    {kWhatIfOperation, "GEAR", 1, 1, std::string("E1")},   // EQUIPMENT of the second OP10
    {kWhatIfOperation, "GEAR", 0, 2, 33.333333333333},     // % ASSIGNED (a double cell)
    {kWhatIfOperation, "GEAR", 2, 3, 4e-7f},               // EQUIP SET-UP TIME
    {kWhatIfOperation, "SHAFT", 0, 4, 1e30f},              // EQUIP RUN TIME
    {kWhatIfOperation, "GEAR", 1, 5, 0.0004567f},          // LABOR SET-UP TIME
    {kWhatIfOperation, "BOX", 0, 6, 7.0000005f},           // LABOR RUN TIME
    {kWhatIfRouting, "GEAR", 1, 2, 0.1},                   // % FOLLOWING (a double cell)
    {kWhatIfRouting, "SHAFT", 0, 1, std::string("STOCK")}, // TO OP
    {kWhatIfIbom, "BOX", 0, 1, 1e-30f},                    // UNITS PER ASSEMBLY
    {kWhatIfIbom, "BOX", 1, 1, 2.5e19f},
};

// Runs the edits of kEdits and a TIME dialog in one case over a base model with awkward floats, so
// that a value passed through a rounded text on its way would come back with other bits.
class WhatIfBaseData : public WhatIfFixture {
  protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below look up groups and parts by name and
        // need them to exist.
        WhatIfFixture::SetUp();
        // base values that "%f" does not carry
        find_labor_group("L2")->run_factor = 4e-7f;
        // Six decimals would make this 0.000457, a different float; the 4e-7 above would even
        // become 0.000000.
        named_part("GEAR")->demand_factor = 0.0004567f;
        find_equipment_group("E2")->mttr = 2.5e19f;
        // The fourth row of the list, which is row 0 of the operation grid, so an operation the
        // screens show carries the tiny value.
        named_part("SHAFT")->ops->next->next->next->equip_setup_time = 1e-30f;
        Model.general.MTOT2 = Model.general.LTOT2 = 1.2345678e-5f; // the readers keep them equal
        // Anything but -1, the value kEdits puts into a transfer lot size: edit_everything() fails
        // on an edit that leaves input_bits() as it was.
        named_part("SHAFT")->transfer_lot_size = 2;
    }

    // The TIME dialog closing with values of every kind.
    static void close_time_dialog() {
        // The dialog hands over a full set of values, so the fields it leaves alone (two of the
        // units and the labor variability) are copied from the model. Left at the zero of v{} they
        // would differ from the model and look like edits.
        GeneralData& g = Model.general;
        TimeDataValues v{};
        std::snprintf(v.operation_time_unit, kNameSize, "%s", "SECOND");
        std::snprintf(v.flow_time_unit, kNameSize, "%s", g.flow_time_unit);
        std::snprintf(v.demand_period_unit, kNameSize, "%s", g.demand_period_unit);
        v.MTOT1 = 3e-7f;
        v.MTOT2 = 2.5e19f;
        v.utilization_limit = 94.99999f;
        v.arrival_variability = 10.000001f;
        v.labor_variability = g.labor_variability;
        v.equipment_variability = 999.99994f;
        // Recorded while the model still holds the old values, the same order as in
        // close_screen_with(); the assignments below then do what the dialog does on closing.
        record_time_dialog_changes(v);
        std::snprintf(g.operation_time_unit, kNameSize, "%s", v.operation_time_unit);
        // The dialog has one value for each MTOT and LTOT pair, so both members get it. Setting
        // just one would break the equality that the readers keep.
        g.MTOT1 = g.LTOT1 = v.MTOT1;
        g.MTOT2 = g.LTOT2 = v.MTOT2;
        g.utilization_limit = v.utilization_limit;
        g.arrival_variability = v.arrival_variability;
        g.equipment_variability = v.equipment_variability;
    }

    // A new case with every edit of the table made in it.
    void edit_everything() {
        // The edits pile up in one case, so at the end the model holds them all at once and giving
        // the base back has to undo them together.
        new_case("EVERYTHING");
        for (const Edit& e : kEdits) {
            SCOPED_TRACE(std::to_string(e.type) + " row " + std::to_string(e.row) + " column " +
                         std::to_string(e.column));
            // Taken anew for each edit, because the model already holds the edits before it.
            // Without this check an edit equal to the old value would pass through the tests and
            // prove nothing.
            const std::string before = input_bits();
            // Only growth is asked for, not exactly one more item, because the list also holds
            // header items, as change_lines() shows further down.
            const std::size_t changes = items().size();
            close_screen_with(e);
            ASSERT_NE(input_bits(), before) << "the edit changed nothing";
            EXPECT_GT(items().size(), changes) << "the edit was not recorded";
        }
        close_time_dialog();
    }
};

TEST_F(WhatIfBaseData, ClosingACaseGivesTheBaseModelBackByteForByte) {
    const std::string bits = input_bits();
    const std::string text = model_text();
    edit_everything();
    EXPECT_NE(input_bits(), bits);
    // The answer 0 to the question about saving: the case is dropped, so the case list stays
    // empty, and the base values have to come back from the changes in memory.
    answers["ask_save_current_whatif"] = {0};
    return_to_base_case();
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_FALSE(case_list_has_cases()); // never saved
    EXPECT_EQ(input_bits(), bits);
    EXPECT_EQ(model_text(), text);
    // The streamed text is evaluated only when the check fails, so messages.front() is not reached
    // with an empty list. The other checks of this form rely on the same thing.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(WhatIfBaseData, ACaseFileGivesTheCaseValuesBackBitForBit) {
    const std::string base = input_bits();
    edit_everything();
    const std::string case_values = input_bits();
    // Kept because the case is released below and has to be made current again before its file is
    // read.
    WhatIfCase* c = WhatIf.current_case;
    ASSERT_EQ(write_case_temp_file(), 1);
    // Undoes the edits before the case is released. The model must be at its base values when the
    // file is read and applied, or the comparison with case_values could pass on values that never
    // left the model.
    apply_whatif_changes(kApplyBaseValues);
    EXPECT_EQ(input_bits(), base);
    release_current_case();

    // The reader and apply_whatif_changes() take no case argument and work on the current one, so
    // the pointer has to be back in place first.
    WhatIf.current_case = c;
    read_case_temp_file();
    apply_whatif_changes(kApplyWhatIfValues);
    EXPECT_EQ(input_bits(), case_values);
    // Going back once more checks the other half of what was read: the base values have to be
    // exact too, not just the case's own.
    apply_whatif_changes(kApplyBaseValues);
    EXPECT_EQ(input_bits(), base);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(WhatIfBaseData, ValueTextsGiveTheirFloatBack) {
    struct Case {
        float value;
        const char* text;
    };
    // Texts with six decimals stand where they are enough: 123456.79f is really 123456.7890625,
    // and "123456.789062" reads back as the same float. 1.0000001 would shrink to 1.000000 and so
    // needs its seventh decimal, while very small and very large values get an exponent.
    const Case cases[] = {
        {10.0f, "10.000000"},
        {0.5f, "0.500000"},
        {-100.0f, "-100.000000"},
        {0.0004567f, "0.0004567"},
        {4e-7f, "4e-07"},
        {2.5e19f, "2.5e+19"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.0000001f, "1.0000001"},
        {0.0f, "0.000000"},
        {-0.0f, "-0.000000"},
        {123456.79f, "123456.789062"},
    };
    for (const Case& c : cases) {
        char text[kNameSize];
        real_value_text(text, c.value);
        // The text is compared as well as the value because 0.0f == -0.0f holds: the sign of the
        // last zero is plain to see only in "-0.000000".
        EXPECT_STREQ(text, c.text);
        EXPECT_TRUE(same_float(real_of_text(text), c.value)) << text;
    }
}

// ---- Values out of the readers' ranges

struct OutOfRange {
    // The five cells of a change item. Labor, equipment, part and time changes have the new value
    // in c[3], after the base value in c[2]; operation, routing and component changes name two
    // records first, which moves the field to c[2] and the new value to c[4].
    const char* c[5];
    int type;
    // The part an operation, routing or component change belongs to, and empty for most other
    // kinds; the FACILITY row of the time data has "MTOT1" here.
    const char* part;
    const char* shown; // the record and field the message names
};

const OutOfRange kOutOfRange[] = {
    {{"GEAR", "DEMAND", "", "-400", ""}, kWhatIfPart, "", "PART GEAR: \n DEMAND -400"},
    {{"GEAR", "LOT SIZE", "", "0", ""}, kWhatIfPart, "", "PART GEAR: \n LOT SIZE 0"},
    {{"GEAR", "TRANSFER LOT SIZE", "", "-2", ""}, kWhatIfPart, "", "TRANSFER LOT SIZE -2"},
    {{"GEAR", "VARIABILITY FACTOR", "", "100", ""}, kWhatIfPart, "", "VARIABILITY FACTOR 100"},
    {{"L1", "NUMBER IN GROUP", "", "0", ""}, kWhatIfLabor, "", "LABOR L1: \n NUMBER IN GROUP 0"},
    {{"L1", "NUMBER IN GROUP", "", "0.5", ""}, kWhatIfLabor, "", "NUMBER IN GROUP 0.5"},
    {{"L1", "% TIME UNAVAILABLE", "", "96", ""}, kWhatIfLabor, "", "% TIME UNAVAILABLE 96"},
    {{"L1", "% OVERTIME", "", "-100", ""}, kWhatIfLabor, "", "% OVERTIME -100"},
    {{"E1", "MTTF", "", "0.5", ""}, kWhatIfEquipment, "", "EQUIPMENT E1: \n MTTF 0.5"},
    {{"E1", "MTTR", "", "1e39", ""}, kWhatIfEquipment, "", "MTTR 1e39"},
    {{"E1", "RUN TIME FACTOR", "", "nan", ""}, kWhatIfEquipment, "", "RUN TIME FACTOR nan"},
    {{"OP10", "E1", "% ASSIGNED", "", "101"},
     kWhatIfOperation,
     "GEAR",
     "PART GEAR OPERATION OP10: \n % ASSIGNED 101"},
    {{"OP10", "E1", "LABOR RUN TIME", "", "-0.5"}, kWhatIfOperation, "GEAR", "LABOR RUN TIME -0.5"},
    {{"OP10", "OP20", "% FOLLOWING", "", "150"},
     kWhatIfRouting,
     "GEAR",
     "PART GEAR ROUTING FROM OP10: \n % FOLLOWING 150"},
    {{"BOX", "GEAR", "UNITS PER ASSEMBLY", "", "0"},
     kWhatIfIbom,
     "BOX",
     "ASSEMBLY BOX COMPONENT GEAR: \n UNITS PER ASSEMBLY 0"},
    {{"MAX. EQUIP", "UTILIZATION %", "", "300", ""},
     kWhatIfTime,
     "",
     "TIME DATA MAX. EQUIP UTILIZATION %: \n VALUE 300"},
    {{"VARIABILITY", "IN LABOR", "", "5", ""}, kWhatIfTime, "", "VALUE 5"},
    {{"FACILITY", "XS PER Y", "", "0", ""}, kWhatIfTime, "MTOT1", "VALUE 0"},
};

class WhatIfRanges : public WhatIfFixture {
  protected:
    // Recording, reading and applying changes all need a current case. Its name is looked for in
    // the messages.
    void SetUp() override {
        WhatIfFixture::SetUp();
        new_case("BIG");
    }

    // The case's file holding one good change, the bad one and another good one.
    void write_case_with(const OutOfRange& bad) {
        // The bad change goes between two good ones, so a reader that stopped at it would lose the
        // SHAFT change and be noticed.
        record_whatif_change("L2", "% OVERTIME", "", "20", "", kWhatIfLabor, "", 0);
        // Filled cell by cell, so the text reaches the file just as the table has it. The new item
        // is already part of the current case; nothing has to link it in.
        WhatIfItem* last = new_whatif_item(nullptr);
        for (int i = 0; i < 5; ++i)
            std::snprintf(last->cells[i], kNameSize, "%s", bad.c[i]);
        last->type = bad.type;
        std::snprintf(last->part, kNameSize, "%s", bad.part);
        record_whatif_change("SHAFT", "DEMAND", "", "7", "", kWhatIfPart, "", 0);
        ASSERT_EQ(write_case_temp_file(), 1);
        // Leaves the case empty, so what the tests find afterwards can only come from the file.
        // The pointer is cleared because the list it points to has been freed.
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
        // Drops whatever came up while writing, so that the tests count the messages of the
        // reading alone.
        messages.clear();
    }
};

TEST_F(WhatIfRanges, AValueOutOfRangeIsDroppedWithOneMessageOnReading) {
    for (const OutOfRange& bad : kOutOfRange) {
        SCOPED_TRACE(bad.shown);
        write_case_with(bad);
        read_case_temp_file();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("Case BIG"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(bad.shown), std::string::npos) << messages[0];
        // the case keeps its other changes
        std::vector<std::string> lines = change_lines();
        // Both good changes were recorded with an empty base value, and it comes back filled from
        // the model: 0.000000 for the overtime of L2, 4.000000 for the demand of SHAFT. The new
        // values keep their text, 20 and 7. The H lines are the headers of the two kinds; a
        // dropped change of another kind, such as equipment, leaves none behind.
        EXPECT_EQ(lines, (std::vector<std::string>{"H 0 ", "0:L2,% OVERTIME,0.000000,20,||0",
                                                   "H 2 ", "2:SHAFT,DEMAND,4.000000,7,||0"}));
        // The case lives on through the loop, so its list is emptied before the next row is
        // written.
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
    }
}

TEST_F(WhatIfRanges, AValueOutOfRangeIsNotApplied) {
    // One snapshot serves all rows, since none of them may change the model; a value that slipped
    // through would also fail the rows after it.
    const std::string before = input_bits();
    for (const OutOfRange& bad : kOutOfRange) {
        SCOPED_TRACE(bad.shown);
        messages.clear();
        // Put into the case directly, without a file, so the reader's check is not involved and
        // applying has to refuse the value by itself.
        WhatIfItem* item = new_whatif_item(nullptr);
        for (int i = 0; i < 5; ++i)
            std::snprintf(item->cells[i], kNameSize, "%s", bad.c[i]);
        item->type = bad.type;
        std::snprintf(item->part, kNameSize, "%s", bad.part);
        apply_whatif_changes(kApplyWhatIfValues);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(bad.shown), std::string::npos) << messages[0];
        EXPECT_EQ(input_bits(), before);
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
    }
}

TEST_F(WhatIfRanges, ValuesTheReadersTakeAreRead) {
    const OutOfRange good[] = {
        {{"GEAR", "DEMAND", "", "0", ""}, kWhatIfPart, "", ""},
        {{"GEAR", "TRANSFER LOT SIZE", "", "-1", ""}, kWhatIfPart, "", ""},
        {{"L1", "NUMBER IN GROUP", "", "-1", ""}, kWhatIfLabor, "", ""},
        {{"L1", "% OVERTIME", "", "-99.9", ""}, kWhatIfLabor, "", ""},
        {{"E1", "MTTR", "", "3e38", ""}, kWhatIfEquipment, "", ""},
        {{"E1", "LABOR", "", "L3", ""}, kWhatIfEquipment, "", ""},
        {{"BOX", "GEAR", "SALV", "", "5"}, kWhatIfIbom, "BOX", ""},
        {{"MAX. EQUIP", "UTILIZATION %", "", "10", ""}, kWhatIfTime, "", ""},
        {{"OPERATION", "TIME UNIT", "", "SECOND", ""}, kWhatIfTime, "", ""},
    };
    // Makes the -1 of the second row a real change, whatever value the fixture gave GEAR.
    named_part("GEAR")->transfer_lot_size = 2;
    for (const OutOfRange& g : good) {
        // The field name labels the row here, as shown is empty in this table: no message is
        // expected.
        SCOPED_TRACE(g.c[1]);
        write_case_with(g);
        read_case_temp_file();
        EXPECT_TRUE(messages.empty()) << messages.front();
        std::size_t changes = 0;
        // Headers are left out of the count because their number depends on the kinds in the case.
        // The three that remain are the two good changes of write_case_with() and the row's own.
        for (const WhatIfItem* it : items())
            changes += it->tag == kWhatIfHeaderTag ? 0 : 1;
        EXPECT_EQ(changes, 3u);
        free_change_list(WhatIf.current_case->items);
        WhatIf.current_case->items = nullptr;
    }
}

// ---- Discarding the cases

TEST_F(WhatIfRanges, DiscardingTheCasesLeavesTheBaseCase) {
    record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    // Set by hand, so that there is an unsaved state for the discard to clear.
    WhatIf.whatif_unsaved = 1;
    discard_whatif_cases();
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_EQ(Program.whatif_mode, 0);
    EXPECT_STREQ(WhatIf.current_case_name, "");
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);
    EXPECT_FALSE(case_list_has_cases());

    // the next run is a base run: it keeps base copies
    Model.general.MTOT1 = Model.general.LTOT1 = 10; // room for the plant's work
    // An empty handler, so that a completion notice does nothing in the test.
    Callbacks.show_completion_notice = [](const char*) {};
    Part* gear = named_part("GEAR");
    // A mark the run has to overwrite. If the run were still taken for a case's run and kept no
    // base copies, -1 would remain and differ from the production below.
    gear->base[0] = -1;
    evaluate_model();
    // Stops here when the run gave no results, since the comparisons below would then look at
    // values that were not calculated.
    ASSERT_EQ(Program.results_calculated, 1) << messages.front();
    EXPECT_FLOAT_EQ(gear->base[0], gear->production);
    // The base copies exist per part and for the totals, so both are checked.
    EXPECT_FLOAT_EQ(Model.base_totals.total_production, Model.totals.total_production);
}

} // namespace
} // namespace zor
