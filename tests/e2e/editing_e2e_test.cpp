// Editing in the real binary as a user types it: deleting lines and words
// and bringing them back, braces that indent C code, word wrap while typing
// and reflowing a paragraph; each ends with the file on disk, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editor_fixture.h"

namespace tovik::e2e {
namespace {

class Editing : public EditorTest {};

TEST_F(Editing, DeletedLinesAndWordsComeBack) {
    dir.file("kill.txt", "alpha\nbeta\ngamma delta\n");
    openFiles({"kill.txt"});
    keys({"C-y"});  // "alpha" goes
    ASSERT_TRUE(windowStartsWith({"beta", "gamma delta"}));
    keys({"Down", "C-t"});  // "gamma " goes
    ASSERT_TRUE(windowStartsWith({"beta", "delta"}));
    keys({"C-u"});  // the word comes back in front of the cursor
    ASSERT_TRUE(windowStartsWith({"beta", "gamma delta"}));
    keys({"End", "C-u"});  // the line comes back above the cursor line
    ASSERT_TRUE(windowStartsWith({"beta", "alpha", "gamma delta"}));
    keys({"C-u"});  // nothing is left to bring back
    keys({"Home"});
    type("restored ");
    ASSERT_TRUE(screenShows("restored alpha"));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("kill.txt"), "beta\nrestored alpha\ngamma delta\n");
    EXPECT_EQ(dir.read("kill.bak"), "alpha\nbeta\ngamma delta\n");
}

TEST_F(Editing, BracesIndentCCode) {
    startEditor("prog.c");
    ASSERT_TRUE(statusShows("Editing new file: " + dir.pathOf("prog.c")));
    // Each line as typed, without any indentation of its own.
    for (const char* line : {"int main(void)", "{", "if (x) {", "x = 0;", "}", "return 1;"}) {
        type(line);
        keys({"Enter"});
    }
    type("}");
    ASSERT_TRUE(screenShows("return 1;"));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("prog.c"),
              "int main(void)\n"
              "{\n"
              "    if (x) {\n"
              "        x = 0;\n"
              "    }\n"
              "    return 1;\n"
              "}\n");
}

TEST_F(Editing, WordWrapWhileTypingAndReflowingAParagraph) {
    dir.file("para.txt", "short lines\nto be joined\ninto one\n\ntail\n");
    openFiles({"para.txt"});
    // The paragraph at the cursor becomes one line: it is shorter than the margin.
    keys({"M-b"});
    ASSERT_TRUE(screenShows("short lines to be joined into one"));
    // Word wrap on; a paragraph typed below the last line without an Enter.
    keys({"C-o", "w", "C-q", "c", "Enter"});
    type("Word wrap moves each word that crosses the right margin onto a new line of its own, so that a long "
         "paragraph typed without a single Enter still reads well on the screen.");
    ASSERT_TRUE(screenShows("the screen."));
    keys({"C-k", "s"});
    const std::string head = "short lines to be joined into one\n\ntail\n";
    ASSERT_TRUE(fileHolds("para.txt", head +
                                          "Word wrap moves each word that crosses the right margin onto a new line\n"
                                          "of its own, so that a long paragraph typed without a single Enter still\n"
                                          "reads well on the screen.\n"));
    // The typed paragraph reflowed to a right margin of 40.
    keys({"C-o", "r"});
    ASSERT_TRUE(screenShows("Right margin [1..1000]:"));
    type("40");
    keys({"Enter", "Up", "Up", "Home", "M-b"});
    ASSERT_TRUE(screenShows("on the screen."));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("para.txt"), head +
                                        "Word wrap moves each word that crosses\n"
                                        "the right margin onto a new line of its\n"
                                        "own, so that a long paragraph typed\n"
                                        "without a single Enter still reads well\n"
                                        "on the screen.\n");
}

TEST_F(Editing, WordWrapIndentsNewLinesLikeTheLineTyped) {
    dir.file("indent.txt", "\n");
    openFiles({"indent.txt"});
    keys({"C-o", "w"});
    type("    An indented paragraph keeps its indentation on every line that word wrap starts for it, "
         "however long it grows.");
    ASSERT_TRUE(screenShows("long it grows."));
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("indent.txt"),
              "    An indented paragraph keeps its indentation on every line that word\n"
              "    wrap starts for it, however long it grows.\n");
}

