// What `make install` puts in place, and the manual page it installs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace tovik::test {
namespace {

namespace fs = std::filesystem;

// TOVIK_SOURCE_DIR and TOVIK_BINARY come from the build, so the tests do not depend on the
// directory they are started in.
const fs::path kManualPage = fs::path(TOVIK_SOURCE_DIR) / "doc" / "tovik.1";

// Asks the shell, whose `command -v` exits with 0 when it can find the name.
bool haveProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The command's standard output and error, and its exit status.
std::string run(const std::string& command, int& status) {
    std::string out;
    // The deleter closes the pipe if reading throws.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!p) {
        status = -1;
        return out;
    }
    char buf[512];
    while (std::fgets(buf, sizeof buf, p.get())) out += buf;
    // release() gives up ownership first, so that pclose runs just once and its status can be
    // kept. This is a wait status: 0 still means success, but other values are not the plain exit
    // code.
    status = pclose(p.release());
    return out;
}

// Binary mode keeps the bytes as they are; a file that cannot be opened gives an empty string.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Install, PutsTheBinaryAndTheManualPageBelowDestdir) {
    if (!haveProgram("cmake")) GTEST_SKIP() << "no cmake to install with";
    // mkdtemp replaces the six X's in place, so it needs a writable string, and dir holds the real
    // name afterwards.
    std::string dir = (fs::temp_directory_path() / "tovik-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const fs::path root(dir);
    const fs::path build = fs::path(TOVIK_BINARY).parent_path();
    int status = 0;
    // DESTDIR is put in front of the prefix, so the files land in <dir>/opt/tovik and the system's
    // own /opt is left alone.
    const std::string out =
        run("DESTDIR='" + dir + "' cmake --install '" + build.string() + "' --prefix /opt/tovik", status);
    EXPECT_EQ(status, 0) << out;
    const fs::path binary = root / "opt/tovik/bin/tovik";
    struct stat st {};
    ASSERT_EQ(::stat(binary.c_str(), &st), 0) << out;
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
    EXPECT_EQ(contents(binary), contents(TOVIK_BINARY));
    EXPECT_EQ(contents(root / "opt/tovik/share/man/man1/tovik.1"), contents(kManualPage));
    fs::remove_all(root);
}

TEST(ManualPage, RendersCleanlyAndCoversEveryOption) {
    if (!haveProgram("groff")) GTEST_SKIP() << "no groff to render the page";
    int status = 0;
    // -z suppresses the formatted page and -ww turns on all warnings; as run() merges standard
    // error into its result, any text at all is a complaint.
    const std::string warnings = run("groff -man -Tascii -ww -z '" + kManualPage.string() + "'", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warnings, "");
    // The -P options tell the terminal driver to leave out colour, bold, overstriking and
    // underlining, which would otherwise split the words searched for below.
    const std::string page = run("groff -man -Tascii -P-cbou '" + kManualPage.string() + "'", status);
    ASSERT_EQ(status, 0);
    // Every option the usage text lists, in the words it shows it with.
    const std::string usage = run(std::string(TOVIK_BINARY) + " --help", status);
    std::istringstream lines(usage);
    int options = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("  -")) continue;
        // Takes the text from column 2 up to the next blank: "  --help  text" has that blank at 8,
        // which gives the 6 characters "--help".
        const std::string option = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_NE(page.find(option), std::string::npos) << option;
        ++options;
    }
    // Without this, a change in the usage text's indentation would let the loop match nothing and
    // still pass.
    EXPECT_GT(options, 0) << usage;
    for (std::string_view section : {"OPTIONS", "KEYS", "MENUS", "BOX DRAWING", "FILES", "ENVIRONMENT"})
        EXPECT_NE(page.find(section), std::string::npos) << section;
}

}  // namespace
}  // namespace tovik::test
