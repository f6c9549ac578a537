// A bracketed paste goes in as one edit: the key reader takes the whole paste
// for one TypeChar, the text puts its lines in at once (long ones in pieces).
// What must hold: the text is the paste's bytes with its line breaks (LF, CR,
// CR LF) as the file's line ends; the cursor ends after it; it is one undo
// step; a recording keeps it as its keys; prompts still read it key by key;
// and the terminal is sent a screen's worth, not a keystroke's worth a byte.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/main_loop.h"
#include "core/startup.h"
#include "term/pty.h"
#include "term/terminal_display.h"
#include "ui/macro_fixture.h"

namespace tovik::test {
namespace {

using Lines = std::vector<std::string>;

std::string n(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }
std::string times(int count, const std::string& s) {
    std::string r;
    for (int i = 0; i < count; ++i) r += s;
    return r;
}

// Characters of every kind: a letter with a combining mark, a wide one, an
// emoji with a skin tone, a ZWJ family, a flag, a Hangul syllable, a byte
// that is no UTF-8, a control byte, a tab.
const std::string kKinds = "e\xCC\x81 \xE4\xB8\xAD \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
                           "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 "
                           "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 \xED\x95\x9C \xFF \x01\t.";
const std::string kWide = "\xE4\xB8\xAD";  // 中, two columns

struct PasteCase {
    const char* what;
    bool utf8;
    Lines before;
    std::int32_t line, col;
    std::string paste;
    Lines after;  // as stored; a piece that goes on in the next line ends in »
    std::int32_t endLine, endCol;
    std::string saved;
};

void PrintTo(const PasteCase& c, std::ostream* os) { *os << c.what; }

class PasteSteps : public MacroTest {
protected:
    void SetUp() override {}
    // The text pasted where the cursor is, then the keys.
    void paste(const std::string& text, std::string_view keys = {}) {
        t.keyboard.paste(text);
        run(keys);
    }
};

class Paste : public PasteSteps, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(Paste, GoesInWholeAndSavesAsItsBytes) {
    const PasteCase& c = GetParam();
    t.ed.cfg.setByte(cfg::Utf8View, c.utf8 ? 1 : 2);
    setLines(c.before);
    at(c.line, c.col);
    paste(c.paste);
    EXPECT_EQ(t.keyboard.takes, 1);
    EXPECT_EQ(lines(), c.after);
    EXPECT_EQ(line(), c.endLine);
    EXPECT_EQ(column(), c.endCol);
    EXPECT_EQ(saved(), c.saved);
}

const std::string kPiece(kPieceMark);

INSTANTIATE_TEST_SUITE_P(
    Cases, Paste,
    ::testing::Values(
        PasteCase{"lines into the middle of a line", false, {"abcdef", "next"}, 1, 4, "one\ntwo\nthree",
                  {"abcone", "two", "threedef", "next"}, 3, 6, "abcone\ntwo\nthreedef\nnext\n"},
        PasteCase{"LF, CR and CR LF are a line break each", false, {""}, 1, 1, "a\nb\rc\r\nd\n\re",
                  {"a", "b", "c", "d", "", "e"}, 6, 2, "a\nb\nc\nd\n\ne\n"},
        PasteCase{"a line of 1,500 characters goes on in a piece", false, {"<>"}, 1, 2, n(1500, 'p') + "\nq",
                  {"<" + n(999, 'p') + kPiece, n(501, 'p'), "q>"}, 3, 2, "<" + n(1500, 'p') + "\nq>\n"},
        PasteCase{"text that ends at the last column leaves the cursor on the next piece", false, {""}, 1, 1,
                  n(1000, 'q'), {n(1000, 'q') + kPiece, ""}, 2, 1, n(1000, 'q') + "\n"},
        PasteCase{"into a piece of a long line: the rest keeps going on", false, {"abc" + kPiece, "def"}, 1, 2,
                  "X\nY", {"aX", "Ybc" + kPiece, "def"}, 2, 2, "aX\nYbcdef\n"},
        PasteCase{"past the end of the line", false, {"ab"}, 1, 5, "x\ny", {"ab  x", "y"}, 2, 2, "ab  x\ny\n"},
        // As typed text: a tab is a tab, a line ended loses its trailing blanks.
        PasteCase{"tabs and trailing blanks", false, {"x"}, 1, 1, "\tA \t\nB\t", {"\tA", "B\tx"}, 2, 5,
                  "\tA\nB\tx\n"},
        PasteCase{"characters of every kind, a CR LF and 1,200 columns of wide ones", true, {"ab"}, 1, 2,
                  kKinds + "\r\n" + times(600, kWide),
                  {"a" + kKinds, times(500, kWide) + kPiece, times(100, kWide) + "b"}, 3, 201,
                  "a" + kKinds + "\n" + times(600, kWide) + "b\n"},
        PasteCase{"a mark pasted after a letter joins it", true, {"eb"}, 1, 2, "\xCC\x81",
                  {"e\xCC\x81" "b"}, 1, 2, "e\xCC\x81" "b\n"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) {
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// Typing, then a paste: the paste is one undo step of its own, and typing
// after it another.
TEST_F(PasteSteps, APasteIsOneUndoStep) {
    setLines({"start", "end"});
    at(1, 6);
    run("xy");
    paste("1\n2\n" + n(1500, '3'), "z");
    const Lines pasted = {"startxy1", "2", n(1000, '3') + kPiece, n(500, '3') + "z", "end"};
    EXPECT_EQ(lines(), pasted);
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"startxy1", "2", n(1000, '3') + kPiece, n(500, '3'), "end"}));
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"startxy", "end"}));
    EXPECT_EQ(line(), 1);
    EXPECT_EQ(column(), 8);
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"start", "end"}));
    run("<Alt-T><Alt-T><Alt-T>");
    EXPECT_EQ(lines(), pasted);
}

