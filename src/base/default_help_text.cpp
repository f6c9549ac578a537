// The help screen as shipped: 25 lines, written here with the box characters
// they show and stored packed as code page 437 bytes.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/config_block.h"
#include "base/config_defaults.h"
#include "base/help_text.h"

namespace tovik {
namespace {

// # = Shift, @ = Alt, ^ = Ctrl.
constexpr std::string_view kHelpLines[] = {
    "<Esc> for Menus - Selected Tovik Commands By Function - Press Any Key to Return",
    "               # = <Shift>     @ = <Alt>     ^ = <Ctrl>",
    " ┌────────────────────┐      ┌────────────────────┐      ┌────────────────────┐",
    " │  Cursor Movement   │      │      Toggles       │      │ Block/Scrap Buffer │",
    " └────────────────────┘      └────────────────────┘      └────────────────────┘",
    "  GotoBlockBeg   ^QB          ToggleBoxDraw    #F1        MarkLine       @L",
    "  GotoBlockEnd   ^QK          ToggleBoxType    @F1        MarkColumn     @K",
    "  GotoLine       ^J           ToggleIndent     ^QI        DropAnchor     @A",
    "  PrevPosition   ^QP          ToggleSmartTabs  ^QT        Cut            grey -",
    "  ScreenLeft     @F5          ToggleTabsExpand @V         Copy           grey +",
    "  ScreenRight    @F6          ToggleTabsOut    @I         Paste          grey *",
    "  ScrollUp       ^W           ToggleWordwrap   ^OW        PasteOver      ^PrtSc",
    "  ScrollDown     ^Z           43/50 line mode  ^F1        UnmarkBlock    @U",
    " ┌────────────────────┐      ┌────────────────────┐      ┌────────────────────┐",
    " │        File        │      │       Editing      │      │       Other        │",
    " └────────────────────┘      └────────────────────┘      └────────────────────┘",
    "  ChangeFilename @O           AddLine          F2         CenterLine     ^OT",
    "  EditFile       @E           DelLine          @D         Upper          @1",
    "  Exit           ^KD          DelToEol         F6         Lower          @2",
    "  GlobalExit     @X           DelRtWord        ^T         Flip           @3",
    "  GlobalSave     @Y           DupLine          F4         Dos Shell      F9",
    "  NextFile       @N           JoinLine         @J         Sort           #F3",
    "  ReadBlock      @R           Literal          ^P         UndoCursorline ^QL",
    "  WriteBlock     @W           SplitLine        @S         WrapPara       @B",
    "  SaveFile       ^KS          UnKill           ^U         RepeatCmd      ^QQ",
};

// The frame characters of the help lines and their code page 437 bytes.
struct BoxChar {
    // The whole UTF-8 sequence of one character, compared with the front of what is left of a
    // line; ─ is the three bytes E2 94 80.
    std::string_view utf8;
    char cp437;
};
// Besides ASCII, a help line may hold only these characters: a new one needs an entry here or
// toCodePage437 throws. No sequence is the start of another, so the order of the entries does not
// matter.
constexpr BoxChar kBoxChars[] = {
    {"─", '\xC4'}, {"│", '\xB3'}, {"┌", '\xDA'}, {"┐", '\xBF'}, {"└", '\xC0'}, {"┘", '\xD9'},
};

// Eats the line from the front and emits one byte per character, so a column on screen is one byte
// in the result: "│ A", five bytes of UTF-8, becomes B3 20 41.
std::string toCodePage437(std::string_view line) {
    std::string out;
    while (!line.empty()) {
        // The cast matters where char is signed: the lead byte E2 would be negative there and pass
        // for ASCII.
        if (static_cast<unsigned char>(line[0]) < 0x80) {
            out.push_back(line[0]);
            line.remove_prefix(1);
            continue;
        }
        const auto* box = std::find_if(std::begin(kBoxChars), std::end(kBoxChars),
                                       [&](const BoxChar& b) { return line.starts_with(b.utf8); });
        if (box == std::end(kBoxChars)) throw std::logic_error("help line holds an unknown character");
        out.push_back(box->cp437);
        // The full sequence goes at once; dropping a single byte of ─ would leave 94 80 in front,
        // which matches no entry and would throw.
        line.remove_prefix(box->utf8.size());
    }
    return out;
}

}  // namespace

// Converts, packs and measures the lines before it touches the block, so a throw leaves the field
// as it was. Bytes past the packed text are not written and keep their value.
void writeDefaultHelpText(ConfigBlock& c) {
    std::vector<std::string> lines;
    for (std::string_view line : kHelpLines) lines.push_back(toCodePage437(line));
    // The views point into the strings of lines, so they are taken once that vector is complete;
    // growing it afterwards could move the strings and leave the views dangling.
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    const std::vector<std::uint8_t> packed = packHelpLines(views);
    if (packed.size() > cfg::HelpText.size) throw std::logic_error("help text too long");
    std::copy(packed.begin(), packed.end(), c.at(cfg::HelpText));
}

}  // namespace tovik
