/*
 * Reads the print settings out of the configuration block into plain values, so a layout once
 * taken does not follow later changes to the block.
 */
#include "print/print_settings.h"

namespace tovik {

PrintLayout PrintLayoutOf(const ConfigBlock& cfg) {
    PrintLayout l;
    l.leftMargin = cfg.word(cfg::PrintLeftMargin);
    l.pageLength = cfg.word(cfg::PrintPageLength);
    l.topMargin = cfg.word(cfg::PrintTopMargin);
    l.bottomMargin = cfg.word(cfg::PrintBottomMargin);
    l.lineSpacing = cfg.byte(cfg::PrintLineSpacing);
    l.lineNumbers = cfg.flag(cfg::PrintLineNumbers);
    l.pause = cfg.flag(cfg::PrintPause);
    l.formFeedAtEnd = cfg.flag(cfg::PrintFormFeedAtEnd);
    return l;
}

std::string PrintDeviceNameOf(const ConfigBlock& cfg) {
    // The standard printer ignores the stored name; any other number uses it.
    if (cfg.byte(cfg::PrintDevice) == kPrinterDevice) return "PRN";
    return std::string(cfg.text(cfg::PrintDeviceName));
}

}  // namespace tovik
