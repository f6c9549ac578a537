// One window of the ring of windows, in screen order.
#pragma once

#include <cstdint>

#include "doc/file_record.h"
#include "text/far_heap.h"

namespace tovik {

// The view a window keeps of its file while another window is current, and
// the cursor line it stands on.
struct SavedView : CursorView {
    std::uint16_t fileId = 0;
    std::int32_t lineNo = 0;
    HeapAddr currentNode = kNullAddr;
};

// The view a window keeps of the file it shows.
inline SavedView savedViewOf(const FileRecord& f) {
    SavedView v;
    static_cast<CursorView&>(v) = f;
    v.fileId = f.fileId;
    v.lineNo = f.lineNo();
    v.currentNode = f.currentNode();
    return v;
}

struct WindowRecord {
    WindowRecord* next = nullptr;  // the window below (the bottom one's next is the top one)
    WindowRecord* prev = nullptr;
    int left = 1, top = 1, right = 80, bottom = 24;
    int outerHeight = 0;
    int textRows = 0;
    int width = 0;
    int statusRow = 0;
    int windowNumber = 0;
    FileRecord* file = nullptr;
    SavedView view;
    HeapAddr recordCharge = kNullAddr;
};

}  // namespace tovik
