/*
 * Runs a one-line editor that asks a question and loops over key commands until Return or Escape
 * ends it. Each pass first trims the text to the limit and clamps the cursor, then redraws, then
 * reads one command; the command cases rely on this and may leave the cursor or the length out of
 * range. Scrap text is not inserted directly but queued as keys, so it comes back through the same
 * loop. Until a first key is handled the default counts as untouched, and typing replaces it
 * whole.
 */
#include "ui/prompt.h"

#include <algorithm>
#include <cstdint>

#include "base/command_codes.h"
#include "ui/ui_state.h"
#include "screen/insert_mode.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"

namespace tovik {

namespace {

// Queues the first line of the system scrap buffer as typed characters.
void queueScrapLine(UiState& ed) {
    FileRecord* scrap = ed.ring.sys1Buffer;
    if (scrap == nullptr) return;
    TextBuffer& text = scrap->text;
    // The current record may hold an edited line that is not stored yet, so it is written back
    // before the first node is read.
    if (scrap == ed.ring.currentRecord) text.storeLine();
    const HeapAddr first = text.firstNode();
    if (first == kNullAddr) return;
    StuffKeys(ed, text.textOf(first), std::min(text.length(first), 80));
}

bool isLineBreak(std::uint8_t ch) { return ch == 0x0D || ch == 0x0A; }

}  // namespace

int Prompt(UiState& ed, std::string_view question, std::string& answer, std::string* shared,
           int size, bool digitsOnly) {
    // One less than size, and never negative, since the std::clamp further down needs an upper
    // bound of at least 0.
    int limit = std::max(size - 1, 0);
    if (shared != nullptr) answer = *shared;
    // The cut happens before the copy is taken, so Escape gives back the shortened default, while
    // *shared keeps its full text.
    if (static_cast<int>(answer.size()) > limit) answer.resize(static_cast<std::size_t>(limit));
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

    std::string text = answer;
    int cursor = static_cast<int>(text.size());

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
            // With a 13-character question in a window at column 1, 80 wide, the field starts at
            // column 14 and ends at 80. The limit then drops to at most 66, which leaves one
            // column for the cursor after the last character, so this field never scrolls.
            fieldCol = lineCol + std::min(qlen, std::max(lineWidth - 1, 0));
            fieldRight = lineCol + lineWidth - 1;
            limit = std::clamp(fieldRight - fieldCol, 0, limit);
        }
        GotoXY(ed, lineCol, lineRow);
        WriteField(ed, question, lineWidth);
    }
    if (!text.empty()) ed.video.currentAttr = ed.cfg.byte(cfg::BlockColor);

    int keysHandled = 0;
    bool droppingPaste = false;  // a pasted line break was seen: the rest of the paste is dropped
    for (;;) {
        // Typing into a full field is settled here: with limit 3, X typed into "abc" at cursor 1
        // in insert mode gives "aXbc", cut to "aXb"; at the end the new character itself is lost.
        if (static_cast<int>(text.size()) > limit) text.resize(static_cast<std::size_t>(limit));
        const int n = static_cast<int>(text.size());
        cursor = std::clamp(cursor, 0, n);
        if (keysHandled > 0) ed.video.currentAttr = messageAttr;
        const int fieldWidth = std::max(fieldRight - fieldCol + 1, 1);
        // Scrolls just enough to keep the cursor in the last column: field width 10 and cursor 12
        // give offset 3, so the cursor shows at the tenth column.
        const int offset = cursor >= fieldWidth ? cursor + 1 - fieldWidth : 0;
        if (!ed.redraw.screenOff) {
            GotoXY(ed, fieldCol, fieldRow);
            WriteField(ed, reinterpret_cast<const std::uint8_t*>(text.data()) + offset, n - offset,
                       fieldWidth);
            GotoXYCursor(ed, fieldCol + cursor - offset, fieldRow);
        }

        // Keys that come straight from the keyboard (not queued characters or a
        // macro) can belong to a paste, which is typed up to its first line break.
        const KeyboardState& kb = ed.keyboard;
        // Must be worked out before GetCommand, since taking the key can use up the queue that it
        // came from.
        const bool fromKeyboard = !ed.loop.pendingCommand &&
                                  kb.typeAheadPos >= kb.typeAheadLength &&
                                  !(ed.macros.playing && !ed.modes.macroPaused);
        CommandCode command = GetCommand(ed, kPromptMode);
        if (fromKeyboard && ed.platform.keys.pasting()) {
            const std::uint8_t ch = ed.loop.currentKey.ch;
            // A pasted line break does not answer the prompt; it and the rest of the paste are
            // swallowed until a key arrives that is not part of one.
            if (droppingPaste || isLineBreak(ch)) {
                droppingPaste = true;
                continue;
            }
            if (ch == 0) continue;
            command = cmd::TypeChar;
        } else {
            droppingPaste = false;
        }

        switch (command) {
        case cmd::TypeChar: {
            const std::uint8_t ch = ed.loop.currentKey.ch;
            if (digitsOnly && (ch < '0' || ch > '9')) break;
            if (keysHandled == 0) {
                text.clear();
                cursor = 0;
            }
            const auto at = static_cast<std::size_t>(cursor);
            if (ed.cfg.flag(cfg::InsertMode) || cursor == static_cast<int>(text.size()))
                text.insert(at, 1, static_cast<char>(ch));
            else
                text[at] = static_cast<char>(ch);
            ++cursor;
            ++keysHandled;
            break;
        }
        case cmd::CursorLeft: --cursor; ++keysHandled; break;
        case cmd::CursorRight: ++cursor; ++keysHandled; break;
        case cmd::BegLine: cursor = 0; ++keysHandled; break;
        case cmd::EndLine: cursor = n; ++keysHandled; break;
        case cmd::BackSpace:
            if (cursor > 0) {
                --cursor;
                text.erase(static_cast<std::size_t>(cursor), 1);
            }
            ++keysHandled;
            break;
        case cmd::DelCh:
            if (cursor < n) text.erase(static_cast<std::size_t>(cursor), 1);
            ++keysHandled;
            break;
        case cmd::DelToEol: text.resize(static_cast<std::size_t>(cursor)); ++keysHandled; break;
        case cmd::DelLine: text.clear(); ++keysHandled; break;
        case cmd::ToggleInsert: SetInsertMode(ed, !ed.cfg.flag(cfg::InsertMode)); ++keysHandled; break;
        // Not counted as a handled key, so the first queued character can still replace the
        // default.
        case cmd::Paste: queueScrapLine(ed); break;
        case cmd::InsertFilename: StuffFileName(ed); break;
        case cmd::MacroPause: PauseMacro(ed); break;
        case cmd::Return:
            answer = text;
            if (shared != nullptr) *shared = text;
            // n was measured this pass and Return changes nothing, so it is the answer's length.
            // An empty answer gives 0, which DosCommand accepts: it then runs the empty command,
            // meaning a shell.
            return leave(n);
        case cmd::Escape:
            answer = offered;
            return leave(-1);
        default: break;
        }
    }
}

}  // namespace tovik
