/*
 * Runs the table, graph and comparison windows for an equipment group, a labor group or a part,
 * and moves between them on the button that closed each one. A view checks its preconditions, sets
 * the shared display mode in Program, fetches a layout spec for its type, and hands spec, subject
 * and a line-gathering callable to one of two shared runners. The runner builds the window, runs
 * it and returns the closing button code, which the view turns into a direct call to the next
 * view. Views therefore nest on the call stack, but a window is destroyed before the next view
 * opens. The display mode carries the choice between the what-if case alone and the pair with the
 * base case from one view to the next, so it has to be set before the call that relies on it.
 */
#include "results/details/detail_views.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kit/window.h"
#include "results/details/detail_layouts.h"
#include "results/reports/report_window.h"
#include "results/results_hooks.h"
#include "shell/base/button_codes.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

constexpr const char* kNoWipText =
    "Since Production cannot be achieved, WIP and \n Flow time reports and graphs cannot be "
    "created.";
// These texts are keys as well as captions. labor_graph_type reads the first letter and
// labor_comparison_type compares the whole text, so a change of wording here has to match what the
// comparison chooser hands back.
constexpr const char* kLaborUtilizationKind = "LABOR UTILIZATION";
constexpr const char* kEquipmentUtilizationKind = "EQUIPMENT UTILIZATION";

// " WORKING" while the lines of a view are built; a message box closes it too.
class WorkingPopup {
  public:
    WorkingPopup() { popup_message(" WORKING", 199); }
    ~WorkingPopup() { close(); }
    // Not copyable, because a copy would clear the pop-up a second time from its own destructor,
    // possibly while another message is up.
    WorkingPopup(const WorkingPopup&) = delete;
    WorkingPopup& operator=(const WorkingPopup&) = delete;
    // Clears the pop-up by sending an empty text. The flag makes a second call do nothing, so the
    // destructor can follow an explicit close.
    void close() {
        if (open_) popup_message("");
        open_ = false;
    }

  private:
    bool open_ = true;
};

// True means the user has already been told and the caller must just return.
bool model_missing() {
    if (Program.model_state != 0) return false;
    show_message("No Model has been loaded yet");
    return true;
}

bool labor_missing() {
    if (count_labor_groups() != 0) return false;
    show_message("No Labor group has been added");
    return true;
}

// The W-I-P and flow time views refuse on the over-limit flags themselves.
bool production_refused(bool wip_view) {
    // Only W-I-P and flow time views can be refused. With equipment over its limit, a utilization
    // view still opens while a W-I-P view shows the notice and gives true. Either flag alone is
    // enough.
    if (!wip_view || (Program.labor_overutilized == 0 && Program.equipment_overutilized == 0))
        return false;
    show_message(kNoWipText);
    return true;
}

// The format must hold exactly one %s, for the name. The text goes through the shared
// message_buffer, so earlier contents are lost, and snprintf cuts a long name to fit.
void show_no_operations(const char* format, const char* name) {
    std::snprintf(message_buffer, sizeof message_buffer, format, name);
    show_message(message_buffer);
}

// A graph leaves the base case in its display mode unless it shows the what-if case alone.
void enter_graph_display_mode() {
    // Alone is kept because the table views set it just before they open a graph; any other mode,
    // such as the one left by a table, becomes the graph with base.
    if (Program.display_mode != kDisplayGraphAlone) set_display_mode(kDisplayGraphWithBase);
}

// "< Table >" of a graph shows the table of the case alone when the graph did.
bool graph_shows_case_alone() {
    // Without a what-if case there is nothing to compare, so the answer is true whatever the
    // display mode says.
    return Program.whatif_mode == 0 || Program.display_mode == kDisplayGraphAlone;
}

// The chooser is reached through a hook that may be unset; the Compare button then just ends the
// view.
void choose_comparison(int kind, const char* e1, const char* e2, const char* e3, int count,
                       const void* record, int type) {
    if (ResultsShell.choose_comparison_report)
        ResultsShell.choose_comparison_report(kind, e1, e2, e3, count, record, type);
}

