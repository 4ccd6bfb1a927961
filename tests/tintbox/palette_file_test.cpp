/*
 * Checks how palette levels are read from text, how the path of ZOR.CNF is built, how the file is
 * loaded and how three levels are packed into one colour number. The level reader is driven by a
 * table: each case holds a text and the groups that successive reads must return, with one
 * position carried from read to read. Bad or missing input is expected to yield zeros or an empty
 * result, not an error.
 */
#include "tintbox/palette_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace zor {
namespace {

// Sixteen levels starting at first, one apart.
LevelGroup run_from(int first) {
    LevelGroup levels{};
    for (int i = 0; i < palette_size; ++i)
        levels[i] = first + i;
    return levels;
}

// The text form of run_from: line_of(20) is "20 21 ... 35", with no space or line end after the
// last number, so each case adds its own ending.
std::string line_of(int first) {
    std::string line;
    for (int i = 0; i < palette_size; ++i)
        line += (i ? " " : "") + std::to_string(first + i);
    return line;
}

struct GroupCase {
    const char* name;
    std::string text;
    std::vector<LevelGroup> groups; // what each successive read_level_group gives
};

TEST(ReadLevelGroup, ReadsSixteenNumbersPerGroupAndSkipsTheRestOfTheLine) {
    LevelGroup zeros{};
    LevelGroup line2_first_is_15 = run_from(0);
    line2_first_is_15[15] = 100;
    LevelGroup with_gaps = run_from(0);
    // A token counts only if all of it is a whole number: "1.5" gives 0, not 1, and "12abc" gives
    // 0, not 12. It still uses up its slot, so later numbers keep their places.
    with_gaps[2] = 0;  // "x"
    with_gaps[5] = 0;  // "1.5"
    with_gaps[9] = 0;  // "12abc"
    with_gaps[13] = 0; // too big for 32 bits
    LevelGroup partial{};
    partial[0] = 7;
    partial[1] = 8;
    LevelGroup signs = run_from(0);
    signs[0] = -3;
    signs[1] = 4;
    signs[2] = 0; // "+-5"

    const std::vector<GroupCase> cases = {
        {"three lines with line feeds",
         line_of(0) + "\n" + line_of(20) + "\n" + line_of(40) + "\n",
         {run_from(0), run_from(20), run_from(40)}},
        {"no line feed after the third line",
         line_of(0) + "\n" + line_of(20) + "\n" + line_of(40),
         {run_from(0), run_from(20), run_from(40), zeros}},
        {"15 numbers on line 1 take the first of line 2, whose rest is skipped",
         line_of(0).substr(0, line_of(0).rfind(' ')) + "\n100 1 2 3\n" + line_of(20) + "\n",
         {line2_first_is_15, run_from(20)}},
        {"a group spread over several lines, any white space",
         "0 1 2\n3\t4  5\n\n6 7 8 9 10 11\r\n12 13 14 15 99 99\n" + line_of(20) + "\n",
         {run_from(0), run_from(20)}},
        {"numbers after the sixteenth on its line are skipped",
         line_of(0) + " 61 62 63\n" + line_of(20) + "\n",
         {run_from(0), run_from(20)}},
        {"CR LF line ends",
         line_of(0) + "\r\n" + line_of(20) + "\r\n",
         {run_from(0), run_from(20)}},
        {"unreadable numbers give 0 and take their place",
         "0 1 x 3 4 1.5 6 7 8 12abc 10 11 12 99999999999 14 15\n" + line_of(20) + "\n",
         {with_gaps, run_from(20)}},
        {"signs", "-3 +4 +-5 3 4 5 6 7 8 9 10 11 12 13 14 15\n", {signs}},
        {"missing numbers at the end give 0", "7 8", {partial, zeros}},
        {"empty file", "", {zeros, zeros, zeros}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared by all reads of a case: each one resumes where the last stopped.
        std::size_t pos = 0;
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            LevelGroup levels = run_from(50); // every level must be written
            read_level_group(c.text, pos, levels);
            EXPECT_EQ(levels, c.groups[g]) << "group " << g;
        }
        // Holds even for cases that go on reading after the text has run out.
        EXPECT_LE(pos, c.text.size());
    }
}

TEST(CnfPath, AppendsTheFileNameToTheDirectoryWithOrWithoutItsSlash) {
    EXPECT_EQ(make_cnf_path("/opt/zor/"), "/opt/zor/ZOR.CNF");
    EXPECT_EQ(make_cnf_path("/opt/zor"), "/opt/zor/ZOR.CNF");
    EXPECT_EQ(make_cnf_path("./"), "./ZOR.CNF");
    EXPECT_EQ(make_cnf_path("."), "./ZOR.CNF");
    EXPECT_EQ(make_cnf_path(""), "ZOR.CNF");
    // A directory of 202 characters must come through uncut.
    std::string long_directory = "/" + std::string(200, 'd') + "/";
    EXPECT_EQ(make_cnf_path(long_directory), long_directory + "ZOR.CNF");
}

TEST(CnfFile, MissingAndUnreadableFilesGiveNothing) {
    auto dir =
        std::filesystem::temp_directory_path() / ("tintbox_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_FALSE(read_cnf_file((dir / "ZOR.CNF").string()));
    // A directory of that name exists but cannot be read as a file, and it must give nothing, just
    // like a missing one.
    std::filesystem::create_directory(dir / "ZOR.CNF");
    EXPECT_FALSE(read_cnf_file((dir / "ZOR.CNF").string()));
    std::filesystem::remove(dir / "ZOR.CNF");
    // The temporary stream closes at the end of this statement, so the bytes are written before
    // the read. CR LF and the missing final line end must come back unchanged.
    std::ofstream(dir / "ZOR.CNF", std::ios::binary) << "1 2\r\n3";
    EXPECT_EQ(read_cnf_file((dir / "ZOR.CNF").string()), "1 2\r\n3");
    std::filesystem::remove_all(dir);
}

// Red is the lowest byte, green is shifted by 8 bits and blue by 16, within 32 bits. Levels are
// not clamped: 300 is 0x12c, so as green it becomes 0x012c00 and spills a 1 into blue.
TEST(PackColour, PacksBlueGreenRedAndCarriesOutOfRangeLevels) {
    EXPECT_EQ(pack_colour(0x01, 0x02, 0x03), 0x030201u);
    EXPECT_EQ(pack_colour(63, 63, 63), 0x3f3f3fu);
    EXPECT_EQ(pack_colour(256, 0, 0), 0x000100u);  // red carries into green
    EXPECT_EQ(pack_colour(0, 300, 0), 0x012c00u);  // green carries into blue
    EXPECT_EQ(pack_colour(-1, 0, 0), 0xffffffffu); // wraps, never undefined
    EXPECT_EQ(pack_colour(0, 0, 0x7fffffff), 0xffff0000u);
}

} // namespace
} // namespace zor
