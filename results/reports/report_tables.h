// The screen reports of the REPORTS menu: the PRODUCTION SUMMARY and the ten tables on parts,
// equipment groups and labor groups, each a command that runs its guards, builds its window
// from the records, runs it and acts on the button pressed.
#pragma once

#include <memory>

#include "platform/kit/window.h"
#include "results/reports/report_builder.h"

namespace zor {

void report_production_summary();          // 31
void report_part_summary();                // 32
void report_part_flow_time();              // 33
void report_part_wip();                    // 34
void show_part_production_report();        // 35
void show_equipment_summary_report();      // 37
void show_equipment_utilization_report();  // 38
void show_equipment_wip_report();          // 39
void show_labor_summary_report();          // 41
void show_labor_utilization_report();      // 42
void show_labor_equipment_delays_report(); // 43

// The ten tables, in menu order.
enum class ReportTable {
    part_summary,
    part_flow_time,
    part_wip,
    part_production,
    equipment_summary,
    equipment_utilization,
    equipment_wip,
    labor_summary,
    labor_utilization,
    labor_equipment_delays,
};
constexpr int kReportTableCount = 10;

// A table's layout as its command builds it now (screen size, unit label).
ReportLayout report_table_layout(ReportTable table);

// The PRODUCTION SUMMARY window, painted with the cursor on its button; nullptr when a
// free-memory check refused.
std::unique_ptr<kit::Window> build_production_summary_window();

// The data screen of a record list ("<Edit Input Data>").
void edit_records_of(RecordList list);

// The guards of a table or graph on a list, in their order: results available, a labor group for
// the labor list, and, when asked, production feasible. True when one refused (and said so).
bool result_guards_refuse(RecordList list, bool production_guard);

} // namespace zor
