// Switching the view of every text: the cursor lines stored and read again,
// the places kept on their characters by byte offset, and in the code page
// 437 view the lines longer than a line may be cut into pieces.
#include "doc/view_switch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "doc/doc_state.h"
#include "text/line_codec.h"

namespace tovik {
namespace {

// How a place follows a line that is cut into pieces.
enum class Follow : std::uint8_t {
    Character,   // to the piece holding its character
    FirstPiece,  // to the first piece (the start of a line or column block)
    LastPiece,   // to the last piece (its end)
};

// A place being moved, with where it was in the old view: its line, the
// byte offset of its character there, and for a place past the end of the
// line, how many columns past it.
struct Spot {
    std::int32_t* line = nullptr;
    std::int32_t* column = nullptr;  // null: the column stays as it is
    HeapAddr* node = nullptr;
    Follow follow = Follow::Character;
    std::int32_t oldLine = 0;
    int offset = 0;
    int beyond = 0;
};

// A line cut into pieces: its old number, the extra lines of the cuts before
// it, and the byte lengths of its pieces.
struct Cut {
    std::int32_t line = 0;
    std::int32_t addedBefore = 0;
    std::vector<int> pieces;
};

// The character of the buffer that starts at position `i`: the position
// after it and the bytes it stands for when stored (a tab run is its tab).
void charSpan(const LineBuffer& b, int i, int& next, int& bytes) {
    if (i < 0 || i >= b.bufferLength) {
        next = i + 1;
        bytes = 0;
        return;
    }
    const std::uint8_t kind = b.kind(i);
    if (kind == kTabBlank || kind == kTabLast) {
        next = i;
        while (next < b.bufferLength && b.kind(next) == kTabBlank) ++next;
        next = std::min(next + 1, b.bufferLength);
        bytes = 1;
        return;
    }
    next = line_chars::after(b, i);
    bytes = kind == kCharHead ? b.charSize[static_cast<std::size_t>(i)] : 1;
}

// Where column `column` of the buffer lies: the byte offset of its character,
// or past the end, the line's bytes and the columns beyond them.
void locate(const LineBuffer& b, std::int32_t column, int& offset, int& beyond) {
    const int pos = std::max<int>(column - 1, 0);
    int i = 0;
    offset = 0;
    beyond = 0;
    while (i < b.bufferLength) {
        int next = 0, bytes = 0;
        charSpan(b, i, next, bytes);
        if (pos < next) return;
        offset += bytes;
        i = next;
    }
    beyond = pos - b.bufferLength;
}

// The column of the character holding byte `offset` of the buffer's line.
std::int32_t columnAt(const LineBuffer& b, int offset, int beyond) {
    int i = 0, at = 0;
    while (i < b.bufferLength) {
        int next = 0, bytes = 0;
        charSpan(b, i, next, bytes);
        if (offset < at + bytes) return i + 1;
        at += bytes;
        i = next;
    }
    return b.bufferLength + 1 + beyond;
}

HeapAddr nodeOf(const TextBuffer& t, std::int32_t line) {
    return line >= 1 && line <= t.lineCount() ? t.nodeOfLine(line) : kNullAddr;
}

// Cuts line `line` (its node `node`) into the pieces of the code page 437
// view: false when memory ran out, with the line as it was.
bool cutLine(TextBuffer& t, std::int32_t line, HeapAddr node, Cut& cut) {
    const int n = t.length(node);
    const std::uint16_t word = t.lengthWord(node);
    const std::string bytes(reinterpret_cast<const char*>(t.textOf(node)), static_cast<std::size_t>(n));
    const auto* src = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::vector<int> starts;
    for (int at = 0; at < n;) {
        const int k = std::max(pieceLength(src + at, n - at, false), 1);
        starts.push_back(at);
        cut.pieces.push_back(k);
        at += k;
    }
    t.rawGoto(line);
    // Each piece goes in right after the line, the last first; then the line
    // goes and its first piece takes its number.
    const int count = static_cast<int>(cut.pieces.size());
    for (int i = count - 1; i >= 0; --i) {
        const auto ui = static_cast<std::size_t>(i);
        const bool last = i == count - 1;
        const auto pieceWord = static_cast<std::uint16_t>(
            cut.pieces[ui] | (last ? word & kPartialLineMark : kPartialLineMark));
        if (!t.insertLineAfter(src + starts[ui], pieceWord)) {
            // The pieces already in go again.
            t.rawGoto(line + 1);
            for (int j = count - 1; j > i; --j) t.deleteLine();
            t.rawGoto(line);
            return false;
        }
    }
    t.deleteLine();
    cut.line = line;
    return true;
}

// Cuts every line of the text that does not fit the code page 437 view.
// False when memory ran out part way (the lines cut so far stay cut).
bool cutLongLines(TextBuffer& t, std::vector<Cut>& cuts) {
    std::int32_t added = 0;
    std::int32_t line = 1;
    HeapAddr node = t.firstNode();
    while (node != kNullAddr && line <= t.lineCount()) {
        // A line of at most kMaxLineLength bytes fits: each byte takes one column.
        if (t.length(node) <= kMaxLineLength) {
            node = t.next(node);
            ++line;
            continue;
        }
        Cut cut;
        if (!cutLine(t, line, node, cut)) return false;
        cut.addedBefore = added;
        const auto pieces = static_cast<std::int32_t>(cut.pieces.size());
        added += pieces - 1;
        line += pieces;
        cuts.push_back(std::move(cut));
        node = nodeOf(t, line);
    }
    return true;
}

// Where the spot's line went: its new number, and its byte offset and the
// columns beyond, now counted in its piece.
std::int32_t newLine(const std::vector<Cut>& cuts, Spot& s) {
    if (cuts.empty() || s.oldLine < 1) return s.oldLine;
    auto it = std::lower_bound(cuts.begin(), cuts.end(), s.oldLine,
                               [](const Cut& c, std::int32_t line) { return c.line - c.addedBefore < line; });
    const Cut& lastCut = cuts.back();
    const std::int32_t allAdded = lastCut.addedBefore + static_cast<std::int32_t>(lastCut.pieces.size()) - 1;
    if (it == cuts.end()) return s.oldLine + allAdded;
    if (it->line - it->addedBefore != s.oldLine) return s.oldLine + it->addedBefore;
    // The spot's own line was cut: the piece that holds it.
    const int count = static_cast<int>(it->pieces.size());
    int piece = 0;
    if (s.follow == Follow::LastPiece) {
        piece = count - 1;
    } else if (s.follow == Follow::Character) {
        while (piece < count - 1 && s.offset >= it->pieces[static_cast<std::size_t>(piece)]) {
            s.offset -= it->pieces[static_cast<std::size_t>(piece)];
            ++piece;
        }
    }
    return it->line + piece;
}

class Switcher {
public:
    Switcher(DocState& ed, bool utf8) : ed_(ed), utf8_(utf8), scratch_(std::make_unique<LineBuffer>()) {}

