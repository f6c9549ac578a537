// Fuzz target: the file loader, and the save that writes a loaded file back.
// The first byte picks the size of the loader's reads (FileState::
// readChunkBytes: 1 to 128 bytes, or steps of 480 up to the largest read);
// the second, by its lowest bit, whether the file is read as UTF-8 or as
// code page 437, and by the next whether a read fails, at the byte the third
// and fourth name (16 bits, low first, taken modulo the file's size + 1;
// the read that reaches it fails); the rest is the file. The file is read into a whole editor
// over the memory file system, as the command line opens it, and saved at
// once. Besides the sanitizers' faults it checks that the saved bytes are the
// file's own, a line longer than a line may be coming back whole from its
// pieces, but for what the editor changes on purpose:
//  - one Ctrl-Z at the very end of the file is dropped;
//  - every line ends as the first line ended (CR LF or LF; LF when no line
//    ended), and the last line gets a line end when it had none;
//  - a file with no line at all is saved as one empty line;
// and that the save leaves nothing behind but the file and its backup,
// whatever the read size. With a failed read, the lines read before it are
// there, the file is partial, and it is never saved.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "doc/record_ops.h"
#include "file/add_files.h"
#include "file/file_saver.h"
#include "file/file_state.h"
#include "harness.h"
#include "screen/video_ops.h"
#include "screen/windows_ops.h"

namespace {

constexpr std::uint8_t kCtrlZ = 26;
constexpr char kName[] = "/home/user/f";
// Esc for every box the load may show; what is left shows how many it did.
constexpr int kEscapes = 8;
// The text memory: room for the lines of any input (a line costs at most 32
// bytes per byte of the file, an empty one 16 for its line end), the reads
// and the writer's buffer; small, as it is made anew for every input.
std::size_t heapUnitsFor(std::size_t inputBytes) { return ((256u << 10) + 32 * inputBytes) / 16; }

// The shipped settings, built once (building them is most of an editor's start).
const tovik::ConfigBlock& shippedSettings() {
    static const tovik::ConfigBlock settings = tovik::ConfigBlock::defaults();
    return settings;
}

// An editor over a memory screen, scripted keys and the memory file system.
struct World {
    tovik::test::MemoryDisplay display{80, 25};
    tovik::test::ScriptedKeys keys;
    tovik::test::FixedClock clock;
    tovik::test::NullProcessRunner processes;
    tovik::MemoryFileSystem fs;
    tovik::Editor ed{tovik::Platform{display, keys, fs, clock, processes}, shippedSettings()};
};

// The lines of a text, worked out apart from the loader: each ends at a line
// feed (a CR before it is no part of the line); the last one, unterminated,
// loses a Ctrl-Z that ends the file.
struct Lines {
    std::vector<std::string_view> lines;
    bool crlf = false;  // the style of the first line end
};

Lines linesOf(std::string_view in, bool endsTheFile) {
    Lines out;
    bool styleKnown = false;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const std::size_t lf = in.find('\n', pos);
        if (lf != std::string_view::npos) {
            std::size_t length = lf - pos;
            const bool cr = length > 0 && in[lf - 1] == '\r';
            if (cr) --length;
            if (!styleKnown) out.crlf = cr;
            styleKnown = true;
            out.lines.push_back(in.substr(pos, length));
            pos = lf + 1;
            continue;
        }
        std::string_view last = in.substr(pos);
        if (endsTheFile && !last.empty() && static_cast<std::uint8_t>(last.back()) == kCtrlZ) last.remove_suffix(1);
        if (!last.empty()) out.lines.push_back(last);
        break;
    }
    return out;
}

// The file as the editor is to save it.
std::string expectedSave(std::string_view in) {
    Lines l = linesOf(in, true);
    if (l.lines.empty()) l.lines.emplace_back();
    std::string saved;
    for (std::string_view line : l.lines) {
        saved.append(line);
        saved += l.crlf ? "\r\n" : "\n";
    }
    return saved;
}

// The lines read before a read failed, each with a line feed.
std::string expectedPart(std::string_view read) {
    std::string text;
    for (std::string_view line : linesOf(read, false).lines) {
        text.append(line);
        text += '\n';
    }
    return text;
}

