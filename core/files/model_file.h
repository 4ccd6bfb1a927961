// Saving the model to a file, the writer of the program's own text layout, and the small file
// and date services that loading, saving and the what-if case files share.
#pragma once

#include <cstdio>

namespace zor {

// Today's local date as month/day/year without leading zeros ("6/15/1993"), copied into `out`,
// which holds at least kDateTextSize characters; returns `out`.
constexpr int kDateTextSize = 20;
char* format_today_date(char* out);
// The same text for a given date (month 1-12).
char* format_date_text(int year, int month, int day, char* out);

// Layout, encoding and content of a model file, as the FILE dialogs choose them.
enum FileFamily : int {
    kFamilyOwn = 10,
    kFamilyKorvanis = 11,
};

enum FileEncoding : int {
    kEncodingBinary = 20,
    kEncodingAscii = 21,
    kEncodingSpreadsheet = 22,
    kEncodingAsciiNoQuotes = 23, // names without quotes; no dialog offers it
};

enum FileContent : int {
    kContentInputs = 31,
    kContentResults = 32,
    kContentBoth = 33,
};

// The keyword delimiter K and the name delimiter S of the own text layout for an encoding.
char keyword_delimiter(int encoding);
char name_delimiter(int encoding);

// Writes the current model to Program.model_file_name; 1 saved, 0 after a message. The file it
// replaces stays as it was unless the new one was written completely.
int save_model_file(int family, int encoding, int content);

// Whether a file name (the whole path, extension included) is short enough to be used uncut.
bool file_name_fits(const char* name);
// The refusal of a name that does not fit; `kind` is "WRITING ERROR" or "READING ERROR".
void show_name_too_long(const char* kind, const char* name);

// Writes the own text layout, every section, to Files.output_file.
void write_model_text(char k, char s, int content);

// 1 the file exists and holds at least one byte; 0 it is empty, or missing but creatable;
// 4 no file of that name can be made (bad directory or name, or not a regular file).
// Never truncates, blocks on or deletes an existing file.
int check_file_status(const char* path);

// Writes the 400 zero bytes behind a saved file and flushes them; -1 when they did not all
// reach the file, else 0.
constexpr int kDiskCheckBytes = 400;
int write_disk_check_padding(std::FILE* stream);

// A what-if case file name made from the run-time clock, such as "123.TMP", that no file in
// Program.start_directory has yet. `out` holds at least kTempNameSize characters.
constexpr int kTempNameSize = 20;
char* make_unique_temp_name(char* out);
// The same for a given clock count in hundredths of a second.
char* make_temp_name_for_count(long count, char* out);
// Hundredths of a second since the program started.
long run_clock_hundredths();

} // namespace zor
