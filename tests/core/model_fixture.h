// Test fixture for the model core: an empty model with start-up sentinels per test, fresh program
// state and the texts of every message box in `messages`.
#pragma once

#include "core/core_hooks.h"
#include "core/model.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zor::test {

class ModelFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_program_state();
        reset_memory_guard();
        Hooks = CoreHooks{};
        message_hooks = MessageHooks{};
        message_hooks.on_message = [this](std::string_view text) { messages.emplace_back(text); };
        if (!Model.labor_groups) create_empty_model_lists();
        clear_model();
        reset_list_heads();
        messages.clear();
    }

    void TearDown() override {
        Hooks = CoreHooks{};
        clear_model();
        message_hooks = MessageHooks{};
    }

    // Number of message texts that contain `part`.
    int messages_containing(std::string_view part) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> messages;
};

} // namespace zor::test
