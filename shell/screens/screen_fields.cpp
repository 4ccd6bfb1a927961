#include "shell/screens/screen_fields.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/model/model.h"
#include "platform/kit/kit.h"
#include "shell/base/field_classes.h"
#include "shell/base/message_text.h"
#include "shell/base/messages.h"
#include "shell/screens/screen_state.h"

namespace zor {

namespace {

// The kit's number fields keep an untouched cell's value bit for bit (its formatted text is never
// read back); what the user typed must be wholly a number, and overtime may not be exactly -100.
int checked_cell_exit(kit::Window& w, kit::Field& f, bool refuse_minus_100) {
    if (w.escaped()) return 1;
    if (f.edited) {
        double value = 0;
        if (!parse_cell_number(f.text, value) || (refuse_minus_100 && value == -100.0)) {
            kit::post_key(kit::kEventExitRefused);
            return 0;
        }
    }
    return kit::number_exit(w, f);
}

int number_cell_exit(kit::Window& w, kit::Field& f) {
    return checked_cell_exit(w, f, false);
}

int overtime_cell_exit(kit::Window& w, kit::Field& f) {
    return checked_cell_exit(w, f, true);
}

void number_cell_store(kit::Window& w, kit::Field& f) {
    kit::number_store(w, f);
}

std::string cleaned(std::string_view text) {
    char buf[kNameSize] = {};
    text = text.substr(0, kNameSize - 1);
    text.copy(buf, text.size());
    name_clean(buf);
    return buf;
}

} // namespace

bool parse_cell_number(std::string_view text, double& value) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c == kit::desktop.decimal_point ? '.' : c;
    if (s.empty()) {
        value = 0;
        return true;
    }
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    return end && end != s.c_str() && *end == '\0';
}

const kit::FieldClass long_cell_class{
    nullptr, number_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 4, false,
    false};
const kit::FieldClass float_cell_class{
    nullptr, number_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 4, false,
    false};
const kit::FieldClass overtime_cell_class{
    nullptr, overtime_cell_exit, numeric_field_keys, kit::number_load, number_cell_store, 4, false,
    false};
const kit::FieldClass resource_name_field_class{nullptr,
                                                list_field_exit,
                                                string_field_keys,
                                                kit::text_load,
                                                kit::text_store,
                                                kit::kTextVariable,
                                                false,
                                                false};

void raise_pick_list_request(kit::Window& window, std::string_view kind, std::string_view name) {
    Screens.choose_list_request = 1;
    format_text(Screens.choose_list_kind, kNameSize, "%.*s", static_cast<int>(kind.size()),
                kind.data());
    format_text(Screens.choose_list_name, kNameSize, "%.*s", static_cast<int>(name.size()),
                name.data());
    kit::post_key(kit::kChooseListKey);
    window.set_exit(kit::kEventLeave);
}

int validate_resource_name(kit::Window& window, std::string_view field_name,
                           std::string_view text) {
    Screens.choose_list_request = 0;
    const bool labor = field_name == "listlabor";
    if (!labor && field_name != "listequip") return 1;
    std::string name = cleaned(text);
    if (name.empty()) return 1; // the list head: no group
    if (labor ? find_labor_group(name.c_str()) != nullptr
              : find_equipment_group(name.c_str()) != nullptr)
        return 1;
    format_message(labor ? "No labor group named %s is currently defined"
                         : "No equipment named %s is currently defined",
                   name.c_str());
    open_notice_window(message_buffer);
    kit::delay(100);
    close_notice_window();
    raise_pick_list_request(window, field_name, name);
    return 0;
}

int list_field_exit(kit::Window& window, kit::Field& field) {
    std::string name = cleaned(field.text);
    if (!window.escaped()) {
        field.text = name;
        kit::text_store(window, field);
        kit::text_load(window, field);
    }
    if (window.escaped()) return 1;
    if (Screens.choose_list_request) return 1;
    return validate_resource_name(window, field.name, name);
}

} // namespace zor
