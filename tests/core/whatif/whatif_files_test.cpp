// The case files, the binary what-if block and the WHATIF section of text model files, with
// what their readers refuse, and whole models with cases written and read back.
#include "core/eval/evaluate.h"
#include "core/files/binary_file.h"
#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/file_state.h"
#include "core/whatif/whatif_apply.h"
#include "core/whatif_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zor {
namespace {

using namespace zor::test;
using Lines = std::vector<std::string>;
using Bytes = std::string;

// Checks the three stored forms of WHAT-IF cases: a file per case, a block in binary model files
// and a section in text ones. The byte builders make up the expected layouts, and the same
// builders, with a count or marker altered, give the damaged input. WhatIfFiles puts such bytes in
// the test's directory and opens them through Files, while its cases go from new_case through
// recording and write_case_temp_file to release_current_case. The current case, the open files and
// the model file name are global, so each step depends on what the one before left there. The last
// tests take whole models through both encodings.
Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary and closes at the end of the statement, so the bytes can be read back
// at once. An existing file is replaced, and zero bytes are written like others.
void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fixed-width field as the binary layouts hold it: field("WHATIF", 20) is 6 letters and 14 zero
// bytes. Longer text is cut at `size`, with no zero at the end.
Bytes field(const std::string& text, std::size_t size) {
    Bytes b = text;
    b.resize(size, '\0');
    return b;
}

// Lowest byte first: 5 becomes 05 00 00 00 and -2 becomes FE FF FF FF. The shift is done on the
// unsigned value, so negative numbers need no special case.
Bytes int_bytes(std::int32_t v) {
    Bytes b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[static_cast<std::size_t>(i)] =
            static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
}

// One change of 128 bytes: five cells of 20, the type in 4, the part in 20 and the occurrence in
// 4. Cells not given are filled with zero bytes.
Bytes change_bytes(const std::vector<std::string>& cells, int type, const std::string& part,
                   int occurrence) {
    Bytes b;
    for (int i = 0; i < 5; ++i)
        b +=
            field(i < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(i)] : "", 20);
    b += int_bytes(type) + field(part, 20) + int_bytes(occurrence);
    return b;
}

// A head of 124 bytes (name 20, comment 100, count 4), 128 for each change and a marker of 20, so
// 144 with no changes. A negative `count` means the true number, which is why tests that need a
// negative count patch the 4 bytes at offset 120 instead.
Bytes case_block(const std::string& name, const std::string& comment,
                 const std::vector<Bytes>& changes, int count = -1,
                 const std::string& end = "DONE") {
    Bytes b = field(name, 20) + field(comment, 100);
    b += int_bytes(count >= 0 ? count : static_cast<int>(changes.size()));
    for (const Bytes& c : changes)
        b += c;
    return b + field(end, 20);
}

