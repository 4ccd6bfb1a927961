// TINTBOX: loads the sixteen palette colours from the colour set-up file before the main
// program opens its display, and brings the standard colours back when it ends.
#pragma once

#include "tintbox/palette_file.h"
#include "tintbox/terminal_palette.h"

#include <string>

namespace zor {

// The display services the utility needs. On a PC these are the VGA and EGA palette services;
// tests put a recording stand-in here.
class PaletteDevice {
  public:
    virtual ~PaletteDevice() = default;
    virtual bool vga_present() const = 0;
    virtual bool ega_present() const = 0;
    // 80 by 25 colour text with the standard colours in force.
    virtual void set_text_mode() = 0;
    virtual void remap_palette(int entry, PackedColour colour) = 0;
};

// A terminal of a known family counts as a VGA; no terminal is an EGA-only adapter. The
// sequences are collected and written in one go by write_to.
class TerminalPaletteDevice : public PaletteDevice {
  public:
    explicit TerminalPaletteDevice(TerminalFamily family) : family_(family) {}
    bool vga_present() const override { return family_ != TerminalFamily::none; }
    bool ega_present() const override { return false; }
    void set_text_mode() override { bytes_ += palette_reset_sequence(family_); }
    void remap_palette(int entry, PackedColour colour) override {
        bytes_ += palette_entry_sequence(family_, entry, colour);
    }
    const std::string& bytes() const { return bytes_; }
    void write_to(int fd) const;

  private:
    TerminalFamily family_;
    std::string bytes_;
};

struct TintboxState {
    std::string cnf_path = std::string(cnf_file_name);
    PaletteLevels levels;
};

// Loads the colours of the file at state.cnf_path. A missing adapter or file ends it quietly.
void load_palette_file(TintboxState& state, PaletteDevice& device);

// Brings the standard colours back; an EGA-only adapter keeps its colours.
void restore_default_palette(PaletteDevice& device);

// No argument: nothing; one argument, a directory: load its "ZOR.CNF"; two or more: restore the
// standard colours. Always 0.
int palette_utility_main(int argc, const char* const argv[], PaletteDevice& device);

// The family of the terminal on standard output: none when it is not a terminal.
TerminalFamily standard_output_family();

} // namespace zor
