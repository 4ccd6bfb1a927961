// The Korvanis II reader, writer and output report.
#include "core/files/korvanis_reader.h"
#include "core/files/korvanis_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/eval/evaluate.h"
#include "core/files/model_file.h"
#include "core/model/callbacks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "core/model_fixture.h"
#include "core/scripted_dialogs.h"
#include "core/test_files.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// Two equipment groups and two parts, with alternative equipment, scrap and every conversion of
// the layout: overtime factor 1.25, set-up multiplier 2, run multiplier 0, an unused field.
const char kSample[] = "* A KORVANIS II MODEL\n"
                       " small plant \n"
                       " II/1.1 \n"
                       " MIN HOUR WEEK 60 40\n"
                       " 90 30 40\n"
                       " LATHE 2 480 8 1.25 2 0 1\n"
                       " MILL -1 1 0 1 1 1 1 EXTRA\n"
                       " DONE\n"
                       " SHAFT 100 10 1 3 3 1\n"
                       " GEAR 50 5 2 1 1 1\n"
                       " DONE\n"
                       " SHAFT\n"
                       " TURN LATHE 0.5 30 4\n"
                       " TURN MILL 0.5 20 3\n"
                       " DONE\n"
                       " DOCK TURN 1\n"
                       " TURN STOK 0.9\n"
                       " TURN SCRP 0.1\n"
                       " DONE\n"
                       " GEAR\n"
                       " CUT MILL 1 5 1\n"
                       " DONE\n"
                       " DOCK CUT 1\n"
                       " CUT STOK 1\n"
                       " DONE\n"
                       " DONE\n";

using test::part_named;
using test::read_file;

// The names of a part's rows in list order.
std::vector<std::string> row_names(const Part* p) {
    // Rows that share a name are listed once per row, so a part with two equipment choices for
    // TURN gives "TURN" twice. Comparing the whole vector therefore checks number, order and
    // duplicates of the rows in one go.
    std::vector<std::string> names;
    for (const OpAssignment* r = p->ops; r; r = r->next)
        names.emplace_back(r->name);
    return names;
}

