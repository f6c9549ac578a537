#include "screen/messages.h"
#include "window_fixture.h"

namespace tovik::screen_test {
namespace {

struct Status : WindowFixture {
    // The three mode flags are fixed before the first draw, so the line starts with "I W": insert
    // on, auto indent off, word wrap on.
    void SetUp() override {
        WindowFixture::SetUp();
        ed->cfg.setFlag(cfg::InsertMode, true);
        ed->cfg.setFlag(cfg::AutoIndent, false);
        ed->cfg.setFlag(cfg::WordWrap, true);
        addFile("/home/user/notes.txt", numbered(30));
        firstWindow();
        redrawAll();
    }

    // The status line as it must read: fields at their offsets over blanks.
    std::string expected(const std::string& line, const std::string& col, char marker,
                         const std::string& flags, const std::string& name) {
        std::string s(80, ' ');
        auto put = [&s](std::size_t at, const std::string& v) { s.replace(at, v.size(), v); };
        put(0, "L");
        put(2, line);
        put(10, "C");
        put(12, col);
        put(18, flags);
        put(25, std::to_string(ed->heap.totalFree() / 1024) + "k");
        s[33] = marker;
        put(34, name);
        return s;
    }

    std::string status() const { return text(1, 25, 80); }
};

TEST_F(Status, ShowsEveryFieldAtItsPlaceInTheStatusColour) {
    EXPECT_EQ(status(), expected("1", "1", ' ', "I W", "/home/user/notes.txt"));
    EXPECT_EQ(colours(1, 25, 80), std::string(80, 's'));
    // What the terminal was given is the same.
    EXPECT_EQ(t->display.row(25), t->row(25));
    EXPECT_EQ(t->row(25).substr(0, 4), "L 1 ");
}

TEST_F(Status, OnlyTheLineAndColumnFieldsArePatched) {
    // Dots mark cells the update must not have touched.
    auto dots = [this] {
        GotoXY(*ed, 1, 25);
        FillChar(*ed, '.', 80);
    };
    dots();
    // Line and column both change, and offsets 2 to 17 are written as one stretch, with the blanks
    // that remove longer old values.
    moveTo(12, 12, 7);
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(0, 20), "..12      C 7     ..");
    dots();
    // The column stays 7, so writing stops at the C in offset 10.
    moveTo(3, 3, 7);
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(0, 20), "..3       C.........");
    dots();
    // Only the column changes, so offsets 12 to 17 are written and nothing before them.
    ed->ring.cur().column = 123;
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(0, 20), "............123   ..");
    dots();
    UpdateScreen(*ed);
    EXPECT_EQ(status(), std::string(80, '.'));
}

TEST_F(Status, TheChangedMarkerAndTheFlagsRebuildTheWholeLine) {
    // The marker needs no statusRedraw, unlike the mode flags below.
    ed->ring.cur().setModified(true);
    UpdateScreen(*ed);
    EXPECT_EQ(status(), expected("1", "1", '*', "I W", "/home/user/notes.txt"));
    ed->cfg.setFlag(cfg::InsertMode, false);
    ed->cfg.setFlag(cfg::AutoIndent, true);
    ed->modes.macroRecording = true;
    ed->redraw.statusRedraw = true;
    UpdateScreen(*ed);
    EXPECT_EQ(status(), expected("1", "1", '*', " AWR", "/home/user/notes.txt"));
    // Recording is still on, but P takes the place of R while it is paused.
    ed->modes.macroPaused = true;
    ed->redraw.statusRedraw = true;
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(18, 4), " AWP");
}

