// Fuzz target: the terminal input decoder. Any bytes, read in any pieces, with
// the Esc timeout passing between reads (the layout is in decoder_input.h).
// Besides the sanitizers' faults it checks that
//  - the pieces do not matter: the same bytes read whole between the same
//    timeouts give the same events and leave the decoder waiting alike;
//  - a paste is text: its start and end alternate, and inside it come no
//    Break and no key words but characters, Enter and Tab;
//  - nothing stays pending: once the Esc timeout has passed the decoder waits
//    for nothing more, and inside a paste it holds no more than a cut-off end
//    marker;
//  - no key that follows is lost: after the session (ended by the paste's end
//    marker when a paste is open) one more key arrives as its PC word, alone.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "decoder_input.h"
#include "term/input_decoder.h"
#include "term/key_sequences.h"

namespace {

using tovik::InputDecoder;
using tovik::InputEvent;
namespace fz = tovik::fuzz;
namespace tk = tovik::termkeys;

std::string describe(const std::vector<InputEvent>& events) {
    std::string out;
    for (const InputEvent& e : events) {
        char buf[8];
        switch (e.kind) {
        case InputEvent::Kind::Key: std::snprintf(buf, sizeof buf, "%04X", e.word); break;
        case InputEvent::Kind::PasteStart: std::snprintf(buf, sizeof buf, "["); break;
        case InputEvent::Kind::PasteEnd: std::snprintf(buf, sizeof buf, "]"); break;
        case InputEvent::Kind::Break: std::snprintf(buf, sizeof buf, "Break"); break;
        }
        out += out.empty() ? "" : " ";
        out += buf;
    }
    return out;
}

[[noreturn]] void fail(const char* what, const std::vector<InputEvent>& events) {
    std::fprintf(stderr, "decoder fuzz: %s\n  events: %s\n", what, describe(events).c_str());
    std::abort();
}

bool sameEvents(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].word != b[i].word) return false;
    }
    return true;
}

// What a pasted byte may give: a character with scan code 00 (a control
// character or a byte above 7Fh), Enter, Tab, or a printable character's word.
bool isPastedText(std::uint16_t word) {
    static const std::array<std::uint16_t, 0x5F> printable = [] {
        std::array<std::uint16_t, 0x5F> words{};
        for (std::uint8_t c = 0x20; c < 0x7F; ++c) words[c - 0x20] = tk::byteWord(c);
        return words;
    }();
    if (word == tk::wordOf(tk::Key::Enter, {}) || word == tk::wordOf(tk::Key::Tab, {})) return true;
    if ((word >> 8) == 0) return word != 0;
    const std::uint8_t c = word & 0xFF;
    return c >= 0x20 && c < 0x7F && printable[c - 0x20] == word;
}

// A decoder with the events it gave since they were last compared, and the
// paste state those events tell.
struct Session {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    bool inPaste = false;

    explicit Session(std::string_view term) { decoder.setTerminal(term); }

    void feed(std::string_view bytes, bool bytewise) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (bytewise) {
            for (std::size_t i = 0; i < bytes.size(); ++i) decoder.feed(p + i, 1);
        } else {
            decoder.feed(p, bytes.size());
        }
        collect();
    }

    void timeout() {
        decoder.timeout();
        collect();
        if (decoder.waitingForMore()) fail("still waiting for more after the Esc timeout", events);
    }

    void collect() {
        InputEvent e;
        while (decoder.next(e)) {
            events.push_back(e);
            switch (e.kind) {
            case InputEvent::Kind::PasteStart:
                if (inPaste) fail("a paste started inside a paste", events);
                inPaste = true;
                break;
            case InputEvent::Kind::PasteEnd:
                if (!inPaste) fail("a paste ended outside a paste", events);
                inPaste = false;
                break;
            case InputEvent::Kind::Break:
                if (inPaste) fail("Break inside a paste", events);
                break;
            case InputEvent::Kind::Key:
                if (e.word == 0) fail("a key word 0000", events);
                if (inPaste && !isPastedText(e.word)) fail("a pasted byte gave a command key", events);
                break;
            }
        }
    }
};

// The session read in the fuzzer's pieces, beside the same bytes read whole
// between the same timeouts.
struct Twins {
    Session pieces;
    Session whole;
    std::string segment;  // bytes read since the last timeout, not yet given to `whole`

    explicit Twins(std::string_view term) : pieces(term), whole(term) {}

    void read(std::string_view bytes, bool bytewise) {
        pieces.feed(bytes, bytewise);
        segment.append(bytes);
    }

    void timeout() {
        whole.feed(segment, false);
        segment.clear();
        compare("the same bytes read in pieces and whole gave different events");
        pieces.timeout();
        whole.timeout();
        compare("the same bytes read in pieces and whole gave different events at the Esc timeout");
    }

    void compare(const char* what) {
        if (!sameEvents(pieces.events, whole.events) ||
            pieces.decoder.waitingForMore() != whole.decoder.waitingForMore()) {
            std::fprintf(stderr, "  whole:  %s\n", describe(whole.events).c_str());
            fail(what, pieces.events);
        }
        pieces.events.clear();
        whole.events.clear();
    }
};

// After the session: end an open paste, then type one more key.
void typeFinalKey(Session& s, std::uint8_t settings) {
    if (s.inPaste) {
        s.feed(fz::kPasteEnd, false);
        if (s.inPaste) fail("the end marker did not end the paste", s.events);
        // A cut-off end marker comes out as pasted text, then the paste ends.
        if (s.events.size() > fz::kPasteEnd.size() ||
            s.events.back().kind != InputEvent::Kind::PasteEnd) {
            fail("a paste held more than a cut-off end marker", s.events);
        }
        s.events.clear();
        s.timeout();
    }
    if (!s.events.empty()) fail("events after the Esc timeout with nothing read", s.events);
    const fz::FinalKey& key = fz::kFinalKeys[(settings & fz::kFinalKeyMask) >> fz::kFinalKeyShift];
    s.feed(key.bytes, (settings & fz::kFinalKeyBytewise) != 0);
    if (s.events.size() != 1 || s.events[0].kind != InputEvent::Kind::Key ||
        s.events[0].word != key.word) {
        fail("the key typed last did not arrive as itself alone", s.events);
    }
    if (s.decoder.waitingForMore()) fail("still waiting for more after a complete key", s.events);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t settings = data[0];
    Twins twins((settings & fz::kLinuxConsole) ? "linux" : "xterm-256color");
    std::size_t pos = 1;
    while (pos < size) {
        const std::uint8_t control = data[pos++];
        std::size_t n = control & fz::kLengthMask;
        if (n == fz::kRestOfInput || n > size - pos) n = size - pos;
        twins.read(std::string_view(reinterpret_cast<const char*>(data + pos), n),
                   (control & fz::kBytewise) != 0);
        pos += n;
        if (control & fz::kTimeoutAfter) twins.timeout();
    }
    twins.timeout();  // the input ends, and the Esc timeout passes
    typeFinalKey(twins.pieces, settings);
    return 0;
}
