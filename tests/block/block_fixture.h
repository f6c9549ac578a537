// Blocks through the keys: files on the in-memory disk, the editor started
// on them, keys run through the main loop, and the bytes saved back.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "editor_access.h"
#include "block/block_transfer.h"
#include "edit/cursor_moves.h"
#include "harness.h"

namespace tovik::test {

// The block as its marks say: type, begin line and column, end line and column.
struct Marks {
    int type = kNoBlock;
    int bl = 0, bc = 0, el = 0, ec = 0;
    bool operator==(const Marks&) const = default;
};

inline void PrintTo(const Marks& m, std::ostream* os) {
    *os << "{type " << m.type << ", " << m.bl << ":" << m.bc << " - " << m.el << ":" << m.ec << "}";
}

// Keys that put the cursor on a line and column (the file's top first).
inline std::string at(int line, int col) {
    std::string k = "<Ctrl-PgUp><Home>";
    for (int i = 1; i < line; ++i) k += "<Down>";
    for (int i = 1; i < col; ++i) k += "<Right>";
    return k;
}

// Keys that mark lines l1..l2 as a line block, a column block from (l1, c1)
// to (l2, c2), or a character block from (l1, c1) up to the column before c2.
inline std::string lineBlock(int l1, int l2) { return at(l1, 1) + "<Alt-L>" + at(l2, 1) + "<Alt-L>"; }
inline std::string columnBlock(int l1, int c1, int l2, int c2) {
    return at(l1, c1) + "<Alt-K>" + at(l2, c2) + "<Alt-K>";
}
inline std::string charBlock(int l1, int c1, int l2, int c2) { return at(l1, c1) + "<F7>" + at(l2, c2) + "<F8>"; }

// An editor on files of the in-memory disk with the helpers of the block
// tests; a table makes one of these for each of its rows.
struct BlockSession {
    // The files on disk; the first is opened (and shown) before any key.
    void open(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<std::string> names;
        for (const auto& [name, text] : files) {
            t.file(name, text);
            names.push_back(name);
        }
        ASSERT_EQ(t.run(names), kScriptEnded);
    }
    void open(const std::string& text) { open({{"a.txt", text}}); }
    // Lines as the UTF-8 view reads them (set before the files are opened).
    void utf8View() { t.ed.cfg.setByte(cfg::Utf8View, 1); }

    // The keys, through the main loop until they run out.
    void press(std::string_view keys) {
        t.keys(keys);
        ASSERT_FALSE(t.runLoop());
    }
    // The current file saved with Ctrl-K S: the bytes on disk.
    std::string saved(const std::string& name = "a.txt") {
        press("<Ctrl-K>s");
        return t.fileText(name);
    }
    // The cursor put on a line and a column without the cursor keys.
    void cursorTo(std::int32_t l, std::int32_t col) {
        gotoLine(t.ed, l);
        gotoColumn(t.ed, col);
    }
    void mark(std::uint8_t type, std::int32_t bl, std::int32_t bc, std::int32_t el, std::int32_t ec) {
        PlaceBlock(t.ed.block, t.ed.ring.cur().fileId, type, bl, bc, el, ec);
    }

    Marks marks() const {
        const BlockMarks& b = t.ed.block;
        if (b.blockFileId == 0) return {};
        return {b.blockType, b.blockBeginLine, b.blockBeginCol, b.blockEndLine, b.blockEndCol};
    }
    std::uint16_t result() const { return CommandResult(t.ed); }
    std::int32_t line() const { return t.ed.ring.cur().lineNo(); }
    std::int32_t column() const { return t.ed.ring.cur().column; }

    // The lines of a record, as stored (the line buffer of the current one stored first).
    std::vector<std::string> linesOf(FileRecord& r) {
        if (&r == t.ed.ring.currentRecord) storeLineAndGoOn(t.ed);
        std::vector<std::string> out;
        const HeapAddr head = r.headNode();
        for (HeapAddr n = nodeNext(t.ed, head); n != head; n = nodeNext(t.ed, n))
            out.emplace_back(reinterpret_cast<const char*>(nodeText(t.ed, n)),
                             static_cast<std::size_t>(nodeLength(t.ed, n)));
        return out;
    }
    std::vector<std::string> lines() { return linesOf(t.ed.ring.cur()); }
    std::vector<std::string> scrap() { return linesOf(*t.ed.ring.sys1Buffer); }

    TestEditor t;
};

class BlockTest : public ::testing::Test, public BlockSession {};

}  // namespace tovik::test
