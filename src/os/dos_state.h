// The service layer's own state: the directory search last started and the
// entry it found last.
#pragma once

#include <cstdint>
#include <string>

namespace tovik {

struct DosState {
    std::string searchSpec;  // the pattern given to the last FindFirst
    std::string foundName;   // the entry found last: its name only, case kept
    std::uint16_t foundAttributes = 0;
};

}  // namespace tovik
