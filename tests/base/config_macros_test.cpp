// The built-in macros of the shipped configuration.
#include <gtest/gtest.h>

#include <vector>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/key_names.h"

namespace tovik {
namespace {

struct Entry {
    // Key indexes as keyIndexByName gives them. The prefix is 0 for a macro that runs from a
    // single key.
    std::uint16_t key, prefix;
    std::vector<std::uint8_t> body;
};

// Walks the stored entries, each a 6-byte head (body length, key, prefix) and then the body, and
// hands back through end the offset where the walk stopped.
std::vector<Entry> builtinEntries(const ConfigBlock& c, std::size_t& end) {
    std::vector<Entry> entries;
    std::size_t at = cfg::BuiltinMacros.offset;
    // The bounds test comes first so that a head is read only when it fits in the area. A length
    // of FFFFh is the end mark, which the FFh filler supplies.
    while (at + 6 <= cfg::BuiltinMacros.end() && c.wordAt(at) != 0xFFFF) {
        const std::uint16_t length = c.wordAt(at);
        const auto* body = c.bytes().data() + at + 6;
        entries.push_back({c.wordAt(at + 2), c.wordAt(at + 4), {body, body + length}});
        // The length leaves out the head, so Alt-F with its 3-byte body takes 9 bytes.
        at += 6 + length;
    }
    end = at;
    return entries;
}

TEST(DefaultMacros, BodiesKeysAndEnd) {
    using V = std::vector<std::uint8_t>;
    const ConfigBlock c = ConfigBlock::defaults();
    std::size_t end = 0;
    const std::vector<Entry> entries = builtinEntries(c, end);
    // Must stop the test on failure, since entries 0 to 5 are indexed below without another check.
    ASSERT_EQ(entries.size(), 6u);

    const Entry expected[] = {
        {keyIndexByName("Ctrl-]"), 0,
         V{cmd::UseFilenameWordSet, cmd::MarkWord, cmd::MacroJumpFalse, 6, 0, cmd::Copy, cmd::EditFile,
           cmd::Paste, cmd::Return, cmd::UseDefaultWordSet}},
        {keyIndexByName("Alt-F"), 0, V{cmd::MainMenu, cmd::TypeChar, 'f'}},
        {keyIndexByName("Alt-P"), 0, V{cmd::MainMenu, cmd::TypeChar, 'p'}},
        {keyIndexByName("Alt-Q"), 0, V{cmd::MainMenu, cmd::TypeChar, 'q'}},
        {keyIndexByName("Alt-="), 0,
         V{cmd::MarkWord, cmd::MacroQuitFalse, cmd::Copy, cmd::Find, cmd::Paste, cmd::Return, cmd::Return}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].prefix, expected[i].prefix);
        EXPECT_EQ(entries[i].body, expected[i].body);
    }

    // The jump's distance counts from its own first byte and lands on the last code.
    const V& load = entries[0].body;
    const std::size_t distanceAt = 3;
    // The two bytes 6, 0 are read low byte first as a signed 16-bit distance.
    const auto distance = static_cast<std::int16_t>(load[distanceAt] | (load[distanceAt + 1] << 8));
    // 3 + 6 = 9, the last index of the 10-byte body. Adding or removing a code between the
    // distance and the end means changing the distance as well.
    EXPECT_EQ(distanceAt + static_cast<std::size_t>(distance), load.size() - 1);
    EXPECT_EQ(load[distanceAt + static_cast<std::size_t>(distance)], cmd::UseDefaultWordSet);

    // A one-byte entry that never matches, then FFh to the end of the area.
    EXPECT_EQ(entries[5].key, 0xFFFF);
    EXPECT_EQ(entries[5].prefix, 0xFFFF);
    EXPECT_EQ(entries[5].body.size(), 1u);
    for (std::size_t at = end; at < cfg::BuiltinMacros.end(); ++at) ASSERT_EQ(c.bytes()[at], 0xFF) << at;
    // At least two filler bytes must remain, or there would be no FFFFh word to end the list.
    EXPECT_LE(end + 2, cfg::BuiltinMacros.end());
}

}  // namespace
}  // namespace tovik
