// The commands of the file layer, declared from the command list (group file).
#pragma once

#include <cstdint>

#include "base/command_handlers.h"

namespace tovik {

struct FileState;

#undef TOVIK_HANDLERS_file
#define TOVIK_HANDLERS_file(handler, argument) TOVIK_DECLARE_HANDLER(FileState, handler, argument)
TOVIK_COMMAND_LIST(TOVIK_GROUP_ENTRY, TOVIK_NO_SPARE)

}  // namespace tovik
