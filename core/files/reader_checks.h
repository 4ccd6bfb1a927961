// What the two text model readers (the own layout and Korvanis II) share: the line helpers, the
// range checks with their correction dialog, the input stream's owner, and the handling of names
// that are taken or that name no record.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

#include "core/files/reader_dialogs.h"
#include "core/files/record_names.h"
#include "core/model/model.h"

namespace zor::reading {

constexpr int kTextSize = 400;

// Formats a message into the shared message buffer and shows it.
void show_formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The short-line question of a section: 1 go on with the defaults, 0 stop.
int ask_short_line(const char* title, const char* second_message, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

bool is_done(const char* text);

// Copies a text, cut to fit a field of `size` bytes.
void copy_text(char* out, const char* text, std::size_t size);
// Copies a name, cut to the 19 characters a record's name holds.
void copy_name(char* out, const char* text);

// Reading status of the current line.
bool file_ended();
bool line_short();

// ---- Range checks. Every test is written so that a value that is no number is refused.

enum class Accept {
    AtLeastMinimum,      // minimum or more
    AboveZero,           // above 0
    AboveZeroOrMinusOne, // above 0, or exactly -1
    MinimumToMaximum,    // from minimum to maximum
    AboveMinimumToMaximum,
    ScaledVariability, // factor x the model's variability from 10 to 1000
    // The same with the Korvanis II layout's margin: factor x variability / 100 from 0.099 to
    // 10.01.
    ScaledVariabilityWithMargin,
};

struct ValueRule {
    const char* label;
    Accept accept;
    float minimum;
    float maximum; // -1: none
};

// The values a rule accepts; the reader's checks and its correction dialog both test with it.
// `whole`: the value is a count, truncated before the test. Inline, as the checks below: the
// reader checks every number it reads.
inline AcceptedRange accepted_range(const ValueRule& rule, float variability = 0.0f,
                                    bool whole = false) {
    AcceptedRange r;
    r.whole = whole;
    switch (rule.accept) {
    case Accept::AtLeastMinimum:
        r.has_low = true;
        r.low = rule.minimum;
        break;
    case Accept::AboveZeroOrMinusOne:
        r.or_minus_one = true;
        [[fallthrough]];
    case Accept::AboveZero:
        r.has_low = true;
        r.low_open = true;
        break;
    case Accept::AboveMinimumToMaximum:
        r.low_open = true;
        [[fallthrough]];
    case Accept::MinimumToMaximum:
        r.has_low = r.has_high = true;
        r.low = rule.minimum;
        r.high = rule.maximum;
        break;
    case Accept::ScaledVariability:
        r.has_low = r.has_high = true;
        r.low = 10.0f;
        r.high = 1000.0f;
        r.scale = variability;
        break;
    case Accept::ScaledVariabilityWithMargin:
        r.has_low = r.has_high = true;
        r.low = 0.099f;
        r.high = 10.01f;
        r.scale = variability;
        r.divisor = 100.0f;
        break;
    }
    return r;
}

// The corrected-value dialog for a value the rule refused: `answer` receives the value the user
// gave, which the rule accepts; false when the reading stops.
bool ask_correction(float& answer, const char* section, const char* record, const ValueRule& rule,
                    float value, bool whole = false, float variability = 0.0f);

// Whether the rule takes the value; `variability` is the model's, for the scaled rules.
inline bool value_accepted(const ValueRule& rule, float value, float variability = 0.0f) {
    return accepted_range(rule, variability, false).accepts(value);
}

// Stores the value read, asking for a corrected one when the rule refuses it; false when the
// user stopped the reading. `variability` is the model's, for the scaled rules.
inline bool take_value(float& field, float value, const ValueRule& rule, const char* section,
                       const char* record, float variability = 0.0f) {
    field = value;
    if (value_accepted(rule, value, variability)) return true;
    return ask_correction(field, section, record, rule, value, false, variability);
}

// The same for a count, which is stored truncated to an integer and must be above 0 or -1.
bool take_count(int& field, float value, const ValueRule& rule, const char* section,
                const char* record);

// ---- The input stream

// Owns Files.input_file while a reader runs.
class InputFile {
  public:
    explicit InputFile(std::FILE* stream);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

  private:
    std::unique_ptr<char[]> buffer_;
};

// ---- Names that are taken or missing

// The kind word of a record, for the check of the names given to new records.
inline const char* record_kind(const LaborGroup*) {
    return "LABOR";
}
inline const char* record_kind(const EquipmentGroup*) {
    return "EQUIPMENT";
}
inline const char* record_kind(const Part*) {
    return "PART";
}
inline const char* record_kind(const OpAssignment*) {
    return "OPERATION";
}

// A record line that no record may come from: "DONE" followed by fields (a "DONE" alone on its
// line ends the section), or a name that no quote pair can enclose. The message (`title`, then
// the section and the line's names) says that the line is passed over. True when refused.
bool refuse_record_line(const char* title, const char* section, const char* name,
                        const char* second);

enum class Outcome { Found, Skip, Stop, AddFailed };

// The dialogs a reader asks about names; a reader may put its own handling around them.
struct NameDialogs {
    int (*duplicate)(const char* section, const char* record_text, char* old_name,
                     char* new_name) = ask_duplicate_action;
    int (*missing)(const char* section, const char* item, const char* associated_item,
                   const char* part_name, char* associated_name,
                   char* name) = ask_missing_name_action;
};

// The name Use New Name goes on with: the NEW NAME field when the user filled it, else the OLD
// NAME field as edited.
const char* chosen_name(const char* old_name, const char* new_name);

// The record a line of a group or part section goes to: a new record under a free name, or the
// existing one the user chose to overwrite. The list heads are never overwritten.
template <class Record, class Find, class Add>
Outcome place_named_record(const char* section, char* name, Record* head, Find find, Add add,
                           Record*& out, const NameDialogs& dialogs = {}) {
    for (;;) {
        Record* existing = find(name);
        if (!existing) {
            out = add(name);
            return out ? Outcome::Found : Outcome::AddFailed;
        }
        char record[kNameSize];
        char old_name[kNameSize];
        char new_name[kNameSize] = {};
        copy_name(record, name);
        copy_name(old_name, name);
        const int action = dialogs.duplicate(section, record, old_name, new_name);
        if (action == kReaderUseNewName) {
            const char* chosen = chosen_name(old_name, new_name);
            // A refused name leaves the one that is taken: the dialog comes back.
            if (check_record_name(record_kind(head), chosen)) copy_name(name, chosen);
            continue;
        }
        if (action == kReaderOverwrite && existing != head) {
            out = existing;
            return Outcome::Found;
        }
        return action == kReaderStopReading ? Outcome::Stop : Outcome::Skip;
    }
}

// Resolves a name that may name no record: Add New adds it (or takes the record that has the
// name by now), Read New Name looks the edited name up again. `name` receives the name used.
template <class Record, class Find, class Add>
Outcome resolve_missing(const char* section, const char* item, const char* associated_item,
                        const char* part_name, const char* associated_name, char* name, Find find,
                        Add add, Record*& out, const NameDialogs& dialogs = {}) {
    out = find(name);
    if (out) return Outcome::Found;
    char associated[kNameSize];
    char edited[kNameSize];
    copy_name(associated, associated_name);
    copy_name(edited, name);
    for (;;) {
        const int action =
            dialogs.missing(section, item, associated_item, part_name, associated, edited);
        if (action == kReaderAddNew || action == kReaderReadNewName) {
            out = find(edited);
            if (!out && action == kReaderAddNew && edited[0]) {
                if (!check_record_name(record_kind(out), edited)) continue;
                out = add(edited);
                if (!out) return Outcome::AddFailed;
            }
            if (out) {
                copy_name(name, edited);
                return Outcome::Found;
            }
            continue;
        }
        return action == kReaderStopReading ? Outcome::Stop : Outcome::Skip;
    }
}

// The duplicate dialog about a line named by two names (an operation and its equipment, the two
// operations of a step), shown in its OLD and NEW NAME fields; Use New Name puts the edited names
// back into `first` and `second`. The action chosen.
int ask_duplicate_pair(const NameDialogs& dialogs, const char* section, const char* record_text,
                       char* first, char* second);

// The dialog texts of a routing line: where the operations are looked up and how a step that
// is there already is named.
struct RoutingTexts {
    const char* section;          // of the missing-name dialog
    const char* from_item;        // its associated item for the FROM operation
    const char* to_item;          // and for the TO operation
    const char* duplicate_format; // the duplicate dialog's record: part, from and to names
};

// The step a routing line goes to: a new one between the part's operations, or the existing
// one the user chose to overwrite; nullptr when the line is skipped. False when the reading
// stops.
bool place_routing_step(Part* part, char* from, char* to, const RoutingTexts& texts,
                        const NameDialogs& dialogs, RoutingStep*& step);

} // namespace zor::reading
