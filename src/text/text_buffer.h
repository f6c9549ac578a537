// A text: a circular, doubly linked list of line nodes in the far heap, with a
// head node that is not a line, the position of its current line, and the
// working copy of that line (the line buffer). Character edits work in the
// buffer; the buffer is stored back into the list when asked.
//
// The text knows nothing of the editor around it: it reports every change to
// its owner as a TextChange, reads its tab and blank settings from the owner,
// and reports running out of memory as a result (false, and a word to the
// owner) for the caller to show. Optionally it records its changes into an undo history.
//
// Positions: lines count from 1; 1 <= lineNo <= lineCount with the node of
// that line; or lineNo == lineCount + 1 with no node (the empty line after
// the last); or lineNo 0 on the head node (an empty list that never held a
// line, or while a line is inserted before line 1). Columns count from 1 and
// index the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/far_heap.h"
#include "text/line_buffer.h"
#include "text/line_index.h"
#include "text/line_node_fields.h"
#include "text/text_change.h"
#include "text/undo_history.h"

namespace tovik {

// LineNode layout in the arena: next (4 bytes), prev (4), length word (2), text.
// The length word: bit 15 kPartialLineMark, then the length. A line holds at
// most kMaxLineBytes bytes, so bit 14 is never part of a length: the owner of
// a list may mark its lines with it (the deleted-text buffer does).
inline constexpr int kNodeHeader = 10;
inline constexpr std::uint16_t kPartialLineMark = 0x8000;
inline constexpr std::uint16_t kOwnersLineMark = 0x4000;
inline constexpr std::uint16_t kLengthBits = 0x3FFF;
static_assert(kMaxLineBytes <= kLengthBits);

class TextBuffer {
public:
    explicit TextBuffer(FarHeap& heap) : heap_(&heap) {}
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    // The head node: false when memory ran out.
    bool create();
    // Frees every node, the head too.
    void destroy();
    bool created() const { return head_ != kNullAddr; }

    void setOwner(TextOwner* owner) { owner_ = owner; }
    void setHistory(UndoHistory* history) { history_ = history; }
    UndoHistory* history() const { return history_; }

    // --- The list.
    FarHeap& heap() const { return *heap_; }
    HeapAddr head() const { return head_; }
    std::int32_t lineCount() const { return lineCount_; }
    std::int32_t lineNo() const { return lineNo_; }
    HeapAddr currentNode() const { return current_; }
    bool afterLast() const { return lineNo_ > lineCount_; }
    HeapAddr next(HeapAddr node) const { return node_fields::next(*heap_, node); }
    HeapAddr prev(HeapAddr node) const { return node_fields::prev(*heap_, node); }
    std::uint16_t lengthWord(HeapAddr node) const { return node_fields::lengthWord(*heap_, node); }
    int length(HeapAddr node) const { return lengthWord(node) & kLengthBits; }
    const std::uint8_t* textOf(HeapAddr node) const { return heap_->at(node) + kNodeHeader; }
    HeapAddr firstNode() const { return lineCount_ > 0 ? next(head_) : kNullAddr; }
    HeapAddr lastNode() const { return lineCount_ > 0 ? prev(head_) : kNullAddr; }
    // The node of line n (1..lineCount), stepping from the nearest of the
    // current line, the first and the last.
    HeapAddr nodeOfLine(std::int32_t n) const;
    // The index behind nodeOfLine (for checks and figures).
    LineIndex& lineIndex() const { return index_; }

    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }


    // --- Moving the current line without storing or loading the buffer; true
    // when the line changed.
    bool rawNext();
    bool rawPrev();
    bool rawGoto(std::int32_t n);
    // Puts the current line where a saved view had it (its node must be that line's).
    void setPosition(std::int32_t lineNo, HeapAddr node);

