#include "results/graphs/bar_scale.h"

#include <cmath>
#include <limits>

#include "shell/base/format.h"

namespace zor {

namespace {

// A double result as a float; beyond the float range it is infinity.
float to_float(double x) {
    if (x > static_cast<double>(std::numeric_limits<float>::max()))
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(x);
}

} // namespace

float nice_axis_maximum(float x) {
    if (x == 0.0f || std::isnan(x)) return 1.0f;
    if (std::isinf(x)) return x < 0 ? 1.0f : x;
    // The logarithm and the two quotients are taken as floats before their whole parts: 1.4 /
    // 0.1 is 13.999... in double but 14 as a float, and 1.4 gives 2.
    const float log = static_cast<float>(std::log10(static_cast<double>(x)));
    if (log < 0.0f || std::isnan(log)) return 1.0f;
    const int d = static_cast<int>(log);
    const double power = std::pow(10.0, d);
    const int m1 = static_cast<int>(static_cast<float>(x / power));
    const int m2 = static_cast<int>(static_cast<float>(x / std::pow(10.0, d - 1)));
    if (m2 < 12) return to_float(1.25 * power);
    if (m2 < 14) return to_float(1.5 * power);
    if (m2 < 20) return to_float(2.0 * power);
    return to_float((m1 + 1) * power);
}

int scaled_cells(int bar_width, float value, float scale) {
    return round_to_whole(static_cast<float>(bar_width) * value / scale);
}

float utilization_axis_maximum(float largest) {
    const float scale = nice_axis_maximum(largest);
    return scale < 100.0f ? 100.0f : scale;
}

int utilization_limit_column(int bar_start, int bar_width, float limit, float scale) {
    return scaled_cells(bar_width, limit, scale) + bar_start;
}

} // namespace zor
