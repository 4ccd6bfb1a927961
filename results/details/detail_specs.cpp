// The layouts of the detail views.
#include <vector>

#include "results/details/detail_layouts.h"
#include "results/reports/report_fields.h"
#include "results/reports/report_window.h"

namespace zor {

namespace {

using K = DetailPiece::Kind;

// The piece keeps the pointer and not a copy of the characters, so the text must live as long as
// the layouts do. String literals meet this, also when they arrive through the topic of a graph
// header.
DetailPiece text(int row, const char* t, int col = 0) {
    return {K::kText, row, col, t};
}
// By default the label starts where the piece before it ended, so such a piece depends on its
// place in the list. The first piece of a header has no predecessor and is given column 0.
DetailPiece named(int row, const char* label, NameOf name, int col = kAfterPrevious) {
    return {K::kName, row, col, label, name};
}
// The segment is a zero-based index into the segments of the graph that owns the header.
// Reordering those segments without the marks would put the wrong sign beside a caption.
DetailPiece mark(int row, int col, int segment) {
    return {K::kMark, row, col, "", NameOf::subject, segment};
}
// A rule starts at column 0, and its tees carry absolute columns. They have to agree with the
// vertical rules of the rows above and below, which are written separately in the captions and in
// the layout's column list.
DetailPiece rule(int row, std::vector<RuleTee> tees) {
    return {K::kRule, row, 0, "", NameOf::subject, 0, std::move(tees)};
}

// Header rows every view of a family shares.
std::vector<DetailPiece> rows(std::vector<DetailPiece> a, const std::vector<DetailPiece>& b) {
    // The first list is taken by value, so the shared constants passed in stay unchanged.
    // Appending at the end keeps both lists in order, which the pieces placed after their
    // predecessor rely on.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// These lists are built at program start in the order of their definitions, and kTables and
// kGraphs copy them. Each must stay above its users; moved below, it would be copied before it was
// built. Both names stand in row 1, the labor group right behind the equipment name, because row 0
// of these tables holds no piece.
const std::vector<DetailPiece> kEquipmentNames = {
    named(1, "   EQUIPMENT GROUP: ", NameOf::subject, 0),
    named(1, "   LABOR GROUP: ", NameOf::subject_labor)};

// Frame of the equipment comparisons: names in row 0, case headings in row 1, rules in rows 2 and
// 6, which leaves rows 3 to 5 to the captions of each report. The half block must fall in column
// 48 in every row. Where a unit stands before it, "%-5s" pads the unit: 22 columns up to and
// including the rule at 21, then 3 + 6 + 7 + 3 + 5 + 2 = 26, reach 48 whether the unit has three
// letters or four.
const std::vector<DetailPiece> kEquipmentCompareTop = {
    named(0, "   EQUIPMENT GROUP: ", NameOf::subject, 0),
    named(0, "   LABOR GROUP: ", NameOf::subject_labor),
    text(1, "                             WHAT-IF CASE       %c        BASE   CASE      "),
    rule(2, {{21, kTeeDown}, {48, kHalfBlock}}),
    rule(6, {{10, kTeeUp}, {21, kCross}, {48, kHalfBlock}})};

// Same row plan as the equipment comparisons, with the halves divided at column 54: 37 blanks, the
// 12 characters of the heading and 5 more blanks lead up to the half block. The closing rule has a
// cross at 10, 32 and 54, or the half block, because the lines below have rules in just those
// columns.
const std::vector<DetailPiece> kLaborCompareTop = {
    named(0, " LABOR GROUP: ", NameOf::subject, 0),
    text(1, "                                     WHAT-IF CASE     %c      BASE   CASE     "),
    rule(2, {{32, kTeeDown}, {54, kHalfBlock}}),
    rule(6, {{10, kCross}, {32, kCross}, {54, kHalfBlock}})};

// The part tables have no case headings, so everything sits one row higher than in the
// comparisons: captions in rows 2 to 4 and the closing rule in row 5, six header rows in all. The
// closing rule is missing here because its tees differ from table to table.
const std::vector<DetailPiece> kPartTableTop = {named(0, "   PART: ", NameOf::subject, 0),
                                                rule(1, {{32, kTeeDown}})};
// Builds the closing rule of a part table from the tees common to these tables and those of its
// value columns. It returns a list of one piece so that rows() can append it after the captions.
// For the utilization table the result has tees at 12, 32, 22, 42, 62 and 52.
std::vector<DetailPiece> part_table_rule(std::vector<RuleTee> more) {
    // The tees are not in column order, here or after the extra ones are added, so nothing may
    // assume a sorted list.
    std::vector<RuleTee> tees = {{12, kCross}, {32, kCross}, {22, kTeeUp}};
    tees.insert(tees.end(), more.begin(), more.end());
    return {rule(5, tees)};
}

// Differs from the labor comparisons in the name rule, which is at column 12 instead of 10 to make
// room for the operation name that comes first. The closing rule can be part of this shared list
// because each part comparison has its line rules at 12, 32 and 54.
const std::vector<DetailPiece> kPartCompareTop = {
    named(0, " PART: ", NameOf::subject, 0),
    text(1, "                                     WHAT-IF CASE     %c      BASE   CASE   "),
    rule(2, {{32, kTeeDown}, {54, kHalfBlock}}),
    rule(6, {{12, kCross}, {32, kCross}, {54, kHalfBlock}})};

// Serves the equipment tables, their comparisons and, through kEquipmentGraphNames, the graphs.
// The part name has columns 1 to 9 before the tee at 10, and the operation name must end before
// the rule at 21; moving either one shifts it in all three kinds of view.
const std::vector<NameColumn> kEquipmentLineNames = {{1, NameOf::part}, {12, NameOf::operation}};
// The lines of the labor table have rules at 10 and 31. The graphs use this list too, but with
// their second rule at 30, so the operation name has columns 21 to 29 there, one fewer than in the
// table.
const std::vector<NameColumn> kLaborTableNames = {
    {1, NameOf::equipment}, {11, NameOf::part}, {21, NameOf::operation}};
// The comparison has its second rule at 32, one column further right than the table, and the
// operation name moves from 21 to 22 with it. That one column is the reason for a separate list.
const std::vector<NameColumn> kLaborCompareNames = {
    {1, NameOf::equipment}, {11, NameOf::part}, {22, NameOf::operation}};
// The names stand behind the rules at 12 and before the one at 32; the tee at 22 in the closing
// rule marks the border between the equipment and labor names.
const std::vector<NameColumn> kPartTableNames = {
    {1, NameOf::operation}, {13, NameOf::equipment}, {23, NameOf::labor}};
// Equipment and labor start one column further right than in the part tables, although the rules
// stay at 12 and 32, to fit the captions of the comparisons.
const std::vector<NameColumn> kPartCompareNames = {
    {1, NameOf::operation}, {14, NameOf::equipment}, {24, NameOf::labor}};

// A what-if cell and its base-case copy.
std::vector<DetailCell> pair(DetailCell whatif, int base_col, int base_total_col = 0) {
    // Starting from a copy keeps field, decimals, width, total width and the at_least_one flag
    // equal on both sides. For example, the setup percentage {26, ..., 6, false, 25, 7} with base
    // columns 53 and 52 gives a what-if value at 26 with its total at 25, and a base value at 53
    // with its total at 52.
    DetailCell base = whatif;
    base.col = base_col;
    base.base = true;
    // The total column is replaced even when the caller leaves it out. The base copy is then not
    // summed, so a what-if cell that has a total needs the third argument as well.
    base.total_col = base_total_col;
    return {whatif, base};
}
// Joins the pairs of a comparison. The result runs pair by pair and not from left to right: for
// equipment utilization the columns come as 26, 53, 38, 65. Each cell therefore has to be placed
// by its own column, not by its position in the list.
std::vector<DetailCell> cells(std::vector<DetailCell> a, const std::vector<DetailCell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Twenty characters, as wide as the totals label below it, which keeps both clear of the line rule
// at column 21.
constexpr const char* kEquipmentTotalsRule = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                             "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
// With a blank at each end and 19 line characters this is 21 wide, exactly the columns 0 to 20
// that lie left of the rule at 21.
constexpr const char* kEquipmentCompareTotalsRule = " \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                                                    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 ";
// Shared by the equipment tables and comparisons. A longer label would run into the rule at column
// 21, where the value columns begin.
constexpr const char* kEquipmentTotals = "       TOTALS       ";
// Ten characters, the width left of the first line rule at column 10. It covers the equipment name
// only, unlike the equipment rules, which span both names.
constexpr const char* kLaborTotalsRule = " \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 ";
// Thirty characters, so the label spans all three name columns and still ends before the rule at
// 31 in the table or at 32 in the comparisons.
constexpr const char* kLaborTotals = "            TOTALS            ";

// In the layouts that follow, a summed value and its total end in the same column, which keeps the
// digits under each other: {23, ..., 6, false, 22, 7} covers 23 to 28 and its total 22 to 28. The
// wider total has room for one more digit. Flow times have no total column and stay unsummed.
// Extra cells are aligned the same way: in the flow time breakdown the extra time at 67 with width
// 7 ends at 73, like the total time at 68 with width 6.
constexpr int kWip = kOpWipPieces;

// clang-format off
const DetailTableSpec kTables[] = {
    // equipment details tables
    {DetailFamily::equipment, kReportEquipmentUtilizationSetups, false,
     "EQUIPMENT DETAILS UTILIZATION/SETUPS REPORT", 6, 7,
     rows(kEquipmentNames,
          {rule(2, {{21, kTeeDown}}),
           text(3, "                     \xB3 % OF 1 EQUIP       % OF 1 LABOR       # OF   "),
           text(4, "   PART    OPERATION \xB3    USED IN           USED IN         SETUPS   "),
           text(5, "   NAME      NAME    \xB3  SETUP    RUN     SETUP     RUN       DONE    "),
           rule(6, {{10, kTeeUp}, {21, kCross}, {30, kTeeUp}, {48, kTeeUp}, {39, kCross},
                    {57, kCross}})}),
     kEquipmentLineNames, {21, 39, 57}, false,
     {{23, kOpEquipSetupPct, 1, 6, false, 22, 7}, {32, kOpEquipRunPct, 1, 6, false, 31, 7},
      {41, kOpLaborSetupPct, 1, 6, false, 40, 7}, {50, kOpLaborRunPct, 1, 6, false, 49, 7},
      {60, kOpSetups, 0, 6, false, 59, 7}},
     kEquipmentTotalsRule, kEquipmentTotals},
    {DetailFamily::equipment, kReportEquipmentWipFlowTime, false,
     "EQUIPMENT DETAILS W-I-P/FLOW TIME REPORT", 6, 7,
     rows(kEquipmentNames,
          {rule(2, {{21, kTeeDown}}),
           text(3, "                     \xB3"),
           text(4, "   PART    OPERATION \xB3     W-I-P          FLOW TIME  "),
           text(5, "   NAME      NAME    \xB3     PIECES         IN %s"),
           rule(6, {{10, kTeeUp}, {21, kCross}, {37, kCross}})}),
     kEquipmentLineNames, {21, 37}, false,
     {{26, kWip, 1, 7, false, 25, 8}, {43, kOpFlowTime, 1, 7}},
     kEquipmentTotalsRule, kEquipmentTotals},
    // equipment details comparisons
    {DetailFamily::equipment, kReportEquipmentEquipmentUtilization, true,
     "EQUIPMENT DETAILS UTILZATION COMPARISON REPORT", 4, 7,
     rows(kEquipmentCompareTop,
          {text(3, "                     \xB3      % OF 1 EQUIP        %c       % OF 1 EQUIP      "),
           text(4, "   PART    OPERATION \xB3         USED IN          %c         USED IN         "),
           text(5, "   NAME      NAME    \xB3    SETUP        RUN      %c    SETUP        RUN     ")}),
     kEquipmentLineNames, {21, 48}, true,
     cells(pair({26, kOpEquipSetupPct, 1, 6, false, 25, 7}, 53, 52),
           pair({38, kOpEquipRunPct, 1, 6, false, 37, 7}, 65, 64)),
     kEquipmentCompareTotalsRule, kEquipmentTotals},
    {DetailFamily::equipment, kReportEquipmentLaborUtilization, true,
     "EQUIPMENT DETAILS LABOR UTILIZATION COMPARISON REPORT", 4, 7,
     rows(kEquipmentCompareTop,
          {text(3, "                     \xB3      % OF 1 LABOR        %c       % OF 1 LABOR      "),
           text(4, "   PART    OPERATION \xB3         USED IN          %c         USED IN         "),
           text(5, "   NAME      NAME    \xB3    SETUP        RUN      %c    SETUP        RUN     ")}),
     kEquipmentLineNames, {21, 48}, true,
     cells(pair({26, kOpLaborSetupPct, 1, 6, false, 25, 7}, 53, 52),
           pair({38, kOpLaborRunPct, 1, 6, false, 37, 7}, 65, 64)),
     kEquipmentCompareTotalsRule, kEquipmentTotals},
    {DetailFamily::equipment, kReportEquipmentSetups, true,
     "EQUIPMENT DETAILS # OF SETUPS COMPARISON REPORT", 4, 7,
     rows(kEquipmentCompareTop,
          {text(3, "                     \xB3          # OF            %c          # OF           "),
           text(4, "   PART    OPERATION \xB3         SETUPS           %c         SETUPS          "),
           text(5, "   NAME      NAME    \xB3          DONE            %c          DONE           ")}),
     kEquipmentLineNames, {21, 48}, true,
     pair({30, kOpSetups, 0, 6, false, 30, 6}, 57, 57),
     kEquipmentCompareTotalsRule, kEquipmentTotals},
    {DetailFamily::equipment, kReportEquipmentWipFlowTime, true,
     "EQUIPMENT DETAILS W-I-P/FLOWTIME COMPARISON REPORT", 4, 7,
     rows(kEquipmentCompareTop,
          {text(3, "                     \xB3                          %c"),
           text(4, "   PART    OPERATION \xB3   W-I-P        FLOW TIME %c   W-I-P        FLOW TIME"),
           text(5, "   NAME      NAME    \xB3   PIECES       IN %-5s  %c   PIECES       IN %-5s ")}),
     kEquipmentLineNames, {21, 48}, true,
     cells(pair({24, kWip, 1, 7, false, 23, 8}, 51, 50), pair({38, kOpFlowTime, 1, 6}, 65)),
     kEquipmentCompareTotalsRule, kEquipmentTotals},
    // labor details table
    {DetailFamily::labor, kReportLaborDetails, false, "LABOR DETAILS REPORT", 0, 5,
     {named(0, "    LABOR GROUP: ", NameOf::subject, 0),
      rule(1, {{10, kTeeDown}, {31, kTeeDown}, {49, kTeeDown}, {67, kTeeDown}}),
      text(2, "EQUIPMENT \xB3 PART     OPERATION \xB3% OF 1 LABOR USED\xB3% OF 1 EQUIP USED\xB3 # OF  "),
      text(3, " GROUP    \xB3 NAME      NAME     \xB3IN SETUP  IN RUN \xB3IN SETUP  IN RUN \xB3SETUPS "),
      rule(4, {{10, kCross}, {31, kCross}, {49, kCross}, {67, kCross}, {20, kTeeUp}, {40, kTeeUp},
               {58, kTeeUp}})},
     kLaborTableNames, {10, 31, 49, 67}, false,
     {{33, kOpLaborSetupPct, 1, 6, false, 32, 7}, {42, kOpLaborRunPct, 1, 6, false, 41, 7},
      {51, kOpEquipSetupPct, 1, 6, false, 50, 7}, {60, kOpEquipRunPct, 1, 6, false, 59, 7},
      {68, kOpSetups, 0, 5, false, 68, 5}},
     kLaborTotalsRule, kLaborTotals},
    // labor details comparisons
    {DetailFamily::labor, kReportLaborLaborUtilization, true,
     "LABOR DETAILS LABOR UTILIZATION COMPARISON REPORT", 0, 7,
     rows(kLaborCompareTop,
          {text(3, " EQUIPMENT                      \xB3    % OF 1 LABOR     %c    % OF 1 LABOR     "),
           text(4, "   GROUP    PART      OPERATION \xB3       USED IN       %c       USED IN       "),
           text(5, "   NAME     NAME       NAME     \xB3  SET-UP      RUN    %c  SET-UP      RUN    ")}),
     kLaborCompareNames, {10, 32, 54}, true,
     cells(pair({35, kOpLaborSetupPct, 1, 6, false, 35, 6}, 57, 57),
           pair({46, kOpLaborRunPct, 1, 6, false, 46, 6}, 68, 68)),
     kLaborTotalsRule, kLaborTotals},
    {DetailFamily::labor, kReportLaborEquipmentUtilization, true,
     "LABOR DETAILS EQUIPMENT UTILIZATION COMPARISON REPORT", 0, 7,
     rows(kLaborCompareTop,
          {text(3, " EQUIPMENT                      \xB3  % OF 1 EQUIPMENT   %c  % OF 1 EQUIPMENT   "),
           text(4, "   GROUP    PART      OPERATION \xB3       USED IN       %c       USED IN       "),
           text(5, "   NAME     NAME       NAME     \xB3  SET-UP      RUN    %c  SET-UP      RUN    ")}),
     kLaborCompareNames, {10, 32, 54}, true,
     cells(pair({35, kOpEquipSetupPct, 1, 6, false, 35, 6}, 57, 57),
           pair({46, kOpEquipRunPct, 1, 6, false, 46, 6}, 68, 68)),
     kLaborTotalsRule, kLaborTotals},
    {DetailFamily::labor, kReportLaborSetups, true,
     "LABOR DETAILS # OF SETUPS COMPARISON REPORT", 0, 7,
     rows(kLaborCompareTop,
          {text(3, " EQUIPMENT                      \xB3                     %c                     "),
           text(4, "   GROUP    PART      OPERATION \xB3        # OF         %c        # OF         "),
           text(5, "   NAME     NAME       NAME     \xB3     SETUPS DONE     %c     SETUPS DONE     ")}),
     kLaborCompareNames, {10, 32, 54}, true,
     pair({40, kOpSetups, 0, 6, false, 40, 6}, 62, 62),
     kLaborTotalsRule, kLaborTotals},
    // part details tables
    {DetailFamily::part, kReportPartUtilization, false, "PART DETAILS UTILIZATION REPORT", 6, 6,
     rows(rows(kPartTableTop,
          {text(2, "              EQUIP     LABOR   \xB3 % of 1 EQUIP        % of 1 LABORER    "),
           text(3, "  OPERATION   GROUP     GROUP   \xB3     USED IN             USED IN       "),
           text(4, "   NAME       NAME      NAME    \xB3  SETUP      RUN      SETUP      RUN   ")}),
          part_table_rule({{42, kTeeUp}, {62, kTeeUp}, {52, kCross}})),
     kPartTableNames, {12, 32, 52}, false,
     {{34, kOpEquipSetupPct, 1, 7}, {44, kOpEquipRunPct, 1, 7}, {54, kOpLaborSetupPct, 1, 7},
      {64, kOpLaborRunPct, 1, 7}}},
    {DetailFamily::part, kReportPartWipFlowTime, false, "PART DETAILS W-I-P/FLOWTIME REPORT", 6, 6,
     rows(rows(kPartTableTop,
          {text(2, "              EQUIP     LABOR   \xB3"),
           text(3, "  OPERATION   GROUP     GROUP   \xB3  W-I-P      FLOW TIME "),
           text(4, "   NAME       NAME      NAME    \xB3  PIECES     IN %s")}),
          part_table_rule({{43, kTeeUp}})),
     kPartTableNames, {12, 32}, false,
     {{34, kWip, 1, 8}, {45, kOpFlowTime, 1, 8}},
     nullptr, nullptr, "Gathering of Transfer Batches ", "Wait For Assembly (in Pieces) ",
     {{34, true, 1, 8}, {45, false, 1, 8}}, {32}},
    {DetailFamily::part, kReportPartFlowTimeBreakdown, false,
     "PART DETAILS FLOW TIME DETAILS REPORT", 6, 6,
     rows(rows(kPartTableTop,
          {text(2, "              EQUIP     LABOR   \xB3 \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
                   "FLOW TIME\xC4\xC4\xC4(%s)\xC4\xC4\xC4\xC4"),
           text(3, "  OPERATION   GROUP     GROUP   \xB3 WAIT   WAIT   IN     IN    WAIT   TOTAL "),
           text(4, "   NAME       NAME      NAME    \xB3 EQUIP  LABOR  SETUP  RUN  FOR LOT       ")}),
          part_table_rule({{66, kTeeDown}})),
     kPartTableNames, {12, 32, 66}, false,
     {{34, kOpWaitEquipment, 1, 5}, {41, kOpWaitLabor, 1, 5}, {48, kOpSetupTime, 1, 5},
      {55, kOpRunTime, 1, 5}, {61, kOpWaitForLot, 1, 5}, {68, kOpFlowTime, 1, 6}},
     nullptr, nullptr, "Gathering of Transfer Batches ", "Wait For Assembly",
     {{67, false, 2, 7}}, {32, 66}},
    {DetailFamily::part, kReportPartFrequencyLotSize, false, "PART DETAILS FREQUENCY REPORT", 6, 6,
     rows(rows(kPartTableTop,
          {text(2, "              EQUIP     LABOR   \xB3  # OF TIMES THIS OPERATION IS     AVERAGE "),
           text(3, "  OPERATION   GROUP     GROUP   \xB3    RUN PER         VISITED BY       LOT   "),
           text(4, "   NAME        NAME      NAME   \xB3""100 GOOD PIECES    1 GOOD PIECE      SIZE  ")}),
          part_table_rule({{49, kCross}, {66, kCross}})),
     kPartTableNames, {12, 32, 49, 66}, false,
     {{38, kOpRunsPer100, 1, 6}, {55, kOpVisitsPerPiece, 2, 6},
      {69, kOpAvgLotSize, 2, 5, false, 0, 0, true}}},
    // part details comparisons
    {DetailFamily::part, kReportPartEquipmentUtilization, true,
     "PART DETAILS EQUIPMENT UTILIZATION COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3  % of 1  EQUIPMENT  %c  % OF 1 EQUIPMENT    "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3       USED FOR      %c       USED  FOR      "),
           text(5, "   NAME         NAME      NAME  \xB3    SETUP       RUN  %c     SETUP      RUN   ")}),
     kPartCompareNames, {12, 32, 54}, true,
     cells(pair({36, kOpEquipSetupPct, 1, 7}, 58), pair({46, kOpEquipRunPct, 1, 7}, 68))},
    {DetailFamily::part, kReportPartLaborUtilization, true,
     "PART DETAILS LABOR UTILIZATION COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3    % of 1 LABORER   %c    % OF 1 LABORER    "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3       USED FOR      %c       USED  FOR      "),
           text(5, "   NAME         NAME      NAME  \xB3    SETUP       RUN  %c     SETUP      RUN   ")}),
     kPartCompareNames, {12, 32, 54}, true,
     cells(pair({36, kOpLaborSetupPct, 1, 7}, 58), pair({46, kOpLaborRunPct, 1, 7}, 68))},
    {DetailFamily::part, kReportPartWipFlowTime, true,
     "PART DETAILS W-I-P/FLOW TIME COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3                     %c                      "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3   W-I-P    FLOW TIME%c   W-I-P    FLOW TIME "),
           text(5, "   NAME         NAME      NAME  \xB3   PIECES   IN %-5s %c   PIECES    IN %-5s   ")}),
     kPartCompareNames, {12, 32, 54}, true,
     cells(pair({35, kWip, 1, 8}, 56), pair({45, kOpFlowTime, 1, 8}, 66)),
     nullptr, nullptr, "Gathering of Transfer Batches  ", "QUEUE FOR ASSEMBLY (in Pieces) ",
     {{35, true, 1, 8}, {45, false, 1, 8}, {56, true, 1, 8, true}, {66, false, 1, 8, true}},
     {32, 54}},
    {DetailFamily::part, kReportPartFlowTimeBreakdown, true,
     "PART DETAILS FLOW TIME COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3                     %c               "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3      FLOW TIME      %c    FLOW TIME  "),
           text(5, "   NAME         NAME      NAME  \xB3      IN %-5s       %c    IN %-5s   ")}),
     kPartCompareNames, {12, 32, 54}, true,
     pair({39, kOpFlowTime, 1, 8}, 58),
     nullptr, nullptr, "Gathering of Transfer Batches  ", "Wait For Assembly              ",
     {{39, false, 1, 8}, {58, false, 1, 8, true}}, {32, 54}},
    {DetailFamily::part, kReportPartFrequencyGraph1, true,
     "PART DETAILS OPERATION FREQUENCY COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3   # OF TIMES THIS   %c   # OF TIMES THIS   "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3   OPERATION IS RUN  %c   OPERATION IS RUN  "),
           text(5, "   NAME         NAME      NAME  \xB3  PER 100 GOOD PIECES%c  PER 100 GOOD PIECES")}),
     kPartCompareNames, {12, 32, 54}, true, pair({41, kOpRunsPer100, 1, 6}, 62)},
    {DetailFamily::part, kReportPartFrequencyGraph2, true,
     "PART DETAILS OPERATION FREQUENCY COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3   # OF TIMES THIS   %c   # OF TIMES THIS   "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3 OPERATION IS VISITED%c OPERATION IS VISITED"),
           text(5, "   NAME         NAME      NAME  \xB3    BY 1 GOOD PIECE  %c    BY 1 GOOD PIECE  ")}),
     kPartCompareNames, {12, 32, 54}, true, pair({41, kOpVisitsPerPiece, 2, 6}, 62)},
    {DetailFamily::part, kReportPartFrequencyGraph3, true,
     "PART DETAILS LOT SIZE COMPARISON REPORT", 4, 7,
     rows(kPartCompareTop,
          {text(3, "               EQUIP     LABOR  \xB3                     %c                     "),
           text(4, "  OPERATION    GROUP     GROUP  \xB3        AVERAGE      %c        AVERAGE      "),
           text(5, "   NAME         NAME      NAME  \xB3       LOT SIZE      %c       LOT SIZE      ")}),
     kPartCompareNames, {12, 32, 54}, true,
     pair({41, kOpAvgLotSize, 2, 8, false, 0, 0, true}, 62)},
};


