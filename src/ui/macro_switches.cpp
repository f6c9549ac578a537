// The mode switches of macros: settings turned on or off for what follows,
// and saved and put back around it. Each gives 1 when it changed something.
#include "screen/insert_mode.h"
#include "ui/macro_commands.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

// Insert mode, auto-indent and word wrap, set as their toggles set them.
void setMode(UiState& ed, Field mode, bool on) {
    // Fields are told apart by their offset. Insert mode goes through SetInsertMode; the other
    // modes only have their flag written and the status line marked for redrawing.
    if (mode.offset == cfg::InsertMode.offset) {
        SetInsertMode(ed, on);
        return;
    }
    ed.cfg.setFlag(mode, on);
    ed.redraw.statusRedraw = true;
}

// Testing first keeps a mode that is already on from being set again and causing a redraw, and
// gives the 0 for "nothing changed".
std::uint16_t modeOn(UiState& ed, Field mode) {
    if (ed.cfg.flag(mode)) return 0;
    setMode(ed, mode, true);
    return 1;
}

// Sound bypasses setMode, so changing it asks for no status line redraw.
std::uint16_t setSound(UiState& ed, bool on) {
    if (ed.cfg.flag(cfg::Sound) == on) return 0;
    ed.cfg.setFlag(cfg::Sound, on);
    return 1;
}

}  // namespace

std::uint16_t InsertOn(UiState& ed) { return modeOn(ed, cfg::InsertMode); }
std::uint16_t IndentOn(UiState& ed) { return modeOn(ed, cfg::AutoIndent); }
std::uint16_t WordwrapOn(UiState& ed) { return modeOn(ed, cfg::WordWrap); }
std::uint16_t SoundOn(UiState& ed) { return setSound(ed, true); }
std::uint16_t SoundOff(UiState& ed) { return setSound(ed, false); }

std::uint16_t ScreenOn(UiState& ed) {
    if (!ed.redraw.screenOff) return 0;
    ed.redraw.screenOff = false;
    ed.redraw.forceAllWindows = true;
    ed.redraw.statusRedraw = true;
    return 1;
}

std::uint16_t ScreenOff(UiState& ed) {
    if (ed.redraw.screenOff) return 0;
    ed.redraw.screenOff = true;
    return 1;
}

std::uint16_t SaveSettings(UiState& ed) {
    SavedSettings& s = ed.macros.saved;
    s.held = true;
    s.screenOff = ed.redraw.screenOff;
    s.sound = ed.cfg.flag(cfg::Sound);
    s.wordWrap = ed.cfg.flag(cfg::WordWrap);
    s.autoIndent = ed.cfg.flag(cfg::AutoIndent);
    s.insertMode = ed.cfg.flag(cfg::InsertMode);
    return 1;
}

std::uint16_t RestoreSettings(UiState& ed) {
    const SavedSettings& s = ed.macros.saved;
    if (!s.held) return 0;  // nothing saved: nothing to put back
    ed.redraw.screenOff = s.screenOff;
    ed.cfg.setFlag(cfg::Sound, s.sound);
    const struct {
        Field mode;
        bool saved;
    } modes[] = {{cfg::WordWrap, s.wordWrap}, {cfg::AutoIndent, s.autoIndent}, {cfg::InsertMode, s.insertMode}};
    for (const auto& m : modes)
        if (ed.cfg.flag(m.mode) != m.saved) setMode(ed, m.mode, m.saved);
    return 1;
}

}  // namespace tovik
