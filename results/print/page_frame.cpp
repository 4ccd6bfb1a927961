/*
 * Writes the frames of the printed pages: formatted text, rules, page ends and unit labels.
 * Everything goes through PrintOut.job, and without an open job the output functions write
 * nothing. Column widths come from the shared Layout, which callers must set first; a width of 0
 * ends the columns. One of the three page ends closes a page with the file name note and a form
 * feed.
 */
#include "results/print/page_frame.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/model/model.h"
#include "core/whatif/whatif_case.h"
#include "platform/kit/kit.h"
#include "platform/print/job.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"
#include "shell/base/screen_layout.h"

namespace zor {

// clang-format off
const char FrameCharTable[23] = {
    '\xDA', '\xC4', '\xC2', '\xBF', '\xB3', '\xC3', '\xC5', '\xB4', '\xC0', '\xD9', '\xC1',
    '\xC7', '\xB2', '\xB1', '\xDB', '\xB0', '\xFB', '\x3D', '\x5E', '\x3E', '\x76', '\x3C',
    '\xB0',
};
// clang-format on

PrintOutput PrintOut;

namespace {

const std::int32_t* layout() {
    return Layout.column_layout;
}

// Past the end of the array the width reads as 0, so loops over the columns stop even when every
// slot is in use.
int layout_width(int i) {
    return i < kColumnLayoutSize ? layout()[i] : 0;
}

void repeat(char c, int count) {
    if (PrintOut.job && count > 0) PrintOut.job->repeat(c, static_cast<std::size_t>(count));
}

void put(char c) {
    if (PrintOut.job) PrintOut.job->text(std::string_view(&c, 1));
}

// The line with the program's maker and the model's creation date.
void print_maker_line() {
    print_formatted("\n\n  ZOR              VORTANEX SYSTEMS INC.         %s\n\n",
                    Model.general.date_created);
}

void print_file_name_and_note(const char* kind, const char* case_name) {
    print_formatted("\n\n FILE NAME: %s", Program.model_file_name);
    if (WhatIf.current_case)
        print_formatted("  (This %s is for WHAT-IF case: %s)", kind, case_name);
    print_maker_line();
    print_text("\f");
}

} // namespace

void print_formatted(const char* format, ...) {
    char buffer[512];
    std::va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a copy is kept for a second pass over text that does
    // not fit the buffer.
    std::va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        va_end(again);
        if (PrintOut.job) PrintOut.job->text(std::string_view(buffer, n));
        return;
    }
    // Text of 512 characters or more lands here. The string gets one extra character for the
    // terminating zero, which pop_back removes before printing.
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    big.pop_back();
    print_text(big);
}

void print_text(const std::string& cp437) {
    if (PrintOut.job) PrintOut.job->text(cp437);
}

void print_page_head() {
    print_formatted("\n\n\n  MODEL TITLE:  %s         \n\n", Model.general.model_title);
}

void print_frame_rule(char left, char fill, char separator, char right) {
    // up while the job prints; drawn again only when a message box took it down
    if (!kit::popup_is_open()) popup_message(" WORKING", 199);
    put(left);
    repeat(fill, layout_width(0));
    // With widths 5 and 3 a rule is 11 characters long: the left character, 5 fills, a separator,
    // 3 fills and the right character.
    for (int i = 1; layout_width(i) != 0; ++i) {
        put(separator);
        repeat(fill, layout_width(i));
    }
    put(right);
    put('\n');
}

void print_page_end(int lines) {
    const char v = frame_char(kFrameVertical);
    // The caller passes the number of body lines already printed. At or above Layout.page_lines no
    // filler is added, and the frame closes right under the last row.
    for (; lines < Layout.page_lines; ++lines) {
        if (layout_width(0) > 0) {
            put(v);
            for (int i = 0; layout_width(i) != 0; ++i) {
                repeat(' ', layout_width(i));
                put(v);
            }
        }
        put('\n');
    }
    if (layout_width(0) > 0) {
        put(frame_char(kFrameBottomLeft));
        repeat(frame_char(kFrameHorizontal), layout_width(0));
        for (int i = 1; layout_width(i) != 0; ++i) {
            put(frame_char(kFrameTeeUp));
            repeat(frame_char(kFrameHorizontal), layout_width(i));
        }
        put(frame_char(kFrameBottomRight));
    }
    print_file_name_and_note("Report", WhatIf.current_case_name);
}

void print_graph_page_end(int lines, float scale, const char* unit, int ticks, int indent) {
    const char v = frame_char(kFrameVertical);
    const char h = frame_char(kFrameHorizontal);
    const char tee = frame_char(kFrameTeeUp);
    for (; lines < Layout.page_lines; ++lines) {
        put(v);
        for (int i = 0; layout_width(i) != 0; ++i) {
            repeat(' ', layout_width(i));
            put(v);
        }
        put('\n');
    }
    put(frame_char(kFrameBottomLeft));
    repeat(h, layout_width(0));
    put(tee);
    if (indent > 22) {
        repeat(h, layout_width(1));
        put(tee);
    }
    // Nine horizontals and a tee make each tick 10 characters wide, the same as a label below it:
    // 3 blanks and a number in 7. With scale 100 and 5 ticks the labels run 20.0, 40.0 and so on
    // up to 100.0.
    for (int k = 0; k < ticks; ++k) {
        repeat(h, 9);
        put(tee);
    }
    repeat(h, 3);
    print_text(">\n");
    repeat(' ', indent);
    print_text("0    ");
    for (int k = 1; k <= ticks; ++k)
        print_formatted("   %-7.1f", static_cast<double>(k * scale / ticks));
    print_formatted("%s\n", unit ? unit : "");
    print_file_name_and_note("Graph", WhatIf.current_case_name);
}

void print_data_page_end(const char* case_name) {
    print_frame_rule(frame_char(kFrameBottomLeft), frame_char(kFrameHorizontal), ' ',
                     frame_char(kFrameBottomRight));
    print_file_name_and_note("Data", case_name);
}

std::string unit_label(const char* unit, int n, char suffix) {
    char cut[kNameSize + 8] = {};
    // The format both cuts and pads to n characters. With n 4, a cleaned unit "HR" becomes "HRs"
    // and is then filled with blanks to 5 characters, so the heading keeps its width for short
    // units.
    std::snprintf(cut, sizeof cut, "%-*.*s", n, n, unit ? unit : "");
    name_clean(cut);
    std::string label = std::string(cut) + suffix;
    label.resize(static_cast<std::size_t>(n) + 1, ' ');
    return label;
}

} // namespace zor
