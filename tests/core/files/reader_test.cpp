/*
 * Feeds model texts to read_prn and checks what arrives in the global Model, which messages appear
 * and which dialogs are asked. ReaderTest writes a text to a temporary file, names it in
 * Program.model_file_name and lets scripted answers stand in for the user; ReaderDialogTest takes
 * the scripted answers away and queues keys on a headless display instead. Program, Files, Model,
 * the memory guard and the message hooks are globals that SetUp resets, while a second reading
 * within one test adds to the same Model unless clear_model comes first. Parameterized suites run
 * tables of short lines, range limits and dialog texts through the same fixtures, and a round trip
 * saves a built model and reads it back.
 */
#include "core/files/text_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/files/model_file.h"
#include "core/files/reader_checks.h"
#include "core/files/tokenizer.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model_fixture.h"
#include "core/scripted_dialogs.h"
#include "platform/kit/headless.h"
#include "platform/kit/kit.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

using test::part_named;

// A complete GENERAL section with its own DONE, so other sections can follow directly. The padding
// is deliberate: the reader must skip the lines starting with an asterisk, trim the title, units
// and dates, and turn the all-blank date into an empty string. The four numbers 90 30 40 50 also
// set the variabilities that the factor limits in kRanges depend on.
const char kGeneral[] = " GENERAL  \n"
                        " * TITLE LINE  \n"
                        " Test model \n"
                        " * VERSION LINE  \n"
                        " \"ZOR_VERSION_V1.4_06/15/1993 for 386/486 \"\n"
                        " \"MIN     \"    \"HOUR    \"    \"WEEK    \"   60   40   60   40\n"
                        "   90   30   40   50\n"
                        "\" 6/15/1993 \" \"           \" \" 6/16/1993 \"\n"
                        " DONE \n";

// Reads model texts through read_prn with scripted dialog answers.
class ReaderTest : public ::testing::Test, public test::ScriptedDialogs {
  protected:
    // The globals are reset before the empty lists are created, because create_empty_model_lists
    // builds the model that the readings add to. If it fails, the fatal assertion leaves SetUp and
    // googletest skips the test body but still runs TearDown.
    void SetUp() override {
        reset_program_state();
        reset_file_state();
        reset_memory_guard();
        // A constant answer keeps the guard's decisions independent of how much memory the test
        // machine has free at the moment.
        memory_guard.probe = [] { return 1LL << 34; };
        install_scripted_dialogs();
        ASSERT_EQ(create_empty_model_lists(), 1);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain a slash, such as
        // "OutOfRangeValuesAreAskedFor/equip_mttf_low". Left in, it would make the path point into
        // a directory that does not exist. Together with the process id, the name keeps tests
        // running in parallel from sharing a file.
        for (char& c : name)
            if (c == '/') c = '_';
        path = ::testing::TempDir() + "reader_test_" + std::to_string(::getpid()) + "_" + name +
               ".txt";
    }
    // Dropping the hooks keeps the dialogs of this fixture from being called after it is gone.
    // Removing the file may fail, since some tests never write one, and the result is ignored for
    // that reason.
    void TearDown() override {
        clear_model();
        message_hooks = {};
        reset_memory_guard();
        std::remove(path.c_str());
    }

    // Returns the result of read_prn: 1 when the reading went through, 0 when it was stopped or
    // failed. The messages and asked lists are emptied first, so counts taken afterwards belong to
    // the latest reading. The Model and the scripted answers are left as they are, so a second
    // reading of the same names meets duplicates unless clear_model is called in between.
    int read(const std::string& text) {
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before read_prn opens it. Binary mode keeps the line ends
        // exactly as the test wrote them.
        std::ofstream(path, std::ios::binary) << text;
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
        messages.clear();
        asked.clear();
        return read_prn();
    }
    // Puts kGeneral in front and the DONE that ends the whole file behind. Tests use it when the
    // limits depend on the variabilities in the GENERAL section, or when that section itself is
    // under test.
    int read_with_general(const std::string& sections) {
        return read(std::string(kGeneral) + sections + " DONE \n");
    }

    std::string path;
};

TEST_F(ReaderTest, GeneralPartAndDoneReadWithoutMessages) {
    // The part is written as "p1" in lower case and looked up below as "P1": names are turned to
    // upper case while reading, as the title "Test model" is.
    ASSERT_EQ(read_with_general(" PART \n \"p1\"  10  5  -1  1  1 \n DONE \n"), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Files.input_file, nullptr);
    const GeneralData& g = Model.general;
    EXPECT_STREQ(g.model_title, "TEST MODEL");
    EXPECT_STREQ(g.operation_time_unit, "MIN");
    EXPECT_STREQ(g.demand_period_unit, "WEEK");
    EXPECT_EQ(g.MTOT1, 60);
    EXPECT_EQ(g.MTOT2, 40);
    // The third and fourth numbers of the time line equal the first two here, so these checks
    // cannot tell where LTOT1 and LTOT2 come from. The round trip test uses different numbers and
    // shows that they take the values of MTOT1 and MTOT2.
    EXPECT_EQ(g.LTOT1, 60);
    EXPECT_EQ(g.LTOT2, 40);
    EXPECT_EQ(g.utilization_limit, 90);
    EXPECT_EQ(g.equipment_variability, 50);
    EXPECT_STREQ(g.date_created, "6/15/1993");
    EXPECT_STREQ(g.date_run, "");
    // The temporary string gives the lookup a writable buffer, which a literal would not. It lives
    // until the end of this statement.
    Part* p = find_part(std::string("P1").data());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->demand, 10);
    EXPECT_EQ(p->lot_size, 5);
    EXPECT_EQ(p->transfer_lot_size, -1);
    // A new part has three operation rows before any OPERATION line is read. Other tests count on
    // this: two rows read give 5, four rows read give 7.
    EXPECT_EQ(count_operation_rows(p), 3);
}

TEST_F(ReaderTest, UnknownKeywordIsReportedOnceAndSkipped) {
    // No GENERAL section is needed for a reading to succeed. The fatal size check that follows
    // protects the access to messages[0].
    ASSERT_EQ(read(" NONSENSE 1 2\n LABOR \n \"L\" 1 0 0 1 1 1\n DONE \n DONE \n"), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("#(170)"), std::string::npos);
    EXPECT_NE(messages[0].find("NONSENSE"), std::string::npos);
    EXPECT_NE(find_labor_group("L"), nullptr);
}

TEST_F(ReaderTest, WhatIfSectionIsReadUpToItsEnd) {
    // Two DONE lines belong to the section: the first closes the WHAT_IF block and the second the
    // section itself. If the reader stopped at the first, the second would end the file and the
    // labor group after it would not be found.
    ASSERT_EQ(
        read(" WHATIF  SECTION  \n *  \n WHAT_IF \n \"CASE1\" \n \"a comment\" \n DONE \n DONE \n"
             " LABOR \n \"L\" 1 0 0 1 1 1\n DONE \n DONE \n"),
        1);
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(find_labor_group("L"), nullptr);
}

TEST_F(ReaderTest, MissingOrUnopenableFile) {
    // The name is set directly rather than through read(), which would write a file and name that
    // one. The message must show the path with its upper and lower case kept, unlike the names
    // read from a model.
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                  "/nonexistent/dir/Model.txt");
    EXPECT_EQ(read_prn(), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("'/nonexistent/dir/Model.txt'"), std::string::npos);
}

TEST_F(ReaderTest, StillOpenInputFileIsReportedAndReadingGoesOn) {
    // An input file left open by an earlier reading is set up with a real stream, since the reader
    // has to deal with it before opening its own. The final check that input_file is null covers
    // the newly opened file as well.
    Files.input_file = std::tmpfile();
    std::ofstream(path) << " LABOR \n \"L\" 1 0 0 1 1 1\n DONE \n";
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    EXPECT_EQ(read_prn(), 1);
    EXPECT_TRUE(shown("#(180)"));
    EXPECT_NE(find_labor_group("L"), nullptr);
    EXPECT_EQ(Files.input_file, nullptr);
}

TEST_F(ReaderTest, ShortLaborLineYesCorrectsNoStops) {
    // The file ends after the DONE of its section, without a DONE for the file, and the result is
    // still 1. The fields missing from the short line are read as 0, which is why answering yes
    // leads on to range corrections.
    ASSERT_EQ(read(" LABOR \n \"L\"\n DONE \n"), 1);
    EXPECT_EQ(count_asked("ask_yes_no"), 1);
    // number in group 0 and a variability factor of 0 are both out of range; the answer is
    // one the count accepts
    EXPECT_EQ(count_asked("ask_corrected_value"), 2);
    EXPECT_EQ(find_labor_group("L")->number_in_group, 2);

    // Without clearing, "L" from the first reading would still be found, and the check that No
    // leaves no group behind would fail.
    clear_model();
    // No is the answer 0. In LABOR it ends the whole reading with 0, so "M" on the next line is
    // not reached either.
    answers["ask_yes_no"] = {0};
    EXPECT_EQ(read(" LABOR \n \"L\"\n \"M\" 1 0 0 1 1 1\n DONE \n"), 0);
    EXPECT_EQ(find_labor_group("L"), nullptr);
    EXPECT_EQ(find_labor_group("M"), nullptr);
}

