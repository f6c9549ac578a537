// SplitWindow: the current window halves; the lower half shows the next file,
// or a file asked for.
#include "file/add_files.h"
#include "file/file_commands.h"
#include "file/file_ring_ops.h"
#include "file/file_state.h"
#include "screen/screen_commands.h"
#include "screen/screen_update.h"
#include "screen/windows_ops.h"
#include "ui/unsaid.h"

namespace tovik {

std::uint16_t SplitWindow(FileState& ed) {
    WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return 0;
    if (wr.zoomed) {
        Unzoom(ed);
        MakeOneWindow(ed);
    }
    if (wr.cur().outerHeight < 6) return 0;
    WindowRecord& w = wr.cur();
    UnfitWindow(w);
    const int bottom = w.bottom;
    const int newBottom = (w.top + bottom) / 2;
    w.bottom = newBottom;
    FitWindow(ed, w);
    ed.redraw.windowAndStatus();
    UpdateScreen(ed);
    ClampCursorRow(ed);
    if (CreateWindow(ed, w.left, newBottom + 1, w.right, bottom)) {
        ShowNextFile(ed, false);
        ed.redraw.windowAndStatus();
        ClampCursorRow(ed);
        if (ed.cfg.flag(cfg::SplitPromptsFile)) AskForFilesToEdit(ed);
    } else {
        // The window takes its rows back before the message waits for a key.
        UnfitWindow(w);
        w.bottom = bottom;
        FitWindow(ed, w);
        // The half drawn before the failure is drawn over again.
        ed.redraw.windowAndStatus();
        NoteOutOfMemory(ed);
        return 0;  // a repeat of it stops
    }
    return 1;
}

}  // namespace tovik
