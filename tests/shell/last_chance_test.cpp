// The last-chance save when memory runs out, and the fatal-signal handler. Both end the program,
// so each case runs in a child process.
#include "shell/last_chance.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "core/whatif/whatif_files.h"
#include "platform/dos/safe_file.h"
#include "shell/screens/list_screens.h"
#include "shell/screens/screen_state.h"
#include "shell/signals.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::enter;
using kit::key::esc;

class LastChanceDeathTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
        expect_script_used = false; // the script is played in the child
        // the child's messages and screens go to its standard error, where the parent sees them
        message_hooks.on_message = [](std::string_view text) {
            std::fprintf(stderr, "MESSAGE[%.*s]\n", static_cast<int>(text.size()), text.data());
        };
        copy_golden("eval_line.TXT", "line.TXT");
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "line.TXT");
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        Program.model_state = 1;
        parts = count_parts();
        memory_guard.probe = [] { return 0LL; }; // nothing left
    }
    void report_offered_name() {
        display.then([this] {
            if (holds(screen_text(), "MODEL NAME: SAVE_IT.TXT"))
                std::fputs("OFFERED SAVE_IT.TXT\n", stderr);
        });
    }
    // What the parent goes on with once the child has ended.
    void memory_back() {
        memory_guard.probe = [] { return kPlentyOfMemory; };
        memory_guard.memory_state = kMemoryNormal;
    }
    int parts = 0;
};

TEST_F(LastChanceDeathTest, ExhaustedMemorySavesTheModelAsAsciiAndEndsWithOne) {
    report_offered_name();
    display.keys({enter, enter}); // the offered name, then Save
    EXPECT_EXIT(memory_ok(), testing::ExitedWithCode(kLastChanceExit),
                "AVAILABLE MEMORY IS EXHAUSTED(.|\n)*OFFERED SAVE_IT.TXT");
    memory_back();
    ASSERT_TRUE(std::filesystem::exists(dir + "/SAVE_IT.TXT"));
    clear_model();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "SAVE_IT.TXT");
    ASSERT_EQ(read_prn(), 1);
    EXPECT_EQ(count_parts(), parts);
    EXPECT_STREQ(Model.general.model_title, "TANDEM LINE OF THREE M/M/1 STATIONS");
}

TEST_F(LastChanceDeathTest, TheUserMayChooseTheName) {
    display.type("mine.TXT");
    display.keys({enter, enter});
    EXPECT_EXIT(memory_ok(), testing::ExitedWithCode(kLastChanceExit), "");
    EXPECT_TRUE(std::filesystem::exists(dir + "/mine.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/SAVE_IT.TXT"));
}

TEST_F(LastChanceDeathTest, CancelWritesNothingAndStillEndsWithOne) {
    display.key(esc);
    EXPECT_EXIT(memory_ok(), testing::ExitedWithCode(kLastChanceExit), "");
    EXPECT_FALSE(std::filesystem::exists(dir + "/SAVE_IT.TXT"));
}

TEST_F(LastChanceDeathTest, AWriteInProgressIsClosedWithWhatItHolds) {
    EXPECT_EXIT(
        {
            Files.output_file = std::fopen("partial.TXT", "w");
            std::fputs("half a model", Files.output_file);
            memory_ok();
        },
        testing::ExitedWithCode(kLastChanceExit),
        "ZOR cannot save file line.TXT, \n Shortage of memory has occured");
    EXPECT_EQ(read_file(dir + "/partial.TXT"), "half a model");
    EXPECT_FALSE(std::filesystem::exists(dir + "/SAVE_IT.TXT"));
}

// A safe save under way when memory runs out: its new file goes, the file it was to replace stays.
TEST_F(LastChanceDeathTest, ASafeSaveInProgressLeavesTheOldFile) {
    write_file("old.TXT", "THE OLD MODEL\n");
    EXPECT_EXIT(
        {
            SafeFile file; // as in a save: the exit does not unwind to it
            if (!file.open("old.TXT")) std::_Exit(9);
            Files.output_file = file.stream();
            std::fputs("half a model", Files.output_file);
            memory_ok();
        },
        testing::ExitedWithCode(kLastChanceExit), "during a WRITE operation");
    EXPECT_EQ(read_file(dir + "/old.TXT"), "THE OLD MODEL\n");
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".zorsave-", 0), std::string::npos);
}

