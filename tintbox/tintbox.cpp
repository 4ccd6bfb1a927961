#include "tintbox/tintbox.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace zor {

void TerminalPaletteDevice::write_to(int fd) const {
    const char* data = bytes_.data();
    std::size_t left = bytes_.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return; // nothing is reported; the colours just stay as they are
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void load_palette_file(TintboxState& state, PaletteDevice& device) {
    bool vga = device.vga_present();
    if (!vga && !device.ega_present()) return;
    // Before the file is opened, so the standard colours hold when there is no file.
    device.set_text_mode();
    auto text = read_cnf_file(state.cnf_path);
    if (!text) return;
    std::size_t pos = 0;
    PaletteLevels& levels = state.levels;
    read_level_group(*text, pos, levels.red);
    read_level_group(*text, pos, levels.green);
    read_level_group(*text, pos, levels.blue);
    if (!vga) { // lines 4 to 6 hold the levels for an EGA
        read_level_group(*text, pos, levels.red);
        read_level_group(*text, pos, levels.green);
        read_level_group(*text, pos, levels.blue);
    }
    for (int entry = 0; entry < palette_size; ++entry)
        device.remap_palette(
            entry, pack_colour(levels.red[entry], levels.green[entry], levels.blue[entry]));
}

void restore_default_palette(PaletteDevice& device) {
    if (!device.vga_present()) return;
    // Text mode brings the standard colours itself (DefaultPalette on a VGA). On a terminal
    // these are its own colours, which an explicit remap to DefaultPalette would overwrite.
    device.set_text_mode();
}

int palette_utility_main(int argc, const char* const argv[], PaletteDevice& device) {
    if (argc == 2) {
        TintboxState state;
        state.cnf_path = make_cnf_path(argv[1]);
        load_palette_file(state, device);
    } else if (argc > 2) {
        restore_default_palette(device);
    }
    return 0;
}

TerminalFamily standard_output_family() {
    if (!::isatty(STDOUT_FILENO)) return TerminalFamily::none;
    const char* term = std::getenv("TERM");
    return term ? terminal_family(term) : TerminalFamily::none;
}

} // namespace zor
