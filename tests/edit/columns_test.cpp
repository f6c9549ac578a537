// Offsets in the stored cursor line against columns of the expanded text.
#include "tabs_fixture.h"

#include "edit/columns.h"

namespace tovik::test {
namespace {

class Columns : public TabsTest {};

TEST_F(Columns, OffsetsAndColumnsAcrossTabs) {
    open({"a\tbc\t\td"});
    ed.ring.cur().tabWidth = 4;
    // Stored: a TAB b c TAB TAB d; expanded: "a   bc      d".
    const int widths[] = {0, 1, 4, 5, 6, 8, 12, 13, 14};
    for (int n = 0; n <= 8; ++n) EXPECT_EQ(columnOfOffset(ed, n), widths[n]) << n;
    struct Case {
        int column, offset;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 2}, Case{5, 3}, Case{6, 4}, Case{7, 5},
                         Case{9, 6}, Case{12, 6}, Case{13, 7}, Case{14, 8}, Case{20, 14}}) {
        ed.ring.cur().column = c.column;
        EXPECT_EQ(offsetOfColumn(ed), c.offset) << c.column;
    }
}

TEST_F(Columns, IdentityWithTabsExpandOff) {
    ed.cfg.setFlag(cfg::TabsExpand, false);
    open({"a\tb"});
    EXPECT_EQ(columnOfOffset(ed, 2), 2);
    ed.ring.cur().column = 7;
    EXPECT_EQ(offsetOfColumn(ed), 7);
}

TEST_F(Columns, TheLineAfterTheLastHasNoText) {
    open({});
    ed.ring.cur().column = 3;
    EXPECT_EQ(columnOfOffset(ed, 2), 2);
    EXPECT_EQ(offsetOfColumn(ed), 3);
}

}  // namespace
}  // namespace tovik::test
