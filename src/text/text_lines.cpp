// Whole lines: inserting, deleting, splitting and joining them, and filling a
// list from its end.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "text/line_codec.h"
#include "text/tab_runs.h"
#include "text/text_buffer.h"

namespace tovik {

namespace {

// Lines up to this long are copied in one block when the room allows (most
// lines of most files are shorter): no loop whose length changes from line to
// line.
constexpr int kShortCopy = 128;

// Position `pos` lies inside a tab run, not at its start.
bool insideRun(const LineBuffer& b, int pos) {
    return b.hasTabs && pos > 0 && pos < b.bufferLength && b.kinds[static_cast<std::size_t>(pos - 1)] == kTabBlank;
}

bool isBlank(std::uint8_t c) { return c == ' ' || c == '\t'; }

// The position (0-based) after the characters of the buffer that the first
// `bytes` bytes of its stored line hold (after the whole character they end
// inside).
int positionAfter(const LineBuffer& b, int bytes) {
    int pos = 0;
    while (pos < b.bufferLength && bytes > 0) {
        const std::uint8_t kind = b.kind(pos);
        if (kind == kTabBlank || kind == kTabLast) {
            pos = tab_runs::runEnd(b, pos) + 1;
            --bytes;
        } else if (kind == kCharHead) {
            bytes -= b.charSize[static_cast<std::size_t>(pos)];
            pos = line_chars::after(b, pos);
        } else {
            ++pos;
            --bytes;
        }
    }
    return pos;
}

}  // namespace

bool TextBuffer::insertLineAfter(const std::uint8_t* text, std::uint16_t lengthWord) {
    willChange();
    if (lineNo_ > lineCount_ && !ensureLine()) return false;
    if (head_ == kNullAddr || current_ == kNullAddr) return false;
    if (linkNewAfter(current_, lineNo_, text, lengthWord) == kNullAddr) return false;
    ++lineCount_;
    if (history_) history_->inserted(lineNo_, text, lengthWord);
    modified_ = true;
    report({TextChange::Kind::LinesInserted, lineNo_, 0, 1});
    return true;
}

bool TextBuffer::insertLineBefore(const std::uint8_t* text, std::uint16_t lengthWord) {
    willChange();
    if (!ensureLine()) return false;
    if (!rawPrev()) {
        lineNo_ = 0;
        current_ = head_;
    }
    const bool inserted = insertLineAfter(text, lengthWord);
    bool moved = rawNext();
    if (inserted) moved = rawNext();
    return inserted && moved;
}

bool TextBuffer::deleteLine() {
    // Neither the line after the last nor line 0 (the head) is a line.
    if (lineNo_ > lineCount_ || lineNo_ < 1) return false;
    willChange();
    const HeapAddr old = current_;
    if (history_) history_->deleted(lineNo_, textOf(old), lengthWord(old));
    current_ = next(old);
    unlinkAndFree(old, lineNo_);
    modified_ = true;
    --lineCount_;
    if (lineNo_ > lineCount_) current_ = kNullAddr;
    report({TextChange::Kind::LineDeleted, lineNo_, 0, 1, false, current_});
    return true;
}

bool TextBuffer::splitLine(std::int32_t column, bool asPiece) {
    willChange();
    if (lineNo_ > lineCount_ && !ensureLine()) return false;
    if (head_ == kNullAddr || current_ == kNullAddr) return false;
    LineBuffer& b = buffer_;
    int p = line_chars::startOf(b, std::clamp<int>(static_cast<int>(column) - 1, 0, b.bufferLength));
    // A tab run cut in two is touched: its blanks stay blanks (a tab that
    // stays a tab goes to the second part whole).
    if (settings().keepTabs) p = tab_runs::runStart(b, p);
    if (insideRun(b, p)) tab_runs::dissolve(b, p, p);
    std::array<std::uint8_t, kMaxBufferBytes> rest;
    const int n = tab_runs::storedRange(b, p, b.bufferLength, rest.data());
    // The second part ends as the line did; the first goes on in it when it
    // is only cut into pieces, and ends with a line end otherwise.
    std::int32_t pieces = 0;
    const bool inserted = insertPiecesAfter(rest.data(), n, b.continued, &pieces);
    // Past the end of the text the split stands where it was asked for.
    if (pieces > 0) report({TextChange::Kind::LineSplit, lineNo_, p < b.bufferLength ? p + 1 : column, 0});
    if (pieces > 1) report({TextChange::Kind::LinesInserted, lineNo_ + 1, 0, pieces - 1});
    if (!inserted) return false;
    if (p < b.bufferLength) b.bufferLength = p;
    b.continued = asPiece;
    b.lineDirty = true;
    // Blanks before a cut inside a line are no trailing blanks.
    keepBlanks_ = asPiece;
    storeLine();
    keepBlanks_ = false;
    return true;
}

bool TextBuffer::joinNext(int joinAt, int moved, bool asPiece) {
    if (lineNo_ < 1 || lineNo_ >= lineCount_) return false;
    LineBuffer& b = buffer_;
    LineBuffer& following = scratch();
    const HeapAddr nextNode = next(current_);
    peek(nextNode, following);
    moved = std::clamp(moved, 0, following.bufferLength);
    // Only whole characters come up.
    if (moved < following.bufferLength) moved = line_chars::startOf(following, moved);
    if (settings().keepTabs) moved = tab_runs::runStart(following, moved);
    const int at = std::max(b.bufferLength, joinAt);
    if (at + moved > kMaxLineLength) return false;
    const bool whole = moved == following.bufferLength;
    if (!whole && insideRun(following, moved)) tab_runs::dissolve(following, moved, moved);
    if (following.hasChars && !compactChars(following.charsUsed)) return false;

    willChange();
    const bool nextContinued = following.continued;
    // The next line goes, or keeps what stays of it.
    if (whole) {
        if (history_) history_->deleted(lineNo_ + 1, textOf(nextNode), lengthWord(nextNode));
        unlinkAndFree(nextNode, lineNo_ + 1);
        --lineCount_;
        modified_ = true;
        const HeapAddr taking = lineNo_ + 1 <= lineCount_ ? next(current_) : kNullAddr;
        report({TextChange::Kind::LinesJoined, lineNo_, at, moved, true, taking});
    } else {
        if (moved > 0) {
            std::array<std::uint8_t, kMaxBufferBytes> rest;
            const int n = tab_runs::storedRange(following, moved, following.bufferLength, rest.data());
            // A tab run made blanks by the cut may leave more than a line
            // holds: the rest goes on in pieces after it.
            const int m = n <= kMaxLineBytes ? n : pieceLength(rest.data(), n, settings().utf8);
            const HeapAddr here = current_;
            current_ = nextNode;
            ++lineNo_;
            const auto word = static_cast<std::uint16_t>(m | (nextContinued || m < n ? kPartialLineMark : 0));
            bool stored = replaceCurrent(rest.data(), word);
            if (stored && m < n) stored = insertPiecesAfter(rest.data() + m, n - m, nextContinued);
            --lineNo_;
            current_ = here;
            if (!stored) return false;
        }
        report({TextChange::Kind::LinesJoined, lineNo_, at, moved, false, kNullAddr});
    }

    // The line padded to the join, then what came up.
    const bool kindsBefore = b.hasKinds();
    if (following.hasKinds() && !kindsBefore) {
        b.kinds.fill(kPlainByte);
    }
    fillPlain(b.bufferLength, at, ' ');
    const auto m = static_cast<std::size_t>(moved);
    std::memcpy(b.text.data() + at, following.text.data(), m);
    if (following.hasKinds()) {
        std::memcpy(b.kinds.data() + at, following.kinds.data(), m);
    } else if (kindsBefore) {
        std::fill(b.kinds.begin() + at, b.kinds.begin() + at + moved, kPlainByte);
    }
    if (following.hasChars) {
        for (int i = 0; i < moved; ++i) {
            if (following.kinds[static_cast<std::size_t>(i)] != kCharHead) continue;
            const auto to = static_cast<std::size_t>(at + i);
            const int size = following.charSize[static_cast<std::size_t>(i)];
            std::memcpy(b.chars.data() + b.charsUsed, following.chars.data() + following.charAt[static_cast<std::size_t>(i)],
                        static_cast<std::size_t>(size));
            b.charAt[to] = static_cast<std::uint16_t>(b.charsUsed);
            b.charSize[to] = static_cast<std::uint8_t>(size);
            b.charsUsed += size;
        }
        b.hasChars = true;
    }
    b.hasTabs = b.hasTabs || following.hasTabs;
    b.bufferLength = at + moved;
    b.lineDirty = true;
    // The line ends as the next one did when it came up whole; a piece cut
    // off the next line goes on in what stays of it.
    if (whole) b.continued = nextContinued;
    else if (asPiece) b.continued = true;
    // The first tab run that came up takes its stop again; where that would
    // not fit, it stays blanks.
    if (following.hasTabs) {
        const int start = tab_runs::nextRunStart(b, at);
        if (start >= 0) {
            const int delta = tab_runs::reflowDelta(b, start, 0, settings().tabWidth);
            if (b.bufferLength + delta > kMaxLineLength)
                tab_runs::dissolve(b, start, start);
            else
                reflow(start, delta);
        }
    }
    if (settings().utf8) rejoinAt(at);
    keepBlanks_ = true;
    storeLine();
    keepBlanks_ = false;
    return true;
}

TextBuffer::Flow TextBuffer::insertFlowing(std::int32_t column, const std::uint8_t* text, int n, bool overwrite) {
    Flow flow;
    if (n <= 0 || n > kMaxLineBytes || head_ == kNullAddr) return flow;
    if (lineNo_ > lineCount_ && !ensureLine()) return flow;
    if (lineNo_ < 1) return flow;
    const int end = n == 1 ? (overwrite ? overwriteChar(column, text[0]) : insertChar(column, text[0]))
                           : (overwrite ? overwriteChars(column, text, n) : insertChars(column, text, n));
    if (end > 0 && end <= kMaxLineLength) return {true, lineNo_, end};
    if (end > kMaxLineLength) {
        // The line is full to its last column: the cursor goes on where the
        // line does, in its next piece (a new one when none follows).
        if (!(buffer_.continued && lineNo_ < lineCount_) && !splitLine(kMaxLineLength + 1, true)) return flow;
        return {true, lineNo_ + 1, 1};
    }
    // No room: the line with the text put in is cut into pieces anew.
    LineBuffer& b = buffer_;
    const TextSettings s = settings();
    std::array<std::uint8_t, kMaxBufferBytes + kMaxLineLength + kMaxLineBytes> whole;
    const int col = std::clamp<int>(static_cast<int>(column) - 1, 0, kMaxLineLength - 1);
    const int p = line_chars::startOf(b, std::min(col, b.bufferLength));
    int m = tab_runs::storedRange(b, 0, p, whole.data());
    for (int i = b.bufferLength; i < col; ++i) whole[static_cast<std::size_t>(m++)] = ' ';
    std::memcpy(whole.data() + m, text, static_cast<std::size_t>(n));
    m += n;
    const int textEnd = m;
    const int skip = overwrite && p < b.bufferLength ? line_chars::after(b, p) : p;
    m += tab_runs::storedRange(b, skip, b.bufferLength, whole.data() + m);
    const int first = pieceLength(whole.data(), m, s.utf8);
    const bool continued = b.continued;

    // The first piece stays here and goes on in the next.
    setBuffer(whole.data(), first);
    buffer_.continued = true;
    keepBlanks_ = true;
    const bool stored = storeLine();
    keepBlanks_ = false;
    if (!stored) return flow;
    const std::uint8_t* rest = whole.data() + first;
    const int restLength = m - first;
    bool placed = false;
    if (continued && lineNo_ < lineCount_) {
        // Into the next piece when it has room.
        const HeapAddr nextNode = next(current_);
        const int nextLength = length(nextNode);
        std::array<std::uint8_t, 2 * kMaxLineBytes> joined;
        if (restLength + nextLength <= static_cast<int>(joined.size())) {
            std::memcpy(joined.data(), rest, static_cast<std::size_t>(restLength));
            std::memcpy(joined.data() + restLength, textOf(nextNode), static_cast<std::size_t>(nextLength));
            const int total = restLength + nextLength;
            if (pieceLength(joined.data(), total, s.utf8) == total) {
                willChange();
                rawNext();
                placed = replaceCurrent(joined.data(), static_cast<std::uint16_t>(total | (lengthWord(current_) & kPartialLineMark)));
                rawPrev();
                if (!placed) return flow;
            }
        }
    }
    if (!placed && !insertPiecesAfter(rest, restLength, continued)) return flow;
    loadLine();
    // Where the text ends: on this piece, or on the next.
    LineBuffer& upTo = scratch();
    if (textEnd <= first) {
        decodeLine(whole.data(), textEnd, s, upTo);
        if (upTo.bufferLength < kMaxLineLength) return {true, lineNo_, upTo.bufferLength + 1};
        return {true, lineNo_ + 1, 1};
    }
    decodeLine(rest, textEnd - first, s, upTo);
    return {true, lineNo_ + 1, upTo.bufferLength + 1};
}

TextBuffer::Flow TextBuffer::insertText(std::int32_t column, const std::uint8_t* text, std::size_t n) {
    Flow flow;
    if (n == 0 || head_ == kNullAddr) return flow;
    if (lineNo_ > lineCount_ && !ensureLine()) return flow;
    if (lineNo_ < 1 || current_ == kNullAddr || buffer_.clipped) return flow;
    const TextSettings s = settings();
    // Where the text goes in, as a typed character or a split would (the
    // buffer itself stays as it is until the text is in).
    LineBuffer& b = scratch();
    b = buffer_;
    const int col = std::clamp<int>(static_cast<int>(column) - 1, 0, kMaxLineLength - 1);
    int p = line_chars::startOf(b, std::min(col, b.bufferLength));
    if (s.keepTabs) p = tab_runs::runStart(b, p);
    if (insideRun(b, p)) tab_runs::dissolve(b, p, p);

    // The new lines back to back, without their line ends: the line up to
    // the column, the text, the rest of the line.
    std::vector<std::uint8_t> all(kMaxBufferBytes + kMaxLineLength);
    std::size_t used = static_cast<std::size_t>(tab_runs::storedRange(b, 0, p, all.data()));
    for (int i = b.bufferLength; i < col; ++i) all[used++] = ' ';
    std::array<std::uint8_t, kMaxBufferBytes> rest;
    const int restLength = tab_runs::storedRange(b, p, b.bufferLength, rest.data());
    all.resize(used + n + static_cast<std::size_t>(restLength));
    std::vector<std::size_t> ends;  // where each line ends in `all`
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && text[j] != '\n' && text[j] != '\r') ++j;
        std::memcpy(all.data() + used, text + i, j - i);
        used += j - i;
        if (j == n) break;
        ends.push_back(used);
        i = j + (text[j] == '\r' && j + 1 < n && text[j + 1] == '\n' ? 2 : 1);
    }
    const std::size_t cursorAt = used;
    std::memcpy(all.data() + used, rest.data(), static_cast<std::size_t>(restLength));
    used += static_cast<std::size_t>(restLength);
    all.resize(used);
    ends.push_back(used);

    // The lines cut into pieces: the first stays in the line's node, the
    // rest go in after it. The cursor ends on the last line, where the rest
    // of the line begins.
    std::uint16_t firstWord = 0;
    std::vector<Inserter::Piece> after;
    std::int32_t cursorPiece = -1;
    int cursorBytes = 0;
    bool cursorOnLast = false;  // the cursor's line is the last piece of its line, a line end after it
    std::size_t start = 0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const bool lastLine = k + 1 == ends.size();
        // The last line ends as the line did; the others with a line end.
        const bool goesOn = lastLine && b.continued;
        const std::size_t end = ends[k];
        do {
            const int left = static_cast<int>(std::min<std::size_t>(end - start, INT32_MAX));
            const int m = std::max(1, pieceLength(all.data() + start, left, s.utf8));
            const bool final = start + static_cast<std::size_t>(m) >= end;
            const int length = final ? static_cast<int>(end - start) : m;
            const auto piece = static_cast<std::int32_t>(after.size()) + (start > 0 || k > 0 ? 1 : 0);
            if (lastLine && cursorPiece < 0 && cursorAt <= start + static_cast<std::size_t>(length)) {
                cursorPiece = piece;
                cursorBytes = static_cast<int>(cursorAt - start);
            }
            // A line that a line end follows loses its trailing blanks; the
            // cursor's keeps them while the cursor is on it, as a typed one does.
            int kept = length;
            if (final && !goesOn && s.removeTrailingBlanks && !(lastLine && cursorPiece == piece))
                while (kept > 0 && isBlank(all[start + static_cast<std::size_t>(kept) - 1])) --kept;
            const auto word = static_cast<std::uint16_t>(kept | (final && !goesOn ? 0 : kPartialLineMark));
            if (final && !goesOn && lastLine && cursorPiece == piece) cursorOnLast = true;
            if (piece == 0)
                firstWord = word;
            else
                after.push_back({static_cast<std::uint32_t>(start), word});
            start += static_cast<std::size_t>(length);
        } while (start < end);
    }

    const std::int32_t line = lineNo_;
    if (!after.empty()) {
        Inserter lines(*this);
        const std::size_t added = lines.add(all.data(), after.data(), after.size(), all.size());
        if (added == after.size()) lines.reportAsSplit(p + 1);
        lines.finish();
        if (added < after.size()) {
            dropAfter(line, added);
            return flow;
        }
        goToLine(line);
    } else {
        willChange();
    }
    if (!replaceCurrent(all.data(), firstWord)) {
        dropAfter(line, after.size());
        return flow;
    }

    // The cursor after the text: on the next piece when it ends at the last column.
    goToLine(line + cursorPiece);
    loadLine();
    // Its trailing blanks go when it is stored, as those of typed text do.
    const int length = buffer_.bufferLength;
    if (cursorOnLast && s.removeTrailingBlanks && length > 0 && buffer_.kind(length - 1) < kCharHead &&
        isBlank(buffer_.text[static_cast<std::size_t>(length - 1)]))
        buffer_.lineDirty = true;
    const int pos = positionAfter(buffer_, cursorBytes);
    const int from = cursorPiece == 0 ? p : 0;
    if (pos > from) report({TextChange::Kind::CharsInserted, lineNo_, from + 1, pos - from});
    if (pos < kMaxLineLength) return {true, lineNo_, pos + 1};
    if (!(buffer_.continued && lineNo_ < lineCount_) && !splitLine(kMaxLineLength + 1, true)) return flow;
    rawNext();
    loadLine();
    return {true, lineNo_, 1};
}

