// The replace loop: search, ask (unless told not to), replace, and go on
// after the replacement, so that a replacement is never searched again.
#include <algorithm>
#include <string>
#include <vector>

#include "base/command_codes.h"
#include "block/block_chars.h"
#include "block/block_state.h"
#include "block/search_line.h"
#include "block/search_ops.h"
#include "doc/block_marks.h"
#include "edit/cursor_moves.h"
#include "screen/messages.h"
#include "text/line_codec.h"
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

// Where a replacement ends: the line and the column just after it.
struct After {
    std::int32_t line = 0;
    std::int32_t column = 1;
};

const std::uint8_t* bytesOf(const std::string& s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

// The cursor line becomes `text`, going on in the next line or not.
bool setLine(BlockState& ed, const std::string& text, bool goesOn) {
    TextBuffer& t = ed.ring.cur().text;
    t.setBuffer(bytesOf(text), static_cast<int>(text.size()));
    LineBuffer line = t.line();
    line.continued = goesOn;
    t.restoreBuffer(line);
    return storeLine(ed);
}

// The replacement put in at the cursor with the buffer's edits (so that the
// block's marks follow), checked against the bytes it must give: `covered`
// columns of the occurrence give way to `with`.
void replaceInBuffer(BlockState& ed, int covered, const std::string& with, const std::string& wanted) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    const std::int32_t column = f.column;
    // The text put in, a tab at a time.
    auto put = [&](std::int32_t col) {
        for (std::size_t i = 0; i < with.size() && col > 0;) {
            const std::size_t tab = std::min(with.find('\t', i), with.size());
            if (tab == i) {
                col = t.insertChar(col, '\t');
                ++i;
            } else {
                col = t.insertChars(col, bytesOf(with) + i, static_cast<int>(tab - i));
                i = tab;
            }
        }
        return col > 0;
    };
    // Put in after the occurrence and then the occurrence taken out, a mark at
    // its start stays before the replacement and one after it follows it.
    bool ok = put(column + covered) && t.deleteChars(column, covered);
    if (!ok || t.storedText() != wanted) {
        t.discardEdits();
        ok = t.deleteChars(column, covered) && put(column);
    }
    if (!ok || t.storedText() != wanted) {
        t.discardEdits();
        t.setBuffer(bytesOf(wanted), static_cast<int>(wanted.size()));
    }
}

// Replaces the occurrence at the cursor and stores its line; `after` is
// then where the replacement ends. A line cut into pieces is one line: the
// pieces the occurrence touches are made anew from the replaced text, as
// many as it takes. A line of one piece that would pass the last column is
// left alone.
Replaced replaceAtCursor(BlockState& ed, const SearchHit& hit, After& after) {
    SearchState& st = ed.search;
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    const TextSettings settings = f.textSettings();
    const std::int32_t line = f.lineNo();
    const HeapAddr node = t.currentNode();
    const std::string& with = st.replaceText;

    // The pieces from the cursor line to the one where the occurrence ends.
    std::int32_t last = line;
    std::string text(reinterpret_cast<const char*>(t.textOf(node)), static_cast<std::size_t>(t.length(node)));
    for (HeapAddr p = node; hit.offset + hit.length > static_cast<int>(text.size()) && last < f.lineCount();) {
        p = t.next(p);
        ++last;
        text.append(reinterpret_cast<const char*>(t.textOf(p)), static_cast<std::size_t>(t.length(p)));
    }
    const bool goesOn = lineGoesOn(t, last);
    text.replace(static_cast<std::size_t>(hit.offset), static_cast<std::size_t>(hit.length), with);
    const int end = hit.offset + static_cast<int>(with.size());

    if (last == line && !goesOn && !(line > 1 && lineGoesOn(t, line - 1))) {
        if (!fitsInLine(bytesOf(text), static_cast<int>(text.size()), settings)) return Replaced::TooLong;
        replaceInBuffer(ed, hit.columns, with, text);
        if (!storeLine(ed)) return Replaced::Failed;
        // The buffer as the stored line loads, so that its columns are the stored line's.
        loadLine(ed);
        const StoredLineColumns columns(t.textOf(t.currentNode()), t.length(t.currentNode()), settings);
        after = {line, columns.positionOf(end) + 1};
        return Replaced::Made;
    }

    // The replaced text cut into pieces again.
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < text.size() || pieces.empty();) {
        const int n = pieceLength(bytesOf(text) + at, static_cast<int>(text.size() - at), settings.utf8);
        pieces.push_back(text.substr(at, static_cast<std::size_t>(n)));
        at += static_cast<std::size_t>(std::max(n, 1));
    }
    const auto count = static_cast<std::int32_t>(pieces.size());
    const std::int32_t had = last - line + 1;
    bool ok = true;
    for (std::int32_t i = 0; ok && i < std::min(count, had); ++i) {
        if (i > 0) nextLine(ed);
        ok = setLine(ed, pieces[static_cast<std::size_t>(i)], i + 1 < count || goesOn);
    }
    for (std::int32_t i = count - 1; ok && i >= had; --i) {
        const std::string& piece = pieces[static_cast<std::size_t>(i)];
        const bool on = i + 1 < count || goesOn;
        ok = insertLineAfter(ed, bytesOf(piece), static_cast<std::uint16_t>(piece.size() | (on ? kPartialLineMark : 0)));
    }
    if (ok && count < had) {
        nextLine(ed);
        for (std::int32_t i = count; ok && i < had; ++i) ok = deleteLine(ed);
    }
    if (!ok) return Replaced::Failed;
    // The piece where the replacement ends.
    std::int32_t i = 0;
    int start = 0;
    while (i + 1 < count && start + static_cast<int>(pieces[static_cast<std::size_t>(i)].size()) <= end)
        start += static_cast<int>(pieces[static_cast<std::size_t>(i++)].size());
    const std::string& piece = pieces[static_cast<std::size_t>(i)];
    const StoredLineColumns columns(bytesOf(piece), static_cast<int>(piece.size()), settings);
    after = {line + i, columns.positionOf(end - start) + 1};
    gotoLine(ed, line);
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
        After end;
        const Replaced r = replaceAtCursor(ed, hit, end);
        if (r == Replaced::Failed) break;
        if (r == Replaced::TooLong) {
            // Not made and not counted; the search goes on after it.
            SayLineWouldPass(ed);
            if (stopAfter) break;
            skip = 1;
            continue;
        }
        ++changes;
        bool goesOn = !stopAfter;
        if (goesOn && o.back) {
            gotoColumn(ed, startColumn);
        } else {
            if (end.line != f.lineNo()) gotoLine(ed, end.line);
            if (goesOn && end.column > kMaxLineLength)
                goesOn = onToNextLine(ed);
            else
                gotoColumn(ed, end.column);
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
