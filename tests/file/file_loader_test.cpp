// Loading files: cutting bytes into lines, the chunked reader, the file list
// of the command line and of the "File(s) to edit:" prompt, ReadBlock.
#include "file_fixture.h"

#include "editor_access.h"
#include "file/file_loader.h"

namespace tovik::file_test {
namespace {

// Puts bytes into the test file system, opens them through the command line, a prompt or
// ReadBlock, and compares the editor's lines, messages and file state with what is expected. Keys
// are queued before a call, because messages and prompts are answered while the call still runs.
// start() gives a fresh editor with no files and nothing yet seen on the screen, but the files in
// `fs` stay, so one test can load the same name several times. Several tests lower the heap, set
// the read size or make reads fail, to reach the paths where a load is cut short or a line crosses
// two reads.
class Loading : public FileTest {
protected:
    // Loads `bytes` as a file and gives its lines.
    std::vector<std::string> load(const std::string& bytes) {
        // The path is the same on each call, so a test that loads twice calls start() in between
        // to begin with an empty ring.
        fs.addFile("/home/user/t.txt", bytes);
        EXPECT_EQ(open({"t.txt"}), 0);
        return lines();
    }
};

TEST_F(Loading, BytesAreCutIntoLines) {
    const std::string k1000(1000, 'k');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
        bool split;
        bool crlf;
    } cases[] = {
        {"empty file", "", {""}, false, false},
        {"no final line end", "a\nb", {"a", "b"}, false, false},
        {"CR LF and a final Ctrl-Z", "a\r\nb\r\n\x1a", {"a", "b"}, false, true},
        {"Ctrl-Z inside a line stays", "a\x1a" "b\n", {"a\x1a" "b"}, false, false},
        {"lone CR stays", "a\rb\n", {"a\rb"}, false, false},
        {"LF ends a line in a CR LF file too", "a\r\nb\nc\r\n", {"a", "b", "c"}, false, true},
        {"1000 characters", k1000 + "\r\n", {k1000}, false, true},
        {"1001 characters", k1000 + "x\n", {k1000 + "»", "x"}, true, false},
        {"2500 characters at the end", std::string(2500, 'z'),
         {std::string(1000, 'z') + "»", std::string(1000, 'z') + "»", std::string(500, 'z')}, true, false},
        {"empty lines", "\n\n", {"", ""}, false, false},
        {"only a Ctrl-Z", "\x1a", {""}, false, false},
    };
    for (const Case& c : cases) {
        start();
        EXPECT_EQ(load(c.bytes), c.lines) << c.what;
        EXPECT_EQ(saw("Long lines shown in pieces"), c.split) << c.what;
        EXPECT_EQ(cur().crlf, c.crlf) << c.what;
        EXPECT_FALSE(cur().modified()) << c.what;
        EXPECT_EQ(cur().lineNo(), 1) << c.what;
        EXPECT_EQ(cur().lineCount(), static_cast<std::int32_t>(c.lines.size())) << c.what;
    }
}

TEST_F(Loading, LinesCrossingChunksLoadWhole) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        std::string line = std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), '.');
        bytes += line + "\r\n";
        expected.push_back(line);
    }
    ASSERT_GT(bytes.size(), 2 * kMaxChunkBytes);
    EXPECT_EQ(load(bytes), expected);
    EXPECT_FALSE(saw("Long lines shown in pieces"));
    // A CR at the end of the first chunk and its LF at the start of the next.
    start();
    std::string edge;
    std::vector<std::string> edgeLines;
    for (int i = 0; i < 614; ++i) {
        edge += std::string(98, 'e') + "\r\n";
        edgeLines.push_back(std::string(98, 'e'));
    }
    edge += std::string(39, 'q') + "\r\nend\n";
    edgeLines.push_back(std::string(39, 'q'));
    edgeLines.push_back("end");
    ASSERT_EQ(edge[kMaxChunkBytes - 1], '\r');
    EXPECT_EQ(load(edge), edgeLines);
}

