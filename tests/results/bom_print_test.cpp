// The printed bill-of-materials trees and assembly time reports: golden printed files, the page
// breaks, and the display mode kept across an aborted job.
#include <gtest/gtest.h>

#include <string>

#include "bom_fixture.h"
#include "platform/print/job.h"
#include "platform/print/target.h"
#include "printed_pages.h"
#include "results/bom/assembly_print.h"
#include "results/bom/ibom_tree.h"
#include "results/print/print_menu.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

// Builds small models by hand, prints them into a string with printed(), then compares the string
// with a golden file or searches it for marks. Parts go in before the component rows that name
// them, and the print choice is set before the job that reads it. The jobs share Program, Bom and
// PrintMenu with the tests, so the fixture resets the print menu around each one. Two tests also
// check that a job leaves the display mode as it found it and the critical path empty.
class BomPrint : public BomTest {
  protected:
    void SetUp() override {
        BomTest::SetUp();
        reset_print_menu_state();
        expect_script_used = false;
    }
    void TearDown() override {
        // Undoes the set-up in reverse: the print menu first, then the model state that the base
        // fixture owns.
        reset_print_menu_state();
        BomTest::TearDown();
    }
    void pump() {
        // The parts must exist before components() runs, since it finds the assembly by name. The
        // result has two levels: PUMP holds SHAFT and HOUSING, and HOUSING holds CASTING.
        part("PUMP", 5);
        part("SHAFT", 3);
        part("HOUSING", 7);
        part("CASTING", 2);
        components("PUMP", {"SHAFT", "HOUSING"});
        components("HOUSING", {"CASTING"});
    }
    static int count(const std::string& s, const std::string& what) {
        int n = 0;
        // The next search starts one byte after the last hit, so overlapping matches count too.
        for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(BomPrint, TreesOverTwoPagesWithTheBorderOnTheLastLine) {
    part("LONELY"); // no components: not printed
    // Nine assemblies of three components each make 36 parts beside LONELY, enough to run past one
    // page.
    for (int a = 0; a < 9; ++a) {
        const std::string name = "ASM" + std::to_string(a);
        part(name.c_str());
        for (int c = 0; c < 3; ++c) {
            const std::string comp = name + "_" + std::to_string(c);
            part(comp.c_str());
            add_component(comp.c_str(), named(name.c_str()), kMarkBase, "");
        }
    }
    const std::string out = printed([] { print_ibom_report(); });
    expect_printed_golden("ibom_tree_two_pages.prt", out);
    // One page break means two pages; the file name line below appears once, so it is not repeated
    // on the second page.
    EXPECT_EQ(count(out, "\n\f\n\n\n\n"), 1);
    EXPECT_EQ(count(out, "FILE NAME:"), 1);
    EXPECT_EQ(out.find("LONELY"), std::string::npos);
    // the last page: 52 lines after the break, the bottom border the 52nd
    const std::string last = out.substr(out.find("\n\f\n\n\n\n") + 6);
    int line = 0;
    std::size_t at = 0;
    for (; line < 51; ++line)
        at = last.find('\n', at) + 1;
    EXPECT_EQ(last.substr(at, 1), "\xC0");
}

TEST_F(BomPrint, TreePrintRefusedWithoutMemory) {
    pump();
    // The model is complete, so the memory state alone causes the refusal, and not a byte may be
    // printed before it.
    memory_guard.memory_state = kMemorySaved;
    const std::string out = printed([] { print_ibom_report(); });
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(messages.at(0), " Insufficient memory to continue with step.");
}

struct ChoiceCase {
    int choice;
    const char* golden;
};

class AssemblyReportPrint : public BomPrint, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AssemblyReportPrint, OneAssembly) {
    pump();
    PrintMenu.print_choice = GetParam().choice;
    const std::string out = printed([] { print_assembly_time_job("PUMP"); });
    expect_printed_golden(GetParam().golden, out);
    // The checks below look for table rows, so they are skipped when the graph is printed alone.
    if (GetParam().choice != kButtonGraph) {
        // The starred chain PUMP, HOUSING, CASTING adds up to 5 + 7 + 2 = 14, while PUMP and SHAFT
        // reach 8.
        EXPECT_NE(out.find("\xB3PUMP      \xB3***"), std::string::npos);
        EXPECT_NE(out.find("\xB3SHAFT     \xB3   "), std::string::npos);
        EXPECT_NE(out.find("\xB3HOUSING   \xB3***"), std::string::npos);
        // The literal is split because C and A are hex digits and would otherwise be read as part
        // of the \xB3 escape.
        EXPECT_NE(out.find("\xB3"
                           "CASTING   \xB3***"),
                  std::string::npos);
        EXPECT_EQ(count(out, "     0.0 "), 4);
    }
    EXPECT_EQ(Program.display_mode, 1);
    EXPECT_TRUE(Bom.critical_path[0].empty());
}

// The number of the choice becomes the test's name suffix, so the choices must differ from each
// other.
INSTANTIATE_TEST_SUITE_P(Choices, AssemblyReportPrint,
                         ::testing::Values(ChoiceCase{kButtonTable, "assembly_report_1008.prt"},
                                           ChoiceCase{kButtonGraph, "assembly_report_1009.prt"},
                                           ChoiceCase{kButtonBoth, "assembly_report_1017.prt"}),
                         [](const auto& info) { return std::to_string(info.param.choice); });

TEST_F(BomPrint, AllAssembliesIncludesTheFirstPart) {
    pump();
    PrintMenu.print_choice = kButtonTable;
    const std::string out = printed([] { print_assembly_time_job(""); });
    expect_printed_golden("assembly_report_all.prt", out);
    EXPECT_EQ(count(out, "ASSEMBLY TIME REPORT FOR PUMP"), 1);
    EXPECT_EQ(count(out, "ASSEMBLY TIME REPORT FOR HOUSING"), 1);
    // The total of two shows that SHAFT and CASTING, which have no components, get no report.
    EXPECT_EQ(count(out, "ASSEMBLY TIME REPORT FOR"), 2);
}

// A part name of 19 characters stands whole on its line of the time graph.
TEST_F(BomPrint, LongPartNamesAreNotCutOnTheTimeGraph) {
    part("PUMP_ASSEMBLY_LINE1", 5);
    part("SHAFT_FORGED_STEEL2", 3);
    components("PUMP_ASSEMBLY_LINE1", {"SHAFT_FORGED_STEEL2"});
    PrintMenu.print_choice = kButtonGraph;
    const std::string out = printed([] { print_assembly_time_job("PUMP_ASSEMBLY_LINE1"); });
    EXPECT_NE(out.find("PUMP_ASSEMBLY_LINE1"), std::string::npos) << out;
    EXPECT_NE(out.find("SHAFT_FORGED_STEEL2"), std::string::npos) << out;
}

TEST_F(BomPrint, NoPartPrintsNothing) {
    pump();
    // Covers a null part, the list head that stands before the first part, and a name that is not
    // in the model.
    const std::string out = printed([] {
        print_assembly_time_report(nullptr);
        print_assembly_time_report(Model.parts);
        print_assembly_time_job("NOSUCH");
    });
    EXPECT_TRUE(out.empty());
}

TEST_F(BomPrint, AbortKeepsTheDisplayMode) {
    pump();
    // The fixture sets 1, so 0 shows that the job brings back the caller's mode and not a fixed
    // one.
    Program.display_mode = 0;
    PrintMenu.print_choice = kButtonBoth;
    print::MemoryTarget target(print::Encoding::Cp437);
    int polls = 0;
    print::JobResult r = print::run_print_job(
        target, [&] { return ++polls > 3 ? 1 : 0; },
        [&](print::PrintJob& job) {
            PrintOut.job = &job;
            print_assembly_time_job("");
        },
        print::JobSettings{std::size_t{4} << 20, std::chrono::milliseconds{0}});
    // The job is lent by reference for the run, so the global pointer is cleared once the run is
    // over.
    PrintOut.job = nullptr;
    EXPECT_FALSE(r.printed());
    EXPECT_EQ(Program.display_mode, 0);
    EXPECT_TRUE(Bom.critical_path[0].empty());
}

} // namespace
} // namespace zor::test