// The record's lines as loaded, each line (not each piece) with a line feed.
std::string loadedText(const tovik::Editor& ed) {
    std::string text;
    const tovik::FileRecord& f = ed.ring.cur();
    const tovik::TextBuffer& t = f.text;
    for (tovik::HeapAddr n = t.firstNode(); n != tovik::kNullAddr && n != t.head(); n = t.next(n)) {
        text.append(reinterpret_cast<const char*>(t.textOf(n)), static_cast<std::size_t>(t.length(n)));
        if ((t.lengthWord(n) & tovik::kPartialLineMark) == 0) text += '\n';
    }
    return text;
}

// Half the inputs are read in small pieces (1 to 128 bytes), where lines
// cross reads; the others in larger ones, up to the largest read.
std::uint32_t chunkSize(std::uint8_t b) {
    if (b < 128) return b + 1u;
    return std::min<std::uint32_t>((b - 127u) * 480u, tovik::kMaxChunkBytes);
}

[[noreturn]] void fail(const char* what, std::uint32_t chunk, std::string_view detail = {}) {
    std::fprintf(stderr, "loader fuzz (reads of %u bytes): %s\n%.*s\n", static_cast<unsigned>(chunk), what,
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Where the two texts part, for the report.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "saved " + std::to_string(a.size()) + " bytes, expected " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    using namespace tovik;
    const std::uint32_t chunk = chunkSize(data[0]);
    const bool utf8 = (data[1] & 1) != 0;
    const bool failing = (data[1] & 2) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t failAt = (data[2] | (data[3] << 8)) % (bytes.size() + 1);

    World t;
    Editor& ed = t.ed;
    if (ed.heap.create(0, heapUnitsFor(size)) != 0) fail("no text memory", chunk);
    ed.readChunkBytes = chunk;
    ed.cfg.setByte(cfg::Utf8View, utf8 ? 1 : 0);
    t.fs.addDirectory("/home/user");
    t.fs.changeDir("/home/user");
    t.fs.addFile(kName, std::string(bytes));
    if (failing) t.fs.failReadsAt(failAt, kDosGeneralFailure);
    VideoInit(ed);
    PrepareEditingArea(ed);
    if (!CreateSystemBuffers(ed)) fail("no system buffers", chunk);
    const Video& v = ed.video;
    if (CreateWindow(ed, 1, 1, v.areaRight - v.areaLeft + 1, v.areaBottom - v.areaTop + 1) != 1)
        fail("no window", chunk);
    for (int i = 0; i < kEscapes; ++i) t.keys.press("Esc");

    if (failing) {
        // What the reads before the failing one gave is there, line by line
        // (the failing read's own bytes count for nothing); the file is
        // partial, and a save of it is refused.
        try {
            AddFilesByName(ed, {kName}, 0x81);
            if (!ed.ring.cur().partial) fail("a failed read left the file whole", chunk);
            std::string want = expectedPart(bytes.substr(0, t.fs.failedReadFrom()));
            if (want.empty()) want = "\n";  // a file shows at least one line
            const std::string got = loadedText(ed);
            if (got != want) fail("the part read differs", chunk, firstDifference(got, want));
            if (SaveCurrentFile(ed)) fail("a partial file was saved", chunk);
        } catch (const KeyScriptEnded&) {
            fail("more boxes than keys", chunk);
        }
        if (t.fs.contents(kName).value_or("<missing>") != bytes) fail("the file changed", chunk);
        return 0;
    }
    const std::string want = expectedSave(bytes);
    try {
        if (AddFilesByName(ed, {kName}, 0x81) != 0) fail("the file was not loaded whole", chunk);
        if (t.keys.remaining() != kEscapes) fail("a box for nothing", chunk);
        if (!SaveCurrentFile(ed)) fail("the save failed", chunk);
    } catch (const KeyScriptEnded&) {
        fail("more boxes than keys", chunk);
    }
    const std::string saved = t.fs.contents(kName).value_or("<missing>");
    if (saved != want) fail("the saved file differs", chunk, firstDifference(saved, want));
    if (t.fs.list("/home/user") != std::vector<std::string>{"f", "f.bak"}) fail("files left behind", chunk);
    if (t.fs.contents("/home/user/f.bak").value_or("<missing>") != bytes) fail("the backup is not the file as it was", chunk);
    return 0;
}