    // --- The buffer.
    const LineBuffer& line() const { return buffer_; }
    // The current line into the buffer, tabs expanded as the settings say (a
    // line whose expansion would pass 1000 characters keeps its tabs).
    void loadLine();
    // The buffer back into the list if it is dirty: false when memory ran out
    // (the stored line keeps its text; the buffer keeps the edits, no longer dirty).
    bool storeLine();
    // On the line after the last: the buffer stored as a new last line.
    bool ensureLine();
    // Gives up the buffer's edits: the line as stored.
    void discardEdits();
    // An empty buffer, belonging to no text yet (a file not read in).
    void emptyBuffer() {
        buffer_.bufferLength = 0;
        buffer_.lineDirty = false;
        buffer_.hasTabs = false;
        buffer_.hasChars = false;
        buffer_.charsUsed = 0;
        buffer_.continued = false;
        buffer_.clipped = false;
    }
    // Any line as the buffer would hold it, into `out` (the buffer is not touched).
    void peek(HeapAddr node, LineBuffer& out) const;
    // The buffer's text as it is stored (tabs of untouched tab runs back).
    std::string storedText() const;

    // Buffer edits at a column (1-based). They never touch the list. A
    // column inside a character of several columns stands for the character.
    // Blanks up to column - 1.
    void padTo(std::int32_t column);
    // Puts `c` at the column (a tab that becomes a run of blanks takes more
    // than one): the column after it, 0 (nothing changed) when it does not fit.
    int overwriteChar(std::int32_t column, std::uint8_t c);
    // Inserts `c` at the column: the column after it; 0 (nothing changed)
    // when the line has no room for it.
    int insertChar(std::int32_t column, std::uint8_t c);
    // Inserts the characters of `text` (n bytes, no tab among several) at the
    // column, or puts them in place of the character there: the column after
    // them (in the UTF-8 view a mark that joins the character before it adds
    // no column), 0 (nothing changed) when the line has no room for them.
    int insertChars(std::int32_t column, const std::uint8_t* text, int n);
    int overwriteChars(std::int32_t column, const std::uint8_t* text, int n);
    // Deletes the characters that cover n columns from the column on (whole
    // characters: a character partly covered goes whole), appending them to
    // `collection` when it is not null: false when the column lies past the
    // end or n <= 0.
    bool deleteChars(std::int32_t column, int n, std::string* collection = nullptr);
    // Replaces the byte at the column in place (case changes): it becomes an
    // ordinary character. Nothing happens at a character of several bytes.
    void setChar(std::int32_t column, std::uint8_t c);
    // Replaces the character at the column by the character `text` (n bytes):
    // false when it does not fit.
    bool replaceChar(std::int32_t column, const std::uint8_t* text, int n);
    // Every tab run of the buffer becomes ordinary blanks (stored as spaces).
    void untabBuffer();
    // The buffer becomes `text` (n bytes as stored, at most kMaxLineBytes,
    // read as a stored line is read: tabs as their runs), dirty; whether a
    // line end follows it stays as it was.
    void setBuffer(const std::uint8_t* text, int n);
    // Sets the buffer as a saved copy had it (undo, CopyCharAbove).
    void restoreBuffer(const LineBuffer& saved) { buffer_ = saved; }

