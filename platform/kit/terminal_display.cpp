// The terminal back end through ncursesw: raw keys (Ctrl-C is a key), keypad and mouse, code
// page 437 drawn as Unicode, PC colours on the terminal's own colours (never redefined).
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include <langinfo.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

#include "platform/kit/display.h"
#include "platform/kit/keys.h"

namespace zor::kit {

namespace {

class TerminalDisplay : public Display {
  public:
    ~TerminalDisplay() override { close(); }

    bool open() override {
        if (term_) return true;
        if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return false;
        use_unicode_characters();
        term_ = newterm(nullptr, stdout, stdin);
        if (!term_) return false;
        set_term(term_);
        failure_.clear();
        prepare_restore_sequence();
        if (LINES < kScreenRows || COLS < kScreenColumns) {
            char text[80];
            std::snprintf(text, sizeof text, "ZOR needs at least %d x %d, this terminal is %d x %d",
                          kScreenColumns, kScreenRows, COLS, LINES);
            failure_ = text;
            end_session();
            return false;
        }
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        set_escdelay(25);
        add_key_sequences();
        mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
        mouseinterval(0);
        colours_ = 2;
        if (has_colors() && start_color() == OK) {
            colours_ = COLORS >= 16 ? 16 : 8;
            if (COLORS < 8) colours_ = 2;
        }
        if (colours_ > 2) make_pairs();
        clear();
        last_valid_ = false;
        return true;
    }

    void close() override {
        if (!term_) return;
        curs_set(1);
        end_session();
    }

    std::string restore_sequence() const override { return term_ ? restore_ : std::string(); }
    std::string open_failure() const override { return failure_; }

    void show(const Screen& screen, Cursor cursor) override {
        if (!term_) return;
        for (int r = 0; r < kScreenRows; ++r)
            for (int c = 0; c < kScreenColumns; ++c) {
                const Cell& cell = screen.at(r, c);
                if (last_valid_ && last_.at(r, c) == cell) continue;
                draw_cell(r, c, cell);
            }
        last_ = screen;
        last_valid_ = true;
        if (cursor.visible) {
            curs_set(1);
            move(cursor.row, cursor.col);
        } else {
            curs_set(0);
            move(kScreenRows - 1, kScreenColumns - 1);
        }
        refresh();
    }

    Input read_input(int wait_hundredths) override {
        Input in;
        if (!term_) return in;
        timeout(wait_hundredths * 10);
        wint_t ch = 0;
        int kind = get_wch(&ch);
        if (kind == ERR) return in;
        if (kind == KEY_CODE_YES) return function_key(static_cast<int>(ch));
        return character(static_cast<char32_t>(ch));
    }

    void delay(int hundredths) override {
        if (term_) refresh();
        napms(hundredths * 10);
    }

    void suspend() override {
        if (!term_) return;
        def_prog_mode();
        endwin();
    }

    void resume() override {
        if (!term_) return;
        reset_prog_mode();
        clearok(curscr, TRUE);
        last_valid_ = false;
        refresh();
    }

    int clear_terminal() override {
        if (term_) {
            clear();
            refresh();
            last_valid_ = false;
            return 0;
        }
        if (isatty(STDOUT_FILENO)) {
            std::fputs("\033[H\033[2J", stdout);
            std::fflush(stdout);
        }
        return 0;
    }

    int colours() const override { return colours_; }

  private:
    // The mouse modes an xterm-like terminal may have been switched to (clicks, drags, motion,
    // UTF-8, SGR and urxvt coordinates): terminfo holds no sequence that switches them off.
    static constexpr char kMouseOff[] =
        "\033[?1000l\033[?1002l\033[?1003l\033[?1005l\033[?1006l\033[?1015l";
    static constexpr char kXtermColourReset[] = "\033]104\007";

    static std::string capability(const char* name) {
        const char* s = tigetstr(name);
        if (!s || s == reinterpret_cast<const char*>(-1)) return {};
        return s;
    }

    // The colour utility may have changed the palette: the terminal's own sequence gives its
    // colours back, else OSC 104 on a terminal that speaks xterm's mouse protocol.
    static std::string palette_reset() {
        std::string reset = capability("oc");
        if (reset.empty() && capability("kmous").rfind("\033[", 0) == 0) reset = kXtermColourReset;
        return reset;
    }

    // What endwin and the colour reset would write, ready for a signal handler.
    void prepare_restore_sequence() {
        restore_ = capability("sgr0");
        if (!capability("kmous").empty()) restore_ += kMouseOff;
        restore_ += capability("rmkx");
        restore_ += capability("cnorm");
        restore_ += capability("rmcup");
        palette_reset_ = palette_reset();
        restore_ += palette_reset_;
    }

    // Ends the curses session and gives the terminal its colours back.
    void end_session() {
        endwin();
        delscreen(term_);
        term_ = nullptr;
        if (!palette_reset_.empty()) {
            std::fputs(palette_reset_.c_str(), stdout);
            std::fflush(stdout);
        }
    }

    // Only the character type follows the user's locale: numbers are written and read with '.'
    // whatever the locale says. The screens need a Unicode character set; a locale without one
    // (an unset LANG is "C") would leave every frame, rule and bar blank.
    static void use_unicode_characters() {
        std::setlocale(LC_CTYPE, "");
        if (is_utf8(nl_langinfo(CODESET))) return;
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
            if (std::setlocale(LC_CTYPE, name) && is_utf8(nl_langinfo(CODESET))) return;
    }

