/*
 * Turns palette colours into the bytes that a terminal of a given family takes. terminal_family
 * picks the family from the type name; palette_entry_sequence masks and scales the levels,
 * renumbers the entry and formats the result, and palette_sequence joins the strings of all
 * entries. The functions keep no state and write nothing, so sending the bytes is left to the
 * caller.
 */
#include "tintbox/terminal_palette.h"

#include <cstdio>

namespace zor {

namespace {

// Types that take the xterm colour sequences; a type matches as itself or followed by '-' or
// '.' and a variant ("xterm-256color", "screen.xterm-256color", "rxvt-unicode").
constexpr std::string_view xterm_like_types[] = {
    "xterm",     "screen", "tmux", "rxvt", "vte",     "gnome",   "konsole",
    "alacritty", "kitty",  "foot", "st",   "wezterm", "contour", "mintty",
};

bool type_matches(std::string_view term, std::string_view type) {
    if (!term.starts_with(type)) return false;
    if (term.size() == type.size()) return true;
    // In range, because term is longer than type once the two tests above have passed.
    char next = term[type.size()];
    return next == '-' || next == '.';
}

} // namespace

TerminalFamily terminal_family(std::string_view term) {
    if (type_matches(term, "linux")) return TerminalFamily::linux_console;
    for (auto type : xterm_like_types)
        if (type_matches(term, type)) return TerminalFamily::xterm_like;
    return TerminalFamily::none;
}

int terminal_colour_index(int pc_entry) {
    int blue = pc_entry & 1;
    int red = (pc_entry >> 2) & 1;
    // ~5 clears bits 0 and 2 before they are put back swapped; the green and bright bits stay.
    // Entry 9 (1001) becomes 12 (1100).
    return (pc_entry & ~5) | (blue << 2) | red;
}

std::uint8_t scale_level(std::uint32_t level) {
    // Adding 31, just under half of 63, rounds to the nearest value. Levels above 63 would not fit
    // the byte, so callers mask first.
    return static_cast<std::uint8_t>((level * 255 + 31) / 63);
}

std::string palette_entry_sequence(TerminalFamily family, int pc_entry, PackedColour colour) {
    // Without the mask a level of 64 would scale to 259; with it, it becomes 0.
    unsigned red = scale_level(colour & 0x3f);
    unsigned green = scale_level((colour >> 8) & 0x3f);
    unsigned blue = scale_level((colour >> 16) & 0x3f);
    int index = terminal_colour_index(pc_entry & 15);
    char text[48];
    switch (family) {
    case TerminalFamily::linux_console:
        std::snprintf(text, sizeof text, "\x1b]P%x%02x%02x%02x", index, red, green, blue);
        return text;
    case TerminalFamily::xterm_like:
        std::snprintf(text, sizeof text, "\x1b]4;%d;rgb:%02x/%02x/%02x\a", index, red, green, blue);
        return text;
    case TerminalFamily::none:
        break;
    }
    // An empty string lets callers append the result without testing the family.
    return {};
}

std::string palette_sequence(TerminalFamily family,
                             const std::array<PackedColour, palette_size>& colours) {
    std::string bytes;
    for (int entry = 0; entry < palette_size; ++entry)
        bytes += palette_entry_sequence(family, entry, colours[entry]);
    return bytes;
}

std::string palette_reset_sequence(TerminalFamily family) {
    switch (family) {
    case TerminalFamily::linux_console:
        return "\x1b]R";
    case TerminalFamily::xterm_like:
        return "\x1b]104\a";
    case TerminalFamily::none:
        break;
    }
    return {};
}

} // namespace zor
