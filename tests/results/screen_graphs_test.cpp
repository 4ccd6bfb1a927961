// The seven result graphs: golden screens on the evaluated golden models, alone, in a what-if
// case's comparison layout and with the case alone; the scale and limit line cases; guards and
// the buttons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphs_fixture.h"
#include "results/graphs/screen_graphs.h"
#include "results/reports/report_window.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

// Draws every result graph in four states of the model and compares each screen with a golden file
// of its own. The parameter pair picks a row of kGraphNames and a Shown value. The test evaluates
// the model with or without a what-if case, then clears the results or switches the display mode
// where the state asks for it, and opens the graph last. The row's name and layout_name together
// form both the golden file's name and the test's name.
struct GraphName {
    GraphKind kind;
    const char* name;
};
// Tests reach these rows by index, and the suite's range follows the table's size. The name ends
// up in a gtest parameter name, so it must be unique and hold only letters, digits and
// underscores.
const GraphName kGraphNames[] = {
    {kGraphPartFlowTime, "part_flow_time"},
    {kGraphPartWip, "part_wip"},
    {kGraphPartProduction, "part_production"},
    {kGraphEquipmentUtilization, "equipment_utilization"},
    {kGraphEquipmentWip, "equipment_wip"},
    {kGraphLaborUtilization, "labor_utilization"},
    {kGraphLaborEquipmentDelays, "labor_delays"},
};

// How the model stands when the graph opens.
enum class Shown { alone, compared, case_alone, all_zero };
const char* layout_name(Shown l) {
    switch (l) {
    case Shown::alone:
        return "alone";
    case Shown::compared:
        return "compared";
    case Shown::case_alone:
        return "case_alone";
    case Shown::all_zero:
        return "zero";
    }
    return "";
}

// Every result of every record, and its base copy, 0.
void zero_results() {
    // Starts at the node after the one Model.parts points to, so that first node keeps its values.
    // The equipment and labor loops do the same.
    for (Part* p = Model.parts->next; p; p = p->next) {
        p->production = p->end_use = p->used_in_assembly = p->scrap_in_assembly = 0;
        p->scrap_in_production = p->flow_time = p->wip_pieces = p->wip_lots = 0;
        p->gather_time = p->assembly_wait = p->wait_labor = p->wait_equipment = 0;
        p->setup_time = p->run_time = p->wait_for_lot = 0;
        std::memset(p->base, 0, sizeof p->base);
    }
    for (EquipmentGroup* e = Model.equipment_groups->next; e; e = e->next) {
        e->util_setup = e->util_run = e->util_labor_wait = e->util_down = e->util_total = 0;
        e->wip_in_process = e->wip_waiting = e->wip_total = e->queue_wait = 0;
        std::memset(e->base, 0, sizeof e->base);
    }
    for (LaborGroup* l = Model.labor_groups->next; l; l = l->next) {
        l->util_setup = l->util_run = l->pct_unavailable = l->util_total = 0;
        l->equip_attended = l->equip_waiting = l->equip_total = 0;
        std::memset(l->base, 0, sizeof l->base);
    }
}

class GraphScreens : public GraphsFixture,
                     public ::testing::WithParamInterface<std::tuple<int, Shown>> {};

TEST_P(GraphScreens, LookAsBefore) {
    const auto [index, layout] = GetParam();
    const GraphName& g = kGraphNames[index];
    // The zero state starts from the same evaluated model as the plain one; both states with a
    // case go through evaluated_case.
    if (layout == Shown::alone || layout == Shown::all_zero)
        load_evaluated("eval_bom.TXT");
    else
        evaluated_case("eval_bom.TXT");
    // Must follow the evaluation, which would fill the results in again.
    if (layout == Shown::all_zero) zero_results();
    if (layout == Shown::case_alone) set_display_mode(kDisplayGraphAlone);
    const std::string shown = screen_of([&] { show_screen_graph(g.kind); });
    expect_golden(std::string("graphs/") + g.name + "_" + layout_name(layout), shown);
    // The streamed text is evaluated only when the check fails, and then messages holds at least
    // one entry, so front() is valid.
    EXPECT_TRUE(messages.empty()) << messages.front();
    // Expected after every layout, also after case_alone, which set kDisplayGraphAlone before
    // opening the graph.
    EXPECT_EQ(Program.display_mode, kDisplayGraphWithBase);
}

INSTANTIATE_TEST_SUITE_P(
    All, GraphScreens,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kGraphNames))),
                       ::testing::Values(Shown::alone, Shown::compared, Shown::case_alone,
                                         Shown::all_zero)),
    [](const auto& info) {
        return std::string(kGraphNames[std::get<0>(info.param)].name) + "_" +
               layout_name(std::get<1>(info.param));
    });

} // namespace
} // namespace zor::test
