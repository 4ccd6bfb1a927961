// The model saver and the own text layout writer, the file status test, case file names and
// dates. Golden files live in tests/core/writer_golden; ZOR_UPDATE_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/files/binary_file.h"
#include "core/files/model_file.h"
#include "core/files/text_reader.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model_fixture.h"
#include "core/test_files.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

using test::read_file;
using test::write_file;

// Fixture for tests that save to disk and look at the bytes. The target name and file state are
// globals, so each test gets its own temporary directory and a reset state before and after. The
// usual path is set_file_name, save_model_file and read_file, which save_text joins into one call.
class WriterTest : public test::ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        reset_file_state();
        // mkdtemp writes the chosen letters over the six X in place, so this must be a writable
        // array and not a string literal. It returns a pointer into the same array, and dir takes
        // its own copy before the array goes out of scope.
        char pattern[] = "/tmp/zor_writer_XXXXXX";
        dir = mkdtemp(pattern);
        // Temporary case names are checked for being free in this directory, so the files
        // TempNameFromClockAndStepped puts in dir count as taken.
        std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", dir.c_str());
    }
    void TearDown() override {
        reset_file_state();
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, so the base class
        // TearDown below still runs if something cannot be removed.
        fs::remove_all(dir, ec);
        ModelFixture::TearDown();
    }

    // save_model_file has no path argument: it saves to the name held here, so the name must be
    // set before each save.
    void set_file_name(const fs::path& path) {
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    }

    // Saves and returns the text before the 400 zero bytes, checking that they follow it.
    std::string save_text(int family, int encoding, int content, const char* name = "m.txt") {
        fs::path path = dir / name;
        set_file_name(path);
        EXPECT_EQ(save_model_file(family, encoding, content), 1);
        EXPECT_EQ(Files.output_file, nullptr);
        std::string bytes = read_file(path);
        EXPECT_GE(bytes.size(), static_cast<std::size_t>(kDiskCheckBytes));
        // EXPECT_GE records a failure but does not stop. Without this return a file of 10 bytes
        // would give 10 - 400 in unsigned arithmetic, a huge position, and substr would throw.
        if (bytes.size() < static_cast<std::size_t>(kDiskCheckBytes)) return bytes;
        std::string tail = bytes.substr(bytes.size() - kDiskCheckBytes);
        // The count and character constructor is needed here, since a string made from a literal
        // ends at its first zero byte.
        EXPECT_EQ(tail, std::string(kDiskCheckBytes, '\0'));
        return bytes.substr(0, bytes.size() - kDiskCheckBytes);
    }

    // Splits at newlines and drops them. A newline at the very end adds no empty last line, so
    // lines.back() is the last written line, while blank lines in between stay as empty strings.
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path dir;
};

