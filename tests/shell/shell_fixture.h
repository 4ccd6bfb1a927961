// The shell as start-up leaves it, on a headless display, in a temporary directory of its own:
// background, splash, menu bar, clock and an empty model. Message boxes are answered at once and
// their texts kept in `messages`; questions are answered from `answers` (by dialog name) when
// given, else run with the scripted keys.
#pragma once

#include <gtest/gtest.h>

#include "golden_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/callbacks.h"
#include "core/model/core_hooks.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "platform/dos/dos.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/file_commands.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace zor::test {

// Room for the whole free-memory figure.
constexpr long long kPlentyOfMemory = 64LL * 65535;

inline std::string golden_file(const std::string& name) {
    const char* root = std::getenv("ZOR_TEST_DATA");
    std::string dir = root ? root : ZOR_TEST_DATA;
    return dir + "/golden/" + name;
}

// A screen as its golden file holds it: the rows' text, then their attributes; the temporary
// directory's own letters show as X.
inline std::string golden_screen_dump(const kit::Screen& s) {
    static const std::regex temp_dir("zor-shell-[A-Za-z0-9]+");
    std::string out;
    for (int r = 0; r < kit::kScreenRows; ++r) {
        std::string text = s.row_text(r);
        std::smatch m;
        if (std::regex_search(text, m, temp_dir))
            text.replace(m.position(), m.length(),
                         "zor-shell-" + std::string(m.length() - 10, 'X'));
        out += text + "\n";
    }
    for (int r = 0; r < kit::kScreenRows; ++r)
        out += s.row_attrs(r) + "\n";
    return out;
}

// Compares a screen with golden/screens/NAME.txt; ZOR_UPDATE_GOLDEN=1 writes it anew.
inline void expect_golden_screen(const std::string& name, const kit::Screen& screen) {
    const std::string shown = golden_screen_dump(screen);
    const std::string file = golden_file("screens/" + name + ".txt");
    expect_golden_file(file, shown);
}

// What shut-down closes, without clearing the terminal of the one who runs the tests.
inline void close_shell_windows() {
    close_main_menu_windows();
    Startup.splash_window.reset();
    Startup.clock_window.reset();
    Startup.background_window.reset();
    kit::set_idle_hook({});
    kit::close_display();
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home_ = std::filesystem::current_path();
        char pattern[] = "/tmp/zor-shell-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);

        reset_startup_state();
        reset_callbacks();
        Hooks = CoreHooks{};
        Startup.palette_directory = dir + "/";
        message_hooks = MessageHooks{};
        message_hooks.on_message = [this](std::string_view text) { messages.emplace_back(text); };
        message_hooks.answer = [this](std::string_view dialog, int) {
            ++asked[std::string(dialog)];
            if (dialog == "show_message") return 1;
            auto it = answers.find(std::string(dialog));
            return it == answers.end() ? -1 : it->second;
        };
        // the printer files as they are installed beside the program
        for (const char* name : {"print.pdb", "print.ini"})
            std::filesystem::copy_file(golden_file("../../results/print/") + name, dir + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(start_screen(display));
        memory_guard.probe = [] { return kPlentyOfMemory; };
        reset_list_heads();
    }

    void TearDown() override {
        if (expect_script_used) {
            EXPECT_EQ(display.starved_reads, 0) << "the script ran out";
            EXPECT_EQ(display.script_left(), 0u) << "keys left over";
        }
        close_shell_windows();
        clear_model();
        reset_callbacks();
        Hooks = CoreHooks{};
        message_hooks = MessageHooks{};
        reset_memory_guard();
        std::filesystem::current_path(home_);
        std::filesystem::remove_all(dir);
    }

    int messages_containing(std::string_view part) const {
        int n = 0;
        for (const std::string& m : messages)
            n += m.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    void write_file(const std::string& name, const std::string& content) {
        std::ofstream out(dir + "/" + name, std::ios::binary);
        out << content;
    }

    std::string read_file(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void copy_golden(const std::string& name, const std::string& as) {
        std::filesystem::copy_file(golden_file(name), dir + "/" + as,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The text of a screen row (UTF-8).
    std::string row(int r) const { return display.shown.row_text(r); }
    std::string screen_text() const { return display.shown.text(); }
    static bool holds(const std::string& text, std::string_view part) {
        return text.find(part) != std::string::npos;
    }

    kit::HeadlessDisplay display;
    std::string dir;
    std::vector<std::string> messages;
    std::map<std::string, int> answers;
    std::map<std::string, int> asked;
    bool expect_script_used = true;

  private:
    std::filesystem::path home_;
};

} // namespace zor::test
