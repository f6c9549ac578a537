// Lists of the records of the ring: the loaded files (ListFiles) and the
// named scratch buffers.
#include <algorithm>
#include <cstring>

#include "core/editor.h"
#include "core/handlers.h"
#include "file/file_names.h"
#include "file/file_ring_ops.h"
#include "text/line_list.h"
#include "ui/pick_list.h"

namespace tovik {
namespace {

// An item's length is stored in one byte ahead of its text, so 255 is the longest text it can
// describe.
constexpr std::size_t kMaxItemText = 255;

}  // namespace

// Packs the records of one kind into `area`, each as a length byte and its text, walking the ring
// from the current record. Returns -1 when there is nothing to list, else what PickList returns.
int BuildRingList(Editor& ed, PickDescriptor& list, HeapAddr area, std::uint32_t size, RecordKind kind) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return -1;
    storeLine(ed);
    // The walk reads `modified` from the record, so without this copy the current file's star
    // could be out of date.
    ring.currentRecord->modified = ring.cur.modified;
    std::uint8_t* items = ed.heap.at(area);
    std::size_t at = 0;
    int count = 0;
    int width = 0;
    const FileRecord* r = ring.currentRecord;
    for (int i = 0; i < ring.recordCount; ++i, r = r->nextRecord) {
        if (r->kind != kind || (kind == RecordKind::Buffer && !r->listed)) continue;
        std::string text = kind == RecordKind::File ? std::string(r->modified ? "*" : " ") + r->name : r->name;
        // The front of a long name is cut: a file text of 300 bytes loses the 45 after its mark,
        // keeping the mark and the name's end.
        if (text.size() > kMaxItemText) text.erase(kind == RecordKind::File ? 1 : 0, text.size() - kMaxItemText);
        if (at + text.size() + 1 > size) break;
        items[at++] = static_cast<std::uint8_t>(text.size());
        std::memcpy(items + at, text.data(), text.size());
        at += text.size();
        width = std::max(width, static_cast<int>(text.size()) + 1);
        ++count;
    }
    if (count == 0) return -1;
    list.items = std::span<const std::uint8_t>(items, at);
    list.itemSize = 0;
    list.itemWidth = width;
    list.count = count;
    list.current = 1;
    return PickList(ed, list);
}

std::uint16_t ListFiles(Editor& ed) {
    FileRing& ring = ed.ring;
    const std::uint32_t size = ItemAreaSize(ed);
    if (size == 0 || ring.currentRecord == nullptr) return 0;
    const HeapAddr area = ed.heap.allocate(static_cast<std::uint16_t>(size));
    if (area == kNullAddr) return 0;
    PickDescriptor list;
    list.title = "File List";
    list.left = 10;
    list.top = 1;
    list.current = ring.ringListCurrent;
    const int n = BuildRingList(ed, list, area, size, RecordKind::File);
    ring.ringListCurrent = list.current;
    // The items lie in this area, so it is released only after the pick is over.
    ed.heap.release(area, static_cast<std::uint16_t>(size));
    // Item 1 is where the walk began, so item n is reached by n - 1 steps and 1 needs none.
    if (n < 2) return 0;
    for (int i = 1; i < n; ++i) StepFile(ed, false);
    return ShowCurrentFile(ed) == 0 ? 1 : 0;
}

}  // namespace tovik