// A model a LOAD had read only in part is saved as it is, says so, and never over its source.
TEST_F(LastChanceDeathTest, AHalfReadModelIsNeverSavedOverItsFile) {
    const std::string before = read_file(dir + "/line.TXT");
    std::snprintf(memory_guard.model_being_read, sizeof memory_guard.model_being_read, "line.TXT");
    display.type("./line.TXT");
    display.keys({enter, enter}); // refused
    display.type("part.TXT");
    display.keys({enter, enter});
    EXPECT_EXIT(memory_ok(), testing::ExitedWithCode(kLastChanceExit),
                "while model line.TXT was being read(.|\n)*cannot be saved over the file it "
                "came from");
    memory_back();
    EXPECT_EQ(read_file(dir + "/line.TXT"), before);
    clear_model();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "part.TXT");
    ASSERT_EQ(read_prn(), 1);
    EXPECT_EQ(count_parts(), parts);
}

// An allocation failure that reaches the dispatcher ends in the last-chance save.
TEST_F(LastChanceDeathTest, BadAllocAtTheDispatcherRunsTheLastChanceSave) {
    memory_back();
    report_offered_name();
    display.keys({enter, enter});
    EXPECT_EXIT(
        {
            bool thrown = false;
            message_hooks.on_message = [&thrown](std::string_view text) {
                std::fprintf(stderr, "MESSAGE[%.*s]\n", static_cast<int>(text.size()), text.data());
                if (!thrown) {
                    thrown = true;
                    throw std::bad_alloc();
                }
            };
            dispatch_menu_command(nullptr, kCmdRun);
        },
        testing::ExitedWithCode(kLastChanceExit),
        "AVAILABLE MEMORY IS EXHAUSTED(.|\n)*OFFERED SAVE_IT.TXT");
    clear_model();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "SAVE_IT.TXT");
    ASSERT_EQ(read_prn(), 1);
    EXPECT_EQ(count_parts(), parts);
}

// The reserve is given back by the first failing allocation, which is then retried; the next
// check runs the last-chance save.
TEST_F(LastChanceDeathTest, TheNewHandlerGivesBackTheReserve) {
    memory_back();
    install_memory_reserve(4096);
    ASSERT_NE(memory_guard.reserve, nullptr);
    std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    handler(); // what operator new does when it finds no memory
    EXPECT_EQ(memory_guard.reserve, nullptr);
    EXPECT_EQ(memory_guard.out_of_memory, 1);
    EXPECT_THROW(handler(), std::bad_alloc); // no reserve left: the failure is thrown
    display.keys({enter, enter});
    EXPECT_EXIT(memory_ok(), testing::ExitedWithCode(kLastChanceExit),
                "AVAILABLE MEMORY IS EXHAUSTED");
    EXPECT_TRUE(std::filesystem::exists(dir + "/SAVE_IT.TXT"));
}

TEST_F(LastChanceDeathTest, AfterTheSaveEveryCheckRefuses) {
    memory_guard.memory_state = kMemorySaved;
    EXPECT_EQ(memory_ok(), 0);
    EXPECT_EQ(memory_ok_msg("records"), 0);
    Program.model_modified = 1;
    EXPECT_EQ(confirm_quit(), 1); // QUIT without the question
    EXPECT_EQ(asked["ask_yes_no"], 0);
}

TEST(FatalSignalDeathTest, FormatsItsTextWithoutTheLibrary) {
    char text[64];
    EXPECT_EQ(format_signal_text(15, text), 31);
    EXPECT_STREQ(text, "\n Aborting ZOR ... \n signal 15\n");
    format_signal_text(-2, text);
    EXPECT_STREQ(text, "\n Aborting ZOR ... \n signal -2\n");
}

TEST(FatalSignalDeathTest, EndsWithThreeForOutsideAndFaultSignals) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGILL, SIGBUS}) {
        EXPECT_EXIT(
            {
                install_fatal_signal_handlers();
                std::raise(s);
            },
            testing::ExitedWithCode(kFatalSignalExit),
            " Aborting ZOR \\.\\.\\. \n signal " + std::to_string(s) + "\n")
            << s;
    }
}

// A fatal signal in the middle of a save: the handler removes the save's new file and the file
// it was to replace survives byte for byte. The signal comes while the model's what-if section
// reads a case file back, with the model's other sections written.
TEST_F(LastChanceDeathTest, AFatalSignalDuringASaveLeavesTheOldFile) {
    memory_back();
    expect_script_used = false;
    const std::string before = read_file(dir + "/line.TXT");
    EXPECT_EXIT(
        {
            install_fatal_signal_handlers();
            WhatIfCase* c = allocate_whatif_case();
            std::snprintf(c->name, sizeof c->name, "MORE");
            append_whatif_case(c);
            WhatIf.current_case = c;
            record_whatif_change("BRACKET", "DEMAND", "1", "2", "", kWhatIfPart, "", 0);
            if (!write_case_temp_file()) std::_Exit(9);
            release_current_case();
            Hooks.refuse_allocation = [](std::size_t) {
                std::raise(SIGTERM);
                return false;
            };
            std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "line.TXT");
            save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs);
            std::_Exit(8);
        },
        testing::ExitedWithCode(kFatalSignalExit), "signal " + std::to_string(SIGTERM));
    EXPECT_EQ(read_file(dir + "/line.TXT"), before);
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().rfind(".zorsave-", 0), std::string::npos);
}

