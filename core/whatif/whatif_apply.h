// Writing the current what-if case's changes into the model: the what-if values to switch the
// case in, the base values to switch it out. Results are not touched.
#pragma once

namespace zor {

enum WhatIfApplyMode : int {
    kApplyBaseValues = 0,
    kApplyWhatIfValues = 1,
};

// Every change of the current case, first to last; a change whose record or field is missing is
// reported and skipped. Nothing happens while no case is current.
void apply_whatif_changes(int mode);

} // namespace zor
