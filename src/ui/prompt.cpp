#include "ui/prompt.h"

#include "core/editor.h"

namespace tovik {

// Placeholder until the prompt line editor lands: every question is cancelled.
int Prompt(Editor&, std::string_view, std::string&, std::string*, int, bool) { return -1; }

}  // namespace tovik