// A small plant: two labor groups (one without queue), two equipment groups (one unattended),
// an assembly with an alternative equipment and scrap, and a component without routing.
void build_small_model() {
    // Records are added to the global Model and nothing is cleared first, so a test that builds
    // more than once must call clear_model before each build. Parts of this data are repeated as
    // literals in the tests and golden files; a changed value has to be changed there too.
    GeneralData& g = Model.general;
    std::strcpy(g.model_title, "SMALL PLANT");
    std::strcpy(g.operation_time_unit, "MINUTES");
    std::strcpy(g.flow_time_unit, "HOURS");
    // Nine letters, one more than the text layout keeps: the unit reads back as QUARTERL.
    std::strcpy(g.demand_period_unit, "QUARTERLY");
    g.MTOT1 = 60;
    g.MTOT2 = 480;
    g.LTOT1 = 60;
    g.LTOT2 = 480;
    g.utilization_limit = 90;
    g.arrival_variability = 30;
    g.labor_variability = 25;
    g.equipment_variability = 35.5f;
    std::strcpy(g.date_created, "6/15/1993");
    std::strcpy(g.date_run, "");
    std::strcpy(g.date_modified, "12/31/1993");

    LaborGroup* op = add_labor_group("OPERATOR", 0, "");
    op->number_in_group = 3;
    op->pct_unavailable = 5;
    // The result fields are set by hand, with no calculation run, so that the result columns have
    // known values. 12.34, for example, must appear as 12.3 in the labor row.
    op->util_setup = 12.34f;
    op->util_run = 40.56f;
    op->util_total = 57.9f;
    op->equip_attended = 1.25f;
    op->equip_waiting = 0.125f;
    op->equip_total = 1.375f;
    LaborGroup* insp = add_labor_group("INSPECTOR", 0, "");
    // The group without a queue. The minus sign has to survive writing and reading.
    insp->number_in_group = -1;
    insp->run_factor = 1.5f;

    EquipmentGroup* lathe = add_equipment_group("LATHE", "OPERATOR", 0, "");
    lathe->number_in_group = 2;
    lathe->mttf = 480;
    lathe->mttr = 30;
    lathe->pct_overtime = 10;
    lathe->util_setup = 8.25f;
    lathe->util_run = 61.5f;
    lathe->util_labor_wait = 3;
    lathe->util_down = 5.9f;
    lathe->util_total = 78.65f;
    lathe->wip_in_process = 1.5f;
    lathe->wip_waiting = 2.75f;
    lathe->wip_total = 4.25f;
    // A blank labor name makes the group unattended. After reading, its labor pointer is the head
    // of Model.labor_groups, not null.
    EquipmentGroup* paint = add_equipment_group("PAINT_BOOTH", " ", 0, "");
    paint->variability_factor = 0.5f;

    char widget_name[] = "WIDGET";
    Part* widget = add_part(widget_name, 0, "");
    widget->demand = 100;
    widget->lot_size = 10;
    widget->production = 105.26f;
    widget->end_use = 100;
    widget->scrap_in_production = 5.26f;
    widget->wip_pieces = 12.5f;
    widget->wip_lots = 1.25f;
    widget->flow_time = 3.75f;
    widget->gather_time = 0.5f;
    widget->assembly_wait = 0.25f;
    widget->lot_rate = 0.02f;
    widget->scrap_ratio = 0.05f;
    // BOLT gets no operations and no routing steps, so it shows what the writer does with a part
    // whose blocks have no rows.
    char bolt_name[] = "BOLT";
    Part* bolt = add_part(bolt_name, 0, "");
    bolt->demand = 0;
    bolt->lot_size = 50;
    bolt->transfer_lot_size = 25;
    bolt->demand_factor = 2;

    OpAssignment* turn = add_operation_row("TURN", "LATHE", widget, 0, "");
    turn->equip_setup_time = 30;
    turn->equip_run_time = 2.5f;
    turn->labor_setup_time = 30;
    turn->labor_run_time = 0.75f;
    turn->equip_setup_pct = 4.1f;
    turn->equip_run_pct = 30.25f;
    turn->runs_per_100 = 105.26f;
    turn->visits_per_piece = 1.0526f;
    // Two rows share the operation name PAINT and split it 60 to 40 between two equipment groups.
    // A search by operation name alone finds this first row; the second needs the equipment name
    // as well.
    OpAssignment* paint1 = add_operation_row("PAINT", "PAINT_BOOTH", widget, 0, "TURN");
    paint1->pct_assigned = 60;
    paint1->equip_run_time = 3.14159f;
    OpAssignment* paint2 = add_operation_row("PAINT", "LATHE", widget, 0, "TURN");
    paint2->pct_assigned = 40;
    paint2->equip_run_time = 4;

    // DOCK, SCRAP and STOCK are used only as ends of routing steps here and get no
    // add_operation_row call. The two steps that leave TURN for PAINT and SCRAP share 95 and 5
    // percent.
    add_routing_step("DOCK", "TURN", widget, 0, "");
    RoutingStep* to_paint = add_routing_step("TURN", "PAINT", widget, 0, "");
    to_paint->pct_following = 95;
    RoutingStep* to_scrap = add_routing_step("TURN", "SCRAP", widget, 0, "");
    to_scrap->pct_following = 5;
    add_routing_step("PAINT", "STOCK", widget, 0, "");

    Component* c = add_component("BOLT", widget, 0, "");
    c->units_per_assembly = 4;
    // Deliberately not zero: the text file holds 2.5 but the reader gives back 0, which the tests
    // on reading rely on.
    c->salvage_pct = 2.5f;
}

// One pair of encoding and content codes. Both numbers also form the golden file's name, so {21,
// 31} is compared with small_21_31.txt.
struct GoldenCase {
    int encoding;
    int content;
};

