// The bill-of-materials tree on screen: golden screens of the shapes a tree takes, the run's
// buttons, the rebuild after a component screen, and the lines the layout writes.
#include <gtest/gtest.h>

#include <string>

#include "bom_fixture.h"
#include "platform/kit/keys.h"
#include "results/bom/ibom_tree.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

constexpr int kTreeScreenRow = 7; // line 0 of the tree
constexpr int kTreeScreenCol = 1;

// Drives the real tree window from a script of keys and clicks. The script has to be queued before
// show_ibom_tree is called, because that call returns only once the window has been left.
class IbomTreeScreen : public BomTest {
  protected:
    // Shows the tree, keeps its screen and leaves it with Close (the cursor starts there).
    kit::Screen shown_tree() {
        // The capture is queued ahead of Enter, so it holds the window as it first waits for
        // input; at(0) throws if the window never waited.
        display.capture().key(kit::key::enter);
        show_ibom_tree();
        return display.captures.at(0);
    }
    // A line of the tree in code page 437.
    static std::string tree_line(const kit::Screen& s, int line) {
        // Sixty columns are five levels of twelve: eight for a name and four for the connector.
        // Narrowing each cell to char lets the box characters compare as single bytes such as
        // \xC4.
        std::string out;
        for (int c = kTreeScreenCol; c < kTreeScreenCol + 60; ++c)
            out += static_cast<char>(s.at(kTreeScreenRow + line, c).ch);
        return out;
    }
};

TEST_F(IbomTreeScreen, NoPartSaysSoAndShowsNothing) {
    // Nothing is scripted here, so a window waiting for a key would count as a starved read; zero
    // of them shows the call returned after its message.
    expect_script_used = false;
    show_ibom_tree();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No part has been added yet");
    EXPECT_EQ(display.starved_reads, 0);
}

TEST_F(IbomTreeScreen, PumpWithShaftAndSeal) {
    part("PUMP");
    part("SHAFT");
    part("SEAL");
    components("PUMP", {"SHAFT", "SEAL"});
    const kit::Screen s = shown_tree();
    // The first component shares its parent's line. The tee \xC2 in column 10 announces a sibling
    // below, and the corner \xC0 in the same column of the next line closes the branch.
    EXPECT_EQ(tree_line(s, 0).substr(0, 20), "PUMP    \xC4\xC4\xC2\xC4SHAFT   ");
    EXPECT_EQ(tree_line(s, 1).substr(0, 20), "          \xC0\xC4SEAL    ");
    EXPECT_EQ(tree_line(s, 2).find_first_not_of(' '), std::string::npos);
    expect_golden(s, "bom/tree_pump");
    EXPECT_TRUE(messages.empty());
}

TEST_F(IbomTreeScreen, ChainOfSixEndsInTheMarker) {
    const char* chain[] = {"P1", "P2", "P3", "P4", "P5", "P6"};
    for (const char* n : chain)
        part(n);
    for (int i = 0; i + 1 < 6; ++i)
        components(chain[i], {chain[i + 1]});
    const kit::Screen s = shown_tree();
    const std::string line = tree_line(s, 0);
    // P5 is the fifth level, at column 4 x 12 = 48. Its name ends at column 55 and the marker
    // takes the last four of the 60 columns, so P6 has no room and is not drawn.
    EXPECT_EQ(line.substr(48, 12), "P5      \xC4...");
    EXPECT_EQ(line.find("P6"), std::string::npos);
    expect_golden(s, "bom/tree_chain_of_six");
}

TEST_F(IbomTreeScreen, PartInsideItsOwnTreeBlinks) {
    part("WHEEL");
    part("HUB");
    components("WHEEL", {"HUB"});
    components("HUB", {"WHEEL"});
    const kit::Screen s = shown_tree();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "ERROR: #(57) \n One or more Parts is\na Component of itself.\nThese "
                           "names are flashing.\n");
    EXPECT_EQ(Bom.ibom_cycle_found, 1);
    // the root's own row and its recurrence
    EXPECT_EQ(s.at(kTreeScreenRow, kTreeScreenCol).attr, 0xB4);
    // WHEEL comes back at the third level, column 2 x 12 = 24. In attribute 0xB4 the high bit 0x80
    // is the blink.
    EXPECT_EQ(s.at(kTreeScreenRow, kTreeScreenCol + 24).attr, 0xB4);
    expect_golden(s, "bom/tree_cycle");
}

