/*
 * Drives the real editor through a shell in a tmux session and judges it by what the screen shows
 * and by the bytes on disk. SetUp starts the shell inside the test's own temporary directory,
 * startEditor types the command there, and the tests then send keys. The editor runs in a process
 * of its own, so the checks poll a fresh capture or a fresh read until it matches or the wait runs
 * out, and a failure carries the screen with it. Status line and window checks both take their
 * rows from screenLines.
 */
#include "e2e/editor_fixture.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace tovik::e2e {

// Blank lines between others are kept and those at the end dropped, so the last element is the
// lowest line that holds anything; a blank screen gives an empty vector.
std::vector<std::string> screenLines(const std::string& screen) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < screen.size()) {
        std::size_t nl = screen.find('\n', from);
        if (nl == std::string::npos) nl = screen.size();
        out.push_back(screen.substr(from, nl - from));
        from = nl + 1;
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array. If it
    // fails, path_ stays empty, which SetUp checks for.
    char tmpl[] = "/tmp/tovik-e2e-XXXXXX";
    if (!::mkdtemp(tmpl)) return;
    char full[PATH_MAX];
    // Where /tmp is itself a link, path_ holds the real directory; if resolving fails, the name
    // mkdtemp made serves.
    path_ = ::realpath(tmpl, full) ? full : tmpl;
}

// An empty path_ means that no directory was made, so nothing is removed.
TempDir::~TempDir() {
    // Directories a test made read-only are opened again first.
    if (!path_.empty()) std::system(("chmod -R u+rwx " + shellQuote(path_) + "; rm -rf " + shellQuote(path_)).c_str());
}

