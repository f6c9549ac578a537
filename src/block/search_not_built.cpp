// Stand-ins for the commands of search_commands.h that are not built yet: each
// fails without an effect.
#include "block/search_commands.h"
#include "block/block_state.h"

namespace tovik {

std::uint16_t Find(BlockState&) { return 0; }
std::uint16_t FindReplace(BlockState&) { return 0; }
std::uint16_t RepeatFind(BlockState&) { return 0; }
std::uint16_t Match(BlockState&) { return 0; }
std::uint16_t ToggleCenterFinds(BlockState&) { return 0; }

}  // namespace tovik
