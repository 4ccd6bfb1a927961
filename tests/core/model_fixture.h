// Test fixture for the model core: an empty model with start-up sentinels per test, fresh program
// state and the texts of every message box in `messages`; and the small look-ups the model tests
// share.
#pragma once

#include "core/model/core_hooks.h"
#include "core/model/model.h"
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

// The part of that name; the look-up cleans a copy of the text.
inline Part* part_named(const char* name) {
    std::string text = name;
    return find_part(text.data());
}

inline Part* new_part(const char* name, int mark = kMarkBase, const char* after = "") {
    std::string text = name;
    return add_part(text.data(), mark, after);
}

// The names of a list from its first real record, joined by blanks.
template <class Record> std::string names_after(const Record* head) {
    std::string out;
    for (const Record* r = head->next; r; r = r->next) {
        if (!out.empty()) out += ' ';
        out += r->name;
    }
    return out;
}

// The parts of an assembly's component rows, joined by blanks.
inline std::string component_names(const Part* part) {
    std::string out;
    for (const Component* c = part->components; c; c = c->next) {
        if (!out.empty()) out += ' ';
        out += c->part ? c->part->name : "?";
    }
    return out;
}

} // namespace zor::test
