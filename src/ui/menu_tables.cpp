// The ten menus, their items and the command each item runs. An item whose
// text ends in two blanks and a right-pointing triangle (10h) opens a further
// list; one ending in "[off]" shows the state of its setting there.
#include <array>

#include "ui/menus.h"
#include "ui/ui_state.h"

namespace tovik {
namespace {

// A mask of 0 makes MenuItemText test the whole byte, so a field set through here shows as on for
// every value but 0.
constexpr MenuToggle flag(Field f) { return {f, 0}; }
// Several sort settings share the one SortOptions byte, so each item needs a mask of its own. With
// the byte at 0x02 "Ignore case" shows off and "desceNding" shows on.
constexpr MenuToggle sortBit(std::uint8_t mask) { return {cfg::SortOptions, mask}; }
// The empty text is what marks a separator. It still counts as an item, so it takes a place in the
// numbering and a blank in the menu's hotkeys.
constexpr MenuItem kSeparator{};

// The capital in each text is the item's hotkey, but it is only a hint for the eye: the letter
// that works is the one at the same position in the hotkeys string of kMenus. Adding, removing or
// moving an item here needs the same change there.
constexpr MenuItem kFileItems[] = {
    {"Load...", cmd::EditFile},
    {"Next", cmd::NextFile},
    {"Prev", cmd::PrevFile},
    {"Read...", cmd::ReadBlock},
    {"Changename...", cmd::ChangeFilename},
    {"lisT  \x10", cmd::ListFiles},
    kSeparator,
    {"File", cmd::File},
    {"Save", cmd::SaveFile},
    {"Quitfile", cmd::Quit},
    {"Writeblock...", cmd::WriteBlock},
    {"Globalfile", cmd::GlobalFile},
    kSeparator,
    {"Os shell", cmd::Shell},
};

constexpr MenuItem kWindowItems[] = {
    {"Close", cmd::CloseWindow},
    {"Split", cmd::SplitWindow},
    {"Next", cmd::NextWindow},
    {"One", cmd::OneWindow},
    {"Prev", cmd::PrevWindow},
    {"Zoom", cmd::ZoomWindow},
    {"Resize...", cmd::ResizeWindow},
};

constexpr MenuItem kBlockItems[] = {
    {"mark Line", cmd::MarkLine},
    {"mark cHaracter", cmd::MarkCharacter},
    {"mark Kolumn", cmd::MarkColumn},
    {"mark Begin", cmd::MarkBlockBegin},
    {"mark End", cmd::MarkBlockEnd},
    {"Unmark", cmd::UnmarkBlock},
    kSeparator,
    {"Copy block", cmd::CopyBlock},
    {"Move block", cmd::MoveBlock},
    {"Delete", cmd::DeleteBlock},
    {"copyOver", cmd::CopyOverBlock},
    {"Fill...", cmd::FillBlock},
    kSeparator,
    {"Sort", cmd::Sort},
    {"Ignore case [off]", cmd::ToggleSortIgnoreCase, sortBit(0x01)},
    {"desceNding  [off]", cmd::ToggleSortDescending, sortBit(0x02)},
    // PasteOver's own key (Ctrl-PrtSc) never reaches a terminal program.
    kSeparator,
    {"Paste over", cmd::PasteOver},
};

constexpr MenuItem kSearchItems[] = {
    {"Find...", cmd::Find},
    {"Replace...", cmd::FindReplace},
    {"Again", cmd::RepeatFind},
    kSeparator,
    {"Center finds [off]", cmd::ToggleCenterFinds, flag(cfg::CenterFinds)},
    kSeparator,
    {"goto Line...", cmd::GotoLine},
    {"Goto column...", cmd::GotoColumn},
    {"Match", cmd::Match},
};

// The blanks before "[off]" line the states up in one column. The suffix must close the text
// exactly, since MenuItemText looks for it only at the end.
constexpr MenuItem kPrintItems[] = {
    {"print All", cmd::PrintAll},
    {"print Block", cmd::PrintBlock},
    {"send Formfeed", cmd::PrintFormFeed},
    kSeparator,
    {"set print Left margin...", cmd::SetPrintLeftMargin},
    {"set print Page length...", cmd::SetPrintPageLength},
    {"set print Top margin...", cmd::SetPrintTopMargin},
    {"set print bOttom margin...", cmd::SetPrintBotMargin},
    {"set print line Spacing...", cmd::SetPrintSpacing},
    {"print line Numbers     [off]", cmd::TogglePrintLineNumbers, flag(cfg::PrintLineNumbers)},
    {"print paUse            [off]", cmd::TogglePrintPause, flag(cfg::PrintPause)},
    {"set print Device  \x10", cmd::SetPrintDevice},
};

constexpr MenuItem kMacroItems[] = {
    {"Macro record...", cmd::MacroRecord},
    {"Read macro...", cmd::MacroRead},
    {"Write macro...", cmd::MacroWrite},
    {"Execute scrap", cmd::ExecuteScrap},
};

constexpr MenuItem kEditingItems[] = {
    {"Addline", cmd::AddLine},
    {"Deleteline", cmd::DelLine},
    {"delete to End of line", cmd::DelToEol},
    {"Insertline", cmd::InsertLine},
    {"Joinline", cmd::JoinLine},
    {"Splitline", cmd::SplitLine},
    {"Undelete", cmd::UnKill},
    {"Centerline", cmd::CenterLine},
    {"Wrappara", cmd::WrapPara},
    {"undO", cmd::Undo},
    {"Redo", cmd::Redo},
    // DelLtWord's own key (Ctrl-Backspace) reaches few terminal programs.
    {"delete word Left", cmd::DelLtWord},
};

// How the text is read and shown.
constexpr MenuItem kViewItems[] = {
    {"Utf-8 view [off]", cmd::ToggleUtf8View, {cfg::Utf8View, 0x01}},
    {"save settinGs", cmd::WriteSettingsFile},
};

constexpr MenuItem kOtherItems[] = {
    {"Autoindent        [off]", cmd::ToggleIndent, flag(cfg::AutoIndent)},
    {"Insert            [off]", cmd::ToggleInsert, flag(cfg::InsertMode)},
    {"Wordwrap          [off]", cmd::ToggleWordwrap, flag(cfg::WordWrap)},
    {"Backups           [off]", cmd::ToggleBackups, flag(cfg::MakeBackups)},
    {"Enter matching    [off]", cmd::ToggleEnterMatching, flag(cfg::EnterMatching)},
    {"sHow char value   [off]", cmd::ToggleShowCharValue, flag(cfg::ShowCharValue)},
    {"Swap              [off]", cmd::ToggleSwap, flag(cfg::SwapMode)},
    {"set Right margin...", cmd::SetRmargin},
    {"ascii charT  \x10", cmd::AsciiChart},
    kSeparator,
    {"set Ptabwidth...", cmd::SetPTabWidth},
    {"set Ctabwidth...", cmd::SetCTabWidth},
    {"set tab tYpe  \x10", cmd::SetTabType},
    {"set Var tab stops...", cmd::SetVarTabStops},
    {"eXpand tabs to spaces", cmd::ExpandTabs},
    {"coMpress spaces to tabs", cmd::CompressTabs},
};

constexpr MenuItem kQuitItems[] = {
    {"Quit all files", cmd::GlobalQuit},
    {"eXit all files", cmd::GlobalExit},
};

// The hotkeys match the items by position: in "FRA C LGM" the C is fifth, as "Center finds" is
// fifth after three items and a separator. The left columns equal MenuBarColumn except for Other,
// which has 53 instead of 60. With PickList's right edge of left + width + 4, it ends at 53 + 22 +
// 4 = 79, where 60 would give 86.
constexpr std::array<Menu, kMenuCount> kMenus{{
    {"File", "LNPRCT FSQWG O", 2, 4, 12, kFileItems},
    {"Window", "CSNOPZR", 8, 4, 8, kWindowItems},
    {"Block", "LHKBEU CMDOF SIN P", 16, 4, 16, kBlockItems},
    {"Search", "FRA C LGM", 23, 4, 17, kSearchItems},
    {"Print", "ABF LPTOSNUD", 31, 4, 27, kPrintItems},
    {"Macro", "MRWE", 38, 4, 14, kMacroItems},
    {"Editing", "ADEIJSUCWORL", 45, 4, 21, kEditingItems},
    {"View", "UG", 54, 4, 16, kViewItems},
    {"Other", "AIWBEHSRT PCYVXM", 53, 4, 22, kOtherItems},
    {"Quit", "QX", 67, 4, 13, kQuitItems},
}};

// Both states have five characters, so swapping one for the other keeps the text's length and the
// column of the brackets.
constexpr std::string_view kToggleOn = "[on ]";
constexpr std::string_view kToggleOff = "[off]";

}  // namespace

// The span views a constant table that lasts as long as the program, so callers may keep it. It is
// indexed from 0: menu 1 is element 0.
std::span<const Menu> MainMenus() { return kMenus; }

// Adds up the names and gaps before the menu. For menu 3 that is 2 + (4 + 2) + (6 + 2) = 16, the
// names before it being File and Window.
int MenuBarColumn(int menu) {
    int column = 2;
    for (int i = 1; i < menu; ++i)
        column += static_cast<int>(kMenus[static_cast<std::size_t>(i - 1)].name.size() + kMenuBarGap.size());
    return column;
}

std::string MenuItemText(const UiState& ed, const MenuItem& item) {
    // Works on a copy, since the item's own text is a view of a constant.
    std::string text(item.text);
    const MenuToggle& t = item.toggle;
    // An item without a field, or whose text lacks the suffix, is returned as it stands. The
    // suffix test also ensures that the text is long enough for the subtraction below.
    if (t.field.size == 0 || !text.ends_with(kToggleOff)) return text;
    const std::uint8_t value = ed.cfg.byte(t.field);
    // The mask matters for a byte with other values than 0 and 1: Utf8View is tested with 0x01, so
    // a 2 there would show as off, though the whole byte is not 0.
    const bool on = t.mask == 0 ? value != 0 : (value & t.mask) != 0;
    // Replaces the last five characters: in "Utf-8 view [off]", 16 long, those from offset 11.
    text.replace(text.size() - kToggleOff.size(), kToggleOff.size(), on ? kToggleOn : kToggleOff);
    return text;
}

}  // namespace tovik
