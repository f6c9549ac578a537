// Adding records to the ring.
#include <string>

#include "core/editor.h"
#include "file/file_ring_ops.h"
#include "screen/messages.h"
#include "text/line_list.h"

namespace tovik {

std::uint16_t CreateRecord(Editor& ed, std::string_view name, RecordKind kind) {
    FileRing& ring = ed.ring;
    // Must come before ring.cur is overwritten below, or changes held only in the working copy of
    // the current record would be lost.
    StoreCurrent(ed);
    const HeapAddr charge = ed.heap.allocate(kRecordBytes);
    if (charge == kNullAddr) return OutOfMemory(ed);
    const HeapAddr head = newHeadNode(ed);  // reports "Out of memory" itself
    if (head == kNullAddr) {
        ed.heap.release(charge, kRecordBytes);
        return 0;
    }

    FileRecord& rec = ring.storage.emplace_back();
    rec.recordCharge = charge;
    rec.headNode = head;
    rec.currentNode = head;
    // The counter starts at 0 and is raised first, so the first id is 1 and 0 can stand for
    // failure.
    rec.fileId = ++ring.idCounter;
    rec.kind = kind;
    rec.name = std::string(name);
    ApplyExtensionValues(ed, rec);

    if (ring.currentRecord == nullptr) {
        rec.nextRecord = rec.prevRecord = &rec;
    } else {
        // Inserts behind the current record, reading after->nextRecord before overwriting it: A C
        // becomes A N C. In a ring of one, both links of A end on the new record.
        FileRecord* after = ring.currentRecord;
        rec.prevRecord = after;
        rec.nextRecord = after->nextRecord;
        after->nextRecord = &rec;
        rec.nextRecord->prevRecord = &rec;
    }
    ring.currentRecord = &rec;
    ring.cur = rec;
    // The line buffer belongs to the record just left: the new one has no line.
    ed.line.bufferLength = 0;
    ed.line.lineDirty = false;

    ++ring.recordCount;
    if (kind == RecordKind::File) ++ring.fileCount;
    if (kind == RecordKind::Buffer) ++ring.bufferCount;
    return rec.fileId;
}

std::uint16_t AddRecord(Editor& ed, std::string_view name, RecordKind kind) {
    if (ed.heap.largestFree() < kMinFreeForRecord) return OutOfMemory(ed);
    if (kind != RecordKind::File) return CreateRecord(ed, name, kind);

    std::string killName(name);
    // The first character is replaced, not prefixed: "/a/b.c" gives "+a/b.c".
    if (!killName.empty()) killName[0] = '+';
    if (CreateRecord(ed, killName, RecordKind::KillBuffer) == 0) return 0;
    FileRecord* kill = ed.ring.currentRecord;
    const std::uint16_t id = CreateRecord(ed, name, RecordKind::File);
    if (id == 0) return 0;
    // Set in both copies: StoreCurrent copies ring.cur over the record, so a pointer set only in
    // the record would be overwritten.
    ed.ring.cur.killBuffer = kill;
    ed.ring.currentRecord->killBuffer = kill;
    return id;
}

std::uint16_t FindOrAddRecord(Editor& ed, std::string_view name, RecordKind kind) {
    FileRing& ring = ed.ring;
    const std::uint16_t before = ring.currentRecord ? ring.cur.fileId : 0;
    if (const std::uint16_t id = FindRecordByName(ed, name); id != 0) {
        const RecordKind found = ring.cur.kind;
        // A buffer and a kill buffer match each other here, but a file matches only a file. The
        // search made the found record current, so a mismatch has to select the earlier one again.
        if (found == kind || (found != RecordKind::File && kind != RecordKind::File)) return id;
        SelectRecord(ed, before);
        return 0;
    }
    return AddRecord(ed, name, kind);
}

bool CreateSystemBuffers(Editor& ed) {
    FileRing& ring = ed.ring;
    if (AddRecord(ed, "++sys1++", RecordKind::Buffer) == 0) return false;
    // AddRecord leaves the new record current, which is how its address is obtained.
    ring.sys1Buffer = ring.currentRecord;
    if (AddRecord(ed, "++sys2++", RecordKind::Buffer) == 0) return false;
    ring.sys2Buffer = ring.currentRecord;
    return true;
}

}  // namespace tovik
