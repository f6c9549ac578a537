#include "term/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/command_codes.h"
#include "base/config_block.h"
#include "base/cp437.h"
#include "term/terminal_sequences.h"
#include "base/key_names.h"

namespace tovik {
namespace {

using namespace std::literals;
using test::TerminalKeyRow;
using test::terminalKeyRows;

// Events written as text, so that a mismatch reads well: key words in hex,
// "Break", "[" and "]" for the start and end of a paste.
std::string describe(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Key: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%04X", e.word);
        return buf;
    }
    case InputEvent::Kind::PasteStart: return "[";
    case InputEvent::Kind::PasteEnd: return "]";
    case InputEvent::Kind::Break: return "Break";
    }
    return "?";
}

std::string word(std::uint16_t w) { return describe(InputEvent{InputEvent::Kind::Key, w}); }

// A key name ("Ctrl-Up", "Break") as the decoder's event.
std::string named(std::string_view name) {
    if (name == "Break") return "Break";
    const std::optional<std::uint16_t> w = keyWordByName(name);
    if (!w) ADD_FAILURE() << "unknown key name " << name;
    return word(w.value_or(0));
}

std::vector<std::string> take(InputDecoder& d) {
    std::vector<std::string> out;
    InputEvent e;
    while (d.next(e)) out.push_back(describe(e));
    return out;
}

