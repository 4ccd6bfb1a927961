/*
 * Runs the dialogs in which a user picks a detail view or a comparison and opens it repeatedly.
 * The three detail entry points supply the record list, its texts and a callback that opens a
 * view, while run_detail_chooser holds their common loop. It keeps the current type and record
 * between button codes, and Go hands both to the callback. choose_comparison_report has a simpler
 * loop in which a pick opens the view directly through open_comparison. Views are reached through
 * the global ChooserViews, so replacing a target there redirects the choosers.
 */
#include "results/choosers/report_choosers.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "platform/kit/window.h"
#include "results/choosers/choosers.h"
#include "results/details/detail_views.h"
#include "results/reports/comparison_reports.h"
#include "results/reports/report_window.h"
#include "results/results_hooks.h"
#include "shell/base/button_codes.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"

namespace zor {

// Every target needs an entry here: calling a std::function left empty throws
// std::bad_function_call.
ChooserTargets::ChooserTargets()
    : part_table(show_part_details_table), part_graph(show_part_details_graph),
      part_comparison(show_part_details_comparison), equipment_table(show_equipment_details_table),
      equipment_graph(show_equipment_details_graph),
      equipment_comparison(show_equipment_details_comparison),
      labor_table(show_labor_details_table), labor_graph(show_labor_details_graph),
      labor_comparison(show_labor_details_comparison),
      part_report_comparison(report_part_comparison) {}

ChooserTargets ChooserViews;

void reset_chooser_views() {
    // Assigning a freshly built object restores all the targets at once, so the constructor stays
    // the one place that names the real views.
    ChooserViews = ChooserTargets{};
}

static_assert(kSetupsDoneKind[0] == kit::kHotKeyMark, "the set-ups entry's hot key is its #");

namespace {

constexpr int kEntryWidth = 20;
constexpr std::uint8_t kHighlightAttr = 116;
constexpr std::uint8_t kHighlightCursorAttr = 71;
constexpr int kListRow = 1;
constexpr int kFirstListCol = 2;
constexpr int kSecondListCol = 30;

// A type list entry: its label and the ReportTypeCode it returns.
struct TypeEntry {
    const char* label;
    int code;
};

// clang-format off
constexpr TypeEntry kPartReportTypes[] = {
    {"UTILIZATION        ", 2101}, {"W-I-P / FLOW TIME  ", 2102},
    {"FLOW TIME BREAKDOWN", 2103}, {"FREQUENCY/LOT SIZE ", 2104},
};
// Codes 2102 and 2103 also occur in kPartReportTypes, so a part type code alone does not tell a
// table from a graph; choose_part_detail_view decides by the command.
constexpr TypeEntry kPartGraphTypes[] = {
    {"EQUIPMENT UTILIZATION", 2105}, {"LABOR UTILIZATION    ", 2106},
    {"W-I-P                ", 2102}, {"FLOW TIME            ", 2103},
};
constexpr TypeEntry kEquipmentReportTypes[] = {
    {"UTILIZATION/SET-UPS  ", 2112}, {"W-I-P/FLOW TIME        ", 2113},
};
// These codes do not overlap with kEquipmentReportTypes, which lets choose_equipment_detail_view
// pick the view without looking at the command.
constexpr TypeEntry kEquipmentGraphTypes[] = {
    {"EQUIPMENT UTILIZATION ", 2114}, {"LABOR UTILIZATION     ", 2115},
    {"# OF SET-UPS DONE    ", 2116},  {"W-I-P                 ", 2117},
    {"FLOW TIME             ", 2118},
};
constexpr TypeEntry kLaborGraphTypes[] = {
    {"LABOR UTILIZATION    ", 2121}, {"EQUIPMENT UTILIZATION", 2122},
    {"# OF SETUPS DONE        ", 2123},
};
// clang-format on

// The kind texts of the labor details graphs, by type.
const char* labor_graph_kind(int type) {
    switch (type) {
    case 2121:
        return "LABOR UTILIZATION";
    case 2122:
        return "EQUIPMENT UTILIZATION";
    // Takes 2123 and any other code as well, so the caller always gets a text.
    default:
        return "# OF SETUPS DONE";
    }
}

// What a detail chooser is made of, by its menu command.
struct DetailChooser {
    const char* title;
    const char* type_list_title; // nullptr: no type list, and no "< Go >"
    std::span<const TypeEntry> types;
};

// The spans point at the constant tables above, so they stay valid after the return. A new command
// needs a case here, or it gets the labor group chooser without a type list.
DetailChooser detail_chooser(int command) {
    switch (command) {
    case 36:
        return {"Choose Report and Part, and Click < Go >", "Report Type", kPartReportTypes};
    case 54:
        return {"Choose Graph and Part, and Click < Go >", "Graph Type", kPartGraphTypes};
    case 40:
        return {"Choose Report and Equipment Group, and Click < Go >", "Report Type",
                kEquipmentReportTypes};
    case 57:
        return {"Choose Graph and Equipment Group, and Click < Go >", "Graph Type",
                kEquipmentGraphTypes};
    case 60:
        return {"Choose Graph and Labor Group, and Click < Go >", "Graph Type", kLaborGraphTypes};
    default:
        return {"Choose Labor Group", nullptr, {}};
    }
}

// Separates a picked type from the button codes that run() returns through the same number. With
// an empty type list the answer is false for every code.
bool is_type_of(const DetailChooser& c, int code) {
    for (const TypeEntry& t : c.types)
        if (t.code == code) return true;
    return false;
}

// A text left-aligned in the entry width; a hot-key mark takes no column.
std::string entry_label(const char* text) {
    const bool marked = std::strchr(text, kit::kHotKeyMark) != nullptr;
    char label[64];
    // The width is one larger for a marked text, since the mark is stored but takes no column: 21
    // characters then fill 20 columns. Longer texts are not cut to the entry width, only to the 63
    // characters the buffer holds.
    std::snprintf(label, sizeof label, "%-*.*s", kEntryWidth + (marked ? 1 : 0),
                  static_cast<int>(sizeof label) - 1, text);
    return label;
}

// One pick list of a chooser and the entry it shows as the current choice.
class PickList {
  public:
    // Keeps a bare pointer and owns nothing. The window must outlive this object, though its
    // owning pointer may move elsewhere, as happens when the list is embedded in the chooser's
    // menu.
    explicit PickList(kit::Window* window) : window_(window) {}
    // The former highlight goes; `entry` shows in the highlight attributes.
    void highlight(int entry) {
        if (entry < 0 || entry >= window_->field_count()) return;
        // highlighted_ is -1 until the first call, when there is nothing to clear. Clearing comes
        // before setting, so choosing the same entry again leaves it highlighted.
        if (highlighted_ >= 0 && highlighted_ < window_->field_count()) {
            window_->field(highlighted_).attr = 0;
            window_->field(highlighted_).selected_attr = 0;
        }
        window_->field(entry).attr = kHighlightAttr;
        window_->field(entry).selected_attr = kHighlightCursorAttr;
        highlighted_ = entry;
    }
    void highlight_chosen() { highlight(window_->current()); }
    const kit::Field* chosen() { return window_->current_field(); }

