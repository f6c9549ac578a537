// wrapLine and the settings of word wrap: ToggleWordwrap and SetRmargin.
#include "edit/word_wrap.h"

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/line_shape.h"
#include "edit/number_prompt.h"
#include "edit/cursor_edits.h"
#include "screen/messages.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

constexpr int kMaxRightMargin = 1000;

// A blank at `column` of the line buffer; beyond the text every column is one.
bool blankAt(const EditState& ed, int column) {
    if (column > curLine(ed).bufferLength) return true;
    const std::uint8_t c = curLine(ed).text[static_cast<std::size_t>(column - 1)];
    return c == ' ' || c == 9;
}

// The column the words to move begin at, or 0 when there are none.
int splitColumn(const EditState& ed, int indent) {
    const int margin = ed.cfg.word(cfg::RightMargin) + 1;
    if (!blankAt(ed, margin)) {
        // Back to the space before the word that crosses the margin, but not
        // left of the indent and not into the line's own leading blanks.
        int col = margin;
        while (col > indent && !blankAt(ed, col)) --col;
        if (blankAt(ed, col) && col + 1 > lineIndent(ed)) return col + 1;
    }
    // No usable space before the margin: the first word after it.
    const int length = curLine(ed).bufferLength;
    int col = margin;
    while (col <= length && !blankAt(ed, col)) ++col;
    while (col <= length && blankAt(ed, col)) ++col;
    return col <= length ? col : 0;
}

}  // namespace

int wrapIndent(EditState& ed, bool fromNextLine) {
    int indent = 1;
    if (ed.cfg.flag(cfg::AutoIndent)) {
        indent = lineIndent(ed);
        if (fromNextLine && nextLine(ed)) {
            if (!lineIsBlank(ed)) indent = lineIndent(ed);
            prevLine(ed);
        }
    }
    if (indent < 1 || indent >= ed.cfg.word(cfg::RightMargin)) indent = 1;
    return indent;
}

int wrapLine(EditState& ed, int indent) {
    const int s = ed.ring.cur().column;
    const int split = splitColumn(ed, indent);
    if (split == 0) return kNothingToWrap;
    // The words moved, after the indent, must fit in a line.
    if (indent - 1 + curLine(ed).bufferLength - (split - 1) > kMaxLineLength) {
        SayLineWouldPass(ed);
        return kWrapWouldPass;
    }
    gotoColumn(ed, split);
    if (!splitLine(ed)) {
        gotoColumn(ed, s);  // out of memory: the line stays whole
        return kNothingToWrap;
    }
    if (!cursorDown(ed)) return kWrappedLastLine;
    gotoColumn(ed, 1);
    insertRepeat(ed, ' ', indent - 1);
    const int target = s - split + indent;
    if (target > 0) gotoColumn(ed, target);
    return kWrapped;
}

void wrapWhileTyping(EditState& ed) { wrapLine(ed, wrapIndent(ed, false)); }

std::uint16_t ToggleWordwrap(EditState& ed) {
    ed.cfg.setFlag(cfg::WordWrap, !ed.cfg.flag(cfg::WordWrap));
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t SetRmargin(EditState& ed) {
    int margin = 0;
    if (!askNumber(ed, "Right margin [1..1000]:", ed.cfg.word(cfg::RightMargin), 4, 1, kMaxRightMargin, margin))
        return 0;
    ed.cfg.setWord(cfg::RightMargin, static_cast<std::uint16_t>(margin));
    ed.cfg.setFlag(cfg::WordWrap, true);
    ed.redraw.statusRedraw = true;
    return 1;
}

}  // namespace tovik
