/*
 * Collects a job's pages and delivers them to a target in one go at the end. text and repeat add
 * to a memory buffer, which spill moves to an unnamed temporary file when it grows too large; end
 * sends the spilled part first, then the buffer, so the order of the bytes holds. The abort poll
 * runs while formatting, between delivery chunks and, through the target's idle callback, while
 * the target waits. Stops travel as exceptions up to run_print_job, and the job's destructor drops
 * an unfinished delivery on the way.
 */
#include "platform/print/job.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

namespace zor::print {

namespace {

// An abort is looked for between chunks: 150000 bytes go out as 65536, 65536 and 18928.
constexpr std::size_t kDeliveryChunk = std::size_t{64} << 10;

std::string operator_message(const Target& target) {
    return target.error().empty() ? "PRINT ERROR: the printer failed" : target.error();
}

std::string temp_failure(int err) {
    return "PRINT ERROR: cannot write a temporary file in " + temporary_directory() + ": " +
           std::strerror(err);
}

} // namespace

int abort_code_for_key(int key) {
    if (key == 0x03) return kAbortCtrlC;
    if (key == 0x1C) return kAbortCtrlBreak;
    return 0;
}

PrintJob::PrintJob(Target& target, AbortPoll abort_poll, JobSettings settings)
    : target_(target), abort_poll_(std::move(abort_poll)), settings_(settings) {
    // The callback holds this job's address, so the destructor must take it off the target, which
    // outlives the job.
    target_.set_idle([this] { check_abort(); });
}

PrintJob::~PrintJob() {
    if (!ended_) target_.drop();
    target_.set_idle(nullptr);
}

void PrintJob::check_abort() {
    if (!abort_poll_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - last_poll_ < settings_.poll_interval) return;
    last_poll_ = now;
    // May throw out of a target's write or close, since both can call it while waiting.
    if (const int code = abort_poll_()) throw PrintAborted(code);
}

void PrintJob::text(std::string_view cp437) {
    check_abort();
    buffer_.append(cp437);
    if (buffer_.size() >= settings_.spill_bytes) spill();
}

void PrintJob::repeat(char c, std::size_t count) {
    check_abort();
    buffer_.append(count, c);
    if (buffer_.size() >= settings_.spill_bytes) spill();
}

void PrintJob::spill() {
    if (!spill_file_) {
        spill_file_ = open_unlinked_temporary("zor-job");
        if (!spill_file_) throw PrintFailed(temp_failure(errno));
    }
    std::size_t done = 0;
    while (done < buffer_.size()) {
        // Writes at an explicit offset, so a short write resumes where it stopped and the file
        // position plays no part.
        const ssize_t n = ::pwrite(spill_file_.get(), buffer_.data() + done, buffer_.size() - done,
                                   static_cast<off_t>(spilled_ + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw PrintFailed(temp_failure(n < 0 ? errno : ENOSPC));
        done += static_cast<std::size_t>(n);
    }
    // Counted only when the whole buffer is on file; until then size() still has the bytes through
    // buffer_.
    spilled_ += buffer_.size();
    buffer_.clear();
}

void PrintJob::deliver(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += kDeliveryChunk) {
        check_abort();
        if (!target_.write(bytes.substr(at, kDeliveryChunk)))
            throw PrintFailed(operator_message(target_));
    }
}

void PrintJob::end() {
    if (ended_) return;
    check_abort();
    if (size() > 0) {
        if (!target_.open()) throw PrintFailed(operator_message(target_));
        // Without spilled pages neither the chunk nor the file is needed.
        std::vector<char> chunk(spilled_ > 0 ? kDeliveryChunk : 0);
        for (std::size_t at = 0; at < spilled_;) {
            const ssize_t n =
                ::pread(spill_file_.get(), chunk.data(), std::min(chunk.size(), spilled_ - at),
                        static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            // A zero read means the file is shorter than what was spilled, and read sets no errno
            // for that.
            if (n <= 0) throw PrintFailed(temp_failure(n < 0 ? errno : EIO));
            deliver({chunk.data(), static_cast<std::size_t>(n)});
            at += static_cast<std::size_t>(n);
        }
        deliver(buffer_);
        if (!target_.close()) throw PrintFailed(operator_message(target_));
    }
    // Set only after the target closed without error; any throw above leaves it false and the
    // destructor drops the output.
    ended_ = true;
    buffer_.clear();
    spill_file_.reset();
}

JobResult run_print_job(Target& target, const AbortPoll& abort_poll,
                        const std::function<void(PrintJob&)>& body, JobSettings settings) {
    // The job lives inside the try block, so its destructor has dropped the output before a
    // handler builds the result. Other exception types pass on to the caller.
    try {
        PrintJob job(target, abort_poll, settings);
        body(job);
        job.end();
        return {};
    } catch (const PrintAborted& abort) {
        return {JobStatus::Aborted, abort.code(), {}};
    } catch (const PrintFailed& failure) {
        return {JobStatus::Failed, 0, failure.what()};
    } catch (const std::bad_alloc&) {
        return {JobStatus::Failed, 0, "PRINT ERROR: not enough memory for the print job"};
    }
}

} // namespace zor::print
