#include "core/files/tokenizer.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/model/file_state.h"
#include "core/model/model.h"
#include "shell/base/messages.h"

namespace zor {

namespace {

constexpr char kOpeners[] = {'"', '\'', '{', '[', '(', '<'};
constexpr char kClosers[] = {'"', '\'', '}', ']', ')', '>'};

int next_char(std::FILE* stream) {
    return getc_unlocked(stream);
}

bool is_line_end(int c) {
    return c == '\n' || c == '\f' || c == '\r';
}

// The characters that end a field's line, and with them an unquoted field's own ends.
constexpr std::array<bool, 256> ending(bool quoted) {
    std::array<bool, 256> ends{};
    for (unsigned char c : {'\n', '\f', '\r'})
        ends[c] = true;
    if (!quoted)
        for (unsigned char c : {' ', '\t', ','})
            ends[c] = true;
    return ends;
}
constexpr auto kEndsQuoted = ending(true);
constexpr auto kEndsUnquoted = ending(false);

char upper(int c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

// Pushes a character read too far back onto the stream; the end of the file stays where it is.
void push_back(int c, std::FILE* stream, const char* code) {
    if (c == EOF || ungetc(c, stream) != EOF) return;
    std::snprintf(message_buffer, kMessageBufferSize,
                  "MAJOR ERROR: #(%s)\n CONTACT VORTANEX SYSTEMS, INC. (555) 555-0142\n "
                  "OPERATING SYSTEM I/O UN-GET FAILS",
                  code);
    show_message(message_buffer);
    if (std::strcmp(code, "5f") == 0) {
        std::snprintf(message_buffer, kMessageBufferSize, "read character %c", c);
        show_message(message_buffer);
    }
}

// A carriage return followed by a line feed is one line end, as text mode reads files made on
// the PC.
void finish_line_end(int c, std::FILE* stream, const char* code) {
    if (c != '\r') return;
    int d = next_char(stream);
    if (d != '\n') push_back(d, stream, code);
}

enum class SeparatorEnd { Consumed, LineEnd, FileEnd, Other };

// The separator after a field, its first character `c` already read.
SeparatorEnd skip_separator_at(int c, std::FILE* stream) {
    while (c == ' ')
        c = next_char(stream);
    if (c == '\t' || c == ',') return SeparatorEnd::Consumed;
    if (c == EOF) return SeparatorEnd::FileEnd;
    push_back(c, stream, "5b");
    return is_line_end(c) ? SeparatorEnd::LineEnd : SeparatorEnd::Other;
}

SeparatorEnd skip_separator(std::FILE* stream) {
    int c;
    do
        c = next_char(stream);
    while (c == ' ');
    if (c == '\t' || c == ',') return SeparatorEnd::Consumed;
    if (c == EOF) return SeparatorEnd::FileEnd;
    push_back(c, stream, "5b");
    return is_line_end(c) ? SeparatorEnd::LineEnd : SeparatorEnd::Other;
}

bool is_done(const char* text) {
    return std::strcmp(text, "DONE") == 0;
}

// Reads one record of n text fields and m numbers, the first field past blank lines and comments.
void read_fields(int n, int m) {
    Files.reader_status = kReadWhole;
    Files.first_field_alone = 0;
    if (n < 0) n = 0;
    if (m < 0) m = 0;
    if (n > kTokenSlots) n = kTokenSlots;
    if (m > kTokenSlots) m = kTokenSlots;
    const int total = n + m;
    // A record of one text field may run on into the following slots (the version line).
    const int text_size = (n == 1 && m == 0) ? kLongFieldSize : kTokenSlotSize;
    std::memset(Files.token_fields, 0, n == 1 && m == 0 ? kLongFieldSize : n * kTokenSlotSize);
    for (int i = 0; i < m; ++i)
        Files.token_numbers[i] = 0.0f;
    std::FILE* stream = Files.input_file;
    if (total == 0) return;
    if (!stream) {
        Files.reader_status = kReadEnd;
        return;
    }
    for (int i = 0; i < total; ++i) {
        char number_text[kTokenSlotSize];
        const bool text = i < n;
        char* target = text ? token_field(i) : number_text;
        const int size = text ? text_size : kTokenSlotSize;
        const int ended = i == 0 ? reader_read_first_field(stream, target, size)
                                 : reader_read_field(stream, target, size);
        if (text)
            name_clean(target);
        else
            Files.token_numbers[i - n] = reader_text_to_number(number_text);
        if (i == 0) Files.first_field_alone = ended;
        if (Files.reader_status == kReadEnd) return;
        if (ended) {
            if (i < total - 1) Files.reader_status = kReadShort;
            return;
        }
    }
    reader_skip_line(stream);
}

} // namespace

void reader_skip_blanks(std::FILE* stream) {
    int c;
    do
        c = next_char(stream);
    while (c == ' ');
    push_back(c, stream, "5a");
}

int reader_skip_separator(std::FILE* stream) {
    SeparatorEnd end = skip_separator(stream);
    return end == SeparatorEnd::LineEnd || end == SeparatorEnd::FileEnd;
}

int reader_open_quote(std::FILE* stream) {
    int c = next_char(stream);
    for (int i = 0; i < static_cast<int>(sizeof kOpeners); ++i)
        if (c == kOpeners[i]) return kClosers[i];
    push_back(c, stream, "5c");
    return ' ';
}

int reader_skip_line(std::FILE* stream) {
    int c;
    do
        c = next_char(stream);
    while (c != '\n' && c != EOF);
    return c == EOF;
}

namespace {

// A field whose first character after the blanks, `c`, has already been read: taking it as it
// comes, rather than pushing it back to be read again, spares the stream two push-backs a field.
int read_field_at(int c, std::FILE* stream, char* buffer, int size, bool keep_case) {
    int closer = ' ';
    for (int i = 0; i < static_cast<int>(sizeof kOpeners); ++i)
        if (c == kOpeners[i]) {
            closer = kClosers[i];
            c = next_char(stream);
            break;
        }
    int length = 0;
    bool ends_line = false;
    bool file_end = false;
    // The field's plain characters copied in one tight loop; whatever may end the field (or its
    // line) is left to the loop below.
    const auto& ends = closer == ' ' ? kEndsUnquoted : kEndsQuoted;
    while (c >= 0 && !ends[c] && c != closer) {
        if (length < size - 1) buffer[length++] = keep_case ? static_cast<char>(c) : upper(c);
        c = next_char(stream);
    }
    for (;; c = next_char(stream)) {
        if (c == EOF) {
            ends_line = file_end = true;
            break;
        }
        if (is_line_end(c)) {
            finish_line_end(c, stream, "5d");
            ends_line = true;
            break;
        }
        SeparatorEnd end = SeparatorEnd::Other;
        bool field_end = false;
        if (closer == ' ') {
            if (c == ' ' || c == '\t' || c == ',') {
                end = skip_separator_at(c, stream);
                field_end = true;
            }
        } else if (c == closer) {
            end = skip_separator(stream);
            field_end = true;
        }
        if (field_end) {
            ends_line = end == SeparatorEnd::LineEnd || end == SeparatorEnd::FileEnd;
            file_end = end == SeparatorEnd::FileEnd;
            break;
        }
        // Characters beyond the field's limit are dropped.
        if (length < size - 1) buffer[length++] = keep_case ? static_cast<char>(c) : upper(c);
    }
    if (size > 0) buffer[length] = '\0';
    if (file_end) Files.reader_status = kReadEnd;
    return ends_line;
}

} // namespace

int reader_read_field(std::FILE* stream, char* buffer, int size, bool keep_case) {
    int c;
    do
        c = next_char(stream);
    while (c == ' ');
    return read_field_at(c, stream, buffer, size, keep_case);
}

int reader_read_first_field(std::FILE* stream, char* buffer, int size, bool keep_case) {
    for (;;) {
        int c = next_char(stream);
        if (c == ' ' || c == '\t' || is_line_end(c)) continue;
        if (c == '*') {
            reader_skip_line(stream);
            continue;
        }
        if (c == EOF) {
            if (size > 0) buffer[0] = '\0';
            Files.reader_status = kReadEnd;
            return 1;
        }
        return read_field_at(c, stream, buffer, size, keep_case);
    }
}

void reader_read_text_fields(int n) {
    read_fields(n, 0);
}

void reader_read_numbers(int n) {
    read_fields(0, n);
}

void reader_read_record(int n, int m) {
    read_fields(n, m);
}

void reader_read_line(char* buffer, int size) {
    Files.reader_status = kReadWhole;
    if (size <= 0) return;
    std::memset(buffer, 0, size);
    std::FILE* stream = Files.input_file;
    if (!stream) {
        Files.reader_status = kReadEnd;
        return;
    }
    for (;;) {
        reader_skip_blanks(stream);
        int c = next_char(stream);
        if (c == EOF) {
            Files.reader_status = kReadEnd;
            return;
        }
        if (is_line_end(c)) {
            finish_line_end(c, stream, "5g");
            continue;
        }
        if (c == '*') {
            if (reader_skip_line(stream)) {
                Files.reader_status = kReadEnd;
                return;
            }
            continue;
        }
        push_back(c, stream, "5g");
        break;
    }
    int length = 0;
    for (;;) {
        if (length >= size - 2) {
            reader_skip_line(stream);
            break;
        }
        int c = next_char(stream);
        // The end of the file behind the text ends the line; the next record reports it.
        if (c == EOF) break;
        if (is_line_end(c)) {
            finish_line_end(c, stream, "5g");
            break;
        }
        buffer[length++] = static_cast<char>(c);
    }
    name_clean(buffer);
    if (buffer[0] == '"') buffer[0] = ' ';
    const size_t end = std::strlen(buffer);
    if (end > 0 && buffer[end - 1] == '"') buffer[end - 1] = '\0';
}

int reader_skip_to_word(const char* word) {
    const size_t length = std::strlen(word);
    for (;;) {
        reader_read_text_fields(1);
        if (Files.reader_status == kReadEnd) return 0;
        if (std::strncmp(token_field(0), word, length) == 0) return 1;
        if (is_done(token_field(0))) return 0;
    }
}

void reader_skip_to_done() {
    for (;;) {
        reader_read_text_fields(1);
        if (Files.reader_status == kReadEnd || reader_at_done()) return;
    }
}

int reader_at_done() {
    return Files.first_field_alone && is_done(token_field(0));
}

float reader_text_to_number(const char* text) {
    // Decimal numbers only: sign, digits, point, digits, exponent. Words such as INF or NAN are
    // no numbers here.
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* digits = p;
    int mantissa_digits = 0;
    while (*p >= '0' && *p <= '9')
        ++p, ++mantissa_digits;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9')
            ++p, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return 0.0f;
    const char* end = p;
    bool negative_exponent = false;
    if (*p == 'E' || *p == 'e') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') negative_exponent = *q++ == '-';
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9')
                ++q;
            end = q;
        } else {
            negative_exponent = false;
        }
    }
    double value = 0.0;
    auto [ptr, error] = std::from_chars(digits, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
        value = negative_exponent ? 0.0 : HUGE_VAL;
    else if (error != std::errc() || ptr == digits)
        value = 0.0;
    if (negative) value = -value;
    // Beyond the float range once rounded: infinite, which every field's check refuses.
    if (std::fabs(value) >= 0x1.ffffffp127) return negative ? -INFINITY : INFINITY;
    return static_cast<float>(value);
}

int reader_truncate(float value) {
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace zor
