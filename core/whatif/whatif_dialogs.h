// The windows of the what-if commands that whatif_commands.h does not declare: the change view
// and the screen refresh after the background window was repainted.
#pragma once

#include "core/whatif/whatif_case.h"

namespace zor {

// The change view of a current case with at least one change; the comment edited in it becomes
// the case's comment. WhatIf.comment_buffer holds the case's comment before.
void run_whatif_change_view(WhatIfCase& c);

// Brings the screen up to date.
void refresh_whatif_screen();

} // namespace zor