// No to a short line skips it in every section but GENERAL, LABOR and IBOM.

struct ShortLineCase {
    const char* name;
    const char* text;
    // The expected result of the whole reading: 1 where No skips the line and the section goes on,
    // 0 where it fails the reading.
    int result;
    std::function<bool()> model_ok; // the short line was skipped, the next one read
};

// In each case with result 1, the short line is followed by a complete one, so the check can tell
// a skipped line from an abandoned section. The GENERAL case breaks off in the time line after its
// first field; the unit "A" must then not have been stored.
const ShortLineCase kShortLines[] = {
    {"equip", " EQUIP \n \"E1\"\n \"E2\" 1 \" \" 1 0 0 1 1 1\n DONE \n", 1,
     [] { return !find_equipment_group("E1") && find_equipment_group("E2"); }},
    {"part", " PART \n \"P1\"\n \"P2\" 1 1 -1 1 1\n DONE \n", 1,
     [] { return !part_named("P1") && part_named("P2"); }},
    {"operation",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n OPERATION \n \"P\" \n \"OP1\"\n \"OP2\" \" \" 100 0 1 0 "
     "1\n"
     " DONE \n",
     1,
     [] {
         // The row of the short line must be missing, not merely incomplete, while the complete
         // row after it is present.
         return !find_operation_row("OP1", part_named("P")) &&
                find_operation_row("OP2", part_named("P"));
     }},
    {"routing",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n ROUTING \n \"P\" \n \"DOCK\"\n \"DOCK\" \"STOCK\" 50\n"
     " DONE \n",
     1,
     [] {
         // Both lines start at DOCK. A count of 1 shows that the short one added no step, and the
         // share of 50 shows that the step found comes from the complete line.
         RoutingStep* step = find_routing_step("DOCK", "STOCK", part_named("P"));
         return count_routing_steps(part_named("P")) == 1 && step && step->pct_following == 50;
     }},
    {"labor", " LABOR \n \"L1\"\n DONE \n", 0, [] { return !find_labor_group("L1"); }},
    {"ibom",
     " PART \n \"A\" 1 1 -1 1 1\n \"C\" 1 1 -1 1 1\n DONE \n IBOM \n \"ASSEMBLY\" \"A\"\n"
     " \"COMPONENT\" \"C\"\n DONE \n",
     0, [] { return count_components(part_named("A")) == 0; }},
    {"time_line", " GENERAL \n T \n \"ZOR_VERSION_V1.4_06/15/1993 for 386/486\"\n \"A\"\n", 0,
     [] { return Model.general.operation_time_unit != std::string("A"); }},
};

class ShortLines : public ReaderTest, public ::testing::WithParamInterface<ShortLineCase> {};

// The exact count of one question matters as much as the result: a skipped line must not be asked
// about again, and a failed section must not go on to ask about later lines.
TEST_P(ShortLines, NoSkipsTheLineOrFailsTheSection) {
    const ShortLineCase& c = GetParam();
    answers["ask_yes_no"] = {0};
    EXPECT_EQ(read(std::string(c.text) + " DONE \n"), c.result);
    EXPECT_EQ(count_asked("ask_yes_no"), 1);
    EXPECT_TRUE(c.model_ok());
}

// The case names become part of the test names, so googletest requires them to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sections, ShortLines, ::testing::ValuesIn(kShortLines),
                         [](const auto& info) { return std::string(info.param.name); });

// Every range check: a line with one value at or beyond its limit.
struct RangeCase {
    const char* name;
    const char* section; // the lines of one section, the GENERAL section before them
    // Values in a line are checked one by one, so a line with two bad factors expects 2 and an
    // operation line with five negative numbers expects 5.
    int corrections;     // correction dialogs expected
};

// Cases named good sit on or just inside the limits and the others just outside. A variability
// factor is judged by its product with the variability from kGeneral, which must lie from 10 to
// 1000. For labor at 40, 24.9 gives 996 and passes while 25.1 gives 1004 and is asked about; for
// equipment at 50, 0.2 gives 10 and passes while 0.19 gives 9.5 and is not accepted. Half a person
// fails because its whole part is 0, while -1 is a permitted count.
const RangeCase kRanges[] = {
    {"labor_all_good", " LABOR \n \"L\" 2.7 95 -99.9 0 0 0.34\n DONE \n", 0},
    {"labor_minus_one_people", " LABOR \n \"L\" -1 0 10000 1 1 24.9\n DONE \n", 0},
    {"labor_no_people", " LABOR \n \"L\" 0.5 0 0 1 1 1\n DONE \n", 1},
    {"labor_absentee_high", " LABOR \n \"L\" 1 95.5 0 1 1 1\n DONE \n", 1},
    {"labor_absentee_negative", " LABOR \n \"L\" 1 -1 0 1 1 1\n DONE \n", 1},
    {"labor_overtime_minus_100", " LABOR \n \"L\" 1 0 -100 1 1 1\n DONE \n", 1},
    {"labor_overtime_high", " LABOR \n \"L\" 1 0 10001 1 1 1\n DONE \n", 1},
    {"labor_factors_negative", " LABOR \n \"L\" 1 0 0 -1 -1 1\n DONE \n", 2},
    {"labor_variability_low", " LABOR \n \"L\" 1 0 0 1 1 0.2\n DONE \n", 1},
    {"labor_variability_high", " LABOR \n \"L\" 1 0 0 1 1 25.1\n DONE \n", 1},
    {"equip_all_good", " EQUIP \n \"E\" -1 \" \" 1 0 -99 0 0 0.2\n DONE \n", 0},
    {"equip_no_machines", " EQUIP \n \"E\" 0 \" \" 1 0 0 1 1 1\n DONE \n", 1},
    {"equip_mttf_low", " EQUIP \n \"E\" 1 \" \" 0.5 0 0 1 1 1\n DONE \n", 1},
    {"equip_mttr_negative", " EQUIP \n \"E\" 1 \" \" 1 -1 0 1 1 1\n DONE \n", 1},
    {"equip_overtime_minus_100", " EQUIP \n \"E\" 1 \" \" 1 0 -100 1 1 1\n DONE \n", 1},
    {"equip_overtime_high", " EQUIP \n \"E\" 1 \" \" 1 0 10001 1 1 1\n DONE \n", 1},
    {"equip_variability_low", " EQUIP \n \"E\" 1 \" \" 1 0 0 1 1 0.19\n DONE \n", 1},
    {"equip_variability_high", " EQUIP \n \"E\" 1 \" \" 1 0 0 1 1 20.1\n DONE \n", 1},
    {"part_all_good", " PART \n \"P\" 0 0.5 0.5 0 0.34\n DONE \n", 0},
    {"part_demand_negative", " PART \n \"P\" -1 1 -1 1 1\n DONE \n", 1},
    {"part_lot_zero", " PART \n \"P\" 1 0 -1 1 1\n DONE \n", 1},
    {"part_transfer_zero", " PART \n \"P\" 1 1 0 1 1\n DONE \n", 1},
    {"part_transfer_minus_two", " PART \n \"P\" 1 1 -2 1 1\n DONE \n", 1},
    {"part_factor_negative", " PART \n \"P\" 1 1 -1 -0.1 1\n DONE \n", 1},
    {"part_variability_high", " PART \n \"P\" 1 1 -1 1 33.4\n DONE \n", 1},
    {"operation_good",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n OPERATION \n \"P\" \n \"OP\" \" \" 100 0 0 0 0\n DONE \n",
     0},
    {"operation_share_high",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n OPERATION \n \"P\" \n \"OP\" \" \" 100.1 0 0 0 0\n DONE "
     "\n",
     1},
    {"operation_times_negative",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n OPERATION \n \"P\" \n \"OP\" \" \" -1 -1 -1 -1 -1\n DONE "
     "\n",
     5},
    {"routing_share_high",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n ROUTING \n \"P\" \n \"DOCK\" \"STOCK\" 100.5\n DONE \n",
     1},
    {"routing_share_negative",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n ROUTING \n \"P\" \n \"DOCK\" \"STOCK\" -0.5\n DONE \n",
     1},
    {"ibom_units_zero",
     " PART \n \"A\" 1 1 -1 1 1\n \"C\" 1 1 -1 1 1\n DONE \n IBOM \n \"ASSEMBLY\" \"A\"\n"
     " \"COMPONENT\" \"C\" 0 5\n DONE \n",
     1},
};