std::string upper(std::string s) {
    // The cast matters: toupper is undefined for a negative char, which bytes above 127 can be.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class WhatIfFiles : public WhatIfFixture {
  protected:
    // A case with the changes `record` makes, written to its case file and closed.
    WhatIfCase* saved_case(const char* name, const char* comment,
                           const std::function<void()>& record) {
        // The new case becomes the current one, and the recording and writing below work on that,
        // as neither is told which case to use.
        WhatIfCase* c = new_case(name);
        std::snprintf(c->comment, sizeof c->comment, "%s", comment);
        record();
        EXPECT_EQ(write_case_temp_file(), 1);
        // After this the changes are in the file and no longer in memory. The model still has its
        // base values, because `record` notes changes without applying them.
        release_current_case();
        return c;
    }

    // Five changes of five types. The empty cell in each is the old value, which is filled in from
    // the model: the third cell for part, labor and time data, the fourth where the third names
    // the field, as in EQUIPMENT.
    void two_cases() {
        saved_case("FASTER", "more demand", [] {
            record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
            record_whatif_change("L1", "% OVERTIME", "", "10", "", kWhatIfLabor, "", 0);
            record_whatif_change("OP10", "E2", "EQUIPMENT", "", "E1", kWhatIfOperation, "GEAR", 1);
        });
        saved_case("LONGER DAYS", "two shifts", [] {
            record_whatif_change("FACILITY", "XXXXXXS PER YYYYYY", "", "2", "", kWhatIfTime,
                                 "MTOT1", 0);
            record_whatif_change("BOX", "GEAR", "UNITS PER ASSEMBLY", "", "3", kWhatIfIbom, "BOX",
                                 0);
        });
    }

    // Every case with its comment and changes, read from its file.
    std::vector<Lines> cases_as_read() {
        std::vector<Lines> all;
        // The list starts with a head that is no case, so the walk begins at its next. Reading
        // fetches the old values from the model as it is now, so the result depends on the records
        // as well as on the files.
        for (WhatIfCase* c = WhatIf.case_list->next; c; c = c->next) {
            WhatIf.current_case = c;
            read_case_temp_file();
            Lines lines = change_lines();
            lines.insert(lines.begin(), std::string(c->name) + "/" + c->comment);
            all.push_back(lines);
            // Each case is closed before the next one becomes current, and none is open at the
            // end.
            release_current_case();
        }
        return all;
    }

    fs::path case_path(const WhatIfCase& c) const { return dir / c.file_name; }

    // The reader of the block works on a file its caller has opened, so a test pairs this with
    // close_input.
    int open_input(const Bytes& bytes) {
        fs::path path = dir / "input.bin";
        write_file(path, bytes);
        Files.input_file = std::fopen(path.c_str(), "rb");
        return Files.input_file != nullptr;
    }
    void close_input() {
        // The check is needed because fclose must not be given a null pointer. Setting the pointer
        // to null afterwards lets a later test step run the reader with no file open.
        if (Files.input_file) std::fclose(Files.input_file);
        Files.input_file = nullptr;
    }

    void set_model_file(const char* name) {
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                      (dir / name).c_str());
    }
};

TEST_F(WhatIfFiles, EmptyCaseGivesA144ByteBlockAndA544ByteFile) {
    WhatIfCase* c = new_case("EMPTY");
    std::snprintf(c->comment, sizeof c->comment, "nothing yet");
    // Set by hand so that the write can be seen to clear it.
    WhatIf.whatif_unsaved = 1;
    ASSERT_EQ(write_case_temp_file(), 1);
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);
    const std::string name = c->file_name;
    // Without this a name shorter than 4 characters would make size() - 4 wrap round and substr
    // throw.
    ASSERT_GT(name.size(), 4u);
    EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
    EXPECT_EQ(upper(name), name);
    const Bytes bytes = read_file(case_path(*c));
    // 144 bytes of case block and 400 zero bytes behind it.
    ASSERT_EQ(bytes.size(), 544u);
    EXPECT_EQ(bytes.substr(0, 144), case_block("EMPTY", "nothing yet", {}));
    EXPECT_EQ(bytes.substr(144), Bytes(400, '\0'));
    EXPECT_EQ(Files.output_file, nullptr);

    // the same name again on the next save
    ASSERT_EQ(write_case_temp_file(), 1);
    EXPECT_EQ(c->file_name, name);
    EXPECT_EQ(case_files().size(), 1u);
}

// The case files of the run are kept ahead for the fatal-signal handler, which removes them with
// unlink alone; a file removed on the way is no longer kept.
TEST_F(WhatIfFiles, CaseFilesAreKeptForTheSignalHandler) {
    // The slots are global, so entries left by an earlier test are cleared before counting.
    case_file_paths = {};
    two_cases();
    auto kept = [] {
        int n = 0;
        for (int i = 0; i < kCaseFileSlots; ++i)
            n += case_file_paths.used[i] != 0;
        return n;
    };
    EXPECT_EQ(kept(), 2);
    WhatIfCase* faster = find_whatif_case("FASTER");
    ASSERT_NE(faster, nullptr);
    delete_case_file(*faster);
    EXPECT_EQ(kept(), 1);
    ASSERT_EQ(case_files().size(), 1u);
    // Deletes the files by the kept paths alone, without the case list. The slot still in use is
    // given back by discard_whatif_cases, which has to cope with a file that is already gone.
    remove_remembered_case_files();
    EXPECT_TRUE(case_files().empty());
    discard_whatif_cases();
    EXPECT_EQ(kept(), 0);
}

