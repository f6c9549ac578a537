// Command codes: one byte each. The enum is made from the command list.
#pragma once

#include <cstdint>

#include "base/command_list.h"

namespace tovik {

using CommandCode = std::uint8_t;

namespace cmd {
#define TOVIK_CODE_ENTRY(code, name, handler, group, argument) name = code,
#define TOVIK_SPARE_ENTRY(code) Spare##code = code,
enum : CommandCode { TOVIK_COMMAND_LIST(TOVIK_CODE_ENTRY, TOVIK_SPARE_ENTRY) };
#undef TOVIK_CODE_ENTRY
#undef TOVIK_SPARE_ENTRY
}  // namespace cmd

// The codes of the stored command format (the configuration block's key
// tables and menus, built-in macros, macro files): 0..202, each with its name
// and meaning for good. Codes 203 and on are this editor's own additions.
inline constexpr int kStoredCommandCount = 203;
inline constexpr int kCommandCount = cmd::WriteSettingsFile + 1;

// The name of a command code ("NoOp" for a spare code, "" beyond the list).
const char* commandName(CommandCode code);

}  // namespace tovik
