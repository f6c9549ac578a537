// The text layer on its own: a text over a heap, an owner that records what
// the text reports, and nothing of the editor around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/tab_runs.h"
#include "text/text_buffer.h"

namespace tovik {
namespace {

using Kind = TextChange::Kind;

struct Owner final : TextOwner {
    void textChanged(const TextChange& c) override { changes.push_back(c); }
    TextSettings textSettings() const override { return settings; }
    void memoryRanOut() override { ++outOfMemory; }

    TextSettings settings{true, 4, true};
    std::vector<TextChange> changes;
    int outOfMemory = 0;
};

class TextBufferTest : public ::testing::Test {
protected:
    TextBufferTest() {
        heap.create(0, (1u << 20) / FarHeap::kUnit);
        text.setOwner(&owner);
        EXPECT_TRUE(text.create());
    }

    // The text holds `lines`, the cursor line is line 1.
    void fill(const std::vector<std::string>& lines) {
        text.clear();
        TextBuffer::Inserter in(text);
        for (const std::string& s : lines) in.add(bytes(s), static_cast<std::uint16_t>(s.size()));
        in.finish();
        text.rawGoto(1);
        text.loadLine();
        owner.changes.clear();
    }
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (HeapAddr n = text.firstNode(); n != kNullAddr && n != text.head(); n = text.next(n))
            out.emplace_back(reinterpret_cast<const char*>(text.textOf(n)), static_cast<std::size_t>(text.length(n)));
        return out;
    }
    std::string buffer() const {
        return std::string(reinterpret_cast<const char*>(text.line().text.data()),
                           static_cast<std::size_t>(text.line().bufferLength));
    }
    static const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

    FarHeap heap;
    Owner owner;
    TextBuffer text{heap};
};

TEST_F(TextBufferTest, EveryChangeIsReportedAsItHappens) {
    fill({"abc", "def"});
    ASSERT_TRUE(text.insertChar(2, 'X'));
    ASSERT_TRUE(text.deleteChars(1, 2));
    ASSERT_TRUE(text.storeLine());
    ASSERT_TRUE(text.insertLineAfter(bytes("new"), 3));
    ASSERT_TRUE(text.splitLine(2));
    ASSERT_TRUE(text.joinNext(1, 1));
    ASSERT_TRUE(text.deleteLine());
    // The split and the join each store the cursor line after them.
    const std::vector<Kind> kinds = {Kind::CharsInserted, Kind::CharsDeleted, Kind::LineReplaced,
                                     Kind::LinesInserted, Kind::LineSplit,    Kind::LineReplaced,
                                     Kind::LinesJoined,   Kind::LineReplaced, Kind::LineDeleted};
    std::vector<Kind> seen;
    for (const TextChange& c : owner.changes) seen.push_back(c.kind);
    EXPECT_EQ(seen, kinds);
    EXPECT_EQ(owner.changes.front().column, 2);
    EXPECT_EQ(owner.changes.front().count, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"new", "def"}));
}

TEST_F(TextBufferTest, ManyLinesInsertedAreOneChange) {
    fill({});
    TextBuffer::Inserter in(text);
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(in.add(bytes("line"), 4));
    in.finish();
    ASSERT_EQ(owner.changes.size(), 1u);
    EXPECT_EQ(owner.changes[0].kind, Kind::LinesInserted);
    EXPECT_EQ(owner.changes[0].line, 0);
    EXPECT_EQ(owner.changes[0].count, 1000);
    EXPECT_EQ(text.lineNo(), 1000);
}

TEST_F(TextBufferTest, RunningOutOfMemoryIsAResultAndAWordToTheOwner) {
    fill({"abc"});
    while (heap.allocate(8) != kNullAddr) {
    }
    EXPECT_FALSE(text.insertLineAfter(bytes("x"), 1));
    EXPECT_EQ(owner.outOfMemory, 1);
    EXPECT_EQ(lines(), (std::vector<std::string>{"abc"}));
    // A store that finds no node keeps the edits in the buffer, no longer dirty.
    for (int i = 0; i < 20; ++i) text.insertChar(1, 'y');
    EXPECT_FALSE(text.storeLine());
    EXPECT_EQ(owner.outOfMemory, 2);
    EXPECT_FALSE(text.line().lineDirty);
    EXPECT_EQ(lines(), (std::vector<std::string>{"abc"}));
}

