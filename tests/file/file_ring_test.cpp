// The ring of files: records, moving between files, closing them with the
// questions about unsaved text, and renaming.
#include "file_fixture.h"

#include "editor_access.h"
#include "screen/windows_ops.h"
#include "ui/file_lists.h"
#include "ui/unsaid.h"

namespace tovik::file_test {
namespace {

// Checks how records enter, move round and leave the editor's ring of files, and what that does to
// windows, block marks and disk contents. Most tests put files in the memory file system, load
// them with open(), run commands through command() with the keys their questions read, then
// compare ring counts, the current file, windows and saved bytes. Each file brings a kill buffer
// record along with it and two system buffers are always present, so record counts run ahead of
// file counts. A command given no keys also proves that it asks nothing, because running out of
// keys fails the test.
class Ring : public FileTest {
protected:
    // Leaves a.txt current and shown, with b.txt and c.txt in the ring but not yet read. A failed
    // ASSERT here returns only from this helper, so the calling test still goes on.
    void threeFiles() {
        fs.addFile("/home/user/a.txt", "a1\na2\n");
        fs.addFile("/home/user/b.txt", "b1\n");
        fs.addFile("/home/user/c.txt", "c1\n");
        ASSERT_EQ(open({"a.txt", "b.txt", "c.txt"}), 0);
        ASSERT_EQ(cur().name, "/home/user/a.txt");
    }
    // Both edges belong to the area, hence the + 1. The tests use the result as a right or bottom
    // coordinate, since window coordinates start at 1 within the area.
    int areaWidth() const { return ed->video.areaRight - ed->video.areaLeft + 1; }
    int areaHeight() const { return ed->video.areaBottom - ed->video.areaTop + 1; }
};

TEST_F(Ring, ExtensionsGiveTabWidthsAndCMode) {
    // The ".txt" entry of the per-extension list gets widths of its own.
    ConfigBlock c = ConfigBlock::defaults();
    // Entries are 10 bytes long and ".txt" is the third, so it starts 20 bytes into the list. The
    // text and its closing zero fill bytes 0 to 4; the tab width follows as a word at 5 and the
    // cursor tab width at 7.
    const std::size_t txt = cfg::ExtensionSettings.offset + 2 * 10;
    // Stops the test if the default list is ever reordered, before the writes below change some
    // other entry.
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(c.bytes().data() + txt)), ".txt");
    c.setWordAt(txt + 5, 8);
    c.setWordAt(txt + 7, 3);
    start(c);
    // Only ".txt" in lower case gets the 8 and 3 set above; ".TXT" falls back to 4 and 4. A name
    // that is nothing but a dot and letters has no extension, nor does one whose only dot is in a
    // directory name.
    struct Case {
        const char* name;
        bool cMode;
        int tab, cursorTab;
    } cases[] = {
        {"/w/notes.c", true, 4, 4},   {"/w/notes.pp", true, 4, 4}, {"/w/notes.hxx", true, 4, 4},
        {"/w/notes.txt", false, 8, 3}, {"/w/notes.TXT", false, 4, 4}, {"/w/notes", false, 4, 4},
        {"/w/.c", false, 4, 4},        {"/w/notes.", false, 4, 4},   {"/w.c/notes", false, 4, 4},
    };
    for (const Case& k : cases) {
        // This record never joins the ring; its name is all the test sets before the call.
        FileRecord r(*ed);
        r.name = k.name;
        ApplyExtensionValues(*ed, r);
        EXPECT_EQ(r.cMode, k.cMode) << k.name;
        EXPECT_EQ(r.tabWidth, k.tab) << k.name;
        EXPECT_EQ(r.cursorTabWidth, k.cursorTab) << k.name;
    }
    ed->cfg.setFlag(cfg::CModeEnabled, false);
    FileRecord r(*ed);
    r.name = "/w/notes.c";
    ApplyExtensionValues(*ed, r);
    EXPECT_FALSE(r.cMode);
}

