// The commands of the block layer: blocks, scrap and scratch buffers.
#pragma once

#include <cstdint>

namespace tovik {

// Gives the block commands one shared signature: each works on the BlockState it is handed and
// returns a 16-bit result, and the state is only declared here, so including this header does not
// pull in the editing layer.
struct BlockState;

std::uint16_t GotoBlockEnd(BlockState& ed);
std::uint16_t GotoBlockBeg(BlockState& ed);
std::uint16_t AppendScratch(BlockState& ed);
std::uint16_t Copy(BlockState& ed);
std::uint16_t CopyBlock(BlockState& ed);
std::uint16_t Cut(BlockState& ed);
std::uint16_t DeleteBlock(BlockState& ed);
std::uint16_t DropAnchor(BlockState& ed);
std::uint16_t GetScratch(BlockState& ed);
std::uint16_t MarkBlockBegin(BlockState& ed);
std::uint16_t MarkBlockEnd(BlockState& ed);
std::uint16_t MarkLine(BlockState& ed);
std::uint16_t MarkWord(BlockState& ed);
std::uint16_t MoveBlock(BlockState& ed);
std::uint16_t Paste(BlockState& ed);
std::uint16_t StoreScratch(BlockState& ed);
std::uint16_t UnmarkBlock(BlockState& ed);
std::uint16_t MarkCharacter(BlockState& ed);
std::uint16_t MarkColumn(BlockState& ed);
// Returns 0 unless the block is a column block; its rows overwrite the text at the cursor instead
// of pushing it right.
std::uint16_t CopyOverBlock(BlockState& ed);
std::uint16_t PasteOver(BlockState& ed);
std::uint16_t Sort(BlockState& ed);
std::uint16_t FillBlock(BlockState& ed);
std::uint16_t DelScratch(BlockState& ed);
std::uint16_t ToggleSortIgnoreCase(BlockState& ed);
std::uint16_t ToggleSortDescending(BlockState& ed);

}  // namespace tovik
