// A headless display opened for each test; every test ends with no starved read unless it
// says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/kit/headless.h"
#include "platform/kit/kit.h"

namespace zor::kit {

class KitTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(open_display(display)); }
    void TearDown() override {
        if (expect_no_starved_reads) {
            EXPECT_EQ(display.starved_reads, 0);
        }
        close_display();
    }

    // The UTF-8 text of `count` cells of a captured or current screen row.
    static std::string cells(const Screen& s, int row, int col, int count) {
        std::string bytes;
        for (int c = col; c < col + count && c < kScreenColumns; ++c)
            bytes += static_cast<char>(s.at(row, c).ch);
        return cp437_to_utf8(bytes);
    }

    HeadlessDisplay display;
    bool expect_no_starved_reads = true;
};

} // namespace zor::kit
