// The harness's editor with one file record built by hand and one window on
// it, for the line list tests.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/editor.h"
#include "harness.h"
#include "editor_access.h"

namespace tovik::testing_text {

class LineListTest : public ::testing::Test {
protected:
    static constexpr std::uint16_t kFileId = 1;

    void SetUp() override {
        ASSERT_EQ(ed.heap.create(0, 65536), 0);
        ed.cfg.setFlag(cfg::RemoveTrailingBlanks, true);
        ed.cfg.setFlag(cfg::TabsExpand, true);
        ed.cfg.setWord(cfg::UnKillDepth, 10);
        ASSERT_EQ(CreateRecord(ed, "/home/user/lines.txt", RecordKind::File), kFileId);
        FileRecord& f = ed.ring.cur();
        ASSERT_NE(f.headNode(), kNullAddr);
        f.loaded = true;
        f.tabWidth = 8;
        window.next = window.prev = &window;
        window.width = 80;
        window.view.fileId = kFileId;
        ed.windows.currentWindow = &window;
        ed.windows.windowCount = 1;
    }

    // Fills the list with `texts` as a loader does and puts the cursor on line 1.
    void setLines(const std::vector<std::string>& texts) {
        ed.ring.cur().text.clear();
        for (const std::string& t : texts) {
            ASSERT_TRUE(insertLineAfter(ed, bytes(t), static_cast<std::uint16_t>(t.size())));
            rawNextLine(ed);
        }
        gotoLine(ed, 1);
        ed.ring.cur().setModified(false);
        ed.ring.cur().history.clear();
        ed.ring.cur().history.markSaved();
        ed.redraw = RedrawFlags{};
    }

    static const std::uint8_t* bytes(const std::string& s) {
        return reinterpret_cast<const std::uint8_t*>(s.data());
    }

    std::string text(HeapAddr node) const {
        return std::string(reinterpret_cast<const char*>(nodeText(ed, node)),
                           static_cast<std::size_t>(nodeLength(ed, node)));
    }

    // The lines of a list, checked for consistent links in both directions.
    std::vector<std::string> linesOf(HeapAddr head) const {
        std::vector<std::string> out;
        HeapAddr prev = head;
        for (HeapAddr n = nodeNext(ed, head); n != head; n = nodeNext(ed, n)) {
            EXPECT_EQ(nodePrev(ed, n), prev);
            out.push_back(text(n));
            prev = n;
            if (out.size() > 100000) break;
        }
        EXPECT_EQ(nodePrev(ed, head), prev);
        return out;
    }
    std::vector<std::string> lines() const {
        auto out = linesOf(ed.ring.cur().headNode());
        EXPECT_EQ(static_cast<std::int32_t>(out.size()), ed.ring.cur().lineCount());
        return out;
    }

    // The node of line n, found by walking from the head.
    HeapAddr nodeOfLine(std::int32_t n) const {
        HeapAddr node = ed.ring.cur().headNode();
        for (std::int32_t i = 0; i < n; ++i) node = nodeNext(ed, node);
        return node;
    }

    std::string buffer() const {
        return std::string(reinterpret_cast<const char*>(curLine(ed).text.data()),
                           static_cast<std::size_t>(curLine(ed).bufferLength));
    }

    void setColumn(std::int32_t c) {
        ed.ring.cur().column = c;
        ed.ring.cur().screenCol = c;
        ed.ring.cur().leftOffset = 0;
    }

    // Another window below the current one, standing on `line` of file `fileId`.
    WindowRecord& addWindow(std::int32_t line, std::uint16_t fileId = kFileId) {
        WindowRecord& w = others.emplace_back();
        w.view.fileId = fileId;
        w.view.lineNo = line;
        w.view.currentNode = fileId == kFileId ? nodeOfLine(line) : kNullAddr;
        WindowRecord* last = window.prev;
        w.prev = last;
        w.next = &window;
        last->next = &w;
        window.prev = &w;
        ed.windows.windowCount++;
        return w;
    }

    void markBlock(std::uint8_t type, std::int32_t bl, std::int32_t bc, std::int32_t el, std::int32_t ec,
                   std::uint16_t fileId = kFileId) {
        test::PlaceBlock(ed.block, fileId, type, bl, bc, el, ec);
    }

    // Takes every free byte of the heap.
    void exhaustHeap() {
        for (std::uint16_t size : {std::uint16_t{65528}, std::uint16_t{4096}, std::uint16_t{256}, std::uint16_t{8}})
            while (ed.heap.allocate(size) != kNullAddr) {
            }
        ASSERT_EQ(ed.heap.totalFree(), 0u);
        t.keys(std::string(8, '\x1b'));  // Escapes for the "Out of memory" boxes that follow
    }

    test::TestEditor t;
    Editor& ed = t.ed;
    WindowRecord window;
    std::deque<WindowRecord> others;
};

}  // namespace tovik::testing_text