    ViewSwitch run(std::span<const TextPlace> places) {
        ViewSwitch result;
        FileRing& ring = ed_.ring;
        for (FileRecord& r : ring.storage) {
            if (r.text.created() && !r.text.storeLine()) return result;
        }
        // The block's marks, kept whole: the cuts report changes that would
        // move or drop them.
        const BlockMarks block = ed_.block;
        BlockMarks moved = block;
        std::vector<std::int32_t> lines(ring.storage.size());
        std::size_t index = 0;
        for (FileRecord& r : ring.storage) {
            std::vector<Spot> spots;
            lines[index] = r.text.lineNo();
            if (r.text.created()) {
                spots.push_back({&lines[index], &r.column, nullptr});
                if (r.prevLineNo > 0) spots.push_back({&r.prevLineNo, &r.prevColumn, nullptr});
                if (moved.blockFileId == r.fileId && moved.blockType != kNoBlock) addBlock(moved, spots);
                for (const TextPlace& p : places)
                    if (p.fileId == r.fileId && p.line != nullptr) spots.push_back({p.line, p.column, p.node});
                for (Spot& s : spots) find(r.text, s);
            }
            spotsOf_.push_back(std::move(spots));
            ++index;
        }

        ed_.cfg.setByte(cfg::Utf8View, utf8_ ? 1 : 0);
        bool cutOk = true;
        for (FileRecord& r : ring.storage) {
            std::vector<Cut> cuts;
            if (!utf8_ && cutOk && r.text.created() && r.kind != RecordKind::KillBuffer) {
                cutOk = cutRecord(r, cuts);
                if (!cuts.empty() && r.kind == RecordKind::File) ++result.filesCut;
            }
            cutsOf_.push_back(std::move(cuts));
        }
        if (!cutOk) {
            // The lines cut so far read the same in the UTF-8 view: it stays.
            ed_.cfg.setByte(cfg::Utf8View, 1);
            ring.outOfMemory = true;
        }

        index = 0;
        for (FileRecord& r : ring.storage) {
            if (r.text.created()) place(r, index, lines[index]);
            ++index;
        }
        if (block.blockFileId != 0) ed_.block = moved;
        result.done = cutOk;
        return result;
    }

private:
    static void addBlock(BlockMarks& b, std::vector<Spot>& spots) {
        const bool chars = b.blockType == kAnchoredCharBlock || b.blockType == kCharBlock;
        const Follow begin = chars ? Follow::Character : Follow::FirstPiece;
        const Follow end = chars ? Follow::Character : Follow::LastPiece;
        spots.push_back({&b.blockBeginLine, chars ? &b.blockBeginCol : nullptr, nullptr, begin});
        spots.push_back({&b.blockEndLine, chars ? &b.blockEndCol : nullptr, nullptr, end});
        spots.push_back({&b.anchorLine, chars ? &b.anchorCol : nullptr, nullptr, begin});
    }

