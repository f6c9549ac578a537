#include "soak/soak_invariants.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <utility>

#include "core/editor.h"
#include "editor_access.h"
#include "screen/screen_update.h"
#include "editor_access.h"

namespace tovik::soak {
namespace {

constexpr std::uint32_t kRecordCharge = FarHeap::roundUp(kRecordBytes);
constexpr std::uint32_t kWindowCharge = FarHeap::roundUp(48);

// The record's fields as they stand.
const FileRecord& live(const Editor&, const FileRecord& r) { return r; }

// Memory nearly gone: a store may have failed, which leaves the edits in the
// line buffer, no longer marked changed, and the screen showing them.
bool starved(const Editor& ed) { return const_cast<FarHeap&>(ed.heap).largestFree() < 2 * kMaxLineLength; }

std::string describe(const FileRecord& r) {
    return "record " + std::to_string(r.fileId) + " '" + r.name + "'";
}

bool inArena(const Editor& ed, HeapAddr a) {
    const std::uint64_t end = FarHeap::kArenaStart + std::uint64_t{ed.heap.arenaUnits()} * FarHeap::kUnit;
    return a >= FarHeap::kArenaStart && a < end && a % FarHeap::kGranule == 0;
}

// The nodes of a list, head first; empty (with a fault) when the list is broken.
std::vector<HeapAddr> nodesOf(const Editor& ed, const FileRecord& r, std::vector<std::string>& faults) {
    std::vector<HeapAddr> nodes;
    if (r.headNode() == kNullAddr) {
        faults.push_back(describe(r) + " has no head node");
        return {};
    }
    HeapAddr n = r.headNode();
    const std::size_t limit = static_cast<std::size_t>(std::max(r.lineCount(), 0)) + 1;
    do {
        if (!inArena(ed, n)) {
            faults.push_back(describe(r) + ": node " + std::to_string(n) + " outside the arena");
            return {};
        }
        if (nodes.size() > limit) {
            faults.push_back(describe(r) + ": more nodes than its " + std::to_string(r.lineCount()) + " lines");
            return {};
        }
        nodes.push_back(n);
        const HeapAddr next = nodeNext(ed, n);
        if (!inArena(ed, next) || nodePrev(ed, next) != n) {
            faults.push_back(describe(r) + ": line " + std::to_string(nodes.size() - 1) +
                             " and the next are not linked both ways");
            return {};
        }
        n = next;
    } while (n != r.headNode());
    if (static_cast<std::int32_t>(nodes.size()) - 1 != r.lineCount()) {
        faults.push_back(describe(r) + ": " + std::to_string(nodes.size() - 1) + " nodes for a line count of " +
                         std::to_string(r.lineCount()));
        return {};
    }
    return nodes;
}

// The view fields of a window (or of the current file) against its file's lines.
void checkView(const Editor& ed, const FileRecord& file, std::int32_t lineNo, HeapAddr node, std::int32_t cursorRow,
               std::int32_t column, std::int32_t leftOffset, std::int32_t screenCol, const WindowRecord& w,
               const std::string& who, std::vector<std::string>& faults) {
    std::vector<std::string> ignored;
    const std::vector<HeapAddr> nodes = nodesOf(ed, file, ignored);
    auto fault = [&](const std::string& what) { faults.push_back(who + ": " + what); };
    if (file.lineCount() > 0 || lineNo != 0) {
        if (lineNo < 1 || lineNo > file.lineCount() + 1)
            fault("line " + std::to_string(lineNo) + " of " + std::to_string(file.lineCount()));
        else if (lineNo <= file.lineCount() && !nodes.empty() && nodes[static_cast<std::size_t>(lineNo)] != node)
            fault("the node is not that of line " + std::to_string(lineNo));
    }
    // A saved view may stand lower than its line after lines above it were
    // deleted through another window: the row is clamped when it is shown.
    const bool current = &w == &ed.windows.cur();
    if (cursorRow < 1 || cursorRow > std::max(w.textRows, 1) || (current && lineNo >= 1 && cursorRow > lineNo))
        fault("cursor row " + std::to_string(cursorRow) + " (line " + std::to_string(lineNo) + ", " +
              std::to_string(w.textRows) + " rows)");
    if (column < 1 || column > kMaxLineLength + 1) fault("column " + std::to_string(column));
    if (leftOffset < 0) fault("left offset " + std::to_string(leftOffset));
    if (screenCol < 1 || screenCol > std::max(w.width, 1))
        fault("screen column " + std::to_string(screenCol) + " of " + std::to_string(w.width));
    if (column != leftOffset + screenCol)
        fault("column " + std::to_string(column) + " is not offset " + std::to_string(leftOffset) +
              " + screen column " + std::to_string(screenCol));
}

}  // namespace

std::vector<std::string> checkRing(const Editor& ed) {
    std::vector<std::string> faults;
    const FileRing& ring = ed.ring;
    std::set<const FileRecord*> stored;
    for (const FileRecord& r : ring.storage) stored.insert(&r);
    if (static_cast<int>(stored.size()) != ring.recordCount)
        faults.push_back(std::to_string(stored.size()) + " records stored, count " + std::to_string(ring.recordCount));
    if (ring.currentRecord == nullptr) return faults;
    int files = 0, seen = 0;
    const FileRecord* r = ring.currentRecord;
    do {
        if (stored.count(r) == 0 || ++seen > ring.recordCount) {
            faults.push_back("the ring of records leads outside its records");
            return faults;
        }
        if (r->nextRecord->prevRecord != r) faults.push_back(describe(*r) + ": ring not linked both ways");
        if (live(ed, *r).kind == RecordKind::File) ++files;
        r = r->nextRecord;
    } while (r != ring.currentRecord);
    if (seen != ring.recordCount) faults.push_back("the ring holds " + std::to_string(seen) + " records");
    if (files != ring.fileCount) faults.push_back(std::to_string(files) + " files, count " + std::to_string(ring.fileCount));
    if (curLine(ed).bufferLength < 0 || curLine(ed).bufferLength > kMaxLineLength)
        faults.push_back("line buffer length " + std::to_string(curLine(ed).bufferLength));
    return faults;
}

std::vector<std::string> checkLineLists(const Editor& ed) {
    std::vector<std::string> faults;
    for (const FileRecord& stored : ed.ring.storage) {
        const FileRecord& r = live(ed, stored);
        const std::vector<HeapAddr> nodes = nodesOf(ed, r, faults);
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            const int n = nodeLength(ed, nodes[i]);
            // A stored line holds at most a line's columns: as many bytes
            // when each byte is a character, more in the UTF-8 view.
            const int limit = r.textSettings().utf8 ? kMaxLineBytes : kMaxLineLength;
            if (n > limit)
                faults.push_back(describe(r) + ": line " + std::to_string(i) + " is " + std::to_string(n) + " long");
        }
    }
    // An unchanged line buffer holds its line.
    const FileRecord& c = ed.ring.cur();
    if (ed.ring.currentRecord != nullptr && !curLine(ed).lineDirty && c.loaded && c.lineNo() >= 1 &&
        c.lineNo() <= c.lineCount() && c.currentNode() != kNullAddr && inArena(ed, c.currentNode())) {
        const int n = nodeLength(ed, c.currentNode());
        const std::string line(reinterpret_cast<const char*>(nodeText(ed, c.currentNode())), static_cast<std::size_t>(n));
        // A store that found no memory leaves the edits in the buffer, no
        // longer marked changed (after "Out of memory"): not a fault here.
        // Stored, the buffer gives back the line, its tabs too.
        if (!starved(ed) && c.text.storedText() != line)
            faults.push_back("the clean line buffer differs from line " + std::to_string(c.lineNo()));
    }
    return faults;
}

