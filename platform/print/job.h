// A print job: the pages are formatted into a buffer of code page 437 bytes (kept in a temporary
// file once it grows beyond a few megabytes) and handed to the target only when the job ends, so
// an aborted or failed job leaves no half report behind. While it runs, the job polls an abort
// source; an abort key or a fatal condition stops the body by an exception that run_print_job
// turns into its result.
#pragma once

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/print/fd.h"
#include "platform/print/target.h"

namespace zor::print {

// The abort codes: 1 after Ctrl-C, 2 after Ctrl-Break (Ctrl-\ on our keyboards).
constexpr int kAbortCtrlC = 1;
constexpr int kAbortCtrlBreak = 2;

// The abort source: 0 while no abort key was pressed, else the abort code (a true bool counts as
// Ctrl-C). The program plugs in its non-blocking key poll through abort_code_for_key.
using AbortPoll = std::function<int()>;

// The abort code of a key: Ctrl-C (3) and Ctrl-\ (0x1C) abort, every other key is dropped (0).
int abort_code_for_key(int key);

// Thrown out of the body when the job must stop; run_print_job catches both.
class PrintStopped : public std::exception {};

class PrintAborted : public PrintStopped {
  public:
    explicit PrintAborted(int code) : code_(code) {}
    int code() const { return code_; }
    const char* what() const noexcept override { return "print job aborted"; }

  private:
    int code_;
};

// A fatal condition; what() is the operator message ("PRINT ERROR: ...").
class PrintFailed : public PrintStopped {
  public:
    explicit PrintFailed(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

struct JobSettings {
    // Formatted bytes kept in memory before they move to a temporary file.
    std::size_t spill_bytes = std::size_t{4} << 20;
    // The abort source is polled when this much time has passed, while formatting and while
    // delivering.
    std::chrono::milliseconds poll_interval{25};
};

class PrintJob {
  public:
    PrintJob(Target& target, AbortPoll abort_poll, JobSettings settings = {});
    // A job that did not end drops its output, and whatever its target had taken of it.
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // Code page 437 text, taken as it stands: never a format.
    void text(std::string_view cp437);
    void repeat(char c, std::size_t count);
    void form_feed() { text("\f"); }
    // Polls the abort source now when it is due (a body may call it in a long step).
    void check_abort();

    // Delivers the pages: opens the target, writes them and closes it. An empty job delivers
    // nothing (the target is not opened). Throws PrintAborted or PrintFailed.
    void end();

    // Bytes formatted so far.
    std::size_t size() const { return spilled_ + buffer_.size(); }
    bool ended() const { return ended_; }

  private:
    void spill();
    void deliver(std::string_view bytes);

    Target& target_;
    AbortPoll abort_poll_;
    JobSettings settings_;
    std::string buffer_;
    UniqueFd spill_file_;
    std::size_t spilled_ = 0;
    bool ended_ = false;
    std::chrono::steady_clock::time_point last_poll_{};
};

enum class JobStatus { Printed, Aborted, Failed };

struct JobResult {
    JobStatus status = JobStatus::Printed;
    int abort_code = 0;  // Aborted: kAbortCtrlC or kAbortCtrlBreak
    std::string message; // Failed: the operator message
    bool printed() const { return status == JobStatus::Printed; }
};

// Runs body on a new job and ends it. An abort or a fatal condition, in the body or in the
// delivery, drops the output and is the result; nothing of either escapes.
JobResult run_print_job(Target& target, const AbortPoll& abort_poll,
                        const std::function<void(PrintJob&)>& body, JobSettings settings = {});

} // namespace zor::print