TEST_F(WhatIfFiles, CaseFileReadsBackTheChangesWithBaseValuesFetchedAgain) {
    two_cases();
    WhatIfCase* faster = find_whatif_case("FASTER");
    const Bytes bytes = read_file(case_path(*faster));
    // 124 for the head, 384 for three changes, 20 for the marker and 400 of padding: 928 bytes.
    ASSERT_EQ(bytes.size(), 124u + 3 * 128 + 20 + 400);
    EXPECT_EQ(bytes.substr(124, 128),
              change_bytes({"GEAR", "DEMAND", "10.000000", "12"}, kWhatIfPart, "", 0));
    // The third change starts 256 bytes after the first. Its fourth cell was recorded empty and
    // now holds E2, the equipment the operation has in the model.
    EXPECT_EQ(bytes.substr(124 + 256, 128),
              change_bytes({"OP10", "E2", "EQUIPMENT", "E2", "E1"}, kWhatIfOperation, "GEAR", 1));

    // The file says 0 for the old overtime. The value 3 expected below shows that reading takes it
    // from the model, so a case stays right when the base data are edited.
    find_labor_group("L1")->pct_overtime = 3; // the base case changed since
    WhatIf.current_case = faster;
    WhatIf.whatif_unsaved = 1;
    read_case_temp_file();
    EXPECT_EQ(WhatIf.whatif_unsaved, 0);
    EXPECT_EQ(change_lines(), (Lines{"H 2 ", "2:GEAR,DEMAND,10.000000,12,||0", "H 0 ",
                                     "0:L1,% OVERTIME,3.000000,10,||0", "H 3 GEAR",
                                     "3:OP10,E2,EQUIPMENT,E2,E1|GEAR|1"}));
    EXPECT_STREQ(faster->comment, "more demand");
}

TEST_F(WhatIfFiles, ChangeEqualToTheModelsPresentValueIsDroppedOnReading) {
    two_cases();
    // The case changes the demand to 12, which the model now has, so there is nothing left to
    // change: the line goes, and its heading with it.
    named_part("GEAR")->demand = 12;
    WhatIf.current_case = find_whatif_case("FASTER");
    read_case_temp_file();
    EXPECT_EQ(change_lines(), (Lines{"H 0 ", "0:L1,% OVERTIME,0.000000,10,||0", "H 3 GEAR",
                                     "3:OP10,E2,EQUIPMENT,E2,E1|GEAR|1"}));
}

TEST_F(WhatIfFiles, CaseFileThatCannotBeWrittenOrRead) {
    WhatIfCase* c = new_case("A");
    // The case has not been written and has no file name yet, which is reported with a number of
    // its own.
    read_case_temp_file();
    EXPECT_EQ(messages_containing("READING ERROR: #(178)"), 1);

    std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s",
                  (dir / "missing").c_str());
    // The directory is missing, so the file cannot be created.
    EXPECT_EQ(write_case_temp_file(), 0);
    EXPECT_EQ(messages_containing("WRITING ERROR: #(177)"), 1);
    EXPECT_NE(c->file_name[0], '\0'); // it keeps the name made for it
    // Its list never left memory: reading takes it as it is, with nothing to report.
    EXPECT_EQ(c->held_in_memory, 1);
    EXPECT_EQ(read_case_temp_file(), 1);
    EXPECT_EQ(messages_containing("READING ERROR: #(179)"), 0);

    // A case file name that never held a file, without a list in memory, still gives #(179).
    c->held_in_memory = 0;
    EXPECT_EQ(read_case_temp_file(), 0);
    EXPECT_EQ(messages_containing("READING ERROR: #(179)"), 1);
}

