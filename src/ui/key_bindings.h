// What a key, or a two-key sequence, is bound to: the key table holds one
// command per key index; the two-key table holds groups of a first key (16
// bits, never 0), a count n and n pairs of a second key (16 bits) and a
// command, ended by a first key of 0. Several groups may have the same first
// key; they are searched in table order.
#pragma once

#include <cstdint>

#include "base/command_codes.h"

namespace tovik {

struct UiState;
class ConfigBlock;

// The command of the sequence first, second; NoOp when no pair holds it.
CommandCode TwoKeyCommand(const UiState& ed, std::uint16_t first, std::uint16_t second);

// The command of a key (prefix 0) or of the sequence prefix, key.
CommandCode BoundCommand(const UiState& ed, std::uint16_t key, std::uint16_t prefix);

// Binds a key (prefix 0) or the sequence prefix, key to `command`. A sequence
// not in the two-key table yet joins the first group of its first key, or a
// new group at the end. False when the key is no key index, or the table has
// no room for the new pair.
bool BindKey(UiState& ed, std::uint16_t key, std::uint16_t prefix, CommandCode command);
// The same for a sequence, in a configuration block of its own.
bool BindPair(ConfigBlock& config, std::uint16_t prefix, std::uint16_t key, CommandCode command);

}  // namespace tovik