std::string printable(std::string_view bytes) {
    std::string s;
    for (unsigned char c : bytes) {
        if (c == 0x1B) {
            s += "ESC ";
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02X>", c);
            s += buf;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s;
}

void feed(InputDecoder& d, std::string_view bytes) {
    d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// All the events of `bytes`, then of the Esc timeout.
std::vector<std::string> decode(std::string_view bytes, std::string_view term = "xterm-256color") {
    InputDecoder d;
    d.setTerminal(term);
    feed(d, bytes);
    d.timeout();
    return take(d);
}

std::vector<std::string> names(std::initializer_list<std::string_view> keys) {
    std::vector<std::string> out;
    for (std::string_view k : keys) out.push_back(named(k));
    return out;
}

// Only these rows are prefixes of longer sequences and wait for the timeout.
bool waitsForTimeout(std::string_view bytes) {
    return bytes == "\033" || bytes == "\033O" || bytes == "\033[";
}

TEST(InputDecoder, EveryTerminalKeyGivesItsPcKey) {
    for (const TerminalKeyRow& row : terminalKeyRows()) {
        SCOPED_TRACE(std::string(row.term) + ": " + printable(row.bytes) + " as " + std::string(row.key));
        const std::vector<std::string> expected{named(row.key)};

        InputDecoder whole;
        whole.setTerminal(row.term);
        feed(whole, row.bytes);
        if (waitsForTimeout(row.bytes)) {
            EXPECT_TRUE(take(whole).empty());
            EXPECT_TRUE(whole.waitingForMore());
            whole.timeout();
        } else {
            EXPECT_FALSE(whole.waitingForMore());  // a complete sequence needs no wait
        }
        EXPECT_EQ(take(whole), expected);
        EXPECT_FALSE(whole.waitingForMore());

        // The same bytes in separate reads.
        InputDecoder split;
        split.setTerminal(row.term);
        for (char c : row.bytes) feed(split, std::string_view(&c, 1));
        split.timeout();
        EXPECT_EQ(take(split), expected);
    }
}

TEST(InputDecoder, KeysInOneReadAreTakenApart) {
    std::map<std::string_view, std::pair<std::string, std::vector<std::string>>> byTerm;
    for (const TerminalKeyRow& row : terminalKeyRows()) {
        if (waitsForTimeout(row.bytes)) continue;
        auto& [bytes, expected] = byTerm[row.term];
        bytes += row.bytes;
        expected.push_back(named(row.key));
    }
    for (const auto& [term, burst] : byTerm) {
        SCOPED_TRACE(std::string(term));
        InputDecoder d;
        d.setTerminal(term);
        feed(d, burst.first);
        EXPECT_EQ(take(d), burst.second);
        EXPECT_FALSE(d.waitingForMore());
    }
}

// xterm's modifier parameter (1 + Shift 1 + Alt 2 + Ctrl 4) on every cursor,
// editing and function key: the PC keyboard lets Alt win over Ctrl, and Ctrl
// over Shift.
TEST(InputDecoder, XtermModifierParametersOnEveryKey) {
    struct Key {
        std::string_view name;
        std::string_view number;  // before the ';'
        char final;
    };
    const Key keys[] = {
        {"Up", "1", 'A'},    {"Down", "1", 'B'},  {"Right", "1", 'C'}, {"Left", "1", 'D'},
        {"Home", "1", 'H'},  {"End", "1", 'F'},   {"Ins", "2", '~'},   {"Del", "3", '~'},
        {"PgUp", "5", '~'},  {"PgDn", "6", '~'},  {"F1", "1", 'P'},    {"F2", "1", 'Q'},
        {"F3", "1", 'R'},    {"F4", "1", 'S'},    {"F5", "15", '~'},   {"F6", "17", '~'},
        {"F7", "18", '~'},   {"F8", "19", '~'},   {"F9", "20", '~'},   {"F10", "21", '~'},
        {"F11", "23", '~'},  {"F12", "24", '~'},
    };
    for (const Key& k : keys) {
        for (int param = 1; param <= 8; ++param) {
            const int bits = param - 1;
            const char* prefix = (bits & 2) ? "Alt-" : (bits & 4) ? "Ctrl-" : (bits & 1) ? "Shift-" : "";
            const std::string bytes =
                "\033[" + std::string(k.number) + ";" + std::to_string(param) + std::string(1, k.final);
            SCOPED_TRACE(printable(bytes));
            EXPECT_EQ(decode(bytes), names({std::string(prefix) + std::string(k.name)}));
        }
    }
}

TEST(InputDecoder, EscapeAndAltDependOnTheTimeout) {
    InputDecoder d;
    feed(d, "\033");
    EXPECT_TRUE(take(d).empty());
    feed(d, "x");  // came before the timeout: Alt-X
    EXPECT_EQ(take(d), names({"Alt-X"}));

    feed(d, "\033");
    d.timeout();
    feed(d, "x");  // came after it: Esc, then x
    EXPECT_EQ(take(d), names({"Esc", "x"}));

    EXPECT_EQ(decode("\033\033"), names({"Esc", "Esc"}));
    EXPECT_EQ(decode("\033\033x"), names({"Esc", "Alt-X"}));
    EXPECT_EQ(decode("\033[["), names({"Alt-[", "["}));
    EXPECT_EQ(decode("\033P"), names({"Alt-P"}));
    EXPECT_EQ(decode("\033Px"), names({"Alt-P", "x"}));
    EXPECT_EQ(decode("\033]"), names({"Alt-]"}));
    EXPECT_EQ(decode("\033_"), names({"Alt--"}));
    // A timeout with nothing buffered does nothing.
    InputDecoder idle;
    idle.timeout();
    EXPECT_TRUE(take(idle).empty());
    EXPECT_FALSE(idle.waitingForMore());
}

TEST(InputDecoder, RepliesAndUnknownSequencesAreDropped) {
    const std::string_view cases[] = {
        "\033[?64;1;2;22c",                  // device attributes
        "\033[?2026;2$y",                    // DECRQM
        "\033[?1u",                          // kitty flags
        "\033[12;40R",                       // cursor position report
        "\033]11;rgb:0000/0000/0000\033\\",  // OSC reply, ST
        "\033]10;rgb:ffff/ffff/ffff\a",      // OSC reply, BEL
        "\033P1$r0m\033\\",                  // DCS reply
        "\033[<0;10;5M",                     // mouse report
        "\033[99~",                          // no such key
        "\033[1;5X",
        "\033[2 q",                          // intermediate byte
        "\033[97;5:3u",                      // kitty key release
        "\033[1;5:3A",
        "\033[57441u",                       // kitty: left Shift alone
        "\033[51;5u",                        // Ctrl-3: no PC word
        "\033[1;5",                          // cut off by the timeout below
    };
    for (std::string_view bytes : cases) {
        SCOPED_TRACE(printable(bytes));
        InputDecoder d;
        feed(d, bytes);
        d.timeout();
        feed(d, "x");
        EXPECT_EQ(take(d), names({"x"}));
    }
    // An endless parameter string is thrown away up to its final byte.
    EXPECT_EQ(decode("\033[" + std::string(500, '1') + "Ax"), names({"x"}));
    // A control byte breaks a sequence off and counts by itself.
    EXPECT_EQ(decode("\033[1\r"), names({"Enter"}));
}

TEST(InputDecoder, BracketedPasteIsText) {
    const std::string_view S = "\033[200~", E = "\033[201~";
    auto paste = [&](std::string_view body) { return std::string(S) + std::string(body) + std::string(E); };
    std::vector<std::string> expected{"["};
    for (char c : "ab 1"sv) expected.push_back(word(keyWordByName(std::string(1, c)).value()));
    expected.push_back(named("Enter"));
    expected.push_back("]");
    EXPECT_EQ(decode(paste("ab 1\r")), expected);

    // Commands and escape sequences inside it are characters (scan code 00).
    EXPECT_EQ(decode(paste("\x01\033[A\x7f\x1c")),
              (std::vector<std::string>{"[", word(0x0001), word(0x001B), named("["), named("A"),
                                        word(0x007F), word(0x001C), "]"}));
    // CR, LF and CR LF are one line break each; a NUL is no text.
    auto wrapped = [](std::vector<std::string> v) {
        v.insert(v.begin(), "[");
        v.push_back("]");
        return v;
    };
    EXPECT_EQ(decode(paste("a\rb\nc\r\nd\r\r\n"s + '\0')),
              wrapped(names({"a", "Enter", "b", "Enter", "c", "Enter", "d", "Enter", "Enter"})));
    EXPECT_EQ(decode(paste("\t")), (std::vector<std::string>{"[", named("Tab"), "]"}));
    // After the paste keys are commands again.
    EXPECT_EQ(decode(paste("x") + "\033[A"), (std::vector<std::string>{"[", named("x"), "]", named("Up")}));
}

TEST(InputDecoder, SlowPasteNeverEndsEarly) {
    // A paste that arrives a byte at a time, with the Esc timeout passing
    // between the bytes, gives what it gives in one read.
    const std::string bytes = "\033[200~a\033b\xC3\xA9\r\n\033[20\033[201~";
    const std::vector<std::string> whole = decode(bytes);
    EXPECT_EQ(whole, (std::vector<std::string>{"[", named("a"), word(0x001B), named("b"), word(0x00C3),
                                               word(0x00A9), named("Enter"), word(0x001B), named("["), named("2"),
                                               named("0"), "]"}));
    InputDecoder d;
    feed(d, "\033[200~");  // the start marker comes in one piece, as every key sequence does
    std::vector<std::string> events = take(d);
    for (char c : bytes.substr(6)) {
        feed(d, std::string_view(&c, 1));
        EXPECT_FALSE(d.waitingForMore());  // no Esc timeout is needed inside a paste
        d.timeout();
        for (auto& e : take(d)) events.push_back(e);
    }
    EXPECT_EQ(events, whole);
}

TEST(InputDecoder, TextBytesAboveAsciiArriveAsTheyAre) {
    struct Case {
        std::string_view bytes;
        std::vector<std::uint16_t> words;
    };
    const Case cases[] = {
        {"\xC3\xA9", {0x00C3, 0x00A9}},                 // UTF-8 é: its two bytes
        {"\xE2\x82\xAC", {0x00E2, 0x0082, 0x00AC}},     // €
        {"\xF0\x9F\x98\x80", {0x00F0, 0x009F, 0x0098, 0x0080}},
        {"\xE9x", {0x00E9, 0x2D78}},                    // Latin-1 é
        {"\x80", {0x0080}},
        {"\033[233u", {0x00C3, 0x00A9}},                 // kitty reports é by its code point
        {"\033[233;3u", {0x00C3, 0x00A9}},
        {"\033[8364u", {0x00E2, 0x0082, 0x00AC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        std::vector<std::string> expected;
        for (std::uint16_t w : c.words) expected.push_back(word(w));
        EXPECT_EQ(decode(c.bytes), expected);
    }
    // A character split over two reads needs no waiting: each byte is one.
    InputDecoder d;
    feed(d, "\xE2\x94");
    EXPECT_EQ(take(d), (std::vector<std::string>{word(0x00E2), word(0x0094)}));
    EXPECT_FALSE(d.waitingForMore());
}

TEST(InputDecoder, LinuxConsoleKeypadCodesAreItsOwn) {
    // Elsewhere SS3 Q R S are F2..F4.
    EXPECT_EQ(decode("\033OQ\033OR\033OS", "linux"), names({"grey /", "grey *", "grey -"}));
    EXPECT_EQ(decode("\033OQ\033OR\033OS", "xterm-256color"), names({"F2", "F3", "F4"}));
    EXPECT_EQ(decode("\033\t", "xterm-256color"), names({"Alt-Tab"}));
}

// Every key the shipped key table binds can be typed on at least one of the
// terminals above.
TEST(InputDecoder, EveryBoundKeyIsReachable) {
    std::set<std::uint16_t> reachable;
    for (const TerminalKeyRow& row : terminalKeyRows()) {
        if (row.key == "Break") continue;
        reachable.insert(keyIndexOf(keyWordByName(row.key).value(), 0));
    }
    const ConfigBlock c = ConfigBlock::defaults();
    const std::uint8_t* table = c.at(cfg::KeyTable);
    for (std::uint16_t index = 0; index < cfg::KeyTable.size; ++index) {
        if (table[index] == cmd::NoOp) continue;
        EXPECT_TRUE(reachable.count(index)) << "key index " << index << " (command " << int(table[index])
                                            << ") is sent by no terminal";
    }
}

}  // namespace
}  // namespace tovik
