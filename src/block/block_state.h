// The block layer's own state, over the editing layer's.
#pragma once

#include "block/block_parts.h"
#include "block/search_state.h"
#include "edit/edit_state.h"

namespace tovik {

struct BlockState : EditState {
    using EditState::EditState;

    BlockParts blocks;
    SearchState search;
};

}  // namespace tovik
