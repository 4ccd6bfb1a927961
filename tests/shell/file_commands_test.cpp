// The FILE commands and the model file dialog, driven by scripted keys in a temporary directory,
// with the core's readers and writers behind them.
#include "shell/file_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/file_state.h"
#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "shell_fixture.h"

namespace zor::test {
namespace {

using kit::key::down;
using kit::key::enter;
using kit::key::esc;
using kit::key::tab;
using kit::key::up;

// Drives the load, save, new, quit and shell commands through their dialogs and checks the files,
// messages and program state they leave. The helpers only queue keys and callbacks; nothing
// happens until a command or dialog is called and reads them, so the script has to be queued first
// and in the order the dialog will use it. Callbacks passed to display.then run at their place in
// that script, while the dialog is still open. Questions are answered through the answers map or a
// message hook, and the texts shown are collected in messages.
std::string today() {
    char text[kDateTextSize];
    return format_today_date(text);
}

class FileCommandsTest : public ShellTest {
  protected:
    // From the name field: FORMAT, ASCII, Accept.
    void choose_ascii() {
        // Three tabs lead from the name field to the format button. In the format dialog the
        // cursor starts on Accept: ASCII is four rows down, and four up lead back to Accept. The
        // cursor is then in the name field again, so type_name can follow directly.
        display.keys({tab, tab, tab, enter});
        display.keys({down, down, down, down, enter});
        display.keys({up, up, up, up, enter});
    }
    // The name typed into the name field, then Load or Save.
    void type_name(const char* name) {
        display.type(name);
        // The first Enter leaves the name field for the Load or Save button, the second presses
        // it.
        display.keys({enter, enter});
    }

    // Reads a golden model without the dialog, so tests can start from a loaded model and keep
    // their script for the command under test. A failed ASSERT returns only from this helper, not
    // from the calling test.
    void load_golden_directly(const char* name) {
        copy_golden(name, "golden.TXT");
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "golden.TXT");
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        Program.model_state = 1;
    }

