// The named scratch buffers: StoreScratch, AppendScratch, GetScratch and
// DelScratch, each asking for a buffer's name or offering the list of them.
#include <string>

#include "block/block_commands.h"
#include "block/block_state.h"
#include "block/block_transfer.h"
#include "doc/block_marks.h"
#include "doc/record_ops.h"
#include "screen/messages.h"
#include "ui/file_lists.h"
#include "ui/pick_list.h"
#include "ui/prompt.h"

namespace tovik {

namespace {

using namespace transfer;

// The longest buffer name.
constexpr int kNameSize = 79;

// The list of the scratch buffers: the chosen one's name, or false when the
// list was left, there is no scratch buffer, or no room for the list.
bool chooseScratchBuffer(BlockState& ed, std::string& name) {
    FileRing& ring = ed.ring;
    const std::uint32_t size = ItemAreaSize(ed);
    if (size == 0 || ring.currentRecord == nullptr) return false;
    const HeapAddr area = ed.heap.allocate(static_cast<std::uint16_t>(size));
    if (area == kNullAddr) return false;
    PickDescriptor list;
    list.title = "Scratch Buffers";
    list.left = 10;
    list.top = 1;
    const int chosen = BuildRingList(ed, list, area, size, RecordKind::Buffer);
    ed.heap.release(area, static_cast<std::uint16_t>(size));
    if (chosen < 1) return false;
    // The entries are the scratch buffers in ring order from the current record.
    const FileRecord* r = ring.currentRecord;
    for (int i = 0, seen = 0; i < ring.recordCount; ++i, r = r->nextRecord) {
        if (r->kind != RecordKind::Buffer || !r->listed || ++seen != chosen) continue;
        name = r->name;
        return true;
    }
    return false;
}

// Asks for a buffer's name; an empty answer offers the list. False on Escape.
bool askBufferName(BlockState& ed, std::string_view question, std::string& name) {
    name.clear();
    const int n = Prompt(ed, {.text = question, .size = kNameSize}, name);
    if (n < 0) return false;
    if (n == 0) return chooseScratchBuffer(ed, name);
    return true;
}

std::uint16_t storeScratch(BlockState& ed, std::string_view question, const BlockCopy& how) {
    if (!blockIsValid(ed.block)) return 0;
    std::string name;
    if (!askBufferName(ed, question, name)) return 0;
    return BlockToBuffer(ed, name, how) ? 1 : 0;
}

}  // namespace

std::uint16_t StoreScratch(BlockState& ed) {
    return storeScratch(ed, "Store to buffer:", {.keepMarked = true, .scratch = true});
}

std::uint16_t AppendScratch(BlockState& ed) {
    return storeScratch(ed, "Append to buffer:", {.append = true, .keepMarked = true, .scratch = true});
}

std::uint16_t GetScratch(BlockState& ed) {
    std::string name;
    if (!askBufferName(ed, "Get from buffer:", name)) return 0;
    return BufferToCursor(ed, name, kMarkInserted | kInsert) ? 1 : 0;
}

std::uint16_t DelScratch(BlockState& ed) {
    std::string name;
    if (!askBufferName(ed, "Delete which buffer:", name)) return 0;
    FileRecord* buffer = findHiddenBuffer(ed, name);
    if (buffer == nullptr) return 0;
    // The scrap key of the prompt and the block copies hold on to the two
    // system buffers for the whole run: they stay.
    if (buffer == ed.ring.sys1Buffer || buffer == ed.ring.sys2Buffer) {
        ShowMessage(ed, "A system buffer cannot be deleted");
        ed.redraw.keepMessage = true;
        return 0;
    }
    if (buffer->lineCount() <= 0) return 0;
    if (ed.block.blockFileId == buffer->fileId) unmarkBlock(ed);
    RemoveRecord(ed, buffer);
    return 1;
}

}  // namespace tovik
