/*
 * Runs the palette utility from its argument list to its effect on a display. The fixture gives
 * each test its own directory for ZOR.CNF, and run() passes arguments and a device to
 * palette_utility_main. Most tests use a RecordingDevice and compare the ordered list of calls, so
 * a missing, extra or misplaced mode set fails as surely as a wrong colour. The last two use
 * TerminalPaletteDevice and check the bytes it collects and writes out.
 */
#include "tintbox/tintbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zor {
namespace {

// Records what the utility asks of the display.
class RecordingDevice : public PaletteDevice {
  public:
    RecordingDevice(bool vga, bool ega) : vga_(vga), ega_(ega) {}
    bool vga_present() const override { return vga_; }
    bool ega_present() const override { return ega_; }
    void set_text_mode() override { calls.push_back("mode 3"); }
    // Logged as the entry and six hex digits in packed order, blue first: levels 0, 10 and 20 for
    // entry 0 give "0=140a00".
    void remap_palette(int entry, PackedColour colour) override {
        char text[32];
        std::snprintf(text, sizeof text, "%d=%06x", entry, colour);
        calls.push_back(text);
    }
    std::vector<std::string> calls;

  private:
    bool vga_;
    bool ega_;
};

// Sixteen consecutive levels from first, with no line feed, so that a test decides how its file
// ends: line_of(10) is "10 11 ... 25".
std::string line_of(int first) {
    std::string line;
    for (int i = 0; i < palette_size; ++i)
        line += (i ? " " : "") + std::to_string(first + i);
    return line;
}

// Remaps of all sixteen entries to the levels (r + i, g + i, b + i).
std::vector<std::string> remaps(int r, int g, int b) {
    std::vector<std::string> calls;
    for (int i = 0; i < palette_size; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d=%06x", i, pack_colour(r + i, g + i, b + i));
        calls.push_back(text);
    }
    return calls;
}

// The mode set must come before the remaps, since it brings back the standard colours and would
// undo them.
std::vector<std::string> after_mode_3(std::vector<std::string> calls) {
    calls.insert(calls.begin(), "mode 3");
    return calls;
}

class Tintbox : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps concurrent runs of the tests apart, and the test name keeps the
        // tests of one run apart.
        dir = std::filesystem::temp_directory_path() /
              ("tintbox_" + std::to_string(::getpid()) + "_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left a directory under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        dir_arg = dir.string() + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write_cnf(const std::string& text) {
        std::ofstream(dir / "ZOR.CNF", std::ios::binary) << text;
    }
    // Takes args by value because the program name is put in front: one argument here means argc
    // 2, the load case.
    int run(std::vector<const char*> args, PaletteDevice& device) {
        args.insert(args.begin(), "tintbox");
        return palette_utility_main(static_cast<int>(args.size()), args.data(), device);
    }

    std::filesystem::path dir;
    std::string dir_arg;
    // Each line starts at a different level, so a group read from the wrong line shows in the
    // result. The last starts at 47 to end at 62, within the six-bit range.
    const std::string six_lines = line_of(0) + "\n" + line_of(10) + "\n" + line_of(20) + "\n" +
                                  line_of(30) + "\n" + line_of(40) + "\n" + line_of(47) + "\n";
};

TEST_F(Tintbox, OneArgumentLoadsTheFileOfThatDirectory) {
    write_cnf(six_lines);
    // With and without the closing '/', since make_cnf_path adds one only where it is missing.
    for (std::string arg : {dir_arg, dir.string()}) {
        SCOPED_TRACE(arg);
        // With both adapters reported, the VGA lines win.
        RecordingDevice vga(true, true);
        EXPECT_EQ(run({arg.c_str()}, vga), 0);
        EXPECT_EQ(vga.calls, after_mode_3(remaps(0, 10, 20))); // lines 4 to 6 unread
    }
}

TEST_F(Tintbox, EgaOnlyAdapterTakesLines4To6) {
    write_cnf(six_lines);
    RecordingDevice ega(false, true);
    EXPECT_EQ(run({dir_arg.c_str()}, ega), 0);
    EXPECT_EQ(ega.calls, after_mode_3(remaps(30, 40, 47)));
}

TEST_F(Tintbox, ThreeLinesWithoutAFinalLineFeedAreReadCompletely) {
    write_cnf(line_of(1) + "\n" + line_of(2) + "\n" + line_of(3));
    RecordingDevice vga(true, false);
    EXPECT_EQ(run({dir_arg.c_str()}, vga), 0);
    EXPECT_EQ(vga.calls, after_mode_3(remaps(1, 2, 3)));
}

