#include "platform/kit/name_cell.h"

#include <algorithm>

#include "platform/kit/keys.h"

namespace zor::kit {

namespace {

void enter_name_cell(Window&, Field& f) {
    f.cursor = 0;
    f.offset = 0;
}

// The cursor stays on a character of the name; the shown part follows it.
void show_cursor(Field& f) {
    const int last = std::max(static_cast<int>(f.text.size()) - 1, 0);
    f.cursor = std::clamp(f.cursor, 0, last);
    if (f.cursor < f.offset) f.offset = f.cursor;
    if (f.cursor >= f.offset + f.width) f.offset = f.cursor - f.width + 1;
}

// 1 for a key that moved the cursor inside the name; at an edge the key goes on to the window.
int name_cell_key(Window&, Field& f, int k) {
    const int last = std::max(static_cast<int>(f.text.size()) - 1, 0);
    switch (k) {
    case key::left:
        if (f.cursor <= 0) return 0;
        --f.cursor;
        break;
    case key::right:
        if (f.cursor >= last) return 0;
        ++f.cursor;
        break;
    case key::home:
        f.cursor = 0;
        break;
    case key::end:
        f.cursor = last;
        break;
    default:
        return 0;
    }
    show_cursor(f);
    return 1;
}

} // namespace

const FieldClass name_cell_class{enter_name_cell, nullptr,       name_cell_key, nullptr,
                                 nullptr,         kTextVariable, false,         false};

int add_name_cell(Menu& menu, int row, int col, std::string_view name, int width, int length,
                  std::string field_name) {
    Field f;
    f.cls = &name_cell_class;
    f.text = std::string(name.substr(0, static_cast<std::size_t>(std::max(length, 0))));
    f.length = length;
    f.width = width;
    f.name = std::move(field_name);
    return menu.add_field(row, col, std::move(f));
}

} // namespace zor::kit
