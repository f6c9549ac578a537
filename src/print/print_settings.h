// Printing: every setting lives in the configuration block, where the
// setting commands change it; a job reads them once, when it starts.
#pragma once

#include <string>

#include "base/config_block.h"

namespace tovik {

// What the print commands remember from one use to the next beyond the
// configuration block: nothing so far.
struct PrintSettings {};

// The limits the setting commands keep to.
inline constexpr int kMostPrintLines = 200;  // margins and the page length
inline constexpr int kMostLineSpacing = 255;

// The print devices by their number in the configuration block.
inline constexpr int kPrinterDevice = 1;  // the standard printer
inline constexpr int kDiskFileDevice = 5;

// How a job lays its text out on the page.
struct PrintLayout {
    int leftMargin = 0;    // blanks before every line
    int pageLength = 0;    // lines per page, the margins included
    int topMargin = 0;     // empty lines at the top of every page
    int bottomMargin = 0;  // lines left free at the bottom
    int lineSpacing = 1;   // line feeds after every line
    bool lineNumbers = false;
    bool pause = false;          // wait for a key at every page break
    bool formFeedAtEnd = false;  // a form feed after the last line
};

PrintLayout PrintLayoutOf(const ConfigBlock& cfg);

// The name of the destination the configured device prints to.
std::string PrintDeviceNameOf(const ConfigBlock& cfg);

}  // namespace tovik