// Damaged case files are refused with #(176) and give no changes; a wrong end marker alone is
// only reported.
TEST_F(WhatIfFiles, DamagedCaseFiles) {
    const Bytes one = change_bytes({"GEAR", "DEMAND", "1", "12"}, kWhatIfPart, "", 0);
    const Bytes two = change_bytes({"L1", "% OVERTIME", "1", "10"}, kWhatIfLabor, "", 0);
    // 400 bytes in all: 124, twice 128, and 20. Both changes differ from the model's values (12
    // against 10, 10 against 0), so none is dropped as equal and the number of lines depends on
    // the file alone.
    const Bytes good = case_block("A", "c", {one, two});
    struct Case {
        const char* what;
        Bytes bytes;
        std::size_t changes;
    };
    // A cut at 124 + 128 + 50 leaves the first change whole, yet none is kept. 0x7FFFFFFF changes
    // of 128 bytes would not fit a 32-bit size. With a count one short, the bytes of the second
    // change stand where the marker should be, so the first change is kept and the marker is
    // reported.
    const Case cases[] = {
        {"empty file", "", 0},
        {"cut in the head", good.substr(0, 100), 0},
        {"cut in a change", good.substr(0, 124 + 128 + 50), 0},
        {"cut in the marker", good.substr(0, good.size() - 5), 0},
        {"negative count", Bytes(good).replace(120, 4, int_bytes(-2)), 0},
        {"largest count", case_block("A", "c", {one, two}, 0x7FFFFFFF), 0},
        {"count far too big", case_block("A", "c", {one, two}, 1000000), 0},
        {"count of all ones", Bytes(good).replace(120, 4, int_bytes(-1)), 0},
        {"wrong marker", case_block("A", "c", {one, two}, 2, "DONX") + Bytes(400, '\0'), 2},
        {"count one short", case_block("A", "c", {one, two}, 1) + Bytes(400, '\0'), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_whatif_state();
        WhatIfCase* w = new_case("A");
        // Naming the file by hand makes the reader open the damaged bytes written below.
        std::snprintf(w->file_name, sizeof w->file_name, "BAD.TMP");
        write_file(dir / "BAD.TMP", c.bytes);
        messages.clear();
        read_case_temp_file();
        EXPECT_EQ(messages_containing("READING ERROR: #(176)"), 1);
        Lines lines = change_lines();
        std::size_t changes = 0;
        for (const std::string& l : lines)
            changes += l[0] != 'H' ? 1 : 0;
        EXPECT_EQ(changes, c.changes);
        // The reader opened this file itself and has to close it on the refusals too.
        EXPECT_EQ(Files.input_file, nullptr);
    }
}

TEST_F(WhatIfFiles, BinaryBlockReadsEveryCaseIntoItsOwnCaseFile) {
    // A tag of 20 bytes, the number of cases, the case blocks and an end marker. The bytes added
    // after it belong to whatever follows and must not disturb the reader.
    const Bytes block =
        field("WHATIF", 20) + int_bytes(2) +
        case_block("A", "first",
                   {change_bytes({"GEAR", "DEMAND", "99", "12"}, kWhatIfPart, "", 0)}) +
        case_block("B", "second", {}) + field("DONE", 20);
    ASSERT_TRUE(open_input(block + "tail"));
    EXPECT_EQ(read_whatif_file(), 1);
    close_input();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_EQ(Program.whatif_mode, 0);
    EXPECT_EQ(case_files().size(), 2u);
    // The block gave 99 as GEAR's old demand; the list shows 10, fetched from the model.
    EXPECT_EQ(
        cases_as_read(),
        (std::vector<Lines>{{"A/first", "H 2 ", "2:GEAR,DEMAND,10.000000,12,||0"}, {"B/second"}}));
}

TEST_F(WhatIfFiles, DamagedBinaryBlocks) {
    const Bytes a = case_block("A", "", {change_bytes({"GEAR", "DEMAND", "9", "12"}, 2, "", 0)});
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // A block without its tag is not an error, as a model need not have cases: the result is 0 and
    // nothing is said. A count of 3 with one case runs into the end marker, and a case cut after
    // 200 bytes breaks off inside its first change.
    const Case cases[] = {
        {"no tag", field("WHATNOT", 20) + int_bytes(0) + field("DONE", 20), nullptr},
        {"nothing at all", "", nullptr},
        {"negative count", field("WHATIF", 20) + int_bytes(-2) + a + field("DONE", 20), "#(175)"},
        {"count beyond the data", field("WHATIF", 20) + int_bytes(3) + a + field("DONE", 20),
         "#(175)"},
        {"wrong end marker", field("WHATIF", 20) + int_bytes(1) + a + field("DONT", 20), "#(175)"},
        {"cut case", field("WHATIF", 20) + int_bytes(1) + a.substr(0, 200) + Bytes(200, 'x'),
         "#(176)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ASSERT_TRUE(open_input(c.bytes));
        EXPECT_EQ(read_whatif_file(), 0);
        close_input();
        if (c.message)
            EXPECT_EQ(messages_containing(c.message), 1);
        else
            EXPECT_TRUE(messages.empty());
        EXPECT_EQ(WhatIf.current_case, nullptr);
        // Clears what a refused block left behind, so that each row starts with an empty list.
        reset_whatif_state();
    }
    EXPECT_EQ(read_whatif_file(), 0); // no file open
    EXPECT_EQ(messages_containing("#(174)"), 1);
}

// ---- Text section

TEST_F(WhatIfFiles, TextSectionLines) {
    saved_case("FASTER", "more demand", [] {
        record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
        record_whatif_change("OP10", "E2", "EQUIPMENT", "", "E1", kWhatIfOperation, "GEAR", 1);
    });
    fs::path path = dir / "section.txt";
    Files.output_file = std::fopen(path.c_str(), "w");
    // The caller opens and closes the file; the writer is given the separator and the quote.
    write_whatif_section_text(' ', '"');
    std::fclose(Files.output_file);
    Files.output_file = nullptr;
    // An empty cell is written at full width, as 20 blanks in quotes.
    const std::string q20 = "\"                    \"";
    const std::string expected =
        " WHATIF   SECTION  \n"
        " *  \n"
        " WHAT_IF  \n"
        "\"FASTER\" \n"
        "\"more demand\" \n"
        "* ------------------------ PART DATA --------------------------\n"
        "* PART        FIELD                OLD VALUE  NEW VALUE           \n"
        "\"GEAR                \"\"DEMAND              \"\"10.000000           \"" +
        std::string(11, ' ') + "\"12                  \"" + q20 + "  2 " + q20 + "     0\n" +
        "* ----------- OPERATION ASSIGNMENT FOR PART GEAR ----------------\n"
        "* OPERATION  EQUIPMENT   FIELD                OLD VALUE  NEW VALUE\n"
        "\"OP10                \"\"E2                  \"\"EQUIPMENT           \""
        "\"E2                  \"\"E1                  \"  3 \"GEAR                \"     1\n"
        "  DONE  \n"
        "  DONE  \n";
    // The name and comment stand on lines of their own, each change has five quoted cells, type,
    // part and occurrence, and the two DONE lines close the case and the section. The headings
    // start with a star, so the reader passes over them.
    EXPECT_EQ(read_file(path), expected);
    // The writer reads each case from its file in turn and must not leave the last one open.
    EXPECT_EQ(WhatIf.current_case, nullptr);
}

class WhatIfTextSection : public WhatIfFiles {
  protected:
    // Reads `text` (what follows the section's keyword line) with the section reader.
    int read_section(const std::string& text) {
        fs::path path = dir / "section.txt";
        write_file(path, text);
        Files.input_file = std::fopen(path.c_str(), "r");
        // The keyword line must be gone already, as it is when the model reader hands over, so
        // text passed in starts after it.
        int r = read_whatif_section_text();
        std::fclose(Files.input_file);
        Files.input_file = nullptr;
        return r;
    }
};

TEST_F(WhatIfTextSection, ShortChangeLineAsksAndYesRecordsWithoutPart) {
    // The change has its five cells and the type 0 but lacks the part and occurrence. The first
    // two DONE lines close the case and the section, and the third is left for what comes after.
    const std::string text = " * \n WHAT_IF \n\"A\" \n\"a comment\" \n"
                             "\"L1\" \"% OVERTIME\" \"0\" \"25\" \"\" 0\n"
                             "  DONE \n  DONE \n DONE \n";
    yes_no = {1};
    EXPECT_EQ(read_section(text), 1);
    EXPECT_EQ(messages.size(), 0u);
    EXPECT_EQ(std::count(dialogs.begin(), dialogs.end(), std::string("ask_yes_no")), 1);
    // An empty part and occurrence 0 fill the gap. The comment comes back in upper case, as text
    // input is cleaned on reading.
    EXPECT_EQ(cases_as_read(),
              (std::vector<Lines>{{"A/A COMMENT", "H 0 ", "0:L1,% OVERTIME,0.000000,25,||0"}}));

    reset_whatif_state();
    yes_no = {0};
    // Answering No gives up the whole section, not just the line, and the case begun is removed.
    EXPECT_EQ(read_section(text), 0);
    EXPECT_FALSE(case_list_has_cases());
    EXPECT_EQ(WhatIf.current_case, nullptr);
}

TEST_F(WhatIfTextSection, EndOfFileInsideTheSection) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text breaks off one step later: before a case, after the keyword, after the name, and
    // among the changes. The number in the message tells which.
    const Case cases[] = {
        {" * \n", "READING ERROR: #(147)"},
        {" WHAT_IF \n", "READING ERROR: #(148)"},
        {" WHAT_IF \n\"A\" \n", "READING ERROR: #(149)"},
        {" WHAT_IF \n\"A\" \n\"c\" \n\"L1\" \"% OVERTIME\" \"0\" \"25\" \"\" 0 \"\" 0\n",
         "READING ERROR: #(150)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages.clear();
        EXPECT_EQ(read_section(c.text), 0);
        EXPECT_EQ(messages_containing(c.message), 1);
        EXPECT_FALSE(case_list_has_cases());
        EXPECT_EQ(WhatIf.current_case, nullptr);
        // A case begun but not finished must leave no file either.
        EXPECT_TRUE(case_files().empty());
    }
}

// A comment comes back on its own line: all 99 characters, no leading blank, and the lines of
// the comment box (joined by line feeds) as one line.
TEST_F(WhatIfTextSection, CommentsReadBackOnTheirLine) {
    struct Case {
        std::string comment;
        std::string read;
    };
    const Case cases[] = {
        {std::string(99, 'C'), std::string(99, 'C')},
        {"FIRST LINE\nSECOND", "FIRST LINE SECOND"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.read);
        reset_whatif_state();
        saved_case("A", t.comment.c_str(), [] {
            record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
        });
        fs::path path = dir / "section.txt";
        Files.output_file = std::fopen(path.c_str(), "w");
        write_whatif_section_text(' ', '"');
        std::fclose(Files.output_file);
        Files.output_file = nullptr;
        std::string text = read_file(path);
        // The case just written would otherwise still be in the list when the section is read.
        reset_whatif_state();
        messages.clear();
        dialogs.clear();
        // Drops the first line, the section keyword, which read_section expects to be gone. With
        // the old dialogs cleared, a question about a badly split line would be noticed below.
        EXPECT_EQ(read_section(text.substr(text.find('\n') + 1)), 1);
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(dialogs.empty());
        EXPECT_EQ(cases_as_read(),
                  (std::vector<Lines>{{"A/" + t.read, "H 2 ", "2:GEAR,DEMAND,10.000000,12,||0"}}));
    }
}

TEST_F(WhatIfFiles, PromotedCaseIsLeftOutAndTheOthersGetBasesFromItsValues) {
    saved_case("PROMOTED", "",
               [] { record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0); });
    saved_case("OTHER", "", [] {
        record_whatif_change("GEAR", "DEMAND", "", "15", "", kWhatIfPart, "", 0);
        record_whatif_change("SHAFT", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
    });
    named_part("GEAR")->demand = 12; // the promoted case's values are in the records
    named_part("SHAFT")->demand = 12;
    std::snprintf(WhatIf.promoted_case_name, kNameSize, "PROMOTED");

    fs::path path = dir / "section.txt";
    Files.output_file = std::fopen(path.c_str(), "w");
    write_whatif_section_text(' ', '"');
    std::fclose(Files.output_file);
    const std::string text = read_file(path);
    EXPECT_EQ(text.find("PROMOTED"), std::string::npos);
    // OTHER was recorded when the demand was 10. The file will have 12 as its base value, so that
    // is what must be written as the old value.
    EXPECT_NE(text.find("\"12.000000           \"           \"15"), std::string::npos);
    EXPECT_EQ(text.find("SHAFT"), std::string::npos); // equal to the present value

    Files.output_file = std::fopen((dir / "block.bin").c_str(), "wb");
    write_whatif_file();
    std::fclose(Files.output_file);
    Files.output_file = nullptr;
    const Bytes block = read_file(dir / "block.bin");
    // The count has to leave out the promoted case as well, or a reader would look for a second
    // block.
    EXPECT_EQ(block.substr(0, 24), field("WHATIF", 20) + int_bytes(1));
    EXPECT_EQ(block.substr(24, 20), field("OTHER", 20));
    // 24 for tag and count, 124 for the head, one change of 128 and two markers of 20. There is
    // room for GEAR alone, so SHAFT was dropped here as it was in the text.
    EXPECT_EQ(block.size(), 24u + 124 + 128 + 20 + 20);
}

// ---- Whole models

class WhatIfModels : public WhatIfFiles, public ::testing::WithParamInterface<int> {};

struct Results {
    std::vector<float> values;
    // Compares the floats exactly, with no tolerance: stored results must come back as they were,
    // and a new run on inputs read from text must give the same numbers.
    bool operator==(const Results&) const = default;
};

// Collects values in list order, so groups or parts read back in another order count as a
// difference. The lists start with a head, hence the next.
Results results() {
    Results r;
    for (EquipmentGroup* e = Model.equipment_groups->next; e; e = e->next)
        r.values.insert(r.values.end(), {e->util_total, e->wip_total, e->queue_wait});
    for (LaborGroup* l = Model.labor_groups->next; l; l = l->next)
        r.values.push_back(l->util_total);
    for (Part* p = Model.parts->next; p; p = p->next)
        r.values.insert(r.values.end(), {p->production, p->flow_time, p->wip_pieces});
    r.values.push_back(Model.totals.avg_flow_time);
    return r;
}

// The model's input values as the text writer gives them (upper case: reading cleans the
// version line).
std::string inputs_text(const fs::path& path) {
    // Overwrites the global file name, so a caller must set its own again before saving or reading
    // a model.
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    EXPECT_EQ(save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs), 1);
    return upper(read_file(path));
}

TEST_P(WhatIfModels, ModelWithTwoCasesReadsBackWithTheSameInputsResultsAndCases) {
    const int encoding = GetParam();
    Model.general.MTOT1 = Model.general.LTOT1 = 10; // room for the plant's work
    evaluate_model();
    EXPECT_EQ(messages_containing("PRODUCTION WAS ACHIEVED"), 1);
    const Results evaluated = results();
    // If the run had given zeros, an empty model would compare equal later on.
    ASSERT_GT(evaluated.values.front(), 0);
    two_cases();
    const std::vector<Lines> cases = cases_as_read();
    const std::string inputs = inputs_text(dir / "inputs_before.txt");

    set_model_file("model.file");
    ASSERT_EQ(save_model_file(kFamilyOwn, encoding, kContentBoth), 1);
    // Takes the case files away too, so the cases found later must come from the model file.
    clear_model();
    EXPECT_TRUE(case_files().empty());
    messages.clear();
    set_model_file("model.file");
    ASSERT_EQ(encoding == kEncodingBinary ? binary_read_model() : read_prn(), 1);
    EXPECT_TRUE(messages.empty()) << messages.front();

    EXPECT_EQ(WhatIf.current_case, nullptr);
    EXPECT_EQ(case_files().size(), 2u);
    std::vector<Lines> expected = cases;
    if (encoding != kEncodingBinary) // the text reader cleans the comments: upper case
        for (Lines& c : expected)
            c[0] = upper(c[0]);
    EXPECT_EQ(cases_as_read(), expected);
    EXPECT_EQ(inputs_text(dir / "inputs_after.txt"), inputs);
    if (encoding != kEncodingBinary) evaluate_model(); // text files carry inputs only back
    // The binary file carries the results, so they are compared as read, without a run.
    EXPECT_EQ(results(), evaluated);

    clear_model();
    EXPECT_TRUE(case_files().empty());
    EXPECT_FALSE(case_list_has_cases());
}

INSTANTIATE_TEST_SUITE_P(Encodings, WhatIfModels,
                         ::testing::Values(kEncodingAscii, kEncodingBinary), [](const auto& info) {
                             // The names become part of the test names, where letters, digits and
                             // underscores are allowed.
                             return info.param == kEncodingAscii ? "ascii" : "binary";
                         });

TEST_F(WhatIfFiles, BinaryModelWithADamagedBlockIsRefusedAndLeavesNoCases) {
    two_cases();
    set_model_file("model.zor");
    ASSERT_EQ(save_model_file(kFamilyOwn, kEncodingBinary, kContentBoth), 1);
    Bytes bytes = read_file(dir / "model.zor");
    // The search includes the zero bytes that fill the tag, so the letters alone in other text do
    // not match.
    const std::size_t tag = bytes.find(field("WHATIF", 20));
    ASSERT_NE(tag, std::string::npos);
    // The count follows the 20-byte tag. It now claims 5 cases where 2 are stored; the length
    // stays the same, so nothing else in the file moves.
    bytes.replace(tag + 20, 4, int_bytes(5));
    write_file(dir / "model.zor", bytes);
    clear_model();
    messages.clear();
    EXPECT_EQ(binary_read_model(), 0);
    EXPECT_EQ(messages_containing("#(175)"), 1);
    // The first two cases are sound and may have been read by then, but a refused model keeps
    // neither them nor their files.
    EXPECT_FALSE(case_list_has_cases());
    EXPECT_TRUE(case_files().empty());
}

} // namespace
} // namespace zor

