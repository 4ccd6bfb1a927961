// The three dialogs of the text model reader: a value out of its limits, a duplicated name, and
// a name that names no record. Each first asks hooked_answer() with its own name, so that tests
// and the batch driver answer without a screen.
#pragma once

#include "core/files/tokenizer.h"
#include "shell/base/button_codes.h"

#include <cmath>
#include <string>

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

// The values a reader accepts for a field: a range whose ends may be open (the value must lie
// strictly beyond them) or closed, either end may be missing, -1 may be allowed besides, and the
// value may be scaled first (a variability factor is tested as factor x variability / divisor).
// A count is truncated to a whole number before the test.
struct AcceptedRange {
    bool has_low = false;
    float low = 0.0f;
    bool low_open = false;
    bool has_high = false;
    float high = 0.0f;
    bool high_open = false;
    bool or_minus_one = false;
    float scale = 1.0f;
    float divisor = 1.0f;
    bool whole = false;

    // Inline: the reader tests every number it reads.
    bool accepts(float value) const {
        if (whole) value = static_cast<float>(reader_truncate(value));
        if (or_minus_one && value == -1.0f) return true;
        const float v = value * scale / divisor;
        if (has_low && !(low_open ? v > low : v >= low)) return false;
        if (has_high && !(high_open ? v < high : v <= high)) return false;
        // A number beyond the float range reads as infinite, and not a number compares false:
        // no field takes either.
        return std::isfinite(v);
    }
    // The range in full, for the user: "from 10 to 95", "above -100 and at most 10000",
    // "a whole number above 0, or -1", "1 or more"; the ends of a scaled range are given as
    // values of the field itself.
    std::string text() const;
    // An end as the text says it.
    std::string low_text() const;
    std::string high_text() const;
};

// The corrected value of a field; `maximum` -1 means no maximum. The dialog shows the limits in
// full and takes only an answer that `range`, the reader's own rule, accepts: while it refuses
// one, the dialog says the accepted range and asks again. When `code` is given it receives the
// button that closed the dialog (1030 Continue, 999 Stop Reading). A dialog the memory guard
// refuses, and an answer from outside that keeps a refused value, count as Stop Reading (the
// value read is returned).
float ask_corrected_value(const char* section, const char* record, const char* field_label,
                          float minimum, float maximum, const AcceptedRange& range, float value,
                          int* code = nullptr);

// A limit as the dialogs show it: the shortest text that reads back as the same float.
std::string limit_text(float value);

// 1 Skip Data, 2 Use New Name, 3 Overwrite, 999 Stop Reading. Both buffers hold a name of at
// most 19 characters and are cleaned when the dialog closes.
int ask_duplicate_action(const char* section, const char* record_text, char* old_name,
                         char* new_name);

// 1 Skip Data, 2 Add New, 3 Read New Name, 999 Stop Reading. Texts that are empty are left out of
// the dialog; `name` (at most 19 characters) is edited and cleaned when the dialog closes.
int ask_missing_name_action(const char* section, const char* item, const char* associated_item,
                            const char* part_name, char* associated_name, char* name);

} // namespace zor
