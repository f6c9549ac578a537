// One file or hidden buffer of the ring.
#pragma once

#include <cstdint>
#include <string>

#include "text/far_heap.h"

namespace tovik {

enum class RecordKind : std::uint8_t { File = 0, Buffer = 1, KillBuffer = 2 };

struct FileRecord {
    FileRecord* nextRecord = nullptr;
    FileRecord* prevRecord = nullptr;
    FileRecord* killBuffer = nullptr;  // a file's deleted-text buffer
    std::uint16_t fileId = 0;

    // View fields: a window on this file keeps its own copy of these.
    std::int32_t screenCol = 1;
    std::int32_t cursorRow = 1;
    std::int32_t column = 1;
    std::int32_t leftOffset = 0;
    std::int32_t lineNo = 0;
    HeapAddr currentNode = kNullAddr;  // null: the cursor is on the line after the last

    HeapAddr headNode = kNullAddr;
    std::int32_t lineCount = 0;
    std::uint16_t tabWidth = 4;
    std::uint16_t cursorTabWidth = 4;
    std::int32_t prevLineNo = 0;
    std::int32_t prevColumn = 0;
    std::int32_t prevCursorRow = 0;
    std::uint16_t heldBlockWidth = 0;
    RecordKind kind = RecordKind::File;
    std::uint8_t heldBlockType = 4;
    std::uint8_t heldBlockFlag = 0;
    std::string name;
    bool modified = false;
    bool loaded = false;
    bool partial = false;
    bool newFile = false;
    bool cMode = false;
    std::uint16_t attributes = 0;
    bool listed = false;
    bool crlf = false;  // the file's first line ended with CR LF: saved that way

    HeapAddr recordCharge = kNullAddr;  // the heap bytes this record stands for
};

}  // namespace tovik
