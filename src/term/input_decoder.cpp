#include "term/input_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>


namespace tovik {

using termkeys::Key;
using termkeys::Mods;

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// decodeOne's answer when the buffered bytes may be the start of a longer sequence.
constexpr std::size_t kNeedMore = static_cast<std::size_t>(-1);
// No key sequence is this long: a longer one is noise, dropped up to its final byte.
constexpr std::size_t kMaxSequence = 64;
// Terminal replies (OSC, DCS) longer than this were typed text after all.
constexpr std::size_t kMaxString = 4096;
constexpr std::int32_t kAbsent = -1;
constexpr std::int32_t kNumberCap = 9999999;

bool isParameterByte(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool isFinalByte(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

bool isDigits(const std::uint8_t* p, std::size_t n) {
    return n > 0 && std::all_of(p, p + n, [](std::uint8_t b) { return b >= '0' && b <= '9'; });
}

// Private-use code points are the kitty protocol's codes for keys without a
// character (or another program's internal numbers); never text.
bool isPrivateUse(std::uint32_t cp) {
    return (cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000;
}

Mods withAlt(Mods m, bool alt) {
    m.alt = m.alt || alt;
    return m;
}

}  // namespace

// Fields separated by ';', each with sub-values separated by ':'
// (kitty: code:shifted:base ; modifiers:event). Absent values are kAbsent.
struct InputDecoder::Params {
    static constexpr int kFields = 4;
    static constexpr int kSubs = 3;
    std::array<std::array<std::int32_t, kSubs>, kFields> value{};
    int count = 0;   // number of fields written, 0 for none
    bool ok = true;  // false for bytes that are no numbers or separators

    Params(const std::uint8_t* p, std::size_t n) {
        for (auto& field : value) field.fill(kAbsent);
        if (n == 0) return;
        count = 1;
        int field = 0;
        int sub = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t b = p[i];
            if (b >= '0' && b <= '9') {
                if (field >= kFields || sub >= kSubs) continue;
                std::int32_t& v = value[static_cast<std::size_t>(field)][static_cast<std::size_t>(sub)];
                v = std::min(kNumberCap, (v == kAbsent ? 0 : v) * 10 + (b - '0'));
            } else if (b == ';') {
                ++field;
                sub = 0;
                count = std::min(field + 1, kFields);
            } else if (b == ':') {
                ++sub;
            } else {
                ok = false;
                return;
            }
        }
    }

    std::int32_t get(int field, int sub, std::int32_t otherwise) const {
        if (field >= kFields || sub >= kSubs) return otherwise;
        const std::int32_t v = value[static_cast<std::size_t>(field)][static_cast<std::size_t>(sub)];
        return v == kAbsent ? otherwise : v;
    }
};

void InputDecoder::feed(const std::uint8_t* bytes, std::size_t n) {
    if (n == 0) return;
    pending_.insert(pending_.end(), bytes, bytes + n);
    decodeBuffered(false);
}

bool InputDecoder::next(InputEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

// Inside a paste the bytes still to come are part of one burst: a cut-off end
// marker or character waits for them however long they take, so that a slow
// paste never ends early and never turns into commands.
bool InputDecoder::waitingForMore() const { return !inPaste_ && (!pending_.empty() || discarding_); }

void InputDecoder::timeout() {
    if (inPaste_) return;
    decodeBuffered(true);
    discarding_ = false;
}

void InputDecoder::setTerminal(std::string_view termName) {
    linuxConsole_ = termName == "linux" || termName.starts_with("linux-");
}

void InputDecoder::decodeBuffered(bool flush) {
    std::size_t pos = 0;
    while (pos < pending_.size()) {
        const std::size_t used = decodeOne(pending_.data() + pos, pending_.size() - pos, flush);
        if (used == kNeedMore) break;
        pos += used;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
}

// Decodes the event at the start of p[0..n): returns the bytes it took, or
// kNeedMore (never when flushing) when they may be the start of a longer sequence.
std::size_t InputDecoder::decodeOne(const std::uint8_t* p, std::size_t n, bool flush) {
    if (discarding_) {
        if (isParameterByte(p[0]) || isIntermediateByte(p[0])) return 1;
        discarding_ = false;
        if (isFinalByte(p[0])) return 1;
    }
    if (inPaste_) return decodePasted(p, n);
    if (p[0] >= 0x80) return decodeHighByte(p);
    if (p[0] != kEsc) {
        emitKey(termkeys::byteWord(p[0]));
        return 1;
    }
    if (n < 2) {
        if (!flush) return kNeedMore;
        emitKey(termkeys::kEscWord);
        return 1;
    }
    const std::uint8_t c = p[1];
    if (c == '[' || c == 'O') return decodeControl(p, n, 1, flush, false);
    if (c == ']' || c == 'P' || c == '_') return decodeString(p, n, flush);
    if (c == kEsc) {
        // ESC ESC [ and ESC ESC O: Alt with a key that sends a sequence (rxvt,
        // xterm's metaSendsEscape). Otherwise the first ESC was the Esc key.
        if (n < 3) {
            if (!flush) return kNeedMore;
            emitKey(termkeys::kEscWord);
            return 1;
        }
        if (p[2] == '[' || p[2] == 'O') return decodeControl(p, n, 2, flush, true);
        emitKey(termkeys::kEscWord);
        return 1;
    }
    if (c >= 0x80) return 1;  // Alt with a non-ASCII character: the character follows alone
    if (c == '\t' && linuxConsole_) {
        // The Linux console sends ESC Tab for Shift-Tab.
        emitKey(termkeys::wordOf(Key::Tab, Mods{true, false, false}));
        return 2;
    }
    emitKey(termkeys::altByteWord(c));
    return 2;
}

// A CSI or SS3 sequence whose introducer ('[' or 'O') is p[intro]; `alt` when
// an extra ESC came before it.
std::size_t InputDecoder::decodeControl(const std::uint8_t* p, std::size_t n, std::size_t intro,
                                        bool flush, bool alt) {
    const bool csi = p[intro] == '[';
    const std::size_t start = intro + 1;
    // The bare introducer is Alt-[ or Alt-O typed on its own.
    auto bareIntroducer = [&] {
        if (alt) emitKey(termkeys::kEscWord);
        emitKey(termkeys::altByteWord(p[intro]));
    };

    if (csi && start < n && p[start] == '[') {
        // The Linux console's F1..F5: ESC [ [ A .. ESC [ [ E.
        if (start + 1 >= n) {
            if (!flush) return kNeedMore;
            bareIntroducer();  // Alt-[ and then [ typed
            return start;
        }
        const std::uint8_t f = p[start + 1];
        if (!isIntermediateByte(f) && !isParameterByte(f) && !isFinalByte(f)) return start + 1;
        if (f >= 'A' && f <= 'E') emitKey(termkeys::wordOf(termkeys::functionKey(f - 'A' + 1), Mods{false, alt, false}));
        return start + 2;
    }

    std::size_t i = start;
    std::size_t intermediates = 0;
    bool misplaced = false;  // a parameter byte after an intermediate byte
    std::uint8_t final = 0;
    for (; i < n; ++i) {
        const std::uint8_t b = p[i];
        if (i - start >= kMaxSequence) {
            discarding_ = true;
            return i;
        }
        if (isParameterByte(b)) {
            misplaced = misplaced || intermediates > 0;
            continue;
        }
        if (isIntermediateByte(b)) {
            // rxvt ends Shift-modified keys with '$' (ESC [ 2 $ is Shift-Ins).
            if (csi && b == '$' && intermediates == 0 && isDigits(p + start, i - start)) {
                final = b;
                break;
            }
            ++intermediates;
            continue;
        }
        if (isFinalByte(b)) {
            final = b;
            break;
        }
        // A control character or a byte above 7Eh breaks the sequence off; it is
        // decoded on its own.
        if (i == start) {
            bareIntroducer();
            return start;
        }
        return i;
    }
    if (i == n) {
        if (!flush) return kNeedMore;
        if (n == start) bareIntroducer();
        return n;
    }

    const std::size_t paramEnd = i - intermediates;
    const bool isRxvtShift = final == '$';
    if (misplaced || (intermediates > 0 && !isRxvtShift)) return i + 1;
    // A private marker (? < = >) starts replies and mouse reports, never a key.
    if (paramEnd > start && p[start] >= 0x3C && p[start] <= 0x3F) return i + 1;
    const Params params(p + start, paramEnd - start);
    if (!params.ok) return i + 1;
    if (csi) {
        csiKey(final, params, alt);
    } else {
        ss3Key(final, params, alt);
    }
    return i + 1;
}

void InputDecoder::csiKey(std::uint8_t final, const Params& params, bool alt) {
    const std::int32_t first = params.get(0, 0, kAbsent);
    const std::int32_t eventType = params.get(1, 1, 1);
    if (eventType == 3) return;  // a key release (kitty, when asked for them)
    switch (final) {
    case '~':
        if (first == 200) {
            emit(InputEvent::Kind::PasteStart);
            inPaste_ = true;
            pasteAfterCr_ = false;
            return;
        }
        if (first == 27) {  // xterm modifyOtherKeys: CSI 27 ; modifiers ; code ~
            if (params.count != 3) return;
            codeKey(params.get(2, 0, kAbsent), kAbsent, kAbsent, params.get(1, 0, 1), 1, alt);
            return;
        }
        [[fallthrough]];
    case '$':
    case '^':
    case '@': {
        Mods mods;
        if (final == '~') {
            mods = termkeys::modsFromParameter(params.get(1, 0, 1));
        } else {
            if (params.count != 1) return;
            mods.shift = final == '$' || final == '@';
            mods.ctrl = final == '^' || final == '@';
        }
        bool impliedShift = false;
        const auto key = termkeys::tildeKey(first, impliedShift);
        if (!key) return;
        mods.shift = mods.shift || impliedShift;
        emitKey(termkeys::wordOf(*key, withAlt(mods, alt)));
        return;
    }
    case 'u':
        codeKey(first, params.get(0, 1, kAbsent), params.get(0, 2, kAbsent), params.get(1, 0, 1),
                eventType, alt);
        return;
    case 'Z': {  // Shift-Tab
        Mods mods = termkeys::modsFromParameter(params.get(1, 0, 1));
        mods.shift = true;
        emitKey(termkeys::wordOf(Key::Tab, withAlt(mods, alt)));
        return;
    }
    default: {
        Mods implied;
        auto key = termkeys::csiFinalKey(final, implied);
        // libvterm sends the modified application keypad keys as CSI 1;m and
        // the SS3 final (CSI 1;5k is Ctrl-grey +). Only the form with a
        // modifier counts: CSI m, CSI n and CSI M alone are no keys.
        if (!key && first == 1 && params.count == 2 && !(final >= 'a' && final <= 'd'))
            key = termkeys::ss3Key(final, false, implied);
        // Only CSI final and CSI 1;m final are keys (a cursor position report,
        // CSI row;col R, is not).
        if (!key || (first != kAbsent && first != 1) || params.count > 2) return;
        Mods mods = termkeys::modsFromParameter(params.get(1, 0, 1));
        mods.shift = mods.shift || implied.shift;
        emitKey(termkeys::wordOf(*key, withAlt(mods, alt)));
        return;
    }
    }
}

void InputDecoder::ss3Key(std::uint8_t final, const Params& params, bool alt) {
    Mods implied;
    const auto key = termkeys::ss3Key(final, linuxConsole_, implied);
    if (!key || params.count > 2) return;
    // Older terminals put the modifier right after SS3 (ESC O 5 P), newer ones
    // as the second number (ESC O 1;5 P).
    Mods mods = termkeys::modsFromParameter(params.count > 0 ? params.get(params.count - 1, 0, 1) : 1);
    mods.ctrl = mods.ctrl || implied.ctrl;
    emitKey(termkeys::wordOf(*key, withAlt(mods, alt)));
}

// A key reported by its code point: the kitty protocol (with the shifted and
// base-layout alternates it may add) and modifyOtherKeys.
void InputDecoder::codeKey(std::int32_t code, std::int32_t shiftedCode, std::int32_t baseCode,
                           std::int32_t modifiers, std::int32_t eventType, bool alt) {
    if (eventType == 3 || code < 0) return;
    const Mods mods = withAlt(termkeys::modsFromParameter(modifiers), alt);
    auto ascii = [](std::int32_t c) { return c >= 0x20 && c < 0x7F; };
    switch (code) {
    case 8:
    case 127: emitKey(termkeys::wordOf(Key::Backspace, mods)); return;
    case 9: emitKey(termkeys::wordOf(Key::Tab, mods)); return;
    case 13: emitKey(termkeys::wordOf(Key::Enter, mods)); return;
    case 27: emitKey(termkeys::wordOf(Key::Esc, mods)); return;
    default: break;
    }
    const auto cp = static_cast<std::uint32_t>(code);
    // With Ctrl or Alt the key's place on the US layout decides (Ctrl-C on a
    // Cyrillic layout is still Ctrl-C); with Shift the shifted character.
    if ((mods.ctrl || mods.alt) && ascii(baseCode)) {
        emitKey(termkeys::charWord(static_cast<std::uint32_t>(baseCode), mods));
        return;
    }
    if (ascii(code)) {
        const bool useShifted = mods.shift && ascii(shiftedCode);
        emitKey(termkeys::charWord(useShifted ? static_cast<std::uint32_t>(shiftedCode) : cp, mods));
        return;
    }
    if (isPrivateUse(cp)) {
        if (const auto key = termkeys::kittyKey(cp)) emitKey(termkeys::wordOf(*key, mods));
        return;
    }
    if (cp < 0x80 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    const bool useShifted = mods.shift && shiftedCode >= 0x80 && shiftedCode <= 0x10FFFF &&
                            !(shiftedCode >= 0xD800 && shiftedCode <= 0xDFFF) &&
                            !isPrivateUse(static_cast<std::uint32_t>(shiftedCode));
    emitCodePoint(useShifted ? static_cast<std::uint32_t>(shiftedCode) : cp);
}

// ESC ] (OSC), ESC P (DCS), ESC _ (APC): strings the terminal sends as replies,
// ended by ST (ESC \) or, for OSC, BEL. Replies come in one burst and hold no
// control characters; when the bytes stop (the timeout) or a control character
// comes first, the introducer was an Alt key and the rest typed text.
std::size_t InputDecoder::decodeString(const std::uint8_t* p, std::size_t n, bool flush) {
    auto replay = [&](std::size_t end) {
        emitKey(termkeys::altByteWord(p[1]));
        for (std::size_t j = 2; j < end; ++j) emitKey(termkeys::byteWord(p[j]));
        return end;
    };
    for (std::size_t i = 2; i < n; ++i) {
        const std::uint8_t b = p[i];
        if (i >= kMaxString) return replay(i);
        if (b == 0x07 && p[1] == ']') return i + 1;
        if (b == kEsc) {
            if (i + 1 >= n) return flush ? replay(i) : kNeedMore;
            if (p[i + 1] == '\\') return i + 2;
            return replay(i);
        }
        if (b < 0x20 || b == 0x7F) return replay(i);
    }
    return flush ? replay(n) : kNeedMore;
}

std::size_t InputDecoder::decodePasted(const std::uint8_t* p, std::size_t n) {
    static constexpr std::uint8_t kEnd[] = {kEsc, '[', '2', '0', '1', '~'};
    if (p[0] == kEsc) {
        const std::size_t m = std::min(n, sizeof kEnd);
        if (std::memcmp(p, kEnd, m) == 0) {
            if (m == sizeof kEnd) {
                inPaste_ = false;
                pasteAfterCr_ = false;
                emit(InputEvent::Kind::PasteEnd);
                return m;
            }
            return kNeedMore;
        }
    }
    if (p[0] >= 0x80) return decodeHighByte(p);
    pastedByte(p[0]);
    return 1;
}

void InputDecoder::pastedByte(std::uint8_t byte) {
    const bool afterCr = pasteAfterCr_;
    pasteAfterCr_ = byte == '\r';
    if (byte == '\n' && afterCr) return;  // CR LF is one line break
    if (byte == '\r' || byte == '\n') {
        emit(InputEvent::Kind::Key, termkeys::wordOf(Key::Enter, {}));
    } else if (byte == '\t') {
        emit(InputEvent::Kind::Key, termkeys::wordOf(Key::Tab, {}));
    } else if (byte == 0) {
        // A NUL is no text.
    } else if (byte < 0x20 || byte == 0x7F) {
        emit(InputEvent::Kind::Key, byte);  // scan code 00: inserted as it is, never a command
    } else {
        emit(InputEvent::Kind::Key, termkeys::byteWord(byte));
    }
}

void InputDecoder::emitKey(std::uint16_t word) {
    if (word == 0) return;  // the PC keyboard gives nothing for this combination
    if (word == termkeys::kCtrlBackslash) {
        emit(InputEvent::Kind::Break);
        return;
    }
    emit(InputEvent::Kind::Key, word);
}

// Bytes 80h..FFh (UTF-8 text typed or pasted) are characters of their own,
// as Alt + keypad digits give them: the text keeps the very bytes typed.
std::size_t InputDecoder::decodeHighByte(const std::uint8_t* p) {
    emit(InputEvent::Kind::Key, p[0]);
    return 1;
}

// A code point a keyboard protocol reported arrives as its UTF-8 bytes.
void InputDecoder::emitCodePoint(std::uint32_t cp) {
    std::uint8_t bytes[4];
    std::size_t n = 0;
    if (cp < 0x800) {
        bytes[n++] = static_cast<std::uint8_t>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        bytes[n++] = static_cast<std::uint8_t>(0xE0 | (cp >> 12));
        bytes[n++] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        bytes[n++] = static_cast<std::uint8_t>(0xF0 | (cp >> 18));
        bytes[n++] = static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F));
        bytes[n++] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
    }
    bytes[n++] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    for (std::size_t i = 0; i < n; ++i) emit(InputEvent::Kind::Key, bytes[i]);
}

void InputDecoder::emit(InputEvent::Kind kind, std::uint16_t word) {
    events_.push_back(InputEvent{kind, word});
}

}  // namespace tovik
