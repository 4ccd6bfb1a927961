/*
 * Gathers the operation rows behind a detail view by walking the model's part list and each part's
 * operation chain, and reads the names and extra figures shown with them. The two group views
 * filter through lines_where by comparing names, while a part view takes its own chain. The lines
 * hold bare pointers into the model, so they are valid only while those records stay in place.
 */
#include "results/details/detail_lines.h"

#include "results/reports/report_fields.h"

namespace zor {

namespace {

constexpr float kZero = 1e-6f;

bool is_head_name(const char* name) {
    return name[0] == ' ' && name[1] == '\0';
}

// The name of a linked record, blank for none or for the list head.
template <typename R> const char* linked_name(const R* record) {
    return record && !is_head_name(record->name) ? record->name : "";
}

// An empty name matches nothing, so rows without a group are not collected for a group whose own
// name is empty.
bool names_equal(const char* a, const char* b) {
    return a[0] != '\0' && compare_names(a, b) == 0;
}

template <typename Wanted> std::vector<DetailLine> lines_where(Wanted wanted) {
    std::vector<DetailLine> lines;
    // Model.parts is the list head and not a part, so the walk starts after it; an absent or empty
    // list gives no lines.
    for (const Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next)
        for (const OpAssignment* op = p->ops; op; op = op->next)
            if (wanted(*op)) lines.push_back({p, op});
    return lines;
}

float raw_figure(const Part& part, PartFigure figure, bool base) {
    const int field = figure == PartFigure::gathering ? kPartGatherTime : kPartAssemblyWait;
    return result_value(part, field, base);
}

} // namespace

std::vector<DetailLine> equipment_detail_lines(const EquipmentGroup& group) {
    return lines_where(
        [&](const OpAssignment& op) { return names_equal(linked_name(op.equipment), group.name); });
}

std::vector<DetailLine> labor_detail_lines(const LaborGroup& group) {
    return lines_where([&](const OpAssignment& op) {
        // The pointer is tested first because the labor name is read through it.
        return op.equipment && names_equal(linked_name(op.equipment->labor), group.name);
    });
}

std::vector<DetailLine> part_detail_lines(const Part& part) {
    std::vector<DetailLine> lines;
    int n = 0;
    for (const OpAssignment* op = part.ops; op; op = op->next)
        if (++n > 3) lines.push_back({&part, op});
    return lines;
}

const char* line_equipment_name(const DetailLine& line) {
    return linked_name(line.op->equipment);
}

const char* line_labor_name(const DetailLine& line) {
    return line.op->equipment ? labor_name_of(*line.op->equipment) : "";
}

const char* labor_name_of(const EquipmentGroup& group) {
    return linked_name(group.labor);
}

float part_figure_time(const Part& part, PartFigure figure, bool base) {
    return raw_figure(part, figure, base) * Model.general.MTOT1;
}

// With a time of 2, a lot_rate of 0.5, a lot_size of 10 and a scrap_ratio of 0.1 this gives 2 *
// 0.5 * 10 * 0.9 = 9 pieces.
float part_figure_pieces(const Part& part, PartFigure figure, bool base) {
    return part_figure_time(part, figure, base) * part.lot_rate * part.lot_size *
           (1.0f - part.scrap_ratio);
}

// Tests the figure before MTOT1 is applied, so the choice of time unit does not move the
// threshold.
bool part_figure_shown(const Part& part, PartFigure figure, bool base) {
    return raw_figure(part, figure, base) > kZero;
}

} // namespace zor
