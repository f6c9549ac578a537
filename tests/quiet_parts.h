// The small platform doubles, one of each, for the harness, the fixtures
// that build an editor without it, and the benchmarks: a display that shows
// nothing (80x25), a clock that stands still, a program runner that runs
// nothing, no keys, no files, and keys that play a fixed pattern over and over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/platform.h"

namespace tovik::test {

struct QuietDisplay : DisplayBackend {
    void querySize(int& cols, int& rows) override { cols = 80, rows = 25; }
    void present(const Cell*, int, int, const CursorState&, const ClusterTable&, const std::uint8_t*) override {
        ++presents;
    }
    void requestSize(int, int) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    bool takeResize() override { return false; }
    long presents = 0;
};

// A clock that stands still at `time`.
struct FixedClock : Clock {
    DateTime time{2024, 3, 9, 14, 5, 7, 42, 6};
    DateTime now() override { return time; }
};

// Runs nothing; remembers what it was asked to run.
struct NullProcessRunner : ProcessRunner {
    // Every command line in `commands` ("" for the interactive shell); each
    // ends as `outcome` says.
    ChildResult execute(const std::string& command) override {
        commands.push_back(command);
        if (command.empty()) ++shells;
        return outcome;
    }
    int runCommand(const std::string& command) override {
        commands.push_back(command);
        return result;
    }
    int runShell() override {
        ++shells;
        return result;
    }
    std::vector<std::string> commands;
    int shells = 0;
    int result = 0;
    ChildResult outcome{ChildResult::End::Exited, 0};
};

// No keys at all, but for the Escapes a test hands out to close error boxes;
// once they are gone, reading a key ends the run (KeyScriptEnded).
struct NoKeys : KeySource {
    int escapes = 0;
    bool keyAvailable() override { return escapes > 0; }
    std::uint16_t readKeyWord() override {
        if (escapes == 0) throw KeyScriptEnded();
        --escapes;
        return 0x011B;
    }
};

// A file system with no files: nothing opens, so no handle is ever valid.
struct NoFiles : FileSystem {
    DosResult open(const std::string&, char, FileHandle&) override { return kDosFileNotFound; }
    DosResult read(FileHandle, void*, std::uint32_t, std::uint32_t& done) override {
        return done = 0, kDosInvalidHandle;
    }
    DosResult write(FileHandle, const void*, std::uint32_t, std::uint32_t& done) override {
        return done = 0, kDosInvalidHandle;
    }
    DosResult close(FileHandle) override { return kDosInvalidHandle; }
    DosResult remove(const std::string&) override { return kDosFileNotFound; }
    DosResult rename(const std::string&, const std::string&) override { return kDosFileNotFound; }
    DosResult getAttributes(const std::string&, std::uint16_t&) override { return kDosFileNotFound; }
    DosResult findFirst(const std::string&, std::uint16_t, FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult findNext(FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult getCurrentDir(std::string& dir) override {
        dir.assign(1, '/');
        return kDosOk;
    }
    DosResult changeDir(const std::string&) override { return kDosOk; }
    std::string getEnv(const std::string&) override { return ""; }
};

// Plays a fixed pattern of key words over and over.
struct CyclingKeys : KeySource {
    std::vector<std::uint16_t> pattern;
    std::size_t at = 0;
    bool keyAvailable() override { return true; }
    std::uint16_t readKeyWord() override { return pattern[at++ % pattern.size()]; }
};

}  // namespace tovik::test
