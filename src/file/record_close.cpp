// Moving between files, and taking records out of the ring.
#include <algorithm>

#include "block/block_validity.h"
#include "core/command_table.h"
#include "core/editor.h"
#include "core/handlers.h"
#include "file/file_ring_ops.h"
#include "screen/messages.h"
#include "screen/windows_ops.h"
#include "text/line_list.h"

namespace tovik {
namespace {

void countOut(FileRing& ring, RecordKind kind) {
    --ring.recordCount;
    if (kind == RecordKind::File) --ring.fileCount;
    if (kind == RecordKind::Buffer) --ring.bufferCount;
}

// Windows that show the closed file get another one: closed when that is
// allowed and others are left, else switched to the previous file. Gives the
// record to show afterwards.
FileRecord* moveWindowsOff(Editor& ed, std::uint16_t closedId, std::uint16_t currentId) {
    FileRing& ring = ed.ring;
    WindowRing& wr = ed.windows;
    SelectRecord(ed, currentId);
    if (wr.currentWindow == nullptr) return ring.currentRecord;
    int remembered = wr.current.windowNumber;
    const bool closeThem = ed.cfg.flag(cfg::CloseWindowsOnQuit);
    bool stop = false;
    while (!stop) {
        int handled = 0;
        const int steps = wr.windowCount;
        for (int i = 0; i < steps && !stop; ++i) {
            if (wr.current.view.fileId != closedId) {
                SwitchWindow(ed, 0);
                continue;
            }
            ++handled;
            if (closeThem && wr.windowCount > 1) {
                const bool wasRemembered = wr.current.windowNumber == remembered;
                const int before = wr.windowCount;
                commandEntry(cmd::CloseWindow).handler(ed);
                if (wr.windowCount < before) {
                    if (wasRemembered) remembered = wr.current.windowNumber;
                    continue;
                }
            }
            if (PrevFile(ed) == 0) {
                stop = true;
                break;
            }
            SwitchWindow(ed, 0);
        }
        if (handled == 0) break;
    }
    for (int i = 0; i < wr.windowCount && wr.current.windowNumber != remembered; ++i)
        SwitchWindow(ed, 0);
    return ring.currentRecord;
}

// No window may keep showing a record that leaves the ring: whichever still
// does (a walk stopped early) shows `instead`.
void forgetRecordInWindows(Editor& ed, const FileRecord* closed, FileRecord* instead) {
    WindowRing& wr = ed.windows;
    auto fix = [&](WindowRecord& w) {
        if (w.file != closed) return;
        w.file = instead;
        w.view = SavedView{};
        if (instead == nullptr) return;
        w.view.fileId = instead->fileId;
        w.view.screenCol = instead->screenCol;
        w.view.cursorRow = instead->cursorRow;
        w.view.column = instead->column;
        w.view.leftOffset = instead->leftOffset;
        w.view.lineNo = instead->lineNo;
        w.view.currentNode = instead->currentNode;
    };
    for (WindowRecord& w : wr.storage) fix(w);
    fix(wr.current);
}

}  // namespace

int StepFile(Editor& ed, bool backwards) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    StoreCurrent(ed);
    FileRecord* const start = ring.currentRecord;
    FileRecord* r = start;
    for (int i = 0; i < ring.recordCount; ++i) {
        r = backwards ? r->prevRecord : r->nextRecord;
        if (r->kind == RecordKind::File) break;
    }
    ring.currentRecord = r;
    LoadCurrent(ed);
    return r != start ? 1 : 0;
}

bool AnyFileModified(Editor& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return false;
    storeLine(ed);
    if (ring.cur.kind == RecordKind::File && ring.cur.modified) return true;
    FileRecord* r = ring.currentRecord->nextRecord;
    for (int i = 1; i < ring.recordCount; ++i, r = r->nextRecord)
        if (r->kind == RecordKind::File && r->modified) return true;
    return false;
}

void CloseRecord(Editor& ed, std::uint16_t fileId) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    const std::uint16_t currentId = ring.cur.fileId;
    SelectRecord(ed, fileId);
    if (ring.cur.fileId != fileId) return;
    if (ed.block.blockFileId == fileId) unmarkBlock(ed);
    clearLines(ed);
    ed.line.bufferLength = 0;
    ed.line.lineDirty = false;

    FileRecord* showAfter = nullptr;
    if (ring.cur.kind == RecordKind::File && ring.fileCount > 1) {
        showAfter = moveWindowsOff(ed, fileId, currentId);
        SelectRecord(ed, fileId);
        if (showAfter == ring.currentRecord) showAfter = nullptr;
    }

    FileRecord* const rec = ring.currentRecord;
    rec->prevRecord->nextRecord = rec->nextRecord;
    rec->nextRecord->prevRecord = rec->prevRecord;
    if (showAfter == nullptr) showAfter = rec->prevRecord;
    if (ring.sys1Buffer == rec) ring.sys1Buffer = nullptr;
    if (ring.sys2Buffer == rec) ring.sys2Buffer = nullptr;

    freeNode(ed, ring.cur.headNode);
    if (rec->recordCharge != kNullAddr) ed.heap.release(rec->recordCharge, kRecordBytes);
    const RecordKind kind = ring.cur.kind;
    countOut(ring, kind);
    const bool alone = ring.recordCount == 0;
    forgetRecordInWindows(ed, rec, ring.fileCount > 0 ? showAfter : nullptr);
    ring.storage.remove_if([rec](const FileRecord& r) { return &r == rec; });

    if (alone) {
        ring.currentRecord = nullptr;
        ring.cur = FileRecord{};
        return;
    }
    ring.currentRecord = showAfter;
    LoadCurrent(ed);
    if (currentId != fileId) {
        SelectRecord(ed, currentId);
    } else if (ring.fileCount > 0) {
        ShowFileByName(ed, ring.cur.name);
    }
}

std::uint16_t CloseCurrentFile(Editor& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    if (ring.fileCount == 1) {
        OneWindow(ed);
        if (ed.cfg.flag(cfg::PromptAfterLastQuit) && !ring.globalCommandRunning)
            ed.loop.restartFlag = true;
    }
    ShowMessage(ed, JoinTexts({"Quitting ", ring.cur.name}));
    const std::uint16_t id = ring.cur.fileId;
    if (FileRecord* kill = ring.cur.killBuffer; kill != nullptr) CloseRecord(ed, kill->fileId);
    CloseRecord(ed, id);
    return 1;
}

}  // namespace tovik
