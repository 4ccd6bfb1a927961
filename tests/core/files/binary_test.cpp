// The binary model file: its byte layout, the round trip of every record, older record
// generations, and the refusal of damaged files, which must leave a cleared model behind.
#include "core/files/binary_file.h"
#include "core/model/core_hooks.h"
#include "core/model/file_state.h"
#include "core/model/model.h"
#include "core/model_fixture.h"
#include "core/test_files.h"
#include "core/whatif/whatif_case.h"
#include "shell/base/memory.h"
#include "shell/base/messages.h"
#include "shell/base/program_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace zor::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The version line follows the 80 bytes of the model title at the start of the file.
constexpr std::size_t kVersionAt = 80;

// Puts the bytes together from the highest down, so the lowest byte comes first in the file: 3C 00
// 00 00 gives 60. The unsigned cast keeps bytes from 0x80 up from spreading their sign, and at()
// throws when the offset runs past the end of the file.
int int_at(const Bytes& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b.at(at + i));
    return static_cast<int>(v);
}

// Takes the bits as an integer first and copies them over, so the value does not depend on the
// byte order of the machine.
float float_at(const Bytes& b, std::size_t at) {
    std::uint32_t bits = static_cast<std::uint32_t>(int_at(b, at));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Overwrites four bytes in place, lowest first, and never grows the file: the offsets of a Layout
// stay valid, and an offset beyond the end throws.
void put_int(Bytes& b, std::size_t at, int v) {
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
}

void put_float(Bytes& b, std::size_t at, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    put_int(b, at, static_cast<int>(bits));
}

// A text in a zero-filled field of n bytes.
Bytes field(const char* text, std::size_t n) {
    Bytes f(text);
    // A text longer than the field is cut, and one that fills it has no terminating zero. Shorter
    // ones are padded, so comparing with a field also checks the bytes behind the name.
    f.resize(n, '\0');
    return f;
}

// The replacement is exactly as long as what it replaces, so everything behind it keeps its
// offset.
void put_field(Bytes& b, std::size_t at, const char* text, std::size_t n = kNameSize) {
    b.replace(at, n, field(text, n));
}

const Bytes kMarker = field("DONE", kBinaryMarkerSize);

// Where everything sits in a file, found by walking it as the layout describes; every count,
// marker and the file's end must be where the layout puts them.
struct PartAt {
    // All members are offsets from the start of the file. The bill members are filled in a second
    // pass, since the bills stand behind the last part and not with the part they belong to.
    std::size_t image = 0, rows_count = 0, rows_marker = 0, steps_count = 0, steps_marker = 0;
    std::vector<std::size_t> rows, steps;
    std::size_t bom_count = 0, bom_name = 0, bom_marker = 0;
    std::vector<std::size_t> components;
};

// Index 0 of the group and part lists is the sentinel, which is written like any other record; the
// real ones start at 1.
struct Layout {
    std::vector<std::size_t> labor, equipment;
    std::size_t labor_marker = 0, equipment_marker = 0, parts_count = 0, parts_marker = 0;
    std::vector<PartAt> parts;
    std::size_t whatif = 0, final_marker = 0;
};

// Follows the counts found in the file itself and notes where each record starts. The two sizes
// are parameters because part and row images are shorter in generation 11, while the other images
// keep their size.
Layout walk(const Bytes& b, std::size_t part_size = kPartImageSize,
            std::size_t row_size = kOperationImageSize) {
    Layout l;
    std::size_t at = kBinaryHeaderSize;
    // Notes the place and moves on even when the marker is wrong, so a failure names the offset
    // and the walk still goes on.
    auto marker = [&](std::size_t& where) {
        where = at;
        EXPECT_EQ(b.substr(at, kBinaryMarkerSize), kMarker) << "marker at " << at;
        at += kBinaryMarkerSize;
    };
    int n = int_at(b, at);
    at += 4;
    for (int i = 0; i < n; ++i, at += kLaborImageSize)
        l.labor.push_back(at);
    marker(l.labor_marker);
    n = int_at(b, at);
    at += 4;
    // Unlike a labor image, an equipment image is followed by a name, that of its labor group,
    // because links are stored as names.
    for (int i = 0; i < n; ++i, at += kEquipmentImageSize + kNameSize)
        l.equipment.push_back(at);
    marker(l.equipment_marker);
    l.parts_count = at;
    n = int_at(b, at);
    at += 4;
    for (int i = 0; i < n; ++i) {
        PartAt p;
        p.image = at;
        at += part_size;
        p.rows_count = at;
        int rows = int_at(b, at);
        at += 4;
        // Each row image is followed by the name of its equipment.
        for (int r = 0; r < rows; ++r, at += row_size + kNameSize)
            p.rows.push_back(at);
        marker(p.rows_marker);
        p.steps_count = at;
        int steps = int_at(b, at);
        at += 4;
        // Two names follow a step: its from-row, then its to-row.
        for (int s = 0; s < steps; ++s, at += kRoutingImageSize + 2 * kNameSize)
            p.steps.push_back(at);
        marker(p.steps_marker);
        l.parts.push_back(p);
    }
    marker(l.parts_marker);
    // There is one bill for each part, in the order of the parts, and a part without components
    // has one too: a count of 0, its name and a marker.
    for (PartAt& p : l.parts) {
        p.bom_count = at;
        int rows = int_at(b, at);
        p.bom_name = at + 4;
        at += 4 + kNameSize;
        for (int c = 0; c < rows; ++c, at += kComponentImageSize + kNameSize)
            p.components.push_back(at);
        marker(p.bom_marker);
    }
    l.whatif = at;
    // Takes the what-if block as a tag, a count and an end marker, 44 bytes in all. This holds
    // only while the case list is empty; cases in the file would make the final marker and the end
    // miss.
    at += kNameSize + 4 + kBinaryMarkerSize;
    marker(l.final_marker);
    EXPECT_EQ(at, b.size());
    return l;
}

// The same file with the part and row images cut to those of record generation 11.
Bytes to_generation_11(const Bytes& b) {
    Layout l = walk(b);
    Bytes out = b;
    // From the back, so that the offsets found stay valid.
    for (auto p = l.parts.rbegin(); p != l.parts.rend(); ++p) {
        // The rows of a part go before its own image, since the image stands in front of them in
        // the file.
        for (auto r = p->rows.rbegin(); r != p->rows.rend(); ++r)
            out.erase(*r + kOperationImageSizeGen11,
                      kOperationImageSize - kOperationImageSizeGen11);
        out.erase(p->image + kPartImageSizeGen11, kPartImageSize - kPartImageSizeGen11);
    }
    // The file stores no image sizes, so the version line is what tells the reader to expect the
    // shorter ones.
    put_field(out, kVersionAt, "ZOR_VERSION_V1.3_01/10/1992 for 386/486", kVersionSize);
    return out;
}

// Works on every byte, those inside numbers included, so both files of a comparison must pass
// through it. The unsigned cast is needed because toupper is undefined for negative values other
// than EOF.
Bytes upper(Bytes b) {
    for (char& c : b)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return b;
}

// Where two files first differ, for a readable failure; empty when they are equal.
std::string first_difference(const Bytes& a, const Bytes& b) {
    if (a == b) return "";
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // When one file is just the beginning of the other, the offset is the length of the shorter
    // one.
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at " + std::to_string(i);
}

// Counts from the head, so 0 is the sentinel and 2 the second real record. Gives null when the
// list is too short.
template <class Record> Record* nth(Record* head, int n) {
    Record* r = head;
    while (r && n-- > 0)
        r = r->next;
    return r;
}

// Gives each test a directory of its own, canned answers for the dialogs, and the bytes of an
// empty model. Those bytes are the reference for a cleared model and also what TearDown loads to
// put the sentinels back.
class BinaryFileTest : public ModelFixture {
  protected:
    void SetUp() override {
        ModelFixture::SetUp();
        reset_file_state();
        memory_guard.probe = [] { return 1LL << 40; };
        // The answer is read from the member when the dialog comes up, so a test can change
        // yes_no_answer after SetUp. Dialogs not named here get -1.
        message_hooks.answer = [this](std::string_view dialog, int) {
            if (dialog == "ask_yes_no") return yes_no_answer;
            return dialog == "show_message" ? 1 : -1;
        };
        // mkdtemp writes the name it chose over the six X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/zor_binary_XXXXXX";
        dir = mkdtemp(pattern);
        std::snprintf(Program.start_directory, sizeof Program.start_directory, "%s", dir.c_str());
        // Must come after the directory is set, where write_model puts its file, and before the
        // test adds any record.
        empty_model = write_model();
    }

    void TearDown() override {
        // The sentinels live on into the next test: give them back as this test found them.
        Hooks.refuse_allocation = nullptr;
        // The guard has to be back to normal before the load, since a test may leave it in the
        // state in which a read is refused.
        memory_guard.memory_state = kMemoryNormal;
        EXPECT_EQ(load(empty_model), 1);
        reset_file_state();
        // With an error code, remove_all reports trouble there instead of throwing, so a file left
        // over does not end the clean-up early.
        std::error_code ec;
        fs::remove_all(dir, ec);
        ModelFixture::TearDown();
    }

    // The writer takes its target from Files.output_file, so the handle is set before the call and
    // taken away again after it. The bytes are read back from disk and returned as a string.
    Bytes write_model() {
        fs::path path = dir / "written.zor";
        Files.output_file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(Files.output_file, nullptr);
        binary_write_model();
        // The file is closed before it is read, as the last bytes may still sit in the buffer of
        // the stream.
        std::fclose(Files.output_file);
        Files.output_file = nullptr;
        return read_file(path);
    }

    // Loads the bytes as LOAD does: on a cleared model.
    int load(const Bytes& bytes) {
        // Gives the result of the reader: 1 for a file taken, 0 for one refused.
        fs::path path = dir / "read.zor";
        write_file(path, bytes);
        std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
        clear_model();
        // Emptied last, right before the read, so a test that counts messages sees only those of
        // the read.
        messages.clear();
        return binary_read_model();
    }

    // A refused file leaves exactly what a cleared model writes, the version line aside (the
    // version check upper-cases the program's line).
    void expect_cleared_model() {
        // The counts leave the sentinel out, so they are 0 here although the lists still hold it;
        // the counts in the file include it.
        EXPECT_EQ(count_labor_groups(), 0);
        EXPECT_EQ(count_equipment_groups(), 0);
        EXPECT_EQ(count_parts(), 0);
        EXPECT_EQ(WhatIf.case_list->next, nullptr);
        EXPECT_EQ(Files.input_file, nullptr);
        EXPECT_STREQ(Model.general.model_title, "NEW MODEL TITLE");
        // Compares the whole written file, which also catches values left in the sentinels that
        // the counts above cannot show.
        EXPECT_EQ(first_difference(upper(write_model()), upper(empty_model)), "");
    }

    // Two labor groups, three equipment groups (one attended by nobody), a part with an
    // alternative equipment row and three steps, and an assembly with one component.
    void build_plant() {
        GeneralData& g = Model.general;
        // The file holds all 80 bytes of the title. The default NEW MODEL TITLE is longer than
        // GEAR WORKS, so without this its last letters would stay behind the new text.
        std::memset(g.model_title, 0, sizeof g.model_title);
        std::snprintf(g.model_title, sizeof g.model_title, "GEAR WORKS");
        std::snprintf(g.operation_time_unit, kNameSize, "MINUTES");
        std::snprintf(g.flow_time_unit, kNameSize, "HOURS");
        std::snprintf(g.demand_period_unit, kNameSize, "WEEKS");
        g.MTOT1 = 60;
        g.MTOT2 = 40;
        g.LTOT1 = 30; // written as held, read back as MTOT1
        g.LTOT2 = 8;
        g.arrival_variability = 25;
        g.labor_variability = 35;
        g.equipment_variability = 45;
        g.utilization_limit = 90;

        // The figures here and below, such as 55.5 and 44.25, are exact as floats and differ from
        // each other, so one found at the wrong offset is noticed.
        LaborGroup* welders = add_labor_group("WELDERS", kMarkBase, "");
        welders->number_in_group = 4;
        welders->util_total = 55.5f;
        welders->base[3] = 44.25f;
        welders->effective_laborers = 3.5f;
        add_labor_group("FITTERS", kMarkBase, "");
        EquipmentGroup* welder = add_equipment_group("WELDER", "WELDERS", kMarkBase, "");
        welder->mttf = 400;
        welder->queue_wait = 3.25f;
        welder->base[8] = 2.5f;
        welder->arrival_terms[4] = 0.75f;
        add_equipment_group("SAW", "FITTERS", kMarkBase, "");
        EquipmentGroup* press = add_equipment_group("PRESS", "", kMarkBase, "");
        press->labor = nullptr; // no labor group at all

        Part* gear = part_named_new("GEAR");
        gear->demand = 100;
        gear->flow_time = 12;
        gear->base[14] = 9;
        // Four different bytes show the order they are kept in: read as an integer they are
        // 0x04030201.
        std::memcpy(gear->reserved, "\x01\x02\x03\x04", 4);
        gear->lot_rate = 0.5f;
        add_operation_row("OP10", "WELDER", gear, kMarkBase, "");
        // A second row of the same operation on other equipment. It stands behind DOCK, STOCK,
        // SCRAP and the first OP10, so it is row 4 in the layout.
        OpAssignment* saw_row = add_operation_row("OP10", "SAW", gear, kMarkBase, "");
        saw_row->pct_assigned = 40;
        saw_row->visits_per_lot = 1.25f;
        saw_row->base[15] = 6.5f;
        add_operation_row("OP20", "PRESS", gear, kMarkBase, "OP10");
        add_routing_step("DOCK", "OP10", gear, kMarkBase, "");
        RoutingStep* rework = add_routing_step("OP10", "OP20", gear, kMarkBase, "DOCK");
        rework->pct_following = 60;
        add_routing_step("OP20", "STOCK", gear, kMarkBase, "OP10");
        // Comes after GEAR, the part its component names.
        Part* box = part_named_new("BOX");
        Component* c = add_component("GEAR", box, kMarkBase, "");
        c->units_per_assembly = 2;
        c->salvage_pct = 5;
    }

    Part* part_named_new(const char* name) {
        char text[kNameSize];
        std::snprintf(text, sizeof text, "%s", name);
        return add_part(text, kMarkBase, "");
    }

    fs::path dir;
    Bytes empty_model;
    // 0 declines the question about a foreign version line and 1 reads the file anyway.
    int yes_no_answer = 0;
};

TEST_F(BinaryFileTest, EmptyModelHasTheSentinelsAndAnEmptyWhatIfBlock) {
    // Header, three sentinels (the part's with DOCK, STOCK, SCRAP and one step), their bills,
    // the what-if block of an empty case list and the final marker.
    const std::size_t parts = 4 + kPartImageSize + 4 + 3 * (kOperationImageSize + kNameSize) +
                              kBinaryMarkerSize + 4 + (kRoutingImageSize + 2 * kNameSize) +
                              kBinaryMarkerSize + kBinaryMarkerSize;
    // In numbers: 252 for the header, 164 labor, 260 equipment, 952 parts, 44 for the bill of the
    // sentinel, 44 for the what-if block and 20 for the final marker, 1736 together.
    const std::size_t size = kBinaryHeaderSize + (4 + kLaborImageSize + kBinaryMarkerSize) +
                             (4 + kEquipmentImageSize + kNameSize + kBinaryMarkerSize) + parts +
                             (4 + kNameSize + kBinaryMarkerSize) + 44 + kBinaryMarkerSize;
    // The plain number guards the format itself: if an image size changed, the sum above would
    // change with it and still match the file.
    EXPECT_EQ(size, 1736u);
    ASSERT_EQ(empty_model.size(), size);
    Layout l = walk(empty_model);
    EXPECT_EQ(empty_model.substr(l.whatif, 20), field("WHATIF", 20));
    // The count of cases, 0 for an empty case list, stands between the tag and the end marker.
    EXPECT_EQ(int_at(empty_model, l.whatif + 20), 0);
    EXPECT_EQ(empty_model.substr(l.whatif + 24, 20), kMarker);
    // A missing link is the name " " padded with zero bytes.
    EXPECT_EQ(empty_model.substr(l.equipment[0] + kEquipmentImageSize, kNameSize), field(" ", 20));
}

TEST_F(BinaryFileTest, HeaderAndImagesSitAtTheirOffsets) {
    build_plant();
    nth(Model.labor_groups, 2)->mark = kMarkAdded; // marks are written as held
    Bytes b = write_model();
    Layout l = walk(b);
    ASSERT_EQ(l.labor.size(), 3u);
    ASSERT_EQ(l.equipment.size(), 4u);
    ASSERT_EQ(l.parts.size(), 3u);
    EXPECT_EQ(l.labor[0], 256u);
    EXPECT_EQ(l.labor_marker, 256u + 3 * 140);
    // Behind the labor images come their 20-byte marker and the 4-byte equipment count, which puts
    // the first equipment image at 700.
    EXPECT_EQ(l.equipment[0], 256u + 3 * 140 + 20 + 4);

    struct Text {
        std::size_t at, size;
        const char* text;
    };
    // GEAR is the first real part, behind the sentinel at index 0.
    const PartAt& gear = l.parts[1];
    // Offsets inside the records are plain numbers, so a field that moves in the image fails here
    // even if writer and reader still agree. Each check covers the whole field with its zero
    // padding.
    const Text texts[] = {
        {0, 80, "GEAR WORKS"},
        {80, 80, "ZOR_VERSION_V1.4_06/15/1993 for 386/486"},
        {160, 20, "MINUTES"},
        {180, 20, "HOURS"},
        {200, 20, "WEEKS"},
        {l.labor[0], 20, " "},
        {l.labor[1], 20, "WELDERS"},
        {l.equipment[1], 20, "WELDER"},
        {l.equipment[1] + 216, 20, "WELDERS"},
        {l.equipment[3] + 216, 20, " "}, // PRESS, attended by nobody
        {gear.image, 20, "GEAR"},
        {gear.rows[0], 20, "DOCK"},
        {gear.rows[0] + 184, 20, " "},
        {gear.rows[4] + 184, 20, "SAW"},
        {gear.steps[1] + 20, 20, "OP10"},
        {gear.steps[1] + 40, 20, "OP20"},
        {l.parts[2].bom_name, 20, "BOX"},
        {l.parts[2].components[0] + 20, 20, "GEAR"},
    };
    for (const Text& t : texts)
        EXPECT_EQ(b.substr(t.at, t.size), field(t.text, t.size)) << "at " << t.at;

    // A double holds every integer of the table exactly. A float could not: 0x04030201 needs more
    // than its 24 bits of precision.
    struct Number {
        std::size_t at;
        double value;
        bool is_int;
    };
    // Link slots hold 0 even where the record has a link, because an address means nothing in
    // another run; the reader finds the records again by the names behind the images. Slots in
    // arrays are written as start plus index times four, such as 68 + 3 * 4 for base[3].
    const Number numbers[] = {
        {220, 60, false},
        {224, 40, false},
        {228, 30, false},
        {232, 8, false},
        {236, 25, false},
        {240, 35, false},
        {244, 45, false},
        {248, 90, false},
        {252, 3, true},                          // labor count, the sentinel included
        {l.labor[0] + 20, -1, true},             // sentinel number_in_group
        {l.labor[0] + 96, -1, true},             // sentinel list_position
        {l.labor[1] + 20, 4, true},              // number_in_group
        {l.labor[1] + 52, 55.5, false},          // util_total
        {l.labor[1] + 68 + 3 * 4, 44.25, false}, // base[3]
        {l.labor[1] + 96, 0, true},              // list_position
        {l.labor[1] + 104, 0, true},             // old_name link
        {l.labor[1] + 108, 0, true},             // next link, though a group follows
        {l.labor[1] + 112, 3.5, false},          // effective_laborers
        {l.labor[2] + 96, 1, true},
        {l.labor[2] + 100, 1, true},                 // mark as held
        {l.equipment[1] + 24, 400, false},           // mttf
        {l.equipment[1] + 36, 0, true},              // labor link
        {l.equipment[1] + 84, 3.25, false},          // queue_wait
        {l.equipment[1] + 88 + 8 * 4, 2.5, false},   // base[8]
        {l.equipment[1] + 124, 0, true},             // list_position
        {l.equipment[1] + 176 + 4 * 4, 0.75, false}, // arrival_terms[4]
        {l.equipment[3] + 124, 2, true},
        {gear.image + 20, 100, false},             // demand
        {gear.image + 28, -1, false},              // transfer_lot_size
        {gear.image + 60, 12, false},              // flow_time
        {gear.image + 100 + 14 * 4, 9, false},     // base[14]
        {gear.image + 160, 0x04030201, true},      // reserved bytes as held
        {gear.image + 176, 0, true},               // ops link
        {gear.image + 196, 1, true},               // needs_solve
        {gear.image + 200, 0.5, false},            // lot_rate
        {gear.rows_count, 6, true},                // DOCK, STOCK, SCRAP, OP10 x2, OP20
        {gear.rows[4] + 24, 40, false},            // pct_assigned
        {gear.rows[4] + 44, 1.25, false},          // visits_per_lot
        {gear.rows[4] + 108 + 15 * 4, 6.5, false}, // base[15]
        {gear.rows[4] + 20, 0, true},              // equipment link
        {gear.steps_count, 3, true},
        {gear.steps[1] + 8, 60, false}, // pct_following
        {l.parts[2].bom_count, 1, true},
        {l.parts[2].components[0] + 4, 2, false}, // units_per_assembly
        {l.parts[2].components[0] + 8, 5, false}, // salvage_pct
        {gear.bom_count, 0, true},
    };
    for (const Number& n : numbers) {
        if (n.is_int) {
            EXPECT_EQ(int_at(b, n.at), static_cast<int>(n.value)) << "at " << n.at;
        } else {
            EXPECT_FLOAT_EQ(float_at(b, n.at), static_cast<float>(n.value)) << "at " << n.at;
        }
    }
    // The writer numbered the groups: the sentinel -1, the real groups from 0.
    EXPECT_EQ(Model.labor_groups->list_position, -1);
    // PRESS is the third real group, so it gets number 2.
    EXPECT_EQ(nth(Model.equipment_groups, 3)->list_position, 2);
}

TEST_F(BinaryFileTest, RoundTripKeepsRecordsResultsAndBaseCopies) {
    build_plant();
    nth(Model.labor_groups, 2)->mark = kMarkAdded;
    Model.parts->ops->visits_per_lot = 7; // the sentinel's DOCK row, as the file holds it
    Model.labor_groups->util_total = 11;  // sentinel images keep their other fields
    const Bytes first = write_model();

    // Changed after the file was written, so the 7 expected below can only have come from the
    // file.
    Model.parts->ops->visits_per_lot = 1;
    // Kept only to compare addresses. The load replaces these rows, so the pointer must not be
    // followed afterwards.
    OpAssignment* old_sentinel_rows = Model.parts->ops;
    ASSERT_EQ(load(first), 1);
    EXPECT_TRUE(messages.empty());

    // Records in the same order, all marks 0, links re-pointed by name.
    LaborGroup* welders = find_labor_group("WELDERS");
    ASSERT_NE(welders, nullptr);
    // The first real group stands right behind the sentinel, so this checks the order as well as
    // the link.
    EXPECT_EQ(welders, Model.labor_groups->next);
    EXPECT_EQ(welders->number_in_group, 4);
    EXPECT_FLOAT_EQ(welders->util_total, 55.5f);
    EXPECT_FLOAT_EQ(welders->base[3], 44.25f);
    EXPECT_FLOAT_EQ(welders->effective_laborers, 3.5f);
    EXPECT_EQ(nth(Model.labor_groups, 2)->mark, kMarkBase);
    EXPECT_FLOAT_EQ(Model.labor_groups->util_total, 11);
    EXPECT_EQ(Model.labor_groups->number_in_group, -1);

    EquipmentGroup* welder = find_equipment_group("WELDER");
    ASSERT_NE(welder, nullptr);
    EXPECT_EQ(welder->labor, welders);
    EXPECT_FLOAT_EQ(welder->queue_wait, 3.25f);
    EXPECT_FLOAT_EQ(welder->base[8], 2.5f);
    EXPECT_FLOAT_EQ(welder->arrival_terms[4], 0.75f);
    EXPECT_EQ(find_equipment_group("SAW")->labor, find_labor_group("FITTERS"));
    EXPECT_EQ(find_equipment_group("PRESS")->labor, Model.labor_groups); // " " finds the sentinel
    EXPECT_EQ(Model.equipment_groups->labor, Model.labor_groups);

    Part* gear = part_named("GEAR");
    ASSERT_NE(gear, nullptr);
    EXPECT_FLOAT_EQ(gear->demand, 100);
    EXPECT_FLOAT_EQ(gear->flow_time, 12);
    EXPECT_FLOAT_EQ(gear->base[14], 9);
    EXPECT_FLOAT_EQ(gear->lot_rate, 0.5f);
    EXPECT_EQ(std::memcmp(gear->reserved, "\x01\x02\x03\x04", 4), 0);
    EXPECT_EQ(gear->needs_solve, 1);
    // One text checks the names, the equipment and the order of all rows. The two spaces after
    // DOCK, STOCK and SCRAP are the name " " of the equipment sentinel and the separator.
    std::string rows;
    for (OpAssignment* r = gear->ops; r; r = r->next)
        rows += std::string(r->name) + "/" + r->equipment->name + " ";
    EXPECT_EQ(rows, "DOCK/  STOCK/  SCRAP/  OP10/WELDER OP10/SAW OP20/PRESS ");
    OpAssignment* saw_row = find_operation_row_with_equipment("OP10", "SAW", gear);
    ASSERT_NE(saw_row, nullptr);
    EXPECT_FLOAT_EQ(saw_row->visits_per_lot, 1.25f);
    EXPECT_FLOAT_EQ(saw_row->base[15], 6.5f);
    RoutingStep* rework = find_routing_step("OP10", "OP20", gear);
    ASSERT_NE(rework, nullptr);
    // OP10 has two rows, and the link must lead to the one find_operation_row gives for the name.
    EXPECT_EQ(rework->from, find_operation_row("OP10", gear));
    EXPECT_FLOAT_EQ(rework->pct_following, 60);
    EXPECT_EQ(count_routing_steps(gear), 3);
    Part* box = part_named("BOX");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->components, nullptr);
    EXPECT_EQ(box->components->part, gear);
    EXPECT_FLOAT_EQ(box->components->units_per_assembly, 2);
    EXPECT_FLOAT_EQ(box->components->salvage_pct, 5);

    // The header: LTOT1 and LTOT2 follow MTOT1 and MTOT2.
    EXPECT_STREQ(Model.general.model_title, "GEAR WORKS");
    EXPECT_STREQ(Model.general.demand_period_unit, "WEEKS");
    EXPECT_FLOAT_EQ(Model.general.LTOT1, 60);
    EXPECT_FLOAT_EQ(Model.general.LTOT2, 40);
    EXPECT_FLOAT_EQ(Model.general.utilization_limit, 90);

    // The part sentinel's rows and step come from the file.
    EXPECT_NE(Model.parts->ops, old_sentinel_rows);
    EXPECT_FLOAT_EQ(Model.parts->ops->visits_per_lot, 7);
    EXPECT_EQ(count_operation_rows(Model.parts), 3);
    ASSERT_NE(Model.parts->routing, nullptr);
    // The step of the sentinel part runs from its first row, DOCK, to its second, STOCK.
    EXPECT_EQ(Model.parts->routing->from, Model.parts->ops);
    EXPECT_EQ(Model.parts->routing->to, Model.parts->ops->next);

    // Written again, the file differs only in the marks (read back as 0) and in the version
    // line, which the version check upper-cased; after that it is stable byte for byte.
    const Bytes second = write_model();
    Bytes expected = first;
    // Slot 100 of a labor image is the mark; labor[2] is FITTERS, which was written as added.
    put_int(expected, walk(first).labor[2] + 100, kMarkBase);
    expected.replace(kVersionAt, kVersionSize, upper(first.substr(kVersionAt, kVersionSize)));
    put_float(expected, 228, 60); // LTOT1 and LTOT2 as read: MTOT1 and MTOT2
    put_float(expected, 232, 40);
    EXPECT_EQ(second.substr(kVersionAt, 39), "ZOR_VERSION_V1.4_06/15/1993 FOR 386/486");
    EXPECT_EQ(first_difference(second, expected), "");
    ASSERT_EQ(load(second), 1);
    EXPECT_EQ(first_difference(write_model(), second), "");
}

