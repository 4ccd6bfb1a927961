// The result windows on a headless display: a model read from the golden models of the
// evaluation and evaluated, message boxes answered at once with their texts kept, and the
// results' hooks filled with stand-ins that note what was asked of them.
#pragma once

#include <gtest/gtest.h>

#include "golden_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/eval/evaluate.h"
#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/callbacks.h"
#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "results/results_hooks.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor::test {

inline std::string test_data(const std::string& name) {
    const char* root = std::getenv("ZOR_TEST_DATA");
    return std::string(root ? root : ZOR_TEST_DATA) + "/" + name;
}

class ResultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_program_state();
        reset_memory_guard();
        reset_callbacks();
        reset_results_hooks();
        reset_file_state();
        reset_whatif_state();
        Hooks = CoreHooks{};
        Layout = ScreenLayout{};
        memory_guard.probe = [] { return 64LL * 65535; };
        message_hooks = MessageHooks{};
        message_hooks.on_message = [this](std::string_view t) { messages.emplace_back(t); };
        message_hooks.answer = [](std::string_view dialog, int) {
            return dialog == "show_message" ? 1 : -1;
        };
        if (!Model.labor_groups) create_empty_model_lists();
        clear_model();
        reset_list_heads();
        ResultsShell.open_graph = [this](GraphKind g) {
            graphs.push_back(g);
            modes_at_graph.push_back(Program.display_mode);
        };
        ResultsShell.choose_comparison_report = [this](int kind, const char* e1, const char* e2,
                                                       const char* e3, int count, const void*,
                                                       int type) {
            chooser_calls.push_back(std::to_string(kind) + ":" + e1 + "|" + e2 + "|" + e3 + ":" +
                                    std::to_string(count) + ":" + std::to_string(type));
        };
        ASSERT_TRUE(kit::open_display(display));
    }

    void TearDown() override {
        if (expect_script_used) {
            EXPECT_EQ(display.starved_reads, 0) << "the script ran out";
            EXPECT_EQ(display.script_left(), 0u) << "keys left over";
        }
        kit::close_display();
        reset_whatif_state();
        clear_model();
        reset_results_hooks();
        reset_callbacks();
        message_hooks = MessageHooks{};
        reset_memory_guard();
        Layout = ScreenLayout{};
    }

    // Reads tests/golden/NAME.TXT as LOAD does; evaluates it when asked.
    void load(const char* name, bool evaluate = true) {
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                      test_data(std::string("golden/") + name + ".TXT").c_str());
        ASSERT_EQ(read_prn(), 1) << name;
        Program.model_state = 1;
        Program.results_calculated = 0;
        if (evaluate) {
            evaluate_model();
            ASSERT_EQ(Program.results_calculated, 1) << name;
        }
        messages.clear();
    }

    // A what-if case made current, one demand and one machine count changed, and evaluated:
    // the records hold the case's results and their base blocks the base case's.
    void evaluated_case(const char* part, float demand, const char* equipment, int count) {
        WhatIfCase* c = allocate_whatif_case();
        std::snprintf(c->name, sizeof c->name, "%s", "MORE");
        append_whatif_case(c);
        WhatIf.current_case = c;
        Program.whatif_mode = 1;
        Program.whatif_results_valid = 0;
        std::string name = part;
        find_part(name.data())->demand = demand;
        find_equipment_group(equipment)->number_in_group = count;
        evaluate_model();
        ASSERT_EQ(Program.whatif_results_valid, 1);
        messages.clear();
    }

    // Every row of a screen as text, then every row's attributes (hex pairs).
    static std::string dump(const kit::Screen& s) {
        return screen_text_and_attributes(s);
    }

    // Compares with tests/golden/reports/NAME.txt; ZOR_UPDATE_GOLDEN=1 writes it anew.
    static void expect_golden(const kit::Screen& s, const std::string& name) {
        const std::string shown = dump(s);
        const std::string file = test_data("golden/reports/" + name + ".txt");
        expect_golden_file(file, shown);
    }

    int messages_containing(std::string_view part) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::string row(int r) const { return display.shown.row_text(r); }
    std::string captured_row(int capture, int r) const {
        return display.captures.at(static_cast<std::size_t>(capture)).row_text(r);
    }

    kit::HeadlessDisplay display;
    std::vector<std::string> messages;
    std::vector<GraphKind> graphs;
    std::vector<int> modes_at_graph;
    std::vector<std::string> chooser_calls;
    bool expect_script_used = true;
};

} // namespace zor::test
