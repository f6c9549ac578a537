// The block commands' own state: what they remember from one use to the next.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

struct BlockParts {
    std::string fillCharacter = " ";  // offered by the next FillBlock (one character)
};

}  // namespace tovik
