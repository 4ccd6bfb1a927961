// The result windows on a headless display: golden models loaded and evaluated as RUN leaves
// them, a what-if case evaluated against the base case, message boxes answered at once and their
// texts kept, and whole screens compared with golden files (ZOR_UPDATE_GOLDEN=1 writes them).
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
#include "core/files/text_reader.h"
#include "core/model/callbacks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "core/whatif/whatif_case.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "results/results_hooks.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor::test {

inline std::string test_data_file(const std::string& name) {
    const char* root = std::getenv("ZOR_TEST_DATA");
    return std::string(root ? root : ZOR_TEST_DATA) + "/golden/" + name;
}

// A screen as rows of text, then rows of attributes.
inline std::string screen_dump(const kit::Screen& s) {
    return screen_text_and_attributes(s);
}

class GraphsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_program_state();
        reset_run_state();
        reset_file_state();
        reset_callbacks();
        reset_results_hooks();
        reset_memory_guard();
        Layout = ScreenLayout{};
        memory_guard.probe = [] { return 1LL << 40; };
        message_hooks = MessageHooks{};
        message_hooks.on_message = [this](std::string_view t) { messages.emplace_back(t); };
        message_hooks.answer = [](std::string_view dialog, int) {
            return dialog == "show_message" ? 1 : -1;
        };
        if (!Model.parts)
            create_empty_model_lists();
        else
            clear_model();
        reset_list_heads();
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
        reset_program_state();
    }

    // Reads a golden model as LOAD leaves it.
    void load_model(const char* name) {
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                      test_data_file(name).c_str());
        clear_model();
        ASSERT_EQ(read_prn(), 1) << (messages.empty() ? "" : messages.front());
        Program.model_state = 1;
    }

    // The model read and evaluated; the run's own messages are dropped.
    void load_evaluated(const char* name) {
        load_model(name);
        evaluate_model();
        ASSERT_EQ(Program.results_calculated, 1);
        messages.clear();
    }

    // A what-if case made current on the evaluated model: the first part's demand doubled and
    // the first equipment group one machine more, evaluated; the base-case copies keep the
    // model's own results.
    void evaluated_case(const char* model) {
        load_evaluated(model);
        WhatIfCase* c = allocate_whatif_case();
        std::snprintf(c->name, sizeof c->name, "%s", "MORE");
        append_whatif_case(c);
        WhatIf.current_case = c;
        Program.whatif_mode = 1;
        Model.parts->next->demand *= 2.0f;
        Model.equipment_groups->next->number_in_group += 1;
        evaluate_model();
        ASSERT_EQ(Program.whatif_results_valid, 1);
        messages.clear();
    }

    // The screen as the next window first waits for a key, which is Esc.
    std::string screen_of(const std::function<void()>& open) {
        display.capture();
        display.key(kit::key::esc);
        open();
        EXPECT_FALSE(display.captures.empty());
        return display.captures.empty() ? std::string() : screen_dump(display.captures.back());
    }

    // Compares with tests/golden/screens/<name>.txt.
    void expect_golden(const std::string& name, const std::string& shown) {
        const std::string file = test_data_file("screens/" + name + ".txt");
        expect_golden_file(file, shown);
    }

    int messages_containing(std::string_view part) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    kit::HeadlessDisplay display;
    std::vector<std::string> messages;
    bool expect_script_used = true;
};

} // namespace zor::test
