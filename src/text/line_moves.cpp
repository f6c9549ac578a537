// Moving the current line: the raw steps, and the moves that store the buffer
// before leaving a line and load it on arrival.
#include "core/editor.h"
#include "text/line_list.h"
#include "text/line_node_fields.h"

namespace tovik {

// Moves the current line along the circular node list, changing lineNo and currentNode together.
// The raw moves touch only the file record; the other three store the buffer first, while
// currentNode still names the line it belongs to, and load it afterwards. Forward moves stop at
// the last line, so position lineCount + 1 is left from here but not entered.
bool rawNextLine(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.lineNo >= f.lineCount) return false;
    ++f.lineNo;
    f.currentNode = node_fields::next(ed.heap, f.currentNode);
    return true;
}

bool rawPrevLine(Editor& ed) {
    FileRecord& f = ed.ring.cur;
    if (f.lineNo <= 1) return false;
    // After the last line, the step goes through the head node, whose prev link is the last line,
    // instead of trusting currentNode.
    if (f.lineNo > f.lineCount) {
        ed.redraw.windowRedraw = true;
        f.currentNode = nodePrev(ed, f.headNode);
        f.lineNo = f.lineCount;
        return true;
    }
    f.currentNode = nodePrev(ed, f.currentNode);
    --f.lineNo;
    return true;
}

bool rawGotoLine(Editor& ed, std::int32_t n) {
    FileRecord& f = ed.ring.cur;
    if (n == f.lineNo || f.lineCount <= 0) return false;
    const std::int32_t before = f.lineNo;
    if (f.lineNo > f.lineCount) {
        ed.redraw.windowRedraw = true;
        f.currentNode = nodePrev(ed, f.headNode);
        f.lineNo = f.lineCount;
    }
    if (n <= 1) {
        f.currentNode = nodeNext(ed, f.headNode);
        f.lineNo = 1;
    } else if (n >= f.lineCount) {
        f.currentNode = nodePrev(ed, f.headNode);
        f.lineNo = f.lineCount;
    } else {
        // Step from whichever is nearest: the current line, the first or the last.
        HeapAddr node = f.currentNode;
        std::int32_t at = f.lineNo;
        const std::int32_t fromCurrent = n > at ? n - at : at - n;
        if (n - 1 < fromCurrent) {
            node = nodeNext(ed, f.headNode);
            at = 1;
        }
        if (f.lineCount - n < fromCurrent && f.lineCount - n < n - 1) {
            node = nodePrev(ed, f.headNode);
            at = f.lineCount;
        }
        for (; at < n; ++at) node = nodeNext(ed, node);
        for (; at > n; --at) node = nodePrev(ed, node);
        f.currentNode = node;
        f.lineNo = n;
    }
    return f.lineNo != before;
}

bool nextLine(Editor& ed) {
    storeLine(ed);
    const bool moved = rawNextLine(ed);
    if (moved) loadLine(ed);
    return moved;
}

bool prevLine(Editor& ed) {
    // A dirty buffer after the last line is appended here, which raises lineCount before the step
    // is chosen.
    storeLine(ed);
    const bool moved = rawPrevLine(ed);
    if (moved) loadLine(ed);
    return moved;
}

bool gotoLine(Editor& ed, std::int32_t n) {
    storeLine(ed);
    const bool moved = rawGotoLine(ed, n);
    loadLine(ed);
    return moved;
}

}  // namespace tovik