// A full line and its line end may meet a read boundary anywhere: at every
// chunk size the lines come in whole, nothing is reported split, and the file
// saves back byte for byte.
TEST_F(Loading, ReadBoundariesFallAnywhereInAFullLineAndItsLineEnd) {
    const std::string full(kMaxLineLength, 'f');
    const struct {
        const char* what;
        std::string bytes;
        std::string saved;  // a line end is added after an unterminated last line
    } files[] = {
        {"CR LF", "ab\r\n" + full + "\r\n" + full + "\r\nend\r\n", ""},
        {"LF", "ab\n" + full + "\n" + full + "\nend\n", ""},
        {"no final line end", full + "\r\n" + full, full + "\r\n" + full + "\r\n"},
    };
    for (const auto& file : files) {
        for (std::uint32_t chunk : {1u, 2u, 3u, 7u, 998u, 999u, 1000u, 1001u, 1002u, 1003u, 1004u, 2005u, 4096u}) {
            SCOPED_TRACE(std::string(file.what) + ", chunk " + std::to_string(chunk));
            start();
            ed->readChunkBytes = chunk;
            fs.addFile("/home/user/t.txt", file.bytes);
            ASSERT_EQ(open({"t.txt"}), 0);
            EXPECT_FALSE(saw("Long lines shown in pieces"));
            cur().setModified(true);
            ASSERT_EQ(command(cmd::SaveFile), 1);
            EXPECT_TRUE(contents("/home/user/t.txt") == (file.saved.empty() ? file.bytes : file.saved));
        }
    }
    // The same line one character longer comes in two pieces, and is saved
    // back as the one line it was.
    for (std::uint32_t chunk : {1001u, 1002u, 4096u}) {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        start();
        ed->readChunkBytes = chunk;
        fs.addFile("/home/user/t.txt", full + "g\r\nh\r\n");
        ASSERT_EQ(open({"t.txt"}), 0);
        EXPECT_TRUE(saw("Long lines shown in pieces"));
        EXPECT_EQ(lines(), (std::vector<std::string>{full + "»", "g", "h"}));
        cur().setModified(true);
        ASSERT_EQ(command(cmd::SaveFile), 1);
        EXPECT_TRUE(contents("/home/user/t.txt") == full + "g\r\nh\r\n");
    }
}

// The reader takes its lines from the heap in long runs of allocations; they
// must lie exactly where the plain first-fit walk puts them, also with free
// holes below the file that fit some of the lines.
TEST_F(Loading, LinesLieWhereTheFirstFitWalkPutsThem) {
    std::string bytes;
    // Lengths go from 0 to 129, so the lines ask the heap for blocks of many different sizes.
    for (int i = 0; i < 4000; ++i) bytes += std::string(static_cast<std::size_t>(i * 37 % 130), 'w') + "\n";
    ASSERT_GT(bytes.size(), 2 * kMaxChunkBytes);
    fs.addFile("/home/user/t.txt", bytes);
    std::vector<HeapAddr> nodes[2];
    std::vector<FarHeap::FreeChunk> chunks[2];
    for (int walk = 0; walk < 2; ++walk) {
        start();
        FarHeap& heap = ed->heap;
        // The first pass uses the index, the second the plain walk; the rest of the pass is the
        // same, so a difference in the results can only come from the way free blocks are found.
        heap.setIndexed(walk == 0);
        std::vector<std::pair<HeapAddr, std::uint16_t>> holes;
        for (const std::uint16_t size : {16, 72, 24, 200, 56, 8, 120}) {
            holes.push_back({heap.allocate(size), size});
            heap.allocate(8);  // keeps the holes apart
        }
        // Released only after the last allocation: a hole freed inside the loop above would be
        // handed out again to the next request that fits.
        for (const auto& [addr, size] : holes) heap.release(addr, size);
        ASSERT_EQ(open({"t.txt"}), 0);
        ASSERT_EQ(cur().lineCount(), 4000);
        // The lines form a ring through the head node, so the walk ends when it comes back to it.
        for (HeapAddr n = nodeNext(*ed, cur().headNode()); n != cur().headNode(); n = nodeNext(*ed, n))
            nodes[walk].push_back(n);
        // Taken after the load. The free chunks must match as well as the line addresses, or later
        // allocations would part ways.
        chunks[walk] = heap.freeList();
    }
    EXPECT_EQ(nodes[0], nodes[1]);
    EXPECT_EQ(chunks[0], chunks[1]);
}

// A file larger than the first stretch of the arena the heap makes resident
// itself: past it the pages ahead come in beside the reader. The text is
// whole, and every line is found where it is, near and far.
TEST_F(Loading, ALargeFileLoadsWholeAndEveryLineIsFound) {
    // 96 MiB, given as 6,291,456 units of 16 bytes.
    start(ConfigBlock::defaults(), (std::size_t{96} << 20) / 16);
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 400000; ++i) {
        std::string line = "line " + std::to_string(i) + std::string(static_cast<std::size_t>(i * 7 % 90), 'q');
        bytes += line + "\n";
        expected.push_back(std::move(line));
    }
    // The text is about 22.5 million bytes, a little over the 20 MiB (20,971,520) asked for here.
    ASSERT_GT(bytes.size(), std::size_t{20} << 20);
    EXPECT_EQ(load(bytes), expected);
    // The jumps go from end to end and into the middle, so a line is looked up from a near one as
    // well as from a distant one.
    for (const std::int32_t n : {400000, 1, 200001, 123457, 399999, 2, 300000}) {
        gotoLine(*ed, n);
        EXPECT_EQ(cur().lineNo(), n);
        // Only the first bufferLength bytes of the line buffer belong to the line. Line numbers
        // start at 1, hence n - 1 in the expected list.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(curLine(*ed).text.data()),
                              static_cast<std::size_t>(curLine(*ed).bufferLength)),
                  expected[static_cast<std::size_t>(n - 1)]);
    }
}

