/*
 * Checks the conversion of code page 437 bytes to Unicode, both as single code points and as UTF-8
 * text. Chosen bytes are compared with their known characters, then each half of the byte range is
 * run through in full.
 */
#include "platform/print/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zor::print {
namespace {

TEST(PrintCp437, FrameShadeAndLetterBytesBecomeTheirUnicodeCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0xDA, "┌"}, {0xC4, "─"}, {0xC2, "┬"}, {0xBF, "┐"}, {0xB3, "│"},      {0xC3, "├"},
        {0xC5, "┼"}, {0xB4, "┤"}, {0xC0, "└"}, {0xD9, "┘"}, {0xC1, "┴"},      {0xC7, "╟"},
        {0xB2, "▓"}, {0xB1, "▒"}, {0xDB, "█"}, {0xB0, "░"}, {0xFB, "√"},      {0xCD, "═"},
        {0x80, "Ç"}, {0x81, "ü"}, {0xE1, "ß"}, {0xF8, "°"}, {0xFF, "\u00A0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437_to_utf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
}

TEST(PrintCp437, TheLowerHalfStandsForItselfLineAndFormFeedsIncluded) {
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(b)), static_cast<char32_t>(b)) << b;
    EXPECT_EQ(cp437_to_utf8("50% done\n\f"), "50% done\n\f");
}

TEST(PrintCp437, EveryUpperByteIsADistinctCharacterBeyondAscii) {
    std::set<char32_t> seen;
    for (int b = 0x80; b < 0x100; ++b) {
        const char32_t c = cp437_to_unicode(static_cast<std::uint8_t>(b));
        // 0xA0 is the lowest value allowed because byte 0xFF becomes U+00A0, the no-break space.
        EXPECT_GE(c, 0xA0u) << b;
        seen.insert(c);
    }
    // A set drops duplicates, so 128 entries for 128 bytes prove that no two share a character.
    EXPECT_EQ(seen.size(), 128u);
}

TEST(PrintCp437, MixedTextConvertsByteByByte) {
    // The blank before the A also ends the hex escape; "\xB3A" would be read as one longer escape.
    EXPECT_EQ(cp437_to_utf8("\xDA\xC4\xC4\xBF\n\xB3 A\xB3\n\xC0\xC4\xC4\xD9\f"),
              "┌──┐\n│ A│\n└──┘\f");
    EXPECT_EQ(cp437_to_utf8(""), "");
}

} // namespace
} // namespace zor::print
