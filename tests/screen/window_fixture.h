// The screen fixture with files: records built by hand in the file ring, their
// lines in the far heap, and one window over the whole screen.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "screen_fixture.h"
#include "text/line_list.h"

namespace tovik::screen_test {

struct WindowFixture : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_EQ(ed->heap.create(0, 65536), 0);
        ed->cfg.setWord(cfg::PhysTabWidthDefault, 8);
        PrepareEditingArea(*ed);
    }

    // A file of `lines` made current (its predecessor stored back first).
    FileRecord& addFile(const std::string& name, const std::vector<std::string>& lines) {
        FileRing& r = ed->ring;
        if (r.currentRecord != nullptr) store();
        FileRecord& rec = r.storage.emplace_back();
        rec.fileId = ++r.idCounter;
        rec.name = name;
        rec.kind = RecordKind::File;
        rec.loaded = true;
        rec.tabWidth = 8;
        if (r.currentRecord == nullptr) {
            rec.nextRecord = rec.prevRecord = &rec;
        } else {
            rec.prevRecord = r.currentRecord;
            rec.nextRecord = r.currentRecord->nextRecord;
            r.currentRecord->nextRecord = &rec;
            rec.nextRecord->prevRecord = &rec;
        }
        r.cur = rec;
        r.currentRecord = &rec;
        ++r.recordCount;
        ++r.fileCount;
        FileRecord& f = r.cur;
        f.headNode = newHeadNode(*ed);
        f.currentNode = f.headNode;
        for (const std::string& t : lines) {
            EXPECT_TRUE(insertLineAfter(*ed, reinterpret_cast<const std::uint8_t*>(t.data()),
                                        static_cast<std::uint16_t>(t.size())));
            rawNextLine(*ed);
        }
        gotoLine(*ed, 1);
        f.modified = false;
        store();
        return rec;
    }

    void store() {
        FileRecord* rec = ed->ring.currentRecord;
        FileRecord* next = rec->nextRecord;
        FileRecord* prev = rec->prevRecord;
        *rec = ed->ring.cur;
        rec->nextRecord = next;
        rec->prevRecord = prev;
    }

    // The first window over the editing area, as start-up makes it.
    void firstWindow() {
        ASSERT_EQ(CreateWindow(*ed, 1, 1, ed->video.outWidth, ed->video.outHeight), 1);
    }

    // Puts the cursor on `line` at `row` of the window, column `col`.
    void moveTo(std::int32_t line, std::int32_t row, std::int32_t col = 1) {
        gotoLine(*ed, line);
        ed->ring.cur.cursorRow = row;
        ed->ring.cur.column = col;
        ed->ring.cur.screenCol = col - ed->ring.cur.leftOffset;
    }

    void redrawAll() {
        ed->redraw.statusRedraw = true;
        ed->redraw.windowRedraw = true;
        UpdateScreen(*ed);
    }

    // The attribute of each of `n` cells of a row, as letters: t text, c cursor
    // line, b block, e end-of-file marker, s status, ? anything else.
    std::string colours(int col, int row, int n) const {
        std::string s;
        for (int i = 0; i < n; ++i) {
            const std::uint8_t a = attr(col + i, row);
            s += a == kText ? 't' : a == kCursorLine ? 'c' : a == kBlock ? 'b' : a == kEof ? 'e'
                 : a == kStatus ? 's' : '?';
        }
        return s;
    }
};

}  // namespace tovik::screen_test
