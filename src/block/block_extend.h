// The block being marked follows the cursor.
#pragma once

namespace tovik {

struct BlockState;

// Run before every command while a block is being marked: its moving end
// goes to the cursor. Stands in until the block commands are built.
void ExtendBlockToCursor(BlockState& ed);

}  // namespace tovik