std::vector<std::string> checkWindows(const Editor& ed) {
    std::vector<std::string> faults;
    const WindowRing& wr = ed.windows;
    if (wr.currentWindow == nullptr) return faults;
    std::set<const FileRecord*> records;
    for (const FileRecord& r : ed.ring.storage) records.insert(&r);
    std::set<const WindowRecord*> stored;
    for (const WindowRecord& w : wr.storage) stored.insert(&w);
    if (static_cast<int>(stored.size()) != wr.windowCount)
        faults.push_back(std::to_string(stored.size()) + " windows stored, count " + std::to_string(wr.windowCount));

    const Video& v = ed.video;
    int seen = 0, rowsUsed = 0;
    const WindowRecord* rec = wr.currentWindow;
    do {
        if (stored.count(rec) == 0 || ++seen > wr.windowCount) {
            faults.push_back("the ring of windows leads outside its windows");
            return faults;
        }
        if (rec->next->prev != rec) faults.push_back("windows not linked both ways");
        const bool isCurrent = rec == wr.currentWindow;
        const WindowRecord& w = isCurrent ? wr.cur() : *rec;
        const std::string who = "window " + std::to_string(w.windowNumber) + (isCurrent ? " (current)" : "");
        if (w.top < 1 || w.bottom > v.areaBottom - v.areaTop + 1 || w.top > w.bottom || w.left < 1 ||
            w.right > v.areaRight - v.areaLeft + 1 || w.textRows < 1 || w.width < 1)
            faults.push_back(who + ": rectangle " + std::to_string(w.left) + "," + std::to_string(w.top) + " to " +
                             std::to_string(w.right) + "," + std::to_string(w.bottom) + " outside the area " +
                             std::to_string(v.areaBottom) + " rows");
        rowsUsed += w.outerHeight;
        const FileRecord* shown = isCurrent ? ed.ring.shownFile : w.file;
        if (shown == nullptr || records.count(shown) == 0) {
            faults.push_back(who + " shows no record of the ring");
        } else {
            const FileRecord& f = live(ed, *shown);
            if (f.kind != RecordKind::File) faults.push_back(who + " shows a hidden buffer");
            if (isCurrent) {
                if (shown != ed.ring.currentRecord) faults.push_back(who + " does not show the current file");
                checkView(ed, f, f.lineNo(), f.currentNode(), f.cursorRow, f.column, f.leftOffset, f.screenCol, w, who,
                          faults);
            } else if (w.view.fileId == f.fileId) {
                const SavedView& s = w.view;
                checkView(ed, f, s.lineNo, s.currentNode, s.cursorRow, s.column, s.leftOffset, s.screenCol, w, who,
                          faults);
            }
        }
        rec = rec->next;
    } while (rec != wr.currentWindow);
    if (!wr.zoomed && rowsUsed != v.areaBottom - v.areaTop + 1)
        faults.push_back("the windows take " + std::to_string(rowsUsed) + " rows of " +
                         std::to_string(v.areaBottom - v.areaTop + 1));
    return faults;
}

