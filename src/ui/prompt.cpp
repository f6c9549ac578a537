#include "ui/prompt.h"

#include <algorithm>
#include <cstdint>

#include "base/command_codes.h"
#include "base/scope_exit.h"
#include "ui/ui_state.h"
#include "screen/insert_mode.h"
#include "screen/messages.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "ui/file_lists.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"
#include "ui/message_boxes.h"
#include "ui/prompt_line.h"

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

// Where the answer field lies, relative to the output window in force.
struct FieldPlace {
    int col = 1;
    int row = 2;
    int right = 1;  // the field's last column
    bool boxOpen = false;
};

// Asks the question: in a box near the cursor, or on the current window's
// status line when there is no room for one (where the answer's `limit` may
// shrink to the room left).
FieldPlace askQuestion(UiState& ed, std::string_view question, int& limit) {
    FieldPlace at;
    const int top = BoxRowNearCursor(ed, 2);
    const int qlen = static_cast<int>(question.size());
    const int right = std::min(3 + std::max(qlen, limit), ed.video.screenCols);
    at.boxOpen = OpenPopup(ed, 1, top, right, top + 3, kFrameSingle, "") != 0;
    int lineCol = 1;
    int lineRow = 1;
    int lineWidth = 0;
    if (at.boxOpen) {
        lineWidth = ed.video.outRight - ed.video.outLeft + 1;
        at.right = lineWidth;
    } else {
        ed.redraw.statusRedraw = true;
        const WindowRecord& win = ed.windows.cur();
        const int outWidth = ed.video.outRight - ed.video.outLeft + 1;
        const int outHeight = ed.video.outBottom - ed.video.outTop + 1;
        const bool haveWindow = ed.windows.currentWindow != nullptr && win.width > 0;
        lineCol = haveWindow ? win.left : 1;
        lineRow = haveWindow ? win.statusRow : outHeight;
        lineWidth = haveWindow ? win.width : outWidth;
        at.row = lineRow;
        at.col = lineCol + std::min(qlen, std::max(lineWidth - 1, 0));
        at.right = lineCol + lineWidth - 1;
        limit = std::clamp(at.right - at.col, 0, limit);
    }
    GotoXY(ed, lineCol, lineRow);
    WriteField(ed, question, lineWidth);
    return at;
}

void drawAnswer(UiState& ed, const FieldPlace& at, const PromptField& field) {
    const int fieldWidth = std::max(at.right - at.col + 1, 1);
    const PromptField::Shown shown = field.shown(fieldWidth);
    const std::string& text = field.text();
    GotoXY(ed, at.col, at.row);
    WriteField(ed, reinterpret_cast<const std::uint8_t*>(text.data()) + shown.first,
               static_cast<int>(text.size()) - shown.first, fieldWidth);
    GotoXYCursor(ed, at.col + shown.cursorColumn, at.row);
}

// Keys that come straight from the keyboard (not queued characters or a
// macro) can belong to a paste.
bool nextKeyFromKeyboard(const UiState& ed) {
    const KeyboardState& kb = ed.keyboard;
    return !kb.commandQueued && kb.typeAheadPos >= kb.typeAheadLength &&
           !(ed.macros.playing && !ed.modes.macroPaused);
}

}  // namespace

Question FileNameQuestion(std::string_view text, std::string& lastName) {
    return {.text = text, .size = kNamePromptSize, .shared = &lastName};
}

int Prompt(UiState& ed, const Question& question, std::string& answer) {
    SayUnsaid(ed);  // what the command left to say comes before the question
    int limit = std::max(question.size - 1, 0);
    const bool utf8 = utf8View(ed);
    std::string* const shared = question.shared;
    if (shared != nullptr) answer = *shared;
    if (static_cast<int>(answer.size()) > limit) answer = PromptField(answer, limit, utf8).text();

    const ScopedValue keepAttr(ed.video.currentAttr);
    SetCursorShape(ed, kCursorEditing);
    const std::uint8_t messageAttr = ed.cfg.byte(cfg::MessageColor);
    ed.video.currentAttr = messageAttr;
    const FieldPlace at =
        ed.redraw.screenOff ? FieldPlace{} : askQuestion(ed, question.text, limit);
    // The answer, cut again when the status line leaves less room; Escape
    // leaves what was offered in `answer` untouched.
    PromptLine line(answer, limit, utf8, question.digitsOnly);
    if (!line.field().text().empty()) ed.video.currentAttr = ed.cfg.byte(cfg::BlockColor);

    for (;;) {
        if (!line.untouched()) ed.video.currentAttr = messageAttr;
        if (!ed.redraw.screenOff) drawAnswer(ed, at, line.field());
        const bool fromKeyboard = nextKeyFromKeyboard(ed);
        const KeyRecord key = GetCommand(ed, kPromptMode);
        const bool pasted = fromKeyboard && ed.platform.keys.pasting();
        const PromptLine::Step step = line.press(key.command, key.ch, ed.cfg.flag(cfg::InsertMode), pasted);
        if (step.beep) Beep(ed);
        switch (step.action) {
        case PromptLine::Action::None: break;
        case PromptLine::Action::ToggleInsert: SetInsertMode(ed, !ed.cfg.flag(cfg::InsertMode)); break;
        case PromptLine::Action::PasteScrap: queueScrapLine(ed); break;
        case PromptLine::Action::InsertFileName: StuffFileName(ed); break;
        case PromptLine::Action::PauseMacro: PauseMacro(ed); break;
        case PromptLine::Action::Accept:
            answer = line.field().text();
            if (shared != nullptr) *shared = answer;
            if (at.boxOpen) ClosePopup(ed);
            return static_cast<int>(answer.size());
        case PromptLine::Action::Cancel:
            if (at.boxOpen) ClosePopup(ed);
            return -1;
        }
    }
}

}  // namespace tovik
