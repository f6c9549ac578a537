// Making records current, adding and removing them, and walking the files.
#include "doc/record_ops.h"

#include <string>

#include "doc/doc_state.h"

namespace tovik {

namespace {

void setCurrent(FileRing& ring, FileRecord* r) {
    ring.currentRecord = r;
    if (r != nullptr && r->kind == RecordKind::File) ring.shownFile = r;
}

// The ring's counts as a record of `kind` comes in (+1) or goes (-1).
void count(FileRing& ring, RecordKind kind, int by) {
    // Kill buffers count only here, so recordCount can exceed fileCount and bufferCount together.
    ring.recordCount += by;
    if (kind == RecordKind::File) ring.fileCount += by;
    if (kind == RecordKind::Buffer) ring.bufferCount += by;
}

}  // namespace

void StoreCurrent(DocState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    ring.currentRecord->text.storeLine();
    BlockMarks& b = ed.block;
    // The file's block stops following the cursor where it got to; marks
    // that make no block go.
    if (b.blockFileId == ring.currentRecord->fileId) {
        if (blockIsValid(b))
            b.blockExtending = false;
        else
            unmarkBlock(ed);
    }
}

void LoadCurrent(DocState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    // The pointer is already set; the call is made for its update of shownFile, which MakeCurrent
    // bypasses by writing currentRecord directly.
    setCurrent(ring, ring.currentRecord);
    ring.currentRecord->text.loadLine();
}

void MakeCurrent(DocState& ed, FileRecord* record) {
    // This must come before the pointer changes, since StoreCurrent works on whichever record is
    // current. After RemoveRecord has left none current, it does nothing.
    StoreCurrent(ed);
    ed.ring.currentRecord = record;
    LoadCurrent(ed);
}

void SelectRecord(DocState& ed, std::uint16_t fileId) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return;
    FileRecord* r = ring.currentRecord;
    // The links form a circle, so the count is what ends a search without a match. After
    // recordCount steps r is back at the start, and the test below sees that its id still differs.
    for (int i = 0; i < ring.recordCount && r->fileId != fileId; ++i) r = r->nextRecord;
    if (r->fileId != fileId) {
        StoreCurrent(ed);
        return;
    }
    MakeCurrent(ed, r);
}

std::uint16_t FindRecordByName(DocState& ed, std::string_view name) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    FileRecord* r = ring.currentRecord;
    // The search begins with the current record itself, so among records of the same name the
    // nearest one forward wins. A miss still stores the current line and settles its block.
    for (int i = 0; i < ring.recordCount; ++i, r = r->nextRecord) {
        if (r->name != name) continue;
        MakeCurrent(ed, r);
        return r->fileId;
    }
    StoreCurrent(ed);
    return 0;
}

std::uint16_t CreateRecord(DocState& ed, std::string_view name, RecordKind kind) {
    FileRing& ring = ed.ring;
    StoreCurrent(ed);
    // The record itself lives in ring.storage. This allocation only takes its share of the far
    // heap, and its address is kept in recordCharge for RemoveRecord to release.
    const HeapAddr charge = ed.heap.allocate(kRecordBytes);
    if (charge == kNullAddr) {
        ring.outOfMemory = true;
        return 0;
    }
    FileRecord& rec = ring.storage.emplace_back(ed);
    // Nothing is linked or counted yet and no id has been used, so dropping the new element and
    // its charge undoes everything.
    if (!rec.text.create()) {
        ring.storage.pop_back();
        ed.heap.release(charge, kRecordBytes);
        return 0;
    }
    rec.recordCharge = charge;
    // Counting up before use makes the first id 1, as 0 is the failure result.
    rec.fileId = ++ring.idCounter;
    rec.kind = kind;
    rec.name = std::string(name);
    ApplyExtensionValues(ed, rec);
    if (kind == RecordKind::File) rec.text.setHistory(&rec.history);

    FileRing::Links::insertAfter(ring.currentRecord, rec);
    setCurrent(ring, &rec);
    count(ring, kind, +1);
    return rec.fileId;
}

