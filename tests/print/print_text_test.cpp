// PrintAll, PrintBlock and PrintFormFeed: the bytes each sends to the device,
// how a job ends (Esc, a failing device), and where the cursor is afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "print_fixture.h"

namespace tovik::print_test {
namespace {

// The pieces between form feeds, each as its lines (the CR LF pairs cut off).
std::vector<std::vector<std::string>> Pages(const std::string& bytes) {
    // Starting with one piece means that even empty bytes give a page. Each form feed opens
    // another, so output that ends in one has an empty last piece: "a\r\n\f" gives a page with "a"
    // and a page with nothing.
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\f') {
            pages.emplace_back();
        } else if (bytes.compare(i, 2, "\r\n") == 0) {
            // Only a whole CR LF ends a line; a lone CR or LF is kept as text. A line still open
            // at a form feed runs on into the next piece.
            pages.back().push_back(line);
            line.clear();
            ++i;
        } else {
            line += bytes[i];
        }
    }
    return pages;
}

class PrintText : public PrintTest {};

TEST_F(PrintText, LayoutOfTheWholeFile) {
    // The text lines on a page are the page length less both margins, divided by the spacing: 6 -
    // 2 - 1 leaves 3, and 6 at double spacing also holds 3. With 4 - 2 - 2 nothing is left, so
    // paging is switched off. In the case "b\fc" the count restarts after the line that holds the
    // form feed: d, e, f and g fill the page of 4, and the job's last form feed follows them.
    const struct {
        const char* what;
        int left, pageLength, top, bottom, spacing;
        const char* text;
        const char* expected;
    } cases[] = {
        {"as shipped: ten blanks of margin and a form feed at the end", 10, 55, 0, 0, 1, "one\ntwo\n\nfour\n",
         "          one\r\n          two\r\n          \r\n          four\r\n\f"},
        {"a top margin before every page, a bottom margin kept free", 0, 6, 2, 1, 1, "a\nb\nc\nd\ne\nf\ng\n",
         "\r\n\r\na\r\nb\r\nc\r\n\f\r\n\r\nd\r\ne\r\nf\r\n\f\r\n\r\ng\r\n\f"},
        {"double spacing counts two lines on the page", 0, 6, 0, 0, 2, "a\nb\nc\nd\n",
         "a\r\n\r\nb\r\n\r\nc\r\n\r\n\fd\r\n\r\n\f"},
        {"page length 0: no pages and no top margin", 2, 0, 3, 0, 1, "a\nb\nc\n", "  a\r\n  b\r\n  c\r\n\f"},
        {"margins that fill the page: no pages and no top margin", 0, 4, 2, 2, 1, "a\nb\nc\nd\ne\n",
         "a\r\nb\r\nc\r\nd\r\ne\r\n\f"},
        {"a form feed of the text starts the page count again", 0, 4, 0, 0, 1, "a\nb\fc\nd\ne\nf\ng\n",
         "a\r\nb\fc\r\nd\r\ne\r\nf\r\ng\r\n\f"},
        {"a form feed of the text gets the top margin after it", 0, 10, 1, 0, 1, "a\fb\n",
         "\r\na\f\r\nb\r\n\f"},
        {"a last line that fills its page is followed by one form feed only", 0, 3, 0, 0, 1, "a\nb\nc\n",
         "a\r\nb\r\nc\r\n\f"},
        {"the same with a top margin: no empty page after it", 0, 4, 1, 0, 1, "a\nb\nc\n",
         "\r\na\r\nb\r\nc\r\n\f"},
        {"an empty file: its one empty line", 0, 10, 1, 0, 1, "", "\r\n\r\n\f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.text);
        // The layout must come after open(), which builds a new editor with its own configuration;
        // this also keeps one case's settings out of the next.
        layout(c.left, c.pageLength, c.top, c.bottom, c.spacing);
        EXPECT_EQ(run(cmd::PrintAll), 1);
        EXPECT_EQ(printed(), c.expected);
    }
}

TEST_F(PrintText, AsShippedAFormFeedFollowsEvery55thLineAndTheLast) {
    const struct {
        int lines;
        std::vector<std::size_t> pageLines;  // the lines of each page; the empty piece after the last form feed
    } cases[] = {
        {120, {55, 55, 10, 0}},
        {110, {55, 55, 0}},  // the last page full: no empty page after it
        {56, {55, 1, 0}},
        {54, {54, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        open(NumberedLines(c.lines));
        // No layout() call here: the settings as shipped are what is tested.
        EXPECT_EQ(run(cmd::PrintAll), 1);
        const auto pages = Pages(printed());
        std::vector<std::size_t> sizes;
        for (const auto& p : pages) sizes.push_back(p.size());
        EXPECT_EQ(sizes, c.pageLines);
        // Stops the test on a wrong page count, since the indexing below relies on it.
        ASSERT_EQ(pages.size(), c.pageLines.size());
        EXPECT_EQ(pages[0].front(), "          1");
        // With 54 lines the second piece is empty and has no front() to look at.
        if (c.lines > 55) {
            EXPECT_EQ(pages[1].front(), "          56");
        }
    }
}

TEST_F(PrintText, LineNumbersAreAlignedToTheLastNumberOfTheRange) {
    open(NumberedLines(1234));
    ed().cfg.setFlag(cfg::PrintLineNumbers, true);
    // Page length 0 keeps all 1234 lines in the first piece, so front() holds the whole text.
    layout(10, 0);
    EXPECT_EQ(run(cmd::PrintAll), 1);
    const auto lines = Pages(printed()).front();
    ASSERT_EQ(lines.size(), 1234u);
    // The margin of 10 is followed by the number, right-aligned in the 4 digits of 1234: 13
    // blanks, then "7", a blank and the text.
    EXPECT_EQ(lines[6], "             7 7");
    EXPECT_EQ(lines[1233], "          1234 1234");

    // A block's range: its last line number sets the width.
    markBlock(kLineBlock, 8, 1, 12, 1001);
    EXPECT_EQ(run(cmd::PrintBlock), 1);
    EXPECT_EQ(printed(), "           8 8\r\n           9 9\r\n          10 10\r\n          11 11\r\n          12 12\r\n\f");
}

TEST_F(PrintText, TheLineIsPrintedAsTheBufferHoldsIt) {
    open("\tx\nplain\n");
    layout(0, 0);
    EXPECT_EQ(run(cmd::PrintAll), 1);
    const std::string expanded = printed();
    EXPECT_EQ(expanded.find('\t'), std::string::npos) << "tabs are expanded as the buffer shows them";
    // Looks only at the character before the x, so the test does not depend on the tab width.
    EXPECT_EQ(expanded.substr(expanded.find('x') - 1, 2), " x");

    open("\tx\nplain\n");
    // Cleared after the file was loaded, and the tab still comes out as it is: the setting counts
    // when the job runs.
    ed().cfg.setFlag(cfg::TabsExpand, false);
    layout(0, 0);
    EXPECT_EQ(run(cmd::PrintAll), 1);
    EXPECT_EQ(printed(), "\tx\r\nplain\r\n\f");

    // A change not stored yet is printed; the cursor stays where it was.
    open("one\ntwo\nthree\n");
    layout(0, 0);
    t().keys("<Down>new ");
    ASSERT_FALSE(t().runLoop());
    EXPECT_EQ(run(cmd::PrintAll), 1);
    EXPECT_EQ(printed(), "one\r\nnew two\r\nthree\r\n\f");
    EXPECT_EQ(cursorLine(), 2);
    EXPECT_EQ(ed().ring.cur().column, 5);
    EXPECT_TRUE(t().display.contains("Press <Esc> to stop"));
}

TEST_F(PrintText, ABlockPrintsOnlyItsPartOfEachLine) {
    // The end column is not part of a block: columns 3 to 6 of "abcdefgh" give "cde". The line
    // "ab" has nothing there but still prints as an empty line.
    const struct {
        const char* what;
        std::uint8_t type;
        std::int32_t beginLine, beginCol, endLine, endCol;
        const char* expected;
    } cases[] = {
        {"a column block: its columns, a short line what it has of them", kColumnBlock, 1, 3, 3, 6,
         "cde\r\n\r\nyz\r\n\f"},
        {"a character block: from its begin column to the column before its end", kCharBlock, 1, 3, 3, 2,
         "cdefgh\r\nab\r\nw\r\n\f"},
        {"a character block that ends in column 1 leaves its last line out", kCharBlock, 1, 3, 3, 1,
         "cdefgh\r\nab\r\n\f"},
        {"an anchored character block on one line", kAnchoredCharBlock, 1, 2, 1, 4, "bc\r\n\f"},
        {"a line block: whole lines", kLineBlock, 2, 1, 3, 1001, "ab\r\nwxyz\r\n\f"},
        {"a block that ends past the end of the text", kLineBlock, 3, 1, 9, 1001, "wxyz\r\nlast\r\n\f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open("abcdefgh\nab\nwxyz\nlast\n");
        layout(0, 0);
        t().keys("<Down><Down><Down><End>");
        ASSERT_FALSE(t().runLoop());
        markBlock(c.type, c.beginLine, c.beginCol, c.endLine, c.endCol);
        EXPECT_EQ(run(cmd::PrintBlock), 1);
        EXPECT_EQ(printed(), c.expected);
        EXPECT_EQ(cursorLine(), 4);
        EXPECT_EQ(ed().ring.cur().column, 5);
    }
}

TEST_F(PrintText, WithoutABlockInThisFilePrintBlockFailsSilently) {
    open("one\n");
    EXPECT_EQ(run(cmd::PrintBlock), 0);
    markBlock(kLineBlock, 1, 1, 1, 1001);
    // Set after markBlock(), which has already rechecked the marks, so only the file id is off.
    ed().block.blockFileId = static_cast<std::uint16_t>(ed().ring.cur().fileId + 1);  // another file's
    EXPECT_EQ(run(cmd::PrintBlock), 0);
    // The command gives up before it opens the device, so a print file from an earlier job is not
    // touched.
    EXPECT_EQ(t().printers.jobsOpened, 0);
    EXPECT_FALSE(t().display.contains("error"));
}

TEST_F(PrintText, TheDeviceIsThePrinterAPortOrAFile) {
    const struct {
        std::uint8_t device;
        const char* name;
        const char* destination;
    } cases[] = {
        {1, "whatever.txt", "PRN"},  // the standard printer whatever the name
        {2, "lpt1", "LPT1"},
        {4, "LPT3", "LPT3"},
        {5, "listing.txt", "listing.txt"},
        {5, "prn", "PRN"},  // the device names mean the devices wherever they are opened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("text\n");
        layout(0, 0);
        // open() has chosen device 5 and kOut, so the case's device and name have to be set after
        // it.
        ed().cfg.setByte(cfg::PrintDevice, c.device);
        deviceName(c.name);
        EXPECT_EQ(run(cmd::PrintAll), 1);
        EXPECT_EQ(printed(c.destination), "text\r\n\f");
        EXPECT_EQ(run(cmd::PrintFormFeed), 1);
        // A second job starts a disk file over but adds to what a printer has received: the file
        // holds "\f" alone, the printers both jobs.
        EXPECT_EQ(printed(c.destination), c.destination == std::string("listing.txt") ? "\f" : "text\r\n\f\f");
        EXPECT_EQ(t().printers.jobsFinished, 2);
    }
}

TEST_F(PrintText, ADeviceThatCannotBeOpenedIsSaidAndFailsTheCommand) {
    for (CommandCode c : {cmd::PrintAll, cmd::PrintFormFeed}) {
        SCOPED_TRACE(static_cast<int>(c));
        open("one\ntwo\n");
        t().printers.unavailable.insert(kOut);
        EXPECT_EQ(run(c, "<Esc>"), 0);
        // Esc would close the box and take its text away. This second run, without keys, stops
        // inside the box so that the display can be searched for it.
        EXPECT_EQ(run(c), -1);  // the keys run out in the box
        EXPECT_TRUE(t().display.contains("Print device error."));
        EXPECT_EQ(t().printers.jobsOpened, 0);
    }
    // Without any print devices, and with an empty device name.
    open("one\n");
    ed().platform.printers = nullptr;
    EXPECT_EQ(run(cmd::PrintAll), -1);
    EXPECT_TRUE(t().display.contains("Print device error."));
    open("one\n");
    deviceName("");
    EXPECT_EQ(run(cmd::PrintAll), -1);
    EXPECT_TRUE(t().display.contains("Print device error."));
}

TEST_F(PrintText, AFailedWriteIsSaidOnceAndEndsTheJob) {
    // Long enough, at over 16000 bytes, that the write limit is met well before the end of the
    // job.
    open(NumberedLines(3000));
    layout(0, 0);
    t().keys("<Down><Down>");
    ASSERT_FALSE(t().runLoop());
    t().printers.writeLimit = 100;
    // One Esc for one box: a second box would find no key.
    EXPECT_EQ(run(cmd::PrintAll, "<Esc>"), 0);
    EXPECT_EQ(printed().size(), 100u);
    EXPECT_EQ(printed().find('\f'), std::string::npos);
    // The job is finished even after a failed write, so the device is not left open.
    EXPECT_EQ(t().printers.jobsFinished, 1);
    EXPECT_EQ(cursorLine(), 3);

    open("one\n");
    t().printers.writeLimit = 0;
    EXPECT_EQ(run(cmd::PrintFormFeed, "<Esc>"), 0);
    EXPECT_EQ(run(cmd::PrintFormFeed), -1);
    EXPECT_TRUE(t().display.contains("Printer error."));
}

TEST_F(PrintText, AJobThatEndsBadlyIsAPrinterError) {
    // A queue program that failed, after it took every byte.
    open("one\n");
    t().printers.finishFails = true;
    EXPECT_EQ(run(cmd::PrintAll, "<Esc>"), 0);
    EXPECT_EQ(run(cmd::PrintAll), -1);
    EXPECT_TRUE(t().display.contains("Printer error."));
}

TEST_F(PrintText, EscStopsTheJobAfterTheLineWithoutTheFinalFormFeed) {
    open(NumberedLines(10));
    layout(0, 0);
    t().keyboard.unseenChecks = 3;  // Esc is seen before the fourth line
    EXPECT_EQ(run(cmd::PrintAll, "<Esc>"), 0);
    EXPECT_EQ(printed(), "1\r\n2\r\n3\r\n");
    EXPECT_EQ(cursorLine(), 1);
    EXPECT_EQ(t().printers.jobsFinished, 1);

    // Any other key is dropped and the job goes on.
    open(NumberedLines(3));
    layout(0, 0);
    t().keyboard.unseenChecks = 1;
    EXPECT_EQ(run(cmd::PrintAll, "x"), 1);
    EXPECT_EQ(printed(), "1\r\n2\r\n3\r\n\f");
}

TEST_F(PrintText, WithThePauseEveryNewPageWaitsForAKey) {
    open("a\nb\nc\nd\ne\n");
    layout(0, 2, 0, 0);
    ed().cfg.setFlag(cfg::PrintPause, true);
    // The keys run out in the first pause: the first page is out, the message shown.
    EXPECT_EQ(run(cmd::PrintAll), -1);
    // The form feed goes out before the wait, so the finished page is already ejected when the
    // message appears.
    EXPECT_EQ(printed(), "a\r\nb\r\n\f");
    EXPECT_TRUE(t().display.contains("Printing paused, press any key to continue..."));

    // A key for each page that follows; none after the last.
    open("a\nb\nc\nd\ne\nf\n");
    layout(0, 2, 1, 0);
    ed().cfg.setFlag(cfg::PrintPause, true);
    // Page length 2 with a top margin of 1 leaves one text line a page: six pages with five pauses
    // between them, hence five keys. One pause more would run out of keys and give -1; one fewer
    // would leave a key over.
    EXPECT_EQ(run(cmd::PrintAll, "vwxyz"), 1);
    EXPECT_EQ(printed(), "\r\na\r\n\f\r\nb\r\n\f\r\nc\r\n\f\r\nd\r\n\f\r\ne\r\n\f\r\nf\r\n\f");
}

}  // namespace
}  // namespace tovik::print_test