TEST_F(BinaryFileTest, EveryImageSlotSurvivesTheRoundTrip) {
    build_plant();
    Bytes b = write_model();
    Layout l = walk(b);
    // Fill every slot the reader keeps with a value of its own; names, links, marks, the
    // numbered list positions and needs_solve are set by the writer or the reader.
    struct Image {
        // All images of one kind, with the offsets of the slots inside them that are left as
        // written.
        std::vector<std::size_t> at;
        std::size_t size;
        std::vector<std::size_t> skip;
    };
    // Starts behind the sentinels. The labor slots left out are the list position, the mark and
    // two links; for equipment, 36 is the link to the labor group and 124 the list position.
    std::vector<Image> images = {
        {{l.labor.begin() + 1, l.labor.end()}, kLaborImageSize, {96, 100, 104, 108}},
        {{l.equipment.begin() + 1, l.equipment.end()},
         kEquipmentImageSize,
         {36, 124, 128, 132, 136}},
    };
    Image parts{{}, kPartImageSize, {164, 168, 172, 176, 180, 184, 196}};
    Image rows{{}, kOperationImageSize, {20, 172, 176, 180}};
    Image steps{{}, kRoutingImageSize, {0, 4, 12, 16}};
    Image components{{}, kComponentImageSize, {0, 12, 16}};
    // The rows and steps of the sentinel part are filled too, since the reader takes them from the
    // file. Only its own image is taken out again below.
    for (const PartAt& p : l.parts) {
        parts.at.push_back(p.image);
        rows.at.insert(rows.at.end(), p.rows.begin(), p.rows.end());
        steps.at.insert(steps.at.end(), p.steps.begin(), p.steps.end());
        components.at.insert(components.at.end(), p.components.begin(), p.components.end());
    }
    parts.at.erase(parts.at.begin()); // the sentinel's name and number are its own
    images.insert(images.end(), {parts, rows, steps, components});
    // Slots get 1.5, 2.5, 3.5 and so on. No value comes twice, so two slots swapped or shifted by
    // the reader or writer show up as a difference.
    float value = 1.5f;
    for (const Image& image : images) {
        for (std::size_t at : image.at) {
            // Steps and component rows have no name field.
            const bool named = image.size != kRoutingImageSize;
            // One size test is enough for both kinds because steps and component rows both have
            // images of 20 bytes. Their slots start at 0, those of named records at 20, behind the
            // name.
            for (std::size_t slot = named ? kNameSize : 0; slot < image.size; slot += 4) {
                if (std::find(image.skip.begin(), image.skip.end(), slot) != image.skip.end())
                    continue;
                // Integer slots such as number_in_group get the bits of a float too. The test only
                // asks that the same bits come back, not that the number makes sense.
                put_float(b, at + slot, value);
                value += 1.0f;
            }
        }
    }
    ASSERT_EQ(load(b), 1);
    Bytes again = write_model();
    b.replace(kVersionAt, kVersionSize, upper(b.substr(kVersionAt, kVersionSize)));
    put_float(b, 228, 60); // LTOT1 and LTOT2 follow MTOT1 and MTOT2
    put_float(b, 232, 40);
    EXPECT_EQ(first_difference(again, b), "");
}

