// Every name a record may have survives a write, a read and a second write byte for byte, in
// each layout that is read back; the names that no file could carry are refused where they are
// entered and where they are read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/binary_file.h"
#include "core/files/korvanis_reader.h"
#include "core/files/model_file.h"
#include "core/files/record_names.h"
#include "core/files/text_reader.h"
#include "core/model/callbacks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model/run_state.h"
#include "core/scripted_dialogs.h"
#include "core/test_files.h"
#include "shell/base/memory.h"
#include "shell/base/program_state.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    int family;
    int encoding;
    int (*read)();
};

const Layout kLayouts[] = {
    {"binary", kFamilyOwn, kEncodingBinary, binary_read_model},
    {"own_ascii", kFamilyOwn, kEncodingAscii, read_prn},
    {"own_without_quotes", kFamilyOwn, kEncodingAsciiNoQuotes, read_prn},
    {"korvanis_ascii", kFamilyKorvanis, kEncodingAscii, korvanis_read_file},
};

const char* const kNames[] = {
    "NINETEEN_CHARACTERS",
    "GEAR BOX",
    "A,B",
    "12\"GEAR",
    "50%",
    "'TICK'",
    "*STAR",
    "{BRACE",
    "(A) [B] <C>",
    "TAB\tNAME",
    "\"Q\" 'S' {B}",
};

class RoundTripTest : public ::testing::Test, public test::ScriptedDialogs {
  protected:
    void SetUp() override {
        reset_program_state();
        reset_file_state();
        reset_run_state();
        reset_callbacks();
        reset_memory_guard();
        memory_guard.probe = [] { return 1LL << 40; };
        install_scripted_dialogs();
        if (!Model.labor_groups) {
            ASSERT_EQ(create_empty_model_lists(), 1);
        }
        clear_model();
        char pattern[] = "/tmp/zor_round_trip_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        reset_file_state();
        clear_model();
        reset_callbacks();
        message_hooks = {};
        reset_memory_guard();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A model whose every record carries the name, with values of every size a field takes.
    void build(const char* name) {
        std::string n = name;
        LaborGroup* l = add_labor_group(n.c_str(), kMarkBase, "");
        l->setup_factor = 0.25f;
        EquipmentGroup* e = add_equipment_group(n.c_str(), n.c_str(), kMarkBase, "");
        e->mttf = 123456.0f;
        e->mttr = 0.0001f;
        e->setup_factor = 0.5f;
        add_equipment_group("PLAIN", " ", kMarkBase, "");
        Part* p = add_part(n.data(), kMarkBase, "");
        p->demand = 400;
        p->demand_factor = 2;
        p->lot_size = 12.5f;
        Part* other = add_part(std::string("OTHER").data(), kMarkBase, "");
        OpAssignment* row = add_operation_row(n.c_str(), n.c_str(), p, kMarkBase, "");
        row->pct_assigned = 60;
        row->equip_run_time = 2.5e-3f;
        add_operation_row(n.c_str(), " ", p, kMarkBase, "")->pct_assigned = 40;
        add_routing_step("DOCK", n.c_str(), p, kMarkBase, "");
        add_routing_step(n.c_str(), "STOCK", p, kMarkBase, "");
        add_component(p->name, other, kMarkBase, "")->units_per_assembly = 3;
    }

    std::string save(const Layout& layout, const char* file) {
        const fs::path path = dir / file;
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
        EXPECT_EQ(save_model_file(layout.family, layout.encoding, kContentInputs), 1);
        return test::read_file(path);
    }

    // Write, read, write: the two files are the same bytes, and reading showed nothing but the
    // version notes of the text layouts. A first read and write go before: reading puts the
    // program's version line in upper case in the binary header.
    void expect_round_trip(const Layout& layout) {
        save(layout, "first");
        read_back(layout);
        const std::string second = save(layout, "second");
        read_back(layout);
        const std::string third = save(layout, "third");
        EXPECT_TRUE(second == third) << second << "\n----\n" << third;
    }

    void read_back(const Layout& layout) {
        clear_model();
        messages.clear();
        ASSERT_EQ(layout.read(), 1);
        for (const std::string& m : messages)
            EXPECT_NE(m.find("#(220)"), std::string::npos) << m;
    }

    fs::path dir;
};

TEST_F(RoundTripTest, EveryNameSurvivesEveryLayout) {
    for (const Layout& layout : kLayouts)
        for (const char* name : kNames) {
            SCOPED_TRACE(std::string(layout.name) + " [" + name + "]");
            ASSERT_EQ(record_name_problem(name), NameProblem::None);
            clear_model();
            build(name);
            expect_round_trip(layout);
            EXPECT_NE(find_equipment_group(name), nullptr);
            std::string part = name;
            EXPECT_NE(find_part(part.data()), nullptr);
        }
}

// Korvanis II: the demand factor is folded into the demand once, not again on each round trip.
TEST_F(RoundTripTest, KorvanisDemandDoesNotGrow) {
    build("GEAR");
    const Layout& korvanis = kLayouts[3];
    save(korvanis, "first");
    read_back(korvanis);
    std::string gear = "GEAR";
    EXPECT_EQ(find_part(gear.data())->demand, 800);
    EXPECT_EQ(find_part(gear.data())->demand_factor, 1);
    for (int round = 0; round < 3; ++round)
        expect_round_trip(korvanis);
    EXPECT_EQ(find_part(gear.data())->demand, 800);
}

// What the Korvanis II layout cannot carry is named after the save.
TEST_F(RoundTripTest, KorvanisNamesWhatItCannotCarry) {
    build("GEAR");
    find_equipment_group("GEAR")->run_factor = 0;
    std::string gear = "GEAR";
    find_part(gear.data())->lot_size = 1e20f;
    messages.clear();
    save(kLayouts[3], "first");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("WRITING WARNING: #(181)"), std::string::npos);
    EXPECT_NE(messages[0].find("EQUIPMENT GEAR: RUN FACTOR 0"), std::string::npos);
    EXPECT_NE(messages[0].find("PART GEAR: LOT SIZE 1e+20"), std::string::npos);
    EXPECT_STREQ(Files.unsaved_values, "");
    // The spreadsheet encoding is never read back and names nothing.
    messages.clear();
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                  (dir / "sheet").c_str());
    EXPECT_EQ(save_model_file(kFamilyKorvanis, kEncodingSpreadsheet, kContentInputs), 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RoundTripTest, NamesNoFileCanCarryAreRefused) {
    const struct {
        const char* kind;
        const char* name;
        NameProblem problem;
        const char* message;
    } cases[] = {
        {"OPERATION", "DONE", NameProblem::Reserved,
         "OPERATION DONE is a RESERVED NAME \n and cannot be added as an operation"},
        {"LABOR", "DONE", NameProblem::Reserved,
         "LABOR DONE is a RESERVED NAME \n and cannot be added as a labor group"},
        {"PART", "A\"}])>'", NameProblem::Unquotable, "PART A\"}])>' cannot be added as a part"},
        {"PART", "DONE2", NameProblem::None, nullptr},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(record_name_problem(c.name), c.problem) << c.name;
        EXPECT_EQ(check_record_name(c.kind, c.name), c.problem == NameProblem::None) << c.name;
        if (c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        } else {
            EXPECT_TRUE(messages.empty());
        }
    }
}