TEST_F(IbomTreeScreen, PartsWithoutComponentsTakeOneLineEach) {
    part("BOLT");
    part("NUT");
    part("WASHER");
    const kit::Screen s = shown_tree();
    EXPECT_EQ(tree_line(s, 0).substr(0, 8), "BOLT    ");
    EXPECT_EQ(tree_line(s, 2).substr(0, 8), "NUT     ");
    EXPECT_EQ(tree_line(s, 4).substr(0, 8), "WASHER  ");
    expect_golden(s, "bom/tree_single_parts");
}

TEST_F(IbomTreeScreen, DuringARunRestartRunAndCancelRunWithTheCursorOnRestart) {
    part("PUMP");
    part("SHAFT");
    components("PUMP", {"SHAFT"});
    // With a run in progress the Enter sent by shown_tree lands on Restart Run instead of Close,
    // which is how run_status gets the value checked below.
    Program.run.run_in_progress = 1;
    const kit::Screen s = shown_tree();
    EXPECT_EQ(Program.run.run_status, kButtonRestartRun);
    EXPECT_NE(s.row_text(22).find("< Restart Run >"), std::string::npos);
    EXPECT_NE(s.row_text(22).find("< Cancel Run >"), std::string::npos);
    EXPECT_EQ(s.row_text(22).find("Close"), std::string::npos);
    expect_golden(s, "bom/tree_run_buttons");
}

TEST_F(IbomTreeScreen, CancelRunAndEscSetTheRunStatus) {
    part("PUMP");
    Program.run.run_in_progress = 1;
    display.keys({kit::key::right, kit::key::enter});
    show_ibom_tree();
    EXPECT_EQ(Program.run.run_status, kButtonCancel);

    // Cleared so that the value left by the button cannot satisfy the check on Esc.
    Program.run.run_status = 0;
    message_hooks.answer = [](std::string_view dialog, int) {
        return dialog == "show_message" ? 1 : dialog == "confirm_leave_screen" ? 1 : -1;
    };
    display.key(kit::key::esc);
    show_ibom_tree();
    EXPECT_EQ(Program.run.run_status, kButtonCancel);
}

// A part cell picked opens the component screen; Close rebuilds the tree with the new row,
// Cancel leaves it as it was.
TEST_F(IbomTreeScreen, ComponentScreenCloseRebuildsCancelKeeps) {
    part("PUMP");
    part("SHAFT");
    part("SEAL");
    components("PUMP", {"SHAFT"});
    std::vector<std::string> opened;
    bool close = false;
    // Stands in for the component screen: returning true means Close, false means Cancel. SEAL is
    // added only on the Close path, so its appearance in the tree proves a rebuild.
    ResultsShell.edit_components = [&](Part* p) {
        opened.emplace_back(p->name);
        if (close) add_component("SEAL", p, kMarkBase, "");
        return close;
    };
    display.click(kTreeScreenRow, kTreeScreenCol).capture();
    // The flag flips when the script reaches this step, not when it is queued, so the first click
    // is still answered with Cancel. Capture 0 is thus the tree after Cancel and capture 1 the
    // tree after Close.
    display.then([&] { close = true; }).click(kTreeScreenRow, kTreeScreenCol).capture();
    display.key(kit::key::esc);
    message_hooks.answer = [](std::string_view dialog, int) {
        return dialog == "show_message" ? 1 : dialog == "confirm_leave_screen" ? 1 : -1;
    };
    show_ibom_tree();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "PUMP");
    EXPECT_EQ(tree_line(display.captures.at(0), 0).substr(0, 20),
              "PUMP    \xC4\xC4\xC4\xC4SHAFT   ");
    expect_golden(display.captures.at(0), "bom/tree_after_cancel");
    EXPECT_EQ(tree_line(display.captures.at(1), 1).substr(0, 20), "          \xC0\xC4SEAL    ");
    expect_golden(display.captures.at(1), "bom/tree_after_close");
}

TEST_F(IbomTreeScreen, BlankCellsAndRecurrenceAreNotParts) {
    part("PUMP");
    part("A");
    part("B");
    // B gives the tree its second line; A alone would continue on PUMP's own line.
    components("PUMP", {"A", "B"});
    components("A", {"PUMP"});
    int opened = 0;
    ResultsShell.edit_components = [&](Part*) {
        ++opened;
        return false;
    };
    // line 1 starts with the blank cell under PUMP
    display.click(kTreeScreenRow + 1, kTreeScreenCol + 2).key(kit::key::enter);
    display.key(kit::key::esc);
    message_hooks.answer = [](std::string_view dialog, int) {
        return dialog == "show_message" ? 1 : dialog == "confirm_leave_screen" ? 1 : -1;
    };
    show_ibom_tree();
    EXPECT_EQ(opened, 0);
}

