// Printed pages of the golden evaluation models: the result windows' fixture with a short model
// file name on the page ends and the 25-row display's page_lines.
#pragma once

#include <cstring>
#include <string>

#include "core/model/model.h"
#include "results_fixture.h"
#include "tests/results/printed_pages.h"

namespace zor::test {

class PrintedModelTest : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        Layout.page_lines = 13;
        expect_script_used = false;
    }

    // Loads (and evaluates) a golden model; the page ends name it by its file name alone.
    void load_model(const char* name, bool evaluate = true) {
        load(name, evaluate);
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s.TXT", name);
    }

    Part* part(const char* name) {
        std::string n = name;
        return find_part(n.data());
    }

    // An empty model with a title, as NEW leaves it.
    void empty_model() {
        std::strcpy(Model.general.model_title, "EMPTY PLANT");
        std::strcpy(Model.general.operation_time_unit, "HOURS");
        std::strcpy(Model.general.flow_time_unit, "DAYS");
        std::strcpy(Model.general.date_created, "12/26/2026");
        std::strcpy(Program.model_file_name, "EMPTY.ZOR");
        Program.model_state = 1;
    }
};

} // namespace zor::test
