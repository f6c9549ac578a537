// The block commands' own state: what they remember from one use to the next.
#pragma once

#include <cstdint>

namespace tovik {

struct BlockParts {
    std::uint8_t fillCharacter = ' ';  // offered by the next FillBlock
};

}  // namespace tovik
