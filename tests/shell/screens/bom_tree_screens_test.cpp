// The bill-of-materials tree as the program opens it: from a running evaluation's cycle check
// through the core's callback, and around the real component screen of a picked part.
#include <cstdio>
#include <string>

#include "core/eval/evaluate.h"
#include "core/eval_model_builder.h"
#include "results/bom/bom_state.h"
#include "results/bom/ibom_tree.h"
#include "shell/base/button_codes.h"
#include "shell/screens/screen_state.h"
#include "shell/shell_fixture.h"
#include "shell/startup.h"

namespace zor::test {
namespace {

constexpr int kTreeRow = 7; // line 0 of the tree on the screen
constexpr int kTreeCol = 1;
constexpr int kRunButtonRow = 22;
constexpr std::uint8_t kBlinkAttr = 0xB4;
constexpr std::uint8_t kSelectedButtonAttr = 0x47;

class BomTreeScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        reset_screen_state();
        reset_run_state();
        reset_bom_state();
        Program.model_state = 1;
        // a still background for the golden screens
        kit::set_idle_hook({});
        Startup.clock_window.reset();
        std::snprintf(Startup.date_text, sizeof Startup.date_text, "06/15/1993");
        repaint_background_window();
        answers["confirm_leave_screen"] = 1;
    }
    void TearDown() override {
        reset_bom_state();
        reset_screen_state();
        ShellTest::TearDown();
    }

    // A part the run accepts: one operation on MILL between DOCK and STOCK.
    static Part* routed_part(const char* name) {
        Part* p = part(name, 10, 1);
        op(p, "DRILL", "MILL", 100, {0.1f, 0.1f, 0, 0});
        step(p, "DOCK", "DRILL");
        step(p, "DRILL", "STOCK");
        return p;
    }
    // The tree's line `line` in code page 437, 60 columns.
    static std::string tree_line(const kit::Screen& s, int line) {
        std::string out;
        for (int c = kTreeCol; c < kTreeCol + 60; ++c)
            out += static_cast<char>(s.at(kTreeRow + line, c).ch);
        return out;
    }
};

// PUMP and SHAFT components of each other: the run's cycle check shows #(51), then the tree with
// both names blinking, #(57), Restart Run and Cancel Run, the cursor on Restart Run.
TEST_F(BomTreeScreenTest, TheRunsCycleCheckOpensTheTreeWithTheRunsButtons) {
    equipment("MILL");
    Part* pump = routed_part("PUMP");
    Part* shaft = routed_part("SHAFT");
    component(pump, "SHAFT", 1);
    component(shaft, "PUMP", 1);
    int run_in_progress = 0;
    display.then([&] { run_in_progress = Program.run.run_in_progress; }).capture();
    display.keys({kit::key::right, kit::key::enter}); // < Cancel Run >
    evaluate_model();
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen& s = display.captures[0];
    EXPECT_EQ(run_in_progress, 1);
    EXPECT_EQ(messages_containing("ERROR: #(51)"), 1);
    EXPECT_EQ(messages_containing("ERROR: #(57)"), 1);
    EXPECT_EQ(tree_line(s, 0).substr(0, 32),
              "PUMP    \xC4\xC4\xC4\xC4SHAFT   \xC4\xC4\xC4\xC4PUMP    ");
    EXPECT_EQ(tree_line(s, 2).substr(0, 32),
              "SHAFT   \xC4\xC4\xC4\xC4PUMP    \xC4\xC4\xC4\xC4SHAFT   ");
    for (int line : {0, 2}) {
        EXPECT_EQ(s.at(kTreeRow + line, kTreeCol).attr, kBlinkAttr) << line;
        EXPECT_EQ(s.at(kTreeRow + line, kTreeCol + 24).attr, kBlinkAttr) << line;
    }
    const std::string buttons = s.row_text(kRunButtonRow);
    const std::size_t restart = buttons.find("< Restart Run >");
    ASSERT_NE(restart, std::string::npos) << buttons;
    EXPECT_NE(buttons.find("< Cancel Run >"), std::string::npos);
    EXPECT_EQ(buttons.find("Close"), std::string::npos);
    EXPECT_EQ(s.at(kRunButtonRow, static_cast<int>(restart)).attr, kSelectedButtonAttr);
    expect_golden_screen("bom/tree_in_a_run", s);
    // Cancel Run abandons the run
    EXPECT_EQ(Program.run.run_status, kButtonCancel);
    EXPECT_EQ(Program.run.run_in_progress, 0);
    EXPECT_EQ(messages_containing("ZOR EVALUATION IS COMPLETED"), 0);
}

// A picked part opens its component screen: the tree stays as it was after the screen's cancel
// and is built again, with the new row, after its Close.
TEST_F(BomTreeScreenTest, TheComponentScreensCloseRedrawsTheTreeAndItsCancelKeepsIt) {
    Part* pump = part("PUMP");
    part("SHAFT");
    part("SEAL");
    component(pump, "SHAFT", 1);
    std::string component_screen;
    display.click(kTreeRow, kTreeCol); // PUMP
    display.then([&] { component_screen = screen_text(); });
    display.key(kit::key::esc).capture(); // the component screen cancelled
    display.click(kTreeRow, kTreeCol);
    // <Add Components>, SEAL added; no part is left to add, so <Close>
    display.keys({kit::key::up, kit::key::enter});
    display.type("SEAL").keys({kit::key::tab, kit::key::tab, kit::key::enter});
    display.click(21, 38).capture();
    display.key(kit::key::enter); // the tree's < Close >
    show_ibom_tree();
    EXPECT_TRUE(holds(component_screen, "PARENT PART: PUMP")) << component_screen;
    ASSERT_EQ(display.captures.size(), 2u);
    const kit::Screen& kept = display.captures[0];
    EXPECT_EQ(tree_line(kept, 0).substr(0, 20), "PUMP    \xC4\xC4\xC4\xC4SHAFT   ");
    EXPECT_EQ(tree_line(kept, 1).find_first_not_of(' '), std::string::npos);
    expect_golden_screen("bom/tree_after_component_cancel", kept);
    const kit::Screen& rebuilt = display.captures[1];
    EXPECT_EQ(tree_line(rebuilt, 0).substr(0, 20), "PUMP    \xC4\xC4\xC2\xC4SHAFT   ");
    EXPECT_EQ(tree_line(rebuilt, 1).substr(0, 20), "          \xC0\xC4SEAL    ");
    expect_golden_screen("bom/tree_after_component_close", rebuilt);
    EXPECT_EQ(count_components(pump), 2);
    EXPECT_TRUE(messages.empty()) << messages[0];
}

} // namespace
} // namespace zor::test
