// Setting the block marks: the marking commands' common steps, and the line
// block a command takes when there is no block.
#pragma once

#include <cstdint>

namespace tovik {

struct BlockState;

// The begin (or the end) of the block at the cursor. The end of a column
// block or an anchored character block includes the cursor's column; a line
// block always covers whole lines.
void setBlockBegin(BlockState& ed);
void setBlockEnd(BlockState& ed);
// The block belongs to the current file from now on: a block of another
// file is unmarked first.
void takeBlockForThisFile(BlockState& ed);
// What MarkCharacter, DropAnchor, MarkLine and MarkColumn do with a block of
// `type`: finish a block being marked, stretch a finished block to a cursor
// outside it, or start a new one at the cursor. False when the cursor line
// could not be made a line (out of memory).
bool markBlockOfType(BlockState& ed, std::uint8_t type);
// The cursor line marked as a finished line block: false when it could not
// be made a line.
bool markCursorLine(BlockState& ed);

}  // namespace tovik
