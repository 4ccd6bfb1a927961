/*
 * Writes texts to temporary files, points Files.input_file at them, calls the reader and compares
 * the fields, numbers, status and messages it leaves behind. The table tests do this through a
 * fixture with known answers, and the number tests hold the conversion against strtod. The block
 * tests replay one seeded script of calls twice, from the plain stream and through a
 * TokenizerBlock, and want equal transcripts. Files and message_hooks are global, so the code that
 * uses them resets them before and after. The input file has to be in place before a block is
 * built on it, and the block has to go before the file state is reset.
 */
#include "core/files/tokenizer.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/model/file_state.h"
#include "core/model/model.h"
#include "shell/base/messages.h"

namespace zor {
namespace {

// Puts a text behind Files.input_file for the length of a test.
class TokenizerTest : public ::testing::Test {
  protected:
    // The hook holds a pointer to this fixture, so TearDown has to drop it before the fixture is
    // destroyed. The reset before it keeps one test from seeing the file or status of the test
    // that ran earlier.
    void SetUp() override {
        reset_file_state();
        message_hooks = {};
        message_hooks.on_message = [this](std::string_view text) { messages.emplace_back(text); };
    }
    void TearDown() override {
        reset_file_state();
        message_hooks = {};
    }
    // May be called more than once in a test; the stream of the earlier text is closed first,
    // while the reader's status is left as it stands. The rewind is needed because the same stream
    // is first written and then read. Writing by size, not up to a terminator, would let a text
    // hold a zero byte. A failed assertion here leaves load but not the test that called it.
    void load(const std::string& text) {
        if (Files.input_file) std::fclose(Files.input_file);
        Files.input_file = std::tmpfile();
        ASSERT_NE(Files.input_file, nullptr);
        std::fwrite(text.data(), 1, text.size(), Files.input_file);
        std::rewind(Files.input_file);
    }
    std::vector<std::string> messages;
};

// One call of reader_read_record: `texts` and `numbers` are the counts asked for, `fields` and
// `values` what must come back. Entries missing from the two lists are not checked, so a case
// should list as many as it asks for, with "" and 0 for what the line does not supply.
struct RecordCase {
    const char* name;
    std::string input;
    int texts;
    int numbers;
    std::vector<std::string> fields;
    std::vector<float> values;
    int status;
};

// In the first case the blanks around the first comma belong to one separator, while the two
// commas in a row enclose an empty field, so three texts and the 7 fill up exactly. Surplus on a
// line is dropped and still counts as whole, but too few fields give kReadShort. A last line with
// no line end gives kReadEnd even when all its fields were read, as with "AB 1". A field is cut at
// 19 characters when several texts are asked for and at 79 when there is one.
const RecordCase kRecordCases[] = {
    {"quoted_commas_and_empty_field",
     "  AB , \"ONE TWO\",,7\n",
     3,
     1,
     {"AB", "ONE TWO", ""},
     {7},
     kReadWhole},
    {"name_only_is_short", "NAME\n", 1, 6, {"NAME"}, {0, 0, 0, 0, 0, 0}, kReadShort},
    {"comments_and_empty_lines_first",
     "* comment\n\n   \n   * indented\nAB 1\n",
     1,
     1,
     {"AB"},
     {1},
     kReadWhole},
    {"brace_closes_only_at_brace", "{A \"B\" C} X\n", 2, 0, {"A \"B\" C", "X"}, {}, kReadWhole},
    {"every_closer", "(A,B) [C D] <E> 'F\tG'\n", 4, 0, {"A,B", "C D", "E", "F\tG"}, {}, kReadWhole},
    {"upper_case_quoted_or_not",
     "lower 'quoted text'\n",
     2,
     0,
     {"LOWER", "QUOTED TEXT"},
     {},
     kReadWhole},
    {"version_line_whole",
     " \"ZOR_VERSION_V1.4_06/15/1993 for 386/486 \"\n",
     1,
     0,
     {"ZOR_VERSION_V1.4_06/15/1993 FOR 386/486"},
     {},
     kReadWhole},
    {"last_line_without_line_end", "AB 1", 1, 1, {"AB"}, {1}, kReadEnd},
    {"trailing_tab_gives_empty_field", "A\tB\t\n", 3, 0, {"A", "B", ""}, {}, kReadWhole},
    {"trailing_comma_then_short", "A,B,\n", 4, 0, {"A", "B", "", ""}, {}, kReadShort},
    {"comma_after_tab", "A\t,B\n", 3, 0, {"A", "", "B"}, {}, kReadWhole},
    {"blanks_around_separators", "A  ,  B\n", 2, 0, {"A", "B"}, {}, kReadWhole},
    {"rest_of_line_skipped", "A 1 2 3 4\nB\n", 1, 2, {"A"}, {1, 2}, kReadWhole},
    {"long_field_cut_when_more_follow",
     "ABCDEFGHIJKLMNOPQRSTUVWXY Z\n",
     2,
     0,
     {"ABCDEFGHIJKLMNOPQRS", "Z"},
     {},
     kReadWhole},
    {"one_field_cut_at_79",
     std::string(100, 'Q') + "\n",
     1,
     0,
     {std::string(79, 'Q')},
     {},
     kReadWhole},
    {"numbers",
     "X 1.5 -2 1E3 abc 12abc .5 +4\n",
     1,
     7,
     {"X"},
     {1.5f, -2, 1000, 0, 12, 0.5f, 4},
     kReadWhole},
    {"words_are_no_numbers", "X INF NAN 0x10 -\n", 1, 4, {"X"}, {0, 0, 0, 0}, kReadWhole},
    {"crlf_line_ends", "A 1\r\n", 1, 1, {"A"}, {1}, kReadWhole},
    {"unclosed_quote_ends_at_line_end", "\"ABC\nD 1\n", 1, 1, {"ABC"}, {0}, kReadShort},
    {"empty_quoted_field", "\"\" X\n", 2, 0, {"", "X"}, {}, kReadWhole},
    {"empty_file", "", 1, 1, {""}, {0}, kReadEnd},
    {"only_comments", "* a\n*b", 2, 0, {"", ""}, {}, kReadEnd},
    {"form_feed_ends_line", "A\fB 2\n", 1, 1, {"A"}, {0}, kReadShort},
    {"huge_number_saturates", "X 1E999 1E-999\n", 1, 2, {"X"}, {INFINITY, 0}, kReadWhole},
    {"at_sign_is_replaced", "A@B\n", 1, 0, {"A_B"}, {}, kReadWhole},
};

class RecordTable : public TokenizerTest, public ::testing::WithParamInterface<RecordCase> {};

// The status is checked along with the contents because an empty field looks the same whether it
// stood in the line or was missing. "A\tB\t" and "A,B,", for instance, both end in an empty text,
// and the status tells that the second was asked for one field too many.
TEST_P(RecordTable, ReadsFieldsNumbersAndStatus) {
    const RecordCase& c = GetParam();
    load(c.input);
    reader_read_record(c.texts, c.numbers);
    EXPECT_EQ(Files.reader_status, c.status);
    for (size_t i = 0; i < c.fields.size(); ++i)
        EXPECT_EQ(token_field(i), c.fields[i]) << i;
    for (size_t i = 0; i < c.values.size(); ++i)
        EXPECT_EQ(Files.token_numbers[i], c.values[i]) << i;
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique within the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, RecordTable, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first record ends with its line, so its number stays 0 and is not taken from the "* 5"
// below. The second call stands before a record, where a comment line may be skipped, and so
// arrives at CD 6.
TEST_F(TokenizerTest, CommentsAreNeverSkippedInsideARecord) {
    load("AB\n* 5\nCD 6\n");
    reader_read_record(1, 1);
    EXPECT_EQ(Files.reader_status, kReadShort);
    EXPECT_EQ(Files.token_numbers[0], 0);
    reader_read_record(1, 1);
    EXPECT_STREQ(token_field(0), "CD");
    EXPECT_EQ(Files.token_numbers[0], 6);
}

// The middle line holds nothing but its line end and has to be passed over as empty, carriage
// return included. The record "B 2" is whole although it is the last one, because its line is
// ended; the end of the file shows up one call later.
TEST_F(TokenizerTest, CrLfFilesReadLineByLine) {
    load("A 1  \r\n\r\n B 2\r\n");
    reader_read_record(1, 1);
    reader_read_record(1, 1);
    EXPECT_STREQ(token_field(0), "B");
    EXPECT_EQ(Files.token_numbers[0], 2);
    EXPECT_EQ(Files.reader_status, kReadWhole);
    reader_read_record(1, 1);
    EXPECT_EQ(Files.reader_status, kReadEnd);
}

// The second line supplies one text of the two and no number. Without the clearing, TWO and 3 from
// the first record would show through as if they belonged to X.
TEST_F(TokenizerTest, FieldsAreClearedBeforeEachRecord) {
    load("ONE TWO 3\nX\n");
    reader_read_record(2, 1);
    reader_read_record(2, 1);
    EXPECT_STREQ(token_field(0), "X");
    EXPECT_STREQ(token_field(1), "");
    EXPECT_EQ(Files.token_numbers[0], 0);
}

// Forty words of 25 letters are asked for, ten more than there are places. The last place, index
// 29, must still hold its own word, cut to 19 letters: 29 % 26 is 3, so nineteen times D. A
// surplus word written over it would show as another letter, and the status stays kReadWhole
// despite the surplus.
TEST_F(TokenizerTest, ThirtyFieldsFitAndMoreAreRefused) {
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += std::string(25, 'A' + i % 26) + " ";
    load(line + "\n");
    reader_read_record(40, 0);
    EXPECT_EQ(Files.reader_status, kReadWhole);
    EXPECT_EQ(std::string(token_field(29)), std::string(19, 'A' + 29 % 26));
}

struct LineCase {
    const char* name;
    std::string input;
    std::string title;
    int status;
};

// The title buffer has 80 bytes, so 100 letters come back as 78. A double quote is not taken as a
// delimiter here: the opening one turns into a blank, which is why that title starts with one.
// Unlike a record, a title on a last line without a line end counts as whole.
const LineCase kLineCases[] = {
    {"skips_empty_and_comment_lines", "  \n * c\n NEW model title \nNEXT\n", "NEW MODEL TITLE",
     kReadWhole},
    {"double_quotes", "\"TITLE x\"\n", " TITLE X", kReadWhole},
    {"end_of_file_in_blanks", "   ", "", kReadEnd},
    {"end_of_file_in_comment", "* only a comment", "", kReadEnd},
    {"cut_at_size_minus_2", std::string(100, 'T') + "\nNEXT\n", std::string(78, 'T'), kReadWhole},
    {"crlf", "TITLE\r\n", "TITLE", kReadWhole},
    // only the end of the file before the text is reported
    {"end_of_file_after_text", "  LAST TITLE", "LAST TITLE", kReadWhole},
};

class LineTable : public TokenizerTest, public ::testing::WithParamInterface<LineCase> {};

// The buffer is left unset on purpose of the check: in the two end-of-file cases the expected
// title is empty, so the reader has to write a terminator even when it finds no text.
TEST_P(LineTable, ReadsTheTitleLine) {
    const LineCase& c = GetParam();
    load(c.input);
    char title[80];
    reader_read_line(title, sizeof title);
    EXPECT_EQ(Files.reader_status, c.status);
    EXPECT_EQ(std::string(title), c.title);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineTable, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The 22 letters that do not fit the buffer must be consumed with the line. Were they left in the
// stream, the next record would begin with T's in place of NEXT.
TEST_F(TokenizerTest, LineAfterTitleIsTheNextRecord) {
    load(std::string(100, 'T') + "\nNEXT 1\n");
    char title[80];
    reader_read_line(title, sizeof title);
    reader_read_record(1, 1);
    EXPECT_STREQ(token_field(0), "NEXT");
    EXPECT_EQ(Files.token_numbers[0], 1);
}

// "ASS" is matched as the beginning of the quoted word ASSEMBLY. The second search stops at DONE
// and returns 0 with that line consumed, so the next field read is Z. The third returns 0 as well,
// but because the file ran out; a caller tells the two apart by the status kReadEnd.
TEST_F(TokenizerTest, SkipToWordAndToDone) {
    load("X 1\n\"ASSEMBLY\" \"P\"\nY\nDONE\nZ\n");
    EXPECT_EQ(reader_skip_to_word("ASS"), 1);
    EXPECT_EQ(reader_skip_to_word("ASS"), 0);
    reader_read_text_fields(1);
    EXPECT_STREQ(token_field(0), "Z");
    EXPECT_EQ(reader_skip_to_word("ASS"), 0);
    EXPECT_EQ(Files.reader_status, kReadEnd);

    load("A\nB\nDONE\nC\n");
    reader_skip_to_done();
    reader_read_text_fields(1);
    EXPECT_STREQ(token_field(0), "C");
}

TEST_F(TokenizerTest, AtSignIsReportedOncePerSign) {
    load("A@B@C\n");
    reader_read_text_fields(1);
    EXPECT_STREQ(token_field(0), "A_B_C");
    EXPECT_EQ(messages.size(), 2u);
}

// Nothing is loaded, so there is no stream to read from. Both entry points must answer with the
// end of the file, which lets a caller's reading loop stop in the usual way.
TEST_F(TokenizerTest, NoInputFileEndsTheReading) {
    reader_read_record(1, 1);
    EXPECT_EQ(Files.reader_status, kReadEnd);
    char title[80] = "x";
    reader_read_line(title, sizeof title);
    EXPECT_EQ(Files.reader_status, kReadEnd);
}

// The fraction is dropped toward zero, so -0.5 gives 0 and not -1. In C++ the cast of a float that
// does not fit an int is undefined; 3e9 is above 2147483647, and it, infinity and NaN all have to
// give INT_MIN instead.
TEST(TokenizerNumbers, TruncationStaysInRange) {
    EXPECT_EQ(reader_truncate(2.9f), 2);
    EXPECT_EQ(reader_truncate(-1.0f), -1);
    EXPECT_EQ(reader_truncate(-0.5f), 0);
    EXPECT_EQ(reader_truncate(3e9f), INT_MIN);
    EXPECT_EQ(reader_truncate(INFINITY), INT_MIN);
    EXPECT_EQ(reader_truncate(NAN), INT_MIN);
}

// The conversion of a number field against the standard text-to-double conversion, then float:
// the same value for every decimal text (signs, points, exponents, values beyond the range of a
// float or a double); 0 where the standard conversion would read a word or hex text.
TEST(TokenizerNumbers, ConversionMatchesStrtodOnDecimalTexts) {
    struct NumberCase {
        const char* text;
        bool as_strtod; // false: the reader gives 0 where strtod reads a number
    };
    // Several entries sit on a rounding edge of the float: 16777217 is 2^24 + 1 and becomes
    // 16777216, 1e39 becomes infinity, 1e-40 stays as a denormal and 1e-46 becomes 0. Others test
    // where the number stops: "1e+" is 1 with the end after the first character, and "- 5" is no
    // number at all, with the end at the start of the text.
    const NumberCase cases[] = {
        {"5", true},
        {"+5", true},
        {"-5", true},
        {"+.5", true},
        {"-0", true},
        {"5.", true},
        {".5", true},
        {"007", true},
        {"1e3", true},
        {"1E+3", true},
        {"2.5e-3", true},
        {"1e", true},
        {"1e+", true},
        {"1E-", true},
        {"3.4028235e38", true},
        {"3.4028236e38", true},
        {"1e39", true},
        {"-1e39", true},
        {"1e400", true},
        {"-1e400", true},
        {"1e-40", true},
        {"1e-46", true},
        {"1e-400", true},
        {"0.1", true},
        {"16777217", true},
        {"0.30000001192092896", true},
        {"12abc", true},
        {"abc", true},
        {"-", true},
        {".", true},
        {"", true},
        {"1.5.5", true},
        {"99999999999999999999", true},
        // The straight path: the model's own numbers, signs, blanks, and what ends a number.
        {"100.0", true},
        {"0.000267", true},
        {"30.0", true},
        {"1.0", true},
        {"-0.0", true},
        {"+0.0", true},
        {"-.0", true},
        {" \t\n\v\f\r5", true},
        {"\b5", true},
        {"--5", true},
        {"+-5", true},
        {"- 5", true},
        {"5 6", true},
        {"5,6", true},
        {"5/", true},
        {"5:", true},
        {"5./", true},
        {".5:", true},
        {"/5", true},
        {":5", true},
        {"1.0e", true},
        {"1.0E5", true},
        {"1e5x", true},
        {"0.0000000000000000001", true},
        {"0.00000000000000000001", true},
        {"1234567890123456789.", true},
        {"1234567890.123456789", true},
        {"12345678901.234567890", true},
        {"900719925474099.2", true},
        {"900719925474099.3", true},
        {"9007199254740992.0", true},
        {"0.9007199254740993", true},
        {"0x10", false},
        {"0X1p4", false},
        {"-0x1A", false},
        {"INF", false},
        {"-INFINITY", false},
        {"NAN", false},
    };
    // Both forms of the conversion are run on each text, since the one that also reports the end
    // has to give the same value as the one that does not.
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const float got = reader_text_to_number(c.text);
        const char* end = nullptr;
        const float got_with_end = reader_text_to_number(c.text, end);
        char* standard_end = nullptr;
        const double standard = std::strtod(c.text, &standard_end);
        // The strtod result is first shown not to be 0, which proves that the text really is one
        // where the two conversions part: for "0x10" strtod gives 16 and the reader 0.
        if (!c.as_strtod) {
            EXPECT_NE(standard, 0.0);
            EXPECT_EQ(got, 0.0f);
            EXPECT_EQ(got_with_end, 0.0f);
            // The number ends where the hexadecimal or word begins: as strtod reads the text up
            // to there.
            const std::string decimal(c.text, std::strcspn(c.text, "xXIN"));
            char* decimal_end = nullptr;
            std::strtod(decimal.c_str(), &decimal_end);
            EXPECT_EQ(end - c.text, decimal_end - decimal.c_str());
            continue;
        }
        // The reference is rounded twice, to double and then to float. The conversion has to
        // repeat both steps, because rounding a decimal text directly to float can differ in the
        // last bit.
        const float expected = static_cast<float>(standard);
        EXPECT_EQ(got, expected); // infinities and denormals included
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own; "-0" and "-1e-400"
        // style results would otherwise pass with the wrong sign.
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got_with_end), std::bit_cast<std::uint32_t>(got));
        EXPECT_EQ(end, standard_end);
    }
}

// ---- Reading through a block against reading one character at a time

// Everything a scripted series of tokenizer calls gives back, as text: fields, numbers, return
// values, statuses and messages.
struct Transcript {
    std::string text;
    void add(const char* what, const std::string& value) {
        text += what;
        text += '=';
        text += value;
        text += '\n';
    }
    void add(const char* what, long value) { add(what, std::to_string(value)); }
};

// Stops at `size` when no terminator is found, so a buffer the reader left unterminated is
// recorded in full and not read past its end.
std::string bytes_of(const char* buffer, size_t size) {
    return std::string(buffer, strnlen(buffer, size));
}

// Runs `calls` tokenizer calls, chosen by `seed`, over `input`; through a block of `block_size`
// bytes, or character by character from the stream when it is 0.
std::string run_script(const std::string& input, unsigned seed, int calls, size_t block_size) {
    reset_file_state();
    Transcript out;
    message_hooks = {};
    // The hook writes into the local transcript, so messages appear in it at the point where they
    // were raised, between the results of the calls. It has to be removed before the function
    // returns.
    message_hooks.on_message = [&out](std::string_view text) {
        out.add("message", std::string(text));
    };
    Files.input_file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), Files.input_file);
    std::rewind(Files.input_file);
    // Optional for two reasons: with a size of 0 no block exists and the calls go to the stream,
    // and the block can be ended by hand below, ahead of the reset. It is built only after the
    // text is written and the stream rewound.
    std::optional<TokenizerBlock> block;
    if (block_size) block.emplace(Files.input_file, block_size);
    // The same seed gives the same calls in both runs as long as their results agree. One later
    // draw depends on the status, so after a first difference the scripts may drift apart; when a
    // comparison fails, the first differing line of the transcripts is the one to look at.
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % n); };
    const char* const words[] = {"ASS", "DONE", "X", "COM"};
    for (int call = 0; call < calls; ++call) {
        std::FILE* stream = Files.input_file;
        // Twelve equally likely draws: 3 and 4 share the field readers, and 9 to 11 fall to the
        // default, so a quarter of the calls read whole records. Mixing them checks that each call
        // leaves the position where the next one expects it.
        switch (pick(12)) {
        case 0: {
            char line[120];
            // The size runs from 0 to the full 120 bytes. With 0 there is no room even for a
            // terminator, so the buffer is not looked at and an empty text is recorded.
            const int size = pick(sizeof line + 1);
            reader_read_line(line, size);
            out.add("line", size > 0 ? bytes_of(line, size) : "");
            break;
        }
        case 1:
            out.add("skip_to_word", reader_skip_to_word(words[pick(4)]));
            break;
        case 2:
            reader_skip_to_done();
            break;
        case 3:
        case 4: {
            char buffer[30];
            const int size = pick(sizeof buffer + 1);
            const bool keep_case = pick(2);
            const int ended = pick(2) ? reader_read_field(stream, buffer, size, keep_case)
                                      : reader_read_first_field(stream, buffer, size, keep_case);
            out.add("field_ended", ended);
            out.add("field", size > 0 ? bytes_of(buffer, size) : "");
            break;
        }
        case 5:
            reader_skip_blanks(stream);
            break;
        case 6:
            out.add("separator", reader_skip_separator(stream));
            break;
        case 7:
            out.add("quote", reader_open_quote(stream));
            break;
        case 8:
            out.add("skip_line", reader_skip_line(stream));
            break;
        default: {
            const int n = pick(10);
            const int m = pick(8);
            reader_read_record(n, m);
            // The entire field array is recorded, not just the n fields asked for. Bytes behind a
            // terminator and in places not asked for must match too, which exposes a block reader
            // that copies more than the field.
            out.add("record", std::string(Files.token_fields, sizeof Files.token_fields));
            for (int i = 0; i < m; ++i)
                out.add("number", std::to_string(Files.token_numbers[i]));
            out.add("alone", Files.first_field_alone);
            break;
        }
        }
        out.add("status", Files.reader_status);
        // The extra draw is made only at the end of the file and stops the script one time in
        // four. The other times it goes on, so calls made after the end are compared as well.
        if (Files.reader_status == kReadEnd && pick(4) == 0) break;
    }
    // The block was built on the stream in Files, so it is ended before that state is reset.
    block.reset();
    reset_file_state();
    message_hooks = {};
    return out.text;
}

