// The Print Options dialog and the print chooser driven by scripted clicks and keys, with golden
// screens (text and attributes; ZOR_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/keys.h"
#include "results/print/print_menu.h"
#include "shell/startup.h"
#include "tests/results/print_fixture.h"

namespace zor::test {
namespace {

namespace key = kit::key;

// A row of -1 means that the text was not found.
struct Spot {
    int row = -1, col = -1;
};

// Where a text first stands on a screen.
Spot find_text(const kit::Screen& s, const std::string& text) {
    // Rows are searched from the top and the first match wins, so a text that occurs twice on the
    // screen gives its upper place.
    for (int r = 0; r < kit::kScreenRows; ++r) {
        const std::size_t at = s.row_text(r).find(text);
        if (at == std::string::npos) continue;
        // columns count characters, not UTF-8 bytes
        const std::string before = s.row_text(r).substr(0, at);
        // Bytes of the form 10xxxxxx continue a character and add nothing. In a row that begins "│
        // Go", Go stands at byte 4, but two of those four bytes are continuations, so the column
        // is 2.
        int col = 0;
        for (unsigned char c : before)
            col += (c & 0xC0) != 0x80 ? 1 : 0;
        return {r, col};
    }
    return {};
}

// Scripts the whole dialog in advance: a test captures a layout, queues clicks at places found in
// it, then calls printer_setup_dialog, which works through the queue.
class PrintScreensTest : public PrinterTest {
  protected:
    void SetUp() override {
        PrinterTest::SetUp();
        reset_print_menu_state();
        // the same date and no clock on every run
        kit::set_idle_hook({});
        // A running clock or today's date would change the background and with it the golden
        // screens. The repaint has to follow both settings so that the captured screens show them.
        Startup.clock_window.reset();
        std::snprintf(Startup.date_text, sizeof Startup.date_text, "06/15/1993");
        repaint_background_window();
        messages.clear();
    }
    void TearDown() override {
        reset_print_menu_state();
        PrinterTest::TearDown();
    }

    // The dialog as it first shows, to find its places; nothing is applied (Esc).
    kit::Screen dialog_layout() {
        // The capture and Esc are queued before the dialog is called, as the call returns only
        // once the dialog is closed. The captures are cleared afterwards, so captures[0] in a test
        // is that test's own screen. Call this before queueing other input, since the dialog would
        // read that too.
        display.capture().key(key::esc);
        printer_setup_dialog();
        kit::Screen s = display.captures.back();
        display.captures.clear();
        return s;
    }

    // Queues a click at the place of the text in the given layout, not on the screen of the
    // moment. down and right shift it to a field that has no text of its own to search for. If the
    // text is missing, the assertion leaves this helper with no click queued, but the calling test
    // goes on.
    void click(const kit::Screen& layout, const std::string& text, int down = 0, int right = 0) {
        const Spot s = find_text(layout, text);
        ASSERT_GE(s.row, 0) << "no " << text << " on the screen";
        display.click(s.row + down, s.col + right);
    }

    // Clicks the Print To field and types `text` in place of what it held.
    void type_print_to(const kit::Screen& layout, const std::string& text) {
        // The layout was captured while the field held file.prt, so this finds the field even
        // after another text has been typed into it. A layout taken with a different Print To
        // would not work here.
        click(layout, "file.prt");
        display.key(key::end);
        // From the end of the field, 80 backspaces remove a text of up to 80 characters, so the
        // helper need not know what the field holds.
        for (int i = 0; i < 80; ++i)
            display.key(key::backspace);
        display.type(text);
    }

