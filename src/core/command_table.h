// The command table: one entry per command code with its name and handler.
#pragma once

#include <cstdint>

#include "base/command_codes.h"

namespace tovik {

struct Editor;
using CommandHandler = std::uint16_t (*)(Editor&);

struct CommandEntry {
    int code;
    const char* name;
    CommandHandler handler;
};

// The entry of a code; every code has one (one beyond the list: a spare's).
const CommandEntry& commandEntry(CommandCode code);

}  // namespace tovik
