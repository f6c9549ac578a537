// The commands of the menus, the help screen and the entry screen, declared
// from the command list (group menu).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct UiState;

#undef TOVIK_HANDLERS_menu
#define TOVIK_HANDLERS_menu(handler, argument) TOVIK_DECLARE_HANDLER(UiState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
