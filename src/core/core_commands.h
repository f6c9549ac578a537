// The commands of the top layer, declared from the command list (group core):
// RepeatCmd, and DoNothing, the handler of the spare codes and of the codes
// whose meaning lies in the key reader (Literal, MacroKey, TwoKeyPrefix,
// MacroQuit) or that are not built yet: no effect, result 0.
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct Editor;

#undef TOVIK_HANDLERS_core
#define TOVIK_HANDLERS_core(handler, argument) TOVIK_DECLARE_HANDLER(Editor, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
