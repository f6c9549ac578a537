// Fuzz target: the file loader, and the save that writes a loaded file back.
// The first byte picks the size of the loader's reads (FileState::
// readChunkBytes: 1 to 128 bytes, or steps of 480 up to the largest read);
// the second, by its lowest bit, whether the file is read as UTF-8 or as
// code page 437; the rest is the file. The file is read into a whole editor
// over the memory file system, as the command line opens it, and saved at
// once. Besides the sanitizers' faults it checks that the saved bytes are the
// file's own, a line longer than a line may be coming back whole from its
// pieces, but for what the editor changes on purpose:
//  - one Ctrl-Z at the very end of the file is dropped;
//  - every line ends as the first line ended (CR LF or LF; LF when no line
//    ended), and the last line gets a line end when it had none;
//  - a file with no line at all is saved as one empty line;
// and that the save leaves nothing behind but the file and its backup,
// whatever the read size.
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

// The file as the editor is to save it, worked out apart from the loader.
std::string expectedSave(std::string_view in) {
    std::vector<std::string_view> lines;
    bool styleKnown = false, crlf = false;
    std::size_t pos = 0;
    while (pos < in.size()) {
        const std::size_t lf = in.find('\n', pos);
        if (lf != std::string_view::npos) {
            std::size_t length = lf - pos;
            const bool cr = length > 0 && in[lf - 1] == '\r';
            if (cr) --length;
            if (!styleKnown) crlf = cr;
            styleKnown = true;
            lines.push_back(in.substr(pos, length));
            pos = lf + 1;
            continue;
        }
        std::string_view last = in.substr(pos);
        if (!last.empty() && static_cast<std::uint8_t>(last.back()) == kCtrlZ) last.remove_suffix(1);
        if (!last.empty()) lines.push_back(last);
        break;
    }
    if (lines.empty()) lines.emplace_back();
    std::string saved;
    for (std::string_view l : lines) {
        saved.append(l);
        saved += crlf ? "\r\n" : "\n";
    }
    return saved;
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
    if (size < 2) return 0;
    using namespace tovik;
    const std::uint32_t chunk = chunkSize(data[0]);
    const bool utf8 = (data[1] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string want = expectedSave(bytes);

    World t;
    Editor& ed = t.ed;
    if (ed.heap.create(0, heapUnitsFor(size)) != 0) fail("no text memory", chunk);
    ed.readChunkBytes = chunk;
    ed.cfg.setByte(cfg::Utf8View, utf8 ? 1 : 0);
    t.fs.addDirectory("/home/user");
    t.fs.changeDir("/home/user");
    t.fs.addFile(kName, std::string(bytes));
    VideoInit(ed);
    PrepareEditingArea(ed);
    if (!CreateSystemBuffers(ed)) fail("no system buffers", chunk);
    const Video& v = ed.video;
    if (CreateWindow(ed, 1, 1, v.areaRight - v.areaLeft + 1, v.areaBottom - v.areaTop + 1) != 1)
        fail("no window", chunk);
    for (int i = 0; i < kEscapes; ++i) t.keys.press("Esc");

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
