// The record tokenizer: reads the text files of the program (model files, the what-if section,
// Korvanis II files, the printer set-up) one line at a time from Files.input_file, into the
// text slots Files.token_fields and the numbers Files.token_numbers, and reports in
// Files.reader_status whether the line was short (4) or the file ended (8).
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

namespace zor {

// Largest one-field record (the version line of a model file) in characters, with its zero.
constexpr int kLongFieldSize = 80;

// Record readers. Each sets Files.reader_status to 0 first. Text fields are cleaned with
// name_clean; fields and numbers not read keep their cleared values (empty, 0).
void reader_read_text_fields(int n);
void reader_read_numbers(int n);
void reader_read_record(int n, int m);
// One whole line of at most size - 2 characters (the model title), cleaned, with a double quote
// at its start made a blank and one at its end removed.
void reader_read_line(char* buffer, int size);
// Reads one-field records until one that begins with `word` (1), or "DONE" or the end (0).
int reader_skip_to_word(const char* word);
// Reads one-field records until "DONE" alone on its line, or the end of the file.
void reader_skip_to_done();
// 1 when the current record is "DONE" alone on its line (quoted or not): the end of a section.
int reader_at_done();

// Field readers; both return 1 when the field ended its line (or the file). Letters are made
// upper case unless `keep_case` is set (texts such as a printer's Print To keep what was written).
int reader_read_first_field(std::FILE* stream, char* buffer, int size, bool keep_case = false);
int reader_read_field(std::FILE* stream, char* buffer, int size, bool keep_case = false);

// Character-level steps.
void reader_skip_blanks(std::FILE* stream);
// Returns 1 when it stopped at a line end or the end of the file.
int reader_skip_separator(std::FILE* stream);
// The closer of a quoted field that starts here, or a blank for an unquoted field.
int reader_open_quote(std::FILE* stream);
// Returns 1 when the file ended before a newline.
int reader_skip_line(std::FILE* stream);

// The stream that a TokenizerBlock reads ahead, with the block and the part of it not yet read.
struct TokenizerInput {
    std::FILE* stream = nullptr;
    unsigned char* block = nullptr;
    std::size_t block_size = 0;
    const unsigned char* next = nullptr;
    const unsigned char* end = nullptr;
};

extern TokenizerInput Tokenizer;

// For the length of a scope, and while `stream` is Files.input_file, the tokenizer reads the
// stream a large block at a time and takes its characters from memory, far faster than one by
// one from the stream. Nothing else may read the stream during the scope: its own position is
// then ahead of what the tokenizer has read. Other streams are read as before.
class TokenizerBlock {
  public:
    static constexpr std::size_t kDefaultSize = 256 * 1024;
    explicit TokenizerBlock(std::FILE* stream, std::size_t size = kDefaultSize);
    ~TokenizerBlock();
    TokenizerBlock(const TokenizerBlock&) = delete;
    TokenizerBlock& operator=(const TokenizerBlock&) = delete;

  private:
    std::unique_ptr<unsigned char[]> block_;
    TokenizerInput outer_;
};

// The text-to-number conversion of number fields: a decimal number at the start of the text
// (after white space), 0 when there is none.
float reader_text_to_number(const char* text);
// The same, and where the number's text ends as strtod gives it: `text` when there is none.
float reader_text_to_number(const char* text, const char*& end);
// Truncation of a read number to an integer; values outside the int range give INT_MIN, as the
// processor's own conversion does.
int reader_truncate(float value);

} // namespace zor
