/*
 * Checks the file, path, program and clock helpers against the real system: real files in a
 * temporary directory, real child processes and the test program's own path. The file tests share
 * a fixture that makes the directory before each test and empties it afterwards. The other tests
 * change state of the whole process (the environment, signal handling, the clock in dos_state) and
 * put it back before they end, so that later tests start from the usual state.
 */
#include "platform/dos/dos.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace zor {
namespace {

// A fresh directory under the system's temporary directory, removed with its files afterwards.
class DosFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zor_dos_test_XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array,
        // copied to dir only afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        start = current_directory();
    }
    // A test may have moved into the directory, so the old one is restored first. rmdir takes only
    // empty directories, hence files, then Sub.zor, then dir. Listings leave directories out, so
    // Sub.zor needs its own call, which fails harmlessly in tests that never made it.
    void TearDown() override {
        change_directory(start);
        for (const std::string& name : list_directory(dir, ""))
            remove_file(join_path(dir, name));
        rmdir(join_path(dir, "Sub.zor").c_str());
        rmdir(dir.c_str());
    }
    // The stream is a temporary: it closes at the end of the statement, so the content is in the
    // file before a test asks for its size.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(join_path(dir, name)) << content;
    }

    std::string dir;
    std::string start;
};

TEST_F(DosFilesTest, ProbesTellFilesDirectoriesAndSizes) {
    write("Plant.ZOR", "12345");
    write("empty.txt", "");
    const std::string plant = join_path(dir, "Plant.ZOR");
    EXPECT_TRUE(file_exists(plant));
    EXPECT_FALSE(is_directory(plant));
    EXPECT_EQ(regular_file_size(plant), 5);
    EXPECT_EQ(regular_file_size(join_path(dir, "empty.txt")), 0);
    EXPECT_TRUE(is_directory(dir));
    EXPECT_TRUE(file_exists(dir));
    // -1 stands for a directory or a missing name, which keeps both apart from an empty file's 0.
    EXPECT_EQ(regular_file_size(dir), -1);
    EXPECT_FALSE(file_exists(join_path(dir, "plant.zor"))); // names keep their case
    EXPECT_EQ(regular_file_size(join_path(dir, "missing")), -1);

    EXPECT_TRUE(remove_file(plant));
    EXPECT_FALSE(file_exists(plant));
    EXPECT_FALSE(remove_file(plant));
}

TEST_F(DosFilesTest, ListingFiltersByExtensionWithoutRegardToCase) {
    write("beta.zor", "x");
    write("Alpha.ZOR", "x");
    write("gamma.txt", "x");
    // A bare "zor" has no dot, so it must not match ".ZOR"; an empty filter still lists it.
    write("zor", "x");
    // The directory's name would pass the filter, yet no listing below shows it: only files are
    // returned.
    ASSERT_EQ(mkdir(join_path(dir, "Sub.zor").c_str(), 0700), 0);

    EXPECT_EQ(list_directory(dir, ".ZOR"), (std::vector<std::string>{"Alpha.ZOR", "beta.zor"}));
    EXPECT_EQ(list_directory(dir, ".txt"), (std::vector<std::string>{"gamma.txt"}));
    EXPECT_EQ(list_directory(dir, ""),
              (std::vector<std::string>{"Alpha.ZOR", "beta.zor", "gamma.txt", "zor"}));
    EXPECT_TRUE(list_directory(dir, ".PRN").empty());
    EXPECT_TRUE(list_directory(join_path(dir, "missing"), "").empty());
}

TEST_F(DosFilesTest, ChangesAndReadsTheCurrentDirectory) {
    ASSERT_TRUE(change_directory(dir));
    char resolved[4096];
    // The temporary directory may be reached through a symbolic link, while the current directory
    // is reported with links resolved; comparing with dir itself could then fail.
    ASSERT_NE(realpath(dir.c_str(), resolved), nullptr);
    EXPECT_EQ(current_directory(), resolved);
    write("here.txt", "x");
    // An empty directory name lists the current directory.
    EXPECT_EQ(list_directory("", ".TXT"), (std::vector<std::string>{"here.txt"}));
    EXPECT_FALSE(change_directory(join_path(dir, "missing")));
    EXPECT_EQ(current_directory(), resolved);
    EXPECT_FALSE(change_directory(""));
}

