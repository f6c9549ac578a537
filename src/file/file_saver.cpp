// Placeholder until the file writer lands: every save fails.
#include "file/file_saver.h"

#include "core/editor.h"

namespace tovik {

int SaveCurrentFile(Editor&) { return 0; }

}  // namespace tovik
