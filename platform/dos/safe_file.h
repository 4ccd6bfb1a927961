// Writing a file that replaces another without ever destroying it: the data go to a new file made
// beside the target, which is renamed over the target only once every byte is on the disk. On
// every other path the new file is removed and the old one stays as it was.
#pragma once

#include <cstdio>
#include <string>

#include <sys/types.h>

namespace zor {

// The longest name the program writes or reads, the whole path with its extension.
constexpr std::size_t kMaxPathLength = 255;

// The descriptor under a new file's stream and how far its bytes were handed to the disk.
struct NewFileWriter {
    int fd = -1;
    off_t written = 0;
    off_t queued = 0;
};

class SafeFile {
  public:
    SafeFile() = default;
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Makes the new file in the directory of `target` (symbolic links resolved, so that their
    // target is replaced); a target that is a device or a pipe is opened as it is. False when that
    // directory cannot take a new file: error() holds the reason and directory() the directory.
    bool open(const char* target);
    std::FILE* stream() const { return stream_; }

    // Flushes, syncs and closes the new file, gives it the old file's permission bits, renames it
    // over the target and syncs the directory. False (the new file removed, the target untouched)
    // when any step failed.
    bool commit();
    // Removes the new file; the target stays as it was.
    void abandon();

    int error() const { return error_; }
    const std::string& directory() const { return directory_; }

  private:
    bool fail();

    std::FILE* stream_ = nullptr;
    NewFileWriter writer_;  // the stream's cookie, so it stays where it is
    std::string target_;    // resolved
    std::string directory_; // of the resolved target
    std::string temp_;      // the new file
    bool direct_ = false;   // a device or pipe, written as it is
    int slot_ = -1;         // in the table the fatal-signal handler clears
    int error_ = 0;
};

// Removes the new files of the saves under way. Async-signal-safe: the fatal-signal handler calls
// it before it ends the program.
void abandon_pending_save();

} // namespace zor
