// The ring of windows and the state of the screen update. The current window
// is the record currentWindow points to; the windows that are not current
// keep their view of their file in their own record, and follow the edits of
// that file.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "base/ring_links.h"
#include "doc/file_ring.h"
#include "screen/window_record.h"

namespace tovik {

// What the status line shows now, so that only changed fields are rewritten.
struct StatusCache {
    std::vector<std::uint8_t> image;  // one cell per column of the window (at least 80)
    std::int32_t lineNo = -1;  // -1: not shown
    std::int32_t column = -1;
    std::int64_t freeK = -1;
    std::uint8_t marker = 0;   // the changed marker last shown (0: none yet)
    int shift = 0;             // the places a line number of more than seven digits took
};

// A found text shown in the found colour: where it begins in which window
// and file, and how many columns it takes. It is shown while the cursor stays
// on its first character and the line is not edited.
struct FoundMark {
    const WindowRecord* window = nullptr;  // null: none
    std::uint16_t fileId = 0;
    std::int32_t line = 0;
    std::int32_t column = 0;
    int columns = 0;
};

struct WindowRing final : RecordObserver {
    using Links = RingLinks<WindowRecord, &WindowRecord::next, &WindowRecord::prev>;

    WindowRing() = default;
    WindowRing(const WindowRing&) = delete;
    WindowRing& operator=(const WindowRing&) = delete;

    WindowRecord& cur() { return currentWindow != nullptr ? *currentWindow : none; }
    const WindowRecord& cur() const { return currentWindow != nullptr ? *currentWindow : none; }

    // The saved views of the other windows on the changed file follow it.
    void recordChanged(const FileRecord& record, const TextChange& change) override;

    WindowRecord* currentWindow = nullptr;
    WindowRecord none;  // cur() while there is no window
    int windowCount = 0;
    int windowCounter = 0;
    bool zoomed = false;
    int zoomLeft = 1, zoomTop = 1, zoomRight = 1, zoomBottom = 1;  // outer rectangle before zoom
    std::list<WindowRecord> storage;  // where the records live (stable addresses)
    StatusCache status;
    int lastCursorRow = 0;  // the window row the cursor line colour was last put on
    bool redrawingAll = false;  // RedrawAllWindows is at work: the screen is shown at its end
    FoundMark found;
};

}  // namespace tovik
