#include "ui/key_reader.h"

#include <string>

#include <algorithm>
#include <array>
#include <utility>

#include "ui/ui_state.h"
#include "screen/messages.h"
#include "ui/message_boxes.h"
#include "screen/screen_update.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "base/key_names.h"
#include "ui/key_bindings.h"
#include "ui/macro_playback.h"

namespace tovik {

namespace {

struct FixedKey {
    std::uint16_t word;
    CommandCode command;
};
// Commands that the arrows, Esc and Enter have in every mode but editing.
constexpr std::array<FixedKey, 7> kFixedKeys = {{
    {0x4B00, cmd::CursorLeft},
    {0x4D00, cmd::CursorRight},
    {0x4800, cmd::CursorUp},
    {0x5000, cmd::CursorDown},
    {0x011B, cmd::Escape},
    {0x1C0D, cmd::Return},
    {0xE00D, cmd::Return},
}};

constexpr int kTypeAheadSize = 80;

// The most of a paste taken in one go: a longer one goes in as several
// edits, one after another.
constexpr std::size_t kPastePart = std::size_t{64} << 20;

// The next key word. The grey cursor and editing keys report character E0h;
// they count as the keypad keys. Characters with scan code 0 (typed as Alt +
// keypad digits, or UTF-8 text) are kept as they are, E0h included.
std::uint16_t waitKey(UiState& ed) {
    // Whatever was drawn since the last update (a message, a box) is shown
    // before the reader waits; keys already waiting are taken without it.
    if (!ed.platform.keys.keyAvailable()) PresentScreen(ed);
    std::uint16_t word = ed.platform.keys.readKeyWord();
    std::uint8_t scan = word >> 8;
    if ((word & 0xFF) == 0xE0 && scan != 0 && scan != ed.keyboard.literalScanCode)
        word = static_cast<std::uint16_t>(scan << 8);
    return word;
}

bool isJump(CommandCode c) {
    return c == cmd::MacroJumpFalse || c == cmd::MacroJumpTrue || c == cmd::MacroJump;
}

// The second key of a two-key sequence whose first key was just read.
CommandCode readSecondKey(UiState& ed, ReaderMode mode) {
    if (mode == kEditingMode) ShowMessage(ed, "<more>");
    std::uint16_t first = ed.keyboard.key.keyIndex;
    std::uint16_t second = ReadKey(ed, kSecondKeyMode).keyIndex;
    // The second key is in: the status line comes back over "<more>" at once,
    // before the command runs (it may open a prompt or change windows).
    if (mode == kEditingMode && ed.windows.currentWindow != nullptr) {
        ed.redraw.statusRedraw = true;
        StatusLine(ed);
    }
    CommandCode c = TwoKeyCommand(ed, first, second);
    if (c == cmd::MacroKey) ed.keyboard.prefixKey = first;
    ed.keyboard.key.command = c;
    return c;
}

// Takes the next command of the macro being played. False: nothing to deliver
// from this pass (a jump skipped outside the editing mode), read again.
bool takeMacroCommand(UiState& ed, ReaderMode mode, CommandCode& c) {
    KeyRecord& key = ed.keyboard.key;
    MacroState& m = ed.macros;
    std::uint8_t byte;
    if (!NextMacroByte(ed, byte)) {
        ed.loop.macroJustEnded = true;
        return false;
    }
    c = byte;
    key.command = c;
    if (c == cmd::TypeChar || c == cmd::IsCursorChar) {
        std::uint8_t ch = 0;
        if (!NextMacroByte(ed, ch)) ch = 0;
        key.ch = ch;
    }
    if (m.playing && m.playPos >= m.playLength) {
        StopPlayback(ed);
        ed.loop.macroJustEnded = true;
    }
    if (mode != kEditingMode && isJump(c)) {
        m.playPos += 2;
        if (m.playing && m.playPos >= m.playLength) StopPlayback(ed);
        return false;
    }
    return true;
}

// Where the reader's next command comes from, first match first.
enum class Source { Queued, ScrapAtStart, TypeAhead, Macro, Keys };

Source nextSource(const UiState& ed, ReaderMode mode) {
    const KeyboardState& kb = ed.keyboard;
    if (kb.commandQueued) return Source::Queued;
    // The -E macro is for the editing loop: what the start asks first (the
    // files to edit, a box) reads keys of its own.
    if (!ed.macros.playing && kb.scrapAtStart && mode == kEditingMode) return Source::ScrapAtStart;
    if (kb.typeAheadLength > 0) return Source::TypeAhead;
    if (ed.macros.playing && !ed.modes.macroPaused) return Source::Macro;
    return Source::Keys;
}

// The next queued character, as a TypeChar.
void takeTypeAhead(KeyboardState& kb) {
    kb.key.ch = kb.typeAhead[static_cast<std::size_t>(kb.typeAheadPos++)];
    kb.key.command = cmd::TypeChar;
    if (kb.typeAheadPos >= kb.typeAheadLength) kb.typeAheadLength = kb.typeAheadPos = 0;
}

// What the reader does with a command it took: deliver it, or read again.
enum class Verdict { Deliver, ReadAgain };

// The screen after a reader's own work in the editing loop (the R or P of
// the status line goes or comes) before the next key.
Verdict readAgainShown(UiState& ed, ReaderMode mode) {
    if (mode == kEditingMode) UpdateScreen(ed);
    return Verdict::ReadAgain;
}

// MacroKey: starts the playback of the macro bound to the key. A playback
// started by this read that gives no command before it asks for another (a
// body of MacroKey alone, say) would go round for ever without the main loop
// ever seeing the Break key: such a key is dropped.
Verdict startMacro(UiState& ed, ReaderMode mode, bool& startedHere) {
    KeyboardState& kb = ed.keyboard;
    MacroState& m = ed.macros;
    kb.savedPrefixKey = kb.prefixKey;
    if (m.playing) {
        ErrorBox(ed, "Macro recording on or macro already active");
        return Verdict::ReadAgain;
    }
    if (startedHere) {
        ed.loop.macroRepeatCount = 0;
        return Verdict::ReadAgain;
    }
    if (FindMacro(ed, kb.key.keyIndex) == kMacroNotFound || m.playLength == 0) return Verdict::ReadAgain;
    // While recording, the macro's body goes into the recording.
    if (ed.modes.macroRecording && !RecordMacroBody(ed, PlaybackBody(ed), m.playLength))
        return readAgainShown(ed, mode);  // the R goes
    ed.loop.macroStartKey = kb.key;
    StartPlayback(ed);
    startedHere = true;
    return Verdict::ReadAgain;
}

// The reader's own commands and the recording: what becomes of command `c`
// just taken (its key in ed.keyboard.key).
Verdict judge(UiState& ed, ReaderMode mode, CommandCode& c, bool& startedHere) {
    LoopState& loop = ed.loop;
    KeyRecord& key = ed.keyboard.key;
    if (c == cmd::MacroQuit) {
        StopPlayback(ed);
        loop.macroJustEnded = true;
        if (mode == kEditingMode) ContinueMacroRepeat(ed);
        return Verdict::ReadAgain;
    }
    if (c == cmd::Literal && (mode == kEditingMode || mode == kPromptMode)) {
        if (mode == kEditingMode) ShowMessage(ed, "Literal:");
        ReadKey(ed, mode);
        c = key.command = cmd::TypeChar;
    }
    if (c == cmd::MacroRecord && mode != kSecondKeyMode) {
        if (ed.modes.macroRecording)
            EndRecording(ed);
        else if (mode == kEditingMode)
            StartRecording(ed);
        return readAgainShown(ed, mode);
    }
    if (c == cmd::MacroKey && (mode == kEditingMode || mode == kPromptMode)) return startMacro(ed, mode, startedHere);
    if (ed.modes.macroRecording && !ed.modes.macroPaused && c != cmd::MacroKey && !ed.macros.playing &&
        !loop.macroJustEnded && !RecordCommand(ed, c, key.ch))
        return readAgainShown(ed, mode);  // "Macro too long": the R goes
    if (ed.modes.macroPaused && (c == cmd::Escape || c == cmd::Return)) {
        ed.modes.macroPaused = false;
        ed.redraw.statusRedraw = true;
        if (c == cmd::Escape) {
            ed.modes.macroRecording = false;
            StopPlayback(ed);
        }
        return readAgainShown(ed, mode);  // the P (and after Esc the R) goes
    }
    return Verdict::Deliver;
}

}  // namespace

std::uint16_t KeyIndex(const UiState& ed, std::uint16_t keyWord) {
    return keyIndexOf(keyWord, ed.keyboard.literalScanCode);
}

KeyRecord ReadKey(UiState& ed, ReaderMode mode) {
    KeyRecord& key = ed.keyboard.key;
    ed.keyboard.prefixKey = 0;
    std::uint16_t word;
    {
        // Marked for the length of the wait only, also when the wait ends by
        // an exception (the terminal gone).
        struct WaitMark {
            bool& flag;
            ~WaitMark() { flag = false; }
        } mark{ed.keyboard.waitingInEditingMode};
        mark.flag = mode == kEditingMode;
        word = waitKey(ed);
    }
    std::uint8_t ch = word & 0xFF;
    std::uint8_t scan = word >> 8;
    if (mode == kSecondKeyMode) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<std::uint8_t>(ch - 'A' + 1);
        word = static_cast<std::uint16_t>((scan << 8) | ch);
    }
    key.ch = ch;
    key.scan = scan;
    key.keyIndex = KeyIndex(ed, word);
    KeyboardState& kb = ed.keyboard;
    if (mode == kEditingMode) kb.paste.clear();
    if (mode == kEditingMode && ed.platform.keys.pasting()) {
        // Pasted text is text, typed as it stands: the whole paste goes in
        // as one TypeChar (a macro being recorded gets its keys).
        kb.pastedKey = true;
        const bool goesOn = std::exchange(kb.pasteGoesOn, false);
        if (const int b = pastedByte(word); b >= 0) kb.paste.push_back(static_cast<char>(b));
        kb.pasteGoesOn = !ed.platform.keys.takePaste(kb.paste, kPastePart);
        if (!kb.paste.empty() && ed.modes.macroRecording && !ed.modes.macroPaused && !ed.macros.playing) {
            // (A recording too long says so in a box, which reads keys of its own.)
            const KeyRecord read = key;
            if (RecordPaste(ed, kb.paste)) ed.macros.recordSkipOnce = true;  // not recorded again as the command
            key = read;
        }
        key.command = kb.paste.empty() ? cmd::NoOp : cmd::TypeChar;
        // A paste is an undo step of its own, not part of the typing before it.
        if (!goesOn) ed.loop.runningCommand = 0;
        return key;
    }
    if (mode == kEditingMode) kb.pasteGoesOn = false;
    if (key.keyIndex == kOrdinaryCharIndex) {
        key.command = cmd::TypeChar;
    } else {
        key.command = ed.cfg.at(cfg::KeyTable)[key.keyIndex];
        if (key.command == cmd::NoOp && key.keyIndex >= kFirstSpecialKeyIndex) key.command = cmd::TypeChar;
    }
    if (mode != kEditingMode) {
        for (const FixedKey& f : kFixedKeys)
            if (f.word == word) key.command = f.command;
    }
    return key;
}

