// The logical screen: 80 x 25 cells of a code page 437 byte and a PC attribute byte
// (background in the high nibble with bit 7 blinking, foreground in the low nibble).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zor::kit {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};

struct Screen {
    std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells{};

    void clear(std::uint8_t attr = 0x07);
    // Writes one cell; places off the screen are ignored.
    void put(int row, int col, std::uint8_t ch, std::uint8_t attr);
    const Cell& at(int row, int col) const { return cells[row][col]; }

    // Row r as UTF-8 (code page 437 bytes as their Unicode characters).
    std::string row_text(int row) const;
    // Every row as UTF-8, each ended by "\n".
    std::string text() const;
    // Row r's attributes as hex pairs ("7070...").
    std::string row_attrs(int row) const;
};

// Code page 437, one table for the whole kit. Byte 0 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t byte);
// The code page 437 byte of a Unicode character, or -1 when it has none.
int unicode_to_cp437(char32_t ch);
std::string cp437_to_utf8(std::string_view bytes);
// Characters without a code page 437 byte become '?'.
std::string utf8_to_cp437(std::string_view utf8);

// The terminal colour (0-15) of a PC colour: the red and blue bits change places.
int terminal_colour(int pc_colour);

struct TerminalAttribute {
    int foreground = 7; // 0-7, or 8-15 when the terminal has 16 colours
    int background = 0; // 0-7
    bool bold = false;  // a bright foreground on an 8-colour terminal
    bool blink = false;
};
TerminalAttribute map_attribute(std::uint8_t attr, int terminal_colours);

} // namespace zor::kit