class RangeChecks : public ReaderTest, public ::testing::WithParamInterface<RangeCase> {};

// The scripted correction is a value the reader accepts, so every case ends with 1 and one dialog
// for each bad value. Empty messages show that a range problem is raised as a dialog, not as a
// message.
TEST_P(RangeChecks, OutOfRangeValuesAreAskedFor) {
    const RangeCase& c = GetParam();
    ASSERT_EQ(read_with_general(c.section), 1);
    EXPECT_EQ(count_asked("ask_corrected_value"), c.corrections);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, RangeChecks, ::testing::ValuesIn(kRanges),
                         [](const auto& info) { return std::string(info.param.name); });

struct GeneralCase {
    const char* name;
    const char* time_line;
    const char* variability_line;
    int corrections;
};

// The cases put values at both ends and just beyond: the first number of the variability line may
// run from 10 to 95, the other three from 10 to 1000.
const GeneralCase kGeneralRanges[] = {
    {"good", "\"A\" \"B\" \"C\" 1 1 1 1", "10 10 1000 1000", 0},
    // LTOT1 follows MTOT1 and is checked after it
    {"operation_units_zero", "\"A\" \"B\" \"C\" 0 1 1 1", "95 30 30 30", 2},
    {"both_negative", "\"A\" \"B\" \"C\" -1 -1 1 1", "95 30 30 30", 4},
    {"limit_low", "\"A\" \"B\" \"C\" 1 1 1 1", "9.9 30 30 30", 1},
    {"limit_high", "\"A\" \"B\" \"C\" 1 1 1 1", "95.1 30 30 30", 1},
    {"variabilities", "\"A\" \"B\" \"C\" 1 1 1 1", "50 9 1001 0", 3},
};

class GeneralRanges : public ReaderTest, public ::testing::WithParamInterface<GeneralCase> {};

// The third and fourth numbers of the time line are 1 in each case, yet "both_negative" expects 4
// corrections. LTOT1 and LTOT2 are thus checked with the values of MTOT1 and MTOT2, and a bad
// value there is asked about twice.
TEST_P(GeneralRanges, TimeAndVariabilityChecks) {
    const GeneralCase& c = GetParam();
    std::string text =
        std::string(" GENERAL\nTITLE\n\"ZOR_VERSION_V1.4_06/15/1993 for 386/486\"\n") +
        c.time_line + "\n" + c.variability_line + "\n\"D1\" \"D2\" \"D3\"\nDONE\n";
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_corrected_value"), c.corrections);
}

INSTANTIATE_TEST_SUITE_P(Lines, GeneralRanges, ::testing::ValuesIn(kGeneralRanges),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer from outside that keeps a refused value (the batch driver's) cannot be asked again:
// it stops the reading. A value it gives is checked as a typed one is.
TEST_F(ReaderTest, KeptRefusedValueStopsTheReading) {
    // With no number hook, the refused -100 comes back unchanged. Accepting it would store a value
    // outside the range and asking again would loop forever, so the reading ends with state 999.
    message_hooks.number = nullptr;
    EXPECT_EQ(read(" EQUIP \n \"E\" 1 \" \" 1 0 -100 1 1 1\n DONE \n"), 0);
    EXPECT_EQ(Program.model_state, 999);

    clear_model();
    install_scripted_dialogs();
    // Clears the 999 left by the stopped reading, so that it does not carry over into the next
    // one.
    Program.model_state = 0;
    // The second answer, -99, would be accepted, but it must not be reached: the first repeats the
    // refused -100 and ends the reading.
    corrected = {-100, -99};
    EXPECT_EQ(read(" EQUIP \n \"E\" 1 \" \" 1 0 -100 1 1 1\n DONE \n"), 0);
    // Replaces what the list held before, so that -99 is the first answer this time. It lies just
    // above the open limit of -100 and is stored as given.
    corrected = {-99};
    clear_model();
    Program.model_state = 0;
    ASSERT_EQ(read(" EQUIP \n \"E\" 1 \" \" 1 0 -100 1 1 1\n DONE \n"), 1);
    EXPECT_EQ(find_equipment_group("E")->pct_overtime, -99);
}

// A dialog the memory guard refuses cannot be answered: the reading stops rather than loop or
// take the minimum, which an open end would refuse.
TEST_F(ReaderTest, CorrectionRefusedByTheMemoryGuardStops) {
    // Puts the guard into the state in which it refuses to open a dialog, so the correction has no
    // way to get an answer.
    memory_guard.memory_state = kMemorySaved;
    int code = 0;
    // The range is open at 0 although the rule carries a minimum of 1 and a maximum of -1. The
    // call must hand back -5 unchanged and report the stop through code, so a caller has to look
    // at the code before using the value.
    const AcceptedRange above_zero =
        reading::accepted_range({"", reading::Accept::AboveZero, 1, -1});
    EXPECT_EQ(ask_corrected_value("S", "R", "F", 1, -1, above_zero, -5, &code), -5);
    EXPECT_EQ(code, kReaderStopReading);
    EXPECT_EQ(Program.model_state, 999);
    // TearDown clears the model before it resets the guard, so the guard is put back here first.
    reset_memory_guard();
}

TEST_F(ReaderTest, StopReadingInACorrectionStopsTheReading) {
    // 999 is the answer for Stop Reading in these dialogs, and the same number ends up in
    // Program.model_state. "L" is found afterwards although its absentee rate was never settled,
    // so a group is in the list before its fields have been accepted.
    answers["ask_corrected_value"] = {999};
    EXPECT_EQ(read(" LABOR \n \"L\" 1 99 0 1 1 1\n \"M\" 1 0 0 1 1 1\n DONE \n"), 0);
    EXPECT_EQ(Program.model_state, 999);
    EXPECT_NE(find_labor_group("L"), nullptr); // what was read stays
    EXPECT_EQ(find_labor_group("M"), nullptr);
    EXPECT_EQ(Files.input_file, nullptr);
}

TEST_F(ReaderTest, StopReadingInEveryDialogStopsTheReading) {
    // Each text leads to a different question: a duplicate labor group, equipment with an unknown
    // labor group, and operations of an unknown part.
    const char* texts[] = {
        " LABOR \n \"L\" 1 0 0 1 1 1\n \"L\" 2 0 0 1 1 1\n DONE \n",
        " EQUIP \n \"E\" 1 \"NOLABOR\" 1 0 0 1 1 1\n DONE \n",
        " OPERATION \n \"NOPART\" \n DONE \n",
    };
    for (const char* text : texts) {
        clear_model();
        // Starting from 1 makes sure that the 999 checked below was set by this reading and not
        // left by the one before.
        Program.model_state = 1;
        answers["ask_duplicate_action"] = {999};
        answers["ask_missing_name_action"] = {999};
        EXPECT_EQ(read(text), 0) << text;
        EXPECT_EQ(Program.model_state, 999) << text;
    }
}

// The scripted default is Skip Data, which keeps the record read first. Answer 3 is Overwrite: the
// values of the second line go into the existing group, so the count stays 1 instead of a second
// "L" being added.
TEST_F(ReaderTest, DuplicateNamesSkipOrOverwrite) {
    const char* text = " LABOR \n \"L\" 1 0 0 1 1 1\n \"L\" 7 5 0 1 1 1\n DONE \n";
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 1);
    EXPECT_EQ(find_labor_group("L")->number_in_group, 1);
    EXPECT_EQ(count_labor_groups(), 1);

    clear_model();
    answers["ask_duplicate_action"] = {3};
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(find_labor_group("L")->number_in_group, 7);
    EXPECT_EQ(find_labor_group("L")->pct_unavailable, 5);
    EXPECT_EQ(count_labor_groups(), 1);
}

// The lists start with a head element whose name is empty, so an empty name in the file matches it
// and counts as a duplicate. Even Overwrite, answered once for each of the three lists, must leave
// the head's own values of -1, -1 and 0 alone, because the heads stand for "none" elsewhere. The
// count functions leave the heads out, which gives 0.
TEST_F(ReaderTest, ListHeadsAreNeverOverwritten) {
    answers["ask_duplicate_action"] = {3, 3, 3};
    ASSERT_EQ(
        read(" LABOR \n \"\" 5 0 0 1 1 1\n DONE \n EQUIP \n \"\" 5 \" \" 1 0 0 1 1 1\n DONE \n"
             " PART \n \"\" 5 1 -1 1 1\n DONE \n"),
        1);
    EXPECT_EQ(count_asked("ask_duplicate_action"), 3);
    EXPECT_EQ(Model.labor_groups->number_in_group, -1);
    EXPECT_EQ(Model.equipment_groups->number_in_group, -1);
    EXPECT_EQ(Model.parts->demand, 0);
    EXPECT_EQ(count_labor_groups() + count_equipment_groups() + count_parts(), 0);
}

TEST_F(ReaderTest, MissingLaborGroupOfEquipment) {
    const char* text = " EQUIP \n \"E\" 2 \"crew\" 1 0 0 1 1 1\n DONE \n";
    ASSERT_EQ(read(text), 1);
    // Skipping the unknown labor group does not drop the equipment. It is kept with its other
    // values and its labor pointer goes to the list head, so the pointer is not null.
    EXPECT_EQ(find_equipment_group("E")->labor, Model.labor_groups); // Skip Data: none
    EXPECT_EQ(find_equipment_group("E")->number_in_group, 2);

    clear_model();
    // Answer 2 is Add New. The group is created under the name from the equipment line, in upper
    // case.
    answers["ask_missing_name_action"] = {2};
    ASSERT_EQ(read(text), 1);
    LaborGroup* crew = find_labor_group("CREW");
    ASSERT_NE(crew, nullptr);
    EXPECT_EQ(find_equipment_group("E")->labor, crew);

    clear_model();
    ASSERT_EQ(
        read(" LABOR \n \"CREW\" 1 0 0 1 1 1\n DONE \n EQUIP \n \"E\" 1 \"crew\" 1 0 0 1 1 1\n "
             "\"F\" 1 \"\" 1 0 0 1 1 1\n DONE \n"),
        1);
    // "crew" finds the existing CREW without a question, and an empty labor name for "F" is not
    // treated as a missing one.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(find_equipment_group("E")->labor, find_labor_group("CREW"));
    EXPECT_EQ(find_equipment_group("F")->labor, Model.labor_groups);
}

// One operation may have several rows, told apart by their equipment, so OP1 on MILL and OP1 on
// LATHE are not duplicates. With the three rows a part starts with, the four lines give 7.
TEST_F(ReaderTest, OperationRowsAndTheirEquipment) {
    const char* text =
        " EQUIP \n \"MILL\" 1 \" \" 1 0 0 1 1 1\n DONE \n PART \n \"P\" 1 1 -1 1 1\n DONE \n"
        " OPERATION \n \"P\" \n"
        " \"OP1\" \"MILL\" 60 1 2 3 4\n"
        " \"OP1\" \"LATHE\" 40 1 2 3 4\n"
        " \"OP2\" \"\" 100 0 1 0 1\n"
        " \"OP2\" \"\" 100 0 1 0 1\n"
        " DONE \n";
    answers["ask_missing_name_action"] = {2};
    ASSERT_EQ(read(text), 1);
    Part* p = find_part(std::string("P").data());
    EXPECT_EQ(count_operation_rows(p), 7);
    // Rows read for a part mark it as needing to be solved.
    EXPECT_EQ(p->needs_solve, 1);
    // A lookup by operation name alone could return the MILL row, so the equipment has to be given
    // too. The numbers 40 1 2 3 4 on this line put 40 into the share and the last one, 4, into the
    // labor run time.
    OpAssignment* lathe = find_operation_row_with_equipment("OP1", "LATHE", p);
    ASSERT_NE(lathe, nullptr);
    EXPECT_EQ(lathe->equipment, find_equipment_group("LATHE"));
    EXPECT_EQ(find_equipment_group("LATHE")->labor, Model.labor_groups);
    EXPECT_EQ(lathe->pct_assigned, 40);
    EXPECT_EQ(lathe->labor_run_time, 4);
    EXPECT_EQ(find_operation_row("OP2", p)->equipment, Model.equipment_groups);
    // the second OP2 row with no equipment is reported and added all the same
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("#(244)"), std::string::npos);
}

