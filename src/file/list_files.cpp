// Lists of the records of the ring: the loaded files (ListFiles) and the
// named scratch buffers.
#include <algorithm>
#include <cstring>

#include "file/file_state.h"
#include "file/file_commands.h"
#include "ui/file_lists.h"
#include "file/file_ring_ops.h"
#include "ui/current_line.h"
#include "ui/pick_list.h"

namespace tovik {

// Picks another loaded file from a list and shows it, giving 1 only when that succeeds. The heap
// area lent to the list is released before the pick is acted on, whatever the answer.
std::uint16_t ListFiles(FileState& ed) {
    FileRing& ring = ed.ring;
    const std::uint32_t size = ItemAreaSize(ed);
    if (size == 0 || ring.currentRecord == nullptr) return 0;
    const HeapAddr area = ed.heap.allocate(static_cast<std::uint16_t>(size));
    if (area == kNullAddr) return 0;
    PickDescriptor list;
    list.title = "File List";
    list.left = 10;
    list.top = 1;
    list.current = ed.ringListCurrent;
    const int n = BuildRingList(ed, list, area, size, RecordKind::File);
    ed.ringListCurrent = list.current;
    ed.heap.release(area, static_cast<std::uint16_t>(size));
    if (n < 2) return 0;
    // The pick counts from the current file as 1, so 3 takes two steps along the ring.
    for (int i = 1; i < n; ++i) StepFile(ed, false);
    return ShowCurrentFile(ed) == 0 ? 1 : 0;
}

}  // namespace tovik
