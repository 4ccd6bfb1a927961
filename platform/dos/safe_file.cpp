#include "platform/dos/safe_file.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace zor {

namespace {

// The new files of the saves under way, in static storage so that a signal handler can remove
// them. Saves follow one another; the few slots are room for one begun inside another.
constexpr int kPendingSlots = 4;
struct PendingSaves {
    char path[kPendingSlots][PATH_MAX + 1];
    volatile std::sig_atomic_t used[kPendingSlots];
};
PendingSaves pending{};

int claim_slot(const std::string& path) {
    if (path.size() > PATH_MAX) return -1;
    for (int i = 0; i < kPendingSlots; ++i) {
        if (pending.used[i]) continue;
        std::memcpy(pending.path[i], path.c_str(), path.size() + 1);
        // The handler may look at the slot only once its path is complete.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        pending.used[i] = 1;
        return i;
    }
    return -1;
}

void release_slot(int& slot) {
    if (slot >= 0) pending.used[slot] = 0;
    slot = -1;
}

// The file the target names, through symbolic links; a missing target is resolved through its
// directory. Empty (errno set) when the directory does not exist.
std::string resolve_target(const char* target) {
    if (char* real = ::realpath(target, nullptr)) {
        std::string r = real;
        std::free(real);
        return r;
    }
    if (errno != ENOENT) return {};
    std::string t = target;
    std::string dir = ".";
    std::string base = t;
    if (std::size_t slash = t.rfind('/'); slash != std::string::npos) {
        dir = slash == 0 ? "/" : t.substr(0, slash);
        base = t.substr(slash + 1);
    }
    if (base.empty()) {
        errno = EISDIR;
        return {};
    }
    char* real = ::realpath(dir.c_str(), nullptr);
    if (!real) return {};
    std::string r = real;
    std::free(real);
    if (r.back() != '/') r += '/';
    return r + base;
}

std::string directory_part(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permission bits a new file gets: the old file's, or what the umask leaves of 0666.
mode_t permission_bits_for(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file's stream writes straight to its descriptor and asks the kernel to start writing
// each few megabytes to the disk at once, so that the disk works while the rest is made and the
// sync at the end waits only for the last of it; the sync still decides that the save is done.
constexpr off_t kWritebackStep = 8 << 20;

ssize_t write_new_file(void* cookie, const char* data, std::size_t size) {
    auto* w = static_cast<NewFileWriter*>(cookie);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(w->fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0; // the stream's error; errno tells why
        done += static_cast<std::size_t>(n);
    }
    w->written += static_cast<off_t>(size);
    if (w->written - w->queued >= kWritebackStep) {
        // only a hint: where the file system cannot, the final sync writes everything
        ::sync_file_range(w->fd, w->queued, w->written - w->queued, SYNC_FILE_RANGE_WRITE);
        w->queued = w->written;
    }
    return static_cast<ssize_t>(size);
}

int close_new_file(void* cookie) {
    auto* w = static_cast<NewFileWriter*>(cookie);
    const int fd = w->fd;
    w->fd = -1;
    return fd >= 0 ? ::close(fd) : 0;
}

// A write-only stream over the new file's descriptor, which it closes.
std::FILE* open_new_file_stream(NewFileWriter& writer, int fd) {
    writer = NewFileWriter{fd, 0, 0};
    cookie_io_functions_t io{};
    io.write = write_new_file;
    io.close = close_new_file;
    return ::fopencookie(&writer, "w", io);
}

// A file that the rename replaces is freed when its last reference goes, which for a large file
// takes about as long as writing it did: its cached pages are given back one by one. Holding it
// open across the rename lets a helper thread do that while the program goes on.
constexpr off_t kLargeOldFile = 8 << 20;

int hold_large_old_file(const std::string& target) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kLargeOldFile) return fd;
    ::close(fd);
    return -1;
}

void let_go_of_old_file(int fd) {
    if (fd < 0) return;
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

bool sync_directory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a directory; the rename itself has been done.
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    ::close(fd);
    return ok;
}

} // namespace

SafeFile::~SafeFile() {
    abandon();
}

bool SafeFile::open(const char* target) {
    abandon();
    error_ = 0;
    target_ = resolve_target(target ? target : "");
    if (target_.empty()) {
        error_ = errno ? errno : ENOENT;
        directory_ = directory_part(target ? target : "");
        return false;
    }
    directory_ = directory_part(target_);
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) {
            error_ = EISDIR;
            return false;
        }
        // A device or a pipe holds no file to keep and must never be replaced by one: it is
        // written as it is.
        stream_ = std::fopen(target_.c_str(), "wb");
        if (!stream_) {
            error_ = errno;
            return false;
        }
        direct_ = true;
        return true;
    }
    std::string pattern = directory_ + (directory_.back() == '/' ? "" : "/") + ".zorsave-XXXXXX";
    std::string name = pattern;
    const int fd = ::mkstemp(name.data()); // O_CREAT | O_EXCL
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    temp_ = name;
    slot_ = claim_slot(temp_);
    stream_ = open_new_file_stream(writer_, fd);
    if (!stream_) {
        error_ = errno;
        ::close(fd);
        abandon();
        return false;
    }
    return true;
}

bool SafeFile::fail() {
    if (!error_) error_ = errno ? errno : EIO;
    abandon();
    return false;
}

bool SafeFile::commit() {
    if (!stream_) return false;
    errno = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_)) return fail();
    if (direct_) {
        std::FILE* s = stream_;
        stream_ = nullptr;
        direct_ = false;
        if (std::fclose(s) != 0) return fail();
        return true;
    }
    const int fd = writer_.fd;
    if (::fchmod(fd, permission_bits_for(target_)) != 0) return fail();
    if (::fsync(fd) != 0) return fail();
    std::FILE* s = stream_;
    stream_ = nullptr;
    if (std::fclose(s) != 0) return fail();
    const int old_file = hold_large_old_file(target_);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        if (old_file >= 0) ::close(old_file);
        return fail();
    }
    let_go_of_old_file(old_file);
    temp_.clear();
    release_slot(slot_);
    if (!sync_directory(directory_)) {
        error_ = errno;
        return false; // the new file is in place; its directory entry may not be on the disk
    }
    return true;
}

void SafeFile::abandon() {
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    direct_ = false;
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
    release_slot(slot_);
}

void abandon_pending_save() {
    for (int i = 0; i < kPendingSlots; ++i)
        if (pending.used[i]) {
            ::unlink(pending.path[i]);
            pending.used[i] = 0;
        }
}

} // namespace zor
