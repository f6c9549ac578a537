// The commands of the block layer: blocks, scrap and scratch buffers, find
// and replace.
#pragma once

#include <cstdint>

namespace tovik {

struct BlockState;

}  // namespace tovik
