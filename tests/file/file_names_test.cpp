// File names: the small name operations, qualification of typed names, the
// directory list and the list of loaded files.
#include "file_fixture.h"

#include "editor_access.h"
#include "ui/file_lists.h"
#include "os/name_parts.h"
#include "ui/pick_list.h"

namespace tovik::file_test {
namespace {

// Checks the path from a typed name to a full one, first with plain string functions that need no
// editor, then with a small tree under /home/user, the current directory at the start.
// QualifyFileName gives the full name, its directory and a DOS result; CheckFileName adds whether
// the file exists, and offers a list for a pattern. The directory list and the list of loaded
// files return only after a choice or a cancel, so their keys are queued before the call. Walking
// the directory list also changes the current directory, and the list remembers the last choice,
// so the order of calls within a test matters.
TEST(NameParts, Operations) {
    struct {
        const char* path;
        const char* normal;
    } paths[] = {
        {"/a/b/../c", "/a/c"}, {"/a/.", "/a"},       {"/..", "/"},           {"/a//b/", "/a/b/"},
        {"/", "/"},            {"/a/b/c/../../d", "/a/d"}, {"/../../x", "/x"}, {"/a/./b/.", "/a/b"},
    };
    // At the root `..` has nowhere to go and is dropped, so /../../x becomes /x. A closing slash
    // is kept, but a closing dot goes together with its slash: /a/. becomes /a.
    for (const auto& p : paths) EXPECT_EQ(NormalizePath(p.path), p.normal) << p.path;

    // The result is the place of the last dot counted from 1, which leaves 0 to mean no extension.
    // In /w/notes.txt the dot is the ninth character. A dot that starts the name, or one in a
    // directory name, does not count.
    EXPECT_EQ(ExtensionPosition("/w/notes.txt"), 9u);
    EXPECT_EQ(ExtensionPosition("/w/.bashrc"), 0u);
    EXPECT_EQ(ExtensionPosition("/w.d/Makefile"), 0u);
    EXPECT_EQ(ExtensionPosition("a.b.c"), 4u);
    EXPECT_EQ(ChangeExtension("/w/notes.txt", ".bak"), "/w/notes.bak");
    // With no extension to replace, the new one is added at the end.
    EXPECT_EQ(ChangeExtension("/w/.bashrc", ".bak"), "/w/.bashrc.bak");
    EXPECT_EQ(DirectoryPart("/w/x/notes.txt"), "/w/x/");
    EXPECT_EQ(DirectoryPart("notes"), "");
}

class Names : public FileTest {
protected:
    void SetUp() override {
        FileTest::SetUp();
        fs.addFile("/home/user/verylongname.text", "v");
        // This also creates the directory a, which the list of /home/user shows as a/.
        fs.addFile("/home/user/a/b.c", "b");
        fs.addFile("/home/user/Mixed.TXT", "m");
        fs.addDirectory("/home/user/sub");
        fs.addFile("/etc/hosts", "h");
    }
    // `ok` and `error` are separate answers: a name not on disk is still usable, so it has ok set
    // together with kDosFileNotFound. `ok` is false when nothing usable was typed, such as only
    // blanks.
    struct Q {
        bool ok;
        std::string qualified, directory;
        DosResult error;
    };
    Q qualify(std::string typed) {
        Q q;
        q.ok = QualifyFileName(*ed, typed, q.qualified, q.directory, q.error);
        return q;
    }
};

TEST_F(Names, TypedNamesBecomeFullNames) {
    // An unquoted name ends at the first blank after it, so "rest" is ignored. A directory turns
    // into a pattern for its whole content. A pattern gives kDosOk without a match: /home/user
    // itself holds no .c file.
    struct Case {
        const char* typed;
        bool ok;
        const char* qualified;
        const char* directory;
        DosResult error;
    } cases[] = {
        {"verylongname.text", true, "/home/user/verylongname.text", "/home/user/", kDosOk},
        {"Mixed.TXT", true, "/home/user/Mixed.TXT", "/home/user/", kDosOk},
        {"a/b.c", true, "/home/user/a/b.c", "/home/user/a/", kDosOk},
        {"  a/./../a/b.c  rest", true, "/home/user/a/b.c", "/home/user/a/", kDosOk},
        {"~/sub", true, "/home/user/sub/*.*", "/home/user/sub/", kDosOk},
        {"~", true, "/home/user/*.*", "/home/user/", kDosOk},
        {"sub", true, "/home/user/sub/*.*", "/home/user/sub/", kDosOk},
        {"..", true, "/home/*.*", "/home/", kDosOk},
        {"/", true, "/*.*", "/", kDosOk},
        {"/etc/hosts", true, "/etc/hosts", "/etc/", kDosOk},
        {"new.txt", true, "/home/user/new.txt", "/home/user/", kDosFileNotFound},
        {"readme.", true, "/home/user/readme", "/home/user/", kDosFileNotFound},
        {"*.c", true, "/home/user/*.c", "/home/user/", kDosOk},
        {"\"my file\"", true, "/home/user/my file", "/home/user/", kDosFileNotFound},
        {"", false, "", "", kDosOk},
        {"   ", false, "", "", kDosOk},
    };
    for (const Case& c : cases) {
        const Q q = qualify(c.typed);
        EXPECT_EQ(q.ok, c.ok) << c.typed;
        EXPECT_EQ(q.qualified, c.qualified) << c.typed;
        EXPECT_EQ(q.directory, c.directory) << c.typed;
        EXPECT_EQ(q.error, c.error) << c.typed;
    }
    EXPECT_FALSE(qualify(std::string(5000, 'x')).ok);
    EXPECT_EQ(qualify("/no/such/x").error, kDosPathNotFound);
}

TEST_F(Names, CheckFileNameTellsExistingNewAndNotChosen) {
    // The string is both input and result: the full name replaces what was typed, for a new file
    // too.
    std::string name = "a/b.c";
    EXPECT_EQ(CheckFileName(*ed, name), kNameExists);
    EXPECT_EQ(name, "/home/user/a/b.c");
    name = "nothing.txt";
    EXPECT_EQ(CheckFileName(*ed, name), kNameNew);
    EXPECT_EQ(name, "/home/user/nothing.txt");
    name = "a/*.c";
    keys.keys("<Esc>");
    EXPECT_EQ(CheckFileName(*ed, name), kNameNotChosen);
    keys.keys("<Enter>");
    EXPECT_EQ(CheckFileName(*ed, name), kNameExists);
    EXPECT_EQ(name, "/home/user/a/b.c");
}

TEST_F(Names, TheDirectoryListPutsDirectoriesFirstAndWalksTheTree) {
    fs.addFile("/home/user/sub/inner.txt", "i");
    fs.addDirectory("/home/user/.hidden");
    std::string chosen;
    // Entries: ../ .hidden/ a/ sub/ Mixed.TXT verylongname.text; go into sub/,
    // then take its first file (after ../).
    keys.keys("<Down><Down><Down><Enter><Down><Enter>");
    EXPECT_EQ(FilePicker(*ed, "/home/user/*.*", chosen), 1);
    EXPECT_EQ(chosen, "/home/user/sub/inner.txt");
    EXPECT_TRUE(saw("../"));
    EXPECT_TRUE(saw(".hidden/"));
    EXPECT_TRUE(saw("/home/user/sub/*.*"));
    std::string cwd;
    // The choice was made inside sub/, so that is now the current directory, written with its
    // closing slash.
    fs.getCurrentDir(cwd);
    EXPECT_EQ(cwd, "/home/user/sub/");

    // ".." lists the parent and makes it the current directory (the list
    // starts on the entry after the one chosen last time).
    keys.keys("<Home><Enter><Esc>");
    // Esc gives 0, yet the step to the parent taken before it stays in effect.
    EXPECT_EQ(FilePicker(*ed, "/home/user/sub/*.*", chosen), 0);
    fs.getCurrentDir(cwd);
    EXPECT_EQ(cwd, "/home/user/");
}

TEST_F(Names, ALetterFindsTheEntriesThatStartWithIt) {
    fs.addFile("/home/user/list/main.c", "m");
    fs.addFile("/home/user/list/make.bat", "b");
    fs.addFile("/home/user/list/notes", "n");
    std::string chosen;
    // Entries: ../ main.c make.bat notes: from notes, m goes to main.c, m again to make.bat.
    keys.keys("<End>mm<Enter>");
    EXPECT_EQ(FilePicker(*ed, "/home/user/list/*.*", chosen), 1);
    EXPECT_EQ(chosen, "/home/user/list/make.bat");
    // <End> makes the start independent of the entry remembered from the last choice. The search
    // wraps: one m from the last entry reaches main.c near the top.
    keys.keys("<End>m<Enter>");
    EXPECT_EQ(FilePicker(*ed, "/home/user/list/*.*", chosen), 1);
    EXPECT_EQ(chosen, "/home/user/list/main.c");
}

TEST_F(Names, TheSameListAgainHighlightsTheNextEntry) {
    fs.addFile("/home/user/sub/1.txt");
    fs.addFile("/home/user/sub/2.txt");
    fs.addFile("/home/user/sub/3.txt");
    std::string chosen;
    keys.keys("<Down><Enter>");
    ASSERT_EQ(FilePicker(*ed, "/home/user/sub/*.txt", chosen), 1);
    EXPECT_EQ(chosen, "/home/user/sub/2.txt");
    // No <Down> this time: after 2.txt was chosen the highlight starts on 3.txt.
    keys.keys("<Enter>");
    ASSERT_EQ(FilePicker(*ed, "/home/user/sub/*.txt", chosen), 1);
    EXPECT_EQ(chosen, "/home/user/sub/3.txt");
    keys.keys("<Esc>");
    EXPECT_EQ(FilePicker(*ed, "/home/user/sub/*.nothing", chosen), 0);
    EXPECT_TRUE(saw("File not found."));
}

TEST_F(Names, ListFilesChoosesALoadedFile) {
    fs.addFile("/home/user/x.txt", "x\n");
    ASSERT_EQ(open({"x.txt"}), 0);
    keys.keys("<Enter>");
    EXPECT_EQ(command(cmd::ListFiles), 0);  // the only file: nothing to do
    EXPECT_TRUE(saw("File List"));

    fs.addFile("/home/user/y.txt", "y\n");
    fs.addFile("/home/user/z.txt", "z\n");
    ASSERT_EQ(open({"y.txt", "z.txt"}), 0);
    // Makes y.txt a changed file, which the list marks with a star before the name; z.txt gets a
    // blank there.
    typeOnLine("*");
    forget();
    EXPECT_EQ(command(cmd::ListFiles, "<Down><Enter>"), 1);
    EXPECT_TRUE(saw("*/home/user/y.txt"));
    EXPECT_TRUE(saw(" /home/user/z.txt"));
    EXPECT_EQ(cur().name, "/home/user/z.txt");
    // z.txt had only been named on the command line; choosing it here makes it load.
    EXPECT_TRUE(cur().loaded);
}

TEST_F(Names, TheRingListOfScratchBuffersShowsListedOnesOnly) {
    fs.addFile("/home/user/x.txt", "x\n");
    ASSERT_EQ(open({"x.txt"}), 0);
    // A size of 0 would mean there is no room for a list. The same size must be handed back to
    // release() at the end.
    const std::uint32_t size = ItemAreaSize(*ed);
    ASSERT_GT(size, 0u);
    const HeapAddr area = ed->heap.allocate(static_cast<std::uint16_t>(size));
    PickDescriptor list;
    list.title = "Buffers";
    // The system buffers are already in the ring but not marked as listed, so there is nothing to
    // show and the result is -1.
    EXPECT_EQ(BuildRingList(*ed, list, area, size, RecordKind::Buffer), -1);
    ASSERT_NE(AddRecord(*ed, "notes", RecordKind::Buffer), 0);
    // AddRecord leaves the new buffer current. The mark is set on the current copy, and
    // StoreCurrent puts it into the ring before the list is built from there.
    ed->ring.cur().listed = true;
    StoreCurrent(*ed);
    keys.keys("<Enter>");
    EXPECT_EQ(BuildRingList(*ed, list, area, size, RecordKind::Buffer), 1);
    EXPECT_EQ(list.count, 1);
    ed->heap.release(area, static_cast<std::uint16_t>(size));
}

TEST_F(Names, ListsNeedRoomBeyondASavedScreen) {
    // 4400 bytes are 275 units of 16. With that little memory the item area is 0, and the picker
    // gives up with 0 before a choice is made.
    start(ConfigBlock::defaults(), 4400 / 16);
    EXPECT_EQ(ItemAreaSize(*ed), 0u);
    std::string chosen;
    EXPECT_EQ(FilePicker(*ed, "/home/user/*.*", chosen), 0);
}

}  // namespace
}  // namespace tovik::file_test
