// Saving the model, the file status test, the what-if case file names and today's date.
#include "core/files/model_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/binary_file.h"
#include "core/files/korvanis_writer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

char* format_date_text(int year, int month, int day, char* out) {
    std::snprintf(out, kDateTextSize, "%d/%d/%d", month, day, year);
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

int save_model_file(int family, int encoding, int content) {
    const char* name = Program.model_file_name;
    std::FILE* out = nullptr;
    if (encoding == kEncodingBinary) {
        out = std::fopen(name, "wb");
        if (!out) {
            std::snprintf(message_buffer, kMessageBufferSize,
                          "WRITING ERROR: #(171) \n Cannot Open file %s to save Model. ", name);
            show_message(message_buffer);
            return 0;
        }
        Files.output_file = out;
        binary_write_model(); // whatever the family
    } else {
        out = std::fopen(name, "w");
        if (!out) {
            show_message("WRITING ERROR: #(172) \n Cannot Open File for Writing");
            return 0;
        }
        Files.output_file = out;
        char k = keyword_delimiter(encoding);
        char s = name_delimiter(encoding);
        if (family == kFamilyOwn) write_model_text(k, s, content);
        if (family == kFamilyKorvanis) write_model_layout2(k, s, content);
        // Other families write no model text.
    }

    int result = 1;
    // The padding flushes the stream, so a full disk shows here; a failing close (data that
    // never reached the disk) counts the same.
    bool written = write_disk_check_padding(out) == 0;
    if (std::fclose(out) != 0) written = false;
    Files.output_file = nullptr;
    if (!written) {
        std::snprintf(message_buffer, kMessageBufferSize,
                      "Error writing file %s \n File may not have been saved \n", name);
        show_message(message_buffer);
        result = 0;
    }
    report_unsaved_values(result == 1);
    return result;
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
