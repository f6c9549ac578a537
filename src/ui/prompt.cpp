#include "ui/prompt.h"

#include <algorithm>
#include <cstdint>

#include "base/command_codes.h"
#include "ui/ui_state.h"
#include "screen/insert_mode.h"
#include "screen/messages.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"
#include "ui/prompt_field.h"

namespace tovik {

namespace {

bool utf8View(const UiState& ed) { return ed.cfg.byte(cfg::Utf8View) == 1; }

// Queues the first line of the system scrap buffer as typed characters: its
// first 80 bytes, whole characters.
void queueScrapLine(UiState& ed) {
    FileRecord* scrap = ed.ring.sys1Buffer;
    if (scrap == nullptr) return;
    TextBuffer& text = scrap->text;
    if (scrap == ed.ring.currentRecord) text.storeLine();
    const HeapAddr first = text.firstNode();
    if (first == kNullAddr) return;
    const std::string line(reinterpret_cast<const char*>(text.textOf(first)),
                           static_cast<std::size_t>(text.length(first)));
    const PromptField typed(line, 80, utf8View(ed));
    StuffKeys(ed, text.textOf(first), static_cast<int>(typed.text().size()));
}

bool isLineBreak(std::uint8_t ch) { return ch == 0x0D || ch == 0x0A; }

}  // namespace

int Prompt(UiState& ed, std::string_view question, std::string& answer, std::string* shared,
           int size, bool digitsOnly) {
    int limit = std::max(size - 1, 0);
    const bool utf8 = utf8View(ed);
    if (shared != nullptr) answer = *shared;
    if (static_cast<int>(answer.size()) > limit) answer = PromptField(answer, limit, utf8).text();
    // What was offered; Escape leaves it in `answer` untouched.
    const std::string offered = answer;

    const std::uint8_t savedAttr = ed.video.currentAttr;
    bool boxOpen = false;
    // Leaves the prompt: the attribute found at entry comes back, the box goes.
    auto leave = [&](int result) {
        ed.video.currentAttr = savedAttr;
        if (boxOpen) ClosePopup(ed);
        return result;
    };
    SetCursorShape(ed, kCursorEditing);
    const std::uint8_t messageAttr = ed.cfg.byte(cfg::MessageColor);
    ed.video.currentAttr = messageAttr;

    // Where the answer field lies, relative to the output window in force.
    int fieldCol = 1;
    int fieldRow = 2;
    int fieldRight = 1;  // the field's last column
    if (!ed.redraw.screenOff) {
        const int top = BoxRowNearCursor(ed, 2);
        const int qlen = static_cast<int>(question.size());
        const int right = std::min(3 + std::max(qlen, limit), ed.video.screenCols);
        boxOpen = OpenPopup(ed, 1, top, right, top + 3, kFrameSingle, "") != 0;
        int lineCol = 1;
        int lineRow = 1;
        int lineWidth = 0;
        if (boxOpen) {
            lineWidth = ed.video.outRight - ed.video.outLeft + 1;
            fieldRight = lineWidth;
        } else {
            // No room for a box: ask on the current window's status line.
            ed.redraw.statusRedraw = true;
            const WindowRecord& win = ed.windows.cur();
            const int outWidth = ed.video.outRight - ed.video.outLeft + 1;
            const int outHeight = ed.video.outBottom - ed.video.outTop + 1;
            const bool haveWindow = ed.windows.currentWindow != nullptr && win.width > 0;
            lineCol = haveWindow ? win.left : 1;
            lineRow = haveWindow ? win.statusRow : outHeight;
            lineWidth = haveWindow ? win.width : outWidth;
            fieldRow = lineRow;
            fieldCol = lineCol + std::min(qlen, std::max(lineWidth - 1, 0));
            fieldRight = lineCol + lineWidth - 1;
            limit = std::clamp(fieldRight - fieldCol, 0, limit);
        }
        GotoXY(ed, lineCol, lineRow);
        WriteField(ed, question, lineWidth);
    }
    // The answer, cut again when the status line leaves less room.
    PromptField field(answer, limit, utf8);
    if (!field.text().empty()) ed.video.currentAttr = ed.cfg.byte(cfg::BlockColor);

    int keysHandled = 0;
    bool droppingPaste = false;  // a pasted line break was seen: the rest of the paste is dropped
    for (;;) {
        if (keysHandled > 0) ed.video.currentAttr = messageAttr;
        if (!ed.redraw.screenOff) {
            const int fieldWidth = std::max(fieldRight - fieldCol + 1, 1);
            const PromptField::Shown shown = field.shown(fieldWidth);
            const std::string& text = field.text();
            GotoXY(ed, fieldCol, fieldRow);
            WriteField(ed, reinterpret_cast<const std::uint8_t*>(text.data()) + shown.first,
                       static_cast<int>(text.size()) - shown.first, fieldWidth);
            GotoXYCursor(ed, fieldCol + shown.cursorColumn, fieldRow);
        }

        // Keys that come straight from the keyboard (not queued characters or a
        // macro) can belong to a paste, which is typed up to its first line break.
        const KeyboardState& kb = ed.keyboard;
        const bool fromKeyboard = !ed.loop.pendingCommand &&
                                  kb.typeAheadPos >= kb.typeAheadLength &&
                                  !(ed.macros.playing && !ed.modes.macroPaused);
        const KeyRecord key = GetCommand(ed, kPromptMode);
        CommandCode command = key.command;
        if (fromKeyboard && ed.platform.keys.pasting()) {
            const std::uint8_t ch = key.ch;
            if (droppingPaste || isLineBreak(ch)) {
                droppingPaste = true;
                continue;
            }
            if (ch == 0) continue;
            command = cmd::TypeChar;
        } else {
            droppingPaste = false;
        }

        const bool insert = ed.cfg.flag(cfg::InsertMode);
        // A character whose bytes are still coming goes in as far as it came.
        if (command != cmd::TypeChar && !field.flush(insert)) Beep(ed);
        switch (command) {
        case cmd::TypeChar: {
            const std::uint8_t ch = key.ch;
            if (digitsOnly && (ch < '0' || ch > '9')) break;
            if (keysHandled == 0) field.clear();
            if (!field.type(ch, insert)) Beep(ed);
            ++keysHandled;
            break;
        }
        case cmd::CursorLeft: field.left(); ++keysHandled; break;
        case cmd::CursorRight: field.right(); ++keysHandled; break;
        case cmd::BegLine: field.home(); ++keysHandled; break;
        case cmd::EndLine: field.end(); ++keysHandled; break;
        case cmd::BackSpace: field.backspace(); ++keysHandled; break;
        case cmd::DelCh: field.del(); ++keysHandled; break;
        case cmd::DelToEol: field.deleteToEnd(); ++keysHandled; break;
        case cmd::DelLine: field.clear(); ++keysHandled; break;
        case cmd::ToggleInsert: SetInsertMode(ed, !ed.cfg.flag(cfg::InsertMode)); ++keysHandled; break;
        case cmd::Paste: queueScrapLine(ed); break;
        case cmd::InsertFilename: StuffFileName(ed); break;
        case cmd::MacroPause: PauseMacro(ed); break;
        case cmd::Return:
            answer = field.text();
            if (shared != nullptr) *shared = answer;
            return leave(static_cast<int>(answer.size()));
        case cmd::Escape:
            answer = offered;
            return leave(-1);
        default: break;
        }
    }
}

}  // namespace tovik
