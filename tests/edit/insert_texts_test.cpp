/*
 * The three commands that insert the date, the time and the file name are bound to keys and run
 * against a clock set by the test, so the expected text is exact. The tests read the line buffer
 * and not the stored lines, which keeps trailing blanks such as those of "Mon  " visible. Formats
 * are chosen through the configuration, and each call of typed() starts from one empty line.
 */
#include <gtest/gtest.h>

#include "edit_fixture.h"

namespace tovik::test {
namespace {

class InsertTextsTest : public EditTest {
protected:
    InsertTextsTest() {
        t.bind("F11", cmd::InsertDate);
        t.bind("F12", cmd::InsertTime);
        t.bind("Alt-F11", cmd::InsertFilename);
        setLines({""});
    }
    // Replacing the lines first keeps the text of one loop round out of the next.
    std::string typed(const char* keys) {
        setLines({""});
        run(keys);
        return buffer();
    }
};

TEST_F(InsertTextsTest, DateByFormat) {
    struct Case {
        int format;
        char separator;
        const char* text;
    };
    // Format 2 puts the day first, 1 the month and 3 the year. The values just outside that range,
    // 0 and 4, leave the weekday and its two blanks without a date.
    const Case cases[] = {
        {2, '/', "Mon  21/12/26"}, {1, '/', "Mon  12/21/26"}, {3, '-', "Mon  26-12-21"}, {0, '/', "Mon  "},
        {4, '/', "Mon  "},
    };
    t.clock.time = DateTime{2026, 12, 21, 9, 0, 0, 0, 1};
    for (const Case& c : cases) {
        t.ed.cfg.setByte(cfg::DateFormat, static_cast<std::uint8_t>(c.format));
        t.ed.cfg.setByte(cfg::DateSeparator, static_cast<std::uint8_t>(c.separator));
        EXPECT_EQ(typed("<F11>"), c.text) << c.format;
    }
}

// Day and month are padded with a zero, and the year is its last two digits, so 2000 gives "00".
TEST_F(InsertTextsTest, DateFieldsAreTwoDigits) {
    t.clock.time = DateTime{2005, 3, 9, 0, 0, 0, 0, 3};
    EXPECT_EQ(typed("<F11>"), "Wed  09/03/05");
    t.clock.time = DateTime{2000, 1, 1, 0, 0, 0, 0, 6};
    EXPECT_EQ(typed("<F11>"), "Sat  01/01/00");
}

TEST_F(InsertTextsTest, TimeByFormat) {
    struct Case {
        int format;
        int hour, minute, second;
        const char* text;
    };
    // Format 1 has 24 hours and seconds; format 2 has 12 hours, no seconds and a suffix. Hours 0
    // and 12 both read 12, as am and pm, and 14 reads 02. Formats 0 and 3 insert nothing.
    const Case cases[] = {
        {1, 14, 5, 9, "14:05:09"}, {2, 14, 5, 9, "02:05 pm"}, {2, 0, 30, 0, "12:30 am"},
        {2, 12, 0, 0, "12:00 pm"}, {2, 11, 59, 0, "11:59 am"}, {1, 0, 0, 0, "00:00:00"},
        {0, 14, 5, 9, ""},        {3, 14, 5, 9, ""},
    };
    for (const Case& c : cases) {
        t.ed.cfg.setByte(cfg::TimeFormat, static_cast<std::uint8_t>(c.format));
        t.clock.time = DateTime{2026, 12, 24, c.hour, c.minute, c.second, 0, 4};
        EXPECT_EQ(typed("<F12>"), c.text) << c.format << " " << c.hour << ":" << c.minute;
    }
    t.ed.cfg.setByte(cfg::TimeFormat, 1);
    t.ed.cfg.setByte(cfg::TimeSeparator, '.');
    t.clock.time = DateTime{2026, 12, 24, 7, 8, 9, 0, 4};
    EXPECT_EQ(typed("<F12>"), "07.08.09");
}

TEST_F(InsertTextsTest, DateAndTimeAreInsertedInOverwriteModeToo) {
    t.clock.time = DateTime{2026, 12, 24, 7, 8, 9, 0, 4};
    setLines({"abc"});
    // <Ins> switches to overwriting, yet "abc" is pushed right by the eight characters and the
    // cursor ends at 1 + 8 = 9.
    run("<Ins><F12>");
    EXPECT_EQ(buffer(), "07:08:09abc");
    EXPECT_EQ(column(), 9);
}

TEST_F(InsertTextsTest, FilenameIsTypedAtTheCursor) {
    setLines({"[]"});
    at(1, 2);
    run("<Alt-F11>");
    EXPECT_EQ(buffer(), "[/home/user/moves.txt]");
    // The name has 20 characters, so the cursor goes from column 2 to 22, just before the bracket.
    EXPECT_EQ(column(), 22);
}

TEST_F(InsertTextsTest, FilenameIsCutAtEightyCharacters) {
    t.ed.ring.cur().name = "/" + std::string(99, 'n');
    EXPECT_EQ(typed("<Alt-F11>"), "/" + std::string(79, 'n'));
}

TEST_F(InsertTextsTest, NoFilenameWithoutAFile) {
    FileRecord* file = t.ed.ring.currentRecord;
    t.ed.ring.currentRecord = nullptr;
    // Called directly, without the main loop. It succeeds with no current file, and the empty
    // type-ahead shows that no text was queued.
    EXPECT_EQ(InsertFilename(t.ed), 1);
    EXPECT_EQ(t.ed.keyboard.typeAheadLength, 0);
    t.ed.ring.currentRecord = file;
}

}  // namespace
}  // namespace tovik::test
