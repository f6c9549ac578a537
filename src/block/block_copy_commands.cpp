// CopyBlock, MoveBlock, CopyOverBlock and DeleteBlock: the block to the
// cursor through the second system buffer, or into the file's deleted-text
// buffer.
#include "block/block_commands.h"
#include "block/block_state.h"
#include "block/block_transfer.h"
#include "doc/block_marks.h"
#include "screen/messages.h"
#include "text/far_heap.h"
#include "text/text_buffer.h"

namespace tovik {

namespace {

using namespace transfer;

// The free memory a move needs: two of the largest line nodes.
constexpr std::uint32_t kMoveRoom = 2 * FarHeap::roundUp(kNodeHeader + kMaxLineBytes);

// The block into "++sys2++" with `out`, then from there to the cursor with
// `in`; the inserted text becomes the block.
std::uint16_t throughSys2(BlockState& ed, BlockCopy out, unsigned in) {
    FileRecord* sys2 = ed.ring.sys2Buffer;
    if (!blockIsValid(ed.block) || sys2 == nullptr) return 0;
    // A copy that cannot be put in leaves the block marked.
    if (!out.cut) out.keepMarked = true;
    if (!BlockToRecord(ed, *sys2, out)) return 0;
    return RecordToCursor(ed, *sys2, in) ? 1 : 0;
}

}  // namespace

std::uint16_t CopyBlock(BlockState& ed) { return throughSys2(ed, {}, kConsume | kMarkInserted | kInsert); }

std::uint16_t MoveBlock(BlockState& ed) {
    // The block is cut before it is inserted again, line by line: each step
    // takes at most two lines' worth of memory before it gives one back. A
    // block that could not be put back for want of room is not cut.
    const BlockMarks& b = ed.block;
    if (blockIsValid(b) && ed.heap.largestFree() < kMoveRoom) {
        ed.ring.outOfMemory = true;
        return 0;
    }
    if (b.blockType == kColumnBlock && blockIsValid(b) && !columnMoveFits(ed)) {
        SayLineWouldPass(ed);
        return 0;
    }
    return throughSys2(ed, {.cut = true, .cursorStays = true}, kConsume | kMarkInserted | kInsert);
}

std::uint16_t CopyOverBlock(BlockState& ed) {
    if (ed.block.blockType != kColumnBlock) return 0;
    return throughSys2(ed, {}, kConsume | kMarkInserted);
}

std::uint16_t DeleteBlock(BlockState& ed) {
    FileRecord* kill = ed.ring.cur().killBuffer;
    if (!BlockInThisFile(ed) || kill == nullptr) return 0;
    return BlockToRecord(ed, *kill, {.cut = true, .append = true}) ? 1 : 0;
}

}  // namespace tovik