    void type_number(const kit::Screen& layout, const std::string& text) {
        // The number field is found from the start of the Print To text: two rows down and 15
        // columns to the right. The two backspaces clear a number of up to two digits.
        click(layout, "file.prt", 2, 15);
        display.key(key::end).keys({key::backspace, key::backspace}).type(text);
    }
};

// Esc still gives the return value 1, so that value does not tell whether settings were applied.
// The unchanged code and the absence of print.ini show it.
TEST_F(PrintScreensTest, TheDialogWithOneParallelAndOneSerialPort) {
    display.capture().key(key::esc);
    EXPECT_EQ(printer_setup_dialog(), 1);
    ASSERT_EQ(display.captures.size(), 1u);
    expect_golden_screen("print_options", display.captures[0]);
    // Esc leaves it as it was
    EXPECT_EQ(Printers.current_printer->code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/print.ini"));
}

TEST_F(PrintScreensTest, ThreeParallelAndTwoSerialPortsAreOffered) {
    // Set before the dialog opens, as parallel count and then serial count.
    ports = {3, 2};
    display.capture().key(key::esc);
    printer_setup_dialog();
    expect_golden_screen("print_options_five_ports", display.captures[0]);
}

// Picking PRINT QUEUE first leaves Print To empty, which is the condition for the proposal. The
// capture is queued ahead of the click on Close, so the golden screen shows file.prt already
// filled in.
TEST_F(PrintScreensTest, DiskFileProposesFilePrtForAnEmptyPrintTo) {
    const kit::Screen layout = dialog_layout();
    click(layout, "PRINT QUEUE");
    click(layout, "[Disk File]");
    display.capture();
    click(layout, "< Close >");
    EXPECT_EQ(printer_setup_dialog(), 1);
    expect_golden_screen("print_options_disk_file", display.captures[0]);
    // Code 4 is the one that the queue tests expect too, so Disk File keeps it; the difference
    // lies in connection_mode, which is kConnectionQueue there and kConnectionPortOrFile here.
    EXPECT_EQ(Printers.current_printer->code, 4);
    EXPECT_EQ(Printers.current_printer->print_to, "file.prt");
    EXPECT_EQ(Printers.current_printer->connection_mode, print::kConnectionPortOrFile);
}

// A refused Print To keeps the dialog open; Cancel then leaves the printer as it was.
TEST_F(PrintScreensTest, ADirectoryIsRefusedAsTheFile) {
    // The directory is made under dir, and the typed name has no path, so the check must resolve
    // the name against dir to notice it.
    mkdir((dir + "/sub").c_str(), 0755);
    const kit::Screen layout = dialog_layout();
    type_print_to(layout, "sub");
    click(layout, "< Close >");
    // The dialog reads this click only because Close was refused; had Close been accepted, the
    // click would stay unread in the queue.
    click(layout, "< Cancel >");
    printer_setup_dialog();
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Error: \n File sub is not an acceptable file name. \n Please "
                            "enter a new name "});
    EXPECT_EQ(Printers.current_printer->print_to, "file.prt");
}

TEST_F(PrintScreensTest, ABadSpoolDirectoryIsRefused) {
    // The name exists but as a regular file, so this covers a spool directory that is present
    // under the wrong type.
    write_file("plain", "not a folder");
    const kit::Screen layout = dialog_layout();
    click(layout, "SYSTEM SPOOLER");
    type_print_to(layout, "plain");
    click(layout, "< Close >");
    click(layout, "< Cancel >");
    printer_setup_dialog();
    EXPECT_EQ(messages, std::vector<std::string>{
                            "Error: \n plain is not a proper name for \n a subdirectory and "
                            "cannot be used for DOS PRINT SPOOL files"});
    // Empty, where the test with a directory still finds file.prt: here the change to SYSTEM
    // SPOOLER came before the refused text. The refused name itself is not stored.
    EXPECT_EQ(Printers.current_printer->print_to, "");
}

TEST_F(PrintScreensTest, QueueNameAndNumberAreSavedAndComeBackAfterARestart) {
    const kit::Screen layout = dialog_layout();
    click(layout, "PRINT QUEUE");
    type_print_to(layout, "office");
    type_number(layout, "7");
    click(layout, "<Save Settings>");
    click(layout, "< Close >");
    printer_setup_dialog();
    EXPECT_TRUE(messages.empty()) << messages[0];
    // The line in print.ini holds the name in single quotes, then the code 4 and the number 7, in
    // padded columns. The match includes the padding, so a change of the column widths fails here.
    EXPECT_NE(read_file(dir + "/print.ini").find("'      office'        4        7"),
              std::string::npos)
        << read_file(dir + "/print.ini");
    // Reads the settings again, so the checks below test the file and not values left in memory.
    // current_printer is read anew afterwards and checked for null before it is used.
    reload();
    ASSERT_NE(Printers.current_printer, nullptr);
    EXPECT_EQ(Printers.current_printer->code, 4);
    EXPECT_EQ(Printers.current_printer->print_to, "office");
    EXPECT_EQ(Printers.current_printer->port_number, 7);
    // the dialog shows it again
    display.capture().key(key::esc);
    printer_setup_dialog();
    expect_golden_screen("print_options_queue", display.captures[0]);
}

// <Save Settings> applies "office" at once, and Cancel drops only what was typed after it. The
// result is therefore "office", neither "other" nor the text from before the dialog.
TEST_F(PrintScreensTest, CancelKeepsWhatWasApplied) {
    const kit::Screen layout = dialog_layout();
    click(layout, "PRINT QUEUE");
    type_print_to(layout, "office");
    click(layout, "<Save Settings>");
    type_print_to(layout, "other");
    click(layout, "< Cancel >");
    printer_setup_dialog();
    EXPECT_EQ(Printers.current_printer->code, 4);
    EXPECT_EQ(Printers.current_printer->print_to, "office");
    EXPECT_EQ(Printers.current_printer->connection_mode, print::kConnectionQueue);
}

// print.ini keeps the name between single quotes, where a quote inside the name could be taken for
// its end.
TEST_F(PrintScreensTest, AQueueNameWithAQuoteIsRefused) {
    const kit::Screen layout = dialog_layout();
    click(layout, "PRINT QUEUE");
    type_print_to(layout, "it's");
    click(layout, "< Close >");
    click(layout, "< Cancel >");
    printer_setup_dialog();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Error: \n it's is not a proper name", 0), 0u) << messages[0];
    EXPECT_EQ(Printers.current_printer->print_to, "");
}

// Adds a loaded model, so that code 81 passes its check and the chooser opens. Codes that need
// results must have results_calculated set before chooser_layout is called.
class PrintChooserTest : public PrintScreensTest {
  protected:
    void SetUp() override {
        PrintScreensTest::SetUp();
        Program.model_state = 1;
        std::snprintf(Model.general.model_title, sizeof Model.general.model_title, "LINE");
    }
    kit::Screen chooser_layout(int code) {
        // Works like dialog_layout, but opening the chooser can itself change state: code 81
        // resets PrintMenu.print_choice. Set a choice that the test depends on after this call.
        display.capture().key(key::esc);
        show_print_menu(code);
        kit::Screen s = display.captures.back();
        display.captures.clear();
        return s;
    }
    // Go, and the one look at the keyboard that the job takes (a key pressed meanwhile is dropped).
    void go(const kit::Screen& layout) {
        click(layout, "< Go >");
        display.idle();
    }
    // Counts the headings in file.prt. Jobs append to the file, so the count is the number of
    // finished TIME jobs; a missing file counts as 0 if its text is read as empty.
    int copies() {
        const std::string page = read_file(dir + "/file.prt");
        int n = 0;
        for (std::size_t at = page.find("TIME  DATA"); at != std::string::npos;
             at = page.find("TIME  DATA", at + 1))
            ++n;
        return n;
    }
};

TEST_F(PrintChooserTest, InputDataChooser) {
    // A value other than the default, so the check for 1008 below proves that opening the input
    // data chooser resets it.
    PrintMenu.print_choice = 1017;
    display.capture().key(key::esc);
    EXPECT_EQ(show_print_menu(81), 81);
    expect_golden_screen("print_menu_input_data", display.captures[0]);
    EXPECT_EQ(PrintMenu.print_choice, 1008); // reset on opening
}

// The opposite of code 81: the result chooser keeps 1009, and the golden screen has to show that
// choice as marked.
TEST_F(PrintChooserTest, ResultChoosersKeepAndShowTheLastChoice) {
    Program.results_calculated = 1;
    PrintMenu.print_choice = 1009;
    display.capture().key(key::esc);
    EXPECT_EQ(show_print_menu(84), 84);
    expect_golden_screen("print_menu_part_results_graph", display.captures[0]);
    EXPECT_EQ(PrintMenu.print_choice, 1009);
}

// Go runs the chosen item and the chooser stays open; a DETAILS entry never becomes the item.
TEST_F(PrintChooserTest, GoRunsTheChosenItemAgainAndAgain) {
    const kit::Screen layout = chooser_layout(81);
    click(layout, "TIME");
    // Clicked after TIME on purpose. If a DETAILS entry could become the chosen item, the two runs
    // of Go below would not print TIME and the count would not be 2.
    click(layout, "OPERATIONS/ROUTINGS...");
    go(layout);
    go(layout);
    click(layout, "< Close >");
    show_print_menu(81);
    // the model has no part: the details chooser does not open
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot choose item from PART LIST\n There are "
                                                 "not items to choose from."});
    EXPECT_EQ(copies(), 2);
}

