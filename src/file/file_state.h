// The file commands' own state, over the block layer's.
#pragma once

#include <cstdint>

#include "block/block_state.h"
#include "file/file_loader.h"

namespace tovik {

struct FileState : BlockState {
    using BlockState::BlockState;

    // The size of the loader's reads (tests make it small to meet its edges).
    std::uint32_t readChunkBytes = kMaxChunkBytes;
    // The Overlay/Append list of WriteBlock opens on the answer chosen last.
    int writeChoice = 1;
};

}  // namespace tovik
