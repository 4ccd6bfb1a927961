/*
 * Prints one framed page of the model's general data: the time units, two working-time
 * conversions, the utilization limit and three variability percentages. Values are read from
 * Model.general, turned into fixed-width text and printed row by row between frame characters. The
 * column layout is set before any output, since the calls for rules and empty lines are given no
 * width of their own.
 */
#include "results/print/input_data_pages.h"

#include <cstdio>

#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "results/print/page_cells.h"
#include "results/print/page_frame.h"
#include "shell/base/format.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

// The text between the two frame characters of a row has to add up to this width: a unit row is 32
// + 20 + 6 = 58. A change here needs the same change in the row formats.
constexpr int kTimeDataWidth = 58;

// "OP/FLOW WORKED": at most 10 characters of each unit.
std::string worked_label(const char* from, const char* to) {
    // The longest label is 10 + 1 + 10 + 7 = 28 characters plus the terminator, which fits both
    // this buffer and the 30-character field of its rows. Units MIN and DAY give "MIN/DAY WORKED".
    char label[40];
    std::snprintf(label, sizeof label, "%.10s/%.10s WORKED", from, to);
    return label;
}

} // namespace

void print_time_data() {
    const GeneralData& g = Model.general;
    const char v = frame_char(kFrameVertical);
    set_column_layout({kTimeDataWidth});
    print_page_head();
    print_text("\n\n\n                      TIME  DATA      \n\n");
    print_frame_rule(frame_char(kFrameTopLeft), frame_char(kFrameHorizontal), ' ',
                     frame_char(kFrameTopRight));
    print_empty_box_line();
    print_formatted("%c  OPERATION TIME UNIT           %20s      %c\n", v, g.operation_time_unit,
                    v);
    print_formatted("%c  FLOW TIME UNIT                %20s      %c\n", v, g.flow_time_unit, v);
    print_formatted("%c  DEMAND PERIOD                 %20s      %c\n", v, g.demand_period_unit, v);
    print_empty_box_line();
    print_formatted("%c  Manufacturing Facility Operating Times                  %c\n", v, v);
    // The label string and the Number object are temporaries that live until the end of this
    // statement, so the pointers into them stay valid during the call.
    print_formatted("%c  %30s            %8s      %c\n", v,
                    worked_label(g.operation_time_unit, g.flow_time_unit).c_str(),
                    Number(g.MTOT1, 2, 8).text, v);
    print_formatted("%c  %30s            %8s      %c\n", v,
                    worked_label(g.flow_time_unit, g.demand_period_unit).c_str(),
                    Number(g.MTOT2, 2, 8).text, v);
    print_empty_box_line();
    print_formatted("%c  MAX. EQUIPMENT UTILIZATION    %8s%%                 %c\n", v,
                    Number(g.utilization_limit, 2, 8).text, v);
    print_formatted("%c  VARIABILITY IN ARRIVAL        %8s%%                 %c\n", v,
                    Number(g.arrival_variability, 2, 8).text, v);
    print_formatted("%c  VARIABILITY IN LABOR          %8s%%                 %c\n", v,
                    Number(g.labor_variability, 2, 8).text, v);
    print_formatted("%c  VARIABILITY IN EQUIPMENT      %8s%%                 %c\n", v,
                    Number(g.equipment_variability, 2, 8).text, v);
    print_data_page_end(WhatIf.current_case_name);
}

} // namespace zor