TEST_F(Ring, EachFileHasItsKillBufferAndTheSystemBuffersComeFirst) {
    fs.addFile("/home/user/a.txt", "x\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    FileRing& ring = ed->ring;
    // Two system buffers, the file and its kill buffer make four. bufferCount below stays at 2, so
    // it leaves the kill buffer out.
    EXPECT_EQ(ring.recordCount, 4);
    EXPECT_EQ(ring.fileCount, 1);
    EXPECT_EQ(ring.bufferCount, 2);
    ASSERT_NE(ring.sys1Buffer, nullptr);
    EXPECT_EQ(ring.sys1Buffer->name, "++sys1++");
    EXPECT_EQ(ring.sys2Buffer->name, "++sys2++");
    ASSERT_NE(cur().killBuffer, nullptr);
    // The kill buffer's name is the file's with the leading slash replaced by a plus sign.
    EXPECT_EQ(cur().killBuffer->name, "+home/user/a.txt");
    EXPECT_EQ(cur().killBuffer->kind, RecordKind::KillBuffer);
    // The kill buffer has the lower id, 3, so the first file opened in a fresh editor is record 4.
    // Later SelectRecord calls rely on this.
    EXPECT_EQ(cur().fileId, 4);
    EXPECT_EQ(cur().killBuffer->fileId, 3);
    // Finding by name: a buffer name does not give a file.
    EXPECT_EQ(FindOrAddRecord(*ed, "++sys1++", RecordKind::File), 0);
    EXPECT_EQ(cur().name, "/home/user/a.txt");
    EXPECT_EQ(FindOrAddRecord(*ed, "++sys1++", RecordKind::KillBuffer), 1);
    // The quit below acts on the current record, so the file is selected again after the buffer
    // lookup.
    SelectRecord(*ed, 4);

    EXPECT_EQ(command(cmd::QuitNoPrompt), 1);
    // The kill buffer goes together with its file, which leaves the two system buffers.
    EXPECT_EQ(ring.recordCount, 2);
    EXPECT_EQ(ring.fileCount, 0);
}

TEST_F(Ring, TooLittleMemoryAddsNoRecord) {
    // 2400 bytes are 150 heap units: enough for start() to make its buffers and window, but too
    // few for another record.
    start(ConfigBlock::defaults(), 2400 / 16);
    ASSERT_LT(ed->heap.largestFree(), kMinFreeForRecord);
    const int records = ed->ring.recordCount;
    // Queued ahead because the calls below run outside command(), which would otherwise catch the
    // script running out.
    keys.keys("<Esc>");
    EXPECT_EQ(AddRecord(*ed, "/home/user/x", RecordKind::File), 0);
    EXPECT_TRUE(NoteOutOfMemory(*ed));
    EXPECT_TRUE(SayUnsaid(*ed));
    EXPECT_TRUE(saw("Out of memory"));
    EXPECT_EQ(ed->ring.recordCount, records);
}

TEST_F(Ring, NextAndPrevFileVisitFilesOnly) {
    fs.addFile("/home/user/a.txt", "a\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    // With one file there is nowhere to go, although the ring holds three other records.
    EXPECT_EQ(command(cmd::NextFile), 0);
    EXPECT_EQ(cur().name, "/home/user/a.txt");

    fs.addFile("/home/user/b.txt", "b\n");
    fs.addFile("/home/user/c.txt", "c\n");
    ASSERT_EQ(open({"b.txt"}), 0);
    ASSERT_EQ(open({"c.txt"}), 0);
    // Opening c.txt left it current; going back to a.txt gives the round below a known start.
    SelectRecord(*ed, 4);  // a.txt
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(command(cmd::NextFile), 1);
        visited.push_back(cur().name);
        EXPECT_EQ(cur().kind, RecordKind::File);
        EXPECT_TRUE(cur().loaded);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"/home/user/b.txt", "/home/user/c.txt", "/home/user/a.txt"}));
    EXPECT_EQ(command(cmd::PrevFile), 1);
    EXPECT_EQ(cur().name, "/home/user/c.txt");
    EXPECT_EQ(WindowFile(*ed, ed->windows.cur()), &cur());
}

