// State of the file layer: the stream being read with the tokenizer's buffers, the stream being
// written, and the version lines. Only one file is read and one written at a time.
#pragma once

#include <cstdio>

namespace zor {

enum ReaderStatus : int {
    kReadWhole = 0,
    kReadShort = 4, // "Short of data": the line ended before every asked-for field
    kReadEnd = 8,   // the file ended
};

constexpr int kTokenSlots = 30;
constexpr int kTokenSlotSize = 20;
constexpr int kVersionSize = 80;
constexpr int kUnsavedValuesSize = 1024;
inline constexpr char kProgramVersion[] = "ZOR_VERSION_V1.4_06/15/1993 for 386/486";

struct FileState {
    std::FILE* input_file = nullptr;
    std::FILE* output_file = nullptr;
    int save_incomplete = 0; // 1: a part of the save under way could not be written
    char token_fields[kTokenSlots * kTokenSlotSize] = {};
    float token_numbers[kTokenSlots] = {};
    int reader_status = kReadWhole;
    // 1 when the first field of the current record ended its line: a "DONE" alone on its line
    // ends a section, a "DONE" followed by fields is a record of that name.
    int first_field_alone = 0;
    char file_version[kVersionSize] = {};
    char program_version[kVersionSize] = {};
    int record_generation = 14;
    // What the last save wrote that its layout cannot carry, one record a line: the message
    // after the save names them.
    char unsaved_values[kUnsavedValuesSize] = {};
};

extern FileState Files;

// Makes a stream the output file for a scope; the one before comes back on every way out, so
// that no closed stream stays behind as the output file.
class OutputFileScope {
  public:
    explicit OutputFileScope(std::FILE* stream);
    ~OutputFileScope();
    OutputFileScope(const OutputFileScope&) = delete;
    OutputFileScope& operator=(const OutputFileScope&) = delete;

  private:
    std::FILE* outer_;
};

// Closes any open stream and brings the file layer back to its start-up state.
void reset_file_state();

// Text field i of the current record.
inline char* token_field(int i) {
    return Files.token_fields + i * kTokenSlotSize;
}

} // namespace zor
