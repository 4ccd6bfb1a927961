// The detail choosers and the comparison chooser driven with scripted keys: their screens, what
// each pick opens (the views are stand-ins that note their arguments), the highlights, and the
// guards that end them before anything is built.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/keys.h"
#include "results/details/detail_views.h"
#include "results/choosers/report_choosers.h"
#include "results_fixture.h"

namespace zor::test {
namespace {

using namespace kit::key;

// Replaces the views that the choosers open with functions that write a line into `opened`. A test
// queues keys, runs a chooser to its end and compares the lines, so the order and number of
// openings are checked along with the arguments.
class ReportChoosers : public ResultsTest {
  protected:
    void SetUp() override {
        ResultsTest::SetUp();
        // Starts from the standard views, so a hook that is not replaced below has its usual value
        // whatever ran before.
        reset_chooser_views();
        ChooserViews.part_table = [this](Part* p, int t) { note("part table", p->name, t); };
        ChooserViews.part_graph = [this](Part* p, int t) { note("part graph", p->name, t); };
        ChooserViews.part_comparison = [this](const char* n, int t) {
            note("part comparison", n, t);
        };
        ChooserViews.equipment_table = [this](EquipmentGroup* g, int t) {
            note("equipment table", g->name, t);
        };
        ChooserViews.equipment_graph = [this](EquipmentGroup* g, int t) {
            note("equipment graph", g->name, t);
        };
        ChooserViews.equipment_comparison = [this](const char* n, int t) {
            note("equipment comparison", n, t);
        };
        ChooserViews.labor_table = [this](LaborGroup* g) {
            opened.push_back(std::string("labor table:") + g->name);
        };
        ChooserViews.labor_graph = [this](LaborGroup* g, const char* kind) {
            opened.push_back(std::string("labor graph:") + g->name + ":" + kind);
        };
        // This view takes the kind before the name, but the line is written name first, like the
        // other labor lines.
        ChooserViews.labor_comparison = [this](const char* kind, const char* n) {
            opened.push_back(std::string("labor comparison:") + n + ":" + kind);
        };
        ChooserViews.part_report_comparison = [this](const char* kind) {
            opened.push_back(std::string("part report comparison:") + kind);
        };
    }
    void TearDown() override {
        // The replaced hooks hold a pointer to this fixture. Left in place, they would point to a
        // destroyed object once the test is over.
        reset_chooser_views();
        ResultsTest::TearDown();
    }

    // Gives lines such as "part table:PUMP:2101", the form used in the expected lists.
    void note(const char* view, const char* name, int type) {
        opened.push_back(std::string(view) + ":" + name + ":" + std::to_string(type));
    }

    // Compares with tests/golden/screens/choosers/NAME.txt; ZOR_UPDATE_GOLDEN=1 writes it anew.
    void expect_golden(const kit::Screen& s, const std::string& name) {
        const std::string shown = dump(s);
        // The name of a case is also the name of its file, so renaming a case means renaming the
        // file.
        const std::string file = test_data("golden/screens/choosers/" + name + ".txt");
        expect_golden_file(file, shown);
    }

    // The first screen row at or below `from` whose text holds `text`, -1 when none does.
    static int row_holding(const kit::Screen& s, std::string_view text, int from = 0) {
        for (int r = from; r < kit::kScreenRows; ++r)
            if (s.row_text(r).find(text) != std::string::npos) return r;
        return -1;
    }
    // The attribute of the first character of `text` on the screen, searching from `col`.
    static int attr_of(const kit::Screen& s, std::string_view text, int col) {
        for (int r = 0; r < kit::kScreenRows; ++r) {
            const std::string row_text = s.row_text(r);
            const auto at = row_text.find(text, static_cast<std::size_t>(col));
            // The first row from the top that holds the text wins, so the text should be one that
            // does not also occur higher up. The offset found serves as the column, and an offset
            // of 80 or more is passed over.
            if (at != std::string::npos && at < 80) return s.at(r, static_cast<int>(at)).attr;
        }
        // No attribute is negative in these tests, so text that is missing fails the comparison.
        return -1;
    }

