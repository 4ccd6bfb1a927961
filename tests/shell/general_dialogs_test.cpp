// MODEL TITLE, TIME and the ADVANCED FEATURES FLAG with scripted keys.
#include "shell/general_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::down;
using kit::key::enter;
using kit::key::esc;
using kit::key::left;
using kit::key::tab;
using kit::key::up;

// The TIME window's content starts at screen row 3, column 2.
constexpr int kTimeTop = 3;

class GeneralDialogsTest : public ShellTest {
  protected:
    std::string cells_of(int r, int c, int n) const {
        std::string text;
        for (int i = c; i < c + n; ++i)
            text += static_cast<char>(display.shown.at(r, i).ch);
        return text;
    }
    std::string row_with(const std::string& text) const {
        for (int r = 0; r < kit::kScreenRows; ++r)
            if (holds(row(r), text)) return row(r);
        return {};
    }
};

TEST_F(GeneralDialogsTest, TimeRelabelsTheRatiosAsTheUnitsAreTyped) {
    display.keys({tab, tab}); // from Close round to the operation time unit
    display.then([&] { EXPECT_TRUE(holds(row_with("OPERATION TIME UNIT"), "XXXXXX")); });
    display.type("hour");
    display.key(enter);
    display.then([&] {
        EXPECT_TRUE(holds(row(kTimeTop + 6), "HOURs per YYYYYY"));
        EXPECT_TRUE(holds(row(kTimeTop + 7), "YYYYYYs per ZZZZZZ"));
        EXPECT_TRUE(holds(row_with("OPERATION TIME UNIT"), "HOUR"));
    });
    display.type("day");
    display.key(enter);
    display.then([&] {
        EXPECT_TRUE(holds(row(kTimeTop + 6), "HOURs per DAY"));
        EXPECT_TRUE(holds(row(kTimeTop + 7), "DAYs per ZZZZZZ"));
        EXPECT_STREQ(GeneralDialogs.time.ratio_label[0], "HOURs per DAY");
        EXPECT_STREQ(GeneralDialogs.saved_unit_names[1], "DAY");
    });
    display.key(down); // from the demand period on to MTOT1
    display.type("2");
    display.keys({down, down, down, left, enter}); // MTOT2, limit, the buttons; Close
    Model.general.LTOT1 = 7;
    Model.general.LTOT2 = 7;
    edit_time_data();
    EXPECT_STREQ(Model.general.operation_time_unit, "HOUR");
    EXPECT_STREQ(Model.general.flow_time_unit, "DAY");
    EXPECT_STREQ(Model.general.demand_period_unit, "ZZZZZZ");
    EXPECT_FLOAT_EQ(Model.general.MTOT1, 2.0f);
    EXPECT_FLOAT_EQ(Model.general.LTOT1, 2.0f);
    EXPECT_FLOAT_EQ(Model.general.LTOT2, Model.general.MTOT2);
    EXPECT_EQ(Program.model_modified, 1);
    EXPECT_EQ(Program.model_state, 1);
    EXPECT_NE(MainMenu.recalc_window, nullptr);
}

TEST_F(GeneralDialogsTest, ClosingTimeSetsLtotToMtotEvenWithoutChanges) {
    Model.general.MTOT1 = 3;
    Model.general.MTOT2 = 4;
    Model.general.LTOT1 = 9;
    Model.general.LTOT2 = 9;
    display.key(enter); // the cursor starts on Close
    edit_time_data();
    EXPECT_FLOAT_EQ(Model.general.LTOT1, 3.0f);
    EXPECT_FLOAT_EQ(Model.general.LTOT2, 4.0f);
}

TEST_F(GeneralDialogsTest, TimeRefusesMtotBelowOneAndEscStoresNothing) {
    answers["confirm_leave_screen"] = 1;
    display.keys({up, up, up}); // limit, MTOT2, MTOT1
    display.type("0.5");
    display.key(down);
    display.then(
        [&] { EXPECT_EQ(display.cursor.row, kTimeTop + 6) << "the cursor stays in MTOT1"; });
    display.key('/');
    display.key(esc);
    edit_time_data();
    EXPECT_FLOAT_EQ(Model.general.MTOT1, 1.0f);
    EXPECT_EQ(Program.model_modified, 0);
    EXPECT_EQ(MainMenu.recalc_window, nullptr);
    EXPECT_EQ(messages_containing(" Numeric Field \n  Allowable Values:\n  Any value equal to or "
                                  "greater than 1.0 is acceptable.\n"),
              1);
}

TEST_F(GeneralDialogsTest, TimeShowsTheVariabilitiesOnlyWhenAsked) {
    struct Case {
        int advanced;
        float arrival;
        bool shown;
    };
    for (Case c : {Case{0, 30, false}, Case{1, 30, true}, Case{0, 50, true}}) {
        Program.advanced_features = c.advanced;
        Model.general.arrival_variability = c.arrival;
        answers["confirm_leave_screen"] = 1;
        display.then([&] {
            EXPECT_EQ(holds(screen_text(), "VARIABILITY % IN ARRIVAL"), c.shown) << c.advanced;
            EXPECT_EQ(holds(screen_text(), "VARIABILITY % IN EQUIPMENT"), c.shown);
            EXPECT_TRUE(holds(screen_text(), "   UTILIZATION %"));
        });
        display.key(esc);
        edit_time_data();
    }
}

