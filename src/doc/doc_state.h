// The documents the editor holds: the far heap with the ring of files and
// buffers in it, the marked block, the undo clock, and what the next screen
// update must redraw.
#pragma once

#include <utility>

#include "base/settings_reader.h"
#include "doc/block_marks.h"
#include "doc/file_ring.h"
#include "doc/redraw_flags.h"
#include "os/os_state.h"
#include "text/far_heap.h"
#include "text/undo_history.h"

namespace tovik {

struct DocState : OsState {
    DocState(Platform p, ConfigBlock config) : OsState(p, std::move(config)), ring(*this) {}

    FarHeap heap;
    UndoClock undoClock;
    RedrawFlags redraw;
    BlockMarks block;
    FileRing ring;
    // The "[pattern]" sections of the settings, in the order read: what a
    // record takes when it is made or renamed (later sections win).
    std::vector<SettingsSection> fileSettings = BuiltinFileSettings();
};

// The current record's line buffer.
inline const LineBuffer& curLine(const DocState& ed) { return ed.ring.cur().text.line(); }

}  // namespace tovik
