// The file reader: the file comes in chunks of up to 60 KiB, each read with
// one request into far memory taken above the space the new lines will use,
// and is cut into lines straight out of the chunk. A line longer than a line
// may be (1000 columns, or its bytes) comes in as pieces that no line end
// follows, each cut between two characters; saved, they make the line again.
#include "file/file_loader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "file/file_saver.h"
#include "text/line_codec.h"
#include "file/file_state.h"
#include "os/system_services.h"
#include "screen/messages.h"
#include "ui/current_line.h"
#include "ui/key_reader.h"
#include "ui/message_boxes.h"
#include "ui/unsaid.h"

namespace tovik {
namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kReturn = 13;
constexpr std::uint8_t kCtrlZ = 26;
// A full line and its CR LF: within this many bytes a line end must show.
constexpr std::size_t kLineLookahead = kMaxLineBytes + 2;
constexpr int kChunkTries = 4;
// The read buffer is one heap block, whose size has 16 bits: a chunk and a
// carried line must fit in it.
static_assert(kMaxChunkBytes + kLineLookahead <= 0xFFFF, "a chunk and a carried line fit in one heap block");

enum class Stop { None, NoMemory, ReadFailed };

// The line feeds of a chunk, found 64 bytes at a time and handed out in order.
class FeedScanner {
public:
    FeedScanner(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) { mask_ = feedsAt(0); }

    // The first line feed at or after `pos`; n when there is none.
    std::size_t next(std::size_t pos) {
        // Most often the first one left is it: the one before was taken.
        for (;;) {
            while (mask_ != 0) {
                const std::size_t at = base_ + static_cast<std::size_t>(std::countr_zero(mask_));
                if (at >= pos) return at;
                mask_ &= mask_ - 1;
            }
            base_ += kBlock;
            if (base_ >= n_) return n_;
            mask_ = feedsAt(base_);
        }
    }
    // The line feed next() gave ends a line: it is taken.
    void take() { mask_ &= mask_ - 1; }

private:
    static constexpr std::size_t kBlock = 64;

    // Bit i: a line feed at base + i (only bytes of the chunk count).
    std::uint64_t feedsAt(std::size_t base) const {
        if (base + kBlock <= n_) return feeds(p_ + base);
        std::array<std::uint8_t, kBlock> tail{};
        if (base < n_) std::memcpy(tail.data(), p_ + base, n_ - base);
        return feeds(tail.data());
    }

    static std::uint64_t feeds(const std::uint8_t* q) {
#if defined(__SSE2__)
        const __m128i lf = _mm_set1_epi8(static_cast<char>(kLineFeed));
        std::uint64_t m = 0;
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 16 * i));
            m |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
                 << (16 * i);
        }
        return m;
#else
        std::uint64_t m = 0;
        for (std::size_t i = 0; i < kBlock; ++i) m |= static_cast<std::uint64_t>(q[i] == kLineFeed) << i;
        return m;
#endif
    }

    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t base_ = 0;
    std::uint64_t mask_ = 0;
};

struct Reader {
    explicit Reader(FileRecord& f) : file(f), lines(f.text), utf8(f.textSettings().utf8) {}

    FileRecord& file;
    TextBuffer::Inserter lines;
    bool utf8;  // a piece is cut by the columns of the UTF-8 view
    // An unfinished line between two chunks: up to a full line and its CR.
    std::array<std::uint8_t, kLineLookahead - 1> carry{};
    std::size_t carryLength = 0;
    bool atEnd = false;
    bool fileEnds = true;  // where the reading ends, so does the file (not a failed read)
    bool detectLineEnd = false;  // the first line's end sets the file's style
    Stop stop = Stop::None;
    std::string readFailure;  // the system's reason when a read failed
    int splits = 0;

    // The lines cut from a chunk go in in batches.
    static constexpr std::size_t kBatch = 256;
    std::array<TextBuffer::Inserter::Piece, kBatch> batch;
    std::array<bool, kBatch> splitPiece{};  // a piece of a longer line
    std::size_t batched = 0;
    const std::uint8_t* batchBase = nullptr;
    std::size_t batchReadable = 0;  // bytes of the buffer from batchBase