TEST_F(BinaryFileTest, Generation11ImagesFillTheFrontOfCurrentRecords) {
    build_plant();
    Part* gear = part_named("GEAR");
    // Gives base[0] to base[14] the values 100 to 114, so each slot shows after the load which one
    // it was; the row below gets 200 to 215 in the same way.
    for (int i = 0; i < 15; ++i)
        gear->base[i] = 100.0f + i;
    gear->scrap_ratio = 0.25f;
    OpAssignment* saw_row = find_operation_row_with_equipment("OP10", "SAW", gear);
    for (int i = 0; i < 16; ++i)
        saw_row->base[i] = 200.0f + i;
    const Bytes gen11 = to_generation_11(write_model());
    // Walked with the old sizes, this checks that the shortened file is well formed before the
    // reader gets it.
    walk(gen11, kPartImageSizeGen11, kOperationImageSizeGen11);

    ASSERT_EQ(load(gen11), 1);
    EXPECT_EQ(Files.record_generation, 11);
    EXPECT_EQ(messages_containing("WARNING: #(220)"), 1);
    gear = part_named("GEAR");
    ASSERT_NE(gear, nullptr);
    EXPECT_FLOAT_EQ(gear->demand, 100);
    EXPECT_FLOAT_EQ(gear->flow_time, 12);
    // The bytes from offset 100 on stay in the base block; what lies behind the short image
    // is zero, apart from what the reader sets.
    EXPECT_FLOAT_EQ(gear->base[0], 100);
    // base[13] stands at 100 + 13 * 4 = 152 and is the last one the short image holds; base[14] at
    // 156 was cut off.
    EXPECT_FLOAT_EQ(gear->base[13], 113);
    EXPECT_FLOAT_EQ(gear->base[14], 0);
    EXPECT_FLOAT_EQ(gear->scrap_ratio, 0);
    EXPECT_FLOAT_EQ(gear->lot_rate, 0);
    EXPECT_EQ(gear->needs_solve, 1);
    saw_row = find_operation_row_with_equipment("OP10", "SAW", gear);
    ASSERT_NE(saw_row, nullptr);
    EXPECT_FLOAT_EQ(saw_row->pct_assigned, 40);
    EXPECT_FLOAT_EQ(saw_row->visits_per_lot, 1.25f);
    // In a row the base block starts at 108, so base[8] at 140 is still in the short image and
    // base[9] at 144 is not.
    EXPECT_FLOAT_EQ(saw_row->base[8], 208);
    EXPECT_FLOAT_EQ(saw_row->base[9], 0);
    EXPECT_FLOAT_EQ(saw_row->base[15], 0);
    EXPECT_EQ(part_named("BOX")->components->part, gear);
    // Saved again it is a current file.
    walk(write_model());
}

