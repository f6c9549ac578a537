#include "ui/prompt_field.h"

#include <gtest/gtest.h>

namespace tovik {
namespace {

const std::string kWide = "\xE6\x97\xA5";  // 日, two columns
const std::string kAcute = "\xCC\x81";     // a combining acute accent

void typeText(PromptField& f, const std::string& bytes, bool insert = true) {
    for (char c : bytes) f.type(static_cast<std::uint8_t>(c), insert);
}

// A field too narrow for its text shows it from a character's start on, the
// cursor inside the field; a wide character is never cut in two.
TEST(PromptField, ALongTextScrollsByWholeCharacters) {
    PromptField f(kWide + kWide + kWide + kWide, 100, true);  // eight columns
    struct Case {
        int width;
        int first;
        int cursorColumn;
    } cases[] = {{9, 0, 8}, {5, 6, 4}, {4, 9, 2}, {1, 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const PromptField::Shown s = f.shown(c.width);
        EXPECT_EQ(s.first, c.first);
        EXPECT_EQ(s.cursorColumn, c.cursorColumn);
    }
    f.home();
    EXPECT_EQ(f.shown(4).first, 0);
    f.right();
    EXPECT_EQ(f.cursor(), 3);
    EXPECT_EQ(f.shown(4).cursorColumn, 2);
}

// What is typed may join the character after it (a letter before a mark
// that stood alone): the cursor goes after the whole character.
TEST(PromptField, TypingBeforeAMarkJoinsIt) {
    PromptField f(kAcute + "x", 100, true);
    f.home();
    typeText(f, "e");
    EXPECT_EQ(f.text(), "e" + kAcute + "x");
    EXPECT_EQ(f.cursor(), 3);
    EXPECT_EQ(f.columns(0, f.cursor()), 1);
    f.left();
    EXPECT_EQ(f.cursor(), 0);
}

// Bytes of a character being typed wait until it is whole; a full answer
// refuses the character and keeps what it had.
TEST(PromptField, ACharacterGoesInWholeOrNotAtAll) {
    PromptField f("ab", 4, true);
    f.type(0xE6, true);
    EXPECT_TRUE(f.gathering());
    EXPECT_EQ(f.text(), "ab");
    f.type(0x97, true);
    EXPECT_FALSE(f.type(0xA5, true));
    EXPECT_FALSE(f.gathering());
    EXPECT_EQ(f.text(), "ab");
    EXPECT_TRUE(f.type('c', true));
    EXPECT_EQ(f.text(), "abc");

    // An overlong start (E0 80) cannot go on: both bytes go in by themselves.
    PromptField g("", 10, true);
    typeText(g, "\xE0\x80");
    EXPECT_EQ(g.text(), "\xE0\x80");
    EXPECT_FALSE(g.gathering());
}

}  // namespace
}  // namespace tovik