TEST(DosPaths, JoinAndDirectoryOf) {
    EXPECT_EQ(join_path("/home/user", "PLANT.ZOR"), "/home/user/PLANT.ZOR");
    EXPECT_EQ(join_path("/home/user/", "PLANT.ZOR"), "/home/user/PLANT.ZOR");
    EXPECT_EQ(join_path("", "PLANT.ZOR"), "PLANT.ZOR");
    EXPECT_EQ(directory_of("/opt/zor/bin/zor"), "/opt/zor/bin");
    // A bare name gives "", which join_path turns back into a bare name; a file in the root keeps
    // "/", since "" would mean the current directory.
    EXPECT_EQ(directory_of("zor"), "");
    EXPECT_EQ(directory_of("/zor"), "/");
    EXPECT_EQ(directory_of("./zor"), ".");
}

TEST(DosPaths, ExecutableDirectoryHoldsTheTestProgram) {
    const std::string here = executable_directory();
    ASSERT_FALSE(here.empty());
    EXPECT_NE(here.back(), '/');
    char self[4096];
    // readlink adds no terminator, so one byte is kept free for it.
    const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(len, 0);
    self[len] = '\0';
    const std::string name = std::string(self).substr(std::string(self).rfind('/') + 1);
    EXPECT_GT(regular_file_size(join_path(here, name)), 0);
}

TEST(DosPrograms, RunsWithAnArgumentVectorAndReturnsTheStatus) {
    EXPECT_EQ(run_program({"true"}), 0);
    EXPECT_EQ(run_program({"false"}), 1);
    // Arguments reach the program unchanged: no shell splits or expands them.
    EXPECT_EQ(run_program({"test", "a b;*", "=", "a b;*"}), 0);
    EXPECT_EQ(run_program({"sh", "-c", "exit 7"}), 7);
    // A program ended by a signal gives 128 plus the signal's number, here 15 for SIGTERM. A
    // program that cannot be started gives -1, which no exit status (0 to 255) can equal.
    EXPECT_EQ(run_program({"sh", "-c", "kill -TERM $$"}), 128 + 15);
    EXPECT_EQ(run_program({"/no/such/program"}), -1);
    EXPECT_EQ(run_program({}), -1);
}

// The signals the program ignores reach the program started with their default handling: a
// closed pipe or a file grown too large end it as they would anywhere.
TEST(DosPrograms, IgnoredSignalsAreNotPassedOn) {
    for (int s : {SIGPIPE, SIGXFSZ}) {
        // An ignored signal stays ignored across exec. Without a reset in the child, sh would
        // survive its own kill and return 0 instead of 128 + s.
        auto kept = std::signal(s, SIG_IGN);
        EXPECT_EQ(run_program({"sh", "-c", "kill -" + std::to_string(s) + " $$"}), 128 + s) << s;
        std::signal(s, kept);
    }
}

TEST(DosPrograms, CommandInterpreterComesFromShell) {
    const char* saved = std::getenv("SHELL");
    // Copied, because the setenv calls below may invalidate the pointer from getenv.
    const std::string old = saved ? saved : "";
    setenv("SHELL", "/bin/bash", 1);
    EXPECT_EQ(command_interpreter(), "/bin/bash");
    setenv("SHELL", "", 1);
    EXPECT_EQ(command_interpreter(), "/bin/sh");
    unsetenv("SHELL");
    EXPECT_EQ(command_interpreter(), "/bin/sh");
    if (saved) setenv("SHELL", old.c_str(), 1);
}

TEST(DosClock, DateAndTimeComeFromTheInjectedClock) {
    reset_dos_state();
    std::tm local{};
    local.tm_year = 2001 - 1900;
    local.tm_mon = 1; // February
    local.tm_mday = 1;
    local.tm_hour = 13;
    local.tm_min = 5;
    local.tm_sec = 9;
    // A negative value lets mktime work out whether daylight saving applies, so the hour reads
    // back as 13 in the local zone.
    local.tm_isdst = -1;
    // The 470 milliseconds come back as 47 hundredths.
    const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&local)) +
                        std::chrono::milliseconds(470);
    dos_state.clock = [moment] { return moment; };

    const CalendarDate date = today_date();
    EXPECT_EQ(date.year, 2001);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 1);
    const ClockTime time = time_of_day();
    EXPECT_EQ(time.hour, 13);
    EXPECT_EQ(time.minute, 5);
    EXPECT_EQ(time.second, 9);
    EXPECT_EQ(time.hundredths, 47);

    reset_dos_state();
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    EXPECT_EQ(today_date().year, today.tm_year + 1900);
}

} // namespace
} // namespace zor