// Builds the five header rows of an equipment graph. Its rules belong to rows 1 and 4, and the
// cross at 21 continues the line rule of these graphs, whose bars start right behind it at 22. A
// legend needs a graph with two segments, setup first and run second, since the captions and mark
// numbers are fixed.
std::vector<DetailPiece> equipment_graph_header(const char* topic, bool legend) {
    std::vector<DetailPiece> h = {named(0, "EQUIPMENT NAME  ", NameOf::subject, 0),
                                  rule(1, {{21, kTeeDown}}),
                                  rule(4, {{10, kTeeUp}, {21, kCross}})};
    // The topic shares row 0 with the name. The label takes 16 characters, so a name has 19
    // columns before the topic begins at 35. Without a topic no piece is added, as a null label
    // must not get into the list.
    if (topic) h.push_back(text(0, topic, 35));
    if (legend) {
        h.push_back(text(2, "    PART   OPERATION \xB3 "));
        // The marks have fixed columns that put them above their captions in row 3: SET-UP covers
        // 31 to 36 and RUN covers 48 to 50.
        h.push_back(mark(2, 33, 0));
        h.push_back(mark(2, 48, 1));
        h.push_back(text(3, "    NAME     NAME    \xB3         SET-UP           RUN            "));
    } else {
        // One segment needs no explanation, so only the name captions are written and the space
        // above the bars stays blank.
        h.push_back(text(2, "    PART   OPERATION \xB3"));
        h.push_back(text(3, "    NAME     NAME    \xB3"));
    }
    return h;
}