// Random texts of the pieces a model file is made of, and of characters that no model holds.
std::string random_text(std::mt19937& random) {
    // Bare openers and closers stand beside whole fields so that quotes turn up unclosed, nested
    // or mismatched. The literal with \x80 is split in two because a hexadecimal escape takes in
    // all the hex digits that follow, and a, b, c and d are hex digits.
    const char* const pieces[] = {
        "\"OP000               \"",
        "\"E00117              \"",
        "    100.0",
        " 0.000267",
        "DONE",
        "ASSEMBLY",
        " COMPONENT ",
        "\"",
        "'",
        "{",
        "}",
        "[",
        "]",
        "(",
        ")",
        "<",
        ">",
        ",",
        "\t",
        " ",
        "      ",
        "\n",
        "\r\n",
        "\r",
        "\f",
        "*",
        "* comment\n",
        "@",
        "\"\"",
        ",,",
        "abc",
        "Zq",
        "1e3",
        "-7",
        "+.5",
        "1E-",
        "12abc",
        "99999999999999999999",
        "\x80",
        "\xe9",
        "x@y",
        "!",
        "A!  ",
        "                         ",
        // Fields around the 16-byte steps of the block reader and past a slot's size.
        "\"abcdefghijklmno\"",
        "\"ABCDEFGHIJKLMNOP\"",
        "\"abc  defghij@klmnopq\"",
        "\"Abcdefghijklmnopqrstuvwxyz01234\"",
        "\"abcdefghijklmnopqrstuvwxyz\xe9\x80"
        "abcd\"",
        "'0123456789abcdefghijklmnopqrstuvw'",
        "{zyxwvutsrqponmlkjih\tgfedcba}",
        "abcdefghijklmnop",
        "ABCDEFGHIJKLMNOPQ",
        "abcdefghijklmnopqrstuvwxyz01234",
        "0.0000000000000001",
        "123456789012345678901234567890123",
        // Numbers of a slot's length and one more, and texts that begin as numbers and are not.
        "1234567890123456789",
        "-0.12345678901234567",
        "0.123456789012345678",
        "1.5e+07",
        "2E",
        "+",
        "-.",
        "7e5x",
        "5@",
        "3\xe9",
        "x\xffy\x7f{|}~`",
    };
    std::string text;
    const int count = static_cast<int>(random() % 200);
    for (int i = 0; i < count; ++i) {
        // The draw goes one past the last index, and that extra value stands for a zero byte. It
        // cannot be a piece of the table, since appending a C string stops at its terminator and
        // would add nothing.
        const size_t k = random() % (sizeof pieces / sizeof pieces[0] + 1);
        if (k == sizeof pieces / sizeof pieces[0])
            text += '\0';
        else
            text += pieces[k];
    }
    return text;
}

