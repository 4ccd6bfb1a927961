/*
 * Delivers pages to a file, a device, a spooler program or a memory buffer. The base class keeps
 * the state and the first error, converts to UTF-8 where asked and leaves the real work to the do_
 * methods. Callers open, write as often as they need and close; drop undoes what it can of a
 * delivery still open. Files, devices and spoolers share write_fd, which waits in short slices and
 * calls idle() between them, so a job's abort poll runs, and may throw, during a wait. The spooler
 * target also starts a child process and turns its exit status and output into the error.
 */
#include "platform/print/target.h"

#include "platform/print/cp437.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace zor::print {

namespace {

using Clock = std::chrono::steady_clock;
// The longest single wait before idle() runs again, and so how late an abort key may be noticed.
constexpr int kWaitSliceMs = 25;

// A clean-up step whose failure changes nothing: the failure that led to it is reported.
void ignore_failure(int) {}

std::string errno_text(int err) {
    return std::strerror(err);
}

bool is_executable_file(const std::string& path) {
    struct stat st {};
    // Directories carry execute bits too, hence the test for a regular file.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// A program name as the shell would find it in PATH, or a path; empty when there is none.
std::string find_in_path(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return is_executable_file(name) ? name : std::string{};
    const char* env = std::getenv("PATH");
    const std::string path = env ? env : "/usr/bin:/bin";
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = path.find(':', start);
        std::string dir = path.substr(start, colon == std::string::npos ? colon : colon - start);
        // An empty PATH entry means the current directory: for "lp" in "/usr/bin::/opt" the
        // candidates are /usr/bin/lp, ./lp and /opt/lp.
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (is_executable_file(candidate)) return candidate;
        if (colon == std::string::npos) return {};
        start = colon + 1;
    }
}

std::string base_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writing to a pipe whose reader has gone must give EPIPE, not end the program: SIGPIPE is held
// back while the guard lives, and one raised meanwhile is taken off again.
class SigpipeBlock {
  public:
    SigpipeBlock() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
        sigset_t pending;
        sigpending(&pending);
        // A SIGPIPE that was already waiting belongs to someone else, and the destructor must
        // leave it.
        was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~SigpipeBlock() {
        sigset_t pending;
        if (!was_pending_ && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            // Taken off before the old mask returns, or it would be delivered at that moment. The
            // zero timeout keeps this from waiting.
            const timespec zero{};
            sigtimedwait(&pipe_, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

  private:
    sigset_t pipe_{};
    sigset_t old_{};
    bool was_pending_ = false;
};

std::string stall_text(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    // 30000 ms reads "30 s", 1500 ms reads "1500 ms".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

} // namespace

// Target

bool Target::open() {
    if (state_ == State::Open) return fail("PRINT ERROR: the printer is already in use");
    // Each delivery starts afresh: a target serves one job after another.
    error_.clear();
    // Set before do_open, so that a drop after a half-finished open still cleans up.
    state_ = State::Open;
    return do_open() && !failed();
}

bool Target::write(std::string_view cp437) {
    // After a failure nothing more is sent, so the output has no hole in the middle.
    if (failed() || state_ != State::Open) return false;
    if (cp437.empty()) return true;
    if (!utf8_) return do_write(cp437) && !failed();
    encoded_.clear();
    append_cp437_as_utf8(encoded_, cp437);
    return do_write(encoded_) && !failed();
}

bool Target::close() {
    // Nothing was opened, as with an empty job, and that is no failure.
    if (state_ == State::Idle) return !failed();
    if (failed() || state_ != State::Open) return false;
    const bool ok = do_close();
    // Only now: a close that is interrupted (an abort while a spooler runs) is still dropped.
    state_ = State::Closed;
    return ok && !failed();
}

// Does nothing to a delivery that has been closed, even one whose close failed, so each do_close
// must clean up after its own failures. Derived classes see do_drop only for an open delivery.
void Target::drop() noexcept {
    if (state_ == State::Open) do_drop();
    if (state_ != State::Closed) state_ = State::Dropped;
}

// The first message stays, since later failures are mostly its consequences. Returns false so that
// callers can fail and return in one statement.
bool Target::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
}

bool Target::fail_errno(const std::string& what, int err) {
    return fail("PRINT ERROR: " + what + ": " + errno_text(err));
}

bool Target::fail_write(const std::string& name, int err) {
    // The code write_fd sets when the stall limit has run out.
    if (err == ETIMEDOUT)
        return fail("PRINT ERROR: " + name + " took nothing for " + stall_text(stall_limit));
    return fail_errno("cannot write to " + name, err);
}

void Target::idle() {
    if (idle_) idle_();
}

// On false, errno holds the reason, and callers must save it before any other call. The stall
// limit runs from the last bytes taken, not from the start, so a slow printer may take as long as
// it likes while it keeps accepting something.
bool Target::write_fd(int fd, std::string_view bytes) {
    auto last_progress = Clock::now();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            last_progress = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (Clock::now() - last_progress >= stall_limit) {
                errno = ETIMEDOUT;
                return false;
            }
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, kWaitSliceMs);
            // May throw to abort the job; the bytes already written then stay until the target is
            // dropped.
            idle();
            continue;
        }
        // A zero write sets no errno, and the caller needs one for its message.
        if (n == 0) errno = EIO;
        return false;
    }
    return true;
}