TEST_F(Loading, AFileTooBigForMemoryLoadsInPartAndCannotBeSaved) {
    // 256 KiB of heap against a text of about 949,000 bytes, so memory must run out well before
    // the end.
    start(ConfigBlock::defaults(), (256u << 10) / 16);
    std::string bytes;
    for (int i = 0; i < 40000; ++i) bytes.append("line of some text ").append(std::to_string(i)).append("\n");
    fs.addFile("/home/user/big.txt", bytes);
    keys.keys("<Esc><Esc><Esc>");
    // A load that stops early gives -6, whether memory, Break or a read error stopped it; the file
    // stays in the ring with the lines it got.
    EXPECT_EQ(open({"big.txt"}), -6);
    EXPECT_TRUE(saw("Entire file NOT loaded"));
    EXPECT_TRUE(cur().partial);
    EXPECT_GT(cur().lineCount(), 100);
    EXPECT_LT(cur().lineCount(), 40000);
    EXPECT_EQ(lines()[5], "line of some text 5");
    cur().setModified(true);
    // Drops what was seen during the load, so the message below must come from the save.
    forget();
    keys.keys("<Esc>");
    EXPECT_EQ(command(cmd::SaveFile), 0);
    EXPECT_TRUE(saw("Cannot save partial files"));
    // The file on disk still has its full text: writing the partial copy would have cut off the
    // rest.
    EXPECT_EQ(contents("/home/user/big.txt"), bytes);
}

