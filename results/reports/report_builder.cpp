/*
 * Turns a ReportLayout into a finished report window. A composer walks one of the model's record
 * lists, writes a row per record and adds up each column as it goes; the optional totals row is
 * made from those sums, so it has to come after the records. The header is composed apart from the
 * body, and both are then assembled into one window. Building also overwrites the shared
 * Layout.column_layout with this report's columns.
 */
#include "results/reports/report_builder.h"

#include <algorithm>
#include <cstdint>

#include "core/model/model.h"
#include "platform/kit/layout.h"
#include "platform/kit/name_cell.h"
#include "results/reports/report_window.h"
#include "shell/base/screen_layout.h"

namespace zor {

// Writes the columns, a zero to end them and then the half-block flag: {10, 43} with a half block
// becomes 10, 43, 0, kColumnLayoutHalfBlock.
void write_column_list(std::int32_t (&out)[kColumnLayoutSize], const std::vector<int>& cols,
                       bool half_block) {
    std::fill(std::begin(out), std::end(out), 0);
    // Keeps two places free for the ending zero and the flag; columns beyond that are dropped.
    const int n = std::min(static_cast<int>(cols.size()), kColumnLayoutSize - 2);
    for (int i = 0; i < n; ++i)
        out[i] = cols[static_cast<std::size_t>(i)];
    out[n + 1] = half_block ? kColumnLayoutHalfBlock : 0;
}

namespace {

class BodyComposer {
  public:
    explicit BodyComposer(const ReportLayout& layout)
        : layout_(layout), sums_(layout.cells.size(), 0.0f) {
        write_column_list(data_lines_, layout.data_lines, layout.half_block);
    }

    template <typename R> void add_records(const R* first) {
        for (const R* r = first; r; r = r->next)
            add_row(*r);
    }

    // The separator and the TOTALS row.
    void add_totals() {
        menu_.fill(row_, kNameCellColumn, kNameCellWidth, 0xC4);
        kit::column_rules(menu_, row_, data_lines_);
        ++row_;
        kit::add_name_cell(menu_, row_, kNameCellColumn, "TOTALS", kNameCellWidth, kNameCellLength);
        kit::column_rules(menu_, row_, data_lines_);
        std::vector<float> totals(layout_.cells.size(), 0.0f);
        for (std::size_t i = 0; i < layout_.cells.size(); ++i) {
            const ReportCell& c = layout_.cells[i];
            if (c.total == kNoTotal) continue;
            if (c.total == kSumTotal) {
                totals[i] = sums_[i];
            } else {
                // Any other value is a count of cells just before this one whose totals are added:
                // 2 in cell 3 adds totals 1 and 2. Cells without a total count as zero, and the
                // count is limited at the first cell.
                for (std::size_t k = i - std::min<std::size_t>(i, c.total); k < i; ++k)
                    totals[i] += totals[k];
            }
            put_number(c, totals[i]);
        }
        ++row_;
    }

    int rows() const { return row_; }
    // Moves the menu out, so it must be the last use of the composer's contents.
    kit::Menu take() { return std::move(menu_); }

  private:
    template <typename R> void add_row(const R& record) {
        kit::add_name_cell(menu_, row_, kNameCellColumn, record.name, kNameCellWidth,
                           kNameCellLength);
        kit::column_rules(menu_, row_, data_lines_);
        for (std::size_t i = 0; i < layout_.cells.size(); ++i) {
            const ReportCell& c = layout_.cells[i];
            const float value = result_value(record, c.field, c.base);
            // Sums the unrounded values, so a printed total can differ from the sum of the printed
            // figures.
            sums_[i] += value;
            put_number(c, value);
        }
        ++row_;
    }

    void put_number(const ReportCell& c, float value) {
        menu_.print(row_, c.col, number_cell(value, c.decimals, c.width, layout_.left_aligned));
    }

    // Held by reference: the layout must outlive the composer.
    const ReportLayout& layout_;
    std::vector<float> sums_;
    std::int32_t data_lines_[kColumnLayoutSize] = {};
    kit::Menu menu_;
    int row_ = 0;
};

kit::Menu compose_header(const ReportLayout& layout) {
    kit::Menu header;
    int row = 0;
    for (const HeaderRow& h : layout.header) {
        if (h.text)
            header.print(row, 0, header_text(h.text, layout.header_arg));
        else
            header.print(row, 0, rule_text(h.rule_width, h.tees));
        ++row;
    }
    // Makes sure there is a text entry for each header row, matching the row count handed to
    // report_window_assemble.
    if (static_cast<int>(header.text.size()) < row)
        header.text.resize(static_cast<std::size_t>(row));
    return header;
}

} // namespace

std::unique_ptr<kit::Window> build_report_window(const ReportLayout& layout) {
    BodyComposer body(layout);
    switch (layout.list) {
    case RecordList::parts:
        // The first record of each list is skipped and gets no row. A list with nothing after it
        // gives an empty body, or a totals row of zeros.
        body.add_records(Model.parts ? Model.parts->next : nullptr);
        break;
    case RecordList::equipment:
        body.add_records(Model.equipment_groups ? Model.equipment_groups->next : nullptr);
        break;
    case RecordList::labor:
        body.add_records(Model.labor_groups ? Model.labor_groups->next : nullptr);
        break;
    }
    if (layout.totals) body.add_totals();
    write_column_list(Layout.column_layout, layout.blank_lines, layout.half_block);
    // Counts the separator and TOTALS rows as well as the records.
    const int written = body.rows();
    auto body_window =
        report_body_window(body.take(), written, layout.body_width, layout.body_rows);
    return report_window_assemble(layout.title, compose_header(layout), std::move(body_window),
                                  static_cast<int>(layout.header.size()), layout.body_rows,
                                  layout.type);
}

} // namespace zor
