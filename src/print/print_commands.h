// The printing commands, declared from the command list (group print).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct PrintState;

#undef TOVIK_HANDLERS_print
#define TOVIK_HANDLERS_print(handler, argument) TOVIK_DECLARE_HANDLER(PrintState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
