// The search: it runs over the stored lines of the current file, one line at
// a time, and loads only the line it stops on into the line buffer.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "block/block_chars.h"
#include "block/block_state.h"
#include "block/search_compare.h"
#include "block/search_line.h"
#include "block/search_ops.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "screen/messages.h"
#include "screen/screen_update.h"
#include "text/unicode.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"
#include "ui/message_boxes.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

// The lines searched between two looks for the Break key (a look costs a
// system call).
constexpr std::int32_t kBreakPollLines = 1024;

// The longest text a match may take (a search text of at most 59 bytes,
// each character of it matching at most four bytes).
constexpr int kMaxMatch = 1024;

// One search over the current file: what stays the same from line to line.
//
// A line that no line end follows goes on in the next piece: an occurrence
// may begin in one piece and end in a later one, and the text around an
// occurrence (for whole words) is that of the pieces beside it. In the
// UTF-8 view an occurrence begins and ends between characters.
class Searcher {
public:
    // `startNode` is where the walk begins; from the cursor going back only
    // its first `startLimit` bytes may hold an occurrence.
    Searcher(BlockState& ed, HeapAddr startNode, bool fromCursor, int startLimit)
        : ed_(ed), st_(ed.search), text_(ed.ring.cur().text), settings_(ed.ring.cur().textSettings()),
          utf8_(settings_.utf8), startNode_(startNode), startLimit_(startLimit),
          fromCursor_(fromCursor) {
        const SearchOptions& o = st_.options;
        m_ = static_cast<int>(st_.searchText.size());
        compare_ = !o.folded() ? kExact : utf8_ && unicode::hasNonAscii(reinterpret_cast<const std::uint8_t*>(st_.searchText.data()), st_.searchText.size()) ? kForms : kFolded;
        shortest_ = compare_ == kForms ? static_cast<int>(st_.caseForms.size()) : m_;
        longest_ = std::min(compare_ == kForms ? longestMatch(st_.caseForms) : m_, kMaxMatch);
    }

    // Where a walk over the lines stopped: the line and the offset of the
    // occurrence accepted there, and its bytes; `at` -1 when there was none
    // up to the last line, or the Break key was pressed.
    struct Stop {
        HeapAddr node;
        std::int32_t line;
        int at;
        int length;
    };

    // From line `line` (at `node`), where text[from, limit) is searched, on
    // to `lastLine`, whose lines are searched whole.
    Stop walk(HeapAddr node, std::int32_t line, std::int32_t lastLine, int from, int limit) {
        const bool checked = st_.options.wholeWords || st_.options.local;
        if (st_.options.back) return walkAs<true>(checked, node, line, lastLine, from, limit);
        return walkAs<false>(checked, node, line, lastLine, from, limit);
    }

private:
    enum Compare { kExact, kFolded, kForms };

    struct Match {
        int at = -1;
        int length = 0;
    };

    template <bool Back>
    Stop walkAs(bool checked, HeapAddr node, std::int32_t line, std::int32_t lastLine, int from, int limit) {
        switch (compare_) {
            case kExact:
                if (checked) return walkLines<Back, kExact, true>(node, line, lastLine, from, limit);
                return walkLines<Back, kExact, false>(node, line, lastLine, from, limit);
            case kFolded:
                if (checked) return walkLines<Back, kFolded, true>(node, line, lastLine, from, limit);
                return walkLines<Back, kFolded, false>(node, line, lastLine, from, limit);
            default:
                if (checked) return walkLines<Back, kForms, true>(node, line, lastLine, from, limit);
                return walkLines<Back, kForms, false>(node, line, lastLine, from, limit);
        }
    }

    // The loop over the lines, made once for each kind of search: a line is
    // looked at closely only where the text occurs in it or the line goes
    // on in the next piece.
    template <bool Back, int C, bool Checked>
    [[gnu::noinline]] Stop walkLines(HeapAddr node, std::int32_t line, std::int32_t lastLine, int from, int limit) {
        Match m = scanLine<Back, C, Checked>(node, line, from, limit);
        for (bool first = true; m.at < 0; first = false) {
            if (!nextCandidate<Back, C>(node, line, lastLine, first)) return {node, line, -1, 0};
            m = scanLine<Back, C, Checked>(node, line, 0, kMaxLineBytes);
        }
        return {node, line, m.at, m.length};
    }

