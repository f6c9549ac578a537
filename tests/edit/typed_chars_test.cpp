// Characters of several bytes arrive a byte a key (from the keyboard, a
// paste, a macro): in the UTF-8 view TypeChar and Literal gather them and put
// each in whole. A recording keeps the bytes one by one, as typed.
#include <gtest/gtest.h>

#include "ui/macro_fixture.h"

namespace tovik::test {
namespace {

const std::string kE = "\xC3\xA9";          // é
const std::string kWide = "\xE6\x97\xA5";  // 日

class TypedChars : public MacroTest {
protected:
    void SetUp() override {
        t.ed.cfg.setByte(cfg::Utf8View, 1);
        setLines({"ab"});
        at(1, 2);
    }
    std::string body(std::string_view key) {
        if (FindMacro(t.ed, t.keyIndex(key)) != kMacroFoundInTable) return "none";
        return std::string(reinterpret_cast<const char*>(PlaybackBody(t.ed)),
                           static_cast<std::size_t>(t.ed.macros.playLength));
    }
    static std::string bytesOf(const Body& b) { return std::string(b.begin(), b.end()); }
};

TEST_F(TypedChars, ARecordingKeepsTheBytesAndPlaysThemBackWhole) {
    run("<Ctrl-M><F10>" + kE + "<Ctrl-M>");
    EXPECT_EQ(body("F10"), bytesOf(typed(kE)));
    EXPECT_EQ(lines(), std::vector<std::string>{"a" + kE + "b"});
    EXPECT_EQ(column(), 3);
    run("<F10>");
    EXPECT_EQ(lines(), std::vector<std::string>{"a" + kE + kE + "b"});
    EXPECT_EQ(column(), 4);
}

// A lead byte whose sequence a command breaks off goes in as a byte of its
// own before the command runs; the command is recorded once.
TEST_F(TypedChars, ACommandAfterALeadByteRunsAfterIt) {
    run("<Ctrl-M><F10>\xC3<End>!<Ctrl-M>");
    EXPECT_EQ(body("F10"), bytesOf(typed("\xC3") + Body{cmd::EndLine} + typed("!")));
    EXPECT_EQ(lines(), std::vector<std::string>{"a\xC3" "b!"});
    setLines({"ab"});
    at(1, 2);
    run("<F10>");
    EXPECT_EQ(lines(), std::vector<std::string>{"a\xC3" "b!"});
}

// RepeatCmd types the gathered character again: its keys are not read twice.
TEST_F(TypedChars, ARepeatTypesTheWholeCharacterAgain) {
    run(kWide + "<Ctrl-Q>q3<Enter>x");
    EXPECT_EQ(lines(), std::vector<std::string>{"a" + kWide + kWide + kWide + kWide + "xb"});
}

TEST_F(TypedChars, MacroBodiesLiteralAndPastesArriveWhole) {
    play(typed(kWide));
    EXPECT_EQ(lines(), std::vector<std::string>{"a" + kWide + "b"});
    EXPECT_EQ(column(), 4);
    run("<Ctrl-P>" + kE);
    EXPECT_EQ(lines(), std::vector<std::string>{"a" + kWide + kE + "b"});
    t.keyboard.paste(kE + kWide);
    run("");
    EXPECT_EQ(lines(), std::vector<std::string>{"a" + kWide + kE + kE + kWide + "b"});
    EXPECT_EQ(column(), 8);
}

}  // namespace
}  // namespace tovik::test
