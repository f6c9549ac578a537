// Keeping what went wrong for later: an operation's failure is said once,
// after the command or before its next dialogue (ui/message_boxes.h shows
// it), never from inside the operation.
#pragma once

#include <string>
#include <string_view>

#include "base/outcome.h"
#include "ui/ui_state.h"

namespace tovik {

// The message of a failed outcome, kept to be said (a refusal with no
// message says nothing); false when the outcome was done.
inline bool KeepUnsaid(UiState& ed, const Outcome& outcome) {
    if (outcome) return false;
    if (outcome.fault == Fault::OutOfMemory) ed.unsaid.memoryRanOut = true;
    if (!outcome.message.empty()) ed.unsaid.texts.emplace_back(outcome.message);
    return true;
}

// The text kept to be said; always 0 (a command's failure).
inline std::uint16_t KeepUnsaid(UiState& ed, std::string_view text) {
    ed.unsaid.texts.emplace_back(text);
    return 0;
}

// When memory ran out and nobody took note of it yet (the word in the ring):
// "Out of memory" is kept to be said (true).
inline bool NoteOutOfMemory(UiState& ed) {
    if (!ed.ring.outOfMemory) return false;
    ed.ring.outOfMemory = false;
    return KeepUnsaid(ed, Outcome::outOfMemory());
}

// Whether anything is left to be said, the word in the ring included.
inline bool AnythingUnsaid(const UiState& ed) { return !ed.unsaid.texts.empty() || ed.ring.outOfMemory; }

}  // namespace tovik
