// An editor for the file tests: the harness's memory screen, scripted keys
// and fixed clock over the memory file system (directories, permissions,
// links, a capacity that fills up). The key source remembers every screen it
// was asked from, so that a test can tell which boxes and messages were shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_table.h"
#include "core/editor.h"
#include "editor_access.h"
#include "core/main_loop.h"
#include "file/add_files.h"
#include "editor_access.h"
#include "file/file_saver.h"
#include "harness.h"
#include "os/memory_file_system.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "editor_access.h"

namespace tovik::file_test {

// Scripted keys that note the screen each time a key is read.
class WatchingKeys : public test::ScriptedKeys {
public:
    const Editor* ed = nullptr;
    std::vector<std::string> screens;
    // Runs each time a key is read (to look at the disk while a box is open).
    std::function<void()> onRead;

    std::uint16_t readKeyWord() override {
        if (ed != nullptr) note();
        if (onRead) onRead();
        return test::ScriptedKeys::readKeyWord();
    }
    void note() {
        std::string s;
        for (int r = 1; r <= ed->video.screenRows; ++r) s += test::GridText(*ed, r) + '\n';
        std::replace(s.begin(), s.end(), '\0', ' ');
        if (screens.empty() || screens.back() != s) screens.push_back(s);
    }
};

// A file system with the hooks the save tests need: the random characters
// of the next temporary names planned ahead, the name and the permission
// bits of each file the moment it was made, and a step run before each write.
template <class Base>
class Hooked : public Base {
public:
    std::deque<std::string> planned;
    std::vector<std::string> createdNames;
    std::vector<std::uint32_t> createdModes;
    std::function<void()> beforeWrite;

    std::string randomChars(std::size_t count) override {
        if (planned.empty()) return Base::randomChars(count);
        std::string next = planned.front();
        planned.pop_front();
        return next;
    }
    DosResult createExclusive(const std::string& name, FileHandle& handle) override {
        const DosResult r = Base::createExclusive(name, handle);
        FileInfo info;
        if (r == kDosOk && Base::getHandleInfo(handle, info) == kDosOk) {
            createdNames.push_back(name);
            createdModes.push_back(info.mode);
        }
        return r;
    }
    DosResult write(FileHandle h, const void* buffer, std::uint32_t count, std::uint32_t& done) override {
        if (beforeWrite) beforeWrite();
        return Base::write(h, buffer, count, done);
    }
};

// FS: the file system under the editor; the memory one gets a home
// directory /home/user as the current directory.
template <class FS>
class FileTestOver : public ::testing::Test {
protected:
    test::MemoryDisplay display{80, 25};
    WatchingKeys keys;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    FS fs;
    std::unique_ptr<Editor> edp;
    Editor* ed = nullptr;

    static constexpr std::size_t kHeapUnits = (16u << 20) / 16;

    void SetUp() override { start(); }

    // A fresh editor (with the given configuration) as start-up leaves it
    // before the command line: buffers and one window.
    void start(const ConfigBlock& config = ConfigBlock::defaults(), std::size_t heapUnits = kHeapUnits) {
        keys.ed = nullptr;
        keys.screens.clear();
        edp = std::make_unique<Editor>(Platform{display, keys, fs, clock, processes}, config);
        ed = edp.get();
        ASSERT_EQ(ed->heap.create(0, heapUnits), 0);
        ed->keyboard.literalScanCode = ed->cfg.byte(cfg::LiteralScanCode);
        if constexpr (std::is_base_of_v<MemoryFileSystem, FS>) {
            fs.addDirectory("/home/user");
            fs.changeDir("/home/user");
            fs.setEnv("HOME", "/home/user");
        }
        VideoInit(*ed);
        PrepareEditingArea(*ed);
        ASSERT_TRUE(CreateSystemBuffers(*ed));
        const Video& v = ed->video;
        ASSERT_EQ(CreateWindow(*ed, 1, 1, v.areaRight - v.areaLeft + 1, v.areaBottom - v.areaTop + 1), 1);
        keys.ed = ed;
    }

    // The file list of the command line (all matches loaded, names kept as
    // the default of the file prompts).
    int open(std::vector<std::string> words, std::uint8_t flags = 0x81) {
        return AddFilesByName(*ed, words, flags);
    }

    // Runs the main loop over the keys given; false when the keys ran out
    // (true when the last file was closed).
    bool run(std::string_view script) {
        keys.keys(script);
        try {
            RunMainLoop(*ed);
            return true;
        } catch (const KeyScriptEnded&) {
            return false;
        }
    }
    // One command, as a menu starts it, with the keys its dialogues read.
    std::uint16_t command(CommandCode c, std::string_view script = {}) {
        keys.keys(script);
        SetLastCommand(*ed, c);
        try {
            DispatchCommand(*ed);
        } catch (const KeyScriptEnded&) {
            ADD_FAILURE() << "the keys ran out during command " << static_cast<int>(c);
            return 0;
        }
        return CommandResult(*ed);
    }

    // Whether a screen shown while a key was read, or the screen now, held the text.
    bool saw(std::string_view text) {
        keys.note();
        for (const std::string& s : keys.screens)
            if (s.find(text) != std::string::npos) return true;
        return false;
    }
    void forget() { keys.screens.clear(); }

    FileRecord& cur() { return ed->ring.cur(); }

    // The current record's lines, the line buffer stored first; a piece of a
    // longer line ends in "»".
    std::vector<std::string> lines() {
        storeLineAndGoOn(*ed);
        std::vector<std::string> out;
        const FileRecord& f = ed->ring.cur();
        for (HeapAddr n = nodeNext(*ed, f.headNode()); n != f.headNode(); n = nodeNext(*ed, n)) {
            out.emplace_back(reinterpret_cast<const char*>(nodeText(*ed, n)),
                             static_cast<std::size_t>(nodeLength(*ed, n)));
            if (nodeLengthWord(*ed, n) & kPartialLineMark) out.back() += "»";
        }
        return out;
    }

    // The names of the files of the ring, from the current one forward.
    std::vector<std::string> ringFiles() {
        std::vector<std::string> out;
        const FileRing& ring = ed->ring;
        const FileRecord* r = ring.currentRecord;
        for (int i = 0; r != nullptr && i < ring.recordCount; ++i, r = r->nextRecord)
            if (r->kind == RecordKind::File) out.push_back(r == ring.currentRecord ? ring.cur().name : r->name);
        return out;
    }

    // Types text on the cursor line as the editing commands would.
    void typeOnLine(std::string_view text) {
        insertString(*ed, reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
    }

    std::string contents(const std::string& name) const {
        if constexpr (std::is_base_of_v<MemoryFileSystem, FS>) return fs.contents(name).value_or("<missing>");
        return "<not kept in memory>";
    }
};

using FileTest = FileTestOver<MemoryFileSystem>;

}  // namespace tovik::file_test
