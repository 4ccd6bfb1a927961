// Print jobs of the PRINT menu reaching their destinations: ports through the device map, the
// spooler, and the two ways a job stops (a fatal condition, an abort key), in formatting and in
// delivery, each leaving the destination as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "platform/print/job.h"
#include "results/print/page_frame.h"
#include "results/print/print_menu.h"
#include "tests/results/print_fixture.h"

namespace zor::test {
namespace {

const char kAbortMessage[] = " Fatal Error \n Aborting Print ...  ";
const char kFailMessage[] = " Aborting Print ... ";
const char kPage[] = "A TEST PAGE\n";

class PrintDeliveryTest : public PrinterTest {
  protected:
    void SetUp() override {
        PrinterTest::SetUp();
        reset_print_menu_state();
        Program.model_state = 1;
        messages.clear();
    }
    void TearDown() override {
        reset_print_menu_state();
        PrinterTest::TearDown();
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // A fake spooler: its arguments one a line in NAME.args, its input in NAME.data, then `rest`.
    void fake_spooler(const std::string& name, const std::string& rest) {
        write_file(name, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + path(name) +
                             ".args'\ncat > '" + path(name) + ".data'\n" + rest + "\n");
        chmod(path(name).c_str(), 0755);
        Printers.machine.spoolers = {path(name), path("no-lpr")};
    }

    void use_queue(const std::string& queue) {
        Printers.current_printer = printer_find_by_code(4);
        ASSERT_NE(Printers.current_printer, nullptr);
        Printers.current_printer->print_to = queue;
    }

    // The job of a body that prints one line and then does `more`.
    bool run(const std::function<void()>& more = {}) {
        messages.clear();
        return run_print_command([&] {
            print_text(kPage);
            if (more) more();
        });
    }
};

TEST_F(PrintDeliveryTest, APortBeyondThoseInstalledWarnsAndStillPrintsThroughTheMap) {
    write_file("lp1", "");
    Printers.current_printer->print_to = "LPT2:";
    Printers.machine.port_map = {{"LPT1:", path("lp0")}, {"LPT2:", path("lp1")}};
    EXPECT_TRUE(run());
    EXPECT_EQ(messages, std::vector<std::string>{
                            " ZOR cannnot print to LPT2: \n Device LPT2: cannot be found"});
    EXPECT_EQ(read_file(path("lp1")), kPage); // code page 437 for a port
}

TEST_F(PrintDeliveryTest, WithTheStandardMapTheMissingSecondPortIsFatalAtDelivery) {
    if (std::filesystem::exists("/dev/lp1")) GTEST_SKIP() << "this machine has /dev/lp1";
    Printers.current_printer->print_to = "LPT2:";
    EXPECT_FALSE(run());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], " ZOR cannnot print to LPT2: \n Device LPT2: cannot be found");
    EXPECT_EQ(messages[1].rfind("PRINT ERROR: cannot open /dev/lp1", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2], kFailMessage);
}

TEST_F(PrintDeliveryTest, AQueueReachesTheSpoolerAsOneArgument) {
    fake_spooler("lp", "");
    use_queue("a b;rm x");
    EXPECT_TRUE(run());
    EXPECT_TRUE(messages.empty()) << messages[0];
    EXPECT_EQ(read_file(path("lp.args")), "-d\na b;rm x\n");
    EXPECT_EQ(read_file(path("lp.data")), kPage);
}

// Ctrl-C and Ctrl-\ while the page is formatted.
TEST_F(PrintDeliveryTest, AbortKeysInFormattingChangeNothing) {
    for (const int key : {kit::key::ctrl_c, 0x1C}) {
        write_file("file.prt", "old");
        display.key(key);
        EXPECT_FALSE(run());
        EXPECT_EQ(messages, std::vector<std::string>{kAbortMessage}) << key;
        EXPECT_EQ(read_file(path("file.prt")), "old") << key;
    }
}

TEST_F(PrintDeliveryTest, AFatalConditionInFormattingChangesNothing) {
    write_file("file.prt", "old");
    EXPECT_FALSE(run([] { throw print::PrintFailed("PRINT ERROR: out of paper"); }));
    EXPECT_EQ(messages, (std::vector<std::string>{"PRINT ERROR: out of paper", kFailMessage}));
    EXPECT_EQ(read_file(path("file.prt")), "old");
}

TEST_F(PrintDeliveryTest, AFailedWriteInDeliveryLeavesTheFileAtItsOldLength) {
    write_file("file.prt", "old");
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 100 * 1024;
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool printed = run([] { print_text(std::string(200 * 1024, 'x')); });
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(printed);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "PRINT ERROR: cannot write to " + path("file.prt") + ": File too large");
    EXPECT_EQ(messages[1], kFailMessage);
    EXPECT_EQ(read_file(path("file.prt")), "old");
}

TEST_F(PrintDeliveryTest, AFailingSpoolerIsFatalAtDelivery) {
    fake_spooler("lp", "echo 'lp: no such queue' >&2\nexit 3");
    use_queue("office");
    EXPECT_FALSE(run());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].rfind("PRINT ERROR:", 0), 0u) << messages[0];
    EXPECT_EQ(messages[1], kFailMessage);
}

// The key comes once the pages are formatted, while the spooler is still busy with them; the
// spooler is stopped and nothing of it is left.
TEST_F(PrintDeliveryTest, AnAbortKeyInDeliveryStopsTheSpooler) {
    fake_spooler("lp", "echo $$ > '" + path("pid") + "'\nexec sleep 20");
    use_queue("office");
    EXPECT_FALSE(run([this] { display.key(kit::key::ctrl_c); }));
    EXPECT_EQ(messages, std::vector<std::string>{kAbortMessage});
    EXPECT_EQ(read_file(path("lp.data")), kPage);
    const pid_t pid = std::atoi(read_file(path("pid")).c_str());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

} // namespace
} // namespace zor::test
