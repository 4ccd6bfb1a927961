// Golden screens of the detail views of an equipment group, a labor group and a part: every
// table and graph on the three-level golden model, and in an evaluated what-if case every table,
// every graph alone and in the comparison layout, and every comparison.
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "results/details/detail_views.h"
#include "results/reports/report_window.h"
#include "results_fixture.h"

namespace zor::test {
namespace {

// Pairs the name of a golden screen with a function that opens the view, so that one routine can
// photograph them all. Three builders list the tables, the graphs and the comparisons; snapshot()
// sets the display mode, opens a view, captures its first window and compares it with the golden
// file called prefix plus name. The model must be loaded, and the what-if case evaluated, before a
// view is opened. The graph list runs in several display modes, and the prefix keeps those golden
// files apart.
struct View {
    const char* name;
    std::function<void()> open;
};

// Called inside the views' lambdas, so the record is looked up when a view opens and not when the
// list is built.
EquipmentGroup* drill() {
    return find_equipment_group("DRILL");
}
LaborGroup* fitters() {
    return find_labor_group("FITTERS");
}
Part* frame() {
    // find_part() is handed a writable buffer here, hence the local string in place of the
    // literal.
    std::string n = "FRAME";
    return find_part(n.data());
}

std::vector<View> tables() {
    return {
        {"equipment_2112", [] { show_equipment_details_table(drill(), 2112); }},
        {"equipment_2113", [] { show_equipment_details_table(drill(), 2113); }},
        {"labor_2120", [] { show_labor_details_table(fitters()); }},
        {"part_2101", [] { show_part_details_table(frame(), 2101); }},
        {"part_2102", [] { show_part_details_table(frame(), 2102); }},
        {"part_2103", [] { show_part_details_table(frame(), 2103); }},
        {"part_2104", [] { show_part_details_table(frame(), 2104); }},
    };
}

std::vector<View> graph_views() {
    std::vector<View> v;
    // The loop variable is captured by value; a reference would be dead by the time the view is
    // opened.
    for (int t = 2114; t <= 2118; ++t)
        v.push_back({nullptr, [t] { show_equipment_details_graph(drill(), t); }});
    for (const char* k : {"LABOR UTILIZATION", "EQUIPMENT UTILIZATION", kSetupsDoneKind})
        v.push_back({nullptr, [k] { show_labor_details_graph(fitters(), k); }});
    for (int t : {2102, 2103, 2105, 2106})
        v.push_back({nullptr, [t] { show_part_details_graph(frame(), t); }});
    // Names are matched to views by position: five for equipment, three for labor, four for the
    // part. A view added to a loop above needs its name at the same place here, or the later views
    // get the wrong golden files.
    const char* names[] = {"equipment_2114", "equipment_2115", "equipment_2116", "equipment_2117",
                           "equipment_2118", "labor_L",        "labor_E",        "labor_setups",
                           "part_2102",      "part_2103",      "part_2105",      "part_2106"};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i].name = names[i];
    return v;
}

std::vector<View> comparisons() {
    std::vector<View> v;
    for (int t : {2113, 2114, 2115, 2116})
        v.push_back({nullptr, [t] { show_equipment_details_comparison("DRILL", t); }});
    for (const char* k : {"LABOR UTILIZATION", "EQUIPMENT UTILIZATION", kSetupsDoneKind})
        v.push_back({nullptr, [k] { show_labor_details_comparison(k, "FITTERS"); }});
    for (int t : {2102, 2103, 2105, 2106, 2109, 2110, 2111})
        v.push_back({nullptr, [t] { show_part_details_comparison("FRAME", t); }});
    // Also matched by position, 4 + 3 + 7 = 14 names. The three labor kinds have no number in
    // their calls, so 2121 to 2123 here follow the order of the loop.
    const char* names[] = {"equipment_2113", "equipment_2114", "equipment_2115", "equipment_2116",
                           "labor_2121",     "labor_2122",     "labor_2123",     "part_2102",
                           "part_2103",      "part_2105",      "part_2106",      "part_2109",
                           "part_2110",      "part_2111"};
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i].name = names[i];
    return v;
}

class DetailGolden : public ResultsTest {
  protected:
    void snapshot(const View& view, const std::string& prefix, int mode) {
        const std::string name = prefix + view.name;
        // The mode is set before each view opens, because an earlier view may have left another
        // one.
        set_display_mode(static_cast<DisplayMode>(mode));
        messages.clear();
        display.captures.clear();
        // The script is queued before the view runs: the first window that waits is captured, then
        // Esc closes it.
        display.capture().key(kit::key::esc);
        view.open();
        // A failed ASSERT returns from snapshot() alone, so captures[0] is not touched and the
        // caller's loop goes on with the next view.
        ASSERT_EQ(display.captures.size(), 1u) << name;
        EXPECT_TRUE(messages.empty()) << name << ": " << (messages.empty() ? "" : messages[0]);
        expect_golden(display.captures[0], name);
    }
};

TEST_F(DetailGolden, TablesAndGraphsOfTheThreeLevelModel) {
    load("eval_bom");
    for (const View& v : tables())
        snapshot(v, "detail_bom_", 0);
    for (const View& v : graph_views())
        snapshot(v, "detail_bom_graph_", 0);
}

TEST_F(DetailGolden, ViewsInAnEvaluatedWhatIfCase) {
    load("eval_bom");
    // The case is built on the model just loaded, so this call has to follow load().
    evaluated_case("PUMP", 30, "DRILL", 2);
    for (const View& v : tables())
        snapshot(v, "detail_whatif_", 0);
    for (const View& v : graph_views())
        snapshot(v, "detail_whatif_graph_compared_", kDisplayGraphWithBase);
    // The same twelve graphs as above, now without the base case beside them.
    for (const View& v : graph_views())
        snapshot(v, "detail_whatif_graph_alone_", kDisplayGraphAlone);
    for (const View& v : comparisons())
        snapshot(v, "detail_whatif_compare_", 0);
}

} // namespace
} // namespace zor::test
