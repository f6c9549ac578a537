#include "edit/box_draw.h"

#include "edit/edit_state.h"

namespace tovik {

std::uint16_t BoxStep(EditState&, int) { return 0; }

}  // namespace tovik