// The script's transcript through blocks of each size equals the one from the stream.
void expect_same_through_blocks(const std::string& input, unsigned seed, int calls,
                                std::initializer_list<size_t> blocks) {
    const std::string expected = run_script(input, seed, calls, 0);
    for (size_t block : blocks)
        ASSERT_EQ(run_script(input, seed, calls, block), expected) << "block " << block;
}

TEST(TokenizerBlockTest, TableInputsReadTheSameThroughABlock) {
    std::vector<std::string> inputs;
    for (const RecordCase& c : kRecordCases)
        inputs.push_back(c.input);
    for (const LineCase& c : kLineCases)
        inputs.push_back(c.input);
    for (const std::string& input : inputs)
        for (unsigned seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE(input + " seed " + std::to_string(seed));
            // Blocks of 1, 2, 3 and 7 bytes end inside nearly any field, quote or line end, while
            // 4096 holds each of these inputs whole, so both the crossing from block to block and
            // the uninterrupted path are run.
            expect_same_through_blocks(input, seed, 40, {1, 2, 3, 7, 64, 4096});
        }
}

TEST(TokenizerBlockTest, RandomTextsReadTheSameThroughABlock) {
    // The fixed seed makes the round number in a failure enough to repeat it. Text, script seed
    // and block size come from this one generator in turn, so adding a piece to the table changes
    // the texts of the rounds.
    std::mt19937 random(20240607);
    for (int round = 0; round < 3000; ++round) {
        const std::string input = random_text(random);
        const unsigned seed = random();
        const std::string expected = run_script(input, seed, 60, 0);
        const size_t block = 1 + random() % 97;
        ASSERT_EQ(run_script(input, seed, 60, block), expected)
            << "round " << round << " block " << block;
    }
}