TEST_F(Tintbox, ShortFileLeavesTheMissingLevelsAt0) {
    // Green runs out after 1, 2 and 3, so its other thirteen levels and all of blue become 0.
    // Entry 2 is therefore red 7, green 3, blue 0.
    write_cnf(line_of(5) + "\n1 2 3");
    RecordingDevice vga(true, false);
    EXPECT_EQ(run({dir_arg.c_str()}, vga), 0);
    std::vector<std::string> expected = remaps(5, 0, 0);
    for (int i = 0; i < palette_size; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%d=%06x", i, pack_colour(5 + i, i < 3 ? i + 1 : 0, 0));
        expected[i] = text;
    }
    EXPECT_EQ(vga.calls, after_mode_3(expected));
}

TEST_F(Tintbox, MissingOrUnreadableFileKeepsTheStandardColours) {
    RecordingDevice missing(true, false);
    EXPECT_EQ(run({dir_arg.c_str()}, missing), 0);
    EXPECT_EQ(missing.calls, std::vector<std::string>{"mode 3"});

    // A directory in the file's place fails to open or to read. Either way there must be no
    // remaps, as an empty text would turn all entries black.
    std::filesystem::create_directory(dir / "ZOR.CNF");
    RecordingDevice unreadable(true, false);
    EXPECT_EQ(run({dir_arg.c_str()}, unreadable), 0);
    EXPECT_EQ(unreadable.calls, std::vector<std::string>{"mode 3"});
}

TEST_F(Tintbox, NoAdapterDoesNothing) {
    write_cnf(six_lines);
    RecordingDevice none(false, false);
    EXPECT_EQ(run({dir_arg.c_str()}, none), 0);
    // The same device serves both runs, so the one check below covers loading and restoring.
    EXPECT_EQ(run({dir_arg.c_str(), "RESET"}, none), 0);
    EXPECT_TRUE(none.calls.empty());
}

TEST_F(Tintbox, ArgumentCountChoosesTheAction) {
    write_cnf(six_lines);
    struct Case {
        std::vector<const char*> args;
        bool vga, ega;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {{}, true, false, {}},                                 // no argument: nothing
        {{dir_arg.c_str(), "RESET"}, true, false, {"mode 3"}}, // restore
        {{"x", "y", "z"}, true, false, {"mode 3"}},            // words are not looked at
        {{dir_arg.c_str(), "RESET"}, false, true, {}},         // EGA only: unchanged
    };
    for (const auto& c : cases) {
        RecordingDevice device(c.vga, c.ega);
        EXPECT_EQ(run(c.args, device), 0);
        EXPECT_EQ(device.calls, c.calls) << c.args.size() << " arguments";
    }
    RecordingDevice device(true, false);
    // A null argv is allowed here because argv is read only when argc is 2.
    EXPECT_EQ(palette_utility_main(0, nullptr, device), 0);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(Tintbox, TerminalGetsTheResetThenEveryEntry) {
    write_cnf(line_of(0) + "\n" + line_of(0) + "\n" + line_of(0) + "\n");
    TerminalPaletteDevice xterm(TerminalFamily::xterm_like);
    EXPECT_EQ(run({dir_arg.c_str()}, xterm), 0);
    // The reset comes from the mode set, which load_palette_file asks for before it opens the
    // file.
    std::string expected = "\x1b]104\a";
    for (int pc = 0; pc < palette_size; ++pc) {
        char text[48];
        // All three lines hold 0 to 15, so entry pc has level pc in red, green and blue alike.
        unsigned level = scale_level(pc);
        std::snprintf(text, sizeof text, "\x1b]4;%d;rgb:%02x/%02x/%02x\a",
                      terminal_colour_index(pc), level, level, level);
        expected += text;
    }
    EXPECT_EQ(xterm.bytes(), expected);

    TerminalPaletteDevice console(TerminalFamily::linux_console);
    EXPECT_EQ(run({dir_arg.c_str(), "RESET"}, console), 0);
    EXPECT_EQ(console.bytes(), "\x1b]R");

    TerminalPaletteDevice other(TerminalFamily::none);
    EXPECT_EQ(run({dir_arg.c_str()}, other), 0);
    EXPECT_EQ(run({dir_arg.c_str(), "RESET"}, other), 0);
    EXPECT_EQ(other.bytes(), "");
}

TEST_F(Tintbox, TerminalBytesAreWrittenWhole) {
    write_cnf(line_of(0) + "\n" + line_of(1) + "\n" + line_of(2) + "\n");
    TerminalPaletteDevice console(TerminalFamily::linux_console);
    run({dir_arg.c_str()}, console);
    auto out_path = dir / "out";
    {
        FILE* out = std::fopen(out_path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        console.write_to(fileno(out));
        // Closed before the file is read back; write_to goes straight to the descriptor, past the
        // stream's buffer.
        std::fclose(out);
    }
    std::ifstream in(out_path, std::ios::binary);
    std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, console.bytes());
    // ESC ] R is 3 bytes, and each entry takes 10: ESC ] P, one index digit and six colour digits,
    // 163 in all.
    EXPECT_EQ(written.size(), 3 + 16 * 10u);
}

} // namespace
} // namespace zor
