// TypeChar and CopyCharAbove: typing a character, with the closing-brace rule
// of C mode, enter matching of brackets and word wrap.
#include <algorithm>

#include "edit/edit_state.h"
#include "screen/messages.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/word_wrap.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

// The closing character paired with an opening one, or 0.
std::uint8_t closingPartner(const EditState& ed, std::uint8_t c) {
    const std::uint8_t* pairs = ed.cfg.at(cfg::BracketPairs);
    for (int i = 0; i < 4; ++i)
        if (pairs[i] == c) return pairs[i + 4];
    return 0;
}

}  // namespace

bool typedCharWraps(const EditState& ed, std::uint8_t c) {
    return ed.cfg.flag(cfg::WordWrap) && c != ' ' && ed.ring.cur().column > ed.cfg.word(cfg::RightMargin) + 1;
}

std::uint16_t TypeChar(EditState& ed) { return typeChar(ed, ed.loop.currentKey.ch); }

std::uint16_t typeChar(EditState& ed, std::uint8_t c) {
    if (!ensureLine(ed)) return 0;
    // Pasted text keeps its own layout.
    const bool pasted = ed.keyboard.pastedKey;
    const bool cMode = ed.ring.cur().cMode && !pasted;
    // A closing brace on an empty line goes back one indentation step.
    if (cMode && c == '}' && lineIsBlank(ed)) tabLeft(ed);
    const bool typed = ed.cfg.flag(cfg::InsertMode) ? insertChar(ed, c) : overwriteChar(ed, c);
    if (!typed) {
        // A full line takes no more: the character is refused, nothing is lost.
        Beep(ed);
        return 0;
    }
    if (ed.cfg.flag(cfg::EnterMatching) && !pasted && !(cMode && c == '{')) {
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
    return typeChar(ed, above.text[static_cast<std::size_t>(std::clamp(f.column, 1, kMaxLineLength) - 1)]);
}

}  // namespace tovik