// Builds a table or comparison, runs it once and closes it; the code it returned, or kButtonEsc
// when a free-memory check refused.
template <typename Lines>
int run_detail_table(const DetailTableSpec& spec, const DetailSubject& subject, Lines lines,
                     bool working) {
    std::unique_ptr<WorkingPopup> popup;
    if (working) popup = std::make_unique<WorkingPopup>();
    // The callable runs here, while the pop-up is up, so slow gathering of lines is covered as
    // well as the building of the window.
    std::unique_ptr<kit::Window> window = build_detail_table(spec, subject, lines());
    // The pop-up has to go before run(), which lasts until the user closes the window.
    popup.reset();
    // Checked after the build, when the window's memory has been taken. No switch in the callers
    // names kButtonEsc, so a refusal ends the view as if the user had left it.
    if (!memory_ok()) return kButtonEsc;
    return window->run();
}

// What a graph does after its window closed on `code`: true when it is built again.
bool graph_redraws(int code) {
    if (code == kButtonWhatIfView) {
        set_display_mode(kDisplayGraphAlone);
        return true;
    }
    if (code == kButtonCompareWithBase) {
        set_display_mode(kDisplayGraphWithBase);
        return true;
    }
    return false;
}

// Builds a graph and runs it, again after every redraw, until it closes; the code it closed on,
// or nothing when it was not shown. With a `no_operations` notice the lines are taken under the
// WORKING pop-up, and no lines show that notice for `name` instead of a graph.
template <typename Lines>
std::optional<int> run_detail_graph(const DetailGraphSpec& spec, const DetailSubject& subject,
                                    Lines lines, const char* no_operations, const char* name) {
    for (;;) {
        std::unique_ptr<WorkingPopup> popup;
        if (no_operations) popup = std::make_unique<WorkingPopup>();
        // Taken afresh on each pass, since the display mode may have changed since the last one.
        const std::vector<DetailLine> shown = lines();
        // Without a notice, as for parts, an empty list goes on to build_detail_graph, which may
        // itself give no window.
        if (no_operations && shown.empty()) {
            show_no_operations(no_operations, name);
            return std::nullopt;
        }
        std::unique_ptr<kit::Window> window = build_detail_graph(spec, subject, shown);
        popup.reset();
        if (!window) return std::nullopt;
        const int code = window->run();
        // The old window is destroyed before a redraw builds its successor, and before the caller
        // opens a table, so two are never held at once.
        window.reset();
        if (!graph_redraws(code)) return code;
    }
}

DetailSubject equipment_subject(const EquipmentGroup& g) {
    return {g.name, labor_name_of(g), nullptr};
}

// Covers the table type and both graph types, so a graph can use it for the refusal and again to
// find its way back to the one W-I-P table.
bool equipment_wip_type(int type) {
    return type == kReportEquipmentWipFlowTime || type == kEquipmentWipGraph ||
           type == kEquipmentFlowTimeGraph;
}

// The labor kind's report type, by its first character after the hot-key mark.
int labor_graph_type(const char* kind) {
    std::string_view k = kind ? kind : "";
    // Without this step kSetupsDoneKind would be judged by its mark instead of its '#'. "~# OF
    // SETUPS DONE" becomes "# OF SETUPS DONE" and gives kReportLaborSetups. A null or empty kind
    // gives 0.
    if (!k.empty() && k.front() == kit::kHotKeyMark) k.remove_prefix(1);
    switch (k.empty() ? '\0' : k.front()) {
    case 'L':
        return kReportLaborLaborUtilization;
    case 'E':
        return kReportLaborEquipmentUtilization;
    case '#':
        return kReportLaborSetups;
    default:
        return 0;
    }
}

// The way back from a type to the full kind text, which labor_comparison_type needs. Any type
// other than the two utilizations gives the set-ups text.
const char* labor_kind_text(int type) {
    switch (type) {
    case kReportLaborLaborUtilization:
        return kLaborUtilizationKind;
    case kReportLaborEquipmentUtilization:
        return kEquipmentUtilizationKind;
    default:
        return kSetupsDoneKind;
    }
}

// The comparison's type by the whole kind text.
int labor_comparison_type(const char* kind) {
    const std::string_view k = kind ? kind : "";
    // string_view compares characters, not pointers, so text from another source matches if it is
    // identical. "LABOR" alone would choose a graph in labor_graph_type but gives 0 here.
    if (k == kLaborUtilizationKind) return kReportLaborLaborUtilization;
    if (k == kEquipmentUtilizationKind) return kReportLaborEquipmentUtilization;
    if (k == kSetupsDoneKind) return kReportLaborSetups;
    return 0;
}

