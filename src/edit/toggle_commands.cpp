// ToggleInsert and ToggleEnterMatching.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "screen/video_ops.h"

namespace tovik {

// Both commands flip a configuration flag and return 1; insert mode also shows on screen, so its
// cursor shape and status line follow the flag.
std::uint16_t ToggleInsert(EditState& ed) {
    ed.cfg.setFlag(cfg::InsertMode, !ed.cfg.flag(cfg::InsertMode));
    SetCursorShape(ed, kCursorEditing);
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t ToggleEnterMatching(EditState& ed) {
    ed.cfg.setFlag(cfg::EnterMatching, !ed.cfg.flag(cfg::EnterMatching));
    return 1;
}

}  // namespace tovik