// Labor graph lines have three names, so the bars start at 31, behind rules at 10 and 30. Both
// rules pass through the closing line as crosses, while the tee at 20 only parts the part name
// from the operation name and has no rule in the lines.
std::vector<DetailPiece> labor_graph_header(const char* topic, bool legend) {
    std::vector<DetailPiece> h = {named(0, "LABOR GROUP NAME  ", NameOf::subject, 0),
                                  rule(1, {{30, kTeeDown}}),
                                  rule(4, {{10, kCross}, {30, kCross}, {20, kTeeUp}})};
    // The label is 18 characters long here, which leaves 17 columns for the group name before the
    // topic.
    if (topic) h.push_back(text(0, topic, 35));
    if (legend) {
        h.push_back(text(2, "EQUIPMENT    PART    OPERATION\xB3 "));
        // Ten columns to the right of the marks in the equipment graphs, because the captions move
        // along with the wider name area: SET-UP covers 40 to 45 and RUN covers 56 to 58.
        h.push_back(mark(2, 43, 0));
        h.push_back(mark(2, 58, 1));
        h.push_back(text(3, "  NAME       NAME      NAME   \xB3         SET-UP          RUN           "));
    } else {
        // Used by the setups graph, whose single segment needs no legend.
        h.push_back(text(2, "EQUIPMENT    PART    OPERATION\xB3"));
        h.push_back(text(3, "  NAME       NAME      NAME   \xB3"));
    }
    return h;
}

