// The search: it runs over the stored lines of the current file, one line at
// a time, and loads only the line it stops on into the line buffer.
#include <algorithm>
#include <string>

#include "block/block_state.h"
#include "block/search_compare.h"
#include "block/search_line.h"
#include "block/search_ops.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"
#include "ui/message_boxes.h"

namespace tovik {

namespace {

// The lines searched between two looks for the Break key (a look costs a
// system call).
constexpr std::int32_t kBreakPollLines = 1024;

// One search over the current file: what stays the same from line to line.
class Searcher {
public:
    explicit Searcher(BlockState& ed)
        : ed_(ed), st_(ed.search), text_(ed.ring.cur().text), settings_(ed.ring.cur().textSettings()) {}

    // Where a walk over the lines stopped: the line and the offset of the
    // occurrence accepted there; `at` -1 when there was none up to the last
    // line, or the Break key was pressed.
    struct Stop {
        HeapAddr node;
        std::int32_t line;
        int at;
    };

    // From line `line` (at `node`), where text[from, limit) is searched, on
    // to `lastLine`, whose lines are searched whole.
    Stop walk(HeapAddr node, std::int32_t line, std::int32_t lastLine, int from, int limit) {
        const bool checked = st_.options.wholeWords || st_.options.local;
        if (st_.options.back) return walkAs<true>(checked, node, line, lastLine, from, limit);
        return walkAs<false>(checked, node, line, lastLine, from, limit);
    }

private:
    template <bool Back>
    Stop walkAs(bool checked, HeapAddr node, std::int32_t line, std::int32_t lastLine, int from, int limit) {
        if (st_.options.folded()) {
            if (checked) return walkLines<Back, true, true>(node, line, lastLine, from, limit);
            return walkLines<Back, true, false>(node, line, lastLine, from, limit);
        }
        if (checked) return walkLines<Back, false, true>(node, line, lastLine, from, limit);
        return walkLines<Back, false, false>(node, line, lastLine, from, limit);
    }

    // The loop over the lines, made once for each kind of search so that the
    // plain ones do little more for a line than look for the text in it.
    template <bool Back, bool Folded, bool Checked>
    [[gnu::noinline]] Stop walkLines(HeapAddr node, std::int32_t line, std::int32_t lastLine, int from, int limit) {
        int at = scanLine<Back, Folded, Checked>(node, line, from, limit);
        if (at >= 0) return {node, line, at};
        // The Break key is looked for before the first line after the start
        // line, then once in many lines.
        for (bool first = true; Back ? line > lastLine : line < lastLine; first = false) {
            node = Back ? text_.prev(node) : text_.next(node);
            line += Back ? -1 : 1;
            if ((first || line % kBreakPollLines == 0) && BreakRequested(ed_)) return {node, line, -1};
            at = scanLine<Back, Folded, Checked>(node, line, 0, kMaxLineLength);
            if (at >= 0) return {node, line, at};
        }
        return {node, line, -1};
    }

    // The occurrence accepted in text[from, limit) of a line: the first one
    // going forward, the last one going back; -1 when there is none.
    template <bool Back, bool Folded, bool Checked>
    [[gnu::always_inline]] int scanLine(HeapAddr node, std::int32_t line, int from, int limit) {
        const std::string_view pattern = Folded ? std::string_view(st_.foldedSearch) : std::string_view(st_.searchText);
        const int m = static_cast<int>(st_.searchText.size());
        const std::uint8_t* text = text_.textOf(node);
        const int length = std::min(text_.length(node), kMaxLineLength);
        const int end = std::min(limit, length);
        int best = -1;
        for (int p = from; p <= end - m;) {
            const int r = Folded ? findFolded(text + p, end - p, pattern) : findExact(text + p, end - p, pattern);
            if (r < 0) break;
            const int at = p + r;
            p = at + 1;  // overlapping occurrences are tried too
            if (Checked && !accepted(node, line, text, length, at)) continue;
            if (!Back) return at;
            best = at;
        }
        return best;
    }

    bool accepted(HeapAddr node, std::int32_t line, const std::uint8_t* text, int length, int at) {
        const int m = static_cast<int>(st_.searchText.size());
        if (st_.options.wholeWords) {
            // Beyond the ends of the line stands a blank.
            const std::uint8_t before = at > 0 ? text[at - 1] : ' ';
            const std::uint8_t after = at + m < length ? text[at + m] : ' ';
            if (isWordChar(ed_, before) || isWordChar(ed_, after)) return false;
        }
        if (st_.options.local) {
            // The block's columns are those of the line the text stands on.
            text_.setPosition(line, node);
            std::int32_t left = 0, right = -1;
            BlockColumns(ed_, false, left, right);
            const StoredLineColumns columns(text, length, settings_);
            const int first = columns.positionOf(at) + 1;
            const int last = columns.positionOf(at + m);
            if (first < left || last > right) return false;
        }
        return true;
    }