// Folds graph and comparison types into the table that holds their figures: both utilizations
// share one table and the three frequency graphs another. Other types pass through, so applying it
// twice is harmless.
int part_table_type(int type) {
    switch (type) {
    case kReportPartEquipmentUtilization:
    case kReportPartLaborUtilization:
        return kReportPartUtilization;
    case kReportPartFrequencyGraph1:
    case kReportPartFrequencyGraph2:
    case kReportPartFrequencyGraph3:
        return kReportPartFrequencyLotSize;
    default:
        return type;
    }
}

bool part_wip_type(int type) {
    return type == kReportPartWipFlowTime || type == kReportPartFlowTimeBreakdown;
}

DetailSubject part_subject(const Part& p) {
    return {p.name, "", &p};
}

// The part's own lines of a table; shown when its figure is (the what-if side alone).
bool part_has_extra_lines(const DetailTableSpec& spec, const Part& p) {
    return spec.gathering_label && (part_figure_shown(p, PartFigure::gathering, false) ||
                                    part_figure_shown(p, PartFigure::assembly, false));
}

} // namespace

void show_equipment_details_table(EquipmentGroup* group, int type) {
    if (model_missing()) return;
    enter_table_display_mode();
    if (production_refused(type == kReportEquipmentWipFlowTime)) return;
    const DetailTableSpec* spec = detail_table_spec(DetailFamily::equipment, type, false);
    // A type with no layout, or a null group, ends the view without a message.
    if (!spec || !group) return;
    const int code = run_detail_table(
        *spec, equipment_subject(*group), [&] { return equipment_detail_lines(*group); }, true);
    switch (code) {
    case kButtonEquipmentUtilizationGraph:
    case kButtonLaborUtilizationGraph:
    case kButtonSetupsGraph:
    case kButtonWipGraph:
    case kButtonFlowTimeGraph: {
        const int graph = code == kButtonEquipmentUtilizationGraph
                              ? kReportEquipmentEquipmentUtilization
                          : code == kButtonLaborUtilizationGraph ? kReportEquipmentLaborUtilization
                          : code == kButtonSetupsGraph           ? kReportEquipmentSetups
                          : code == kButtonWipGraph              ? kEquipmentWipGraph
                                                                 : kEquipmentFlowTimeGraph;
        // Must come before the call: enter_graph_display_mode would otherwise turn the table's
        // mode into the graph with base.
        set_display_mode(kDisplayGraphAlone);
        show_equipment_details_graph(group, graph);
        return;
    }
    case kButtonCompareWithBase:
        // W-I-P and flow time have a single comparison, so it opens directly. The other table
        // holds three kinds of figure, and the user has to choose one first.
        if (type == kReportEquipmentWipFlowTime)
            show_equipment_details_comparison(group->name, kReportEquipmentWipFlowTime);
        else
            choose_comparison(kChooseEquipmentDetails, kEquipmentUtilizationKind,
                              kLaborUtilizationKind, kSetupsDoneKind, 3, group, type);
        return;
    default:
        return;
    }
}

void show_equipment_details_graph(EquipmentGroup* group, int type) {
    if (model_missing()) return;
    enter_graph_display_mode();
    if (production_refused(equipment_wip_type(type))) return;
    const DetailGraphSpec* spec = detail_graph_spec(DetailFamily::equipment, type);
    if (!spec || !group) return;
    const std::optional<int> code = run_detail_graph(
        *spec, equipment_subject(*group), [&] { return equipment_detail_lines(*group); },
        "There are no operations for equipment %s \n Cannot show details \n", group->name);
    if (!code) return;
    if (*code == kButtonTable) {
        const bool wip = equipment_wip_type(type);
        // Read after the window closed, so it reflects redraws. A graph opened with base and then
        // switched by the What-If button leads to the table, not the comparison. This has to
        // precede the reset of the mode below.
        if (graph_shows_case_alone())
            show_equipment_details_table(group, wip ? kReportEquipmentWipFlowTime
                                                    : kReportEquipmentUtilizationSetups);
        else
            show_equipment_details_comparison(group->name,
                                              wip ? kReportEquipmentWipFlowTime : type);
    }
    // Enter_graph_display_mode keeps the alone mode, so without this reset a later graph opened
    // from elsewhere would inherit it.
    set_display_mode(kDisplayGraphWithBase);
}

