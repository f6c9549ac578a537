// The replace loop: search, ask (unless told not to), replace, and go on
// after the replacement, so that a replacement is never searched again.
#include <algorithm>
#include <string>

#include "base/command_codes.h"
#include "block/block_state.h"
#include "block/search_line.h"
#include "block/search_ops.h"
#include "doc/block_marks.h"
#include "edit/cursor_edits.h"
#include "edit/cursor_moves.h"
#include "screen/messages.h"
#include "text/tab_runs.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"

namespace tovik {

namespace {

enum class Answer { Yes, No, Only, Rest, Quit };

// Reads keys until one answers the question; other keys are ignored.
Answer askReplace(BlockState& ed) {
    for (;;) {
        const CommandCode c = GetCommand(ed, kDialogMode);
        if (c == cmd::Return) return Answer::Yes;
        if (c == cmd::Escape) return Answer::Quit;
        if (c != cmd::TypeChar) continue;
        switch (ed.loop.currentKey.ch) {
            case 'y': case 'Y': return Answer::Yes;
            case 'n': case 'N': return Answer::No;
            case 'o': case 'O': return Answer::Only;
            case 'r': case 'R': return Answer::Rest;
            case 'q': case 'Q': return Answer::Quit;
            default: break;
        }
    }
}

enum class Replaced { Made, TooLong, Failed };

// The length the line at the cursor would have in the buffer with the
// occurrence replaced.
int lengthAfter(const BlockState& ed, const SearchHit& hit) {
    const FileRecord& f = ed.ring.cur();
    const TextBuffer& t = f.text;
    const SearchState& st = ed.search;
    const HeapAddr node = t.currentNode();
    const int n = t.length(node);
    const int m = static_cast<int>(st.searchText.size());
    const int length = n - m + static_cast<int>(st.replaceText.size());
    const TextSettings s = f.textSettings();
    const bool newTab = st.replaceText.find('\t') != std::string::npos;
    if (length > kMaxLineLength || !s.expandTabs || !(curLine(ed).hasTabs || newTab)) return length;
    // Its tabs expanded: the line as it will be stored, expanded.
    const auto* stored = reinterpret_cast<const char*>(t.textOf(node));
    std::string after(stored, static_cast<std::size_t>(hit.offset));
    after += st.replaceText;
    after.append(stored + hit.offset + m, static_cast<std::size_t>(std::max(n - hit.offset - m, 0)));
    const int expanded = tab_runs::expandedLength(reinterpret_cast<const std::uint8_t*>(after.data()), length,
                                                  std::max(s.tabWidth, 1));
    return expanded < 0 ? kMaxLineLength + 1 : expanded;
}

// Replaces the occurrence at the cursor with the line-buffer operations and
// stores the line; `endColumn` is then the column just after the replacement.
Replaced replaceAtCursor(BlockState& ed, const SearchHit& hit, int& endColumn) {
    SearchState& st = ed.search;
    FileRecord& f = ed.ring.cur();
    // A line that would pass the longest line is left alone: the buffer would
    // take only part of the replacement.
    if (lengthAfter(ed, hit) > kMaxLineLength) return Replaced::TooLong;

    const auto* r = reinterpret_cast<const std::uint8_t*>(st.replaceText.data());
    const int rlen = static_cast<int>(st.replaceText.size());
    const int kept = std::min(hit.columns, rlen);
    const int removed = hit.columns - kept;
    const int added = rlen - kept;
    bool ok = true;
    if (removed > 0) ok = deleteChars(ed, removed);
    if (ok && kept > 0) ok = overwriteString(ed, r, kept);
    if (ok && added > 0) ok = insertString(ed, r + kept, added);
    if (!storeLine(ed) || !ok) return Replaced::Failed;
    // The buffer as the stored line loads, so that its columns are the stored line's.
    loadLine(ed);
    const TextBuffer& t = f.text;
    const StoredLineColumns columns(t.textOf(t.currentNode()), t.length(t.currentNode()), f.textSettings());
    endColumn = columns.positionOf(hit.offset + rlen) + 1;
    return Replaced::Made;
}

// Going forward from a replacement that reaches the last column: on to the
// start of the next line (of the block's columns there). False when there is
// no next line to go on with.
bool onToNextLine(BlockState& ed) {
    FileRecord& f = ed.ring.cur();
    const bool local = ed.search.options.local;
    if (f.lineNo() >= f.lineCount() || (local && f.lineNo() >= ed.block.blockEndLine)) return false;
    nextLine(ed);
    std::int32_t left = 1, right = kMaxLineLength;
    if (local) BlockColumns(ed, false, left, right);
    gotoColumn(ed, left);
    return true;
}

struct Place {
    std::int32_t line = 0;
    std::int32_t row = 1;
    SavedCursor cursor;
};

Place placeOf(BlockState& ed) {
    const FileRecord& f = ed.ring.cur();
    return {f.lineNo(), f.cursorRow, saveCursor(ed)};
}

void goTo(BlockState& ed, const Place& p) {
    if (ed.ring.cur().lineNo() != p.line) gotoLine(ed, p.line);
    restoreCursor(ed, p.cursor);
    setRow(ed, p.row);
}

}  // namespace

std::uint16_t ReplaceLoop(BlockState& ed, bool again) {
    SearchState& st = ed.search;
    const SearchOptions& o = st.options;
    FileRecord& f = ed.ring.cur();
    bool prompting = !(o.noPrompting || o.countGiven);
    Place returnTo = placeOf(ed);
    if (st.searchText.empty()) return 0;

    std::int64_t changes = 0;
    int skip = 0;
    bool said = false;       // "Changing..." was shown
    bool lastFound = true;   // the last search found an occurrence
    while (!(o.countGiven && changes >= o.replaceLimit)) {
        SearchHit hit;
        if (!SearchText(ed, skip, again, &hit)) {
            lastFound = false;
            break;
        }
        skip = 0;
        again = true;
        bool stopAfter = false;
        if (prompting) {
            returnTo = placeOf(ed);
            ed.redraw.keepMessage = true;
            ShowFound(ed, hit.columns);
            ShowMessage(ed, "Replace (Yes/No/Only/Rest/Quit):");
            const Answer a = askReplace(ed);
            if (a == Answer::Quit) break;
            if (a == Answer::No) {
                skip = 1;
                continue;
            }
            stopAfter = a == Answer::Only;
            prompting = a == Answer::Yes;
            // Each replacement asked for is a step of its own; the rest after
            // R make one.
            ed.undoClock.startStep({f.lineNo(), f.column});
        } else if (!said) {
            ShowMessage(ed, "Changing...");
            said = true;
        }

        const std::int32_t startColumn = f.column;
        int endColumn = startColumn;
        const Replaced r = replaceAtCursor(ed, hit, endColumn);
        if (r == Replaced::Failed) break;
        if (r == Replaced::TooLong) {
            // Not made and not counted; the search goes on after it.
            Beep(ed);
            if (stopAfter) break;
            skip = 1;
            continue;
        }
        ++changes;
        bool goesOn = !stopAfter;
        if (!goesOn) {
            gotoColumn(ed, endColumn);
        } else if (o.back) {
            gotoColumn(ed, startColumn);
        } else if (endColumn > kMaxLineLength) {
            goesOn = onToNextLine(ed);
        } else {
            gotoColumn(ed, endColumn);
        }
        f.history.noteEnd({f.lineNo(), f.column});
        if (!goesOn) break;
    }
    if (!lastFound) goTo(ed, returnTo);
    ed.redraw.windowRedraw = true;
    ed.redraw.keepMessage = true;
    ShowMessage(ed, std::to_string(changes) + " changes made.");
    return changes > 0 ? 1 : 0;
}

}  // namespace tovik
