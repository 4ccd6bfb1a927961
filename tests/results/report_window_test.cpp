// The report window's shape: the button rows by report type with their spacing, the internal
// error of a type of no row, the what-if and edit buttons, the body ruled to its bottom, a long
// body scrolling under fixed header and buttons, and the name cells.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "platform/kit/layout.h"
#include "results/reports/report_tables.h"
#include "results/reports/report_window.h"
#include "results_fixture.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

namespace key = kit::key;

// The window's button row as it reads on the screen: each button's label at its column.
std::string button_row_text(kit::Window& w) {
    std::string row;
    int button_row = -1;
    // The field named "close" tells which row holds the buttons, so the helper works for a body of
    // any height.
    for (int i = 0; i < w.field_count(); ++i)
        if (w.field(i).name == "close") button_row = w.field(i).row;
    for (int i = 0; i < w.field_count(); ++i) {
        const kit::Field& f = w.field(i);
        if (f.row != button_row || f.embedded) continue;
        // The row grows to the field's end before the text goes in, because replace() throws when
        // its position lies beyond the string. A field at column 8 with length 7 makes the row at
        // least 15 characters long.
        if (static_cast<int>(row.size()) < f.col + f.length)
            row.resize(static_cast<std::size_t>(f.col + f.length), ' ');
        row.replace(static_cast<std::size_t>(f.col), f.text.size(), f.text);
    }
    // Trailing blanks are dropped but leading ones stay, so an expected row can show that Close
    // starts at column 1.
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

// Lists the codes in field order and, unlike button_row_text, from any row of the window, so a
// stray field outside the button row would show up too.
std::vector<int> button_codes(kit::Window& w) {
    std::vector<int> codes;
    for (int i = 0; i < w.field_count(); ++i)
        if (!w.field(i).embedded) codes.push_back(w.field(i).code);
    return codes;
}

class ReportWindow : public ResultsTest {
  protected:
    // A window of `type` with a header of one row and an empty body of `rows` rows.
    std::unique_ptr<kit::Window> window_of(int type, const char* title = "A TABLE", int rows = 3) {
        // Layout is shared with the reports, so column positions left there by an earlier window
        // are wiped before one column is set.
        std::fill(std::begin(Layout.column_layout), std::end(Layout.column_layout), 0);
        Layout.column_layout[0] = 10;
        kit::Menu header;
        header.print(0, 0, " HEADER");
        auto body = report_body_window({}, 0, 30, rows);
        // The 1 is the height of the header printed above. The title matters as well: the tests
        // expect an edit button for "A TABLE" but none for titles with DETAIL.
        return report_window_assemble(title, std::move(header), std::move(body), 1, rows, type);
    }
};

struct RowCase {
    int type;
    const char* row;
    std::vector<int> codes;
};

TEST_F(ReportWindow, ButtonRowsByReportType) {
    const std::string graph = "<Close> <Graph>";
    const std::vector<RowCase> cases = {
        {32, "<Close> <Graph:Prod>  <Graph:WIP> <Graph:Flowtime>", {1030, 2155, 1011, 1010}},
        {37, "<Close> <Graph:Equip U> <Graph: W-I-P>", {1030, 1012, 1011}},
        {41, "<Close> <Graph:Labor U> <Graph:Equip Wait>", {1030, 1013, 1011}},
        {2131, "<Close> <Graph>", {1030, 1009}},
        {45, "<Close> <Graph>", {1030, 1009}},
        {2116, "<Close> <Graph>", {1030, 1009}},
        {2123, "<Close> <Graph>", {1030, 1009}},
        {2101, "<Close> <Graph:Equip U> <Graph:Labor U>", {1030, 1012, 1013}},
        {2102, "<Close> <Graph:WIP> <Graph:Flow Time>", {1030, 1011, 1010}},
        {2113, "<Close> <Graph:WIP> <Graph:Flow Time>", {1030, 1011, 1010}},
        {2103, "<Close> <Graph>", {1030, 1010}},
        {2104, "<Close>", {1030}},
        {2109, "<Close>", {1030}},
        {2110, "<Close>", {1030}},
        {2111, "<Close>", {1030}},
        {2105, "<Close> <Graph:Equip U>", {1030, 1012}},
        {2114, "<Close> <Graph:Equip U>", {1030, 1012}},
        {2122, "<Close> <Graph:Equip U>", {1030, 1012}},
        {2106, "<Close> <Graph:Labor U>", {1030, 1013}},
        {2115, "<Close> <Graph:Labor U>", {1030, 1013}},
        {2121, "<Close> <Graph:Labor U>", {1030, 1013}},
        {2112,
         "<Close>  <Graph:Equip U> <Graph:Labor U>  <Graph:# of SET-UPs>",
         {1030, 1012, 1013, 1015}},
        {2120,
         "<Close>  <Graph:Equip U> <Graph:Labor U>  <Graph:# of SET-UPs>",
         {1030, 1012, 1013, 1015}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.type);
        // The DETAIL title keeps the edit button out, so the row holds just the buttons that
        // belong to the type.
        auto w = window_of(c.type, "A DETAIL TABLE");
        EXPECT_EQ(button_row_text(*w), c.row);
        // The text alone cannot tell some types apart: 2103 and 2131 both read "<Close> <Graph>",
        // but their graph codes are 1010 and 1009.
        EXPECT_EQ(button_codes(*w), c.codes);
        EXPECT_TRUE(report_buttons(c.type).known);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportWindow, TypeOfNoRowShowsTheInternalErrorAndCloseOnly) {
    // One of these lies directly after the known type 2131, and 86 is the number that the error
    // text itself carries.
    for (int type : {0, 2107, 2131 + 1, 86}) {
        messages.clear();
        auto w = window_of(type);
        EXPECT_EQ(messages, std::vector<std::string>{
                                "INTERNAL ERROR: #(86)\n No match for report/graph type when "
                                "setting buttons"});
        // Close stands one column further right than in the rows of known types, hence the leading
        // blank.
        EXPECT_EQ(button_row_text(*w), " <Close> <Edit Input Data>");
        EXPECT_FALSE(report_buttons(type).known);
    }
}

TEST_F(ReportWindow, WhatIfButtonsFollowTheModeAndEditFollowsTheTitle) {
    struct ModeCase {
        int whatif_mode, display_mode;
        const char* row;
    };
    // Outside what-if mode display_mode makes no difference. Inside it, 1027 and 1 offer the
    // comparison, while 1028 and 0 offer the what-if report.
    const ModeCase cases[] = {
        {0, 0, "<Close> <Graph> <Edit Input Data>"},
        {0, 1027, "<Close> <Graph> <Edit Input Data>"},
        {0, 1028, "<Close> <Graph> <Edit Input Data>"},
        {1, 1027, "<Close> <Graph> <Compare(BC)>  <Edit Input Data>"},
        {1, 1, "<Close> <Graph> <Compare(BC)>  <Edit Input Data>"},
        {1, 1028, "<Close> <Graph> <What-If Report>  <Edit Input Data>"},
        {1, 0, "<Close> <Graph> <What-If Report>  <Edit Input Data>"},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.whatif_mode) + "/" + std::to_string(c.display_mode));
        Program.whatif_mode = c.whatif_mode;
        Program.display_mode = c.display_mode;
        EXPECT_EQ(button_row_text(*window_of(kReportTable)), c.row);
        std::string detail = c.row;
        // Two blanks precede the edit button in the what-if rows, and the search matches from the
        // second one. The cut therefore leaves one blank at the end, which the loop removes to
        // match the trimmed text of button_row_text.
        detail = detail.substr(0, detail.find(" <Edit"));
        while (!detail.empty() && detail.back() == ' ')
            detail.pop_back();
        EXPECT_EQ(button_row_text(*window_of(kReportTable, "PART DETAILS")), detail);
    }
}

