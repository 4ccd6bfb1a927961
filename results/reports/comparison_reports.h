// The what-if comparisons: each part, equipment and labor table with the what-if case's results
// left of the half block and the base case's right of it. The kind names the table.
#pragma once

#include <optional>
#include <string_view>

#include "results/reports/report_builder.h"

namespace zor {

// Part kinds "PRODUCTION", "W-I-P", "FLOW TIME", "INDIVIDUAL PRODUCTION", "TOTAL PRODUCTION";
// equipment "SUMMARY", "UTILIZATION", "W-I-P"; labor "SUMMARY", "UTILIZATION", "EQUIPMENT
// DELAYS". A kind of no table shows nothing.
void report_part_comparison(const char* kind);
void report_equipment_comparison(const char* kind);
void report_labor_comparison(const char* kind);
// The comparison of a list's kind.
void open_comparison_report(RecordList list, const char* kind);

// The layout of a comparison as it is built now; empty for a kind of no table.
std::optional<ReportLayout> comparison_layout(RecordList list, std::string_view kind);

} // namespace zor