// Lines no record may come from are passed over with their message: a name no quote pair can
// enclose, and "DONE" followed by fields. A double quote alone leaves a name that can be written.
TEST_F(ReaderTest, OperationLinesNoRecordMayComeFromArePassedOver) {
    // The first name contains a double quote, a closing brace, bracket and parenthesis, a
    // greater-than sign and a single quote, which leaves no pair to enclose it. B"Q holds just the
    // double quote, so another pair still works.
    const char* text = " PART \n \"P\" 1 1 -1 1 1\n DONE \n"
                       " OPERATION \n \"P\" \n"
                       " A\"}])>' \" \" 100 0 1 0 1\n"
                       " DONE \" \" 100 0 1 0 1\n"
                       " B\"Q \" \" 100 0 1 0 1\n"
                       " OP1 \" \" 100 0 1 0 1\n"
                       " DONE \n";
    ASSERT_EQ(read(text), 1);
    Part* p = find_part(std::string("P").data());
    // The three rows of a new part plus B"Q and OP1. The two refused lines leave nothing behind,
    // and the reading still ends with 1.
    EXPECT_EQ(count_operation_rows(p), 5);
    EXPECT_NE(find_operation_row("B\"Q", p), nullptr);
    EXPECT_NE(find_operation_row("OP1", p), nullptr);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("A\"}])>'"), std::string::npos);
    EXPECT_NE(messages[0].find("No quote pair can enclose this name"), std::string::npos);
    EXPECT_NE(messages[1].find("DONE is a RESERVED NAME"), std::string::npos);
}

// With Skip Data, each block of the unknown part asks once and is passed over to its DONE, after
// which LABOR is read normally. With Add New, a single answer is enough: the OPERATION block
// creates GHOST and OP1, so the ROUTING block finds both.
TEST_F(ReaderTest, BlocksOfMissingPartsAreSkippedOrAdded) {
    const char* text = " OPERATION \n \"GHOST\" \n \"OP1\" \" \" 100 0 1 0 1\n DONE \n"
                       " ROUTING \n \"GHOST\" \n \"DOCK\" \"OP1\" 100\n DONE \n"
                       " LABOR \n \"L\" 1 0 0 1 1 1\n DONE \n";
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_missing_name_action"), 2);
    EXPECT_EQ(count_parts(), 0);
    EXPECT_NE(find_labor_group("L"), nullptr);

    clear_model();
    answers["ask_missing_name_action"] = {2};
    ASSERT_EQ(read(text), 1);
    Part* ghost = find_part(std::string("GHOST").data());
    ASSERT_NE(ghost, nullptr);
    EXPECT_NE(find_routing_step("DOCK", "OP1", ghost), nullptr);
}

