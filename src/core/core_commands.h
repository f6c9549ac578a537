// The commands of the top layer: the ones that belong to the command loop.
#pragma once

#include <cstdint>

namespace tovik {

struct Editor;

// The handler of the spare codes and of the codes whose meaning lies in the key
// reader (Literal, MacroKey, TwoKeyPrefix, MacroQuit) or that are not built
// yet: no effect, result 0.
std::uint16_t DoNothing(Editor& ed);
std::uint16_t RepeatCmd(Editor& ed);

}  // namespace tovik
