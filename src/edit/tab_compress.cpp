// compressTabs, and the ExpandTabs and CompressTabs commands over the marked
// block's lines or the whole file.
#include "edit/tab_compress.h"

#include <algorithm>

#include "core/editor.h"
#include "core/handlers.h"
#include "core/later_steps.h"
#include "text/line_list.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

// Every line of the range (the marked block's lines, or the whole file) loaded
// with its tabs expanded, compressed when asked, and stored again; then back to
// the cursor line. False when a line could not be stored.
bool rewriteLines(Editor& ed, bool compress) {
    FileRecord& f = ed.ring.cur;
    const std::int32_t start = f.lineNo;
    std::int32_t first = 1, last = f.lineCount;
    if (BlockInThisFile(ed)) {
        first = ed.block.blockBeginLine;
        last = std::min(ed.block.blockEndLine, f.lineCount);
    }
    ed.redraw.windowRedraw = true;
    const bool expand = ed.cfg.flag(cfg::TabsExpand);
    ed.cfg.setFlag(cfg::TabsExpand, true);
    bool stored = storeLine(ed);
    if (stored && f.lineNo != first) {
        gotoLine(ed, first);
    } else {
        loadLine(ed);  // with the tabs expanded
    }
    for (std::int32_t line = first; stored && line <= last && f.lineNo == line; ++line) {
        LineBuffer& b = ed.line;
        if (compress) b.bufferLength = compressTabs(ed, b.text.data(), b.bufferLength);
        if (b.bufferLength > 0) b.lineDirty = true;
        stored = storeLine(ed);
        if (stored && line < last) rawNextLine(ed), loadLine(ed);
    }
    ed.cfg.setFlag(cfg::TabsExpand, expand);
    if (f.lineNo != start) {
        gotoLine(ed, start);
    } else {
        storeLine(ed);
        loadLine(ed);  // as the restored setting shows it
    }
    return stored;
}

}  // namespace

int compressTabs(const Editor& ed, std::uint8_t* text, int length) {
    const int w = std::max<int>(1, ed.ring.cur.tabWidth);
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

std::uint16_t ExpandTabs(Editor& ed) { return rewriteLines(ed, false) ? 1 : 0; }

std::uint16_t CompressTabs(Editor& ed) { return rewriteLines(ed, true) ? 1 : 0; }

}  // namespace tovik
