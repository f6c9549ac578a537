#include "block/block_extend.h"

#include "block/block_state.h"

namespace tovik {

void ExtendBlockToCursor(BlockState&) {}

}  // namespace tovik