    // The screen row that holds a text, or "".
    std::string row_with(const std::string& text) const {
        for (int r = 0; r < kit::kScreenRows; ++r)
            if (holds(row(r), text)) return row(r);
        // No row matches; a later holds() for some text in this empty string fails.
        return {};
    }
};

TEST_F(FileCommandsTest, LoadAndSaveRoundTripInAsciiAndBinary) {
    copy_golden("eval_line.TXT", "line.TXT");
    choose_ascii();
    // Runs after the format dialog has closed and before the name is typed, so it sees the list
    // already rebuilt for ASCII files.
    display.then([&] { EXPECT_TRUE(holds(screen_text(), "line.TXT")) << "the file list"; });
    type_name("line"); // the default extension is added
    // Values of an earlier model are planted here, so that the checks after the load show they are
    // reset.
    std::snprintf(WhatIf.promoted_case_name, kNameSize, "CASE1");
    Program.advanced_features = 1;
    load_model();
    EXPECT_STREQ(WhatIf.promoted_case_name, "");
    EXPECT_EQ(Program.advanced_features, 0);
    EXPECT_STREQ(Program.model_file_name, "line.TXT");
    EXPECT_STREQ(Model.general.model_title, "TANDEM LINE OF THREE M/M/1 STATIONS");
    // Kept for comparison with the models read back from the ASCII and the binary copy.
    const int parts = count_parts(), groups = count_equipment_groups();
    EXPECT_GT(parts, 0);
    EXPECT_NE(MainMenu.recalc_window, nullptr);
    EXPECT_EQ(Program.results_calculated, 0);
    EXPECT_EQ(Program.main_menu_state, 13);
    EXPECT_EQ(Program.model_state, 1);
    EXPECT_EQ(Program.model_modified, 0);
    EXPECT_STREQ(Model.general.date_run, "");
    EXPECT_EQ(Model.general.date_created, today());
    EXPECT_TRUE(holds(row(24), "Current Model:line.TXT"));

    // ASCII under a new name
    Program.model_modified = 1;
    choose_ascii();
    // The blank after the name matters: the save dialog offers "line" without its extension, and
    // "line.TXT" would not match.
    display.then([&] { EXPECT_TRUE(holds(screen_text(), "MODEL NAME: line ")); });
    type_name("copy"); // a key typed into the name first replaces it
    save_model();
    EXPECT_STREQ(Program.model_file_name, "copy.TXT");
    EXPECT_EQ(Program.model_modified, 0);
    ASSERT_GT(regular_file_size(dir + "/copy.TXT"), 400);

    // binary, the dialog's default, under a third name; with no case current there is no base
    // case to return to
    Program.whatif_mode = 1;
    // ASCII is not chosen here, and the earlier choice does not carry over to a new command, so
    // the name gets .ZOR.
    type_name("bin");
    save_model();
    Program.whatif_mode = 0;
    EXPECT_STREQ(Program.model_file_name, "bin.ZOR");

    for (const char* name : {"copy", "bin"}) {
        // Emptied before each load, so the counts below can only come from the file just read.
        clear_model();
        if (std::strcmp(name, "copy") == 0) choose_ascii();
        type_name(name);
        load_model();
        EXPECT_EQ(count_parts(), parts) << name;
        EXPECT_EQ(count_equipment_groups(), groups) << name;
        EXPECT_STREQ(Model.general.model_title, "TANDEM LINE OF THREE M/M/1 STATIONS") << name;
    }
    EXPECT_STREQ(Program.model_file_name, "bin.ZOR");
    EXPECT_EQ(messages.size(), 0u);
}

TEST_F(FileCommandsTest, SavingOverAnExistingFileAsksFirst) {
    write_file("plant.TXT", "old contents");
    // Old dates make both outcomes visible: a refused save must leave them, an accepted one must
    // replace them with today's.
    std::snprintf(Model.general.date_created, kNameSize, "1/1/1990");
    std::snprintf(Model.general.date_modified, kNameSize, "1/1/1990");
    int overwrite = 0;
    // Captures overwrite by reference, so changing the variable later changes the answer without a
    // new hook. The -1 leaves the other dialogs to the scripted keys.
    message_hooks.answer = [&](std::string_view dialog, int) {
        if (dialog == "show_message") return 1;
        if (dialog == "ask_yes_no") return overwrite;
        return -1;
    };
    std::string question;
    message_hooks.on_message = [&](std::string_view text) { messages.emplace_back(text); };

    choose_ascii();
    type_name("plant");
    display.key(esc); // No runs the dialog again; Esc leaves it
    save_model();
    EXPECT_EQ(read_file(dir + "/plant.TXT"), "old contents");
    EXPECT_STREQ(Model.general.date_created, "1/1/1990");

    // The same keys again, now with the overwrite accepted.
    overwrite = 1;
    choose_ascii();
    type_name("plant");
    save_model();
    EXPECT_NE(read_file(dir + "/plant.TXT"), "old contents");
    EXPECT_STREQ(Program.model_file_name, "plant.TXT");
    EXPECT_EQ(Model.general.date_created, today());
    EXPECT_EQ(Model.general.date_modified, today());
}

// The current case's file cannot be written when SAVE returns to the base case: the case stays
// current with its changes, and the model (whose records hold the case's values) is not saved.
TEST_F(FileCommandsTest, ASaveFailsWhenTheCurrentCaseCannotBeFiled) {
    load_golden_directly("eval_line.TXT");
    write_file("plant.TXT", "old contents");
    WhatIfCase* c = allocate_whatif_case();
    std::snprintf(c->name, sizeof c->name, "MORE");
    append_whatif_case(c);
    WhatIf.current_case = c;
    Program.whatif_mode = 1;
    // Gives the case a recorded change, which the last check of the test expects to find still
    // there.
    record_whatif_change("BRACKET", "DEMAND", "", "2", "", kWhatIfPart, "", 0);
    WhatIf.whatif_unsaved = 1;
    // A directory that does not exist, so the case's file cannot be created in it.
    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s/missing",
                  dir.c_str());
    answers["ask_save_current_whatif"] = 1;
    answers["ask_yes_no"] = 1; // overwrite plant.TXT
    choose_ascii();
    type_name("plant");
    save_model();
    // One failure passes through three levels, each with its own message: the case's file, the
    // what-if records, and the model save that depended on them. Each must appear exactly once.
    EXPECT_EQ(messages_containing("WRITING ERROR: #(177)"), 1);
    EXPECT_EQ(messages_containing("Did not save whatif records"), 1);
    EXPECT_EQ(messages_containing("WRITING ERROR: #(29a)"), 1);
    // The overwrite was agreed to, yet the old file must survive, since the save stops before
    // writing the model.
    EXPECT_EQ(read_file(dir + "/plant.TXT"), "old contents");
    EXPECT_EQ(WhatIf.current_case, c);
    EXPECT_EQ(Program.whatif_mode, 1);
    EXPECT_NE(c->items, nullptr);
}

