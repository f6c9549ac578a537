// Stand-ins for the commands of block_commands.h that are not built yet: each
// fails without an effect.
#include "block/block_commands.h"
#include "block/block_state.h"

namespace tovik {

// The 0 tells the caller that the command failed. goto_block.cpp defines this same signature, so a
// program can link only one of the two; the same holds for each command here that another file
// defines.
std::uint16_t GotoBlockEnd(BlockState&) { return 0; }
std::uint16_t GotoBlockBeg(BlockState&) { return 0; }
std::uint16_t AppendScratch(BlockState&) { return 0; }
// The scrap buffer is neither filled nor read here, unlike in scrap_commands.cpp.
std::uint16_t Copy(BlockState&) { return 0; }
std::uint16_t CopyBlock(BlockState&) { return 0; }
std::uint16_t Cut(BlockState&) { return 0; }
std::uint16_t DeleteBlock(BlockState&) { return 0; }
std::uint16_t DropAnchor(BlockState&) { return 0; }
std::uint16_t GetScratch(BlockState&) { return 0; }
std::uint16_t MarkBlockBegin(BlockState&) { return 0; }
std::uint16_t MarkBlockEnd(BlockState&) { return 0; }
std::uint16_t MarkLine(BlockState&) { return 0; }
std::uint16_t MarkWord(BlockState&) { return 0; }
std::uint16_t MoveBlock(BlockState&) { return 0; }
std::uint16_t Paste(BlockState&) { return 0; }
std::uint16_t StoreScratch(BlockState&) { return 0; }
// Not to be confused with unmarkBlock, which does clear the marks: after this call a marked block
// is still marked.
std::uint16_t UnmarkBlock(BlockState&) { return 0; }
std::uint16_t MarkCharacter(BlockState&) { return 0; }
std::uint16_t MarkColumn(BlockState&) { return 0; }
std::uint16_t CopyOverBlock(BlockState&) { return 0; }
std::uint16_t PasteOver(BlockState&) { return 0; }
std::uint16_t Sort(BlockState&) { return 0; }
// No prompt is shown, so the character used last stays as it was.
std::uint16_t FillBlock(BlockState&) { return 0; }
std::uint16_t DelScratch(BlockState&) { return 0; }
std::uint16_t ToggleSortIgnoreCase(BlockState&) { return 0; }
std::uint16_t ToggleSortDescending(BlockState&) { return 0; }

}  // namespace tovik