// What the handler leaves behind, per signal: the terminal's restore bytes on standard output
// and no case file of the run.
TEST(FatalSignalDeathTest, RestoresTheTerminalAndRemovesTheCaseFiles) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string dir = ::testing::TempDir();
    const std::string out = dir + "/zor_signal_out";
    const std::string case_file = dir + "/zor_signal_case.tmp";
    const std::string restore = "\033[?1049l\033[?1000l\033]104\007";
    for (int s : {SIGTERM, SIGHUP, SIGSEGV, SIGABRT}) {
        std::ofstream(case_file) << "case";
        std::remove(out.c_str());
        EXPECT_EXIT(
            {
                int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(fd, STDOUT_FILENO);
                prepare_terminal_restore(restore);
                case_file_paths = {};
                remember_case_file(case_file.c_str());
                install_fatal_signal_handlers();
                std::raise(s);
            },
            testing::ExitedWithCode(s == SIGABRT ? kAbortSignalExit : kFatalSignalExit),
            "signal " + std::to_string(s))
            << s;
        std::ifstream in(out);
        std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(written, restore) << s;
        EXPECT_FALSE(std::filesystem::exists(case_file)) << s;
    }
    std::remove(out.c_str());
}

TEST(FatalSignalDeathTest, FileSizeAndPipeSignalsAreIgnored) {
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int s : {SIGXFSZ, SIGPIPE}) {
        EXPECT_EXIT(
            {
                ignore_write_signals();
                std::raise(s);
                std::_Exit(7);
            },
            testing::ExitedWithCode(7), "")
            << s;
    }
}

TEST(FatalSignalDeathTest, AbortEndsWith255AfterAbnormalTermination) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            install_fatal_signal_handlers();
            std::abort();
        },
        testing::ExitedWithCode(kAbortSignalExit),
        "signal " + std::to_string(SIGABRT) + "\nABNORMAL TERMINATION");
}

TEST(FatalSignalDeathTest, KeyboardSignalsPassWhileACommandInterpreterRuns) {
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            install_fatal_signal_handlers();
            command_interpreter_running = 1;
            std::raise(SIGINT);
            std::raise(SIGQUIT);
            std::_Exit(7);
        },
        testing::ExitedWithCode(7), "");
}

// Memory runs out while a data screen has an edit open: the file gets the model as last
// committed, not the groups the screen added. Without the roll back it would hold them.
TEST_F(LastChanceDeathTest, AnOpenScreensEditIsRolledBackBeforeTheSave) {
    memory_back();
    const int groups = count_equipment_groups();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "committed.TXT");
    ASSERT_EQ(save_model_file(10, 21, 31), 1);
    const std::string committed = read_file(dir + "/committed.TXT");
    for (bool roll_back : {true, false}) {
        SCOPED_TRACE(roll_back);
        reset_screen_state();
        // the script is played in the child only
        EXPECT_EXIT(
            {
                display.keys({kit::key::up, enter}); // the screen's Add
                display.type("extra");
                display.keys({kit::key::tab, kit::key::tab, enter});
                display.then([roll_back] {
                    memory_guard.probe = [] { return 0LL; };
                    if (!roll_back) Screens.open_edit_lists = 0; // as if no list were marked
                });
                display.type("more");
                display.keys({kit::key::tab, kit::key::tab, enter});
                display.keys({enter, enter}); // the offered name, then Save
                edit_equipment_group_list();
            },
            testing::ExitedWithCode(kLastChanceExit), "");
        memory_back();
        EXPECT_EQ(read_file(dir + "/SAVE_IT.TXT") == committed, roll_back);
        clear_model();
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "SAVE_IT.TXT");
        ASSERT_EQ(read_prn(), 1);
        EXPECT_EQ(count_equipment_groups(), roll_back ? groups : groups + 1);
        EXPECT_EQ(find_equipment_group("EXTRA") != nullptr, !roll_back);
        // the parent goes on from the committed model
        clear_model();
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "line.TXT");
        ASSERT_EQ(read_prn(), 1);
        std::filesystem::remove(dir + "/SAVE_IT.TXT");
    }
}

} // namespace
} // namespace zor::test