TEST_F(FileCommandsTest, ABadFileNameKeepsTheSaveDialogOpen) {
    type_name("no/such/dir/model");
    // Reached only if the failed save brings the dialog up again; the Esc that follows then leaves
    // it.
    display.then([&] { EXPECT_TRUE(holds(screen_text(), "Save Model")); });
    display.key(esc);
    save_model();
    EXPECT_EQ(messages_containing("WRITING ERROR: #(32)\n A File with name no/such/dir/model.ZOR"),
              1);
    // The name that could not be written is not taken over as the model's name.
    EXPECT_STREQ(Program.model_file_name, "untitled");
}

TEST_F(FileCommandsTest, LoadingAnEmptyFileReportsItAndKeepsTheModel) {
    load_golden_directly("eval_line.TXT");
    const int parts = count_parts();
    write_file("empty.TXT", "");
    choose_ascii();
    type_name("empty");
    load_model();
    EXPECT_EQ(messages_containing("READING ERROR: #(28a) \n Could Not FIND model empty.TXT"), 1);
    EXPECT_EQ(count_parts(), parts);
    // The name changes although the model stays: after this failure the old parts are still in
    // memory under the new file's name.
    EXPECT_STREQ(Program.model_file_name, "empty.TXT");
}

TEST_F(FileCommandsTest, LoadFailuresAndTheirMessages) {
    struct Case {
        const char* name;     // typed into the dialog
        bool korvanis_binary; // FORMAT: KORVANIS, then BINARY
        bool korvanis_ascii;  // FORMAT: KORVANIS (ASCII with it)
        const char* message;
        // Whether the failed load leaves an empty model. A file that cannot be opened leaves the
        // old one in place; the two KORVANIS failures come after the model has been cleared.
        bool model_cleared;
    };
    const Case cases[] = {
        {"no/such/dir/m", false, false,
         "READING ERROR: #(32)\n A File with name no/such/dir/m.ZOR cannot be Read.\n", false},
        {"k", true, false, "No binary read for KV2", true},
        {"k", false, true,
         "READING ERROR: #(28e) \nError while reading.\n Did Not Read Model k.PRN in KV/KV2 "
         "Format",
         true},
    };
    write_file("k.PRN", "not a model\n");
    for (const Case& c : cases) {
        // Loaded afresh for each case, because an earlier case may have emptied the model.
        load_golden_directly("eval_line.TXT");
        messages.clear();
        if (c.korvanis_binary || c.korvanis_ascii) {
            display.keys({tab, tab, tab, enter});                   // Formats
            // Choosing KORVANIS while BINARY is marked also switches to ASCII, so the ASCII case
            // needs no further key.
            display.keys({down, down, enter});                      // KORVANIS
            // Goes one row down to BINARY, chooses it and comes back up to KORVANIS, so that the
            // two steps up to Accept are right for both cases.
            if (c.korvanis_binary) display.keys({down, enter, up}); // BINARY
            display.keys({up, up, enter});                          // Accept
        }
        type_name(c.name);
        load_model();
        EXPECT_EQ(messages_containing(c.message), 1) << c.message;
        EXPECT_EQ(count_parts() == 0, c.model_cleared) << c.message;
        EXPECT_FALSE(kit::popup_is_open()) << c.message;
    }
}

