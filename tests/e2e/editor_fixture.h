// What the end-to-end tests of the real binary share: a private directory
// for a test's files, the screen cut into rows, and a fixture that runs the
// editor from a shell in a tmux terminal, reads its status line and the
// files it leaves on disk.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <sys/types.h>
#include <vector>

#include "e2e/tmux_session.h"

namespace tovik::e2e {

// The screen's rows; the empty rows below the last text are dropped.
std::vector<std::string> screenLines(const std::string& screen);

// A private directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory's full name, with symbolic links resolved (as the editor shows it).
    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file of exactly these bytes, with these permission bits.
    void file(const std::string& name, const std::string& bytes, mode_t mode = 0644) const;
    // The file's bytes; `exists` tells whether there was such a file.
    std::string read(const std::string& name, bool* exists = nullptr) const;
    bool exists(const std::string& name) const;
    // The permission bits of the file, or -1.
    int mode(const std::string& name) const;
    // The names in the directory, sorted.
    std::vector<std::string> names() const;

private:
    std::string path_;
};

// The passing message of a session's first screen.
inline constexpr char kStartHint[] = "F1 or Alt-H help, Esc menus";

// A shell in an 80x25 terminal, in a private directory, from which the
// editor is started.
class EditorTest : public ::testing::Test {
protected:
    static constexpr int kCols = 80, kRows = 25;

    void SetUp() override;

    // Starts the editor from the shell with these arguments (already
    // quoted for the shell); its exit status is printed after it ends.
    // With `prefix`, that command runs the editor (e.g. to change the user).
    // The editor's locale is `locale`, whatever the machine's: its view of
    // the text (code page 437 unless the locale is a UTF-8 one) follows it.
    void startEditor(const std::string& args, const std::string& prefix = {});
    std::string locale = "C";
    // Starts the editor on these files and waits until the first is shown.
    void openFiles(const std::vector<std::string>& names);

    bool editorEnded() const;
    // Waits until the editor ended with this exit status and the shell is back.
    ::testing::AssertionResult endedWith(int exitCode) const;

    // The bottom row of the screen: the status line or a message.
    std::string statusLine() const;
    // Waits until the status line holds the text.
    ::testing::AssertionResult statusShows(const std::string& text) const;
    // Waits until the status line names this file of the directory, as
    // modified ("*" before the name) or not.
    ::testing::AssertionResult showsFile(const std::string& name, bool modified) const;
    // Waits until the screen shows the text.
    ::testing::AssertionResult screenShows(const std::string& text) const;
    // The text rows of the window, without the frame and trailing blanks.
    std::vector<std::string> windowRows() const;
    // Waits until the window's first rows show these lines.
    ::testing::AssertionResult windowStartsWith(const std::vector<std::string>& rows) const;
    // Saves the current file with Ctrl-K S and waits until its backup is
    // made and it holds exactly these bytes.
    ::testing::AssertionResult savesAs(const std::string& name, const std::string& bytes);
    // Ctrl-K X saves and closes the only file, which ends the editor
    // started on it, with exit status 0.
    void saveCloseAndEnd();
    // Waits until the file holds exactly these bytes.
    ::testing::AssertionResult fileHolds(const std::string& name, const std::string& bytes) const;

    // Keys by tmux name ("C-k", "M-n", "F3", "Enter"), and text as typed.
    void keys(const std::vector<std::string>& names) { session.sendKeys(names); }
    void type(const std::string& text) { session.sendText(text); }
    void paste(const std::string& text) { session.paste(text); }

    TempDir dir;
    TmuxSession session{kCols, kRows};
};

}  // namespace tovik::e2e
