// The print tests: a file in a whole editor of the harness, printed into the
// memory print devices, the settings put straight into the configuration.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "editor_access.h"
#include "harness.h"

namespace tovik::print_test {

class PrintTest : public ::testing::Test {
protected:
    static constexpr const char* kOut = "out.prn";

    // Opens a.txt with this text and prints into the disk file kOut. Keys of
    // the scripts reach the editor only when it waits for one (a pause, an
    // error box), not when printing looks for a key between lines.
    // Each call starts a new editor.
    void open(const std::string& text) {
        editor = std::make_unique<test::TestEditor>();
        t().file("a.txt", text);
        ASSERT_EQ(t().run({"a.txt"}), test::kScriptEnded);
        t().ed.cfg.setByte(cfg::PrintDevice, 5);
        deviceName(kOut);
        t().keyboard.unseenChecks = 1 << 30;
    }
    test::TestEditor& t() { return *editor; }
    const test::TestEditor& t() const { return *editor; }
    Editor& ed() { return editor->ed; }
    void deviceName(std::string_view name) {
        std::fill_n(ed().cfg.at(cfg::PrintDeviceName), cfg::PrintDeviceName.size, 0);
        std::copy(name.begin(), name.end(), ed().cfg.at(cfg::PrintDeviceName));
    }
    // The layout; the other settings keep their values (as shipped: the form
    // feed at the end on, no numbers, no pause).
    void layout(int left, int pageLength, int top = 0, int bottom = 0, int spacing = 1) {
        ed().cfg.setWord(cfg::PrintLeftMargin, static_cast<std::uint16_t>(left));
        ed().cfg.setWord(cfg::PrintPageLength, static_cast<std::uint16_t>(pageLength));
        ed().cfg.setWord(cfg::PrintTopMargin, static_cast<std::uint16_t>(top));
        ed().cfg.setWord(cfg::PrintBottomMargin, static_cast<std::uint16_t>(bottom));
        ed().cfg.setByte(cfg::PrintLineSpacing, static_cast<std::uint8_t>(spacing));
    }
    // Runs the command, these keys answering its waits: its result, or -1
    // when the keys ran out inside it.
    int run(CommandCode c, std::string_view keys = {}) {
        t().keys(keys);
        if (!t().runCommand(c)) return -1;
        EXPECT_EQ(t().keyboard.remaining(), 0u) << "keys left over";
        return CommandResult(ed());
    }
    std::string printed(const std::string& name = kOut) {
        auto it = t().printers.printed.find(name);
        return it == t().printers.printed.end() ? std::string() : it->second;
    }
    // The block marks, set straight.
    void markBlock(std::uint8_t type, std::int32_t beginLine, std::int32_t beginCol, std::int32_t endLine,
                   std::int32_t endCol) {
        BlockMarks& b = ed().block;
        b.blockFileId = ed().ring.cur().fileId;
        b.blockType = type;
        b.blockBeginLine = beginLine;
        b.blockBeginCol = beginCol;
        b.blockEndLine = endLine;
        b.blockEndCol = endCol;
        b.blockExtending = false;
        recheckBlockValidity(ed());
    }
    std::int32_t cursorLine() { return ed().ring.cur().lineNo(); }

    std::unique_ptr<test::TestEditor> editor;
};

// Lines "1" to "n", each ended by "\n".
inline std::string NumberedLines(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += std::to_string(i) + "\n";
    return s;
}

}  // namespace tovik::print_test
