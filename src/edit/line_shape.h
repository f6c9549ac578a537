// Where the cursor line's text starts, as the indentation rules count it.
#pragma once

namespace tovik {

struct EditState;

// The first column holding neither a space nor a tab; 0 for a blank line.
int lineIndent(const EditState& ed);

}  // namespace tovik