std::vector<std::string> checkHeap(const Editor& ed) {
    std::vector<std::string> faults;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pieces;  // address, bytes
    std::vector<std::string> ignored;
    for (const FileRecord& stored : ed.ring.storage) {
        const FileRecord& r = live(ed, stored);
        if (r.recordCharge != kNullAddr) pieces.push_back({r.recordCharge, kRecordCharge});
        for (HeapAddr n : nodesOf(ed, r, ignored))
            pieces.push_back({n, FarHeap::roundUp(static_cast<std::uint32_t>(kNodeHeader + nodeLength(ed, n)))});
    }
    for (const WindowRecord& w : ed.windows.storage)
        if (w.recordCharge != kNullAddr) pieces.push_back({w.recordCharge, kWindowCharge});
    for (int i = 0; i < ed.video.popupCount; ++i)
        for (auto [addr, size] : ed.video.popups[static_cast<std::size_t>(i)].charges)
            pieces.push_back({addr, FarHeap::roundUp(size)});
    const std::size_t held = pieces.size();
    std::uint64_t freeBytes = 0;
    for (const FarHeap::FreeChunk& c : ed.heap.freeList()) {
        pieces.push_back({c.addr, c.size});
        freeBytes += c.size;
    }
    // The summary counts whole 16-byte units.
    if (freeBytes / FarHeap::kUnit * FarHeap::kUnit != const_cast<FarHeap&>(ed.heap).totalFree())
        faults.push_back("the free list holds " + std::to_string(freeBytes) + " bytes, the summary says " +
                         std::to_string(const_cast<FarHeap&>(ed.heap).totalFree()));
    std::sort(pieces.begin(), pieces.end());
    std::uint64_t at = FarHeap::kArenaStart;
    for (auto [addr, bytes] : pieces) {
        if (addr != at) {
            faults.push_back((addr < at ? "heap pieces overlap at " : "heap bytes nobody holds at ") +
                             std::to_string(std::min(addr, at)) + " (" + std::to_string(held) + " held pieces)");
            return faults;
        }
        at = addr + bytes;
    }
    const std::uint64_t end = FarHeap::kArenaStart +
                              std::uint64_t{ed.heap.arenaUnits() - ed.heap.lentUnits()} * FarHeap::kUnit;
    if (at != end)
        faults.push_back("the heap's pieces end at " + std::to_string(at) + ", the arena at " + std::to_string(end));
    return faults;
}

