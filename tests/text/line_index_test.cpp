// The line index against a plain walk of the list: random edit scripts at
// sizes where the index is used, runs of lines read in, bursts of edits at
// one place, undo and redo replaying the changes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/text_buffer.h"

namespace tovik {
namespace {

struct Owner final : TextOwner {
    void textChanged(const TextChange&) override {}
    TextSettings textSettings() const override { return {true, 8, true}; }
    void memoryRanOut() override { ++outOfMemory; }
    int outOfMemory = 0;
};

const std::uint8_t* bytes(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

class LineIndexTest : public ::testing::Test {
protected:
    LineIndexTest() {
        heap.create(0, (std::size_t{64} << 20) / FarHeap::kUnit);
        text.setOwner(&owner);
        text.setHistory(&history);
        EXPECT_TRUE(text.create());
    }
    ~LineIndexTest() override { text.setHistory(nullptr); }

    std::string lineText(int size) {
        std::string s(static_cast<std::size_t>(size), 'a');
        for (char& c : s) c = static_cast<char>('a' + rng() % 26);
        return s;
    }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }

    std::vector<HeapAddr> walk() const {
        std::vector<HeapAddr> nodes{text.head()};
        for (HeapAddr n = text.next(text.head()); n != text.head(); n = text.next(n)) nodes.push_back(n);
        return nodes;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (HeapAddr n = text.next(text.head()); n != text.head(); n = text.next(n))
            out.emplace_back(reinterpret_cast<const char*>(text.textOf(n)), static_cast<std::size_t>(text.length(n)));
        return out;
    }

    // Every kept node lies on its line, the gaps between them are within
    // bounds, and nodeOfLine finds what the walk finds.
    void check(const char* after) {
        SCOPED_TRACE(after);
        const std::vector<HeapAddr> nodes = walk();
        ASSERT_EQ(static_cast<std::int32_t>(nodes.size()), text.lineCount() + 1);
        LineIndex& index = text.lineIndex();
        ASSERT_TRUE(index.usable());
        const std::vector<LineIndex::Kept> kept = index.kept();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.front(), (LineIndex::Kept{0, text.head()}));
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const std::int32_t line = kept[i].line;
            ASSERT_LT(line, static_cast<std::int32_t>(nodes.size()));
            ASSERT_EQ(kept[i].node, nodes[static_cast<std::size_t>(line)]) << "line " << line;
            const std::int32_t end = i + 1 < kept.size() ? kept[i + 1].line : text.lineCount() + 1;
            EXPECT_LE(end - line, LineIndex::kMaxGap) << "line " << line;
            if (i > 0) {
                EXPECT_GE(end - line, LineIndex::kMinGap) << "line " << line;
            }
        }
        const std::int32_t count = text.lineCount();
        if (count == 0) return;
        for (int probe = 0; probe < 40; ++probe) {
            const std::int32_t ends[] = {1, count, count / 2 + 1, count / 3 + 1};
            const std::int32_t n = probe < 4 ? ends[probe] : pick(1, count);
            ASSERT_EQ(text.nodeOfLine(n), nodes[static_cast<std::size_t>(n)]) << "line " << n;
        }
    }

    void gotoLine(std::int32_t n) {
        text.storeLine();
        text.rawGoto(n);
        text.loadLine();
    }

    // Lines read in after the cursor line in batches of random sizes, as the
    // loader does.
    void readIn(int count) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) texts.push_back(lineText(pick(0, 150)));
        std::string joined;
        std::vector<TextBuffer::Inserter::Piece> pieces;
        for (const std::string& s : texts) {
            pieces.push_back({static_cast<std::uint32_t>(joined.size()), static_cast<std::uint16_t>(s.size())});
            joined += s;
        }
        joined.append(200, '-');  // room to read past the last line
        TextBuffer::Inserter in(text);
        for (std::size_t done = 0; done < pieces.size();) {
            const std::size_t n = std::min<std::size_t>(pieces.size() - done, static_cast<std::size_t>(pick(1, 300)));
            ASSERT_EQ(in.add(bytes(joined), pieces.data() + done, n, joined.size()), n);
            done += n;
        }
    }

    // One random edit, as one step of the history.
    void edit() {
        clock.startStep({text.lineNo(), 1});
        const std::int32_t count = text.lineCount();
        if (count > 0) gotoLine(pick(1, count));
        switch (pick(0, 11)) {
            case 0:  // typing: the node grows out of its granule and is replaced
                for (int i = pick(1, 20); i > 0; --i) text.insertChar(pick(1, text.line().bufferLength + 1), 'k');
                break;
            case 1: {
                const std::string s = lineText(pick(0, 80));
                text.insertLineAfter(bytes(s), static_cast<std::uint16_t>(s.size()));
                break;
            }
            case 2: {
                const std::string s = lineText(pick(0, 80));
                text.insertLineBefore(bytes(s), static_cast<std::uint16_t>(s.size()));
                break;
            }
            case 3:
                text.deleteLine();
                break;
            case 4:
                text.splitLine(pick(1, text.line().bufferLength + 1));
                break;
            case 5:
                if (text.lineNo() < count) {
                    LineBuffer following;
                    text.peek(text.next(text.currentNode()), following);
                    text.joinNext(text.line().bufferLength, pick(0, 1) ? following.bufferLength : following.bufferLength / 2);
                }
                break;
            case 6:  // a burst of new lines at one place
                for (int i = pick(100, 700); i > 0; --i) {
                    const std::string s = lineText(pick(0, 40));
                    text.insertLineAfter(bytes(s), static_cast<std::uint16_t>(s.size()));
                    if (pick(0, 1)) text.rawNext();
                }
                break;
            case 7:  // a burst of deletions at one place
                for (int i = pick(100, 700); i > 0 && text.lineNo() <= text.lineCount(); --i) text.deleteLine();
                break;
            case 8:
                readIn(pick(0, 1200));
                break;
            case 9:
                text.dropFirstLine();
                break;
            case 10:
                text.dropLastLine();
                break;
            case 11:  // Return typed many times: splits at the cursor, moving down
                for (int i = pick(50, 400); i > 0; --i) {
                    text.splitLine(pick(1, text.line().bufferLength + 1));
                    text.rawNext();
                    text.loadLine();
                }
                break;
        }
        text.storeLine();
    }

    FarHeap heap;
    Owner owner;
    TextBuffer text{heap};
    UndoClock clock;
    UndoHistory history{clock};
    std::mt19937 rng;
};

