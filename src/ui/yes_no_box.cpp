// The Yes/No/Cancel question: a three-entry list in a box near the cursor line,
// answered with the arrows and Enter, the letters Y, N, C, or Escape.
#include <algorithm>
#include <array>
#include <string_view>

#include "base/scope_exit.h"
#include "ui/ui_state.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "ui/key_reader.h"

namespace tovik {
namespace {

// The order matters: an answer's position plus one is its item number, and kAnswerKeys follows the
// same order.
constexpr std::array<std::string_view, 3> kAnswers{"Yes", "No", "Cancel"};
constexpr std::string_view kAnswerKeys = "YNC";
constexpr int kListLeft = 10;
// The length of "Cancel", the longest answer.
constexpr int kItemWidth = 6;

// Draws one answer on row `item` (from 1) of the open box, padded to the inner width so that the
// highlight spans the row. The cursor is left on the selected one.
void drawAnswer(UiState& ed, int item, int innerWidth, bool selected) {
    ed.video.currentAttr = ed.cfg.byte(selected ? cfg::MenuSelectColor : cfg::MenuColor);
    GotoXY(ed, 1, item);
    WriteChar(ed, ' ');
    WriteField(ed, kAnswers[static_cast<std::size_t>(item - 1)], innerWidth - 1);
    if (selected) GotoXYCursor(ed, 1, item);
}

}  // namespace

// Returns 1 for Yes and 2 for No; Cancel, Escape and a box that could not be opened all give 0.
int AskYesNoCancel(UiState& ed, std::string_view question) {
    SayUnsaid(ed);  // what the command left to say comes before the question
    Video& v = ed.video;
    const int count = static_cast<int>(kAnswers.size());
    // The box is as high as its answers: the cursor's line stays in view.
    const int top = BoxRowNearCursor(ed, count);
    const int w = std::max(kItemWidth, static_cast<int>(question.size()));
    int left = kListLeft;
    int right = left + w + 4;
    // A box too wide for its place slides left before it is cut. On 80 columns a 76-character
    // question gives right 90, so left becomes 1 and right 80.
    if (right > v.screenCols) {
        left = std::max(1, left - (right - v.screenCols));
        right = std::min(right, v.screenCols);
    }
    const int bottom = std::min(top + count + 1, v.screenRows);
    // Held until the function returns, since drawAnswer overwrites the attribute.
    const ScopedValue keepAttr(v.currentAttr);
    if (!OpenPopup(ed, left, top, right, bottom, kFrameDoubleHorizontal, question)) {
        OutOfMemory(ed);
        return 0;
    }
    SetCursorShape(ed, kCursorHidden);
    const int inner = v.outWidth;
    // On a low screen fewer rows may fit, and the arrows then stay among those drawn.
    const int shown = std::min(count, v.outHeight);
    int item = 1, result = 0;
    for (int i = 1; i <= shown; ++i) drawAnswer(ed, i, inner, i == item);
    for (bool done = false; !done;) {
        int next = item;
        const KeyRecord key = GetCommand(ed, kDialogMode);
        switch (key.command) {
            case cmd::CursorUp: next = item - 1; break;
            case cmd::CursorDown: next = item + 1; break;
            case cmd::PageUp: case cmd::BegFile: case cmd::BegLine: case cmd::BegScreen:
                next = 1;
                break;
            case cmd::PageDown: case cmd::EndFile: case cmd::EndLine: case cmd::EndScreen:
                next = count;
                break;
            case cmd::Return:
                result = item;
                done = true;
                break;
            // The result stays 0 here, whichever answer is highlighted.
            case cmd::Escape: done = true; break;
            case cmd::TypeChar: {
                std::uint8_t c = key.ch;
                // Small letters are folded to capitals so that "n" matches "N".
                if (c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
                if (c == ' ') {
                    next = item + 1;
                } else if (auto p = kAnswerKeys.find(static_cast<char>(c)); p != std::string_view::npos) {
                    // "N" is found at position 1 and gives 2. A letter answers at once, without
                    // Enter and even if its row is not drawn.
                    result = static_cast<int>(p) + 1;
                    done = true;
                }
                break;
            }
            default: break;
        }
        // The ends stop the selection instead of wrapping it: up from 1 gives 0, which becomes 1.
        // This also brings the jump to the last answer back to the last row drawn.
        next = std::clamp(next, 1, shown);
        if (!done && next != item) {
            // The old row loses its highlight before item changes, and the new row is drawn last
            // so that the cursor ends on it.
            drawAnswer(ed, item, inner, false);
            item = next;
            drawAnswer(ed, item, inner, true);
        }
    }
    ClosePopup(ed);
    SetCursorShape(ed, kCursorEditing);
    // Choosing Cancel gives 3, folded here into the 0 of Escape.
    return result == 3 ? 0 : result;
}

}  // namespace tovik
