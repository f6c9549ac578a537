// The commands that change the print settings of the configuration block:
// the margins, the page length and the line spacing asked for as numbers,
// the device chosen from a list, and the toggles.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "edit/number_prompt.h"
#include "print/print_commands.h"
#include "print/print_settings.h"
#include "print/print_state.h"
#include "screen/windows_ops.h"
#include "ui/pick_list.h"
#include "ui/prompt.h"

namespace tovik {

namespace {

// The longest reply the number prompts take.
constexpr int kNumberDigits = 9;

// Offers the current setting as the default. Returns 0 with the setting untouched when the prompt
// yields no number, 1 once the new value is stored.
std::uint16_t AskLines(PrintState& ed, std::string_view question, Field setting) {
    int value = 0;
    if (!askNumber(ed, question, ed.cfg.word(setting), kNumberDigits, 0, kMostPrintLines, value)) return 0;
    ed.cfg.setWord(setting, static_cast<std::uint16_t>(value));
    return 1;
}

std::uint16_t Flip(PrintState& ed, Field setting) {
    ed.cfg.setFlag(setting, !ed.cfg.flag(setting));
    return 1;
}

// `name` must not point into the field itself, which is cleared before the copy. Clearing removes
// the tail of a longer old name: without it, "lpt1" over "report.txt" would read "lpt1rt.txt". At
// most size - 1 characters are copied, so a zero byte always ends the name.
void SetDeviceName(PrintState& ed, std::string_view name) {
    std::uint8_t* field = ed.cfg.at(cfg::PrintDeviceName);
    const std::size_t n = std::min(name.size(), cfg::PrintDeviceName.size - 1);
    std::fill_n(field, cfg::PrintDeviceName.size, 0);
    std::memcpy(field, name.data(), n);
}

// The name of a disk file to print into, the current name offered; false
// when the prompt was left without one.
bool AskDeviceFile(PrintState& ed, std::string& name) {
    // The field holds the name of whichever device was chosen last, so after a port the prompt
    // offers, for example, "lpt1".
    name = std::string(ed.cfg.text(cfg::PrintDeviceName));
    const int size = static_cast<int>(cfg::PrintDeviceName.size);
    return Prompt(ed, {.text = "Printer device filename:", .size = size}, name) > 0;
}

}  // namespace

std::uint16_t SetPrintLeftMargin(PrintState& ed) {
    return AskLines(ed, "Printer left margin [0..200]:", cfg::PrintLeftMargin);
}

std::uint16_t SetPrintPageLength(PrintState& ed) {
    return AskLines(ed, "Printer page length [0..200]:", cfg::PrintPageLength);
}

std::uint16_t SetPrintBotMargin(PrintState& ed) {
    return AskLines(ed, "Printer bottom margin [0..200]:", cfg::PrintBottomMargin);
}

std::uint16_t SetPrintTopMargin(PrintState& ed) {
    return AskLines(ed, "Printer top margin [0..200]:", cfg::PrintTopMargin);
}

// This setting is a single byte, unlike the margins, so it is read and written as one and
// kMostLineSpacing is the largest value that fits. The minimum of 1 keeps every line ending in a
// line feed.
std::uint16_t SetPrintSpacing(PrintState& ed) {
    int value = 0;
    if (!askNumber(ed, "Printer line spacing [1=single, 2=double, etc]:", ed.cfg.byte(cfg::PrintLineSpacing),
                   kNumberDigits, 1, kMostLineSpacing, value))
        return 0;
    ed.cfg.setByte(cfg::PrintLineSpacing, static_cast<std::uint8_t>(value));
    return 1;
}

std::uint16_t TogglePrintLineNumbers(PrintState& ed) { return Flip(ed, cfg::PrintLineNumbers); }

std::uint16_t TogglePrintPause(PrintState& ed) { return Flip(ed, cfg::PrintPause); }

std::uint16_t SetPrintDevice(PrintState& ed) {
    static constexpr std::string_view kItems[] = {"Prn", "lpt1", "lpt2", "lpt3", "disk File..."};
    const std::vector<std::uint8_t> items = PackItems({kItems[0], kItems[1], kItems[2], kItems[3], kItems[4]});
    PickDescriptor list;
    list.title = "Print Device";
    list.itemWidth = static_cast<int>(kItems[4].size());
    list.items = items;
    // Device numbers run from 1 in the order of kItems, so the last one is also the item count.
    list.count = kDiskFileDevice;
    list.hotkeys = "P123F";
    // A stored number outside the list still selects an entry: 0 gives the first, 9 the last.
    list.current = std::clamp<int>(ed.cfg.byte(cfg::PrintDevice), kPrinterDevice, kDiskFileDevice);
    list.left = ed.windows.cur().left + ed.ring.cur().screenCol - 1;
    list.top = BoxRowNearCursor(ed, list.count);
    const int chosen = PickList(ed, list);
    if (chosen == 0) return 0;
    // The choice counts from 1, the array from 0: choice 2 is kItems[1], "lpt1". For a disk file
    // the item text is only a placeholder that AskDeviceFile replaces.
    std::string name(kItems[chosen - 1]);
    // Asked before anything is stored, so leaving the file prompt keeps the old name and device
    // number together.
    if (chosen == kDiskFileDevice && !AskDeviceFile(ed, name)) return 0;
    SetDeviceName(ed, name);
    ed.cfg.setByte(cfg::PrintDevice, static_cast<std::uint8_t>(chosen));
    return 1;
}

}  // namespace tovik
