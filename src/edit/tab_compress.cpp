// compressTabs, and the ExpandTabs and CompressTabs commands over the marked
// block's lines or the whole file.
#include "edit/tab_compress.h"

#include <algorithm>
#include <array>

#include "base/scope_exit.h"

#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "doc/block_marks.h"
#include "edit/cursor_edits.h"
#include "text/tab_runs.h"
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
    bool stored = storeLine(ed).ok();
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
                std::array<std::uint8_t, kMaxLineBytes> out;
                t.setBuffer(out.data(), compressTabs(ed, t.line(), out.data()));
            } else {
                t.untabBuffer();
            }
            stored = storeLine(ed).ok();
            if (stored && line < last) rawNextLine(ed), loadLine(ed);
        }
    }
    Rewritten out{stored, false};
    if (f.lineNo() != start) {
        out.movedBack = gotoLine(ed, start);
    } else {
        storeLineAndGoOn(ed);
        loadLine(ed);  // as the restored setting shows it
    }
    return out;
}

}  // namespace

int compressTabs(const EditState& ed, const LineBuffer& line, std::uint8_t* out) {
    const int w = std::max<int>(1, ed.ring.cur().tabWidth);
    int n = 0;
    int pending = 0;  // spaces seen since the last stop, not yet written
    int i = 0;
    for (; i < line.bufferLength; ++i) {
        const std::uint8_t c = line.text[static_cast<std::size_t>(i)];
        if (c == ' ') {
            ++pending;
            if ((i + 1) % w == 0) {
                out[n++] = pending >= 2 ? kTab : ' ';
                pending = 0;
            }
            continue;
        }
        for (; pending > 0; --pending) out[n++] = ' ';
        if (line.kind(i) == kCharTail) continue;
        n += tab_runs::storedRange(line, i, i + 1, out + n, true);
        if (c == '\'' || c == '"' || c == kTab) {
            ++i;
            break;
        }
    }
    for (; pending > 0; --pending) out[n++] = ' ';
    return n + tab_runs::storedRange(line, i, line.bufferLength, out + n, true);
}

int compressTabs(const EditState& ed, std::uint8_t* text, int length) {
    LineBuffer line;
    line.bufferLength = std::clamp(length, 0, kMaxLineLength);
    std::copy_n(text, line.bufferLength, line.text.begin());
    return compressTabs(ed, line, text);
}

bool rewriteTabs(EditState& ed, bool compress, TabRange range) { return rewriteLines(ed, compress, range).stored; }

// The command's result is that of its last move: 1 when the cursor had to go
// back to its line.
std::uint16_t ExpandTabs(EditState& ed) { return rewriteLines(ed, false, TabRange::BlockOrFile).movedBack ? 1 : 0; }

std::uint16_t CompressTabs(EditState& ed) {
    return rewriteLines(ed, true, TabRange::BlockOrFile).movedBack ? 1 : 0;
}

}  // namespace tovik
