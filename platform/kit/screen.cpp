/*
 * Holds the cell grid that windows draw into and the conversions between it and the outside: code
 * page 437 to and from Unicode, and PC attributes to terminal colours. The text conversions go one
 * character at a time through the shared code page table, so the screen dumps and the terminal
 * agree on each glyph.
 */
#include "platform/kit/screen.h"

#include "platform/codepage/cp437.h"

#include <cstdio>

namespace zor::kit {

void Screen::clear(std::uint8_t attr) {
    for (auto& row : cells)
        for (auto& cell : row)
            cell = Cell{' ', attr};
}

void Screen::put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenColumns) return;
    cells[row][col] = Cell{ch, attr};
}

std::string Screen::row_text(int row) const {
    std::string out;
    if (row < 0 || row >= kScreenRows) return out;
    // A cell can take several UTF-8 bytes, so byte positions in the result are not column numbers.
    for (const Cell& cell : cells[row])
        codepage::append_utf8(out, cp437_to_unicode(cell.ch));
    return out;
}

std::string Screen::text() const {
    std::string out;
    for (int r = 0; r < kScreenRows; ++r)
        out += row_text(r) + "\n";
    return out;
}

std::string Screen::row_attrs(int row) const {
    std::string out;
    if (row < 0 || row >= kScreenRows) return out;
    char hex[4];
    for (const Cell& cell : cells[row]) {
        std::snprintf(hex, sizeof hex, "%02X", cell.attr);
        out += hex;
    }
    return out;
}

char32_t cp437_to_unicode(std::uint8_t byte) {
    return codepage::cp437_glyph(byte);
}

int unicode_to_cp437(char32_t ch) {
    return codepage::unicode_to_cp437(ch);
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    for (char c : bytes)
        codepage::append_utf8(out, cp437_to_unicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<std::uint8_t>(utf8[i]);
        char32_t c = 0;
        int extra = 0;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            extra = 3;
        } else {
            // A byte that cannot start a sequence costs one '?' and one step, and decoding resumes
            // at the next byte.
            out += '?';
            ++i;
            continue;
        }
        ++i;
        // The bytes C3 A9 give 3 from the first, then (3 << 6) | 0x29 = 0xE9, which is é.
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            c = (c << 6) | (static_cast<std::uint8_t>(utf8[i]) & 0x3F);
        // ASCII, control characters included, keeps its value. 0x7F goes through the table because
        // code page 437 has a glyph there.
        if (c < 0x80 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        int cp = unicode_to_cp437(c);
        out += cp < 0 ? '?' : static_cast<char>(cp);
    }
    return out;
}

int terminal_colour(int pc_colour) {
    // Blue, 1, becomes 4 and bright red, 12, becomes 9; the green and bright bits stay in place.
    int red = (pc_colour >> 2) & 1, blue = pc_colour & 1;
    return (pc_colour & 0x0A) | (blue << 2) | red;
}

TerminalAttribute map_attribute(std::uint8_t attr, int terminal_colours) {
    TerminalAttribute t;
    int fg = attr & 0x0F;
    t.background = terminal_colour((attr >> 4) & 0x07);
    t.blink = (attr & 0x80) != 0;
    // With 8 colours brightness has to be carried by bold: attribute 0x1F gives background 4,
    // foreground 7 and bold.
    if (fg >= 8 && terminal_colours < 16) {
        t.foreground = terminal_colour(fg & 0x07);
        t.bold = true;
    } else {
        t.foreground = terminal_colour(fg);
    }
    return t;
}

} // namespace zor::kit
