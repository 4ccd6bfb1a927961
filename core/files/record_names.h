// The names that the model files can carry. A record name is written to the text layouts as a
// field of the tokenizer: between blanks, or between a pair of quote characters. "DONE" ends a
// section there, so no record may have it, and a name must leave some quote pair free to
// enclose it. Every place where a record name is entered checks it here.
#pragma once

namespace zor {

enum class NameProblem {
    None,
    Reserved,   // "DONE"
    Unquotable, // holds the closer of every quote pair
};

NameProblem record_name_problem(const char* name);

// The check of a name given to a new record of a kind ("LABOR", "EQUIPMENT", "PART",
// "OPERATION"): 1 it may be used; 0 after the message that refuses it.
int check_record_name(const char* kind, const char* name);

// The characters that enclose a name written where `delimiter` is the layout's own: the
// delimiter on both sides when the tokenizer reads the name back whole between it (a blank: an
// unquoted field), else the first quote pair whose closer the name does not hold. Both are 0
// when no pair fits.
struct NameEnclosure {
    char open;
    char close;
};
NameEnclosure name_enclosure(const char* name, char delimiter);

} // namespace zor