// Fields of 0 to 40 characters and a few past the longest slot, quoted or not, of letters of
// both cases with a byte to clean here and there, starting at every offset of a 16-byte step and
// ending with each of the characters that end a field or its line; read through blocks that end
// inside them.
TEST(TokenizerBlockTest, FieldsAtEveryOffsetReadTheSameThroughABlock) {
    std::vector<int> lengths;
    for (int length = 0; length <= 40; ++length)
        lengths.push_back(length);
    for (int length : {63, 64, 65, 78, 79, 80, 81, 97})
        lengths.push_back(length);
    const char* const openers[] = {"", "\"", "'", "(", "<"};
    const char* const closers[] = {" ", "\"", "'", ")", ">"};
    const char* const after[] = {" ", "\t", ",", "\n", "\r\n", "\r", "\f", "    7\n", ""};
    const char odd[] = {'@', '\xe9', '\0'};
    std::mt19937 random(16);
    for (int length : lengths)
        for (int offset = 0; offset < 18; ++offset) {
            // Kind 0 is the field without quotes and gets no closer below. In the field the
            // letters step by 7 through the alphabet and every third is upper case, so offset 0
            // starts AhoV; 26 letters in a row differ, and a character lost or shifted at a
            // block's edge shows.
            const int kind = static_cast<int>(random() % 5);
            std::string field;
            for (int i = 0; i < length; ++i)
                field += static_cast<char>((i % 3 ? 'a' : 'A') + (i * 7 + offset) % 26);
            // Three draws in eight put one odd byte at a random place: a sign that is replaced, a
            // byte above 127 or a zero byte. The others leave the field plain.
            const int spot = static_cast<int>(random() % 8);
            if (spot < 3 && length > 0) field[random() % length] = odd[spot];
            std::string input(offset, ' ');
            input += openers[kind];
            input += field;
            input += kind ? closers[kind] : "";
            input += after[random() % (sizeof after / sizeof after[0])];
            // The right side is built from the input before anything is appended, so the first
            // field occurs twice, at the start of the text and again after a full line. The second
            // copy meets the blocks at another position.
            input += "\"second field\" third 12.5\n" + input;
            SCOPED_TRACE("length " + std::to_string(length) + " offset " + std::to_string(offset));
            for (unsigned seed = 0; seed < 6; ++seed)
                expect_same_through_blocks(input, seed, 12, {1, 5, 16, 17, 31, 4096});
        }
}