std::uint16_t AddRecord(DocState& ed, std::string_view name, RecordKind kind) {
    if (ed.heap.largestFree() < kMinFreeForRecord) {
        ed.ring.outOfMemory = true;
        return 0;
    }
    if (kind != RecordKind::File) return CreateRecord(ed, name, kind);

    // The kill buffer of "abc.txt" is named "+bc.txt"; an empty name stays empty.
    std::string killName(name);
    if (!killName.empty()) killName[0] = '+';
    // Each new record goes in after the current one and becomes current, so creating the kill
    // buffer first puts it directly before its file. Its pointer must be picked up before the
    // second CreateRecord makes the file current.
    if (CreateRecord(ed, killName, RecordKind::KillBuffer) == 0) return 0;
    FileRecord* kill = ed.ring.currentRecord;
    const std::uint16_t id = CreateRecord(ed, name, RecordKind::File);
    if (id == 0) return 0;
    ed.ring.currentRecord->killBuffer = kill;
    return id;
}

std::uint16_t FindOrAddRecord(DocState& ed, std::string_view name, RecordKind kind) {
    FileRing& ring = ed.ring;
    // A hit in FindRecordByName already changes the current record, so the id to return to on a
    // clash is noted first.
    const std::uint16_t before = ring.currentRecord ? ring.currentRecord->fileId : 0;
    if (const std::uint16_t id = FindRecordByName(ed, name); id != 0) {
        const RecordKind found = ring.cur().kind;
        if (found == kind || (found != RecordKind::File && kind != RecordKind::File)) return id;
        SelectRecord(ed, before);
        return 0;
    }
    return AddRecord(ed, name, kind);
}

bool CreateSystemBuffers(DocState& ed) {
    FileRing& ring = ed.ring;
    if (AddRecord(ed, "++sys1++", RecordKind::Buffer) == 0) return false;
    // AddRecord leaves the new buffer current, which is where its pointer is read from.
    ring.sys1Buffer = ring.currentRecord;
    if (AddRecord(ed, "++sys2++", RecordKind::Buffer) == 0) return false;
    ring.sys2Buffer = ring.currentRecord;
    return true;
}

int StepFile(DocState& ed, bool backwards) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return 0;
    FileRecord* const start = ring.currentRecord;
    FileRecord* r = start;
    // The walk may take recordCount steps and so come back to its start. With a single file, or
    // none, r ends up equal to start and the result is 0, though the line is still stored and
    // loaded again.
    for (int i = 0; i < ring.recordCount; ++i) {
        r = backwards ? r->prevRecord : r->nextRecord;
        if (r->kind == RecordKind::File) break;
    }
    MakeCurrent(ed, r);
    return r != start ? 1 : 0;
}

bool AnyFileModified(DocState& ed) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return false;
    // Edits still held in the line buffer have to reach the text before modified() is asked.
    ring.currentRecord->text.storeLine();
    const FileRecord* r = ring.currentRecord;
    for (int i = 0; i < ring.recordCount; ++i, r = r->nextRecord)
        if (r->kind == RecordKind::File && r->modified()) return true;
    return false;
}

// Pointers to the record, its charge and its counts are all dealt with while it still exists;
// remove_if then destroys it and rec must not be followed. A file's kill buffer is not removed
// with it.
void RemoveRecord(DocState& ed, FileRecord* rec) {
    FileRing& ring = ed.ring;
    FileRing::Links::unlink(*rec);
    if (ring.sys1Buffer == rec) ring.sys1Buffer = nullptr;
    if (ring.sys2Buffer == rec) ring.sys2Buffer = nullptr;
    if (ring.shownFile == rec) ring.shownFile = nullptr;
    for (FileRecord& r : ring.storage)
        if (r.killBuffer == rec) r.killBuffer = nullptr;
    rec->text.destroy();
    if (rec->recordCharge != kNullAddr) ed.heap.release(rec->recordCharge, kRecordBytes);
    count(ring, rec->kind, -1);
    const bool wasCurrent = ring.currentRecord == rec;
    // Matching by address removes exactly this element, even if another record has the same name.
    ring.storage.remove_if([rec](const FileRecord& r) { return &r == rec; });
    if (ring.recordCount == 0) {
        ring.currentRecord = nullptr;
        ring.shownFile = nullptr;
        // What stands in for no record starts afresh.
        FileRecord& none = ring.none;
        // The cast limits the reset to the CursorView part of the blank record; its other fields
        // keep their values, apart from the name cleared next.
        static_cast<CursorView&>(none) = CursorView{};
        none.name.clear();
        return;
    }
    // Left null, the pointer makes the StoreCurrent inside the caller's next MakeCurrent skip the
    // destroyed record.
    if (wasCurrent) ring.currentRecord = nullptr;
}

}  // namespace tovik