// Fixture around the global state that reader and writer work on: Program holds the file name,
// Files the open streams, Model the lists. The scripted dialog base supplies `answers`, queued
// before a call, and records what came up in `messages` and `asked`. A test that reads more than
// once has to call clear_model() in between, because read() leaves the model as it is.
class KorvanisTest : public ::testing::Test, public test::ScriptedDialogs {
  protected:
    // The globals outlive a single test, so every piece of state is put back before the model is
    // touched. A failed ASSERT here leaves SetUp at once, and gtest then skips the test body.
    void SetUp() override {
        reset_program_state();
        reset_file_state();
        reset_run_state();
        reset_callbacks();
        reset_memory_guard();
        // The probe gives a fixed 2^40 in place of a figure from the machine, so a test can't
        // depend on where it runs. The LL suffix is needed: shifting a plain 32-bit int by 40 is
        // undefined.
        memory_guard.probe = [] { return 1LL << 40; };
        install_scripted_dialogs();
        // The lists are created once per process. A later test in the same process finds them
        // present and goes on to the clearing below, which keeps the heads that other pointers are
        // compared with.
        if (!Model.labor_groups) {
            ASSERT_EQ(create_empty_model_lists(), 1);
        }
        clear_model();
        reset_list_heads();
        // mkdtemp writes the generated letters over the X's, so the pattern has to be a writable
        // array and not a pointer to a literal. Each test gets a directory of its own, so tests
        // running side by side don't share in.prn or out.prn.
        char pattern[] = "/tmp/zor_korvanis_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // Hooks and callbacks are dropped here so the next test starts without those of this one. The
    // directory goes last, with the error_code overload, so a removal that fails doesn't throw out
    // of the teardown.
    void TearDown() override {
        reset_file_state();
        clear_model();
        reset_callbacks();
        message_hooks = {};
        reset_memory_guard();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The reader takes its path from this global buffer, not from an argument. snprintf ends the
    // string within the buffer but would cut a longer path silently, and the reader would then
    // look for another file.
    void set_file_name(const fs::path& path) {
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    }

    // Runs the reader on a text by way of a real file. The result is 1 when the file was read to
    // its closing "DONE" and 0 when reading stopped. `messages` and `asked` are cleared so they
    // cover this call alone; `answers` is left alone because tests fill it beforehand. With either
    // result the reader must have let go of its input file.
    int read(const std::string& text) {
        const fs::path path = dir / "in.prn";
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the reader opens it. Binary mode keeps the line ends
        // as given.
        std::ofstream(path, std::ios::binary) << text;
        set_file_name(path);
        messages.clear();
        asked.clear();
        const int result = korvanis_read_file();
        EXPECT_EQ(Files.input_file, nullptr);
        return result;
    }

    // The text the writer gives, straight to a file.
    std::string write(int content, char a = ' ', char q = '"') {
        // `a` is the character put around names, a blank or a quote, and `q` the string delimiter,
        // which shows in the detail lines of the report. Messages are not cleared here, so a
        // caller can check what the writer had to say.
        const fs::path path = dir / "out.prn";
        Files.output_file = std::fopen(path.c_str(), "w");
        // An ASSERT can't be used in a function that returns a value, so a failed open is recorded
        // and the call still goes on.
        EXPECT_NE(Files.output_file, nullptr);
        write_model_layout2(a, q, content);
        std::fclose(Files.output_file);
        // The stream is closed on the line before; the pointer is emptied so that no later code
        // takes it for an open file.
        Files.output_file = nullptr;
        return read_file(path);
    }

    // Reads the sample file, asserting that only the version question and warning came up.
    void read_sample() {
        // An ASSERT that fails in this helper returns from the helper and not from the test that
        // called it. The order in `asked` matters too: the question about the format comes first,
        // the warning follows once it is answered with Yes.
        ASSERT_EQ(read(kSample), 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("WARNING: #(220)"), std::string::npos);
        EXPECT_EQ(asked, (std::vector<std::string>{"ask_yes_no", "show_message"}));
    }

    fs::path dir;
};

// ---- Reading

TEST_F(KorvanisTest, SampleReadsWithItsConversions) {
    // The expected values follow the sample line by line. Texts are trimmed and put in capitals,
    // so " small plant " becomes "SMALL PLANT", and the one pair 60 and 40 fills both the time
    // ratios and the shift ratios.
    read_sample();
    const GeneralData& g = Model.general;
    EXPECT_STREQ(g.model_title, "SMALL PLANT");
    EXPECT_STREQ(g.operation_time_unit, "MIN");
    EXPECT_STREQ(g.flow_time_unit, "HOUR");
    EXPECT_STREQ(g.demand_period_unit, "WEEK");
    EXPECT_EQ(g.MTOT1, 60);
    EXPECT_EQ(g.MTOT2, 40);
    EXPECT_EQ(g.LTOT1, 60);
    EXPECT_EQ(g.LTOT2, 40);
    EXPECT_EQ(g.utilization_limit, 90);
    EXPECT_EQ(g.arrival_variability, 30);
    // one service variability for labor and equipment
    EXPECT_EQ(g.labor_variability, 40);
    EXPECT_EQ(g.equipment_variability, 40);
    // the version line of the program is back in place for the next file
    EXPECT_STREQ(Files.file_version, Files.program_version);

    EXPECT_EQ(count_labor_groups(), 0);
    ASSERT_EQ(count_equipment_groups(), 2);
    EquipmentGroup* lathe = find_equipment_group("LATHE");
    ASSERT_NE(lathe, nullptr);
    // The list head is an element of its own that the counts leave out: two groups are counted,
    // and the first of them is the head's `next`.
    EXPECT_EQ(Model.equipment_groups->next, lathe);
    EXPECT_EQ(lathe->number_in_group, 2);
    EXPECT_EQ(lathe->mttf, 480);
    EXPECT_EQ(lathe->mttr, 8);
    // The file holds a factor and the model a percentage: (1.25 - 1) x 100 = 25. A multiplier in
    // the file is the reciprocal of the factor in the model, so 2 becomes 0.5.
    EXPECT_FLOAT_EQ(lathe->pct_overtime, 25);
    EXPECT_FLOAT_EQ(lathe->setup_factor, 0.5f);
    EXPECT_EQ(lathe->run_factor, 1); // a multiplier of 0 is standard speed
    EXPECT_EQ(lathe->variability_factor, 1);
    // The layout carries no labor groups. The link goes to the head of the labor list and is not
    // null, which is how a group without labor is told throughout these tests.
    EXPECT_EQ(lathe->labor, Model.labor_groups);
    EquipmentGroup* mill = find_equipment_group("MILL");
    ASSERT_NE(mill, nullptr);
    // A count of -1 is taken as it stands, without a correction. The MILL record also ends in an
    // extra word, which must not disturb the fields before it; its overtime factor of 1 is 0 %
    // overtime.
    EXPECT_EQ(mill->number_in_group, -1);
    EXPECT_EQ(mill->pct_overtime, 0);
    EXPECT_EQ(mill->labor, Model.labor_groups);

    ASSERT_EQ(count_parts(), 2);
    Part* shaft = part_named("SHAFT");
    ASSERT_NE(shaft, nullptr);
    EXPECT_EQ(Model.parts->next, shaft);
    // the two speeds of 3 have no place in the model
    EXPECT_EQ(shaft->demand, 100);
    EXPECT_EQ(shaft->lot_size, 10);
    EXPECT_EQ(shaft->demand_factor, 1);
    EXPECT_EQ(shaft->variability_factor, 1);
    // The part record has no field for a transfer batch, so the reader sets -1.
    EXPECT_EQ(shaft->transfer_lot_size, -1);
    EXPECT_EQ(shaft->components, nullptr);
    EXPECT_EQ(shaft->needs_solve, 1);
    // The three fixed rows stand at the head of the list before the part's own. TURN comes twice
    // because each piece of alternative equipment has a row of its own.
    EXPECT_EQ(row_names(shaft),
              (std::vector<std::string>{"DOCK", "STOCK", "SCRAP", "TURN", "TURN"}));
    // Three steps past DOCK, STOCK and SCRAP lead to the first row that came from the file. Its
    // share of 0.5 is kept as 50 %, and the labor times, which the layout lacks, are 0.
    OpAssignment* turn = shaft->ops->next->next->next;
    EXPECT_EQ(turn->equipment, lathe);
    EXPECT_EQ(turn->pct_assigned, 50);
    EXPECT_EQ(turn->equip_setup_time, 30);
    EXPECT_EQ(turn->equip_run_time, 4);
    EXPECT_EQ(turn->labor_setup_time, 0);
    EXPECT_EQ(turn->labor_run_time, 0);
    EXPECT_EQ(turn->next->equipment, mill);
    ASSERT_EQ(count_routing_steps(shaft), 3);
    RoutingStep* to_stock = find_routing_step("TURN", "STOCK", shaft);
    ASSERT_NE(to_stock, nullptr);
    EXPECT_EQ(to_stock->to, shaft->ops->next); // STOK names the STOCK row
    EXPECT_FLOAT_EQ(to_stock->pct_following, 90);
    RoutingStep* to_scrap = find_routing_step("TURN", "SCRAP", shaft);
    ASSERT_NE(to_scrap, nullptr);
    EXPECT_EQ(to_scrap->to, shaft->ops->next->next);
    EXPECT_FLOAT_EQ(to_scrap->pct_following, 10);
    EXPECT_EQ(shaft->routing->from, shaft->ops); // DOCK keeps its name

    Part* gear = part_named("GEAR");
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->demand_factor, 2);
    // Three fixed rows and CUT make 4.
    EXPECT_EQ(count_operation_rows(gear), 4);
    EXPECT_EQ(count_routing_steps(gear), 2);
}

// A multiplier m is the factor 1/m only above 1e-6; at or below it the speed is standard.
TEST_F(KorvanisTest, SpeedMultipliersAndOvertimeFactors) {
    // Worked through: 0.5 gives (0.5 - 1) x 100 = -50 % overtime, 4E-6 is above the limit and
    // gives 1 / 4E-6 = 250000, while 1E-6 lies on the limit and gives 1. The value 10.000002 is
    // 1.1 in single precision, slightly above 1.1, with 1 taken off and multiplied by 100.
    const struct {
        const char* numbers; // overtime factor, set-up and run multipliers
        float overtime, setup, run;
    } cases[] = {
        {"1.25 2 4", 25, 0.5f, 0.25f},  {"1 0 -2", 0, 1, 1},           {"0.5 1E-6 9E-7", -50, 1, 1},
        {"2 4E-6 0.5", 100, 250000, 2}, {"1.1 1 1", 10.000002f, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbers);
        std::string text = kSample;
        // The eight characters replaced are the three numbers alone; the variability factor after
        // them stays 1, so that no correction can come from it.
        text.replace(text.find("1.25 2 0"), 8, c.numbers);
        clear_model();
        ASSERT_EQ(read(text), 1);
        EXPECT_EQ(count_asked("ask_corrected_value"), 0);
        const EquipmentGroup* lathe = find_equipment_group("LATHE");
        EXPECT_FLOAT_EQ(lathe->pct_overtime, c.overtime);
        EXPECT_FLOAT_EQ(lathe->setup_factor, c.setup);
        EXPECT_FLOAT_EQ(lathe->run_factor, c.run);
    }
}

TEST_F(KorvanisTest, CommentsAndTheLongestTitle) {
    // The thirteen characters of the title line give way to an empty line, a comment with blanks
    // before its star, and a title of 79 letters. Both lines ahead of the title must be passed
    // over, and the title must come through uncut.
    const std::string title(79, 'T');
    std::string text = kSample;
    text.replace(text.find(" small plant "), 13, "\n  * another comment\n" + title);
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(std::string(Model.general.model_title), title);
}

TEST_F(KorvanisTest, DecliningTheFormatQuestionStops) {
    // The 0 is No to the format question. The reader stops there, before the version warning and
    // before any record is stored, so neither a message nor a group is left.
    answers["ask_yes_no"] = {0};
    EXPECT_EQ(read(kSample), 0);
    EXPECT_EQ(count_equipment_groups(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(KorvanisTest, MissingFileCannotBeOpened) {
    // The name is set directly because read() would create the file.
    set_file_name(dir / "none.prn");
    EXPECT_EQ(korvanis_read_file(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "READING ERROR: #(160) \n Cannot Open Input File '" +
                               (dir / "none.prn").string() + "' for Reading");
}

// Files cut after a number of lines of the sample end with the message of the record missing.
TEST_F(KorvanisTest, EndOfFileInEveryRecord) {
    // Each number belongs to the record the reader was waiting for. With 7 lines both equipment
    // records are in but their "DONE" is not, so the equipment message 165 comes; with 8 the
    // section is closed and the part section reports 166. After 11 lines the name of a part block
    // is missing, after 12 its operations and after 15 its routing; 19 lines close the first
    // block, and a name is awaited again.
    const struct {
        int lines; // of the sample, its comment line included
        const char* number;
    } cases[] = {
        {0, "#(161)"},  {1, "#(161)"},  {2, "#(162)"},  {3, "#(163)"},  {4, "#(164)"},
        {5, "#(165)"},  {7, "#(165)"},  {8, "#(166)"},  {10, "#(166)"}, {11, "#(167)"},
        {12, "#(168)"}, {14, "#(168)"}, {15, "#(169)"}, {18, "#(169)"}, {19, "#(167)"},
        {25, "#(167)"}, // right after the last routing "DONE", without the closing "DONE"
    };
    std::vector<std::string> lines;
    std::stringstream in(kSample);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    // The cases index into these lines, and their numbers hold for a sample of exactly this
    // length. A change to the sample stops the test here instead of shifting every case.
    ASSERT_EQ(lines.size(), 26u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        clear_model();
        std::string text;
        for (int i = 0; i < c.lines; ++i)
            text += lines[i];
        EXPECT_EQ(read(text), 0);
        ASSERT_FALSE(messages.empty());
        // The last message is the one checked, since the version warning comes before it once the
        // cut leaves the version line in.
        EXPECT_NE(messages.back().find(std::string("READING ERROR: ") + c.number),
                  std::string::npos)
            << messages.back();
    }
    // What was read before the end stays in the model.
    EXPECT_EQ(count_parts(), 2);
    EXPECT_EQ(count_operation_rows(part_named("GEAR")), 4);
}

TEST_F(KorvanisTest, EndOfFileMessagesNameWhatWasRead) {
    // The text ends after the first operation record of SHAFT. The message names the part whose
    // block was being read; in the equipment case below no record had been read yet, and no name
    // appears.
    EXPECT_EQ(read(std::string(kSample).substr(0, std::string(kSample).find(" TURN MILL"))), 0);
    EXPECT_EQ(messages.back(), "READING ERROR: #(168) \n END OF FILE \n OPERATION DATA SECTION \n "
                               "PART NAME SHAFT \n Input Line contents :  ");
    std::string text = kSample;
    EXPECT_EQ(read(text.substr(0, text.find(" LATHE 2"))), 0);
    EXPECT_EQ(messages.back(), "READING ERROR: #(165) \n END OF FILE \n EQUIPMENT DATA SECTION \n "
                               "Input Line contents : ");
}

// A short record asks whether to go on; No stops the reading, Yes reads on with zeros.
TEST_F(KorvanisTest, ShortRecordsAsk) {
    // A missing number is read as 0, and a correction follows only where 0 is out of range. A
    // missing variability of LATHE asks once, while the missing set-up and run times of TURN are
    // accepted as 0. The missing service variability asks twice, as it is checked for labor and
    // for equipment.
    const struct {
        const char* full;
        const char* cut;
        int corrections_after_yes;
    } cases[] = {
        {" MIN HOUR WEEK 60 40\n", " MIN HOUR WEEK 60\n", 1},
        {" 90 30 40\n", " 90 30\n", 2}, // both variabilities, answered with accepted ones
        {" LATHE 2 480 8 1.25 2 0 1\n", " LATHE 2 480 8 1.25 2 0\n", 1},
        {" SHAFT 100 10 1 3 3 1\n", " SHAFT 100 10 1\n", 1},
        {" TURN LATHE 0.5 30 4\n", " TURN LATHE 0.5\n", 0},
        {" TURN STOK 0.9\n", " TURN STOK\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cut);
        std::string text = kSample;
        text.replace(text.find(c.full), std::strlen(c.full), c.cut);
        clear_model();
        // The first answer goes to the format question, the second to the short record. With No
        // the reader stops before the range checks, so no corrected value is asked for.
        answers["ask_yes_no"] = {1, 0};
        EXPECT_EQ(read(text), 0);
        EXPECT_EQ(count_asked("ask_yes_no"), 2);
        EXPECT_EQ(count_asked("ask_corrected_value"), 0);
        // The stopped reading leaves its earlier records in the model; without clearing, the
        // second pass would meet them as duplicates.
        clear_model();
        answers["ask_yes_no"] = {1, 1};
        EXPECT_EQ(read(text), 1);
        EXPECT_EQ(count_asked("ask_yes_no"), 2);
        EXPECT_EQ(count_asked("ask_corrected_value"), c.corrections_after_yes);
    }
    // Yes on the short routing record keeps a step of 0 %.
    EXPECT_EQ(find_routing_step("TURN", "STOCK", part_named("SHAFT"))->pct_following, 0);
}

// Values outside their ranges are asked for, once each, in the order of the checks.
TEST_F(KorvanisTest, RangeChecksAskForCorrections) {
    // The changed lines lie just outside or just inside the limits. An overtime factor of 101.01
    // is 10001 %, over the 10000 allowed, and 0.01 is -99 % and passes, while 0 gives -100 % and
    // is asked for. A variability factor is judged together with the general variability: 0.25 x
    // 40 / 100 = 0.1 is within 0.099 to 10.01, whereas 100 x 40 / 100 = 40 is not. The two speeds
    // of a part are not checked, so -3 passes.
    const struct {
        const char* full;
        const char* changed;
        int corrections;
    } cases[] = {
        {" MIN HOUR WEEK 60 40\n", " MIN HOUR WEEK 0 -1\n", 2},
        // the limit, the arrival variability and the service variability twice; the accepted
        // answers leave every factor in its range
        {" 90 30 40\n", " 96 9 1500\n", 4},
        {" 90 30 40\n", " 10 1000 10\n", 0},
        {" LATHE 2 480 8 1.25 2 0 1\n", " LATHE 0 0.5 -1 0 2 0 100\n", 5},
        {" LATHE 2 480 8 1.25 2 0 1\n", " LATHE -1 1 0 0.01 2 0 0.25\n", 0},
        {" LATHE 2 480 8 1.25 2 0 1\n", " LATHE 2 1 0 101.01 2 0 1\n", 1},
        {" SHAFT 100 10 1 3 3 1\n", " SHAFT -1 0 -1 3 3 40\n", 4},
        {" SHAFT 100 10 1 3 3 1\n", " SHAFT 0 0.5 0 -3 -3 0.34\n", 0},
        {" TURN LATHE 0.5 30 4\n", " TURN LATHE 1.01 -1 -1\n", 3},
        {" TURN LATHE 0.5 30 4\n", " TURN LATHE 0 0 0\n", 0},
        {" TURN STOK 0.9\n", " TURN STOK -0.1\n", 1},
        {" TURN STOK 0.9\n", " TURN STOK 1\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        std::string text = kSample;
        text.replace(text.find(c.full), std::strlen(c.full), c.changed);
        clear_model();
        // A corrected value lets the reading go on, so each case still ends with 1 however many
        // questions it took.
        EXPECT_EQ(read(text), 1);
        EXPECT_EQ(count_asked("ask_corrected_value"), c.corrections);
    }
}

TEST_F(KorvanisTest, StopReadingInACorrectionStops) {
    std::string text = kSample;
    // The demand of GEAR becomes -50. Since the part section comes before the operation blocks, a
    // stop at this record leaves SHAFT in the model with its three fixed rows and nothing more.
    text.replace(text.find(" GEAR 50 5"), 10, " GEAR -50 5");
    answers["ask_corrected_value"] = {999};
    EXPECT_EQ(read(text), 0);
    // The answer 999 is Stop Reading, and the reader passes it on in the model state besides
    // returning 0.
    EXPECT_EQ(Program.model_state, 999);
    // what was read before stays
    EXPECT_NE(part_named("SHAFT"), nullptr);
    EXPECT_EQ(count_operation_rows(part_named("SHAFT")), 3);
}

TEST_F(KorvanisTest, DuplicateEquipmentGroup) {
    std::string text = kSample;
    // The first "DONE" closes the equipment section, so a replacement of length 0 there inserts a
    // second LATHE as the last record of that section.
    text.replace(text.find(" DONE\n"), 0, " LATHE 7 100 1 1 1 1 1\n");
    // Skip Data keeps the first group as it was.
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 1);
    EXPECT_EQ(count_equipment_groups(), 2);
    EXPECT_EQ(find_equipment_group("LATHE")->number_in_group, 2);
    EXPECT_EQ(find_equipment_group("LATHE")->mttf, 480);
    // Overwrite takes the values of the second record.
    clear_model();
    // Overwriting also replaces the factor of 0.5 by the 1 of the second record, while the number
    // of groups stays 2: the values go into the group already in the list.
    answers["ask_duplicate_action"] = {3};
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_equipment_groups(), 2);
    EXPECT_EQ(find_equipment_group("LATHE")->number_in_group, 7);
    EXPECT_EQ(find_equipment_group("LATHE")->setup_factor, 1);
    // Use New Name with the name still taken asks again.
    clear_model();
    // The 2 is Use New Name and the 1 that follows is Skip Data, which ends the questions for this
    // record.
    answers["ask_duplicate_action"] = {2, 1};
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 2);
    EXPECT_EQ(count_equipment_groups(), 2);
    // Stop Reading stops.
    clear_model();
    answers["ask_duplicate_action"] = {999};
    EXPECT_EQ(read(text), 0);
    EXPECT_EQ(Program.model_state, 999);
}

TEST_F(KorvanisTest, DuplicatePart) {
    std::string text = kSample;
    // The second SHAFT stands directly after the first in the part section. Its demand of 7
    // against 100 shows which of the two records won.
    text.replace(text.find(" GEAR 50"), 0, " SHAFT 7 1 1 1 1 1\n");
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 1);
    EXPECT_EQ(part_named("SHAFT")->demand, 100);
    clear_model();
    answers["ask_duplicate_action"] = {3};
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_parts(), 2);
    EXPECT_EQ(part_named("SHAFT")->demand, 7);
}

// A record without a name finds the list head, which is never overwritten.
TEST_F(KorvanisTest, ListHeadsAreNeverOverwritten) {
    std::string text = kSample;
    text.replace(text.find(" LATHE 2"), 0, " \"\" 5 5 5 5 5 5 5\n");
    text.replace(text.find(" SHAFT 100"), 0, " \"\" 5 5 5 5 5 5\n");
    // Both records are answered with Overwrite, the one choice that would put their fives into the
    // head. The heads have to keep their values of -1, 1 and 0, and the reading still runs to the
    // end.
    answers["ask_duplicate_action"] = {3, 3};
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 2);
    EXPECT_EQ(Model.equipment_groups->number_in_group, -1);
    EXPECT_EQ(Model.equipment_groups->mttf, 1);
    EXPECT_EQ(Model.parts->demand, 0);
    EXPECT_EQ(count_equipment_groups(), 2);
    EXPECT_EQ(count_parts(), 2);
}

TEST_F(KorvanisTest, MissingPartOfABlock) {
    std::string text = kSample;
    // Removing the nineteen characters of the record leaves a block for GEAR without a part of
    // that name. A block for GHOST, equally unknown, is put in front of it, so two blocks in a row
    // have to be handled.
    text.replace(text.find(" GEAR 50 5 2 1 1 1\n"), 19, "");
    // Skip Data loses the part's operation and routing records; the next part is read.
    text.replace(text.find(" GEAR\n"), 0,
                 " GHOST\n TURN LATHE 1 1 1\n DONE\n DOCK TURN 1\n DONE\n");
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_missing_name_action"), 2); // GHOST, then GEAR
    EXPECT_EQ(count_parts(), 1);
    // The rows of SHAFT stay at five: the skipped records of GHOST and GEAR are read past and not
    // hung on the part before them.
    EXPECT_EQ(count_operation_rows(part_named("SHAFT")), 5);
    // Add New adds the part with its records.
    clear_model();
    answers["ask_missing_name_action"] = {2, 2};
    ASSERT_EQ(read(text), 1);
    ASSERT_EQ(count_parts(), 3);
    // New parts go to the end of the list in the order of their blocks: SHAFT, GHOST, GEAR.
    EXPECT_EQ(Model.parts->next->next->next, part_named("GEAR"));
    EXPECT_EQ(count_operation_rows(part_named("GHOST")), 4);
    EXPECT_EQ(count_routing_steps(part_named("GEAR")), 2);
    EXPECT_EQ(part_named("GHOST")->transfer_lot_size, -1);
}

TEST_F(KorvanisTest, MissingEquipmentOfAnOperation) {
    std::string text = kSample;
    // SAW is named by an operation but has no equipment record. Whatever the answer, the row must
    // end up with a usable link: to the head of the equipment list after Skip Data or Stop
    // Reading, to the new group after Add New.
    text.replace(text.find(" CUT MILL"), 9, " CUT SAW");
    // Skip Data leaves the row without equipment group.
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_missing_name_action"), 1);
    Part* gear = part_named("GEAR");
    EXPECT_EQ(find_operation_row("CUT", gear)->equipment, Model.equipment_groups);
    // Add New adds the group, without labor group, at the end.
    clear_model();
    answers["ask_missing_name_action"] = {2};
    ASSERT_EQ(read(text), 1);
    EquipmentGroup* saw = find_equipment_group("SAW");
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->next, nullptr);
    EXPECT_EQ(saw->labor, Model.labor_groups);
    EXPECT_EQ(find_operation_row("CUT", part_named("GEAR"))->equipment, saw);
    // Stop Reading stops, and the row keeps a link.
    clear_model();
    answers["ask_missing_name_action"] = {999};
    EXPECT_EQ(read(text), 0);
    EXPECT_EQ(Program.model_state, 999);
    EXPECT_EQ(find_operation_row("CUT", part_named("GEAR"))->equipment, Model.equipment_groups);
}

