#include "core/main_loop.h"

#include "block/block_extend.h"
#include "core/command_table.h"
#include "core/editor.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"
#include "ui/message_boxes.h"

namespace tovik {

namespace {

Position cursorPosition(const Editor& ed) {
    const FileRecord& f = ed.ring.cur();
    return {f.lineNo(), f.cursorRow, f.column};
}

// Counts one repetition off; false when none was left.
bool takeRepetition(Editor& ed) {
    if (ed.loop.repeatCount == 0) return false;
    --ed.loop.repeatCount;
    return true;
}

bool runsOn(CommandCode c) { return c == cmd::TypeChar || c == cmd::BackSpace; }

// A new undo step begins with each command, except while characters (or
// Backspaces) are typed one after another and while a macro runs on.
void markUndoStep(Editor& ed) {
    LoopState& loop = ed.loop;
    const CommandCode c = loop.current.command;
    // The macro's last command (its playback ended as it was read) is still the macro's.
    const bool macroGoesOn = (ed.macros.playing || loop.macroJustEnded) &&
                             (loop.macroWasPlaying || loop.macroRepeatCount != 0);
    const bool typingGoesOn = runsOn(c) && c == loop.runningCommand;
    if (!macroGoesOn && !typingGoesOn)
        ed.undoClock.startStep({loop.positionBefore.lineNo, loop.positionBefore.column});
    loop.runningCommand = runsOn(c) ? c : CommandCode{0};
}

// After a command: where its undo step ended, and what was not said yet.
void afterCommand(Editor& ed) {
    ed.loop.macroWasPlaying = ed.macros.playing || ed.loop.macroRepeatCount != 0;
    FileRecord& f = ed.ring.cur();
    f.history.noteEnd({f.lineNo(), f.column});
    SayOutOfMemory(ed);
    if (ed.undoClock.overflowed) {
        ed.undoClock.overflowed = false;
        ShowMessage(ed, "Undo history cleared: the change is too large to keep");
        ed.redraw.keepMessage = true;
    }
}

}  // namespace

bool RingHoldsFile(const Editor& ed) { return ed.ring.fileCount > 0; }

void DispatchCommand(Editor& ed) {
    LoopState& loop = ed.loop;
    for (;;) {
        loop.commandResult = commandEntry(loop.current.command).handler(ed, loop.current);
        if (loop.commandResult == 0 || !takeRepetition(ed) || !RingHoldsFile(ed) || BreakRequested(ed)) break;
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

    loop.current = GetCommand(ed, kEditingMode);
    if (loop.macroJustEnded)
        loop.previousCommandKey = loop.macroStartKey;
    else if (loop.current.command != cmd::RepeatCmd)
        loop.previousCommandKey = loop.current;

    markUndoStep(ed);
    DispatchCommand(ed);
    afterCommand(ed);

    if (BreakRequested(ed) && (loop.macroRepeatCount != 0 || ed.macros.playing)) {
        loop.macroRepeatCount = 0;
        StopPlayback(ed);
        ErrorBox(ed, "INTERRUPTED");
    }
    loop.repeatCount = 0;
    loop.breakFlag = false;

    ContinueMacroRepeat(ed);

    if (cursorPosition(ed) != loop.positionBefore) {
        FileRecord& f = ed.ring.cur();
        f.prevLineNo = loop.positionBefore.lineNo;
        f.prevCursorRow = loop.positionBefore.cursorRow;
        f.prevColumn = loop.positionBefore.column;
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