void TextBuffer::dropAfter(std::int32_t line, std::size_t count) {
    goToLine(line + 1);
    for (std::size_t i = 0; i < count && deleteLine(); ++i) {
    }
    goToLine(line);
}

bool TextBuffer::insertPiecesAfter(const std::uint8_t* text, int n, bool continued, std::int32_t* split) {
    willChange();
    if (lineNo_ > lineCount_ && !ensureLine()) return false;
    if (head_ == kNullAddr || current_ == kNullAddr) return false;
    const bool utf8 = settings().utf8;
    HeapAddr after = current_;
    std::int32_t afterLine = lineNo_, added = 0;
    bool ok = true;
    do {
        const int m = n <= kMaxLineBytes ? n : pieceLength(text, n, utf8);
        const bool last = m == n;
        const auto word = static_cast<std::uint16_t>(m | (!last || continued ? kPartialLineMark : 0));
        after = linkNewAfter(after, afterLine, text, word);
        if (after == kNullAddr) {
            ok = false;
            break;
        }
        ++lineCount_;
        if (history_) history_->inserted(afterLine, text, word);
        ++afterLine;
        ++added;
        text += m;
        n -= m;
    } while (n > 0);
    if (added > 0) modified_ = true;
    if (split != nullptr)
        *split = added;  // the split is reported by its maker
    else if (added > 0)
        report({TextChange::Kind::LinesInserted, lineNo_, 0, added});
    return ok;
}

