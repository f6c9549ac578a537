// The options typed at the options prompt: the count is the first run of
// digits wherever it stands, every option letter anywhere sets its option.
#include <gtest/gtest.h>

#include "block/search_ops.h"

namespace tovik {
namespace {

struct OptionsCase {
    const char* typed;
    bool back, ignoreCase, wholeWords, noPrompting, global, local, countGiven;
    std::int64_t limit;
};

TEST(SearchOptions, LettersAndTheCount) {
    const OptionsCase cases[] = {
        {"", false, false, false, false, false, false, false, 0},
        {"g5", false, false, false, false, true, false, true, 5},
        {"5g", false, false, false, false, true, false, true, 5},
        {"12a3", false, false, false, false, false, false, true, 12},
        {"BgLiWn", true, true, true, true, true, true, false, 0},
        {"u", false, true, false, false, false, false, false, 0},  // U is I
        {"x0", false, false, false, false, false, false, true, 0},
        {"99999999", false, false, false, false, false, false, true, 99999999},
    };
    for (const OptionsCase& c : cases) {
        SCOPED_TRACE(c.typed);
        const SearchOptions o = ParseSearchOptions(c.typed);
        EXPECT_EQ(o.back, c.back);
        EXPECT_EQ(o.folded(), c.ignoreCase);
        EXPECT_EQ(o.wholeWords, c.wholeWords);
        EXPECT_EQ(o.noPrompting, c.noPrompting);
        EXPECT_EQ(o.global, c.global);
        EXPECT_EQ(o.local, c.local);
        EXPECT_EQ(o.countGiven, c.countGiven);
        EXPECT_EQ(o.replaceLimit, c.limit);
    }
}

}  // namespace
}  // namespace tovik
