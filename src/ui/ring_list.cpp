// The list of the records of one kind: the loaded files, or the named
// scratch buffers.
#include <algorithm>
#include <cstring>
#include <string>

#include "ui/file_lists.h"
#include "ui/pick_list.h"
#include "ui/ui_state.h"

namespace tovik {
namespace {

constexpr std::size_t kMaxItemText = 255;

}  // namespace

// Packs the texts into area in PickList's length-prefixed form; returns -1 with no record or no
// match, otherwise PickList's result.
int BuildRingList(UiState& ed, PickDescriptor& list, HeapAddr area, std::uint32_t size, RecordKind kind) {
    FileRing& ring = ed.ring;
    if (ring.currentRecord == nullptr) return -1;
    ring.currentRecord->text.storeLine();
    std::uint8_t* items = ed.heap.at(area);
    std::size_t at = 0;
    int count = 0;
    int width = 0;
    // The walk starts at the current record, so when it matches it becomes item 1, the one
    // highlighted first.
    const FileRecord* r = ring.currentRecord;
    for (int i = 0; i < ring.recordCount; ++i, r = r->nextRecord) {
        if (r->kind != kind || (kind == RecordKind::Buffer && !r->listed)) continue;
        std::string text = kind == RecordKind::File ? std::string(r->modified() ? "*" : " ") + r->name : r->name;
        // Cuts from the front to keep the name's tail, sparing a file's mark: 301 characters lose
        // 46 after the first.
        if (text.size() > kMaxItemText) text.erase(kind == RecordKind::File ? 1 : 0, text.size() - kMaxItemText);
        // An item needs its length byte too; the list ends at the first that does not fit size.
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

}  // namespace tovik