    std::vector<std::string> opened;
};

// Every chooser's screen as it opens, in colour and on a monochrome display.
TEST_F(ReportChoosers, ScreensOfTheDetailChoosers) {
    struct Case {
        const char* name;
        int command;
        bool mono;
    };
    // The command number selects both the chooser and its flavour: 36 and 54 are reports and
    // graphs of parts, 40 and 57 of equipment, 44 and 60 of labor.
    const Case cases[] = {
        {"part_reports", 36, false},      {"part_graphs", 54, false},
        {"equipment_reports", 40, false}, {"equipment_graphs", 57, false},
        {"labor_reports", 44, false},     {"labor_graphs", 60, false},
        {"part_reports_mono", 36, true},  {"labor_reports_mono", 44, true},
    };
    load("eval_bom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout.colour_display = c.mono ? 0 : 1;
        // Keeps index 0 on the screen of the present case.
        display.captures.clear();
        // Queued before the call: the chooser is captured as it first waits for a key, and Esc
        // then ends it.
        display.capture().key(esc);
        int returned = 0;
        switch (c.command) {
        case 36:
        case 54:
            returned = choose_part_detail_view(c.command);
            break;
        case 40:
        case 57:
            returned = choose_equipment_detail_view(c.command);
            break;
        // Takes 44 and 60. A new command in the table above needs a label here unless it is a
        // labor one.
        default:
            returned = choose_labor_detail_view(c.command);
            break;
        }
        // Each chooser hands back the command it was given, even when it is left with Esc.
        EXPECT_EQ(returned, c.command);
        ASSERT_EQ(display.captures.size(), 1u);
        expect_golden(display.captures[0], c.name);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(kit::desktop.stack.empty());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReportChoosers, ScreensOfTheComparisonChooser) {
    struct Case {
        const char* name;
        int kind;
        const char* entries[3];
        int count;
        bool mono;
    };
    load("eval_bom");
    const LaborGroup* fitters = find_labor_group("FITTERS");
    // The count and the entries go together: with a count of 2 the third entry is an empty string.
    const Case cases[] = {
        {"comparison_part_reports",
         kChoosePartReports,
         {"PRODUCTION", "W-I-P", "FLOW TIME"},
         3,
         false},
        {"comparison_two_entries",
         kChoosePartReports,
         {"INDIVIDUAL PRODUCTION", "TOTAL PRODUCTION", ""},
         2,
         false},
        {"comparison_labor_details",
         kChooseLaborDetails,
         {"LABOR UTILIZATION", "EQUIPMENT UTILIZATION", kSetupsDoneKind},
         3,
         false},
        {"comparison_part_reports_mono",
         kChoosePartReports,
         {"PRODUCTION", "W-I-P", "FLOW TIME"},
         3,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout.colour_display = c.mono ? 0 : 1;
        display.captures.clear();
        display.capture().key(esc);
        // Only the labor details need a record; the part reports compare whole lists and get a
        // null pointer.
        choose_comparison_report(c.kind, c.entries[0], c.entries[1], c.entries[2], c.count,
                                 c.kind == kChooseLaborDetails ? fitters : nullptr, 2102);
        ASSERT_EQ(display.captures.size(), 1u);
        expect_golden(display.captures[0], c.name);
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(kit::desktop.stack.empty());
    }
}

// Scripts of keys and what they opened. The cursor starts on "< Go >"; two Shift-Tabs reach the
// type list, one the record list; a type moves the cursor to the record list and a record to
// "< Go >".
TEST_F(ReportChoosers, PicksOpenTheViewOfTheCurrentTypeAndRecord) {
    // The keys must end the chooser, by Esc or by Close, since the call returns only then.
    struct Case {
        const char* name;
        int command;
        std::vector<int> keys;
        std::vector<std::string> opened;
    };
    // At the start the first type and the first record are chosen, so Enter alone opens PUMP or
    // ASSY. In the long case, two Shift-Tabs reach the types, Down and Enter take 2102, Down and
    // Enter take FRAME, two Enters on "< Go >" open it twice, and Tab and Enter close. The number
    // of a type is not its place in the list: the first part graph is 2105 and the one three lines
    // below it is 2103.
    const std::vector<Case> cases = {
        {"part report at once", 36, {enter, esc}, {"part table:PUMP:2101"}},
        {"part graph at once", 54, {enter, esc}, {"part graph:PUMP:2105"}},
        {"equipment report at once", 40, {enter, esc}, {"equipment table:ASSY:2112"}},
        {"equipment graph at once", 57, {enter, esc}, {"equipment graph:ASSY:2114"}},
        {"labor graph at once", 60, {enter, esc}, {"labor graph:FITTERS:LABOR UTILIZATION"}},
        {"type, record, Go twice, Close",
         36,
         {shift_tab, shift_tab, down, enter, down, enter, enter, enter, tab, enter},
         {"part table:FRAME:2102", "part table:FRAME:2102"}},
        {"last part graph type and last part",
         54,
         {shift_tab, shift_tab, down, down, down, enter, down, down, enter, enter, esc},
         {"part graph:BOLT:2103"}},
        {"equipment W-I-P/FLOW TIME opens the table",
         40,
         {shift_tab, shift_tab, down, enter, down, enter, enter, esc},
         {"equipment table:DRILL:2113"}},
        {"equipment W-I-P opens the graph",
         57,
         {shift_tab, shift_tab, down, down, down, enter, down, down, enter, enter, esc},
         {"equipment graph:PAINT:2117"}},
        {"equipment type alone, then Go",
         57,
         {shift_tab, shift_tab, down, down, down, down, enter, tab, tab, tab, enter, esc},
         {"equipment graph:ASSY:2118"}},
        {"labor set-ups graph",
         60,
         {shift_tab, shift_tab, down, down, enter, enter, enter, esc},
         {"labor graph:FITTERS:# OF SETUPS DONE"}},
        {"labor equipment graph",
         60,
         {shift_tab, shift_tab, down, enter, enter, enter, esc},
         {"labor graph:FITTERS:EQUIPMENT UTILIZATION"}},
        {"labor reports: each pick opens the table",
         44,
         {enter, enter, tab, enter},
         {"labor table:FITTERS", "labor table:FITTERS"}},
        {"Esc in a list ends the chooser", 36, {shift_tab, esc}, {}},
        {"a type alone opens nothing", 36, {shift_tab, shift_tab, down, enter, esc}, {}},
    };
    load("eval_bom");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        for (int k : c.keys)
            display.key(k);
        int returned = 0;
        if (c.command == 36 || c.command == 54)
            returned = choose_part_detail_view(c.command);
        else if (c.command == 40 || c.command == 57)
            returned = choose_equipment_detail_view(c.command);
        else
            returned = choose_labor_detail_view(c.command);
        EXPECT_EQ(returned, c.command);
        // An empty list is checked as well: moving about and choosing a type must not open a view.
        EXPECT_EQ(opened, c.opened);
        // A chooser that ended too early would leave keys for the next case.
        EXPECT_EQ(display.script_left(), 0u);
        EXPECT_TRUE(kit::desktop.stack.empty());
    }
    EXPECT_TRUE(messages.empty());
}

// One entry of each list is highlighted (116, 71 under the cursor): the first at the start, then
// the chosen one; the highlights stand after the view and "< Go >" opens the same choice again.
TEST_F(ReportChoosers, HighlightsFollowTheChoiceAndSurviveTheView) {
    load("eval_bom");
    // Overrides the hook from SetUp for this test only; TearDown puts the standard one back.
    ChooserViews.part_table = [this](Part* p, int t) {
        note("part table", p->name, t);
        // the view on top of the chooser
        kit::Window view;
        // The window is local and is gone when the hook returns, so the chooser has to bring its
        // own screen back.
        view.menu().print(0, 0, "DETAIL VIEW");
        view.place(20, 0);
        view.paint();
    };
    // The four captures are the opening screen, the cursor on another type, the new choice before
    // the view, and the same choice after it.
    display
        .capture()                          // at the start
        .keys({shift_tab, shift_tab, down}) // the cursor on the second type
        .capture()
        .keys({enter, down, down, enter}) // W-I-P / FLOW TIME and BOLT
        .capture()
        .key(enter) // Go
        .capture()
        .keys({enter, esc}); // Go again
    choose_part_detail_view(36);
    // The second Go comes straight after the view, with no new choice in between.
    EXPECT_EQ(opened, (std::vector<std::string>{"part table:BOLT:2102", "part table:BOLT:2102"}));
    ASSERT_EQ(display.captures.size(), 4u);
    const kit::Screen& start = display.captures[0];
    // 116 marks a chosen entry, 23 an ordinary one and 71 the place of the cursor.
    EXPECT_EQ(attr_of(start, "UTILIZATION", 0), 116);
    EXPECT_EQ(attr_of(start, "W-I-P / FLOW", 0), 23);
    EXPECT_EQ(attr_of(start, "PUMP", 0), 116);
    EXPECT_EQ(attr_of(start, "FRAME", 0), 23);
    // The longer text matches the button only where another button follows it. The attribute read
    // is that of its first character.
    EXPECT_EQ(attr_of(start, "< Go >  <", 0), 71);
    const kit::Screen& moving = display.captures[1];
    EXPECT_EQ(attr_of(moving, "UTILIZATION", 0), 116); // the choice has not changed yet
    EXPECT_EQ(attr_of(moving, "W-I-P / FLOW", 0), 71);
    // The same values are expected before and after the view, which is how the test shows that the
    // highlights stand.
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        const kit::Screen& s = display.captures[static_cast<std::size_t>(i)];
        EXPECT_EQ(attr_of(s, "UTILIZATION", 0), 23);
        EXPECT_EQ(attr_of(s, "W-I-P / FLOW", 0), 116);
        EXPECT_EQ(attr_of(s, "PUMP", 0), 23);
        EXPECT_EQ(attr_of(s, "BOLT", 0), 116);
        EXPECT_EQ(attr_of(s, "< Go >  <", 0), 71);
        // Nothing of the view's text may remain on the repainted chooser.
        EXPECT_EQ(row_holding(s, "DETAIL VIEW"), -1);
    }
    expect_golden(display.captures[3], "part_reports_after_view");
}

// The labor REPORTS chooser has no Go: the pick opens the LABOR DETAILS REPORT and the chooser
// comes back with the group highlighted.
TEST_F(ReportChoosers, LaborReportsChooserComesBackAfterItsReport) {
    load("eval_bom");
    // The capture is queued behind Enter, so it is taken when the chooser is back from the report.
    display.keys({enter}).capture().key(esc);
    choose_labor_detail_view(44);
    EXPECT_EQ(opened, std::vector<std::string>{"labor table:FITTERS"});
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen& s = display.captures[0];
    EXPECT_NE(row_holding(s, "Choose Labor Group"), -1);
    EXPECT_EQ(row_holding(s, "< Go >"), -1);
    // 71 and not 116, because the cursor still rests on the chosen group.
    EXPECT_EQ(attr_of(s, "FITTERS", 0), 71);
}

// Each entry opens its comparison at once, by kind, position and the caller's type; the chooser
// stays for another choice. A kind-3 caller of another type opens nothing.
TEST_F(ReportChoosers, ComparisonEntriesOpenTheirComparisons) {
    load("eval_bom");
    // The chooser takes its record as an untyped pointer, and the kind says what it points to: a
    // labor group, an equipment group or a part. Kind and record must therefore match in each case
    // below.
    const void* fitters = find_labor_group("FITTERS");
    const void* drill = find_equipment_group("DRILL");
    // The lookup wants a writable name, so a string is kept for it.
    std::string frame_name = "FRAME";
    const void* frame = find_part(frame_name.data());
    struct Case {
        const char* name;
        int kind;
        const char* entries[3];
        int count;
        const void* record;
        int type;
        std::vector<std::string> opened;
    };
    // Labor and part report choices are passed on as texts, the others as numbers. For equipment
    // the three places give 2114, 2115 and 2116. For part details the caller's type decides: from
    // 2101 they give 2105 and 2106, from 2104 they give 2109 to 2111, and 2102 has no comparisons,
    // so its three Enters open nothing.
    const std::vector<Case> cases = {
        {"labor details",
         kChooseLaborDetails,
         {"LABOR UTILIZATION", "EQUIPMENT UTILIZATION", kSetupsDoneKind},
         3,
         fitters,
         2120,
         {"labor comparison:FITTERS:LABOR UTILIZATION",
          "labor comparison:FITTERS:EQUIPMENT UTILIZATION",
          std::string("labor comparison:FITTERS:") + kSetupsDoneKind}},
        {"equipment details",
         kChooseEquipmentDetails,
         {"EQUIPMENT UTILIZATION", "LABOR UTILIZATION", kSetupsDoneKind},
         3,
         drill,
         2112,
         {"equipment comparison:DRILL:2114", "equipment comparison:DRILL:2115",
          "equipment comparison:DRILL:2116"}},
        {"part reports",
         kChoosePartReports,
         {"PRODUCTION", "W-I-P", "FLOW TIME"},
         3,
         nullptr,
         2102,
         {"part report comparison:PRODUCTION", "part report comparison:W-I-P",
          "part report comparison:FLOW TIME"}},
        {"part details utilization",
         kChoosePartDetails,
         {"EQUIPMENT UTILIZATION", "LABOR_UTILIZATION", ""},
         2,
         frame,
         2101,
         {"part comparison:FRAME:2105", "part comparison:FRAME:2106"}},
        {"part details frequency",
         kChoosePartDetails,
         {"RUN PER 100 PIECES", "VISITED BY 1 PIECE", "AVG LOT SIZE"},
         3,
         frame,
         2104,
         {"part comparison:FRAME:2109", "part comparison:FRAME:2110",
          "part comparison:FRAME:2111"}},
        {"part details of another type",
         kChoosePartDetails,
         {"RUN PER 100 PIECES", "VISITED BY 1 PIECE", "AVG LOT SIZE"},
         3,
         frame,
         2102,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // each entry in turn, then Close
        for (int i = 0; i < c.count; ++i) {
            display.key(enter);
            // No Down after the last entry. Three entries give Enter, Down, Enter, Down, Enter.
            if (i + 1 < c.count) display.key(down);
        }
        // There is no "< Go >" here, so one Tab from the list reaches Close.
        display.keys({tab, enter});
        choose_comparison_report(c.kind, c.entries[0], c.entries[1], c.entries[2], c.count,
                                 c.record, c.type);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(display.script_left(), 0u);
        EXPECT_TRUE(kit::desktop.stack.empty());
    }
}

// The first entry opens at once with Enter (the cursor starts in the list); two entries make two
// lines; the chosen entry is highlighted afterwards.
TEST_F(ReportChoosers, TwoEntryComparisonChooserListsTwoLines) {
    load("eval_bom");
    // Down goes to the second entry before Enter. The capture then shows the chooser after the
    // comparison.
    display.keys({down, enter}).capture().key(esc);
    choose_comparison_report(kChoosePartReports, "INDIVIDUAL PRODUCTION", "TOTAL PRODUCTION", "", 2,
                             nullptr, 2102);
    EXPECT_EQ(opened, std::vector<std::string>{"part report comparison:TOTAL PRODUCTION"});
    ASSERT_EQ(display.captures.size(), 1u);
    const kit::Screen& s = display.captures[0];
    EXPECT_NE(row_holding(s, "INDIVIDUAL PRODUCTION"), -1);
    EXPECT_NE(row_holding(s, "TOTAL PRODUCTION"), -1);
    EXPECT_EQ(row_holding(s, "< Go >"), -1);
    // The first entry has lost its starting highlight to the chosen one.
    EXPECT_EQ(attr_of(s, "INDIVIDUAL", 0), 23);
    EXPECT_EQ(attr_of(s, "TOTAL PRODUCTION", 0), 71);
    // the list's box holds two entries and blank rows below them
    const int first = row_holding(s, "INDIVIDUAL PRODUCTION");
    // The search starts one row below the first entry and must succeed on that very row, so the
    // two lines are adjacent.
    EXPECT_EQ(row_holding(s, "TOTAL PRODUCTION", first + 1), first + 1);
    // The empty third entry has added no line, and no other text with this word follows.
    EXPECT_EQ(row_holding(s, "PRODUCTION", first + 2), -1);
}

// The set-ups entry's "#" is its hot key.
TEST_F(ReportChoosers, SetupsEntryCarriesItsHotKey) {
    load("eval_bom");
    // No Enter is queued: the hot key alone moves to the entry and opens it.
    display.keys({'#', esc});
    choose_comparison_report(kChooseLaborDetails, "LABOR UTILIZATION", "EQUIPMENT UTILIZATION",
                             kSetupsDoneKind, 3, find_labor_group("FITTERS"), 2120);
    EXPECT_EQ(opened, std::vector<std::string>{std::string("labor comparison:FITTERS:") +
                                               kSetupsDoneKind});
}

// The results guard and the empty lists end the command before anything is built.
TEST_F(ReportChoosers, GuardsAndEmptyListsEndTheChooser) {
    struct Case {
        const char* name;
        // Two values are not model names: "not evaluated" loads a model without its results, and
        // "empty" sets up a program state with no records.
        const char* model; // nullptr: no model
        int command;
        const char* message;
    };
    const Case cases[] = {
        {"no model, parts", nullptr, 36, "No Model has been loaded yet"},
        {"no model, equipment", nullptr, 57, "No Model has been loaded yet"},
        {"no model, labor", nullptr, 44, "No Model has been loaded yet"},
        {"not evaluated", "not evaluated", 54, "No Results have been Calculated yet"},
        {"no labor groups", "eval_line", 44, "No Labor groups have been added"},
        {"no labor groups, graphs", "eval_line", 60, "No Labor groups have been added"},
        {"no parts", "empty", 36, "No Parts have been added"},
        {"no equipment groups", "empty", 40, "No Equipment groups have been added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Model, list heads and program state are all put back, because a case may follow one that
        // loaded a model.
        clear_model();
        reset_list_heads();
        reset_program_state();
        if (c.model && std::string(c.model) == "not evaluated") {
            load("eval_bom", false);
        } else if (c.model && std::string(c.model) == "empty") {
            // Both flags have to be set to pass the results guard. Only then does the chooser come
            // to look at the lists and find them empty.
            Program.model_state = 1;
            Program.results_calculated = 1;
        } else if (c.model) {
            load(c.model);
        }
        // Loading may have reported something, and the comparison below wants exactly one message.
        messages.clear();
        if (c.command == 36 || c.command == 54)
            choose_part_detail_view(c.command);
        else if (c.command == 40 || c.command == 57)
            choose_equipment_detail_view(c.command);
        else
            choose_labor_detail_view(c.command);
        // No key is queued for these cases, so the command has to end by itself after its message.
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(kit::desktop.stack.empty());
    }
}

// A failing free-memory check closes the part and labor choosers before they run; the
// equipment chooser asks none.
TEST_F(ReportChoosers, FreeMemoryCheckEndsThePartAndLaborChoosers) {
    load("eval_bom");
    // With this state the memory check fails for the calls that follow.
    memory_guard.memory_state = kMemorySaved;
    choose_part_detail_view(36);
    choose_labor_detail_view(60);
    // Three choosers are run without a queued key, so none of them may wait for one.
    choose_comparison_report(kChoosePartReports, "PRODUCTION", "", "", 1, nullptr, 2102);
    EXPECT_TRUE(kit::desktop.stack.empty());
    // The equipment chooser does open, so it needs an Esc to end.
    display.key(esc);
    choose_equipment_detail_view(40);
    EXPECT_TRUE(opened.empty());
}

// A pick list of thousands of parts scrolls to its last entry, and the pick opens that part.
TEST_F(ReportChoosers, LongPartListsScroll) {
    load("eval_bom");
    char name[kNameSize];
    // The new parts, P00000 to P02999, come after those of the model, which makes P02999 the last
    // entry.
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(name, sizeof name, "P%05d", i);
        add_part(name, kMarkBase, "");
    }
    display.key(shift_tab);
    // 310 pages of ten lines cover 3100 lines, more than the list has. The extra keys must leave
    // the cursor on the last entry.
    for (int i = 0; i < 310; ++i)
        display.key(pgdn);
    // The first Enter takes the part and moves to "< Go >"; the second opens it.
    display.keys({enter, enter}).capture().key(esc);
    choose_part_detail_view(36);
    EXPECT_EQ(opened, std::vector<std::string>{"part table:P02999:2101"});
    ASSERT_EQ(display.captures.size(), 1u);
    // The list must still be scrolled to the chosen part when the chooser comes back.
    EXPECT_NE(row_holding(display.captures[0], "P02999"), -1);
}

} // namespace
} // namespace zor::test