TEST_F(GeneralDialogsTest, RangeHelpListsEveryPair) {
    EXPECT_EQ(range_help_text("(-1,-1)(1,32000)"),
              " Numeric Field \n  Allowable Values:\n  The value -1 is acceptable.\n  Any value "
              "between 1 and 32000 is acceptable.\n");
    EXPECT_EQ(range_help_text("(10.0, 95.0)"),
              " Numeric Field \n  Allowable Values:\n  Any value between 10.0 and  95.0 is "
              "acceptable.\n");
}

TEST_F(GeneralDialogsTest, ModelTitleCloseMarksTheModelChanged) {
    std::string title = Model.general.model_title;
    display.key(enter);
    edit_model_title();
    EXPECT_EQ(Model.general.model_title, title);
    EXPECT_EQ(Program.model_modified, 1);
    EXPECT_EQ(Program.model_state, 1);
}

TEST_F(GeneralDialogsTest, ModelTitleCancelEditsPutsTheTitleBack) {
    std::snprintf(Model.general.model_title, sizeof Model.general.model_title, "OLD TITLE");
    int answer = 0;
    message_hooks.answer = [&](std::string_view dialog, int) {
        if (dialog == "confirm_cancel_edits") return answer++;
        return -1;
    };
    display.key(up); // the title field
    display.type("NEW TITLE");
    display.keys({down, enter}); // Cancel Edits: No, back in the window
    display.keys({enter});       // Cancel Edits: Yes
    edit_model_title();
    EXPECT_STREQ(Model.general.model_title, "OLD TITLE");
    EXPECT_EQ(Program.model_modified, 0);

    display.key(up);
    display.type("NEW TITLE");
    display.keys({down, left, enter}); // Close
    edit_model_title();
    EXPECT_STREQ(Model.general.model_title, "NEW TITLE");
}

// Esc, then "<Return to Data Screeen>" of the real question: the window comes back as it was
// when Esc was pressed, the text being typed, its cursor and its scroll included.
TEST_F(GeneralDialogsTest, ReturningFromTheLeaveQuestionKeepsWhatWasTyped) {
    display.key(up); // the title field
    display.type("abc");
    display.keys({esc, kit::key::right, enter}); // the question; Return to Data Screeen
    display.then([&] {
        kit::Place p = kit::find_text("TITLE        ");
        ASSERT_GE(p.row, 0);
        EXPECT_EQ(cells_of(p.row, p.col + 13, 4), "abc ");
        EXPECT_EQ(display.cursor.row, p.row);
        EXPECT_EQ(display.cursor.col, p.col + 16) << "the cursor after the c";
    });
    display.type("d");
    display.keys({down, left, enter}); // Close
    edit_model_title();
    EXPECT_STREQ(Model.general.model_title, "abcd");

    // TIME: typing goes on where it was, it does not mix with the value held
    display.keys({up, up}); // the limit, MTOT2
    display.type("80");
    display.keys({esc, enter}); // the question starts on Return to Data Screeen
    display.type("5");
    display.key(down); // leaves MTOT2
    display.then([&] { EXPECT_TRUE(holds(row(kTimeTop + 7), "  805.00")) << row(kTimeTop + 7); });
    display.keys({down, left, enter}); // Cancel Edits, Close
    edit_time_data();
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 805.0f);
}

// Down from the last number lands on "< Cancel Edits >"; its question starts on the answer that
// keeps the edits, so Down, Enter, Enter loses nothing.
TEST_F(GeneralDialogsTest, CancelEditsQuestionStartsOnKeepingThem) {
    display.keys({up, up}); // the limit, MTOT2
    display.type("7");
    display.keys({down, down, enter, enter}); // the limit, Cancel Edits; the question: Enter
    display.keys({left, enter});              // Close
    edit_time_data();
    EXPECT_FLOAT_EQ(Model.general.MTOT2, 7.0f);
    EXPECT_EQ(Program.model_modified, 1);
}

TEST_F(GeneralDialogsTest, AdvancedFeaturesFlagMovesItsMark) {
    display.keys({tab, tab, enter}); // round to On
    display.then([&] {
        std::string r = row_with("Off");
        EXPECT_TRUE(holds(r, "Off [ ]  On [√]")) << r;
        EXPECT_EQ(Program.advanced_features, 1);
        kit::Place on = kit::find_text("On [");
        EXPECT_EQ(display.shown.at(on.row, on.col + 4).attr, 0x34);
    });
    display.key(enter); // the cursor is back on Close
    edit_advanced_features_flag();
    EXPECT_EQ(Program.advanced_features, 1);

    display.keys({tab, enter, esc});
    edit_advanced_features_flag();
    EXPECT_EQ(Program.advanced_features, 0);
}

} // namespace
} // namespace zor::test
