// The Yes/No/Cancel box opens near the cursor without covering its line.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "ui/message_boxes.h"
#include "ui/unsaid.h"

namespace tovik::test {
namespace {

TEST(YesNoBox, TheCursorsLineStaysInView) {
    for (bool border : {true, false}) {
        SCOPED_TRACE(border ? "with the border" : "without the border");
        ConfigBlock c = ConfigBlock::defaults();
        c.setFlag(cfg::ScreenBorder, border);
        TestEditor t(c);
        std::string text;
        for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + "\n";
        t.file("a.txt", text);
        // The cursor down to line 17, then a change and Ctrl-K Q: "Lose changes?".
        std::string keys;
        for (int i = 1; i < 17; ++i) keys += "<Down>";
        t.keys(keys + "*<Ctrl-K>q");
        ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
        ASSERT_TRUE(t.screen().find("Lose changes?") != std::string::npos) << t.screen();
        // The changed line is shown whole: no frame or answer drawn over it.
        int shownAt = 0;
        for (int r = 1; r <= 25 && shownAt == 0; ++r)
            if (t.row(r).find("*line 17") != std::string::npos) shownAt = r;
        ASSERT_NE(shownAt, 0) << t.screen();
        std::string rest = t.row(shownAt);
        rest.erase(0, rest.find("*line 17") + 8);
        EXPECT_EQ(rest.find_first_not_of(" \xb3\xba"), std::string::npos)
            << "row " << shownAt << "\n" << t.screen();
        t.keys("<Esc>");
        t.runLoop();
    }
}

// What a command left to say comes before its next question, each text a
// box, in the order it came: the keys a macro feeds answer them in order.
TEST(YesNoBox, WhatWasLeftUnsaidComesFirst) {
    TestEditor t;
    t.file("a.txt", "a\n");
    ASSERT_EQ(t.run({"a.txt"}), kScriptEnded);
    t.ed.ring.outOfMemory = true;
    EXPECT_TRUE(NoteOutOfMemory(t.ed));
    EXPECT_EQ(KeepUnsaid(t.ed, "Macro too long"), 0);
    // y in each box is no answer: only Escape closes it.
    t.keys("y<Esc>y<Esc>n");
    EXPECT_EQ(AskYesNoCancel(t.ed, "Save changes?"), 2);
    EXPECT_TRUE(t.ed.unsaid.texts.empty());
    EXPECT_FALSE(SayUnsaid(t.ed));
}

}  // namespace
}  // namespace tovik::test