TEST_F(Editing, LineAndCharacterCommands) {
    // Each case has a file of its own; "=" starts text to type.
    const struct {
        const char* name;
        const char* before;
        std::vector<std::string> keys;
        const char* after;
    } cases[] = {
        {"backspace.txt", "ab\ncd\n", {"Down", "BSpace"}, "abcd\n"},
        {"delete.txt", "ab\ncd\n", {"End", "DC"}, "abcd\n"},
        {"word-at-end.txt", "ab\ncd\n", {"End", "C-t"}, "abcd\n"},
        {"to-end.txt", "hello world\n", {"Right", "Right", "Right", "Right", "Right", "Right", "F6", "Home", "C-u"},
         "worldhello\n"},
        {"join.txt", "one\ntwo\n", {"End", "M-j"}, "onetwo\n"},
        {"duplicate.txt", "dup\n", {"F4"}, "dup\ndup\n"},
        {"split.txt", "leftright\n", {"Right", "Right", "Right", "Right", "C-n"}, "left\nright\n"},
        {"add.txt", "a\nb\n", {"F2", "=new"}, "a\nnew\nb\n"},
        {"insert.txt", "a\n", {"M-F2", "=new"}, "new\na\n"},
        {"overwrite.txt", "abcdef\n", {"IC", "=XY", "IC", "=z"}, "XYzcdef\n"},
        {"undo.txt", "keep\n", {"=junk", "C-q", "l"}, "keep\n"},
        {"tab.txt", "x\n", {"Tab", "=y"}, "    yx\n"},
        {"tab-left.txt", "      z\n", {"Right", "Right", "Right", "Right", "Right", "Right", "BTab"}, "    z\n"},
        {"return.txt", "  ab\n", {"Right", "Right", "Right", "Enter"}, "  a\n  b\n"},
    };
    std::vector<std::string> names;
    for (const auto& c : cases) {
        dir.file(c.name, c.before);
        names.push_back(c.name);
    }
    openFiles(names);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(showsFile(c.name, false));
        for (const std::string& k : c.keys) {
            if (k[0] == '=')
                type(k.substr(1));
            else
                keys({k});
        }
        EXPECT_TRUE(savesAs(c.name, c.after));
        keys({"M-n"});
    }
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Editing, WrapParaReflowsTheFollowingParagraphsOneByOne) {
    dir.file("paras.txt", "a\nb\n\nc\nd\n\n\ne\n  f\n");
    openFiles({"paras.txt"});
    keys({"M-b", "M-b", "M-b"});
    EXPECT_TRUE(savesAs("paras.txt", "a b\n\nc d\n\n\ne f\n"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Editing, TypedUtf8TextIsStoredByteForByte) {
    // The file's own bytes beyond ASCII stay as they were, and text typed in
    // a UTF-8 terminal goes in as the bytes the terminal sent.
    dir.file("utf8.txt", "caf\xc3\xa9 au lait\nna\xc3\xafve\n");
    openFiles({"utf8.txt"});
    type("tr\xc3\xa8s ");
    saveCloseAndEnd();
    EXPECT_EQ(dir.read("utf8.txt"), "tr\xc3\xa8s caf\xc3\xa9 au lait\nna\xc3\xafve\n");
}

TEST_F(Editing, Utf8TextIsEditedAsCharacters) {
    // In a UTF-8 terminal: Del takes "é" whole, a pasted "ü" goes in whole,
    // a wide character takes two columns, and the file keeps valid UTF-8.
    locale = "C.UTF-8";
    dir.file("utf8.txt", "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\n");
    openFiles({"utf8.txt"});
    keys({"Right", "Right", "Right", "DC"});
    ASSERT_TRUE(windowStartsWith({"caf \xe6\x97\xa5\xe6\x9c\xac"}));
    paste("\xc3\xbc");
    ASSERT_TRUE(windowStartsWith({"caf\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac"}));
    keys({"End"});
    ASSERT_TRUE(statusShows("C 10 "));
    EXPECT_TRUE(savesAs("utf8.txt", "caf\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac\n"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

TEST_F(Editing, UndoAndRedoWithTheirKeys) {
    // Alt-Backspace undoes, Alt-T redoes: typing, a line deleted, two undos,
    // one redo.
    dir.file("undo.txt", "first\nsecond\nthird\n");
    openFiles({"undo.txt"});
    type("new ");
    keys({"Down", "C-y"});  // "second" goes
    ASSERT_TRUE(windowStartsWith({"new first", "third"}));
    keys({"M-BSpace"});
    ASSERT_TRUE(windowStartsWith({"new first", "second", "third"}));
    keys({"M-BSpace"});
    ASSERT_TRUE(windowStartsWith({"first", "second", "third"}));
    keys({"M-t"});
    ASSERT_TRUE(windowStartsWith({"new first", "second", "third"}));
    EXPECT_TRUE(savesAs("undo.txt", "new first\nsecond\nthird\n"));
    keys({"M-x"});
    ASSERT_TRUE(endedWith(0));
}

}  // namespace
}  // namespace tovik::e2e