// A paste handed over in parts (a slow terminal, a very long paste) goes in
// part by part: the same text, still one undo step.
TEST_F(PasteSteps, APasteInPartsIsTheSameTextAndOneStep) {
    setLines({"[]"});
    at(1, 2);
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
    t.keyboard.mostPerTake = 7;
    paste(text);
    EXPECT_GT(t.keyboard.takes, 10);
    std::string expected = text;
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    EXPECT_EQ(saved(), "[" + expected + "]\n");
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"[]"}));
}

// Where Return does not split the line (overwrite mode), the paste is typed
// as its keys would type it: over the text, a line break going to the next line.
TEST_F(PasteSteps, InOverwriteModeAPasteTypesOverTheText) {
    t.ed.cfg.setFlag(cfg::InsertMode, false);
    setLines({"abcd", "efgh"});
    at(1, 2);
    paste("XY\nZ");
    EXPECT_EQ(lines(), (Lines{"aXYd", "Zfgh"}));
    EXPECT_EQ(line(), 2);
    EXPECT_EQ(column(), 2);
    run("<Alt-Backspace>");
    EXPECT_EQ(lines(), (Lines{"abcd", "efgh"}));
}

// While recording, a paste is kept as its keys (a TypeChar a byte, a Return a
// line break), so that the macro file is as before and a replay types the same text.
TEST_F(PasteSteps, ARecordingKeepsThePasteAsItsKeys) {
    t.ed.cfg.setByte(cfg::Utf8View, 1);
    setLines({"", ""});
    const std::string text = "ab\r\nc\xC3\xA9\n\tx";
    t.keys("<Ctrl-M><F10>");
    paste(text, "<Ctrl-M>");
    const char type = static_cast<char>(cmd::TypeChar), ret = static_cast<char>(cmd::Return);
    const std::string body = {type, 'a', type, 'b', ret, type, 'c', type, '\xC3', type, '\xA9', ret, type, '\t', type, 'x'};
    ASSERT_EQ(FindMacro(t.ed, t.keyIndex("F10")), kMacroFoundInTable);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(PlaybackBody(t.ed)),
                          static_cast<std::size_t>(t.ed.macros.playLength)),
              body);
    EXPECT_EQ(lines(), (Lines{"ab", "c\xC3\xA9", "\tx", ""}));
    at(4, 1);
    run("<F10>");
    EXPECT_EQ(lines(), (Lines{"ab", "c\xC3\xA9", "\tx", "ab", "c\xC3\xA9", "\tx"}));
}

