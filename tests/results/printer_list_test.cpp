/*
 * Checks how printer descriptions are read from a database file, how a settings file then changes
 * them, and how they are saved back. The tests write small text files into the fixture's
 * directory, run the reader or reload(), and look at the shared Printers table, its current
 * printer and the collected messages. The files must be in place before reload(), because the
 * table is filled from them there. The parameterized cases call the database reader directly with
 * a vector of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/results/print_fixture.h"

namespace zor::test {
namespace {

// One database text and the codes expected to come out of it, in file order. A refused line shows
// up as a missing number.
struct DeviceCase {
    const char* what;
    const char* database;
    std::vector<int> codes;
};

class PrinterDatabaseTest : public PrinterTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(PrinterDatabaseTest, ReadsTheUsableLines) {
    write_file("x.pdb", GetParam().database);
    std::vector<PrinterEntry> entries;
    // The reader succeeds even when no line is usable, as in the "empty" case. A bad line costs
    // only itself.
    ASSERT_TRUE(read_printer_database(dir + "/x.pdb", entries));
    std::vector<int> codes;
    for (const PrinterEntry& e : entries)
        codes.push_back(e.code);
    EXPECT_EQ(codes, GetParam().codes);
}

// In "bad lines" code x is no number, 7 lacks fields, 8 has a word for a number and 9 names an
// unknown encoding, so only 3 is left. A line with code 0 stops the reading, which is why 5 is
// lost in "zero ends". The highest code is 32767, and its line is read although no newline follows
// it.
INSTANTIATE_TEST_SUITE_P(
    Lines, PrinterDatabaseTest,
    ::testing::Values(
        DeviceCase{"comments", "* one\n 5 'A' 'B' 'C' 'x' 2 1 66 1\n* two\n", {5}},
        DeviceCase{"bad lines",
                   "x 'A' 'B' 'C' 'x' 2 1 66 1\n7 'A' 'B'\n8 'A' 'B' 'C' 'x' two 1 "
                   "66 1\n9 'A' 'B' 'C' 'x' 2 1 66 1 'EBCDIC'\n3 'A' 'B' 'C' 'x' 2 1 "
                   "66 1\n",
                   {3}},
        DeviceCase{
            "repeated code", "4 'A' 'B' 'C' 'x' 2 1 66 1\n4 'D' 'E' 'F' 'y' 3 1 66 1\n", {4}},
        DeviceCase{"zero ends", "4 'A' 'B' 'C' 'x' 2 1 66 1\n0\n5 'A' 'B' 'C' 'x' 2 1 66 1\n", {4}},
        DeviceCase{"code range",
                   "32768 'A' 'B' 'C' 'x' 2 1 66 1\n-3 'A' 'B' 'C' 'x' 2 1 66 1\n"
                   "32767 'A' 'B' 'C' 'x' 2 1 66 1",
                   {32767}},
        DeviceCase{"a control character in a text",
                   "4 'A\x01B' 'B' 'C' 'x' 2 1 66 1\n5 'A' 'B' 'C' 'x\x7F' 2 1 66 1\n6 'A' 'B' 'C' "
                   "'x' 2 1 66 1\n",
                   {6}},
        DeviceCase{"empty", "", {}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in the name of a case, so "bad
        // lines" becomes "bad_lines".
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST_F(PrinterTest, ShippedDatabaseGivesFourPrinters) {
    // An assertion, because the loop below indexes four entries.
    ASSERT_EQ(Printers.printer_list.size(), 4u);
    struct Want {
        int code;
        const char* name;
        int mode;
        const char* print_to;
        print::Encoding encoding;
    };
    const Want want[] = {{1, "TEXT FILE", 2, "file.prt", print::Encoding::Auto},
                         {2, "LINE PRINTER", 2, "LPT1:", print::Encoding::Cp437},
                         {3, "SYSTEM SPOOLER", 3, "", print::Encoding::Utf8},
                         {4, "PRINT QUEUE", 4, "", print::Encoding::Utf8}};
    for (int i = 0; i < 4; ++i) {
        const PrinterEntry& e = *Printers.printer_list[i];
        EXPECT_EQ(e.code, want[i].code);
        EXPECT_STREQ(e.name, want[i].name);
        EXPECT_EQ(e.connection_mode, want[i].mode);
        EXPECT_EQ(e.print_to, want[i].print_to);
        EXPECT_EQ(e.encoding, want[i].encoding);
        EXPECT_EQ(e.page_length, 66);
        EXPECT_NE(e.manufacturer[0], '\0');
    }
    // The list owns the entries; the current printer is a plain pointer to one of them.
    EXPECT_EQ(Printers.current_printer, Printers.printer_list[0].get());
    // no print.ini yet
    EXPECT_EQ(messages_containing("Initial Printer setting information not found"), 1);
}

TEST_F(PrinterTest, DeviceValuesAreCutAndChecked) {
    // The name is cut to 19 characters. Connection 7 falls back to 2, and the long path then gives
    // way to LPT1:.
    write_file("print.pdb", "9 'A VERY LONG PRINTER NAME INDEED' 'm' 'n' '/some/long/path/"
                            "that/is/kept/whole.prt' 7 3 66 0 utf-8\n");
    reload();
    ASSERT_EQ(Printers.printer_list.size(), 1u);
    const PrinterEntry& e = *Printers.printer_list[0];
    EXPECT_STREQ(e.name, "A VERY LONG PRINTER");
    EXPECT_STREQ(e.manufacturer, "m");
    EXPECT_EQ(e.connection_mode, 2);
    EXPECT_EQ(e.print_to, "LPT1:");
    EXPECT_EQ(e.page_length, 60); // spacing below 1
    EXPECT_EQ(e.encoding, print::Encoding::Utf8);
}

TEST_F(PrinterTest, MissingDatabaseGivesTheDefaultPrinter) {
    std::filesystem::remove(dir + "/print.pdb");
    // Drops what the fixture's own start reported, so that the count below covers this reload
    // alone.
    messages.clear();
    reload();
    ASSERT_EQ(Printers.printer_list.size(), 1u);
    const PrinterEntry& e = *Printers.current_printer;
    EXPECT_EQ(e.code, 1);
    EXPECT_STREQ(e.name, "NONE");
    EXPECT_EQ(e.print_to, "LPT1:");
    EXPECT_EQ(e.page_length, 60);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Printer connection information not found in \n " + dir +
                               "/print.pdb. \n Printer Connection Cannot be used.");
}

TEST_F(PrinterTest, SettingsLinesPickAndChangeTheCurrentPrinter) {
    // Code 99 matches no printer and is passed over. Code 2 is the first match and becomes
    // current; code 3 still changes its printer but does not take over. Texts lose their leading
    // blanks and are put in capitals.
    write_file("print.ini", "* Code #    Name\n"
                            "    99  'X' 'Y' 'Z' 'w' 2 1\n"
                            "     2  '   my lpt' 'acme' 'fast' '   Out File.prt' 7 3 \n"
                            "     3  'a' 'b' 'c' '/tmp' 3 0 \n");
    messages.clear();
    reload();
    PrinterEntry* e = printer_find_by_code(2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Printers.current_printer, e);
    EXPECT_STREQ(e->name, "MY LPT");
    EXPECT_STREQ(e->manufacturer, "ACME");
    EXPECT_EQ(e->connection_mode, 2); // 7 is no connection
    EXPECT_EQ(e->print_to, "LPT1:");
    EXPECT_EQ(e->port_number, 3);
    EXPECT_EQ(printer_find_by_code(3)->connection_mode, 3);
    EXPECT_TRUE(messages.empty());
}

// Such a line could not be saved and read again.
TEST_F(PrinterTest, SettingsTextsWithAControlCharacterAreNotTaken) {
    // The whole line for code 2 is refused, so printer 2 keeps its database name and the next line
    // picks printer 4.
    write_file("print.ini", "* head\n      2  'LINE\x01' 'G' 'M' 'LPT1:' 2 1\n"
                            "      4  'Q' 'G' 'M' 'office' 4 3\n");
    reload();
    ASSERT_NE(Printers.current_printer, nullptr);
    EXPECT_EQ(Printers.current_printer->code, 4);
    EXPECT_STREQ(printer_find_by_code(2)->name, "LINE PRINTER");
}

TEST_F(PrinterTest, UnmatchedSettingsKeepTheFirstPrinter) {
    write_file("print.ini", "  77 'X' 'Y' 'Z' 'w' 2 1\n");
    reload();
    EXPECT_EQ(Printers.current_printer->code, 1);
}

TEST_F(PrinterTest, SpoolPrinterAtStartWarns) {
    // Connection 3 warns only when its printer is the current one; the settings test above changes
    // printer 3 without a message.
    write_file("print.ini", "  3 'S' 'M' 'T' '' 3 0\n");
    messages.clear();
    reload();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("DOS PRINT SPOOL IS CURRENTLY SELECTED"), std::string::npos);
    EXPECT_NE(messages[0].find("2) It may not work on all versions of DOS"), std::string::npos);
}

TEST_F(PrinterTest, SaveSettingsKeepsALongMixedCasePrintTo) {
    const std::string print_to = "Reports  Of The Week/" + std::string(29, 'x') + " Final.Prt";
    // 21 + 29 + 10 characters, with a double blank and mixed case that must all survive the round
    // trip.
    ASSERT_EQ(print_to.size(), 60u);
    Printers.current_printer->print_to = print_to;
    ASSERT_EQ(printer_settings_save(), 1);
    const std::string ini = read_file(dir + "/print.ini");
    EXPECT_EQ(ini.substr(0, ini.find('\n') + 1),
              "* Code #    Name            Manufg           Type             File          "
              "Connection  Port #\n");
    EXPECT_NE(ini.find("'   TEXT FILE'"), std::string::npos);
    reload();
    EXPECT_EQ(Printers.current_printer->print_to, print_to);
}

TEST_F(PrinterTest, FailedSaveKeepsWhatWasThere) {
    // a directory in the way: nothing replaces it
    std::filesystem::create_directory(dir + "/print.ini");
    // The file inside keeps the directory from being empty, so a plain remove cannot clear it away
    // either.
    write_file("print.ini/keep", "old");
    messages.clear();
    EXPECT_EQ(printer_settings_save(), 0);
    EXPECT_EQ(read_file(dir + "/print.ini/keep"), "old");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              " ZOR cannot save Printer settings. \n File " + dir + "/print.ini cannot be opened");
}

} // namespace
} // namespace zor::test