std::vector<std::string> checkScreen(test::TestEditor& t) {
    std::vector<std::string> faults;
    Editor& ed = t.ed;
    const Video& v = ed.video;
    auto rowText = [&](const std::vector<Cell>& cells, int r) {
        std::string s;
        for (int c = 0; c < v.screenCols; ++c) {
            const char ch = test::glyphChar(cells[static_cast<std::size_t>(r * v.screenCols + c)]);
            s += ch == '\0' ? ' ' : ch;
        }
        return s;
    };
    if (t.display.shownCols != v.screenCols || t.display.shownRows != v.screenRows || t.display.shown != v.cells) {
        faults.push_back("the presented screen is not the grid");
        return faults;
    }
    if (ed.windows.currentWindow == nullptr || ed.ring.fileCount == 0 || starved(ed)) return faults;
    // Storing the line or redrawing may run out of memory, whose box waits
    // for Esc: it gets one, and what is left of them goes afterwards.
    struct Escapes {
        test::ScriptedKeys& keys;
        explicit Escapes(test::ScriptedKeys& k) : keys(k) {
            for (int i = 0; i < 8; ++i) keys.press("Esc");
        }
        ~Escapes() { keys.clear(); }
    } escapes(t.keyboard);
    // Other windows are only rewritten when they are redrawn (a file edited
    // through one window is not redrawn in another until then): their rows may
    // lag behind. The current window and the screen around the windows may not.
    std::vector<bool> compare(static_cast<std::size_t>(v.screenRows), true);
    const WindowRecord* rec = ed.windows.currentWindow;
    if (!ed.windows.zoomed) {
        for (rec = rec->next; rec != ed.windows.currentWindow; rec = rec->next) {
            const int lo = std::min(rec->top, rec->statusRow), hi = std::max(rec->bottom, rec->statusRow);
            for (int r = lo; r <= hi; ++r) {
                const int abs = v.areaTop - 1 + r;
                if (abs >= 1 && abs <= v.screenRows)
                    compare[static_cast<std::size_t>(abs - 1)] = false;
            }
        }
    }
    // The full redraw stores the cursor line (and so marks the file changed):
    // the screen to compare with is the one after that store.
    // A tab typed literally stays a tab in the buffer until the line is
    // loaded again (then expanded, with tab expansion on): the buffer's columns
    // and the shown ones differ until then, so the line is reloaded first.
    const bool rawTab = ed.cfg.flag(cfg::TabsExpand) &&
                        std::find(curLine(ed).text.begin(), curLine(ed).text.begin() + curLine(ed).bufferLength, '\t') !=
                            curLine(ed).text.begin() + curLine(ed).bufferLength;
    // A message may be kept on the status line over one update (the next
    // key clears it); the full redraw rewrites the status line.
    const WindowRecord& cw = ed.windows.cur();
    const int statusAbs = v.areaTop - 1 + cw.statusRow;
    const bool message = statusAbs >= 1 && statusAbs <= v.screenRows &&
                         test::glyphChar(v.cells[static_cast<std::size_t>((statusAbs - 1) * v.screenCols +
                                                                          v.areaLeft - 1 + cw.left - 1)]) != 'L';
    if (message) ed.redraw.statusRedraw = true;
    if (curLine(ed).lineDirty || rawTab || message) {
        // Out of memory, the line cannot be stored: the redraw would show the
        // line as stored before (the edit is lost, after "Out of memory").
        if (!storeLine(ed)) return faults;
        if (rawTab) {
            loadLine(ed);
            ed.redraw.lineRedraw = true;
        }
        UpdateScreen(ed);
    }
    const std::vector<Cell> before = v.cells;
    const CursorState cursorBefore = v.cursor;
    // What the main loop does when every window is to be redrawn.
    ed.redraw.forceAllWindows = true;
    UpdateScreen(ed);
    for (int r = 0; r < v.screenRows; ++r) {
        if (!compare[static_cast<std::size_t>(r)]) continue;
        for (int c = 0; c < v.screenCols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * v.screenCols + c);
            if (before[i] != v.cells[i]) {
                std::ostringstream o;
                o << "row " << r + 1 << " column " << c + 1 << " differs from a full redraw: cell " << std::hex
                  << before[i] << " for " << v.cells[i] << "\n  was: " << rowText(before, r)
                  << "\n  now: " << rowText(v.cells, r);
                faults.push_back(o.str());
                return faults;
            }
        }
    }
    if (cursorBefore.col != v.cursor.col || cursorBefore.row != v.cursor.row)
        faults.push_back("the cursor moves on a full redraw: " + std::to_string(cursorBefore.col) + "," +
                         std::to_string(cursorBefore.row) + " to " + std::to_string(v.cursor.col) + "," +
                         std::to_string(v.cursor.row));
    return faults;
}

