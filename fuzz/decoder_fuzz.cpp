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
//    marker when a paste is open) one more key arrives as its PC word, alone;
//  - the terminal key source, given the session's bytes, delivers the keys the
//    decoder gives for them, and hands over the rest of each paste (takePaste,
//    at most the input's number of bytes a time) as exactly its bytes, up to
//    its own end and never past it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "decoder_input.h"
#include "term/input_decoder.h"
#include "term/key_sequences.h"
#include "term/terminal_keys.h"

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

// The session's bytes through the terminal key source, read whole (with the
// Esc timeout at the end), against the decoder's events for the same bytes.
void checkKeySource(std::string_view bytes, std::string_view term, std::size_t most) {
    Session decoded(term);
    decoded.feed(bytes, false);
    decoded.timeout();
    struct Expected {
        std::uint16_t word;
        int paste;  // 0: typed; else the paste's number
    };
    std::vector<Expected> keys;
    std::vector<bool> ended(1, false);  // by paste: its end marker came
    int paste = 0;
    for (const InputEvent& e : decoded.events) {
        if (e.kind == InputEvent::Kind::PasteStart) {
            paste = static_cast<int>(ended.size());
            ended.push_back(false);
        } else if (e.kind == InputEvent::Kind::PasteEnd) {
            ended[static_cast<std::size_t>(paste)] = true;
            paste = 0;
        } else if (e.kind == InputEvent::Kind::Key) {
            keys.push_back({e.word, paste});
        }
    }
    // A terminal that never sends anything more, and never goes away.
    static const int silent = [] {
        int fds[2];
        return ::pipe(fds) == 0 ? fds[0] : -1;
    }();
    if (silent < 0) return;
    tovik::TerminalKeys source(silent, nullptr, 0, 0);
    source.setTerminalType(term);
    source.supply(bytes);
    std::size_t k = 0;
    // (With no Esc timeout the second look finds what a lone ESC was.)
    while (source.keyAvailable() || source.keyAvailable()) {
        if (k >= keys.size()) fail("the key source gave more keys than the decoder", decoded.events);
        const std::uint16_t word = source.readKeyWord();
        if (word != keys[k].word || source.pasting() != (keys[k].paste != 0))
            fail("the key source gave another key than the decoder", decoded.events);
        const int from = keys[k++].paste;
        if (from == 0) continue;
        std::string want;
        while (k < keys.size() && keys[k].paste == from) {
            const int b = tovik::pastedByte(keys[k].word);
            if (want.size() >= most && b >= 0 && b < 0x80) break;
            if (b >= 0) want.push_back(static_cast<char>(b));
            ++k;
        }
        const bool whole = (k == keys.size() || keys[k].paste != from) && ended[static_cast<std::size_t>(from)];
        std::string text;
        if (source.takePaste(text, most) != whole || text != want)
            fail("the key source handed over another part of the paste than its keys", decoded.events);
    }
    if (k != keys.size()) fail("the key source gave fewer keys than the decoder", decoded.events);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t settings = data[0];
    const std::string_view term = (settings & fz::kLinuxConsole) ? "linux" : "xterm-256color";
    Twins twins(term);
    std::string all;
    std::size_t pos = 1;
    while (pos < size) {
        const std::uint8_t control = data[pos++];
        std::size_t n = control & fz::kLengthMask;
        if (n == fz::kRestOfInput || n > size - pos) n = size - pos;
        const std::string_view bytes(reinterpret_cast<const char*>(data + pos), n);
        twins.read(bytes, (control & fz::kBytewise) != 0);
        all.append(bytes);
        pos += n;
        if (control & fz::kTimeoutAfter) twins.timeout();
    }
    twins.timeout();  // the input ends, and the Esc timeout passes
    typeFinalKey(twins.pieces, settings);
    checkKeySource(all, term, fz::pastePart(settings));
    return 0;
}