TEST_F(PrintChooserTest, PrintOptionsFromTheChooserChangesThePrinterOfTheNextGo) {
    // Both layouts are captured before the real script is queued, because each capture runs its
    // own dialog to the end. The places in the dialog are the same when it opens from the chooser.
    const kit::Screen dialog = dialog_layout();
    const kit::Screen layout = chooser_layout(81);
    click(layout, "TIME");
    click(layout, "<Print Options>");
    click(dialog, "file.prt");
    // There is no backspace here: the 2 is added to the existing text and gives file.prt2, a name
    // that the job can only have taken from the changed setting.
    display.key(key::end).type("2");
    click(dialog, "< Close >");
    go(layout);
    click(layout, "< Close >");
    show_print_menu(81);
    EXPECT_EQ(Printers.current_printer->print_to, "file.prt2");
    EXPECT_NE(read_file(dir + "/file.prt2").find("TIME  DATA"), std::string::npos);
}

TEST_F(PrintChooserTest, GuardsPerCode) {
    struct Guard {
        int code;
        int model_state, results_calculated, whatif_mode, whatif_results_valid;
        const char* message;
    };
    // Each row passes the earlier checks of its code and fails on one condition. For 85 there is a
    // what-if case but no valid results for it; for 86 there are results, but the model has no
    // labor group.
    const Guard guards[] = {
        {81, 0, 0, 0, 0, "No Model has been loaded yet."},
        {82, 1, 1, 0, 0, "No WHAT-IF model exists."},
        {83, 0, 0, 0, 0, "No Model has been loaded yet"},
        {84, 1, 0, 0, 0, "No Results have been Calculated yet"},
        {85, 1, 1, 1, 0, "No WHATIF Results have been Calculated yet"},
        {86, 1, 1, 0, 0, "No Labor group has been added"},
    };
    // No input is queued in this test, as a refused code must not read any.
    expect_script_used = false;
    for (const Guard& g : guards) {
        Program.model_state = g.model_state;
        Program.results_calculated = g.results_calculated;
        Program.whatif_mode = g.whatif_mode;
        Program.whatif_results_valid = g.whatif_results_valid;
        messages.clear();
        // A chooser that opened would wait for input with an empty queue and raise this counter.
        // An unchanged count therefore shows that the code was refused before a window asked for
        // anything.
        const int starved = display.starved_reads;
        EXPECT_EQ(show_print_menu(g.code), g.code);
        EXPECT_EQ(messages, std::vector<std::string>{g.message}) << g.code;
        EXPECT_EQ(display.starved_reads, starved) << g.code << ": the chooser opened";
    }
}

} // namespace
} // namespace zor::test

