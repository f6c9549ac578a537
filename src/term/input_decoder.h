// Turns the bytes a terminal sends into PC key words (scan code x 256 +
// character), so that key indexes and the key tables keep their meaning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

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
    void timeout();

private:
    std::vector<std::uint8_t> pending_;
    std::deque<InputEvent> events_;
    bool inPaste_ = false;
    // The input helper owns the rest.
};

}  // namespace tovik
