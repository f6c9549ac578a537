// Making another record of the ring current: storing the working copy and
// loading the next one.
#include "block/block_validity.h"
#include "core/editor.h"
#include "file/file_ring_ops.h"
#include "text/line_list.h"

namespace tovik {
namespace {

// The record's own links stay: the ring operations keep them up to date.
void copyKeepingLinks(FileRecord& to, const FileRecord& from) {
    FileRecord* next = to.nextRecord;
    FileRecord* prev = to.prevRecord;
    to = from;
    to.nextRecord = next;
    to.prevRecord = prev;
}

}  // namespace

void StoreCurrent(Editor& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    storeLine(ed);
    BlockMarks& b = ed.block;
    // A block still following the cursor stays as far as it got, or goes
    // when it is not yet a block.
    if (b.blockFileId == ring.cur.fileId && b.blockExtending) {
        if (blockIsValid(b))
            b.blockExtending = false;
        else
            unmarkBlock(ed);
    }
    copyKeepingLinks(*ring.currentRecord, ring.cur);
}

void LoadCurrent(Editor& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    ring.cur = *ring.currentRecord;
    loadLine(ed);
    if (ring.cur.kind != RecordKind::File) return;
    WindowRecord& w = ed.windows.current;
    w.file = ring.currentRecord;
    w.view.fileId = ring.cur.fileId;
    w.view.screenCol = ring.cur.screenCol;
    w.view.cursorRow = ring.cur.cursorRow;
    w.view.column = ring.cur.column;
    w.view.leftOffset = ring.cur.leftOffset;
    w.view.lineNo = ring.cur.lineNo;
    w.view.currentNode = ring.cur.currentNode;
}

void SelectRecord(Editor& ed, std::uint16_t fileId) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    StoreCurrent(ed);
    FileRecord* r = ring.currentRecord;
    for (int i = 0; i < ring.recordCount && r->fileId != fileId; ++i) r = r->nextRecord;
    if (r->fileId != fileId) return;
    ring.currentRecord = r;
    LoadCurrent(ed);
}

std::uint16_t FindRecordByName(Editor& ed, std::string_view name) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    StoreCurrent(ed);
    FileRecord* r = ring.currentRecord;
    for (int i = 0; i < ring.recordCount; ++i, r = r->nextRecord) {
        if (r->name != name) continue;
        ring.currentRecord = r;
        LoadCurrent(ed);
        return r->fileId;
    }
    return 0;
}

}  // namespace tovik
