// What the next screen update must redraw. Editing code only sets these.
#pragma once

namespace tovik {

struct RedrawFlags {
    bool statusRedraw = false;
    bool windowRedraw = false;
    bool lineRedraw = false;
    bool keepMessage = false;
    bool screenOff = false;
    bool forceAllWindows = false;  // every window is redrawn at the next update

    // The window and its status line both.
    void windowAndStatus() {
        statusRedraw = true;
        windowRedraw = true;
    }
};

}  // namespace tovik