// The lines of the layout itself: bars of pending branches and deleted rows.
struct LayoutCase {
    const char* name;
    std::vector<std::pair<const char*, std::vector<const char*>>> bom;
    std::vector<std::string> lines;
};

class IbomLayout : public BomTest {
  protected:
    // Runs the layout without a window and merges its two outputs, the connectors in menu.text and
    // the part names in menu.fields, into plain strings.
    std::vector<std::string> lines_of(const char* root) {
        kit::Menu menu;
        // The layout counts its lines in this shared field, which also bounds the loop below, so
        // it must start from 0 for every tree.
        Bom.list_line = 0;
        draw_ibom_subtree(*named(root), menu);
        finish_ibom_line(menu);
        std::vector<std::string> out;
        for (int r = 0; r <= Bom.list_line; ++r) {
            std::string line(60, ' ');
            // A line may have no row in menu.text; it then stays blank apart from its fields.
            if (r < static_cast<int>(menu.text.size()))
                for (std::size_t c = 0; c < menu.text[r].size() && c < 60; ++c)
                    line[c] = static_cast<char>(menu.text[r][c].ch);
            for (const kit::Field& f : menu.fields)
                if (f.row == r)
                    for (int i = 0; i < 8 && i < static_cast<int>(f.text.size()); ++i)
                        line[static_cast<std::size_t>(f.col + i)] = f.text[i];
            // Trailing blanks go, so expected lines stop at their last mark and the spacing line
            // at the end becomes an empty string.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(IbomLayout, NestedBranchesKeepTheirBars) {
    for (const char* n : {"PUMP", "A", "X", "Y", "B"})
        part(n);
    components("PUMP", {"A", "B"});
    components("A", {"X", "Y"});
    // While B is pending, the bar \xB3 stays in column 10, even on the spacing line after A's
    // branch; Y's corner is one level further, at 12 + 10 = 22. The literals are split before A
    // and B because a hex escape would swallow those letters as digits.
    const std::vector<std::string> want = {
        "PUMP    \xC4\xC4\xC2\xC4"
        "A       \xC4\xC4\xC2\xC4X",
        "          \xB3           \xC0\xC4Y",
        "          \xB3",
        "          \xC0\xC4"
        "B",
        "",
    };
    EXPECT_EQ(lines_of("PUMP"), want);
}

TEST_F(IbomLayout, DeletedRowKeepsItsConnectorOnly) {
    for (const char* n : {"PUMP", "A", "B"})
        part(n);
    components("PUMP", {"A", "B"});
    // The first row, A, is marked deleted but stays in the list: its name goes, while the tee that
    // leads down to B is still drawn.
    named("PUMP")->components->mark = kMarkDeleted;
    const std::vector<std::string> want = {
        "PUMP    \xC4\xC4\xC2\xC4",
        "          \xC0\xC4"
        "B",
        "",
    };
    EXPECT_EQ(lines_of("PUMP"), want);
}

TEST_F(IbomLayout, SharedComponentsAndDeepCyclesEndAtTheFifthLevel) {
    for (const char* n : {"R", "A", "B", "C"})
        part(n);
    components("R", {"A", "B"});
    components("A", {"C"});
    components("B", {"C"});
    components("C", {"A"}); // A and C are components of each other, below the root
    const std::vector<std::string> lines = lines_of("R");
    ASSERT_GE(lines.size(), 2u);
    // A and C alternate until the fifth level, where the marker ends the line, so the depth limit
    // is what stops this loop.
    EXPECT_EQ(lines[0], "R       \xC4\xC4\xC2\xC4"
                        "A       \xC4\xC4\xC4\xC4"
                        "C       \xC4\xC4\xC4\xC4"
                        "A       \xC4\xC4\xC4\xC4"
                        "C       \xC4...");
    // The repeat of A and C under R does not set the flag, unlike a root that recurs in its own
    // tree.
    EXPECT_EQ(Bom.ibom_cycle_found, 0);
}

} // namespace
} // namespace zor::test
