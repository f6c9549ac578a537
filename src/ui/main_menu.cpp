// MainMenu and Escape: the menu bar, its drop-downs and the choice left
// pending for the key reader; and the rules that keep a macro recording free
// of the menu's own keys.
#include <algorithm>
#include <cstring>
#include <vector>

#include "base/scope_exit.h"
#include "ui/key_reader.h"
#include "ui/macro_playback.h"
#include "ui/menu_commands.h"
#include "ui/menus.h"
#include "ui/message_boxes.h"
#include "ui/pick_list.h"
#include "ui/ui_state.h"
#include "screen/video_ops.h"

namespace tovik {
namespace {

constexpr int kBarLeft = 1, kBarTop = 2, kBarRight = 80, kBarBottom = 4;

const Menu& menuAt(int menu) { return MainMenus()[static_cast<std::size_t>(menu - 1)]; }

// Below 1 the bar wraps to its last menu, beyond the last to the first.
int wrapMenu(int menu) { return menu < 1 ? kMenuCount : menu > kMenuCount ? 1 : menu; }

void paintName(UiState& ed, int menu, bool selected) {
    GotoXY(ed, MenuBarColumn(menu), 1);
    SetAttrRun(ed, ed.cfg.byte(selected ? cfg::MenuSelectColor : cfg::MenuColor),
               static_cast<int>(menuAt(menu).name.size()));
}

void drawBar(UiState& ed, int current) {
    ed.video.currentAttr = ed.cfg.byte(cfg::MenuColor);
    GotoXY(ed, 1, 1);
    WriteChar(ed, ' ');
    for (const Menu& m : MainMenus()) {
        WriteStr(ed, m.name);
        WriteStr(ed, kMenuBarGap);
    }
    ClearToEol(ed);
    paintName(ed, current, true);
    GotoXYCursor(ed, MenuBarColumn(current), 1);
}

// Moves the bar's highlight to another menu.
void selectMenu(UiState& ed, int& current, int wanted) {
    wanted = wrapMenu(wanted);
    if (wanted == current) return;
    paintName(ed, current, false);
    paintName(ed, wanted, true);
    GotoXYCursor(ed, MenuBarColumn(wanted), 1);
    current = wanted;
}

// The menu a letter typed on the bar names, or 0.
int menuOfLetter(std::uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
    for (int i = 1; i <= kMenuCount; ++i)
        if (static_cast<std::uint8_t>(menuAt(i).name[0]) == ch) return i;
    return 0;
}

// What a command read on the bar does.
enum class BarAction { Ignore, Leave, Open, Move };

BarAction barAction(const KeyRecord& key, int current, int& wanted) {
    switch (key.command) {
    case cmd::MainMenu:
    case cmd::Escape: return BarAction::Leave;
    case cmd::Return:
    case cmd::CursorDown:
    case cmd::CursorUp: return BarAction::Open;
    case cmd::CursorRight: wanted = current + 1; return BarAction::Move;
    case cmd::CursorLeft: wanted = current - 1; return BarAction::Move;
    case cmd::BegFile:
    case cmd::BegLine:
    case cmd::BegScreen:
    case cmd::PageUp: wanted = 1; return BarAction::Move;
    case cmd::EndFile:
    case cmd::EndLine:
    case cmd::EndScreen:
    case cmd::PageDown: wanted = kMenuCount; return BarAction::Move;
    case cmd::TypeChar:
        if (key.ch == ' ') {
            wanted = current + 1;
            return BarAction::Move;
        }
        wanted = menuOfLetter(key.ch);
        return wanted != 0 ? BarAction::Open : BarAction::Ignore;
    default: return BarAction::Ignore;
    }
}

// One drop-down: its pick list, opened on the item chosen from it last.
// Returns the item chosen (0 for none) and the command that closed the list
// (NoOp when its box could not be opened).
int dropDown(UiState& ed, int menu, CommandCode& closedBy) {
    const Menu& m = menuAt(menu);
    std::vector<std::uint8_t> items;
    for (const MenuItem& item : m.items) {
        const std::string text = MenuItemText(ed, item);
        items.push_back(static_cast<std::uint8_t>(text.size()));
        items.insert(items.end(), text.begin(), text.end());
    }
    PickDescriptor list;
    list.left = m.left;
    list.top = m.top;
    list.itemWidth = m.itemWidth;
    list.items = items;
    list.count = static_cast<int>(m.items.size());
    list.hotkeys = m.hotkeys;
    list.current = ed.menus.current[static_cast<std::size_t>(menu - 1)];
    list.wrap = true;
    list.lastCommand = cmd::NoOp;
    const int chosen = PickList(ed, list);
    ed.menus.current[static_cast<std::size_t>(menu - 1)] = list.current;
    closedBy = list.lastCommand;
    return chosen;
}

// A recording while the menu is open. Typed at the keyboard, the menu's keys
// are not recorded at all: the recording is held while the menu is open, and
// afterwards the chosen command is recorded as it runs. Driven by a macro
// that is being recorded (its body was copied into the recording when its
// key was pressed), the menu's code and the codes it took are replaced by the
// chosen command. `opener`: the code that opened the menu.
class MenuRecording {
public:
    MenuRecording(UiState& ed, CommandCode opener) : ed_(ed) {
        if (!ed.modes.macroRecording) return;
        const int length = ScrapLength(ed);
        const MacroState& m = ed.macros;
        if (!m.playing) {
            held_ = true;
            ed.modes.macroRecording = false;
            // The code that opened the menu was recorded last.
            if (length > 0 && ScrapBody(ed)[length - 1] == opener)
                SetScrapLength(ed, static_cast<std::uint16_t>(length - 1));
            return;
        }
        // The played body lies at the end of the recording; the code that
        // opened the menu is the one played last.
        opener_ = length - (m.playLength - m.playPos) - 1;
        if (opener_ < 0 || ScrapBody(ed)[opener_] != opener) opener_ = -1;
    }
    MenuRecording(const MenuRecording&) = delete;
    MenuRecording& operator=(const MenuRecording&) = delete;