// A device that never ends is read for 64 MiB or two seconds, whichever
// comes first; the file is then partial.
TEST_F(Loading, AnEndlessDeviceIsReadForABoundedAmountAndTime) {
    constexpr std::uint64_t kChunk = kMaxChunkBytes;
    struct Case {
        const char* what;
        std::int64_t msPerRead;
        std::uint64_t least, most;  // bytes loaded
    } cases[] = {
        {"a fast one up to the size", 0, kEndlessBytes - kChunk, kEndlessBytes + kChunk},
        {"a slow one up to the time", 100, (kEndlessMs / 100 - 1) * kChunk, (kEndlessMs / 100 + 1) * kChunk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(ConfigBlock::defaults(), (std::size_t{160} << 20) / FarHeap::kUnit);
        fs.addSpecial("/dev/endless", NodeKind::CharDevice, std::string(999, 'e') + "\n");
        fs.setSpecialReadMs(c.msPerRead);
        keys.keys("<Esc>");
        EXPECT_EQ(open({"/dev/endless"}), -6);
        EXPECT_TRUE(saw("Entire file NOT loaded"));
        EXPECT_TRUE(cur().partial);
        const std::uint64_t loaded = std::uint64_t{1000} * static_cast<std::uint64_t>(cur().lineCount());
        EXPECT_GE(loaded, c.least);
        EXPECT_LE(loaded, c.most);
    }
}

TEST_F(Loading, BreakStopsALongLoad) {
    std::string bytes;
    for (int i = 0; i < 20000; ++i) bytes.append("some line of text ").append(std::to_string(i)).append("\n");
    fs.addFile("/home/user/big.txt", bytes);
    // The Break is there at the first poll. Some lines must be in by then, yet the text of about
    // 469,000 bytes spans more than seven chunks, so most of it is still to come.
    keys.breakAtPoll(1);
    keys.keys("<Esc>");
    EXPECT_EQ(open({"big.txt"}), -6);
    EXPECT_TRUE(saw("Entire file NOT loaded"));
    EXPECT_TRUE(cur().partial);
    EXPECT_GT(cur().lineCount(), 0);
    EXPECT_LT(cur().lineCount(), 20000);
}

TEST_F(Loading, AReadErrorLeavesAPartialFileThatIsNotSavedOverTheWhole) {
    fs.addFile("/home/user/t.txt", "a\nb\n");
    fs.failReads(kDosGeneralFailure);
    keys.keys("<Esc>");
    EXPECT_EQ(open({"t.txt"}), -6);
    EXPECT_TRUE(saw("Read error."));
    EXPECT_TRUE(cur().partial);
    // Even when nothing could be read the file has one empty line, as a new or empty file does.
    EXPECT_EQ(lines(), (std::vector<std::string>{""}));
    keys.keys("<Esc>");
    EXPECT_EQ(command(cmd::SaveFile), 0);
    EXPECT_TRUE(saw("Cannot save partial files"));
    EXPECT_EQ(contents("/home/user/t.txt"), "a\nb\n");
}

TEST_F(Loading, NamesWithoutExtensionTryTheDefaultOnes) {
    fs.addFile("/home/user/notes.txt", "n\n");
    fs.addFile("/home/user/notes.c", "c\n");
    // No file is called plain `notes`, so the extensions are tried in order and the first match
    // ends the search: one file is added, not two.
    EXPECT_EQ(open({"notes"}), 0);
    EXPECT_EQ(cur().name, "/home/user/notes.txt");  // ".txt" comes before ".c"
    EXPECT_EQ(ed->ring.fileCount, 1);

    // No extension leads to a file here, so the name is taken as typed for a new file. Nothing is
    // written to disk by opening it.
    EXPECT_EQ(open({"fresh"}), 0);
    EXPECT_EQ(cur().name, "/home/user/fresh");
    EXPECT_TRUE(cur().newFile);
    EXPECT_TRUE(saw("Editing new file: /home/user/fresh"));
    EXPECT_FALSE(fs.exists("/home/user/fresh"));
    EXPECT_EQ(lines(), (std::vector<std::string>{""}));
}

TEST_F(Loading, WildCardsLoadEveryMatchOrOfferTheList) {
    fs.addFile("/home/user/x.c", "x\n");
    fs.addFile("/home/user/y.c", "y\n");
    fs.addFile("/home/user/z.h", "z\n");
    EXPECT_EQ(open({"*.c"}), 0);
    EXPECT_EQ(ed->ring.fileCount, 2);
    EXPECT_EQ(cur().name, "/home/user/x.c");
    // The default keeps the pattern as it was typed, not the full path or the name of a match.
    EXPECT_EQ(ed->ring.fileNameDefault, "*.c");

    start();
    // At the prompt the list is offered: the second entry is y.c.
    EXPECT_EQ(command(cmd::EditFile, "*.c<Enter><Down><Enter>"), 1);
    EXPECT_TRUE(saw("/home/user/*.c"));
    EXPECT_EQ(ed->ring.fileCount, 1);
    EXPECT_EQ(cur().name, "/home/user/y.c");

    start();
    // With this flag the prompt acts like the command line: no list is offered, and *.c gives two
    // files and z.h the third.
    ed->cfg.setFlag(cfg::PromptLoadsAllMatches, true);
    EXPECT_EQ(command(cmd::EditFile, "*.c z.h<Enter>"), 1);
    EXPECT_EQ(ed->ring.fileCount, 3);
}

TEST_F(Loading, OptionsOnTheCommandLine) {
    std::string bytes;
    for (int i = 1; i <= 200; ++i) bytes.append("l").append(std::to_string(i)).append("\n");
    fs.addFile("/home/user/big.txt", bytes);
    // Macro files: a header, then one entry (length 1, key F10, no prefix, DelLine).
    const std::string header(reinterpret_cast<const char*>(ed->cfg.bytes().data()), 7);
    // The explicit length 6 is needed because the entry contains zero bytes; built from the
    // literal alone the string would end after its first byte. The 0x44 in the entry is the index
    // looked up in KeyTable below.
    fs.addFile("/home/user/keys.mac", header + std::string("\x01\x00\x44\x00\x00\x00", 6) + char(cmd::DelLine));
    fs.addFile("/home/user/auto.mac", header + std::string("\x01\x00\x44\x00\x00\x00", 6) + char(cmd::Upper));
    // Option letters work in either case, as -N here and -n below show, and the options leave no
    // files of their own in the ring.
    EXPECT_EQ(open({"-N120", "-Lkeys.mac", "-eauto.mac", "big.txt"}), 0);
    EXPECT_EQ(cur().lineNo(), 120);
    EXPECT_EQ(ed->cfg.at(cfg::KeyTable)[0x44], cmd::DelLine);  // -L read its file
    EXPECT_TRUE(ed->keyboard.scrapAtStart);                      // -E filled the scrap macro
    EXPECT_EQ(ed->ring.fileNameDefault, "big.txt");

    start();
    fs.addFile("/home/user/-n5", "dash\n");
    fs.addFile("/home/user/-x", "short\n");
    // The first -n5 is an option; after `--` the same text is a file name.
    EXPECT_EQ(open({"-n5", "--", "-n5"}), 0);
    EXPECT_EQ(cur().name, "/home/user/-n5");
    EXPECT_EQ(cur().lineNo(), 1);  // line 5 asked for, the file has one line
    EXPECT_EQ(open({"-x"}), 0);  // two characters: a name
    EXPECT_EQ(cur().name, "/home/user/-x");
    EXPECT_EQ(open({"-n3"}, 0x81), -1);
}

TEST_F(Loading, NamesThatCannotBeUsedReportOpenErrorAndTheRestGoOn) {
    fs.addFile("/home/user/ok.txt", "ok\n");
    keys.keys("<Esc>");
    // The bad name costs one message, answered by the Esc, and adds no record. The result is still
    // 0 because the other name was loaded.
    EXPECT_EQ(open({"/no/such/dir/a.txt", "ok.txt"}), 0);
    EXPECT_TRUE(saw("Open error."));
    EXPECT_EQ(cur().name, "/home/user/ok.txt");
    EXPECT_EQ(ed->ring.fileCount, 1);
}

TEST_F(Loading, ReadOnlyFilesSaySoAndAreNotSaved) {
    fs.addFile("/home/user/ro.txt", "r\n");
    fs.setReadOnly("/home/user/ro.txt");
    EXPECT_EQ(open({"ro.txt"}), 0);
    EXPECT_TRUE(saw("File is READONLY") || ed->redraw.keepMessage);
    EXPECT_EQ(cur().attributes & kAttrReadOnly, kAttrReadOnly);
    keys.keys("<Esc>");
    cur().setModified(true);
    EXPECT_EQ(command(cmd::SaveFile), 0);
    EXPECT_TRUE(saw("Cannot save READONLY files"));
}

TEST_F(Loading, EditFileAsksAgainUntilAFileIsAdded) {
    fs.addFile("/home/user/a.txt", "a\n");
    // The first Enter fails on the missing directory, Esc clears the message, and the prompt comes
    // back for a.txt. Only Esc at the prompt itself ends the command with 0, as below.
    EXPECT_EQ(command(cmd::EditFile, "/bad/x<Enter><Esc>a.txt<Enter>"), 1);
    EXPECT_EQ(cur().name, "/home/user/a.txt");
    EXPECT_EQ(command(cmd::EditFile, "<Esc>"), 0);
    // A name in quotes may hold blanks.
    fs.addFile("/home/user/my notes.txt", "m\n");
    EXPECT_EQ(command(cmd::EditFile, "<Ctrl-Y>\"my notes.txt\"<Enter>"), 1);
    EXPECT_EQ(cur().name, "/home/user/my notes.txt");
    EXPECT_EQ(lines(), (std::vector<std::string>{"m"}));
}

TEST_F(Loading, ReadBlockInsertsTheFileAtTheCursorAsTheBlock) {
    fs.addFile("/home/user/a.txt", "left right\nnext\n");
    fs.addFile("/home/user/ins.txt", "one\ntwo\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    // "left " takes columns 1 to 5, so column 6 is the r of "right". The line is cut there: "one"
    // joins "left ", and since ins.txt ends with a line end, "right" starts a line of its own.
    cur().column = 6;
    EXPECT_EQ(command(cmd::ReadBlock, "missing.txt<Enter><Esc><Ctrl-Y>ins.txt<Enter>"), 1);
    EXPECT_TRUE(saw("File not found."));
    EXPECT_EQ(lines(), (std::vector<std::string>{"left one", "two", "right", "next"}));
    EXPECT_TRUE(cur().modified());
    EXPECT_EQ(ed->block.blockFileId, cur().fileId);
    EXPECT_EQ(ed->block.blockBeginLine, 1);
    EXPECT_EQ(ed->block.blockEndLine, 2);
}

TEST_F(Loading, ReadBlockAddsTheLinesAfterTheCursorLine) {
    fs.addFile("/home/user/a.txt", "first\nlast\n");
    fs.addFile("/home/user/ins.txt", "one\ntwo\n");
    ASSERT_EQ(open({"a.txt"}), 0);
    EXPECT_EQ(command(cmd::ReadBlock, "ins.txt<Enter>"), 1);
    const std::vector<std::string> got = lines();
    // Two lines read into a file of two give four. The checks below fix the last line, the cursor
    // line and the modified mark.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3], "last");
    EXPECT_EQ(cur().lineNo(), 1);
    EXPECT_TRUE(cur().modified());
    EXPECT_FALSE(cur().crlf);
}

}  // namespace
}  // namespace tovik::file_test