// On reading, a DONE alone on its line ends the section, quoted or not; followed by fields it is
// a record named DONE, refused, and the section goes on.
TEST_F(RoundTripTest, RecordNamedDoneIsRefusedOnReading) {
    const std::string text =
        " LABOR \n \"DONE\" 1 0 0 1 1 1\n \"CREW\" 2 0 0 1 1 1\n \"DONE\"\n"
        " EQUIP \n DONE 1 \" \" 1 0 0 1 1 1\n MILL 1 \" \" 1 0 0 1 1 1\n DONE\n"
        " DONE \n";
    const fs::path path = dir / "in.txt";
    test::write_file(path, text);
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    ASSERT_EQ(read_prn(), 1);
    EXPECT_EQ(count_labor_groups(), 1);
    EXPECT_NE(find_labor_group("CREW"), nullptr);
    EXPECT_EQ(count_equipment_groups(), 1);
    EXPECT_NE(find_equipment_group("MILL"), nullptr);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("READING ERROR: #(132)"), std::string::npos);
    EXPECT_NE(messages[0].find("LABOR Input Line contents : DONE"), std::string::npos);
    EXPECT_NE(messages[1].find("EQUIP Input Line contents : DONE 1"), std::string::npos);
}

// Add New with a name no record may have is refused, and the dialog comes back.
TEST_F(RoundTripTest, AddNewOfADoneIsRefused) {
    const std::string text = " EQUIP \n MILL 1 DONE 1 0 0 1 1 1\n DONE\n DONE \n";
    const fs::path path = dir / "in.txt";
    test::write_file(path, text);
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    answers["ask_missing_name_action"] = {kReaderAddNew, kReaderSkipData};
    ASSERT_EQ(read_prn(), 1);
    EXPECT_EQ(count_asked("ask_missing_name_action"), 2);
    EXPECT_EQ(count_labor_groups(), 0);
    EXPECT_TRUE(shown("LABOR DONE is a RESERVED NAME"));
    EXPECT_EQ(find_equipment_group("MILL")->labor, Model.labor_groups);
}

// Numbers beyond the float range are refused as out of range.
TEST_F(RoundTripTest, InfiniteNumbersAreRefused) {
    const std::string text = " PART \n GEAR 1E39 1 -1 1 1\n DONE\n DONE \n";
    const fs::path path = dir / "in.txt";
    test::write_file(path, text);
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    answers["ask_corrected_value"] = {};
    ASSERT_EQ(read_prn(), 1);
    EXPECT_EQ(count_asked("ask_corrected_value"), 1);
}

} // namespace
} // namespace zor