std::string linesOf(const Editor& ed, const FileRecord& record) {
    std::vector<std::string> ignored;
    std::string text;
    const std::vector<HeapAddr> nodes = nodesOf(ed, record, ignored);
    const char* end = record.crlf ? "\r\n" : "\n";
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        text.append(reinterpret_cast<const char*>(nodeText(ed, nodes[i])), static_cast<std::size_t>(nodeLength(ed, nodes[i])));
        // A piece of a longer line goes on in the next one.
        if ((nodeLengthWord(ed, nodes[i]) & kPartialLineMark) == 0) text += end;
    }
    if (ed.cfg.flag(cfg::WriteCtrlZ)) text += '\x1a';
    return text;
}

std::vector<std::string> checkSavedFiles(const test::TestEditor& t, const DiskFiles& before) {
    std::vector<std::string> faults;
    const Editor& ed = t.ed;
    for (const FileRecord& stored : ed.ring.storage) {
        const FileRecord& r = live(ed, stored);
        // A file that did not fit in memory is partial and is never saved.
        if (r.kind != RecordKind::File || !r.loaded || r.partial) continue;
        // A name typed into a prompt may lie in a directory that does not
        // exist (or under a file): that save fails with its error box, and the
        // file stays changed.
        const std::string dir = r.name.substr(0, r.name.rfind('/'));
        if (!dir.empty() && (!t.fs.exists(dir) || t.fs.contents(dir).has_value())) continue;
        // A backup loaded as a file is replaced by the next save of the file
        // it backs up, as backups are.
        const std::string bak(ed.cfg.text(cfg::BackupExtension));
        if (ed.cfg.flag(cfg::MakeBackups) && r.name.size() > bak.size() &&
            r.name.compare(r.name.size() - bak.size(), bak.size(), bak) == 0)
            continue;
        // Two records renamed to one name share its file: it holds one of
        // them, and the save of the other asks first ("File changed on disk").
        bool shared = false;
        for (const FileRecord& other : ed.ring.storage)
            shared = shared || (&other != &stored && live(ed, other).kind == RecordKind::File && live(ed, other).name == r.name);
        if (shared) continue;
        const std::optional<std::string> saved = t.fs.contents(r.name);
        // A save that failed (its box said why: the cursor line could not be
        // stored, memory ran out) leaves the file as it was and the text
        // modified; the file must still be whole.
        const auto held = before.find(r.name);
        const bool changed = r.modified() || (&stored == ed.ring.currentRecord && curLine(ed).lineDirty);
        if (changed && held != before.end() && saved == held->second && saved != linesOf(ed, r)) continue;
        if (!saved) {
            faults.push_back(describe(r) + " was not saved");
        } else if (*saved != linesOf(ed, r)) {
            const std::string want = linesOf(ed, r);
            std::size_t at = 0;
            while (at < saved->size() && at < want.size() && (*saved)[at] == want[at]) ++at;
            faults.push_back(describe(r) + " saved " + std::to_string(saved->size()) + " bytes for " +
                             std::to_string(want.size()) + ", first difference at byte " + std::to_string(at));
        }
        if (r.modified() && !(&stored == ed.ring.currentRecord && curLine(ed).lineDirty))
            faults.push_back(describe(r) + " still marked modified after its save");
    }
    return faults;
}

std::vector<std::string> checkAll(test::TestEditor& t) {
    std::vector<std::string> faults;
    for (auto check : {checkRing, checkLineLists, checkWindows, checkHeap}) {
        std::vector<std::string> f = check(t.ed);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    if (t.ed.loop.repeatCount != 0) faults.push_back("keys ran out inside a repeated command: boxes left open");
    // The first pop-up is the screen the editor took over at start-up.
    if (t.ed.video.popupCount > 1) faults.push_back(std::to_string(t.ed.video.popupCount - 1) + " boxes left open");
    if (faults.empty()) {
        std::vector<std::string> f = checkScreen(t);
        faults.insert(faults.end(), f.begin(), f.end());
    }
    return faults;
}

}  // namespace tovik::soak
