/*
 * Checks the job itself against a target in memory that counts opens, closes and drops. The body
 * given to run_print_job only fills the job; the target is opened after the body has returned,
 * takes the bytes, and is then closed on success or dropped on failure. An abort or a PrintFailed
 * ends the run early and comes back in the JobResult. Where a target starts with some bytes, they
 * stand for earlier output that a lost job must leave alone.
 */
#include "platform/print/job.h"

#include <gtest/gtest.h>

#include "tests/print/print_fixture.h"

namespace zor::print {
namespace {

using test::kPollAlways;

const AbortPoll kNoAbort = [] { return 0; };

void two_pages(PrintJob& job) {
    job.text("\xDA\xC4\xBF\n");
    job.repeat(' ', 3);
    job.text("page 1\n");
    job.form_feed();
    job.text("page 2\n");
    job.form_feed();
}

TEST(PrintJob, DeliversThePagesAtTheEndAsTheyStand) {
    MemoryTarget target;
    // -1 is no possible count, so the check for 0 below also shows that the body ran.
    int opens_while_formatting = -1;
    const JobResult result = run_print_job(target, kNoAbort, [&](PrintJob& job) {
        two_pages(job);
        opens_while_formatting = target.opens;
    });
    EXPECT_TRUE(result.printed());
    EXPECT_EQ(opens_while_formatting, 0);
    EXPECT_EQ(target.bytes, "\xDA\xC4\xBF\n   page 1\n\fpage 2\n\f");
    EXPECT_EQ(target.opens, 1);
    EXPECT_EQ(target.closes, 1);
    EXPECT_EQ(target.drops, 0);
}

TEST(PrintJob, TextIsNeverAFormat) {
    MemoryTarget target;
    run_print_job(target, kNoAbort,
                  [](PrintJob& job) { job.text("MODEL TITLE:  100%s %d %n %%\n"); });
    EXPECT_EQ(target.bytes, "MODEL TITLE:  100%s %d %n %%\n");
}

TEST(PrintJob, AUtf8TargetGetsUnicodeForTheUpperBytes) {
    MemoryTarget target(Encoding::Utf8);
    run_print_job(target, kNoAbort, two_pages);
    EXPECT_EQ(target.bytes, "┌─┐\n   page 1\n\fpage 2\n\f");
}

TEST(PrintJob, AnEmptyJobDeliversNothing) {
    MemoryTarget target;
    // A job without output counts as printed, though the target is not even opened.
    EXPECT_TRUE(run_print_job(target, kNoAbort, [](PrintJob&) {}).printed());
    EXPECT_EQ(target.opens, 0);
    EXPECT_EQ(target.closes, 0);
}

TEST(PrintJob, AbortKeysWhileFormattingDropTheOutput) {
    for (int code : {kAbortCtrlC, kAbortCtrlBreak}) {
        MemoryTarget target;
        target.bytes = "earlier job\n";
        int polls = 0;
        bool body_went_on = false;
        // The third poll gives the code. With the poll interval at zero the five text() calls
        // reach it, so the abort leaves the body from inside the loop and the line after the loop
        // is not run.
        const JobResult result = run_print_job(
            target, [&] { return ++polls == 3 ? code : 0; },
            [&](PrintJob& job) {
                for (int i = 0; i < 5; ++i)
                    job.text("line\n");
                body_went_on = true;
            },
            kPollAlways);
        EXPECT_EQ(result.status, JobStatus::Aborted);
        EXPECT_EQ(result.abort_code, code);
        EXPECT_TRUE(result.message.empty());
        EXPECT_FALSE(body_went_on);
        EXPECT_EQ(target.opens, 0);
        EXPECT_EQ(target.bytes, "earlier job\n");
    }
}

TEST(PrintJob, AnAbortSourceGivingTrueCountsAsCtrlC) {
    MemoryTarget target;
    // No settings are passed, so this also shows that with the defaults a job of one short call is
    // polled at least once.
    const JobResult result = run_print_job(
        target, [] { return true; }, [](PrintJob& job) { job.text("x"); });
    EXPECT_EQ(result.status, JobStatus::Aborted);
    EXPECT_EQ(result.abort_code, kAbortCtrlC);
}

TEST(PrintJob, AnAbortWhileDeliveringDropsWhatTheTargetTook) {
    MemoryTarget target;
    target.bytes = "earlier job\n";
    // Three delivery chunks; the key comes once the first has gone.
    const std::string page(150 * 1024, 'x');
    // The earlier job's 12 bytes are there from the start, so the condition stays false while
    // formatting and turns true only when new bytes have arrived. The target must then fall back
    // to those 12.
    const JobResult result = run_print_job(
        target, [&] { return target.bytes.size() > 12 ? kAbortCtrlBreak : 0; },
        [&](PrintJob& job) { job.text(page); }, kPollAlways);
    EXPECT_EQ(result.status, JobStatus::Aborted);
    EXPECT_EQ(result.abort_code, kAbortCtrlBreak);
    EXPECT_EQ(target.opens, 1);
    EXPECT_EQ(target.drops, 1);
    EXPECT_EQ(target.closes, 0);
    EXPECT_EQ(target.bytes, "earlier job\n");
}

TEST(PrintJob, FatalConditionsOfTheTargetAreTheResult) {
    struct Case {
        const char* name;
        std::string open_message;
        std::string write_message;
        int drops;
    };
    // A failed open is followed by one drop, just like a failed write, so a target's drop has to
    // cope with an open that did not succeed.
    const Case cases[] = {
        {"open", "PRINT ERROR: cannot open /dev/lp0: No such device", "", 1},
        {"write", "", "PRINT ERROR: cannot write to /dev/lp0: Input/output error", 1},
    };
    for (const Case& c : cases) {
        MemoryTarget target;
        target.fail_open_message = c.open_message;
        target.fail_write_message = c.write_message;
        target.fail_write_after = 4;
        const JobResult result = run_print_job(target, kNoAbort, two_pages);
        EXPECT_EQ(result.status, JobStatus::Failed) << c.name;
        EXPECT_EQ(result.message, c.open_message + c.write_message) << c.name;
        EXPECT_EQ(target.drops, c.drops) << c.name;
        EXPECT_EQ(target.closes, 0) << c.name;
        EXPECT_EQ(target.bytes, "") << c.name;
    }
}

TEST(PrintJob, AFatalConditionInTheBodyEndsItAndDropsTheOutput) {
    MemoryTarget target;
    const JobResult result = run_print_job(target, kNoAbort, [](PrintJob& job) {
        job.text("half a page");
        throw PrintFailed("PRINT ERROR: something broke");
    });
    EXPECT_EQ(result.status, JobStatus::Failed);
    EXPECT_EQ(result.message, "PRINT ERROR: something broke");
    EXPECT_EQ(target.opens, 0);
    EXPECT_EQ(target.bytes, "");
}

TEST(PrintJob, ALargeJobMovesToATemporaryFileAndComesBackWhole) {
    MemoryTarget target;
    std::string expected;
    JobSettings settings;
    // The rows are 8 to 12 bytes long and 228,890 bytes in all, so this limit is reached after
    // about 110 of the 20,000 rows.
    settings.spill_bytes = 1000;
    const JobResult result = run_print_job(
        target, kNoAbort,
        [&](PrintJob& job) {
            for (int i = 0; i < 20000; ++i) {
                const std::string line = "row " + std::to_string(i) + " \xB3\n";
                job.text(line);
                expected += line;
            }
            // size() counts what was moved to the file as well as what is still in memory.
            EXPECT_EQ(job.size(), expected.size());
        },
        settings);
    EXPECT_TRUE(result.printed()) << result.message;
    EXPECT_EQ(target.bytes.size(), expected.size());
    EXPECT_TRUE(target.bytes == expected);
}

TEST(PrintJob, TheJobObjectDropsOnEveryPathWithoutEnd) {
    MemoryTarget target;
    {
        // Leaving the block without end() throws the text away. The target was not opened, so it
        // has nothing to drop, and drops is still 0 at the end of the test.
        PrintJob job(target, kNoAbort);
        job.text("never delivered");
    }
    EXPECT_EQ(target.opens, 0);
    EXPECT_EQ(target.bytes, "");
    {
        PrintJob job(target, kNoAbort);
        job.text("delivered");
        job.end();
        EXPECT_TRUE(job.ended());
        job.end(); // once only
    }
    EXPECT_EQ(target.bytes, "delivered");
    EXPECT_EQ(target.opens, 1);
    EXPECT_EQ(target.drops, 0);
}

TEST(PrintJob, OnlyCtrlCAndCtrlBackslashAreAbortKeys) {
    struct Case {
        int key;
        int code;
    };
    // Ctrl-backslash arrives as 0x1C and gives the Ctrl-Break code. The plain letter c and Esc
    // (27) are ordinary keys.
    const Case cases[] = {{3, kAbortCtrlC}, {0x1C, kAbortCtrlBreak},
                          {27, 0},          {'c', 0},
                          {13, 0},          {0x3B00, 0},
                          {0x2E00, 0},      {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(abort_code_for_key(c.key), c.code) << c.key;
}

} // namespace
} // namespace zor::print
