// A small plant for the what-if tests, a start directory of its own for the case files, the
// texts of every message box and scripted answers to the questions.
#pragma once

#include "core/eval_model_builder.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/whatif/whatif_capture.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "core/whatif/whatif_commands.h"
#include "core/whatif/whatif_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace zor::test {

namespace fs = std::filesystem;

// The plant: labor L1 (2 people), L2, L3; equipment E1 (L1), E2 (L2); parts GEAR (demand 10,
// lot 5) with two rows of OP10 (E1 and E2, half each) and OP20 on E2, SHAFT on E1, and BOX
// assembled from 2 GEAR and 1 SHAFT.
inline void build_plant() {
    labor("L1", 2);
    labor("L2");
    labor("L3");
    equipment("E1", "L1");
    equipment("E2", "L2");
    Part* gear = part("GEAR", 10, 5);
    op(gear, "OP10", "E1", 50, {1, 0.05f, 0.5f, 0.02f});
    op(gear, "OP10", "E2", 50, {1, 0.05f, 0.5f, 0.02f});
    op(gear, "OP20", "E2", 100, {0, 0.02f, 0, 0.01f});
    step(gear, "DOCK", "OP10");
    step(gear, "OP10", "OP20");
    step(gear, "OP20", "STOCK");
    Part* shaft = part("SHAFT", 4, 2);
    op(shaft, "OP10", "E1", 100, {0, 0.03f, 0, 0.01f});
    step(shaft, "DOCK", "OP10");
    step(shaft, "OP10", "STOCK");
    Part* box = part("BOX", 2, 1);
    op(box, "ASSY", "E2", 100, {0, 0.05f, 0, 0.02f});
    step(box, "DOCK", "ASSY");
    step(box, "ASSY", "STOCK");
    component(box, "GEAR", 2);
    component(box, "SHAFT", 1);
}

class WhatIfFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        fresh_model();
        reset_file_state();
        reset_whatif_state();
        WhatIfShell = WhatIfShellHooks{};
        char pattern[] = "/tmp/zor_whatif_XXXXXX";
        dir = mkdtemp(pattern);
        std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", dir.c_str());
        message_hooks.on_message = [this](std::string_view t) { messages.emplace_back(t); };
        message_hooks.answer = [this](std::string_view dialog, int start) {
            dialogs.emplace_back(dialog);
            return answer(dialog, start);
        };
        build_plant();
        messages.clear();
    }

    void TearDown() override {
        reset_whatif_state();
        WhatIfShell = WhatIfShellHooks{};
        reset_file_state();
        message_hooks = MessageHooks{};
        clear_model();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Questions take the next scripted answer (Yes once they run out); the message box is
    // answered; every other dialog is drawn unless `answers` holds an answer for it.
    virtual int answer(std::string_view dialog, int start) {
        (void)start;
        if (dialog == "show_message") return 1;
        if (dialog == "ask_yes_no") return next_yes_no();
        auto it = answers.find(std::string(dialog));
        if (it == answers.end() || it->second.empty()) return -1;
        int a = it->second.front();
        it->second.pop_front();
        return a;
    }

    int next_yes_no() {
        if (yes_no.empty()) return 1;
        int a = yes_no.front();
        yes_no.pop_front();
        return a;
    }

    // A case in memory, current, with no file yet.
    WhatIfCase* new_case(const char* name) {
        WhatIfCase* c = allocate_whatif_case();
        std::snprintf(c->name, sizeof c->name, "%s", name);
        append_whatif_case(c);
        WhatIf.current_case = c;
        Program.whatif_mode = 1;
        return c;
    }

    static std::vector<const WhatIfItem*> items() {
        std::vector<const WhatIfItem*> v;
        if (WhatIf.current_case)
            for (const WhatIfItem* it = WhatIf.current_case->items; it; it = it->next)
                v.push_back(it);
        return v;
    }

    // The changes as "type:cells...|part|occurrence" lines, headers as "H type part".
    static std::vector<std::string> change_lines() {
        std::vector<std::string> out;
        for (const WhatIfItem* it : items()) {
            if (it->tag == kWhatIfHeaderTag) {
                out.push_back("H " + std::to_string(it->type) + " " + it->part);
                continue;
            }
            std::string s = std::to_string(it->type) + ":";
            for (int i = 0; i < 5; ++i)
                s += std::string(i ? "," : "") + it->cells[i];
            s += "|" + std::string(it->part) + "|" + std::to_string(it->occurrence);
            out.push_back(s);
        }
        return out;
    }

    int messages_containing(std::string_view part) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::vector<std::string> case_files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".TMP") names.push_back(e.path().filename().string());
        return names;
    }

    fs::path dir;
    std::vector<std::string> messages;
    std::vector<std::string> dialogs;
    std::deque<int> yes_no;
    std::map<std::string, std::deque<int>> answers;
};

} // namespace zor::test