  private:
    kit::Window* window_;
    int highlighted_ = -1;
};

// Type lists and the comparison list have a plain titled box.
std::unique_ptr<kit::Window> boxed_pick_list(kit::Menu menu, const char* title) {
    auto list = make_pick_list(std::move(menu), title);
    list->frame.prompt_line = false;
    list->frame.scroll_marks = false;
    return list;
}

std::unique_ptr<kit::Window> type_list(const DetailChooser& c) {
    kit::Menu menu;
    int row = 0;
    for (const TypeEntry& t : c.types)
        menu.add_button(row++, 0, t.label, t.code);
    return boxed_pick_list(std::move(menu), c.type_list_title);
}

// One record list: its head, the message when it holds no live record, its pick list's title.
template <typename Record> struct ChooserRecords {
    Record* head;
    const char* none_added;
    const char* list_title;
};

template <typename Record> Record* first_live(const ChooserRecords<Record>& list) {
    // The walk starts after the head, which is not treated as a record; a null head counts as an
    // empty list.
    for (Record* r = list.head ? list.head->next : nullptr; r; r = r->next)
        if (is_live_mark(r->mark)) return r;
    return nullptr;
}

template <typename Record> int count_live(const ChooserRecords<Record>& list) {
    int n = 0;
    for (Record* r = list.head ? list.head->next : nullptr; r; r = r->next)
        if (is_live_mark(r->mark)) ++n;
    return n;
}

template <typename Record>
std::unique_ptr<kit::Window> record_list(const ChooserRecords<Record>& l) {
    kit::Menu menu;
    int row = 0;
    // Order and live test are those of first_live, so row 0 is the record that function returns.
    // Only live records take a row: if the second of three is not live, the others get rows 0 and
    // 1. The head is read without a check, because run_detail_chooser gets here only after
    // count_live has found a record.
    for (Record* r = l.head->next; r; r = r->next)
        if (is_live_mark(r->mark)) menu.add_button(row++, 0, entry_label(r->name), kButtonEntry);
    return make_pick_list(std::move(menu), l.list_title);
}

// The first argument is never read: its type alone selects the overload, so picked_record can pass
// a null pointer of the record type.
Part* look_up(Part*, char* name) {
    return find_part(name);
}
EquipmentGroup* look_up(EquipmentGroup*, char* name) {
    return find_equipment_group(name_clean(name));
}
LaborGroup* look_up(LaborGroup*, char* name) {
    return find_labor_group(name_clean(name));
}

// The live record an entry names; nullptr when none does.
template <typename Record>
Record* picked_record(const ChooserRecords<Record>& l, const kit::Field* f) {
    if (!f) return nullptr;
    char name[64];
    // The lookups take a writable char*, so they get a local copy and the field's own text stays
    // untouched.
    std::snprintf(name, sizeof name, "%s", f->text.c_str());
    Record* r = look_up(static_cast<Record*>(nullptr), name);
    // A lookup that ends at the list head counts as no record, and the chooser then keeps its
    // former choice.
    return r == l.head ? nullptr : r;
}

// The detail chooser of `command` over one record list; `open` shows the view of a type for a
// record (the type 0 in the chooser without a type list, where the pick itself opens it).
template <typename Record, typename Open>
int run_detail_chooser(int command, const ChooserRecords<Record>& l, bool memory_check, Open open) {
    if (check_results_available()) return command;
    if (count_live(l) == 0) {
        show_message(l.none_added);
        return command;
    }
    const DetailChooser c = detail_chooser(command);
    const bool has_types = c.type_list_title != nullptr;
    kit::Menu menu;
    std::unique_ptr<kit::Window> types_window = has_types ? type_list(c) : nullptr;
    std::unique_ptr<kit::Window> records_window = record_list(l);
    // The pointers are taken before add_window receives the windows; after those moves
    // types_window and records_window are null.
    PickList types(types_window.get());
    PickList records(records_window.get());
    if (has_types) menu.add_window(kListRow, kFirstListCol, std::move(types_window), "types");
    menu.add_window(kListRow, has_types ? kSecondListCol : kFirstListCol, std::move(records_window),
                    "records");
    const int width = menu.columns();
    auto chooser = open_chooser_window(std::move(menu), c.title, width);
    if (has_types) types.highlight(0);
    records.highlight(0);
    if (memory_check && !memory_ok()) {
        chooser->close();
        return command;
    }
    // The starting type and record match the entries just highlighted, so Go works before anything
    // has been picked.
    int type = has_types ? c.types.front().code : 0;
    Record* record = first_live(l);
    for (;;) {
        chooser->paint();
        const int code = chooser->run();
        if (code == kButtonEsc || code == kButtonClose) break;
        if (has_types && is_type_of(c, code)) {
            type = code;
            types.highlight_chosen();
            chooser->goto_field(std::string_view("records"));
        } else if (code == kButtonEntry) {
            Record* r = picked_record(l, records.chosen());
            if (!r) continue;
            record = r;
            records.highlight_chosen();
            if (has_types)
                chooser->goto_field(std::string_view("go"));
            else
                open(record, 0);
        } else if (code == kButtonGo && has_types && record) {
            // The loop goes on after the view returns, with type and record kept, so another Go
            // opens the same view again.
            open(record, type);
        }
    }
    chooser->close();
    return command;
}

// The comparison of the chooser's entry at `position` (1 to 3).
void open_comparison(int kind, int position, const char* entry, const void* record, int type) {
    constexpr int kPartUtilization[] = {2105, 2106};
    constexpr int kPartFrequency[] = {2109, 2110, 2111};
    constexpr int kEquipment[] = {2114, 2115, 2116};
    // Positions count from 1 and the tables from 0: position 2 for equipment gives index 1 and so
    // type 2115. `record` is cast by `kind` without a check, so the caller has to keep the two in
    // agreement.
    const int i = position - 1;
    switch (kind) {
    case kChooseLaborDetails:
        if (record)
            ChooserViews.labor_comparison(entry, static_cast<const LaborGroup*>(record)->name);
        return;
    case kChooseEquipmentDetails:
        if (record)
            ChooserViews.equipment_comparison(static_cast<const EquipmentGroup*>(record)->name,
                                              kEquipment[i]);
        return;
    case kChoosePartReports:
        ChooserViews.part_report_comparison(entry);
        return;
    case kChoosePartDetails: {
        if (!record) return;
        const char* name = static_cast<const Part*>(record)->name;
        // The utilization table has two entries, so the test on i keeps position 3 from reading
        // past its end, and nothing opens then.
        if (type == kReportPartUtilization && i < 2)
            ChooserViews.part_comparison(name, kPartUtilization[i]);
        else if (type == kReportPartFrequencyLotSize)
            ChooserViews.part_comparison(name, kPartFrequency[i]);
        return;
    }
    default:
        return;
    }
}

} // namespace

int choose_part_detail_view(int command) {
    const ChooserRecords<Part> parts{Model.parts, "No Parts have been added", "PART LIST"};
    return run_detail_chooser(command, parts, true, [command](Part* part, int type) {
        if (command == 54)
            ChooserViews.part_graph(part, type);
        else
            ChooserViews.part_table(part, type);
    });
}

int choose_equipment_detail_view(int command) {
    const ChooserRecords<EquipmentGroup> groups{
        Model.equipment_groups, "No Equipment groups have been added", "EQUIPMENT LIST"};
    // the type alone decides between the table and the graph
    return run_detail_chooser(command, groups, false, [](EquipmentGroup* group, int type) {
        if (type == kReportEquipmentUtilizationSetups || type == kReportEquipmentWipFlowTime)
            ChooserViews.equipment_table(group, type);
        else
            ChooserViews.equipment_graph(group, type);
    });
}

int choose_labor_detail_view(int command) {
    const ChooserRecords<LaborGroup> groups{Model.labor_groups, "No Labor groups have been added",
                                            "Labor List"};
    // Without a type list the type arrives as 0, and labor_table does not take it.
    return run_detail_chooser(command, groups, true, [command](LaborGroup* group, int type) {
        if (command == 60)
            ChooserViews.labor_graph(group, labor_graph_kind(type));
        else
            ChooserViews.labor_table(group);
    });
}

void choose_comparison_report(int kind, const char* entry1, const char* entry2, const char* entry3,
                              int count, const void* record, int type) {
    const char* entries[3] = {entry1, entry2, entry3};
    kit::Menu list_menu;
    int row = 0;
    // The code keeps an entry's position even when an empty one is left out: "A", "", "C" gives
    // rows 0 and 1 but codes 1 and 3, so entries[code - 1] still finds the right text.
    for (int i = 0; i < 3 && i < count; ++i)
        if (entries[i] && *entries[i])
            list_menu.add_button(row++, 0, entry_label(entries[i]), i + 1);
    if (row == 0) return;
    auto list_window = boxed_pick_list(std::move(list_menu), "Report Type");
    PickList list(list_window.get());
    kit::Menu menu;
    menu.add_window(kListRow, kFirstListCol, std::move(list_window), "entries");
    const int width = menu.columns() + 5;
    auto chooser = open_chooser_window(std::move(menu), "Choose Comparison Report", width);
    list.highlight(0);
    if (!memory_ok()) {
        chooser->close();
        return;
    }
    for (;;) {
        chooser->paint();
        const int code = chooser->run();
        if (code == kButtonEsc || code == kButtonClose) break;
        if (code < 1 || code > 3) continue;
        list.highlight_chosen();
        open_comparison(kind, code, entries[code - 1], record, type);
    }
    chooser->close();
}

} // namespace zor
