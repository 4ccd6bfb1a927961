// Setting the sixteen palette colours of the terminal by escape sequences. Which sequences a
// terminal understands is chosen from its type (TERM); terminals of an unknown type get none.
#pragma once

#include "tintbox/palette_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zor {

enum class TerminalFamily {
    none,          // unknown type, or no terminal at all: nothing is written
    linux_console, // ESC ] P n rrggbb, ESC ] R
    xterm_like,    // OSC 4 ; n ; rgb:rr/gg/bb BEL, OSC 104 BEL
};

TerminalFamily terminal_family(std::string_view term);

// Terminals number their colours with red and blue swapped against the PC's: PC colour 1 (blue)
// is terminal colour 4. The window kit draws PC colour i with this terminal colour.
int terminal_colour_index(int pc_entry);

// A 6-bit level as an 8-bit one: v * 255 / 63, rounded, so 21, 42 and 63 give 0x55, 0xaa, 0xff.
std::uint8_t scale_level(std::uint32_t level);

// The sequence that sets PC palette entry pc_entry to a packed colour. Each colour is taken
// from its byte of the packed value, six bits wide as the colour registers hold it.
std::string palette_entry_sequence(TerminalFamily family, int pc_entry, PackedColour colour);

// The sequence that sets all sixteen entries, entry 0 first.
std::string palette_sequence(TerminalFamily family,
                             const std::array<PackedColour, palette_size>& colours);

// The sequence that brings back the terminal's own standard colours.
std::string palette_reset_sequence(TerminalFamily family);

} // namespace zor
