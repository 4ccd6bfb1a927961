/*
 * Defines the labor, equipment and part list screens, plus the column and heading helpers their
 * grids are built from. Each screen is a DataScreen record of functions handed to run_data_screen:
 * the builder sets the shared column layout and makes the grid, fill copies live records into
 * rows, close writes the cells back into the model, and cancel rolls the lists back. Builder, fill
 * and close agree on columns by position alone, so a column moved in one must move in the others.
 * On close, rows find their records again by name.
 */
#include "shell/screens/list_screens.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/whatif/whatif_change.h"
#include "platform/kit/kit.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"
#include "shell/menu.h"
#include "shell/screens/data_screen.h"
#include "shell/screens/grid_columns.h"
#include "shell/screens/screen_fields.h"
#include "shell/screens/screen_state.h"

namespace zor {

// A hidden column loses its format but keeps its place, class, type and range, so the column
// numbers used by the fill and close functions are the same whether or not the factors are shown.
kit::GridColumn number(int col, int width, bool whole, const char* values, const char* format,
                       bool shown) {
    kit::GridColumn c;
    c.name = "num";
    c.col = col;
    c.width = width;
    c.cls = whole ? &long_cell_class : &float_cell_class;
    c.type = whole ? kit::CellType::int32 : kit::CellType::float32;
    c.values = values;
    c.format = shown ? format : "";
    return c;
}

kit::GridColumn name_column() {
    kit::GridColumn c;
    c.col = 1;
    c.width = 8;
    c.cls = &kit::display_string_class;
    c.type = kit::CellType::text;
    return c;
}

void set_layout(std::initializer_list<int> columns) {
    // heading_menu stops at the first zero, so bars left from a longer layout must be wiped before
    // the new ones go in. The list must fit in column_layout, and a column of 0 would end it
    // early.
    std::memset(Layout.column_layout, 0, sizeof Layout.column_layout);
    int i = 0;
    for (int c : columns)
        Layout.column_layout[i++] = c;
}

kit::Menu heading_menu(const std::vector<Heading>& lines, int rows) {
    kit::Menu m;
    for (const Heading& h : lines)
        m.print(h.row, h.col, h.text);
    // Gives the menu `rows` lines before the bars are drawn, so that they also run through lines
    // no heading reaches. A heading placed at row `rows` or below would be cut off.
    m.text.resize(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < kColumnLayoutSize && Layout.column_layout[i]; ++i)
            m.fill(r, Layout.column_layout[i], 1, 0xB3);
    return m;
}

std::string time_unit_heading() {
    // strnlen stops at four characters or at the terminator, so a full field without a terminator
    // is not overrun: "HOURS" gives "(HOUR)" and "HR" gives "(HR)".
    std::string unit(Model.general.operation_time_unit,
                     strnlen(Model.general.operation_time_unit, 4));
    return "(" + unit + ")";
}

namespace {

// The rows visible at once, not a limit on records: the fill functions append a row for each live
// record.
constexpr int kGridRows = 12;

// -100 % overtime leaves no working time (the run divides by 1 + overtime / 100).
kit::GridColumn overtime(kit::GridColumn c) {
    // Replaces just the class that number() chose; the float type, range and format stay as they
    // were.
    c.cls = &overtime_cell_class;
    return c;
}

// The factor columns stand to the right of the second layout bar, and `narrow` is that bar's
// column (38, 51 or 37), so narrowing leaves them out of view. A null grid from a failed memory
// check is passed on untouched.
std::unique_ptr<kit::Grid> finish_grid(std::unique_ptr<kit::Grid> grid, bool shown, int narrow) {
    if (grid && !shown) grid->narrow(narrow);
    return grid;
}

// The demand period cut or padded to six characters, ")" in place of its first trailing blank.
std::string demand_unit_heading() {
    std::string unit(Model.general.demand_period_unit,
                     strnlen(Model.general.demand_period_unit, kNameSize));
    unit.resize(6, ' ');
    std::size_t last = unit.find_last_not_of(' ');
    // An all-blank unit puts the bracket first. Otherwise it goes right after the text: "YEAR"
    // becomes "YEAR) " and the heading "per YEAR) ", closing the bracket opened by "(Pieces" two
    // lines higher. A unit that fills all six places has no blank and stays as it is.
    std::size_t blank = last == std::string::npos ? 0 : last + 1;
    if (blank < unit.size()) unit[blank] = ')';
    return "per " + unit;
}

template <class Record> bool record_factors_differ(Record* head) {
    // The head of the list is a placeholder, so the walk starts at the record after it. One factor
    // other than exactly 1 in one record is enough.
    for (Record* r = head ? head->next : nullptr; r; r = r->next)
        if (r->setup_factor != 1.0f || r->run_factor != 1.0f || r->variability_factor != 1.0f)
            return true;
    return false;
}

LaborGroup* live_labor(const std::string& name) {
    if (name.empty()) return nullptr;
    LaborGroup* g = find_labor_group(name.c_str());
    // The list head stands for no group. Returning it as nullptr keeps the close functions from
    // writing a row's values into the placeholder.
    return g == Model.labor_groups ? nullptr : g;
}

EquipmentGroup* live_equipment(const std::string& name) {
    if (name.empty()) return nullptr;
    EquipmentGroup* g = find_equipment_group(name.c_str());
    return g == Model.equipment_groups ? nullptr : g;
}

Part* live_part(const std::string& name) {
    if (name.empty()) return nullptr;
    char text[kNameSize];
    // find_part is given a local copy, cut to kNameSize, instead of the string's own characters.
    std::snprintf(text, sizeof text, "%s", name.c_str());
    Part* p = find_part(text);
    return p == Model.parts ? nullptr : p;
}

// The close functions call this whether or not a cell was edited, so closing a screen in the
// normal way is enough to ask for a recalculation.
void mark_model_changed() {
    Program.model_modified = 1;
    Program.model_state = 1;
    show_recalc_needed();
}

// ---- Labor

std::unique_ptr<kit::Grid> labor_grid() {
    // The layout must be set before heading_menu and create_list_grid, which both take their bars
    // from it.
    set_layout({10, 38});
    const bool shown = factors_need_showing(0) == 1;
    std::vector<kit::GridColumn> c;
    c.push_back(name_column());
    // The range list admits -1 or 1 to 32000, so 0 is refused.
    c.push_back(number(13, 5, true, "(-1,-1)(1,32000)", ">0"));
    c.push_back(number(23, 5, false, "(0.0,95.0)", ">2"));
    c.push_back(overtime(number(32, 5, false, "(-100.0,)", ">2")));
    c.push_back(number(43, 4, false, "(0.0,)", ">2", shown));
    c.push_back(number(51, 4, false, "(0.0,)", ">2", shown));
    c.push_back(number(59, 4, false, "(0.0,)", ">2", shown));
    const std::vector<Heading> h = {
        {0, 1, "LABOR"},     {0, 12, "# OF"},        {0, 30, "%"},           {0, 42, "SET-UP"},
        {0, 50, "RUN"},      {0, 57, "VARIABILITY"}, {1, 1, "GROUP"},        {1, 12, "LABORERS"},
        {1, 30, "OVERTIME"}, {1, 42, "TIME"},        {1, 50, "TIME"},        {1, 57, "FACTOR"},
        {2, 1, "NAME"},      {2, 12, "PRESENT AT"},  {2, 23, "% TIME"},      {2, 42, "FACTOR"},
        {2, 50, "FACTOR"},   {3, 12, "A TIME"},      {3, 21, "UNAVAILABLE"},
    };
    return finish_grid(create_list_grid(heading_menu(h, 4), std::move(c), kGridRows), shown, 38);
}

void labor_fill(kit::Grid& g) {
    for (LaborGroup* r = Model.labor_groups->next; r; r = r->next) {
        // Records without a live mark get no row. Row numbers therefore need not follow list
        // positions, which is why labor_close looks records up by name.
        if (!is_live_mark(r->mark)) continue;
        int row = g.append_row();
        g.set_text(0, row, r->name);
        g.set_long(1, row, r->number_in_group);
        g.set_real(2, row, r->pct_unavailable);
        g.set_real(3, row, r->pct_overtime);
        g.set_real(4, row, r->setup_factor);
        g.set_real(5, row, r->run_factor);
        g.set_real(6, row, r->variability_factor);
    }
}

bool labor_close(kit::Grid& g) {
    // Has to run before the loop below, while the records still hold their earlier values; after
    // it, record and cell would be equal.
    if (Program.whatif_mode) capture_labor_changes(GridCapture(g));
    mark_model_changed();
    // Committed before the lookups, so that rows are matched against the list as the purge leaves
    // it.
    purge_labor_groups(kPurgeCommit);
    for (int row = 0; row < g.row_count(); ++row) {
        LaborGroup* r = live_labor(row_name(g, row));
        // Rows with a blank name, or a name no group has, are passed over.
        if (!r) continue;
        r->number_in_group = g.long_value(1, row);
        r->pct_unavailable = g.real(2, row);
        r->pct_overtime = g.real(3, row);
        r->setup_factor = g.real(4, row);
        r->run_factor = g.real(5, row);
        r->variability_factor = g.real(6, row);
    }
    return true;
}

void labor_cancel() {
    purge_labor_groups(kPurgeRollBack);
}

// Filled by position, so the order must follow DataScreen. Nothing opens after this screen, and
// the two optional members that follow keep their nullptr defaults.
const DataScreen kLaborScreen{
    kScreenLabor,
    "LABOR GROUP LIST",
    "No Labor Groups are defined and none \n can be added in the WHAT-IF mode \n",
    " LABOR GROUP LIST",
    " No Labor Groups are defined \n",
    "\n The Labor Group screen is about to close. ",
    kListLabor,
    labor_grid,
    labor_fill,
    labor_close,
    labor_cancel,
    nullptr,
};

// ---- Equipment

std::unique_ptr<kit::Grid> equipment_grid() {
    set_layout({10, 51});
    const bool shown = factors_need_showing(1) == 1;
    std::vector<kit::GridColumn> c;
    c.push_back(name_column());
    c.push_back(number(13, 5, true, "(-1.0,-1.0)(1.,32000.)", ">"));
    c.push_back(number(20, 6, false, "(0.0001,)", ">0"));
    c.push_back(number(27, 6, false, "(0.0,)", ">0"));
    c.push_back(overtime(number(35, 6, false, "(-100.0,)", ">2")));
    // This column holds a group name, not a number, so it bypasses number(); the fill and close
    // functions handle it as text.
    kit::GridColumn labor;
    labor.name = "listlabor";
    labor.col = 42;
    labor.width = 8;
    labor.cls = &resource_name_field_class;
    c.push_back(labor);
    c.push_back(number(53, 4, false, "(0.0,)", ">2", shown));
    c.push_back(number(61, 4, false, "(0.0,)", ">2", shown));
    c.push_back(number(69, 4, false, "(0.0,)", ">2", shown));
    // Heading holds a bare pointer into this text, so the string is kept in static storage. It is
    // assigned on each call because an initialiser would run just once and miss a later change of
    // unit.
    static std::string unit;
    unit = time_unit_heading();
    const std::vector<Heading> h = {
        {0, 1, "EQUIPMENT"},   {0, 12, "NUMBER"},   {0, 19, "RELIABILITY"}, {0, 35, "%"},
        {0, 42, "LABOR"},      {0, 53, "SET-UP"},   {0, 61, "RUN"},         {0, 67, "VARIABILITY"},
        {1, 1, "GROUP"},       {1, 12, "IN"},       {1, 20, "MTTF"},        {1, 27, "MTTR"},
        {1, 33, "OVER-TIME"},  {1, 42, "GROUP"},    {1, 53, "TIME"},        {1, 61, "TIME"},
        {1, 67, "FACTOR"},     {2, 1, "NAME"},      {2, 12, "GROUP"},       {2, 20, unit.c_str()},
        {2, 27, unit.c_str()}, {2, 42, "ASSIGNED"}, {2, 53, "FACTOR"},      {2, 61, "FACTOR"},
    };
    return finish_grid(create_list_grid(heading_menu(h, 3), std::move(c), kGridRows), shown, 51);
}

void equipment_fill(kit::Grid& g) {
    for (EquipmentGroup* r = Model.equipment_groups->next; r; r = r->next) {
        if (!is_live_mark(r->mark)) continue;
        int row = g.append_row();
        g.set_text(0, row, r->name);
        g.set_long(1, row, r->number_in_group);
        g.set_real(2, row, r->mttf);
        g.set_real(3, row, r->mttr);
        g.set_real(4, row, r->pct_overtime);
        // A group without labor points at the list head (or nowhere) and shows as blank;
        // equipment_close turns a blank or unknown name back into the list head.
        g.set_text(5, row, r->labor && r->labor != Model.labor_groups ? r->labor->name : "");
        g.set_real(6, row, r->setup_factor);
        g.set_real(7, row, r->run_factor);
        g.set_real(8, row, r->variability_factor);
    }
}

bool equipment_close(kit::Grid& g) {
    if (Program.whatif_mode) capture_equipment_changes(GridCapture(g));
    purge_equipment_groups(kPurgeCommit);
    // The groups the pick list added are committed too: the LABOR GROUP LIST that opens next
    // would otherwise drop them on its cancel, and the links just written with them.
    purge_labor_groups(kPurgeCommit);
    mark_model_changed();
    for (int row = 0; row < g.row_count(); ++row) {
        EquipmentGroup* r = live_equipment(row_name(g, row));
        if (!r) continue;
        r->number_in_group = g.long_value(1, row);
        r->mttf = g.real(2, row);
        r->mttr = g.real(3, row);
        r->pct_overtime = g.real(4, row);
        // The cell text is cut to the name size and cleaned before the lookup, since it may hold
        // typed text.
        char labor[kNameSize] = {};
        std::snprintf(labor, sizeof labor, "%s", std::string(g.text(5, row)).c_str());
        name_clean(labor);
        LaborGroup* l = find_labor_group(labor);
        // The labor list head means no labor assigned, so after a close this pointer is not null
        // even when the name was not found.
        r->labor = l ? l : Model.labor_groups;
        r->setup_factor = g.real(6, row);
        r->run_factor = g.real(7, row);
        r->variability_factor = g.real(8, row);
    }
    return true;
}

void equipment_cancel() {
    purge_equipment_groups(kPurgeRollBack);
    // The pick list can add labor groups from within this screen, so they are rolled back with the
    // equipment. Clearing the flag keeps equipment_after_close from opening the labor list for
    // groups that are gone.
    purge_labor_groups(kPurgeRollBack);
    Screens.labor_added_in_picker = 0;
}

void equipment_after_close() {
    if (!Screens.labor_added_in_picker) return;
    // Cleared before the labor list opens, so that one addition opens it once.
    Screens.labor_added_in_picker = 0;
    edit_labor_group_list();
}

const DataScreen kEquipmentScreen{
    kScreenEquipment,
    "EQUIPMENT GROUP LIST",
    "No Equipment Groups are defined and none \n can be added in the WHAT-IF mode \n",
    " EQUIPMENT GROUP LIST",
    " No Equipment Groups are defined \n",
    "\n The Equipment Group screen is about to close. ",
    kListEquipment,
    equipment_grid,
    equipment_fill,
    equipment_close,
    equipment_cancel,
    equipment_after_close,
};

// ---- Parts

std::unique_ptr<kit::Grid> part_grid() {
    set_layout({10, 37});
    const bool shown = factors_need_showing(2) == 1;
    std::vector<kit::GridColumn> c;
    c.push_back(name_column());
    c.push_back(number(14, 8, false, "(0.0,)", ">0"));
    c.push_back(number(27, 7, false, "(1.0,)", ">0"));
    // Accepts -1 or at least 1. The upper limit depends on the lot size in the same row, so
    // part_close checks it.
    c.push_back(number(38, 7, false, "(-1,-1)(1.0,)", ">0", shown));
    c.push_back(number(51, 4, false, "(0.0,)", ">2", shown));
    c.push_back(number(62, 4, false, "(0.0,)", ">2", shown));
    static std::string unit;
    unit = demand_unit_heading();
    const std::vector<Heading> h = {
        {0, 1, "PART"},        {0, 12, "END USE"}, {0, 27, "LOT"},    {0, 38, "TRANSFER"},
        {0, 51, "DEMAND"},     {0, 62, "ARRIVAL"}, {1, 1, "NAME"},    {1, 12, "DEMAND"},
        {1, 27, "SIZE"},       {1, 38, "BATCH"},   {1, 51, "FACTOR"}, {1, 62, "VARIABLITY"},
        {2, 12, "(Pieces"},    {2, 38, "SIZE"},    {2, 62, "FACTOR"}, {3, 12, "Shipped"},
        {4, 12, unit.c_str()},
    };
    return finish_grid(create_list_grid(heading_menu(h, 5), std::move(c), kGridRows), shown, 37);
}

void part_fill(kit::Grid& g) {
    for (Part* r = Model.parts->next; r; r = r->next) {
        if (!is_live_mark(r->mark)) continue;
        int row = g.append_row();
        g.set_text(0, row, r->name);
        g.set_real(1, row, r->demand);
        g.set_real(2, row, r->lot_size);
        g.set_real(3, row, r->transfer_lot_size);
        g.set_real(4, row, r->demand_factor);
        g.set_real(5, row, r->variability_factor);
    }
}

bool part_close(kit::Grid& g) {
    // All rows are checked before anything is captured, purged or written, so a refusal leaves the
    // model and its marks as they were and the screen open for correction.
    for (int row = 0; row < g.row_count(); ++row) {
        const float batch = g.real(3, row);
        // With a lot size of 40, a batch of 50 is refused, while 40 or -1 passes. Rows with a
        // blank name are not checked.
        if (batch != -1.0f && batch > g.real(2, row) && !row_name(g, row).empty()) {
            format_message("ERROR: \n For part %s \n Transfer Batch Size > Lotsize.\n Transfer "
                           "Batch Size should be -1 or \n less than or equal to Lotsize.",
                           row_name(g, row).c_str());
            show_message(message_buffer);
            return false;
        }
    }
    if (Program.whatif_mode) capture_part_changes(GridCapture(g));
    purge_parts(kPurgeCommit);
    mark_model_changed();
    for (int row = 0; row < g.row_count(); ++row) {
        Part* p = live_part(row_name(g, row));
        if (!p) continue;
        p->demand = g.real(1, row);
        // Compared before the new lot size is stored on the next line; the other way round the two
        // would always match and needs_solve would not be set.
        if (p->lot_size != g.real(2, row)) p->needs_solve = 1;
        p->lot_size = g.real(2, row);
        p->transfer_lot_size = g.real(3, row);
        p->demand_factor = g.real(4, row);
        p->variability_factor = g.real(5, row);
    }
    return true;
}

void part_cancel() {
    purge_parts(kPurgeRollBack);
}

const DataScreen kPartScreen{
    kScreenParts,
    "PART LIST",
    "No Parts are defined and none \n can be added in the WHAT-IF mode \n",
    " PART LIST",
    " No Parts are defined \n",
    "\n The PART screen is about to close. ",
    kListParts,
    part_grid,
    part_fill,
    part_close,
    part_cancel,
    nullptr,
};

} // namespace

// Advanced features or a what-if case show the columns outright. Otherwise they appear once a
// record holds a value other than its neutral one, so that a setting in force is not hidden from
// the user.
int factors_need_showing(int kind) {
    if (Program.advanced_features == 1 || Program.whatif_mode == 1) return 1;
    switch (kind) {
    case 0:
        return record_factors_differ(Model.labor_groups) ? 1 : 0;
    case 1:
        return record_factors_differ(Model.equipment_groups) ? 1 : 0;
    case 2:
        // Parts carry other factors than groups, and their transfer lot size is neutral at -1, not
        // 1. A single part with a demand factor of 1.1 brings up all three columns.
        for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next)
            if (p->transfer_lot_size != -1.0f || p->demand_factor != 1.0f ||
                p->variability_factor != 1.0f)
                return 1;
        return 0;
    default:
        return 0;
    }
}

int edit_labor_group_list() {
    return run_data_screen(kLaborScreen);
}

int edit_equipment_group_list() {
    // Starts from a clear flag, so an addition left over from an earlier screen cannot open the
    // labor list after this one.
    Screens.labor_added_in_picker = 0;
    return run_data_screen(kEquipmentScreen);
}

int edit_part_list() {
    return run_data_screen(kPartScreen);
}

} // namespace zor
