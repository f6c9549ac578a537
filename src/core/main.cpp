// Process entry: the real machine under the editor. The terminal the editor
// runs on is its standard input and output; it is put back as it was found on
// every way out (a normal end, an error thrown up to here, a lost terminal,
// and through the signal handlers a fatal or terminating signal).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/config_block.h"
#include "core/editor.h"
#include "core/main_loop.h"
#include "core/settings_files.h"
#include "base/settings_writer.h"
#include "core/startup.h"
#include "file/recovery.h"
#include "os/posix_file_system.h"
#include "os/posix_print_devices.h"
#include "os/posix_process_runner.h"
#include "os/real_clock.h"
#include "term/signals.h"
#include "term/terminal_display.h"
#include "term/terminal_keys.h"

namespace {

constexpr int kExitNoTerminal = 1;
constexpr int kExitFailure = 2;

// tovik --check-settings: every message of the settings files, exit code 1
// when there is one.
int checkSettings() {
    tovik::PosixFileSystem fs;
    tovik::ConfigBlock config = tovik::ConfigBlock::defaults();
    const tovik::SettingsResult result = tovik::ReadSettingsFiles(fs, config);
    for (const tovik::SettingsMessage& m : result.messages) std::printf("%s\n", m.format().c_str());
    return result.messages.empty() ? 0 : 1;
}

// tovik --write-settings: the built-in settings text and every other setting
// with its shipped value, commented out.
int writeSettings() {
    const std::string text = tovik::SettingsTemplate(tovik::ConfigBlock::defaults());
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

// tovik --help, --version, --check-settings and --write-settings answer without touching the terminal;
// after "--" they are file names.
bool answerInformationOption(const std::vector<std::string>& args, int& code) {
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help") {
            std::fputs(tovik::UsageText().c_str(), stdout);
            code = 0;
            return true;
        }
        if (a == "--check-settings") {
            code = checkSettings();
            return true;
        }
        if (a == "--write-settings") {
            code = writeSettings();
            return true;
        }
        if (a == "--version") {
            std::printf("%s\n", tovik::VersionText(tovik::ConfigBlock::defaults()).c_str());
            code = 0;
            return true;
        }
    }
    return false;
}

// The terminal, open for reading and writing; -1 when standard input and
// output are not both the terminal.
int openTerminal() {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return -1;
    const char* name = ::ttyname(STDIN_FILENO);
    int fd = name ? ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
    return fd >= 0 ? fd : ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
}

int runOnTerminal(int fd, const std::vector<std::string>& args) {
    tovik::ConfigBlock config = tovik::ConfigBlock::defaults();
    config.setByte(tovik::cfg::Utf8View,
                   tovik::ChosenUtf8View(config.byte(tovik::cfg::Utf8View), std::getenv("LC_ALL"),
                                         std::getenv("LC_CTYPE"), std::getenv("LANG")));
    tovik::TerminalOptions options;
    options.alternateScreen = config.flag(tovik::cfg::RestoreDosScreen);
    options.shapeControl = config.flag(tovik::cfg::CursorShapeControl);
    options.truecolor = tovik::colortermWantsTruecolor(std::getenv("COLORTERM"));
    options.insertDelete = tovik::insertDeleteWanted(std::getenv("TERM"), std::getenv("TOVIK_NO_INSERT_DELETE"));

    tovik::TerminalDisplay display(fd, options);
    std::string typedAhead;
    if (!display.start(&typedAhead)) {
        std::fputs("tovik: cannot take over the terminal\n", stderr);
        return kExitNoTerminal;
    }
    tovik::TerminalKeys keys(fd, &display.rawMode());
    keys.supply(typedAhead);
    tovik::PosixFileSystem fs;
    tovik::RealClock clock;
    // Children run on the editor's terminal, which is theirs while they run.
    tovik::PosixProcessRunner processes(config.flag(tovik::cfg::TagPromptEnabled), fd);
    tovik::PosixPrintDevices printers;

    int code = kExitFailure;
    std::string message;
    {
        tovik::Editor ed(tovik::Platform{display, keys, fs, clock, processes, &printers}, config);
        // A resize while the editor waits for a key in the text shows at once.
        keys.setResizeHook([&ed] { tovik::ResizedWhileWaiting(ed); });
        // Ended by a hang-up, a termination signal or the terminal gone: the
        // changed texts go to recovery files first.
        keys.setEndHook([&ed] { tovik::WriteRecoveryFiles(ed); });
        try {
            code = tovik::RunEditor(ed, args);
            message = ed.run.exitMessage;
        } catch (const tovik::TerminalLost&) {
            code = kExitFailure;
        } catch (const std::exception& e) {
            code = kExitFailure;
            message = std::string("tovik: ") + e.what();
        }
        keys.setResizeHook({});
        keys.setEndHook({});
    }
    display.finish();
    if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int code = 0;
    if (answerInformationOption(args, code)) return code;

    int fd = openTerminal();
    if (fd < 0) {
        std::fputs("tovik: standard input and output must be a terminal\n", stderr);
        return kExitNoTerminal;
    }
    if (!tovik::signals::install()) {
        std::fputs("tovik: cannot set up the signal handlers\n", stderr);
        ::close(fd);
        return kExitFailure;
    }
    code = runOnTerminal(fd, args);
    tovik::signals::uninstall();
    ::close(fd);
    return code;
}
