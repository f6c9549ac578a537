// The commands of the block layer that find and replace, declared from the
// command list (group search).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct BlockState;

#undef TOVIK_HANDLERS_search
#define TOVIK_HANDLERS_search(handler, argument) TOVIK_DECLARE_HANDLER(BlockState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
