/*
 * Turns a command code into its name through a table expanded from the shared command list; spare
 * codes read NoOp, and codes past the end give an empty string.
 */
#include "base/command_codes.h"

namespace tovik {

namespace {

#define TOVIK_NAME_ENTRY(code, name, handler, group, argument) #name,
#define TOVIK_SPARE_NAME(code) "NoOp",
constexpr const char* kNames[] = {TOVIK_COMMAND_LIST(TOVIK_NAME_ENTRY, TOVIK_SPARE_NAME)};
#undef TOVIK_NAME_ENTRY
#undef TOVIK_SPARE_NAME

static_assert(sizeof kNames / sizeof kNames[0] == kCommandCount, "the command list is in code order without gaps");

}  // namespace

const char* commandName(CommandCode code) { return code < kCommandCount ? kNames[code] : ""; }

}  // namespace tovik
