// Passing messages on the status line, error boxes that hold until Escape,
// and the beep.
#include "screen/messages.h"

#include <algorithm>
#include <optional>

#include "core/editor.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"

namespace tovik {
namespace {

constexpr std::string_view kPressEsc = " - Press <Esc>";

// Positions at the first column of the current window's status line, inside
// the editing area. While a box has moved the output window elsewhere, the
// window in force is put back afterwards.
class StatusRowWriter {
public:
    explicit StatusRowWriter(Editor& ed) : ed_(ed), v_(ed.video) {
        moved_ = v_.outLeft != v_.areaLeft || v_.outTop != v_.areaTop ||
                 v_.outRight != v_.areaRight || v_.outBottom != v_.areaBottom;
        left_ = v_.outLeft, top_ = v_.outTop, right_ = v_.outRight, bottom_ = v_.outBottom;
        col_ = v_.outCol, row_ = v_.outRow;
        if (moved_) SetOutputWindow(ed, v_.areaLeft, v_.areaTop, v_.areaRight, v_.areaBottom);
        const WindowRing& wr = ed.windows;
        if (wr.windowCount > 0) {
            width_ = wr.current.width;
            GotoXY(ed, wr.current.left, wr.current.statusRow);
        } else {
            // No window yet: the row on the status-line side of the area.
            width_ = v_.outWidth;
            GotoXY(ed, 1, ed.cfg.flag(cfg::StatusAtBottom) ? v_.outHeight : 1);
        }
    }
    ~StatusRowWriter() {
        if (!moved_) return;
        SetOutputWindow(ed_, left_, top_, right_, bottom_);
        GotoXY(ed_, col_, row_);
    }
    StatusRowWriter(const StatusRowWriter&) = delete;
    StatusRowWriter& operator=(const StatusRowWriter&) = delete;
    int width() const { return width_; }

private:
    Editor& ed_;
    Video& v_;
    bool moved_ = false;
    int left_, top_, right_, bottom_, col_, row_;
    int width_ = 0;
};

}  // namespace

void ShowMessage(Editor& ed, std::string_view text) {
    const std::uint8_t saved = ed.video.currentAttr;
    ed.video.currentAttr = ed.cfg.byte(cfg::MessageColor);
    if (!ed.redraw.screenOff) {
        StatusRowWriter at(ed);
        WriteField(ed, text, at.width());
    }
    ed.redraw.statusRedraw = true;
    ed.video.currentAttr = saved;
}

std::uint16_t ErrorBox(Editor& ed, std::string_view text) {
    Video& v = ed.video;
    const std::uint8_t saved = v.currentAttr;
    std::string s = JoinTexts({text, kPressEsc});
    // The box must fit the screen: right edge = length + 3.
    s.resize(std::min<std::size_t>(s.size(), static_cast<std::size_t>(std::max(v.screenCols - 3, 1))));
    const int len = static_cast<int>(s.size());
    const bool boxed = OpenPopup(ed, 1, 1, len + 3, 3, kFrameDouble, "") != 0;
    v.currentAttr = ed.cfg.byte(cfg::ErrorBoxColor);
    {
        std::optional<StatusRowWriter> at;
        if (!boxed) at.emplace(ed);
        WriteStr(ed, s);
        GotoXYCursor(ed, v.outCol, v.outRow);
        if (boxed)
            ClearToEol(ed);
        else
            FillChar(ed, ' ', at->width() - len);
        if (ed.cfg.flag(cfg::Sound)) Beep(ed);
        while (GetCommand(ed, kDialogMode) != cmd::Escape) {
        }
    }
    if (boxed)
        ClosePopup(ed);
    else
        ed.redraw.statusRedraw = true;
    v.currentAttr = saved;
    return 0;
}

std::uint16_t OutOfMemory(Editor& ed) { return ErrorBox(ed, "Out of memory"); }

void Beep(Editor& ed) {
    if (ed.cfg.flag(cfg::Sound)) ed.platform.display.bell();
}

std::string JoinTexts(std::initializer_list<std::string_view> texts) {
    std::string s;
    for (auto t : texts) s += t;
    return s;
}

}  // namespace tovik