    // --- Lines. Texts are given as stored (tab characters are tabs).
    bool insertLineAfter(const std::uint8_t* text, std::uint16_t lengthWord);
    bool insertLineBefore(const std::uint8_t* text, std::uint16_t lengthWord);
    bool deleteLine();
    // Splits the cursor line before the column: the rest becomes the next
    // line, ending as the line did; both are stored. The cursor stays on the
    // line, which ends there with a line end, or `asPiece` goes on in the
    // next one (no line end comes between them).
    bool splitLine(std::int32_t column, bool asPiece = false);
    // Appends the first `moved` columns of the next line (as the buffer would
    // load it; whole characters) to the buffer, padded to `joinAt` columns
    // first; the next line goes when that was all of it, and the line then
    // ends as the next one did. When part of it stays, the line keeps its own
    // end, or `asPiece` goes on in what stays. Both lines are stored.
    bool joinNext(int joinAt, int moved, bool asPiece = false);
    // Inserts the characters of `text` at the column (or with `overwrite`
    // puts them in place of the character there), and where the line has no
    // room for them cuts it into pieces so that nothing is lost: what would
    // pass the last column goes on in the next piece (the one that follows
    // when the line goes on there and it has room, else a new one). When the
    // text ends at the last column, the cursor goes on in the next piece.
    // The cursor line stays; `line` and `column` say where the cursor goes.
    struct Flow {
        bool ok = false;  // false: memory ran out (or nothing to insert)
        std::int32_t line = 0;
        std::int32_t column = 0;
    };
    Flow insertFlowing(std::int32_t column, const std::uint8_t* text, int n, bool overwrite = false);
    // Text of many lines put in at the column as one change (a paste): `text`
    // (n bytes, as stored) is lines that LF, CR or CR LF end. The first goes on
    // from the column, the rest of the line follows the last, and a line
    // longer than a line may be goes in pieces; a line that a line end
    // follows loses its trailing blanks as a stored line does. The lines go
    // in as the loader's do, in batches. The current line becomes the one
    // the text ends on: `line` and `column` say where the cursor goes (after
    // the text; on the next piece when it ends at the last column). When
    // memory runs out nothing changes (ok false).
    Flow insertText(std::int32_t column, const std::uint8_t* text, std::size_t n);
    // `text` (n bytes, as stored) after the current line as one line, or as
    // pieces of one where it holds more than a line may (each piece going on
    // in the next); the last ends with a line end unless `continued`. The
    // cursor stays on its line.
    // With `split` the lines are the second part of a split, which the
    // caller reports: *split says how many went in.
    bool insertPiecesAfter(const std::uint8_t* text, int n, bool continued, std::int32_t* split = nullptr);
    // A line after the current node, which becomes current (for buffers
    // filled from the end: the deleted-text buffer, the scrap).
    bool appendLine(const std::uint8_t* text, std::uint16_t lengthWord);
    // Removes the first line (the oldest of a deleted-text buffer), or the
    // last (its newest); after the last goes, the line before it is current.
    void dropFirstLine();
    void dropLastLine();
    // Every line goes (the buffer is emptied).
    void clear();

    // Many lines inserted after the current one, reported as one change: the
    // loader's way in. The cursor ends on the last line added.
    class Inserter {
    public:
        // A line of a batch: its text lies `offset` bytes after the batch's base.
        struct Piece {
            std::uint32_t offset;
            std::uint16_t lengthWord;
        };
        explicit Inserter(TextBuffer& text);
        ~Inserter() { finish(); }
        Inserter(const Inserter&) = delete;
        Inserter& operator=(const Inserter&) = delete;
        bool add(const std::uint8_t* text, std::uint16_t lengthWord);
        // The lines of a batch, in order: how many went in (fewer when memory
        // ran out). `readable` bytes from `base` may be read (at least up to
        // the end of the last piece; more lets short lines go in faster).
        std::size_t add(const std::uint8_t* base, const Piece* pieces, std::size_t count, std::size_t readable);
        void finish();
        std::int32_t added() const { return added_; }
        // The lines added are reported as the second part of the line they
        // follow, split before `column`, and the lines put in between.
        void reportAsSplit(std::int32_t column) { splitColumn_ = column; }

    private:
        bool addFirst(const std::uint8_t* text, std::uint16_t lengthWord);

        TextBuffer& text_;
        std::int32_t after_;
        std::int32_t added_ = 0;
        HeapAddr following_ = kNullAddr;  // the node after the lines added
        std::int32_t splitColumn_ = 0;     // reportAsSplit
        bool linking_ = false;            // the first line is in
        bool recording_ = false;          // the history keeps the lines
        bool finished_ = false;
    };