class WriterGoldenTest : public WriterTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(WriterGoldenTest, SmallModelMatchesGolden) {
    build_small_model();
    GoldenCase c = GetParam();
    // save_text has already checked and removed the zero bytes, so golden files hold only the
    // layout text.
    std::string text = save_text(kFamilyOwn, c.encoding, c.content);
    fs::path golden =
        fs::path(ZOR_TEST_DATA) / "core" / "writer_golden" /
        ("small_" + std::to_string(c.encoding) + "_" + std::to_string(c.content) + ".txt");
    // Only the presence of the variable counts, so a value of 0 also rewrites the files. The
    // comparison below then reads back what was just written.
    if (std::getenv("ZOR_UPDATE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        write_file(golden, text);
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    EXPECT_EQ(text, read_file(golden));
    EXPECT_TRUE(messages.empty());
}

// All nine pairs of three encodings and three contents. The lambda gives each a readable and
// distinct test name, such as enc21_content31. A new pair needs its golden file first.
INSTANTIATE_TEST_SUITE_P(EncodingsAndContents, WriterGoldenTest,
                         ::testing::Values(GoldenCase{21, 31}, GoldenCase{21, 32},
                                           GoldenCase{21, 33}, GoldenCase{22, 31},
                                           GoldenCase{22, 32}, GoldenCase{22, 33},
                                           GoldenCase{23, 31}, GoldenCase{23, 32},
                                           GoldenCase{23, 33}),
                         [](const auto& info) {
                             return "enc" + std::to_string(info.param.encoding) + "_content" +
                                    std::to_string(info.param.content);
                         });

// What the reader takes back from an ASCII file: the inputs, with the cuts the layout makes.
TEST_F(WriterTest, AsciiInputsReadBack) {
    // Run with and without result columns, because the reader must find the same inputs when
    // results stand beside them.
    for (int content : {kContentInputs, kContentBoth}) {
        SCOPED_TRACE(content);
        clear_model();
        build_small_model();
        Model.general.LTOT1 = 7; // the file does not keep them
        save_text(kFamilyOwn, kEncodingAscii, content);
        // Emptied before reading, so that the values checked below can only come from the file and
        // the reader, not from the model just built.
        clear_model();
        messages.clear();
        ASSERT_EQ(read_prn(), 1);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(messages.empty()) << messages.front();

        const GeneralData& g = Model.general;
        EXPECT_STREQ(g.model_title, "SMALL PLANT");
        EXPECT_STREQ(g.operation_time_unit, "MINUTES");
        EXPECT_STREQ(g.demand_period_unit, "QUARTERL");
        EXPECT_FLOAT_EQ(g.MTOT1, 60);
        EXPECT_FLOAT_EQ(g.MTOT2, 480);
        // Saved as 7 but read back as 60, the same value as MTOT1, which shows that the 7 did not
        // reach the model through the file.
        EXPECT_FLOAT_EQ(g.LTOT1, 60);
        EXPECT_FLOAT_EQ(g.LTOT2, 480);
        EXPECT_FLOAT_EQ(g.utilization_limit, 90);
        EXPECT_FLOAT_EQ(g.equipment_variability, 35.5f);
        EXPECT_STREQ(g.date_modified, "12/31/1993");

        LaborGroup* insp = find_labor_group("INSPECTOR");
        ASSERT_NE(insp, nullptr);
        EXPECT_EQ(insp->number_in_group, -1);
        EXPECT_FLOAT_EQ(insp->run_factor, 1.5f);
        EquipmentGroup* lathe = find_equipment_group("LATHE");
        ASSERT_NE(lathe, nullptr);
        EXPECT_EQ(lathe->labor, find_labor_group("OPERATOR"));
        EXPECT_FLOAT_EQ(lathe->mttr, 30);
        EquipmentGroup* paint = find_equipment_group("PAINT_BOOTH");
        ASSERT_NE(paint, nullptr);
        EXPECT_EQ(paint->labor, Model.labor_groups);

        char name[] = "WIDGET";
        Part* widget = find_part(name);
        ASSERT_NE(widget, nullptr);
        // The small model never sets a transfer lot size for WIDGET, and -1 is what reading leaves
        // there.
        EXPECT_FLOAT_EQ(widget->transfer_lot_size, -1);
        // Three written rows, TURN and PAINT twice, plus DOCK, STOCK and SCRAP. Those three have
        // no rows in the file, yet they are in the model again after reading, with DOCK at the
        // head of the list.
        EXPECT_EQ(count_operation_rows(widget), 6);
        EXPECT_STREQ(widget->ops->name, "DOCK");
        OpAssignment* p2 = find_operation_row_with_equipment("PAINT", "LATHE", widget);
        ASSERT_NE(p2, nullptr);
        EXPECT_FLOAT_EQ(p2->pct_assigned, 40);
        EXPECT_FLOAT_EQ(find_operation_row("PAINT", widget)->equip_run_time, 3.14159f);
        EXPECT_EQ(count_routing_steps(widget), 4);
        RoutingStep* scrap = find_routing_step("TURN", "SCRAP", widget);
        ASSERT_NE(scrap, nullptr);
        EXPECT_FLOAT_EQ(scrap->pct_following, 5);
        ASSERT_EQ(count_components(widget), 1);
        EXPECT_STREQ(widget->components->part->name, "BOLT");
        EXPECT_FLOAT_EQ(widget->components->units_per_assembly, 4);
        // 2.5 was saved. The reader does not bring salvage back.
        EXPECT_FLOAT_EQ(widget->components->salvage_pct, 0);
    }
}

// Written, read and written again, an ASCII file keeps its bytes from the second writing on. The
// first writing differs only where the reader changes the model: the version line comes back upper
// case (the version check cleans both texts), salvage comes back 0 and results are not read.
TEST_F(WriterTest, WriteReadWriteKeepsTheBytes) {
    for (int content : {kContentInputs, kContentBoth}) {
        SCOPED_TRACE(content);
        clear_model();
        // Reading leaves the version text in the file state. Without this reset the second round's
        // first save would start from the text read in the round before.
        reset_file_state();
        build_small_model();
        const std::string first = save_text(kFamilyOwn, kEncodingAscii, content);
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        const std::string second = save_text(kFamilyOwn, kEncodingAscii, content);
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        // The third text is compared with the second, not the first: after one pass through the
        // reader, another pass must change nothing.
        EXPECT_EQ(save_text(kFamilyOwn, kEncodingAscii, content), second);
        EXPECT_TRUE(messages.empty());
        // With results included, the first text also has result values that reading does not
        // restore, so the exact comparison below holds only for inputs.
        if (content != kContentInputs) continue;
        std::string expected = first;
        const std::string version = "for 386/486";
        // The units column is part of the search text, so that it matches BOLT's component row and
        // not some other 2.5. The replacements have the same length as what they replace, so
        // columns do not move.
        const std::string salvage = "      4.0      2.5\n";
        ASSERT_NE(expected.find(version), std::string::npos);
        ASSERT_NE(expected.find(salvage), std::string::npos);
        expected.replace(expected.find(version), version.size(), "FOR 386/486");
        expected.replace(expected.find(salvage), salvage.size(), "      4.0      0.0\n");
        EXPECT_EQ(second, expected);
    }
}

// A blank title must not turn into an empty line, or reading takes the version line for it.
TEST_F(WriterTest, BlankTitleReadsBack) {
    // Both an empty title and one of three blanks must come back as a single blank.
    for (const char* title : {"", "   "}) {
        SCOPED_TRACE(title);
        clear_model();
        reset_file_state();
        build_small_model();
        std::strcpy(Model.general.model_title, title);
        const std::string first = save_text(kFamilyOwn, kEncodingAscii, kContentInputs);
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        EXPECT_STREQ(Model.general.model_title, " ");
        // Shows that the version line was read as the version and not swallowed as the title.
        EXPECT_STREQ(Files.file_version, Files.program_version);
        char widget[] = "WIDGET";
        EXPECT_NE(find_part(widget), nullptr);
        const std::string second = save_text(kFamilyOwn, kEncodingAscii, kContentInputs);
        clear_model();
        ASSERT_EQ(read_prn(), 1);
        EXPECT_EQ(save_text(kFamilyOwn, kEncodingAscii, kContentInputs), second);
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(WriterTest, DelimitersFollowTheEncoding) {
    // k is the character around keywords and s the one around names. The keyword GENERAL is padded
    // to eight characters before k is put on both sides, giving "GENERAL " in quotes for 22 and
    // the same with blanks for 21 and 23. A name line is s, the name, s and one more blank.
    struct Row {
        int encoding;
        char k;
        char s;
        const char* keyword_line;
        const char* name_line;
    };
    const Row rows[] = {
        {21, ' ', '"', " GENERAL  ", "\"WIDGET\" "},
        {22, '"', '"', "\"GENERAL \"", "\"WIDGET\" "},
        {23, ' ', ' ', " GENERAL  ", " WIDGET  "},
    };
    build_small_model();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.encoding);
        EXPECT_EQ(keyword_delimiter(r.encoding), r.k);
        EXPECT_EQ(name_delimiter(r.encoding), r.s);
        std::vector<std::string> lines = lines_of(save_text(kFamilyOwn, r.encoding, 31));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), r.keyword_line);
        // the part name line of the first OPERATION block
        auto op = std::find(lines.begin(), lines.end(), std::string(1, r.k) + "OPERATION" + r.k);
        ASSERT_NE(op, lines.end());
        ASSERT_LT(op + 3, lines.end());
        // The part name stands on the third line after the keyword.
        EXPECT_EQ(*(op + 3), r.name_line);
        EXPECT_EQ(lines.back(), std::string(1, r.k) + "DONE" + r.k);
    }
}

