/*
 * Prints the model's input tables: labor groups, equipment groups, parts, the operation
 * assignments and routing of one part, and the bill of materials. Each table is a constant
 * TablePage that joins title, column widths, heading lines and a list of cells, which take their
 * values from one record. The three model-wide lists hand table and first record to
 * print_list_page; the other pages print the table top, walk a linked list row by row and pass
 * their line count to print_page_end. Widths, headings and cells describe the same columns and
 * have to be changed together.
 */
#include "results/print/input_pages.h"

#include <cstdio>
#include <string>

#include "results/print/page_cells.h"
#include "results/print/page_frame.h"

namespace zor {

namespace {

using LaborCells = Cells<LaborGroup>;
using EquipmentCells = Cells<EquipmentGroup>;
using PartCells = Cells<Part>;
using RowCells = Cells<OpAssignment>;
using StepCells = Cells<RoutingStep>;

// Name cells take a function rather than a member pointer, because some tables print a name that
// belongs to another record, such as the labor group of an equipment group. This one covers the
// plain case of the record's own name.
template <class R> const char* own_name(const R& r) {
    return r.name;
}

// The cells between two edges must fill their column exactly, padding included: here 18 + 1 = 19,
// then 7 + 12 + 8 = 27, then 3 + 6 + 2 + 6 + 2 + 6 + 1 = 26. The number just ahead of each format
// repeats the field width in that format. Heading lines are format strings too, so a printed
// percent sign is doubled.
const TablePage<LaborGroup> kLaborDataList{
    "\n\n\n                      LABOR DATA LIST \n\n",
    {19, 27, 26},
    {},
    {"%c                   %c   # OF       %%            %c                          %c\n",
     "%c       LABOR       %c OPERATORS   TIME      %%   %c   SET-UP   RUN    VARIA- %c\n",
     "%c       GROUP       %c  PRESENT  UNAVAIL-  OVER- %c    TIME    TIME   BILITY %c\n",
     "%c       NAME        %c AT A TIME   ABLE    TIME  %c   FACTOR  FACTOR  FACTOR %c\n"},
    HeadingUnit::none,
    0,
    {},
    {LaborCells::name(own_name<LaborGroup>, 18, "%-18s "), LaborCells::edge(),
     LaborCells::count(&LaborGroup::number_in_group, 6, "%6s "),
     LaborCells::real(&LaborGroup::pct_unavailable, 2, 6, "    %6s  "),
     LaborCells::real(&LaborGroup::pct_overtime, 1, 6, " %6s "), LaborCells::edge(),
     LaborCells::blanks(3), LaborCells::real(&LaborGroup::setup_factor, 1, 6, "%6s"),
     LaborCells::blanks(2), LaborCells::real(&LaborGroup::run_factor, 1, 6, "%6s"),
     LaborCells::blanks(2), LaborCells::real(&LaborGroup::variability_factor, 1, 6, "%6s"),
     LaborCells::blanks(1)},
};

// The %-5s in the third heading line is a slot for the time unit, which is why this table names
// HeadingUnit::operation_time; tables without such a slot use none. The middle column adds up as 7
// + 7 + 8 + 8 + 10 = 40.
const TablePage<EquipmentGroup> kEquipmentDataList{
    "\n\n\n                   EQUIPMENT DATA LIST \n\n",
    {10, 40, 24},
    {},
    {"%c EQUIPMENT%c NUMBER   RELIABILITY     %%     LABOR   %cSET-UP   RUN    VARIA-  %c\n",
     "%c   GROUP  %c   IN     MTTF   MTTR   OVER-   GROUP   %c TIME    TIME   BILITY  %c\n",
     "%c   NAME   %c  GROUP   -- %-5s --   TIME   ASSIGNED %cFACTOR  FACTOR  FACTOR  %c\n"},
    HeadingUnit::operation_time,
    4,
    {},
    {EquipmentCells::name(own_name<EquipmentGroup>, 10, "%-10s"), EquipmentCells::edge(),
     EquipmentCells::count(&EquipmentGroup::number_in_group, 6, " %6s"),
     EquipmentCells::real(&EquipmentGroup::mttf, 1, 6, " %6s"),
     EquipmentCells::real(&EquipmentGroup::mttr, 1, 6, " %6s "),
     EquipmentCells::real(&EquipmentGroup::pct_overtime, 2, 6, " %6s "),
     EquipmentCells::name([](const EquipmentGroup& g) { return labor_name_of(&g); }, 10, "%-10s"),
     EquipmentCells::edge(), EquipmentCells::real(&EquipmentGroup::setup_factor, 2, 6, " %6s"),
     EquipmentCells::real(&EquipmentGroup::run_factor, 2, 6, "  %6s"),
     EquipmentCells::real(&EquipmentGroup::variability_factor, 1, 6, "  %6s ")},
};

// Spacing comes from separate blank cells here, not from padding inside the formats, and counts
// toward the widths all the same: 2 + 8 + 5 + 7 + 4 = 26 and 7 + 5 + 6 + 5 + 6 + 5 = 34.
const TablePage<Part> kPartDataList{
    "\n\n\n             PART DATA LIST \n\n",
    {10, 26, 34},
    {},
    {"%c          %c                          %c TRANSFER              ARRIVAL    %c\n",
     "%c   PART   %c    END USE       LOT     %c  BATCH     DEMAND    VARIABLITY  %c\n",
     "%c   NAME   %c    DEMAND        SIZE    %c  SIZE      FACTOR     FACTOR     %c\n"},
    HeadingUnit::none,
    0,
    {},
    {PartCells::name(own_name<Part>, 10, "%-10s"), PartCells::edge(), PartCells::blanks(2),
     PartCells::real(&Part::demand, 0, 8, "%8s"), PartCells::blanks(5),
     PartCells::real(&Part::lot_size, 0, 7, "%7s"), PartCells::blanks(4), PartCells::edge(),
     PartCells::real(&Part::transfer_lot_size, 0, 7, "%7s"), PartCells::blanks(5),
     PartCells::real(&Part::demand_factor, 1, 6, "%6s"), PartCells::blanks(5),
     PartCells::real(&Part::variability_factor, 1, 6, "%6s"), PartCells::blanks(5)},
};

// The title holds a %s for the part name, so it has to go through part_title before printing. The
// second heading line has two unit slots, one over the equipment times and one over the labor
// times.
const TablePage<OpAssignment> kOpAssignmentData{
    "\n\n\n    OPERATION ASSIGNMENT DATA FOR PART %s\n\n",
    {31, 20, 21},
    {},
    {"%c                               %cTOTAL TIME AT EQUIP %c LABOR TIME AT EQUIP %c\n",
     "%c                               %c -----  %-5s ----- %c -----  %-5s  ----- %c\n",
     "%cOPERATION  EQUIPMENT     %%     %c  SET-UP     RUN    %c   SET-UP     RUN    %c\n",
     "%c  NAME       NAME     ASSIGNED %c TIME/LOT   TIME/PC %c  TIME/LOT   TIME/PC %c\n"},
    HeadingUnit::operation_time,
    4,
    {},
    {RowCells::name(own_name<OpAssignment>, 10, "%-10s"),
     RowCells::name([](const OpAssignment& r) { return equipment_name_of(&r); }, 11, " %-11s"),
     RowCells::real(&OpAssignment::pct_assigned, 1, 6, " %6s  "), RowCells::edge(),
     RowCells::real(&OpAssignment::equip_setup_time, 2, 8, "  %8s"),
     RowCells::real(&OpAssignment::equip_run_time, 2, 8, "  %8s"), RowCells::edge(),
     RowCells::real(&OpAssignment::labor_setup_time, 2, 8, "  %8s"),
     RowCells::real(&OpAssignment::labor_run_time, 2, 8, "   %8s")},
};

// A step may have no operation at either end. The empty text is still padded to 11 blanks by the
// cell format, so the frame stays aligned.
const char* from_name(const RoutingStep& s) {
    return s.from ? s.from->name : "";
}
const char* to_name(const RoutingStep& s) {
    return s.to ? s.to->name : "";
}

const TablePage<RoutingStep> kRoutingData{
    "\n\n\n OPERATION ROUTING DATA FOR PART %s\n\n",
    {11, 11, 12},
    {},
    {"%c   FROM    %c    TO     %c     %%      %c\n",
     "%c OPERATION %c OPERATION %c  FOLLOWING %c\n"},
    HeadingUnit::none,
    0,
    {},
    {StepCells::name(from_name, 11, "%-11s"), StepCells::edge(),
     StepCells::name(to_name, 11, "%-11s"), StepCells::edge(),
     StepCells::real(&RoutingStep::pct_following, 1, 6, "   %6s   ")},
};

// The title literal of a part's page with the part's name.
std::string part_title(const char* literal, const Part& part) {
    char title[160];
    // The literal serves as the format and must contain exactly one %s and no other conversion. A
    // result beyond 159 characters is cut.
    std::snprintf(title, sizeof title, literal, part.name);
    return title;
}

} // namespace

void print_labor_data_list() {
    // Printing starts at the second record, as the head of the list is not part of the table; the
    // test covers a model that has no list at all. The equipment, part and bill of materials pages
    // start the same way.
    print_list_page(kLaborDataList, Model.labor_groups ? Model.labor_groups->next : nullptr);
}

void print_equipment_data_list() {
    print_list_page(kEquipmentDataList,
                    Model.equipment_groups ? Model.equipment_groups->next : nullptr);
}

void print_part_data_list() {
    print_list_page(kPartDataList, Model.parts ? Model.parts->next : nullptr);
}

void print_op_assignment_data(const Part& part) {
    print_table_top(kOpAssignmentData, part_title(kOpAssignmentData.title, part));
    int lines = 0;
    // The walk begins at the record first_real_operation returns. The count rises once per printed
    // row and stays 0 for a part without one, and the page is still closed.
    for (const OpAssignment* row = first_real_operation(part); row; row = row->next, ++lines)
        print_table_row(kOpAssignmentData, *row);
    print_page_end(lines);
}

void print_routing_data(const Part& part) {
    print_table_top(kRoutingData, part_title(kRoutingData.title, part));
    int lines = 0;
    for (const RoutingStep* step = part.routing; step; step = step->next, ++lines)
        print_table_row(kRoutingData, *step);
    print_page_end(lines);
}

namespace {

using ComponentCells = Cells<Component>;

// Describes component rows only. Their first column is blank because the assembly's name stands on
// a row of its own above them, printed by print_assembly_row.
const TablePage<Component> kIbomData{
    "\n\n\n   INDENTED BILL OF MATERIALS DATA\n\n",
    {10, 13, 12},
    {},
    {"%c ASSEMBLY %c FIRST LEVEL %c  UNITS PER %c\n",
     "%c   NAME   %c  COMPONENTS %c  ASSEMBLY  %c\n"},
    HeadingUnit::none,
    0,
    {},
    {ComponentCells::blanks(10), ComponentCells::edge(),
     ComponentCells::name([](const Component& c) { return c.part ? c.part->name : ""; }, 13,
                          "%-13s"),
     ComponentCells::edge(), ComponentCells::real(&Component::units_per_assembly, 2, 8, "  %8s  ")},
};

void print_assembly_row(const Part& assembly) {
    const char v = frame_char(kFrameVertical);
    // The widths 10, 13 and 12 repeat those of kIbomData by hand, so both must change together.
    // The two empty strings are padded to blank columns.
    print_formatted("%c%-10s%c%13s%c%12s%c\n", v, Name(assembly.name, 10).text, v, "", v, "", v);
}

} // namespace

void print_ibom_data() {
    print_table_top(kIbomData, kIbomData.title);
    int lines = 0;
    for (const Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        // Parts without components are no assemblies and leave no trace on the page, neither a row
        // nor a separator.
        if (!p->components) continue;
        print_assembly_row(*p);
        ++lines;
        // Only direct components are listed; one that is itself an assembly gets its own block
        // when the outer loop reaches it. An assembly with 3 components adds 1 + 3 = 4 to the line
        // count.
        for (const Component* c = p->components; c; c = c->next, ++lines)
            print_table_row(kIbomData, *c);
        // the separator lines are not counted: the page runs past page_lines by them
        if (p->next) {
            print_empty_table_row();
            print_heading_rule();
        }
    }
    print_page_end(lines);
}

} // namespace zor
