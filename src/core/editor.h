// The editor: all of its state, composed of the subsystems' own parts. Every
// handler and operation takes the editor by reference; nothing is global.
#pragma once

#include "block/block_marks.h"
#include "base/config_block.h"
#include "core/loop_state.h"
#include "base/platform.h"
#include "edit/cursor_move_state.h"
#include "file/file_ring.h"
#include "os/dos_state.h"
#include "screen/redraw_flags.h"
#include "screen/video.h"
#include "screen/windows.h"
#include "text/far_heap.h"
#include "text/line_buffer.h"
#include "ui/keyboard_state.h"
#include "ui/macro_state.h"

namespace tovik {

struct Editor {
    explicit Editor(Platform p, ConfigBlock config = ConfigBlock::defaults())
        : platform(p), cfg(config) {}
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    Platform platform;
    ConfigBlock cfg;
    FarHeap heap;
    LoopState loop;
    Video video;
    RedrawFlags redraw;
    WindowRing windows;
    KeyboardState keyboard;
    MacroState macros;
    FileRing ring;
    LineBuffer line;
    BlockMarks block;
    CursorMoveState cursorMoves;
    DosState dos;
};

}  // namespace tovik
