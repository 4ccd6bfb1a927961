// A display in memory: it keeps the last screen shown and plays a script of keys, clicks and
// checks. When the script is used up and the kit waits for input it answers Esc and counts a
// starved read, so no test can hang.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/display.h"

namespace zor::kit {

class HeadlessDisplay : public Display {
  public:
    // The script, played in order.
    HeadlessDisplay& key(int code);
    HeadlessDisplay& keys(std::initializer_list<int> codes);
    HeadlessDisplay& type(std::string_view text); // every byte one key
    HeadlessDisplay& click(int row, int col);
    HeadlessDisplay& idle(); // one wait in which nothing comes
    // Runs `action` when the kit next waits for input at this point of the script, with the
    // screen as it is shown then.
    HeadlessDisplay& then(std::function<void()> action);
    // Keeps a copy of the screen shown at this point in `captures`.
    HeadlessDisplay& capture();

    std::size_t script_left() const { return script_.size(); }

    std::vector<Screen> captures;
    Screen shown;               // the last screen shown
    Screen shown_at_delay;      // the screen shown when the last delay began
    Cursor cursor;              // the cursor shown with it
    int starved_reads = 0;      // reads with an empty script
    int delayed_hundredths = 0; // total of every delay (no real waiting)
    int clears = 0;             // clear_terminal calls
    int suspends = 0, resumes = 0;
    bool open_fails = false; // makes open() fail
    std::string failure_text; // what open_failure() reports
    std::string restore_text; // what restore_sequence() reports
    int colour_count = 16;   // what colours() reports
    bool is_open = false;

    bool open() override;
    void close() override;
    void show(const Screen& screen, Cursor cursor) override;
    Input read_input(int wait_hundredths) override;
    // The next key or click of the script; an empty script or an idle step gives none, and
    // counts no starved read.
    Input poll_input() override;
    void delay(int hundredths) override;
    void suspend() override;
    void resume() override;
    int clear_terminal() override;
    int colours() const override { return colour_count; }
    std::string restore_sequence() const override { return restore_text; }
    std::string open_failure() const override { return open_fails ? failure_text : std::string(); }

  private:
    struct Step {
        Input input;
        std::function<void()> action;
    };
    std::deque<Step> script_;
};

} // namespace zor::kit
