// The frame of every printed page: the box-drawing characters of its tables, the rules drawn
// from the column layout, the three page ends and the unit label of column headings. All output
// goes to the print job that is open (PrintOut.job).
#pragma once

#include <cstdint>
#include <string>

namespace zor::print {
class PrintJob;
}

namespace zor {

// FrameCharTable: code page 437 bytes by role.
extern const char FrameCharTable[23];
enum FrameChar : int {
    kFrameTopLeft = 0,
    kFrameHorizontal = 1,
    kFrameTeeDown = 2,
    kFrameTopRight = 3,
    kFrameVertical = 4,
    kFrameTeeRight = 5,
    kFrameCross = 6,
    kFrameTeeLeft = 7,
    kFrameBottomLeft = 8,
    kFrameBottomRight = 9,
    kFrameTeeUp = 10,
    kFrameDarkShade = 12,
    kFrameMediumShade = 13,
    kFrameFullBlock = 14,
    kFrameLightShade = 15,
    kFrameEquals = 17,
    kFrameLotShade = 22, // the light shade once more, for the lot waits of the graphs
};
inline char frame_char(int role) {
    return FrameCharTable[role];
}

// The job the pages of the running print command go to; none outside a job.
struct PrintOutput {
    print::PrintJob* job = nullptr;
};
extern PrintOutput PrintOut;

// Formats into the open job (the format is always a literal of the program).
[[gnu::format(printf, 1, 2)]] void print_formatted(const char* format, ...);
void print_text(const std::string& cp437);

// One horizontal rule over Layout.column_layout.
void print_frame_rule(char left, char fill, char separator, char right);
// Fills a table's body up to Layout.page_lines, closes the frame and ends the page.
void print_page_end(int lines);
// The same for a bar graph, with its value axis and labels.
void print_graph_page_end(int lines, float scale, const char* unit, int ticks, int indent);
// The end of the single-box data pages; `case_name` names the case in the what-if note.
void print_data_page_end(const char* case_name);

// "\n\n\n  MODEL TITLE:  %s         \n\n"
void print_page_head();

// The first n characters of a unit name, trimmed and upper case, with "s", left-justified in
// n + 1 characters; `suffix` in place of the "s" where a page asks for another.
std::string unit_label(const char* unit, int n, char suffix = 's');

} // namespace zor
