// The commands of the user-interface layer, declared from the command list
// (group ui), and the view switch they are made of.
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct UiState;

#undef TOVIK_HANDLERS_ui
#define TOVIK_HANDLERS_ui(handler, argument) TOVIK_DECLARE_HANDLER(UiState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

// Puts every window into the UTF-8 view (`on`) or the code page 437 one, each
// cursor on the character it was on; lines cut to fit code page 437 clear the
// undo history of their files, which is said. False when memory ran out (said).
bool SwitchUtf8View(UiState& ed, bool on);

}  // namespace tovik