// MemoryTarget

bool MemoryTarget::do_open() {
    ++opens;
    // Noted before the open can fail, so a drop after a refused open removes nothing.
    length_at_open_ = bytes.size();
    if (!fail_open_message.empty()) return fail(fail_open_message);
    is_open = true;
    return true;
}

bool MemoryTarget::do_write(std::string_view data) {
    // Refuses the whole piece: with a limit of 10 and 8 bytes held, 2 more fit, but 3 fail and add
    // nothing.
    if (!fail_write_message.empty() && bytes.size() + data.size() > fail_write_after)
        return fail(fail_write_message);
    bytes.append(data);
    return true;
}

bool MemoryTarget::do_close() {
    ++closes;
    is_open = false;
    return true;
}

void MemoryTarget::do_drop() noexcept {
    ++drops;
    is_open = false;
    // Removes this job's bytes and keeps those of earlier jobs.
    bytes.resize(length_at_open_);
}

// FileTarget

bool FileTarget::do_open() {
    // Non-blocking so that a FIFO without a reader cannot hang the open; it is refused below.
    const int fd = ::open(path_.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return fail_errno("cannot open " + path_, errno);
    fd_ = UniqueFd(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail_errno("cannot open " + path_, errno);
    if (!S_ISREG(st.st_mode)) {
        // Emptied so that a later drop finds nothing to cut back.
        fd_.reset();
        return fail("PRINT ERROR: cannot open " + path_ + ": not a regular file");
    }
    // The length that every undo returns to. A file created by this open goes back to empty but is
    // not removed.
    old_length_ = st.st_size;
    return true;
}

bool FileTarget::do_write(std::string_view bytes) {
    if (write_fd(fd_.get(), bytes)) return true;
    // Saved first, because cutting the file back may change errno.
    const int err = errno;
    cut_back();
    return fail_write(path_, err);
}

bool FileTarget::do_close() {
    // The descriptor is gone after this even on failure, so the file is shortened by its path.
    const int err = fd_.close_checked();
    if (err == 0) return true;
    // Whether the pages reached the disk is unknown: the file goes back to its old length.
    ignore_failure(::truncate(path_.c_str(), old_length_));
    return fail_errno("cannot close " + path_, err);
}

void FileTarget::do_drop() noexcept {
    // Needs the descriptor, so it comes before the reset.
    cut_back();
    fd_.reset();
}

void FileTarget::cut_back() noexcept {
    if (fd_) ignore_failure(::ftruncate(fd_.get(), old_length_));
}

// DeviceTarget

bool DeviceTarget::do_open() {
    // A port text that the port map does not know arrives here with an empty path.
    if (path_.empty()) return fail("PRINT ERROR: no device for port " + port_);
    // Non-blocking: a port that takes nothing must not hang the program (write_fd waits).
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail_errno("cannot open " + path_, errno);
    fd_ = UniqueFd(fd);
    return true;
}

bool DeviceTarget::do_write(std::string_view bytes) {
    if (write_fd(fd_.get(), bytes)) return true;
    // Unlike a file, a device cannot give back the bytes it has already taken.
    return fail_write(path_, errno);
}

bool DeviceTarget::do_close() {
    const int err = fd_.close_checked();
    return err == 0 || fail_errno("cannot close " + path_, err);
}

// SpoolerTarget

SpoolerTarget::SpoolerTarget(Via via, std::string queue_or_directory, SpoolerPrograms programs,
                             Encoding encoding)
    : Target(encoding), via_(via), where_(std::move(queue_or_directory)),
      programs_(std::move(programs)) {}

// Ends a spooler still running and removes a leftover spool file. After an earlier drop both are
// already gone and this does nothing.
SpoolerTarget::~SpoolerTarget() {
    do_drop();
}

bool SpoolerTarget::find_program() {
    program_ = find_in_path(programs_.lp);
    // Also decides the queue option in do_open and the name that describe() puts in messages.
    uses_lp_ = !program_.empty();
    if (!uses_lp_) program_ = find_in_path(programs_.lpr);
    if (program_.empty())
        return fail("PRINT ERROR: no print spooler: neither " + programs_.lp + " nor " +
                    programs_.lpr + " was found");
    return true;
}

bool SpoolerTarget::do_open() {
    if (!find_program()) return false;
    const std::string tmp = temporary_directory();
    // New for every open, so messages of an earlier job's spooler cannot turn up in this one's
    // error.
    output_ = open_unlinked_temporary("zor-spooler");
    if (!output_) return fail_errno("cannot create a temporary file in " + tmp, errno);

    // The pages go to a file first and the spooler starts only in do_close; having looked for the
    // program already, a missing one is reported before any page is written.
    if (via_ == Via::SpoolDirectory) {
        std::string file = where_.empty() ? tmp : where_;
        // Never a name the spooler could take for an option.
        if (file.front() == '-') file = "./" + file;
        if (file.back() != '/') file += '/';
        // A directory "-out" gives "./-out/zor-print-XXXXXX", and mkostemp fills in the X's.
        file += "zor-print-XXXXXX";
        const int fd = ::mkostemp(file.data(), O_CLOEXEC);
        if (fd < 0)
            return fail_errno("cannot create a spool file in " + (where_.empty() ? tmp : where_),
                              errno);
        input_ = UniqueFd(fd);
        // Stored only once the file exists, since do_drop removes whatever is named here.
        spool_file_ = file;
        return true;
    }

    int pipe_fds[2];
    // Close-on-exec keeps the write end out of the spooler; holding it itself, the spooler would
    // never see the end of its input.
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return fail_errno("cannot start " + describe(), errno);
    // Closed when this function returns. If the program kept it, a write after the spooler's death
    // would not give EPIPE.
    UniqueFd read_end(pipe_fds[0]);
    // Made non-blocking further down so that write_fd can time a stall; the read end has its own
    // flags and stays blocking for the spooler.
    input_ = UniqueFd(pipe_fds[1]);
    std::vector<std::string> arguments{program_};
    if (!where_.empty()) {
        arguments.push_back(uses_lp_ ? "-d" : "-P");
        arguments.push_back(where_);
    }
    if (!start(arguments, read_end.get())) return false;
    ::fcntl(input_.get(), F_SETFL, ::fcntl(input_.get(), F_GETFL) | O_NONBLOCK);
    return true;
}

// Runs program_ with input_fd as its standard input, or /dev/null when input_fd is negative, as
// when the pages are a file named in the arguments.
bool SpoolerTarget::start(const std::vector<std::string>& arguments, int input_fd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, input_fd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Both outputs share one descriptor's file position, so messages follow each other and do not
    // overwrite.
    posix_spawn_file_actions_adddup2(&actions, output_.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, output_.get(), 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
    // The spooler keeps none of the program's files or its terminal.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif

    // Its own process group, so that stopping it also stops what it started; signals as new.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                              POSIX_SPAWN_SETSIGDEF);
    // Zero makes the child's own pid the group number, which stop() relies on when it signals
    // -pid_.
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    // Blocked and ignored signals would otherwise carry over into the spooler, and a SIGTERM from
    // stop() could have no effect.
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    // Points into the strings of arguments, which must stay unchanged until posix_spawn returns.
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const int rc =
        posix_spawn(&pid_, program_.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns the error number itself. pid_ has no defined value then and is reset, or
    // stop() might signal a stranger.
    if (rc != 0) {
        pid_ = -1;
        return fail_errno("cannot start " + describe(), rc);
    }
    return true;
}

bool SpoolerTarget::do_write(std::string_view bytes) {
    if (via_ == Via::SpoolDirectory) {
        if (write_fd(input_.get(), bytes)) return true;
        return fail_write(spool_file_, errno);
    }
    // Its destructor also runs when idle() throws out of write_fd, so the signal mask is restored
    // after an abort.
    SigpipeBlock guard;
    if (write_fd(input_.get(), bytes)) return true;
    const int err = errno;
    // A spooler that stopped reading has usually ended with a reason of its own.
    if (err == EPIPE) {
        input_.reset();
        // A bad exit status has already set the message. A spooler that ended with status 0
        // without reading everything still counts as a failed write.
        if (!finish()) return false;
    }
    return fail_write(describe(), err);
}

bool SpoolerTarget::do_close() {
    if (via_ == Via::Queue) {
        // Must come before finish(): the spooler reads until the pipe closes, and waiting first
        // would never end.
        input_.reset(); // the end of the pages
        return finish();
    }
    const int err = input_.close_checked();
    bool ok = err == 0 ? true : fail_errno("cannot close " + spool_file_, err);
    // Starts only after a good close, so that an incomplete file is not printed. The file stays
    // until the spooler has ended, as it may still be reading. An abort thrown from finish() skips
    // the removal here and leaves it to do_drop.
    ok = ok && start({program_, spool_file_}, -1) && finish();
    ::unlink(spool_file_.c_str());
    spool_file_.clear();
    return ok;
}

void SpoolerTarget::do_drop() noexcept {
    // Before the pipe closes: a closed pipe looks like the end of the pages, and the spooler would
    // print the half job.
    stop();
    input_.reset();
    if (!spool_file_.empty()) ::unlink(spool_file_.c_str());
    spool_file_.clear();
}

// Asks without blocking, so that idle() keeps running and an abort can break the wait; pid_ is
// then still set and do_drop stops the spooler. With no child running it returns true at once.
bool SpoolerTarget::finish() {
    while (pid_ > 0) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // The number is free for reuse once the child is collected, so it must not be
            // signalled again.
            pid_ = -1;
            return check_status(status);
        }
        if (r < 0 && errno != EINTR) {
            const int err = errno;
            pid_ = -1;
            return fail_errno("cannot wait for " + describe(), err);
        }
        idle();
        ::poll(nullptr, 0, kWaitSliceMs);
    }
    return true;
}

// Exit status 1 with the output "no such queue" gives "PRINT ERROR: lp ended with exit status 1:
// no such queue".
bool SpoolerTarget::check_status(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    std::string message = "PRINT ERROR: " + describe();
    if (WIFEXITED(status))
        message += " ended with exit status " + std::to_string(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        message += " was ended by signal " + std::to_string(WTERMSIG(status));
    else
        message += " failed";
    const std::string output = captured_output();
    if (!output.empty()) message += ": " + output;
    return fail(message);
}

void SpoolerTarget::stop() noexcept {
    if (pid_ <= 0) return;
    // Signals the whole group, and the child alone if that fails.
    if (::kill(-pid_, SIGTERM) != 0) ::kill(pid_, SIGTERM);
    int status = 0;
    // 100 waits of 10 ms give the spooler about a second to end by itself before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        ::poll(nullptr, 0, 10);
    }
    if (::kill(-pid_, SIGKILL) != 0) ::kill(pid_, SIGKILL);
    // Collects the killed child so that no zombie stays; a signal that interrupts the wait only
    // repeats it.
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

std::string SpoolerTarget::captured_output() const {
    if (!output_) return {};
    char buffer[512];
    // Reads from offset 0, because the shared file position stands after the spooler's last
    // output.
    const ssize_t n = ::pread(output_.get(), buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    std::string text(buffer, static_cast<std::size_t>(n));
    // One line for the message box.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    // Line feeds have become spaces by now, so "\nlp: busy\n" ends up as "lp: busy".
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string{} : text.substr(first, 200);
}

std::string SpoolerTarget::describe() const {
    // Before a program has been found the name is that of lp; a path such as /usr/bin/lpr is shown
    // as "lpr".
    return base_name(uses_lp_ || program_.empty() ? programs_.lp : programs_.lpr);
}

} // namespace zor::print
