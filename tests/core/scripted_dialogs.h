// Scripted dialog answers for the tests of the model readers: a dialog takes the answers queued
// under its name first, then its usual one (Continue for a corrected value, with a value the
// dialog accepts; the starting button of the time checks; 1 otherwise: Skip Data, Yes, Continue).
// The dialogs asked and the messages shown are kept in order.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/reader_dialogs.h"
#include "shell/base/messages.h"

namespace zor::test {

class ScriptedDialogs {
  protected:
    // Replaces the message hooks by the scripted ones.
    void install_scripted_dialogs() {
        message_hooks = {};
        message_hooks.on_message = [this](std::string_view text) { messages.emplace_back(text); };
        message_hooks.answer = [this](std::string_view dialog, int start) {
            asked.emplace_back(dialog);
            auto it = answers.find(std::string(dialog));
            if (it != answers.end() && !it->second.empty()) {
                int answer = it->second.front();
                it->second.pop_front();
                return answer;
            }
            if (dialog == "ask_corrected_value") return int{kReaderContinue};
            if (dialog == "ask_continue_suspend_ignore") return start;
            return 1;
        };
        // A corrected value answered Continue takes the next queued value, else one inside the
        // limits shown: their middle, or one above the minimum when there is no maximum.
        message_hooks.number = [this](std::string_view, float, float minimum, float maximum) {
            if (!corrected.empty()) {
                float v = corrected.front();
                corrected.pop_front();
                return v;
            }
            return maximum != -1.0f ? (minimum + maximum) / 2 : minimum + 1;
        };
    }

    int count_asked(const std::string& dialog) const {
        int n = 0;
        for (const auto& a : asked)
            n += a == dialog;
        return n;
    }

    // Whether some message contained `part`.
    bool shown(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> messages;
    std::vector<std::string> asked;
    std::map<std::string, std::deque<int>> answers;
    std::deque<float> corrected; // values typed into the corrected-value dialog, in order
};

} // namespace zor::test
