// What tests reach inside the editor: every layer's commands and operations,
// and the line nodes of any record read through the heap.
#pragma once

#include <cstdint>

#include "block/block_commands.h"
#include "block/block_extend.h"
#include "core/core_commands.h"
#include "core/editor.h"
#include "doc/block_marks.h"
#include "doc/record_ops.h"
#include "edit/cursor_edits.h"
#include "edit/edit_commands.h"
#include "file/file_commands.h"
#include "file/file_ring_ops.h"
#include "screen/screen_commands.h"
#include "os/qualify_file_name.h"
#include "ui/current_line.h"
#include "ui/message_boxes.h"
#include "ui/ui_commands.h"

namespace tovik {

// A node's fields, whichever record's list it is in.
inline HeapAddr nodeNext(const Editor& ed, HeapAddr node) { return node_fields::next(ed.heap, node); }
inline HeapAddr nodePrev(const Editor& ed, HeapAddr node) { return node_fields::prev(ed.heap, node); }
inline std::uint16_t nodeLengthWord(const Editor& ed, HeapAddr node) { return node_fields::lengthWord(ed.heap, node); }
inline int nodeLength(const Editor& ed, HeapAddr node) { return nodeLengthWord(ed, node) & kLengthBits; }
inline const std::uint8_t* nodeText(const Editor& ed, HeapAddr node) { return ed.heap.at(node) + kNodeHeader; }

}  // namespace tovik