// A record's text fields are name_clean of the fields as they stand in the file.
TEST(TokenizerBlockTest, TextFieldsAreTheCleanedFields) {
    std::mt19937 random(77);
    for (int round = 0; round < 3000; ++round) {
        const std::string input = random_text(random);
        std::vector<std::string> raw;
        std::vector<std::string> read;
        int raw_messages = 0;
        int read_messages = 0;
        {
            message_hooks = {};
            message_hooks.on_message = [&](std::string_view) { ++raw_messages; };
            reset_file_state();
            Files.input_file = std::tmpfile();
            std::fwrite(input.data(), 1, input.size(), Files.input_file);
            std::rewind(Files.input_file);
            // The buffer has the size of a record's slot, so a long field is cut at the same
            // length on both sides of the comparison.
            char buffer[kTokenSlotSize];
            int ended = reader_read_first_field(Files.input_file, buffer, sizeof buffer);
            raw.emplace_back(name_clean(buffer));
            // Stops at the field that ended its line or the file. Fields beyond it are not
            // collected, and the loop over token_field below runs to the size of `raw`, so just
            // the fields really present are compared.
            for (int i = 1; i < 6 && !ended && Files.reader_status != kReadEnd; ++i) {
                ended = reader_read_field(Files.input_file, buffer, sizeof buffer);
                raw.emplace_back(name_clean(buffer));
            }
        }
        {
            message_hooks = {};
            message_hooks.on_message = [&](std::string_view) { ++read_messages; };
            reset_file_state();
            Files.input_file = std::tmpfile();
            std::fwrite(input.data(), 1, input.size(), Files.input_file);
            std::rewind(Files.input_file);
            // Lives until the closing brace, so it is gone before the reset that follows. Its size
            // of 1 to 50 bytes is drawn from the same generator as the texts.
            const TokenizerBlock block(Files.input_file, 1 + random() % 50);
            reader_read_text_fields(6);
            for (size_t i = 0; i < raw.size(); ++i)
                read.emplace_back(token_field(static_cast<int>(i)));
        }
        reset_file_state();
        message_hooks = {};
        ASSERT_EQ(read, raw) << "round " << round;
        ASSERT_EQ(read_messages, raw_messages) << "round " << round;
    }
}

