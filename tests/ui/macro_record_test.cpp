// Recording macros from the keyboard and playing them back: choosing the key
// (a key, a two-key sequence, the scrap macro), what a recording keeps, the
// repeat count, prompts driven by a macro, the pause, and the refusals.
#include <gtest/gtest.h>

#include "macro_fixture.h"
#include "ui/key_bindings.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

class Recording : public MacroTest {
protected:
    // The body of the user's macro on key (and prefix), or "none".
    std::string bodyOf(std::string_view key, std::string_view prefix = {}) {
        t.ed.keyboard.prefixKey = prefix.empty() ? 0 : t.keyIndex(prefix);
        const bool found = FindMacro(t.ed, t.keyIndex(key)) == kMacroFoundInTable;
        t.ed.keyboard.prefixKey = 0;
        if (!found) return "none";
        return std::string(reinterpret_cast<const char*>(PlaybackBody(t.ed)),
                           static_cast<std::size_t>(t.ed.macros.playLength));
    }
    CommandCode boundTo(std::string_view key, std::string_view prefix = {}) {
        return BoundCommand(t.ed, t.keyIndex(key), prefix.empty() ? 0 : t.keyIndex(prefix));
    }
};

TEST_F(Recording, TypedAndMovedMacroReplaysOnItsKeyAndWithARepeatCount) {
    setLines({"a", "b", "c", "d", "e", "f"});
    run("<Ctrl-M><F10><End>!<Down><Ctrl-M>");
    EXPECT_EQ(bodyOf("F10"), std::string({char(cmd::EndLine), char(cmd::TypeChar), '!', char(cmd::CursorDown)}));
    EXPECT_FALSE(t.ed.modes.macroRecording);
    run("<F10>");
    EXPECT_EQ(lines(), (Lines{"a!", "b!", "c", "d", "e", "f"}));
    run("<Ctrl-Q>q2<Enter>");
    EXPECT_EQ(lines(), (Lines{"a!", "b!", "c!", "d!", "e", "f"}));
    EXPECT_EQ(line(), 5);
    // Alt-0 records too: Ctrl-M reaches most terminals as Enter.
    run("<Alt-0><F12><Up><Alt-0><F12>");
    EXPECT_EQ(line(), 3);
}

TEST_F(Recording, TheKeyIsChosenOrTheRecordingCancelled) {
    struct Case {
        const char* what;
        const char* keys;  // then "x" and, when recording, MacroRecord to end it
        const char* key;
        const char* prefix;  // "": a single key; nullptr: nothing is bound
    };
    const Case cases[] = {
        {"a free key", "<F10>", "F10", ""},
        {"ordinary characters are passed over", "ab1<F10>", "F10", ""},
        {"a bound key overlaid", "<F2>y", "F2", ""},
        {"a bound key kept, then a free one", "<F2>n<F10>", "F10", ""},
        {"a two-key sequence", "<Ctrl-K>g", "Ctrl-G", "Ctrl-K"},
        {"a bound sequence overlaid", "<Ctrl-K>by", "Ctrl-B", "Ctrl-K"},
        {"Esc", "<Esc>", nullptr, nullptr},
        {"Esc at the question", "<F2><Esc>", nullptr, nullptr},
        {"Cancel at the question", "<F2>c", nullptr, nullptr},
        {"Esc as the second key", "<Ctrl-K><Esc>", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg = ConfigBlock::defaults();
        ClearMacros(t.ed);
        setLines({"one"});
        run(std::string("<Ctrl-M>") + c.keys);
        if (c.key != nullptr) {
            EXPECT_TRUE(t.ed.modes.macroRecording);
            run("x<Ctrl-M>");
            EXPECT_EQ(boundTo(c.key, c.prefix), cmd::MacroKey);
            EXPECT_EQ(bodyOf(c.key, c.prefix), std::string({char(cmd::TypeChar), 'x'}));
        } else {
            EXPECT_TRUE(shows("Macro assignment cancelled")) << t.screen();
            run("x");
            EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);
        }
        EXPECT_FALSE(t.ed.modes.macroRecording);
        EXPECT_EQ(boundTo("F2"), std::string(c.keys) == "<F2>y" ? cmd::MacroKey : cmd::AddLine);
        EXPECT_EQ(boundTo("Ctrl-B", "Ctrl-K"), std::string(c.keys) == "<Ctrl-K>by" ? cmd::MacroKey : cmd::MarkBlockBegin);
        EXPECT_EQ(lines(), (Lines{"xone"}));
    }
}

TEST_F(Recording, AKeyThatBeginsSequencesAsksForMore) {
    run("<Ctrl-M>");
    EXPECT_TRUE(shows("Assign to what key: (<Enter> for scrap, <Esc> to cancel)")) << t.screen();
    run("<Ctrl-M><Ctrl-K>");
    EXPECT_TRUE(shows("<more>")) << t.screen();
}

TEST_F(Recording, RepeatCmdReplaysAMacroOnATwoKeySequence) {
    setLines({"a", "b", "c", "d", "e"});
    run("<Ctrl-M><Ctrl-K>g<End>!<Down><Ctrl-M>" "<Ctrl-K>g" "<Ctrl-Q>q2<Enter>");
    EXPECT_EQ(lines(), (Lines{"a!", "b!", "c!", "d!", "e"}));
    // A key of its own plays nothing: the macro belongs to the sequence.
    run("<Ctrl-G>");
    EXPECT_EQ(line(), 5);
}

