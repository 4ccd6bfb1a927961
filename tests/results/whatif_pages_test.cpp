// The printed change list of a what-if case: a golden page with header and change records of
// every item type, a case without changes, and the headings that a long part name widens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/whatif/whatif_case.h"
#include "core/whatif/whatif_change.h"
#include "results/print/whatif_pages.h"
#include "tests/results/printed_model_fixture.h"

namespace zor::test {
namespace {

class WhatIfPagesTest : public PrintedModelTest {
  protected:
    void SetUp() override {
        PrintedModelTest::SetUp();
        load_model("eval_bom", false);
        WhatIfCase* c = allocate_whatif_case();
        std::strcpy(c->name, "TWO SHIFTS");
        append_whatif_case(c);
        WhatIf.current_case = c;
        std::strcpy(WhatIf.current_case_name, c->name);
        Program.whatif_mode = 1;
    }

    // One change of every item type, each under its header.
    void every_kind_of_change() {
        record_whatif_change("FITTERS", "% OVERTIME", "", "10", "", kWhatIfLabor, "", 0);
        record_whatif_change("DRILL", "NUMBER IN GROUP", "", "2", "", kWhatIfEquipment, "", 0);
        record_whatif_change("PUMP", "DEMAND", "", "25", "", kWhatIfPart, "", 0);
        record_whatif_change("BUILD", "ASSY", "EQUIP RUN TIME", "", "0.7", kWhatIfOperation, "PUMP",
                             0);
        record_whatif_change("DOCK", "BUILD", "% FOLLOWING", "", "50", kWhatIfRouting, "PUMP", 0);
        record_whatif_change("PUMP", "BOLT", "UNITS PER ASSEMBLY", "", "5", kWhatIfIbom, "PUMP", 0);
        record_whatif_change("FACILITY", "HOURS PER DAYS", "", "10", "", kWhatIfTime, "MTOT1", 0);
    }
};

TEST_F(WhatIfPagesTest, ChangesOfEveryItemType) {
    every_kind_of_change();
    ASSERT_TRUE(WhatIf.current_case->items);
    const std::string bytes = printed([] { print_whatif_changes_report("TWO SHIFTS"); });
    expect_printed_golden("whatif_changes.prt", bytes);
    EXPECT_NE(bytes.find("(This Data is for WHAT-IF case: TWO SHIFTS)"), std::string::npos);
    // every line of the box is 65 wide between its verticals; no fill up to page_lines
    int lines = 0;
    for (std::size_t at = bytes.find('\xb3'); at != std::string::npos;
         at = bytes.find('\xb3', bytes.find('\n', at))) {
        EXPECT_EQ(bytes.find('\n', at) - at, 67u) << bytes.substr(at, 70);
        ++lines;
    }
    EXPECT_EQ(lines, 7 * 4 + 7 + 1);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
}

TEST_F(WhatIfPagesTest, CaseWithoutChangesPrintsNothing) {
    EXPECT_EQ(printed([] { print_whatif_changes_report("TWO SHIFTS"); }), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " No changes are recorded in this\n What-If yet. ");
}

// A part name wider than 8 widens the operation and routing headings past the box.
TEST_F(WhatIfPagesTest, LongPartNameWidensTheHeading) {
    WhatIfItem* h = allocate_whatif_item();
    h->tag = kWhatIfHeaderTag;
    h->type = kWhatIfOperation;
    std::strcpy(h->part, "ABCDEFGHIJKLMNOPQRS");
    WhatIfItem* c = allocate_whatif_item();
    c->type = kWhatIfOperation;
    std::strcpy(c->cells[0], "BUILD");
    h->next = c;
    WhatIf.current_case->items = h;
    const std::string bytes = printed([] { print_whatif_changes_report("TWO SHIFTS"); });
    EXPECT_NE(bytes.find("\xb3---------- OPERATION ASSIGNMENT FOR PART ABCDEFGHIJKLMNOPQRS "
                         "--------------\xb3\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("\xb3"
                         "BUILD      "),
              std::string::npos);
}

} // namespace
} // namespace zor::test