TEST_F(KorvanisTest, DuplicateOperationRowAndRoutingStep) {
    std::string text = kSample;
    // A row counts as a duplicate by operation and equipment together. A second TURN on LATHE is
    // asked about, while TURN on MILL is an alternative and is not. A routing step is likewise
    // known by both of its ends.
    text.replace(text.find(" TURN MILL"), 0, " TURN LATHE 0.2 1 1\n");
    text.replace(text.find(" TURN SCRP"), 0, " TURN STOK 0.5\n");
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 2);
    Part* shaft = part_named("SHAFT");
    EXPECT_EQ(count_operation_rows(shaft), 5);
    // Of the two TURN rows the search gives the one on LATHE, first in the list, so its share
    // tells whether the first record was kept: 50 after Skip Data, 20 after Overwrite.
    EXPECT_EQ(find_operation_row("TURN", shaft)->pct_assigned, 50);
    EXPECT_FLOAT_EQ(find_routing_step("TURN", "STOCK", shaft)->pct_following, 90);
    clear_model();
    answers["ask_duplicate_action"] = {3, 3};
    ASSERT_EQ(read(text), 1);
    shaft = part_named("SHAFT");
    EXPECT_EQ(count_operation_rows(shaft), 5);
    EXPECT_FLOAT_EQ(find_operation_row("TURN", shaft)->pct_assigned, 20);
    EXPECT_EQ(count_routing_steps(shaft), 3);
    EXPECT_FLOAT_EQ(find_routing_step("TURN", "STOCK", shaft)->pct_following, 50);
}