TEST_F(FileCommandsTest, CancelledLoadKeepsTheName) {
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "kept.TXT");
    // The load dialog starts with a blank name even though a model name is set, unlike the save
    // dialog, which offers it.
    display.then([&] { EXPECT_TRUE(holds(row_with("MODEL NAME:"), "MODEL NAME:     ")); });
    display.key(esc);
    load_model();
    EXPECT_STREQ(Program.model_file_name, "kept.TXT");
}

TEST_F(FileCommandsTest, AFailedReadLeavesNoResultsOfTheOldModel) {
    load_golden_directly("eval_line.TXT");
    // The results are only claimed to be there; nothing is evaluated. The failed read has to
    // withdraw the claim and grey the reports menu.
    Program.results_calculated = 1;
    set_main_menu_state(kMenuResultsValid);
    std::string text = read_file(golden_file("eval_line.TXT"));
    std::size_t v = text.find("ZOR_VERSION_V1.4");
    // Checked before the replacement, because replace() throws when its position is npos.
    ASSERT_NE(v, std::string::npos);
    // Both marks are 16 characters long, so only the version mark differs and the rest of the text
    // keeps its position.
    text.replace(v, 16, "OTHER_PROGRAM_V9");
    write_file("other.TXT", text);
    answers["ask_yes_no"] = 0; // do not read a file of another format
    choose_ascii();
    type_name("other");
    load_model();
    EXPECT_EQ(messages_containing("READING ERROR: #(28c) \n Error while reading.\n Did Not Read "
                                  "Model other.TXT in ZOR Format"),
              1);
    EXPECT_EQ(Program.results_calculated, 0);
    EXPECT_EQ(Program.main_menu_state, 13);
    EXPECT_TRUE(MainMenu.bar->is_greyed(kBarReports, 0));
}

TEST_F(FileCommandsTest, FormatMarksFollowTheChoicesAndCancelRestoresThem) {
    // FileFormat is global, so the test starts from its default values, the ones expected again
    // after the cancel.
    FileFormat = FileChoice{};
    auto marked = [&](const char* label) {
        // The blanks around the label keep a short one such as ZOR from matching inside another
        // word.
        std::string r = row_with(std::string("  ") + label + " ");
        return holds(r, "[√]");
    };
    display.keys({down, down, enter}); // KORVANIS while BINARY is marked
    // The choices reach FileFormat at once, before Accept, which is why cancelling has to put the
    // old values back.
    display.then([&] {
        EXPECT_EQ(FileFormat.file_family, 11);
        EXPECT_EQ(FileFormat.file_encoding, 21);
        EXPECT_TRUE(marked("KORVANIS"));
        EXPECT_FALSE(marked("ZOR"));
        EXPECT_TRUE(marked("ASCII"));
        EXPECT_FALSE(marked("BINARY"));
        EXPECT_TRUE(marked("INPUT ONLY"));
    });
    display.keys({down, enter}); // BINARY afterwards keeps KORVANIS
    display.then([&] {
        EXPECT_EQ(FileFormat.file_family, 11);
        EXPECT_EQ(FileFormat.file_encoding, 20);
        EXPECT_TRUE(marked("BINARY"));
    });
    // Counting rows from Accept as 0, BINARY is row 3, and four more steps reach row 7, OUTPUT
    // ONLY.
    display.keys({down, down, down, down, enter}); // OUTPUT ONLY
    display.then([&] { EXPECT_EQ(FileFormat.file_content, 32); });
    display.key(esc);
    choose_file_format("Save Model", "");
    // Just before Esc the values were 11, 20 and 32. Family and content go back to 10 and 31; the
    // encoding was 20 both before the dialog and at the cancel.
    EXPECT_EQ(FileFormat.file_family, 10);
    EXPECT_EQ(FileFormat.file_encoding, 20);
    EXPECT_EQ(FileFormat.file_content, 31);

    // SPREADSHEET is row 5, so five steps lead there and five back to Accept, which keeps the
    // choice.
    display.keys({down, down, down, down, down, enter}); // SPREADSHEET
    display.keys({up, up, up, up, up, enter});           // Accept
    choose_file_format("Save Model", "");
    EXPECT_EQ(FileFormat.file_encoding, 22);
}