// Takes rows 2 and 3 from the caller instead of a legend flag, because part graphs have three
// forms of them: two marks, no marks, or the five marks of the flow time graph. Name, rules and
// topic are the same for each form.
std::vector<DetailPiece> part_graph_header(const char* topic, std::vector<DetailPiece> rows23) {
    std::vector<DetailPiece> h = {named(0, "PART NAME  ", NameOf::subject, 0),
                                  rule(1, {{10, kTeeDown}, {30, kTeeDown}}),
                                  rule(4, {{10, kCross}, {30, kCross}, {20, kTeeUp}})};
    // Starts five columns further right than in the other graphs. With a label of 11 characters,
    // 29 columns remain for the part name.
    if (topic) h.push_back(text(0, topic, 40));
    // These pieces come last and in the caller's order. The flow time legend is chained, each mark
    // and caption following the one before it, so its first piece in a row needs a column of its
    // own; otherwise it would continue from the topic or the closing rule.
    h.insert(h.end(), rows23.begin(), rows23.end());
    return h;
}

// Rows 2 and 3 of both part utilization graphs. The marks refer to segments 0 and 1, so each graph
// that uses these rows must list setup before run.
const std::vector<DetailPiece> kPartUtilizationRows = {
    text(2, "OPERATION \xB3  EQUIP     LABOR  \xB3 "), mark(2, 43, 0), mark(2, 58, 1),
    text(3, " NAME     \xB3  GROUP     GROUP  \xB3          SET-UP          RUN          ")};