namespace zor {
namespace {

// A case whose case file cannot be written keeps its changes in memory, and a model saved
// afterwards carries them; a case whose file has gone makes the save fail, and the old file stays.
TEST_F(WhatIfFiles, ACaseStaysInMemoryUntilItsFileIsWritten) {
    // A copy, since the global buffer is overwritten in each round and put back from here.
    const std::string start = Program.start_directory;
    for (int encoding : {kEncodingAscii, kEncodingBinary}) {
        SCOPED_TRACE(encoding);
        WhatIfCase* c = new_case("HELD");
        record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0);
        std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s",
                      (dir / "missing").c_str());
        messages.clear();
        EXPECT_EQ(write_case_temp_file(), 0);
        EXPECT_EQ(messages_containing("WRITING ERROR: #(177)"), 1);
        // Closing a case normally frees its changes. Here the list is the only copy, so it has to
        // survive.
        release_current_case();
        ASSERT_EQ(find_whatif_case("HELD"), c);
        EXPECT_NE(c->items, nullptr);
        // Restored before the model is saved and read, because reading writes each case to a file
        // of its own in this directory.
        std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", start.c_str());

        set_model_file("model.file");
        ASSERT_EQ(save_model_file(kFamilyOwn, encoding, kContentInputs), 1);
        clear_model();
        messages.clear();
        set_model_file("model.file");
        ASSERT_EQ(encoding == kEncodingBinary ? binary_read_model() : read_prn(), 1);
        const std::vector<Lines> cases = cases_as_read();
        ASSERT_EQ(cases.size(), 1u);
        EXPECT_EQ(cases[0][0].substr(0, 5), "HELD/");
        // Looks for the pieces that matter, the field and the new value, and expects them in
        // exactly one line.
        EXPECT_EQ(std::count_if(cases[0].begin(), cases[0].end(),
                                [](const std::string& l) {
                                    return l.find("GEAR,DEMAND") != std::string::npos &&
                                           l.find(",12,") != std::string::npos;
                                }),
                  1);
        clear_model();
    }

    saved_case("GONE", "",
               [] { record_whatif_change("GEAR", "DEMAND", "", "12", "", kWhatIfPart, "", 0); });
    // This case was written properly, so its changes are in the file and nowhere else. With the
    // file gone they cannot be recovered, and a model saved without them would lose the case
    // unnoticed.
    fs::remove(case_path(*find_whatif_case("GONE")));
    write_file(dir / "model.file", Bytes("THE OLD MODEL"));
    set_model_file("model.file");
    messages.clear();
    EXPECT_EQ(save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs), 0);
    EXPECT_EQ(messages_containing("READING ERROR: #(179)"), 1);
    EXPECT_EQ(messages_containing("Error writing file"), 1);
    // The save fails part of the way through, yet the file that stood under the name is unchanged.
    EXPECT_EQ(read_file(dir / "model.file"), Bytes("THE OLD MODEL"));
}

} // namespace
} // namespace zor
