/*
 * Sets the screen up for a run and hands it back at the end. ScreenStartup stores the exit cursor
 * and attribute in ed.video, and ScreenExit relies on them, so it must run second.
 */
#include "screen/screen_startup.h"

#include "screen/color_setup.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"

namespace tovik {

bool ScreenStartup(ScreenState& ed) {
    Video& v = ed.video;
    VideoInit(ed);
    ColorSetup(ed);
    FullScreenWindow(ed);
    v.exitCol = GetCursorCol(ed);
    // One row up unless already at the top: row 10 gives 9, row 1 stays 1.
    v.exitRow = GetCursorRow(ed) > 1 ? GetCursorRow(ed) - 1 : GetCursorRow(ed);
    SetCursor(ed, v.exitCol, v.exitRow);
    v.exitAttr = cellAttr(ReadCellAtCursor(ed));
    const bool border = ed.cfg.flag(cfg::ScreenBorder);
    if (ed.cfg.flag(cfg::RestoreDosScreen))
        return OpenPopup(ed, 1, 1, v.screenCols, v.screenRows, border ? kFrameSingle : kFrameNone,
                         "\x01") == 1;
    if (border) DrawFrame(ed, kFrameSingle, "\x01");
    return true;
}

void ScreenExit(ScreenState& ed) {
    Video& v = ed.video;
    SetCursorShape(ed, kCursorUnderline);
    if (v.screenCols != v.startCols || v.screenRows != v.startRows) RestoreStartLines(ed);
    // Checked after the restore request, which a terminal may ignore; the saved cells fit only the
    // starting size, so otherwise the screen is cleared.
    const bool startSize = v.screenCols == v.startCols && v.screenRows == v.startRows;
    if (ed.cfg.flag(cfg::RestoreDosScreen) && startSize && v.popupCount > 0) {
        // Boxes still open above the user's screen go first.
        while (v.popupCount > 0) ClosePopup(ed);
        SetCursor(ed, v.exitCol, v.exitRow);
    } else {
        FullScreenWindow(ed);
        v.currentAttr = v.exitAttr;
        ClearWindow(ed);
        SetCursor(ed, 1, 1);
    }
    PresentScreen(ed);
}

}  // namespace tovik
