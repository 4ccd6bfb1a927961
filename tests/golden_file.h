// Golden files of the tests: a text compared with the file that holds it, and the form in which
// screens are kept (every row as text, then every row's attributes as hex pairs).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kit/screen.h"

namespace zor::test {

// Compares `shown` with the file; ZOR_UPDATE_GOLDEN=1 writes the file anew instead, for review
// in the diff.
inline void expect_golden_file(const std::string& file, const std::string& shown) {
    if (std::getenv("ZOR_UPDATE_GOLDEN")) {
        std::ofstream(file, std::ios::binary) << shown;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(shown, golden.str()) << file;
}

inline std::string screen_text_and_attributes(const kit::Screen& s) {
    std::string out;
    for (int r = 0; r < kit::kScreenRows; ++r)
        out += s.row_text(r) + "\n";
    for (int r = 0; r < kit::kScreenRows; ++r)
        out += s.row_attrs(r) + "\n";
    return out;
}

} // namespace zor::test
