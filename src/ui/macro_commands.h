// The macro commands: recording, the scrap macro, macro files, and the
// commands that make macros programmable (switches, tests, jumps and quits),
// declared from the command list (group macro). MacroPause pauses a
// recording or a playback for typed input, until Enter (or Esc, which ends
// them too). MacroKey and MacroQuit have no work of their own: the key reader
// acts on them.
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct UiState;

#undef TOVIK_HANDLERS_macro
#define TOVIK_HANDLERS_macro(handler, argument) TOVIK_DECLARE_HANDLER(UiState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
