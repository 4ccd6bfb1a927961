// The kit's field classes and the standard field functions they are built from.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/kit/kit.h"

namespace zor::kit {

namespace {

// The result is a view into the caller's characters and lives no longer than they do. isspace is
// undefined for negative char values, hence the casts.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Parses a bound of a range list; an empty bound is open.
double parse_bound(std::string_view text, double open_value) {
    // A bound of blanks alone counts as empty. The copy gives strtod the terminating zero that a
    // view need not have; text with no number in it reads as 0.
    text = trimmed(text);
    if (text.empty()) return open_value;
    std::string s(text);
    return std::strtod(s.c_str(), nullptr);
}

// The cursor after the last character of a full field stands on that character: a field shown
// as wide as it is long never scrolls.
void keep_cursor_visible(Field& f) {
    // With length 20, width 5, offset 0 and the cursor at 7 in longer text, the offset becomes 7 -
    // 5 + 1 = 3. With length and width both 10, a cursor at 10 counts as 9 and the offset stays 0.
    int len = static_cast<int>(f.text.size());
    f.cursor = std::clamp(f.cursor, 0, std::min(len, f.length));
    int shown = std::min(f.cursor, std::max(f.length - 1, 0));
    if (shown < f.offset) f.offset = shown;
    if (shown >= f.offset + f.width) f.offset = shown - f.width + 1;
    if (f.offset < 0) f.offset = 0;
}

int text_key(Window& w, Field& f, int k) {
    return edit_field_key(w, f, k, accept_printable);
}
int number_key(Window& w, Field& f, int k) {
    return edit_field_key(w, f, k, accept_number_char);
}
int no_key(Window&, Field&, int) {
    return 0;
}

void display_load(Window& w, Field& f) {
    if (f.var.type == Variable::Type::text) text_load(w, f);
}

} // namespace

int accept_printable(Window&, int ch) {
    return is_printable(ch) ? 1 : 0;
}
int accept_nothing(Window&, int) {
    return 0;
}
int accept_number_char(Window&, int ch) {
    return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == desktop.decimal_point ||
                   ch == 'E' || ch == 'e'
               ? 1
               : 0;
}

// Returns 1 when the key is used up and 0 when the caller may use it for something else, as the
// grid does to change cells. A null filter accepts every printable character.
int edit_field_key(Window& w, Field& f, int k, CharFilter filter) {
    if (f.is_protected) return 0;
    int len = static_cast<int>(f.text.size());
    if (k < 256 && is_printable(k)) {
        // A refused character is still used up, and fresh stays set, so the next accepted one
        // still replaces the old text.
        if (filter && !filter(w, k)) return 1;
        // The first accepted character typed into a fresh field replaces its whole text. Home, End
        // or Backspace clear fresh first, so typing after them edits the text that is there.
        if (f.fresh) {
            f.text.clear();
            f.cursor = 0;
            f.offset = 0;
            f.edited = true;
        }
        f.fresh = false;
        len = static_cast<int>(f.text.size());
        auto ch = static_cast<char>(k);
        // a full field refuses the character rather than losing one out of sight
        if (desktop.insert_mode || f.cursor >= len) {
            // With length 3 and text "abc", a character typed at cursor 1 is dropped in insert
            // mode but replaces the b in overwrite mode.
            if (len >= f.length) return 1;
            f.text.insert(f.text.begin() + f.cursor, ch);
        } else {
            f.text[f.cursor] = ch;
        }
        f.edited = true;
        f.cursor = std::min(f.cursor + 1, f.length);
        keep_cursor_visible(f);
        return 1;
    }
    switch (k) {
    case key::backspace:
        f.fresh = false;
        if (f.cursor > 0 && f.cursor <= len) {
            f.text.erase(f.cursor - 1, 1);
            --f.cursor;
            f.edited = true;
        }
        keep_cursor_visible(f);
        return 1;
    case key::del:
        f.fresh = false;
        if (f.cursor < len) {
            f.text.erase(f.cursor, 1);
            f.edited = true;
        }
        keep_cursor_visible(f);
        return 1;
    case key::ins:
        desktop.insert_mode = !desktop.insert_mode;
        return 1;
    case key::home:
        f.fresh = false;
        f.cursor = 0;
        keep_cursor_visible(f);
        return 1;
    case key::end:
        f.fresh = false;
        f.cursor = len;
        keep_cursor_visible(f);
        return 1;
    case key::left:
        // At the start the key is given back with fresh untouched, so a grid can take it as a move
        // to the column on the left.
        if (f.cursor <= 0) return 0;
        f.fresh = false;
        --f.cursor;
        keep_cursor_visible(f);
        return 1;
    case key::right:
        // Right stops on the last character of a full field: with length 5 and text "abcde" it
        // returns 0 at cursor 4.
        if (f.cursor >= len || f.cursor >= f.length - 1) return 0;
        f.fresh = false;
        ++f.cursor;
        keep_cursor_visible(f);
        return 1;
    default:
        return 0;
    }
}

// Both bounds are inclusive: "(1,5)(10,)" accepts 5 and 12 but not 7. A list without a complete
// range accepts every value. The scan ends at a malformed pair, and the ranges before it decide.
int in_range_list(double value, std::string_view ranges) {
    bool any = false;
    std::size_t pos = 0;
    while ((pos = ranges.find('(', pos)) != std::string_view::npos) {
        std::size_t comma = ranges.find(',', pos);
        std::size_t close = ranges.find(')', pos);
        if (comma == std::string_view::npos || close == std::string_view::npos || comma > close)
            break;
        any = true;
        double lo = parse_bound(ranges.substr(pos + 1, comma - pos - 1),
                                -std::numeric_limits<double>::infinity());
        double hi = parse_bound(ranges.substr(comma + 1, close - comma - 1),
                                std::numeric_limits<double>::infinity());
        if (value >= lo && value <= hi) return 1;
        pos = close + 1;
    }
    return any ? 0 : 1;
}

// A blank list accepts any text. Case and outer blanks do not count, so " no " matches "Yes, No",
// and an empty item, as in "A,,B", lets an empty field pass.
int in_value_list(std::string_view text, std::string_view values) {
    if (trimmed(values).empty()) return 1;
    std::string_view t = trimmed(text);
    std::size_t pos = 0;
    for (;;) {
        std::size_t comma = values.find(',', pos);
        std::string_view item = values.substr(
            pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        if (same_ignoring_case(trimmed(item), t)) return 1;
        if (comma == std::string_view::npos) return 0;
        pos = comma + 1;
    }
}

// Spaces are dropped, so with '.' as the decimal point "1 234.5" reads as 1234.5. A blank field
// reads as 0.
double field_number(const Field& f) {
    std::string s;
    for (char c : f.text)
        if (c != ' ' && c != ',') s += c == desktop.decimal_point ? '.' : c;
    if (s.empty()) return 0.0;
    return std::strtod(s.c_str(), nullptr);
}

void text_load(Window& w, Field& f) {
    if (f.var.type == Variable::Type::text && f.var.ptr) {
        const char* p = static_cast<const char*>(f.var.ptr);
        // strnlen stops at the capacity, so a buffer with no terminating zero is not read past its
        // end.
        std::size_t n = strnlen(p, static_cast<std::size_t>(std::max(f.var.capacity, 0)));
        f.text.assign(p, std::min<std::size_t>(n, static_cast<std::size_t>(f.length)));
    }
    // The index is worked out from the address, so f must be one of w's own fields, not a copy.
    int i = static_cast<int>(&f - &w.field(0));
    apply_field_format(w, i, f.format.c_str());
    f.edited = false;
    f.cursor = std::min(f.cursor, static_cast<int>(f.text.size()));
}

void text_store(Window& w, Field& f) {
    // An escaped window leaves the variable as it was. One byte is kept for the terminating zero:
    // capacity 5 stores "abcdef" as "abcd".
    if (w.escaped() || f.var.type != Variable::Type::text || !f.var.ptr || f.var.capacity <= 0)
        return;
    char* p = static_cast<char*>(f.var.ptr);
    std::size_t n =
        std::min<std::size_t>(f.text.size(), static_cast<std::size_t>(f.var.capacity - 1));
    std::memcpy(p, f.text.data(), n);
    p[n] = '\0';
}

int text_exit(Window& w, Field& f) {
    if (w.escaped()) return 1;
    int i = static_cast<int>(&f - &w.field(0));
    // The format is applied before the check, so the value list is compared with the formatted
    // text.
    apply_field_format(w, i, f.format.c_str());
    if (!in_value_list(f.text, f.values)) {
        post_key(kEventExitRefused);
        return 0;
    }
    return 1;
}

double variable_number(const Field& f) {
    if (!f.var.ptr) return 0.0;
    switch (f.var.type) {
    case Variable::Type::int32:
        return *static_cast<const std::int32_t*>(f.var.ptr);
    case Variable::Type::float32:
        return *static_cast<const float*>(f.var.ptr);
    case Variable::Type::float64:
        return *static_cast<const double*>(f.var.ptr);
    default:
        return 0.0;
    }
}

// A number field shows its variable's value by its own format. What was typed is read only when
// the field is left: a text the program formatted (in exponent notation, or with fewer decimals)
// is never read back in place of the value it stands for.
void number_load(Window&, Field& f) {
    if (!f.var.ptr || f.var.type == Variable::Type::text || f.var.type == Variable::Type::none)
        return;
    f.text = number_field_text(f, variable_number(f));
    f.edited = false;
    // Dropping pending keeps an earlier typed value from being stored over the one just loaded.
    f.pending = false;
    f.cursor = std::min(f.cursor, static_cast<int>(f.text.size()));
    f.offset = 0;
}

void number_store(Window& w, Field& f) {
    if (w.escaped() || !f.var.ptr) return;
    // What the exit took; or, when a field function of its own stood in for the exit, what was
    // typed. An untouched field stores nothing.
    if (!f.pending && !f.edited) return;
    const double v = f.pending ? f.typed_value : field_number(f);
    // Once number_exit has taken the typing, clearing this makes a second store write nothing.
    f.pending = false;
    switch (f.var.type) {
    // lround rounds halves away from zero, so 2.5 is stored as 3 and -2.5 as -3.
    case Variable::Type::int32:
        *static_cast<std::int32_t*>(f.var.ptr) = static_cast<std::int32_t>(std::lround(v));
        break;
    case Variable::Type::float32:
        *static_cast<float*>(f.var.ptr) = static_cast<float>(v);
        break;
    case Variable::Type::float64:
        *static_cast<double*>(f.var.ptr) = v;
        break;
    default:
        break;
    }
}

int number_exit(Window& w, Field& f) {
    if (w.escaped()) return 1;
    const bool typed = f.edited || !f.var.ptr;
    // The text is read only if it was typed or there is no variable. Otherwise the value is the
    // typed one still waiting for number_store, or the variable's own: 3.14159 shown as 3.14 is
    // checked as 3.14159.
    const double v = typed ? field_number(f) : f.pending ? f.typed_value : variable_number(f);
    if (!in_range_list(v, f.values)) {
        post_key(kEventExitRefused);
        return 0;
    }
    // The typed value is put aside before the format rewrites the text. If 2.71828 becomes 2.72 on
    // screen, number_store still gets 2.71828, and so does a second exit.
    if (f.edited) {
        f.typed_value = v;
        f.pending = true;
        f.edited = false;
    }
    f.text = number_field_text(f, v);
    f.cursor = std::min(f.cursor, static_cast<int>(f.text.size()));
    f.offset = 0;
    return 1;
}

const FieldClass text_class{nullptr,    text_exit,     text_key, text_load,
                            text_store, kTextVariable, false,    false};
// With no exit and no store function, the field checks nothing and leaves its variable unwritten.
const FieldClass display_string_class{nullptr, nullptr,       no_key, display_load,
                                      nullptr, kTextVariable, true,   true};
const FieldClass button_class{nullptr, nullptr,       no_key, nullptr,
                              nullptr, kTextVariable, true,   true};
// The three number classes share their functions; the type of the bound variable, not the class,
// selects the conversion.
const FieldClass long_class{nullptr,      number_exit, number_key, number_load,
                            number_store, 4,           false,      false};
const FieldClass float_class{nullptr,      number_exit, number_key, number_load,
                             number_store, 4,           false,      false};
const FieldClass double_class{nullptr,      number_exit, number_key, number_load,
                              number_store, 8,           false,      false};

std::unique_ptr<Window> make_pick_list(const std::vector<ListEntry>& entries, int visible_rows,
                                       int width, Frame frame) {
    Menu menu;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string text = entries[i].text;
        // Pads or cuts each text to one width: with width 5, "ab" gains three blanks and "abcdefg"
        // becomes "abcde".
        text.resize(static_cast<std::size_t>(std::max(width, 1)), ' ');
        menu.add_button(static_cast<int>(i), 0, text, entries[i].code, entries[i].name);
    }
    auto list = std::make_unique<Window>(std::move(menu));
    list->frame = std::move(frame);
    list->set_size(visible_rows, width);
    return list;
}

} // namespace zor::kit
