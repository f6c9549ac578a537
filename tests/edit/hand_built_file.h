// One file built by hand in one window over the whole screen, for tests and
// benchmarks that need an editor with text before the loader exists.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/editor.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "editor_access.h"

namespace tovik::test {

// An empty, loaded file record made current, shown in one window of
// cols x rows (outer size: rows - 1 text rows and the status row).
inline void openHandBuiltFile(Editor& ed, int cols, int rows) {
    VideoInit(ed);
    PrepareEditingArea(ed);
    CreateRecord(ed, "/home/user/moves.txt", RecordKind::File);
    FileRecord& rec = ed.ring.cur();
    rec.tabWidth = rec.cursorTabWidth = 4;
    rec.cMode = false;
    rec.loaded = true;
    ed.loop.previousFileCount = 1;
    CreateWindow(ed, 1, 1, cols, rows);
}

// The mark that ends a line given to fillHandBuiltFile (and one read back)
// when no line end follows it: a piece of a longer line.
inline constexpr std::string_view kPieceMark = "\u00BB";  // »

// Replaces the current file's lines; false when a line could not be stored.
// With `pieces`, a line that ends in kPieceMark is stored without it, as a
// piece that goes on in the next line. The cursor is left on line 1 and the
// file unmodified.
template <typename LineSource>
bool fillHandBuiltFile(Editor& ed, int count, LineSource lineAt, bool pieces = false) {
    ed.ring.cur().text.clear();
    for (int i = 0; i < count; ++i) {
        std::string s = lineAt(i);
        std::uint16_t mark = 0;
        if (pieces && s.ends_with(kPieceMark)) {
            s.resize(s.size() - kPieceMark.size());
            mark = kPartialLineMark;
        }
        if (!insertLineAfter(ed, reinterpret_cast<const std::uint8_t*>(s.data()),
                             static_cast<std::uint16_t>(s.size() | mark)))
            return false;
        rawNextLine(ed);
    }
    gotoLine(ed, 1);
    FileRecord& f = ed.ring.cur();
    f.setModified(false);
    f.history.clear();
    f.history.markSaved();
    return true;
}

}  // namespace tovik::test
