#include "core/startup.h"

#include <algorithm>

#include "core/command_table.h"
#include "core/editor.h"
#include "doc/record_ops.h"
#include "file/add_files.h"
#include "file/file_saver.h"
#include "core/main_loop.h"
#include "core/settings_files.h"
#include "os/system_services.h"
#include "screen/messages.h"
#include "screen/screen_startup.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"
#include "text/unicode.h"
#include "ui/macro_playback.h"

namespace tovik {

namespace {

constexpr std::uint8_t kCommandLineNames = 0x80;  // names also go into FileNameDefault
constexpr std::uint8_t kNoticeAttr = 0x07;

// The start notice: pieces of text from the configuration, each at its place.
struct NoticePiece {
    int col, row;
    Field text;
};
constexpr NoticePiece kStartNotice[] = {
    {3, 2, cfg::VersionText},
    {3, 3, cfg::NoticeText},
};

constexpr std::size_t kMiB = std::size_t{1} << 20;

// The undo history of each file may take an eighth of the far heap (at most
// 256 MiB); TOVIK_UNDO_MB sets another size.
void SetUndoLimit(Editor& ed) {
    std::size_t limit = std::min<std::size_t>(ed.heap.arenaUnits() * FarHeap::kUnit / 8, 256 * kMiB);
    const std::string wanted = GetEnvironmentValue(ed, "TOVIK_UNDO_MB=");
    if (!wanted.empty()) {
        std::size_t mb = 0;
        bool digits = true;
        for (char c : wanted) {
            if (c < '0' || c > '9' || mb > 1'000'000) digits = false;
            if (digits) mb = mb * 10 + static_cast<std::size_t>(c - '0');
        }
        if (digits) limit = mb * kMiB;
    }
    ed.undoClock.limitBytes = std::max<std::size_t>(limit, kMiB / 16);
}

// How far start-up came.
enum class Start {
    Running,        // the first window is up, the command line processed
    NoHeap,         // nothing of the screen was touched
    NoScreen,       // the user's screen could not be kept
    NoSystemBuffer  // the screen is up and must be given back
};

Start startUp(Editor& ed, const std::vector<std::string>& args) {
    // The settings come first: the memory reserve, the screen lines and the
    // keys are theirs; -L on the command line comes after them.
    const std::string settingsMessage = ReadSettingsAtStart(ed);
    // Keyboard: the scan code that marks literal characters (the enhanced
    // keyboard is always there).
    ed.keyboard.literalScanCode = ed.cfg.byte(cfg::LiteralScanCode);

    if (!ed.heap.created() &&
        ed.heap.create(ed.cfg.word(cfg::MemoryReserve), FarHeap::platformLargestBlockUnits()) != 0)
        return Start::NoHeap;

    SetUndoLimit(ed);

    if (!ScreenStartup(ed)) return Start::NoScreen;
    const int startupLines = ed.cfg.byte(cfg::StartupLines);
    if (startupLines >= kLines25 && startupLines <= kLines43or50) ChangeScreenLines(ed, startupLines);

    ed.block = BlockMarks{};
    ed.block.keepMarks = true;
    ClearMacros(ed);

    GetCurrentDir(ed, ed.run.startDirectory);

    if (!CreateSystemBuffers(ed)) return Start::NoSystemBuffer;

    FullScreenWindow(ed);
    DrawStartNotice(ed);
    // The editing area is laid out again here also after a line switch, which
    // leaves it as it was.
    if (OpenFirstWindow(ed)) {
        const auto flags = static_cast<std::uint8_t>(
            (ed.cfg.byte(cfg::CmdLineLoadsAllMatches) & 0x7F) | kCommandLineNames);
        AddFilesByName(ed, args, flags);
    }
    ed.loop.startedOnFiles = RingHoldsFile(ed);
    // Passing, with no box, so that no key of a start-up macro is taken by it.
    if (!settingsMessage.empty()) ShowPassingMessage(ed, settingsMessage);
    return Start::Running;
}

// The first screen of a session says where help is, unless the start said
// something of its own: a passing message still up, or any box since the
// screen was taken (the question for files, a file list, a notice), all of
// them closed again by now but the kept user's screen. It reads no key.
void showStartHint(Editor& ed) {
    if (!ed.cfg.flag(cfg::ShowStartHint) || ed.redraw.keepMessage) return;
    if (ed.video.popupsAsked != ed.video.popupCount) return;
    ShowPassingMessage(ed, "F1 or Alt-H help, Esc menus");
}

// The ask-for-files point: false when there is still no file to edit.
bool askForFiles(Editor& ed) {
    if (!RingHoldsFile(ed)) AskForFilesToEdit(ed);
    if (!RingHoldsFile(ed)) return false;
    ArmStartupKey(ed);
    return true;
}

// After the last file was closed: the screen frame, the notice and the
// editing area again, ready for "File(s) to edit:".
void restartScreen(Editor& ed) {
    // A resize while the last file was being closed (a question was open
    // then) is taken now, so that all this is drawn for the new size.
    CheckScreenResize(ed);
    FullScreenWindow(ed);
    DrawStartNotice(ed);
    PrepareEditingArea(ed);
}

void exitPath(Editor& ed) {
    if (!ed.cfg.flag(cfg::RestoreDirOnExit)) return;
    if (!ed.run.startDirectory.empty()) ChangeDir(ed, ed.run.startDirectory);
}

void shutDown(Editor& ed) {
    AdjustStatusRow(ed, false);
    ScreenExit(ed);
    FullScreenWindow(ed);
    DrawStartNotice(ed);
    SetCursor(ed, 1, ed.video.screenRows > 1 ? ed.video.screenRows - 1 : 1);
    PresentScreen(ed);
}

int endRun(Editor& ed, int code, std::string message = {}) {
    ed.run.ended = true;
    ed.run.exitCode = code;
    ed.run.exitMessage = std::move(message);
    return code;
}

}  // namespace

int RunEditor(Editor& ed, const std::vector<std::string>& args) {
    // A start that cannot get its memory says so and ends with the exit code
    // for it, rather than ending silently as a normal run would.
    switch (startUp(ed, args)) {
        case Start::Running: break;
        // Without the arena, the user is told how to set its size.
        case Start::NoHeap: return endRun(ed, kExitNoMemory, JoinTexts({kNoMemoryText, "\n", FarHeap::kSizeHint}));
        case Start::NoScreen: return endRun(ed, kExitNoMemory, kNoMemoryText);
        case Start::NoSystemBuffer:
            shutDown(ed);
            return endRun(ed, kExitNoMemory, kNoMemoryText);
    }
    for (bool first = true; askForFiles(ed); first = false) {
        if (first) showStartHint(ed);
        RunMainLoop(ed);
        if (!ed.loop.restartFlag) break;
        ed.loop.restartFlag = false;
        restartScreen(ed);
    }
    exitPath(ed);
    shutDown(ed);
    return endRun(ed, kExitNormal);
}

void ArmStartupKey(Editor& ed) {
    KeyRecord& key = ed.keyboard.key;
    key.keyIndex = kStartupKeyIndex;
    key.command = ed.cfg.at(cfg::KeyTable)[kStartupKeyIndex];
    if (key.command != cmd::NoOp) ed.keyboard.commandQueued = true;
}

void DrawStartNotice(Editor& ed) {
    ed.video.currentAttr = kNoticeAttr;
    ClearWindow(ed);
    for (const NoticePiece& p : kStartNotice) {
        std::string_view text = ed.cfg.text(p.text);
        GotoXY(ed, p.col, p.row);
        WriteField(ed, text, static_cast<int>(text.size()));
    }
}

std::uint8_t ChosenUtf8View(std::uint8_t configured, const char* lcAll, const char* lcCtype, const char* lang) {
    if (configured == 0 || configured == 1) return configured;
    return unicode::localeWantsUtf8(lcAll, lcCtype, lang) ? 1 : 0;
}

std::string VersionText(const ConfigBlock& config) {
    std::string_view v = config.text(cfg::VersionText);
    return v.empty() ? std::string("Tovik") : std::string(v);
}

std::string UsageText() {
    return "usage: tovik [options] [--] [file ...]\n"
           "  -Efile    read a macro file and play its first macro at start\n"
           "  -Lfile    read a macro file\n"
           "  -Nline    go to that line of the first file\n"
           "  --        every later word is a file name\n"
           "  --help    show this text and end\n"
           "  --check-settings  show every mistake in the settings files; exit code 1 if any\n"
           "  --write-settings  print every setting with its shipped value: a settings file to start from\n"
           "  --version show the version and end\n"
           "File names may hold the wild cards * and ?; a name starting with / is a path.\n"
           "In the editor F1 shows the keys most used and Esc the menus; `man tovik` has them all.\n";
}

}  // namespace tovik