    // Puts the recording right once the menu has closed with `chosen`.
    void finish(CommandCode chosen) {
        if (held_) {
            held_ = false;
            ed_.modes.macroRecording = true;
            return;
        }
        if (opener_ < 0 || !ed_.modes.macroRecording) return;
        const MacroState& m = ed_.macros;
        std::uint8_t* body = ScrapBody(ed_);
        const int length = ScrapLength(ed_);
        const int unplayed = m.playing ? std::clamp(m.playLength - m.playPos, 0, length - opener_ - 1) : 0;
        int at = opener_;
        // MacroRecord ends the recording when it runs: it has no place in it.
        const bool kept = chosen != cmd::NoOp && chosen != cmd::MacroRecord;
        if (kept) body[at++] = chosen;
        std::memmove(body + at, body + length - unplayed, static_cast<std::size_t>(unplayed));
        SetScrapLength(ed_, static_cast<std::uint16_t>(at + unplayed));
        // The pending command would be recorded once more when no macro plays.
        if (kept && !m.playing) ed_.macros.recordSkipOnce = true;
        opener_ = -1;
    }
    ~MenuRecording() {
        if (held_) ed_.modes.macroRecording = true;
    }

private:
    UiState& ed_;
    bool held_ = false;
    int opener_ = -1;
};

}  // namespace

CommandCode RunMainMenu(UiState& ed, CommandCode opener) {
    const ScopedValue keepAttr(ed.video.currentAttr);
    if (OpenPopup(ed, kBarLeft, kBarTop, std::min(kBarRight, ed.video.screenCols), kBarBottom, kFrameSingle,
                  "") == 0) {
        OutOfMemory(ed);
        return cmd::NoOp;
    }
    MenuRecording recording(ed, opener);
    SetCursorShape(ed, kCursorHidden);
    int current = wrapMenu(ed.menus.lastMenu);
    drawBar(ed, current);

    CommandCode chosen = cmd::NoOp;
    bool open = false;
    for (bool done = false; !done;) {
        if (!open) {
            int wanted = current;
            switch (barAction(GetCommand(ed, kDialogMode), current, wanted)) {
            case BarAction::Leave: done = true; break;
            case BarAction::Open: open = true; [[fallthrough]];
            case BarAction::Move: selectMenu(ed, current, wanted); break;
            case BarAction::Ignore: break;
            }
            continue;
        }
        CommandCode closedBy = cmd::NoOp;
        const int item = dropDown(ed, current, closedBy);
        if (item != 0) {
            chosen = menuAt(current).items[static_cast<std::size_t>(item - 1)].command;
            done = true;
        } else if (closedBy == cmd::CursorRight || closedBy == cmd::CursorLeft) {
            selectMenu(ed, current, current + (closedBy == cmd::CursorRight ? 1 : -1));
        } else if (closedBy == cmd::Escape || closedBy == cmd::MainMenu || closedBy == cmd::NoOp) {
            // Back to the bar; also when the drop-down's box could not be
            // opened (said), so that the next key can leave the menus.
            open = false;
        }
    }

    ClosePopup(ed);
    ed.menus.lastMenu = current;
    SetCursorShape(ed, kCursorEditing);
    if (chosen != cmd::NoOp) {
        ed.keyboard.key.command = chosen;
        ed.keyboard.commandQueued = true;
    }
    recording.finish(chosen);
    return chosen;
}

std::uint16_t MainMenu(UiState& ed, const KeyRecord& key) { return RunMainMenu(ed, key.command); }

std::uint16_t Escape(UiState& ed, const KeyRecord& key) {
    if (!ed.cfg.flag(cfg::EscOpensMenu)) return 1;
    return RunMainMenu(ed, key.command);
}

}  // namespace tovik