TEST_F(TextBufferTest, ATabIsARunOfBlanksThatKeepsItsStop) {
    fill({"a\tb\tc"});
    EXPECT_EQ(buffer(), "a   b   c");
    EXPECT_EQ(text.storedText(), "a\tb\tc");
    // Typed before the first tab, the run shrinks and the text after it stays put.
    ASSERT_EQ(text.insertChar(1, 'x'), 2);
    EXPECT_EQ(buffer(), "xa  b   c");
    ASSERT_EQ(text.insertChar(1, 'y'), 2);
    ASSERT_EQ(text.insertChar(1, 'z'), 2);
    EXPECT_EQ(buffer(), "zyxa    b   c");  // no room left: the run takes the next stop
    EXPECT_EQ(text.storedText(), "zyxa\tb\tc");
    // Deleting before it, the run grows back.
    ASSERT_TRUE(text.deleteChars(1, 3));
    EXPECT_EQ(buffer(), "a   b   c");
    // A tab that comes in is a run at once.
    ASSERT_EQ(text.insertChar(2, '\t'), 5);
    EXPECT_EQ(text.storedText(), "a\t\tb\tc");
    // A deletion inside a run touches it: what is left of it is blanks.
    ASSERT_TRUE(text.deleteChars(3, 1));
    EXPECT_EQ(text.storedText(), "a  \tb\tc");
}

TEST_F(TextBufferTest, TabRunsStayOutOfTheWayWhenTabsAreNotExpanded) {
    owner.settings.expandTabs = false;
    fill({"a\tb"});
    EXPECT_EQ(buffer(), "a\tb");
    ASSERT_EQ(text.insertChar(1, '\t'), 2);
    EXPECT_EQ(text.storedText(), "\ta\tb");
}

TEST_F(TextBufferTest, ExpansionNeverDropsText) {
    EXPECT_EQ(tab_runs::expandedLength(bytes(std::string(250, '\t')), 250, 4), 1000);
    EXPECT_EQ(tab_runs::expandedLength(bytes(std::string(251, '\t')), 251, 4), -1);
    fill({std::string(251, '\t') + "end"});
    EXPECT_EQ(text.line().bufferLength, 254);  // kept as it is stored
    EXPECT_EQ(text.storedText(), std::string(251, '\t') + "end");
}

TEST_F(TextBufferTest, UndoAndRedoReplayTheStoredChanges) {
    UndoClock clock;
    UndoHistory history(clock);
    text.setHistory(&history);
    fill({"one", "two"});
    history.clear();
    history.markSaved();
    clock.startStep({1, 1});
    text.insertChar(1, '1');
    text.storeLine();
    clock.startStep({1, 1});
    text.deleteLine();
    text.loadLine();
    EXPECT_EQ(lines(), (std::vector<std::string>{"two"}));
    UndoPosition at;
    ASSERT_TRUE(text.undo(at));
    EXPECT_EQ(lines(), (std::vector<std::string>{"1one", "two"}));
    EXPECT_EQ(at.line, 1);
    ASSERT_TRUE(text.undo(at));
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_FALSE(text.modified());
    EXPECT_FALSE(text.undo(at));
    ASSERT_TRUE(text.redo(at));
    ASSERT_TRUE(text.redo(at));
    EXPECT_EQ(lines(), (std::vector<std::string>{"two"}));
    EXPECT_TRUE(text.modified());
    text.setHistory(nullptr);
}

TEST_F(TextBufferTest, ALineMadeOnTheLineAfterTheLastIsUndoneWithoutATrace) {
    UndoClock clock;
    UndoHistory history(clock);
    text.setHistory(&history);
    fill({"one", "two"});
    text.rawGoto(2);
    text.loadLine();
    ASSERT_TRUE(text.deleteLine());  // the cursor is on the line after the last
    text.loadLine();
    ASSERT_TRUE(text.afterLast());
    history.clear();
    history.markSaved();
    clock.startStep({2, 1});
    ASSERT_TRUE(text.ensureLine());
    EXPECT_EQ(lines(), (std::vector<std::string>{"one", ""}));
    UndoPosition at;
    ASSERT_TRUE(text.undo(at));
    EXPECT_EQ(lines(), (std::vector<std::string>{"one"}));
    EXPECT_FALSE(text.line().lineDirty) << "a dirty buffer would come back as a line";
    text.storeLine();
    EXPECT_EQ(lines(), (std::vector<std::string>{"one"}));
    EXPECT_FALSE(text.modified());
    text.setHistory(nullptr);
}

}  // namespace
}  // namespace tovik
