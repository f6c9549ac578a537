// TypeChar and CopyCharAbove: typing a character, with the closing-brace rule
// of C mode, enter matching of brackets and word wrap. The keyboard (a paste,
// a macro) delivers a character of several bytes as one key a byte: in the
// UTF-8 view its bytes are gathered and it goes in once it is whole.
#include <algorithm>
#include <string>
#include <utility>

#include "edit/edit_state.h"
#include "screen/messages.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/word_wrap.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"
#include "text/unicode.h"

namespace tovik {

namespace {

// The closing character paired with an opening one, or 0.
std::uint8_t closingPartner(const EditState& ed, std::uint8_t c) {
    const std::uint8_t* pairs = ed.cfg.at(cfg::BracketPairs);
    for (int i = 0; i < 4; ++i)
        if (pairs[i] == c) return pairs[i + 4];
    return 0;
}

// The key index RepeatCmd finds on the key of a character TypeChar gathered:
// no key has it.
constexpr std::uint16_t kGatheredCharKey = kOrdinaryCharIndex - 1;

// The bytes of the UTF-8 sequence that `lead` begins; 1 for a byte that
// begins none.
int sequenceLength(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

// Byte `b` goes on the sequence `s` (n bytes so far) as well-formed UTF-8 would.
bool goesOn(const std::uint8_t* s, int n, std::uint8_t b) {
    if ((b & 0xC0) != 0x80) return false;
    if (n != 1) return true;
    switch (s[0]) {
    case 0xE0: return b >= 0xA0;  // no overlong form
    case 0xED: return b <= 0x9F;  // no surrogate
    case 0xF0: return b >= 0x90;
    case 0xF4: return b <= 0x8F;  // nothing past U+10FFFF
    default: return true;
    }
}

// The command just read goes back to the key reader, to run after the bytes
// gathered so far. It was recorded as it was read (or with the body of the
// macro it came from): it must not be recorded a second time.
void giveBack(EditState& ed, bool recorded) {
    ed.keyboard.commandQueued = true;
    ed.loop.repeatCount = 0;
    if (recorded && ed.modes.macroRecording && !ed.modes.macroPaused && !ed.macros.playing)
        ed.macros.recordSkipOnce = true;
}

// The character whose first byte is `first`, into `out` (4 bytes of room):
// its length. In the UTF-8 view the keys after a lead byte are read while
// they go on its sequence; the first that does not goes back to the key
// reader, and the bytes gathered go in as bytes of their own.
int gatherChar(EditState& ed, std::uint8_t first, std::uint8_t* out) {
    out[0] = first;
    const int want = sequenceLength(first);
    if (want == 1 || !utf8View(ed)) return 1;
    int n = 1;
    while (n < want) {
        const std::uint16_t recordedBefore = ScrapLength(ed);
        const bool fromMacro = ed.macros.playing && !ed.modes.macroPaused;
        const KeyRecord next = GetCommand(ed, kEditingMode);
        const CommandCode c = next.command;
        const std::uint8_t b = next.ch;
        // A paste taken whole is typed on its own, after the bytes so far.
        if (c == cmd::TypeChar && ed.keyboard.paste.empty() && goesOn(out, n, b)) {
            out[n++] = b;
            continue;
        }
        giveBack(ed, fromMacro || ScrapLength(ed) != recordedBefore);
        break;
    }
    return n;
}

// Each character of a paste as it would be typed (in the UTF-8 view the
// bytes of a UTF-8 sequence together, as gatherChar takes them), each line
// break a Return: false at the first that fails.
bool typeEach(EditState& ed, const std::uint8_t* text, std::size_t n) {
    const bool utf8 = utf8View(ed);
    for (std::size_t i = 0; i < n;) {
        if (text[i] == '\r' || text[i] == '\n') {
            i += text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
            if (Return(ed) == 0) return false;
            continue;
        }
        int k = 1;
        const int want = utf8 ? sequenceLength(text[i]) : 1;
        while (k < want && i + static_cast<std::size_t>(k) < n && goesOn(text + i, k, text[i + k])) ++k;
        if (typeChars(ed, text + i, k, true) == 0) return false;
        i += static_cast<std::size_t>(k);
    }
    return true;
}

// A paste the key reader took whole. In insert mode it goes in as one edit;
// where a Return would not split the line (overwrite mode, ReturnNoSplit)
// it is typed character by character, as keys would type it.
std::uint16_t typePaste(EditState& ed) {
    const std::string paste = std::move(ed.keyboard.paste);
    ed.keyboard.paste.clear();
    // The paste is an undo step of its own: what is typed next begins another.
    if (!ed.keyboard.pasteGoesOn) ed.loop.runningCommand = 0;
    ed.keyboard.pastedKey = true;
    const auto* text = reinterpret_cast<const std::uint8_t*>(paste.data());
    const bool splits = !ed.cfg.flag(cfg::ReturnNoSplit) || paste.find_first_of("\r\n") == std::string::npos;
    if (ed.cfg.flag(cfg::InsertMode) && splits) {
        if (!ensureLine(ed)) return 0;
        return insertLines(ed, text, paste.size()) ? 1 : 0;
    }
    return typeEach(ed, text, paste.size()) ? 1 : 0;
}

}  // namespace

bool typedCharWraps(const EditState& ed, std::uint8_t c) {
    return ed.cfg.flag(cfg::WordWrap) && c != ' ' && ed.ring.cur().column > ed.cfg.word(cfg::RightMargin) + 1;
}

std::uint16_t TypeChar(EditState& ed, const KeyRecord& typed) {
    if (!ed.keyboard.paste.empty()) return typePaste(ed);
    // The paste the first byte came from (reading more keys forgets it).
    const bool pasted = ed.keyboard.pastedKey;
    const KeyRecord key = typed;
    GatheredChar& g = ed.gathered;
    // RepeatCmd gives back the key a gathered character began with: the
    // same character again, without reading keys.
    if (key.keyIndex == kGatheredCharKey && g.length > 0 && key.ch == g.bytes[0])
        return typeChars(ed, g.bytes.data(), g.length, pasted);
    std::uint8_t c[4];
    const int n = gatherChar(ed, key.ch, c);
    if (sequenceLength(key.ch) > 1 && utf8View(ed)) {
        std::copy_n(c, n, g.bytes.begin());
        g.length = n;
        KeyRecord& previous = ed.loop.previousCommandKey;
        if (previous.command == cmd::TypeChar && previous.ch == key.ch) previous.keyIndex = kGatheredCharKey;
    }
    return typeChars(ed, c, n, pasted);
}

std::uint16_t typeChars(EditState& ed, const std::uint8_t* text, int n, bool pasted) {
    // Most often: a letter typed in insert mode on a line with room.
    if (n == 1 && !pasted && text[0] >= ' ' && text[0] < 0x7F && text[0] != '}' && ed.cfg.flag(cfg::InsertMode) &&
        !ed.cfg.flag(cfg::EnterMatching) && !ed.cfg.flag(cfg::WordWrap)) {
        FileRecord& f = ed.ring.cur();
        const LineBuffer& line = curLine(ed);
        if (f.lineNo() <= f.lineCount() && !line.clipped &&
            std::max<int>(line.bufferLength, f.column - 1) + 2 < kMaxLineLength)
            return insertChar(ed, text[0]) ? 1 : 0;
    }
    if (!ensureLine(ed)) return 0;
    if (curLine(ed).clipped) {
        // A line that did not fit in the buffer is shown, never changed.
        Beep(ed);
        return 0;
    }
    // Pasted text keeps its own layout.
    const std::uint8_t c = text[0];
    const bool ascii = n == 1 && c < 0x80;
    const bool cMode = ed.ring.cur().cMode && !pasted;
    // A closing brace on an empty line goes back one indentation step.
    if (cMode && ascii && c == '}' && lineIsBlank(ed)) tabLeft(ed);
    // A mark that joins the character before it takes no column of its own:
    // it goes in, never over the character at the cursor.
    const bool joins = n > 1 && unicode::width(unicode::firstCodePoint(text, static_cast<std::size_t>(n))) == 0;
    // A full line takes the character all the same: the line goes on in its
    // next piece.
    if (!typeFlowing(ed, text, n, !ed.cfg.flag(cfg::InsertMode) && !joins)) return 0;
    if (ascii && ed.cfg.flag(cfg::EnterMatching) && !pasted && !(cMode && c == '{')) {
        if (const std::uint8_t close = closingPartner(ed, c); close != 0 && insertChar(ed, close)) cursorLeft(ed);
    }
    if (!pasted && typedCharWraps(ed, c)) wrapWhileTyping(ed);
    return 1;
}

std::uint16_t CopyCharAbove(EditState& ed) {
    FileRecord& f = ed.ring.cur();
    if (f.lineNo() <= 1) return 0;
    if (!ensureLine(ed)) return 0;
    // The line above as it would be loaded (tabs expanded), without storing
    // the cursor line's edits.
    TextBuffer& t = f.text;
    LineBuffer above;
    t.peek(t.prev(t.currentNode()), above);
    if (above.bufferLength < f.column) return 0;
    // The whole character above, whatever column of it the cursor is under.
    const BufferChar ch = line_chars::at(above, std::clamp(f.column, 1, kMaxLineLength) - 1);
    std::uint8_t text[unicode::kMaxCharBytes];
    std::copy_n(ch.bytes, ch.size, text);
    return typeChars(ed, text, ch.size, ed.keyboard.pastedKey);
}

}  // namespace tovik