TEST_F(KorvanisTest, RoutingToAMissingOperation) {
    std::string text = kSample;
    // With Add New the shares leaving TURN come to 0.5 + 0.9 + 0.1 = 1.5. The reader checks each
    // share by itself and not their sum, so the file is still accepted.
    text.replace(text.find(" TURN STOK"), 0, " TURN POLISH 0.5\n");
    ASSERT_EQ(read(text), 1); // Skip Data skips the record
    Part* shaft = part_named("SHAFT");
    EXPECT_EQ(count_routing_steps(shaft), 3);
    EXPECT_EQ(find_operation_row("POLISH", shaft), nullptr);
    clear_model();
    answers["ask_missing_name_action"] = {2}; // Add New: a row without equipment
    ASSERT_EQ(read(text), 1);
    shaft = part_named("SHAFT");
    OpAssignment* polish = find_operation_row("POLISH", shaft);
    ASSERT_NE(polish, nullptr);
    EXPECT_EQ(polish->equipment, Model.equipment_groups);
    EXPECT_NE(find_routing_step("TURN", "POLISH", shaft), nullptr);
}

// The correction dialogs on a headless display: the section, record, field and limits shown.
class KorvanisDialogTest : public KorvanisTest {
  protected:
    void SetUp() override {
        // The base fixture goes first because it installs its own scripted hooks; the answer set
        // below has to come after it to take effect.
        KorvanisTest::SetUp();
        // Questions and messages are answered; the dialog under test runs on the display.
        message_hooks.answer = [](std::string_view dialog, int) {
            return dialog == "ask_yes_no" || dialog == "show_message" ? 1 : -1;
        };
        ASSERT_TRUE(kit::open_display(display));
    }
    void TearDown() override {
        // A starved read means a dialog wanted a key after the scripted ones ran out, so a dialog
        // more than a test planned for fails here. The display is closed before the base fixture
        // takes down the state beneath it.
        EXPECT_EQ(display.starved_reads, 0);
        kit::close_display();
        KorvanisTest::TearDown();
    }
    // Gives the first captured screen, or an empty text when none was taken, so a failed search is
    // reported instead of reading past the end.
    std::string captured() const {
        return display.captures.empty() ? std::string() : display.captures[0].text();
    }
    kit::HeadlessDisplay display;
};

namespace key = kit::key;

TEST_F(KorvanisDialogTest, TimeRatioOfZeroIsAskedOnceAndTheShiftRatioFollows) {
    // The keys are queued before the reading starts. The capture stands first and so takes the
    // dialog as it comes up; after it the number is typed and two Enters finish the dialog.
    display.capture().type("2").key(key::enter).key(key::enter);
    std::string text = kSample;
    text.replace(text.find(" 60 40"), 6, " 0 40");
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(display.captures.size(), 1u);
    for (const char* shown : {" When Reading INPUT Section GENERAL DATA ",
                              " Specific Record: Value for MIN Per HOUR in TOTAL TIME ",
                              " Minimum Allowed Value is 1 ", " Value read from MODEL FILE is 0.0"})
        EXPECT_NE(captured().find(shown), std::string::npos) << shown;
    // A value of the general data has no field line, and this ratio has a lower limit alone. One
    // dialog is enough for both ratios: the shift ratio takes the corrected 2 without asking.
    EXPECT_EQ(captured().find("Specific Field"), std::string::npos);
    EXPECT_EQ(captured().find("Maximum Allowed"), std::string::npos);
    EXPECT_EQ(Model.general.MTOT1, 2);
    EXPECT_EQ(Model.general.LTOT1, 2);
    EXPECT_EQ(Model.general.LTOT2, 40);
}

