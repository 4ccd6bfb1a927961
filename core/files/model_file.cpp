// Saving the model, the file status test, the what-if case file names and today's date.
#include "core/files/model_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/binary_file.h"
#include "core/files/korvanis_writer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "platform/dos/safe_file.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

char* format_date_text(int year, int month, int day, char* out) {
    char text[3 * 12]; // room for any three numbers; the field keeps what fits
    std::snprintf(text, sizeof text, "%d/%d/%d", month, day, year);
    const std::size_t n = std::min(std::strlen(text), std::size_t{kDateTextSize} - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
    return out;
}

char* format_today_date(char* out) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return format_date_text(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, out);
}

char keyword_delimiter(int encoding) {
    return encoding == kEncodingSpreadsheet ? '"' : ' ';
}
char name_delimiter(int encoding) {
    return encoding == kEncodingAsciiNoQuotes ? ' ' : '"';
}

namespace {

// The message of a save whose new file could not be made: the layout's opening error, and the
// directory that cannot take a new file.
void show_cannot_open(int encoding, const char* name, const SafeFile& file) {
    if (encoding == kEncodingBinary)
        std::snprintf(message_buffer, kMessageBufferSize,
                      "WRITING ERROR: #(171) \n Cannot Open file %s to save Model. ", name);
    else
        std::snprintf(message_buffer, kMessageBufferSize,
                      "WRITING ERROR: #(172) \n Cannot Open File for Writing");
    // A directory that is there but takes no new file (read-only, full) is named: the file in
    // it may well be writable, and the user has to know why it was not written over.
    if (file.error() != ENOENT && file.error() != ENOTDIR && file.error() != EISDIR) {
        const std::size_t n = std::strlen(message_buffer);
        std::snprintf(message_buffer + n, kMessageBufferSize - n,
                      "\n Directory %s cannot take a new file: %s ", file.directory().c_str(),
                      std::strerror(file.error()));
    }
    show_message(message_buffer);
}

} // namespace

bool file_name_fits(const char* name) {
    return name && std::strlen(name) <= kMaxPathLength;
}

void show_name_too_long(const char* kind, const char* name) {
    std::snprintf(message_buffer, kMessageBufferSize,
                  "%s: #(32)\n The name given is too long: \n %.40s... \n A file name with its "
                  "directory holds at most %d characters.\n Please enter a new file name \n",
                  kind, name ? name : "", static_cast<int>(kMaxPathLength));
    show_message(message_buffer);
}

int save_model_file(int family, int encoding, int content) {
    const char* name = Program.model_file_name;
    if (!file_name_fits(name)) {
        show_name_too_long("WRITING ERROR", name);
        return 0;
    }
    // The old file is replaced only by a complete new one: a full disk, a file-size limit or a
    // signal part way leaves it as it was.
    SafeFile file;
    if (!file.open(name)) {
        show_cannot_open(encoding, name, file);
        return 0;
    }
    std::FILE* out = file.stream();
    bool written = true;
    {
        OutputFileScope scope(out);
        if (encoding == kEncodingBinary) {
            binary_write_model(); // whatever the family
        } else {
            char k = keyword_delimiter(encoding);
            char s = name_delimiter(encoding);
            if (family == kFamilyOwn) write_model_text(k, s, content);
            if (family == kFamilyKorvanis) write_model_layout2(k, s, content);
            // Other families write no model text.
        }
        // A what-if case that could not be brought into the file makes the save fail.
        if (Files.save_incomplete) written = false;
        Files.save_incomplete = 0;
        if (write_disk_check_padding(out) != 0) written = false;
    }
    if (written) written = file.commit();
    file.abandon();
    if (!written) {
        report_unsaved_values(false);
        std::snprintf(message_buffer, kMessageBufferSize,
                      "Error writing file %s \n File may not have been saved \n", name);
        show_message(message_buffer);
        return 0;
    }
    report_unsaved_values(true);
    return 1;
}

int check_file_status(const char* path) {
    if (!path || !*path) return 4;
    struct stat st {};
    if (::stat(path, &st) == 0) {
        // An existing name is judged by its status alone: opening a FIFO would block and a
        // test write would destroy the file.
        if (!S_ISREG(st.st_mode)) return 4;
        return st.st_size > 0 ? 1 : 0;
    }
    if (errno != ENOENT) return 4;
    // Missing: try to create it, exclusively, so that only a file made here is removed again.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) return 4;
    ::close(fd);
    ::unlink(path);
    return 0;
}

int write_disk_check_padding(std::FILE* stream) {
    if (!stream) return -1;
    const char zeros[kDiskCheckBytes] = {};
    if (std::fwrite(zeros, 1, kDiskCheckBytes, stream) < static_cast<std::size_t>(kDiskCheckBytes))
        return -1;
    // Buffered bytes prove nothing about the disk; they must reach the file.
    if (std::fflush(stream) != 0 || std::ferror(stream)) return -1;
    return 0;
}

long run_clock_hundredths() {
    auto elapsed = std::chrono::steady_clock::now() - Program.started_at;
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10);
}

namespace {

bool start_directory_has(const char* name) {
    std::string path = Program.start_directory;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

char* make_temp_name_for_count(long count, char* out) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%8ld", count);
    std::snprintf(out, kTempNameSize, "%.8s.tmp", digits);
    name_clean(out);
    // Step the first character past names already taken; stay within printable characters.
    while (start_directory_has(out) && out[0] < '~')
        ++out[0];
    return out;
}

char* make_unique_temp_name(char* out) {
    return make_temp_name_for_count(run_clock_hundredths(), out);
}

} // namespace zor
