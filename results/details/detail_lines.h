// The lines of the detail views: the operation assignment rows that one equipment group, one
// labor group or one part stands for, and a part's own figures (gathering of transfer batches,
// wait for assembly) that its views add after the rows.
#pragma once

#include <vector>

#include "core/model/model.h"

namespace zor {

struct DetailLine {
    const Part* part;
    const OpAssignment* op;
};

// Every row of every part on the group (compared by name), parts and rows in list order.
std::vector<DetailLine> equipment_detail_lines(const EquipmentGroup& group);
// Every row whose equipment group is attended by the labor group (compared by name).
std::vector<DetailLine> labor_detail_lines(const LaborGroup& group);
// The part's rows from the fourth on: its pseudo-operations are never shown.
std::vector<DetailLine> part_detail_lines(const Part& part);

// The names a line shows; blank where the row has no equipment group or the group no labor.
const char* line_equipment_name(const DetailLine& line);
const char* line_labor_name(const DetailLine& line);
// The labor group of an equipment group, blank when it has none.
const char* labor_name_of(const EquipmentGroup& group);

// A part's own figures: the time gathering transfer batches and the wait for assembly, in
// operation time units, and the same in pieces.
enum class PartFigure { gathering, assembly };

float part_figure_time(const Part& part, PartFigure figure, bool base);
float part_figure_pieces(const Part& part, PartFigure figure, bool base);
// The raw field above the threshold below which results count as zero.
bool part_figure_shown(const Part& part, PartFigure figure, bool base);

} // namespace zor