TEST_F(KorvanisDialogTest, CorrectionTexts) {
    // The dialog shows values as the model holds them, not as the file gives them: an overtime
    // factor of 0 appears as -100 and a share of 1.5 as 150. The limits of a variability factor
    // are worked back from the general variability: with 40 %, 0.099 x 100 / 40 = 0.2475 and 10.01
    // x 100 / 40 = 25.025; with an arrival variability of 30 % the lower one is 0.099 x 100 / 30 =
    // 0.33.
    const struct {
        const char* full;
        const char* changed;
        std::vector<std::string> shown;
        const char* answer; // accepted, typed into every dialog of the case
        // Nearly every case raises a single dialog, hence the default. Where there are two, the
        // captured screen is that of the first, the one for labor.
        int dialogs = 1;
    } cases[] = {
        {" 90 30 40\n",
         " 99 30 40\n",
         {" Section GENERAL DATA ", " Record: Value for Utilimzation Limit ",
          " Minimum Allowed Value is 10 ", " Maximum Allowed Value is 95 "},
         "90"},
        {" 90 30 40\n",
         " 90 30 4\n",
         {" Record: Variabitily in Labor Setup and Run Times (in %) ",
          " Maximum Allowed Value is 1000 "},
         "40",
         2}, // labor and equipment; the factors stay in range
        {" LATHE 2 480",
         " LATHE 0 480",
         {" Section EQUIP DATA ", " Record: LATHE ",
          " Field:  Number of Pieces of Equipment in Group ", " Minimum Allowed Value is 1 "},
         "2"},
        {" LATHE 2 480 8 1.25",
         " LATHE 2 480 8 0",
         {" Field:  Equipment Overtime Rate (in %) ", " Minimum Allowed Value is -100 ",
          " Maximum Allowed Value is 10000 ", " MODEL FILE is -100.000000 "},
         "0"},
        {" 8 1.25 2 0 1\n",
         " 8 1.25 2 0 30\n",
         // the range the reader applies, factor x 40 / 100 from 0.099 to 10.01
         {" Field:  Equipment Variability Factor ", " Minimum Allowed Value is 0.2475 ",
          " Maximum Allowed Value is 25.025 ", " MODEL FILE is 30.000000 "},
         "1"},
        {" SHAFT 100 10",
         " SHAFT 100 0",
         {" Section PART DATA ", " Record: SHAFT ", " Field:  Part Lotsize "},
         "10"},
        {" GEAR 50 5 2 1 1 1",
         " GEAR 50 5 2 1 1 0.2",
         {" Field:  Part Arrival Variability Factor ", " Minimum Allowed Value is 0.33 ",
          " Maximum Allowed Value is 33.36666 "},
         "1"},
        {" TURN LATHE 0.5",
         " TURN LATHE 1.5",
         {" Section Operation DATA ", " Record: TURN ",
          " Field:  Proportion Assigned (in Percentage Terms) ", " MODEL FILE is 150.000000 "},
         "50"},
        {" CUT MILL 1 5 1\n",
         " CUT MILL 1 5 -1\n",
         {" Record: CUT ", " Field:  Equipment RUN Time per Piece "},
         "1"},
        {" TURN SCRP 0.1",
         " TURN SCRP 2",
         {" Section Routing DATA ", " Record: TURN ",
          " Field:  Proportion Routed (in Percnetage Terms) ", " Maximum Allowed Value is 100 "},
         "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changed);
        // captured() looks at the first screen, which without this would still be that of the case
        // before.
        display.captures.clear();
        display.capture();
        for (int i = 0; i < c.dialogs; ++i)
            display.type(c.answer).key(key::enter).key(key::enter);
        std::string text = kSample;
        text.replace(text.find(c.full), std::strlen(c.full), c.changed);
        clear_model();
        ASSERT_EQ(read(text), 1);
        for (const std::string& shown : c.shown)
            EXPECT_NE(captured().find(shown), std::string::npos) << shown << "\n" << captured();
    }
}

TEST_F(KorvanisDialogTest, ShortRecordQuestion) {
    // Replaces the answer given in SetUp: questions are now drawn as well, and messages alone are
    // answered without the display.
    message_hooks.answer = [](std::string_view dialog, int) {
        return dialog == "show_message" ? 1 : -1;
    };
    // Yes to the format question, then No to the short record
    display.key(key::tab).key(key::enter).capture().key(key::enter);
    std::string text = kSample;
    text.replace(text.find(" LATHE 2 480 8 1.25 2 0 1"), 25, " LATHE 2 480");
    EXPECT_EQ(read(text), 0);
    for (const char* shown :
         {"READING WARNING #(265)", "EQUIPMENT LATHE Input data line is Short of data",
          " ZOR will use DEFAULT VALUES and continue to read file..."})
        EXPECT_NE(captured().find(shown), std::string::npos) << shown << "\n" << captured();
    // The record is dropped when the user says No: LATHE is not added with the values it did have.
    EXPECT_EQ(count_equipment_groups(), 0);
}

// ---- Writing

// A plant with what the layout carries and what it leaves out: a labor group, labor times, a
// transfer batch, shift ratios of their own, an assembly with a component and scrap.
void build_plant() {
    // Fills the global model, which has to be empty beforehand. Values that a mix-up could hide
    // are kept apart: the shift ratios 7 and 8 differ from 60 and 40, and the labor variability of
    // 50 from the 35 for equipment, so a test can tell which of them the writer used.
    GeneralData& g = Model.general;
    std::strcpy(g.model_title, "TEST PLANT");
    std::strcpy(g.operation_time_unit, "MIN");
    std::strcpy(g.flow_time_unit, "HOUR");
    std::strcpy(g.demand_period_unit, "WEEK");
    g.MTOT1 = 60;
    g.MTOT2 = 40;
    g.LTOT1 = 7;
    g.LTOT2 = 8;
    g.utilization_limit = 85;
    g.arrival_variability = 25;
    g.labor_variability = 50;
    g.equipment_variability = 35;

    add_labor_group("CREW", kMarkBase, "");
    EquipmentGroup* press = add_equipment_group("PRESS", "CREW", kMarkBase, "");
    press->number_in_group = 3;
    press->mttf = 200;
    press->mttr = 4;
    press->pct_overtime = 25;
    press->setup_factor = 0.5f;
    press->run_factor = 0.25f;
    press->variability_factor = 1.5f;
    EquipmentGroup* saw = add_equipment_group("SAW", " ", kMarkBase, "");
    saw->pct_overtime = -50;

    char box_name[] = "BOX";
    Part* box = add_part(box_name, kMarkBase, "");
    box->demand = 10;
    box->lot_size = 5;
    box->transfer_lot_size = 2;
    box->variability_factor = 0.8f;
    box->scrap_ratio = 0.1f; // as the routing solution left it
    OpAssignment* fold = add_operation_row("FOLD", "PRESS", box, kMarkBase, "");
    fold->pct_assigned = 60;
    fold->equip_setup_time = 10;
    fold->equip_run_time = 1;
    fold->labor_setup_time = 2;
    fold->labor_run_time = 0.5f;
    // The shares of FOLD on PRESS and SAW come to 60 + 40 = 100, as do the 95 to GLUE and the 5 to
    // SCRAP. Rows and steps given no share here are written as 1.000000, a full 100 %.
    add_operation_row("FOLD", "SAW", box, kMarkBase, "")->pct_assigned = 40;
    add_operation_row("GLUE", "SAW", box, kMarkBase, "FOLD")->equip_run_time = 0.25f;
    add_routing_step("DOCK", "FOLD", box, kMarkBase, "");
    add_routing_step("FOLD", "GLUE", box, kMarkBase, "DOCK")->pct_following = 95;
    add_routing_step("FOLD", "SCRAP", box, kMarkBase, "FOLD")->pct_following = 5;
    add_routing_step("GLUE", "STOCK", box, kMarkBase, "FOLD");

    char lid_name[] = "LID";
    Part* lid = add_part(lid_name, kMarkBase, "");
    lid->demand = 4;
    lid->lot_size = 8;
    lid->variability_factor = 1.2f;
    add_operation_row("CUT", "SAW", lid, kMarkBase, "")->equip_run_time = 2;
    add_routing_step("DOCK", "CUT", lid, kMarkBase, "");
    add_routing_step("CUT", "STOCK", lid, kMarkBase, "DOCK");
    // Each BOX takes two LIDs. The layout has no place for this link, so the writer can pass it on
    // only within the demand of LID.
    add_component("LID", box, kMarkBase, "")->units_per_assembly = 2;
}

// The lines of a text that begin with `start`.
std::vector<std::string> lines_starting(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, start.size(), start) == 0) lines.push_back(line);
    return lines;
}

