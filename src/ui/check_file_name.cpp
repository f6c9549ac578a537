// The check every file-name prompt makes of its answer.
#include "ui/ui_state.h"
#include "os/qualify_file_name.h"
#include "ui/file_lists.h"
#include "os/name_parts.h"
#include "os/wildcard.h"

namespace tovik {

int CheckFileName(UiState& ed, std::string& name) {
    std::string full;
    std::string directory;
    DosResult error = kDosOk;
    if (!QualifyFileName(ed, name, full, directory, error)) return kNameNew;
    if (HasWildcards(full)) return FilePicker(ed, full, name) == 1 ? kNameExists : kNameNotChosen;
    name = full;
    return error == kDosOk ? kNameExists : kNameNew;
}

}  // namespace tovik