TEST_F(ReaderTest, EmptyBlocksAndEmptyPartNames) {
    // An OPERATION section may close at once. In ROUTING, the part with an empty name matches the
    // list head, so its lines must be passed over. No question comes up even though "X" is no
    // known operation, which shows that the step line was not looked at.
    ASSERT_EQ(read(" OPERATION \n DONE \n ROUTING \n \"\" \n \"DOCK\" \"X\" 100\n DONE \n"), 1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(count_operation_rows(Model.parts), 3); // the part sentinel keeps its rows
    EXPECT_EQ(count_routing_steps(Model.parts), 1);
}

TEST_F(ReaderTest, RoutingStepsMissingOperationsAndDuplicates) {
    const char* text = " PART \n \"P\" 1 1 -1 1 1\n DONE \n"
                       " OPERATION \n \"P\" \n \"OP1\" \" \" 100 0 1 0 1\n DONE \n"
                       " ROUTING \n \"P\" \n"
                       " \"DOCK\" \"OP1\" 100\n"
                       " \"OP1\" \"OP9\" 90\n"
                       " \"OP1\" \"STOCK\" 10\n"
                       " \"OP1\" \"STOCK\" 20\n"
                       " DONE \n";
    // Of the four step lines, DOCK to OP1 and the first OP1 to STOCK remain, so the share is 10
    // and not 20.
    ASSERT_EQ(read(text), 1); // Skip Data for OP9 and for the duplicate
    Part* p = find_part(std::string("P").data());
    EXPECT_EQ(count_routing_steps(p), 2);
    EXPECT_EQ(find_routing_step("OP1", "STOCK", p)->pct_following, 10);
    EXPECT_EQ(find_operation_row("OP9", p), nullptr);

    // Part pointers from the first reading belong to the cleared model, so p is looked up again
    // after the second one. Adding OP9 makes it an operation of P, and overwriting replaces the
    // share of 10 by 20 without adding a step: 3 in all.
    clear_model();
    answers["ask_missing_name_action"] = {2};
    answers["ask_duplicate_action"] = {3};
    ASSERT_EQ(read(text), 1);
    p = find_part(std::string("P").data());
    EXPECT_EQ(count_routing_steps(p), 3);
    EXPECT_NE(find_operation_row("OP9", p), nullptr);
    EXPECT_EQ(find_routing_step("OP1", "STOCK", p)->pct_following, 20);
}

// Three valid parts with their own DONE, put in front of the IBOM texts so that the assembly and
// component names have something to refer to.
const char kParts[] = " PART \n \"A\" 1 1 -1 1 1\n \"B\" 1 1 -1 1 1\n \"C\" 1 1 -1 1 1\n DONE \n";

// A component row belongs to the assembly line before it. With none yet, there is nothing to
// attach it to, so the reading stops with a message rather than skipping the line.
TEST_F(ReaderTest, ComponentBeforeAnyAssemblyStopsTheReading) {
    EXPECT_EQ(read(std::string(kParts) + " IBOM \n \"COMPONENT\" \"B\" 1\n DONE \n"), 0);
    EXPECT_TRUE(shown("#(140)"));
    EXPECT_TRUE(shown("COMPONENT PART B IN IBOM"));
}

TEST_F(ReaderTest, SkipDataOnAComponentSkipsThatLineOnly) {
    ASSERT_EQ(read(std::string(kParts) + " IBOM \n \"ASSEMBLY\" \"A\"\n"
                                         " \"COMPONENT\" \"NOSUCH\" 1 0\n"
                                         " \"COMPONENT\" \"B\" 2 7\n"
                                         " \"COMPONENT\" \"C\" 3 0\n DONE \n"),
              1);
    Part* a = find_part(std::string("A").data());
    EXPECT_EQ(count_components(a), 2);
    EXPECT_EQ(find_component("B", a)->units_per_assembly, 2);
    // The line gives 7 as its last number, but the stored salvage share stays 0. The round trip
    // test expects the same for a value of 12.
    EXPECT_EQ(find_component("B", a)->salvage_pct, 0);
}

// The question comes at the second assembly line for A, because A already has components by then,
// and its answer covers the whole block. Skipping leaves B as the one component, and overwriting
// drops it in favour of C. The block for assembly B is read either way.
TEST_F(ReaderTest, AssemblyAlreadyWithComponents) {
    std::string text = std::string(kParts) + " IBOM \n"
                                             " \"ASSEMBLY\" \"A\"\n \"COMPONENT\" \"B\" 1\n"
                                             " \"ASSEMBLY\" \"A\"\n \"COMPONENT\" \"C\" 2\n"
                                             " \"ASSEMBLY\" \"B\"\n \"COMPONENT\" \"C\" 3\n"
                                             " DONE \n";
    ASSERT_EQ(read(text), 1); // Skip Data: the second A with its row is passed over
    Part* a = find_part(std::string("A").data());
    EXPECT_EQ(count_components(a), 1);
    EXPECT_NE(find_component("B", a), nullptr);
    EXPECT_EQ(count_components(find_part(std::string("B").data())), 1);

    clear_model();
    answers["ask_duplicate_action"] = {3};
    ASSERT_EQ(read(text), 1); // Overwrite: the rows that follow replace the old ones
    a = find_part(std::string("A").data());
    EXPECT_EQ(count_components(a), 1);
    EXPECT_NE(find_component("C", a), nullptr);
}

// A repeated component within one assembly is asked about line by line. Overwrite changes the
// units from 1 to 4 in the existing row, so the count stays 1.
TEST_F(ReaderTest, DuplicateComponentKeepsTheRowForTheValue) {
    std::string text = std::string(kParts) + " IBOM \n \"ASSEMBLY\" \"A\"\n"
                                             " \"COMPONENT\" \"B\" 1\n \"COMPONENT\" \"B\" 4\n"
                                             " DONE \n";
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(find_component("B", find_part(std::string("A").data()))->units_per_assembly, 1);
    clear_model();
    answers["ask_duplicate_action"] = {3};
    ASSERT_EQ(read(text), 1);
    Part* a = find_part(std::string("A").data());
    EXPECT_EQ(count_components(a), 1);
    EXPECT_EQ(find_component("B", a)->units_per_assembly, 4);
}

// The unknown assembly causes one question, and its component line is then passed over silently. A
// line that is neither ASSEMBLY nor COMPONENT gives message 141 and ends the block: the component
// C after it is not attached to A, and reading resumes at the next assembly, B. Three parts at the
// end show that nothing was created.
TEST_F(ReaderTest, MissingAssemblyAndOtherKinds) {
    ASSERT_EQ(read(std::string(kParts) + " IBOM \n"
                                         " \"ASSEMBLY\" \"NOSUCH\"\n \"COMPONENT\" \"B\" 1\n"
                                         " \"ASSEMBLY\" \"A\"\n \"WHATEVER\" \"X\"\n"
                                         " \"COMPONENT\" \"C\" 1\n"
                                         " \"ASSEMBLY\" \"B\"\n \"COMPONENT\" \"C\" 1\n"
                                         " DONE \n"),
              1);
    EXPECT_EQ(count_asked("ask_missing_name_action"), 1);
    EXPECT_TRUE(shown("#(141)"));
    EXPECT_EQ(count_components(find_part(std::string("A").data())), 0);
    EXPECT_EQ(count_components(find_part(std::string("B").data())), 1);
    EXPECT_EQ(count_parts(), 3);
}

// An assembly line with an empty name is treated as a short line, and the component after it must
// not end up at the part list head, which has that empty name. An empty component name is passed
// over without a question, and C after it is still added.
TEST_F(ReaderTest, EmptyAssemblyOrComponentNamesTouchNoListHead) {
    ASSERT_EQ(read(std::string(kParts) + " IBOM \n"
                                         " \"ASSEMBLY\" \"\"\n \"COMPONENT\" \"B\" 1\n"
                                         " \"ASSEMBLY\" \"A\"\n \"COMPONENT\" \"\" 1\n"
                                         " \"COMPONENT\" \"C\" 1\n DONE \n"),
              1);
    EXPECT_EQ(count_asked("ask_yes_no"), 1); // the assembly line without a name
    EXPECT_EQ(Model.parts->components, nullptr);
    EXPECT_EQ(count_components(find_part(std::string("A").data())), 1);
}

TEST_F(ReaderTest, VersionChecks) {
    std::string other =
        " GENERAL\nT\n\"ZOR_VERSION_V1.3_01/01/1992 for 386/486\"\n\"A\" \"B\" \"C\" 1 1 1 "
        "1\n95 30 30 30\n\"\" \"\" \"\"\nDONE\n";
    ASSERT_EQ(read(other), 1);
    // A text from another release in the known format gives a message but no question, and the
    // reading goes on. The message shows the text in upper case.
    EXPECT_EQ(count_asked("ask_yes_no"), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("#(220)"), std::string::npos);
    EXPECT_NE(messages[0].find("ZOR_VERSION_V1.3_01/01/1992 FOR 386/486"), std::string::npos);
    // The state holds the 1.4 text afterwards, not the 1.3 text that the file contained.
    EXPECT_STREQ(Files.file_version, "ZOR_VERSION_V1.4_06/15/1993 FOR 386/486");

    // A version line that is not in the known format asks whether to go on, and No ends the
    // reading without a message.
    std::string foreign = " GENERAL\nT\n\"KORVANIS FILE\"\n\"A\" \"B\" \"C\" 1 1 1 1\n95 30 30 30\n"
                          "\"\" \"\" \"\"\nDONE\n";
    answers["ask_yes_no"] = {0};
    EXPECT_EQ(read(foreign), 0);
    EXPECT_EQ(count_asked("ask_yes_no"), 1);
    EXPECT_TRUE(messages.empty());
}

// Calls version_check on the text in Files directly, without a file. V1.2 gives generation 11,
// V3.1 gives 31 and the unknown V9.9 falls back to 14. A text that does not end in "for 386/486"
// fails the check, yet still leaves the generation at 14.
TEST_F(ReaderTest, BinaryVersionCheckReadsTheGeneration) {
    struct Case {
        const char* version;
        int result;
        int generation;
    } cases[] = {
        {"ZOR_VERSION_V1.4_06/15/1993 for 386/486", 1, 14},
        {"ZOR_VERSION_V1.2_01/01/1992 for 386/486", 1, 11},
        {"ZOR_VERSION_V3.1_01/01/1995 for 386/486", 1, 31},
        {"ZOR_VERSION_V9.9 for 386/486", 1, 14},
        {"ZOR_VERSION_V1.4_06/15/1993 for 286", 0, 14},
        {"ZOR_VERSION_V1.4_06/15/1993", 0, 14},
    };
    for (const Case& c : cases) {
        // Resetting for each case keeps the generation found for one text from being taken as the
        // result of the next.
        reset_file_state();
        std::snprintf(Files.file_version, kVersionSize, "%s", c.version);
        EXPECT_EQ(version_check(1), c.result) << c.version;
        EXPECT_EQ(Files.record_generation, c.generation) << c.version;
    }
}

TEST_F(ReaderTest, GeneralSectionSearchesForDone) {
    std::string text =
        " GENERAL\nT\n\"ZOR_VERSION_V1.4_06/15/1993 for 386/486\"\n\"A\" \"B\" \"C\" 1 1 1 1\n"
        "95 30 30 30\n\"\" \"\" \"\"\nEXTRA\nMORE\nDONE\n LABOR \n \"L\" 1 0 0 1 1 1\n"
        " DONE \n";
    // EXTRA and MORE stand where DONE is expected. One question covers both, and yes searches on
    // to DONE, so LABOR is read.
    ASSERT_EQ(read(text), 1);
    EXPECT_EQ(count_asked("ask_yes_no"), 1);
    EXPECT_NE(find_labor_group("L"), nullptr);
    answers["ask_yes_no"] = {0};
    // The model is not cleared before this reading, but "L" cannot come up as a duplicate because
    // No stops the reading while still in GENERAL.
    EXPECT_EQ(read(text), 0);
}

// A title on the last line, without a line end, is read; the end shows at the version line.
TEST_F(ReaderTest, FileEndingAfterTheTitleText) {
    EXPECT_EQ(read(" GENERAL \n LAST TITLE"), 0);
    ASSERT_EQ(messages.size(), 1u);
    // Searching backwards from position 0 can match just at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(messages[0].rfind("READING ERROR: #(122) \n END OF FILE \n TIME DATA SECTION", 0),
              0u);
    EXPECT_STREQ(Model.general.model_title, "LAST TITLE");
}