TEST_F(FileCommandsTest, TheLoadFormatDialogOffersNeitherSpreadsheetNorContents) {
    // The call differs from the save tests only in its title, and the spreadsheet and contents
    // rows are gone.
    display.then([&] {
        std::string s = screen_text();
        EXPECT_TRUE(holds(s, "FORMAT"));
        EXPECT_TRUE(holds(s, "ASCII"));
        EXPECT_FALSE(holds(s, "SPREADSHEET"));
        EXPECT_FALSE(holds(s, "INPUT ONLY"));
    });
    display.key(esc);
    choose_file_format("Load Old Model", "");
}

TEST_F(FileCommandsTest, AnExtensionTypedWithoutADotGetsOneAndTheListFollows) {
    write_file("a.txt", "x");
    write_file("b.TXT", "x");
    write_file("c.ZOR", "x");
    display.then([&] {
        std::string s = screen_text();
        EXPECT_TRUE(holds(s, "c.ZOR"));
        EXPECT_FALSE(holds(s, "a.txt"));
    });
    // The extension field is five tabs from the name field.
    display.keys({tab, tab, tab, tab, tab}); // to the extension field
    display.type("TXT");
    display.key(tab); // leaving it rebuilds the dialog
    display.then([&] {
        std::string s = screen_text();
        EXPECT_TRUE(holds(row_with("Current Default File Extension:"), "Extension:"));
        EXPECT_TRUE(holds(s, " .TXT "));
        // The extension was typed in capitals and still lists a.txt, so the list matches it
        // without regard to case.
        EXPECT_TRUE(holds(s, "a.txt"));
        EXPECT_TRUE(holds(s, "b.TXT"));
        EXPECT_FALSE(holds(s, "c.ZOR"));
        EXPECT_LT(s.find("a.txt"), s.find("b.TXT"));
    });
    // The rebuilt dialog has its cursor in the name field again. PLANT has no extension, so it
    // gets the .TXT just set.
    type_name("PLANT");
    ASSERT_EQ(choose_model_file("Save Model"), 1);
    EXPECT_STREQ(Program.model_file_name, "PLANT.TXT");
}

TEST_F(FileCommandsTest, AFileRowGivesItsNameAndTheNoneRowNothing) {
    copy_golden("eval_line.TXT", "b.TXT");
    copy_golden("eval_line.TXT", "a.TXT");
    choose_ascii();
    // Left moves from the name field into the file list. Although b.TXT was copied first, it is
    // the second row, after a.TXT.
    display.keys({kit::key::left, down, enter}); // into the list, second row
    display.then([&] { EXPECT_TRUE(holds(row_with("MODEL NAME:"), "MODEL NAME: b.TXT")); });
    display.key(enter); // the cursor is on Load
    load_model();
    EXPECT_STREQ(Program.model_file_name, "b.TXT");
    EXPECT_GT(count_parts(), 0);

    // no .ZOR file: the -NONE- row
    Program.model_file_name[0] = '\0';
    display.then([&] { EXPECT_TRUE(holds(screen_text(), "-NONE-")); });
    // Choosing -NONE- puts nothing in the name field and moves on to Load; pressing Load without a
    // name must leave the dialog open.
    display.keys({kit::key::left, enter, enter}); // -NONE-, then Load with an empty name
    display.then([&] { EXPECT_TRUE(holds(screen_text(), "Load Old Model")); });
    display.key(esc);
    EXPECT_EQ(choose_model_file("Load Old Model"), 0);
}

