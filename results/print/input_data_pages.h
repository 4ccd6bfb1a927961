// The printed pages of the model's input data.
#pragma once

namespace zor {

// The TIME  DATA page: units, conversion factors, the utilization limit and the variabilities.
void print_time_data();

} // namespace zor
