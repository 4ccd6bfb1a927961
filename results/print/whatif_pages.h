// The printed change list of a what-if case.
#pragma once

namespace zor {

// The page of the current case's changes, named `case_name`; a message and no page when the
// case has no change recorded.
void print_whatif_changes_report(const char* case_name);

} // namespace zor
