/*
 * Prints the graphs on paper as lines of text, in two families: one bar per part or group of the
 * whole model, and one bar per operation for a single part, equipment group or labor group. Both
 * work from constant tables of headings, segments, widths and units and follow the same path: find
 * the largest value, turn it into a scale, print the page top, print two lines per bar, then end
 * the page with the axis and the number of body lines. The detail graphs pass their title through
 * the shared message buffer, filled just before it is read.
 */
#include "results/print/graph_pages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "results/graphs/bar_scale.h"
#include "results/print/page_cells.h"
#include "results/print/page_frame.h"
#include "shell/base/message_text.h"

namespace zor {

namespace {

// A bar segment: the value it stands for and the frame character it is drawn with.
template <class R> struct Segment {
    // A plain function pointer, so that stored fields and computed values such as
    // part_assembly_pieces fit the same table.
    float (*value)(const R&);
    int role;
};

// Makes a function of a member: field<Part, &Part::setup_time> has the type that
// Segment<Part>::value expects.
template <class R, float R::*M> float field(const R& r) {
    return r.*M;
}

// One heading line as a printf format. The %c places are frame edges, except those between the
// last two edges, which take `marks` from left to right: three edges and five marks make eight
// places in the flow-time heading. The number of places and marks must change together.
struct Heading {
    const char* literal;
    std::vector<int> marks;
};

// The frame of a graph page: the column widths (the last is the bar column), the axis ticks and
// the column under which its "0" stands.
struct GraphFrame {
    std::vector<int> layout;
    int ticks;
    int indent;