namespace zor::test {
namespace {

// The DETAILS print chooser over the parts: "-ALL PARTS-" first, Go prints for the chosen name
// (at first all parts), Esc does nothing, Close returns to the outer chooser.
class DetailsChooserTest : public PrintChooserTest {
  protected:
    void SetUp() override {
        PrintChooserTest::SetUp();
        Program.results_calculated = 1;
        // The parts give the list three entries in the order -ALL PARTS-, GEAR, SHAFT; the key
        // sequences below count on that order.
        for (const char* n : {"GEAR", "SHAFT"}) {
            char name[kNameSize];
            std::snprintf(name, sizeof name, "%s", n);
            add_part(name, kMarkBase, nullptr);
        }
    }
    int pages_for(const std::string& part) {
        const std::string file = read_file(dir + "/file.prt");
        // The blank and line end after the name make it match as a whole: a search for GEAR would
        // not count a part called GEARBOX.
        const std::string title = "REPORT FOR PART " + part + " \n";
        int n = 0;
        for (std::size_t at = file.find(title); at != std::string::npos;
             at = file.find(title, at + 1))
            ++n;
        return n;
    }
};

// The cursor starts on Go: Enter prints for all parts; Esc leaves the chooser open.
TEST_F(DetailsChooserTest, GoAtOncePrintsEveryPart) {
    const kit::Screen outer = chooser_layout(84);
    click(outer, "DETAILS...");
    // Esc comes before Enter to show that it is ignored. If it closed the chooser, Enter would go
    // to the outer one and the part counts would not come out.
    display.capture().key(key::esc).key(key::enter);
    display.idle();
    // Two steps right of Go is Close, which ends the inner chooser; the click on Close after it
    // belongs to the outer one.
    display.keys({key::right, key::right, key::enter});
    click(outer, "< Close >");
    show_print_menu(84);
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen details = display.captures[0];
    expect_golden_screen("print_details_chooser_parts", details);
    EXPECT_NE(find_text(details, "-ALL PARTS-").row, -1);
    EXPECT_EQ(pages_for("GEAR"), 3);
    EXPECT_EQ(pages_for("SHAFT"), 3);
    EXPECT_TRUE(messages.empty());
}

// A picked entry becomes the chosen name and the cursor goes back to Go.
TEST_F(DetailsChooserTest, APickedNameIsPrintedAlone) {
    const kit::Screen outer = chooser_layout(84);
    click(outer, "DETAILS...");
    // Up goes from Go to the list at -ALL PARTS-, and two steps down pass GEAR and reach SHAFT.
    // The first Enter picks it and puts the cursor on Go, and the second one prints.
    display.keys({key::up, key::down, key::down, key::enter, key::enter});
    display.idle();
    display.keys({key::right, key::right, key::enter});
    click(outer, "< Close >");
    show_print_menu(84);
    EXPECT_EQ(pages_for("GEAR"), 0);
    EXPECT_EQ(pages_for("SHAFT"), 3);
}

// An equipment or labor list without records: the message, and no chooser.
TEST_F(DetailsChooserTest, AnEmptyListOpensNoChooser) {
    // The fixture adds parts only, so the equipment and labor lists have no records. The menu is
    // called directly, without the outer chooser, and no input is queued.
    expect_script_used = false;
    for (int item : {kPrintEquipmentDetails, kPrintLaborDetails}) {
        messages.clear();
        const int starved = display.starved_reads;
        print_details_menu(item);
        EXPECT_EQ(display.starved_reads, starved);
        ASSERT_EQ(messages.size(), 1u);
        // Only the common start is compared, since the rest of the message names the list.
        EXPECT_NE(messages[0].find("Cannot choose item from "), std::string::npos);
    }
}

} // namespace
} // namespace zor::test