// A file that ends anywhere ends the reading: the result is 0 exactly when an end-of-file
// message was shown, or, before the first section, the message that the file is no model.
TEST_F(ReaderTest, FileEndingAnywhere) {
    // Holds every section with complete lines and known names, so the full text reads without a
    // question and any trouble comes from the cut.
    std::string text = std::string(kGeneral) +
                       " LABOR \n \"L\" 1 0 0 1 1 1\n DONE \n"
                       " EQUIP \n \"E\" 1 \"L\" 1 0 0 1 1 1\n DONE \n" +
                       kParts +
                       " OPERATION \n \"A\" \n \"OP1\" \"E\" 100 0 1 0 1\n DONE \n"
                       " ROUTING \n \"A\" \n \"DOCK\" \"OP1\" 100\n \"OP1\" \"STOCK\" 100\n DONE \n"
                       " IBOM \n \"ASSEMBLY\" \"A\"\n \"COMPONENT\" \"B\" 1\n DONE \n"
                       " DONE \n";
    // Both ends are included, from the empty file to the whole text. The model is cleared for each
    // cut, since records of an earlier one would otherwise be duplicates. A cut inside a line can
    // leave it short or a number out of range; the scripted defaults answer those, so they do not
    // turn the result to 0.
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        clear_model();
        int result = read(text.substr(0, cut));
        // Compares in both directions: a 0 without one of the two messages fails, and so does a
        // message with a result of 1. A file that ends between two sections is therefore a normal
        // end.
        EXPECT_EQ(result == 0, shown("END OF FILE") || shown("It is not a model file"))
            << "cut at " << cut;
        EXPECT_EQ(Files.input_file, nullptr);
    }
}

// A model written in the ASCII layout with its inputs and read back has the same inputs.
class RoundTrip : public ReaderTest, public ::testing::WithParamInterface<int> {};

// Builds a model through the add functions, saves it, clears it and reads the file again. Messages
// and questions must both stay empty, so whatever the writer puts out has to be acceptable to the
// reader without help. Three inputs are expected to come back changed: unit names longer than
// eight characters, LTOT1 and LTOT2, and the salvage share.
TEST_P(RoundTrip, WrittenModelReadsBackTheSameInputs) {
    // A reference to a member of the global Model, so after clear_model and the reading it shows
    // the new values. The record pointers below have no such guarantee and are looked up again.
    GeneralData& g = Model.general;
    std::snprintf(g.model_title, sizeof g.model_title, "%s", "ROUND TRIP");
    std::snprintf(g.operation_time_unit, kNameSize, "%s", "MINUTES_LONG");
    std::snprintf(g.flow_time_unit, kNameSize, "%s", "HOURS");
    std::snprintf(g.demand_period_unit, kNameSize, "%s", "YEARLY_TOTAL");
    g.MTOT1 = 60;
    g.MTOT2 = 2000;
    // Deliberately different from MTOT1 and MTOT2: the file brings back 60 and 2000 instead of 3
    // and 4.
    g.LTOT1 = 3;
    g.LTOT2 = 4;
    g.utilization_limit = 85;
    g.arrival_variability = 40;
    LaborGroup* l = add_labor_group("CREW", 0, "");
    l->number_in_group = 3;
    // The fractions used here, such as 5.5, 12.5 and 0.5, have exact binary values, so the checks
    // after reading can compare for equality.
    l->pct_unavailable = 5.5;
    l->pct_overtime = -10;
    l->setup_factor = 1.5;
    EquipmentGroup* e = add_equipment_group("MILL", "CREW", 0, "");
    e->number_in_group = 2;
    e->mttf = 400;
    e->mttr = 4.5;
    e->variability_factor = 2;
    add_equipment_group("SAW", " ", 0, "");
    Part* a = add_part(std::string("ASM").data(), 0, "");
    a->demand = 1200;
    a->lot_size = 50;
    a->transfer_lot_size = 10;
    Part* b = add_part(std::string("BOLT").data(), 0, "");
    b->demand = 7;
    OpAssignment* r1 = add_operation_row("CUT", "MILL", a, 0, "");
    r1->pct_assigned = 70;
    r1->equip_setup_time = 12.5;
    r1->equip_run_time = 0.5;
    OpAssignment* r2 = add_operation_row("CUT", "SAW", a, 0, "");
    r2->pct_assigned = 30;
    r2->labor_run_time = 0.5;
    add_routing_step("DOCK", "CUT", a, 0, "");
    RoutingStep* s = add_routing_step("CUT", "STOCK", a, 0, "");
    s->pct_following = 98;
    add_routing_step("CUT", "SCRAP", a, 0, "")->pct_following = 2;
    Component* c = add_component("BOLT", a, 0, "");
    c->units_per_assembly = 4;
    c->salvage_pct = 12;

    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    ASSERT_EQ(save_model_file(kFamilyOwn, kEncodingAscii, GetParam()), 1);
    clear_model();
    messages.clear();
    // Called directly because read() would write its own text over the file just saved.
    ASSERT_EQ(read_prn(), 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(asked.empty());

    EXPECT_STREQ(g.model_title, "ROUND TRIP");
    // Twelve characters went in and eight come back; "HOURS" is short enough to stay whole.
    EXPECT_STREQ(g.operation_time_unit, "MINUTES_");
    EXPECT_STREQ(g.flow_time_unit, "HOURS");
    EXPECT_STREQ(g.demand_period_unit, "YEARLY_T");
    EXPECT_EQ(g.MTOT1, 60);
    EXPECT_EQ(g.MTOT2, 2000);
    EXPECT_EQ(g.LTOT1, 60);
    EXPECT_EQ(g.LTOT2, 2000);
    EXPECT_EQ(g.utilization_limit, 85);
    EXPECT_EQ(g.arrival_variability, 40);
    l = find_labor_group("CREW");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->number_in_group, 3);
    EXPECT_EQ(l->pct_unavailable, 5.5f);
    EXPECT_EQ(l->pct_overtime, -10);
    EXPECT_EQ(l->setup_factor, 1.5f);
    e = find_equipment_group("MILL");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->labor, l);
    EXPECT_EQ(e->number_in_group, 2);
    EXPECT_EQ(e->mttf, 400);
    EXPECT_EQ(e->mttr, 4.5f);
    EXPECT_EQ(e->variability_factor, 2);
    EXPECT_EQ(find_equipment_group("SAW")->labor, Model.labor_groups);
    a = find_part(std::string("ASM").data());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->demand, 1200);
    EXPECT_EQ(a->lot_size, 50);
    EXPECT_EQ(a->transfer_lot_size, 10);
    EXPECT_EQ(count_operation_rows(a), 5);
    r1 = find_operation_row_with_equipment("CUT", "MILL", a);
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->pct_assigned, 70);
    EXPECT_EQ(r1->equip_setup_time, 12.5f);
    EXPECT_EQ(r1->equip_run_time, 0.5f);
    EXPECT_EQ(find_operation_row_with_equipment("CUT", "SAW", a)->labor_run_time, 0.5f);
    EXPECT_EQ(count_routing_steps(a), 3);
    EXPECT_EQ(find_routing_step("CUT", "STOCK", a)->pct_following, 98);
    EXPECT_EQ(find_routing_step("CUT", "SCRAP", a)->pct_following, 2);
    c = find_component("BOLT", a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->units_per_assembly, 4);
    EXPECT_EQ(c->salvage_pct, 0);
    EXPECT_EQ(find_part(std::string("BOLT").data())->demand, 7);
}

INSTANTIATE_TEST_SUITE_P(Contents, RoundTrip, ::testing::Values(31, 33));

