// The looks of the program's windows, by use. On a monochrome display the display driver remaps
// most attributes itself; the monochrome set differs only where a window must choose for itself.
#pragma once

#include <cstdint>

#include "platform/kit/window.h"

namespace zor {

struct Looks {
    kit::Look dialog;      // dialogs: fields 0x30 on 0x70, frame 0x71
    kit::Look question;    // questions and the evaluation's and what-if dialogs: plain frame
    kit::Look warning;     // the leave-the-screen questions: frame 0x74
    kit::Look file_dialog; // the file dialog and the forms like it: window 0x71
    kit::Look inner_list;  // lists shown inside a dialog: entries 0x17
    kit::Look flag_dialog; // the ADVANCED FEATURES FLAG: window in the field colour
    kit::Look comment_box; // the what-if comment editor
    kit::Look message;     // the message box: double frame 0x74
    kit::Look notice;      // notices and status windows: no field to select
    kit::Look indicator;   // the RECALC. NEEDED, K MEM LEFT and clock indicators
    kit::Look background;  // the background window with the model name and the date
    std::uint8_t check_mark = 0x34; // a check mark printed into a dialog's text
};

extern const Looks kColourLooks;
extern const Looks kMonochromeLooks;

// The set for the display (Layout.colour_display).
const Looks& screen_looks();

} // namespace zor
