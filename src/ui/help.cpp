// Help: the most used commands and their keys, unpacked from the
// configuration block's help text, and behind it (PgDn) a second page of
// what came beyond that set; PgUp goes back, any other key leaves.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/help_text.h"
#include "screen/full_screen_action.h"
#include "screen/video_ops.h"
#include "ui/key_reader.h"
#include "ui/menu_commands.h"
#include "ui/ui_state.h"

namespace tovik {
namespace {

// The second page's three columns: a framed heading and its five lines, drawn
// like the first page's (a column every 28 cells, # = Shift, @ = Alt); a
// line takes at most 22 cells, which the last column has.
constexpr std::size_t kSecondLines = 5;
struct HelpColumn {
    std::string_view heading;
    std::array<std::string_view, kSecondLines> lines;
};
constexpr std::string_view kSecondTitle =
    "<Esc> for Menus - Added Commands - PgUp for Page One - Any Other Key to Return";
constexpr std::string_view kSecondLegend = "               # = <Shift>     @ = <Alt>     ^ = <Ctrl>";
constexpr HelpColumn kSecondColumns[] = {
    {"Undo and Redo", {"Undo           @Backspace", "Redo           @T", "Editing menu: undO, Redo"}},
    {"View Menu",
     {"Utf-8 view     Esc V U", "UTF-8 or code page 437,", "every window at once", "save settinGs  Esc V G",
      "into ~/.config/tovik"}},
    {"Terminal", {"Bracketed paste: text", "from the terminal goes", "in as one undo step"}},
};
constexpr int kColumnWidth = 28;
constexpr int kFrameWidth = 20;  // inside the frame

// Code page 437's frame characters.
constexpr char kHorizontal = '\xC4', kVertical = '\xB3';
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';

std::string centred(std::string_view text) {
    const std::size_t left = (kFrameWidth - std::min<std::size_t>(text.size(), kFrameWidth)) / 2;
    std::string s(left, ' ');
    s += text.substr(0, kFrameWidth);
    s.resize(kFrameWidth, ' ');
    return s;
}

void padTo(std::string& row, std::size_t column) { row.resize(std::max(row.size(), column), ' '); }

std::vector<std::string> secondPage() {
    std::vector<std::string> page{std::string(kSecondTitle), std::string(kSecondLegend)};
    const std::string bar(kFrameWidth, kHorizontal);
    std::string top, middle, bottom;
    std::array<std::string, kSecondLines> lines;
    for (std::size_t c = 0; c < std::size(kSecondColumns); ++c) {
        const std::size_t at = c * kColumnWidth;
        for (std::string* row : {&top, &middle, &bottom}) padTo(*row, at + 1);
        top += kTopLeft + bar + kTopRight;
        middle += kVertical + centred(kSecondColumns[c].heading) + kVertical;
        bottom += kBottomLeft + bar + kBottomRight;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            padTo(lines[i], at + 2);
            lines[i] += kSecondColumns[c].lines[i];
        }
    }
    page.insert(page.end(), {top, middle, bottom});
    page.insert(page.end(), lines.begin(), lines.end());
    return page;
}

// Draws a page from the top row; the rows below it keep what was on them,
// except those a taller page drawn before it held, which are cleared.
// Returns the rows the page took.
int drawPage(UiState& ed, const std::vector<std::string>& page, int rowsBefore) {
    const int rows = std::min(std::max(static_cast<int>(page.size()), rowsBefore), ed.video.screenRows);
    for (int row = 1; row <= rows; ++row) {
        GotoXY(ed, 1, row);
        // The help text is in the glyphs of code page 437, whatever the view.
        const std::string_view line =
            row <= static_cast<int>(page.size()) ? std::string_view(page[static_cast<std::size_t>(row - 1)]) : "";
        const int n = std::min<int>(static_cast<int>(line.size()), ed.video.screenCols);
        WriteGlyphs(ed, reinterpret_cast<const std::uint8_t*>(line.data()), n);
        FillChar(ed, ' ', ed.video.screenCols - n);
    }
    return std::min(static_cast<int>(page.size()), ed.video.screenRows);
}

}  // namespace

std::uint16_t Help(UiState& ed) {
    return FullScreenAction(ed, [&ed](ScreenState&) -> std::uint16_t {
        SetCursorShape(ed, kCursorHidden);
        ed.video.currentAttr = ed.cfg.byte(cfg::HelpColor);
        const std::vector<std::string> pages[] = {unpackHelpText(ed.cfg), secondPage()};
        std::size_t shown = 0;
        int rows = drawPage(ed, pages[0], 0);
        for (;;) {
            const CommandCode c = GetCommand(ed, kAnyKeyMode).command;
            const std::size_t wanted = c == cmd::PageDown ? 1 : c == cmd::PageUp ? 0 : shown;
            if (wanted == shown) break;
            shown = wanted;
            rows = drawPage(ed, pages[shown], rows);
        }
        return 1;
    });
}

}  // namespace tovik
