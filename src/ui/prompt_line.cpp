/*
 * Turns one key into an edit of the field or into an action for the caller. Pasted keys are
 * filtered first, a half-typed character is flushed next, and only then is the command carried
 * out. Between calls it remembers whether a paste is being dropped and whether the default is
 * still untouched.
 */
#include "ui/prompt_line.h"

namespace tovik {

PromptLine::Step PromptLine::press(CommandCode command, std::uint8_t ch, bool insert, bool pasted) {
    Step step;
    if (pasted) {
        // Pasting "12", a line break and "34" types only "12"; dropping lasts until a key that was
        // not pasted.
        if (droppingPaste_ || ch == 0x0D || ch == 0x0A) {
            droppingPaste_ = true;
            return step;
        }
        if (ch == 0) return step;
        command = cmd::TypeChar;
    } else {
        droppingPaste_ = false;
    }
    // A character whose bytes are still coming goes in as far as it came.
    if (command != cmd::TypeChar && !field_.flush(insert)) step.beep = true;
    const auto only = [&step](Action action) {
        step.action = action;
        return step;
    };
    switch (command) {
    case cmd::TypeChar:
        // Returning here keeps the default in place, as a refused character does not count as a
        // touch.
        if (digitsOnly_ && (ch < '0' || ch > '9')) return step;
        // This precedes type because clear also discards gathered bytes; the count then stops the
        // next byte of the same character from clearing again.
        if (untouched()) field_.clear();
        if (!field_.type(ch, insert)) step.beep = true;
        break;
    case cmd::CursorLeft: field_.left(); break;
    case cmd::CursorRight: field_.right(); break;
    case cmd::BegLine: field_.home(); break;
    case cmd::EndLine: field_.end(); break;
    case cmd::BackSpace: field_.backspace(); break;
    case cmd::DelCh: field_.del(); break;
    case cmd::DelToEol: field_.deleteToEnd(); break;
    case cmd::DelLine: field_.clear(); break;
    // Unlike the actions below, this counts as a touch, so later typing edits the default instead
    // of replacing it.
    case cmd::ToggleInsert: step.action = Action::ToggleInsert; break;
    // These leave the line as it is, the default still highlighted.
    case cmd::Paste: return only(Action::PasteScrap);
    case cmd::InsertFilename: return only(Action::InsertFileName);
    case cmd::MacroPause: return only(Action::PauseMacro);
    case cmd::Return: return only(Action::Accept);
    case cmd::Escape: return only(Action::Cancel);
    default: return step;
    }
    ++keysHandled_;
    return step;
}

}  // namespace tovik
