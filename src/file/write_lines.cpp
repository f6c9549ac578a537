// The line writer: lines go through one output buffer of up to 60 KiB of far
// memory (or the 1000-byte work area when memory is short) and leave with
// few write requests.
#include <algorithm>
#include <array>
#include <cstring>

#include "block/block_chars.h"
#include "doc/block_marks.h"
#include "file/file_state.h"
#include "file/file_saver.h"
#include "os/system_services.h"
#include "screen/messages.h"
#include "text/tab_runs.h"
#include "ui/message_boxes.h"
#include "ui/current_line.h"

namespace tovik {
namespace {

constexpr std::uint32_t kWorkAreaBytes = 1000;
constexpr std::uint8_t kCtrlZ = 26;

// Collects bytes and hands them to FileWrite when full. The destructor releases the memory but
// writes nothing, so the user must call flush() at the end or lose the last bytes. The first
// failure is kept in the caller's `outcome`, which has to outlive the buffer.
class OutputBuffer {
public:
    OutputBuffer(FileState& ed, FileHandle handle, WriteOutcome& outcome)
        : ed_(ed), handle_(handle), outcome_(outcome) {
        const std::uint32_t largest = std::min(ed.heap.largestFree(), kMaxOutputBytes);
        // Far memory is taken only when it beats the work area. If the allocation fails, `data_`
        // and `size_` keep their initial values and the work area serves.
        if (largest > kWorkAreaBytes) {
            area_ = ed.heap.allocate(static_cast<std::uint16_t>(largest));
            if (area_ != kNullAddr) {
                data_ = ed.heap.at(area_);
                size_ = largest;
            }
        }
    }
    ~OutputBuffer() {
        if (area_ != kNullAddr) ed_.heap.release(area_, static_cast<std::uint16_t>(size_));
    }
    // A copy would release the same far memory twice, or point into the work area of another
    // object.
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // Adds text and the line end; a piece larger than the buffer goes in parts.
    bool out(const std::uint8_t* text, std::size_t n, std::string_view lineEnd) {
        // Flushing first keeps a line and its end in one request where they fit. With 900 of 1000
        // bytes filled, 98 more and "\r\n" make 1000, so the 900 go out first. A line of 2500
        // bytes is split by put() into 1000, 1000 and 500.
        if (fill_ + n + lineEnd.size() >= size_ && !flush()) return false;
        if (!put(text, n)) return false;
        return put(reinterpret_cast<const std::uint8_t*>(lineEnd.data()), lineEnd.size());
    }

    bool flush() {
        if (fill_ == 0) return true;
        std::uint32_t done = 0;
        if (FileWrite(ed_, handle_, data_, static_cast<std::uint32_t>(fill_), done) != kDosOk) {
            outcome_ = {"Write error.", FileErrorText(ed_)};
            return false;
        }
        // A write that reports success but took fewer bytes than asked is treated as a full disk.
        if (done < fill_) {
            outcome_ = {"Disk full.", FileErrorText(ed_)};
            return false;
        }
        fill_ = 0;
        return true;
    }

private:
    bool put(const std::uint8_t* text, std::size_t n) {
        while (n > 0) {
            if (fill_ == size_ && !flush()) return false;
            const std::size_t part = std::min(n, size_ - fill_);
            std::memcpy(data_ + fill_, text, part);
            fill_ += part;
            text += part;
            n -= part;
        }
        return true;
    }