TEST_F(BinaryFileTest, VersionLineOfAnotherProgramAsksBeforeReading) {
    build_plant();
    Bytes b = write_model();
    put_field(b, kVersionAt, "ACME PLANT FILE 2.0 for 386/486", kVersionSize);
    yes_no_answer = 1;
    ASSERT_EQ(load(b), 1); // the user chose to read it anyway
    EXPECT_EQ(count_parts(), 2);
    // A line that names no known version does not pick older records: the file is read with the
    // current ones, generation 14.
    EXPECT_EQ(Files.record_generation, 14);
}

// Every damaged file is refused with the message of the place where it went wrong, and leaves
// a cleared model.
TEST_F(BinaryFileTest, DamagedFilesAreRefusedAndLeaveAClearedModel) {
    using Mutation = std::function<void(Bytes&, const Layout&)>;
    // The offset is given as a function of the layout, as the table is set up before the file
    // exists. The inner function keeps its own copy of it because it outlives this call.
    auto cut = [](std::function<std::size_t(const Layout&)> at) {
        return [at](Bytes& b, const Layout& l) { b.resize(at(l)); };
    };
    // Writes a whole 20-byte field, so the rest of the old name or marker is gone and only zeros
    // follow the new text.
    auto text = [](std::function<std::size_t(const Layout&)> at, const char* t) {
        return [at, t](Bytes& b, const Layout& l) { put_field(b, at(l), t); };
    };
    // A delta of 0 stands for a count of -1; any other is added to the count in the file.
    auto count = [](std::function<std::size_t(const Layout&)> at, int delta) {
        return [at, delta](Bytes& b, const Layout& l) {
            int n = delta == 0 ? -1 : int_at(b, at(l)) + delta;
            put_int(b, at(l), n);
        };
    };
    struct Case {
        const char* what;
        Mutation mutate;
        const char* message; // "" for none
    };
    // The message goes with the section where the reading stopped, for example 152 for the labor
    // groups and 157 for the steps. With one part too many, the parts marker and the bills are
    // taken for a part, so that case asks only for the general text of a reading error.
    const Case cases[] = {
        {"cut in the header", cut([](const Layout&) { return 200; }), "#(152)"},
        {"cut in a labor image", cut([](const Layout& l) { return l.labor[1] + 10; }), "#(152)"},
        {"cut before the labor marker", cut([](const Layout& l) { return l.labor_marker; }),
         "#(152)"},
        {"cut in an equipment link", cut([](const Layout& l) { return l.equipment[2] + 220; }),
         "#(153)"},
        {"cut in a part image", cut([](const Layout& l) { return l.parts[1].image + 50; }),
         "#(154)"},
        {"cut in a row", cut([](const Layout& l) { return l.parts[1].rows[3] + 100; }), "#(156)"},
        {"cut in a step", cut([](const Layout& l) { return l.parts[1].steps[2] + 30; }), "#(157)"},
        {"cut in the bill", cut([](const Layout& l) { return l.parts[2].components[0] + 4; }),
         "#(159)"},
        {"cut in the what-if block", cut([](const Layout& l) { return l.whatif + 10; }), ""},
        {"cut before the final marker", cut([](const Layout& l) { return l.final_marker; }),
         "#(155)"},
        {"labor marker", text([](const Layout& l) { return l.labor_marker; }, "DONX"), "#(152)"},
        {"equipment marker", text([](const Layout& l) { return l.equipment_marker; }, "END"),
         "#(153)"},
        {"row marker", text([](const Layout& l) { return l.parts[1].rows_marker; }, "DOME"),
         "#(156)"},
        {"step marker", text([](const Layout& l) { return l.parts[0].steps_marker; }, "done"),
         "#(157)"},
        {"parts marker", text([](const Layout& l) { return l.parts_marker; }, "DONEDONE"),
         "#(154)"},
        {"bill marker", text([](const Layout& l) { return l.parts[2].bom_marker; }, "DONE!"),
         "#(159)"},
        {"what-if tag", text([](const Layout& l) { return l.whatif; }, "WHATIS"), ""},
        {"what-if end marker", text([](const Layout& l) { return l.whatif + 24; }, "DONT"),
         "#(175)"},
        {"final marker", text([](const Layout& l) { return l.final_marker; }, "DON"), "#(155)"},
        {"labor count one more", count([](const Layout&) { return 252; }, 1), "#(152)"},
        {"labor count beyond the file", count([](const Layout&) { return 252; }, 1 << 30),
         "#(152)"},
        {"labor count negative", count([](const Layout&) { return 252; }, 0), "#(152)"},
        {"equipment count beyond the file",
         count([](const Layout& l) { return l.labor_marker + 20; }, 100000), "#(153)"},
        {"part count beyond the file", count([](const Layout& l) { return l.parts_count; }, 9999),
         "#(154)"},
        {"part count one more", count([](const Layout& l) { return l.parts_count; }, 1),
         "READING ERROR"},
        {"row count one more", count([](const Layout& l) { return l.parts[1].rows_count; }, 1),
         "#(156)"},
        {"row count negative", count([](const Layout& l) { return l.parts[1].rows_count; }, 0),
         "#(156)"},
        {"step count beyond the file",
         count([](const Layout& l) { return l.parts[1].steps_count; }, 1 << 24), "#(157)"},
        {"bill count one more", count([](const Layout& l) { return l.parts[2].bom_count; }, 1),
         "#(159)"},
        {"bill count beyond the file",
         count([](const Layout& l) { return l.parts[0].bom_count; }, 1 << 20), "#(159)"},
        {"unknown labor group",
         text([](const Layout& l) { return l.equipment[1] + 216; }, "NOBODY"), "#(153)"},
        {"unknown equipment", text([](const Layout& l) { return l.parts[1].rows[3] + 184; }, "X"),
         "#(156)"},
        {"unknown from-row", text([](const Layout& l) { return l.parts[1].steps[1] + 20; }, "OP99"),
         "#(157)"},
        {"bill of an unknown part",
         text([](const Layout& l) { return l.parts[2].bom_name; }, "WIDGET"), "#(158)"},
        {"unknown component part",
         text([](const Layout& l) { return l.parts[2].components[0] + 20; }, "WIDGET"), "#(159)"},
        {"another platform",
         [](Bytes& b, const Layout&) {
             // Only the machine at the end of the line is changed. Such a file is refused with a
             // message, whereas a line of another program brings up the question.
             put_field(b, kVersionAt, "ZOR_VERSION_V1.4_06/15/1993 for 286", kVersionSize);
         },
         "#(401)"},
        {"another program (the user declines)",
         [](Bytes& b, const Layout&) { put_field(b, kVersionAt, "ACME 2.0", kVersionSize); }, ""},
    };
    build_plant();
    Bytes good = write_model();
    // Found once in the undamaged file. The values put in below keep the size, so it serves all
    // cases.
    const Layout layout = walk(good);
    // The file's sentinels differ from those in memory, so that a refusal that kept what it had
    // read over them shows.
    put_float(good, layout.labor[0] + 52, 77);
    put_float(good, layout.equipment[0] + 84, 77);
    put_float(good, layout.parts[0].image + 60, 77);
    put_float(good, layout.parts[0].rows[0] + 44, 77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case damages a fresh copy, so the damage does not add up from case to case.
        Bytes b = good;
        c.mutate(b, layout);
        EXPECT_EQ(load(b), 0);
        // The two files refused without a text, a damaged what-if block and a declined question,
        // must not bring up an error either.
        if (*c.message) {
            EXPECT_EQ(messages_containing(c.message), 1);
        } else {
            EXPECT_EQ(messages_containing("ERROR"), 0);
        }
        // The reading errors of the sections name the file.
        if (std::string(c.message).starts_with("#(15")) {
            EXPECT_EQ(messages_containing(Program.model_file_name), 1);
        }
        expect_cleared_model();
    }
    // A row marker is compared on its first four characters only.
    Bytes b = good;
    // The other markers are compared further: the table above has DONEDONE refused behind the
    // parts and DONE! behind a bill.
    put_field(b, layout.parts[1].rows_marker, "DONE-ROWS");
    EXPECT_EQ(load(b), 1);
}