// Where the sections start and what each block holds.
TEST_F(WriterTest, SectionsAndBlocksInOrder) {
    build_small_model();
    std::vector<std::string> lines = lines_of(save_text(kFamilyOwn, kEncodingAscii, kContentBoth));
    std::vector<std::string> keywords;
    // Keeps lines with exactly one leading blank that is not followed by a star or a quote. That
    // drops comment lines, quoted rows and the what-if section's own DONE, which has two leading
    // blanks. The title passes too, since it is also written after one blank.
    for (const std::string& l : lines)
        if (!l.empty() && l[0] == ' ' && l.size() > 1 && l[1] != '*' && l[1] != ' ' && l[1] != '"')
            keywords.push_back(l);
    // OPERATION and ROUTING come twice, once for each of the two parts. The DONE after WHATIF is
    // the one that ends the model.
    const std::vector<std::string> expected = {
        " GENERAL  ", " SMALL PLANT ",       " DONE ", " LABOR    ",  " DONE ", " EQUIP    ",
        " DONE ",     " PART     ",          " DONE ", " OPERATION ", " DONE ", " OPERATION ",
        " DONE ",     " ROUTING ",           " DONE ", " ROUTING ",   " DONE ", " IBOM      ",
        " DONE ",     " WHATIF   SECTION  ", " DONE "};
    EXPECT_EQ(keywords, expected);
}

