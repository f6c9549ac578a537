// The commands of the editing layer: cursor movement, typing, lines, tabs,
// indentation, word wrap and paragraphs, box drawing, the ASCII chart, undo.
// Each works on the current file and window and returns non-zero for
// success, 0 for failure. Declared from the command list (group edit).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct EditState;

// The argument of the four cursor keys (in box-drawing mode, the way a line is drawn).
enum class CursorDirection : std::uint8_t { Left, Up, Down, Right };

#undef TOVIK_HANDLERS_edit
#define TOVIK_HANDLERS_edit(handler, argument) TOVIK_DECLARE_HANDLER(EditState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
