// A whole headless screen as golden text: its rows, then their attributes as hex pairs; the
// temporary directory's own letters show as X.
#pragma once

#include <regex>
#include <string>

#include "platform/kit/screen.h"

namespace zor::test {

inline std::string dump_screen(const kit::Screen& s) {
    static const std::regex temp_dir("zor-shell-[A-Za-z0-9]+");
    std::string out;
    for (int r = 0; r < kit::kScreenRows; ++r) {
        std::string text = s.row_text(r);
        std::smatch m;
        if (std::regex_search(text, m, temp_dir))
            text.replace(m.position(), m.length(),
                         "zor-shell-" + std::string(m.length() - 10, 'X'));
        out += text + "\n";
    }
    for (int r = 0; r < kit::kScreenRows; ++r)
        out += s.row_attrs(r) + "\n";
    return out;
}

} // namespace zor::test