// The conversion of `text` against strtod then float, read from a heap copy of exactly its size
// so that a read past its end is caught by the address sanitizer.
::testing::AssertionResult converts_as_strtod(const std::string& text) {
    // A short std::string often has spare bytes of its own behind the terminator, where a read too
    // far would go unnoticed.
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    const float got = reader_text_to_number(copy.get());
    const char* end = nullptr;
    const float got_with_end = reader_text_to_number(copy.get(), end);
    char* standard_end = nullptr;
    const float expected = static_cast<float>(std::strtod(text.c_str(), &standard_end));
    // The two ends point into different buffers, the copy and the string, so they are compared as
    // distances from their own starts.
    const std::ptrdiff_t length = end - copy.get();
    const std::ptrdiff_t standard_length = standard_end - text.c_str();
    if (got == expected && std::signbit(got) == std::signbit(expected) &&
        std::bit_cast<std::uint32_t>(got_with_end) == std::bit_cast<std::uint32_t>(got) &&
        length == standard_length)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << text << "\": " << got << " (" << got_with_end << ", " << length
           << " characters), strtod " << expected << " (" << standard_length << " characters)";
}

// The decimal texts converted without the standard conversion, against strtod over a seeded
// sweep: blanks, signs, leading zeros, 0 to 20 digits before and after the point, exponents, and
// the characters that end a number.
TEST(TokenizerNumbers, ShortDecimalsMatchStrtodOverASweep) {
    std::mt19937_64 random(4242);
    auto digits = [&random](int n) {
        std::string d;
        for (int i = 0; i < n; ++i)
            d += static_cast<char>('0' + random() % 10);
        return d;
    };
    const char* const blanks[] = {" ", "\t", "\n", "\v", "\f", "\r"};
    // The empty ender stands three times so that numbers often run to the end of the text. '/' and
    // ':' are the characters just below '0' and just above '9', where a digit test that is off by
    // one would show.
    const char* const enders[] = {"", "", "", "x", "/", ":", ".", "e", "E+", " 7", ",5", "\"", "-"};
    for (int round = 0; round < 400000; ++round) {
        std::string text;
        if (random() % 8 == 0)
            for (int i = 1 + random() % 2; i > 0; --i)
                text += blanks[random() % std::size(blanks)];
        switch (random() % 3) {
        case 0:
            text += '-';
            break;
        case 1:
            text += '+';
            break;
        default:
            break;
        }
        if (random() % 4 == 0) text += std::string(random() % 20, '0');
        // Up to 20 digits, because any 19 fit an unsigned 64-bit integer and 20 may not. Digits
        // may be absent before the point, after it or in the exponent, so texts such as "." and
        // "5e-" come up too.
        text += digits(static_cast<int>(random() % 21));
        if (random() % 3) text += '.' + digits(static_cast<int>(random() % 21));
        if (random() % 3 == 0) {
            text += random() % 2 ? 'e' : 'E';
            if (random() % 2) text += random() % 2 ? '-' : '+';
            text += digits(static_cast<int>(random() % 3));
        }
        text += enders[random() % std::size(enders)];
        ASSERT_TRUE(converts_as_strtod(text));
    }
    // A run of eight digits at every offset from the start, after blanks, zeros, digits, or a
    // sign and zeros (the last of them a point in every other draw), then each character that
    // ends a number. A layout's first character starts the text, its second fills it.
    const char* const layouts[] = {"  ", "00", "77", "-0", "+7"};
    for (int offset = 0; offset <= 12; ++offset)
        for (const char* layout : layouts)
            for (const char* ender : enders)
                for (int draw = 0; draw < 20; ++draw) {
                    std::string text;
                    // With layout "-0" and offset 3 the text begins "-00", or "-0." in an odd
                    // draw. At offset 1 the point replaces the sign itself, and at offset 0 the
                    // digits come first.
                    for (int i = 0; i < offset; ++i)
                        text += layout[i == 0 ? 0 : 1];
                    if (offset > 0 && draw % 2) text.back() = '.';
                    ASSERT_TRUE(converts_as_strtod(text + digits(8) + ender));
                }
    // Edges of the exact range: 2^53 and one above, powers 22 and 23, nineteen and twenty digits.
    const char* const edges[] = {"9007199254740992",
                                 "9007199254740993",
                                 "9007199254740992e22",
                                 "9007199254740993e-22",
                                 "1e22",
                                 "1e23",
                                 "1e-22",
                                 "1e-23",
                                 "1234567890123456789",
                                 "12345678901234567890",
                                 "0.1e-21",
                                 "123.456e-20",
                                 "0.0000000000000000000000001",
                                 "4.9e-324",
                                 "1.7976931348623157e308",
                                 "0e9999",
                                 "0.000e-9999",
                                 "00000000000000000000001",
                                 "3.40282356779733661637539395458142568448e38"};
    // A double holds every integer up to 2^53 and every power of ten up to 10^22 exactly, so
    // within both limits a single multiplication or division rounds once and gives the nearest
    // double. One step outside, that no longer holds. EXPECT is used here so that each failing
    // edge is reported, not just the first.
    for (const char* text : edges)
        EXPECT_TRUE(converts_as_strtod(text));
}

} // namespace
} // namespace zor
