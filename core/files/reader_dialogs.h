// The three dialogs of the text model reader: a value out of its limits, a duplicated name, and
// a name that names no record. Each first asks hooked_answer() with its own name, so that tests
// and the batch driver answer without a screen.
#pragma once

#include "shell/base/button_codes.h"

namespace zor {

// Button and action codes of the reader dialogs.
enum ReaderDialogCode : int {
    kReaderSkipData = 1,
    kReaderUseNewName = 2, // duplicate dialog; the missing-name dialog's Add New
    kReaderAddNew = 2,
    kReaderOverwrite = 3, // duplicate dialog; the missing-name dialog's Read New Name
    kReaderReadNewName = 3,
    kReaderStopReading = kButtonStopReading,
    kReaderContinue = kButtonClose, // the corrected-value dialog's Continue
};

// The corrected value of a field; `maximum` -1 means no maximum. The limits are not applied to
// the answer. When `code` is given it receives the button that closed the dialog (1030 Continue,
// 999 Stop Reading, 0 when the memory guard refused and the minimum was returned).
float ask_corrected_value(const char* section, const char* record, const char* field_label,
                          float minimum, float maximum, float value, int* code = nullptr);

// 1 Skip Data, 2 Use New Name, 3 Overwrite, 999 Stop Reading. Both buffers hold a name of at
// most 19 characters and are cleaned when the dialog closes.
int ask_duplicate_action(const char* section, const char* record_text, char* old_name,
                         char* new_name);

// 1 Skip Data, 2 Add New, 3 Read New Name, 999 Stop Reading. Texts that are empty are left out of
// the dialog; `name` (at most 19 characters) is edited and cleaned when the dialog closes.
int ask_missing_name_action(const char* section, const char* item, const char* associated_item,
                            const char* part_name, char* associated_name, char* name);

} // namespace zor
