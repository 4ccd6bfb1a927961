/*
 * Prints the result reports as framed text tables. Each report is described by a constant table of
 * title, column widths, heading formats, rule and cells, and the print functions pass such a table
 * on with the model rows. List reports walk a whole model list, details reports add a total row
 * for one group, and the operation data report prints several pages for one part. Details reports
 * find their rows through an index from equipment group to operations, which holds pointers into
 * Model and is valid only while those parts and rows exist. Title and headings go out first, then
 * the rows, then the page end with the count of body lines.
 */
#include "results/print/result_pages.h"

#include <cstdio>
#include <string>

#include "results/print/page_cells.h"
#include "results/print/page_frame.h"

namespace zor {

namespace {

using EquipmentCells = Cells<EquipmentGroup>;
using LaborCells = Cells<LaborGroup>;
using PartCells = Cells<Part>;
using RowCells = Cells<OperationOfPart>;

// Given to the tables and to the total rows alike, so a total is formatted in the same way as the
// figures above it.
constexpr int kRounded = 1;
// Waits up to this size count as zero and get no row of their own.
constexpr float kShownAbove = 1e-6f;

// Instantiated per row type to give the name cells a plain function to call.
template <class R> const char* own_name(const R& r) {
    return r.name;
}

RulePiece h(int count) {
    return {kFrameHorizontal, count};
}
// These pieces stand above the tables that copy them, because variables in one file are
// initialised from top to bottom.
const RulePiece kTeeRight{kFrameTeeRight};
const RulePiece kCross{kFrameCross};
const RulePiece kTeeUp{kFrameTeeUp};
const RulePiece kTeeDown{kFrameTeeDown};
const RulePiece kTeeLeft{kFrameTeeLeft};

// clang-format off
const TablePage<EquipmentGroup> kEquipmentSummary{
    "\n\n\n     EQUIPMENT SUMMARY REPORT \n\n\n", {10, 14, 15}, {},
    {"%c EQUIPMENT%c    TOTAL     %c     TOTAL     %c\n",
     "%c   GROUP  %c  UTILIZATION %c     W-I-P     %c\n",
     "%c   NAME   %c      %%       %c    (PIECES)   %c\n"},
    HeadingUnit::none, 0, {},
    {EquipmentCells::name(own_name<EquipmentGroup>, 10, "%-10s"), EquipmentCells::edge(),
     EquipmentCells::blanks(1), EquipmentCells::real(&EquipmentGroup::util_total, 1, 8, "%8s  "),
     EquipmentCells::blanks(3), EquipmentCells::edge(),
     EquipmentCells::blanks(3), EquipmentCells::real(&EquipmentGroup::wip_total, 1, 8, "%8s"),
     EquipmentCells::blanks(4)},
    kRounded};

// Widths, rule and cells must agree. After the name column the cells take 8 + 9 + 9 + 9 + 10 = 45
// characters, and the rule has 8 + 8 + 8 + 8 + 9 dashes plus 4 tees, also 45. A changed format
// needs the same change in the widths, the rule and the heading lines. The headings are printf
// formats, so a percent sign is doubled.
const TablePage<EquipmentGroup> kEquipmentUtilization{
    "\n\n\n            EQUIPMENT UTILIZATION REPORT \n\n\n", {10, 45}, {},
    {"%c EQUIPMENT%c      %% of CAPACITY REQUIRED                 %c\n",
     "%c   GROUP  %c  FOR      FOR    WAIT FOR   EQUIP           %c\n",
     "%c   NAME   %c SETUP     RUN      LABOR    DOWN     TOTAL  %c\n"},
    HeadingUnit::none, 0,
    {kTeeRight, h(10), kCross, h(8), kTeeUp, h(8), kTeeUp, h(8), kTeeUp, h(8), kTeeUp, h(9),
     kTeeLeft},
    {EquipmentCells::name(own_name<EquipmentGroup>, 10, "%-10s"), EquipmentCells::edge(),
     EquipmentCells::real(&EquipmentGroup::util_setup, 1, 7, "%7s "),
     EquipmentCells::real(&EquipmentGroup::util_run, 1, 8, "%8s "),
     EquipmentCells::real(&EquipmentGroup::util_labor_wait, 1, 8, "%8s "),
     EquipmentCells::real(&EquipmentGroup::util_down, 1, 8, "%8s "),
     EquipmentCells::real(&EquipmentGroup::util_total, 1, 8, "%8s  ")},
    kRounded};

// The three figures take 10 + 10 + 9 = 29 characters, the second width; the rule reaches it with
// three runs of 9 and two tees.
const TablePage<EquipmentGroup> kEquipmentWip{
    "\n\n\n     EQUIPMENT W-I-P REPORT \n\n\n", {10, 29}, {},
    {"%c EQUIPMENT%c   WORK IN PROCESS (PIECES)  %c\n",
     "%c   GROUP  %c    AT        IN             %c\n",
     "%c   NAME   %c  EQUIP      WAIT     TOTAL  %c\n"},
    HeadingUnit::none, 0,
    {kTeeRight, h(10), kCross, h(9), kTeeUp, h(9), kTeeUp, h(9), kTeeLeft},
    {EquipmentCells::name(own_name<EquipmentGroup>, 10, "%-10s"), EquipmentCells::edge(),
     EquipmentCells::real(&EquipmentGroup::wip_in_process, 1, 8, "%8s  "),
     EquipmentCells::real(&EquipmentGroup::wip_waiting, 1, 8, "%8s  "),
     EquipmentCells::real(&EquipmentGroup::wip_total, 1, 8, "%8s ")},
    kRounded};

// Blank cells fill the columns around the figures: 2 + 9 + 3 = 14 and 2 + 9 + 4 = 15. The empty
// braces after the heading unit mean that no rule pieces are given.
const TablePage<LaborGroup> kLaborSummary{
    "\n\n\n   LABOR SUMMARY REPORT \n\n\n", {10, 14, 15}, {},
    {"%c   LABOR  %c    TOTAL     %c  TOTAL AVG #  %c\n",
     "%c   GROUP  %c  UTILIZATION %c      OF       %c\n",
     "%c   NAME   %c      %%       %c   EQUIPMENT   %c\n"},
    HeadingUnit::none, 0, {},
    {LaborCells::name(own_name<LaborGroup>, 10, "%-10s"), LaborCells::edge(),
     LaborCells::blanks(2), LaborCells::real(&LaborGroup::util_total, 1, 9, "%9s"),
     LaborCells::blanks(3), LaborCells::edge(),
     LaborCells::blanks(2), LaborCells::real(&LaborGroup::equip_total, 1, 9, "%9s"),
     LaborCells::blanks(4)},
    kRounded};

// The figures take 10 + 10 + 12 + 15 = 47 characters, matched in the rule by four runs of 11 and
// three tees.
const TablePage<LaborGroup> kLaborUtilization{
    "\n\n\n          LABOR UTILIZATION REPORT \n\n\n", {10, 47}, {},
    {"%c          %c      %% OF CAPACITY REQUIRED                   %c\n",
     "%c   LABOR  %c                          DUE TO               %c\n",
     "%c   GROUP  %c    FOR         FOR       %% TIME               %c\n",
     "%c   NAME   %c   SETUP        RUN     UNAVAILABLE    TOTAL   %c\n"},
    HeadingUnit::none, 0,
    {kTeeRight, h(10), kCross, h(11), kTeeUp, h(11), kTeeUp, h(11), kTeeUp, h(11), kTeeLeft},
    {LaborCells::name(own_name<LaborGroup>, 10, "%-10s"), LaborCells::edge(),
     LaborCells::real(&LaborGroup::util_setup, 2, 8, "  %8s"),
     LaborCells::real(&LaborGroup::util_run, 2, 8, "  %8s"),
     LaborCells::real(&LaborGroup::pct_unavailable, 2, 8, "    %8s"),
     LaborCells::real(&LaborGroup::util_total, 2, 9, "    %9s  ")},
    kRounded};

// Column widths differ here: 10 + 12 + 16 = 38 for the cells, 11 + 1 + 11 + 1 + 14 = 38 for the
// rule.
const TablePage<LaborGroup> kLaborEquipmentDelays{
    "\n\n\n     LABOR EQUIPMENT DELAYS REPORT \n\n\n", {10, 38}, {},
    {"%c   LABOR  %c      AVERAGE # OF EQUIPMENT PIECES   %c\n",
     "%c   GROUP  %c  BEING       WAITING    TOTAL # IN   %c\n",
     "%c   NAME   %c ATTENDED    FOR LABOR   LABOR STATUS %c\n"},
    HeadingUnit::none, 0,
    {kTeeRight, h(10), kCross, h(11), kTeeUp, h(11), kTeeUp, h(14), kTeeLeft},
    {LaborCells::name(own_name<LaborGroup>, 10, "%-10s"), LaborCells::edge(),
     LaborCells::real(&LaborGroup::equip_attended, 1, 8, "  %8s"),
     LaborCells::real(&LaborGroup::equip_waiting, 2, 9, "   %9s"),
     LaborCells::real(&LaborGroup::equip_total, 2, 9, "   %9s    ")},
    kRounded};

// The heading has one inner edge but the rows have three, hence two sets of widths. They must span
// the same line: 23 + 1 + 11 + 1 + 12 = 48, where each 1 is an edge. The %-5s in the heading takes
// the time unit.
const TablePage<Part> kPartSummary{
    "\n\n\n                     PART SUMMARY REPORT \n\n\n", {19, 48}, {19, 23, 11, 12},
    {"%c          PART     %c   TOTAL      END USE      W-I-P      FLOW TIME %c\n",
     "%c          NAME     %c  PRODCTN     PRODCTN    IN PIECES    IN %-5s  %c\n"},
    HeadingUnit::flow_time, 4,
    {kTeeRight, h(19), kCross, h(11), kTeeUp, h(11), kCross, h(11), kCross, h(12), kTeeLeft},
    {PartCells::name(own_name<Part>, 19, "%-19s"), PartCells::edge(),
     PartCells::real(&Part::production, 1, 10, "%10s"),
     PartCells::real(&Part::end_use, 1, 8, "   %8s  "), PartCells::edge(),
     PartCells::real(&Part::wip_pieces, 1, 10, "%10s "), PartCells::edge(),
     PartCells::real(&Part::flow_time, 1, 9, " %9s  ")},
    kRounded};

// Five waits of 8 characters fill the 40 column and the total fills the 8 column; with the edge
// between them that is the 49 of the heading. A hex escape takes in all hex digits that follow it,
// so text straight after \xc4 must not begin with one; here a blank or another escape follows.
const TablePage<Part> kPartFlowTime{
    "\n\n\n   PART FLOW TIME REPORT \n\n\n", {12, 49}, {12, 40, 8},
    {"%c            %c \xc4\xc4\xc4\xc4\xc4\xc4\xc4 FLOW TIME SPENT WAITING \xc4 (%-5s) "
     "\xc4\xc4\xc4\xc4\xc4 %c\n",
     "%c    PART    %c  FOR     FOR    IN       IN      FOR     TOTAL  %c\n",
     "%c    NAME    %c EQUIP   LABOR   SETUP    RUN     LOT            %c\n"},
    HeadingUnit::flow_time, 5,
    {kTeeRight, h(12), kCross, h(40), kTeeDown, h(8), kTeeLeft},
    {PartCells::name(own_name<Part>, 12, "%-12s"), PartCells::edge(),
     PartCells::real(&Part::wait_equipment, 1, 7, "%7s "),
     PartCells::real(&Part::wait_labor, 1, 7, "%7s "),
     PartCells::real(&Part::setup_time, 1, 7, "%7s "),
     PartCells::real(&Part::run_time, 1, 7, "%7s "),
     PartCells::real(&Part::wait_for_lot, 1, 7, "%7s "), PartCells::edge(),
     PartCells::real(&Part::flow_time, 1, 7, "%7s ")},
    kRounded};

// The two figures use 10 and 12 characters of the 22 wide column, trailing blanks included.
const TablePage<Part> kPartWip{
    "\n\n\n          PART W-I-P REPORT \n\n\n", {19, 22}, {},
    {"%c                   %c  WORK IN PROCESS     %c\n",
     "%c   PART NAME       %c  PIECES     LOTS     %c\n"},
    HeadingUnit::none, 0, {},
    {PartCells::name(own_name<Part>, 19, "%-19s"), PartCells::edge(),
     PartCells::real(&Part::wip_pieces, 1, 9, "%9s "),
     PartCells::real(&Part::wip_lots, 2, 8, "%8s    ")},
    kRounded};

// The rows split the 54 characters of the heading into 29 + 1 + 12 + 1 + 11. The first of these
// holds three figures of 10, 10 and 9 characters.
const TablePage<Part> kPartProduction{
    "\n\n\n                PART PRODUCTION REPORT \n\n\n", {10, 54}, {10, 29, 12, 11},
    {"%c   PART   %c END USE  USED IN   SCRAP IN   TOTAL GOOD   SCRAP IN  %c\n",
     "%c   NAME   %c PRODCTN  ASSEMBLY  ASSEMBLY    PRODCTN      PRODCTN  %c\n"},
    HeadingUnit::none, 0,
    {kTeeRight, h(10), kCross, h(9), kTeeUp, h(9), kTeeUp, h(9), kCross, h(12), kCross, h(11),
     kTeeLeft},
    {PartCells::name(own_name<Part>, 10, "%-10s"), PartCells::edge(),
     PartCells::real(&Part::end_use, 1, 9, "%9s "),
     PartCells::real(&Part::used_in_assembly, 1, 9, "%9s "),
     PartCells::real(&Part::scrap_in_assembly, 1, 8, "%8s "), PartCells::edge(),
     PartCells::real(&Part::production, 1, 10, "%10s  "), PartCells::edge(),
     PartCells::real(&Part::scrap_in_production, 1, 9, "%9s  ")},
    kRounded};
// clang-format on

template <class R> const R* first_of(R* head) {
    // The node at the head of a model list is passed over, so a list with just that node prints no
    // rows. A null head gives null as well.
    return head ? head->next : nullptr;
}

// ---- Details of one group

const char* part_name(const OperationOfPart& o) {
    return o.part->name;
}
const char* operation_name(const OperationOfPart& o) {
    return o.row->name;
}
const char* row_equipment_name(const OperationOfPart& o) {
    return equipment_name_of(o.row);
}

// The five sums of a details report's total row, in the order of its columns.
struct DetailTotals {
    // A page may sum at most five columns, since print_detail_rows indexes this array by position
    // without a check.
    float sum[5] = {};
};
using TotalCells = Cells<DetailTotals>;
// The index is a template argument so that each column gets its own plain function, the form a
// cell can hold. It must be 0 to 4.
template <int I> float total(const DetailTotals& t) {
    return t.sum[I];
}
// Declared without a general body: just 0 and 1 are defined below, so using another number fails
// at link time.
template <int I> const char* literal(const DetailTotals&);
// 21 characters, the full width of the part and operation column in the equipment details.
template <> const char* literal<0>(const DetailTotals&) {
    return "------- TOTAL -------";
}
// 31 characters: it covers the first two columns of the labor details and the edge between them,
// 10 + 1 + 20.
template <> const char* literal<1>(const DetailTotals&) {
    return "----------- TOTAL -------------";
}

// A details report: its layouts, headings, rule, the row cells, the values that add up to the
// totals and the total row's cells.
struct DetailsPage {
    TablePage<OperationOfPart> page;
    // The value at position i is added to sum[i], so this order must match the total<i> used in
    // total_cells.
    std::vector<float (*)(const OperationOfPart&)> summed;
    std::vector<Cell<DetailTotals>> total_cells;
};

// Turns a member of OpAssignment into a plain function that serves both as a cell's value and as a
// summed value, so the two cannot read different fields when given the same argument. The row must
// not be null.
template <float OpAssignment::*F> float op(const OperationOfPart& o) {
    return o.row->*F;
}

// clang-format off
const DetailsPage kEquipmentUtilizationDetails{
    {"", {21, 47}, {21, 17, 17, 11},
     {"%c                     %c %% OF 1 EQUIP       %% OF 1 LABOR       # OF    %c\n",
      "%c   PART    OPERATION %c    USED IN           USED IN         SETUPS   %c\n",
      "%c   NAME      NAME    %c  SETUP    RUN     SETUP     RUN       DONE    %c\n"},
     HeadingUnit::none, 0,
     {kTeeRight, h(10), kTeeUp, h(10), kCross, h(8), kTeeUp, h(8), kCross, h(8), kTeeUp, h(8),
      kCross, h(11), kTeeLeft},
     {RowCells::name(part_name, 10, "%-10s "), RowCells::name(operation_name, 10, "%-10s"),
      RowCells::edge(),
      RowCells::real(op<&OpAssignment::equip_setup_pct>, 1, 7, "%7s "),
      RowCells::real(op<&OpAssignment::equip_run_pct>, 1, 7, "%7s  "), RowCells::edge(),
      RowCells::real(op<&OpAssignment::labor_setup_pct>, 1, 7, "%7s "),
      RowCells::real(op<&OpAssignment::labor_run_pct>, 1, 7, " %7s "), RowCells::edge(),
      RowCells::real(op<&OpAssignment::setups>, 1, 8, "%8s   ")},
     kRounded},
    {op<&OpAssignment::equip_setup_pct>, op<&OpAssignment::equip_run_pct>,
     op<&OpAssignment::labor_setup_pct>, op<&OpAssignment::labor_run_pct>,
     op<&OpAssignment::setups>},
    {TotalCells::name(literal<0>, 21, "%s"), TotalCells::edge(),
     TotalCells::real(total<0>, 1, 7, "%7s "), TotalCells::real(total<1>, 1, 7, "%7s  "),
     TotalCells::edge(),
     TotalCells::real(total<2>, 1, 7, "%7s  "), TotalCells::real(total<3>, 1, 7, "%7s "),
     TotalCells::edge(), TotalCells::real(total<4>, 1, 8, "%8s   ")},
};

// Only the pieces are added up. The time column of the total row is filled with 13 blanks to keep
// the right edge in place.
const DetailsPage kEquipmentWipDetails{
    {"", {21, 26}, {21, 12, 13},
     {"%c   PART    OPERATION %c   W-I-P        FLOW TIME %c\n",
      "%c   NAME      NAME    %c   PIECES       IN %-5s  %c\n"},
     HeadingUnit::operation_time, 4,
     {kTeeRight, h(10), kTeeUp, h(10), kCross, h(12), kCross, h(13), kTeeLeft},
     {RowCells::name(part_name, 10, "%-10s "), RowCells::name(operation_name, 10, "%-10s"),
      RowCells::edge(), RowCells::real(op<&OpAssignment::wip_pieces>, 2, 9, "%9s   "),
      RowCells::edge(), RowCells::real(op<&OpAssignment::flow_time>, 2, 8, "    %8s ")},
     kRounded},
    {op<&OpAssignment::wip_pieces>},
    {TotalCells::name(literal<0>, 21, "%s"), TotalCells::edge(),
     TotalCells::real(total<0>, 2, 9, "%9s   "), TotalCells::edge(), TotalCells::blanks(13)},
};

// The labor figures come before the equipment ones here, the reverse of the equipment utilization
// details. total<0> to total<4> follow this page's own summed list, so its columns and that list
// have to be reordered together.
const DetailsPage kLaborDetails{
    {"", {10, 20, 17, 17, 7}, {},
     {"%cEQUIPMENT %c PART     OPERATION %c%% OF 1 LABOR USED%c%% OF 1 EQUIP USED%c # OF  %c\n",
      "%c GROUP    %c NAME      NAME     %cin SETUP  IN RUN %cIN SETUP  IN RUN %cSETUPS %c\n"},
     HeadingUnit::none, 0, {},
     {RowCells::name(row_equipment_name, 10, "%-10s"), RowCells::edge(),
      RowCells::name(part_name, 10, "%-10s"), RowCells::name(operation_name, 10, "%-10s"),
      RowCells::edge(),
      RowCells::real(op<&OpAssignment::labor_setup_pct>, 1, 7, "%7s "),
      RowCells::real(op<&OpAssignment::labor_run_pct>, 1, 7, " %7s "), RowCells::edge(),
      RowCells::real(op<&OpAssignment::equip_setup_pct>, 1, 7, "%7s "),
      RowCells::real(op<&OpAssignment::equip_run_pct>, 1, 7, " %7s "), RowCells::edge(),
      RowCells::real(op<&OpAssignment::setups>, 1, 6, "%6s ")},
     kRounded},
    {op<&OpAssignment::labor_setup_pct>, op<&OpAssignment::labor_run_pct>,
     op<&OpAssignment::equip_setup_pct>, op<&OpAssignment::equip_run_pct>,
     op<&OpAssignment::setups>},
    {TotalCells::name(literal<1>, 31, "%s"),
     TotalCells::edge(),
     TotalCells::real(total<0>, 1, 7, "%7s "), TotalCells::real(total<1>, 1, 7, " %7s "),
     TotalCells::edge(),
     TotalCells::real(total<2>, 1, 7, "%7s "), TotalCells::real(total<3>, 1, 7, " %7s "),
     TotalCells::edge(), TotalCells::real(total<4>, 1, 6, "%6s ")},
};
// clang-format on

// The rows of one group and their total row; returns the body lines printed.
int print_detail_rows(const DetailsPage& d, const std::vector<const OperationOfPart*>& rows) {
    // Sums start at zero, so a group without operations still prints a total row, and the result
    // is then 1.
    DetailTotals totals;
    for (const OperationOfPart* o : rows) {
        print_table_row(d.page, *o);
        // Adds the stored values and not the printed texts, so a total can differ in its last
        // digit from the printed figures added by hand.
        for (std::size_t i = 0; i < d.summed.size(); ++i)
            totals.sum[i] += d.summed[i](*o);
    }
    print_cells_row(d.total_cells, totals, kRounded);
    return static_cast<int>(rows.size()) + 1;
}

// ---- Operation data pages of a part

struct OperationDataPage {
    const char* kind;
    TablePage<OperationOfPart> page;
    bool extra_rows_with_pieces; // page 1: pieces and time; page 2: the time alone
    // Decides first: when false, extra_rows_with_pieces is not looked at and no wait rows are
    // printed.
    bool extra_rows;
};

// An operation row has no labor name of its own here; it is taken from the row's equipment group.
const char* row_labor_name(const OperationOfPart& o) {
    return labor_name_of(o.row->equipment);
}
// Setup and run shares only, added when the row is printed; the row itself is not changed.
float equip_util(const OperationOfPart& o) {
    return o.row->equip_setup_pct + o.row->equip_run_pct;
}
float labor_util(const OperationOfPart& o) {
    return o.row->labor_setup_pct + o.row->labor_run_pct;
}

// clang-format off
const OperationDataPage kOperationDataPages[] = {
    {"UTILIZATION WIP and FLOWTIME",
     {"", {12, 19, 19, 23}, {},
      {"%c  OPERATION %c  EQUIP     LABOR    EQUIP     LABOR      W-I-P     FLOW TIME  %c\n",
       "%c   NAME     %c  GROUP     GROUP    UTIL %%    UTIL %%     PIECES    IN %-6s  %c\n"},
      HeadingUnit::operation_time, 5, {},
      {RowCells::name(operation_name, 12, "%-12s"), RowCells::edge(),
       RowCells::name(row_equipment_name, 9, "%-9s"), RowCells::name(row_labor_name, 9, "%-9s "),
       RowCells::edge(), RowCells::real(equip_util, 1, 8, "%8s"),
       RowCells::real(labor_util, 1, 8, " %8s  "), RowCells::edge(),
       RowCells::real(op<&OpAssignment::wip_pieces>, 1, 9, "%9s"),
       RowCells::real(op<&OpAssignment::flow_time>, 1, 9, "  %9s   ")},
      kRounded},
     true, true},
    {"FLOWTIME BREAKDOWN",
     {"", {12, 19, 42}, {},
      {"%c  OPERATION %c  EQUIP     LABOR     --- FLOW TIME SPENT IN EACH CATEGORY ---%c\n",
       "%c   NAME     %c  GROUP     GROUP             WAIT FOR  (%-6s)              %c\n",
       "%c            %c  NAME      NAME    EQUIPMENT   LABOR    SETUP     RUN    LOT %c\n"},
      HeadingUnit::operation_time, 5, {},
      {RowCells::name(operation_name, 12, "%-12s"), RowCells::edge(),
       RowCells::name(row_equipment_name, 9, "%-9s"), RowCells::name(row_labor_name, 9, "%-9s "),
       RowCells::edge(),
       RowCells::real(op<&OpAssignment::wait_equipment>, 2, 8, "%8s"),
       RowCells::real(op<&OpAssignment::wait_labor>, 2, 8, " %8s"),
       RowCells::real(op<&OpAssignment::setup_time>, 2, 8, " %8s"),
       RowCells::real(op<&OpAssignment::run_time>, 2, 7, " %7s"),
       RowCells::real(op<&OpAssignment::wait_for_lot>, 2, 7, " %7s")},
      kRounded},
     false, true},
    {"NUMBER OF VISITS AND LOTSIZE",
     {"", {12, 19, 16, 16, 9}, {},
      {"%c  OPERATION %c  EQUIP     LABOR      # OF TIMES THIS OPERATION IS    AVERAGE %c\n",
       "%c   NAME     %c  GROUP     GROUP      IS RUN PER     IS VISITED BY      LOT   %c\n",
       "%c            %c  NAME      NAME    100 GOOD PIECES    1 GOOD PIECE      SIZE  %c\n"},
      HeadingUnit::operation_time, 5, {},
      {RowCells::name(operation_name, 12, "%-12s"), RowCells::edge(),
       RowCells::name(row_equipment_name, 9, "%-9s"), RowCells::name(row_labor_name, 9, "%-9s "),
       RowCells::edge(), RowCells::real(op<&OpAssignment::runs_per_100>, 2, 10, "   %10s   "),
       RowCells::edge(), RowCells::real(op<&OpAssignment::visits_per_piece>, 2, 10, "   %10s   "),
       RowCells::edge(), RowCells::real(op<&OpAssignment::avg_lot_size>, 2, 8, "%8s ")},
      kRounded},
     false, false},
};
// clang-format on

// The part's time in a wait below its operation rows, in the operation time unit, and the pieces
// that wait in it.
struct PartWait {
    // 32 characters wide, to cover the operation column, the edge and the equipment and labor
    // column: 12 + 1 + 19. A label of another length would shift the edges to its right.
    const char* label;
    float time;
    float pieces;
};

std::vector<PartWait> part_waits(const Part& part) {
    std::vector<PartWait> waits;
    const float mtot1 = Model.general.MTOT1;
    auto add = [&](const char* label, float wait) {
        // The limit applies to the stored wait, before it is scaled by MTOT1.
        if (wait <= kShownAbove) return;
        // With a wait of 0.5 and MTOT1 of 60 the time is 30. The pieces are worked out from this
        // scaled time, so the two figures of a row belong together.
        const float time = wait * mtot1;
        waits.push_back({label, time, wait_pieces(part, time)});
    };
    add(" Gathering of Transfer Batches  ", part.gather_time);
    add(" Wait for Assembly              ", part.assembly_wait);
    return waits;
}

// The returned count must be added to the page's lines, because print_page_end is given the number
// of body lines.
int print_part_wait_rows(const OperationDataPage& p, const Part& part) {
    if (!p.extra_rows) return 0;
    const char v = frame_char(kFrameVertical);
    const std::vector<PartWait> waits = part_waits(part);
    for (const PartWait& w : waits) {
        // Both forms keep the page's widths: 19 blanks and 23 characters of figures on the first
        // page, or 34 + 1 + 7 = 42 on the second, where the time ends up under the last column.
        if (p.extra_rows_with_pieces)
            print_formatted("%c%s%c                   %c%9s  %9s   %c\n", v, w.label, v, v,
                            Rounded(w.pieces, 1, 9).text, Rounded(w.time, 1, 9).text, v);
        else
            print_formatted("%c%s%c%34s %7s%c\n", v, w.label, v, "", Rounded(w.time, 2, 7).text, v);
    }
    return static_cast<int>(waits.size());
}

std::string operation_data_title(const char* kind, const Part& part) {
    char title[200];
    // A longer title is cut to 199 characters. The text is returned as a std::string, so it
    // outlives the local array.
    std::snprintf(title, sizeof title, "\n\n\n       OPERATION DATA: %s REPORT FOR PART %s \n\n\n",
                  kind, part.name);
    return title;
}

} // namespace

const std::vector<OperationOfPart>& OperationIndex::rows_of(const EquipmentGroup* group) const {
    // Shared empty result for a group without operations, so callers can loop without a test.
    // Otherwise the reference points into the index, which must outlive its use.
    static const std::vector<OperationOfPart> none;
    const auto it = by_equipment.find(group);
    return it == by_equipment.end() ? none : it->second;
}

// One pass over the parts fills the rows of all groups. Within a group they keep the order of the
// part list and then of the part's operations, which is the order the details reports print. Rows
// without an equipment group are left out. Build it again after parts, operations or equipment
// links change.
OperationIndex index_operations_by_equipment() {
    OperationIndex index;
    for (const Part* p = first_of(Model.parts); p; p = p->next)
        for (const OpAssignment* row = p->ops; row; row = row->next)
            if (row->equipment) index.by_equipment[row->equipment].push_back({p, row});
    return index;
}

// The list reports below differ just in table and list; the row type of the table must match the
// list, which the compiler checks through the template.
void print_equipment_summary() {
    print_list_page(kEquipmentSummary, first_of(Model.equipment_groups));
}
void print_equipment_utilization() {
    print_list_page(kEquipmentUtilization, first_of(Model.equipment_groups));
}
void print_equipment_wip() {
    print_list_page(kEquipmentWip, first_of(Model.equipment_groups));
}
void print_labor_summary() {
    print_list_page(kLaborSummary, first_of(Model.labor_groups));
}
void print_labor_utilization() {
    print_list_page(kLaborUtilization, first_of(Model.labor_groups));
}
void print_labor_equipment_delays() {
    print_list_page(kLaborEquipmentDelays, first_of(Model.labor_groups));
}
void print_part_summary() {
    print_list_page(kPartSummary, first_of(Model.parts));
}
void print_part_flow_time() {
    print_list_page(kPartFlowTime, first_of(Model.parts));
}
void print_part_wip() {
    print_list_page(kPartWip, first_of(Model.parts));
}
void print_part_production() {
    print_list_page(kPartProduction, first_of(Model.parts));
}

// Builds an index for this one report. To print several groups, build it once and call the form
// below, which saves a walk over all parts for each group.
void print_equipment_details(const EquipmentGroup& group, const char* kind) {
    print_equipment_details(group, kind, index_operations_by_equipment());
}

void print_equipment_details(const EquipmentGroup& group, const char* kind,
                             const OperationIndex& index) {
    // Just the first letter decides, and it must be a capital U. Any other text, or null, selects
    // the work in process page, while the title shows the text as given.
    const bool utilization = kind && kind[0] == 'U';
    const DetailsPage& d = utilization ? kEquipmentUtilizationDetails : kEquipmentWipDetails;
    char title[200];
    std::snprintf(title, sizeof title,
                  "\n\n\n         %s DETAILS REPORT FOR EQUIPMENT %s\n\n   LABOR GROUP: %s \n\n\n",
                  kind ? kind : "", group.name, labor_name_of(&group));
    // The page's own title is empty because this one depends on the group.
    print_table_top(d.page, title);
    std::vector<const OperationOfPart*> rows;
    // Holds addresses of elements in the index, so the index must not change until the rows are
    // printed.
    for (const OperationOfPart& o : index.rows_of(&group))
        rows.push_back(&o);
    // The argument is evaluated first, so the rows and the total are printed before the page is
    // closed with their count.
    print_page_end(print_detail_rows(d, rows));
}

void print_labor_details_report(const LaborGroup& group) {
    print_labor_details_report(group, index_operations_by_equipment());
}

// The index is keyed by equipment, so the rows are collected by going through the equipment groups
// in list order and taking those that this labor group serves. The report is therefore ordered by
// equipment group, then by part.
void print_labor_details_report(const LaborGroup& group, const OperationIndex& index) {
    char title[120];
    std::snprintf(title, sizeof title, "\n\n\n      LABOR DETAILS REPORT FOR %s\n\n\n", group.name);
    print_table_top(kLaborDetails.page, title);
    std::vector<const OperationOfPart*> rows;
    for (const EquipmentGroup* e = first_of(Model.equipment_groups); e; e = e->next)
        if (compare_names(labor_name_of(e), group.name) == 0)
            for (const OperationOfPart& o : index.rows_of(e))
                rows.push_back(&o);
    print_page_end(print_detail_rows(kLaborDetails, rows));
}

// Prints one page for each entry of kOperationDataPages and walks the operations again for each. A
// part with four operations and an assembly wait but no gathering time ends its pages with 5, 5
// and 4 lines, as the last page has no wait rows.
void print_part_operation_data(const Part& part) {
    for (const OperationDataPage& p : kOperationDataPages) {
        print_table_top(p.page, operation_data_title(p.kind, part));
        int lines = 0;
        // Starts at the first real operation and not at part.ops, unlike the index, which takes in
        // the rows from the start of that list.
        for (const OpAssignment* row = first_real_operation(part); row; row = row->next, ++lines)
            print_table_row(p.page, OperationOfPart{&part, row});
        lines += print_part_wait_rows(p, part);
        print_page_end(lines);
    }
}

} // namespace zor
