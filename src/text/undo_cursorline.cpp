// UndoCursorline: gives up the edits of the cursor line since it was last loaded or stored.
#include "core/editor.h"
#include "core/handlers.h"
#include "text/line_list.h"

namespace tovik {

std::uint16_t UndoCursorline(Editor& ed) {
    ed.line.lineDirty = false;
    loadLine(ed);
    ed.redraw.lineRedraw = true;
    return 1;
}

}  // namespace tovik
