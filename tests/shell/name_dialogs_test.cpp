// The name dialog of the row buttons and the delete warnings, driven with scripted keys.
#include "shell/screens/name_dialogs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell/base/button_codes.h"
#include "shell/screens/row_commands.h"
#include "shell/screens/screen_state.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::enter;
using kit::key::esc;
using kit::key::shift_tab;
using kit::key::tab;

class NameDialogTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        reset_screen_state();
        // One base and one added group, because deleting gives the two kinds different marks. The
        // grid below lists the same names in the same order, CREW in row 0 and FITTERS in row 1.
        add_labor_group("CREW", kMarkBase, "");
        add_labor_group("FITTERS", kMarkAdded, "");
        grid = std::make_unique<kit::Grid>(
            kit::Menu{},
            std::vector<kit::GridColumn>{
                {"", 1, 8, 19, &kit::display_string_class, kit::CellType::text, "", "", ""}},
            12);
        for (const char* n : {"CREW", "FITTERS"})
            grid->set_text(0, grid->append_row(), n);
    }
    // Runs the dialog as if the button had been pressed on the last row, FITTERS. The dialog
    // writes its results into new_name, after and row; it returns 1 when the action is to go ahead
    // and 0 when nothing is left for the caller to do. Keys must be queued before the call, since
    // it returns when the dialog closes.
    int ask(int action) {
        row = grid->row_count() - 1;
        std::snprintf(old_name, sizeof old_name, "FITTERS");
        return ask_list_action(action, old_name, new_name, 0, grid.get(), row, after);
    }
    std::unique_ptr<kit::Grid> grid;
    char old_name[kNameSize] = {}, new_name[kNameSize] = {}, after[kNameSize] = {};
    int row = 0;
};

// The row is 1 when the dialog opens, so the -1, the place before row 0, comes from choosing
// -TOP-. Names typed in lower case come back in capitals.
TEST_F(NameDialogTest, TopAsAddAfterGivesRowMinusOneAndABlank) {
    display.type("new");
    display.keys({shift_tab, enter, tab, tab, enter}); // -TOP- in the list, then Add
    EXPECT_EQ(ask(kButtonAdd), 1);
    EXPECT_EQ(row, -1);
    EXPECT_STREQ(after, " ");
    EXPECT_STREQ(new_name, "NEW");
}

TEST_F(NameDialogTest, DuplicateCopyNameKeepsTheCursorOnTheNewName) {
    std::string current;
    display.key(tab);
    display.type("crew");
    display.keys({tab, enter});
    // The field is read while the dialog is still running, after the duplicate message; the Esc
    // that follows cancels it, which gives the 0.
    display.then([&] { current = kit::desktop.running->current_field()->name; });
    display.key(esc);
    EXPECT_EQ(ask(kButtonCopy), 0);
    EXPECT_EQ(messages_containing("NAME \"CREW\" already exists."), 1);
    EXPECT_EQ(current, "new");
}

// Typing replaces the proposed FITTERS. The error leaves the dialog open, so the script needs an
// Esc to end it.
TEST_F(NameDialogTest, UnknownOldNameIsReported) {
    display.type("nobody");
    display.keys({tab, enter, esc});
    EXPECT_EQ(ask(kButtonDelete), 0);
    EXPECT_EQ(messages_containing("Name \"NOBODY\" does not exist. "), 1);
}

// Delete All does its work inside the dialog and returns 0, the same as a cancel; delete_all_done
// tells the two apart. The records stay in the model with a deletion mark, while the grid is
// emptied.
TEST_F(NameDialogTest, DeleteAllMarksAddedRecordsSixteenAndTheOthersTwo) {
    answers["ask_continue_cancel"] = 1;
    display.keys({tab, tab, enter});
    EXPECT_EQ(ask(kButtonDelete), 0);
    EXPECT_EQ(Screens.delete_all_done, 1);
    // The first node of the list is not one of the groups, so CREW is the node after it and
    // FITTERS the next.
    EXPECT_EQ(Model.labor_groups->next->mark, kMarkDeleted);
    EXPECT_EQ(Model.labor_groups->next->next->mark, kMarkAddedDeleted);
    EXPECT_EQ(grid->row_count(), 0);
}

TEST_F(NameDialogTest, DeleteOfAnUnusedGroupAsksNoWarning) {
    display.keys({tab, enter});
    EXPECT_EQ(ask(kButtonDelete), 1);
    EXPECT_EQ(asked["ask_yes_no"], 0);
    EXPECT_EQ(row, 1);
}

struct WarningCase {
    // Labels a failed check.
    const char* title;
    std::function<int()> warn;
};