    // A width in characters, not a position on the line.
    int bar_column() const { return layout.back(); }
};

// The widths 19 and 49 with three edges make a line of 71 characters. `indent` is the position of
// the edge before the bars, counted from 0: here 1 + 19 = 20, in the part detail frame 1 + 10 + 1
// + 19 = 31.
const GraphFrame kListFrame{{19, 49}, 5, 20};
const GraphFrame kPartDetailFrame{{10, 19, 39}, 4, 31};
const GraphFrame kEquipmentDetailFrame{{21, 49}, 5, 22};
const GraphFrame kLaborDetailFrame{{10, 19, 39}, 4, 31};

constexpr float kWaitShownAbove = 1e-20f;

void print_graph_top(const GraphFrame& frame, const std::string& title,
                     const std::vector<Heading>& headings) {
    set_column_layout(frame.layout);
    print_page_head();
    print_text(title);
    print_top_rule();
    for (const Heading& h : headings)
        print_graph_heading_line(h.literal, h.marks);
    print_heading_rule();
}

// One record's bar line after its name columns (`names`, the edge and separators included up to
// the bar column), and the empty boxed line under it: two body lines.
template <class R>
int print_bar_lines(const std::string& names, const std::vector<Segment<R>>& segments, const R& r,
                    int k, float scale, int bar_column) {
    std::string line = names;
    // The name columns differ in length between the frames, so the bar is measured from here and
    // not from the start of the line.
    const std::size_t start = line.size();
    for (const Segment<R>& s : segments) {
        // With `k` 49, a value of 30 on a scale of 100 is 14.7 cells before rounding.
        const int n = scaled_cells(k, s.value(r), scale);
        // A count of 0 or less adds nothing; cast to size_t, a negative one would become enormous.
        if (n > 0) line.append(static_cast<std::size_t>(n), frame_char(s.role));
    }
    const int bar = static_cast<int>(line.size() - start);
    // Segments of 20 and 10 cells in a column of 49 get 19 blanks, which brings the right edge in
    // line with the heading's.
    if (bar < bar_column) line.append(static_cast<std::size_t>(bar_column - bar), ' ');
    line += frame_char(kFrameVertical);
    line += '\n';
    print_text(line);
    print_empty_table_row();
    // The bar line and the empty line; callers add this up for print_graph_page_end, so it has to
    // change with the lines printed.
    return 2;
}

std::string vertical() {
    return std::string(1, frame_char(kFrameVertical));
}

std::string name_cell(const char* name, int width) {
    return Name(name, width).text;
}

// The axis maximum for the largest total; utilization graphs show at least 100 percent.
float graph_scale(float largest, bool utilization) {
    // A largest value of 60 becomes 70 on a plain axis but 100 on a utilization axis; 250 becomes
    // 300 on both.
    return utilization ? utilization_axis_maximum(largest) : nice_axis_maximum(largest);
}

// ---- the model-wide graphs ----

template <class R> struct ListGraph {
    const char* title;
    std::vector<Heading> headings;
    // Sets the scale; it has to cover the sum of the segments, or the bar would outgrow `k` cells.
    float (*total)(const R&);
    std::vector<Segment<R>> segments;
    // The cells the whole scale is drawn in, 48 or 49 on a bar column of 49.
    int k;
    bool utilization;
    const char* unit; // nullptr: the flow-time unit label
};

// The part's flow-time unit in the graph's axis label: a capital "S".
std::string flow_time_unit_label() {
    return unit_label(Model.general.flow_time_unit, 4, 'S');
}

// Goes over the list twice, since the scale must be known before the first bar is printed. The
// records start at the node after `head`. With no records the page still gets its headings and an
// axis, up to 1 or for utilization up to 100.
template <class R> void print_list_graph(const ListGraph<R>& g, const R* head) {
    const R* first = head ? head->next : nullptr;
    float largest = 0.0f;
    for (const R* r = first; r; r = r->next)
        largest = std::max(largest, g.total(*r));
    const float scale = graph_scale(largest, g.utilization);
    print_graph_top(kListFrame, g.title, g.headings);
    int lines = 0;
    for (const R* r = first; r; r = r->next)
        lines += print_bar_lines(vertical() + name_cell(r->name, 19) + vertical(), g.segments, *r,
                                 g.k, scale, kListFrame.bar_column());
    const std::string unit = g.unit ? std::string(g.unit) : flow_time_unit_label();
    print_graph_page_end(lines, scale, unit.c_str(), kListFrame.ticks, kListFrame.indent);
}

// The scale counts the wait for assembly too, since the bar ends with it as its sixth segment.
float part_flow_total(const Part& p) {
    return p.flow_time + p.assembly_wait;
}
// The pieces that wait for assembly, the wait taken in operation time units.
float part_assembly_pieces(const Part& p) {
    // The wait is multiplied by MTOT1 before wait_pieces sees it, as print_part_wait_lines and
    // part_wait_largest do with theirs.
    return wait_pieces(p, p.assembly_wait * Model.general.MTOT1);
}
float part_wip_total(const Part& p) {
    return p.wip_pieces + part_assembly_pieces(p);
}
float part_production_total(const Part& p) {
    return p.end_use + p.used_in_assembly + p.scrap_in_assembly + p.scrap_in_production;
}

// clang-format off
const ListGraph<Part> kPartFlowTimeGraph{
    "\n\n\n                          PART FLOW TIME\n\n\n",
    {{"%c       PART        %c             TIME SPENT WAITING FOR:             %c\n", {}},
     {"%c       NAME        %c  %c-Equip   %c-Labor   %c-Setup   %c-Run   %c-Lot    %c\n",
      {kFrameDarkShade, kFrameMediumShade, kFrameFullBlock, kFrameLightShade, kFrameLotShade}}},
    part_flow_total,
    {{field<Part, &Part::wait_equipment>, kFrameDarkShade},
     {field<Part, &Part::wait_labor>, kFrameMediumShade},
     {field<Part, &Part::setup_time>, kFrameFullBlock},
     {field<Part, &Part::run_time>, kFrameLightShade},
     {field<Part, &Part::wait_for_lot>, kFrameLotShade},
     // no legend mark: no step computes a wait for assembly
     {field<Part, &Part::assembly_wait>, kFrameEquals}},
    49, false, nullptr};

// The heading marks one of the two segments; the pieces waiting for assembly follow it in dark
// shade without a mark.
const ListGraph<Part> kPartWipGraph{
    "\n\n\n                          PART W-I-P \n\n\n",
    {{"%c       PART        %c                                                 %c\n", {}},
     {"%c       NAME        %c           %c-WORK IN PROCESS                     %c\n",
      {kFrameFullBlock}}},
    part_wip_total,
    {{field<Part, &Part::wip_pieces>, kFrameFullBlock}, {part_assembly_pieces, kFrameDarkShade}},
    49, false, "PCS"};

// The marks stand in the order of the segments, so the legend reads from left to right as the bar
// does. A further segment needs a mark, a %c in the third literal and a share in
// part_production_total.
const ListGraph<Part> kPartProductionGraph{
    "\n\n\n                          PART PRODUCTION \n\n\n",
    {{"%c       PART        %c  END USE   USED IN    SCRAPPED IN   SCRAPPED IN %c\n", {}},
     {"%c       NAME        %c  PRODCTN   ASSEMBLY    ASSEMBLY       PRODCTN   %c\n", {}},
     {"%c                   %c     %c        %c           %c              %c       %c\n",
      {kFrameFullBlock, kFrameDarkShade, kFrameMediumShade, kFrameLightShade}}},
    part_production_total,
    {{field<Part, &Part::end_use>, kFrameFullBlock},
     {field<Part, &Part::used_in_assembly>, kFrameDarkShade},
     {field<Part, &Part::scrap_in_assembly>, kFrameMediumShade},
     {field<Part, &Part::scrap_in_production>, kFrameLightShade}},
    48, false, "PCS"};

const ListGraph<EquipmentGroup> kEquipmentUtilizationGraph{
    "\n\n\n                          EQUIPMENT UTILIZATION \n\n\n",
    {{"%c     EQUIPMENT     %c                         WAITING FOR             %c\n", {}},
     {"%c       GROUP       %c      SET-UP     RUN        LABOR        DOWN    %c\n", {}},
     {"%c                   %c         %c        %c           %c           %c      %c\n",
      {kFrameFullBlock, kFrameDarkShade, kFrameMediumShade, kFrameLightShade}}},
    field<EquipmentGroup, &EquipmentGroup::util_total>,
    {{field<EquipmentGroup, &EquipmentGroup::util_setup>, kFrameFullBlock},
     {field<EquipmentGroup, &EquipmentGroup::util_run>, kFrameDarkShade},
     {field<EquipmentGroup, &EquipmentGroup::util_labor_wait>, kFrameMediumShade},
     {field<EquipmentGroup, &EquipmentGroup::util_down>, kFrameLightShade}},
    49, true, " %"};

const ListGraph<EquipmentGroup> kEquipmentWipGraph{
    "\n\n\n                          EQUIPMENT W-I-P \n\n\n",
    {{"%c     EQUIPMENT     %c              IN             IN                  %c\n", {}},
     {"%c       GROUP       %c            PROCESS         QUEUE                %c\n", {}},
     {"%c       NAME        %c               %c              %c                  %c\n",
      {kFrameFullBlock, kFrameDarkShade}}},
    field<EquipmentGroup, &EquipmentGroup::wip_total>,
    {{field<EquipmentGroup, &EquipmentGroup::wip_in_process>, kFrameFullBlock},
     {field<EquipmentGroup, &EquipmentGroup::wip_waiting>, kFrameDarkShade}},
    48, false, "PCS"};

const ListGraph<LaborGroup> kLaborUtilizationGraph{
    "\n\n\n                          LABOR UTILIZATION \n\n\n",
    {{"%c       LABOR       %c                                   DUE TO        %c\n", {}},
     {"%c       GROUP       %c       FOR           FOR           %% TIME        %c\n", {}},
     {"%c       NAME        %c      SET-UP         RUN         UNAVAILABLE     %c\n", {}},
     {"%c                   %c         %c            %c               %c          %c\n",
      {kFrameFullBlock, kFrameDarkShade, kFrameLightShade}}},
    field<LaborGroup, &LaborGroup::util_total>,
    {{field<LaborGroup, &LaborGroup::util_setup>, kFrameFullBlock},
     {field<LaborGroup, &LaborGroup::util_run>, kFrameDarkShade},
     {field<LaborGroup, &LaborGroup::pct_unavailable>, kFrameLightShade}},
    49, true, "%"};

const ListGraph<LaborGroup> kLaborDelaysGraph{
    "\n\n\n                          LABOR  EQUIPMENT DELAYS \n\n",
    {{"%c       LABOR       %c              AVERAGE # OF EQUIPMENTS            %c\n", {}},
     {"%c       GROUP       %c       BEING ATTENDED       WAITING FOR LABOR    %c\n", {}},
     {"%c       NAME        %c            %c                       %c            %c\n",
      {kFrameFullBlock, kFrameDarkShade}}},
    field<LaborGroup, &LaborGroup::equip_total>,
    {{field<LaborGroup, &LaborGroup::equip_attended>, kFrameFullBlock},
     {field<LaborGroup, &LaborGroup::equip_waiting>, kFrameDarkShade}},
    48, false, "PCS"};
// clang-format on

// ---- the detail graphs ----

using RowSegment = Segment<OpAssignment>;

// One kind of a detail graph: its first character, headings, the value that sets the scale of a
// line, the bar's segments and their K, and the axis unit (nullptr: the operation time unit).
struct DetailKind {
    char kind;
    std::vector<Heading> headings;
    // Takes part in the scale for each printed line, so it needs to be at least the sum of the
    // line's segments.
    float (*line_total)(const OpAssignment&);
    std::vector<RowSegment> segments;
    int k;
    bool utilization;
    const char* unit;
};

float equip_pct(const OpAssignment& o) {
    return o.equip_setup_pct + o.equip_run_pct;
}
float labor_pct(const OpAssignment& o) {
    return o.labor_setup_pct + o.labor_run_pct;
}

const RowSegment kEquipSetup{field<OpAssignment, &OpAssignment::equip_setup_pct>, kFrameFullBlock};
const RowSegment kEquipRun{field<OpAssignment, &OpAssignment::equip_run_pct>, kFrameDarkShade};
const RowSegment kLaborSetup{field<OpAssignment, &OpAssignment::labor_setup_pct>, kFrameFullBlock};
const RowSegment kLaborRun{field<OpAssignment, &OpAssignment::labor_run_pct>, kFrameDarkShade};
const RowSegment kSetups{field<OpAssignment, &OpAssignment::setups>, kFrameFullBlock};
const RowSegment kWip{field<OpAssignment, &OpAssignment::wip_pieces>, kFrameFullBlock};
const RowSegment kFlowTime{field<OpAssignment, &OpAssignment::flow_time>, kFrameFullBlock};

// In the order of the setup and run segments. Being a vector, it is built at program start in the
// order of the definitions, so it has to stand above the tables that copy it; the same goes for
// the heading vectors below.
const std::vector<int> kSetupRunMarks{kFrameFullBlock, kFrameDarkShade};

// clang-format off
const char* const kPartSetupRunHeading =
    "%cOPERATION %c  EQUIP     LABOR  %c             %c             %c           %c\n";
const char* const kPartSetupRunNames =
    "%c NAME     %c  GROUP     GROUP  %c          SET-UP          RUN          %c\n";

// The place of the last entry matters: kind_of falls back on it, here the flow time with its five
// segments.
const DetailKind kPartDetailKinds[] = {
    {'E', {{kPartSetupRunHeading, kSetupRunMarks}, {kPartSetupRunNames, {}}},
     equip_pct, {kEquipSetup, kEquipRun}, 39, true, "%"},
    {'L', {{kPartSetupRunHeading, kSetupRunMarks}, {kPartSetupRunNames, {}}},
     labor_pct, {kLaborSetup, kLaborRun}, 39, true, "%"},
    {'W', {{"%cOPERATION %c  EQUIP     LABOR  %c                                       %c\n", {}},
           {"%c NAME     %c  GROUP     GROUP  %c    %c-WORK IN PROCESS                  %c\n",
            {kFrameFullBlock}}},
     field<OpAssignment, &OpAssignment::wip_pieces>, {kWip}, 39, false, "PCS"},
    {'F', {{"%cOPERATION %c  EQUIP     LABOR  %c       TIME SPENT WAITING FOR:         %c\n", {}},
           {"%c NAME     %c  GROUP     GROUP  %c%c-equip  %c-labor  %c-setup  %c-run  %c-lot%c\n",
            {kFrameDarkShade, kFrameMediumShade, kFrameFullBlock, kFrameLightShade,
             kFrameLotShade}}},
     field<OpAssignment, &OpAssignment::flow_time>,
     {{field<OpAssignment, &OpAssignment::wait_equipment>, kFrameDarkShade},
      {field<OpAssignment, &OpAssignment::wait_labor>, kFrameMediumShade},
      {field<OpAssignment, &OpAssignment::setup_time>, kFrameFullBlock},
      {field<OpAssignment, &OpAssignment::run_time>, kFrameLightShade},
      {field<OpAssignment, &OpAssignment::wait_for_lot>, kFrameLotShade}},
     39, false, nullptr},
};

const Heading kEquipmentNamesHeading{
    "%c  PART     OPERATION %c                                                 %c\n", {}};
const Heading kEquipmentNamesHeading2{
    "%c  NAME       NAME    %c                                                 %c\n", {}};
const std::vector<Heading> kEquipmentSetupRunHeadings{
    {"%c  PART     OPERATION %c            SET-UP          RUN                  %c\n", {}},
    {"%c  NAME       NAME    %c              %c              %c                   %c\n",
     kSetupRunMarks}};

// Flow time is one solid bar here, where the part table splits it into five. It stands last and so
// also serves titles of no listed kind; its null unit is resolved by detail_unit.
const DetailKind kEquipmentDetailKinds[] = {
    {'E', kEquipmentSetupRunHeadings, equip_pct, {kEquipSetup, kEquipRun}, 50, true, "%"},
    {'L', kEquipmentSetupRunHeadings, labor_pct, {kLaborSetup, kLaborRun}, 50, true, "%"},
    {'#', {kEquipmentNamesHeading, kEquipmentNamesHeading2},
     field<OpAssignment, &OpAssignment::setups>, {kSetups}, 49, false, "  "},
    {'W', {kEquipmentNamesHeading, kEquipmentNamesHeading2},
     field<OpAssignment, &OpAssignment::wip_pieces>, {kWip}, 49, false, "PCS"},
    {'F', {kEquipmentNamesHeading, kEquipmentNamesHeading2},
     field<OpAssignment, &OpAssignment::flow_time>, {kFlowTime}, 49, false, nullptr},
};

const std::vector<Heading> kLaborSetupRunHeadings{
    {"%cEQUIPMENT %c  PART   OPERATION %c            SET-UP          RUN        %c\n", {}},
    {"%c  NAME    %c  NAME     NAME    %c              %c              %c         %c\n",
     kSetupRunMarks}};

// There is no 'W' or 'F' here: a title starting with either takes the last entry, the setups.
const DetailKind kLaborDetailKinds[] = {
    {'L', kLaborSetupRunHeadings, labor_pct, {kLaborSetup, kLaborRun}, 39, true, "%"},
    {'E', kLaborSetupRunHeadings, equip_pct, {kEquipSetup, kEquipRun}, 39, true, "%"},
    {'#', {{"%c EQUIPMENT%c  PART   OPERATION %c                                       %c\n", {}},
           {"%c   NAME   %c  NAME     NAME    %c                                       %c\n", {}}},
     field<OpAssignment, &OpAssignment::setups>, {kSetups}, 39, false, "  "},
};
// clang-format on

// The kind named by the title's first character; a title of no kind takes the table's last.
template <std::size_t N>
const DetailKind& kind_of(const DetailKind (&kinds)[N], const char* title) {
    // A null title reads as a zero character, which no entry has. The comparison is exact, so
    // changing a title's first letter, or writing it in lower case, changes the graph and not the
    // text alone.
    const char c = title ? title[0] : '\0';
    for (const DetailKind& k : kinds)
        if (k.kind == c) return k;
    return kinds[N - 1];
}

std::string detail_unit(const DetailKind& kind) {
    return kind.unit ? std::string(kind.unit) : unit_label(Model.general.operation_time_unit, 4);
}

// A detail line: the record's name columns and its row's bar.
struct DetailLine {
    // From the left edge up to and including the edge before the bars; print_bar_lines adds the
    // bar and the right edge.
    std::string names;
    // Points into the model and is not owned; the lines live for one print call.
    const OpAssignment* row;
};

// `largest` comes in as a floor: the part graph passes in values that have no line of their own,
// the other two pass 0.
float detail_scale(const DetailKind& kind, const std::vector<DetailLine>& lines, float largest) {
    for (const DetailLine& l : lines)
        largest = std::max(largest, kind.line_total(*l.row));
    return graph_scale(largest, kind.utilization);
}

int print_detail_lines(const DetailKind& kind, const std::vector<DetailLine>& lines, float scale,
                       const GraphFrame& frame) {
    int count = 0;
    for (const DetailLine& l : lines)
        count += print_bar_lines(l.names, kind.segments, *l.row, kind.k, scale, frame.bar_column());
    return count;
}

// The lines of a group's rows: the part's name and the operation's, in the widths given.
DetailLine row_line(const std::string& before, const OperationOfPart& o, int part_width,
                    int operation_width) {
    // Widths 10 and 10 with the blank fill the 21 of the equipment frame, 9 and 9 the 19 of the
    // labor frame. Other widths would shift the bar's edges away from the headings.
    return {before + name_cell(o.part->name, part_width) + " " +
                name_cell(o.row->name, operation_width) + vertical(),
            o.row};
}

// The title line of a detail graph: the title formatted into the message buffer, after `indent`
// blanks.
std::string detail_title(int indent) {
    // Copies the buffer into a string of its own, so format_message must have run just before, and
    // later messages cannot alter the title.
    return "\n\n\n" + std::string(static_cast<std::size_t>(indent), ' ') + message_buffer +
           " \n\n\n";
}

// The part's gathering line (a bar) and wait-for-assembly line (none) below its operations.
int print_part_wait_lines(const Part& part, char kind, float scale) {
    if (kind != 'F' && kind != 'W') return 0;
    const char v = frame_char(kFrameVertical);
    const float mtot1 = Model.general.MTOT1;
    int lines = 0;
    if (part.gather_time > kWaitShownAbove) {
        // One time serves both kinds: 'F' shows it as it is, 'W' converts it with wait_pieces, as
        // part_wait_largest does for the scale.
        const float time = part.gather_time * mtot1;
        const float value = kind == 'F' ? time : wait_pieces(part, time);
        // 39 is the bar column of kPartDetailFrame and the `k` of kinds 'F' and 'W'; the numbers
        // must stay equal for this bar to agree with the operations' bars.
        const int n = scaled_cells(39, value, scale);
        // The text is 30 characters long, the two name columns and the edge between them: 10 + 1 +
        // 19.
        std::string line = vertical() + " GATHERING OF TRANSFER BATCHES" + vertical();
        line.append(static_cast<std::size_t>(std::max(n, 0)),
                    frame_char(kind == 'F' ? kFrameLightShade : kFrameFullBlock));
        if (n < 39) line.append(static_cast<std::size_t>(39 - n), ' ');
        line += v;
        line += '\n';
        print_text(line);
        print_empty_table_row();
        lines += 2;
    }
    if (part.assembly_wait > kWaitShownAbove) {
        // %39s of an empty string prints the 39 blanks of the bar column.
        print_formatted("%c WAIT FOR ASSEMBLY TIME       %c%39s%c\n", v, v, "", v);
        print_empty_table_row();
        lines += 2;
    }
    return lines;
}

// The part-level values that take part in the scale of kinds 'F' and 'W'.
float part_wait_largest(const Part& part, char kind) {
    // The wait for assembly counts even though its line has no bar, so the axis can reach well
    // past the longest bar printed.
    const float mtot1 = Model.general.MTOT1;
    const float gather = part.gather_time * mtot1;
    const float assembly = part.assembly_wait * mtot1;
    if (kind == 'F') return std::max(gather, assembly);
    if (kind == 'W') return std::max(wait_pieces(part, gather), wait_pieces(part, assembly));
    return 0.0f;
}

} // namespace

void print_part_flow_time_graph() {
    print_list_graph(kPartFlowTimeGraph, Model.parts);
}
void print_part_wip_graph() {
    print_list_graph(kPartWipGraph, Model.parts);
}
void print_part_production_graph() {
    print_list_graph(kPartProductionGraph, Model.parts);
}
void print_equipment_utilization_graph() {
    print_list_graph(kEquipmentUtilizationGraph, Model.equipment_groups);
}
void print_equipment_wip_graph() {
    print_list_graph(kEquipmentWipGraph, Model.equipment_groups);
}
void print_labor_utilization_graph() {
    print_list_graph(kLaborUtilizationGraph, Model.labor_groups);
}
void print_labor_delays_graph() {
    print_list_graph(kLaborDelaysGraph, Model.labor_groups);
}

// Collects the largest value from the waits and from all rows of the part, then prints lines for
// the rows from the first real operation on. The lines for the waits come below the operations,
// and their count joins the total given to the page end.
void print_part_detail_graph(const Part& part, const char* title) {
    const DetailKind& kind = kind_of(kPartDetailKinds, title);
    // the pseudo-operations take part in the scale but print no line
    float largest = part_wait_largest(part, kind.kind);
    for (const OpAssignment* row = part.ops; row; row = row->next)
        largest = std::max(largest, kind.line_total(*row));
    std::vector<DetailLine> lines;
    for (const OpAssignment* row = first_real_operation(part); row; row = row->next) {
        char labor[kNameSize + 8];
        // A blank and 9 characters for labor after 9 for equipment fill the 19 of the middle
        // column. %-9s pads a shorter text, so the bars start in line.
        std::snprintf(labor, sizeof labor, " %-9s",
                      name_cell(labor_name_of(row->equipment), 9).c_str());
        char equipment[kNameSize + 8];
        std::snprintf(equipment, sizeof equipment, "%-9s",
                      name_cell(equipment_name_of(row), 9).c_str());
        lines.push_back(
            {vertical() + name_cell(row->name, 10) + vertical() + equipment + labor + vertical(),
             row});
    }
    const float scale = detail_scale(kind, lines, largest);
    // A null title prints as nothing, since %s must not be given a null pointer.
    format_message("%s PART %s", title ? title : "", part.name);
    print_graph_top(kPartDetailFrame, detail_title(28), kind.headings);
    int count = print_detail_lines(kind, lines, scale, kPartDetailFrame);
    count += print_part_wait_lines(part, kind.kind, scale);
    print_graph_page_end(count, scale, detail_unit(kind).c_str(), kPartDetailFrame.ticks,
                         kPartDetailFrame.indent);
}

// Prints a bar for each operation the index lists under the group. There are no waits to add, so
// the scale starts from 0 and, with no rows, ends at 1 or 100.
void print_equipment_detail_graph(const EquipmentGroup& group, const char* title,
                                  const OperationIndex& index) {
    const DetailKind& kind = kind_of(kEquipmentDetailKinds, title);
    std::vector<DetailLine> lines;
    for (const OperationOfPart& o : index.rows_of(&group))
        lines.push_back(row_line(vertical(), o, 10, 10));
    const float scale = detail_scale(kind, lines, 0.0f);
    format_message("%s EQUIPMENT %s", title ? title : "", group.name);
    print_graph_top(kEquipmentDetailFrame, detail_title(25), kind.headings);
    const int count = print_detail_lines(kind, lines, scale, kEquipmentDetailFrame);
    print_graph_page_end(count, scale, detail_unit(kind).c_str(), kEquipmentDetailFrame.ticks,
                         kEquipmentDetailFrame.indent);
}

// The lines are gathered from the equipment groups that name this labor group, in the order of the
// model's list, and within each in the order the index gives.
void print_labor_detail_graph(const LaborGroup& group, const char* title,
                              const OperationIndex& index) {
    const DetailKind& kind = kind_of(kLaborDetailKinds, title);
    std::vector<DetailLine> lines;
    for (const EquipmentGroup* e = Model.equipment_groups ? Model.equipment_groups->next : nullptr;
         e; e = e->next) {
        // Equipment belongs to the labor group by name, not by pointer; groups with another name
        // are passed over.
        if (compare_names(labor_name_of(e), group.name) != 0) continue;
        const std::string equipment = vertical() + name_cell(e->name, 10) + vertical();
        for (const OperationOfPart& o : index.rows_of(e))
            lines.push_back(row_line(equipment, o, 9, 9));
    }
    const float scale = detail_scale(kind, lines, 0.0f);
    format_message("%s LABOR %s", title ? title : "", group.name);
    print_graph_top(kLaborDetailFrame, detail_title(25), kind.headings);
    const int count = print_detail_lines(kind, lines, scale, kLaborDetailFrame);
    print_graph_page_end(count, scale, detail_unit(kind).c_str(), kLaborDetailFrame.ticks,
                         kLaborDetailFrame.indent);
}

} // namespace zor
