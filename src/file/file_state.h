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
    // The list of loaded files opens on the item highlighted last.
    int ringListCurrent = 1;
    // A command that works through every file is running (GlobalExit,
    // GlobalQuit, GlobalFile, GlobalSave): files never shown are not read.
    bool globalCommandRunning = false;
};

}  // namespace tovik
