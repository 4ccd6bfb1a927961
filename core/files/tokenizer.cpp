#include "core/files/tokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/model/file_state.h"
#include "core/model/model.h"
#include "shell/base/messages.h"

namespace zor {

TokenizerInput Tokenizer;

namespace {

// The block is followed by this many bytes that the stream never fills: the field reader loads
// 16 bytes at a time from anywhere before the end of what was read, and ignores those past it.
// They start as zeros, so that no load meets memory never written.
constexpr std::size_t kBlockPadding = 16;

} // namespace

TokenizerBlock::TokenizerBlock(std::FILE* stream, std::size_t size)
    : block_(new (std::nothrow) unsigned char[(size > 0 ? size : 1) + kBlockPadding]()),
      outer_(Tokenizer) {
    // Without the block (no memory for it) the stream is read one character at a time.
    if (!block_ || !stream) return;
    Tokenizer =
        TokenizerInput{stream, block_.get(), size > 0 ? size : 1, block_.get(), block_.get()};
}

TokenizerBlock::~TokenizerBlock() {
    Tokenizer = outer_;
}

namespace {

constexpr char kOpeners[] = {'"', '\'', '{', '[', '(', '<'};
constexpr char kClosers[] = {'"', '\'', '}', ']', ')', '>'};

bool is_line_end(int c) {
    return c == '\n' || c == '\f' || c == '\r';
}

// What a character means while a field is copied: it ends the field (or its line), or it is one
// that name_clean would change other than by trimming blanks.
constexpr unsigned char kEndsField = 1;
constexpr unsigned char kNeedsClean = 2;
using FieldTable = std::array<unsigned char, 256>;

// How the characters of an unquoted field (closer ' ') or of a field quoted up to a closer are
// read: the meaning of each character, and for the 16-byte compares the two characters above
// the line ends that end the field (a blank and a comma, or the closer twice).
struct FieldKind {
    FieldTable meaning{};
    alignas(16) std::array<std::array<unsigned char, 16>, 2> enders{};
};

constexpr FieldKind field_kind(char closer) {
    FieldKind kind;
    FieldTable& t = kind.meaning;
    t[0] = t['@'] = kNeedsClean;
    for (int c = 128; c < 256; ++c)
        t[c] = kNeedsClean;
    for (unsigned char c : {'\n', '\f', '\r'})
        t[c] = kEndsField;
    const unsigned char close = static_cast<unsigned char>(closer);
    if (closer == ' ') {
        t['\t'] = kEndsField;
        kind.enders[0].fill(' ');
        kind.enders[1].fill(',');
    } else {
        kind.enders[0].fill(close);
        kind.enders[1].fill(close);
    }
    for (const auto& ender : kind.enders)
        t[ender[0]] = kEndsField;
    return kind;
}

constexpr FieldKind kUnquoted = field_kind(' ');
constexpr std::array<FieldKind, sizeof kClosers> kQuoted = {
    field_kind(kClosers[0]), field_kind(kClosers[1]), field_kind(kClosers[2]),
    field_kind(kClosers[3]), field_kind(kClosers[4]), field_kind(kClosers[5])};

// The kind of a field that begins with `c`: quoted when `c` is an opener, else unquoted.
constexpr std::array<const FieldKind*, 256> kind_table() {
    std::array<const FieldKind*, 256> t{};
    for (auto& kind : t)
        kind = &kUnquoted;
    for (std::size_t i = 0; i < sizeof kOpeners; ++i)
        t[static_cast<unsigned char>(kOpeners[i])] = &kQuoted[i];
    return t;
}
constexpr auto kKindOf = kind_table();

constexpr std::array<char, 256> upper_table() {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return t;
}
constexpr auto kUpper = upper_table();

constexpr std::uint64_t kEightBlanks = 0x2020202020202020;

std::uint64_t word_at(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

#ifdef __SSE2__

// The 16 bytes at `p`, which may lie partly past the end of what was read (the block's padding).
__m128i chunk_at(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// One bit per byte of the chunk, the lowest for its first byte.
unsigned bits_of(__m128i bytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(bytes));
}

unsigned bytes_equal(__m128i chunk, char c) {
    return bits_of(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)));
}

// The bits of the bytes of a chunk that may end a field of `kind` or need cleaning: all that the
// table gives a meaning to, and a few more (tabs in quotes, other control characters).
unsigned special_bytes(__m128i chunk, const FieldKind& kind) {
    // Below 14 as signed bytes: the line ends, the tab and zero, and all bytes from 128 on.
    __m128i special = _mm_cmplt_epi8(chunk, _mm_set1_epi8(14));
    special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, _mm_set1_epi8('@')));
    for (const auto& ender : kind.enders)
        special = _mm_or_si128(
            special,
            _mm_cmpeq_epi8(chunk, _mm_load_si128(reinterpret_cast<const __m128i*>(ender.data()))));
    return bits_of(special);
}

