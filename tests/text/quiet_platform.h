// Do-nothing platform parts for building a plain editor outside the harness.
#pragma once

#include <cstdint>
#include <string>

#include "quiet_parts.h"
#include "base/platform.h"
#include "base/file_system.h"

namespace tovik::testing_text {

// No keys at all, except the Escapes a test hands out to close error boxes.
struct NoKeys : KeySource {
    // A test sets this to the number of Escapes it wants handed out; once they are used up, a read
    // throws KeyScriptEnded instead of waiting for a key.
    int escapes = 0;
    bool keyAvailable() override { return escapes > 0; }
    std::uint16_t readKeyWord() override {
        if (escapes == 0) throw KeyScriptEnded();
        --escapes;
        // The scan code 01h is in the high byte and the character 1Bh in the low byte, as the BIOS
        // reports the Esc key.
        return 0x011B;
    }
};

// Lookups by path find nothing, so the editor gets no open handle from here. read and write still
// set done to 0 before they refuse, so that a caller adding up bytes is not left with a stale
// count.
struct NoFiles : FileSystem {
    DosResult open(const std::string&, char, FileHandle&) override { return kDosFileNotFound; }
    DosResult read(FileHandle, void*, std::uint32_t, std::uint32_t& done) override { return done = 0, kDosAccessDenied; }
    DosResult write(FileHandle, const void*, std::uint32_t, std::uint32_t& done) override {
        return done = 0, kDosAccessDenied;
    }
    DosResult close(FileHandle) override { return kDosOk; }
    DosResult remove(const std::string&) override { return kDosFileNotFound; }
    DosResult rename(const std::string&, const std::string&) override { return kDosFileNotFound; }
    DosResult getAttributes(const std::string&, std::uint16_t&) override { return kDosFileNotFound; }
    DosResult findFirst(const std::string&, std::uint16_t, FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult findNext(FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult getCurrentDir(std::string& dir) override {
        // One character, so the current directory is the root path "/".
        dir.assign(1, '/');
        return kDosOk;
    }
    DosResult changeDir(const std::string&) override { return kDosOk; }
    std::string getEnv(const std::string&) override { return ""; }
};

// The parts are plain members, so a test can set keys.escapes on the same object it gets its
// Platform from.
struct QuietPlatform {
    test::QuietDisplay display;
    NoKeys keys;
    NoFiles fs;
    test::StillClock clock;
    test::NoProcesses processes;
    Platform platform() { return Platform{display, keys, fs, clock, processes}; }
};

}  // namespace tovik::testing_text
