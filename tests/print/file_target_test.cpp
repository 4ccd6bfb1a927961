/*
 * Runs whole print jobs against a FileTarget and then reads the file back, so the checks are on
 * the bytes on disk. A job collects its pages first, and the target appends them at the end in its
 * own encoding. After an abort or a failed write the file must have its old length again, so those
 * tests put text into it before the job. Places that are no regular file must fail with a message
 * that gives the reason.
 */
#include "platform/print/target.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/print/destination.h"
#include "platform/print/job.h"
#include "tests/print/print_fixture.h"

namespace zor::print {
namespace {

using test::kPollAlways;
using test::read_file;
using test::write_file;

const AbortPoll kNoAbort = [] { return 0; };

void framed_page(PrintJob& job) {
    job.text("\xDA\xC4\xBF\n\xB3%s\xB3\n\xC0\xC4\xD9\n\f");
}

class FileTargetTest : public test::PrintDirTest {};

TEST_F(FileTargetTest, TwoJobsAppendTwoCopiesInUtf8) {
    const std::string file = path("file.prt");
    for (int i = 0; i < 2; ++i) {
        FileTarget target(file, Encoding::Utf8);
        EXPECT_TRUE(run_print_job(target, kNoAbort, framed_page).printed());
    }
    EXPECT_EQ(read_file(file), "┌─┐\n│%s│\n└─┘\n\f┌─┐\n│%s│\n└─┘\n\f");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(FileTargetTest, ACp437FileGetsTheRawBytesAfterWhatItHeld) {
    const std::string file = path("raw.prt");
    write_file(file, "old\n");
    FileTarget target(file, Encoding::Cp437);
    EXPECT_TRUE(run_print_job(target, kNoAbort, framed_page).printed());
    EXPECT_EQ(read_file(file), "old\n\xDA\xC4\xBF\n\xB3%s\xB3\n\xC0\xC4\xD9\n\f");
}

TEST_F(FileTargetTest, AnAbortWhileAppendingCutsTheFileBackToItsOldLength) {
    const std::string file = path("file.prt");
    write_file(file, "first job\n");
    FileTarget target(file, Encoding::Utf8);
    const std::string page(200 * 1024, 'x');
    const JobResult result = run_print_job(
        target,
        [&] {
            struct stat st {};
            // The old text is 10 bytes long, so the poll gives Ctrl-C only once part of the new
            // page is in the file; any earlier and there would be nothing to cut back.
            return stat(file.c_str(), &st) == 0 && st.st_size > 10 ? kAbortCtrlC : 0;
        },
        [&](PrintJob& job) { job.text(page); }, kPollAlways);
    EXPECT_EQ(result.status, JobStatus::Aborted);
    EXPECT_EQ(read_file(file), "first job\n");
}

TEST_F(FileTargetTest, AFailedWriteCutsTheFileBackToItsOldLength) {
    const std::string file = path("file.prt");
    write_file(file, "first job\n");
    // A file size limit makes the second delivery chunk fail with EFBIG.
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // Only the soft limit is lowered, so the process may raise it again afterwards without
    // privileges.
    rlimit small = old_limit;
    small.rlim_cur = 100 * 1024;
    // SIGXFSZ ends the process by default; ignored, it leaves write() to fail with EFBIG.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    FileTarget target(file, Encoding::Cp437);
    const std::string page(200 * 1024, 'x');
    const JobResult result =
        run_print_job(target, kNoAbort, [&](PrintJob& job) { job.text(page); });
    // Limit and handler belong to the whole process, so both are put back before the job's result
    // is checked.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result.status, JobStatus::Failed);
    EXPECT_EQ(result.message, "PRINT ERROR: cannot write to " + file + ": File too large");
    EXPECT_EQ(read_file(file), "first job\n");
}

TEST_F(FileTargetTest, PlacesThatAreNoFileAreRefusedWithTheReason) {
    mkdir(path("folder").c_str(), 0755);
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0644), 0);
    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {path("folder"), "PRINT ERROR: cannot open " + path("folder") + ": Is a directory"},
        // Nobody reads the FIFO: refused at once instead of waiting for a reader.
        {path("fifo"), "PRINT ERROR: cannot open " + path("fifo") + ": No such device or address"},
        {path("missing/file.prt"),
         "PRINT ERROR: cannot open " + path("missing/file.prt") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        FileTarget target(c.path, Encoding::Utf8);
        const JobResult result = run_print_job(target, kNoAbort, framed_page);
        EXPECT_EQ(result.status, JobStatus::Failed) << c.path;
        EXPECT_EQ(result.message, c.message);
    }
}

TEST_F(FileTargetTest, AFifoWithAReaderIsStillNoFile) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // O_NONBLOCK lets this open return without a writer. With a reader present the target's own
    // open can succeed, so the refusal has to come from the file type.
    UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_TRUE(reader);
    FileTarget target(fifo, Encoding::Utf8);
    const JobResult result = run_print_job(target, kNoAbort, framed_page);
    EXPECT_EQ(result.message, "PRINT ERROR: cannot open " + fifo + ": not a regular file");
    char byte;
    // 0 is end of file and -1 an empty pipe that still has a writer; either way no byte of the
    // page got into the FIFO.
    EXPECT_LE(::read(reader.get(), &byte, 1), 0);
}

} // namespace
} // namespace zor::print