TEST_F(FileCommandsTest, TheDirectoryFieldChangesTheCurrentDirectory) {
    std::filesystem::create_directory(dir + "/Sub");
    write_file("Sub/m.TXT", "x");
    choose_ascii();
    display.keys({tab, tab, tab, tab});
    display.type("Sub");
    // Leaving the field makes the change and rebuilds the list, which then shows the file inside
    // Sub.
    display.key(tab);
    display.then([&] {
        EXPECT_TRUE(holds(screen_text(), "m.TXT"));
        EXPECT_EQ(current_directory(), dir + "/Sub");
    });
    // The dialog was rebuilt, so the tabs are counted from the name field again.
    display.keys({tab, tab, tab, tab});
    display.type("nowhere");
    display.key(tab);
    // A directory that cannot be entered leaves the last good one current.
    display.then([&] { EXPECT_EQ(current_directory(), dir + "/Sub"); });
    display.key(esc);
    EXPECT_EQ(choose_model_file("Load Old Model"), 0);
    EXPECT_EQ(messages_containing("ZOR could not change Current Default Directory to nowhere \n"),
              1);
}

// Texts longer than their fields are cut with a mark: the directory shows its end, which names
// it; the file list's names and the model name on the background line show their start.
TEST_F(FileCommandsTest, LongTextsShowTheirMarkedCut) {
    const std::string sub = dir + "/plant/models/run";
    std::filesystem::create_directories(sub);
    ASSERT_TRUE(change_directory(sub));
    write_file("plant/models/run/a_very_long_model_name.ZOR", "x");
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                  "a_rather_long_name.ZOR");
    repaint_background_window();
    display.then([&] {
        const std::string text = screen_text();
        // The last 19 characters plus the mark fill 20 columns. The part added to dir above is 17
        // characters long by itself.
        const std::string end = sub.substr(sub.size() - 19);
        EXPECT_TRUE(holds(text, kit::cp437_to_utf8("\xAE" + end + " "))) << text;
        EXPECT_FALSE(holds(text, "/plant/models ")) << "no other directory named";
        // The marks are code page 437 bytes, while the screen text is UTF-8, so the expected text
        // is converted first. Here 14 characters and the mark make 15 columns.
        EXPECT_TRUE(holds(text, kit::cp437_to_utf8("a_very_long_mo\xAF"))) << text;
        EXPECT_TRUE(holds(row(24), kit::cp437_to_utf8("Current Model:a_rather_lon\xAF")))
            << row(24);
    });
    display.key(esc);
    EXPECT_EQ(choose_model_file("Load Old Model"), 0);
}

// The cut and its mark, for each way a long text shows.
TEST(MarkedCuts, StartOrEndWithTheMark) {
    struct Case {
        const char* text;
        // The width includes the mark: at 11, the long path keeps 10 characters from its start or
        // its end. A text of exactly the width is not cut.
        int width;
        const char *start, *end;
    };
    const Case cases[] = {
        {"short", 8, "short", "short"},
        {"exactly8", 8, "exactly8", "exactly8"},
        {"/tmp/plant/models/run", 11, "/tmp/plant\xAF", "\xAEmodels/run"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::start_marked(c.text, c.width), c.start);
        EXPECT_EQ(kit::end_marked(c.text, c.width), c.end);
    }
}

TEST_F(FileCommandsTest, QuitAsksOnlyWithUnsavedChanges) {
    answers["ask_yes_no"] = 0;
    Program.model_modified = 0;
    EXPECT_EQ(confirm_quit(), 1);
    // Counts how often the question was asked: not at all for an unmodified model, then once for
    // each of the two calls after the change.
    EXPECT_EQ(asked["ask_yes_no"], 0);
    Program.model_modified = 1;
    EXPECT_EQ(confirm_quit(), 0);
    answers["ask_yes_no"] = 1;
    EXPECT_EQ(confirm_quit(), 1);
    EXPECT_EQ(asked["ask_yes_no"], 2);
    memory_guard.memory_state = kMemorySaved; // after the last-chance save: no question
    EXPECT_EQ(confirm_quit(), 1);
    EXPECT_EQ(asked["ask_yes_no"], 2);
}

