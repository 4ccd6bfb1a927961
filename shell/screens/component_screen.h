// The component screen: the first-level bill of materials of one assembly part.
#pragma once

#include "core/model/model.h"

namespace zor {

// Builds and runs the screen; Screens.component_screen_closed tells whether it ended without a
// cancel.
void ibom_screen(Part* assembly);

} // namespace zor
