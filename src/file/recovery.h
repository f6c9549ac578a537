// Recovery files: when the editor has to end without the user (the terminal
// hung up or went away, a termination signal), the text of every changed
// file goes, never over the file itself, into a recovery file beside it,
// or into the user's state directory when its own directory takes none (and
// always for a FIFO or a device). The recovery file of a file that was not
// wholly loaded says so in its name. When such a file is read in later, the
// editor says where its recovery file is.
#pragma once

#include <string>
#include <vector>

namespace tovik {

struct FileState;

// What a recovery file's name ends with; that of a file not wholly loaded
// (it holds only the part that was).
inline constexpr char kRecoverySuffix[] = ".tovik-recovery";
inline constexpr char kPartialRecoverySuffix[] = ".tovik-recovery-partial";
// How many recovery files one file may have in each place: a name in use is
// never replaced, the next number is taken.
inline constexpr int kRecoveryNames = 10;

// The n-th (from 1) recovery name of `file` beside it: the file's name and
// the suffix ("/w/notes.txt.tovik-recovery", or with `partial`
// "/w/notes.txt.tovik-recovery-partial"), from the second on with "-n"
// after it.
std::string RecoveryNameBeside(const std::string& file, int n, bool partial = false);
// The user's state directory for recovery files, in directory form:
// $XDG_STATE_HOME/tovik/ (when set to an absolute path), else
// $HOME/.local/state/tovik/; "" when neither can be had.
std::string RecoveryDirectory(FileState& ed);
// The n-th recovery name of `file` in `directory`: the file's full name with
// each "/" made a "%", then the suffix ("%w%notes.txt.tovik-recovery"), from
// the second on with "-n" after it.
std::string RecoveryNameIn(const std::string& directory, const std::string& file, int n, bool partial = false);

// Writes the text of every changed file of the ring, as it stands, into a
// new recovery file of its own (each flushed to the disk, with no permission
// for anyone but the user). Shows nothing, asks nothing and changes nothing
// else in the editor, so that it may run at any moment the editor waits for
// a key. Returns the names written. A recovery file is made by the user
// alone and stays so (mode 0600).
std::vector<std::string> WriteRecoveryFiles(FileState& ed);

// The first recovery file of `file` that exists, beside it or in the state
// directory, a whole one before a partial one (`partial` tells which was
// found); "" when there is none.
std::string FindRecoveryFile(FileState& ed, const std::string& file, bool* partial = nullptr);
// Says in an error box that `file` has a recovery file, and where, when it
// has one: "Recovery file exists:", or "Partial recovery file exists:" for
// one that holds only the part of the file that was loaded.
void SayRecoveryFile(FileState& ed, const std::string& file);

}  // namespace tovik