    BlockState& ed_;
    const SearchState& st_;
    TextBuffer& text_;
    TextSettings settings_;
};

// Where the search began, to go back to when it finds nothing.
struct StartPlace {
    std::int32_t line = 0;
    HeapAddr node = kNullAddr;
    bool nodeKnown = false;  // `node` is the line's node (the line did not change since)
    SavedCursor cursor;
};

void goBack(BlockState& ed, const StartPlace& start) {
    if (start.nodeKnown) {
        ed.ring.cur().text.setPosition(start.line, start.node);
        loadLine(ed);
    } else {
        gotoLine(ed, start.line);
    }
    restoreCursor(ed, start.cursor);
}

bool notFound(BlockState& ed, const StartPlace& start) {
    SearchState& st = ed.search;
    goBack(ed, start);
    if (ed.loop.breakFlag) {
        ErrorBox(ed, "INTERRUPTED");
    } else if (st.lastCommand != SearchCommand::Replace) {
        ShowMessage(ed, st.searchText + " Not found.");
        Beep(ed);
        ed.redraw.keepMessage = true;
    }
    return false;
}

}  // namespace

bool SearchText(BlockState& ed, int startOffset, bool again, SearchHit* hit) {
    SearchState& st = ed.search;
    const SearchOptions& o = st.options;
    if (st.searchText.empty()) return false;
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    StartPlace start;
    start.line = f.lineNo();
    start.cursor = saveCursor(ed);
    const bool back = o.back;

    std::int32_t endLine = f.lineCount();
    std::int32_t startLine = start.line;
    // The first line is searched from the cursor (forward: from startOffset
    // characters after it; back: the text before it), not as a whole.
    bool fromCursor = true;
    if (o.local) {
        if (!BlockInThisFile(ed)) {
            ErrorBox(ed, "Block not marked");
            return false;
        }
        const BlockMarks& b = ed.block;
        endLine = back ? b.blockBeginLine : b.blockEndLine;
        if (again && !cursorInBlock(ed)) {
            if (start.line < b.blockBeginLine || start.line > b.blockEndLine) {
                ErrorBox(ed, "Cursor not in block");
                return false;
            }
            // Beside the block on one of its lines: on with the next line.
            if (back ? prevLine(ed) : nextLine(ed)) {
                std::int32_t left = 0, right = -1;
                BlockColumns(ed, false, left, right);
                gotoColumn(ed, back ? right : left);
                fromCursor = false;
            }
            startLine = f.lineNo();
            if (!cursorInBlock(ed)) return notFound(ed, start);
        } else if (!(cursorInBlock(ed) && (!o.global || again))) {
            startLine = back ? b.blockEndLine : b.blockBeginLine;
            fromCursor = false;
        }
    } else {
        if (o.global && !again) {
            startLine = back ? f.lineCount() : 1;
            fromCursor = false;
        }
        if (back) endLine = 1;
    }

    if (st.lastCommand != SearchCommand::Replace) ShowMessage(ed, "Searching for: " + st.searchText);

    if (curLine(ed).lineDirty || startLine != f.lineNo()) {
        storeLine(ed);
        if (f.lineNo() == start.line) start.node = t.currentNode(), start.nodeKnown = true;
        rawGotoLine(ed, startLine);
    } else if (f.lineNo() == start.line) {
        start.node = t.currentNode(), start.nodeKnown = true;
    }
    if (t.currentNode() == kNullAddr || t.afterLast() || f.lineNo() < 1) {
        // On the empty line after the last: going back, the last line comes first.
        if (!back || f.lineNo() <= endLine || !rawPrevLine(ed)) return notFound(ed, start);
        fromCursor = false;
    }
    if (f.lineNo() != start.line) fromCursor = false;

    Searcher searcher(ed);
    std::int32_t line = f.lineNo();
    HeapAddr node = t.currentNode();
    int from = 0;
    int limit = kMaxLineLength;
    if (fromCursor) {
        const StoredLineColumns columns(t.textOf(node), t.length(node), f.textSettings());
        const int cursorOffset = columns.offsetAt(f.column - 1);
        if (back)
            limit = cursorOffset;
        else
            from = cursorOffset + startOffset;
    }
    const std::int32_t lastLine = back ? std::max(endLine, 1) : std::min(endLine, f.lineCount());
    const Searcher::Stop stop = searcher.walk(node, line, lastLine, from, limit);
    if (stop.at < 0) return notFound(ed, start);
    const int at = stop.at;
    node = stop.node;
    line = stop.line;

    // Found: the line of the occurrence comes into the buffer.
    t.setPosition(line, node);
    loadLine(ed);
    const StoredLineColumns columns(t.textOf(node), t.length(node), f.textSettings());
    const int column = columns.positionOf(at) + 1;
    const int width = std::max(columns.positionOf(at + static_cast<int>(st.searchText.size())) - column + 1, 1);
    gotoColumn(ed, column);
    revealSpan(ed, width);
    ed.redraw.windowRedraw = true;
    if (st.lastCommand != SearchCommand::Replace) ShowFound(ed, width);
    if (hit != nullptr) *hit = {at, width};
    return true;
}

void ShowFound(BlockState& ed, int n) {
    ed.redraw.windowRedraw = true;
    if (ed.redraw.screenOff) return;
    if (ed.cfg.flag(cfg::CenterFinds)) setRow(ed, ed.windows.cur().outerHeight / 2);
    MarkFoundText(ed, n);
    UpdateScreen(ed);
}

}  // namespace tovik