// A copy of the table's list, which must already be built at this point, so the definition has to
// stay below kEquipmentLineNames.
const std::vector<NameColumn> kEquipmentGraphNames = kEquipmentLineNames;
const std::vector<NameColumn> kLaborGraphNames = kLaborTableNames;
// The graphs have their first rule at 10 where the tables have it at 12, so equipment and labor
// move two columns to the left, from 13 and 23 to 11 and 21. The second rule moves from 32 to 30
// in the same way.
const std::vector<NameColumn> kPartGraphNames = {
    {1, NameOf::operation}, {11, NameOf::equipment}, {21, NameOf::labor}};

// One entry serves the plain graph and the comparison, which is why it has two titles. The value
// fields set the scale and the segments are what is drawn: a line with 30 setup and 20 run counts
// as 50, and the scale still reaches 100. The part flow time graph scales by the total flow time
// but draws its five components. Equipment W-I-P and flow time share one report type, so their
// graphs need numbers of their own. Part utilization swaps the two fill characters; the legend
// follows because it goes by segment index.
const DetailGraphSpec kGraphs[] = {
    {DetailFamily::equipment, kReportEquipmentEquipmentUtilization,
     "EQUIPMENT DETAILS EQUIPMENT UTILIZATION GRAPH",
     "EQUIPMENT DETAILS EQUIPMENT UTILIZATION COMPARISON GRAPH",
     equipment_graph_header(" % OF 1 EQUIPMENT USED ", true), kEquipmentGraphNames, {21}, {21}, 22,
     {kOpEquipSetupPct, kOpEquipRunPct},
     {{kOpEquipSetupPct, kGraphFullBlock, 17, 25}, {kOpEquipRunPct, kGraphMediumShade, 34, 42}}, 39, true,
     GraphUnit::percent, 1},
    {DetailFamily::equipment, kReportEquipmentLaborUtilization,
     "EQUIPMENT DETAILS LABOR UTILIZATION GRAPH",
     "EQUIPMENT DETAILS LABOR UTILIZATION COMPARISON GRAPH",
     equipment_graph_header(" % OF 1 LABORER USED ", true), kEquipmentGraphNames, {21}, {21}, 22,
     {kOpLaborSetupPct, kOpLaborRunPct},
     {{kOpLaborSetupPct, kGraphFullBlock, 17, 25}, {kOpLaborRunPct, kGraphMediumShade, 34, 42}}, 39, true,
     GraphUnit::percent, 1},
    {DetailFamily::equipment, kReportEquipmentSetups, "EQUIPMENT DETAILS # of SETUPS DONE GRAPH",
     "EQUIPMENT DETAILS # of SETUPS DONE COMPARISON GRAPH",
     equipment_graph_header(nullptr, false), kEquipmentGraphNames, {21}, {21}, 22,
     {kOpSetups}, {{kOpSetups, kGraphFullBlock, 17, 25}}, 40, false, GraphUnit::none, 1},
    {DetailFamily::equipment, kEquipmentWipGraph, "EQUIPMENT DETAILS W-I-P GRAPH",
     "EQUIPMENT DETAILS W-I-P COMPARISON GRAPH",
     equipment_graph_header(nullptr, false), kEquipmentGraphNames, {21}, {21}, 22,
     {kWip}, {{kWip, kGraphFullBlock, 17, 25}}, 40, false, GraphUnit::pieces, 1},
    {DetailFamily::equipment, kEquipmentFlowTimeGraph, "EQUIPMENT DETAILS FLOWTIME GRAPH",
     "EQUIPMENT DETAILS FLOWTIME COMPARISON GRAPH",
     equipment_graph_header(nullptr, false), kEquipmentGraphNames, {21}, {21}, 22,
     {kOpFlowTime}, {{kOpFlowTime, kGraphFullBlock, 17, 25}}, 40, false, GraphUnit::operation_time, 1},
    {DetailFamily::labor, kReportLaborLaborUtilization, "LABOR DETAILS LABOR UTILIZATION GRAPH",
     "LABOR DETAILS LABOR UTILIZATION COMPARISON GRAPH",
     labor_graph_header(" % OF 1 LABORER USED ", true), kLaborGraphNames, {10, 30}, {10, 30}, 31,
     {kOpLaborSetupPct, kOpLaborRunPct},
     {{kOpLaborSetupPct, kGraphFullBlock, 17, 25}, {kOpLaborRunPct, kGraphMediumShade, 34, 42}}, 39, true,
     GraphUnit::percent, 0},
    {DetailFamily::labor, kReportLaborEquipmentUtilization,
     "LABOR DETAILS EQUIPMENT UTILIZATION GRAPH",
     "LABOR DETAILS EQUIPMENT UTILIZATION COMPARISON GRAPH",
     labor_graph_header(" % OF 1 EQUIPMENT USED ", true), kLaborGraphNames, {10, 30}, {10, 30}, 31,
     {kOpEquipSetupPct, kOpEquipRunPct},
     {{kOpEquipSetupPct, kGraphFullBlock, 17, 25}, {kOpEquipRunPct, kGraphMediumShade, 34, 42}}, 39, true,
     GraphUnit::percent, 0},
    {DetailFamily::labor, kReportLaborSetups, "LABOR DETAILS # OF SETUPS DONE GRAPH",
     "LABOR DETAILS # OF SETUPS DONE COMPARISON GRAPH",
     labor_graph_header(nullptr, false), kLaborGraphNames, {10, 30}, {10, 30}, 31,
     {kOpSetups}, {{kOpSetups, kGraphFullBlock, 17, 25}}, 40, false, GraphUnit::none, 0},
    {DetailFamily::part, kReportPartEquipmentUtilization, "PART DETAILS EQUIPMENT UTILIZATION GRAPH",
     "PART DETAILS EQUIPMENT UTILIZATION COMPARISON GRAPH",
     part_graph_header(" % of 1 EQUIPMENT USED ", kPartUtilizationRows), kPartGraphNames,
     {10, 30}, {30}, 31, {kOpEquipSetupPct, kOpEquipRunPct},
     {{kOpEquipSetupPct, kGraphMediumShade, 68, 76}, {kOpEquipRunPct, kGraphFullBlock, 126, 102}}, 39, true,
     GraphUnit::percent, 2},
    {DetailFamily::part, kReportPartLaborUtilization, "PART DETAILS LABOR UTILIZATION GRAPH",
     "PART DETAILS LABOR UTILIZATION COMPARISON GRAPH",
     part_graph_header(" % of 1 LABORER USED ", kPartUtilizationRows), kPartGraphNames,
     {10, 30}, {30}, 31, {kOpLaborSetupPct, kOpLaborRunPct},
     {{kOpLaborSetupPct, kGraphMediumShade, 68, 76}, {kOpLaborRunPct, kGraphFullBlock, 126, 102}}, 39, true,
     GraphUnit::percent, 2},
    {DetailFamily::part, kReportPartWipFlowTime, "PART DETAILS W-I-P GRAPH",
     "PART DETAILS W-I-P COMPARSION GRAPH",
     part_graph_header(nullptr, {text(2, "OPERATION \xB3  EQUIP     LABOR  \xB3"),
                                 text(3, "  NAME    \xB3  GROUP     GROUP  \xB3")}),
     kPartGraphNames, {10, 30}, {30}, 31, {kWip}, {{kWip, kGraphFullBlock, 51, 59}}, 40, false,
     GraphUnit::pieces, 2, GraphExtras::pieces},
    {DetailFamily::part, kReportPartFlowTimeBreakdown, "PART DETAILS FLOWTIME GRAPH",
     "PART DETAILS FLOWTIME COMPARSION GRAPH",
     part_graph_header(nullptr,
                       {text(2, "OPERATION \xB3  EQUIP     LABOR  \xB3        TIME SPENT WAITING FOR "),
                        text(3, "  NAME    \xB3  GROUP     GROUP  \xB3 "), mark(3, kAfterPrevious, 0),
                        text(3, "-EQUIPMENT ", kAfterPrevious), mark(3, kAfterPrevious, 1),
                        text(3, "-LABOR ", kAfterPrevious), mark(3, kAfterPrevious, 2),
                        text(3, "-SETUP ", kAfterPrevious), mark(3, kAfterPrevious, 3),
                        text(3, "-RUN ", kAfterPrevious), mark(3, kAfterPrevious, 4),
                        text(3, "-LOT", kAfterPrevious)}),
     kPartGraphNames, {10, 30}, {30}, 31, {kOpFlowTime},
     {{kOpWaitEquipment, kGraphMediumShade, 68, 76}, {kOpWaitLabor, kGraphFullBlock, 126, 102},
      {kOpSetupTime, kGraphLightShade, 17, 25}, {kOpRunTime, kGraphDarkShade, 34, 42},
      {kOpWaitForLot, kGraphInverseBullet, 51, 59}},
     40, false, GraphUnit::operation_time, 2, GraphExtras::time},
};
// clang-format on

} // namespace

// All three keys are needed, since one report type can have both a table and a comparison, as the
// part W-I-P and flow time report does. The first match wins, so a second entry with equal keys
// would never be found. The result points into the static table and is not to be freed; callers
// have to handle nullptr for a combination without a layout.
const DetailTableSpec* detail_table_spec(DetailFamily family, int type, bool compared) {
    // The loop variable has to be a reference: the address of a copy would be invalid once the
    // function returned.
    for (const DetailTableSpec& t : kTables)
        if (t.family == family && t.type == type && t.compared == compared) return &t;
    return nullptr;
}

// There is no key for the comparison, because the same layout is used with and without the base
// case. The type alone is not enough either, as the entries are told apart by family as well. As
// with the tables, the pointer stays valid for the rest of the program, and nullptr means that the
// view has no graph.
const DetailGraphSpec* detail_graph_spec(DetailFamily family, int type) {
    // By reference for the same reason as above, and also to avoid copying the vectors of each
    // layout during the search.
    for (const DetailGraphSpec& g : kGraphs)
        if (g.family == family && g.type == type) return &g;
    return nullptr;
}

} // namespace zor
