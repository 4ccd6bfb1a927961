#include "core/files/reader_dialogs.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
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
constexpr int kNameLength = kNameSize - 1;

std::string formatted(const char* format, const char* text) {
    char buffer[kMessageBufferSize];
    std::snprintf(buffer, sizeof buffer, format, text ? text : "");
    return buffer;
}

std::string formatted_number(const char* format, long value) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

bool filled(const char* text) {
    return text && *text;
}

int rows_of(const std::string& text) {
    int rows = 0;
    for (char c : text)
        rows += c == '\n';
    return rows;
}

// A rule of `left` line characters, a text and `right` line characters, all in the title's
// attribute.
void titled_rule(kit::Menu& menu, int row, int left, const std::string& text, int right) {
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

float ask_corrected_value(const char* section, const char* record, const char* field_label,
                          float minimum, float maximum, float value, int* code) {
    int answer = kReaderContinue;
    if (!memory_ok()) {
        if (code) *code = 0;
        return minimum;
    }
    const int hooked = hooked_answer("ask_corrected_value", kReaderContinue);
    if (hooked >= 0) {
        // An answer from outside keeps the value shown.
        answer = hooked == kReaderStopReading ? kReaderStopReading : kReaderContinue;
    } else {
        std::string text = " \n";
        text += formatted(" When Reading INPUT Section %s \n Data Value was not understood \n\n",
                          section);
        text += formatted(" Specific Record: %s \n", record);
        if (field_label && std::strlen(field_label) > 1)
            text += formatted(" Specific Field:  %s \n", field_label);
        text += formatted_number(" Minimum Allowed Value is %ld \n", reader_truncate(minimum));
        if (maximum != -1.0f)
            text += formatted_number(" Maximum Allowed Value is %ld \n", reader_truncate(maximum));
        char read_text[400];
        std::snprintf(read_text, sizeof read_text, "\n Value read from MODEL FILE is %f \n",
                      static_cast<double>(value));
        text += read_text;
        kit::Menu menu;
        menu.print(0, 0, text);
        int row = rows_of(text);
        titled_rule(menu, row++, 5, " Enter new value for field ", 5);
        menu.add_field(row++, 1, float_field_class, kit::bind(value), 13);
        kit::button_row(
            menu, row, 1,
            {{"< Continue >", kReaderContinue}, {"< Stop Reading >", kReaderStopReading}}, 1);
        answer = run_dialog(std::move(menu), "INCORRECT DATA VALUE FOUND",
                            {kReaderContinue, kReaderStopReading}, kReaderContinue);
    }
    finish_action(answer);
    if (code) *code = answer;
    return value;
}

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
    name_clean(old_name);
    name_clean(new_name);
    return finish_action(answer);
}

int ask_missing_name_action(const char* section, const char* item, const char* associated_item,
                            const char* part_name, char* associated_name, char* name) {
    if (!memory_ok()) {
        Program.model_state = 999;
        return kReaderSkipData;
    }
    int answer = hooked_answer("ask_missing_name_action", kReaderSkipData);
    if (answer < 0) {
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
