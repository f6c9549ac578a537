// Sort: the lines of a column block ordered by the block's columns, the
// line nodes relinked in their new order; and the two sort options.
#include <new>

#include "block/block_chars.h"
#include "block/block_commands.h"
#include "block/block_state.h"
#include "block/sort_lines.h"
#include "doc/block_marks.h"
#include "edit/tab_compress.h"
#include "screen/messages.h"
#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

constexpr std::uint8_t kIgnoreCaseBit = 0x01;
constexpr std::uint8_t kDescendingBit = 0x02;

// The lines first.. of the text take the order of `order` (their own nodes):
// the nodes are relinked, no text moves. The history keeps each line that
// changed as a line replaced, and whoever follows the text is told so.
void relink(FileRecord& f, std::int32_t first, const std::vector<HeapAddr>& order) {
    TextBuffer& t = f.text;
    const auto n = static_cast<std::int32_t>(order.size());
    const HeapAddr firstNode = t.nodeOfLine(first);
    if (UndoHistory* history = t.history()) {
        history->willChange(t.line(), t.lineNo(), StoredLine{}, false);
        HeapAddr node = firstNode;
        for (std::int32_t i = 0; i < n; ++i, node = t.next(node)) {
            const HeapAddr now = order[static_cast<std::size_t>(i)];
            if (now != node)
                history->replaced(first + i, t.textOf(node), t.lengthWord(node), t.textOf(now), t.lengthWord(now));
        }
    }
    const HeapAddr before = t.prev(firstNode);
    const HeapAddr after = t.next(t.nodeOfLine(first + n - 1));
    // The cursor's node may move: the position stands on the head meanwhile.
    const std::int32_t line = t.lineNo();
    t.setPosition(0, t.head());
    FarHeap& heap = t.heap();
    HeapAddr prev = before;
    for (const HeapAddr node : order) {
        node_fields::setNext(heap, prev, node);
        node_fields::setPrev(heap, node, prev);
        prev = node;
    }
    node_fields::setNext(heap, prev, after);
    node_fields::setPrev(heap, after, prev);
    t.setModified(true);
    for (std::int32_t i = 0; i < n; ++i)
        f.textChanged({TextChange::Kind::LineReplaced, first + i, 0, 0, false, order[static_cast<std::size_t>(i)]});
    if (line > t.lineCount())
        t.setPosition(line, kNullAddr);
    else
        t.rawGoto(line);
}

// Line n, which no line end follows, is given one (the cursor stays).
bool endLine(BlockState& ed, std::int32_t n) {
    FileRecord& f = ed.ring.cur();
    const std::int32_t line = f.lineNo();
    gotoLine(ed, n);
    LineBuffer ended = f.text.line();
    ended.continued = false;
    ended.lineDirty = true;
    f.text.restoreBuffer(ended);
    const bool stored = storeLine(ed).ok();
    gotoLine(ed, line);
    return stored;
}

}  // namespace

std::uint16_t Sort(BlockState& ed) {
    BlockMarks& b = ed.block;
    if (ed.windows.windowCount != 1 || !BlockInThisFile(ed) || b.blockType != kColumnBlock) return 0;
    ShowMessage(ed, "Sorting");
    FileRecord& f = ed.ring.cur();
    // A line cut into pieces is sorted whole: the block takes all its pieces.
    if (!storeLine(ed)) return 0;
    wholePiecedLines(f.text, b.blockBeginLine, b.blockEndLine);
    // The columns are the same on every line once the tabs are blanks.
    if (!rewriteTabs(ed, false, TabRange::BlockOrFile)) return 0;
    if (!storeLine(ed)) return 0;
    const std::int32_t first = b.blockBeginLine, last = std::min(b.blockEndLine, f.lineCount());
    // The last line of all may go on in nothing: it gets its line end before it moves.
    if (last >= first && lineGoesOn(f.text, last) && !endLine(ed, last)) return 0;
    const std::uint8_t options = ed.cfg.byte(cfg::SortOptions);
    const SortKey key{b.blockBeginCol, b.blockEndCol - 1, (options & kIgnoreCaseBit) != 0,
                      (options & kDescendingBit) != 0, f.textSettings()};
    std::vector<HeapAddr> order;
    try {
        order = sortedLines(f.text, first, last, key);
    } catch (const std::bad_alloc&) {
        KeepUnsaid(ed, Outcome::outOfMemory());
        return 0;
    }
    if (!order.empty()) relink(f, first, order);
    loadLine(ed);
    ed.redraw.windowRedraw = true;
    return 1;
}

std::uint16_t ToggleSortIgnoreCase(BlockState& ed) {
    ed.cfg.setByte(cfg::SortOptions, ed.cfg.byte(cfg::SortOptions) ^ kIgnoreCaseBit);
    return 1;
}

std::uint16_t ToggleSortDescending(BlockState& ed) {
    ed.cfg.setByte(cfg::SortOptions, ed.cfg.byte(cfg::SortOptions) ^ kDescendingBit);
    return 1;
}

}  // namespace tovik
