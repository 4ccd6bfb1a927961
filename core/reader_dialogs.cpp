/*
 * Each function takes its answer from hooked_answer, replaces codes it does not accept, and
 * returns the result to the reader. They share one side effect: a stop answer sets
 * Program.model_state to 999.
 */
#include "core/reader_dialogs.h"

#include "core/model.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

float ask_corrected_value(const char* section, const char* record, const char* field_label,
                          float minimum, float maximum, float value, int* code) {
    (void)section, (void)record, (void)field_label, (void)minimum, (void)maximum;
    int answer = hooked_answer("ask_corrected_value", kReaderContinue);
    // Only two outcomes are possible here: every answer other than stop becomes continue, and the
    // value goes back unchanged in both cases.
    if (answer != kReaderStopReading) answer = kReaderContinue;
    if (answer == kReaderStopReading) Program.model_state = 999;
    if (code) *code = answer;
    return value;
}

int ask_duplicate_action(const char* section, const char* record_text, char* old_name,
                         char* new_name) {
    (void)section, (void)record_text;
    int answer = hooked_answer("ask_duplicate_action", kReaderSkipData);
    // Only negative answers become skip; every other code reaches the caller as it is.
    if (answer < 0) answer = kReaderSkipData;
    name_clean(old_name);
    name_clean(new_name);
    if (answer == kReaderStopReading) Program.model_state = 999;
    return answer;
}

int ask_missing_name_action(const char* section, const char* item, const char* associated_item,
                            const char* part_name, char* associated_name, char* name) {
    (void)section, (void)item, (void)associated_item, (void)part_name, (void)associated_name;
    int answer = hooked_answer("ask_missing_name_action", kReaderSkipData);
    // As for duplicates, a negative answer becomes skip, and name is cleaned whatever the answer.
    if (answer < 0) answer = kReaderSkipData;
    name_clean(name);
    if (answer == kReaderStopReading) Program.model_state = 999;
    return answer;
}

} // namespace zor