TEST_F(ReportWindow, PlacedAtRowTwoWithTheCursorOnClose) {
    // Enter is the first key sent, so run() returning the Close code shows that the cursor started
    // on that button.
    display.capture().key(key::enter);
    auto w = window_of(kReportTable, "A TABLE");
    EXPECT_EQ(w->run(), kButtonClose);
    const kit::Screen& s = display.captures.at(0);
    EXPECT_TRUE(s.row_text(1).starts_with("┌──"));
    // The blank is the first character of " HEADER", directly below the frame's top row.
    EXPECT_EQ(s.at(2, 1).ch, ' ');
    // rows: header, three body rows, the rule, the buttons
    EXPECT_TRUE(s.row_text(6).starts_with("│───"));
    EXPECT_EQ(s.at(6, 1).attr, 0x71);
    EXPECT_TRUE(s.row_text(7).starts_with("│<Close>"));
    EXPECT_EQ(s.at(7, 1).attr, 0x47);
    // The frame takes column 0 and "<Close>" columns 1 to 7, so column 9 is the start of
    // "<Graph>". Its attribute differs from that of Close, where the cursor stands.
    EXPECT_EQ(s.at(7, 9).attr, 0x30);
}

TEST_F(ReportWindow, WidthIsCutToTheScreenLessTwo) {
    // The buttons of type 2112 alone take 62 columns, so the limit of 40 - 2 = 38 has to cut the
    // width.
    Layout.screen_columns = 40;
    auto w = window_of(2112, "PART DETAIL", 2);
    EXPECT_EQ(w->width(), 38);
}

TEST_F(ReportWindow, HotKeyChoosesTheSetupsGraph) {
    display.key('#');
    auto w = window_of(2112, "DETAIL");
    EXPECT_EQ(w->run(), kButtonSetupsGraph);
    // "<Graph:" is seven characters long, so the mark sits at index 7, right behind the colon.
    EXPECT_EQ(std::string(kSetupsGraphLabel).find(kit::kHotKeyMark), 7u);
}

