// One procedure for every result table and comparison: a layout as data (header rows, line
// columns, cells with their totals, body size, title and type) composed from a record list into
// a report window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/window.h"
#include "results/reports/report_fields.h"
#include "results/reports/report_text.h"
#include "shell/base/screen_layout.h"

namespace zor {

// What a cell's TOTALS entry holds: nothing, the column's sum, or (a positive count) the sum of
// that many totals before it.
constexpr int kNoTotal = 0;
constexpr int kSumTotal = -1;

struct ReportCell {
    int col;
    int field; // PartField, EquipmentField or LaborField
    int decimals;
    int width;
    int total = kNoTotal;
    bool base = false; // the base-case copy
};

// A header row: a text format, or (text nullptr) a rule of `rule_width` with its tees.
struct HeaderRow {
    const char* text;
    int rule_width = 0;
    std::vector<RuleTee> tees = {};
};

struct ReportLayout {
    std::string title;
    int type = 0;
    RecordList list = RecordList::parts;
    std::vector<HeaderRow> header;
    std::string header_arg; // what "%s" in the header takes
    // the line columns of data rows and of blank rows; the last carries the half block when
    // `half_block` is set
    std::vector<int> data_lines;
    std::vector<int> blank_lines;
    bool half_block = false;
    std::vector<ReportCell> cells;
    bool totals = false;
    bool left_aligned = false;
    int body_width = 0;
    int body_rows = 0;
};

// Composes the layout from its records and assembles the window (painted, the cursor on
// "<Close>"). Writes Layout.column_layout.
std::unique_ptr<kit::Window> build_report_window(const ReportLayout& layout);

// A column list in the form of Layout.column_layout: at most seven columns, 0, and the marker
// that draws the last one as the half block.
void write_column_list(std::int32_t (&out)[kColumnLayoutSize], const std::vector<int>& cols,
                       bool half_block);

constexpr int kNameCellColumn = 1;
constexpr int kNameCellWidth = 8;
constexpr int kNameCellLength = 19;

} // namespace zor