__m128i upper_case(__m128i chunk) {
    // Adding 128 - 'a' moves a-z to the 26 lowest signed values, which one compare then finds.
    const __m128i moved = _mm_add_epi8(chunk, _mm_set1_epi8(static_cast<char>(128 - 'a')));
    const __m128i lower = _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + 26)));
    return _mm_sub_epi8(chunk, _mm_and_si128(lower, _mm_set1_epi8('a' - 'A')));
}

// 16 bytes of 0xFF then 16 zeros: the 16 bytes from 16 - n on keep the first n bytes of a chunk.
alignas(16) constexpr std::array<unsigned char, 32> kKeepMasks = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

__m128i first_bytes(__m128i chunk, int n) {
    return _mm_and_si128(
        chunk, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeepMasks.data() + 16 - n)));
}

#endif

// Past the blanks at `p`, up to the first byte that is no blank or `end`: the runs of blanks
// between the columns are most of a model file.
const unsigned char* skip_blank_words(const unsigned char* p, const unsigned char* end) {
#ifdef __SSE2__
    while (p < end) {
        const int blanks = std::countr_one(bytes_equal(chunk_at(p), ' '));
        if (blanks < 16) return std::min(p + blanks, end);
        p += 16;
    }
    return end;
#else
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            // The lowest byte that differs from a blank is the first one in the text.
            const std::uint64_t other = word_at(p) ^ kEightBlanks;
            if (other) return p + std::countr_zero(other) / 8;
            p += 8;
        }
    }
    while (p < end && *p == ' ')
        ++p;
    return p;
#endif
}

// Copies the characters of a field from `p` up to the first that `kind` ends it with (or
// `end`), and returns where it stopped; they go to `out` from `n` on, those beyond `limit`
// dropped, and `flags` collects their table flags. The first `room` bytes of `out` may be
// written whole: those past the field are zeros there (the caller's buffer was cleared, or is
// its own), so they are written as zeros.
template <bool KeepCase>
[[gnu::always_inline]] inline const unsigned char*
copy_run(const unsigned char* p, const unsigned char* const end, const FieldKind& kind, char* out,
         int& n, int limit, int room, unsigned& flags) {
    // In locals: the stores into `out` could otherwise alias the members of the caller.
    int stored = n;
    unsigned seen = flags;
#ifdef __SSE2__
    // 16 bytes at a time: the first that ends the field found by compares, the case changed by
    // arithmetic, and the bytes stored in one piece where the buffer has room for them.
    while (p < end) {
        const __m128i chunk = chunk_at(p);
        int length = 16;
        // The few bytes that may end the field or need cleaning, one by one. The block's end
        // holds a zero, which is one of them.
        for (unsigned special = special_bytes(chunk, kind); special; special &= special - 1) {
            const int i = std::countr_zero(special);
            if (p + i >= end) {
                length = static_cast<int>(end - p);
                break;
            }
            const unsigned char meaning = kind.meaning[p[i]];
            if (meaning & kEndsField) {
                length = i;
                break;
            }
            seen |= meaning;
        }
        const int take = std::min(length, std::max(limit - stored, 0));
        if (take > 0) {
            const __m128i text = first_bytes(KeepCase ? chunk : upper_case(chunk), take);
            if (stored + 16 <= room) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + stored), text);
            } else {
                alignas(16) char bytes[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(bytes), text);
                for (int i = 0; i < take; ++i)
                    out[stored + i] = bytes[i];
            }
            stored += take;
        }
        p += length;
        if (length < 16) break;
    }