    FileState& ed_;
    FileHandle handle_;
    WriteOutcome& outcome_;
    std::array<std::uint8_t, kWorkAreaBytes> workArea_{};
    HeapAddr area_ = kNullAddr;
    std::uint8_t* data_ = workArea_.data();
    std::size_t size_ = kWorkAreaBytes;
    std::size_t fill_ = 0;
};

std::string_view lineEndOf(const FileRecord& f) {
    return f.crlf ? std::string_view("\r\n", 2) : std::string_view("\n", 1);
}

// What follows a stored line: its line end, or nothing after a piece of a
// longer line (its next piece goes on where it stops).
std::string_view endAfter(const TextBuffer& text, HeapAddr node, std::string_view lineEnd) {
    return (text.lengthWord(node) & kPartialLineMark) != 0 ? std::string_view() : lineEnd;
}

// Every line of `f` as it stands: the cursor line's edits not stored yet
// are taken from its buffer.
bool writeWholeText(const FileRecord& f, OutputBuffer& buffer) {
    const TextBuffer& text = f.text;
    const std::string_view lineEnd = lineEndOf(f);
    const bool pending = text.line().lineDirty && text.lineNo() >= 1;
    auto outText = [&](const std::string& s) {
        return buffer.out(reinterpret_cast<const std::uint8_t*>(s.data()), s.size(),
                          text.line().continued ? std::string_view() : lineEnd);
    };
    for (HeapAddr node = text.firstNode(); node != kNullAddr && node != text.head(); node = text.next(node)) {
        const bool ok = pending && node == text.currentNode()
                            ? outText(text.storedText())
                            : buffer.out(text.textOf(node), static_cast<std::size_t>(text.length(node)),
                                         endAfter(text, node, lineEnd));
        if (!ok) return false;
    }
    // Text typed on the line after the last is a line of its own.
    if (pending && text.afterLast() && text.line().bufferLength > 0) return outText(text.storedText());
    return true;
}

}  // namespace

WriteOutcome WriteLinesTo(FileState& ed, FileHandle handle, bool blockOnly) {
    FileRecord& f = ed.ring.cur();
    WriteOutcome outcome;
    OutputBuffer buffer(ed, handle, outcome);
    storeLineAndGoOn(ed);
    const TextBuffer& text = f.text;

    bool ok = true;
    if (!blockOnly) {
        ok = writeWholeText(f, buffer);
    } else {
        const BlockMarks& b = ed.block;
        const bool charBlock = isCharBlock(b);
        const bool columnBlock = b.blockType == kColumnBlock;
        std::int32_t first = b.blockBeginLine;
        std::int32_t last = b.blockEndLine;
        if (charBlock && b.blockEndCol == 1) --last;
        // A line block takes every piece of the lines it touches.
        if (b.blockType == kLineBlock) wholePiecedLines(text, first, last);
        const std::string_view lineEnd = lineEndOf(f);
        if (first <= last && first <= f.lineCount()) {
            LineBuffer loaded;
            std::array<std::uint8_t, kMaxLineBytes> part;
            HeapAddr node = text.nodeOfLine(first);
            for (std::int32_t line = first; line <= last && node != text.head(); ++line) {
                const bool onFirst = charBlock && line == b.blockBeginLine;
                const bool onLast = charBlock && line == b.blockEndLine;
                // The last piece the block takes ends its line.
                const std::string_view end = line == last ? lineEnd : endAfter(text, node, lineEnd);
                if (!columnBlock && !onFirst && !onLast) {
                    ok = buffer.out(text.textOf(node), static_cast<std::size_t>(text.length(node)), end);
                } else {
                    // A part of a line is cut from the line as the buffer holds it
                    // (a character an edge cuts comes whole, a tab as its blanks).
                    text.peek(node, loaded);
                    const int length = loaded.bufferLength;
                    std::int32_t from = (columnBlock || onFirst) ? b.blockBeginCol : 1;
                    std::int32_t to =
                        std::min<std::int32_t>((columnBlock || onLast) ? b.blockEndCol - 1 : length, length);
                    wholeChars(loaded, from, to);
                    const int n = to >= from ? tab_runs::storedRange(loaded, from - 1, to, part.data(), true) : 0;
                    // A row of columns, or a part that stops inside its line, ends there.
                    const std::string_view after = columnBlock || to < length ? lineEnd : end;
                    ok = buffer.out(part.data(), static_cast<std::size_t>(n), after);
                }
                if (!ok) break;
                node = text.next(node);
            }
        }
    }
    if (ok && ed.cfg.flag(cfg::WriteCtrlZ)) ok = buffer.out(&kCtrlZ, 1, {});
    if (ok) buffer.flush();
    return outcome;
}

// Works for any record of the ring, not just the current one, and adds no Ctrl-Z.
WriteOutcome WriteRecordTo(FileState& ed, const FileRecord& record, FileHandle handle) {
    WriteOutcome outcome;
    OutputBuffer buffer(ed, handle, outcome);
    if (writeWholeText(record, buffer)) buffer.flush();
    return outcome;
}

// Closes the handle whatever happened before, so the caller must not use it again. The earliest
// failure is the one reported; sync is skipped after a failed write, and a failing close spoils a
// result that was good until then.
WriteOutcome FinishWrite(FileState& ed, FileHandle handle, WriteOutcome written) {
    if (written.ok() && ed.platform.fs.sync(handle) != kDosOk) written = {"Write error.", FileErrorText(ed)};
    if (FileClose(ed, handle) != kDosOk && written.ok()) written = {"Write error.", FileErrorText(ed)};
    return written;
}

bool SayFileFailure(FileState& ed, const WriteOutcome& failure) {
    if (failure.ok()) return true;
    ErrorBox(ed, WithReason(failure.message, failure.reason));
    return false;
}

bool WriteLines(FileState& ed, const std::string& name, bool append, bool blockOnly) {
    FileHandle handle = 0;
    std::string request = QuoteFileName(name);
    if (FileOpen(ed, request, append ? 'a' : 'w', handle) != kDosOk)
        return SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
    // The lines are written while the arguments are worked out, thus before FinishWrite syncs and
    // closes the handle.
    return SayFileFailure(ed, FinishWrite(ed, handle, WriteLinesTo(ed, handle, blockOnly)));
}

}  // namespace tovik
