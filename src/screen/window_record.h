// One window of the ring of windows, in screen order.
#pragma once

#include <cstdint>

#include "text/far_heap.h"

namespace tovik {

struct FileRecord;

// The window's own copy of its file's view fields.
struct SavedView {
    std::uint16_t fileId = 0;
    std::int32_t screenCol = 1;
    std::int32_t cursorRow = 1;
    std::int32_t column = 1;
    std::int32_t leftOffset = 0;
    std::int32_t lineNo = 0;
    HeapAddr currentNode = kNullAddr;
};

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
