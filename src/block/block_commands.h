// The commands of the block layer: blocks, scrap and scratch buffers,
// declared from the command list (group block).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct BlockState;

#undef TOVIK_HANDLERS_block
#define TOVIK_HANDLERS_block(handler, argument) TOVIK_DECLARE_HANDLER(BlockState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
