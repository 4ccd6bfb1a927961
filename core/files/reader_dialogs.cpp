/*
 * Builds and runs the reader's questions as text windows and turns the button pressed into an
 * action code. A form is put together as one text, whose line count gives the row of the first
 * button or field, and run_dialog() then shows it until a known code comes back. Each question
 * first tests memory_ok(), then asks hooked_answer(), and opens a window just when the hook gives
 * a negative answer. Edits go straight into the caller's buffers or the bound float. A Stop
 * Reading answer is also recorded as 999 in Program.model_state, through finish_action().
 */
#include "core/files/reader_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

#include "core/files/tokenizer.h"
#include "core/model/model.h"
#include "platform/kit/kit.h"
#include "platform/kit/layout.h"
#include "shell/base/field_classes.h"
#include "shell/base/looks.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

constexpr std::uint8_t kTitleAttr = 116; // title, frame and the rules
// The fields take one character less than the buffers hold, which leaves room for the terminating
// zero.
constexpr int kNameLength = kNameSize - 1;

// `format` must hold exactly one %s and no other conversion, since one argument is passed. A null
// text prints as nothing, and a result longer than the message buffer is cut.
std::string formatted(const char* format, const char* text) {
    char buffer[kMessageBufferSize];
    std::snprintf(buffer, sizeof buffer, format, text ? text : "");
    return buffer;
}

bool filled(const char* text) {
    return text && *text;
}

// Counts line ends, not lines, so the result is the next free row just when the text ends with a
// newline. Two lines that both end in one give 2, and row 2 is free; without the last newline the
// result is 1, the row where the second line stands.
int rows_of(const std::string& text) {
    int rows = 0;
    for (char c : text)
        rows += c == '\n';
    return rows;
}

// A rule of `left` line characters, a text and `right` line characters, all in the title's
// attribute.
void titled_rule(kit::Menu& menu, int row, int left, const std::string& text, int right) {
    // The right part starts where the text ends: after 5 line characters and the 27 of " Enter new
    // value for field " it begins at column 32.
    menu.rule(row, 0, left, kTitleAttr);
    menu.print(row, left, text, kTitleAttr);
    menu.rule(row, left + static_cast<int>(text.size()), right, kTitleAttr);
}

// Runs a reader dialog until one of its codes comes back. Without a display nothing can be
// answered; the dialog then gives `fallback`.
int run_dialog(kit::Menu menu, const char* title, std::initializer_list<int> codes, int fallback) {
    kit::Window window(std::move(menu));
    window.set_look(screen_looks().warning);
    window.frame.style = kit::Border::single;
    window.frame.title = title;
    window.centre();
    window.reload();
    int result = fallback;
    // A code outside the list runs the same window again, so the callers see one of their own
    // codes or the fallback.
    while (kit::display_is_open()) {
        const int code = window.run();
        bool known = false;
        for (int c : codes)
            known = known || c == code;
        if (known) {
            result = code;
            break;
        }
    }
    window.close();
    kit::refresh();
    return result;
}

int finish_action(int action) {
    if (action == kReaderStopReading) Program.model_state = 999;
    return action;
}

} // namespace

std::string limit_text(float value) {
    char text[40];
    // Nine significant digits bring back any finite float, so a match comes there at the latest.
    // 0.1f matches at six digits and shows as "0.1"; the float nearest to 1/3 needs eight,
    // "0.33333334".
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

namespace {

// An end of a range as a value of the field itself: the shortest text that reads back as the
// end, or, for a closed end, as a value next to it that the range accepts (so that the value
// shown is one the user may type).
std::string end_text(const AcceptedRange& r, float end, bool open, float inward) {
    // Undoes the scaling of accepts(), which tests value x scale / divisor. A low end of 10 with a
    // variability of 30 and a divisor of 1 becomes a factor of about 0.33333334.
    const float v = end * r.divisor / r.scale;
    // An open end is not accepted itself. The word "above" or "below" in front of it says so, and
    // no neighbour is looked for.
    if (open) return limit_text(v);
    // The division may round to a value just outside the range. Up to eight steps to the next
    // float on the inner side look for one that accepts() takes; it is shown when no rounded text
    // passes.
    float exact = v;
    for (int i = 0; i < 8 && !r.accepts(exact); ++i)
        exact = std::nextafter(exact, inward);
    char text[40];
    // The texts are tested as if the user had typed them. For 10 / 30 the six-digit "0.333333"
    // scales to 9.99999 and is refused, while "0.33333334" scales to 10 and is returned.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
        if (r.accepts(std::strtof(text, nullptr))) return text;
    }
    return limit_text(exact);
}

} // namespace

// The search for an accepted neighbour goes upwards for the low end and downwards for the high
// end, which is into the range both times.
std::string AcceptedRange::low_text() const {
    return end_text(*this, low, low_open, std::numeric_limits<float>::max());
}

std::string AcceptedRange::high_text() const {
    return end_text(*this, high, high_open, -std::numeric_limits<float>::max());
}