// The changed mark shows as soon as storing the cursor line would change the
// file, before the cursor leaves the line; the file is marked modified only
// by the store.
TEST_F(Status, TheChangedMarkShowsWhileTheLineIsEdited) {
    struct Case {
        const char* what;
        const char* keys;  // from line 1, column 1 of "line 1", "line 2"
        bool removeTrailingBlanks;
        char marker;
        bool modified;  // once the keys ran
    };
    const Case cases[] = {
        {"a typed letter", "x", true, '*', false},
        {"a letter typed and rubbed out", "x<Backspace>", true, ' ', false},
        {"a blank after the last character", "<End> ", true, ' ', false},
        {"the same blank when trailing blanks are kept", "<End> ", false, '*', false},
        {"a blank before the text", " ", true, '*', false},
        {"moves only", "<Right><End><Home>", true, ' ', false},
        {"the line left", "x<Down>", true, '*', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ed->cfg.setFlag(cfg::RemoveTrailingBlanks, c.removeTrailingBlanks);
        addFile("/home/user/mark.txt", {"line 1", "line 2"});
        keys(c.keys);
        EXPECT_EQ(status()[33], c.marker) << status();
        EXPECT_EQ(ed->ring.cur().modified(), c.modified);
    }
}

TEST_F(Status, FreeMemoryChangesRebuildTheLine) {
    // Nearly 20 of the shown k go away, so the figure must change although no redraw flag is set.
    const HeapAddr a = ed->heap.allocate(20000);
    ASSERT_NE(a, kNullAddr);
    UpdateScreen(*ed);
    EXPECT_EQ(status(), expected("1", "1", ' ', "I W", "/home/user/notes.txt"));
}

TEST_F(Status, SevenDigitLinesAndFourDigitColumnsFitTheirFields) {
    // Only the stored line number is changed, since the file has just 30 lines. Seven digits fill
    // offsets 2 to 8 and leave one blank before the C.
    ed->ring.cur().text.setPosition(1234567, ed->ring.cur().currentNode());
    ed->ring.cur().column = 1000;
    StatusLine(*ed);
    EXPECT_EQ(status().substr(0, 18), "L 1234567 C 1000  ");
    // Going back to two digits must blank the five left over from the longer number.
    ed->ring.cur().text.setPosition(12, ed->ring.cur().currentNode());
    StatusLine(*ed);
    EXPECT_EQ(status().substr(0, 18), "L 12      C 1000  ");
}

// From eight digits on, everything from the C moves right by the digits past
// seven, and the file name loses as much more of its start.
TEST_F(Status, ALongLineNumberMovesTheRestRight) {
    const std::string name = "/home/user/a/rather/deep/directory/tree/with/a/long/file-name.txt";
    ed->ring.cur().name = name;
    ed->cfg.setFlag(cfg::ShowCharValue, true);
    ed->redraw.statusRedraw = true;
    const struct {
        std::int32_t line;
        const char* start;  // the line up to the flags
        int shift;
    } cases[] = {
        {1234567, "L 1234567 C 2     I W", 0},
        {17000000, "L 17000000 C 2     I W", 1},
        {123456789, "L 123456789 C 2     I W", 2},
        {12, "L 12      C 2     I W", 0},  // and back
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ed->ring.cur().text.setPosition(c.line, ed->ring.cur().currentNode());
        ed->ring.cur().column = 2;
        StatusLine(*ed);  // the line numbers lie past the file's end
        const std::string line = status();
        EXPECT_EQ(line.substr(0, std::string(c.start).size()), c.start);
        const std::size_t nameAt = 34 + static_cast<std::size_t>(c.shift);
        const std::size_t room = 38 - static_cast<std::size_t>(c.shift);  // up to the character code
        EXPECT_EQ(line.substr(nameAt, room), name.substr(name.size() - room));
        EXPECT_EQ(line[nameAt - 1], ' ');  // the changed marker's place
        EXPECT_EQ(line.substr(72, 8), " 69h,105");  // the i of "line 1", in its place
    }
}

TEST_F(Status, ALongFileNameKeepsItsEnd) {
    const std::string name = "/home/user/a/rather/deep/directory/tree/with/a/long/file-name.txt";
    ed->ring.cur().name = name;
    ed->redraw.statusRedraw = true;
    UpdateScreen(*ed);
    // 80 columns less the 34 before the name leave 46, which go to the end of the name.
    EXPECT_EQ(status().substr(34), name.substr(name.size() - 46));
}

TEST_F(Status, ALongFileNameEndsBeforeTheCharacterCodeAndTheWindowEdge) {
    const std::string name = "/home/user/a/rather/deep/directory/tree/with/a/long/file-name.txt";
    const struct {
        int cols;
        bool charValue;
        // How many characters of the name are shown. At 80 columns that is 80 - 34 = 46, or 38
        // when 8 are held back for the character code. The 60 and 40 column windows hold nothing
        // back, so 26 and 6 remain. At 30 columns the name would start beyond the edge and is left
        // out.
        std::size_t room;
    } cases[] = {{80, true, 38}, {80, false, 46}, {60, true, 26}, {40, true, 6}, {30, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + (c.charValue ? " columns with" : " columns without") +
                     " the character code");
        ConfigBlock config = screenConfig();
        config.setFlag(cfg::ShowCharValue, c.charValue);
        start(c.cols, 25, config);
        addFile(name, {"line"});
        firstWindow();
        redrawAll();
        const std::string row = t->display.row(25);
        if (c.room == 0) {
            EXPECT_EQ(row.find("file-name"), std::string::npos);
            continue;
        }
        // Stops here if the row is too short, because substr throws when its start lies past the
        // end.
        ASSERT_GE(row.size(), 34 + c.room);
        EXPECT_EQ(row.substr(34, c.room), name.substr(name.size() - c.room));
    }
}

TEST_F(Status, UnwrittenPlacesShowTheFillCharacter) {
    // The shared configuration fills with blanks, which look the same as cleared fields. A visible
    // character shows which places are only filled.
    ed->cfg.setByte(cfg::StatusFillChar, 0xC4);
    ed->redraw.statusRedraw = true;
    UpdateScreen(*ed);
    EXPECT_EQ(ch(2, 25), ' ');    // blanked for the line number
    EXPECT_EQ(ch(10, 25), 0xC4);  // after the line number's seven places
    EXPECT_EQ(ch(24, 25), 0xC4);
    EXPECT_EQ(ch(80, 25), 0xC4);
}

TEST_F(Status, AKeptMessageStaysForOneUpdate) {
    ShowMessage(*ed, "Saving");
    ed->redraw.keepMessage = true;
    moveTo(5, 5);
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(0, 7), "Saving ");
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(0, 4), "L 5 ");
    // Without keepMessage the next update replaces it.
    ShowMessage(*ed, "Saving");
    UpdateScreen(*ed);
    EXPECT_EQ(status().substr(0, 4), "L 5 ");
}