std::string line_starting(const std::string& text, const std::string& start) {
    // With no such line the result is empty, so a comparison fails with the expected text shown
    // and no index is out of range.
    std::vector<std::string> lines = lines_starting(text, start);
    return lines.empty() ? std::string() : lines[0];
}

// Compares with tests/core/korvanis_golden/NAME; ZOR_UPDATE_GOLDEN=1 writes the file instead.
void expect_golden(const std::string& name, const std::string& text) {
    // With the variable set to 1 the function returns right after writing, so such a run compares
    // nothing. Otherwise a missing file is a failure and isn't created.
    const fs::path path = fs::path(ZOR_TEST_DATA) / "core" / "korvanis_golden" / name;
    if (const char* update = std::getenv("ZOR_UPDATE_GOLDEN"); update && *update == '1') {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    ASSERT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(text, read_file(path)) << name;
}

TEST_F(KorvanisTest, GoldenModelLayout) {
    read_sample();
    expect_golden("sample_inputs.prn", write(kContentInputs));
    // With quotes for both characters this is the spreadsheet form of the same model.
    expect_golden("sample_spreadsheet.prn", write(kContentInputs, '"', '"'));
}

// The output report and the result columns of the sample once evaluated.
TEST_F(KorvanisTest, GoldenOutputReportOfAnEvaluatedModel) {
    read_sample();
    Program.model_state = 1;
    evaluate_model();
    ASSERT_EQ(Program.results_calculated, 1);
    // Emptied after the evaluation so that the check below speaks for the two writer calls alone.
    messages.clear();
    const std::string report = write(kContentResults);
    expect_golden("sample_report.txt", report);
    expect_golden("sample_results.prn", write(kContentBoth));
    EXPECT_TRUE(messages.empty());

    // The report is also written by a direct call. Its bytes must match what the writer gives for
    // results alone, so neither path may add or lose anything.
    Files.output_file = std::fopen((dir / "report.txt").c_str(), "w");
    write_layout2_output_report(' ', '"');
    std::fclose(Files.output_file);
    Files.output_file = nullptr;
    EXPECT_EQ(read_file(dir / "report.txt"), report);
}

TEST_F(KorvanisTest, EquipmentRecordConversions) {
    // The reader's conversions run backwards here: 25 % overtime is written as 1 + 25 / 100 =
    // 1.25, the factors 0.5 and 0.25 as the multipliers 2 and 4, and the -50 % of SAW as 0.5.
    build_plant();
    const std::string text = write(kContentInputs);
    EXPECT_EQ(line_starting(text, " PRESS "),
              " PRESS  3         200.000000   4.000000   1.250000   2.000000   4.000000   "
              "1.500000   1  ");
    EXPECT_EQ(line_starting(text, " SAW "),
              " SAW  1         1.000000   0.000000   0.500000   1.000000   1.000000   1.000000   "
              "1  ");
}

// A factor of 0 has no multiplier: it is written as 0, which reads back as standard.
TEST_F(KorvanisTest, ZeroFactorIsWrittenAsNoMultiplier) {
    build_plant();
    // The value does not survive the round trip: 0 goes out as 0.000000 and comes back as 1.
    find_equipment_group("SAW")->setup_factor = 0;
    const std::string text = write(kContentInputs);
    EXPECT_EQ(line_starting(text, " SAW "), " SAW  1         1.000000   0.000000   0.500000   "
                                            "0.000000   1.000000   1.000000   1  ");
    clear_model();
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(find_equipment_group("SAW")->setup_factor, 1);
}

// The component's demand takes in what the assembly uses and what its scrap costs.
TEST_F(KorvanisTest, ComponentDemandIncludesTheAssemblyRequirements) {
    build_plant();
    const std::string text = write(kContentInputs);
    // 4 of its own, 2 x 10 for the boxes, 2 x 10 x 0.1 for the boxes scrapped
    EXPECT_EQ(line_starting(text, " LID "),
              " LID  26.000000   8.000000   1.000000    1.0     1.0  1.200000    1 ");
    // No assembly uses BOX, so its demand stays at its own 10; its scrap ratio raises what it
    // needs of LID and not the figure on its own line.
    EXPECT_EQ(line_starting(text, " BOX "),
              " BOX  10.000000   5.000000   1.000000    1.0     1.0  0.800000    1 ");
    EXPECT_TRUE(messages.empty());
}

// The demand is written with its multiplier applied, so the multiplier is written as 1: read
// back and written again, the demand stays what it was.
TEST_F(KorvanisTest, DemandIsWrittenWithItsMultiplierApplied) {
    build_plant();
    Part* box = part_named("BOX");
    // The scrap ratio is set to 0 and the component removed so that the multiplier is the one
    // thing acting on the demand: 400 x 2 = 800.
    box->demand = 400;
    box->demand_factor = 2;
    box->scrap_ratio = 0;
    purge_components(box, kPurgeAll);
    const std::string first = write(kContentInputs);
    EXPECT_EQ(line_starting(first, " BOX "),
              " BOX  800.000000   5.000000   1.000000    1.0     1.0  0.800000    1 ");
    for (int round = 0; round < 3; ++round) {
        clear_model();
        ASSERT_EQ(read(first), 1);
        EXPECT_EQ(part_named("BOX")->demand, 800);
        EXPECT_EQ(part_named("BOX")->demand_factor, 1);
        EXPECT_EQ(write(kContentInputs), first) << "round " << round;
    }
}

// A cycle in the bill of materials that the user does not mend: the plain demands are written.
TEST_F(KorvanisTest, CancelledCycleCheckWritesPlainDemands) {
    build_plant();
    Part* lid = part_named("LID");
    // BOX now needs LID and LID needs BOX, so total production can't be worked out. The multiplier
    // still counts in the plain demand: 4 x 3 = 12 for LID.
    add_component("BOX", lid, kMarkBase, "")->units_per_assembly = 1;
    lid->demand_factor = 3;
    const std::string text = write(kContentInputs); // no tree screen: the check is cancelled
    EXPECT_TRUE(shown("ERROR: #(51)"));
    ASSERT_TRUE(shown("ERROR: #(55)"));
    EXPECT_EQ(messages.back(), "ERROR: #(55)\n Could not Solve for Total Production.\n Using End "
                               "Use Demand as Production Level ");
    EXPECT_EQ(line_starting(text, " LID "),
              " LID  12.000000   8.000000   1.000000    1.0     1.0  1.200000    1 ");
    EXPECT_EQ(line_starting(text, " BOX ").substr(0, 15), " BOX  10.000000");
    // The output report, run through the writer, checks once more; it shows the demands.
    part_named("BOX")->production = 77;
    messages.clear();
    const std::string report = write(kContentResults);
    // The report written through the writer meets the cycle twice, once in the writer's own check
    // and once in that of the report, hence two messages.
    int cancelled = 0;
    for (const std::string& m : messages)
        cancelled += m.find("#(55)") != std::string::npos;
    EXPECT_EQ(cancelled, 2);
    // The 77 set as production must not appear. Exactly one line begins with the 10 of BOX, which
    // shows that the report used the demand in its place.
    EXPECT_EQ(lines_starting(report, " 10.000000 ").size(), 1u);
    EXPECT_EQ(report.find(" 77.000000"), std::string::npos);
}

TEST_F(KorvanisTest, RowsAndStepsOfAPart) {
    // The shares are written as fractions, 60 % as 0.600000. An operation row and a routing step
    // both begin with the name of the operation and differ in the blanks that follow, so both
    // kinds turn up under " FOLD ".
    build_plant();
    const std::string text = write(kContentInputs);
    // DOCK, STOCK and SCRAP are left out; a step to STOCK or SCRAP has four letters.
    EXPECT_EQ(
        lines_starting(text, " FOLD "),
        (std::vector<std::string>{" FOLD      PRESS   0.600000   10.000000   1.000000   ",
                                  " FOLD      SAW   0.400000   0.000000   0.000000   ",
                                  " FOLD       GLUE   0.950000", " FOLD       SCRP   0.050000"}));
    EXPECT_EQ(lines_starting(text, " GLUE "),
              (std::vector<std::string>{" GLUE      SAW   1.000000   0.000000   0.250000   ",
                                        " GLUE       STOK   1.000000"}));
    EXPECT_EQ(
        lines_starting(text, " DOCK "),
        (std::vector<std::string>{" DOCK       FOLD   1.000000", " DOCK       CUT   1.000000"}));
    EXPECT_TRUE(lines_starting(text, " STOCK").empty());
    EXPECT_TRUE(lines_starting(text, " SCRAP").empty());
    EXPECT_EQ(text.find("CREW"), std::string::npos); // no labor groups
}

TEST_F(KorvanisTest, SpreadsheetFilesQuoteEveryNameAndComment) {
    build_plant();
    const std::string text = write(kContentInputs, '"', '"');
    std::stringstream in(text);
    int comments = 0;
    for (std::string line; std::getline(in, line);) {
        SCOPED_TRACE(line);
        // Any line with a star is taken as a comment. It has to open with a quote before the star
        // and close with a quote, after which one blank is allowed.
        if (line.find('*') != std::string::npos) {
            EXPECT_EQ(line.compare(0, 2, "\"*"), 0);
            EXPECT_EQ(line.back() == '"' || line.substr(line.size() - 2) == "\" ", true);
            ++comments;
        }
    }
    // Without a lower bound the loop would also pass on a text that held no comments.
    EXPECT_GT(comments, 20);
    EXPECT_EQ(line_starting(text, "\"PRESS\""),
              "\"PRESS\" 3         200.000000   4.000000   1.250000   2.000000   4.000000   "
              "1.500000   1  ");
    EXPECT_EQ(line_starting(text, "\"FOLD\""),
              "\"FOLD\"    \"PRESS\"  0.600000   10.000000   1.000000   ");
    // Four blanks after the name pick the operation row and five, below, the routing step.
    EXPECT_EQ(line_starting(text, "\"GLUE\"    "),
              "\"GLUE\"    \"SAW\"  1.000000   0.000000   0.250000   ");
    EXPECT_EQ(line_starting(text, "\"GLUE\"     "), "\"GLUE\"     \"STOK\"  1.000000");
    EXPECT_EQ(line_starting(text, "\"MIN\""),
              "\"MIN\"          \"HOUR\"          \"WEEK\"    60.000000    40.000000   ");
    // One "DONE" each for the equipment and the part section, two in each of the two part blocks,
    // for operations and for routing, and one to close the file: 2 + 4 + 1 = 7.
    EXPECT_EQ(lines_starting(text, "\"DONE\"").size(), 2u + 2u * 2u + 1u);
}

// Everything the layout holds comes back; what it leaves out comes back as the reader sets it.
TEST_F(KorvanisTest, ReadingBackKeepsWhatTheLayoutCarries) {
    build_plant();
    const std::string text = write(kContentInputs);
    clear_model();
    ASSERT_EQ(read(text), 1);
    ASSERT_EQ(messages.size(), 1u); // the version warning
    EXPECT_NE(messages[0].find("#(220)"), std::string::npos);

    const GeneralData& g = Model.general;
    EXPECT_STREQ(g.model_title, "TEST PLANT");
    EXPECT_STREQ(g.operation_time_unit, "MIN");
    EXPECT_STREQ(g.flow_time_unit, "HOUR");
    EXPECT_STREQ(g.demand_period_unit, "WEEK");
    EXPECT_EQ(g.MTOT1, 60);
    EXPECT_EQ(g.MTOT2, 40);
    // The shift ratios were 7 and 8 and the labor variability 50. The file has one pair of ratios
    // and one service variability, so they come back as 60, 40 and the 35 of the equipment.
    EXPECT_EQ(g.LTOT1, 60);
    EXPECT_EQ(g.LTOT2, 40);
    EXPECT_EQ(g.utilization_limit, 85);
    EXPECT_EQ(g.arrival_variability, 25);
    EXPECT_EQ(g.equipment_variability, 35);
    EXPECT_EQ(g.labor_variability, 35);

    EXPECT_EQ(count_labor_groups(), 0);
    ASSERT_EQ(count_equipment_groups(), 2);
    EquipmentGroup* press = Model.equipment_groups->next;
    EXPECT_STREQ(press->name, "PRESS");
    EXPECT_EQ(press->number_in_group, 3);
    EXPECT_EQ(press->mttf, 200);
    EXPECT_EQ(press->mttr, 4);
    EXPECT_FLOAT_EQ(press->pct_overtime, 25);
    EXPECT_FLOAT_EQ(press->setup_factor, 0.5f);
    EXPECT_FLOAT_EQ(press->run_factor, 0.25f);
    EXPECT_FLOAT_EQ(press->variability_factor, 1.5f);
    EXPECT_EQ(press->labor, Model.labor_groups);
    EquipmentGroup* saw = press->next;
    EXPECT_STREQ(saw->name, "SAW");
    EXPECT_FLOAT_EQ(saw->pct_overtime, -50);

    ASSERT_EQ(count_parts(), 2);
    Part* box = Model.parts->next;
    EXPECT_STREQ(box->name, "BOX");
    EXPECT_EQ(box->demand, 10);
    EXPECT_EQ(box->lot_size, 5);
    // The transfer batch of 2 is lost and returns as the reader's -1, and the component link below
    // is gone as well.
    EXPECT_EQ(box->transfer_lot_size, -1);
    EXPECT_EQ(box->demand_factor, 1);
    EXPECT_FLOAT_EQ(box->variability_factor, 0.8f);
    EXPECT_EQ(box->components, nullptr);
    EXPECT_EQ(row_names(box),
              (std::vector<std::string>{"DOCK", "STOCK", "SCRAP", "FOLD", "FOLD", "GLUE"}));
    const struct {
        const char* equipment;
        float pct, setup, run;
    } rows[] = {{"PRESS", 60, 10, 1}, {"SAW", 40, 0, 0}, {"SAW", 100, 0, 0.25f}};
    // The walk starts behind the three fixed rows and follows the list, so the order of the rows
    // is checked along with their values.
    const OpAssignment* r = box->ops->next->next->next;
    for (const auto& expected : rows) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->equipment, find_equipment_group(expected.equipment));
        EXPECT_FLOAT_EQ(r->pct_assigned, expected.pct);
        EXPECT_EQ(r->equip_setup_time, expected.setup);
        EXPECT_EQ(r->equip_run_time, expected.run);
        EXPECT_EQ(r->labor_setup_time, 0);
        EXPECT_EQ(r->labor_run_time, 0);
        r = r->next;
    }
    const struct {
        const char *from, *to;
        float pct;
    } steps[] = {
        {"DOCK", "FOLD", 100}, {"FOLD", "GLUE", 95}, {"FOLD", "SCRAP", 5}, {"GLUE", "STOCK", 100}};
    const RoutingStep* s = box->routing;
    for (const auto& expected : steps) {
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->from->name, expected.from);
        EXPECT_STREQ(s->to->name, expected.to);
        EXPECT_FLOAT_EQ(s->pct_following, expected.pct);
        s = s->next;
    }
    // The list has to end here, so a fifth step would be noticed.
    EXPECT_EQ(s, nullptr);

    Part* lid = box->next;
    EXPECT_STREQ(lid->name, "LID");
    // The link to BOX is gone, but its 22 pieces are now part of the demand. Nothing is added a
    // second time when this model is written again.
    EXPECT_EQ(lid->demand, 26); // with the requirements of the boxes
    EXPECT_EQ(lid->lot_size, 8);
    EXPECT_FLOAT_EQ(lid->variability_factor, 1.2f);
}