TEST_F(BinaryFileTest, MemoryShortageDropsWhatWasRead) {
    build_plant();
    const Bytes good = write_model();
    // Counts from the sentinel on, because its step is read from the file as well.
    int steps_in_file = 0;
    for (Part* p = Model.parts; p; p = p->next)
        steps_in_file += count_routing_steps(p);
    // An allocation is recognized by its size alone, so record types of equal size are counted
    // together.
    struct Case {
        std::size_t size;
        int nth; // the allocation of that size that fails
        const char* message;
    };
    const Case cases[] = {
        {sizeof(LaborGroup), 2, "#(20a)"},
        {sizeof(EquipmentGroup), 1, "#(20b)"},
        {sizeof(Part), 2, "#(20c)"},
        {sizeof(OpAssignment), 5, "#(20d)"},
        {sizeof(RoutingStep), 1, "#(20e)"},
        // Steps and component rows may have the same size: the first row after every step.
        {sizeof(Component), sizeof(Component) == sizeof(RoutingStep) ? steps_in_file + 1 : 1,
         "#(20f)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        int seen = 0;
        Hooks.refuse_allocation = [&](std::size_t size) {
            // The counter moves only for the size asked for and matches once. With 5 for the
            // operation rows, four are granted, the fifth is refused and later ones would pass
            // again.
            return size == c.size && ++seen == c.nth;
        };
        EXPECT_EQ(load(good), 0);
        // Taken out before the local counter it refers to goes out of scope, and so that the
        // checks below can allocate freely.
        Hooks.refuse_allocation = nullptr;
        EXPECT_EQ(messages_containing(c.message), 1);
        // The shortage is reported once only: no reading error follows it, although the read ended
        // in the middle of the file.
        EXPECT_EQ(messages.size(), 1u);
        expect_cleared_model();
    }
    // The free-memory guard refusing (after the last-chance save) ends the read silently.
    const Bytes file = good;
    fs::path path = dir / "read.zor";
    std::ofstream(path, std::ios::binary) << file;
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s", path.c_str());
    clear_model();
    messages.clear();
    // Set last, after the file is written and the model cleared, so that the read alone meets the
    // refusal. TearDown sets it back.
    memory_guard.memory_state = kMemorySaved;
    EXPECT_EQ(binary_read_model(), 0);
    EXPECT_TRUE(messages.empty());
    expect_cleared_model();
}

TEST_F(BinaryFileTest, MissingFileIsReported) {
    // Nothing in the new directory has this name. The reader is called directly, since load would
    // create the file it reads.
    std::snprintf(Program.model_file_name, sizeof Program.model_file_name, "%s",
                  (dir / "absent.zor").c_str());
    EXPECT_EQ(binary_read_model(), 0);
    // Stops the test here if no message came, as the next line takes the first element.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot Open file to Load Model. ");
}

} // namespace
} // namespace zor::test