TEST_F(WriterTest, PseudoOperationsNeverWrittenAndRoutingBlockForEveryPart) {
    build_small_model();
    std::string text = save_text(kFamilyOwn, kEncodingAscii, kContentInputs);
    std::vector<std::string> lines = lines_of(text);
    // The OPERATION blocks hold TURN, PAINT (twice) for WIDGET and nothing for BOLT.
    int rows = 0;
    // Picks rows whose first field is a name of 20 characters in quotes: the quotes are then at
    // positions 0 and 21. Labor rows use 19 characters and close at position 20, so they are not
    // counted.
    for (const std::string& l : lines)
        if (l.rfind("\"", 0) == 0 && l.size() > 23 && l[21] == '"') ++rows;
    EXPECT_EQ(rows, 3 + 4); // three operation rows, four routing steps
    for (const char* pseudo : {"DOCK", "STOCK", "SCRAP"}) {
        char row[64];
        // Builds the start of the row a pseudo-operation would have if written: its name padded to
        // 20 characters, then 20 blanks in quotes for the equipment. Routing rows do not match,
        // because their second field holds an operation name.
        std::snprintf(row, sizeof row, "\"%-20s\"\"%20s\"", pseudo, "");
        EXPECT_EQ(text.find(row), std::string::npos) << pseudo;
    }
    // DOCK is written as a routing step's from-operation.
    EXPECT_NE(text.find("\"DOCK                \"\"TURN                \"    100.0\n"),
              std::string::npos);

    // BOLT's routing block: keyword, two comments, name line, three headings, DONE.
    auto it = std::find(lines.begin(), lines.end(), "\"BOLT\" ");
    // The first hit is the name line in BOLT's OPERATION block. The search goes on one line
    // further to reach the one in its ROUTING block.
    it = std::find(it + 1, lines.end(), "\"BOLT\" ");
    ASSERT_NE(it, lines.end());
    ASSERT_LT(it + 4, lines.end());
    EXPECT_EQ(*(it - 3), " ROUTING ");
    EXPECT_EQ((it + 1)->substr(0, 8), " * FROM ");
    EXPECT_EQ((it + 2)->substr(0, 13), " * OPERATION ");
    EXPECT_EQ((it + 3)->substr(0, 8), " * NAME ");
    EXPECT_EQ(*(it + 4), " DONE ");
}

