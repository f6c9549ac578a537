// The service layer's state: the directory search last started and the entry
// it found last.
#pragma once

#include <cstdint>
#include <string>

#include "base/base_state.h"

namespace tovik {

// FindFirst/FindNext's state (on Linux, a directory listing matched against
// a wild-card pattern).
struct DirectorySearch {
    std::string searchSpec;  // the pattern given to the last FindFirst
    std::string foundName;   // the entry found last: its name only, case kept
    std::uint16_t foundAttributes = 0;
};

struct OsState : BaseState {
    using BaseState::BaseState;
    DirectorySearch directorySearch;
};

}  // namespace tovik