    // On from `node` to the next line that holds the text or goes on in the
    // next piece: false at `lastLine` or when the Break key was pressed
    // (looked for before the first line after the start line, then once in
    // many lines). This is all a plain search does for most lines.
    template <bool Back, int C>
    [[gnu::noinline]] bool nextCandidate(HeapAddr& node, std::int32_t& line, std::int32_t lastLine, bool first) {
        // What the loop reads, in locals: nothing it calls writes them.
        const std::uint8_t* const base = text_.heap().at(0);
        const std::string_view pattern =
            C == kFolded ? std::string_view(st_.foldedSearch) : std::string_view(st_.searchText);
        const CaseForms* const forms = st_.caseForms.data();
        const int formCount = static_cast<int>(st_.caseForms.size());
        HeapAddr n = node;
        std::int32_t l = line;
        bool found = false;
        while (Back ? l > lastLine : l < lastLine) {
            std::memcpy(&n, base + n + (Back ? node_fields::kPrev : node_fields::kNext), sizeof n);
            l += Back ? -1 : 1;
            if ((first || l % kBreakPollLines == 0) && BreakRequested(ed_)) break;
            first = false;
            std::uint16_t word;
            std::memcpy(&word, base + n + node_fields::kLength, sizeof word);
            if ((word & kPartialLineMark) != 0) {
                found = true;
                break;
            }
            const std::uint8_t* text = base + n + kNodeHeader;
            const int length = word & kLengthBits;
            int bytes = 0;
            const int at = C == kForms ? findForms(text, length, forms, formCount, bytes)
                         : C == kFolded ? findFolded(text, length, pattern)
                                        : findExact(text, length, pattern);
            if (at >= 0) {
                found = true;
                break;
            }
        }
        node = n;
        line = l;
        return found;
    }

    // The first occurrence in p[0, n): its offset (or -1) and its bytes.
    template <int C>
    [[gnu::always_inline]] int find(const std::uint8_t* p, int n, int& length) const {
        if constexpr (C == kForms) {
            return findForms(p, n, st_.caseForms.data(), static_cast<int>(st_.caseForms.size()), length);
        } else {
            length = m_;
            if constexpr (C == kFolded) return findFolded(p, n, st_.foldedSearch);
            return findExact(p, n, st_.searchText);
        }
    }

    // The occurrence accepted in text[from, limit) of a line, or beginning
    // there and going on in the pieces after it: the first one going
    // forward, the last one going back.
    template <bool Back, int C, bool Checked>
    [[gnu::noinline]] Match scanLine(HeapAddr node, std::int32_t line, int from, int limit) {
        const std::uint8_t* text = text_.textOf(node);
        const int length = text_.length(node);
        const int end = std::min(limit, length);
        Match best;
        for (int p = from; p <= end - shortest_;) {
            int n = 0;
            const int r = find<C>(text + p, end - p, n);
            if (r < 0) break;
            const int at = p + r;
            p = at + 1;  // overlapping occurrences are tried too
            if (!acceptable<Checked>(node, line, at, n)) continue;
            best = {at, n};
            if (!Back) break;
        }
        if (!goesOn(text_, node) || (Back && fromCursor_ && node == startNode_) || longest_ < 2) return best;
        // Only a shorter one may begin before an occurrence found inside the piece.
        if (!Back && C != kForms && best.at >= 0) return best;
        const Match across = crossing<Back, C, Checked>(node, line, from);
        if (across.at >= 0 && (best.at < 0 || (Back ? across.at > best.at : across.at < best.at))) return across;
        return best;
    }

    // The occurrences that begin in the last bytes of a piece (from `from`
    // on) and end in the pieces it goes on in.
    template <bool Back, int C, bool Checked>
    Match crossing(HeapAddr node, std::int32_t line, int from) {
        const int length = text_.length(node);
        const int reach = longest_ - 1;
        const int start = std::max(from, length - reach);
        Match best;
        if (start >= length) return best;
        std::array<std::uint8_t, 2 * kMaxMatch> seam;
        const int own = length - start;
        std::memcpy(seam.data(), text_.textOf(node) + start, static_cast<std::size_t>(own));
        int n = own;
        HeapAddr piece = node;
        for (std::int32_t l = line; n - own < reach && goesOn(text_, piece) && l < text_.lineCount(); ++l) {
            piece = text_.next(piece);
            const bool limited = Back && fromCursor_ && piece == startNode_;
            int take = std::min(text_.length(piece), reach - (n - own));
            if (limited) take = std::min(take, startLimit_);
            std::memcpy(seam.data() + n, text_.textOf(piece), static_cast<std::size_t>(std::max(take, 0)));
            n += std::max(take, 0);
            if (limited || take < text_.length(piece)) break;
        }
        for (int p = 0; p < own;) {
            int m = 0;
            const int r = find<C>(seam.data() + p, n - p, m);
            if (r < 0) break;
            const int at = p + r;
            p = at + 1;
            if (at >= own) break;
            if (at + m <= own || !acceptable<Checked>(node, line, start + at, m)) continue;
            best = {start + at, m};
            if (!Back) break;
        }
        return best;
    }