// The name speaks of when a file is read from disk, not of write protection.
TEST_F(Ring, AFileIsReadOnlyWhenFirstShown) {
    threeFiles();
    const FileRecord* b = ed->ring.currentRecord->nextRecord->nextRecord;  // its kill buffer, then b
    ASSERT_EQ(b->name, "/home/user/b.txt");
    // Until it is shown, a file has a name and a place in the ring but no lines.
    EXPECT_FALSE(b->loaded);
    EXPECT_EQ(b->lineCount(), 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(cur().lineNo(), 1);
    EXPECT_FALSE(cur().modified());
}

// Text typed on the cursor line and never stored still counts as a change.
TEST_F(Ring, QuitAndExitAskAboutTextStillInTheLineBuffer) {
    fs.addFile("/home/user/a.txt", "one\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    typeOnLine("new ");
    // Without this check the question below could come from the modified flag alone, and the
    // unstored text would go untested.
    ASSERT_FALSE(cur().modified());
    EXPECT_EQ(command(cmd::Quit, "n"), 0);
    EXPECT_TRUE(saw("Lose changes?"));
    EXPECT_EQ(ed->ring.fileCount, 1);

    // The cursor stands after the earlier insertion, so the line becomes "new more one".
    typeOnLine("more ");
    forget();
    EXPECT_EQ(command(cmd::Exit, "y"), 1);
    EXPECT_TRUE(saw("Save changes?"));
    EXPECT_EQ(contents("/home/user/a.txt"), "new more one\n");
    EXPECT_EQ(ed->ring.fileCount, 0);
}

TEST_F(Ring, FileAndExitAndEditSaveTypedText) {
    fs.addFile("/home/user/a.txt", "one\n");
    fs.addFile("/home/user/b.txt", "two\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    typeOnLine("x");
    // The first key answers the save question; the rest goes to the prompt for the next file.
    EXPECT_EQ(command(cmd::ExitAndEdit, "y" "b.txt<Enter>"), 1);
    EXPECT_EQ(contents("/home/user/a.txt"), "xone\n");
    EXPECT_EQ(cur().name, "/home/user/b.txt");
    typeOnLine("y");
    EXPECT_EQ(command(cmd::File), 1);
    EXPECT_EQ(contents("/home/user/b.txt"), "ytwo\n");
}

TEST_F(Ring, QuitClosesAnUnchangedFileWithoutAsking) {
    threeFiles();
    EXPECT_EQ(command(cmd::Quit), 1);
    EXPECT_FALSE(saw("Lose changes?"));
    EXPECT_EQ(ed->ring.fileCount, 2);
    EXPECT_EQ(ringFiles().size(), 2u);
    // The window shows the file before the closed one in the ring.
    EXPECT_EQ(cur().name, "/home/user/c.txt");
    EXPECT_TRUE(cur().loaded);
    EXPECT_EQ(WindowFile(*ed, ed->windows.cur()), &cur());
}

TEST_F(Ring, QuittingTheLastFileAsksForFilesWhenSoConfigured) {
    fs.addFile("/home/user/a.txt", "a\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    EXPECT_EQ(command(cmd::QuitNoPrompt), 1);
    EXPECT_TRUE(ed->loop.restartFlag);
    EXPECT_TRUE(saw("Quitting /home/user/a.txt") || ed->redraw.statusRedraw);

    ConfigBlock c = ConfigBlock::defaults();
    c.setFlag(cfg::PromptAfterLastQuit, false);
    // start() replaces the editor but keeps the file system, so a.txt need not be added again.
    start(c);
    ASSERT_EQ(open({"a.txt"}), 0);
    EXPECT_EQ(command(cmd::Quit), 1);
    EXPECT_FALSE(ed->loop.restartFlag);

    start();
    ASSERT_EQ(open({"a.txt"}), 0);
    typeOnLine("z");
    EXPECT_EQ(command(cmd::GlobalQuit, "y"), 1);
    // The option is back at its default, which set the flag in the first part, yet GlobalQuit
    // leaves it clear.
    EXPECT_FALSE(ed->loop.restartFlag);
    EXPECT_EQ(ed->ring.fileCount, 0);
}

TEST_F(Ring, GlobalQuitWithNothingChangedEndsAtOnce) {
    threeFiles();
    EXPECT_EQ(command(cmd::GlobalQuit), 1);
    EXPECT_EQ(ed->ring.fileCount, 0);
    EXPECT_FALSE(saw("Lose changes?"));
}

TEST_F(Ring, GlobalExitAsksForEveryChangedFileAndStopsAtCancel) {
    threeFiles();
    // Three steps change every file and come back to a.txt. Each file must be shown before the
    // next round, as an unread one has no line to type on.
    for (int i = 0; i < 3; ++i) {
        typeOnLine("*");
        ASSERT_EQ(StepFile(*ed, false), 1);
        ASSERT_EQ(ShowCurrentFile(*ed), 0);
    }
    // The y saves and closes a.txt; Esc at the second question stops the command with the other
    // two files still open.
    EXPECT_EQ(command(cmd::GlobalExit, "y<Esc>"), 0);
    EXPECT_EQ(contents("/home/user/a.txt"), "*a1\na2\n");
    EXPECT_EQ(ed->ring.fileCount, 2);
    // The flag has to be cleared on the cancelled path too.
    EXPECT_FALSE(ed->globalCommandRunning);
    std::vector<std::string> left = ringFiles();
    // ringFiles() starts at whichever file is current, so the names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"/home/user/b.txt", "/home/user/c.txt"}));

    // One n for each remaining file: both close and their changes are dropped.
    EXPECT_EQ(command(cmd::GlobalExit, "nn"), 1);
    EXPECT_EQ(ed->ring.fileCount, 0);
    EXPECT_EQ(contents("/home/user/b.txt"), "b1\n");
}

TEST_F(Ring, GlobalFileSavesChangedFilesAndNeverReadsUnshownOnes) {
    threeFiles();
    typeOnLine("+");
    // Reading c.txt would show "Open error.", so its absence below shows that the file was closed
    // unread.
    fs.setMode("/home/user/c.txt", 0);  // unreadable: reading it would fail
    EXPECT_EQ(command(cmd::GlobalFile), 1);
    EXPECT_EQ(contents("/home/user/a.txt"), "+a1\na2\n");
    EXPECT_EQ(ed->ring.fileCount, 0);
    EXPECT_FALSE(saw("Open error."));
}

TEST_F(Ring, ChangeFilenameRefusesNamesInUseAndReadOnlyFiles) {
    threeFiles();
    fs.addFile("/home/user/locked.txt", "l\n");
    fs.setReadOnly("/home/user/locked.txt");
    fs.addFile("/home/user/other.c", "o\n");
    // One command tries five names: Esc dismisses the message for each of the first three, n
    // declines the fourth, and the fifth is accepted, giving the result 1.
    EXPECT_EQ(command(cmd::ChangeFilename,
                      "b.txt<Enter><Esc>"            // another loaded file
                      "<Ctrl-Y>a.txt<Enter><Esc>"    // its own name
                      "<Ctrl-Y>locked.txt<Enter><Esc>"
                      "<Ctrl-Y>other.c<Enter>n"      // exists: not overlaid
                      "<Ctrl-Y>new.c<Enter>"),
              1);
    EXPECT_TRUE(saw("Filename already used."));
    EXPECT_TRUE(saw("Access denied"));
    EXPECT_TRUE(saw("Overlay existing file?"));
    EXPECT_EQ(cur().name, "/home/user/new.c");
    EXPECT_EQ(ed->ring.currentRecord->name, "/home/user/new.c");
    // The new extension is applied at once: the file was a .txt and now gets C mode.
    EXPECT_TRUE(cur().cMode);
    EXPECT_TRUE(cur().modified());
    EXPECT_EQ(cur().attributes, 0);
    // The kill buffer keeps the name made from the old file name.
    EXPECT_EQ(cur().killBuffer->name, "+home/user/a.txt");
    // The default holds the name as typed, not the full path.
    EXPECT_EQ(ed->ring.fileNameDefault, "new.c");

    EXPECT_EQ(command(cmd::ChangeFilename, "<Ctrl-Y>other.c<Enter>y"), 1);
    EXPECT_EQ(cur().name, "/home/user/other.c");
    EXPECT_EQ(command(cmd::ChangeFilename, "<Esc>"), 0);
}

TEST_F(Ring, ClosingAFileSwitchesTheWindowsThatShowIt) {
    ConfigBlock c = ConfigBlock::defaults();
    c.setFlag(cfg::CloseWindowsOnQuit, false);
    start(c);
    fs.addFile("/home/user/a.txt", "a\n");
    fs.addFile("/home/user/b.txt", "b\n");
    ASSERT_EQ(open({"a.txt", "b.txt"}), 0);
    // Three windows: a, b, a.
    WindowRing& wr = ed->windows;
    OneWindow(*ed);
    // The first window shrinks to rows 1 to 8, making room for rows 9 to 16 and 17 to the bottom.
    // Each new window is current when NextFile runs, so the step changes its file only.
    wr.cur().bottom = 8;
    FitWindow(*ed, wr.cur());
    ASSERT_EQ(CreateWindow(*ed, 1, 9, areaWidth(), 16), 1);
    ASSERT_EQ(command(cmd::NextFile), 1);
    ASSERT_EQ(cur().name, "/home/user/b.txt");
    ASSERT_EQ(CreateWindow(*ed, 1, 17, areaWidth(), areaHeight()), 1);
    ASSERT_EQ(command(cmd::NextFile), 1);
    ASSERT_EQ(cur().name, "/home/user/a.txt");
    // Kept now because the record is gone after the quit.
    const std::uint16_t a = cur().fileId;

    EXPECT_EQ(command(cmd::QuitNoPrompt), 1);
    EXPECT_EQ(wr.windowCount, 3);
    EXPECT_EQ(cur().name, "/home/user/b.txt");
    // The loop reads the stored window records, so the current window is stored first.
    StoreWindow(*ed);
    for (const WindowRecord& w : wr.storage) {
        EXPECT_NE(w.view.fileId, a);
        EXPECT_EQ(w.file, ed->ring.currentRecord);
    }
}

TEST_F(Ring, ClosingAFileClosesTheWindowsThatShowIt) {
    fs.addFile("/home/user/a.txt", "a\n");
    fs.addFile("/home/user/b.txt", "b\n");
    ASSERT_EQ(open({"a.txt", "b.txt"}), 0);
    WindowRing& wr = ed->windows;
    wr.cur().bottom = 8;
    FitWindow(*ed, wr.cur());
    ASSERT_EQ(CreateWindow(*ed, 1, 9, areaWidth(), 16), 1);
    ASSERT_EQ(command(cmd::NextFile), 1);
    ASSERT_EQ(CreateWindow(*ed, 1, 17, areaWidth(), areaHeight()), 1);
    ASSERT_EQ(command(cmd::NextFile), 1);
    ASSERT_EQ(cur().name, "/home/user/a.txt");
    EXPECT_EQ(command(cmd::QuitNoPrompt), 1);
    // With the default setting both windows on a.txt close, the current one included, and only the
    // one on b.txt stays.
    EXPECT_EQ(wr.windowCount, 1);
    EXPECT_EQ(cur().name, "/home/user/b.txt");
}

TEST_F(Ring, ShowingAFileThatCannotBeOpenedClosesIt) {
    fs.addFile("/home/user/a.txt", "a\n");
    fs.addFile("/home/user/gone.txt", "g\n");
    ASSERT_EQ(open({"a.txt", "gone.txt"}), 0);
    // Changed after open() so that the file gets into the ring and fails only when it is first
    // shown.
    fs.setMode("/home/user/gone.txt", 0);
    keys.keys("<Esc>");
    // The step fails, the unreadable file leaves the ring and a.txt is current again.
    EXPECT_EQ(command(cmd::NextFile), 0);
    EXPECT_TRUE(saw("Open error."));
    EXPECT_EQ(ed->ring.fileCount, 1);
    EXPECT_EQ(cur().name, "/home/user/a.txt");
}

TEST_F(Ring, TheBlockGoesWithItsFile) {
    fs.addFile("/home/user/a.txt", "a\nb\n");
    fs.addFile("/home/user/b.txt", "b\n");
    ASSERT_EQ(open({"a.txt", "b.txt"}), 0);
    BlockMarks& b = ed->block;
    b.blockFileId = cur().fileId;
    b.blockType = kLineBlock;
    b.blockBeginLine = 1;
    b.blockBeginCol = 1;
    b.blockEndLine = 2;
    // One column past the 1000 characters a line can hold, so the last line is covered whole.
    b.blockEndCol = 1001;
    b.blockMarked = true;
    EXPECT_EQ(command(cmd::QuitNoPrompt), 1);
    // No record has id 0 here; it stands for no block, so the marks do not point at a closed file.
    EXPECT_EQ(ed->block.blockFileId, 0);
    EXPECT_FALSE(ed->block.blockMarked);
}

}  // namespace
}  // namespace tovik::file_test