// The inner block closes the stream, so the bytes are written before a mode without write
// permission can take effect. Setting the mode with chmod also keeps the umask out of it.
void TempDir::file(const std::string& name, const std::string& bytes, mode_t mode) const {
    const std::string p = pathOf(name);
    {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    ::chmod(p.c_str(), mode);
}

// A missing file and an empty one both read as an empty string; pass exists to tell them apart.
std::string TempDir::read(const std::string& name, bool* exists) const {
    std::ifstream in(pathOf(name), std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// lstat looks at the name itself, so a link whose target is gone still counts as existing.
bool TempDir::exists(const std::string& name) const {
    struct stat st;
    return ::lstat(pathOf(name).c_str(), &st) == 0;
}

// Follows links, unlike exists, and gives -1 if the file can't be examined. The mask keeps the
// permission bits together with setuid, setgid and sticky.
int TempDir::mode(const std::string& name) const {
    struct stat st;
    if (::stat(pathOf(name).c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

std::vector<std::string> TempDir::names() const {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(path_.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != "..") out.push_back(n);
        }
        ::closedir(d);
    }
    // readdir promises no order, so sorting lets tests compare against a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

void EditorTest::SetUp() {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_FALSE(dir.path().empty());
    ASSERT_TRUE(session.startShell(dir.path()));
}

// args goes into the shell line as it is, so the caller quotes names that need it, as openFiles
// does. The wait here reports no failure; the caller's own checks do.
void EditorTest::startEditor(const std::string& args, const std::string& prefix) {
    std::string line = "LC_ALL=" + shellQuote(locale) + " " + prefix;
    if (!prefix.empty()) line += ' ';
    line += shellQuote(TOVIK_BINARY);
    if (!args.empty()) line += ' ' + args;
    // An earlier run's end may still be on the screen: this run's is one more.
    const auto ends = [&] {
        const std::string s = session.capture();
        std::size_t n = 0;
        for (std::size_t at = s.find("tovik ended: "); at != std::string::npos; at = s.find("tovik ended: ", at + 1)) ++n;
        return n;
    };
    // Counted before the command is sent, or a run that ends quickly would already be included and
    // the wait below would miss it.
    const std::size_t endsBefore = ends();
    // The quote closes right after the colon, so the typed command itself doesn't contain the
    // "tovik ended: " that is searched for; only echo's output does.
    session.sendLine(line + "; echo \"tovik ended:\" $?");
    // The first screen's hint stands where the status line the tests read
    // is: once the bottom row shows something of the editor's, a key that
    // has no command (F12) takes the hint away, as any key would.
    const auto editorsRow = [&] {
        // The alternate screen is required because the shell's last row holds text too. A row of
        // nothing but spaces and frame pieces means the status line isn't drawn yet.
        const std::string row = statusLine();
        return session.alternateScreen() && row.find_first_not_of(" \u2500\u2514\u2518\u2502") != std::string::npos;
    };
    if (session.waitUntil([&] { return ends() > endsBefore || editorsRow(); }, std::chrono::milliseconds(3000)) &&
        statusLine().find(kStartHint) != std::string::npos)
        session.sendKeys({"F12"});
}

// names must not be empty: the first one is expected on the status line.
void EditorTest::openFiles(const std::vector<std::string>& names) {
    std::string args;
    for (const std::string& n : names) {
        if (!args.empty()) args += ' ';
        args += shellQuote(n);
    }
    startEditor(args);
    ASSERT_TRUE(session.waitUntil([&] { return editorEnded() || session.alternateScreen(); }))
        << session.capture();
    // The wait above also stops when the editor ends, so that a failed start shows up here at
    // once.
    ASSERT_FALSE(editorEnded()) << session.capture();
    ASSERT_TRUE(statusShows(dir.pathOf(names.front())));
}

bool EditorTest::editorEnded() const { return session.capture().find("tovik ended: ") != std::string::npos; }

::testing::AssertionResult EditorTest::endedWith(int exitCode) const {
    // The newline after the number keeps a wanted 1 from matching an exit code of 12.
    if (session.waitFor("tovik ended: " + std::to_string(exitCode) + "\n$")) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the editor did not end with " << exitCode << "; the screen:\n"
                                         << session.capture();
}

std::string EditorTest::statusLine() const {
    const std::vector<std::string> rows = screenLines(session.capture());
    return rows.empty() ? std::string() : rows.back();
}

::testing::AssertionResult EditorTest::statusShows(const std::string& text) const {
    if (session.waitUntil([&] { return statusLine().find(text) != std::string::npos; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the status line never showed \"" << text << "\"; the screen:\n"
                                         << session.capture();
}

::testing::AssertionResult EditorTest::showsFile(const std::string& name, bool modified) const {
    // At 80 columns, inside the frame, the name has 36 places before the
    // character code; a longer one loses its start.
    constexpr std::size_t kNamePlaces = 36;
    const std::string path = dir.pathOf(name);
    // The mark, the path and a closing space are matched as one piece. A path of 40 bytes loses
    // its first 4, and the mark then stands right before the fifth.
    std::string shown(1, modified ? '*' : ' ');
    shown += path.size() > kNamePlaces ? path.substr(path.size() - kNamePlaces) : path;
    shown += ' ';
    return statusShows(shown);
}

::testing::AssertionResult EditorTest::screenShows(const std::string& text) const {
    if (session.waitFor(text)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen never showed \"" << text << "\"; the screen:\n"
                                         << session.capture();
}

std::vector<std::string> EditorTest::windowRows() const {
    const std::string side = "\u2502";  // the frame's left and right edges
    std::vector<std::string> out;
    for (const std::string& row : screenLines(session.capture())) {
        // Only rows that begin with the side edge are text rows; the frame's top and bottom begin
        // with other characters.
        if (row.rfind(side, 0) != 0) continue;
        std::string text = row.substr(side.size());
        // The size test keeps the subtraction from wrapping below zero on a row that held only the
        // left edge.
        if (text.size() >= side.size() && text.compare(text.size() - side.size(), side.size(), side) == 0)
            text.erase(text.size() - side.size());
        // On a blank row the search gives npos, and npos + 1 is 0, so the whole row is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        out.push_back(text);
    }
    return out;
}

::testing::AssertionResult EditorTest::windowStartsWith(const std::vector<std::string>& rows) const {
    const bool shown = session.waitUntil([&] {
        const std::vector<std::string> now = windowRows();
        // The size is tested first because std::equal reads as many rows from now as there are in
        // rows. Further rows in the window are ignored.
        return now.size() >= rows.size() && std::equal(rows.begin(), rows.end(), now.begin());
    });
    if (shown) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "the window never began with:\n";
    for (const std::string& r : rows) failure << r << "\n";
    return failure << "the screen:\n" << session.capture();
}

::testing::AssertionResult EditorTest::savesAs(const std::string& name, const std::string& bytes) {
    session.sendKeys({"C-k", "s"});
    // The backup is in place before the new text takes the file's name.
    const std::string backup = name.substr(0, name.rfind('.')) + ".bak";
    if (!session.waitUntil([&] { return dir.exists(backup); }))
        return ::testing::AssertionFailure() << "no " << backup << " was made; the screen:\n" << session.capture();
    return fileHolds(name, bytes);
}

// Once this passes the editor has ended, so a test can read the file directly, without polling.
void EditorTest::saveCloseAndEnd() {
    keys({"C-k", "x"});
    ASSERT_TRUE(endedWith(0));
}

::testing::AssertionResult EditorTest::fileHolds(const std::string& name, const std::string& bytes) const {
    // Declared outside the lambda so that the last content read is still there for the failure
    // message.
    std::string now;
    if (session.waitUntil([&] { return (now = dir.read(name)) == bytes; })) return ::testing::AssertionSuccess();
    std::ostringstream shown;
    constexpr std::size_t kShownBytes = 2000;  // enough to see what went wrong
    if (now.size() > kShownBytes) now.resize(kShownBytes);
    for (char c : now) {
        // Line ends are spelled out, so a stray carriage return or a missing last newline can be
        // seen.
        if (c == '\r') shown << "\\r";
        else if (c == '\n') shown << "\\n\n";
        else shown << c;
    }
    return ::testing::AssertionFailure() << name << " holds:\n" << shown.str() << "\nthe screen:\n"
                                         << session.capture();
}

}  // namespace tovik::e2e
