// Keys as a real terminal emulator (libvterm, the one inside Neovim and
// others) encodes them, with the application keypad and bracketed paste on:
// the decoder must give the PC key pressed.
#ifdef TOVIK_HAVE_VTERM

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "term/emulated_terminal.h"
#include "term/input_decoder.h"
#include "base/key_names.h"

namespace tovik {
namespace {

// Builds a fresh decoder for every call, so nothing left from one key can affect the next. Events
// that are not keys become 0xFFFF, which keeps their place in the sequence without comparing their
// contents.
std::vector<std::uint16_t> decodeWords(const std::string& bytes) {
    InputDecoder d;
    d.feed(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Comes before the events are read: a lone ESC byte may also begin a longer sequence, so the
    // decoder has to learn that no more bytes follow.
    d.timeout();
    std::vector<std::uint16_t> words;
    InputEvent e;
    while (d.next(e)) words.push_back(e.kind == InputEvent::Kind::Key ? e.word : 0xFFFF);
    return words;
}

// An unknown name fails the test but still adds a 0, so the list keeps one word per name and the
// caller's comparison goes on.
std::vector<std::uint16_t> wordsOf(std::initializer_list<const char*> names) {
    std::vector<std::uint16_t> words;
    for (const char* n : names) {
        const auto w = keyWordByName(n);
        EXPECT_TRUE(w.has_value()) << n;
        words.push_back(w.value_or(0));
    }
    return words;
}

class LibvtermKeys : public ::testing::Test {
protected:
    LibvtermKeys() : term_(80, 24) {
        // ESC = makes the keypad send sequences of its own; without it grey + would arrive as the
        // same byte as a typed +.
        term_.feed("\033=\033[?2004h");  // what the display switches on
        // Drops whatever the setup made the terminal answer, so the first key's bytes stand alone.
        term_.takeAnswers();
    }
    test::EmulatedTerminal term_;
};

constexpr VTermModifier S = VTERM_MOD_SHIFT, C = VTERM_MOD_CTRL, A = VTERM_MOD_ALT;
constexpr VTermModifier N = VTERM_MOD_NONE;

TEST_F(LibvtermKeys, CursorEditingFunctionAndKeypadKeys) {
    struct Row {
        VTermKey key;
        VTermModifier mods;
        const char* pc;
    };
    const auto F = [](int n) { return static_cast<VTermKey>(VTERM_KEY_FUNCTION(n)); };
    // Shift is expected to vanish on Up, Enter and Backspace, and Ctrl on Esc, so those rows name
    // the plain key. Tab and the function keys keep their Shift.
    const Row rows[] = {
        {VTERM_KEY_UP, N, "Up"},           {VTERM_KEY_UP, S, "Up"},
        {VTERM_KEY_UP, C, "Ctrl-Up"},      {VTERM_KEY_UP, A, "Alt-Up"},
        {VTERM_KEY_DOWN, C, "Ctrl-Down"},  {VTERM_KEY_LEFT, C, "Ctrl-Left"},
        {VTERM_KEY_RIGHT, A, "Alt-Right"}, {VTERM_KEY_HOME, N, "Home"},
        {VTERM_KEY_HOME, C, "Ctrl-Home"},  {VTERM_KEY_END, C, "Ctrl-End"},
        {VTERM_KEY_END, A, "Alt-End"},     {VTERM_KEY_PAGEUP, C, "Ctrl-PgUp"},
        {VTERM_KEY_PAGEDOWN, C, "Ctrl-PgDn"}, {VTERM_KEY_PAGEDOWN, A, "Alt-PgDn"},
        {VTERM_KEY_INS, N, "Ins"},         {VTERM_KEY_INS, C, "Ctrl-Ins"},
        {VTERM_KEY_DEL, N, "Del"},         {VTERM_KEY_DEL, A, "Alt-Del"},
        {VTERM_KEY_ENTER, N, "Enter"},     {VTERM_KEY_ENTER, S, "Enter"},
        {VTERM_KEY_ENTER, C, "Ctrl-Enter"}, {VTERM_KEY_ENTER, A, "Alt-Enter"},
        {VTERM_KEY_TAB, N, "Tab"},         {VTERM_KEY_TAB, S, "Shift-Tab"},
        {VTERM_KEY_TAB, C, "Ctrl-Tab"},    {VTERM_KEY_TAB, A, "Alt-Tab"},
        {VTERM_KEY_BACKSPACE, N, "Backspace"}, {VTERM_KEY_BACKSPACE, S, "Backspace"},
        {VTERM_KEY_BACKSPACE, C, "Ctrl-Backspace"}, {VTERM_KEY_BACKSPACE, A, "Alt-Backspace"},
        {VTERM_KEY_ESCAPE, N, "Esc"},      {VTERM_KEY_ESCAPE, C, "Esc"},
        {F(1), N, "F1"},   {F(1), S, "Shift-F1"},  {F(1), C, "Ctrl-F1"},  {F(1), A, "Alt-F1"},
        {F(3), S, "Shift-F3"}, {F(3), A, "Alt-F3"}, {F(5), N, "F5"},       {F(5), S, "Shift-F5"},
        {F(5), A, "Alt-F5"},   {F(6), A, "Alt-F6"}, {F(7), S, "Shift-F7"}, {F(8), S, "Shift-F8"},
        {F(9), A, "Alt-F9"},   {F(10), A, "Alt-F10"}, {F(11), N, "F11"},   {F(12), C, "Ctrl-F12"},
        {VTERM_KEY_KP_PLUS, N, "grey +"},   {VTERM_KEY_KP_PLUS, C, "Ctrl-grey +"},
        {VTERM_KEY_KP_MINUS, N, "grey -"},  {VTERM_KEY_KP_MINUS, A, "Alt-grey -"},
        {VTERM_KEY_KP_MULT, N, "grey *"},   {VTERM_KEY_KP_DIVIDE, N, "grey /"},
        {VTERM_KEY_KP_DIVIDE, C, "Ctrl-grey /"}, {VTERM_KEY_KP_ENTER, N, "grey Enter"},
        {VTERM_KEY_KP_ENTER, C, "Ctrl-grey Enter"}, {VTERM_KEY_KP_ENTER, A, "Alt-grey Enter"},
        {VTERM_KEY_KP_5, N, "keypad 5"},    {VTERM_KEY_KP_0, N, "keypad 0"},
        {VTERM_KEY_KP_PERIOD, N, "keypad ."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pc);
        term_.pressKey(r.key, r.mods);
        // Comparing whole lists also catches a key that decodes to several words or to none.
        // Taking the answers empties them for the next row.
        EXPECT_EQ(decodeWords(term_.takeAnswers()), wordsOf({r.pc}));
    }
}

TEST_F(LibvtermKeys, TypedCharactersWithModifiers) {
    struct Row {
        char32_t ch;
        VTermModifier mods;
        const char* pc;
    };
    // With Ctrl, both '2' and the space are expected as Ctrl-2, and '-' as Ctrl-_. Shift on a
    // space leaves a plain Space.
    const Row rows[] = {
        {'a', N, "a"},      {'A', N, "A"},      {'a', C, "Ctrl-A"}, {'a', A, "Alt-A"},
        {'h', C, "Ctrl-H"}, {'i', C, "Ctrl-I"}, {'j', C, "Ctrl-J"}, {'m', C, "Ctrl-M"},
        {'[', C, "Ctrl-["}, {']', C, "Ctrl-]"}, {'2', C, "Ctrl-2"}, {'6', C, "Ctrl-6"},
        {'-', C, "Ctrl-_"}, {' ', C, "Ctrl-2"}, {'=', A, "Alt-="},  {'1', A, "Alt-1"},
        {'3', A, "Alt-3"},  {'o', A, "Alt-O"},  {'x', A, "Alt-X"},  {' ', S, "Space"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pc);
        term_.typeChar(r.ch, r.mods);
        EXPECT_EQ(decodeWords(term_.takeAnswers()), wordsOf({r.pc}));
    }
    // Ctrl-\ is the Break key: its byte goes to the interrupt character.
    term_.typeChar('\\', C);
    // Compared as a raw byte, without the decoder: '\\' is 0x5C, and its low five bits give 0x1C.
    EXPECT_EQ(term_.takeAnswers(), "\x1c");
    // Text beyond ASCII arrives as its UTF-8 bytes.
    term_.typeChar(U'é', N);
    // U+00E9 is C3 A9 in UTF-8, and each byte becomes a word with a zero high byte.
    EXPECT_EQ(decodeWords(term_.takeAnswers()), (std::vector<std::uint16_t>{0x00C3, 0x00A9}));
}

TEST_F(LibvtermKeys, PasteIsMarked) {
    // The paste marks are not keys, so they show up as 0xFFFF at both ends. Between them 'a' gives
    // 0x1E61, U+2502 gives its three UTF-8 bytes E2 94 82 as separate words, and the carriage
    // return gives 0x1C0D.
    term_.paste(U"a\u2502\r");
    EXPECT_EQ(decodeWords(term_.takeAnswers()),
              (std::vector<std::uint16_t>{0xFFFF, 0x1E61, 0x00E2, 0x0094, 0x0082, 0x1C0D, 0xFFFF}));
}

}  // namespace
}  // namespace tovik

#endif  // TOVIK_HAVE_VTERM