// The reader's dialogs on a headless display, answered with keys.
class ReaderDialogTest : public ReaderTest {
  protected:
    // The base fixture installs the scripted dialogs first, so the answer hook can be removed only
    // afterwards. Messages are still collected, which lets the tests here use messages and shown.
    void SetUp() override {
        ReaderTest::SetUp();
        message_hooks.answer = nullptr;
        ASSERT_TRUE(kit::open_display(display));
    }
    // Undoes SetUp in reverse: the display is checked and closed while the model and hooks are
    // still in place.
    void TearDown() override {
        EXPECT_EQ(display.starved_reads, 0);
        kit::close_display();
        ReaderTest::TearDown();
    }
    // The screen text shown at the first capture.
    std::string captured() const {
        // Without a capture the text is empty, so a check that something is not on the screen
        // would pass. Such checks need one beside them that expects a text to be there.
        return display.captures.empty() ? std::string() : display.captures[0].text();
    }
    bool captured_has(const std::string& text) const {
        return captured().find(text) != std::string::npos;
    }
    // Holds the input queued by a test before it calls read(). The captures, typed text and keys
    // are used up in order as dialogs open, so they must be queued in the order of the dialogs.
    kit::HeadlessDisplay display;
};

namespace key = kit::key;

struct DialogTextCase {
    const char* name;
    const char* section;
    // The blanks around each text are part of the match. " Minimum Allowed Value is 0 " with its
    // closing blank does not match a line that goes on as 0.33333334.
    std::vector<std::string> shown;
    std::vector<std::string> not_shown;
    const char* answer; // an accepted value typed in
};

// The part lot size has no upper limit, so its dialog must leave the maximum line out altogether.
// The texts are read without a GENERAL section, so the labor variability case uses the variability
// a fresh model starts with.
const DialogTextCase kCorrectionTexts[] = {
    {"labor_absentee",
     " LABOR \n \"L\" 1 99 0 1 1 1\n DONE \n",
     {"INCORRECT DATA VALUE FOUND", " When Reading INPUT Section LABOR ",
      " Data Value was not understood ", " Specific Record: L ",
      " Specific Field:  Labor Absentee Rate (in %) ", " Minimum Allowed Value is 0 ",
      " Maximum Allowed Value is 95 ", " Value read from MODEL FILE is 99.000000 ",
      "───── Enter new value for field ─────", "< Continue >", "< Stop Reading >"},
     {},
     "50"},
    {"equipment_overtime",
     " EQUIP \n \"E\" 1 \" \" 1 0 -100 1 1 1\n DONE \n",
     {" When Reading INPUT Section EQUIP DATA ", " Specific Record: E ",
      " Specific Field:  Equipment Overtime Rate (in %) ", " Minimum Allowed Value is -100 ",
      " Maximum Allowed Value is 10000 ", " Value read from MODEL FILE is -100.000000 "},
     {},
     "0"},
    {"part_lot_size",
     " PART \n \"P\" 1 0 -1 1 1\n DONE \n",
     {" When Reading INPUT Section PART ", " Specific Field:  Part Lot size ",
      " Minimum Allowed Value is 1 "},
     {"Maximum Allowed Value"},
     "1"},
    {"operation_time",
     " PART \n \"P\" 1 1 -1 1 1\n DONE \n OPERATION \n \"P\" \n \"OP\" \" \" 100 -2 0 0 0\n DONE "
     "\n",
     {" When Reading INPUT Section OPERATION ASSIGNMENT ", " Specific Record: OP ",
      " Specific Field:  Equipment Setup Time  ", " Value read from MODEL FILE is -2.000000 "},
     {},
     "0"},
    {"labor_variability",
     " LABOR \n \"L\" 1 0 0 1 1 0.1\n DONE \n",
     // the limits in full, as the factor x variability of 30 from 10 to 1000 gives them
     {" Minimum Allowed Value is 0.33333334 ", " Maximum Allowed Value is 33.3333 "},
     {" Minimum Allowed Value is 0 "},
     "1"},
};

class CorrectionTexts : public ReaderDialogTest,
                        public ::testing::WithParamInterface<DialogTextCase> {};

