// ToggleInsert and ToggleEnterMatching.
#include "core/editor.h"
#include "core/handlers.h"
#include "screen/video_ops.h"

namespace tovik {

std::uint16_t ToggleInsert(Editor& ed) {
    ed.cfg.setFlag(cfg::InsertMode, !ed.cfg.flag(cfg::InsertMode));
    SetCursorShape(ed, kCursorEditing);
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t ToggleEnterMatching(Editor& ed) {
    ed.cfg.setFlag(cfg::EnterMatching, !ed.cfg.flag(cfg::EnterMatching));
    return 1;
}

}  // namespace tovik