std::string AcceptedRange::text() const {
    const std::string lo = has_low ? low_text() : "";
    const std::string hi = has_high ? high_text() : "";
    std::string t = whole ? "a whole number " : "";
    if (has_low && has_high) {
        t += (low_open ? "above " : "from ") + lo;
        // The joining words depend on both ends: a closed high end reads " to " after a closed low
        // end and " and at most " after an open one. An open high end reads " and below " after
        // either.
        t += (high_open ? " and below " : low_open ? " and at most " : " to ") + hi;
    } else if (has_low) {
        t += low_open ? "above " + lo : lo + " or more";
    } else if (has_high) {
        t += (high_open ? "below " : "at most ") + hi;
    } else {
        t += "any number";
    }
    if (or_minus_one) t += ", or -1";
    return t;
}

namespace {

// The dialog's window, with the note of a refused answer once there was one.
kit::Menu corrected_value_form(const char* section, const char* record, const char* field_label,
                               float minimum, float maximum, const AcceptedRange& range,
                               float value_read, float& answer, bool refused) {
    // Each piece added to the text ends with a newline. rows_of() relies on that when the rule and
    // the field are placed below.
    std::string text = " \n";
    text +=
        formatted(" When Reading INPUT Section %s \n Data Value was not understood \n\n", section);
    text += formatted(" Specific Record: %s \n", record);
    // A label of one character counts as no label, as a null one does, and its line is left out.
    if (field_label && std::strlen(field_label) > 1)
        text += formatted(" Specific Field:  %s \n", field_label);
    // The limits in full (cut to whole numbers they would not be the ones applied); a closed end
    // of the rule is shown as the rule has it.
    const bool low_shown = range.has_low && !range.low_open;
    const bool high_shown = range.has_high && !range.high_open;
    // An end that is open or missing in the range is printed from the caller's `minimum` or
    // `maximum`, not from the range.
    text += formatted(" Minimum Allowed Value is %s \n",
                      (low_shown ? range.low_text() : limit_text(minimum)).c_str());
    if (maximum != -1.0f)
        text += formatted(" Maximum Allowed Value is %s \n",
                          (high_shown ? range.high_text() : limit_text(maximum)).c_str());
    char read_text[400];
    std::snprintf(read_text, sizeof read_text, "\n Value read from MODEL FILE is %f \n",
                  static_cast<double>(value_read));
    text += read_text;
    if (refused)
        text += formatted("\n That value is not accepted: enter %s \n", range.text().c_str());
    kit::Menu menu;
    menu.print(0, 0, text);
    int row = rows_of(text);
    titled_rule(menu, row++, 5, " Enter new value for field ", 5);
    // The field is bound to the caller's variable, so it opens with the value read and, after a
    // refusal, with the refused answer.
    menu.add_field(row++, 1, float_field_class, kit::bind(answer), 13);
    kit::button_row(
        menu, row, 1,
        {{"< Continue >", kReaderContinue}, {"< Stop Reading >", kReaderStopReading}}, 1);
    return menu;
}

} // namespace

// Three ways lead to a button: no memory gives Stop Reading at once, a hook answers a single time,
// and the window repeats until the answer is accepted or the reading stops. The returned number
// does not tell a stop from a corrected value, so a caller that must know passes `code`.
float ask_corrected_value(const char* section, const char* record, const char* field_label,
                          float minimum, float maximum, const AcceptedRange& range, float value,
                          int* code) {
    float answer = value;
    int button = kReaderStopReading;
    if (!memory_ok()) {
        // Nothing can be asked: the reading stops rather than take a refused value.
    } else if (const int hooked = hooked_answer("ask_corrected_value", kReaderContinue);
               hooked >= 0) {
        button = hooked == kReaderStopReading ? kReaderStopReading : kReaderContinue;
        // Without a number hook `answer` stays the value read, and a range that refuses it turns
        // Continue into Stop Reading below.
        if (button == kReaderContinue && message_hooks.number)
            answer = message_hooks.number("ask_corrected_value", value, minimum, maximum);
        // An answer from outside cannot be asked again.
        if (button == kReaderContinue && !range.accepts(answer)) button = kReaderStopReading;
    } else {
        bool refused = false;
        for (;;) {
            // The form is built anew for each round, because its text gains the line about the
            // refused answer.
            button = run_dialog(corrected_value_form(section, record, field_label, minimum, maximum,
                                                     range, value, answer, refused),
                                "INCORRECT DATA VALUE FOUND", {kReaderContinue, kReaderStopReading},
                                kReaderStopReading);
            if (button != kReaderContinue || range.accepts(answer)) break;
            refused = true;
        }
    }
    finish_action(button);
    if (code) *code = button;
    return button == kReaderContinue ? answer : value;
}

