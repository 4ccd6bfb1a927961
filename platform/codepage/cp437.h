// Code page 437, the character set of the screen cells and of printed pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zor::codepage {

// The character a byte shows on the screen: the control bytes below 0x20 are the code page's
// symbols (smileys, arrows), as the PC display draws them.
char32_t cp437_glyph(std::uint8_t byte);
// The character a byte stands for in text: bytes below 0x80 stand for themselves (line feed and
// form feed included), the upper half as on the screen.
char32_t cp437_text_char(std::uint8_t byte);
// The byte that shows `ch`, or -1 when the code page has none.
int unicode_to_cp437(char32_t ch);
// Appends the UTF-8 form of one character.
void append_utf8(std::string& out, char32_t c);

} // namespace zor::codepage
