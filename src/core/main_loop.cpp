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
#include "ui/unsaid.h"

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

// The undo step. Each command begins one, except within two runs that make
// one step each: characters (or Backspaces) typed one after another, and a
// macro's run with its repetitions. What a pass leaves for the next to
// judge by: loop.runningCommand, the command of a typing run (0 when none;
// the key reader and a paste end the run by clearing it), and
// loop.macroWasPlaying, a macro's run going on after the command.
bool macroRunGoesOn(const Editor& ed) { return ed.macros.playing || ed.loop.macroRepeatCount != 0; }

bool continuesUndoStep(const Editor& ed) {
    const LoopState& loop = ed.loop;
    const CommandCode c = loop.current.command;
    // The macro's last command (its playback ended as it was read) is still the macro's.
    const bool inMacroRun = (ed.macros.playing || loop.macroJustEnded) &&
                            (loop.macroWasPlaying || loop.macroRepeatCount != 0);
    return inMacroRun || (runsOn(c) && c == loop.runningCommand);
}

void markUndoStep(Editor& ed) {
    LoopState& loop = ed.loop;
    if (!continuesUndoStep(ed)) ed.undoClock.startStep({loop.positionBefore.lineNo, loop.positionBefore.column});
    loop.runningCommand = runsOn(loop.current.command) ? loop.current.command : CommandCode{0};
}

// After a command: where its undo step ended, and whether memory ran out
// where nothing took note of it (the word in the ring).
void afterCommand(Editor& ed) {
    ed.loop.macroWasPlaying = macroRunGoesOn(ed);
    FileRecord& f = ed.ring.cur();
    f.history.noteEnd({f.lineNo(), f.column});
    NoteOutOfMemory(ed);
    SayUnsaid(ed);
    if (ed.undoClock.overflowed) {
        ed.undoClock.overflowed = false;
        ShowMessage(ed, "Undo history cleared: the change is too large to keep");
        ed.redraw.keepMessage = true;
    }
}

// Runs the handler once: a run in which memory ran out fails, whatever the
// handler returned (a copy cut short is no success). A word in the ring from
// before the command (the screen update's) does not count against it.
std::uint16_t runHandler(Editor& ed) {
    const bool wordBefore = ed.ring.outOfMemory;
    ed.unsaid.memoryRanOut = false;
    const std::uint16_t result = commandEntry(ed.loop.current.command).handler(ed, ed.loop.current);
    const bool ranOut = ed.unsaid.memoryRanOut || ed.ring.outOfMemory;
    return ranOut && !wordBefore ? 0 : result;
}

}  // namespace

bool RingHoldsFile(const Editor& ed) { return ed.ring.fileCount > 0; }

void DispatchCommand(Editor& ed) {
    LoopState& loop = ed.loop;
    for (;;) {
        loop.commandResult = runHandler(ed);
        // What the run left to say, said once it is over (before a repetition).
        SayUnsaid(ed);
        if (loop.commandResult == 0 || !takeRepetition(ed) || !RingHoldsFile(ed) || BreakRequested(ed)) break;
    }
}

void MainLoopPass(Editor& ed) {
    LoopState& loop = ed.loop;
    // A terminal resized meanwhile gets the screen laid out again first (as
    // one window), before the position the command starts from is taken; a
    // resize from here on is the key source's, while it waits.
    CheckScreenResize(ed);
    loop.positionBefore = cursorPosition(ed);
    if (ed.block.blockExtending) ExtendBlockToCursor(ed);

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
