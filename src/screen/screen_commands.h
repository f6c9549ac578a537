// The commands of the screen layer: windows and screen lines, declared from
// the command list (group screen).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct ScreenState;

#undef TOVIK_HANDLERS_screen
#define TOVIK_HANDLERS_screen(handler, argument) TOVIK_DECLARE_HANDLER(ScreenState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
