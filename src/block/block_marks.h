// The one marked block of the editor.
#pragma once

#include <cstdint>

namespace tovik {

enum BlockType : std::uint8_t {
    kAnchoredCharBlock = 0,
    kCharBlock = 1,
    kLineBlock = 2,
    kColumnBlock = 3,
    kNoBlock = 4,
};

struct BlockMarks {
    std::uint16_t blockFileId = 0;  // 0: no block
    std::uint8_t blockType = kNoBlock;
    std::int32_t blockBeginLine = 0, blockBeginCol = 0;
    std::int32_t blockEndLine = 0, blockEndCol = 0;  // the column just after the last marked one
    std::int32_t anchorLine = 0, anchorCol = 0;
    bool blockMarked = false;
    bool blockExtending = false;
    bool keepMarks = true;
};

}  // namespace tovik