TEST_F(KorvanisTest, WriteReadWriteGivesTheSameBytes) {
    // Model 0 is the sample as read and model 1 the plant built in memory. For the plant the first
    // text already holds the demand of 26 for LID, and since no component comes back with it, the
    // next text has the same figure.
    for (int model = 0; model < 2; ++model) {
        SCOPED_TRACE(model);
        clear_model();
        if (model == 0) {
            read_sample();
            // The demand is written with its multiplier applied and read back as it is, so a
            // multiplier other than 1 grows the demand with every round.
            part_named("GEAR")->demand_factor = 1;
        } else {
            build_plant();
        }
        // The second pass starts from the model read back in the first. It takes a spreadsheet
        // text before and after another reading of the ASCII text and expects the two to agree.
        for (char a : {' ', '"'}) {
            // Spreadsheet files are not read back; their model text is compared only.
            const std::string first = write(kContentInputs);
            clear_model();
            ASSERT_EQ(read(first), 1);
            EXPECT_EQ(write(kContentInputs), first);
            if (a == '"') {
                const std::string sheet = write(kContentInputs, a, a);
                clear_model();
                ASSERT_EQ(read(first), 1);
                EXPECT_EQ(write(kContentInputs, a, a), sheet);
            }
        }
    }
}

// In an ASCII file a name is written between blanks; one that holds a blank is quoted, so it
// reads back whole.
TEST_F(KorvanisTest, NameWithABlankIsQuoted) {
    build_plant();
    std::strcpy(find_equipment_group("PRESS")->name, "BIG PRESS");
    // The name was changed in place, behind the back of the lookup by name; the indexes must be
    // rebuilt before the group is looked up again.
    rebuild_name_indexes();
    const std::string text = write(kContentInputs);
    EXPECT_NE(text.find("\n\"BIG PRESS\" 3 "), std::string::npos);
    clear_model();
    ASSERT_EQ(read(text), 1);
    // If the reader had split the name at the blank, a group called BIG would exist and PRESS
    // would have been taken for its number.
    EXPECT_EQ(find_equipment_group("BIG"), nullptr);
    ASSERT_NE(find_equipment_group("BIG PRESS"), nullptr);
    EXPECT_EQ(find_equipment_group("BIG PRESS")->number_in_group, 3);
}

