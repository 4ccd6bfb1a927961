// What the tables and comparisons do with their buttons and what their cells hold: graph and
// compare buttons and the display mode they leave, "<Edit Input Data>" and the rebuilt table,
// totals that are sums of totals, numbers too wide for their cells, and empty lists.
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "results/reports/comparison_reports.h"
#include "results/reports/report_tables.h"
#include "results/reports/report_window.h"
#include "results_fixture.h"
#include "shell/base/button_codes.h"

namespace zor::test {
namespace {

namespace key = kit::key;

// The text of a body row of a built report window.
std::string body_row(kit::Window& w, int r) {
    // The rows are in a second window embedded in the "body" field of the report window, so row
    // numbers count from the first body row and not from the frame.
    kit::Window& body = *w.field(w.find_field("body")).embedded;
    std::string bytes;
    // A row may have fields but no printed text. The bytes then start empty and the loop below
    // builds the row.
    if (r < static_cast<int>(body.menu().text.size()))
        for (const kit::Cell& c : body.menu().text[static_cast<std::size_t>(r)])
            bytes += static_cast<char>(c.ch);
    // Fields are laid over the printed text, as they would cover it on the screen.
    for (const kit::Field& f : body.menu().fields)
        if (f.row == r) {
            // The row must reach the field's right edge before the replace. With a field at column
            // 12 and width 5, a shorter row grows to 17 characters.
            if (bytes.size() < static_cast<std::size_t>(f.col + f.width))
                bytes.resize(static_cast<std::size_t>(f.col + f.width), ' ');
            // Exactly the field's width is written: longer text is cut and shorter text filled
            // with blanks, so "AB" in a field of 5 becomes "AB" and three blanks. Columns to the
            // right therefore never shift.
            bytes.replace(static_cast<std::size_t>(f.col), static_cast<std::size_t>(f.width),
                          f.text.substr(0, static_cast<std::size_t>(f.width)) +
                              std::string(static_cast<std::size_t>(std::max(
                                              0, f.width - static_cast<int>(f.text.size()))),
                                          ' '));
        }
    // The expected strings can end at their last visible character. A closing bar is kept,
    // together with the blanks before it.
    while (!bytes.empty() && bytes.back() == ' ')
        bytes.pop_back();
    // Converted last, because up to here one byte is one column. A bar takes three bytes in UTF-8,
    // so columns can no longer be counted in the result.
    return kit::cp437_to_utf8(bytes);
}

class ReportActions : public ResultsTest {
  protected:
    // `n` steps right from "<Close>", then Enter.
    void press(int n) {
        // The keys are only queued here. The command called afterwards reads them in its own loop,
        // so press() has to come before it; press(0) is a plain Enter on "<Close>".
        for (int i = 0; i < n; ++i)
            display.key(key::right);
        display.key(key::enter);
    }
};

// One button of one command and what must follow from it. A graph of 0 and a null chooser are
// expectations too: the test then demands that none was opened or called.
struct ButtonCase {
    const char* name;
    std::function<void()> command;
    int steps;           // buttons right of "<Close>"
    int graph;           // the graph opened, 0 for none
    int mode_at_graph;   // display_mode when it opened
    const char* chooser; // the comparison chooser's call, or nullptr
    int windows_after;   // windows the scripted Esc keys close after the button
    int mode_after;      // display_mode when the command ended
};

TEST_F(ReportActions, ButtonsOfTablesAndComparisonsInAWhatIfCase) {
    // In the chooser column the three entries are joined by bars and followed by their count, so
    // two entries leave the third place empty, as in "|:2:2102". Compare buttons without a chooser
    // text open one window and leave mode 1028. Graph buttons leave the mode the graph was opened
    // in: 1 or 1027 from a table, 0 from a comparison.
    const std::vector<ButtonCase> cases = {
        {"part summary prod", report_part_summary, 1, kGraphPartProduction, 1, nullptr, 0, 1},
        {"part summary wip", report_part_summary, 2, kGraphPartWip, 1, nullptr, 0, 1},
        {"part summary flow", report_part_summary, 3, kGraphPartFlowTime, 1, nullptr, 0, 1},
        {"part summary compare", report_part_summary, 4, 0, 0, "2:PRODUCTION|W-I-P|FLOW TIME:3:2102",
         1, 1027},
        {"part flow graph", report_part_flow_time, 1, kGraphPartFlowTime, 1, nullptr, 0, 1},
        {"part flow compare", report_part_flow_time, 2, 0, 0, nullptr, 1, 1028},
        {"part wip graph", report_part_wip, 1, kGraphPartWip, 1, nullptr, 0, 1},
        {"part production graph", show_part_production_report, 1, kGraphPartProduction, 1, nullptr,
         0, 1},
        {"part production compare", show_part_production_report, 2, 0, 0,
         "2:INDIVIDUAL PRODUCTION|TOTAL PRODUCTION|:2:2102", 0, 1027},
        {"equipment summary util", show_equipment_summary_report, 1, kGraphEquipmentUtilization,
         1027, nullptr, 0, 1027},
        {"equipment summary wip", show_equipment_summary_report, 2, kGraphEquipmentWip, 1027,
         nullptr, 0, 1027},
        {"equipment summary compare", show_equipment_summary_report, 3, 0, 0, nullptr, 1, 1028},
        {"equipment util graph", show_equipment_utilization_report, 1, kGraphEquipmentUtilization,
         1, nullptr, 0, 1},
        {"equipment wip graph", show_equipment_wip_report, 1, kGraphEquipmentWip, 1, nullptr, 0, 1},
        {"labor summary util", show_labor_summary_report, 1, kGraphLaborUtilization, 1027, nullptr,
         0, 1027},
        {"labor summary wait", show_labor_summary_report, 2, kGraphLaborEquipmentDelays, 1027,
         nullptr, 0, 1027},
        {"labor util graph", show_labor_utilization_report, 1, kGraphLaborUtilization, 1, nullptr,
         0, 1},
        {"labor delays graph", show_labor_equipment_delays_report, 1, kGraphLaborEquipmentDelays, 1,
         nullptr, 0, 1},
        {"labor delays compare", show_labor_equipment_delays_report, 2, 0, 0, nullptr, 1, 1028},
        // comparisons: "<Graph>" sets 0 first; "<What-If Report>" opens the table alone
        {"compare part flow graph", [] { report_part_comparison("FLOW TIME"); }, 1,
         kGraphPartFlowTime, 0, nullptr, 0, 0},
        {"compare part wip graph", [] { report_part_comparison("W-I-P"); }, 1, kGraphPartWip, 0,
         nullptr, 0, 0},
        {"compare part total graph", [] { report_part_comparison("TOTAL PRODUCTION"); }, 1,
         kGraphPartProduction, 0, nullptr, 0, 0},
        {"compare part report", [] { report_part_comparison("INDIVIDUAL PRODUCTION"); }, 2, 0, 0,
         nullptr, 1, 1027},
        {"compare equipment summary util", [] { report_equipment_comparison("SUMMARY"); }, 1,
         kGraphEquipmentUtilization, 0, nullptr, 0, 0},
        {"compare equipment summary wip", [] { report_equipment_comparison("SUMMARY"); }, 2,
         kGraphEquipmentWip, 0, nullptr, 0, 0},
        {"compare equipment summary report", [] { report_equipment_comparison("SUMMARY"); }, 3, 0,
         0, nullptr, 1, 1027},
        {"compare equipment util graph", [] { report_equipment_comparison("UTILIZATION"); }, 1,
         kGraphEquipmentUtilization, 0, nullptr, 0, 0},
        {"compare equipment wip graph", [] { report_equipment_comparison("W-I-P"); }, 1,
         kGraphEquipmentWip, 0, nullptr, 0, 0},
        {"compare labor summary graph", [] { report_labor_comparison("SUMMARY"); }, 1,
         kGraphLaborUtilization, 0, nullptr, 0, 0},
        {"compare labor util graph", [] { report_labor_comparison("UTILIZATION"); }, 1,
         kGraphLaborUtilization, 0, nullptr, 0, 0},
        {"compare labor delays graph", [] { report_labor_comparison("EQUIPMENT DELAYS"); }, 1,
         kGraphLaborEquipmentDelays, 0, nullptr, 0, 0},
        {"compare labor delays report", [] { report_labor_comparison("EQUIPMENT DELAYS"); }, 2, 0,
         0, nullptr, 1, 1027},
    };
    // The rows share this model and its what-if case, loaded once; only the records of calls and
    // the display mode start afresh for each row.
    load("eval_bom");
    evaluated_case("PUMP", 30, "DRILL", 2);
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        graphs.clear();
        modes_at_graph.clear();
        chooser_calls.clear();
        // The expected modes hold for a start from 0, and the row before may have left 1027 or
        // 1028.
        Program.display_mode = 0;
        press(c.steps);
        // These keys are queued behind the button's Enter, so they reach the windows that the
        // button opens.
        for (int i = 0; i < c.windows_after; ++i)
            display.key(key::esc);
        c.command();
        // The keys must come out even. A leftover key means that fewer windows opened than the row
        // says.
        EXPECT_EQ(display.script_left(), 0u);
        if (c.graph) {
            // Comparing whole vectors also fails when the graph was opened twice.
            EXPECT_EQ(graphs, std::vector<GraphKind>{static_cast<GraphKind>(c.graph)});
            EXPECT_EQ(modes_at_graph, std::vector<int>{c.mode_at_graph});
        } else {
            EXPECT_TRUE(graphs.empty());
        }
        if (c.chooser)
            EXPECT_EQ(chooser_calls, std::vector<std::string>{c.chooser});
        else
            EXPECT_TRUE(chooser_calls.empty());
        EXPECT_EQ(Program.display_mode, c.mode_after);
        // A window left on the desktop would lie under the next row's command.
        EXPECT_TRUE(kit::desktop.stack.empty());
        EXPECT_TRUE(messages.empty());
    }
}

// Outside a what-if case Close and Esc leave the display mode alone.
TEST_F(ReportActions, CloseAndEscEndTheCommand) {
    load("eval_bom");
    Program.display_mode = 0;
    press(0);
    report_part_summary();
    // The first command has used up its Enter, so this Esc belongs to the labor report.
    display.key(key::esc);
    show_labor_utilization_report();
    EXPECT_EQ(Program.display_mode, 0);
    EXPECT_TRUE(graphs.empty());
}

// "<Edit Input Data>": the data screen renames a part; the same table comes back with the new
// name and the results it had.
TEST_F(ReportActions, EditInputDataRebuildsTheTableFromTheRecords) {
    load("eval_bom");
    int screens = 0;
    // Stands in for the data screen and changes the model while the report command is still
    // running. The command must therefore take the names from the records again and not from the
    // table it had built.
    ResultsShell.edit_part_list = [&] {
        ++screens;
        // The function takes a writable name. The temporary string lives until the end of the
        // statement, long enough for the call.
        rename_part(std::string("PUMP").data(), "PUMP2", false);
        purge_parts(kPurgeCommit);
    };
    // Captures are queued among the keys: this one takes the table before the button is pressed,
    // the second one the table that comes back.
    display.capture();
    press(2); // <Close> <Graph> <Edit Input Data>
    display.capture().key(key::esc);
    report_part_flow_time();
    EXPECT_EQ(screens, 1);
    ASSERT_EQ(display.captures.size(), 2u);
    const std::string before = captured_row(0, 7), after = captured_row(1, 7);
    // The blank after PUMP tells the old name from PUMP2.
    EXPECT_NE(before.find("PUMP "), std::string::npos);
    EXPECT_NE(after.find("PUMP2"), std::string::npos);
    // The search starts at byte 4 to get past a bar at the left edge, so the bar found is the one
    // behind the name. Everything from there on must be equal, which shows that the results were
    // not lost with the rename.
    EXPECT_EQ(before.substr(before.find("│", 4)), after.substr(after.find("│", 4)));
}

TEST_F(ReportActions, EditInputDataInAComparisonBuildsTheSameKindAgain) {
    load("eval_bom");
    evaluated_case("PUMP", 30, "DRILL", 2);
    int screens = 0;
    // This screen changes nothing and only counts its calls; the test is about which table follows
    // it.
    ResultsShell.edit_equipment_group_list = [&] { ++screens; };
    press(3); // <Close> <Graph> <What-If Report> <Edit Input Data>
    display.capture().key(key::esc);
    report_equipment_comparison("W-I-P");
    EXPECT_EQ(screens, 1);
    // The only capture is queued after the button, so it shows the rebuilt comparison and not the
    // first one.
    EXPECT_NE(captured_row(0, 1).find("EQUIPMENT W-I-P COMPARISON REPORT"), std::string::npos);
    EXPECT_EQ(Program.display_mode, 1028);
}

// Two parts, one labor group and one equipment group whose stored totals disagree with their
// pieces. A cell that reads a stored total can thus be told from one that adds.
class ReportCells : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        std::string a = "A", b = "B";
        Part* pa = add_part(a.data(), kMarkBase, "");
        Part* pb = add_part(b.data(), kMarkBase, "");
        pa->end_use = 10;
        pa->used_in_assembly = 5;
        pa->scrap_in_assembly = 1;
        // The three are 10 + 5 + 1 = 16.
        pa->production = 100; // not the sum of the three
        pb->end_use = 20;
        pb->used_in_assembly = 0;
        pb->scrap_in_assembly = 2;
        pb->production = 200;
        LaborGroup* l = add_labor_group("L1", kMarkBase, "");
        l->equip_attended = 1.5f;
        l->equip_waiting = 0.25f;
        // The two pieces give 1.75, not 9.
        l->equip_total = 9;
        EquipmentGroup* e = add_equipment_group("E1", "L1", kMarkBase, "");
        e->wip_in_process = 3;
        e->wip_waiting = 4;
        // The two pieces give 7, not 99.
        e->wip_total = 99;
    }
};

