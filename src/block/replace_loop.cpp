// The replace loop: search, ask (unless told not to), replace, and go on
// after the replacement, so that a replacement is never searched again.
#include <algorithm>
#include <array>
#include <cstring>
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
#include "text/tab_runs.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"
#include "ui/message_boxes.h"

namespace tovik {

namespace {

enum class Answer { Yes, No, Only, Rest, Quit };

// Reads keys until one answers the question; other keys are ignored.
Answer askReplace(BlockState& ed) {
    SayUnsaid(ed);  // what the replacement before left to say comes first
    for (;;) {
        const KeyRecord key = GetCommand(ed, kDialogMode);
        const CommandCode c = key.command;
        if (c == cmd::Return) return Answer::Yes;
        if (c == cmd::Escape) return Answer::Quit;
        if (c != cmd::TypeChar) continue;
        switch (key.ch) {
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
    return storeLine(ed).ok();
}

// The buffer's text as stored is `wanted`.
bool storedAs(const LineBuffer& line, const std::string& wanted) {
    std::array<std::uint8_t, kMaxLineBytes> stored;
    const int n = tab_runs::storedForm(line, stored.data());
    return n == static_cast<int>(wanted.size()) && std::memcmp(stored.data(), wanted.data(), wanted.size()) == 0;
}

// The replacement put in at the cursor with the buffer's edits (so that the
// block's marks follow): `covered` columns of the occurrence give way to
// `with`. In the UTF-8 view the characters beside an edit are read again,
// so the bytes are checked against those it must give (`wanted()`); when
// the edits do not give them, the line is set to them.
template <typename Wanted>
void replaceInBuffer(BlockState& ed, int covered, const std::string& with, bool utf8, Wanted wanted) {
    FileRecord& f = ed.ring.cur();
    TextBuffer& t = f.text;
    const std::int32_t column = f.column;
    // The text put in: a byte at a time, or in the UTF-8 view its runs
    // between tabs.
    auto put = [&](std::int32_t col) {
        for (std::size_t i = 0; i < with.size() && col > 0;) {
            const std::size_t tab = utf8 ? std::min(with.find('\t', i), with.size()) : i;
            if (tab == i) {
                col = t.insertChar(col, static_cast<std::uint8_t>(with[i]));
                ++i;
            } else {
                col = t.insertChars(col, bytesOf(with) + i, static_cast<int>(tab - i));
                i = tab;
            }
        }
        return col > 0;
    };
    auto right = [&] { return !utf8 || storedAs(t.line(), wanted()); };
    // ASCII characters (or bytes read as code page 437) in the occurrence and
    // in the replacement: the common part written over, the rest put in or
    // taken out after it (so that a mark at the occurrence's start stays
    // before the replacement). The occurrence begins and ends between
    // characters, so that nothing beside it joins the ASCII put in.
    const auto rlen = static_cast<int>(with.size());
    const auto* r = bytesOf(with);
    const LineBuffer& b = t.line();
    bool plain = std::none_of(r, r + rlen, [&](std::uint8_t c) { return c == '\t' || (utf8 && c >= 0x80); });
    for (int i = column - 1; plain && i < column - 1 + covered; ++i)
        plain = b.kind(i) == kPlainByte && (!utf8 || b.text[static_cast<std::size_t>(i)] < 0x80);
    if (plain) {
        const int kept = std::min(covered, rlen);
        bool ok = true;
        for (int i = 0; ok && i < kept; ++i) ok = t.overwriteChar(column + i, r[i]) > 0;
        std::int32_t col = column + kept;
        for (int i = kept; ok && i < rlen; ++i) ok = (col = t.insertChar(col, r[i])) > 0;
        if (ok && covered > kept) ok = t.deleteChars(column + kept, covered - kept);
        if (ok) return;
        t.discardEdits();
    }
    // Put in after the occurrence and then the occurrence taken out.
    // (A full line takes the replacement only once the occurrence is out.)
    if (put(column + covered) && t.deleteChars(column, covered) && right()) return;
    t.discardEdits();
    if (t.deleteChars(column, covered) && put(column) && right()) return;
    t.discardEdits();
    const std::string& bytes = wanted();
    t.setBuffer(bytesOf(bytes), static_cast<int>(bytes.size()));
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
    const int end = hit.offset + static_cast<int>(with.size());
    const int length = t.length(node);
    const auto* stored = reinterpret_cast<const char*>(t.textOf(node));

    if (hit.offset + hit.length <= length && !goesOn(t, node) && !(line > 1 && goesOn(t, t.prev(node)))) {
        // A line of one piece.
        const int n = length - hit.length + static_cast<int>(with.size());
        std::string text;
        auto replaced = [&]() -> const std::string& {
            if (text.empty()) {
                text.assign(stored, static_cast<std::size_t>(length));
                text.replace(static_cast<std::size_t>(hit.offset), static_cast<std::size_t>(hit.length), with);
            }
            return text;
        };
        // Read as code page 437 and without tabs, a byte is a column.
        const bool plain = !settings.utf8 && std::memchr(stored, '\t', static_cast<std::size_t>(length)) == nullptr &&
                           with.find('\t') == std::string::npos;
        if (plain ? n > kMaxLineLength : !fitsInLine(bytesOf(replaced()), n, settings)) return Replaced::TooLong;
        replaceInBuffer(ed, hit.columns, with, settings.utf8, replaced);
        if (!storeLine(ed)) return Replaced::Failed;
        // The buffer as the stored line loads, so that its columns are the stored line's.
        loadLine(ed);
        const StoredLineColumns columns(t.textOf(t.currentNode()), t.length(t.currentNode()), settings);
        after = {line, columns.positionOf(end) + 1};
        return Replaced::Made;
    }

    // The pieces from the cursor line to the one where the occurrence ends.
    std::int32_t last = line;
    HeapAddr lastNode = node;
    std::string text(stored, static_cast<std::size_t>(length));
    while (hit.offset + hit.length > static_cast<int>(text.size()) && last < f.lineCount()) {
        lastNode = t.next(lastNode);
        ++last;
        text.append(reinterpret_cast<const char*>(t.textOf(lastNode)), static_cast<std::size_t>(t.length(lastNode)));
    }
    const bool goesOnAfter = goesOn(t, lastNode);
    text.replace(static_cast<std::size_t>(hit.offset), static_cast<std::size_t>(hit.length), with);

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
        ok = setLine(ed, pieces[static_cast<std::size_t>(i)], i + 1 < count || goesOnAfter);
    }
    for (std::int32_t i = count - 1; ok && i >= had; --i) {
        const std::string& piece = pieces[static_cast<std::size_t>(i)];
        const bool on = i + 1 < count || goesOnAfter;
        const auto word = static_cast<std::uint16_t>(piece.size() | (on ? kPartialLineMark : 0));
        ok = insertLineAfter(ed, bytesOf(piece), word).ok();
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
        bool goOn = !stopAfter;
        if (goOn && o.back) {
            gotoColumn(ed, startColumn);
        } else {
            if (end.line != f.lineNo()) gotoLine(ed, end.line);
            if (goOn && end.column > kMaxLineLength)
                goOn = onToNextLine(ed);
            else
                gotoColumn(ed, end.column);
        }
        f.history.noteEnd({f.lineNo(), f.column});
        if (!goOn) break;
    }
    if (!lastFound) goTo(ed, returnTo);
    ed.redraw.windowRedraw = true;
    ed.redraw.keepMessage = true;
    ShowMessage(ed, std::to_string(changes) + " changes made.");
    return changes > 0 ? 1 : 0;
}

}  // namespace tovik
