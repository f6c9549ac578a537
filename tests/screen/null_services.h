// File system, clock and process runner that do nothing, for screen tests and
// benchmarks that need an editor but no files or programs.
#pragma once

#include <string>

#include "base/platform.h"
#include "base/file_system.h"

namespace tovik::screen_test {

// Looking up or opening a name fails, so an editor built on this starts without files. Only the
// directory calls succeed, with "/" as the current directory whatever changeDir was given.
class NoFiles : public FileSystem {
public:
    DosResult open(const std::string&, char, FileHandle&) override { return kDosFileNotFound; }
    // The count is set to 0 along with the error, so a caller that looks at the count first sees
    // no bytes moved.
    DosResult read(FileHandle, void*, std::uint32_t, std::uint32_t& d) override { d = 0; return 6; }
    DosResult write(FileHandle, const void*, std::uint32_t, std::uint32_t& d) override { d = 0; return 6; }
    DosResult close(FileHandle) override { return 6; }
    DosResult remove(const std::string&) override { return kDosFileNotFound; }
    DosResult rename(const std::string&, const std::string&) override { return kDosFileNotFound; }
    DosResult getAttributes(const std::string&, std::uint16_t&) override { return kDosFileNotFound; }
    DosResult findFirst(const std::string&, std::uint16_t, FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult findNext(FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult getCurrentDir(std::string& d) override { d.assign(1, '/'); return kDosOk; }
    DosResult changeDir(const std::string&) override { return kDosOk; }
    std::string getEnv(const std::string&) override { return ""; }
};

class FixedClock : public Clock {
public:
    // Each call gives the same value-initialized DateTime, so time never passes and what is drawn
    // from it stays the same between runs.
    DateTime now() override { return {}; }
};

class NoProcesses : public ProcessRunner {
public:
    // Reports -1 without starting anything.
    int runCommand(const std::string&) override { return -1; }
    int runShell() override { return -1; }
};

}  // namespace tovik::screen_test
