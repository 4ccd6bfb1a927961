// The numbers every bar graph is drawn from, on screen and on paper: the axis maximum for the
// largest value shown, and the length in cells of a value on that axis.
#pragma once

namespace zor {

// The value at the right end of an axis that shows values up to `x`: 1.0 for 0 and for every
// value below 1; otherwise 1.25, 1.5, 2 or the next leading digit times the value's power of
// ten, always above the value (10 gives 12.5, 14 gives 20, 95 gives 100).
float nice_axis_maximum(float x);

// The cells that stand for `value` on an axis of `scale` drawn `bar_width` cells long.
int scaled_cells(int bar_width, float value, float scale);

// The utilization graphs' axis: as nice_axis_maximum, never below 100 percent.
float utilization_axis_maximum(float largest);

// The column of the utilization limit line in a bar area that starts at `bar_start` and draws
// the whole scale in `bar_width` cells.
int utilization_limit_column(int bar_start, int bar_width, float limit, float scale);

} // namespace zor