KeyRecord GetCommand(UiState& ed, ReaderMode mode) {
    KeyboardState& kb = ed.keyboard;
    bool startedHere = false;  // a playback this read started (see startMacro)
    for (;;) {
        ed.loop.macroJustEnded = false;
        kb.pastedKey = false;
        CommandCode c = cmd::NoOp;
        switch (nextSource(ed, mode)) {
        case Source::Queued:
            kb.commandQueued = false;
            c = kb.key.command;
            break;
        case Source::ScrapAtStart:
            kb.scrapAtStart = false;
            c = kb.key.command = cmd::ExecuteScrap;
            break;
        case Source::TypeAhead:
            // Queued characters are delivered as they are: never recorded.
            takeTypeAhead(kb);
            return kb.key;
        case Source::Macro:
            if (!takeMacroCommand(ed, mode, c)) continue;
            break;
        case Source::Keys:
            c = ReadKey(ed, mode).command;
            if (c == cmd::TwoKeyPrefix && mode != kAnyKeyMode && mode != kSecondKeyMode) c = readSecondKey(ed, mode);
            break;
        }
        if (judge(ed, mode, c, startedHere) == Verdict::Deliver) return kb.key;
    }
}

void StuffKeys(UiState& ed, const std::uint8_t* text, int n) {
    KeyboardState& kb = ed.keyboard;
    n = std::clamp(n, 0, kTypeAheadSize);
    std::copy_n(text, n, kb.typeAhead.begin());
    kb.typeAheadLength = n;
    kb.typeAheadPos = 0;
}

void StuffFileName(UiState& ed) {
    if (ed.ring.currentRecord == nullptr) return;
    const std::string& name = ed.ring.cur().name;
    StuffKeys(ed, reinterpret_cast<const std::uint8_t*>(name.data()), std::min<int>(static_cast<int>(name.size()), 80));
}

bool BreakRequested(UiState& ed) {
    if (ed.platform.keys.pollBreak()) ed.loop.breakFlag = true;
    return ed.loop.breakFlag;
}

}  // namespace tovik