bool TextBuffer::appendLine(const std::uint8_t* text, std::uint16_t lengthWord) {
    if (head_ == kNullAddr) return false;
    willChange();
    if (current_ == kNullAddr) {
        // On the line after the last: add after the last line.
        current_ = prev(head_);
        lineNo_ = lineCount_;
    }
    const HeapAddr node = linkNewAfter(current_, lineNo_, text, lengthWord);
    if (node == kNullAddr) return false;
    ++lineCount_;
    current_ = node;
    ++lineNo_;
    if (history_) history_->inserted(lineNo_ - 1, text, lengthWord);
    modified_ = true;
    report({TextChange::Kind::LinesInserted, lineNo_ - 1, 0, 1});
    return true;
}

void TextBuffer::dropFirstLine() {
    if (lineCount_ <= 0) return;
    willChange();
    const HeapAddr oldest = next(head_);
    const bool wasCurrent = oldest == current_;
    if (history_) history_->deleted(1, textOf(oldest), lengthWord(oldest));
    unlinkAndFree(oldest, 1);
    --lineCount_;
    if (lineCount_ == 0 || wasCurrent) {
        current_ = head_;
        lineNo_ = 0;
    } else if (lineNo_ > 0) {
        --lineNo_;  // the lines below the removed one move up
    }
    report({TextChange::Kind::LineDeleted, 1, 0, 1, false, lineCount_ > 0 ? next(head_) : kNullAddr});
}