// The field takes the last 8 columns and gives the code under the cursor in hexadecimal, then in
// decimal: 'A' is 41h and 65. Columns past the last character, here 5 and 900, show <EOL>.
TEST_F(Status, TheCharacterCodeField) {
    ed->cfg.setFlag(cfg::ShowCharValue, true);
    ed->cfg.setFlag(cfg::TabsExpand, false);  // the tab stays a tab in the line buffer
    addFile("/b", {std::string("A\t\xE9") + '\x01'});
    // A one-digit code keeps the hexadecimal field two cells wide.
    struct Case {
        int column;
        const char* shown;
    } cases[] = {
        {1, " 41h,65 "}, {2, " 9 h,9  "}, {3, " E9h,233"}, {4, " 1 h,1  "}, {5, " <EOL>  "},
        {900, " <EOL>  "},
    };
    for (const Case& c : cases) {
        moveTo(1, 1, c.column);
        UpdateScreen(*ed);
        EXPECT_EQ(text(73, 25, 8), c.shown) << c.column;
    }
    ed->cfg.setFlag(cfg::ShowCharValue, false);
    redrawAll();
    EXPECT_EQ(text(73, 25, 8), "        ");
}

// In the UTF-8 view the field shows the code point of the character at the
// cursor (the first of a cluster of several), on any of its columns; a byte
// that is no part of UTF-8 shows as in code page 437.
TEST_F(Status, TheCharacterCodeFieldInTheUtf8View) {
    ed->cfg.setFlag(cfg::ShowCharValue, true);
    ed->cfg.setByte(cfg::Utf8View, 1);
    // Columns: A 1, é 2, 日 3-4, U+1F600 5-6, U+10FFFD 7, e and a combining acute 8, A9 9.
    addFile("/u", {"A\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xF4\x8F\xBF\xBD" "e\xCC\x81\xA9"});
    struct Case {
        const char* what;
        int column;
        const char* shown;
    } cases[] = {
        {"ASCII", 1, " U+0041 "},
        {"a letter of two bytes", 2, " U+00E9 "},
        {"a wide character", 3, " U+65E5 "},
        {"the second column of a wide character", 4, " U+65E5 "},
        {"five hexadecimal digits", 5, " U+1F600"},
        {"six digits drop the leading blank", 7, "U+10FFFD"},
        {"a cluster of two code points shows the first", 8, " U+0065 "},
        {"a byte that is no UTF-8", 9, " A9h,169"},
        {"past the end", 10, " <EOL>  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moveTo(1, 1, c.column);
        UpdateScreen(*ed);
        EXPECT_EQ(text(73, 25, 8), c.shown);
    }
    // With the view off the same line is bytes: the é is C3 A9.
    ed->cfg.setByte(cfg::Utf8View, 0);
    loadLine(*ed);
    moveTo(1, 1, 2);
    UpdateScreen(*ed);
    EXPECT_EQ(text(73, 25, 8), " C3h,195");
}

TEST_F(Status, ToggleShowCharValueIsACommand) {
    t->bind("F9", cmd::ToggleShowCharValue);
    keys("<F9>");
    EXPECT_TRUE(ed->cfg.flag(cfg::ShowCharValue));
    EXPECT_EQ(t->row(25).substr(72, 8), " 6Ch,108");  // the 'l' of "line 1"
    keys("<F9>");
    EXPECT_FALSE(ed->cfg.flag(cfg::ShowCharValue));
    // The name starts at offset 34 and is 20 characters long, and the blanks after it are not
    // counted.
    EXPECT_EQ(t->row(25).size(), 54u);  // ends with the file name
}

TEST_F(Status, WithTheStatusLineOnTopAndTheBorderOn) {
    ConfigBlock c = screenConfig();
    c.setFlag(cfg::StatusAtBottom, false);
    c.setFlag(cfg::ScreenBorder, true);
    c.setFlag(cfg::ShowCharValue, true);
    start(80, 25, c);
    addFile("/a", {"alpha", "beta"});
    firstWindow();
    redrawAll();
    // The border frames the screen; the status line covers its top row.
    EXPECT_EQ(ch(1, 1), 218);
    EXPECT_EQ(text(2, 1, 4), "L 1 ");
    // The status line is as wide as the inside of the border, columns 2 to 79, so the corners stay
    // visible.
    EXPECT_EQ(ch(80, 1), 191);
    EXPECT_EQ(ch(1, 25), 192);
    EXPECT_EQ(ch(40, 25), 196);
    EXPECT_EQ(text(2, 2, 6), "alpha ");
    EXPECT_EQ(text(72, 1, 8), " 61h,97 ");  // window column 71
    // Of the 25 rows, the status line takes the top frame row and the border keeps the bottom one.
    EXPECT_EQ(ed->windows.cur().textRows, 23);
    EXPECT_EQ(GetCursorCol(*ed), 2);
    EXPECT_EQ(GetCursorRow(*ed), 2);
    // Giving the row back and taking it again.
    AdjustStatusRow(*ed, false);
    EXPECT_EQ(ed->video.outTop, 2);
    AdjustStatusRow(*ed, true);
    EXPECT_EQ(ed->video.outTop, 1);
}

}  // namespace
}  // namespace tovik::screen_test
