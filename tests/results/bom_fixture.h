// Bills of materials built by hand for the tree and the assembly-time views: parts with a flow
// time (and its base copy), component rows, and the printed bytes of a page printer.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

#include "core/model/model.h"
#include "results/bom/bom_state.h"
#include "results_fixture.h"

namespace zor::test {

class BomTest : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        reset_bom_state();
        Program.model_state = 1;
        Program.display_mode = 1; // the case alone, as the assembly list leaves it
        std::snprintf(Model.general.model_title, sizeof Model.general.model_title, "%s",
                      "PUMP PLANT");
        std::snprintf(Model.general.flow_time_unit, sizeof Model.general.flow_time_unit, "%s",
                      "days");
        std::snprintf(Model.general.date_created, sizeof Model.general.date_created, "%s",
                      "06/15/1993");
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", "PUMP.ZOR");
    }
    void TearDown() override {
        reset_bom_state();
        ResultsTest::TearDown();
    }

    // A part with its flow time, the base copy the same unless given.
    static Part* part(const char* name, float flow = 0.0f, float base_flow = -1.0f) {
        char buffer[kNameSize];
        std::snprintf(buffer, sizeof buffer, "%s", name);
        Part* p = add_part(buffer, kMarkBase, "");
        p->flow_time = flow;
        p->base[5] = base_flow < 0 ? flow : base_flow;
        return p;
    }
    static Part* named(const char* name) {
        char buffer[kNameSize];
        std::snprintf(buffer, sizeof buffer, "%s", name);
        return find_part(buffer);
    }
    // Component rows of `assembly`, in order.
    static void components(const char* assembly, std::initializer_list<const char*> names) {
        Part* a = named(assembly);
        for (const char* n : names)
            add_component(n, a, kMarkBase, "");
    }
    // Results as a run leaves them, so the views' guards let them open.
    static void results_valid() {
        Program.results_calculated = 1;
        Program.main_menu_state = 12;
    }
};

} // namespace zor::test
