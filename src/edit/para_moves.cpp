// Moving by paragraphs: runs of non-blank lines between blank lines.
#include "edit/edit_state.h"
#include "edit/edit_commands.h"
#include "edit/cursor_moves.h"
#include "edit/edit_ops.h"
#include "edit/cursor_edits.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

// Upper limit of blank lines passed going up in one move.
constexpr int kBlankLinesUpLimit = 100;

}  // namespace

int skipBlankLinesForward(EditState& ed) {
    while (lineIsBlank(ed)) {
        if (!nextLine(ed)) return 0;
        ed.redraw.windowRedraw = true;
    }
    return 1;
}

int skipBlankLinesBackward(EditState& ed) {
    for (int passed = 0; lineIsBlank(ed); ++passed) {
        if (passed == kBlankLinesUpLimit || !prevLine(ed)) return 0;
        ed.redraw.windowRedraw = true;
    }
    return 1;
}

// To the first line of the next paragraph.
std::uint16_t NextPara(EditState& ed) {
    ed.redraw.windowRedraw = true;
    while (!lineIsBlank(ed))
        if (!nextLine(ed)) return 0;
    if (!skipBlankLinesForward(ed)) return 0;
    gotoColumn(ed, firstNonBlankColumn(ed));
    return 1;
}

// To the first line of this paragraph, or from there of the one before.
std::uint16_t PrevPara(EditState& ed) {
    ed.redraw.windowRedraw = true;
    if (!lineIsBlank(ed) && !prevLine(ed)) return 0;
    if (!skipBlankLinesBackward(ed)) return 0;
    while (!lineIsBlank(ed))
        if (!prevLine(ed)) return 1;  // the paragraph starts on line 1
    nextLine(ed);
    gotoColumn(ed, firstNonBlankColumn(ed));
    return 1;
}

// To the end of the last line of this (or the next) paragraph.
std::uint16_t EndPara(EditState& ed) {
    ed.redraw.windowRedraw = true;
    if (!skipBlankLinesForward(ed)) return 0;
    while (nextLine(ed)) {
        if (lineIsBlank(ed)) {
            prevLine(ed);
            break;
        }
    }
    gotoLineEnd(ed);
    return 1;
}

}  // namespace tovik
