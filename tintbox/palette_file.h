// The colour set-up file "ZOR.CNF": six lines of sixteen 6-bit colour levels (red, green and
// blue for a VGA, then red, green and blue for an EGA), and the packed colours made from them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zor {

inline constexpr int palette_size = 16;

using LevelGroup = std::array<std::int32_t, palette_size>;

// Red, green and blue levels (0 to 63) of palette entries 0 to 15.
struct PaletteLevels {
    LevelGroup red{};
    LevelGroup green{};
    LevelGroup blue{};
};

// A colour as the palette takes it: (blue << 16) | (green << 8) | red, six bits per level.
using PackedColour = std::uint32_t;

// The standard sixteen text-mode colours, in entry order.
inline constexpr std::array<PackedColour, palette_size> DefaultPalette = {
    0x000000, // black
    0x2a0000, // blue
    0x002a00, // green
    0x2a2a00, // cyan
    0x00002a, // red
    0x2a002a, // magenta
    0x00152a, // brown
    0x2a2a2a, // light grey
    0x151515, // dark grey
    0x3f1515, // light blue
    0x153f15, // light green
    0x3f3f15, // light cyan
    0x15153f, // light red
    0x3f153f, // light magenta
    0x153f3f, // yellow
    0x3f3f3f, // white
};

inline constexpr std::string_view cnf_file_name = "ZOR.CNF";

// The directory argument followed by "ZOR.CNF"; a directory without its closing '/' gets one.
std::string make_cnf_path(std::string_view directory);

// The whole file, or nothing when it cannot be opened or read.
std::optional<std::string> read_cnf_file(const std::string& path);

// Reads sixteen levels from text at pos, across line breaks, then skips the rest of the line on
// which the sixteenth ends (up to and including its line feed, or to the end of the text).
// A number that cannot be read, or is missing at the end of the text, gives level 0.
void read_level_group(std::string_view text, std::size_t& pos, LevelGroup& levels);

// Levels are packed without a range test: a level beyond one byte carries into the next colour.
PackedColour pack_colour(std::int32_t red, std::int32_t green, std::int32_t blue);

} // namespace zor