    // --- Undo. The position the cursor goes to is stored in `where`;
    // false when there is nothing to undo (redo) or memory ran out part way.
    bool undo(UndoPosition& where);
    bool redo(UndoPosition& where);

private:
    HeapAddr allocNode(std::uint16_t lengthWord);
    void freeNode(HeapAddr node);
    // Links a new line in after node `after`, which is line `afterLine`.
    HeapAddr linkNewAfter(HeapAddr after, std::int32_t afterLine, const std::uint8_t* text, std::uint16_t lengthWord);
    // Takes out node `node`, which is line `line`.
    void unlinkAndFree(HeapAddr node, std::int32_t line);
    TextSettings settings() const;
    void report(const TextChange& change);
    void willChange(bool pendingStore = false);
    // The current line as stored (nothing on the line after the last).
    StoredLine storedLine() const;
    // Stores `text` into the current line's node (or a new one in its place).
    bool replaceCurrent(const std::uint8_t* text, std::uint16_t lengthWord);
    // The run of blanks a tab at buffer position `pos` (0-based) becomes.
    int tabRunLength(int pos) const;
    // The column an insertion at `column` goes to: the first of a tab run
    // that stays a tab when `column` lies inside it, else `column`.
    std::int32_t tabStart(std::int32_t column) const;
    void moveChars(int from, int to, std::size_t count);
    // Opens n positions at `pos`, or closes the n there (one per keystroke:
    // kept where the compiler can put them in place).
    void shiftRight(int pos, int n) {
        LineBuffer& b = buffer_;
        const auto tail = static_cast<std::size_t>(b.bufferLength - pos);
        std::memmove(b.text.data() + pos + n, b.text.data() + pos, tail);
        if (b.hasKinds()) std::memmove(b.kinds.data() + pos + n, b.kinds.data() + pos, tail);
        if (b.hasChars) moveChars(pos, pos + n, tail);
        b.bufferLength += n;
    }
    void removeAt(int pos, int n) {
        LineBuffer& b = buffer_;
        const auto tail = static_cast<std::size_t>(b.bufferLength - pos - n);
        std::memmove(b.text.data() + pos, b.text.data() + pos + n, tail);
        if (b.hasKinds()) std::memmove(b.kinds.data() + pos, b.kinds.data() + pos + n, tail);
        if (b.hasChars) moveChars(pos + n, pos, tail);
        b.bufferLength -= n;
    }
    // Positions from..to become ordinary copies of `c`.
    void fillPlain(int from, int to, std::uint8_t c);
    // The characters' bytes packed so that `room` more fit: false when they do not.
    bool compactChars(int room);
    // An ASCII character put at position `pos` would join neither neighbour.
    bool asciiAround(int pos) const;
    // Positions left..right give way to those of `piece`: the column after
    // position `end`, 0 (nothing changed) when the line has no room.
    int splice(int left, int right, const LineBuffer& piece, int end);
    // The characters on either side of position `pos` read again together.
    void rejoinAt(int pos);
    LineBuffer& scratch() const { return scratch_; }
    // After the text from `pos` on moved by `shift`: the first tab run there
    // takes its stop again, reported as characters inserted or deleted.
    void reflow(int pos, int delta);
    // Memory ran out part way: the `count` lines after line `line` go
    // again, and the line is current.
    void dropAfter(std::int32_t line, std::size_t count);
    bool applyOp(const UndoOp& op, bool forward);
    void takeShot(const BufferShot& shot);
    void goToLine(std::int32_t line);

    FarHeap* heap_;
    // Where the lines are; nodeOfLine keeps it settled, hence mutable.
    mutable LineIndex index_;
    TextOwner* owner_ = nullptr;
    UndoHistory* history_ = nullptr;
    HeapAddr head_ = kNullAddr;
    HeapAddr current_ = kNullAddr;
    std::int32_t lineNo_ = 0;
    std::int32_t lineCount_ = 0;
    LineBuffer buffer_;
    mutable LineBuffer scratch_;  // a line being put together for an edit
    bool modified_ = false;
    bool keepBlanks_ = false;  // a join stores its padding
};

}  // namespace tovik