void TextBuffer::dropLastLine() {
    if (lineCount_ <= 0) return;
    willChange();
    const HeapAddr newest = prev(head_);
    if (history_) history_->deleted(lineCount_, textOf(newest), lengthWord(newest));
    const std::int32_t line = lineCount_;
    unlinkAndFree(newest, line);
    --lineCount_;
    current_ = lineCount_ > 0 ? prev(head_) : head_;
    lineNo_ = lineCount_;
    report({TextChange::Kind::LineDeleted, line, 0, 1, false, kNullAddr});
}

TextBuffer::Inserter::Inserter(TextBuffer& text) : text_(text), after_(text.lineNo_) { text_.willChange(); }

bool TextBuffer::Inserter::addFirst(const std::uint8_t* text, std::uint16_t lengthWord) {
    TextBuffer& t = text_;
    if (t.lineNo_ > t.lineCount_ && !t.ensureLine()) return false;
    after_ = t.lineNo_;
    if (t.head_ == kNullAddr || t.current_ == kNullAddr) return false;
    const HeapAddr node = t.linkNewAfter(t.current_, t.lineNo_, text, lengthWord);
    if (node == kNullAddr) return false;
    ++t.lineCount_;
    t.current_ = node;
    ++t.lineNo_;
    ++added_;
    recording_ = t.history_ != nullptr && t.history_->enabled();
    if (recording_) t.history_->inserted(t.lineNo_ - 1, text, lengthWord);
    t.modified_ = true;
    following_ = t.next(node);
    linking_ = true;
    return true;
}

