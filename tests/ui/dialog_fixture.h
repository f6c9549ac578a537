// A small editor for the dialogue tests: a memory screen, keys given by name,
// and the screen's cells to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "os/file_system.h"
#include "screen/video_ops.h"

namespace tovik::testing_dialogs {

// The PC key word of a named key ("a", "Left", "Ctrl-Y"), or nothing.
std::optional<std::uint16_t> dialogKeyWord(std::string_view name);

class MemoryDisplay : public DisplayBackend {
public:
    int cols = 80, rows = 25;
    void querySize(int& c, int& r) override { c = cols; r = rows; }
    void present(const Cell*, int, int, const CursorState&) override {}
    void requestSize(int, int) override {}
    void bell() override {}
    void suspend() override {}
    void resume() override {}
    bool takeResize() override { return false; }
};

// Key words in order, each marked typed or pasted; running out ends the test.
class ScriptKeys : public KeySource {
public:
    struct Key {
        std::uint16_t word;
        bool pasted;
    };
    std::deque<Key> script;
    bool keyAvailable() override { return !script.empty(); }
    std::uint16_t readKeyWord() override {
        if (script.empty()) throw KeyScriptEnded();
        const Key k = script.front();
        script.pop_front();
        pasting_ = k.pasted;
        return k.word;
    }
    bool pasting() const override { return pasting_; }

private:
    bool pasting_ = false;
};

class NoFiles : public FileSystem {
public:
    DosResult open(const std::string&, char, FileHandle&) override { return kDosFileNotFound; }
    DosResult read(FileHandle, void*, std::uint32_t, std::uint32_t& d) override { d = 0; return 6; }
    DosResult write(FileHandle, const void*, std::uint32_t, std::uint32_t& d) override {
        d = 0;
        return 6;
    }
    DosResult close(FileHandle) override { return 6; }
    DosResult remove(const std::string&) override { return kDosFileNotFound; }
    DosResult rename(const std::string&, const std::string&) override { return kDosFileNotFound; }
    DosResult getAttributes(const std::string&, std::uint16_t&) override { return kDosFileNotFound; }
    DosResult findFirst(const std::string&, std::uint16_t, FoundEntry&) override {
        return kDosNoMoreFiles;
    }
    DosResult findNext(FoundEntry&) override { return kDosNoMoreFiles; }
    DosResult getCurrentDir(std::string& dir) override { dir = "/"; return kDosOk; }
    DosResult changeDir(const std::string&) override { return kDosPathNotFound; }
    std::string getEnv(const std::string&) override { return ""; }
};

class FixedClock : public Clock {
public:
    DateTime now() override { return {}; }
};

class NoProcesses : public ProcessRunner {
public:
    int runCommand(const std::string&) override { return -1; }
    int runShell() override { return -1; }
};

class DialogTest : public ::testing::Test {
protected:
    MemoryDisplay display;
    ScriptKeys keys;
    NoFiles files;
    FixedClock clock;
    NoProcesses processes;
    Editor ed{Platform{display, keys, files, clock, processes}};

    void SetUp() override {
        ASSERT_EQ(ed.heap.create(0, 1u << 16), 0);
        VideoInit(ed);
        FullScreenWindow(ed);
    }

    void press(std::initializer_list<std::string_view> names, bool pasted = false) {
        for (std::string_view n : names) {
            const auto word = dialogKeyWord(n);
            ASSERT_TRUE(word.has_value()) << n;
            keys.script.push_back({*word, pasted});
        }
    }
    void type(std::string_view text, bool pasted = false) {
        for (char c : text) press({std::string_view(&c, 1)}, pasted);
    }

    Cell cell(int col, int row) const {
        return ed.video.cells[static_cast<std::size_t>((row - 1) * ed.video.screenCols + col - 1)];
    }
    std::uint8_t attrAt(int col, int row) const { return static_cast<std::uint8_t>(cell(col, row) >> 8); }
    // The characters of a screen row from `col`, `n` of them.
    std::string text(int col, int row, int n) const {
        std::string s;
        for (int c = col; c < col + n; ++c) s += static_cast<char>(cell(c, row) & 0xFF);
        return s;
    }
    std::uint8_t color(Field f) const { return ed.cfg.byte(f); }
};

}  // namespace tovik::testing_dialogs
