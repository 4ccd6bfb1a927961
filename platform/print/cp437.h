// Printed pages are code page 437 bytes. Files and spoolers take them as UTF-8, raw ports as they
// stand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zor::print {

// The Unicode character of a byte: bytes below 0x80 stand for themselves (line feed and form feed
// included), the upper half are the code page's letters, box drawing and shading.
char32_t cp437_to_unicode(std::uint8_t byte);

// Appends the UTF-8 form of code page 437 bytes to out.
void append_cp437_as_utf8(std::string& out, std::string_view bytes);
std::string cp437_to_utf8(std::string_view bytes);

} // namespace zor::print
