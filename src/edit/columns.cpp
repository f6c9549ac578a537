/*
 * Converts between stored byte offsets and expanded columns by walking the cursor line from its
 * start, because the width of a tab depends on where it begins. Both directions fetch the text
 * through storedCursorLine and step with nextPosition, so they agree on the tab stops.
 */
#include "edit/columns.h"

#include <algorithm>
#include <cstdint>

#include "edit/edit_state.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {

namespace {

constexpr std::uint8_t kTab = 9;

struct StoredText {
    const std::uint8_t* text = nullptr;
    int length = 0;
};

StoredText storedCursorLine(const EditState& ed) {
    const FileRecord& f = ed.ring.cur();
    // Without a stored line the text counts as empty, and each byte then equals one column.
    if (f.currentNode() == kNullAddr || f.currentNode() == f.headNode() || f.lineNo() < 1 || f.lineNo() > f.lineCount())
        return {};
    return {f.text.textOf(f.currentNode()), f.text.length(f.currentNode())};
}

int nextPosition(int position, std::uint8_t c, int width) {
    // With width 8, a tab at position 3 ends at 8 and one at position 8 ends at 16.
    return c == kTab ? (position / width + 1) * width : position + 1;
}

}  // namespace

int columnOfOffset(const EditState& ed, int n) {
    if (!ed.cfg.flag(cfg::TabsExpand)) return n;
    const StoredText s = storedCursorLine(ed);
    const int width = std::max<int>(1, ed.ring.cur().tabWidth);
    const int bytes = std::clamp(n, 0, s.length);
    int position = 0;
    for (int i = 0; i < bytes; ++i) position = nextPosition(position, s.text[i], width);
    return position + (n - bytes);  // bytes beyond the text count one column each
}

int offsetOfColumn(const EditState& ed) {
    const int column = ed.ring.cur().column;
    if (!ed.cfg.flag(cfg::TabsExpand)) return column;
    const StoredText s = storedCursorLine(ed);
    const int width = std::max<int>(1, ed.ring.cur().tabWidth);
    int position = 0;
    int offset = 0;
    while (position < column && offset < s.length) position = nextPosition(position, s.text[offset++], width);
    // A column inside a tab gives the offset after that tab, where column - position is negative
    // and max makes it 0.
    return offset + std::max(column - position, 0);
}

}  // namespace tovik