TEST_F(ReportCells, LastColumnTotalsAreSumsOfTheTotalsBeforeThem) {
    auto w = build_report_window(report_table_layout(ReportTable::part_production));
    // A, B, the separator, TOTALS
    EXPECT_EQ(body_row(*w, 3), " TOTALS   │30        5.0       3.0      │ 38         │0.0");
    // A part's own row does show the stored 100, not 16; only the TOTALS row adds across.
    EXPECT_EQ(body_row(*w, 0), " A        │10        5.0       1.0      │ 100        │0.0");
    auto e = build_report_window(report_table_layout(ReportTable::equipment_wip));
    // One record makes TOTALS row 2, after the record and the separator.
    EXPECT_EQ(body_row(*e, 2), " TOTALS   │    3.0       4.0       7.0");
    auto l = build_report_window(report_table_layout(ReportTable::labor_equipment_delays));
    EXPECT_EQ(body_row(*l, 2), " TOTALS   │   1.50        0.25         1.75");
    EXPECT_EQ(body_row(*l, 1), " ──────── │");
}

TEST_F(ReportCells, ValuesTooWideForTheirCellsTurnToENotation) {
    // The list begins with a head record, so the first real part is the one after it, shown in row
    // 0.
    Model.parts->next->wip_pieces = 1.0e12f;
    auto w = build_report_window(report_table_layout(ReportTable::part_wip));
    const std::string a = body_row(*w, 0);
    EXPECT_NE(a.find('E'), std::string::npos) << a;
    // Counted in UTF-8 bytes, where the bar takes three.
    EXPECT_LE(a.size(), 34u);

    // This value is a multiple of 8, the step between floats of this size, so it is held exactly
    // and its digits can be compared.
    Model.totals.total_shipped = 123456792.0f; // 9 characters: more than its 8
    Model.totals.total_production = 123456792.0f;
    auto s = build_production_summary_window();
    ASSERT_TRUE(s);
    // Leaves the bytes as they are in the cells, so the offsets used below are screen columns.
    auto text = [&](int r) {
        std::string bytes;
        for (const kit::Cell& c : s->menu().text[static_cast<std::size_t>(r)])
            bytes += static_cast<char>(c.ch);
        return bytes;
    };
    // The same number is in both totals. Row 2 has room for its nine digits in the ten columns
    // from 44.
    EXPECT_EQ(text(2).substr(44, 10), " 123456792");
    EXPECT_NE(text(4).substr(44, 10).find('E'), std::string::npos) << text(4);
    // Row 4 leaves columns 44 and 45 blank, so its number has eight columns, one too few for nine
    // digits.
    EXPECT_EQ(text(4).substr(44, 2), "  ");
}

