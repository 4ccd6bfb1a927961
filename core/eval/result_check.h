// The last check of a run: every result is a number, and the figures that cannot be negative
// (utilizations, production, work in process) are not. A run whose results fail it reports no
// success.
#pragma once

#include <string>

namespace zor {

struct ResultFault {
    std::string record; // "LABOR CREW", "PART GEAR OPERATION OP10", "MODEL" ...
    const char* figure = "";
    float value = 0;
    bool negative = false; // a number below 0, else no number at all
};

// The first result of the records (list heads excluded) and the model totals that fails the
// check; false when there is none.
bool find_result_fault(ResultFault& fault);

// The message of a fault, in the shared message buffer.
const char* result_fault_message(const ResultFault& fault);

} // namespace zor
