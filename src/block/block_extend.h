// The block being marked follows the cursor.
#pragma once

namespace tovik {

struct BlockState;

// Run before every command while a block is being marked (and by the
// marking commands): its moving end goes to the cursor, the anchor stays;
// the text is not changed (a cursor on the line after the last takes the
// end there). A block of another file stops being marked.
void ExtendBlockToCursor(BlockState& ed);

}  // namespace tovik