TEST_F(Recording, MacroAnswersPromptsAsTypedKeysDo) {
    setLines({"a", "b", "c", "d"});
    run("<Ctrl-M><F10><Ctrl-J>3<Enter><Ctrl-M>");
    EXPECT_EQ(line(), 3);
    at(1, 1);
    run("<F10>");
    EXPECT_EQ(line(), 3);
    EXPECT_FALSE(shows("Goto line")) << t.screen();
}

// A pause in the prompt: what is typed during it is not recorded, and the
// Enter that ends it is used up; played back, the macro waits there for the
// user's typing and goes on after the user's Enter.
TEST_F(Recording, PauseLeavesTheTypingToWhoeverPlaysTheMacro) {
    setLines({"a", "b", "c", "d"});
    t.bind("F12", cmd::MacroPause);
    run("<Ctrl-M><F10><Ctrl-J><F12>3<Enter><Enter><Ctrl-M>");
    EXPECT_EQ(line(), 3);
    EXPECT_EQ(bodyOf("F10"), std::string({char(cmd::GotoLine), char(cmd::MacroPause), char(cmd::Return)}));

    at(1, 1);
    run("<F10>2<Enter>");
    EXPECT_EQ(line(), 2);
    EXPECT_FALSE(t.ed.macros.playing);
    // Esc during the pause ends the macro: its Return never comes, the prompt stays.
    at(1, 1);
    run("<F10>4<Esc>");
    EXPECT_FALSE(t.ed.macros.playing);
    EXPECT_FALSE(t.ed.modes.macroPaused);
    EXPECT_TRUE(shows("Goto line")) << t.screen();
}

TEST_F(Recording, EnterRecordsTheScrapMacroThatExecuteScrapPlays) {
    setLines({"a", "b", "c", "d"});
    run("<Ctrl-M><Enter><End>!<Down><Ctrl-M>");
    EXPECT_EQ(t.ed.macros.macroFree, kMacroTableSize);  // bound to no key
    run("<Ctrl-Enter>" "<Ctrl-Q>q1<Enter>");
    EXPECT_EQ(lines(), (Lines{"a!", "b!", "c!", "d"}));
}

TEST_F(Recording, RefusalsAreSaid) {
    struct Case {
        const char* what;
        const char* keys;  // they end where the message waits
        const char* message;
    };
    const Case cases[] = {
        {"the scrap macro while recording", "<Ctrl-M><F10>a<Ctrl-Enter>",
         "Macro recording on or macro already active"},
        {"a table without room", "<Ctrl-M><F10>abc<Ctrl-M>", "Macro table full"},
        {"a recording of more than 500 bytes", "<Ctrl-M><F10>", "Macro too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg = ConfigBlock::defaults();
        ClearMacros(t.ed);
        std::string keys = c.keys;
        if (std::string(c.message) == "Macro table full") {
            // 4,096 bytes: what is used, and 13 free (a body of 6 would need 14).
            macroOn("F9", Body(kMacroTableSize - 6 - 13, cmd::Upper));
        }
        if (std::string(c.message) == "Macro too long") keys += std::string(251, 'k');
        run(keys);
        EXPECT_TRUE(shows(c.message)) << t.screen();
        t.ed.modes.macroRecording = false;  // the keys ran out in the message's box
    }
}

// The status line's mark of a recording (R) or a pause (P) follows at once
// when a key ends one, before the next key is read.
TEST_F(Recording, TheStatusMarkFollowsAtOnce) {
    struct Case {
        const char* what;
        std::string keys;  // after the recording on F10 began
        char mark;
    };
    const Case cases[] = {
        {"recording", "a", 'R'},
        {"paused", "a<F12>", 'P'},
        {"Enter ends the pause", "a<F12>b<Enter>", 'R'},
        {"Esc ends the paused recording", "a<F12>b<Esc>", ' '},
        {"Macro too long, its box closed", std::string(251, 'k') + "<Esc>", ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.ed.cfg = ConfigBlock::defaults();
        t.bind("F12", cmd::MacroPause);
        ClearMacros(t.ed);
        t.ed.modes = {};
        setLines({"one"});
        run("<Ctrl-M><F10>" + c.keys);
        // The mark stands 21 places after the L that begins the line.
        const std::string status = t.row(t.display.rows);
        ASSERT_NE(status.find("L 1"), std::string::npos) << t.screen();
        EXPECT_EQ(status[status.find("L 1") + 21], c.mark) << t.screen();
    }
}

TEST_F(Recording, AMacroRunIsOneUndoStepAndUndoRecordsLikeAnyCommand) {
    setLines({"a", "b", "c"});
    run("<Ctrl-M><F10>xy<Down><Ctrl-Y><Ctrl-M>");
    EXPECT_EQ(lines(), (Lines{"xya", "c"}));
    at(1, 1);
    run("<F10>");
    EXPECT_EQ(lines(), (Lines{"xyxya"}));
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"xya", "c"}));
    run("<Alt-T>");
    EXPECT_EQ(lines(), (Lines{"xyxya"}));

    // Undo and Redo in a macro, recorded and played as they were typed.
    setLines({"a"});
    run("<Ctrl-M><F12>q<Alt-Backspace><Alt-T><Ctrl-M>");
    EXPECT_EQ(bodyOf("F12"), std::string({char(cmd::TypeChar), 'q', char(cmd::Undo), char(cmd::Redo)}));
    at(1, 1);
    run("<F12>");
    EXPECT_EQ(lines(), (Lines{"qqa"}));
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"qa"}));
}

}  // namespace
}  // namespace tovik::test
