#include "core/files/reader_checks.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/name_index.h"
#include "shell/base/messages.h"

namespace zor::reading {

namespace {

constexpr std::size_t kInputBufferSize = 1 << 16;

bool is_scaled(Accept accept) {
    return accept == Accept::ScaledVariability || accept == Accept::ScaledVariabilityWithMargin;
}

} // namespace

void show_formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(message_buffer, kMessageBufferSize, format, args);
    va_end(args);
    show_message(message_buffer);
}

int ask_short_line(const char* title, const char* second_message, const char* format, ...) {
    char text[kTextSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return ask_yes_no(title, text, second_message);
}

bool is_done(const char* text) {
    return text[0] == 'D' && std::strcmp(text, "DONE") == 0; // asked of every record's name
}

void copy_text(char* out, const char* text, std::size_t size) {
    const std::size_t n = strnlen(text, size - 1);
    std::memmove(out, text, n);
    out[n] = '\0';
}

void copy_name(char* out, const char* text) {
    copy_text(out, text, kNameSize);
}

bool file_ended() {
    return Files.reader_status == kReadEnd;
}
bool line_short() {
    return Files.reader_status == kReadShort;
}

bool ask_correction(float& answer, const char* section, const char* record, const ValueRule& rule,
                    float value, bool whole, float variability) {
    float minimum = rule.minimum;
    float maximum = rule.maximum;
    if (is_scaled(rule.accept)) {
        minimum = 0.1f / (variability / 100.0f);
        maximum = 10.0f / (variability / 100.0f);
    }
    int code = 0;
    answer = ask_corrected_value(section, record, rule.label, minimum, maximum,
                                 accepted_range(rule, variability, whole), value, &code);
    return code != kReaderStopReading;
}

bool take_count(int& field, float value, const ValueRule& rule, const char* section,
                const char* record) {
    field = reader_truncate(value);
    if (accepted_range(rule, 0.0f, true).accepts(value)) return true;
    float answer = 0.0f;
    const bool go_on = ask_correction(answer, section, record, rule, value, true);
    field = reader_truncate(answer);
    return go_on;
}

InputFile::InputFile(std::FILE* stream) : buffer_(new char[kInputBufferSize]) {
    std::setvbuf(stream, buffer_.get(), _IOFBF, kInputBufferSize);
    Files.input_file = stream;
}

InputFile::~InputFile() {
    if (Files.input_file) std::fclose(Files.input_file);
    Files.input_file = nullptr;
}

bool refuse_record_line(const char* title, const char* section, const char* name,
                        const char* second) {
    const bool named_done = is_done(name) && !Files.first_field_alone;
    // A name without a double quote is always enclosed by the double quotes: asked of every
    // record line, this settles almost all of them with one search.
    if (!named_done &&
        (!std::strchr(name, '"') || record_name_problem(name) != NameProblem::Unquotable))
        return false;
    show_formatted("%s \n %s Input Line contents : %s %s \n %s \n Line is ignored, reading is "
                   "continuing.",
                   title, section, name, second,
                   named_done ? "DONE is a RESERVED NAME and cannot name a record"
                              : "No quote pair can enclose this name in a model file");
    return true;
}

const char* chosen_name(const char* old_name, const char* new_name) {
    return new_name[0] ? new_name : old_name;
}

int ask_duplicate_pair(const NameDialogs& dialogs, const char* section, const char* record_text,
                       char* first, char* second) {
    char old_name[kNameSize];
    char new_name[kNameSize];
    copy_name(old_name, first);
    copy_name(new_name, second);
    const int action = dialogs.duplicate(section, record_text, old_name, new_name);
    if (action == kReaderUseNewName) {
        copy_name(first, old_name);
        copy_name(second, new_name);
    }
    return action;
}

bool place_routing_step(Part* part, char* from, char* to, const RoutingTexts& texts,
                        const NameDialogs& dialogs, RoutingStep*& step) {
    step = nullptr;
    // Every name handed to the look-ups is a field of kNameSize bytes (the line's two names,
    // the dialogs' edited name): its key is taken in words.
    const KeyedName blank = keyed_text(" ");
    auto find_row = [part](const char* name) { return find_operation_row(field_name(name), part); };
    auto add_row = [part, &blank](const char* name) {
        return add_operation_row(field_name(name), blank, part, kMarkBase, "");
    };
    for (;;) {
        OpAssignment* from_row = nullptr;
        Outcome outcome = resolve_missing(texts.section, "OPERATION", texts.from_item, part->name,
                                          "", from, find_row, add_row, from_row, dialogs);
        if (outcome == Outcome::Skip) return true;
        if (outcome != Outcome::Found) return false;
        OpAssignment* to_row = nullptr;
        outcome = resolve_missing(texts.section, "OPERATION", texts.to_item, part->name, "", to,
                                  find_row, add_row, to_row, dialogs);
        if (outcome == Outcome::Skip) return true;
        if (outcome != Outcome::Found) return false;
        RoutingStep* existing = find_routing_step(field_name(from), field_name(to), part);
        if (!existing) {
            // The rows just found are the ones the step joins: a row added for the TO name is
            // no row of the FROM name's.
            step = add_routing_step_between(from_row, to_row, from, part, kMarkBase, "");
            return step != nullptr;
        }
        char text[kTextSize];
        std::snprintf(text, sizeof text, texts.duplicate_format, part->name, from, to);
        const int action = ask_duplicate_pair(dialogs, "PART ROUTING", text, from, to);
        // Use New Name: a further step between the operations the two fields now name; the
        // look-ups run again, so no step is added for a missing operation or twice between the
        // same two.
        if (action == kReaderUseNewName) continue;
        if (action == kReaderOverwrite) step = existing;
        return action != kReaderStopReading;
    }
}

} // namespace zor::reading