void show_equipment_details_comparison(const char* group_name, int type) {
    if (production_refused(type == kReportEquipmentWipFlowTime)) return;
    enter_comparison_display_mode();
    // A null name is looked up as an empty one; a group that is not found ends the view below.
    EquipmentGroup* group = find_equipment_group(group_name ? group_name : "");
    const DetailTableSpec* spec = detail_table_spec(DetailFamily::equipment, type, true);
    if (!spec || !group) return;
    const int code = run_detail_table(
        *spec, equipment_subject(*group), [&] { return equipment_detail_lines(*group); }, true);
    switch (code) {
    case kButtonGraph:
    case kButtonEquipmentUtilizationGraph:
    case kButtonLaborUtilizationGraph:
        set_display_mode(kDisplayGraphWithBase);
        // The comparison covers one kind of figure, so its own type picks the graph, whichever of
        // these buttons was pressed.
        show_equipment_details_graph(group, type);
        return;
    case kButtonWipGraph:
    case kButtonFlowTimeGraph:
        set_display_mode(kDisplayGraphWithBase);
        // One W-I-P comparison type serves two graphs, so here the button has to decide.
        show_equipment_details_graph(group, code == kButtonWipGraph ? kEquipmentWipGraph
                                                                    : kEquipmentFlowTimeGraph);
        return;
    case kButtonWhatIfView:
        show_equipment_details_table(group, type == kReportEquipmentWipFlowTime
                                                ? kReportEquipmentWipFlowTime
                                                : kReportEquipmentUtilizationSetups);
        return;
    default:
        return;
    }
}

void show_labor_details_table(LaborGroup* group) {
    // The short-circuit means at most one of the two notices is shown.
    if (model_missing() || labor_missing()) return;
    enter_table_display_mode();
    const DetailTableSpec* spec =
        detail_table_spec(DetailFamily::labor, kReportLaborDetails, false);
    if (!spec || !group) return;
    const int code = run_detail_table(
        *spec, {group->name, "", nullptr}, [&] { return labor_detail_lines(*group); }, true);
    switch (code) {
    case kButtonEquipmentUtilizationGraph:
    case kButtonLaborUtilizationGraph:
    case kButtonSetupsGraph:
        set_display_mode(kDisplayGraphAlone);
        // Labor graphs are chosen by kind text rather than by number, so the button is turned into
        // text here and back into a type by labor_graph_type.
        show_labor_details_graph(
            group, code == kButtonEquipmentUtilizationGraph ? kEquipmentUtilizationKind
                   : code == kButtonLaborUtilizationGraph   ? kLaborUtilizationKind
                                                            : kSetupsDoneKind);
        return;
    case kButtonCompareWithBase:
        choose_comparison(kChooseLaborDetails, kLaborUtilizationKind, kEquipmentUtilizationKind,
                          kSetupsDoneKind, 3, group, kReportLaborDetails);
        return;
    default:
        return;
    }
}

void show_labor_details_graph(LaborGroup* group, const char* kind) {
    if (model_missing() || labor_missing()) return;
    enter_graph_display_mode();
    const int type = labor_graph_type(kind);
    const DetailGraphSpec* spec = detail_graph_spec(DetailFamily::labor, type);
    if (!spec || !group) return;
    const std::optional<int> code = run_detail_graph(
        *spec, {group->name, "", nullptr}, [&] { return labor_detail_lines(*group); },
        "There are no operations for labor %s \n Cannot show details.\n", group->name);
    if (!code) return;
    if (*code == kButtonTable) {
        if (graph_shows_case_alone())
            show_labor_details_table(group);
        else
            show_labor_details_comparison(labor_kind_text(type), group->name);
    }
    set_display_mode(kDisplayGraphWithBase);
}

void show_labor_details_comparison(const char* kind, const char* group_name) {
    enter_comparison_display_mode();
    LaborGroup* group = find_labor_group(group_name ? group_name : "");
    // An unknown kind gives type 0, and the view then depends on the spec check below to stop.
    const int type = labor_comparison_type(kind);
    const DetailTableSpec* spec = detail_table_spec(DetailFamily::labor, type, true);
    if (!spec || !group) return;
    const int code = run_detail_table(
        *spec, {group->name, "", nullptr}, [&] { return labor_detail_lines(*group); }, true);
    switch (code) {
    case kButtonGraph:
    case kButtonEquipmentUtilizationGraph:
    case kButtonLaborUtilizationGraph:
        set_display_mode(kDisplayGraphWithBase);
        show_labor_details_graph(group, labor_kind_text(type));
        return;
    case kButtonWhatIfView:
        show_labor_details_table(group);
        return;
    default:
        return;
    }
}

