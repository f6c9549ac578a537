// Screen line counts. The terminal is asked for the new size and the size is
// read again; a terminal that ignores the request stays as it was, like an
// adapter that cannot switch.
#include "base/scope_exit.h"
#include "screen/screen_state.h"
#include "screen/full_screen_action.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace tovik {
namespace {

int runSwitch(ScreenState& ed, int lines) {
    Video& v = ed.video;
    int rows = 0;
    switch (lines) {
        case kLines25: rows = 25; break;
        case kLines28:
            if (!v.isVga) return 0;
            rows = 28;
            break;
        case kLines43or50:
            if (!v.fontCapable) return 1;
            rows = v.isVga ? 50 : 43;
            break;
        default: return 0;
    }
    ed.platform.display.requestSize(v.screenCols, rows);
    v.sizeRequested = true;
    return 1;
}

}  // namespace

int ChangeScreenLines(ScreenState& ed, int lines) {
    return FullScreenAction(ed, [lines](ScreenState& e) -> std::uint16_t {
        return static_cast<std::uint16_t>(runSwitch(e, lines));
    });
}

void RestoreStartLines(ScreenState& ed) {
    Video& v = ed.video;
    // Only a size the editor asked for is undone; one the user gave the
    // terminal is theirs.
    if (!v.sizeRequested || (v.screenCols == v.startCols && v.screenRows == v.startRows)) return;
    ed.platform.display.requestSize(v.startCols, v.startRows);
    VideoInit(ed);
}

bool CheckScreenResize(ScreenState& ed) {
    if (!ed.platform.display.takeResize()) return false;
    const int rows = ed.video.screenRows, cols = ed.video.screenCols;
    {
        const ScopedValue keepAttr(ed.video.currentAttr);
        VideoInit(ed);
    }
    RefitScreen(ed, cols, rows);
    return true;
}

}  // namespace tovik
