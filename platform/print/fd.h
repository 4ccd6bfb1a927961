// File descriptors and temporary files of the print layer.
#pragma once

#include <string>

namespace zor::print {

// An open file descriptor, closed when the holder goes.
class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() noexcept;
    void reset() noexcept;
    // Closes the descriptor; the errno of a failed close, else 0.
    int close_checked() noexcept;

  private:
    int fd_ = -1;
};

// $TMPDIR, or /tmp when it is unset or empty.
std::string temporary_directory();

// A new file in the temporary directory, already removed from it (it goes with its descriptor),
// open for reading and writing; an empty holder and errno set on failure.
UniqueFd open_unlinked_temporary(const std::string& prefix);

} // namespace zor::print
