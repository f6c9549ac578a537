// Error boxes that hold until Escape.
#include "ui/message_boxes.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/scope_exit.h"
#include "screen/messages.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/ui_state.h"

namespace tovik {
namespace {

constexpr std::string_view kPressEsc = " - Press <Esc>";

// The longest line a box shows: it must fit the screen (right edge = length + 3).
std::size_t boxWidth(const UiState& ed) { return static_cast<std::size_t>(std::max(ed.video.screenCols - 3, 1)); }

void showBox(UiState& ed, std::string_view text);

}  // namespace

std::size_t ErrorBoxRoom(const UiState& ed) {
    const std::size_t width = boxWidth(ed);
    // The sizes are unsigned, so a narrow screen must give 0 here instead of a difference that
    // wraps round. With 80 columns the room is 77 - 14 = 63.
    return width > kPressEsc.size() ? width - kPressEsc.size() : 0;
}

std::uint16_t ErrorBox(UiState& ed, std::string_view text) {
    SayUnsaid(ed);
    showBox(ed, text);
    return 0;
}

bool SayUnsaid(UiState& ed) {
    if (ed.unsaid.texts.empty()) return false;
    // A box may leave more to say (a popup that found no memory): each in turn.
    while (!ed.unsaid.texts.empty()) {
        // The text is taken out of the queue before its box opens, because showing it may add
        // further texts to the same queue.
        const std::string text = std::move(ed.unsaid.texts.front());
        ed.unsaid.texts.erase(ed.unsaid.texts.begin());
        showBox(ed, text);
    }
    return true;
}

std::uint16_t OutOfMemory(UiState& ed) { return ErrorBox(ed, "Out of memory"); }

namespace {

void showBox(UiState& ed, std::string_view text) {
    Video& v = ed.video;
    const ScopedValue keepAttr(v.currentAttr);
    std::string s = JoinTexts({text, kPressEsc});
    // The cut comes after the joining, so a text that is too long loses the Escape hint first.
    // ErrorBoxRoom tells callers how much leaves it whole.
    s.resize(std::min(s.size(), boxWidth(ed)));
    const int len = static_cast<int>(s.size());
    const bool boxed = OpenPopup(ed, 1, 1, len + 3, 3, kFrameDouble, "") != 0;
    v.currentAttr = ed.cfg.byte(cfg::ErrorBoxColor);
    {
        // Without a popup the text goes to the status row. The writer lives through the wait for
        // Escape and ends with this block, before the redraw is requested.
        std::optional<StatusRowWriter> at;
        if (!boxed) at.emplace(ed);
        WriteStr(ed, s);
        GotoXYCursor(ed, v.outCol, v.outRow);
        if (boxed)
            ClearToEol(ed);
        else
            FillChar(ed, ' ', at->width() - len);
        if (ed.cfg.flag(cfg::Sound)) Beep(ed);
        // Commands other than Escape are read and dropped.
        while (GetCommand(ed, kDialogMode).command != cmd::Escape) {
        }
    }
    if (boxed)
        ClosePopup(ed);
    else
        ed.redraw.statusRedraw = true;
}

}  // namespace

}  // namespace tovik
