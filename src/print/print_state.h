// The printing commands' own state, over the file layer's.
#pragma once

#include "file/file_state.h"

namespace tovik {

struct PrintState : FileState {
    using FileState::FileState;
};

}  // namespace tovik
