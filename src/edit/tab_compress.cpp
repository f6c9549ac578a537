// compressTabs, and the ExpandTabs and CompressTabs commands over the marked
// block's lines or the whole file.
#include "edit/tab_compress.h"

#include <algorithm>

#include "base/scope_exit.h"

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

// Every line of the range (the marked block's lines, or the whole file) loaded
// with its tabs expanded, compressed when asked, and stored again; then back to
// the cursor line. False when a line could not be stored.
// The lines rewritten: whether every one was stored, and whether the cursor
// had to go back to its line afterwards.
struct Rewritten {
    bool stored = false;
    bool movedBack = false;
};

Rewritten rewriteLines(EditState& ed, bool compress, TabRange range) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t start = f.lineNo();
    std::int32_t first = 1, last = f.lineCount();
    if (range == TabRange::BlockOrFile && BlockInThisFile(ed)) {
        first = ed.block.blockBeginLine;
        last = std::min(ed.block.blockEndLine, f.lineCount());
    }
    ed.redraw.windowRedraw = true;
    bool stored = storeLine(ed);
    {
        // The lines are taken with their tabs expanded, whatever the setting.
        const ScopedSetting expanded(ed.cfg, cfg::TabsExpand, 1);
        if (stored && f.lineNo() != first) {
            gotoLine(ed, first);
        } else {
            loadLine(ed);
        }
        for (std::int32_t line = first; stored && line <= last && f.lineNo() == line; ++line) {
            TextBuffer& t = f.text;
            if (compress) {
                LineBuffer b = t.line();
                t.setBuffer(b.text.data(), compressTabs(ed, b.text.data(), b.bufferLength));
            } else {
                t.untabBuffer();
            }
            stored = storeLine(ed);
            if (stored && line < last) rawNextLine(ed), loadLine(ed);
        }
    }
    Rewritten out{stored, false};
    if (f.lineNo() != start) {
        out.movedBack = gotoLine(ed, start);
    } else {
        storeLine(ed);
        loadLine(ed);  // as the restored setting shows it
    }
    return out;
}

}  // namespace

int compressTabs(const EditState& ed, std::uint8_t* text, int length) {
    const int w = std::max<int>(1, ed.ring.cur().tabWidth);
    int out = 0;
    int pending = 0;  // spaces seen since the last stop, not yet written
    int i = 0;
    for (; i < length; ++i) {
        const std::uint8_t c = text[i];
        if (c == ' ') {
            ++pending;
            if ((i + 1) % w == 0) {
                if (pending >= 2) {
                    text[out++] = kTab;
                } else {
                    text[out++] = ' ';
                }
                pending = 0;
            }
            continue;
        }
        for (; pending > 0; --pending) text[out++] = ' ';
        text[out++] = c;
        if (c == '\'' || c == '"' || c == kTab) {
            ++i;
            break;
        }
    }
    for (; pending > 0; --pending) text[out++] = ' ';
    for (; i < length; ++i) text[out++] = text[i];
    return out;
}

bool rewriteTabs(EditState& ed, bool compress, TabRange range) { return rewriteLines(ed, compress, range).stored; }

// The command's result is that of its last move: 1 when the cursor had to go
// back to its line.
std::uint16_t ExpandTabs(EditState& ed) { return rewriteLines(ed, false, TabRange::BlockOrFile).movedBack ? 1 : 0; }

std::uint16_t CompressTabs(EditState& ed) {
    return rewriteLines(ed, true, TabRange::BlockOrFile).movedBack ? 1 : 0;
}

}  // namespace tovik