TEST_P(CorrectionTexts, ShowTheSectionRecordFieldAndLimits) {
    const DialogTextCase& c = GetParam();
    // The capture comes before the typing, so it shows the value from the file. One Enter finishes
    // the field and the next one takes Continue.
    display.capture().type(c.answer).key(key::enter).key(key::enter);
    ASSERT_EQ(read(c.section), 1);
    for (const std::string& text : c.shown)
        EXPECT_TRUE(captured_has(text)) << text;
    for (const std::string& text : c.not_shown)
        EXPECT_FALSE(captured_has(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(Fields, CorrectionTexts, ::testing::ValuesIn(kCorrectionTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// For the time values the record line already names the value, so the dialog has no separate field
// line.
TEST_F(ReaderDialogTest, TimeCorrectionHasNoFieldLine) {
    // MTOT1 and LTOT1, which follows it
    display.capture().type("2").key(key::enter).key(key::enter);
    // Answers the second dialog. The captured text below is that of the first.
    display.type("2").key(key::enter).key(key::enter);
    ASSERT_EQ(
        read(" GENERAL\nT\n\"ZOR_VERSION_V1.4_06/15/1993 for 386/486\"\n\"A\" \"B\" \"C\" 0 1 "
             "1 1\n95 30 30 30\n\"\" \"\" \"\"\nDONE\n"),
        1);
    EXPECT_TRUE(captured_has(" When Reading INPUT Section TIME "));
    EXPECT_TRUE(
        captured_has(" Specific Record: Operation Time Units per Flow Time Unit in TOTAL TIME "));
    EXPECT_FALSE(captured_has("Specific Field"));
    EXPECT_TRUE(captured_has(" Minimum Allowed Value is 1 "));
    EXPECT_FALSE(captured_has("Maximum Allowed Value"));
}

TEST_F(ReaderDialogTest, CorrectionDialogLooks) {
    display.capture().type("50").key(key::enter).key(key::enter);
    ASSERT_EQ(read(" LABOR \n \"L\" 1 99 0 1 1 1\n DONE \n"), 1);
    const kit::Screen& s = display.captures.at(0);
    // Looks at the live screen after the reading, while s is the copy taken when the dialog was
    // open.
    kit::Place title = kit::find_text("INCORRECT DATA VALUE FOUND");
    EXPECT_EQ(title.row, -1); // closed again
    int row = -1, col = -1;
    // Builds each row from one byte per cell, so the position found is also the column. In
    // row_text a frame character may take several bytes, and a position there would not serve as a
    // column for at().
    for (int r = 0; r < kit::kScreenRows && row < 0; ++r) {
        std::string bytes;
        for (int c = 0; c < kit::kScreenColumns; ++c)
            bytes += static_cast<char>(s.at(r, c).ch);
        size_t at = bytes.find("INCORRECT DATA VALUE FOUND");
        if (at != std::string::npos) row = r, col = static_cast<int>(at);
    }
    ASSERT_GE(row, 0);
    EXPECT_EQ(s.at(row, col).attr, 116);
    EXPECT_EQ(s.at(row, col - 2).attr, 116); // the frame
    EXPECT_EQ(s.at(row + 1, col).attr, 112); // the window
    // the value field starts selected and holds the value read
    int value_row = -1;
    // The value field lies on the row below its heading.
    for (int r = 0; r < kit::kScreenRows; ++r)
        if (s.row_text(r).find("Enter new value") != std::string::npos) value_row = r + 1;
    ASSERT_GT(value_row, 0);
    EXPECT_NE(s.row_text(value_row).find("99"), std::string::npos);
    bool selected = false;
    for (int c = 0; c < kit::kScreenColumns; ++c)
        selected = selected || s.at(value_row, c).attr == 71;
    EXPECT_TRUE(selected);
}

// The answer meets the reader's own rule: a refused one (120, then the 99 read, kept) brings the
// dialog back with the accepted range in full, until one is accepted.
TEST_F(ReaderDialogTest, TypedValueIsCheckedByTheReadersRule) {
    display.type("120").key(key::enter).key(key::enter);
    // Captures start with the second dialog because the line about a refused value appears only
    // after a refusal. Tab leaves the field untouched, so the 99 from the file is refused again.
    // In contrast to the scripted answers, a kept value here leads to another dialog and not to a
    // stop.
    display.capture().key(key::tab).key(key::enter);
    display.capture().type("95").key(key::enter).key(key::enter);
    ASSERT_EQ(read(" LABOR \n \"L\" 1 99 0 1 1 1\n DONE \n"), 1);
    EXPECT_EQ(find_labor_group("L")->pct_unavailable, 95);
    ASSERT_EQ(display.captures.size(), 2u);
    for (const kit::Screen& s : display.captures)
        EXPECT_NE(s.text().find(" That value is not accepted: enter from 0 to 95 "),
                  std::string::npos)
            << s.text();
}

// Each rule of the readers, as the dialog says it and checks it.
TEST(AcceptedRanges, SayAndCheckTheReadersRules) {
    using reading::Accept;
    using reading::ValueRule;
    struct Case {
        ValueRule rule;
        // Used by the two scaled rules, whose limits are 10 and 1000 divided by it. The other
        // cases pass 0.
        float variability;
        // The value is judged after its fraction is cut off: 7.9 counts as 7 and passes, while 0.5
        // and -0.5 count as 0 and are refused.
        bool whole;
        const char* text;
        std::vector<float> accepted, refused;
    };
    // The limits shown must themselves be accepted when typed in, so both ends of the scaled
    // ranges appear among the accepted values. With the margin, a variability of 40 widens 0.25 by
    // 1 percent to 0.2475 and 25 by 0.1 percent to 25.025.
    const Case cases[] = {
        {{"", Accept::AtLeastMinimum, 1, -1}, 0, false, "1 or more", {1, 1e30f}, {0.999f, -1}},
        {{"", Accept::AboveZero, 1, -1}, 0, false, "above 0", {1e-30f, 5}, {0, -1}},
        {{"", Accept::AboveZeroOrMinusOne, 1, -1},
         0,
         true,
         "a whole number above 0, or -1",
         {1, -1, 7.9f},
         {0.5f, 0, -2, -0.5f}},
        {{"", Accept::MinimumToMaximum, 10, 95}, 0, false, "from 10 to 95", {10, 95}, {9.99f, 500}},
        {{"", Accept::AboveMinimumToMaximum, -100, 10000},
         0,
         false,
         "above -100 and at most 10000",
         {-99.9f, 10000},
         {-100, 10000.1f}},
        {{"", Accept::ScaledVariability, 0, 0},
         30,
         false,
         "from 0.33333334 to 33.3333",
         {0.33333334f, 1, 33.3333f},
         {0.333f, 33.34f}},
        {{"", Accept::ScaledVariabilityWithMargin, 0, 0},
         40,
         false,
         "from 0.2475 to 25.025",
         {0.2475f, 25.025f},
         {0.24f, 25.03f}},
    };
    for (const Case& c : cases) {
        const AcceptedRange r = reading::accepted_range(c.rule, c.variability, c.whole);
        EXPECT_EQ(r.text(), c.text);
        for (float v : c.accepted)
            EXPECT_TRUE(r.accepts(v)) << c.text << ": " << v;
        for (float v : c.refused)
            EXPECT_FALSE(r.accepts(v)) << c.text << ": " << v;
        // Comparisons with NaN are false, so a check that merely looks for values below or above
        // the limits would let it through.
        EXPECT_FALSE(r.accepts(std::nanf(""))) << c.text;
    }
}

TEST_F(ReaderDialogTest, EscShowsTheDialogAgainAndStopReadingStops) {
    // Esc closes nothing for good: the dialog returns with the value field active. Two tabs then
    // lead past Continue to Stop Reading.
    display.key(key::esc).key(key::tab).key(key::tab).key(key::enter);
    EXPECT_EQ(read(" LABOR \n \"L\" 1 99 0 1 1 1\n \"M\" 1 0 0 1 1 1\n DONE \n"), 0);
    EXPECT_EQ(Program.model_state, 999);
    EXPECT_EQ(find_labor_group("M"), nullptr);
}

TEST_F(ReaderDialogTest, DuplicateUseNewName) {
    // Skip Data, Use New Name, Overwrite, Stop Reading, OLD NAME, NEW NAME
    display.capture().keys({key::tab, key::tab, key::tab, key::tab, key::tab});
    // Five tabs have moved from Skip Data to NEW NAME. The four steps back that follow pass OLD
    // NAME, Stop Reading and Overwrite and end on Use New Name, where Enter takes the typed name.
    display.type("night@shift");
    display.keys({key::shift_tab, key::shift_tab, key::shift_tab, key::shift_tab, key::enter});
    ASSERT_EQ(read(" LABOR \n \"DAY\" 1 0 0 1 1 1\n \"DAY\" 4 0 0 1 1 1\n DONE \n"), 1);
    EXPECT_TRUE(captured_has("A DUPLICATE ITEM HAS BEEN FOUND"));
    EXPECT_TRUE(captured_has(" When Reading INPUT Section LABOR  "));
    EXPECT_TRUE(captured_has(" DAY Found a Duplicated Name."));
    EXPECT_TRUE(captured_has(" CHOOSE 1 ACTION:  "));
    EXPECT_TRUE(captured_has("<Skip Data> <Use New Name> <Overwrite> <Stop Reading> "));
    EXPECT_TRUE(captured_has(" OLD NAME: DAY"));
    EXPECT_TRUE(captured_has(" NEW NAME: "));
    EXPECT_TRUE(captured_has("───────────────────────"));
    // The name field refuses the at sign as it is typed.
    LaborGroup* night = find_labor_group("NIGHTSHIFT");
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->number_in_group, 4);
    EXPECT_EQ(find_labor_group("DAY")->number_in_group, 1);
    EXPECT_FALSE(shown("#(3)"));
}

TEST_F(ReaderDialogTest, UseNewNameComesBackWhileTheNameIsTaken) {
    // first Use New Name with the name unchanged, then Skip Data
    display.keys({key::tab, key::enter}).capture().key(key::enter);
    ASSERT_EQ(read(" LABOR \n \"DAY\" 1 0 0 1 1 1\n \"DAY\" 4 0 0 1 1 1\n DONE \n"), 1);
    // The capture was queued after the keys for the first dialog, so finding the title in it
    // proves that the dialog opened a second time. Skip Data then leaves the first DAY alone.
    EXPECT_TRUE(captured_has("A DUPLICATE ITEM HAS BEEN FOUND"));
    EXPECT_EQ(count_labor_groups(), 1);
}

TEST_F(ReaderDialogTest, MissingLaborReadNewName) {
    // Skip Data, Add New, Read New Name, Stop Reading, NEW NAME
    display.capture().keys({key::tab, key::tab, key::tab, key::tab});
    // Four tabs have led to NEW NAME, and two steps back go over Stop Reading to Read New Name.
    // The typed name matches BOSS regardless of case, so the equipment is tied to the existing
    // group and CREW is not created.
    display.type("boss");
    display.keys({key::shift_tab, key::shift_tab, key::enter});
    ASSERT_EQ(read(" LABOR \n \"BOSS\" 1 0 0 1 1 1\n DONE \n"
                   " EQUIP \n \"E\" 1 \"CREW\" 1 0 0 1 1 1\n DONE \n"),
              1);
    EXPECT_TRUE(captured_has("ASSOCIATED DATA ITEM NOT FOUND"));
    EXPECT_TRUE(captured_has(" When Reading INPUT Section EQUIPMENT "));
    EXPECT_TRUE(captured_has(" Associated LABOR Name not Found in Data List"));
    EXPECT_TRUE(captured_has(" ITEM : EQUIPMENT NAME"));
    EXPECT_TRUE(captured_has(" ITEM : LABOR NAME"));
    EXPECT_TRUE(captured_has(" ASSOC. EQUIPMENT NAME :   E"));
    EXPECT_TRUE(captured_has(" LABOR NAME READ FROM MODEL FILE:   CREW"));
    EXPECT_TRUE(captured_has(" CHOOSE 1 ACTION FROM BELOW"));
    EXPECT_TRUE(captured_has("<Skip Data> <Add New> <Read New Name> <Stop Reading> "));
    EXPECT_TRUE(captured_has("───ENTER NEW LABOR NAME BELOW───"));
    EXPECT_FALSE(captured_has("for PART"));
    EXPECT_EQ(find_equipment_group("E")->labor, find_labor_group("BOSS"));
    EXPECT_EQ(find_labor_group("CREW"), nullptr);
}

TEST_F(ReaderDialogTest, MissingEquipmentOfAnOperationAddNew) {
    // One tab moves from Skip Data to Add New. Since operations belong to a part, this dialog
    // names the part too, which the one for equipment and labor does not.
    display.capture().keys({key::tab, key::enter});
    ASSERT_EQ(read(" PART \n \"P\" 1 1 -1 1 1\n DONE \n OPERATION \n \"P\" \n"
                   " \"CUT\" \"SAW\" 100 0 1 0 1\n DONE \n"),
              1);
    EXPECT_TRUE(captured_has(" When Reading INPUT Section PART OPERATION "));
    EXPECT_TRUE(captured_has("for PART P"));
    EXPECT_TRUE(captured_has(" Associated EQUIPMENT Name not Found in Data List"));
    EXPECT_TRUE(captured_has(" ASSOC. OPERATION NAME :   CUT"));
    EXPECT_TRUE(captured_has(" EQUIPMENT NAME READ FROM MODEL FILE:   SAW"));
    Part* p = find_part(std::string("P").data());
    ASSERT_NE(find_equipment_group("SAW"), nullptr);
    EXPECT_EQ(find_operation_row("CUT", p)->equipment, find_equipment_group("SAW"));
}

} // namespace
} // namespace zor
