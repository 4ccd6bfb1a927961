#include "core/files/record_names.h"

#include <cstdio>
#include <cstring>

#include "shell/base/messages.h"

namespace zor {

namespace {

// The tokenizer's quote pairs, in the order a writer tries them: the double quote of the
// layouts first, then those least likely to stand in a name.
constexpr char kOpeners[] = {'"', '{', '[', '(', '<', '\''};
constexpr char kClosers[] = {'"', '}', ']', ')', '>', '\''};

constexpr struct {
    const char* kind;
    const char* record;
} kRecordWords[] = {
    {"LABOR", "a labor group"},
    {"EQUIPMENT", "an equipment group"},
    {"PART", "a part"},
    {"OPERATION", "an operation"},
};

const char* record_word(const char* kind) {
    for (const auto& w : kRecordWords)
        if (std::strcmp(kind, w.kind) == 0) return w.record;
    return "a name";
}

bool holds(const char* name, char c) {
    return std::strchr(name, c) != nullptr;
}

// Whether the tokenizer reads the name back whole as an unquoted field: no separator in it, and
// neither a quote opener nor a comment mark at its start.
bool fits_unquoted(const char* name) {
    if (!name[0] || std::strpbrk(name, " \t,\n\r\f")) return false;
    if (name[0] == '*') return false;
    for (char opener : kOpeners)
        if (name[0] == opener) return false;
    return true;
}

} // namespace

NameProblem record_name_problem(const char* name) {
    if (!name) return NameProblem::None;
    if (std::strcmp(name, "DONE") == 0) return NameProblem::Reserved;
    if (name_enclosure(name, '"').open == 0) return NameProblem::Unquotable;
    return NameProblem::None;
}

int check_record_name(const char* kind, const char* name) {
    char text[400];
    switch (record_name_problem(name)) {
    case NameProblem::None:
        return 1;
    case NameProblem::Reserved:
        std::snprintf(text, sizeof text, "%s %s is a RESERVED NAME \n and cannot be added as %s",
                      kind, name, record_word(kind));
        break;
    case NameProblem::Unquotable:
        std::snprintf(text, sizeof text,
                      "%s %s cannot be added as %s: \n a name may not hold all of the characters "
                      "\n \" } ] ) > and ' ",
                      kind, name, record_word(kind));
        break;
    }
    show_message(text);
    return 0;
}

NameEnclosure name_enclosure(const char* name, char delimiter) {
    if (!name) name = "";
    if (delimiter == ' ' ? fits_unquoted(name) : !holds(name, delimiter))
        return {delimiter, delimiter};
    for (std::size_t i = 0; i < sizeof kOpeners; ++i)
        if (!holds(name, kClosers[i])) return {kOpeners[i], kClosers[i]};
    return {0, 0};
}

} // namespace zor
