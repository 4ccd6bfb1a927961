#include "tintbox/palette_file.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace zor {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A level is a whole word of decimal digits with an optional sign that fits in 32 bits.
std::optional<std::int32_t> parse_level(std::string_view word) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
        if (!word.empty() && word.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [last, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

} // namespace

std::string make_cnf_path(std::string_view directory) {
    std::string path(directory);
    if (!path.empty() && path.back() != '/') path += '/';
    path += cnf_file_name;
    return path;
}

std::optional<std::string> read_cnf_file(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) return std::nullopt;
    std::string text;
    char block[512];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file.get())) > 0)
        text.append(block, got);
    // A read error (a directory of that name, say) counts as an unreadable file, not as an
    // empty one, so that it cannot turn every colour black.
    if (std::ferror(file.get())) return std::nullopt;
    return text;
}

void read_level_group(std::string_view text, std::size_t& pos, LevelGroup& levels) {
    for (auto& level : levels) {
        while (pos < text.size() && is_blank(text[pos]))
            ++pos;
        std::size_t start = pos;
        while (pos < text.size() && !is_blank(text[pos]))
            ++pos;
        level = parse_level(text.substr(start, pos - start)).value_or(0);
    }
    while (pos < text.size() && text[pos] != '\n')
        ++pos;
    if (pos < text.size()) ++pos;
}

PackedColour pack_colour(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // Unsigned arithmetic, so that out-of-range levels wrap as the packing demands.
    return (static_cast<std::uint32_t>(blue) << 16) + (static_cast<std::uint32_t>(green) << 8) +
           static_cast<std::uint32_t>(red);
}

} // namespace zor
