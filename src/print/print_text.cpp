// PrintAll, PrintBlock and PrintFormFeed: the current file or its marked block
// printed as plain text, line by line, with the left margin, line numbers,
// line spacing and page breaks of the configuration block. Nothing but
// carriage returns, line feeds and form feeds is ever added to the text.
#include <cstdint>
#include <string>

#include "base/command_codes.h"
#include "doc/block_marks.h"
#include "print/print_commands.h"
#include "print/print_settings.h"
#include "print/print_state.h"
#include "print/printer_output.h"
#include "screen/messages.h"
#include "screen/video_ops.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"
#include "ui/message_boxes.h"

namespace tovik {

namespace {

constexpr std::uint8_t kFormFeed = 12;
constexpr const char* kStopMessage = "Press <Esc> to stop";

int DigitsOf(std::int32_t n) {
    int digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

// The lines a job prints.
struct LineRange {
    std::int32_t first = 1;
    std::int32_t last = 0;
};

LineRange BlockLines(const PrintState& ed) {
    const BlockMarks& b = ed.block;
    LineRange r{b.blockBeginLine, b.blockEndLine};
    // A character block that ends in column 1 takes nothing of its last line.
    if (isCharBlock(b) && b.blockEndCol == 1) --r.last;
    if (r.last > ed.ring.cur().lineCount()) r.last = ed.ring.cur().lineCount();
    return r;
}

// One job: the layout taken from the configuration when it starts.
class PrintRun {
public:
    PrintRun(PrintState& ed, PrinterOutput& out) : ed_(ed), out_(out), layout_(PrintLayoutOf(ed.cfg)) {
        perPage_ = layout_.pageLength - layout_.topMargin - layout_.bottomMargin;
        // Margins that leave no room on the page: no paging and no top margin at all.
        if (perPage_ <= 0) {
            perPage_ = 0;
            layout_.topMargin = 0;
        }
    }

    // True when every line of the range was printed; false when Esc stopped
    // the job or the device failed.
    bool print(LineRange range, bool blockOnly) {
        ShowMessage(ed_, kStopMessage);
        PresentScreen(ed_);
        gotoLine(ed_, range.first);
        out_.newLines(layout_.topMargin);
        const int width = DigitsOf(range.last);
        for (std::int32_t n = range.first; n <= range.last && !out_.failed(); ++n) {
            if (escapePressed()) return false;
            // The page ended by the line before is begun only now that a line
            // follows: the last page of a job is never followed by an empty one.
            if (pageEnded_) {
                pageEnded_ = false;
                pageBreak();
            }
            printLine(n, width, blockOnly);
            if (n < range.last) nextLine(ed_);
        }
        if (out_.failed()) return false;
        if (layout_.formFeedAtEnd && !pageEnded_) out_.put(kFormFeed);
        return !out_.failed();
    }

private:
    // A key typed meanwhile is read; Esc stops the job, any other is dropped.
    bool escapePressed() {
        if (!ed_.platform.keys.keyAvailable()) return false;
        SayUnsaid(ed_);
        return ReadKey(ed_, kDialogMode).command == cmd::Escape;
    }

    void printLine(std::int32_t lineNo, int width, bool blockOnly) {
        out_.spaces(layout_.leftMargin);
        if (layout_.lineNumbers) {
            const std::string number = std::to_string(lineNo);
            out_.spaces(width - static_cast<int>(number.size()));
            for (char c : number) out_.put(static_cast<std::uint8_t>(c));
            out_.put(' ');
        }
        const LineBuffer& line = curLine(ed_);
        std::int32_t left = 1, right = line.bufferLength;
        if (blockOnly) BlockColumns(ed_, true, left, right);
        for (std::int32_t col = left; col <= right && !out_.failed(); ++col) {
            const std::uint8_t c = line.text[static_cast<std::size_t>(col - 1)];
            out_.put(c);
            if (c == kFormFeed) {
                // The text's own form feed starts a new page.
                pageBreak();
                lineOnPage_ = 0;
            }
        }
        out_.newLines(layout_.lineSpacing);
        lineOnPage_ += layout_.lineSpacing;
        if (perPage_ > 0 && lineOnPage_ > perPage_) {
            out_.put(kFormFeed);
            pageEnded_ = true;
            lineOnPage_ = 1;
        }
    }

    // The start of a new page: the pause, when asked for, then the top margin.
    void pageBreak() {
        if (layout_.pause && out_.flush()) {
            SayUnsaid(ed_);
            ShowMessage(ed_, "Printing paused, press any key to continue...");
            ReadKey(ed_, kDialogMode);
            ShowMessage(ed_, kStopMessage);
            PresentScreen(ed_);
        }
        out_.newLines(layout_.topMargin);
    }

    PrintState& ed_;
    PrinterOutput& out_;
    PrintLayout layout_;
    int perPage_ = 0;
    int lineOnPage_ = 1;
    bool pageEnded_ = false;  // a page was ended by a form feed and the next one not begun
};

std::uint16_t PrintLines(PrintState& ed, bool blockOnly) {
    if (blockOnly && !BlockInThisFile(ed)) return 0;
    PrinterOutput out(ed);
    if (!out.open()) return 0;
    const std::int32_t remembered = ed.ring.cur().lineNo();
    storeLineAndGoOn(ed);  // the range is that of the text as it stands
    const LineRange range = blockOnly ? BlockLines(ed) : LineRange{1, ed.ring.cur().lineCount()};
    const bool completed = PrintRun(ed, out).print(range, blockOnly);
    const bool closed = out.close();
    gotoLine(ed, remembered);
    return completed && closed ? 1 : 0;
}

}  // namespace

std::uint16_t PrintAll(PrintState& ed) { return PrintLines(ed, false); }

std::uint16_t PrintBlock(PrintState& ed) { return PrintLines(ed, true); }

std::uint16_t PrintFormFeed(PrintState& ed) {
    PrinterOutput out(ed);
    if (!out.open()) return 0;
    out.put(kFormFeed);
    return out.close() ? 1 : 0;
}

}  // namespace tovik
