/*
 * Text removed by the deleting keys is brought back with <Ctrl-U>, newest entry first. A piece
 * goes into the cursor line at the cursor, a whole line becomes a new line above it, and the entry
 * then leaves the buffer. When the command fails, the entry must stay, since it may be the last
 * copy of the text. Here result() belongs to the last command run.
 */
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

TEST_F(EditTest, UnKillRestoresAPieceInFrontOfTheCursor) {
    setLines({"abcdef"});
    at(1, 3);
    run("<F6>");
    EXPECT_EQ(buffer(), "ab");
    run("<Ctrl-U>");
    EXPECT_EQ(buffer(), "abcdef");
    EXPECT_EQ(column(), 3);
    EXPECT_TRUE(kills().empty());
}

TEST_F(EditTest, UnKillRestoresALineAboveTheCursorLine) {
    setLines({"a", "b", "c"});
    at(2, 1);
    run("<Ctrl-Y>");
    EXPECT_EQ(lines(), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(runRedrawsWindow("<Ctrl-U>"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(buffer(), "b");
}

TEST_F(EditTest, UnKillBringsBackTheNewestFirst) {
    setLines({"one two", "three"});
    run("<Ctrl-T>");  // "one " as a piece
    at(2, 1);
    run("<Ctrl-Y>");  // "three" as a line
    EXPECT_EQ(kills(), (std::vector<std::string>{"piece:one ", "line:three"}));
    at(1, 1);
    run("<Ctrl-U>");
    // The restored line becomes the cursor line, so the next piece goes in front of "three" and
    // not of "two".
    EXPECT_EQ(lines(), (std::vector<std::string>{"three", "two"}));
    run("<Ctrl-U>");
    EXPECT_EQ(lines(), (std::vector<std::string>{"one three", "two"}));
}

TEST_F(EditTest, UnKillKeepsTheDepth) {
    std::vector<std::string> texts;
    for (int i = 1; i <= 12; ++i) texts.push_back(std::to_string(i));
    setLines(texts);
    for (int i = 0; i < 11; ++i) run("<Ctrl-Y>");
    EXPECT_EQ(lines(), std::vector<std::string>{"12"});
    // Eleven lines were deleted but ten entries are kept: the oldest, "1", was dropped and can't
    // come back.
    EXPECT_EQ(kills().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        run("<Ctrl-U>");
        EXPECT_EQ(result(), 1);
    }
    run("<Ctrl-U>");
    EXPECT_EQ(result(), 0);
    const std::vector<std::string> expect{"2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    EXPECT_EQ(lines(), expect);
}

TEST_F(EditTest, NewEntriesFollowWhatUnKillLeft) {
    setLines({"a", "b", "c", "d"});
    // After two deletions the buffer holds a and b. <Ctrl-U> takes b out again, and the next two
    // deletions add b and c behind a.
    run("<Ctrl-Y><Ctrl-Y><Ctrl-U><Ctrl-Y><Ctrl-Y>");
    EXPECT_EQ(kills(), (std::vector<std::string>{"line:a", "line:b", "line:c"}));
}

TEST_F(EditTest, NothingIsKeptWithDepthZero) {
    // With no depth the line is still deleted, but there is nothing to restore.
    t.ed.cfg.setWord(cfg::UnKillDepth, 0);
    setLines({"a", "b"});
    run("<Ctrl-Y><Ctrl-U>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"b"});
}

TEST_F(EditTest, WithoutADeletedTextBufferDeletingWorksAndUnKillFails) {
    t.ed.ring.cur().killBuffer = nullptr;
    setLines({"a", "b"});
    run("<Ctrl-Y>");
    EXPECT_EQ(result(), 1);
    // <F6> empties "b" without a place to keep it, and the result checked next is that of
    // <Ctrl-U>.
    run("<F6><Ctrl-U>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{""});
}

TEST_F(EditTest, UnKillIntoAFullLineIsRefusedAndKeepsTheText) {
    // A line holds at most 1000 characters, so the three of "xyz" do not fit; none is inserted and
    // the bell rings once.
    setLines({"xyz", std::string(1000, 'a')});
    run("<Ctrl-T>");
    at(2, 1);
    const int bells = t.display.bells;
    run("<Ctrl-U>");
    EXPECT_EQ(result(), 0);
    EXPECT_EQ(buffer(), std::string(1000, 'a'));
    EXPECT_EQ(t.display.bells, bells + 1);
    EXPECT_EQ(kills(), std::vector<std::string>{"piece:xyz"});  // still there to bring back
}

}  // namespace
}  // namespace tovik::test