    // Where an occurrence of `length` bytes from `at` of `node` ends: the
    // piece (into `node` and `line`) and the offset in it (the end of a
    // piece rather than the start of the next).
    int endOf(HeapAddr& node, std::int32_t& line, int at, int length) const {
        int end = at + length;
        while (end > text_.length(node) && line < text_.lineCount()) {
            end -= text_.length(node);
            node = text_.next(node);
            ++line;
        }
        return end;
    }

    template <bool Checked>
    [[gnu::always_inline]] bool acceptable(HeapAddr node, std::int32_t line, int at, int length) {
        if (utf8_ && !onCharEdges(node, line, at, length)) return false;
        return !Checked || accepted(node, line, at, length);
    }

    // In the UTF-8 view: the occurrence begins and ends between characters.
    bool onCharEdges(HeapAddr node, std::int32_t line, int at, int length) {
        if (!isCharStart(node, at)) return false;
        const int end = endOf(node, line, at, length);
        return isCharStart(node, end);
    }

    // Whether a character begins at `offset` of a piece (its ends count).
    bool isCharStart(HeapAddr node, int offset) {
        const std::uint8_t* text = text_.textOf(node);
        const int length = text_.length(node);
        if (offset <= 0 || offset >= length) return true;
        // Between two ASCII characters there is always a break.
        if (text[offset] < 0x80 && text[offset - 1] < 0x80) return true;
        return charStarts(node)[static_cast<std::size_t>(offset)] != 0;
    }

    // Where each character of a piece begins (kept for the last piece asked about).
    const std::vector<std::uint8_t>& charStarts(HeapAddr node) {
        if (startsOf_ != node) {
            const std::uint8_t* text = text_.textOf(node);
            const auto length = static_cast<std::size_t>(text_.length(node));
            starts_.assign(length + 1, 0);
            for (std::size_t i = 0; i < length;) {
                starts_[i] = 1;
                i += static_cast<std::size_t>(unicode::next(text + i, length - i).bytes);
            }
            starts_[length] = 1;
            startsOf_ = node;
        }
        return starts_;
    }

    // Whether the character that ends at `offset` of a piece (the one
    // before it), or that begins there (after), is a word character; beyond
    // the ends of a line stands a blank.
    bool wordBefore(HeapAddr node, std::int32_t line, int offset) {
        if (offset <= 0) {
            if (line <= 1 || !goesOn(text_, text_.prev(node))) return false;
            node = text_.prev(node);
            offset = text_.length(node);
            if (offset == 0) return false;
        }
        const std::uint8_t* text = text_.textOf(node);
        int first = offset - 1;
        if (utf8_ && text[first] >= 0x80) {
            const std::vector<std::uint8_t>& starts = charStarts(node);
            while (first > 0 && starts[static_cast<std::size_t>(first)] == 0) --first;
        }
        return isWordCharIn(ed_, text + first, static_cast<std::size_t>(text_.length(node) - first), utf8_);
    }
    bool wordAfter(HeapAddr node, std::int32_t line, int offset) {
        if (offset >= text_.length(node)) {
            if (line >= text_.lineCount() || !goesOn(text_, node)) return false;
            node = text_.next(node);
            offset = 0;
            if (text_.length(node) == 0) return false;
        }
        const std::uint8_t* text = text_.textOf(node);
        return isWordCharIn(ed_, text + offset, static_cast<std::size_t>(text_.length(node) - offset), utf8_);
    }

