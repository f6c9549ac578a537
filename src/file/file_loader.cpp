// The file reader: the file comes in chunks of up to 60 KiB, each read with
// one request into far memory taken above the space the new lines will use,
// and is cut into lines of at most 1000 characters straight out of the chunk.
#include "file/file_loader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "core/editor.h"
#include "core/main_loop.h"
#include "os/dos_services.h"
#include "screen/messages.h"
#include "text/line_list.h"

namespace tovik {
namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kReturn = 13;
constexpr std::uint8_t kCtrlZ = 26;
constexpr std::size_t kLineLookahead = kMaxLineLength + 2;
constexpr std::uint32_t kMaxChunkUnits = kMaxChunkBytes / FarHeap::kUnit;
constexpr int kChunkTries = 4;

struct Reader {
    Editor& ed;
    std::array<std::uint8_t, kMaxLineLength> carry{};  // an unfinished line between two chunks
    std::size_t carryLength = 0;
    bool atEnd = false;
    bool detectLineEnd = false;  // the first line's end sets the file's style
    int result = 0;
    std::int32_t linesRead = 0;
    int splits = 0;

    bool take(const std::uint8_t* text, std::size_t n) {
        if (!insertLineAfter(ed, text, static_cast<std::uint16_t>(n))) {
            result = -6;
            return false;
        }
        rawNextLine(ed);
        ++linesRead;
        return true;
    }

    // Cuts n bytes into lines; an unfinished last line is carried unless the
    // file has ended.
    void cut(const std::uint8_t* p, std::size_t n) {
        carryLength = 0;
        std::size_t pos = 0;
        while (pos < n) {
            const std::size_t left = n - pos;
            const std::uint8_t* at = p + pos;
            const void* lf = std::memchr(at, kLineFeed, std::min(left, kLineLookahead));
            if (lf != nullptr) {
                const std::size_t toFeed = static_cast<std::size_t>(static_cast<const std::uint8_t*>(lf) - at);
                const bool cr = toFeed > 0 && at[toFeed - 1] == kReturn;
                const std::size_t length = cr ? toFeed - 1 : toFeed;
                if (length <= static_cast<std::size_t>(kMaxLineLength)) {
                    if (detectLineEnd) {
                        ed.ring.cur.crlf = cr;
                        detectLineEnd = false;
                    }
                    if (!take(at, length)) return;
                    pos += toFeed + 1;
                    continue;
                }
            }
            if (left > static_cast<std::size_t>(kMaxLineLength)) {
                if (!take(at, kMaxLineLength)) return;
                ++splits;
                pos += kMaxLineLength;
                continue;
            }
            if (!atEnd) {
                std::memcpy(carry.data(), at, left);
                carryLength = left;
                return;
            }
            std::size_t length = left;
            if (at[length - 1] == kCtrlZ) --length;
            if (length > 0) take(at, length);
            return;
        }
    }
};

}  // namespace

int ReadFileIntoList(Editor& ed, const std::string& name) {
    FileHandle handle = 0;
    std::string request = QuoteFileName(name);
    if (FileOpen(ed, request, 'r', handle) != kDosOk) {
        ErrorBox(ed, "Open error.");
        return -2;
    }
    ShowMessage(ed, "Loading...");
    FarHeap& heap = ed.heap;
    Reader r{ed};
    r.detectLineEnd = ed.ring.cur.lineCount == 0;

    while (r.result == 0 && !r.atEnd) {
        // Break stops a long load; what came in stays, marked as partial.
        if (r.linesRead > 0 && BreakRequested(ed)) {
            r.result = -6;
            break;
        }
        std::uint32_t units = std::min(heap.totalFree() / FarHeap::kUnit / 4, kMaxChunkUnits);
        units = std::min(units, heap.largestFree() / FarHeap::kUnit);
        const std::uint32_t size = units * FarHeap::kUnit;
        if (size <= static_cast<std::uint32_t>(kMaxLineLength)) {
            r.result = -6;
            break;
        }
        // The last of up to four blocks lies highest: it becomes the buffer, and
        // the lines then fill the space below it.
        std::array<HeapAddr, kChunkTries> blocks{};
        int got = 0;
        while (got < kChunkTries) {
            blocks[got] = heap.allocate(static_cast<std::uint16_t>(size));
            if (blocks[got] == kNullAddr) break;
            ++got;
        }
        if (got == 0) {
            r.result = -6;
            break;
        }
        const HeapAddr buffer = blocks[got - 1];
        for (int i = 0; i < got - 1; ++i) heap.release(blocks[i], static_cast<std::uint16_t>(size));

        if (r.linesRead > 0) ShowMessage(ed, std::to_string(r.linesRead) + " lines read...");
        const std::uint32_t want = size - static_cast<std::uint32_t>(r.carryLength);
        std::uint32_t done = 0;
        std::uint8_t* p = heap.at(buffer);
        if (FileRead(ed, handle, p + r.carryLength, want, done) != kDosOk) {
            ErrorBox(ed, "Read error.");
            done = 0;
        }
        if (done == 0 || done < want) r.atEnd = true;
        std::memcpy(p, r.carry.data(), r.carryLength);
        r.cut(p, r.carryLength + done);
        heap.release(buffer, static_cast<std::uint16_t>(size));
    }

    FileClose(ed, handle);
    if (r.linesRead > 0) loadLine(ed);
    if (r.result == -6) ErrorBox(ed, "Entire file NOT loaded");
    if (r.splits > 0) ErrorBox(ed, "Long lines split");
    return r.result;
}

}  // namespace tovik
