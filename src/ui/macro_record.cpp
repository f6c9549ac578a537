// MacroRecord: choosing the key a recording is bound to, starting the
// recording and ending it.
#include "screen/messages.h"
#include "ui/key_bindings.h"
#include "ui/key_reader.h"
#include "ui/macro_commands.h"
#include "ui/macro_playback.h"
#include "ui/message_boxes.h"
#include "ui/ui_state.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

constexpr std::string_view kCancelled = "Macro assignment cancelled";

enum class Choice { Bind, Scrap, Again, Cancel };

// The key a recording goes to: a key (prefix 0) or a two-key sequence.
struct Target {
    std::uint16_t key = kOrdinaryCharIndex;
    std::uint16_t prefix = 0;
};

// Reads keys until one that is not an ordinary character.
KeyRecord readNamedKey(UiState& ed, ReaderMode mode) {
    KeyRecord key;
    do key = ReadKey(ed, mode);
    while (key.keyIndex == kOrdinaryCharIndex);
    return key;
}

bool isEsc(const KeyRecord& k) { return k.scan == 0x01 && k.ch == 0x1B; }

// One key chosen (with its second key when it begins two-key sequences).
Choice choose(UiState& ed, Target& target) {
    const KeyRecord first = readNamedKey(ed, kDialogMode);
    target = {first.keyIndex, 0};
    CommandCode c = first.command;
    if (c == cmd::Return) return Choice::Scrap;
    if (c == cmd::Escape) return Choice::Cancel;
    if (c == cmd::TwoKeyPrefix) {
        ShowMessage(ed, "<more>");
        target.prefix = target.key;
        const KeyRecord second = readNamedKey(ed, kSecondKeyMode);
        target.key = second.keyIndex;
        if (isEsc(second)) return Choice::Cancel;
        c = BoundCommand(ed, target.key, target.prefix);
    }
    if (c == cmd::TypeChar || c == cmd::NoOp) return Choice::Bind;
    switch (AskYesNoCancel(ed, "Overlay existing command")) {
    case 1: return Choice::Bind;
    case 2: return Choice::Again;
    default: return Choice::Cancel;
    }
}

}  // namespace

std::uint16_t StartRecording(UiState& ed) {
    ShowMessage(ed, "Assign to what key: (<Enter> for scrap, <Esc> to cancel)");
    SetScrapKey(ed, kOrdinaryCharIndex);
    SetScrapPrefix(ed, 0);
    Target target;
    Choice choice;
    do choice = choose(ed, target);
    while (choice == Choice::Again);
    if (choice == Choice::Cancel) {
        ShowMessage(ed, kCancelled);
        ed.redraw.keepMessage = true;  // past the update that follows at once
        return 0;
    }
    if (choice == Choice::Bind) {
        // The key's old macro, if any, stays in the table until the recording is stored.
        if (!BindKey(ed, target.key, target.prefix, cmd::MacroKey))
            return KeepUnsaid(ed, "No room for another two-key sequence.");
        SetScrapKey(ed, target.key);
        SetScrapPrefix(ed, target.prefix);
    }
    SetScrapLength(ed, 0);
    ed.macros.recordSkipOnce = false;
    ed.modes.macroRecording = true;
    ed.redraw.statusRedraw = true;
    return 1;
}

void EndRecording(UiState& ed) {
    ed.modes.macroRecording = false;
    if (!ed.macros.playing) ed.modes.macroPaused = false;
    ed.redraw.statusRedraw = true;
    StoreRecording(ed);
}

bool RecordPaste(UiState& ed, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        const bool lineBreak = c == '\n' || c == '\r';
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (!RecordCommand(ed, lineBreak ? cmd::Return : cmd::TypeChar, c)) return false;
    }
    return true;
}

std::uint16_t MacroRecord(UiState& ed) {
    if (!ed.modes.macroRecording) return StartRecording(ed);
    EndRecording(ed);
    return 1;
}

}  // namespace tovik