TEST_F(FileCommandsTest, NewStartsAnEmptyModelWithoutResults) {
    load_golden_directly("eval_line.TXT");
    Program.results_calculated = 1;
    set_main_menu_state(kMenuResultsValid);
    // Puts the recalculation window up, so the later check shows that a new model takes it down.
    show_recalc_needed();
    Program.model_modified = 1;
    answers["ask_yes_no"] = 0;
    begin_new_model();
    EXPECT_GT(count_parts(), 0) << "No keeps the model";

    answers["ask_yes_no"] = 1;
    // These are left over from the old model on purpose; the checks below expect each of them to
    // be reset.
    std::snprintf(WhatIf.promoted_case_name, kNameSize, "CASE1");
    Program.advanced_features = 1;
    Program.whatif_results_valid = 1;
    Program.display_mode = 2;
    begin_new_model();
    EXPECT_STREQ(WhatIf.promoted_case_name, "");
    EXPECT_EQ(Program.advanced_features, 0);
    EXPECT_EQ(Program.whatif_results_valid, 0);
    EXPECT_EQ(Program.display_mode, 0);
    EXPECT_EQ(count_parts(), 0);
    EXPECT_STREQ(Program.model_file_name, "NEWMODEL.ZOR");
    EXPECT_EQ(Program.results_calculated, 0);
    EXPECT_EQ(Program.main_menu_state, 13);
    // A load ends with this window open, a new model without it.
    EXPECT_EQ(MainMenu.recalc_window, nullptr);
    EXPECT_EQ(Program.model_state, 1);
    EXPECT_EQ(Program.model_modified, 0);
    EXPECT_STREQ(Model.general.date_run, "");
    EXPECT_EQ(
        messages_containing("Please start to build a new ZOR  model\n by selecting menu EDIT"), 1);
    EXPECT_TRUE(holds(row(24), "Current Model:NEWMODEL.ZOR"));
}

TEST_F(FileCommandsTest, ExitToDosHandsTheTerminalToTheShellAndTakesItBack) {
    const char* old_shell = std::getenv("SHELL");
    // Copied because setenv may overwrite the text that getenv points to. Afterwards the pointer
    // itself only tells whether the variable was set.
    std::string kept = old_shell ? old_shell : "";
    // Ends at once without input, so the command comes back on its own.
    setenv("SHELL", "/bin/true", 1);
    // A cancelled question must leave the display alone: no suspend is counted.
    answers["ask_continue_cancel"] = 0;
    shell_to_dos();
    EXPECT_EQ(display.suspends, 0);

    answers["ask_continue_cancel"] = 1;
    // The hint is printed to standard output and not to the kit's screen, so it has to be caught
    // here.
    testing::internal::CaptureStdout();
    shell_to_dos();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(display.suspends, 1);
    EXPECT_EQ(display.resumes, 1);
    // the words name what ends a Linux shell
    EXPECT_TRUE(holds(out, "\n\n    type  exit <enter>  or Ctrl-D  to return to ZOR   \n "));
    EXPECT_TRUE(holds(display.shown.row_text(0), "FILE  EDIT"));

    // The question would still be answered with 1, but in this state the command only reports the
    // lack of memory, and the suspend count stays at 1.
    memory_guard.memory_state = kMemorySaved;
    shell_to_dos();
    EXPECT_EQ(display.suspends, 1);
    EXPECT_EQ(messages_containing("Insufficient Memory to exit to MAIN COMMAND SHELL"), 1);
    // The environment belongs to the whole process, so later tests must find SHELL as it was, set
    // or unset.
    if (old_shell)
        setenv("SHELL", kept.c_str(), 1);
    else
        unsetenv("SHELL");
}

TEST_F(FileCommandsTest, DefaultExtensions) {
    // The first number is the file family and the second the encoding, with the same values the
    // format dialog stores: 10 ZOR, 11 KORVANIS; 20 binary, 21 ASCII, 22 spreadsheet.
    EXPECT_STREQ(default_extension(10, 20), ".ZOR");
    EXPECT_STREQ(default_extension(10, 21), ".TXT");
    EXPECT_STREQ(default_extension(10, 22), ".PRN");
    EXPECT_STREQ(default_extension(11, 21), ".PRN");
    // Family 11 gets .PRN for either encoding, unlike family 10, where the encoding decides.
    EXPECT_STREQ(default_extension(11, 20), ".PRN");
    EXPECT_STREQ(default_extension(12, 20), ".ZOR");
}

} // namespace
} // namespace zor::test