#else
    (void)room;
    // The case and the room settled before the loop, which then stores every character it
    // passes.
    const FieldTable& table = kind.meaning;
    const std::ptrdiff_t left = limit > stored ? limit - stored : 0;
    const unsigned char* const stop = end - p > left ? p + left : end;
    for (; p < stop; ++p) {
        const unsigned char meaning = table[*p];
        if (meaning & kEndsField) break;
        seen |= meaning;
        out[stored++] = KeepCase ? static_cast<char>(*p) : kUpper[*p];
    }
    if (p == stop)
        for (; p < end; ++p) {
            const unsigned char meaning = table[*p];
            if (meaning & kEndsField) break;
            seen |= meaning;
        }
#endif
    n = stored;
    flags = seen;
    return p;
}

// The steps of a field read from the block (copy_run, Source's block readers, read_field_at
// and the like) are always inlined into the record loop: a call per step and field, and the
// block position kept in memory across them, cost about a tenth of a model's load. The paths
// for the stream and for a block's end stay out of line.

// reader_text_to_number, inlined into the record loop for the numbers read straight from the
// block.
[[gnu::always_inline]] inline float text_to_number(const char* text, const char*& end);

// What a field read left: handed out through a reference, since a small struct returned by
// value is put together in memory in pieces and read back whole, which stalls the processor.
struct FieldRead {
    int ends_line = 0; // 1: the field ended its line (or the file)
    int length = 0;    // characters stored
    bool plain = true; // only characters that name_clean leaves as they are
};

