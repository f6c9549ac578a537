// WrapPara: reflows the paragraph at or after the cursor between the wrap
// indent and the right margin, leaving the cursor on the line after it.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/line_shape.h"
#include "edit/word_wrap.h"
#include "edit/cursor_edits.h"
#include "screen/messages.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

// The cursor line's text made to start in column `indent`; false (said)
// when the line would pass the last column.
bool reindent(EditState& ed, int indent) {
    const int own = lineIndent(ed);
    if (own == 0 || own == indent) return true;
    if (curLine(ed).bufferLength + indent - own > kMaxLineLength) {
        SayLineWouldPass(ed);
        return false;
    }
    gotoColumn(ed, 1);
    if (own > indent)
        deleteChars(ed, own - indent);
    else
        insertRepeat(ed, ' ', indent - own);
    return true;
}

// Down to the next line when it belongs to the paragraph (exists and is not
// blank); a blank line is still moved onto. False at the paragraph's end.
bool downInParagraph(EditState& ed) {
    if (!cursorDown(ed)) return false;
    return !lineIsBlank(ed);
}

// The next line appended after the cursor line's text with one space between
// them (two after a line that ended in two blanks while trailing blanks are
// kept). False when nothing could be moved up.
bool joinNext(EditState& ed, int length) {
    FileRecord& f = ed.ring.cur();
    const bool keepsTwo = !f.removesTrailingBlanks() && curLine(ed).bufferLength == length + 2;
    gotoColumn(ed, length + (keepsTwo ? 3 : 2));
    const std::int32_t lines = f.lineCount();
    const int before = curLine(ed).bufferLength;
    if (!joinLine(ed, true)) return false;
    while (f.column <= curLine(ed).bufferLength && curLine(ed).text[static_cast<std::size_t>(f.column - 1)] == ' ')
        deleteChars(ed, 1);
    return f.lineCount() != lines || curLine(ed).bufferLength != before;
}

}  // namespace

std::uint16_t WrapPara(EditState& ed) {
    if (skipBlankLinesForward(ed) == 0) return 0;
    const int indent = wrapIndent(ed, true);
    const int margin = ed.cfg.word(cfg::RightMargin);
    bool later = false;  // past the paragraph's first line, which keeps its indentation
    for (bool going = true; going;) {
        if (later && !reindent(ed, indent)) return 0;
        later = true;
        for (;;) {
            const int length = trimmedLength(ed);
            if (length > margin) {
                gotoLineEnd(ed);
                const int wrapped = wrapLine(ed, indent);
                if (wrapped == kWrapWouldPass) return 0;
                if (wrapped == kNothingToWrap) going = downInParagraph(ed);
                if (wrapped == kWrappedLastLine) going = false;
                break;
            }
            // The line has room: the next line's words come up, unless the
            // paragraph ends here.
            const FileRecord& f = ed.ring.cur();
            if (f.lineNo() >= f.lineCount()) {
                going = false;
                break;
            }
            if (!downInParagraph(ed)) {
                going = false;
                break;
            }
            cursorUp(ed);
            if (!joinNext(ed, length)) {
                going = downInParagraph(ed);
                break;
            }
        }
    }
    gotoColumn(ed, indent);
    ed.redraw.windowRedraw = true;
    return 1;
}

}  // namespace tovik
