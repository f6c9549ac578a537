// Match: from a bracket to its partner, counting the brackets of its kind in
// between. The walk runs over the stored lines; only the line it stops on is
// loaded.
#include <algorithm>
#include <string_view>

#include "block/block_state.h"
#include "block/search_commands.h"
#include "block/search_line.h"
#include "edit/cursor_moves.h"
#include "ui/current_line.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

constexpr std::string_view kOpening = "({[";
constexpr std::string_view kClosing = ")}]";

bool isBracket(std::uint8_t c) {
    return c != 0 && (kOpening.find(static_cast<char>(c)) != std::string_view::npos ||
                      kClosing.find(static_cast<char>(c)) != std::string_view::npos);
}

// A place in the stored text: a line, its node and a byte offset in it.
struct Spot {
    std::int32_t line = 0;
    HeapAddr node = kNullAddr;
    int offset = 0;
};

class Walker {
public:
    explicit Walker(const TextBuffer& t) : t_(t) {}

    int length(HeapAddr node) const { return t_.length(node); }
    const std::uint8_t* text(HeapAddr node) const { return t_.textOf(node); }

    // The next character forward (to the first character of the next line
    // at a line end, passing over empty lines); false at the end of the file.
    bool forward(Spot& s) const {
        if (++s.offset < length(s.node)) return true;
        while (s.line < t_.lineCount()) {
            s.node = t_.next(s.node);
            ++s.line;
            s.offset = 0;
            if (length(s.node) > 0) return true;
        }
        return false;
    }
    // The character before (the last character of the previous non-empty line
    // from the first column); false at the start of the file.
    bool backward(Spot& s) const {
        if (--s.offset >= 0 && s.offset < length(s.node)) return true;
        while (s.line > 1) {
            s.node = t_.prev(s.node);
            --s.line;
            s.offset = length(s.node) - 1;
            if (s.offset >= 0) return true;
        }
        return false;
    }
    std::uint8_t at(const Spot& s) const { return s.offset < length(s.node) ? text(s.node)[s.offset] : ' '; }

private:
    const TextBuffer& t_;
};

// The cursor to a place of the stored text.
void moveTo(BlockState& ed, const Spot& s) {
    FileRecord& f = ed.ring.cur();
    if (s.line != f.lineNo()) {
        f.text.setPosition(s.line, s.node);
        loadLine(ed);
        ed.redraw.windowRedraw = true;
    }
    const StoredLineColumns columns(f.text.textOf(s.node), f.text.length(s.node), f.textSettings());
    gotoColumn(ed, columns.positionOf(s.offset) + 1);
}

}  // namespace

std::uint16_t Match(BlockState& ed) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    storeLineAndGoOn(ed);
    // Nothing on the empty line after the last, nor after it.
    if (t.afterLast() || f.lineNo() < 1 || t.currentNode() == kNullAddr) return 0;

    const Walker walk(t);
    Spot s{f.lineNo(), t.currentNode(), 0};
    const StoredLineColumns columns(t.textOf(s.node), t.length(s.node), f.textSettings());
    s.offset = columns.offsetAt(f.column - 1);
    // On a tab's blanks this is the tab: no bracket either.
    const std::uint8_t c = walk.at(s);
    if (!isBracket(c)) {
        // Not on a bracket: to the next one, and fail.
        while (walk.forward(s))
            if (isBracket(walk.at(s))) {
                moveTo(ed, s);
                return 0;
            }
        return 0;
    }
    const auto open = kOpening.find(static_cast<char>(c));
    const bool forward = open != std::string_view::npos;
    const std::uint8_t partner =
        static_cast<std::uint8_t>(forward ? kClosing[open] : kOpening[kClosing.find(static_cast<char>(c))]);
    int depth = 1;
    while (forward ? walk.forward(s) : walk.backward(s)) {
        const std::uint8_t here = walk.at(s);
        if (here == c) {
            ++depth;
        } else if (here == partner && --depth == 0) {
            moveTo(ed, s);
            return 1;
        }
    }
    return KeepUnsaid(ed, "No match found.");
}

}  // namespace tovik
