// Passing messages on the status line, and the beep.
#include "screen/messages.h"

#include <algorithm>
#include <optional>

#include "base/scope_exit.h"
#include "screen/screen_state.h"
#include "screen/video_ops.h"

namespace tovik {

// Compares the output window with the editing area. When they differ, the window and its write
// position are kept for the destructor and the area is put in force, because GotoXY counts from
// the output window's corner.
StatusRowWriter::StatusRowWriter(ScreenState& ed) : ed_(ed), v_(ed.video) {
    moved_ = v_.outLeft != v_.areaLeft || v_.outTop != v_.areaTop || v_.outRight != v_.areaRight ||
             v_.outBottom != v_.areaBottom;
    left_ = v_.outLeft, top_ = v_.outTop, right_ = v_.outRight, bottom_ = v_.outBottom;
    col_ = v_.outCol, row_ = v_.outRow;
    if (moved_) SetOutputWindow(ed, v_.areaLeft, v_.areaTop, v_.areaRight, v_.areaBottom);
    const WindowRing& wr = ed.windows;
    if (wr.windowCount > 0) {
        width_ = wr.cur().width;
        GotoXY(ed, wr.cur().left, wr.cur().statusRow);
    } else {
        // No window yet: the row on the status-line side of the area.
        width_ = v_.outWidth;
        GotoXY(ed, 1, ed.cfg.flag(cfg::StatusAtBottom) ? v_.outHeight : 1);
    }
}

StatusRowWriter::~StatusRowWriter() {
    if (!moved_) return;
    // The window goes back first: col_ and row_ were read relative to it.
    SetOutputWindow(ed_, left_, top_, right_, bottom_);
    GotoXY(ed_, col_, row_);
}

void ShowMessage(ScreenState& ed, std::string_view text) {
    const ScopedValue messageAttr(ed.video.currentAttr, ed.cfg.byte(cfg::MessageColor));
    // With the screen off nothing is drawn, yet the status line is still marked for redrawing.
    if (!ed.redraw.screenOff) {
        StatusRowWriter at(ed);
        WriteField(ed, text, at.width());
    }
    ed.redraw.statusRedraw = true;
}

void Beep(ScreenState& ed) {
    if (ed.cfg.flag(cfg::Sound)) ed.platform.display.bell();
}

void ShowPassingMessage(ScreenState& ed, std::string_view text) {
    ShowMessage(ed, text);
    ed.redraw.keepMessage = true;
}

void SayLineWouldPass(ScreenState& ed) {
    Beep(ed);
    ShowPassingMessage(ed, "Line would pass column 1000.");
}

// Copies the pieces in order, so the views need to stay valid only during the call.
std::string JoinTexts(std::initializer_list<std::string_view> texts) {
    std::string s;
    for (auto t : texts) s += t;
    return s;
}

std::string WithReason(std::string_view message, std::string_view reason) {
    if (reason.empty()) return std::string(message);
    // For example, "Disk full" and "No space" give "Disk full. No space", while "Disk full." gets
    // just the blank.
    return JoinTexts({message, message.ends_with('.') ? " " : ". ", reason});
}

}  // namespace tovik
