// The service operations over the memory file system and a fixed clock.
#include <gtest/gtest.h>

#include "core/editor.h"
#include "os/system_services.h"
#include "os/memory_file_system.h"
#include "quiet_parts.h"

namespace tovik {
namespace {

// The editor is declared last because its Platform is built from the five doubles above it, which
// must exist by then. Tests go on changing fs and clock afterwards, and the services see those
// changes.
class SystemServicesTest : public ::testing::Test {
protected:
    test::QuietDisplay display;
    test::NoKeys keys;
    MemoryFileSystem fs;
    test::FixedClock clock;
    test::NullProcessRunner processes;
    Editor ed{Platform{display, keys, fs, clock, processes}};

    // Takes the name by value, so the cut FileOpen makes falls on this copy and the caller's text
    // stays whole. At most 32 bytes come back, enough for the short contents used here.
    std::string readVia(std::string name) {
        FileHandle h = -1;
        if (FileOpen(ed, name, 'r', h) != kDosOk) return "<open failed>";
        std::string text(32, '\0');
        // FileRead's result is not looked at: a failed read leaves the count at this 0, and the
        // returned text is then empty.
        std::uint32_t done = 0;
        FileRead(ed, h, text.data(), 32, done);
        FileClose(ed, h);
        text.resize(done);
        return text;
    }
};

TEST_F(SystemServicesTest, FileOpenUsesTheFirstWordAndCutsTheText) {
    fs.addFile("/w/name.txt", "plain");
    fs.addFile("/w/my file.txt", "blank");
    // A decoy for names cut too early: only the unquoted my file.txt, which ends at its blank, may
    // read this one.
    fs.addFile("/w/my", "wrong one");
    fs.changeDir("/w");
    struct Case {
        std::string typed;
        std::string cut;  // the caller's text afterwards
        std::string read;
    };
    const Case cases[] = {
        {"  name.txt extra", "  name.txt", "plain"},
        {"\tname.txt\tmore", "\tname.txt", "plain"},
        {"name.txt", "name.txt", "plain"},
        {"\"my file.txt\" extra", "\"my file.txt\"", "blank"},
        {"  \"/w/my file.txt\"", "  \"/w/my file.txt\"", "blank"},
        {"my\\ file.txt extra", "my\\ file.txt", "blank"},
        {"my file.txt", "my", "wrong one"},  // unquoted input splits at blanks
    };
    for (const Case& c : cases) {
        std::string text = c.typed;
        EXPECT_EQ(readVia(text), c.read) << c.typed;
        // readVia cut only its own copy, so a second open works on text itself to show what the
        // caller is left with.
        FileHandle h = -1;
        ASSERT_EQ(FileOpen(ed, text, 'r', h), kDosOk) << c.typed;
        FileClose(ed, h);
        EXPECT_EQ(text, c.cut) << c.typed;
    }
    // No word at all, blanks only, and an empty quoted word before other text all fail to open;
    // the particular code is left free.
    for (std::string empty : {std::string(), std::string("   "), std::string("\"\" x")}) {
        FileHandle h = -1;
        EXPECT_NE(FileOpen(ed, empty, 'r', h), kDosOk) << "[" << empty << "]";
    }
    EXPECT_EQ(fs.openHandles(), 0);
}

TEST_F(SystemServicesTest, QuotedNamesComeBackWhole) {
    for (std::string name : {"plain.txt", "/a b/c d.txt", "tab\there", "say \"hi\" now",
                             "\"quoted\"", "back\\slash x", "x\\", "a\\\\b", "q\" x\\"}) {
        std::string text = QuoteFileName(name) + " trailing words";
        EXPECT_EQ(TakeFirstWord(text), name) << QuoteFileName(name);
    }
    std::string typed = "win\\path c";  // a backslash before an ordinary character stays
    EXPECT_EQ(TakeFirstWord(typed), "win\\path");
    // plain.txt needs no quotes and gets none; the blank in a b brings them on.
    EXPECT_EQ(QuoteFileName("plain.txt"), "plain.txt");
    EXPECT_EQ(QuoteFileName("a b"), "\"a b\"");
}

TEST_F(SystemServicesTest, OpenModesAndFailureCodes) {
    fs.addFile("/w/f", "abc");
    fs.addFile("/w/ro", "keep");
    fs.setReadOnly("/w/ro");
    FileHandle h = -1;
    std::string name = "/w/missing";
    EXPECT_EQ(FileOpen(ed, name, 'a', h), kDosFileNotFound);
    name = "/w/ro";
    EXPECT_EQ(FileOpen(ed, name, 'w', h), kDosAccessDenied);
    name = "/w/f";
    ASSERT_EQ(FileOpen(ed, name, 'A', h), kDosOk);
    std::uint32_t done = 99;
    EXPECT_EQ(FileWrite(ed, h, "de", 2, done), kDosOk);
    EXPECT_EQ(done, 2u);
    FileClose(ed, h);
    EXPECT_EQ(fs.contents("/w/f"), "abcde");

    // On failure the count is left as it was.
    fs.failReads(kDosGeneralFailure);
    ASSERT_EQ(FileOpen(ed, name, 'r', h), kDosOk);
    char buffer[8];
    done = 99;
    EXPECT_EQ(FileRead(ed, h, buffer, 8, done), kDosGeneralFailure);
    EXPECT_EQ(done, 99u);
    FileClose(ed, h);

    // Refused because the target exists, which leaves /w/f in place for the rename below.
    EXPECT_EQ(FileRename(ed, "/w/f", "/w/ro"), kDosFileExists);
    EXPECT_EQ(FileRename(ed, "/w/f", "/w/g"), kDosOk);
    EXPECT_EQ(FileDelete(ed, "/w/g"), kDosOk);
    std::uint16_t attributes = 0x55;
    EXPECT_EQ(FileGetAttributes(ed, "/w/g", attributes), kDosFileNotFound);
    EXPECT_EQ(attributes, 0x55);
    EXPECT_EQ(FileGetAttributes(ed, "/w/ro", attributes), kDosOk);
    EXPECT_EQ(attributes, kAttrReadOnly);
}

TEST_F(SystemServicesTest, SearchKeepsCaseAndLastFind) {
    fs.addFile("/w/ReadMe.TXT");
    fs.addFile("/w/main.c");
    fs.addDirectory("/w/Src");
    ASSERT_TRUE(FindFirst(ed, "/w/*.*", kFindWithDirectories));
    std::vector<std::pair<std::string, std::uint16_t>> seen;
    do seen.emplace_back(FoundName(ed), FoundAttributes(ed));
    while (FindNext(ed));
    // Names come in byte order, not alphabetically and not directories first: S is 83 and m is
    // 109, so Src precedes main.c.
    const std::vector<std::pair<std::string, std::uint16_t>> expected = {
        {".", kAttrDirectory}, {"..", kAttrDirectory}, {"ReadMe.TXT", 0},
        {"Src", kAttrDirectory}, {"main.c", 0}};
    EXPECT_EQ(seen, expected);
    // The end of a search, and a failed one, leave the last entry found.
    EXPECT_FALSE(FindNext(ed));
    EXPECT_FALSE(FindFirst(ed, "/w/*.h", 0));
    EXPECT_FALSE(FindFirst(ed, "/nowhere/*.*", 0));
    EXPECT_EQ(FoundName(ed), "main.c");
    // The search spec is that of the latest attempt even though it failed, unlike the found name,
    // which is still main.c.
    EXPECT_EQ(ed.directorySearch.searchSpec, "/nowhere/*.*");
}

TEST_F(SystemServicesTest, CurrentDirectoryInDirectoryForm) {
    fs.addDirectory("/work/src");
    std::string dir = "unchanged";
    ASSERT_EQ(GetCurrentDir(ed, dir), kDosOk);
    EXPECT_EQ(dir, "/");  // the root with a single "/"
    const std::string path = "/work/src/";
    ASSERT_EQ(ChangeDir(ed, path), kDosOk);
    EXPECT_EQ(path, "/work/src/");
    ASSERT_EQ(GetCurrentDir(ed, dir), kDosOk);
    EXPECT_EQ(dir, "/work/src/");
    // Resolved against the current directory: from /work/src/ it leads to /work/.
    ASSERT_EQ(ChangeDir(ed, ".."), kDosOk);
    ASSERT_EQ(GetCurrentDir(ed, dir), kDosOk);
    EXPECT_EQ(dir, "/work/");
    EXPECT_EQ(ChangeDir(ed, "/missing/"), kDosPathNotFound);
    ASSERT_EQ(ChangeDir(ed, "/"), kDosOk);
    ASSERT_EQ(GetCurrentDir(ed, dir), kDosOk);
    EXPECT_EQ(dir, "/");
}

TEST_F(SystemServicesTest, EnvironmentAndClock) {
    // Two near misses, one longer and one in small letters: the name before the = must match in
    // full and in case.
    fs.setEnv("COMSPEC_X", "no");
    fs.setEnv("comspec", "no");
    EXPECT_EQ(GetEnvironmentValue(ed, "COMSPEC="), "");
    fs.setEnv("COMSPEC", "/bin/sh");
    EXPECT_EQ(GetEnvironmentValue(ed, "COMSPEC="), "/bin/sh");
    const std::string longValue(600, 'x');  // no cut at the PC's 255 characters
    fs.setEnv("HOME", longValue);
    EXPECT_EQ(GetEnvironmentValue(ed, "HOME="), longValue);

    // 29 February 2024 was a Thursday, 4 when Sunday counts as 0; the 7 before it is the
    // hundredths.
    clock.time = DateTime{2024, 2, 29, 9, 5, 3, 7, 4};
    const DateTime t = GetDateTime(ed);
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.hundredths, 7);
    EXPECT_EQ(t.weekday, 4);
}

}  // namespace
}  // namespace tovik