// The offsets from the IBOM line are fixed, so any line added to or taken from the end of the
// layout shows up here. The last check proves that nothing follows the model's DONE.
TEST_F(WriterTest, IbomOnlyKeywordAndDoneWithoutComponents) {
    char name[] = "LONELY";
    add_part(name, 0, "");
    std::vector<std::string> lines = lines_of(save_text(kFamilyOwn, kEncodingAscii, kContentBoth));
    auto ibom = std::find(lines.begin(), lines.end(), " IBOM      ");
    ASSERT_NE(ibom, lines.end());
    EXPECT_EQ(*(ibom - 1), " *  ");
    ASSERT_LT(ibom + 5, lines.end());
    EXPECT_EQ(*(ibom + 1), " DONE ");
    // the what-if section without cases, then the model's last line
    EXPECT_EQ(*(ibom + 2), " WHATIF   SECTION  ");
    EXPECT_EQ(*(ibom + 3), " *  ");
    EXPECT_EQ(*(ibom + 4), "  DONE  ");
    EXPECT_EQ(*(ibom + 5), " DONE ");
    EXPECT_EQ(ibom + 6, lines.end());
}

// The unit has 12 letters and is cut to the 8 of its column, with the closing quote right after H.
// The labor name has 19 letters, which fills its column exactly, so it must appear whole.
TEST_F(WriterTest, NamesAndUnitsCutToTheirColumns) {
    std::strcpy(Model.general.operation_time_unit, "ABCDEFGHIJKL");
    LaborGroup* l = add_labor_group("ABCDEFGHIJKLMNOPQRS", 0, "");
    ASSERT_NE(l, nullptr);
    std::vector<std::string> lines =
        lines_of(save_text(kFamilyOwn, kEncodingAscii, kContentInputs));
    bool unit_line = false, labor_line = false;
    for (const std::string& line : lines) {
        if (line.rfind(" \"ABCDEFGH\"    \"", 0) == 0) unit_line = true;
        if (line.rfind("\"ABCDEFGHIJKLMNOPQRS\"        1 ", 0) == 0) labor_line = true;
    }
    EXPECT_TRUE(unit_line);
    EXPECT_TRUE(labor_line);
}

// The writer does not filter by mark: even a record marked deleted gets its row in the saved file.
TEST_F(WriterTest, RecordsWrittenWhateverTheirMarks) {
    add_labor_group("GONE", kMarkDeleted, "");
    add_labor_group("NEW", kMarkAdded, "");
    std::string text = save_text(kFamilyOwn, kEncodingAscii, kContentInputs);
    EXPECT_NE(text.find("\"GONE               \""), std::string::npos);
    EXPECT_NE(text.find("\"NEW                \""), std::string::npos);
}

TEST_F(WriterTest, ContentChoosesColumns) {
    build_small_model();
    // Saves the whole model with the given content and returns the OPERATOR row, or an empty
    // string if there is none. Each call writes over the same file.
    auto labor_line = [&](int content) {
        for (const std::string& l : lines_of(save_text(kFamilyOwn, kEncodingAscii, content)))
            if (l.rfind("\"OPERATOR", 0) == 0) return l;
        return std::string();
    };
    std::string inputs = labor_line(kContentInputs);
    std::string results = labor_line(kContentResults);
    std::string both = labor_line(kContentBoth);
    const std::string name = "\"OPERATOR           \"";
    // The results row repeats the name, so the name is cut off before joining. The rest must
    // follow the input columns without a gap or change, which ties the three contents to one set
    // of columns.
    EXPECT_EQ(both, inputs + results.substr(name.size()));
    EXPECT_EQ(inputs,
              name + "        3           5.0         0.0         1.0         1.0           1.0 ");
    EXPECT_EQ(results.substr(name.size(), 15), "         12.3  ");
}