    bool accepted(HeapAddr node, std::int32_t line, int at, int length) {
        HeapAddr endNode = node;
        std::int32_t endLine = line;
        const int end = endOf(endNode, endLine, at, length);
        if (st_.options.wholeWords && (wordBefore(node, line, at) || wordAfter(endNode, endLine, end))) return false;
        if (st_.options.local) {
            // The block's columns are those of the lines the text stands on.
            bool inside = true;
            HeapAddr piece = node;
            for (std::int32_t l = line; inside && l <= endLine; ++l) {
                text_.setPosition(l, piece);
                std::int32_t left = 0, right = -1;
                BlockColumns(ed_, false, left, right);
                const StoredLineColumns columns(text_.textOf(piece), text_.length(piece), settings_);
                const int first = l == line ? columns.positionOf(at) + 1 : 1;
                const int last = l == endLine ? columns.positionOf(end) : columns.columns();
                inside = first >= left && last <= right;
                piece = text_.next(piece);
            }
            text_.setPosition(line, node);
            if (!inside) return false;
        }
        return true;
    }

    BlockState& ed_;
    const SearchState& st_;
    TextBuffer& text_;
    TextSettings settings_;
    bool utf8_;
    HeapAddr startNode_;
    int startLimit_;
    bool fromCursor_;
    Compare compare_ = kExact;
    int m_ = 0;
    int shortest_ = 0;  // the fewest bytes an occurrence takes
    int longest_ = 0;   // the most
    HeapAddr startsOf_ = kNullAddr;
    std::vector<std::uint8_t> starts_;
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
    // The compare forms of a search text that came some other way than the prompt.
    if (st.foldedSearch.size() != 2 * st.searchText.size()) st.foldedSearch = foldSearchText(st.searchText);
    if (st.caseForms.empty()) st.caseForms = caseFormsOf(st.searchText);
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
    // The character at the cursor is searched too (forward: from it; back:
    // up to and with it) rather than passed over or left out.
    bool withCursorChar = startOffset == 0 && !back;
    if (o.local) {
        if (!BlockInThisFile(ed)) {
            KeepUnsaid(ed, "Block not marked");
            return false;
        }
        const BlockMarks& b = ed.block;
        endLine = back ? b.blockBeginLine : b.blockEndLine;
        if (again && !cursorInBlock(ed)) {
            if (start.line < b.blockBeginLine || start.line > b.blockEndLine) {
                KeepUnsaid(ed, "Cursor not in block");
                return false;
            }
            // Beside the block on one of its lines: the block's part of the
            // rest of the line first (forward from before the block, back
            // from past it), else on with the next line.
            std::int32_t left = 0, right = -1;
            BlockColumns(ed, false, left, right);
            if (back ? f.column > right : f.column < left) {
                gotoColumn(ed, back ? right : left);
                withCursorChar = true;
            } else if (back ? prevLine(ed) : nextLine(ed)) {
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
        storeLineAndGoOn(ed);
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

    std::int32_t line = f.lineNo();
    HeapAddr node = t.currentNode();
    int from = 0;
    int limit = kMaxLineBytes;
    if (fromCursor) {
        const StoredLineColumns columns(t.textOf(node), t.length(node), f.textSettings());
        const int position = static_cast<int>(f.column - 1);
        if (back)
            limit = withCursorChar ? columns.offsetAfter(position) : columns.offsetAt(position);
        else
            from = withCursorChar ? columns.offsetAt(position) : columns.offsetAfter(position);
    }
    Searcher searcher(ed, node, fromCursor, limit);
    const std::int32_t lastLine = back ? std::max(endLine, 1) : std::min(endLine, f.lineCount());
    const Searcher::Stop stop = searcher.walk(node, line, lastLine, from, limit);
    if (stop.at < 0) return notFound(ed, start);
    const int at = stop.at;
    node = stop.node;
    line = stop.line;

    // Found: the line of the occurrence comes into the buffer. An occurrence
    // that goes on in the next piece is shown to the end of this one.
    t.setPosition(line, node);
    loadLine(ed);
    const StoredLineColumns columns(t.textOf(node), t.length(node), f.textSettings());
    const int column = columns.positionOf(at) + 1;
    const int end = std::min(at + stop.length, t.length(node));
    const int width = std::max(columns.positionOf(end) - column + 1, 1);
    gotoColumn(ed, column);
    revealSpan(ed, width);
    ed.redraw.windowRedraw = true;
    if (st.lastCommand != SearchCommand::Replace) ShowFound(ed, width);
    if (hit != nullptr) *hit = {at, width, stop.length};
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
