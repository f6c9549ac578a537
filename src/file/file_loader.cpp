// Placeholder until the file reader lands: proves the file can be opened and
// reads no lines.
#include "file/file_loader.h"

#include "core/editor.h"
#include "os/file_system.h"
#include "screen/messages.h"

namespace tovik {

int ReadFileIntoList(Editor& ed, const std::string& name) {
    FileHandle h = 0;
    if (ed.platform.fs.open(name, 'r', h) != kDosOk) {
        ErrorBox(ed, "Open error.");
        return -2;
    }
    ed.platform.fs.close(h);
    return 0;
}

}  // namespace tovik
