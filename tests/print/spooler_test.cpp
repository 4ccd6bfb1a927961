/*
 * Prints through small shell scripts that take the place of lp and lpr; most leave their arguments
 * and input in the scratch directory, where the tests read them back. A queue job is fed to the
 * program's standard input, while a spool directory job becomes a file there whose name is the one
 * argument. lpr is used when there is no lp, so the scripts a test creates decide which program
 * the target runs. A nonzero exit status makes the job fail, with the program's own output as the
 * reason.
 */
#include "platform/print/target.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/print/destination.h"
#include "platform/print/job.h"
#include "tests/print/print_fixture.h"

namespace zor::print {
namespace {

using test::read_file;

const AbortPoll kNoAbort = [] { return 0; };

void framed_page(PrintJob& job) {
    job.text("\xDA\xC4\xBF\n\xB3%s\xB3\n\xC0\xC4\xD9\n\f");
}
const std::string kFramedUtf8 = "┌─┐\n│%s│\n└─┘\n\f";

class SpoolerTest : public test::PrintDirTest {
  protected:
    // A fake spooler that notes its arguments (one a line) and what it was given to print.
    std::string fake(const std::string& name, int exit_status = 0) {
        // One argument is taken as a spool file to read, any other number means standard input: a
        // named queue gives two arguments, the default printer none. The > truncates, so a second
        // run in the same test leaves only its own arguments and data. The echo is the text that
        // failure messages are expected to quote.
        return script(name, "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                                path(name + ".args") +
                                "\nif [ $# -eq 1 ]; then cat \"$1\"; else cat; fi > " +
                                path(name + ".data") + "\necho \"" + name +
                                ": request noted\"\nexit " + std::to_string(exit_status) + "\n");
    }
    std::string args_of(const std::string& name) { return read_file(path(name + ".args")); }
    std::string data_of(const std::string& name) { return read_file(path(name + ".data")); }
    // Paths into the scratch directory keep an installed lp or lpr out of the tests; a program is
    // missing unless the test writes its script.
    SpoolerPrograms programs() { return {path("lp"), path("lpr")}; }
};

TEST_F(SpoolerTest, AQueueNameIsOneArgumentAndThePagesArriveOnStandardInput) {
    fake("lp");
    SpoolerTarget target(SpoolerTarget::Via::Queue, "a b;rm x", programs());
    const JobResult result = run_print_job(target, kNoAbort, framed_page);
    EXPECT_TRUE(result.printed()) << result.message;
    // Two lines are two arguments: neither the space nor the semicolon split the queue name.
    EXPECT_EQ(args_of("lp"), "-d\na b;rm x\n");
    EXPECT_EQ(data_of("lp"), kFramedUtf8);
    EXPECT_FALSE(std::filesystem::exists(path("x")));
}

TEST_F(SpoolerTest, TheSpoolerIsFoundOnPath) {
    fake("lp");
    const char* old = std::getenv("PATH");
    const std::string saved = old ? old : "";
    // The scratch directory goes first so that the fake is found ahead of a real lp. PATH belongs
    // to the whole process, so it is put back before the checks.
    setenv("PATH", (dir + ":" + saved).c_str(), 1);
    SpoolerTarget target(SpoolerTarget::Via::Queue, "office");
    const JobResult result = run_print_job(target, kNoAbort, framed_page);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_TRUE(result.printed()) << result.message;
    EXPECT_EQ(args_of("lp"), "-d\noffice\n");
    EXPECT_EQ(data_of("lp"), kFramedUtf8);
}

TEST_F(SpoolerTest, TheSpoolerKeepsNoneOfTheProgramsFiles) {
    // $$ is the shell's own process number, so the listing shows the descriptors the spooler
    // holds. The cat reads the pages to the end, so that the job can succeed.
    script("lp", "ls /proc/$$/fd > " + path("fds") + "\ncat > /dev/null\n");
    // This descriptor would survive an exec, so it is absent from the listing only if the target
    // keeps it from the child.
    UniqueFd model_file(::open(path("model.txt").c_str(), O_WRONLY | O_CREAT, 0644)); // no CLOEXEC
    ASSERT_TRUE(model_file);
    SpoolerTarget target(SpoolerTarget::Via::Queue, "office", programs());
    EXPECT_TRUE(run_print_job(target, kNoAbort, framed_page).printed());
    const std::string fds = read_file(path("fds"));
    EXPECT_EQ(fds.find(std::to_string(model_file.get()) + "\n"), std::string::npos) << fds;
}

TEST_F(SpoolerTest, WithoutLpTheJobGoesToLpr) {
    fake("lpr");
    struct Case {
        std::string queue;
        std::string args;
    };
    for (const Case& c : {Case{"office", "-P\noffice\n"}, Case{"", ""}}) {
        SpoolerTarget target(SpoolerTarget::Via::Queue, c.queue, programs());
        const JobResult result = run_print_job(target, kNoAbort, framed_page);
        EXPECT_TRUE(result.printed()) << result.message;
        EXPECT_EQ(args_of("lpr"), c.args);
        EXPECT_EQ(data_of("lpr"), kFramedUtf8);
    }
}

TEST_F(SpoolerTest, AnEmptyQueueIsTheDefaultPrinter) {
    fake("lp");
    SpoolerTarget target(SpoolerTarget::Via::Queue, "", programs());
    EXPECT_TRUE(run_print_job(target, kNoAbort, framed_page).printed());
    EXPECT_EQ(args_of("lp"), "");
    // read_file gives an empty string for a missing file too, so it is the data that shows lp ran.
    EXPECT_EQ(data_of("lp"), kFramedUtf8);
}

TEST_F(SpoolerTest, ASpoolDirectoryGetsAFileThatLpPrintsAndThatIsRemoved) {
    fake("lp");
    const std::string spool = path("spool");
    std::filesystem::create_directory(spool);
    const auto target = make_target(
        destination_for("spool", kConnectionSpoolDirectory, Encoding::Auto, dir), programs());
    const JobResult result = run_print_job(*target, kNoAbort, framed_page);
    EXPECT_TRUE(result.printed()) << result.message;
    const std::string args = args_of("lp");
    // rfind limited to position 0 is a starts-with test. The next check finds the first line feed
    // at the very end, so lp got exactly one argument.
    EXPECT_EQ(args.rfind(spool + "/zor-print-", 0), 0u) << args;
    EXPECT_EQ(args.find('\n'), args.size() - 1);
    EXPECT_EQ(data_of("lp"), kFramedUtf8);
    EXPECT_TRUE(std::filesystem::is_empty(spool));
}

TEST_F(SpoolerTest, FailuresOfTheSpoolerAreFatalConditionsWithItsReason) {
    fake("lp", 3);
    std::filesystem::create_directory(path("spool"));
    for (auto via : {SpoolerTarget::Via::Queue, SpoolerTarget::Via::SpoolDirectory}) {
        SpoolerTarget target(via, via == SpoolerTarget::Via::Queue ? "office" : path("spool"),
                             programs());
        const JobResult result = run_print_job(target, kNoAbort, framed_page);
        EXPECT_EQ(result.status, JobStatus::Failed);
        EXPECT_EQ(result.message, "PRINT ERROR: lp ended with exit status 3: lp: request noted");
    }
    EXPECT_TRUE(std::filesystem::is_empty(path("spool")));
}

TEST_F(SpoolerTest, ASpoolerThatStopsReadingIsReportedByItsStatus) {
    script("lp", "echo 'lp: queue office does not exist' >&2\nexit 1\n");
    SpoolerTarget target(SpoolerTarget::Via::Queue, "office", programs());
    // 1 MiB is more than a pipe holds by default, so the script is gone before all of it is
    // written. The broken pipe must neither kill the process nor hide the exit status and the text
    // from standard error.
    const std::string pages(1 << 20, 'x');
    const JobResult result =
        run_print_job(target, kNoAbort, [&](PrintJob& job) { job.text(pages); });
    EXPECT_EQ(result.status, JobStatus::Failed);
    EXPECT_EQ(result.message,
              "PRINT ERROR: lp ended with exit status 1: lp: queue office does not exist");
}

TEST_F(SpoolerTest, AMissingSpoolDirectoryIsAFatalCondition) {
    fake("lp");
    SpoolerTarget target(SpoolerTarget::Via::SpoolDirectory, path("gone"), programs());
    const JobResult result = run_print_job(target, kNoAbort, framed_page);
    EXPECT_EQ(result.status, JobStatus::Failed);
    EXPECT_EQ(result.message, "PRINT ERROR: cannot create a spool file in " + path("gone") +
                                  ": No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path("lp.args")));
}

TEST_F(SpoolerTest, NoSpoolerIsAFatalCondition) {
    SpoolerTarget target(SpoolerTarget::Via::Queue, "office", programs());
    const JobResult result = run_print_job(target, kNoAbort, framed_page);
    EXPECT_EQ(result.status, JobStatus::Failed);
    EXPECT_EQ(result.message, "PRINT ERROR: no print spooler: neither " + path("lp") + " nor " +
                                  path("lpr") + " was found");
}

TEST_F(SpoolerTest, AnAbortStopsASlowSpoolerAndWhatItStarted) {
    script("lp", "echo $$ > " + path("lp.pid") + "\ncat > /dev/null\nsleep 30\n");
    SpoolerTarget target(SpoolerTarget::Via::Queue, "office", programs());
    // Set at the end of the body, so the abort cannot come while formatting. The poll also waits
    // for the pid file, which shows that the script has started.
    bool delivering = false;
    const auto start = std::chrono::steady_clock::now();
    const JobResult result = run_print_job(
        target,
        [&] { return delivering && std::filesystem::exists(path("lp.pid")) ? kAbortCtrlC : 0; },
        [&](PrintJob& job) {
            framed_page(job);
            delivering = true;
        });
    EXPECT_EQ(result.status, JobStatus::Aborted);
    // Well under the script's 30 seconds of sleep, so the job did not wait for it to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    const pid_t pid = std::atoi(read_file(path("lp.pid")).c_str());
    // atoi gives 0 for an empty file, and kill with 0 would ask about the test's own process
    // group, which exists.
    ASSERT_GT(pid, 0);
    // The spooler was reaped, and its process group (the sleep) is stopped: once the system has
    // reaped the orphans, nothing of the group is left.
    bool group_gone = false;
    for (int i = 0; i < 500 && !group_gone; ++i) {
        // Signal 0 sends nothing and only asks whether the group still has a process. 500 rounds
        // of 10 ms allow it about 5 seconds.
        group_gone = kill(-pid, 0) != 0;
        if (!group_gone) usleep(10000);
    }
    EXPECT_TRUE(group_gone);
}

} // namespace
} // namespace zor::print
