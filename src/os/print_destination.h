// Which destination a print device name means: "PRN" the printer queue,
// "LPT1" to "LPT3" the parallel ports, each in any case and exactly so (no
// blanks, no colon); any other name a file.
#pragma once

#include <string>

namespace tovik {

struct PrintDestination {
    enum class Kind { Queue, Port, File };
    Kind kind = Kind::File;
    int port = 0;      // 0..2 for LPT1..LPT3
    std::string name;  // "PRN", "LPT1".."LPT3" in capitals, or the file's name as given
};

PrintDestination PrintDestinationOf(const std::string& name);

}  // namespace tovik
