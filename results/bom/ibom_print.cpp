/*
 * Prints the trees of live parts that have components, composing them in a page buffer of fixed
 * rows. IbomTreeLayout drives PageTreeSink, which writes through put, while advance_line prints
 * and clears the buffer whenever the text area is full. A tree may therefore run over a page end,
 * and the layout's pending bars carry its branches on. The last page is flushed by
 * print_ibom_report itself, after the bottom frame is in place.
 */
#include <cstring>
#include <memory>
#include <string>

#include "core/whatif/whatif_case.h"
#include "results/bom/ibom_layout.h"
#include "results/bom/ibom_tree.h"
#include "results/print/page_frame.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {

namespace {

constexpr int kFrameRight = 58;
constexpr int kPrintedColumns = 76;
constexpr int kBottomLine = kIbomPageLines - 1;

const char* const kPageHeading[] = {
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "\xB3   PART   \xB3 COMPONENTS BY LEVELS ... ",
    "\xB3   NAME   \xB3  LEVEL 2     LEVEL 3     LEVEL 4     LEVEL 5 \xB3",
    "\xB3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4"
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB3",
};

// A frame line: the corners or tees at both ends, 57 horizontals between.
std::string frame_line(char left, char right) {
    return left + std::string(kFrameRight - 1, '\xC4') + right;
}

// Clips to the buffer, so text running past the right edge is cut and a line outside the page is
// ignored. No terminator is stored.
void put(IbomPageBuffer& page, int line, int col, std::string_view text) {
    if (line < 0 || line >= kIbomPageLines) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = col + static_cast<int>(i);
        if (c >= 0 && c < kIbomPageColumns) page.text[line][c] = text[i];
    }
}

// Every line advance of the printout: past line 46 the page is printed and a new one begun.
void advance_line(IbomPageBuffer& page) {
    ++page.line;
    if (page.line >= kIbomTextLines) {
        // Flush before clear, or the finished page is lost; without the clear its rows would show
        // through on the next one.
        flush_ibom_page(page);
        clear_ibom_page(page);
        print_text("\n\f\n\n\n\n");
        page.line = 0;
    }
    put(page, page.line, 0, "\xB3");
}

// The page's columns are one right of the screen's, behind the frame.
class PageTreeSink : public IbomTreeSink {
  public:
    explicit PageTreeSink(IbomPageBuffer& page) : page_(page) {}

    // The recurrence flag is not used: on paper the root met again looks like any other name.
    void put_name(int level, Part& part, bool) override {
        char name[kIbomNameWidth + 1] = {};
        std::snprintf(name, sizeof name, "%-8.8s", part.name);
        put(page_, page_.line, ibom_name_column(level) + 1, name);
        page_.level = level;
    }
    void put_text(int col, std::string_view text) override {
        put(page_, page_.line, col + 1, text);
    }
    void put_marker() override {
        // Starts at column 57 (48 + 8 + 1), so the dash lands on 58, the right frame's column, and
        // the dots run on to 61.
        put(page_, page_.line, ibom_name_column(kIbomLevels - 1) + kIbomNameWidth + 1, " \xC4...");
    }
    void next_line() override { advance_line(page_); }

  private:
    IbomPageBuffer& page_;
};

void print_footer() {
    print_formatted("\n FILE NAME: %s", Program.model_file_name);
    if (WhatIf.current_case)
        print_formatted("  (This Report is for WHAT-IF case: %s)", WhatIf.current_case_name);
    print_formatted("\n\n  ZOR              VORTANEX SYSTEMS INC.         %s\n\n",
                    Model.general.date_created);
    print_text("\f");
}

} // namespace

void clear_ibom_page(IbomPageBuffer& page) {
    std::memset(page.text, ' ', sizeof page.text);
}

void flush_ibom_page(IbomPageBuffer& page) {
    for (auto& line : page.text) {
        // A zero byte would end the row early when it is printed as a C string.
        for (char& c : line)
            if (c == '\0') c = ' ';
        // The sides are added only where the row is blank, which leaves corners, tees and the
        // deep-level marker as they were written.
        if (line[0] == ' ') line[0] = '\xB3';
        if (line[kFrameRight] == ' ') line[kFrameRight] = '\xB3';
        // Rows have no terminator, so the string is built with an explicit length.
        print_formatted("%s\n", std::string(line, kPrintedColumns).c_str());
    }
}

// Draws from the page's current line and leaves page.line on the tree's last line; page breaks can
// happen inside the call.
void fill_ibom_page(Part& root, IbomPageBuffer& page) {
    PageTreeSink sink(page);
    page.level = 0;
    IbomTreeLayout(sink).draw_tree(root);
}

void print_ibom_report() {
    if (!memory_ok_for(sizeof(IbomPageBuffer))) {
        show_message(" Insufficient memory to continue with step.");
        return;
    }
    auto page = std::make_unique<IbomPageBuffer>();
    clear_ibom_page(*page);
    page->line = 0;
    page->level = 0;
    print_formatted("  MODEL TITLE:  %s         \n", Model.general.model_title);
    print_text("\n\n\n   INDENTED BILL OF MATERIALS DATA    \n\n");
    for (int i = 0; i < 4; ++i)
        put(*page, i, 0, kPageHeading[i]);
    // The heading takes rows 0 to 3; the advance before the first tree leaves row 4 blank, and the
    // tree starts on row 5.
    page->line = 4;
    for (Part* p = Model.parts ? Model.parts->next : nullptr; p; p = p->next) {
        if (!is_live_mark(p->mark) || !p->components) continue;
        advance_line(*page);
        fill_ibom_page(*p, *page);
        advance_line(*page);
        put(*page, page->line, 0, frame_line('\xB3', '\xB3'));
        advance_line(*page);
    }
    // Written once, after the last tree, so pages printed by advance_line do not get this closing
    // line.
    put(*page, kBottomLine, 0, frame_line('\xC0', '\xD9'));
    flush_ibom_page(*page);
    print_footer();
}

} // namespace zor
