// The print destinations on a POSIX system. "PRN" is the printer queue: its
// program (lpr unless told otherwise) is started directly, never through a
// shell, and receives the printed text on its standard input. "LPT1" to
// "LPT3" are the device files /dev/lp0 to /dev/lp2. Any other name is a file,
// created or written from the start; like every file the editor writes, a
// symbolic link is followed to the file it names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/platform.h"

namespace tovik {

class PosixPrintDevices : public PrintDevices {
public:
    // `queue`: the printer queue's program and its arguments; a program
    // without "/" in its name is looked up along PATH. `ports`: the device
    // files of LPT1, LPT2 and LPT3.
    explicit PosixPrintDevices(std::vector<std::string> queue = {"lpr"},
                               std::array<std::string, 3> ports = {"/dev/lp0", "/dev/lp1", "/dev/lp2"})
        : queue_(std::move(queue)), ports_(std::move(ports)) {}

    // The queue program is started here, so that one that cannot be started
    // fails the open at once. A job must not outlive these devices.
    PrintOpening open(const std::string& name) override;

private:
    PrintOpening openQueue();
    static PrintOpening openFile(const std::string& path, bool create);

    std::vector<std::string> queue_;
    std::array<std::string, 3> ports_;
};

}  // namespace tovik
