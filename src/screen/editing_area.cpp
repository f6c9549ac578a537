// The editing area: the part of the screen the windows share, and where boxes
// open near the cursor.
#include "screen/screen_state.h"
#include "screen/screen_commands.h"
#include "screen/screen_update.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace tovik {
namespace {

void rememberArea(ScreenState& ed) {
    Video& v = ed.video;
    v.areaLeft = v.outLeft;
    v.areaTop = v.outTop;
    v.areaRight = v.outRight;
    v.areaBottom = v.outBottom;
}

}  // namespace

void PrepareEditingArea(ScreenState& ed) {
    FullScreenWindow(ed);
    if (ed.cfg.flag(cfg::ScreenBorder)) DrawFrame(ed, kFrameSingle, "\x01");
    AdjustStatusRow(ed, true);
}

void AdjustStatusRow(ScreenState& ed, bool grow) {
    Video& v = ed.video;
    if (ed.cfg.flag(cfg::ScreenBorder)) {
        const int d = grow ? 1 : -1;
        if (ed.cfg.flag(cfg::StatusAtBottom))
            SetOutputWindow(ed, v.outLeft, v.outTop, v.outRight, v.outBottom + d);
        else
            SetOutputWindow(ed, v.outLeft, v.outTop - d, v.outRight, v.outBottom);
    }
    // Without the border the output window is the editing area as it stands.
    rememberArea(ed);
}

int OpenFirstWindow(ScreenState& ed) {
    SetCursorShape(ed, kCursorEditing);
    PrepareEditingArea(ed);
    ed.redraw.statusRedraw = true;
    ed.redraw.windowRedraw = true;
    return CreateWindow(ed, 1, 1, ed.video.outWidth, ed.video.outHeight);
}

void RefitScreen(ScreenState& ed, int oldCols, int oldRows) {
    PrepareEditingArea(ed);
    if (ed.video.screenCols != oldCols || ed.video.screenRows != oldRows) {
        MakeOneWindow(ed);
        // A narrower window scrolls the text so that the cursor stays inside it.
        FileRecord& f = ed.ring.cur();
        const int width = ed.windows.cur().width;
        if (width >= 1 && f.screenCol > width) {
            f.leftOffset += f.screenCol - width;
            f.screenCol = width;
        }
    }
    RedrawAllWindows(ed);
}

int BoxRowNearCursor(const ScreenState& ed, int height) {
    // The cursor's row on the screen.
    const int c = ed.video.areaTop - 1 + ed.windows.cur().top + ed.ring.cur().cursorRow - 1;
    const int h = height + 2;
    if (ed.ring.fileCount > 0 && c - h > 0) return c - h;
    if (c + h <= ed.video.screenRows) return c + 1;
    return 1;
}

}  // namespace tovik