// Both buffers need kNameSize characters, as the fields write into them directly. Edits stay there
// whatever button is pressed, so a caller must look at the action before it uses the names.
int ask_duplicate_action(const char* section, const char* record_text, char* old_name,
                         char* new_name) {
    if (!memory_ok()) {
        Program.model_state = 999;
        return kReaderSkipData;
    }
    int answer = hooked_answer("ask_duplicate_action", kReaderSkipData);
    if (answer < 0) {
        std::string text = "\n";
        text += formatted(" When Reading INPUT Section %s \n", section);
        text += formatted(" %s Found a Duplicated Name.\n", record_text);
        text += "\n\n CHOOSE 1 ACTION:  \n";
        kit::Menu menu;
        menu.print(0, 0, text);
        int row = rows_of(text);
        kit::button_row(menu, row++, 1,
                        {{"<Skip Data>", kReaderSkipData},
                         {"<Use New Name>", kReaderUseNewName},
                         {"<Overwrite>", kReaderOverwrite},
                         {"<Stop Reading> ", kReaderStopReading}},
                        1);
        menu.print(row, 0, " OLD NAME: ");
        // Column 11 is the length of " OLD NAME: ", so the field begins right after the label, and
        // the NEW NAME row lines up with it.
        menu.add_field(row++, 11, text_field_class, kit::bind_text(old_name, kNameSize),
                       kNameLength);
        menu.print(row, 0, " NEW NAME: ");
        menu.add_field(row++, 11, text_field_class, kit::bind_text(new_name, kNameSize),
                       kNameLength);
        menu.rule(row++, 0, 23, kTitleAttr);
        menu.print(row, 0, "");
        answer =
            run_dialog(std::move(menu), "A DUPLICATE ITEM HAS BEEN FOUND",
                       {kReaderSkipData, kReaderUseNewName, kReaderOverwrite, kReaderStopReading},
                       kReaderSkipData);
    }
    // This runs after a hook's answer as well as after the window, so the callers get names in the
    // same form from both.
    name_clean(old_name);
    name_clean(new_name);
    return finish_action(answer);
}

// `name` comes in as the name that was not found and goes out as the user edited it, so it needs
// kNameSize characters of room.
int ask_missing_name_action(const char* section, const char* item, const char* associated_item,
                            const char* part_name, char* associated_name, char* name) {
    if (!memory_ok()) {
        Program.model_state = 999;
        return kReaderSkipData;
    }
    int answer = hooked_answer("ask_missing_name_action", kReaderSkipData);
    if (answer < 0) {
        // A copy for the display row. The field further down edits `name` itself, and the row that
        // shows the name read must not be bound to the buffer being changed.
        char name_read[kNameSize];
        std::snprintf(name_read, sizeof name_read, "%s", name);
        std::string text = "\n";
        if (filled(section)) text += formatted(" When Reading INPUT Section %s \n", section);
        if (filled(part_name)) text += formatted("for PART %s\n", part_name);
        text += formatted(" Associated %s Name not Found in Data List\n", associated_item);
        text += "\n";
        if (filled(item)) text += formatted(" ITEM : %s NAME\n", item);
        if (filled(associated_item)) text += formatted(" ITEM : %s NAME\n", associated_item);
        text += "\n";
        kit::Menu menu;
        menu.print(0, 0, text);
        int row = rows_of(text);
        if (filled(associated_name)) {
            // The label's length varies with `item`, so the display's column is taken from it and
            // not fixed.
            std::string label = formatted(" ASSOC. %s NAME :   ", item);
            menu.print(row, 0, label);
            menu.add_display(row++, static_cast<int>(label.size()),
                             kit::bind_text(associated_name, kNameSize), kNameLength);
        }
        if (filled(name_read)) {
            std::string label = formatted(" %s NAME READ FROM MODEL FILE:   ", associated_item);
            menu.print(row, 0, label);
            menu.add_display(row++, static_cast<int>(label.size()),
                             kit::bind_text(name_read, kNameSize), kNameLength);
        }
        menu.print(row++, 0, "");
        menu.print(row++, 0, " CHOOSE 1 ACTION FROM BELOW");
        kit::button_row(menu, row++, 1,
                        {{"<Skip Data>", kReaderSkipData},
                         {"<Add New>", kReaderAddNew},
                         {"<Read New Name>", kReaderReadNewName},
                         {"<Stop Reading> ", kReaderStopReading}},
                        1);
        menu.print(row++, 0, "");
        titled_rule(menu, row++, 3, formatted("ENTER NEW %s NAME BELOW", associated_item), 3);
        menu.print(row, 0, " NEW NAME: ");
        menu.add_field(row++, 11, text_field_class, kit::bind_text(name, kNameSize), kNameLength);
        menu.rule(row, 0, 23, kTitleAttr);
        answer =
            run_dialog(std::move(menu), "ASSOCIATED DATA ITEM NOT FOUND",
                       {kReaderSkipData, kReaderAddNew, kReaderReadNewName, kReaderStopReading},
                       kReaderSkipData);
    }
    name_clean(name);
    return finish_action(answer);
}

} // namespace zor
