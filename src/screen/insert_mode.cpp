/*
 * Stores the insert setting, then chooses the editing cursor shape, which is read from that
 * setting.
 */
#include "screen/insert_mode.h"

#include "screen/screen_state.h"
#include "screen/video_ops.h"

namespace tovik {

void SetInsertMode(ScreenState& ed, bool insert) {
    ed.cfg.setFlag(cfg::InsertMode, insert);
    SetCursorShape(ed, kCursorEditing);
    ed.redraw.statusRedraw = true;
}

}  // namespace tovik
