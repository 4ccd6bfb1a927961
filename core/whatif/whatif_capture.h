// The capture of what-if changes: when a data screen closes while a case is current, its grid is
// compared with the records and each difference is recorded as a change; the TIME dialog records
// its changed values the same way.
#pragma once

#include "core/model/model.h"

#include <string>
#include <variant>
#include <vector>

namespace zor {

// ---- Capture of a data screen's grid

// The cells of a data screen's grid as the capture reads them: columns in the order of the
// kind's field table; names as text, kind-2 cells as float, kind-3 as integers, kind-8 as double.
class CaptureGrid {
  public:
    virtual ~CaptureGrid() = default;
    virtual int row_count() const = 0;
    virtual std::string text(int row, int col) const = 0;
    virtual float real(int row, int col) const = 0;
    virtual int whole(int row, int col) const = 0;
    virtual double precise(int row, int col) const = 0;
};

// A grid held as values, for screens that copy their cells out and for tests. A cell that holds
// another kind of value is converted; a missing cell reads as empty or 0.
using GridCell = std::variant<std::string, float, int, double>;
class TableGrid : public CaptureGrid {
  public:
    std::vector<std::vector<GridCell>> rows;

    int row_count() const override { return static_cast<int>(rows.size()); }
    std::string text(int row, int col) const override;
    float real(int row, int col) const override;
    int whole(int row, int col) const override;
    double precise(int row, int col) const override;

  private:
    const GridCell* cell(int row, int col) const;
};

// Each compares every row of its grid with its record and records the differences; return 1.
int capture_labor_changes(const CaptureGrid& grid);
int capture_equipment_changes(const CaptureGrid& grid);
int capture_part_changes(const CaptureGrid& grid);
int capture_ibom_changes(const CaptureGrid& grid, const char* assembly_name);
int capture_op_assignment_changes(const CaptureGrid& grid, const char* part_name);
int capture_routing_changes(const CaptureGrid& grid, const char* part_name);

// Compares one grid row with the record that type, key, part and occurrence name; returns the
// number of slots compared (0 when the record is not there).
int compare_row_with_record(const CaptureGrid& grid, int type, const char* key, int row,
                            const char* part, const char* linked_name, int occurrence);

// ---- The TIME dialog

// The values of the TIME dialog as it closes (unit names cleaned).
struct TimeDataValues {
    char operation_time_unit[kNameSize];
    char flow_time_unit[kNameSize];
    char demand_period_unit[kNameSize];
    float MTOT1, MTOT2;
    float utilization_limit;
    float arrival_variability, labor_variability, equipment_variability;
};

// One time-data change: key, label, part code ("" or "MTOT1" / "MTOT2"), old and new text.
void record_time_data_change(const char* key, const char* label, const char* part_code,
                             const char* old_value, const char* new_value);
// Called by the TIME dialog on Close while a case is current, before it stores its values:
// records a change for each value that differs from the model's general data.
void record_time_dialog_changes(const TimeDataValues& edited);

} // namespace zor
