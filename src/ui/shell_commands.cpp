// Shell, DosCommand and ToggleSwap: the user's shell, or one command line run
// by it, on the terminal the editor hands over for the while. The editor
// stays in memory meanwhile, with every file as it was; nothing is swapped
// out, so the swap setting is only kept and shown.
#include "ui/shell_commands.h"

#include <string>

#include "base/scope_exit.h"
#include "screen/full_screen_action.h"
#include "screen/screen_update.h"
#include "ui/prompt.h"
#include "ui/ui_state.h"
#include "ui/unsaid.h"

namespace tovik {

namespace {

// The answer field of "Execute what:" holds at most this many characters.
constexpr int kCommandLineSize = 80;

constexpr std::uint8_t kSwapOff = 0;
constexpr std::uint8_t kSwapOn = 2;

// The child on the user's screen: the terminal is handed over, the shell (an
// empty command) or the command runs, and after a command the user reads
// its output until a key is pressed. Every way out takes the terminal back.
ChildResult RunOnUserScreen(UiState& ed, const std::string& command) {
    DisplayBackend& display = ed.platform.display;
    display.suspend();
    OnScopeEnd takeBack([&display] { display.resume(); });
    if (command.empty()) display.showOnUserScreen("Type EXIT to return to the editor.\n");
    const ChildResult result = ed.platform.processes.execute(command);
    if (result.started() && !command.empty()) {
        std::string text;
        if (result.end == ChildResult::End::Exited && result.code != 0)
            text = "Exit status " + std::to_string(result.code) + ".\n";
        display.showOnUserScreen(text + "Press any key to continue...");
        ed.platform.keys.readKeyWord();
    }
    return result;
}

// 1 when the program ran, whatever its exit status; 0 when it could not be
// started, which is said once the editor's screen is back.
std::uint16_t RunCommand(UiState& ed, const std::string& command) {
    ChildResult result;
    FullScreenAction(ed, [&](ScreenState&) -> std::uint16_t {
        result = RunOnUserScreen(ed, command);
        return 0;
    });
    if (result.started()) return 1;
    // The box stands over the editor's screen, drawn again first.
    UpdateScreen(ed);
    return KeepUnsaid(ed, "Error running program.");
}

}  // namespace

std::uint16_t Shell(UiState& ed) { return RunCommand(ed, std::string()); }

std::uint16_t DosCommand(UiState& ed) {
    std::string command;
    const Question what{.text = "Execute what:", .size = kCommandLineSize, .shared = &ed.shell.lastCommand};
    if (Prompt(ed, what, command) < 0) return 0;
    return RunCommand(ed, command);
}

std::uint16_t ToggleSwap(UiState& ed) {
    ed.cfg.setByte(cfg::SwapMode, ed.cfg.byte(cfg::SwapMode) == kSwapOff ? kSwapOn : kSwapOff);
    return 1;
}

}  // namespace tovik
