#include "screen/messages.h"

#include "core/editor.h"

namespace tovik {

// Placeholder bodies until the screen subsystem lands.
void ShowMessage(Editor&, std::string_view) {}
std::uint16_t ErrorBox(Editor&, std::string_view) { return 0; }
std::uint16_t OutOfMemory(Editor& ed) { return ErrorBox(ed, "Out of memory"); }
int AskYesNoCancel(Editor&, std::string_view) { return 0; }
void Beep(Editor&) {}
std::string JoinTexts(std::initializer_list<std::string_view> texts) {
    std::string s;
    for (auto t : texts) s += t;
    return s;
}

}  // namespace tovik
