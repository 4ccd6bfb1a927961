// Calls from the model core into the layers above it, and the allocation seam of the record
// lists. The shell installs the hooks at start-up; unset hooks do nothing.
#pragma once

#include <cstddef>
#include <functional>

namespace zor {

struct CoreHooks {
    // Makes the menu rows of an empty model selectable again; clear_model returns its result.
    std::function<int()> reset_main_menu;
    // Test seam: when it returns true for a record of that size, the allocation counts as failed.
    std::function<bool(std::size_t size)> refuse_allocation;
};

extern CoreHooks Hooks;

} // namespace zor
