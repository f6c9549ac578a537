// A prompt's answer line and what each of its keys does to it, apart from the
// screen, the key reader and the rest of the editor: the loop in prompt.cpp
// reads a key, hands its command here and carries out what comes back.
#pragma once

#include <cstdint>
#include <string>

#include "base/command_codes.h"
#include "ui/prompt_field.h"

namespace tovik {

class PromptLine {
public:
    // What the prompt is to do after a key, besides what it did to the line.
    enum class Action : std::uint8_t {
        None,
        ToggleInsert,    // the insert mode turns over
        PasteScrap,      // the scrap buffer's first line is queued as typed keys
        InsertFileName,  // the current file's name is queued as typed keys
        PauseMacro,
        Accept,  // Return: the line is the answer
        Cancel,  // Escape
    };
    struct Step {
        bool beep = false;  // sounded before the action
        Action action = Action::None;
    };

    // `offered`, the default, is cut to `limit` bytes; `digitsOnly` refuses
    // any other typed character.
    PromptLine(const std::string& offered, int limit, bool utf8, bool digitsOnly)
        : field_(offered, limit, utf8), digitsOnly_(digitsOnly) {}

    // A key: its command, its character, whether the insert mode is on, and
    // whether it came in a paste. A pasted key is typed as its character,
    // whatever it is bound to; a pasted line break drops the rest of the paste.
    Step press(CommandCode command, std::uint8_t ch, bool insert, bool pasted);

    const PromptField& field() const { return field_; }
    // No key has touched the line yet: the default shows highlighted, and
    // the first character typed takes its place.
    bool untouched() const { return keysHandled_ == 0; }

private:
    PromptField field_;
    bool digitsOnly_ = false;
    int keysHandled_ = 0;
    bool droppingPaste_ = false;  // a pasted line break was seen
};

}  // namespace tovik
