/*
 * Builds the text pieces of report rows as plain strings: rules with tees, header rows expanded
 * from small formats, unit labels and fixed-width numbers. The functions share no state, and bytes
 * above 0x7F are single line-drawing characters, so string length equals screen columns.
 */
#include "results/reports/report_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "core/model/model.h"
#include "shell/base/format.h"

namespace zor {

// Tees outside the width are skipped. With width 59, a tee at 10 replaces the eleventh character.
std::string rule_text(int width, const std::vector<RuleTee>& tees) {
    std::string rule(static_cast<std::size_t>(width), '\xC4');
    for (const RuleTee& t : tees)
        if (t.pos >= 0 && t.pos < width)
            rule[static_cast<std::size_t>(t.pos)] = static_cast<char>(t.ch);
    return rule;
}

std::string header_text(std::string_view format, std::string_view arg) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A lone "%" at the very end is kept as text, and newlines are dropped wherever they
        // stand.
        if (c != '%' || i + 1 >= format.size()) {
            if (c != '\n') out += c;
            continue;
        }
        std::size_t j = i + 1;
        bool left = false;
        if (format[j] == '-') {
            left = true;
            ++j;
        }
        int pad = 0;
        while (j < format.size() && format[j] >= '0' && format[j] <= '9')
            pad = pad * 10 + (format[j++] - '0');
        const char conv = j < format.size() ? format[j] : '\0';
        if (conv == '%') {
            out += '%';
        } else if (conv == 'c') {
            out += static_cast<char>(kHalfBlock);
        } else if (conv == 's') {
            // The number only pads and never cuts: "%-6s" with "HRS" adds three blanks after it,
            // while a longer argument is written whole.
            const int fill = pad - static_cast<int>(arg.size());
            if (!left && fill > 0) out.append(static_cast<std::size_t>(fill), ' ');
            out += arg;
            if (left && fill > 0) out.append(static_cast<std::size_t>(fill), ' ');
        } else {
            // Unknown conversions are copied through unchanged.
            out.append(format.substr(i, j - i + 1));
        }
        i = j;
    }
    return out;
}

// With a cut of 6, "minutes" becomes "MINUTEs"; a null unit gives just "s".
std::string flow_unit_label(const char* unit, int cut) {
    char text[kNameSize + 8] = {};
    std::snprintf(text, sizeof text, "%-*.*s", cut, cut, unit ? unit : "");
    // trimmed and upper case as names are; a unit is no name, so no '@' notice here
    std::string label(text);
    // An all-blank text has no first character to keep, so it is erased whole.
    label.erase(0, label.find_first_not_of(' ') == std::string::npos
                       ? label.size()
                       : label.find_first_not_of(' '));
    while (!label.empty() && label.back() == ' ')
        label.pop_back();
    for (char& c : label)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label + "s";
}

std::string number_cell(float value, int decimals, int width, bool left_aligned) {
    std::string out(static_cast<std::size_t>(width) + 48, '\0');
    format_real_column(value, decimals, width, 1, out.data());
    out.resize(std::strlen(out.c_str()));
    if (!left_aligned) return out;
    // Leading blanks move to the end, so the cell keeps its width and later columns stay in place.
    const std::size_t first = out.find_first_not_of(' ');
    std::string left = first == std::string::npos ? std::string() : out.substr(first);
    if (static_cast<int>(left.size()) < width) left.resize(static_cast<std::size_t>(width), ' ');
    return left;
}

} // namespace zor
