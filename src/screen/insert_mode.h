// Insert and overwrite: the setting, and the cursor shape that shows it.
#pragma once

namespace tovik {

struct ScreenState;

void SetInsertMode(ScreenState& ed, bool insert);

}  // namespace tovik
