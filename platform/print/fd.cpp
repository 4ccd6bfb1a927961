/*
 * Owns file descriptors so that each is closed once, and creates temporary files that have no name
 * left.
 */
#include "platform/print/fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zor::print {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

int UniqueFd::release() noexcept {
    const int fd = fd_;
    // Given up here, so the destructor does not close it again.
    fd_ = -1;
    return fd;
}

void UniqueFd::reset() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int UniqueFd::close_checked() noexcept {
    if (fd_ < 0) return 0;
    // The holder is emptied before the result is known, so a failed close is not tried twice.
    const int rc = ::close(release());
    // EINTR leaves the descriptor closed on Linux and the data written: no failure.
    return rc == 0 || errno == EINTR ? 0 : errno;
}

std::string temporary_directory() {
    const char* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

UniqueFd open_unlinked_temporary(const std::string& prefix) {
    std::string path = temporary_directory() + "/" + prefix + "-XXXXXX";
    // mkostemp writes the real name over the X's in path, which unlink then needs.
    UniqueFd fd(::mkostemp(path.data(), O_CLOEXEC));
    if (fd) ::unlink(path.c_str());
    return fd;
}

} // namespace zor::print
