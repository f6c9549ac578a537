// Binding keys and two-key sequences, as recordings and macro files do: a new
// pair joins its group or starts one, and no pair that was there is lost.
#include "ui/key_bindings.h"

#include <gtest/gtest.h>

#include <vector>

#include "harness.h"

namespace tovik::test {
namespace {

struct Pair {
    std::uint16_t first, second;
    CommandCode command;
};

// Every pair of the two-key table, in table order.
std::vector<Pair> pairsOf(const Editor& ed) {
    std::vector<Pair> out;
    const std::uint8_t* t = ed.cfg.at(cfg::TwoKeyTable);
    std::size_t pos = 0;
    while (pos + 2 <= cfg::TwoKeyTable.size && (t[pos] | t[pos + 1]) != 0) {
        const std::uint16_t first = static_cast<std::uint16_t>(t[pos] | (t[pos + 1] << 8));
        const int count = t[pos + 2];
        pos += 3;
        for (int i = 0; i < count; ++i, pos += 3)
            out.push_back({first, static_cast<std::uint16_t>(t[pos] | (t[pos + 1] << 8)), t[pos + 2]});
    }
    return out;
}

TEST(KeyBindings, NewPairsJoinTheTableAndKeepTheOldOnes) {
    TestEditor t;
    const std::vector<Pair> shipped = pairsOf(t.ed);
    const std::uint16_t ctrlK = t.keyIndex("Ctrl-K"), ctrlG = t.keyIndex("Ctrl-G"), f10 = t.keyIndex("F10");

    EXPECT_TRUE(BindKey(t.ed, ctrlG, ctrlK, cmd::MacroKey));  // into the Ctrl-K group
    EXPECT_TRUE(BindKey(t.ed, ctrlG, f10, cmd::Upper));       // a group of its own
    EXPECT_TRUE(BindKey(t.ed, f10, 0, cmd::DelLine));
    EXPECT_EQ(BoundCommand(t.ed, ctrlG, ctrlK), cmd::MacroKey);
    EXPECT_EQ(BoundCommand(t.ed, ctrlG, f10), cmd::Upper);
    EXPECT_EQ(BoundCommand(t.ed, f10, 0), cmd::DelLine);
    EXPECT_EQ(BoundCommand(t.ed, ctrlG, 0), cmd::DelCh);
    for (const Pair& p : shipped) EXPECT_EQ(TwoKeyCommand(t.ed, p.first, p.second), p.command) << p.second;
    EXPECT_EQ(pairsOf(t.ed).size(), shipped.size() + 2);

    // Rebinding a pair changes it in place.
    EXPECT_TRUE(BindKey(t.ed, ctrlG, ctrlK, cmd::Lower));
    EXPECT_EQ(BoundCommand(t.ed, ctrlG, ctrlK), cmd::Lower);
    EXPECT_EQ(pairsOf(t.ed).size(), shipped.size() + 2);

    // Until the table is full; then nothing changes.
    std::uint16_t second = 1;
    while (BindKey(t.ed, second, ctrlK, cmd::Flip)) ++second;
    const std::vector<Pair> full = pairsOf(t.ed);
    EXPECT_GT(full.size(), shipped.size() + 20);
    EXPECT_FALSE(BindKey(t.ed, ctrlG, t.keyIndex("Ctrl-B"), cmd::Flip));
    EXPECT_EQ(pairsOf(t.ed).size(), full.size());
    for (const Pair& p : shipped) EXPECT_EQ(TwoKeyCommand(t.ed, p.first, p.second), p.command) << p.second;

    EXPECT_FALSE(BindKey(t.ed, kKeyIndexCount, 0, cmd::Flip));  // no key index
    EXPECT_FALSE(BindKey(t.ed, kOrdinaryCharIndex, ctrlK, cmd::Flip));
}

}  // namespace
}  // namespace tovik::test