TEST_F(NameDialogTest, UsedRecordsAskTheirWarningAndNoRefuses) {
    // Builds one use for each warning: WELDER is run by CREW, the operation CUT of BRACKET uses
    // WELDER, and BOLT is a component of BRACKET.
    add_equipment_group("WELDER", "CREW", kMarkBase, "");
    char part[kNameSize] = "BRACKET", comp[kNameSize] = "BOLT";
    Part* p = add_part(part, kMarkBase, "");
    add_part(comp, kMarkBase, "");
    add_operation_row("CUT", "WELDER", p, kMarkBase, "");
    add_component("BOLT", p, kMarkBase, "");
    const WarningCase cases[] = {
        {"WARNING: #(35)", [] { return warn_labor_group_in_use("CREW"); }},
        {"WARNING: #(36)", [] { return warn_equipment_group_in_use("WELDER"); }},
        {"WARNING: #(37)", [] { return warn_part_is_component("BOLT"); }},
    };
    answers["ask_yes_no"] = 0;
    for (const WarningCase& c : cases)
        EXPECT_EQ(c.warn(), 0) << c.title;
    EXPECT_EQ(asked["ask_yes_no"], 3);
    // Nothing uses FITTERS, so the answer is 1 without a question and the count stays at 3.
    EXPECT_EQ(warn_labor_group_in_use("FITTERS"), 1);
    EXPECT_EQ(asked["ask_yes_no"], 3);
}

// ---- Names as they are typed

constexpr char kForty[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
// The first nineteen characters of kForty, which is what a name keeps of it.
constexpr char kNineteen[] = "ABCDEFGHIJKLMNOPQRS";

TEST_F(NameDialogTest, RefusedNameCharactersShowThePopupAndLeaveTheNameAsItWas) {
    for (char refused : {'@', '#', '%', ']'}) {
        // The delay adds up over the passes, so it is cleared to let each one check for its own
        // 100 hundredths, a popup of one second.
        display.delayed_hundredths = 0;
        std::string popup;
        display.type("NE");
        display.key(refused);
        // The popup is looked for on the screen as it stood during the delay. The W typed
        // afterwards joins the NE already there, which shows that the refused character neither
        // entered the name nor ended the typing.
        display.then([&] { popup = display.shown_at_delay.row_text(20); });
        display.type("W");
        display.keys({tab, tab, enter});
        EXPECT_EQ(ask(kButtonAdd), 1) << refused;
        EXPECT_STREQ(new_name, "NEW") << refused;
        EXPECT_NE(popup.find(" '@' '%' and '#' and ']' are not legal"), std::string::npos)
            << refused;
        EXPECT_EQ(display.delayed_hundredths, 100) << refused;
    }
}

TEST_F(NameDialogTest, AFortyCharacterPasteKeepsNineteen) {
    display.type(kForty);
    display.keys({tab, tab, enter});
    EXPECT_EQ(ask(kButtonAdd), 1);
    EXPECT_STREQ(new_name, kNineteen);
}

// The typed text is cut to nineteen characters before it is compared, so forty characters match
// the stored name.
TEST_F(NameDialogTest, NamesEqualInNineteenCharactersAreDuplicates) {
    add_labor_group(kNineteen, kMarkBase, "");
    display.type(kForty);
    display.keys({tab, tab, enter, esc});
    EXPECT_EQ(ask(kButtonAdd), 0);
    EXPECT_EQ(messages_containing(std::string("NAME \"") + kNineteen + "\" already exists."), 1);
}

TEST_F(NameDialogTest, ThePickersAddTakesNineteenAndRefusesADuplicate) {
    char name[kNameSize] = {};
    // CREW, FITTERS, <Add>, then the name under it
    display.keys({kit::key::down, kit::key::down, kit::key::down});
    display.type(kForty);
    display.keys({kit::key::up, enter});
    EXPECT_EQ(pick_name_from_list("listlabor", name), 1);
    EXPECT_STREQ(name, kNineteen);
    LaborGroup* added = find_labor_group(kNineteen);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->mark, kMarkAdded);
    EXPECT_EQ(Screens.labor_added_in_picker, 1);

    // The second round starts with an empty name like the first. The list is now one name longer,
    // so it takes four Downs instead of three to reach the name field; Up goes back to <Add>.
    std::memset(name, 0, sizeof name);
    display.keys({kit::key::down, kit::key::down, kit::key::down, kit::key::down});
    display.type(kForty);
    display.keys({kit::key::up, enter, esc});
    EXPECT_EQ(pick_name_from_list("listlabor", name), 0);
    EXPECT_EQ(messages_containing(std::string("Name \"") + kNineteen + "\" already exists."), 1);
    // CREW, FITTERS and the group from the first round: the refused duplicate added nothing.
    EXPECT_EQ(count_labor_groups(), 3);
}
} // namespace
} // namespace zor::test
