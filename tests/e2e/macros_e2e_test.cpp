// Keyboard macros in the real binary: recorded from the keys, replayed on
// their key and with a repeat count, written to a macro file and loaded
// from it at the next start; a macro file written by hand that loops over
// the lines of a file; and the Break key ending a macro that never ends.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "base/key_names.h"
#include "e2e/editor_fixture.h"
#include "ui/macro_bytes.h"

namespace tovik::e2e {
namespace {

using test::Body;
using test::jump;
using test::operator+;

// A macro file by its fields: the header, then entries on single keys.
class MacroFileBytes {
public:
    MacroFileBytes() : bytes_(test::macroHeader(ConfigBlock::defaults())) {}
    MacroFileBytes& entry(std::string_view key, const Body& body) {
        bytes_ += test::entry(keyIndexByName(key), 0, body);
        return *this;
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class Macros : public EditorTest {};

TEST_F(Macros, RecordedReplayedRepeatedWrittenAndLoadedAgain) {
    // Macro files bind keys as well: F11 writes the macros.
    dir.file("bind.mac", MacroFileBytes().entry("F11", {cmd::MacroWrite}).bytes());
    dir.file("notes.txt", "one\ntwo\nthree\nfour\nfive\n");
    startEditor("-Lbind.mac notes.txt");
    ASSERT_TRUE(showsFile("notes.txt", false));

    // Alt-0 records (Ctrl-M, its other key, reaches most terminals as Enter).
    keys({"M-0"});
    ASSERT_TRUE(statusShows("Assign to what key: (<Enter> for scrap, <Esc> to cancel)"));
    keys({"F10", "Home"});
    type("ab");
    keys({"Down", "M-0"});
    ASSERT_TRUE(windowStartsWith({"abone", "two"}));
    keys({"F10"});
    ASSERT_TRUE(windowStartsWith({"abone", "abtwo", "three"}));
    keys({"C-q", "q"});
    ASSERT_TRUE(screenShows("Repeat the previous command how many times?"));
    type("2");
    keys({"Enter"});
    ASSERT_TRUE(windowStartsWith({"abone", "abtwo", "abthree", "abfour", "five"}));

    keys({"F11"});
    ASSERT_TRUE(screenShows("Macro file to write:"));
    type("keys.mac");
    keys({"Enter"});
    const Body recorded = {cmd::BegLine, cmd::TypeChar, 'a', cmd::TypeChar, 'b', cmd::CursorDown};
    const std::string written = MacroFileBytes().entry("F11", {cmd::MacroWrite}).entry("F10", recorded).bytes();
    ASSERT_TRUE(fileHolds("keys.mac", written));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("notes.txt"), "abone\nabtwo\nabthree\nabfour\nfive\n");

    // The next start loads the file: F10 plays the macro again.
    dir.file("other.txt", "x\ny\n");
    startEditor("-Lkeys.mac other.txt");
    ASSERT_TRUE(showsFile("other.txt", false));
    keys({"F10"});
    ASSERT_TRUE(windowStartsWith({"abx", "y"}));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("other.txt"), "abx\ny\n");
}

TEST_F(Macros, HandWrittenMacroLoopsOverTheLinesAndStopsAtTheEnd) {
    // Each line gets a ';' at its end: step right until IsEndLine, type it;
    // at the last line stop, else down to the next line's start and again.
    //   0 IsEndLine   1 JumpFalse(->15)   4 TypeChar ;   6 IsLastLine   7 JumpTrue(->19)
    //  10 CursorDown 11 BegLine 12 Jump(->0)  15 CursorRight 16 Jump(->0)  19 the end
    const Body body = Body{cmd::IsEndLine} + jump(cmd::MacroJumpFalse, 11) + Body{cmd::TypeChar, ';'} +
                      Body{cmd::IsLastLine} + jump(cmd::MacroJumpTrue, 9) + Body{cmd::CursorDown, cmd::BegLine} +
                      jump(cmd::MacroJump, -15) + Body{cmd::CursorRight} + jump(cmd::MacroJump, -19);
    ASSERT_EQ(body.size(), 19u);
    // F7 goes right for ever.
    const Body forever = Body{cmd::CursorRight} + jump(cmd::MacroJump, -4);
    dir.file("loop.mac", MacroFileBytes().entry("F10", body).entry("F7", forever).bytes());
    dir.file("list.txt", "alpha\n\nbe ta\nc\n");
    startEditor("-Lloop.mac list.txt");
    ASSERT_TRUE(showsFile("list.txt", false));
    keys({"F10"});
    ASSERT_TRUE(windowStartsWith({"alpha;", ";", "be ta;", "c;", "<*** End of File ***>"}));

    // Break (Ctrl-\) ends the macro that never ends; the editor goes on.
    keys({"C-q", "r", "F7"});
    keys({"C-\\"});
    ASSERT_TRUE(screenShows("INTERRUPTED"));
    keys({"Escape"});
    ASSERT_TRUE(session.waitUntil([&] { return session.capture().find("INTERRUPTED") == std::string::npos; }))
        << session.capture();
    keys({"Home"});
    type("done ");
    ASSERT_TRUE(windowStartsWith({"done alpha;"}));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("list.txt"), "done alpha;\n;\nbe ta;\nc;\n");
}

TEST_F(Macros, RepeatedWithTheKeysTypedSlowly) {
    // Each key a third of a second after the one before, as a user types.
    auto slowly = [this](const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            keys({name});
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }
    };
    dir.file("keys.txt", "k1=v1\nk2=v2\nk3=v3\nk4=v4\nk5=v5\nk6=v6\n");
    startEditor("keys.txt");
    ASSERT_TRUE(showsFile("keys.txt", false));
    // F10: Home (which fails at column 1 from the second run on), Del, Down.
    keys({"M-0", "F10", "Home", "DC", "Down", "M-0", "F10"});
    ASSERT_TRUE(windowStartsWith({"1=v1", "2=v2", "k3=v3"}));
    slowly({"C-q", "q", "C-y", "2", "Enter"});
    ASSERT_TRUE(windowStartsWith({"1=v1", "2=v2", "3=v3", "4=v4", "k5=v5"}));
    // Esc repeats nothing; the next Ctrl-Q Q repeats the macro again.
    slowly({"C-q", "q", "Escape"});
    keys({"C-q", "q", "1", "Enter"});
    ASSERT_TRUE(windowStartsWith({"1=v1", "2=v2", "3=v3", "4=v4", "5=v5", "k6=v6"}));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("keys.txt"), "1=v1\n2=v2\n3=v3\n4=v4\n5=v5\nk6=v6\n");
}

}  // namespace
}  // namespace tovik::e2e