// The characters of one stream for one call of the tokenizer: from the block when the stream is
// the one a TokenizerBlock reads, else one by one from the stream (the block part is then
// always empty). A call makes one Source and hands it down, so that the block's position is
// taken and given back once.
class Source {
  public:
    // The block serves its stream only while that is the input file: a stream closed (and the
    // input file cleared) before the block's scope ends may come back as another stream at the
    // same address.
    explicit Source(std::FILE* stream)
        : stream_(stream),
          buffered_(stream && stream == Tokenizer.stream && stream == Files.input_file) {
        if (buffered_) {
            next_ = Tokenizer.next;
            end_ = Tokenizer.end;
        }
    }
    ~Source() {
        if (buffered_) {
            Tokenizer.next = next_;
            Tokenizer.end = end_;
        }
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    int get() {
        if (next_ < end_) return *next_++;
        return buffered_ ? refill() : getc_unlocked(stream_);
    }

    // Puts back the character get() returned last; the end of the file stays where it is.
    void unget(int c, const char* code) {
        if (c == EOF) return;
        if (buffered_) {
            --next_;
            return;
        }
        if (ungetc(c, stream_) != EOF) return;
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

    // The first character that is no blank, read.
    [[gnu::always_inline]] int skip_blanks() {
        if (!buffered_) {
            int c;
            do
                c = getc_unlocked(stream_);
            while (c == ' ');
            return c;
        }
        // Mostly no blank at all: the separator before took them.
        if (next_ < end_ && *next_ != ' ') return *next_++;
        for (;;) {
            next_ = skip_blank_words(next_, end_);
            const int c = get();
            if (c != ' ') return c;
        }
    }

    // Reads up to and with the next newline; '\n', or EOF when the file ended first.
    int skip_line() {
        for (;;) {
            if (next_ < end_) {
                const void* newline = std::memchr(next_, '\n', end_ - next_);
                if (newline) {
                    next_ = static_cast<const unsigned char*>(newline) + 1;
                    return '\n';
                }
                next_ = end_;
            }
            const int c = get();
            if (c == '\n' || c == EOF) return c;
        }
    }

    // The characters of a field from `c` (read) on, up to the first that `table` ends it with,
    // which is returned read (EOF at the end of the file). They go to `buffer` from `length` on,
    // those beyond `limit` dropped; `seen` collects their table flags. One at a time: this is
    // for the stream, and for the few fields that the end of the block cuts.
    int copy_field(int c, const FieldTable& table, char* buffer, int& length, int limit,
                   bool keep_case, unsigned& seen) {
        int n = length;
        unsigned flags = seen;
        while (c != EOF && !(table[c] & kEndsField)) {
            flags |= table[c];
            if (n < limit) buffer[n++] = keep_case ? static_cast<char>(c) : kUpper[c];
            c = get();
        }
        length = n;
        seen = flags;
        return c;
    }

    // A field whose first character `c` came from the block, with the separator after it, when
    // both lie in the block: its characters straight from memory, no more than one step for
    // each 16 of them and one for the blanks after it. False, with nothing read, where the block
    // ends first (or `c` is the end of the file): the caller then reads it the general way.
    [[gnu::always_inline]] bool read_block_field(int c, char* buffer, int size, int room,
                                                 bool keep_case, FieldRead& field) {
        if (!buffered_ || c == EOF) return false;
        const FieldKind& kind = *kKindOf[c];
        const bool quoted = &kind != &kUnquoted;
        const unsigned char* p = quoted ? next_ : next_ - 1;
        int length = 0;
        unsigned seen = 0;
        p = keep_case ? copy_run<true>(p, end_, kind, buffer, length, size - 1, room, seen)
                      : copy_run<false>(p, end_, kind, buffer, length, size - 1, room, seen);
        if (!finish_block_field(p, quoted, field)) return false;
        if (size > 0) buffer[length] = '\0';
        field.length = length;
        field.plain = !(seen & kNeedsClean);
        return true;
    }

    // A number field whose first character `c` came from the block, when the field is unquoted
    // and is one number's text of at most size - 1 characters, with the separator after it in
    // the block: converted straight from the block, without a copy. That text is what the
    // field's copy would hold (a number has no character that case or the slot's size changes),
    // so the value is the same. False, with nothing read, for any other field.
    [[gnu::always_inline]] bool read_block_number(int c, int size, float& value, FieldRead& field) {
        if (!buffered_ || !(is_number_start(c))) return false;
        const char* const start = reinterpret_cast<const char*>(next_ - 1);
        const char* stop;
        // The block's end holds a zero, at which the conversion stops.
        const float number = text_to_number(start, stop);
        const auto* p = reinterpret_cast<const unsigned char*>(stop);
        // What ends the number must end the field. That also refuses no number at all (`c`
        // ends no field) and a number cut by the block's end (its zero ends no field either).
        if (stop - start > size - 1 || !(kUnquoted.meaning[*p] & kEndsField)) return false;
        if (!finish_block_field(p, false, field)) return false;
        value = number;
        field.length = static_cast<int>(stop - start);
        field.plain = true;
        return true;
    }

  private:
    static bool is_number_start(int c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    }

    // The separator after a field of the block that ends at `p` (at its closer when quoted),
    // when it lies in the block: taken, and whether it ended the line noted in `field`.
    [[gnu::always_inline]] bool finish_block_field(const unsigned char* p, bool quoted,
                                                   FieldRead& field) {
        if (p >= end_) return false;
        bool ends_line = true;
        if (is_line_end(*p)) {
            if (*p == '\r') {
                if (p + 1 >= end_) return false;
                if (p[1] == '\n') ++p;
            }
            ++p;
        } else {
            // As skip_separator_at: the blanks, then a tab or comma is taken, anything else left.
            if (quoted) ++p;
            if (p < end_ && *p == ' ') p = skip_blank_words(p, end_);
            if (p >= end_) return false;
            ends_line = is_line_end(*p);
            if (*p == '\t' || *p == ',') ++p;
        }
        next_ = p;
        field.ends_line = ends_line;
        return true;
    }

    int refill() {
        const std::size_t n = std::fread(Tokenizer.block, 1, Tokenizer.block_size, stream_);
        next_ = Tokenizer.block;
        end_ = next_ + n;
        // The mark at the end that copy_run stops at (in the padding when the block is full).
        Tokenizer.block[n] = '\0';
        return n ? *next_++ : EOF;
    }

    std::FILE* stream_;
    bool buffered_;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
};

// A carriage return followed by a line feed is one line end, as text mode reads files made on
// the PC.
void finish_line_end(int c, Source& in, const char* code) {
    if (c != '\r') return;
    const int d = in.get();
    if (d != '\n') in.unget(d, code);
}

enum class SeparatorEnd { Consumed, LineEnd, FileEnd, Other };

// The separator after a field, its first character `c` already read.
SeparatorEnd skip_separator_at(int c, Source& in) {
    if (c == ' ') c = in.skip_blanks();
    if (c == '\t' || c == ',') return SeparatorEnd::Consumed;
    if (c == EOF) return SeparatorEnd::FileEnd;
    in.unget(c, "5b");
    return is_line_end(c) ? SeparatorEnd::LineEnd : SeparatorEnd::Other;
}

SeparatorEnd skip_separator(Source& in) {
    return skip_separator_at(in.get(), in);
}

bool is_done(const char* text) {
    return std::strcmp(text, "DONE") == 0;
}

// read_field_at one character at a time through get(): from the stream, or where the block ends
// inside the field.
[[gnu::noinline]] void read_field_through(int c, Source& in, char* buffer, int size, bool keep_case,
                                          FieldRead& field) {
    const FieldKind* kind = c == EOF ? &kUnquoted : kKindOf[c];
    if (kind != &kUnquoted) c = in.get();
    int length = 0;
    unsigned seen = 0;
    c = in.copy_field(c, kind->meaning, buffer, length, size - 1, keep_case, seen);
    bool ends_line = true;
    bool file_end = false;
    if (c == EOF) {
        file_end = true;
    } else if (is_line_end(c)) {
        finish_line_end(c, in, "5d");
    } else {
        // A blank, tab or comma after an unquoted field, the closer after a quoted one.
        const SeparatorEnd end = kind == &kUnquoted ? skip_separator_at(c, in) : skip_separator(in);
        ends_line = end == SeparatorEnd::LineEnd || end == SeparatorEnd::FileEnd;
        file_end = end == SeparatorEnd::FileEnd;
    }
    if (size > 0) buffer[length] = '\0';
    if (file_end) Files.reader_status = kReadEnd;
    field.ends_line = ends_line;
    field.length = length;
    field.plain = !(seen & kNeedsClean);
}

// A field whose first character after the blanks, `c`, has already been read, into `buffer` of
// `size` bytes. The first `room` of them may be written whole, as copy_run does.
[[gnu::always_inline]] inline void read_field_at(int c, Source& in, char* buffer, int size,
                                                 int room, bool keep_case, FieldRead& field) {
    if (!in.read_block_field(c, buffer, size, room, keep_case, field))
        read_field_through(c, in, buffer, size, keep_case, field);
}

[[gnu::always_inline]] inline void read_field(Source& in, char* buffer, int size, int room,
                                              bool keep_case, FieldRead& field) {
    read_field_at(in.skip_blanks(), in, buffer, size, room, keep_case, field);
}

[[gnu::always_inline]] inline void read_first_field(Source& in, char* buffer, int size, int room,
                                                    bool keep_case, FieldRead& field) {
    for (;;) {
        const int c = in.get();
        if (c == ' ' || c == '\t' || is_line_end(c)) continue;
        if (c == '*') {
            in.skip_line();
            continue;
        }
        if (c == EOF) {
            if (size > 0) buffer[0] = '\0';
            Files.reader_status = kReadEnd;
            field = FieldRead{1, 0, true};
            return;
        }
        read_field_at(c, in, buffer, size, room, keep_case, field);
        return;
    }
}

// The length of the text without its trailing blanks, eight bytes at a time while they last.
int trimmed_length(const unsigned char* text, int n) {
    if constexpr (std::endian::native == std::endian::little) {
        while (n >= 8) {
            // The highest byte that differs from a blank is the last one in the text.
            const std::uint64_t other = word_at(text + n - 8) ^ kEightBlanks;
            if (other) return n - 8 + (71 - std::countl_zero(other)) / 8;
            n -= 8;
        }
    }
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return n;
}

// A text read into the `staged` buffer of read_fields: 32 bytes, zeros past the text.
constexpr int kStagedSize = 32;

// trimmed_length of a text in a staged buffer, for a text without zeros: the last byte that is
// neither a blank nor a zero ends it.
int staged_trimmed_length(const char* staged, int n) {
#ifdef __SSE2__
    (void)n;
    const auto* p = reinterpret_cast<const unsigned char*>(staged);
    const __m128i low = chunk_at(p);
    const __m128i high = chunk_at(p + 16);
    const unsigned blank_or_zero = bytes_equal(low, ' ') | bytes_equal(low, '\0') |
                                   (bytes_equal(high, ' ') | bytes_equal(high, '\0')) << 16;
    return kStagedSize - std::countl_one(blank_or_zero);
#else
    return trimmed_length(reinterpret_cast<const unsigned char*>(staged), n);
#endif
}

// name_clean of a text field just read, in a staged buffer or not. A field of plain characters
// that begins with no blank loses at most its trailing blanks: that is done here, without
// name_clean's passes.
void clean_field(char* text, const FieldRead& field, bool staged) {
    if (!field.plain || text[0] == ' ') {
        name_clean(text);
        return;
    }
    text[staged ? staged_trimmed_length(text, field.length)
                : trimmed_length(reinterpret_cast<const unsigned char*>(text), field.length)] =
        '\0';
}

// A number field, the first of its record or not: converted straight from the block where
// read_block_number can, else from its text read into a staged buffer.
[[gnu::always_inline]] inline float read_number_field(Source& in, bool first, FieldRead& field) {
    int c = 0;
    if (!first) {
        c = in.skip_blanks();
        float number;
        if (in.read_block_number(c, kTokenSlotSize, number, field)) return number;
    }
    alignas(16) char staged[kStagedSize] = {};
    if (first)
        read_first_field(in, staged, kTokenSlotSize, kStagedSize, false, field);
    else
        read_field_at(c, in, staged, kTokenSlotSize, kStagedSize, false, field);
    return reader_text_to_number(staged);
}

// Reads the fields of one record into the slots and numbers, the first field past blank lines
// and comments, and returns how many it read. `total` is n + m, at least 1.
int read_record_fields(Source& in, int n, int total) {
    // A record of one text field may run on into the following slots (the version line): it is
    // read in place, into slots cleared before.
    const bool long_field = n == 1 && total == 1;
    for (int i = 0; i < total; ++i) {
        FieldRead field;
        if (i < n) {
            // A field of a slot's size is read into `staged`, where it may be stored 16 bytes at
            // a time, and goes to its slot in one copy of the slot's size: the bytes past the
            // field are zeros in both.
            alignas(16) char staged[kStagedSize] = {};
            char* target = long_field ? Files.token_fields : staged;
            const int size = long_field ? kLongFieldSize : kTokenSlotSize;
            const int room = long_field ? kLongFieldSize : kStagedSize;
            if (i == 0)
                read_first_field(in, target, size, room, false, field);
            else
                read_field(in, target, size, room, false, field);
            clean_field(target, field, !long_field);
            if (!long_field) std::memcpy(token_field(i), staged, kTokenSlotSize);
        } else {
            Files.token_numbers[i - n] = read_number_field(in, i == 0, field);
        }
        if (i == 0) Files.first_field_alone = field.ends_line;
        if (Files.reader_status == kReadEnd) return i + 1;
        if (field.ends_line) {
            if (i < total - 1) Files.reader_status = kReadShort;
            return i + 1;
        }
    }
    in.skip_line();
    return total;
}

// Reads one record of n text fields and m numbers; the slots and numbers it does not reach are
// left empty and zero.
void read_fields(int n, int m) {
    Files.reader_status = kReadWhole;
    Files.first_field_alone = 0;
    n = std::clamp(n, 0, kTokenSlots);
    m = std::clamp(m, 0, kTokenSlots);
    const int total = n + m;
    if (n == 1 && m == 0) std::memset(Files.token_fields, 0, kLongFieldSize);
    int read = 0;
    if (total > 0) {
        if (Files.input_file) {
            Source in(Files.input_file);
            read = read_record_fields(in, n, total);
        } else {
            Files.reader_status = kReadEnd;
        }
    }
    for (int i = read; i < n; ++i)
        std::memset(token_field(i), 0, kTokenSlotSize);
    for (int i = std::max(read - n, 0); i < m; ++i)
        Files.token_numbers[i] = 0.0f;
}

} // namespace

void reader_skip_blanks(std::FILE* stream) {
    Source in(stream);
    in.unget(in.skip_blanks(), "5a");
}

int reader_skip_separator(std::FILE* stream) {
    Source in(stream);
    const SeparatorEnd end = skip_separator(in);
    return end == SeparatorEnd::LineEnd || end == SeparatorEnd::FileEnd;
}

int reader_open_quote(std::FILE* stream) {
    Source in(stream);
    const int c = in.get();
    for (std::size_t i = 0; i < sizeof kOpeners; ++i)
        if (c == kOpeners[i]) return kClosers[i];
    in.unget(c, "5c");
    return ' ';
}

int reader_skip_line(std::FILE* stream) {
    Source in(stream);
    return in.skip_line() == EOF;
}

int reader_read_field(std::FILE* stream, char* buffer, int size, bool keep_case) {
    Source in(stream);
    FieldRead field;
    read_field(in, buffer, size, 0, keep_case, field);
    return field.ends_line;
}

int reader_read_first_field(std::FILE* stream, char* buffer, int size, bool keep_case) {
    Source in(stream);
    FieldRead field;
    read_first_field(in, buffer, size, 0, keep_case, field);
    return field.ends_line;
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
    Source in(stream);
    for (;;) {
        in.unget(in.skip_blanks(), "5a");
        const int c = in.get();
        if (c == EOF) {
            Files.reader_status = kReadEnd;
            return;
        }
        if (is_line_end(c)) {
            finish_line_end(c, in, "5g");
            continue;
        }
        if (c == '*') {
            if (in.skip_line() == EOF) {
                Files.reader_status = kReadEnd;
                return;
            }
            continue;
        }
        in.unget(c, "5g");
        break;
    }
    int length = 0;
    for (;;) {
        if (length >= size - 2) {
            in.skip_line();
            break;
        }
        const int c = in.get();
        // The end of the file behind the text ends the line; the next record reports it.
        if (c == EOF) break;
        if (is_line_end(c)) {
            finish_line_end(c, in, "5g");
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

namespace {

// The powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
// Digits that always fit the 64-bit mantissa: 10^19 - 1 < 2^64.
constexpr int kMantissaDigits = 19;
// Every integer up to 2^53 is an exact double.
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

// The parts of a decimal text: its digits before and after the point as one integer (valid only
// when there are at most 19 of them, leading zeros counted), the digits after the point, and
// the exponent when it is short.
struct DecimalText {
    std::uint64_t mantissa = 0;
    int digits = 0;   // all digits of the mantissa, leading zeros included
    int fraction = 0; // digits after the point
    int exponent = 0;
    bool long_exponent = false; // more exponent digits than are gathered
};

bool is_digit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// The white space the standard conversion skips: blank, tab, and line feed to carriage return.
bool is_space(char c) {
    return c == ' ' || static_cast<unsigned char>(c - '\t') <= '\r' - '\t';
}

// Adds the run of digits at `p` to `mantissa` and returns its end. Past 19 digits the mantissa
// wraps around (unsigned arithmetic); it is not used then.
const char* gather_digits(const char* p, std::uint64_t& mantissa) {
    // The digit's value found once: above 9 for any other character (unsigned).
    for (unsigned digit; (digit = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
        mantissa = mantissa * 10 + digit;
    return p;
}

// The double of a decimal text whose digits form an integer of at most 53 bits and whose power
// of ten is at most 22 either way: the integer and the power are both exact doubles, so one
// multiplication or division rounds to the nearest double, exactly as the full conversion does.
// Below 0 for any other text (-1: no fast answer).
double exact_decimal(const DecimalText& d) {
    if (d.long_exponent || d.digits > kMantissaDigits || d.mantissa > kExactIntegers) return -1;
    if (d.mantissa == 0) return 0.0;
    const int power = d.exponent - d.fraction;
    if (power < -kLargestExactPower || power > kLargestExactPower) return -1;
    const double m = static_cast<double>(d.mantissa);
    return power < 0 ? m / kExactPowers[-power] : m * kExactPowers[power];
}

// The rest of a number whose mantissa was gathered from `digits` up to `p`: its exponent, then
// the exact answer or the full conversion. Out of line: its call to the full conversion would
// make every short number save and restore registers.
[[gnu::noinline]] float exponent_or_long_number(DecimalText decimal, const char* digits,
                                                const char* p, bool negative,
                                                const char*& number_end) {
    const char* end = p;
    bool negative_exponent = false;
    if (*p == 'E' || *p == 'e') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') negative_exponent = *q++ == '-';
        if (is_digit(*q)) {
            int exponent_digits = 0;
            for (; is_digit(*q); ++q)
                if (++exponent_digits <= 4) decimal.exponent = decimal.exponent * 10 + (*q - '0');
            decimal.long_exponent = exponent_digits > 4;
            if (negative_exponent) decimal.exponent = -decimal.exponent;
            end = q;
        } else {
            negative_exponent = false;
        }
    }
    number_end = end;
    double value = exact_decimal(decimal);
    if (value < 0) {
        auto [ptr, error] = std::from_chars(digits, end, value, std::chars_format::general);
        if (error == std::errc::result_out_of_range)
            value = negative_exponent ? 0.0 : HUGE_VAL;
        else if (error != std::errc() || ptr == digits)
            value = 0.0;
    }
    if (negative) value = -value;
    // Beyond the float range once rounded: infinite, which every field's check refuses.
    if (std::fabs(value) >= 0x1.ffffffp127) return negative ? -INFINITY : INFINITY;
    return static_cast<float>(value);
}

[[gnu::always_inline]] inline float text_to_number(const char* text, const char*& end) {
    // Decimal numbers only: sign, digits, point, digits, exponent. Words such as INF or NAN are
    // no numbers here.
    const char* p = text;
    while (is_space(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* digits = p;
    DecimalText decimal;
    p = gather_digits(p, decimal.mantissa);
    decimal.digits = static_cast<int>(p - digits);
    if (*p == '.') {
        const char* fraction = ++p;
        p = gather_digits(p, decimal.mantissa);
        decimal.fraction = static_cast<int>(p - fraction);
        decimal.digits += decimal.fraction;
    }
    if (decimal.digits == 0) {
        end = text;
        return 0.0f;
    }
    // The common number: at most 19 digits (so at most 19 after the point), an exact integer,
    // no exponent. The quotient is exact_decimal's answer (0 too, -0 after a minus, as strtod
    // gives), and it lies far inside the float range.
    if (decimal.digits <= kMantissaDigits && decimal.mantissa <= kExactIntegers && *p != 'E' &&
        *p != 'e') {
        const double value = static_cast<double>(decimal.mantissa) / kExactPowers[decimal.fraction];
        end = p;
        return static_cast<float>(negative ? -value : value);
    }
    return exponent_or_long_number(decimal, digits, p, negative, end);
}

} // namespace

float reader_text_to_number(const char* text, const char*& end) {
    return text_to_number(text, end);
}

float reader_text_to_number(const char* text) {
    const char* end;
    return reader_text_to_number(text, end);
}

int reader_truncate(float value) {
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return INT_MIN;
    return static_cast<int>(value);
}

} // namespace zor
