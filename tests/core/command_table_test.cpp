#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/command_table.h"

namespace tovik {
namespace {

TEST(CommandTable, EveryCodeHasAHandlerAndANameInOrder) {
    std::set<std::string> names;
    for (int c = 0; c < kCommandCount; ++c) {
        const CommandEntry& e = commandEntry(static_cast<CommandCode>(c));
        EXPECT_EQ(e.code, c);
        ASSERT_NE(e.handler, nullptr);
        names.insert(e.name);
    }
    // 203 codes, of which ten spare ones share the name NoOp.
    EXPECT_EQ(names.size(), 194u);
    EXPECT_STREQ(commandEntry(cmd::TypeChar).name, "TypeChar");
    EXPECT_STREQ(commandEntry(cmd::IsCursorChar).name, "IsCursorChar");
}

}  // namespace
}  // namespace tovik