bool TextBuffer::Inserter::add(const std::uint8_t* text, std::uint16_t lengthWord) {
    const Piece piece{0, lengthWord};
    return add(text, &piece, 1, lengthWord & kLengthBits) == 1;
}

std::size_t TextBuffer::Inserter::add(const std::uint8_t* base, const Piece* pieces, std::size_t count,
                                      std::size_t readable) {
    std::size_t done = 0;
    if (count == 0) return 0;
    if (!linking_) {
        if (!addFirst(base + pieces[0].offset, pieces[0].lengthWord)) return 0;
        done = 1;
    }
    const std::size_t first = done;
    TextBuffer& t = text_;
    FarHeap& heap = *t.heap_;
    // The nodes are carved from the heap's run in one go, the list's fields
    // kept in locals: the node writes cannot disturb them.
    HeapAddr last = t.current_;
    const HeapAddr following = following_;
    // The line index names every kSpacing-th line of the run as it comes.
    LineIndex& index = t.index_;
    if (!index.running()) index.openRun(t.lineNo_);
    std::int32_t offset = index.runLines();
    std::int32_t sampleAt = index.runNext();
    FarHeap::Run run;
    heap.openRun(run);
    for (; done < count; ++done) {
        const std::uint16_t word = pieces[done].lengthWord;
        const int n = word & kLengthBits;
        const std::uint8_t* text = base + pieces[done].offset;
        const auto size = static_cast<std::uint16_t>(kNodeHeader + n);
        HeapAddr node = run.take(FarHeap::roundUp(size));
        // A short line carved from the run is copied as one block of
        // kShortCopy bytes: what lies past its end is free room the next
        // lines take (or the chunk's header, written when the run closes).
        const bool whole = node != kNullAddr && n <= kShortCopy && run.room >= kShortCopy + kNodeHeader &&
                           pieces[done].offset + std::size_t{kShortCopy} <= readable;
        if (node == kNullAddr) {
            heap.closeRun(run);
            node = heap.allocate(size);
            if (node == kNullAddr) {
                if (t.owner_) t.owner_->memoryRanOut();
                break;
            }
            heap.openRun(run);
        }
        std::uint8_t* p = heap.at(node);
        node_fields::setNext(heap, node, following);
        node_fields::setPrev(heap, node, last);
        node_fields::setLengthWord(heap, node, word);
        if (whole) {
            for (int i = 0; i < kShortCopy; i += 16) std::memcpy(p + kNodeHeader + i, text + i, 16);
        } else {
            node_fields::copyText(p + kNodeHeader, text, static_cast<std::size_t>(n));
        }
        node_fields::setNext(heap, last, node);
        last = node;
        if (offset++ == sampleAt) {
            index.runSample(node);
            sampleAt = index.runNext();
        }
        if (recording_) t.history_->inserted(t.lineNo_ + static_cast<std::int32_t>(done - first), text, word);
    }
    heap.closeRun(run);
    node_fields::setPrev(heap, following, last);
    const auto moved = static_cast<std::int32_t>(done - first);
    index.setRunLines(index.runLines() + moved);
    t.current_ = last;
    t.lineCount_ += moved;
    t.lineNo_ += moved;
    added_ += moved;
    return done;
}

void TextBuffer::Inserter::finish() {
    if (finished_) return;
    finished_ = true;
    text_.index_.settle();
    if (added_ == 0) return;
    if (splitColumn_ > 0) {
        text_.report({TextChange::Kind::LineSplit, after_, splitColumn_, 0});
        if (added_ > 1) text_.report({TextChange::Kind::LinesInserted, after_, 0, added_ - 1});
        return;
    }
    text_.report({TextChange::Kind::LinesInserted, after_, 0, added_});
}

}  // namespace tovik
