// The command table: one entry per command code with its name and handler.
#pragma once

#include <cstdint>

#include "base/command_codes.h"
#include "base/key_record.h"

namespace tovik {

struct Editor;
// Runs a command's handler with what the command list gives it; `key` is the
// key the command came with.
using CommandHandler = std::uint16_t (*)(Editor&, const KeyRecord& key);

struct CommandEntry {
    int code;
    const char* name;
    CommandHandler handler;
};

// The entry of a code; every code has one (one beyond the list: a spare's).
const CommandEntry& commandEntry(CommandCode code);

}  // namespace tovik