// A family without a writer still counts as a successful save: save_text expects 1, and the file
// holds the 400 zero bytes and nothing else.
TEST_F(WriterTest, UnknownFamiliesWriteOnlyThePadding) {
    build_small_model();
    for (int family : {0, 12}) { // 11 joins with the Korvanis II writer
        SCOPED_TRACE(family);
        for (int encoding : {21, 22}) {
            EXPECT_EQ(save_text(family, encoding, kContentBoth), "");
            EXPECT_EQ(fs::file_size(dir / "m.txt"), static_cast<std::uintmax_t>(kDiskCheckBytes));
        }
    }
    EXPECT_TRUE(messages.empty());
}

// The binary layout is written whatever the family, and read back by its reader.
TEST_F(WriterTest, BinaryEncodingWritesTheBinaryLayout) {
    build_small_model();
    // Both rounds write to the same file, so the read below gets the one saved with family 12.
    // save_text also checks that the zero bytes follow the binary data, and the reader has to
    // accept them there.
    for (int family : {10, 12}) {
        SCOPED_TRACE(family);
        std::string bytes = save_text(family, kEncodingBinary, kContentInputs, "m.zor");
        EXPECT_GT(bytes.size(), static_cast<std::size_t>(kBinaryHeaderSize));
        EXPECT_EQ(bytes.find(" GENERAL "), std::string::npos);
    }
    clear_model();
    ASSERT_EQ(binary_read_model(), 1);
    char name[] = "WIDGET";
    ASSERT_NE(find_part(name), nullptr);
    EXPECT_EQ(count_operation_rows(find_part(name)), 6);
}

// The parent directory does not exist, so opening fails. The binary branch has its own message
// number, 171, and names the path; the text branch in the next test uses 172 without it.
TEST_F(WriterTest, BinaryOpenFailureNamesTheFile) {
    fs::path path = dir / "missing" / "m.zor";
    set_file_name(path);
    EXPECT_EQ(save_model_file(kFamilyOwn, kEncodingBinary, kContentInputs), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "WRITING ERROR: #(171) \n Cannot Open file " + path.string() + " to save Model. ");
    EXPECT_EQ(Files.output_file, nullptr);
}