void show_part_details_table(Part* part, int type) {
    // Done first, so the refusal, the layout and the comparison choice below all see the table's
    // type. A labor utilization graph returning here arrives as kReportPartLaborUtilization and
    // continues as kReportPartUtilization.
    type = part_table_type(type);
    if (model_missing()) return;
    enter_table_display_mode();
    if (production_refused(part_wip_type(type))) return;
    const DetailTableSpec* spec = detail_table_spec(DetailFamily::part, type, false);
    if (!spec || !part) return;
    // Gathered before the runner is called, because the choice between notice and table depends on
    // whether there are any; the callable then only hands over a copy.
    const std::vector<DetailLine> lines = part_detail_lines(*part);
    if (lines.empty() && !part_has_extra_lines(*spec, *part)) {
        show_no_operations("No operations for part %s \n Cannot show details \n", part->name);
        return;
    }
    const int code = run_detail_table(
        *spec, part_subject(*part), [&] { return lines; }, false);
    switch (code) {
    case kButtonEquipmentUtilizationGraph:
    case kButtonLaborUtilizationGraph:
    case kButtonWipGraph:
    case kButtonFlowTimeGraph:
        set_display_mode(kDisplayGraphAlone);
        show_part_details_graph(
            part, code == kButtonEquipmentUtilizationGraph ? kReportPartEquipmentUtilization
                  : code == kButtonLaborUtilizationGraph   ? kReportPartLaborUtilization
                  : code == kButtonWipGraph                ? kReportPartWipFlowTime
                                                           : kReportPartFlowTimeBreakdown);
        return;
    case kButtonCompareWithBase:
        // The W-I-P and flow time types each have their own comparison and skip the chooser. The
        // utilization table offers two kinds, and the remaining types offer the three lot size
        // figures.
        if (part_wip_type(type))
            show_part_details_comparison(part->name, type);
        else if (type == kReportPartUtilization)
            choose_comparison(kChoosePartDetails, kEquipmentUtilizationKind, "LABOR_UTILIZATION",
                              "", 2, part, type);
        else
            choose_comparison(kChoosePartDetails, "RUN PER 100 PIECES", "VISITED BY 1 PIECE",
                              "AVG LOT SIZE", 3, part, type);
        return;
    default:
        return;
    }
}

void show_part_details_graph(Part* part, int type) {
    if (model_missing()) return;
    enter_graph_display_mode();
    if (production_refused(part_wip_type(type))) return;
    const DetailGraphSpec* spec = detail_graph_spec(DetailFamily::part, type);
    if (!spec || !part) return;
    // The null notice turns off both the WORKING pop-up and the check for empty lines in the
    // runner.
    const std::optional<int> code = run_detail_graph(
        *spec, part_subject(*part), [&] { return part_detail_lines(*part); }, nullptr, "");
    if (!code) return;
    if (*code == kButtonTable) {
        if (graph_shows_case_alone())
            show_part_details_table(part, type);
        else
            show_part_details_comparison(part->name, type);
    }
    set_display_mode(kDisplayGraphWithBase);
}

void show_part_details_comparison(const char* part_name, int type) {
    if (production_refused(part_wip_type(type))) return;
    enter_comparison_display_mode();
    // The copy gives find_part a writable, terminated buffer in place of the caller's const text,
    // and turns null into an empty name.
    std::string name = part_name ? part_name : "";
    Part* part = find_part(name.data());
    const DetailTableSpec* spec = detail_table_spec(DetailFamily::part, type, true);
    if (!spec || !part) return;
    const int code = run_detail_table(
        *spec, part_subject(*part), [&] { return part_detail_lines(*part); }, false);
    switch (code) {
    case kButtonEquipmentUtilizationGraph:
    case kButtonLaborUtilizationGraph:
    case kButtonWipGraph:
    case kButtonFlowTimeGraph:
        // Coming from a comparison, the graph keeps the base case beside the what-if case; the
        // same buttons on the plain table ask for the case alone.
        set_display_mode(kDisplayGraphWithBase);
        show_part_details_graph(
            part, code == kButtonEquipmentUtilizationGraph ? kReportPartEquipmentUtilization
                  : code == kButtonLaborUtilizationGraph   ? kReportPartLaborUtilization
                  : code == kButtonWipGraph                ? kReportPartWipFlowTime
                                                           : kReportPartFlowTimeBreakdown);
        return;
    case kButtonWhatIfView:
        show_part_details_table(part, type);
        return;
    default:
        return;
    }
}

} // namespace zor