// A recording that a paste would make too long ends, and the paste still goes in whole.
TEST_F(PasteSteps, APasteTooLongForTheRecordingStillGoesIn) {
    setLines({""});
    t.keys("<Ctrl-M><F10>");
    paste(n(400, 'r'), "<Esc>");
    EXPECT_FALSE(t.ed.modes.macroRecording);
    EXPECT_EQ(lines(), (Lines{n(400, 'r')}));
}

// Prompts read a paste key by key, as typed: up to its first line break.
TEST_F(PasteSteps, APasteInAPromptIsTypedThere) {
    setLines({"one two three"});
    t.keys("<Ctrl-Q>f<Ctrl-Y>");
    paste("thr\nx", "<Enter><Enter>");  // the search text, then its options
    EXPECT_EQ(column(), 9);
    EXPECT_EQ(lines(), (Lines{"one two three"}));
}

// Counts what the terminal receives, on a thread of its own so that no
// write of the editor waits.
class Receiver {
public:
    explicit Receiver(Pty& pty) : pty_(pty), thread_([this] { run(); }) {}
    ~Receiver() {
        stop_ = true;
        thread_.join();
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    // The bytes received since the last call: a NUL, which the display never
    // sends, is written behind them and waited for.
    std::size_t take() {
        if (::write(pty_.slave, "", 1) != 1) return 0;
        ++wanted_;
        for (int i = 0; marks_ < wanted_ && i < 10000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::size_t now = atMark_;
        return now - std::exchange(taken_, now);
    }

private:
    void run() {
        std::size_t bytes = 0;
        while (!stop_) {
            pollfd p{pty_.master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(pty_.master, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                if (buf[i] != '\0') {
                    ++bytes;
                    continue;
                }
                atMark_ = bytes;
                ++marks_;
            }
        }
    }

    Pty& pty_;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> atMark_{0};
    std::atomic<int> marks_{0};
    int wanted_ = 0;
    std::size_t taken_ = 0;
    std::thread thread_;
};

// Through the terminal display on a pseudo-terminal, with every key read only
// once the editor waits for it (so that each keystroke would be shown): a
// paste of 5,000 lines is sent as about one screen.
TEST(PasteOnTerminal, SendsAScreenNotAKeystrokeAByte) {
    Pty pty(80, 25);
    ASSERT_TRUE(pty.ok());
    TerminalOptions options;
    options.replyTimeoutMs = 0;
    TerminalDisplay display(pty.slave, options);
    ASSERT_TRUE(display.start());
    Receiver terminal(pty);
    ScriptedKeys keys;
    MemoryFileSystem fs;
    fs.addDirectory("/home/user");
    fs.changeDir("/home/user");
    fs.addFile("a.txt", "first\nlast\n");
    FixedClock clock;
    NullProcessRunner processes;
    std::string text;
    for (int i = 1; i <= 5000; ++i) text += "pasted line " + std::to_string(i) + "\n";
    std::size_t sent = 0;
    {
        Editor ed(Platform{display, keys, fs, clock, processes}, ConfigBlock::defaults());
        ed.heap.create(0, (std::size_t{64} << 20) / 16);
        try {
            RunEditor(ed, {"a.txt"});
        } catch (const KeyScriptEnded&) {
        }
        terminal.take();
        keys.paste(text);
        keys.unseenChecks = 1 << 30;
        try {
            RunMainLoop(ed);
        } catch (const KeyScriptEnded&) {
        }
        sent = terminal.take();
        EXPECT_EQ(ed.ring.cur().lineCount(), 5002);
    }
    display.finish();
    EXPECT_GT(sent, 0u);
    EXPECT_LT(sent, std::size_t{3 * 80 * 25 * 20});
}

}  // namespace
}  // namespace tovik::test