    bool flush() {
        if (batched == 0) return true;
        const std::size_t in = lines.add(batchBase, batch.data(), batched, batchReadable);
        // Only the pieces that went in count as split.
        for (std::size_t i = in; i < batched; ++i) splits -= splitPiece[i] ? 1 : 0;
        const bool all = in == batched;
        batched = 0;
        if (!all) stop = Stop::NoMemory;
        return all;
    }

    // A line, or with `piece` a piece of one that goes on in the next.
    bool take(const std::uint8_t* text, std::size_t n, bool piece = false) {
        splitPiece[batched] = piece;
        splits += piece ? 1 : 0;
        const auto word = static_cast<std::uint16_t>(n | (piece ? kPartialLineMark : 0));
        batch[batched++] = {static_cast<std::uint32_t>(text - batchBase), word};
        return batched < kBatch || flush();
    }

    // Cuts n bytes into lines; an unfinished last line is carried unless the
    // file has ended.
    void cut(const std::uint8_t* p, std::size_t n, std::size_t buffer) {
        batchBase = p;
        batchReadable = buffer;
        cutLines(p, n);
        flush();
    }

    void cutLines(const std::uint8_t* p, std::size_t n) {
        carryLength = 0;
        FeedScanner feeds(p, n);
        std::size_t pos = 0;
        while (pos < n) {
            const std::size_t left = n - pos;
            const std::uint8_t* at = p + pos;
            const std::size_t toFeed = feeds.next(pos) - pos;
            if (toFeed < std::min(left, kLineLookahead)) {
                const bool cr = toFeed > 0 && at[toFeed - 1] == kReturn;
                const std::size_t length = cr ? toFeed - 1 : toFeed;
                if (detectLineEnd) {
                    file.crlf = cr;
                    detectLineEnd = false;
                }
                const std::size_t first = firstPiece(at, length);
                if (first == length) {
                    if (!take(at, length)) return;
                    feeds.take();
                    pos += toFeed + 1;
                } else {
                    if (!take(at, first, true)) return;
                    pos += first;
                }
                continue;
            }
            // Fewer bytes than a full line and its line end: the end may come
            // with the next chunk.
            if (!atEnd && left < kLineLookahead) {
                std::memcpy(carry.data(), at, left);
                carryLength = left;
                return;
            }
            // The last line of the file has no line end; a Ctrl-Z that ends
            // the file is no part of it.
            std::size_t length = left;
            if (atEnd && fileEnds && at[length - 1] == kCtrlZ) --length;
            const std::size_t first = firstPiece(at, length);
            if (first < length) {
                if (!take(at, first, true)) return;
                pos += first;
                continue;
            }
            if (length > 0) take(at, length);
            return;
        }
    }

    // How many of a line's `length` bytes make its first piece (all of them
    // when the line fits).
    std::size_t firstPiece(const std::uint8_t* at, std::size_t length) const {
        if (length <= static_cast<std::size_t>(kMaxLineLength)) return length;
        return static_cast<std::size_t>(
            pieceLength(at, static_cast<int>(std::min(length, kLineLookahead)), utf8));
    }
};

// A FIFO or a device may never end (/dev/zero, a writer that keeps
// writing): it is read for so much and so long only.
class EndlessBound {
public:
    EndlessBound(FileSystem& fs, const FileInfo& info, bool known)
        : fs_(fs), bounded_(known && (info.kind == NodeKind::Fifo || info.kind == NodeKind::CharDevice)),
          start_(bounded_ ? fs.steadyMs() : 0) {}
    void count(std::uint32_t bytes) { read_ += bytes; }
    bool reached() { return bounded_ && (read_ >= kEndlessBytes || fs_.steadyMs() - start_ >= kEndlessMs); }

private:
    FileSystem& fs_;
    bool bounded_;
    std::int64_t start_;
    std::uint64_t read_ = 0;
};

}  // namespace

