#include "edit/box_draw.h"

#include "edit/edit_commands.h"
#include "edit/edit_state.h"

namespace tovik {

std::uint16_t BoxStep(EditState&, int) { return 0; }

// Stand-ins until box drawing is built.
std::uint16_t ToggleBoxDraw(EditState&) { return 0; }
std::uint16_t ToggleBoxType(EditState&) { return 0; }

}  // namespace tovik
