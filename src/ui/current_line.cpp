#include "ui/current_line.h"

#include <cstring>

#include "ui/ui_state.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

TextBuffer& text(UiState& ed) { return ed.ring.cur().text; }

// The result of an operation that may have run out of memory: the word it
// left in the ring is kept to be said.
Outcome checked(UiState& ed, bool ok) {
    NoteOutOfMemory(ed);
    return Outcome::memoryFor(ok);
}

// A tab the cursor line had no room to expand shows as its glyph; read back
// into the buffer it is its blanks wherever the line now has room for them.
bool holdsUnexpandedTab(UiState& ed) {
    const LineBuffer& b = text(ed).line();
    return b.bufferLength > 0 && ed.ring.cur().textSettings().expandTabs &&
           std::memchr(b.text.data(), '\t', static_cast<std::size_t>(b.bufferLength)) != nullptr;
}

}  // namespace

Outcome storeLine(UiState& ed) {
    if (holdsUnexpandedTab(ed)) ed.redraw.windowRedraw = true;
    if (text(ed).storeLine()) return Outcome::done();
    // The change is not stored: the window is drawn again so that it shows
    // the line as it is kept, not as typed.
    ed.redraw.windowRedraw = true;
    return checked(ed, false);
}

void loadLine(UiState& ed) {
    // A file not read in yet has nothing to load.
    if (ed.ring.cur().loaded)
        text(ed).loadLine();
    else
        text(ed).emptyBuffer();
}

Outcome ensureLine(UiState& ed) {
    if (!text(ed).afterLast()) return Outcome::done();
    ed.redraw.windowRedraw = true;
    return checked(ed, text(ed).ensureLine());
}

bool rawNextLine(UiState& ed) { return text(ed).rawNext(); }

bool rawPrevLine(UiState& ed) {
    if (text(ed).afterLast() && text(ed).lineNo() > 1) ed.redraw.windowRedraw = true;
    return text(ed).rawPrev();
}

bool rawGotoLine(UiState& ed, std::int32_t n) {
    TextBuffer& t = text(ed);
    if (n != t.lineNo() && t.lineCount() > 0 && t.afterLast()) ed.redraw.windowRedraw = true;
    return t.rawGoto(n);
}

void storeLineAndGoOn(UiState& ed) { static_cast<void>(storeLine(ed)); }

bool nextLine(UiState& ed) {
    storeLineAndGoOn(ed);
    const bool moved = rawNextLine(ed);
    if (moved) loadLine(ed);
    return moved;
}

bool prevLine(UiState& ed) {
    storeLineAndGoOn(ed);
    const bool moved = rawPrevLine(ed);
    if (moved) loadLine(ed);
    return moved;
}

bool gotoLine(UiState& ed, std::int32_t n) {
    storeLineAndGoOn(ed);
    const bool moved = rawGotoLine(ed, n);
    loadLine(ed);
    return moved;
}

Outcome insertLineAfter(UiState& ed, const std::uint8_t* text, std::uint16_t lengthWord) {
    TextBuffer& t = ed.ring.cur().text;
    if (t.afterLast()) ed.redraw.windowRedraw = true;
    return checked(ed, t.insertLineAfter(text, lengthWord));
}

Outcome insertLineBefore(UiState& ed, const std::uint8_t* text, std::uint16_t lengthWord) {
    TextBuffer& t = ed.ring.cur().text;
    if (t.afterLast()) ed.redraw.windowRedraw = true;
    return checked(ed, t.insertLineBefore(text, lengthWord));
}

bool deleteLine(UiState& ed) { return text(ed).deleteLine(); }

Outcome appendLine(UiState& ed, FileRecord& record, const std::uint8_t* text, std::uint16_t lengthWord) {
    TextBuffer& t = record.text;
    if (!t.created()) return Outcome::refused({});
    if (record.kind == RecordKind::KillBuffer) {
        const std::int32_t depth = ed.cfg.word(cfg::UnKillDepth);
        if (depth == 0) return Outcome::done();
        if (t.lineCount() >= depth) t.dropFirstLine();
    }
    return checked(ed, t.appendLine(text, lengthWord));
}

}  // namespace tovik
