/*
 * Turns code page 437 bytes into Unicode characters or UTF-8 text with the codepage tables; the
 * string functions share one loop that appends to the caller's string.
 */
#include "platform/print/cp437.h"

#include "platform/codepage/cp437.h"

namespace zor::print {

char32_t cp437_to_unicode(std::uint8_t byte) {
    return codepage::cp437_text_char(byte);
}

void append_cp437_as_utf8(std::string& out, std::string_view bytes) {
    // Only a lower bound: an upper-half byte becomes two or three bytes of UTF-8.
    out.reserve(out.size() + bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<std::uint8_t>(c);
        if (b < 0x80)
            out += c;
        else
            codepage::append_utf8(out, codepage::cp437_glyph(b));
    }
}

std::string cp437_to_utf8(std::string_view bytes) {
    std::string out;
    append_cp437_as_utf8(out, bytes);
    return out;
}

} // namespace zor::print