int ReadFileIntoList(FileState& ed, const std::string& name, std::optional<FileInfo>* readFrom) {
    // A FIFO or a device is read for what it holds (the reads never wait for
    // long, and the whole is bounded); a socket or a block device is not read
    // at all.
    FileInfo info;
    const bool known = ed.platform.fs.getInfo(name, info) == kDosOk;
    if (known && (info.kind == NodeKind::Socket || info.kind == NodeKind::BlockDevice || info.kind == NodeKind::Other)) {
        SayFileFailure(ed, {"Open error.", kNotRegularText});
        return -2;
    }
    FileHandle handle = 0;
    std::string request = QuoteFileName(name);
    if (FileOpen(ed, request, 'r', handle) != kDosOk) {
        SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
        return -2;
    }
    if (FileInfo opened; readFrom != nullptr && ed.platform.fs.getHandleInfo(handle, opened) == kDosOk) {
        opened.symlink = known && info.symlink;
        *readFrom = opened;
    }
    EndlessBound bound(ed.platform.fs, info, known);
    ShowMessage(ed, "Loading...");
    FarHeap& heap = ed.heap;
    FileRecord& file = ed.ring.cur();
    std::optional<Reader> reader;
    reader.emplace(file);
    Reader& r = *reader;
    r.detectLineEnd = file.lineCount() == 0;
    const std::uint32_t chunk = std::clamp<std::uint32_t>(ed.readChunkBytes, 1, kMaxChunkBytes);

    while (r.stop == Stop::None && !r.atEnd) {
        // Break stops a long load; what came in stays, marked as partial.
        if ((r.lines.added() > 0 && BreakRequested(ed)) || bound.reached()) {
            r.stop = Stop::NoMemory;
            break;
        }
        // A quarter of what is free, in one piece, at most a chunk (and more
        // than the line carried over).
        const std::uint32_t avail =
            std::min(heap.totalFree() / 4, heap.largestFree()) / FarHeap::kUnit * FarHeap::kUnit;
        std::uint32_t size = std::min(avail, chunk);
        if (size <= r.carryLength) size = std::min<std::uint32_t>(avail, static_cast<std::uint32_t>(r.carryLength) + chunk);
        if (avail <= static_cast<std::uint32_t>(kMaxLineLength) || size <= r.carryLength) {
            r.stop = Stop::NoMemory;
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
            r.stop = Stop::NoMemory;
            break;
        }
        const HeapAddr buffer = blocks[got - 1];
        for (int i = 0; i < got - 1; ++i) heap.release(blocks[i], static_cast<std::uint16_t>(size));

        if (r.lines.added() > 0) ShowMessage(ed, std::to_string(r.lines.added()) + " lines read...");
        const std::uint32_t want = size - static_cast<std::uint32_t>(r.carryLength);
        std::uint32_t done = 0;
        std::uint8_t* p = heap.at(buffer);
        if (FileRead(ed, handle, p + r.carryLength, want, done) != kDosOk) {
            // What came before the failure stays, and the file counts as not
            // wholly loaded: saving it must not put the part over the whole.
            r.stop = Stop::ReadFailed;
            r.readFailure = FileErrorText(ed);
            r.atEnd = true;
            r.fileEnds = false;
        }
        bound.count(done);
        if (done < want) r.atEnd = true;
        std::memcpy(p, r.carry.data(), r.carryLength);
        r.cut(p, r.carryLength + done, size);
        heap.release(buffer, static_cast<std::uint16_t>(size));
    }

    FileClose(ed, handle);
    const std::int32_t added = r.lines.added();
    const Stop stop = r.stop;
    const int splits = r.splits;
    const std::string readFailure = r.readFailure;
    reader.reset();  // the lines are reported
    NoteOutOfMemory(ed);
    if (added > 0) loadLine(ed);
    if (stop == Stop::ReadFailed) SayFileFailure(ed, {"Read error.", readFailure});
    if (stop == Stop::NoMemory) ErrorBox(ed, "Entire file NOT loaded");
    if (splits > 0) {
        // Nothing of the line is lost: it is saved back as it was.
        ShowPassingMessage(ed, "Long lines shown in pieces");
    }
    return stop == Stop::None ? 0 : -6;
}

}  // namespace tovik
