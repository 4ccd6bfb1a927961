/*
 * Checks the conversions below the text screen, CP437 bytes to Unicode and back and PC attributes
 * to terminal colours, and then the row dumps of a Screen. The conversions are called directly;
 * the dump test clears its Screen first, so that the cells it does not put have a known attribute.
 */
#include <gtest/gtest.h>

#include "platform/kit/screen.h"

namespace zor::kit {
namespace {

TEST(Cp437, BoxAndBlockCharactersMapToTheirUnicodeForms) {
    struct Case {
        unsigned char byte;
        char32_t unicode;
    };
    const Case cases[] = {
        {0xC4, U'─'}, {0xB3, U'│'}, {0xDA, U'┌'}, {0xBF, U'┐'}, {0xC0, U'└'}, {0xD9, U'┘'},
        {0xCD, U'═'}, {0xBA, U'║'}, {0xC9, U'╔'}, {0xBB, U'╗'}, {0xC8, U'╚'}, {0xBC, U'╝'},
        {0xDE, U'▐'}, {0xDC, U'▄'}, {0xDB, U'█'}, {0xB0, U'░'}, {0xB1, U'▒'}, {0xB2, U'▓'},
        {0xFB, U'√'}, {0x18, U'↑'}, {0x19, U'↓'}, {0x80, U'Ç'}, {0xE1, U'ß'}, {'A', U'A'},
        {' ', U' '},  {0x00, U' '},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp437_to_unicode(c.byte), c.unicode) << int(c.byte);
}

TEST(Cp437, EveryByteComesBackFromItsUnicodeForm) {
    // Byte 0 is left out: it maps to a space, as 0x20 does, and a space can come back as only one
    // of the two.
    for (int b = 1; b < 256; ++b)
        EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<unsigned char>(b))), b) << b;
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
}

TEST(Cp437, Utf8ConversionBothWays) {
    EXPECT_EQ(cp437_to_utf8("\xDA\xC4\xBF ok"), "┌─┐ ok");
    EXPECT_EQ(utf8_to_cp437("┌─┐ ok"), "\xDA\xC4\xBF ok");
    EXPECT_EQ(utf8_to_cp437("a€b"), "a?b");
}

TEST(Colours, RedAndBlueBitsChangePlaces) {
    // Bits 0 and 2 swap, bits 1 and 3 stay: 3 (0011) becomes 6 (0110), 9 (1001) becomes 12 (1100).
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(terminal_colour(pc), expected[pc]) << pc;
}

TEST(Colours, AttributeMapping) {
    // blinking light grey on red
    TerminalAttribute t = map_attribute(0xC7, 16);
    EXPECT_EQ(t.background, 1);
    EXPECT_EQ(t.foreground, 7);
    EXPECT_TRUE(t.blink);
    EXPECT_FALSE(t.bold);
    // yellow on blue: bright as colour 8-15 on 16 colours, as bold on 8
    t = map_attribute(0x1E, 16);
    EXPECT_EQ(t.background, 4);
    EXPECT_EQ(t.foreground, 11);
    EXPECT_FALSE(t.bold);
    t = map_attribute(0x1E, 8);
    EXPECT_EQ(t.foreground, 3);
    EXPECT_TRUE(t.bold);
    EXPECT_FALSE(t.blink);
}

TEST(ScreenDump, RowsAndAttributes) {
    Screen s;
    s.clear(0x07);
    s.put(0, 0, 0xC9, 0x74);
    s.put(0, 1, 'x', 0x70);
    s.put(30, 0, 'y', 0x70); // off the screen: ignored
    // The text is UTF-8 and the corner takes three bytes, so four bytes cover two cells.
    EXPECT_EQ(s.row_text(0).substr(0, 4), "╔x");
    EXPECT_EQ(s.row_attrs(0).substr(0, 6), "747007");
}

} // namespace
} // namespace zor::kit
