/*
 * Plays scripted input and records output, so the kit can run without a terminal. The builder
 * methods append steps to one queue and return the display so that calls chain. Both read methods
 * take steps from the front, run action steps on the way and return the first step that carries
 * input. The output side just keeps screens, flags and counters for a test to inspect.
 */
#include "platform/kit/headless.h"

#include <cstdio>
#include <cstdlib>

#include "platform/kit/keys.h"

namespace zor::kit {

namespace {
// Past this many reads from an empty script a test is looping on Esc; stop it loudly.
constexpr int kStarvedLimit = 10000;
} // namespace

HeadlessDisplay& HeadlessDisplay::key(int code) {
    Step s;
    s.input.kind = Input::Kind::key;
    s.input.key = code;
    script_.push_back(std::move(s));
    return *this;
}

HeadlessDisplay& HeadlessDisplay::keys(std::initializer_list<int> codes) {
    for (int c : codes)
        key(c);
    return *this;
}

HeadlessDisplay& HeadlessDisplay::type(std::string_view text) {
    // The cast keeps bytes above 127 positive where char is signed: 0xFB becomes key 251, not -5.
    for (char c : text)
        key(static_cast<unsigned char>(c));
    return *this;
}

HeadlessDisplay& HeadlessDisplay::click(int row, int col) {
    Step s;
    s.input.kind = Input::Kind::mouse;
    s.input.row = row;
    s.input.col = col;
    script_.push_back(std::move(s));
    return *this;
}

HeadlessDisplay& HeadlessDisplay::idle() {
    // Without an action the step ends a read, handing back a default Input as poll_input does for
    // an empty script.
    script_.push_back(Step{});
    return *this;
}

HeadlessDisplay& HeadlessDisplay::then(std::function<void()> action) {
    Step s;
    s.action = std::move(action);
    script_.push_back(std::move(s));
    return *this;
}

HeadlessDisplay& HeadlessDisplay::capture() {
    // The lambda holds this, so the display must stay at its address until the step has run.
    return then([this] { captures.push_back(shown); });
}

bool HeadlessDisplay::open() {
    if (open_fails) return false;
    is_open = true;
    return true;
}

void HeadlessDisplay::close() {
    is_open = false;
}

void HeadlessDisplay::show(const Screen& screen, Cursor c) {
    shown = screen;
    cursor = c;
}

Input HeadlessDisplay::read_input(int) {
    while (!script_.empty()) {
        // The step leaves the queue before its action runs, so an action may append steps or read
        // input without being played again.
        Step s = std::move(script_.front());
        script_.pop_front();
        if (s.action) {
            s.action();
            continue;
        }
        return s.input;
    }
    // The first 10000 starved reads answer Esc; the next one aborts.
    if (++starved_reads > kStarvedLimit) {
        std::fprintf(stderr, "headless display: the script ran out and the program keeps "
                             "waiting for input\n");
        std::abort();
    }
    Input esc;
    esc.kind = Input::Kind::key;
    esc.key = key::esc;
    return esc;
}

Input HeadlessDisplay::poll_input() {
    while (!script_.empty()) {
        Step s = std::move(script_.front());
        script_.pop_front();
        if (s.action) {
            s.action();
            continue;
        }
        return s.input;
    }
    return {};
}

void HeadlessDisplay::delay(int hundredths) {
    shown_at_delay = shown;
    delayed_hundredths += hundredths;
}
void HeadlessDisplay::suspend() {
    ++suspends;
}
void HeadlessDisplay::resume() {
    ++resumes;
}
int HeadlessDisplay::clear_terminal() {
    ++clears;
    return 0;
}

} // namespace zor::kit
