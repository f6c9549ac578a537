// The state of the main loop and its repetition machinery.
#pragma once

#include <cstdint>

#include "base/key_record.h"

namespace tovik {

struct Position {
    std::int32_t lineNo = 0;
    std::int32_t cursorRow = 0;
    std::int32_t column = 0;
    bool operator==(const Position&) const = default;
};

struct LoopState {
    // The command the main loop runs, with the key it came with (RepeatCmd
    // puts there the one it repeats).
    KeyRecord current;
    KeyRecord previousCommandKey;  // what RepeatCmd repeats
    KeyRecord macroStartKey;       // the key that started the macro now playing
    KeyRecord macroRepeatKey;      // the macro key RepeatCmd asked to replay

    std::uint16_t commandResult = 0;
    std::uint16_t repeatCount = 0;
    std::uint16_t macroRepeatCount = 0;
    bool macroJustEnded = false;
    bool restartFlag = false;
    // The command line gave a file that was added: the run began on files
    // rather than with "File(s) to edit:" (PromptAfterLastQuit 2 asks only
    // when it did not).
    bool startedOnFiles = false;
    bool breakFlag = false;
    Position positionBefore;
    std::int16_t lastRepeatCount = 0;

    // Files in the ring at the previous pass (a drop forces a full redraw).
    int previousFileCount = 0;

    // Undo steps: the command of the previous pass when it was one that runs
    // on (a typed character, a Backspace), and whether a macro was playing then.
    CommandCode runningCommand = 0;
    bool macroWasPlaying = false;
};

}  // namespace tovik
