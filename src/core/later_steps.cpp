// Stand-ins for the steps of later_steps.h until their owners build them.
#include "core/later_steps.h"

#include "core/editor.h"

namespace tovik {

bool ScreenStartup(Editor&) { return true; }
void ScreenExit(Editor&) {}

void ExtendBlockToCursor(Editor&) {}

std::uint16_t AddRecord(Editor& ed, std::string_view, RecordKind) { return ++ed.ring.idCounter; }
int AddFilesByName(Editor&, const std::vector<std::string>&, std::uint8_t) { return -1; }
void MakeTempName(Editor&) {}

bool BoxDrawModeOn(const Editor&) { return false; }
std::uint16_t BoxStep(Editor&, int) { return 0; }

}  // namespace tovik
