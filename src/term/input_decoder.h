// Turns the bytes a terminal sends into PC key words (scan code x 256 +
// character), so that key indexes and the key tables keep their meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "term/key_sequences.h"

namespace tovik {

struct InputEvent {
    enum class Kind : std::uint8_t {
        Key,         // `word` holds the PC key word
        PasteStart,  // bracketed paste begins; the keys until PasteEnd are pasted text
        PasteEnd,
        Break,       // the Break key (Ctrl-\) reported as a sequence by a keyboard protocol
    };
    Kind kind = Kind::Key;
    std::uint16_t word = 0;
};

// Decodes xterm, VTE, rxvt, Linux console and screen/tmux key sequences, the
// kitty keyboard protocol (CSI code;mods u), xterm's modifyOtherKeys
// (CSI 27;mods;code ~) and bracketed paste. Unknown or malformed sequences are
// dropped whole; the bytes after them are decoded as usual. Replies of the
// terminal to queries (DECRQM, device attributes, OSC and DCS strings) are
// dropped the same way.
//
// Inside a paste the bytes are text: CR, LF and CR LF each give one Enter
// (1C0Dh), a tab gives Tab (0F09h), printable characters their usual words, and
// every other byte, ESC included, a character with scan code 00, so that pasted
// text is inserted and never runs commands. NUL bytes of a paste are dropped.
// A paste waits for its end marker however slowly its bytes come: the Esc
// timeout does not apply inside it.
//
// UTF-8 text, typed or pasted, gives characters with scan code 00: the code
// page 437 byte whose glyph the character is (80h..FEh), or else the
// character's UTF-8 bytes. Bytes that are no valid UTF-8 come through as they are.
class InputDecoder {
public:
    // Adds bytes read from the terminal.
    void feed(const std::uint8_t* bytes, std::size_t n);
    // Takes the next complete event; false when none is complete yet.
    bool next(InputEvent& event);
    // True while buffered bytes may still be the start of a longer sequence
    // (a lone ESC, say): the reader then waits the short Esc timeout for more.
    bool waitingForMore() const;
    // The Esc timeout passed with no further byte: decode what is buffered as it stands.
    // A lone ESC is the Esc key, ESC [ and ESC O are Alt-[ and Alt-O, a cut-off
    // sequence is dropped, and an unfinished OSC/DCS string was typed text after all.
    void timeout();

    // The terminal's type, as in TERM. The Linux console ("linux") sends its own
    // codes for the grey / * - keys in application keypad mode; every other
    // name gets the common forms.
    void setTerminal(std::string_view termName);

private:
    struct Params;  // the numbers of a control sequence

    std::size_t decodeOne(const std::uint8_t* p, std::size_t n, bool flush);
    std::size_t decodeControl(const std::uint8_t* p, std::size_t n, std::size_t intro, bool flush,
                              bool alt);
    std::size_t decodeString(const std::uint8_t* p, std::size_t n, bool flush);
    std::size_t decodePasted(const std::uint8_t* p, std::size_t n);
    std::size_t decodeHighByte(const std::uint8_t* p);
    void decodeBuffered(bool flush);
    void csiKey(std::uint8_t final, const Params& params, bool alt);
    void ss3Key(std::uint8_t final, const Params& params, bool alt);
    void codeKey(std::int32_t code, std::int32_t shiftedCode, std::int32_t baseCode,
                 std::int32_t modifiers, std::int32_t eventType, bool alt);
    void pastedByte(std::uint8_t byte);
    void emitKey(std::uint16_t word);
    void emitCodePoint(std::uint32_t codePoint);
    void emit(InputEvent::Kind kind, std::uint16_t word = 0);

    std::vector<std::uint8_t> pending_;
    std::deque<InputEvent> events_;
    bool inPaste_ = false;
    bool pasteAfterCr_ = false;   // the last pasted byte was CR: a LF right after it is part of it
    bool discarding_ = false;     // inside an over-long control sequence, up to its final byte
    bool linuxConsole_ = false;
};

}  // namespace tovik