TEST_F(ReportWindow, ShortBodyIsRuledToItsBottom) {
    // The list holds columns 10 and 43, then a 0, then -1. With the -1 present, column 43 is
    // expected as 0xDE; the second half of the test leaves it out and expects 0xB3 there.
    const std::int32_t layout[kColumnLayoutSize] = {10, 43, 0, -1};
    std::copy(std::begin(layout), std::end(layout), Layout.column_layout);
    kit::Menu rows;
    rows.print(0, 0, "data row");
    auto body = report_body_window(std::move(rows), 1, 77, 6);
    // Row 0 holds the data, so the check of the added ruling starts at row 1.
    for (int r = 1; r < 6; ++r) {
        // Index 43 is read below, so the row must have at least 44 cells; the assertion stops the
        // test before an access out of range.
        ASSERT_GE(body->menu().text[r].size(), 44u);
        EXPECT_EQ(body->menu().text[r][10].ch, 0xB3) << r;
        EXPECT_EQ(body->menu().text[r][43].ch, 0xDE) << r;
    }
    EXPECT_EQ(body->menu().rows(), 6);
    std::fill(std::begin(Layout.column_layout), std::end(Layout.column_layout), 0);
    Layout.column_layout[0] = 10;
    Layout.column_layout[1] = 43;
    auto plain = report_body_window({}, 0, 77, 2);
    EXPECT_EQ(plain->menu().text[1][43].ch, 0xB3);
}

// A part list longer than the body: the body scrolls, the header and the buttons stay.
TEST_F(ReportWindow, LongBodyScrollsUnderFixedHeaderAndButtons) {
    load("eval_bom");
    char name[kNameSize];
    for (int i = 0; i < 40; ++i) {
        std::snprintf(name, sizeof name, "P%02d", i);
        Part* p = add_part(name, kMarkBase, "");
        ASSERT_NE(p, nullptr);
        p->production = static_cast<float>(i);
    }
    // the part list now ends with P39 (parts are added at its end)
    display.capture()
        .key(key::up) // from Close into the body's last visible row
        .capture()
        .key(key::pgdn)
        .key(key::pgdn)
        .key(key::pgdn)
        .capture()
        .key(key::esc);
    report_part_summary();
    ASSERT_EQ(display.captures.size(), 3u);
    // The header and button rows of the first capture serve as the reference for the two later
    // ones.
    const std::string header = captured_row(0, 5);
    const std::string buttons = captured_row(0, 22);
    EXPECT_NE(buttons.find("<Close>"), std::string::npos);
    EXPECT_NE(captured_row(0, 7).find("PUMP"), std::string::npos);
    for (int c = 1; c < 3; ++c) {
        EXPECT_EQ(captured_row(c, 5), header);
        EXPECT_EQ(captured_row(c, 22), buttons);
    }
    // PUMP opened the list in the first capture. Its absence here, together with TOTALS on the
    // last body row, shows that paging went from the top to the end.
    EXPECT_EQ(captured_row(2, 7).find("PUMP"), std::string::npos);
    EXPECT_NE(display.captures[2].row_text(20).find("TOTALS"), std::string::npos);
    // the scroll marks in the body's last column: down at its bottom row, up at its top row
    EXPECT_NE(display.captures[0].at(20, 59).ch, ' ');
    // Nothing lies above the body at first, so its top row carries no mark until it has been
    // scrolled.
    EXPECT_EQ(display.captures[0].at(7, 59).ch, ' ');
    EXPECT_NE(display.captures[2].at(7, 59).ch, ' ');
}

TEST_F(ReportWindow, LongNamesScrollInsideTheirCell) {
    load("eval_bom");
    // data() of the temporary string gives a writable buffer that lives until the call has
    // returned. The new name has 19 characters, more than the 8 that the cell shows.
    ASSERT_NE(rename_part(std::string("PUMP").data(), "ABCDEFGHIJKLMNOPQRS", false), nullptr);
    // Three Ups lead from Close to the renamed part's row. Of the ten Rights, seven take the
    // cursor from A to H, the last visible character, and the other three scroll the cell, which
    // then reads DEFGHIJK.
    display.key(key::up)
        .key(key::up)
        .key(key::up)
        .capture()
        .keys({key::right, key::right, key::right, key::right, key::right, key::right, key::right,
               key::right, key::right, key::right})
        .capture()
        .key(key::esc);
    report_part_summary();
    ASSERT_EQ(display.captures.size(), 2u);
    EXPECT_TRUE(captured_row(0, 7).starts_with("│ ABCDEFGH │")) << captured_row(0, 7);
    EXPECT_TRUE(captured_row(1, 7).starts_with("│ DEFGHIJK │")) << captured_row(1, 7);
}

} // namespace
} // namespace zor::test
