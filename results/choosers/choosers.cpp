/*
 * Turns finished menus into chooser windows in two stages. A caller wraps each list of entries
 * with make_pick_list, embeds those windows in an outer menu, and passes that menu to
 * open_chooser_window, which adds the rule and the buttons before painting. The title doubles as
 * the key that selects the button row, so rewording it in a caller can change the buttons. Each
 * builder takes over its menu and returns a window the caller owns.
 */
#include "results/choosers/choosers.h"

#include <cstring>
#include <string>

#include "platform/kit/kit.h"
#include "shell/base/button_codes.h"
#include "shell/base/form_keys.h"
#include "shell/base/screen_layout.h"

namespace zor {

namespace {

constexpr int kListWidth = 21;
constexpr int kListRows = 10;
constexpr int kRuleRow = 13;
constexpr std::uint8_t kRuleAttr = 113;

// The choosers whose pick acts at once: their frame has "< Close >" only.
constexpr const char* kCloseOnlyTitles[] = {
    "Choose Part",   "Choose Equipment Group", "Choose Labor Group",
    "Choose Report", "Choose Assembly",        "Choose Comparison Report",
};

struct FrameButton {
    const char* label;
    int code;
    const char* name;
};

// Returns the column just past the label so that buttons can be chained: "< Go >" at column 0
// returns 6.
int put_button(kit::Menu& menu, int col, const FrameButton& b) {
    menu.add_button(kRuleRow + 1, col, b.label, b.code, b.name);
    return col + static_cast<int>(std::strlen(b.label));
}

void put_frame_buttons(kit::Menu& menu, std::string_view title) {
    const FrameButton go{"< Go >", kButtonGo, "go"};
    const FrameButton close{"< Close >", kButtonClose, "close"};
    if (title == "Choose One Item for PRINT") {
        int col = put_button(menu, 0, go);
        col = put_button(menu, col, {"<Print Options>", kButtonPrintOptions, "options"});
        put_button(menu, col, close);
        return;
    }
    // The match is exact, so a title that differs by one character falls through to the Go and
    // Close pair below.
    for (const char* t : kCloseOnlyTitles)
        if (title == t) {
            put_button(menu, 0, close);
            return;
        }
    // The inner call returns 6, so "< Close >" starts at column 8.
    put_button(menu, put_button(menu, 0, go) + 2, close);
}

int navigation_keys(kit::Window& w, int key) {
    return form_navigation_keys(w, key);
}

} // namespace

std::unique_ptr<kit::Window> make_pick_list(kit::Menu menu, std::string_view title) {
    auto list = std::make_unique<kit::Window>(std::move(menu));
    const std::uint8_t border = Layout.colour_display ? 23 : 113;
    list->set_look(kit::Look{border, border, 71, 0x34, border});
    list->frame = kit::Frame{kit::Border::single, border, std::string(title), true, true};
    list->set_size(kListRows, kListWidth);
    list->mouse = kit::MouseMode::standard;
    list->special_keys = navigation_keys;
    return list;
}

std::unique_ptr<kit::Window> open_chooser_window(kit::Menu menu, std::string_view title,
                                                 int width) {
    // The rule and buttons go in before the menu is moved into the window; after that move `menu`
    // must not be used.
    menu.rule(kRuleRow, 0, width, kRuleAttr);
    put_frame_buttons(menu, title);
    auto chooser = std::make_unique<kit::Window>(std::move(menu));
    const bool colour = Layout.colour_display != 0;
    chooser->set_look(kit::Look{static_cast<std::uint8_t>(colour ? 112 : 113),
                                static_cast<std::uint8_t>(colour ? 48 : 113), 71, 0x34, kRuleAttr});
    chooser->frame = kit::Frame{kit::Border::single, kRuleAttr, std::string(title), false, false};
    chooser->mouse = kit::MouseMode::standard;
    chooser->special_keys = navigation_keys;
    chooser->place(5, 10);
    chooser->goto_field(std::string_view("go"));
    chooser->paint(true);
    return chooser;
}

} // namespace zor
