#include "shell/base/format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace zor {
namespace {

std::string real_column(float value, int decimals, int width, int rounding) {
    char out[128];
    std::memset(out, 'x', sizeof out);
    format_real_column(value, decimals, width, rounding, out);
    return out;
}

std::string right(const char* text, int width) {
    std::string s(text);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

struct RealCase {
    float value;
    int decimals;
    int width;
    int rounding;
    const char* expected; // right-justified in the width
};

class RealColumnTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealColumnTest, WritesTheColumn) {
    const RealCase& c = GetParam();
    EXPECT_EQ(real_column(c.value, c.decimals, c.width, c.rounding), right(c.expected, c.width))
        << "value " << c.value << " decimals " << c.decimals << " width " << c.width << " rounding "
        << c.rounding;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RealColumnTest,
    ::testing::Values(RealCase{0.0f, 2, 8, 1, "0.00"}, RealCase{1e-21f, 0, 5, 1, "0"},
                      RealCase{3.14159f, 2, 8, 1, "3.14"}, RealCase{3.14159f, 2, 8, 0, "3.14159"},
                      RealCase{9.96f, 1, 6, 1, "10.0"}, RealCase{-9.96f, 1, 6, 1, "-10.0"},
                      RealCase{0.01234f, 2, 8, 1, "0.012"}, RealCase{12345678.0f, 2, 7, 1, "1.2E7"},
                      RealCase{123456.0f, 0, 5, 1, "1E005"}));

// Exact powers of ten and values that round up to one more digit keep every digit, or switch to
// exponent notation; the six-decimal text is rounded, not cut, to the width.
INSTANTIATE_TEST_SUITE_P(
    DigitsAndRounding, RealColumnTest,
    ::testing::Values(RealCase{1e8f, 1, 8, 0, "1.00E8"}, RealCase{1e7f, 1, 8, 0, "10000000"},
                      RealCase{99999999.0f, 1, 8, 0, "1.00E8"}, // the float is 1e8
                      RealCase{1000.0f, 0, 3, 1, "1E3"}, RealCase{999.0f, 0, 3, 1, "999"},
                      RealCase{999.96f, 1, 3, 1, "1E3"}, RealCase{999.96f, 1, 4, 1, "1000"},
                      RealCase{999.96f, 1, 6, 1, "1000.0"}, RealCase{999.96f, 1, 4, 0, "1000"},
                      RealCase{9.96f, 1, 3, 1, "10"}, RealCase{-99.96f, 1, 4, 1, "-100"},
                      RealCase{85.7f, 1, 8, 0, "85.7"}, RealCase{85.7f, 1, 8, 1, "85.7"},
                      RealCase{-85.7f, 1, 8, 0, "-85.7"}, RealCase{1234.567f, 1, 8, 0, "1234.567"},
                      RealCase{12345.67f, 1, 8, 0, "12345.67"},
                      RealCase{1234567.75f, 1, 8, 0, "1234568"}, RealCase{0.1f, 1, 8, 0, "0.1"},
                      RealCase{0.3f, 1, 9, 0, "0.3"}, RealCase{100.0f, 1, 9, 0, "100.0"},
                      RealCase{0.0096f, 1, 5, 0, "0.01"}, RealCase{0.0096f, 1, 4, 0, "1E-2"},
                      RealCase{0.0156f, 2, 4, 1, "0.02"}, RealCase{5.0f, 1, 8, 0, "5.0"},
                      RealCase{5.0f, 0, 8, 0, "5"}, RealCase{12.25f, 1, 8, 1, "12.3"}));

// Narrow columns put the exponent's zeros behind its sign and keep the first digit of a small
// value; values below the sixth decimal do not print as 0.
INSTANTIATE_TEST_SUITE_P(
    ExponentNotation, RealColumnTest,
    ::testing::Values(
        RealCase{0.001f, 1, 5, 1, "0.001"}, RealCase{0.001f, 1, 4, 1, "1E-3"},
        RealCase{0.0001234f, 1, 5, 1, "1E-04"}, RealCase{-0.0001234f, 1, 6, 1, "-1E-04"},
        RealCase{960000.0f, 0, 5, 1, "1E006"}, RealCase{2500000.0f, 0, 6, 1, "2E006"},
        RealCase{0.0001234f, 1, 8, 1, "0.00012"}, RealCase{1.234e-6f, 1, 7, 1, "0.1E-5"},
        RealCase{-1e8f, 0, 5, 1, "-1E08"}, RealCase{-1.5e-12f, 1, 8, 0, "-1.5E-12"},
        RealCase{1e-7f, 1, 9, 0, "0.100E-6"}, RealCase{6e-7f, 1, 9, 0, "0.600E-6"},
        RealCase{-123456789.0f, 1, 9, 1, "-1.235E8"}, RealCase{3e38f, 1, 8, 1, "3.00E38"}));

TEST(RealColumn, AlwaysWritesExactlyTheWidth) {
    const float values[] = {0.0f,  1e-21f, 0.5f,     -0.5f,    1.0f,    9.999f,  99.95f,
                            1e8f,  -1e8f,  123.456f, -0.0123f, 1e-5f,   2.5e-6f, 7e-8f,
                            1e20f, -3e30f, 65535.f,  99999.5f, 0.0999f, 0.1001f, 4.9999f};
    for (int width = 5; width <= 12; ++width)
        for (int decimals = 0; decimals <= 4; ++decimals)
            for (int rounding = 0; rounding <= 1; ++rounding)
                for (float v : values)
                    EXPECT_EQ(real_column(v, decimals, width, rounding).size(),
                              static_cast<size_t>(width))
                        << v << " " << decimals << " " << width << " " << rounding << " -> '"
                        << real_column(v, decimals, width, rounding) << "'";
}

// Model files write their input columns 8 or 9 wide, one decimal, rounding off. What is written
// reads back as the same float, and writing that float again gives the same text, for every
// value whose digits the width holds.
TEST(RealColumn, ModelFileColumnsReadBackTheSameFloat) {
    const int widths[] = {8, 9};
    int checked = 0;
    for (int width : widths) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
            for (int digits = 1; digits <= 7; ++digits) {
                for (int sign = 0; sign <= 1; ++sign) {
                    unsigned seed = static_cast<unsigned>(width * 1000 + decimals * 100 + digits);
                    for (int i = 0; i < 150; ++i) {
                        seed = seed * 1103515245u + 12345u;
                        long long mantissa = (seed >> 4) % 10000000LL;
                        char typed[64];
                        long long scale = 1;
                        for (int d = 0; d < digits; ++d)
                            scale *= 10;
                        mantissa %= scale;
                        std::snprintf(typed, sizeof typed, "%s%lld", sign ? "-" : "", mantissa);
                        // Place the decimal point: the typed text has `decimals` decimals.
                        std::string text = typed;
                        std::string body = text.substr(sign ? 1 : 0);
                        while (static_cast<int>(body.size()) <= decimals)
                            body = "0" + body;
                        if (decimals > 0) body.insert(body.size() - decimals, 1, '.');
                        text = (sign ? "-" : "") + body;
                        if (static_cast<int>(text.size()) > width) continue;
                        const float v = std::strtof(text.c_str(), nullptr);
                        const std::string written = real_column(v, 1, width, 0);
                        const float back = std::strtof(written.c_str(), nullptr);
                        EXPECT_EQ(back, v) << "typed " << text << " written '" << written << "'";
                        EXPECT_EQ(real_column(back, 1, width, 0), written) << "typed " << text;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(RealColumn, RepeatedSavingDoesNotDrift) {
    for (float v = -500.0f; v < 500.0f; v += 0.37f) {
        for (int width : {8, 9}) {
            const std::string once = real_column(v, 1, width, 0);
            const std::string twice = real_column(std::strtof(once.c_str(), nullptr), 1, width, 0);
            EXPECT_EQ(twice, once) << v;
        }
    }
}

// The quick way for values that fit in fixed notation must give the general way's text exactly:
// random values of every magnitude, typed-looking values and values at the rounding edges, in
// every decimals, width and rounding the columns use.
TEST(RealColumn, QuickWayGivesTheGeneralText) {
    std::vector<float> values = {0.1f,   0.1000001f, 0.0999999f, 0.5f,     0.95f,    0.995f,
                                 1.0f,   9.95f,      9.96f,      99.95f,   99.995f,  999.9995f,
                                 85.7f,  12.25f,     0.25f,      1234.5f,  65535.0f, 99999.95f,
                                 1e6f,   9999999.0f, 1e8f,       1.5e9f,   0.45f,    0.15f,
                                 0.105f, 0.11f,      0.9999999f, 4.99995f, 0.99995f, 123.4449f};
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < 4000; ++i) {
        const float mantissa = 1.0f + static_cast<float>(next() % 9000000u) / 1e6f;
        const float v = mantissa * std::pow(10.0f, static_cast<float>(next() % 13) - 3.0f);
        values.push_back(next() % 4 == 0 ? -v : v);
    }
    // exact ties of the sixth decimal, which round half to even
    for (int k = 1; k < 600; k += 2) {
        values.push_back(static_cast<float>(k) / 128.0f + 1.0f);
        values.push_back(-static_cast<float>(k) / 128.0f - 100.0f);
    }
    for (int i = 0; i < 2000; ++i) {
        // a typed value with up to four decimals, or one just beside a rounding edge
        char typed[32];
        std::snprintf(typed, sizeof typed, "%u.%04u", next() % 100000u, next() % 10000u);
        const float v = std::strtof(typed, nullptr);
        values.push_back(next() % 4 == 0 ? -v : v);
        values.push_back(std::nextafter(v, 0.0f));
        values.push_back(std::nextafter(v, 1e9f));
    }
    long long quick = 0;
    long long total = 0;
    int differing = 0;
    for (float v : values) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
            for (int width = 3; width <= 12; ++width) {
                for (int rounding = 0; rounding <= 1; ++rounding) {
                    char general[64];
                    char fast[64];
                    format_real_column_general(v, decimals, width, rounding, general);
                    ++total;
                    if (!format_fixed_column(v, decimals, width, rounding, fast)) continue;
                    ++quick;
                    if (std::strcmp(fast, general) != 0 && ++differing <= 10)
                        ADD_FAILURE() << "value " << v << " decimals " << decimals << " width "
                                      << width << " rounding " << rounding << ": '" << fast
                                      << "' but the general way gives '" << general << "'";
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
    // the quick way must take a good share of them (wide values in narrow columns it leaves)
    EXPECT_GT(quick * 3, total);
}

// The columns start from the six-decimal text of "%f"; it must be printf's to the last digit,
// ties (values exactly halfway between two sixth decimals) and the sign of zero included.
TEST(SixDecimals, MatchPrintfOverTheWholeFloatRange) {
    std::vector<float> values = {0.0f,         -0.0f, FLT_MIN, -FLT_MIN,      FLT_MAX, -FLT_MAX,
                                 FLT_TRUE_MIN, 1e-7f, 5e-7f,   4.9999995e-7f, 0.5f,    85.7f,
                                 999999.5f,    1e8f,  3e38f,   16777217.0f};
    // exact ties: odd multiples of 2^-7 have seven decimals ending in 5
    for (int k = 1; k < 2000; k += 2) {
        values.push_back(static_cast<float>(k) / 128.0f);
        values.push_back(-static_cast<float>(k) / 128.0f);
        values.push_back(static_cast<float>(k) / 64.0f + 1000.0f);
    }
    // every binary exponent, several mantissas each
    for (int e = -149; e <= 127; ++e)
        for (float m : {1.0f, 1.1f, 1.5f, 1.999f, 1.2345678f})
            values.push_back(std::ldexp(m, e));
    // a broad sample of bit patterns
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float f;
        std::memcpy(&f, &seed, sizeof f);
        if (std::isfinite(f)) values.push_back(f);
    }
    int differing = 0;
    for (float v : values) {
        char ours[64];
        char theirs[64];
        const int length = format_six_decimals(v, ours, sizeof ours);
        std::snprintf(theirs, sizeof theirs, "%f", static_cast<double>(v));
        EXPECT_EQ(length, static_cast<int>(std::strlen(ours)));
        if (std::strcmp(ours, theirs) != 0 && ++differing <= 10)
            ADD_FAILURE() << "value " << v << ": '" << ours << "' but printf gives '" << theirs
                          << "'";
    }
    EXPECT_EQ(differing, 0);
}

// Values drawn evenly over the decades from 10^lowest up to 10^highest, of either sign.
class DecadeSweep {
  public:
    DecadeSweep(std::uint64_t seed, double lowest, double highest)
        : state_(seed), lowest_(lowest), highest_(highest) {}
    float next() {
        const double exponent = lowest_ + (highest_ - lowest_) * unit();
        const float v = static_cast<float>(std::pow(10.0, exponent));
        return unit() < 0.25 ? -v : v;
    }

  private:
    double unit() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    std::uint64_t state_;
    double lowest_;
    double highest_;
};

// Floats beside each power of ten from 1 down to 1e-12, where the columns' character counts and
// the six-decimal texts change, and ties of the sixth decimal (odd multiples of 2^-7).
std::vector<float> small_value_edges() {
    std::vector<float> values = {0.0999999f,    0.09999995f, 0.099995f,  0.0995f,        0.05f,
                                 0.015f,        0.0149999f,  0.0150001f, 0.00995f,       0.0001234f,
                                 0.0000995f,    0.000012f,   0.0000125f, 9.9999995e-7f,  5e-7f,
                                 4.9999995e-7f, 1.234e-6f,   2.5e-6f,    9.3132257e-10f, 1e-9f};
    double power = 1.0;
    for (int k = 0; k <= 12; ++k, power /= 10.0) {
        float below = static_cast<float>(power);
        float above = below;
        for (int step = 0; step < 40; ++step) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, 1.0f);
        }
    }
    for (int k = 1; k < 256; k += 2)
        values.push_back(static_cast<float>(k) / 128.0f / 100.0f);
    for (int k = 1; k < 13; k += 2)
        values.push_back(static_cast<float>(k) / 128.0f);
    const std::size_t positives = values.size();
    for (std::size_t i = 0; i < positives; ++i)
        values.push_back(-values[i]);
    return values;
}

// The six-decimal text made by integer arithmetic is printf's to the last digit over its whole
// range: the edges of the range, every binary exponent in it, ties, and millions of values.
TEST(SixDecimals, ExactWayMatchesPrintf) {
    std::vector<float> values = small_value_edges();
    for (float v : {9.9999995f, 99.99995f, 999999.5f, 0.5f, 16777217.0f, 999999995904.0f,
                    std::nextafter(1e12f, 0.0f)})
        values.push_back(v);
    for (int e = -30; e <= 39; ++e)
        for (float m : {1.0f, 1.1f, 1.5f, 1.999f, 1.2345678f, std::nextafter(2.0f, 0.0f)})
            values.push_back(std::ldexp(m, e));
    DecadeSweep sweep(7, -9.0, 12.0);
    for (int i = 0; i < 2000000; ++i)
        values.push_back(sweep.next());
    long long compared = 0;
    int differing = 0;
    for (float v : values) {
        if (!exact_six_decimals_apply(v)) continue;
        char ours[48];
        char theirs[64];
        const int length = six_decimals_of_float(v, ours);
        std::snprintf(theirs, sizeof theirs, "%f", static_cast<double>(v));
        ++compared;
        if ((std::strcmp(ours, theirs) != 0 || length != static_cast<int>(std::strlen(ours))) &&
            ++differing <= 10)
            ADD_FAILURE() << "value " << v << ": '" << ours << "' but printf gives '" << theirs
                          << "'";
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, 2000000);
    // the range: from 2^-30 (the shift stays within 64 bits) up to below 1e12
    EXPECT_TRUE(exact_six_decimals_apply(std::ldexp(1.0f, -30)));
    EXPECT_FALSE(exact_six_decimals_apply(std::nextafter(std::ldexp(1.0f, -30), 0.0f)));
    EXPECT_FALSE(exact_six_decimals_apply(1e12f));
    EXPECT_FALSE(exact_six_decimals_apply(0.0f));
    EXPECT_FALSE(exact_six_decimals_apply(-0.0f));
    EXPECT_FALSE(exact_six_decimals_apply(FLT_TRUE_MIN));
    EXPECT_FALSE(exact_six_decimals_apply(std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(exact_six_decimals_apply(std::numeric_limits<float>::quiet_NaN()));
}

// The table of powers of ten counts the characters of a small value as the logarithms do, beside
// every power (where the logarithm's rounding decides) and over the decades.
TEST(RealColumn, SmallValueCharsByTableAgreeWithLogarithms) {
    std::vector<float> values = small_value_edges();
    DecadeSweep sweep(11, -12.0, 0.0);
    for (int i = 0; i < 1000000; ++i)
        values.push_back(sweep.next());
    int differing = 0;
    for (float f : values) {
        if (f == 0.0f || std::fabs(f) >= 1.0f) continue;
        const double v = f;
        if (small_value_chars_quick(v) != small_value_chars(v) && ++differing <= 10)
            ADD_FAILURE() << "value " << v << ": " << small_value_chars_quick(v)
                          << " characters but the logarithms give " << small_value_chars(v);
    }
    EXPECT_EQ(differing, 0);
}

// Values below a tenth take the quick way too, keeping two significant digits where they round:
// the quick way gives the general way's text for the edges in every column shape, and for a
// sweep over the decades in the shapes the model files write.
TEST(RealColumn, QuickWayGivesTheGeneralTextForSmallValues) {
    long long quick = 0;
    int differing = 0;
    auto compare = [&](float v, int decimals, int width, int rounding) {
        char general[64];
        char fast[64];
        format_real_column_general(v, decimals, width, rounding, general);
        if (!format_fixed_column(v, decimals, width, rounding, fast)) return;
        ++quick;
        if (std::strcmp(fast, general) != 0 && ++differing <= 10)
            ADD_FAILURE() << "value " << v << " decimals " << decimals << " width " << width
                          << " rounding " << rounding << ": '" << fast
                          << "' but the general way gives '" << general << "'";
    };
    const std::vector<float> edges = small_value_edges();
    for (float v : edges)
        for (int decimals = 0; decimals <= 6; ++decimals)
            for (int width = 3; width <= 12; ++width)
                for (int rounding = 0; rounding <= 1; ++rounding)
                    compare(v, decimals, width, rounding);
    const long long quick_edges = quick;
    DecadeSweep sweep(5, -10.0, 0.0);
    for (int i = 0; i < 300000; ++i) {
        const float v = sweep.next();
        for (int width = 7; width <= 10; ++width) {
            compare(v, 1, width, 0);
            compare(v, 1, width, 1);
            compare(v, 2, width, 1);
        }
    }
    EXPECT_EQ(differing, 0);
    // most small values fit the columns: the quick way must take them
    EXPECT_GT(quick_edges, static_cast<long long>(edges.size()) * 40);
    EXPECT_GT(quick - quick_edges, 300000LL * 12 / 2);
}

// A column as wide as the text keeps it as it is.
TEST(SixDecimals, WideColumnsShowTheSixDecimalText) {
    for (float v : {1.0f / 128.0f, -3.0f / 128.0f, 123456.789f, -1e-5f, 3e38f, 2.5e-6f}) {
        char theirs[64];
        std::snprintf(theirs, sizeof theirs, "%f", static_cast<double>(v));
        EXPECT_EQ(real_column(v, 6, 60, 0), right(theirs, 60)) << v;
    }
}

struct DecimalCase {
    const char* text;
    int decimals;
    int width;
    int rounding;
    const char* expected;
};

class SetDecimalPlacesTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(SetDecimalPlacesTest, GivesTheDecimals) {
    const DecimalCase& c = GetParam();
    char text[64];
    std::strcpy(text, c.text);
    set_decimal_places(text, c.decimals, c.width, c.rounding);
    EXPECT_STREQ(text, c.expected) << c.text << " " << c.decimals << " " << c.width;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetDecimalPlacesTest,
    ::testing::Values(
        DecimalCase{"-12", 3, 5, 0, "-12.0"}, DecimalCase{"12.5000", 2, 10, 0, "12.50"},
        DecimalCase{"12.5678", 2, 10, 0, "12.5678"}, DecimalCase{"12", 0, 10, 0, "12"},
        DecimalCase{"12", 2, 10, 1, "12.00"}, DecimalCase{"12.", 0, 10, 1, "12"},
        DecimalCase{"1.5E3", 2, 10, 1, "1.5E3"}, DecimalCase{"2.5e-3", 0, 10, 0, "2.5e-3"},
        DecimalCase{"12.3456", 2, 10, 1, "12.35"}, DecimalCase{"99.95", 1, 10, 1, "100.0"},
        DecimalCase{"-99.95", 0, 10, 1, "-100"}, DecimalCase{"0.0500", 3, 10, 1, "0.050"},
        DecimalCase{"0.012", 4, 10, 1, "0.0120"}, DecimalCase{"0.01234", 1, 10, 1, "0.012"},
        DecimalCase{"0.0000", 1, 10, 1, "0.0"}, DecimalCase{"0.0000", 0, 10, 1, "0"},
        DecimalCase{"0.0999", 1, 10, 1, "0.100"}, DecimalCase{"0.25", 1, 10, 1, "0.3"},
        DecimalCase{"1234.5", 3, 6, 0, "1234.5"}, DecimalCase{"3.000", 0, 10, 0, "3"}));

TEST(RoundToWhole, BarLengths) {
    struct Case {
        double x;
        int cells;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // clang-format off
    const Case cases[] = {
        {0.0, 0}, {-0.0, 0}, {1e-9, 1},  {0.5, 1},   {0.999, 1},  {-0.4, 1}, {-7.0, 1},
        {1.0, 1}, {1.5, 1},  {1.51, 2},  {2.5, 2},   {2.51, 3},   {3.0, 3},  {9.4999, 9},
        {9.5, 9}, {9.6, 10}, {40.0, 40}, {47.5, 47}, {47.75, 48}, {-3.0, 1}, {0.4, 1},
        // beyond the int range, and no number at all
        {2147483646.75, 2147483647}, {1e12, 2147483647}, {inf, 2147483647}, {-inf, 1},
        {std::nan(""), 0},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(round_to_whole(c.x), c.cells) << c.x;
}

struct IntCase {
    int value;
    int decimals;
    int width;
    const char* expected;
};

TEST(WholeColumn, IntAndLongWriteTheSameColumns) {
    const IntCase cases[] = {
        {0, 0, 8, "0"},
        {7, 0, 8, "7"},
        {-12, 3, 5, "-12.0"},
        {1234567, 0, 8, "1234567"},
        {9999999, 0, 8, "9999999"},
        {10000000, 0, 8, "1.00E7"},
        {12345678, 0, 8, "1.23E7"},
        {-12345678, 0, 8, "-1.23E7"},
        {12, 1, 6, "12.0"},
        {2147483647, 0, 6, "2E9"},
    };
    for (const IntCase& c : cases) {
        char int_out[64];
        char long_out[64];
        format_int_column(c.value, c.decimals, c.width, 0, int_out);
        format_long_column(c.value, c.decimals, c.width, 0, long_out);
        EXPECT_EQ(std::string(int_out), right(c.expected, c.width)) << c.value;
        EXPECT_STREQ(long_out, int_out) << c.value;
    }
}

TEST(PadTextToWidth, CutsOrPadsToExactlyN) {
    char out[32];
    EXPECT_EQ(pad_text_to_width("LATHE", 8, out), out + 8);
    EXPECT_STREQ(out, "LATHE   ");
    pad_text_to_width("A VERY LONG GROUP NAME", 6, out);
    EXPECT_STREQ(out, "A VERY");
    pad_text_to_width("", 3, out);
    EXPECT_STREQ(out, "   ");
    pad_text_to_width(nullptr, 2, out);
    EXPECT_STREQ(out, "  ");
}

TEST(OverlayTextAtBlank, WritesFromTheFirstBlank) {
    char buffer[32];
    std::strcpy(buffer, "(LATHE");
    overlay_text_at_blank(buffer, ")");
    EXPECT_STREQ(buffer, "(LATHE)");
    std::strcpy(buffer, "AB    CD");
    overlay_text_at_blank(buffer, "xy");
    EXPECT_STREQ(buffer, "ABxy  CD");
    std::strcpy(buffer, "AB  ");
    overlay_text_at_blank(buffer, "wxyz");
    EXPECT_STREQ(buffer, "ABwxyz");
}

TEST(FormatChangeValue, NamesStayTextNumbersGetDecimals) {
    char out[64];
    format_change_value(out, " WEEK ", 2, 8, "PERIOD");
    EXPECT_STREQ(out, "      WEEK");
    format_change_value(out, "LATHE", 2, 1, "LABOR");
    EXPECT_STREQ(out, "     LATHE");
    format_change_value(out, " 12.5 ", 2, 1, "MTTF");
    EXPECT_STREQ(out, "     12.50");
    format_change_value(out, "12.5678", 2, 0, "SETUP");
    EXPECT_STREQ(out, "   12.5678");
    format_change_value(out, "100", 2, 8, "MTOT1");
    EXPECT_STREQ(out, "    100.00");
}

struct CodeCase {
    const char* text;
    int width;
    const char* code;
    const char* expected;
    int changed;
};

class FormatCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(FormatCodeTest, AppliesTheCode) {
    const CodeCase& c = GetParam();
    char text[64];
    std::strcpy(text, c.text);
    EXPECT_EQ(apply_format_code(text, c.width, c.code), c.changed) << c.code;
    EXPECT_STREQ(text, c.expected) << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatCodeTest,
    ::testing::Values(
        CodeCase{" 7  ", 4, ">0", "   7", 1}, CodeCase{"7   ", 4, "!<", "   7", 1},
        CodeCase{"   7", 4, ">0", "   7", 0}, CodeCase{" 7 ", 4, "", " 7 ", 0},
        CodeCase{"3.14159", 8, "F2", "    3.14", 1}, CodeCase{"3.14159", 8, "F!F2", " 3.14159", 1},
        CodeCase{" 12.5 ", 8, "2", "   12.50", 1}, CodeCase{"9.96", 6, "F1<", "10.0  ", 1},
        CodeCase{"1234567", 10, ",", " 1,234,567", 1},
        CodeCase{"1,234,567", 10, "!,>", "   1234567", 1},
        CodeCase{"lathe  one", 12, "U", "LATHE  ONE", 1},
        CodeCase{"LATHE ONE", 12, "l", "lathe one", 1},
        CodeCase{"LATHE ONE", 12, "!U", "lathe one", 1},
        CodeCase{"lathe ONE", 12, "P", "Lathe One", 1},
        CodeCase{"lathe ONE", 12, "!P", "lATHE oNE", 1}, CodeCase{"lathe", 12, "Ul", "lathe", 0},
        CodeCase{"ab", 6, "^", "  ab  ", 1}, CodeCase{"ab", 6, "_", "ab    ", 1},
        CodeCase{"ab    ", 6, "!_", "ab", 1}, CodeCase{" a b\tc ", 8, "c", "abc", 1},
        CodeCase{"12", 8, "F", "      12", 1}, CodeCase{"  WEEK", 8, "<_", "WEEK    ", 1}));

// "!" turns only the next character round; later characters of a kind win; characters that are
// no code are passed over; white space goes before the decimals and justification comes last.
INSTANTIATE_TEST_SUITE_P(
    EveryCodeCharacter, FormatCodeTest,
    ::testing::Values(
        CodeCase{"3.14159", 8, "!F", "3.14159", 0}, CodeCase{"1,234", 6, "!,", "1234", 1},
        CodeCase{"   7", 4, "!>", "7   ", 1}, CodeCase{"ab", 6, "!^", "  ab  ", 1},
        CodeCase{"lathe", 8, "!l", "LATHE", 1}, CodeCase{" a b ", 8, "!c", "ab", 1},
        CodeCase{"1.5", 8, "!5", " 1.50000", 1}, CodeCase{" LATHE", 8, "!U<", "lathe   ", 1},
        CodeCase{"ab", 4, "<>", "  ab", 1}, CodeCase{"lathe", 8, "U!U", "lathe", 0},
        CodeCase{"ab", 4, "xyz>", "  ab", 1}, CodeCase{"a b", 5, "c>", "   ab", 1},
        CodeCase{"12.300", 8, "31", "    12.3", 1}, CodeCase{"12.35", 8, "F1", "    12.4", 1},
        CodeCase{"1234567.891", 12, "F2,", "1,234,567.89", 1},
        CodeCase{"o'neil-smith x", 14, "P", "O'neil-smith X", 1}, CodeCase{"7", 4, "!", "7", 0}));

// What a number field shows for values of every magnitude: the dialogs' fields (TIME's eight
// characters with ">2", the correction dialog's thirteen without a code, the memory figure's
// four counting kilobytes with ">0") never show a cut-off number.
TEST(NumberFieldText, EveryMagnitudeFitsItsField) {
    struct Case {
        double value;
        bool whole;
        int width;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {1.0, false, 8, ">2", "    1.00"},
        {0.5, false, 8, ">2", "    0.50"},
        {12345678.0, false, 8, ">2", "12345678"},
        {123456789.0, false, 8, ">2", "  1.23E8"},
        {-1234567.0, false, 8, ">2", "-1234567"},
        {-12345678.0, false, 8, ">2", " -1.23E7"},
        {0.0, false, 8, ">2", "    0.00"},
        {500.0, false, 13, "", "   500.000000"},
        {-100.0, false, 13, "", "  -100.000000"},
        {1e30, false, 13, "", " 1.0000000E30"},
        {123456789.0, false, 13, "", "123456792.000"},
        {1e-30, false, 13, "", "     0.000000"},
        {9999.0, true, 4, ">0", "9999"},
        {123456.0, true, 4, ">0", " 1E5"},
        {0.0, true, 4, ">0", "   0"},
    };
    for (const Case& c : cases) {
        const std::string text = format_number_field(c.value, c.whole, c.width, c.code);
        EXPECT_EQ(text, c.text) << c.value << " in " << c.width;
        EXPECT_LE(static_cast<int>(text.size()), c.width);
    }
}

} // namespace
} // namespace zor
