#include "core/main_loop.h"

#include "core/command_table.h"
#include "core/editor.h"
#include "core/later_steps.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"

namespace tovik {

namespace {

Position cursorPosition(const Editor& ed) {
    return {ed.ring.cur.lineNo, ed.ring.cur.cursorRow, ed.ring.cur.column};
}

// Counts one repetition off; false when none was left.
bool takeRepetition(Editor& ed) {
    if (ed.loop.repeatCount == 0) return false;
    --ed.loop.repeatCount;
    return true;
}

}  // namespace

bool BreakRequested(Editor& ed) {
    if (ed.platform.keys.pollBreak()) ed.loop.breakFlag = true;
    return ed.loop.breakFlag;
}

bool RingHoldsFile(const Editor& ed) { return ed.ring.fileCount > 0; }

void DispatchCommand(Editor& ed) {
    LoopState& loop = ed.loop;
    for (;;) {
        loop.commandResult = commandEntry(loop.currentCommand).handler(ed);
        if (loop.commandResult == 0 || !takeRepetition(ed) || !RingHoldsFile(ed) ||
            BreakRequested(ed))
            break;
    }
}

void MainLoopPass(Editor& ed) {
    LoopState& loop = ed.loop;
    // A terminal resized meanwhile gets the screen laid out again first.
    CheckScreenResize(ed);
    loop.positionBefore = cursorPosition(ed);
    if (ed.block.blockExtending) ExtendBlockToCursor(ed);
    // A terminal that changed its size lays the screen out again as one window.
    CheckScreenResize(ed);

    bool redrawAll = false;
    if (!ed.macros.playing && ed.redraw.screenOff) {
        ed.redraw.screenOff = false;
        redrawAll = ed.windows.windowCount > 1;
    }
    if (ed.ring.fileCount < loop.previousFileCount || redrawAll) RedrawAllWindows(ed);
    loop.previousFileCount = ed.ring.fileCount;
    UpdateScreen(ed);

    loop.currentCommand = GetCommand(ed, kEditingMode);
    if (loop.macroJustEnded)
        loop.previousCommandKey = loop.macroStartKey;
    else if (loop.currentCommand != cmd::RepeatCmd)
        loop.previousCommandKey = loop.currentKey;

    DispatchCommand(ed);

    if (BreakRequested(ed) && (loop.macroRepeatCount != 0 || ed.macros.playing)) {
        loop.macroRepeatCount = 0;
        StopPlayback(ed);
        ErrorBox(ed, "INTERRUPTED");
    }
    loop.repeatCount = 0;
    loop.breakFlag = false;

    ContinueMacroRepeat(ed);

    if (cursorPosition(ed) != loop.positionBefore) {
        ed.ring.cur.prevLineNo = loop.positionBefore.lineNo;
        ed.ring.cur.prevCursorRow = loop.positionBefore.cursorRow;
        ed.ring.cur.prevColumn = loop.positionBefore.column;
    }
}

void RunMainLoop(Editor& ed) {
    while (RingHoldsFile(ed)) MainLoopPass(ed);
}

void ResizedWhileWaiting(Editor& ed) {
    if (!ed.keyboard.waitingInEditingMode || !CheckScreenResize(ed)) return;
    UpdateScreen(ed);
    PresentScreen(ed);  // also when there was nothing for the update to draw
}

}  // namespace tovik
