// The commands of the block layer that find and replace.
#pragma once

#include <cstdint>

namespace tovik {

struct BlockState;

std::uint16_t Find(BlockState& ed);
std::uint16_t FindReplace(BlockState& ed);
std::uint16_t RepeatFind(BlockState& ed);
std::uint16_t Match(BlockState& ed);
std::uint16_t ToggleCenterFinds(BlockState& ed);

}  // namespace tovik
