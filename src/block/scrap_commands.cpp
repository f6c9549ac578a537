// Copy, Cut, Paste and PasteOver: the block into the scrap buffer
// ("++sys1++") and the scrap's text back at the cursor.
#include "block/block_commands.h"
#include "block/block_state.h"
#include "block/block_transfer.h"

namespace tovik {

namespace {

using namespace transfer;

std::uint16_t toScrap(BlockState& ed, const BlockCopy& how) {
    FileRecord* scrap = ed.ring.sys1Buffer;
    return scrap != nullptr && BlockToRecord(ed, *scrap, how) ? 1 : 0;
}

std::uint16_t fromScrap(BlockState& ed, unsigned flags) {
    FileRecord* scrap = ed.ring.sys1Buffer;
    return scrap != nullptr && RecordToCursor(ed, *scrap, flags) ? 1 : 0;
}

}  // namespace

std::uint16_t Copy(BlockState& ed) { return toScrap(ed, {}); }
std::uint16_t Cut(BlockState& ed) { return toScrap(ed, {.cut = true}); }
std::uint16_t Paste(BlockState& ed) { return fromScrap(ed, kMarkInserted | kInsert); }
std::uint16_t PasteOver(BlockState& ed) { return fromScrap(ed, kMarkInserted); }

}  // namespace tovik
