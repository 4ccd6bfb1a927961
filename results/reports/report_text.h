// The texts that report rows are made of: header rows from their formats, rules with tees,
// unit labels and number cells.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

// A character that a rule carries at a position counted from 0.
struct RuleTee {
    int pos;
    std::uint8_t ch;
};
constexpr std::uint8_t kTeeDown = 0xC2;
constexpr std::uint8_t kCross = 0xC5;
constexpr std::uint8_t kTeeUp = 0xC1;
constexpr std::uint8_t kHalfBlock = 0xDE;

std::string rule_text(int width, const std::vector<RuleTee>& tees);

// A header row from its format: "%%" gives "%", "%s" and "%-Ns" take `arg` (left-justified in N
// characters), "%c" gives the half block; a final "\n" is dropped. `arg` is text, never a format.
std::string header_text(std::string_view format, std::string_view arg = {});

// The flow-time unit name cut or padded to `cut` characters, cleaned (blanks trimmed, upper
// case), with a lower-case s.
std::string flow_unit_label(const char* unit, int cut);

// A number in a cell `width` wide: right-aligned, or left-aligned; E-notation when it does not
// fit.
std::string number_cell(float value, int decimals, int width, bool left_aligned = false);

} // namespace zor