    // The spot's character in the view still in force.
    void find(const TextBuffer& t, Spot& s) {
        s.oldLine = *s.line;
        if (s.column == nullptr) return;
        t.peek(nodeOf(t, s.oldLine), *scratch_);
        locate(*scratch_, *s.column, s.offset, s.beyond);
    }

    bool cutRecord(FileRecord& r, std::vector<Cut>& cuts) {
        TextBuffer& t = r.text;
        UndoHistory* history = t.history();
        const bool modified = t.modified();
        t.setHistory(nullptr);
        const bool ok = cutLongLines(t, cuts);
        t.setHistory(history);
        t.setModified(modified);
        if (!cuts.empty() && history != nullptr) {
            history->clear();
            if (!modified) history->markSaved();
        }
        return ok;
    }

    // The record's cursor line and its places, where their characters went.
    void place(FileRecord& r, std::size_t index, std::int32_t& cursorLine) {
        TextBuffer& t = r.text;
        const std::vector<Cut>& cuts = cutsOf_[index];
        for (Spot& s : spotsOf_[index]) {
            const std::int32_t line = newLine(cuts, s);
            *s.line = line;
            if (s.node != nullptr && line >= 1) *s.node = nodeOf(t, line);
            if (s.column == nullptr || *s.column < 1) continue;
            t.peek(nodeOf(t, line), *scratch_);
            *s.column = columnAt(*scratch_, s.offset, s.beyond);
        }
        if (cursorLine >= 1) t.setPosition(cursorLine, nodeOf(t, cursorLine));
        t.loadLine();
    }

    DocState& ed_;
    bool utf8_;
    std::unique_ptr<LineBuffer> scratch_;
    std::vector<std::vector<Spot>> spotsOf_;
    std::vector<std::vector<Cut>> cutsOf_;
};

}  // namespace

ViewSwitch SwitchTextView(DocState& ed, bool utf8, std::span<const TextPlace> places) {
    return Switcher(ed, utf8).run(places);
}

}  // namespace tovik
