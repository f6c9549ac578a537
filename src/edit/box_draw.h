// Box drawing with the cursor keys.
#pragma once

#include <cstdint>

namespace tovik {

struct EditState;

// Stands in until box drawing is built: one drawing step (directions 1 left,
// 2 up, 3 down, 4 right).
std::uint16_t BoxStep(EditState& ed, int direction);

}  // namespace tovik