    static bool is_utf8(const char* codeset) {
        return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    }

    // Home and End come as different sequences from different terminals (and from a terminal
    // multiplexer whatever TERM says); an unknown sequence would arrive as Esc and its letters.
    static void add_key_sequences() {
        struct Sequence {
            const char* text;
            int code;
        };
        static constexpr Sequence sequences[] = {
            {"\033[1~", KEY_HOME}, {"\033[7~", KEY_HOME}, {"\033[H", KEY_HOME},
            {"\033OH", KEY_HOME},  {"\033[4~", KEY_END},  {"\033[8~", KEY_END},
            {"\033[F", KEY_END},   {"\033OF", KEY_END},
        };
        for (const Sequence& s : sequences)
            if (key_defined(s.text) == 0) define_key(s.text, s.code);
    }

    // Pair 0 is light grey on black, the kit's blank screen; the pair of a colour combination is
    // numbered so that 8 colours fit the 64 pairs that such terminals have.
    static int pair_number(int fg, int bg, int stride) { return bg * stride + (fg ^ 7); }

    void make_pairs() {
        pair_stride_ = COLORS >= 16 && COLOR_PAIRS >= 16 * 8 ? 16 : 8;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < pair_stride_; ++fg) {
                int pair = pair_number(fg, bg, pair_stride_);
                if (pair == 0 || pair >= COLOR_PAIRS) continue;
                init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
            }
    }

    void draw_cell(int r, int c, const Cell& cell) {
        attr_t attrs = A_NORMAL;
        short pair = 0;
        if (colours_ > 2) {
            TerminalAttribute t = map_attribute(cell.attr, colours_);
            int fg = t.foreground;
            if (fg >= pair_stride_) {
                fg &= 7;
                attrs |= A_BOLD;
            }
            pair = static_cast<short>(pair_number(fg, t.background, pair_stride_));
            if (t.bold) attrs |= A_BOLD;
            if (t.blink) attrs |= A_BLINK;
        } else {
            // monochrome: a light background shows reversed
            if ((cell.attr & 0x70) != 0) attrs |= A_REVERSE;
            if (cell.attr & 0x08) attrs |= A_BOLD;
            if (cell.attr & 0x80) attrs |= A_BLINK;
        }
        wchar_t wc[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), L'\0'};
        cchar_t cc;
        setcchar(&cc, wc, attrs, pair, nullptr);
        mvadd_wch(r, c, &cc);
    }

    static Input key_input(int code) {
        Input in;
        in.kind = Input::Kind::key;
        in.key = code;
        return in;
    }

    Input character(char32_t ch) {
        switch (ch) {
        case 10:
        case 13:
            return key_input(key::enter);
        case 127:
            return key_input(key::backspace);
        case 27: {
            // Esc and a letter at once is Alt and the letter
            timeout(30);
            wint_t next = 0;
            int kind = get_wch(&next);
            if (kind == OK && next < 128 &&
                ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')))
                return key_input(key::alt(static_cast<char>(next)));
            if (kind == OK)
                unget_wch(static_cast<wchar_t>(next));
            else if (kind == KEY_CODE_YES)
                ungetch(static_cast<int>(next));
            return key_input(key::esc);
        }
        default:
            break;
        }
        if (ch < 32) return key_input(static_cast<int>(ch));
        if (ch < 127) return key_input(static_cast<int>(ch));
        int cp = unicode_to_cp437(ch);
        if (cp < 0) return Input{};
        return key_input(cp);
    }

    Input function_key(int code) {
        switch (code) {
        case KEY_UP:
            return key_input(key::up);
        case KEY_DOWN:
            return key_input(key::down);
        case KEY_LEFT:
            return key_input(key::left);
        case KEY_RIGHT:
            return key_input(key::right);
        case KEY_HOME:
            return key_input(key::home);
        case KEY_END:
            return key_input(key::end);
        case KEY_PPAGE:
            return key_input(key::pgup);
        case KEY_NPAGE:
            return key_input(key::pgdn);
        case KEY_IC:
            return key_input(key::ins);
        case KEY_DC:
            return key_input(key::del);
        case KEY_BACKSPACE:
            return key_input(key::backspace);
        case KEY_ENTER:
            return key_input(key::enter);
        case KEY_BTAB:
            return key_input(key::shift_tab);
        case KEY_MOUSE: {
            MEVENT ev;
            if (getmouse(&ev) == OK && (ev.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) &&
                ev.y < kScreenRows && ev.x < kScreenColumns) {
                Input in;
                in.kind = Input::Kind::mouse;
                in.row = ev.y;
                in.col = ev.x;
                return in;
            }
            return Input{};
        }
        case KEY_RESIZE:
            last_valid_ = false;
            clearok(curscr, TRUE);
            return Input{};
        default:
            break;
        }
        for (int n = 1; n <= 10; ++n)
            if (code == KEY_F(n)) return key_input(key::f(n));
        return Input{};
    }

    SCREEN* term_ = nullptr;
    std::string restore_;
    std::string palette_reset_;
    std::string failure_;
    int colours_ = 2;
    int pair_stride_ = 16;
    Screen last_;
    bool last_valid_ = false;
};

} // namespace

std::unique_ptr<Display> make_terminal_display() {
    return std::make_unique<TerminalDisplay>();
}

} // namespace zor::kit
