// What the commands that run programs remember from one use to the next.
#pragma once

#include <string>

namespace tovik {

struct ShellState {
    // The command line entered last at "Execute what:", offered again there.
    std::string lastCommand;
};

}  // namespace tovik