TEST_F(ReportCells, EmptyListsShowRuledRowsAndZeroTotals) {
    // Drops the records from SetUp; the list heads are then set up again so that the tables have
    // empty lists to walk.
    clear_model();
    reset_list_heads();
    auto summary = build_report_window(report_table_layout(ReportTable::part_summary));
    // With no records the separator moves up to row 0 and TOTALS to row 1. The rows below keep
    // their column bars.
    EXPECT_EQ(body_row(*summary, 0), " ──────── │                       │           │");
    EXPECT_EQ(body_row(*summary, 1), " TOTALS   │         0           0 │       0.0 │");
    EXPECT_EQ(body_row(*summary, 2), "          │                       │           │");
    auto flow = build_report_window(report_table_layout(ReportTable::part_flow_time));
    // This table has no TOTALS row, so its first row is already a blank ruled one.
    EXPECT_EQ(body_row(*flow, 0), "            │");
    auto util = build_report_window(report_table_layout(ReportTable::equipment_utilization));
    EXPECT_EQ(body_row(*util, 0), "          │");
    auto wip = build_report_window(report_table_layout(ReportTable::equipment_wip));
    EXPECT_EQ(body_row(*wip, 1), " TOTALS   │    0.0       0.0       0.0");
}

TEST_F(ReportCells, NamesAreTextNeverFormats) {
    // Used as a format, this name would ask for arguments that nobody passes. It has to come out
    // letter for letter.
    std::string odd = "A%S%N";
    rename_part(std::string("A").data(), odd.c_str(), false);
    auto w = build_report_window(report_table_layout(ReportTable::part_summary));
    EXPECT_TRUE(body_row(*w, 0).starts_with(" A%S%N    │")) << body_row(*w, 0);
    // Written through "%s" so that the percent signs land in the unit unchanged.
    std::snprintf(Model.general.flow_time_unit, kNameSize, "%s", "%s%n");
    auto f = build_report_window(report_table_layout(ReportTable::part_flow_time));
    // Even a zero byte must turn into some text, or a cell holding one would vanish from a
    // converted row.
    EXPECT_NE(kit::cp437_to_utf8(std::string(1, '\0')).size(), 0u);
    auto c = comparison_layout(RecordList::parts, "FLOW TIME");
    ASSERT_TRUE(c);
    // The unit is put in capitals and the plural "s" is added after it, again without reading it
    // as a format.
    EXPECT_EQ(c->header_arg, "%S%Ns ");
    EXPECT_EQ(c->title, "PART FLOW TIME COMPARISON REPORT");
    // Labor has no W-I-P comparison, and an unknown kind gives an empty result instead of a
    // layout.
    EXPECT_FALSE(comparison_layout(RecordList::labor, "W-I-P"));
}

TEST_F(ReportCells, ComparisonTitlesCarryTheWholeKind) {
    auto c = comparison_layout(RecordList::parts, "INDIVIDUAL PRODUCTION");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->title, "PART INDIVIDUAL PRODUCTION COMPARISON REPORT");
    EXPECT_EQ(c->type, kReportTable);
    // Of the two summaries only the equipment one has a type of its own; the labor summary is an
    // ordinary table.
    EXPECT_EQ(comparison_layout(RecordList::equipment, "SUMMARY")->type, kReportEquipmentSummary);
    EXPECT_EQ(comparison_layout(RecordList::labor, "SUMMARY")->type, kReportTable);
    // The first element spells out std::pair, and the bare braces after it take that type.
    for (auto [list, kind] : {std::pair{RecordList::parts, "FLOW TIME"},
                              {RecordList::equipment, "UTILIZATION"},
                              {RecordList::labor, "UTILIZATION"}})
        EXPECT_FALSE(comparison_layout(list, kind)->totals) << kind;
}

} // namespace
} // namespace zor::test
