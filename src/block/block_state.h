// The block commands' own state, over the editing layer's.
#pragma once

#include "edit/edit_state.h"

namespace tovik {

struct BlockState : EditState {
    using EditState::EditState;
};

}  // namespace tovik
