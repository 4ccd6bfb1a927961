// Where a print job's pages go. A job formats everything first and hands it to its target only at
// its end: open, write the pages, close. A target that is dropped instead undoes what it can: a
// file goes back to its old length, a running spooler is stopped, a spool file is removed.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/print/fd.h"

namespace zor::print {

// How the code page 437 bytes of a page reach the printer.
enum class Encoding {
    Auto,  // code page 437 for ports and devices, UTF-8 for files and spoolers
    Cp437, // the bytes as they stand
    Utf8,
};

class Target {
  public:
    // encoding: Cp437 or Utf8 (Auto counts as code page 437 here; destinations resolve it).
    explicit Target(Encoding encoding) : utf8_(encoding == Encoding::Utf8) {}
    virtual ~Target() = default;
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    // Each of these is false once the target has failed; error() then says why. A target may
    // deliver one job after another; open clears the failure of the last one.
    bool open();
    bool write(std::string_view cp437);
    bool form_feed() { return write("\f"); }
    bool close();
    // Abandons the delivery; safe in every state, also before open and after close.
    void drop() noexcept;

    bool failed() const { return !error_.empty(); }
    // The operator message of the delivery's first failure ("PRINT ERROR: ..."), empty while none.
    const std::string& error() const { return error_; }

    // Called about every 25 ms while the target waits for a device or a spooler; the job polls
    // its abort keys there, and may throw out of it.
    void set_idle(std::function<void()> idle) { idle_ = std::move(idle); }
    // How long a device or spooler may take nothing before the delivery fails.
    std::chrono::milliseconds stall_limit{30000};

  protected:
    virtual bool do_open() = 0;
    virtual bool do_write(std::string_view bytes) = 0;
    virtual bool do_close() = 0;
    virtual void do_drop() noexcept = 0;

    // Records the failure (the first one stays) and gives false.
    bool fail(const std::string& message);
    bool fail_errno(const std::string& what, int err);
    // "cannot write to NAME: ...", or that it took nothing for the stall limit (err ETIMEDOUT).
    bool fail_write(const std::string& name, int err);
    void idle();
    // Writes every byte to fd, waiting while it takes none (an fd opened non-blocking); false
    // and errno set on failure, ETIMEDOUT after stall_limit without progress.
    bool write_fd(int fd, std::string_view bytes);

  private:
    enum class State { Idle, Open, Closed, Dropped };
    bool utf8_;
    State state_ = State::Idle;
    std::string error_;
    std::string encoded_;
    std::function<void()> idle_;
};

// Keeps the delivered bytes for the tests. Failures can be injected.
class MemoryTarget : public Target {
  public:
    explicit MemoryTarget(Encoding encoding = Encoding::Cp437) : Target(encoding) {}

    std::string bytes; // as delivered, after the encoding
    int opens = 0;
    int closes = 0;
    int drops = 0;
    bool is_open = false;
    // When not empty: open fails with this message; a write fails with it once `bytes` would
    // grow beyond fail_write_after bytes.
    std::string fail_open_message;
    std::string fail_write_message;
    std::size_t fail_write_after = 0;

  protected:
    bool do_open() override;
    bool do_write(std::string_view bytes) override;
    bool do_close() override;
    void do_drop() noexcept override;

  private:
    std::size_t length_at_open_ = 0;
};

// A file the pages are appended to (created 0644). A failed or dropped delivery cuts it back to
// the length it had when it was opened. Anything but a regular file is refused.
class FileTarget : public Target {
  public:
    FileTarget(std::string path, Encoding encoding) : Target(encoding), path_(std::move(path)) {}

  protected:
    bool do_open() override;
    bool do_write(std::string_view bytes) override;
    bool do_close() override;
    void do_drop() noexcept override;

  private:
    void cut_back() noexcept;
    std::string path_;
    UniqueFd fd_;
    off_t old_length_ = 0;
};

// A port or character device, opened write-only without becoming the controlling terminal. An
// empty path is a port without a device (named by `port` in the message).
class DeviceTarget : public Target {
  public:
    DeviceTarget(std::string path, Encoding encoding, std::string port = {})
        : Target(encoding), path_(std::move(path)), port_(std::move(port)) {}

  protected:
    bool do_open() override;
    bool do_write(std::string_view bytes) override;
    bool do_close() override;
    void do_drop() noexcept override { fd_.reset(); }

  private:
    std::string path_;
    std::string port_;
    UniqueFd fd_;
};

// The spooler programs: names looked up in PATH when the job is delivered, or paths. lp is taken
// when it is found, else lpr.
struct SpoolerPrograms {
    std::string lp = "lp";
    std::string lpr = "lpr";
};

// The system spooler, started with an argument vector (never a shell), its output kept off the
// screen and its exit status checked at close.
// - A queue: the pages are fed to "lp [-d QUEUE]" or "lpr [-P QUEUE]" on standard input; an empty
//   queue prints on the default printer.
// - A spool directory: the pages are written to a new file there, "lp FILE" or "lpr FILE" prints
//   it, and the file is removed.
class SpoolerTarget : public Target {
  public:
    enum class Via { Queue, SpoolDirectory };
    SpoolerTarget(Via via, std::string queue_or_directory, SpoolerPrograms programs = {},
                  Encoding encoding = Encoding::Utf8);
    ~SpoolerTarget() override;

  protected:
    bool do_open() override;
    bool do_write(std::string_view bytes) override;
    bool do_close() override;
    void do_drop() noexcept override;

  private:
    bool find_program();
    bool start(const std::vector<std::string>& arguments, int input_fd);
    // Waits for the spooler to end and checks its status.
    bool finish();
    bool check_status(int status);
    void stop() noexcept;
    std::string captured_output() const;
    std::string describe() const;

    Via via_;
    std::string where_;
    SpoolerPrograms programs_;
    std::string program_; // the program found
    bool uses_lp_ = true; // lp rather than lpr
    std::string spool_file_;
    UniqueFd input_;  // the pipe to the spooler, or the spool file
    UniqueFd output_; // the spooler's standard output and error, an unlinked temporary file
    pid_t pid_ = -1;
};

} // namespace zor::print
