// The commands that hand the terminal to a shell or a command, declared from
// the command list (group shell). DosCommand keeps the design's name: it runs
// one command line through the shell.
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct UiState;

#undef TOVIK_HANDLERS_shell
#define TOVIK_HANDLERS_shell(handler, argument) TOVIK_DECLARE_HANDLER(UiState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