TEST_F(WriterTest, OpenFailureGivesMessageAndNothingWritten) {
    set_file_name(dir / "missing" / "m.txt");
    EXPECT_EQ(save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "WRITING ERROR: #(172) \n Cannot Open File for Writing");
    EXPECT_EQ(Files.output_file, nullptr);
    // The saver must not make the missing directory on its own.
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A name longer than a file name holds is refused with a message, never cut.
TEST_F(WriterTest, NamesTooLongAreRefusedNeverCut) {
    build_small_model();
    // Joining an empty name adds the final separator, so head can be put straight before a file
    // name.
    const std::string head = (dir / "").string();
    struct Row {
        std::size_t length;
        int saved;
    };
    for (const Row r : {Row{255, 1}, Row{256, 0}, Row{300, 0}}) {
        SCOPED_TRACE(r.length);
        // Fills up with A to reach the exact total length. With the directory
        // /tmp/zor_writer_XXXXXX head has 23 characters, so for 255 there are 255 - 23 - 4 = 228
        // letters before .TXT. The last part then has 232 characters, within the 255 Linux file
        // systems usually allow for one name.
        const std::string name = head + std::string(r.length - head.size() - 4, 'A') + ".TXT";
        ASSERT_EQ(name.size(), r.length);
        messages.clear();
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", name.c_str());
        if (r.saved) {
            EXPECT_EQ(save_model_file(kFamilyOwn, kEncodingAscii, kContentInputs), 1);
            EXPECT_TRUE(fs::exists(name));
            // Removed at once, because the test ends by checking that the directory is empty.
            fs::remove(name);
            continue;
        }
        // The name as the saver sees it: Program.model_file_name holds at most 255 characters,
        // so the refusal is also tested on its own.
        EXPECT_FALSE(file_name_fits(name.c_str()));
        show_name_too_long("WRITING ERROR", name.c_str());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("too long"), std::string::npos);
    }
    // A full 255-character buffer is the longest name; one more character cannot be stored.
    EXPECT_TRUE(file_name_fits(std::string(255, 'A').c_str()));
    EXPECT_FALSE(file_name_fits(std::string(256, 'A').c_str()));
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(WriterTest, FullDiskReportedAsNotSaved) {
    // /dev/full is a Linux device that opens normally but fails writes as if the disk were full.
    // This reaches the error path after a successful open, which a missing directory cannot do.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    build_small_model();
    std::strcpy(Program.model_file_name, "/dev/full");
    EXPECT_EQ(save_model_file(kFamilyOwn, kEncodingAscii, kContentBoth), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Error writing file /dev/full \n File may not have been saved \n");
    EXPECT_EQ(Files.output_file, nullptr);
}

TEST_F(WriterTest, PaddingIsFourHundredZeroBytes) {
    fs::path path = dir / "pad.bin";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // One byte goes first to show that the padding is added at the current position and does not
    // replace what is already there.
    std::fputs("X", f);
    EXPECT_EQ(write_disk_check_padding(f), 0);
    std::fclose(f);
    // Written as 400 and not with the constant, so a changed kDiskCheckBytes fails here.
    EXPECT_EQ(read_file(path), "X" + std::string(400, '\0'));

    if (fs::exists("/dev/full")) {
        std::FILE* full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        // 400 bytes usually fit in the stream's buffer, so -1 here means the function pushes the
        // data out and sees the error itself instead of leaving it for fclose.
        EXPECT_EQ(write_disk_check_padding(full), -1);
        std::fclose(full);
    }
    EXPECT_EQ(write_disk_check_padding(nullptr), -1);
}

// Three answers are covered: 1 for a regular file with content, 0 for an empty file or a new name
// in an existing directory, and 4 for names that cannot be used as a file, among them the empty
// name.
TEST_F(WriterTest, FileStatusOutcomes) {
    write_file(dir / "full.txt", "x");
    write_file(dir / "empty.txt", "");
    fs::create_directory(dir / "sub");
    // A plain open of a pipe with no one at the other end waits, so a check that simply opened the
    // name could hang this test.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    // A test for existence follows the link and reports nothing there, as for a new name. The
    // expected 4 requires the check to tell the two apart.
    fs::create_symlink(dir / "nowhere" / "x", dir / "dangling");

    struct Row {
        const char* name;
        int status;
    };
    const Row rows[] = {
        {"full.txt", 1}, {"empty.txt", 0}, {"new.txt", 0},    {"nodir/new.txt", 4}, {"sub", 4},
        {"pipe", 4},     {"dangling", 4},  {"full.txt/x", 4}, {"MixedCase.Txt", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(check_file_status((dir / r.name).c_str()), r.status);
    }
    EXPECT_EQ(check_file_status(""), 4);
    // Nothing made, nothing lost.
    EXPECT_EQ(read_file(dir / "full.txt"), "x");
    // Asking for the status must leave no trace: an empty file is not removed, and names reported
    // as 0 are not created.
    EXPECT_TRUE(fs::exists(dir / "empty.txt"));
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
    EXPECT_FALSE(fs::exists(dir / "MixedCase.Txt"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

TEST_F(WriterTest, TempNameFromClockAndStepped) {
    char name[kTempNameSize];
    EXPECT_STREQ(make_temp_name_for_count(123, name), "123.TMP");
    // Only the first eight digits are kept, so counts that differ further on start from the same
    // name.
    EXPECT_STREQ(make_temp_name_for_count(123456789, name), "12345678.TMP");
    write_file(dir / "123.TMP", "case");
    // When the name is taken, the first digit is stepped: 123 becomes 223, and 323 once 223 is
    // taken too. The function only picks a name; the test makes the files itself to occupy them.
    EXPECT_STREQ(make_temp_name_for_count(123, name), "223.TMP");
    write_file(dir / "223.TMP", "case");
    EXPECT_STREQ(make_temp_name_for_count(123, name), "323.TMP");
    EXPECT_TRUE(messages.empty());

    // The clock's own name: digits and ".TMP", free in the start directory.
    make_unique_temp_name(name);
    std::string s = name;
    ASSERT_GT(s.size(), 4u);
    EXPECT_EQ(s.substr(s.size() - 4), ".TMP");
    EXPECT_FALSE(fs::exists(dir / s));
}

TEST_F(WriterTest, DateText) {
    char date[kDateTextSize];
    // The arguments go year, month, day, but the text is month/day/year without leading zeros.
    EXPECT_STREQ(format_date_text(2001, 2, 1, date), "2/1/2001");
    EXPECT_STREQ(format_date_text(1993, 12, 31, date), "12/31/1993");

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char expected[kDateTextSize];
    // tm counts years from 1900 and months from 0, so December is 11 there and needs the 1 added.
    format_date_text(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, expected);
    EXPECT_STREQ(format_today_date(date), expected);
}

} // namespace
} // namespace zor
