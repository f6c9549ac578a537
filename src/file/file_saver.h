// Writing files back to disk.
#pragma once

namespace tovik {

struct Editor;

// Saves the current file safely (backup as configured): 1 on success, 0 on
// failure after its message. The line buffer is stored first.
int SaveCurrentFile(Editor& ed);

}  // namespace tovik
