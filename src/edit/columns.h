// Byte offsets in the cursor line's stored text against columns of its
// expanded text (tab characters end at multiples of the file's tab width).
// With TabsExpand off the buffer holds the stored text as it is, and both
// conversions are the identity.
#pragma once

namespace tovik {

struct EditState;

// The expanded width of the first n stored bytes of the cursor line.
int columnOfOffset(const EditState& ed, int n);
// The stored byte offset that matches the cursor column taken as a 0-based
// expanded position; past the end of the text the missing columns are added.
int offsetOfColumn(const EditState& ed);

}  // namespace tovik