TEST_F(LineIndexTest, RandomEditsKeepTheIndexOnTheLines) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        text.clear();
        history.clear();
        readIn(3000);
        check("reading in");
        for (int step = 0; step < 300; ++step) {
            edit();
            check("an edit");
            if (HasFatalFailure()) return;
        }
    }
}

// Undo and redo replay the changes through the same operations: the index
// follows them, and every state comes back whole.
TEST_F(LineIndexTest, UndoAndRedoKeepTheIndexOnTheLines) {
    rng.seed(7);
    readIn(2500);
    history.clear();
    std::vector<std::vector<std::string>> past;
    std::vector<std::vector<std::string>> future;
    for (int round = 0; round < 200; ++round) {
        const int what = pick(0, 5);
        UndoPosition at;
        if (what == 0 && !past.empty()) {
            future.push_back(lines());
            ASSERT_TRUE(text.undo(at));
            EXPECT_EQ(lines(), past.back());
            past.pop_back();
            check("undo");
        } else if (what == 1 && !future.empty()) {
            past.push_back(lines());
            ASSERT_TRUE(text.redo(at));
            EXPECT_EQ(lines(), future.back());
            future.pop_back();
            check("redo");
        } else {
            past.push_back(lines());
            future.clear();
            edit();
            check("an edit");
        }
        if (HasFatalFailure()) return;
    }
    // All the way back, and forward again.
    const std::vector<std::string> last = lines();
    UndoPosition at;
    while (text.undo(at)) {
    }
    check("everything undone");
    while (text.redo(at)) {
    }
    EXPECT_EQ(lines(), last);
    check("everything redone");
}

// Most of a long text deleted: the index gives back what it no longer needs.
TEST_F(LineIndexTest, ALongTextCutDownKeepsTheIndexSmall) {
    rng.seed(5);
    readIn(60000);
    check("reading in");
    const std::size_t full = text.lineIndex().bytes();
    while (text.lineCount() > 3000) {
        gotoLine(pick(1, text.lineCount()));
        for (int i = pick(1, 3000); i > 0 && text.lineNo() <= text.lineCount(); --i) text.deleteLine();
        text.storeLine();
        check("deleting");
        if (HasFatalFailure()) return;
    }
    EXPECT_LT(text.lineIndex().bytes(), full / 4) << text.lineIndex().kept().size() << " kept, " << text.lineCount() << " lines";
}

// A file read in from the start, and read into the middle of a text: the
// run joins the gap it lands in, short and long ends evened out.
TEST_F(LineIndexTest, RunsJoinTheGapTheyLandIn) {
    rng.seed(11);
    for (const int before : {0, 1, 63, 64, 200, 1000})
        for (const int run : {1, 127, 128, 129, 300, 2000}) {
            SCOPED_TRACE(std::to_string(before) + " lines, " + std::to_string(run) + " read in");
            text.clear();
            readIn(before);
            for (const std::int32_t at : {std::int32_t{0}, before / 2, before}) {
                if (at > 0) {
                    gotoLine(at);
                } else {
                    // before the first line: the head is the cursor
                    text.storeLine();
                    text.setPosition(0, text.head());
                }
                readIn(run);
                check("a run");
                if (HasFatalFailure()) return;
            }
        }
}

}  // namespace
}  // namespace tovik
