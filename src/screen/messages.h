// Messages on the status line, error boxes that wait for Esc, and the
// Yes/No/Cancel question.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tovik {

struct Editor;

void ShowMessage(Editor& ed, std::string_view text);
std::uint16_t ErrorBox(Editor& ed, std::string_view text);  // always 0
std::uint16_t OutOfMemory(Editor& ed);                      // always 0
int AskYesNoCancel(Editor& ed, std::string_view question);  // 1 yes, 2 no, 0 cancel
void Beep(Editor& ed);
std::string JoinTexts(std::initializer_list<std::string_view> texts);

}  // namespace tovik
