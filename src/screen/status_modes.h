// The modes the status line shows beside the settings: a macro being
// recorded or paused, and box drawing. The parts that own these modes set
// them here.
#pragma once

namespace tovik {

struct StatusModes {
    bool macroRecording = false;
    bool macroPaused = false;
    bool boxDrawing = false;
};

}  // namespace tovik
