// Print destinations in memory, for tests: every destination keeps what was
// printed to it, and opens, writes and job ends can be made to fail.
#pragma once

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "base/platform.h"

namespace tovik {

class MemoryPrintDevices : public PrintDevices {
public:
    // Jobs write into this object: none may outlive it.
    PrintOpening open(const std::string& name) override;

    // What each destination received, by its name: "PRN", "LPT1".."LPT3", or
    // a file's name as given. The printer and the ports gather job after job;
    // a file holds what its last job wrote.
    std::map<std::string, std::string> printed;
    // Destinations (by the same names) that cannot be opened.
    std::set<std::string> unavailable;
    // The bytes a job takes before its writes fail (a printer out of paper, a full disk).
    std::size_t writeLimit = std::numeric_limits<std::size_t>::max();
    // Every job ends in failure, as with a queue program that failed.
    bool finishFails = false;
    int jobsOpened = 0;
    int jobsFinished = 0;
};

}  // namespace tovik
