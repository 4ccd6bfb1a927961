// The axis maximum and the bar lengths that every bar graph is drawn from.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "results/graphs/bar_scale.h"

namespace zor {
namespace {

TEST(NiceAxisMaximum, WorkedValues) {
    struct Case {
        float x, axis;
    };
    // The axis lies above even a round value: 1 gives 1.25, 2 gives 3, 100 gives 125. 1.2 goes on
    // to 1.5, though 1.25 would also lie above it. Values below 1, negative ones included, give 1.
    const Case cases[] = {
        {0.0f, 1.0f},     {0.5f, 1.0f},     {0.999f, 1.0f},    {-3.0f, 1.0f},      {1.0f, 1.25f},
        {1.2f, 1.5f},     {1.4f, 2.0f},     {2.0f, 3.0f},      {3.456f, 4.0f},     {9.99f, 10.0f},
        {10.0f, 12.5f},   {12.0f, 15.0f},   {14.0f, 20.0f},    {20.0f, 30.0f},     {95.0f, 100.0f},
        {100.0f, 125.0f}, {123.0f, 150.0f}, {999.0f, 1000.0f}, {5000.0f, 6000.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(nice_axis_maximum(c.x), c.axis) << c.x;
}

TEST(NiceAxisMaximum, LiesAboveEveryValueOfOneAndMore) {
    // The factor 1.37 visits 44 values that fall at different places within their decades.
    for (float x = 1.0f; x < 1e6f; x *= 1.37f)
        EXPECT_GT(nice_axis_maximum(x), x) << x;
}

TEST(NiceAxisMaximum, ValuesWithoutAPlaceOnAnAxis) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(nice_axis_maximum(std::nanf("")), 1.0f);
    EXPECT_FLOAT_EQ(nice_axis_maximum(-inf), 1.0f);
    EXPECT_EQ(nice_axis_maximum(inf), inf);
    // A step up to 4e38 would be too large for a float, so only a lower bound is checked, which
    // infinity meets as well.
    EXPECT_GT(nice_axis_maximum(std::numeric_limits<float>::max()), 3e38f);
}

TEST(UtilizationAxis, NeverBelowAHundred) {
    EXPECT_FLOAT_EQ(utilization_axis_maximum(0.0f), 100.0f);
    EXPECT_FLOAT_EQ(utilization_axis_maximum(79.0f), 100.0f);
    EXPECT_FLOAT_EQ(utilization_axis_maximum(100.0f), 125.0f);
    EXPECT_FLOAT_EQ(utilization_axis_maximum(120.0f), 150.0f);
}

TEST(ScaledCells, SegmentsAndTheLimitColumn) {
    struct Case {
        int width;
        float value, scale;
        int cells;
    };
    // Lengths are rounded: 48 * 95 / 100 = 45.6 gives 46, and 48 * 95 / 150 = 30.4 gives 30. A
    // tiny value and a negative one still get one cell; 0 gets none.
    const Case cases[] = {
        {50, 0.0f, 1.0f, 0},     {50, 1e-6f, 125.0f, 1},  {50, 100.0f, 125.0f, 40},
        {48, 95.0f, 100.0f, 46}, {48, 95.0f, 150.0f, 30}, {48, 100.0f, 100.0f, 48},
        {49, -2.0f, 10.0f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaled_cells(c.width, c.value, c.scale), c.cells) << c.value << "/" << c.scale;
    // The first column plus the scaled length: 11 + 46 = 57 and 11 + 30 = 41.
    EXPECT_EQ(utilization_limit_column(11, 48, 95.0f, 100.0f), 57);
    EXPECT_EQ(utilization_limit_column(11, 48, 95.0f, 150.0f), 41);
}

} // namespace
} // namespace zor