TEST_F(KorvanisTest, SaveModelFileWritesTheLayoutForItsFamily) {
    build_plant();
    // Pairs each encoding with the two characters it should lead to in the writer: blank and quote
    // for ASCII, two quotes for spreadsheets, two blanks for ASCII without quotes.
    const struct {
        int encoding, content;
        char a, q;
    } cases[] = {
        {kEncodingAscii, kContentInputs, ' ', '"'},
        {kEncodingAscii, kContentBoth, ' ', '"'},
        {kEncodingAscii, kContentResults, ' ', '"'},
        {kEncodingSpreadsheet, kContentInputs, '"', '"'},
        {kEncodingSpreadsheet, kContentResults, '"', '"'},
        {kEncodingAsciiNoQuotes, kContentResults, ' ', ' '},
    };
    const fs::path path = dir / "m.prn";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding * 100 + c.content);
        set_file_name(path);
        ASSERT_EQ(save_model_file(kFamilyKorvanis, c.encoding, c.content), 1);
        EXPECT_EQ(Files.output_file, nullptr);
        const std::string bytes = read_file(path);
        // The size is checked before the subtraction below, which is unsigned and would wrap
        // around for a shorter file.
        ASSERT_GE(bytes.size(), static_cast<size_t>(kDiskCheckBytes));
        const size_t text_size = bytes.size() - kDiskCheckBytes;
        EXPECT_EQ(bytes.substr(text_size), std::string(kDiskCheckBytes, '\0'));
        // A saved file is the writer's text followed by a fixed number of zero bytes. write() uses
        // out.prn, so making the comparison text doesn't touch the saved file.
        EXPECT_EQ(bytes.substr(0, text_size), write(c.content, c.a, c.q));
    }
    // The reader stops at the closing "DONE", before the zero bytes.
    set_file_name(path);
    ASSERT_EQ(save_model_file(kFamilyKorvanis, kEncodingAscii, kContentBoth), 1);
    clear_model();
    messages.clear();
    ASSERT_EQ(korvanis_read_file(), 1);
    EXPECT_EQ(count_parts(), 2);
    EXPECT_EQ(messages.size(), 1u);
}

// The columns of the output report, from results set one by one.
TEST_F(KorvanisTest, OutputReportColumns) {
    build_plant();
    std::strcpy(Model.general.flow_time_unit, "MINUTES");
    EquipmentGroup* press = find_equipment_group("PRESS");
    // The pointers stand in the order of the report's columns and receive 1 to 7, so a swapped
    // column shows at once. The 99 put in the labor wait below has no column and must not appear
    // among them.
    float* results[] = {&press->util_setup, &press->util_run,       &press->util_down,
                        &press->util_total, &press->wip_in_process, &press->wip_waiting,
                        &press->wip_total};
    for (int i = 0; i < 7; ++i)
        *results[i] = static_cast<float>(i + 1);
    press->util_labor_wait = 99;
    Part* box = part_named("BOX");
    Part* lid = part_named("LID");
    box->production = 11;
    box->wip_pieces = 13;
    box->flow_time = 14;
    lid->production = 21;
    lid->wip_pieces = 23;
    lid->flow_time = 24;
    OpAssignment* dock = box->ops;
    // The visits feed the routed pieces: 1.25 x 100 % = 1.25 from DOCK to FOLD, 2 x 95 % = 1.9
    // from FOLD to GLUE and 2 x 5 % = 0.1 to SCRAP.
    dock->visits_per_piece = 1.25f;
    OpAssignment* fold = find_operation_row("FOLD", box);
    fold->visits_per_piece = 2;
    fold->flow_time = 6;
    fold->wip_pieces = 1.5f;
    fold->equip_setup_pct = 31;
    fold->equip_run_pct = 32;
    fold->next->flow_time = 5; // no visits: no time per visit

    Files.output_file = std::fopen((dir / "report.txt").c_str(), "w");
    write_layout2_output_report(' ', '"');
    std::fclose(Files.output_file);
    Files.output_file = nullptr;
    const std::string report = read_file(dir / "report.txt");

    const std::string head = "\n\n  KORVANIS OUTPUT REPORT   \n TEST PLANT \n\n\n  version code";
    EXPECT_EQ(report.compare(0, head.size(), head), 0) << report.substr(0, head.size());
    // at() throws when no line was found, which fails the test, where plain indexing would be
    // undefined.
    EXPECT_EQ(lines_starting(report, " 1.000000  2.000000").at(0),
              " 1.000000  2.000000  3.000000  4.000000  5.000000  6.000000  7.000000 ");
    // The unit "MINUTES" is printed with a small s at its end and not with a second one added.
    EXPECT_NE(report.find("  (pieces)     (pieces)    (pieces)    in MINUTEs \n"),
              std::string::npos);
    // good production as computed, scrap with the assemblies, work in process, flow time
    EXPECT_EQ(line_starting(report, " 11.000000"), " 11.000000 0.000000 13.000000 14.000000 ");
    // The scrap of 2 is what the boxes scrapped take along: 2 LIDs x 10 boxes x 0.1. The total two
    // lines on is the work in process of both parts, 13 + 23 = 36.
    EXPECT_EQ(line_starting(report, " 21.000000"), " 21.000000 2.000000 23.000000 24.000000 ");
    EXPECT_EQ(line_starting(report, "    TOTAL "), "    TOTAL    PIECES:     36.000000 ");
    // Work in process, time per visit and flow time of FOLD on PRESS: 6 over 2 visits is 3. The
    // row on SAW has a flow time of 5 but no visits, and shows 0 where a division by zero would
    // otherwise stand.
    EXPECT_EQ(line_starting(report, " 1.500000"), " 1.500000   3.000000   6.000000");
    EXPECT_EQ(line_starting(report, " 0.000000   0.000000   5.000000"),
              " 0.000000   0.000000   5.000000");
    // routed pieces: the from-row's visits times the share following
    EXPECT_EQ(line_starting(report, " 1.250000"), " 1.250000");
    EXPECT_EQ(line_starting(report, " 1.900000"), " 1.900000");
    EXPECT_EQ(line_starting(report, " 0.100000"), " 0.100000");
    // the detail lines of a group, in the string delimiter
    EXPECT_EQ(lines_starting(report, "\"BOX\""),
              (std::vector<std::string>{"\"BOX\" \" FOLD \"  31.000000 32.000000 1.500000 ",
                                        "\"BOX\" \" FOLD \"  0.000000 0.000000 0.000000 ",
                                        "\"BOX\" \" GLUE \"  0.000000 0.000000 0.000000 "}));
    EXPECT_EQ(lines_starting(report, "\"LID\""),
              (std::vector<std::string>{"\"LID\" \" CUT \"  0.000000 0.000000 0.000000 "}));
    // Positions in the text show the nesting: the detail line with 31 comes after the heading of
    // PRESS and before that of SAW, so it is listed under the group the row runs on.
    EXPECT_LT(report.find("T GROUP:    PRESS"), report.find("\"BOX\" \" FOLD \"  31"));
    EXPECT_LT(report.find("\"BOX\" \" FOLD \"  31"), report.find("T GROUP:    SAW"));
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace zor
