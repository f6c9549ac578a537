// The printing commands' own state, over the file layer's.
#pragma once

#include "file/file_state.h"
#include "print/print_settings.h"

namespace tovik {

struct PrintState : FileState {
    using FileState::FileState;

    PrintSettings print;
};

}  // namespace tovik
