/*
 * Checks the functions that turn a terminal type and packed colours into escape sequences,
 * comparing whole byte strings. The first tests pin the building blocks: the family chosen from a
 * type, the swap of red and blue in the colour number, and the widening of six-bit levels. The
 * later ones check the sequences built from these, so a change to a building block can show up in
 * both places. No terminal is written to.
 */
#include "tintbox/terminal_palette.h"

#include <gtest/gtest.h>

#include <utility>

namespace zor {
namespace {

TEST(TerminalFamily, ChosenFromTheTerminalType) {
    // The near misses at the end matter most: linuxish, stterm and xtermish begin with a known
    // type, but the next character is neither '-' nor '.', so a plain prefix test would wrongly
    // accept them.
    const std::pair<const char*, TerminalFamily> cases[] = {
        {"linux", TerminalFamily::linux_console},
        {"linux-16color", TerminalFamily::linux_console},
        {"xterm", TerminalFamily::xterm_like},
        {"xterm-256color", TerminalFamily::xterm_like},
        {"xterm-kitty", TerminalFamily::xterm_like},
        {"screen", TerminalFamily::xterm_like},
        {"screen.xterm-256color", TerminalFamily::xterm_like},
        {"tmux-256color", TerminalFamily::xterm_like},
        {"rxvt-unicode-256color", TerminalFamily::xterm_like},
        {"vte-256color", TerminalFamily::xterm_like},
        {"alacritty", TerminalFamily::xterm_like},
        {"foot", TerminalFamily::xterm_like},
        {"st-256color", TerminalFamily::xterm_like},
        {"", TerminalFamily::none},
        {"dumb", TerminalFamily::none},
        {"vt100", TerminalFamily::none},
        {"ansi", TerminalFamily::none},
        {"linuxish", TerminalFamily::none},
        {"stterm", TerminalFamily::none},
        {"xtermish", TerminalFamily::none},
    };
    for (const auto& [term, family] : cases)
        EXPECT_EQ(terminal_family(term), family) << term;
}

TEST(TerminalColourIndex, SwapsRedAndBlue) {
    // Indexed by PC entry. Bits 0 and 2 trade places while bits 1 and 3 stay, so entry 6 (binary
    // 0110) gives 3 (0011), and 0, 2, 5 and 7 map to themselves.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc)
        EXPECT_EQ(terminal_colour_index(pc), expected[pc]) << pc;
}

TEST(ScaleLevel, SixBitLevelsBecomeEightBit) {
    EXPECT_EQ(scale_level(0), 0x00);
    EXPECT_EQ(scale_level(1), 0x04);
    EXPECT_EQ(scale_level(21), 0x55);
    // 32 * 255 / 63 is about 129.5 and rounds up to 130 (0x82); plain truncation would give 0x81.
    EXPECT_EQ(scale_level(32), 0x82);
    EXPECT_EQ(scale_level(42), 0xaa);
    EXPECT_EQ(scale_level(62), 0xfb);
    EXPECT_EQ(scale_level(63), 0xff);
}

TEST(PaletteSequence, LinuxConsoleGetsItsOwnPaletteSequence) {
    // The standard colours give the console's familiar 00/55/aa/ff palette, in its own order.
    EXPECT_EQ(palette_sequence(TerminalFamily::linux_console, DefaultPalette),
              "\x1b]P0000000\x1b]P40000aa\x1b]P200aa00\x1b]P600aaaa"
              "\x1b]P1aa0000\x1b]P5aa00aa\x1b]P3aa5500\x1b]P7aaaaaa"
              "\x1b]P8555555\x1b]Pc5555ff\x1b]Pa55ff55\x1b]Pe55ffff"
              "\x1b]P9ff5555\x1b]Pdff55ff\x1b]Pbffff55\x1b]Pfffffff");
}

TEST(PaletteSequence, XtermLikeTerminalsGetOsc4) {
    std::array<PackedColour, palette_size> colours{};
    colours[1] = 0x3f0000; // PC blue entry: full blue
    // The low byte is red: 0x2a is level 42 and gives aa, then green 0x15 is level 21 and gives
    // 55.
    colours[12] = 0x00152a;
    std::string expected;
    const char* entry_colours[16] = {"00/00/00", "00/00/ff", "00/00/00", "00/00/00",
                                     "00/00/00", "00/00/00", "00/00/00", "00/00/00",
                                     "00/00/00", "00/00/00", "00/00/00", "00/00/00",
                                     "aa/55/00", "00/00/00", "00/00/00", "00/00/00"};
    // The expected colours are listed in PC order, but the number sent is the terminal's, so entry
    // 1 goes out as colour 4.
    for (int pc = 0; pc < 16; ++pc)
        expected += "\x1b]4;" + std::to_string(terminal_colour_index(pc)) +
                    ";rgb:" + entry_colours[pc] + "\a";
    EXPECT_EQ(palette_sequence(TerminalFamily::xterm_like, colours), expected);
    EXPECT_EQ(palette_entry_sequence(TerminalFamily::xterm_like, 9, 0x3f1515),
              "\x1b]4;12;rgb:55/55/ff\a");
}

TEST(PaletteSequence, ColourRegistersTakeSixBitsOfEachByte) {
    // 64 red is 0 in a six-bit register; a carried bit shows in the next colour.
    EXPECT_EQ(palette_entry_sequence(TerminalFamily::xterm_like, 0, 0x000040),
              "\x1b]4;0;rgb:00/00/00\a");
    EXPECT_EQ(palette_entry_sequence(TerminalFamily::linux_console, 0, 0x000100), "\x1b]P0000400");
    // The top byte plays no part, and each colour byte is masked to 63, which scales to ff.
    EXPECT_EQ(palette_entry_sequence(TerminalFamily::linux_console, 15, 0xffffffff),
              "\x1b]Pfffffff");
}

TEST(PaletteSequence, OtherTerminalsGetNothing) {
    EXPECT_EQ(palette_sequence(TerminalFamily::none, DefaultPalette), "");
    EXPECT_EQ(palette_reset_sequence(TerminalFamily::none), "");
}

TEST(PaletteResetSequence, RestoresTheTerminalsStandardColours) {
    EXPECT_EQ(palette_reset_sequence(TerminalFamily::linux_console), "\x1b]R");
    EXPECT_EQ(palette_reset_sequence(TerminalFamily::xterm_like), "\x1b]104\a");
}

} // namespace
} // namespace zor
