// Adding files to the ring by name: options, wild cards, default extensions
// and new files; and the EditFile command that asks for the names.
#include <cstring>
#include <string>
#include <vector>

#include "edit/cursor_moves.h"
#include "file/file_state.h"
#include "file/file_commands.h"
#include "file/add_files.h"
#include "file/file_saver.h"
#include "ui/file_lists.h"
#include "file/file_ring_ops.h"
#include "os/name_parts.h"
#include "os/qualify_file_name.h"
#include "os/system_services.h"
#include "os/wildcard.h"
#include "screen/messages.h"
#include "ui/unsaid.h"
#include "ui/current_line.h"
#include "ui/macro_files.h"
#include "ui/prompt.h"

namespace tovik {
namespace {

// Turns typed words into records of the file ring, then shows the first file that got one.
// AddFilesByName walks the words with one shared Adding: takeOption uses up option words, and
// addOneName tries a directory search, the default extensions, the name as it stands and lastly a
// new file, going on only while nothing was found. AddFileRecord must leave its record current,
// because the attributes and the newFile mark are then set through ring.cur(). AskForFilesToEdit
// feeds in prompt answers cut by SplitFileWords.
constexpr std::uint8_t kAppendToDefault = 0x80;
constexpr std::size_t kDefaultExtensionCount = 6;
constexpr std::size_t kDefaultExtensionBytes = 5;

// Lives for one AddFilesByName call. A lineToGo of 0 means no line was asked for, and outOfMemory
// ends the walk before the next word.
struct Adding {
    std::string first;        // the first file added: the one shown
    std::int32_t lineToGo = 0;
    bool outOfMemory = false;
};

// An option word: "-" and a known letter with its argument. Gives true when
// the word was one (and has been carried out).
bool takeOption(FileState& ed, const std::string& word, Adding& a) {
    // A letter without an argument, such as "-n", is no option and goes on to be taken as a file
    // name.
    if (word.size() <= 2 || word[0] != '-') return false;
    // Setting bit 0x20 folds capitals to small letters, so "-N12" and "-n12" are the same.
    const char letter = static_cast<char>(word[1] | 0x20);
    const std::string argument = word.substr(2);
    switch (letter) {
    case 'e':
        ReadStartupMacro(ed, argument);
        return true;
    case 'l':
        ReadMacroFile(ed, argument);
        return true;
    case 'n': {
        std::int32_t n = 0;
        for (char c : argument) {
            if (c < '0' || c > '9') break;
            n = n * 10 + (c - '0');
            // Stopping once n passes 99999999 keeps the next multiplication within 32 bits: n can
            // reach 999999999 at most. "-n12x" gives 12, and "-nabc" gives 0, which moves nowhere.
            if (n > 99999999) break;
        }
        a.lineToGo = n;
        return true;
    }
    default:
        return false;
    }
}

void appendToDefault(FileState& ed, const std::string& word) {
    std::string& d = ed.ring.fileNameDefault;
    const std::string quoted = QuoteFileName(word);
    // A name that does not fit is left out whole, never cut short; the names already there stay.
    if (d.size() + quoted.size() + 2 >= static_cast<std::size_t>(kNamePromptSize)) return;
    if (!d.empty()) d += ' ';
    d += quoted;
}

// Adds every ordinary file the search `pattern` finds (directory part + name);
// false when nothing was found.
bool addFound(FileState& ed, const std::string& pattern, const std::string& directory, Adding& a) {
    if (!FindFirst(ed, pattern, 0)) return false;
    struct Found {
        std::string name;
        std::uint16_t attributes;
    };
    std::vector<Found> found;
    // The search is run to its end before the first record is added, so the ring does not change
    // during it.
    do found.push_back({directory + FoundName(ed), FoundAttributes(ed)});
    while (FindNext(ed));
    for (const Found& f : found) {
        if (AddFileRecord(ed, f.name, a.first, f.attributes) != 0) {
            a.outOfMemory = true;
            break;
        }
    }
    // True even when memory ran out, so that the caller does not go on to try extensions or a new
    // file.
    return true;
}

void addOneName(FileState& ed, const std::string& word, std::uint8_t flags, Adding& a) {
    std::string typed = word.empty() ? std::string("./") : QuoteFileName(word);
    std::string qualified;
    std::string directory;
    DosResult error = kDosOk;
    if (!QualifyFileName(ed, typed, qualified, directory, error)) {
        SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
        return;
    }
    if (HasWildcards(qualified)) {
        // The typed word is tested, not the qualified name: wild cards that came in only by
        // qualifying still lead to the picker. Flags of 0x80 alone give 0 here and also offer the
        // picker; 0x81 loads every match of a typed pattern.
        const bool loadAll = (flags & ~kAppendToDefault) != 0 && HasWildcards(word);
        if (!loadAll) {
            std::string chosen;
            if (FilePicker(ed, qualified, chosen) != 1) return;
            qualified = chosen;
            // addFound puts the directory before each name it finds, so it has to follow the
            // chosen file.
            directory = DirectoryPart(chosen);
        }
    }
    if (addFound(ed, qualified, directory, a)) return;
    if (ExtensionPosition(qualified) == 0) {
        const std::uint8_t* list = ed.cfg.at(cfg::DefaultExtensions);
        for (std::size_t i = 0; i < kDefaultExtensionCount; ++i) {
            const char* e = reinterpret_cast<const char*>(list + i * kDefaultExtensionBytes);
            // An extension may fill all 5 bytes with no zero after it, hence the bounded length.
            // Slot 2, for example, starts at byte 10.
            const std::string extension(e, strnlen(e, kDefaultExtensionBytes));
            if (extension.empty()) continue;
            if (addFound(ed, ChangeExtension(qualified, extension), directory, a)) return;
        }
    }
    // A name that exists but is no ordinary file the search lists (a device,
    // a file in an unreadable directory) is opened as it is, never emptied.
    std::uint16_t attributes = 0;
    if (FileGetAttributes(ed, qualified, attributes) == kDosOk) {
        // A directory is passed over without a message and adds nothing.
        if ((attributes & kAttrDirectory) == 0 && AddFileRecord(ed, qualified, a.first, attributes) != 0)
            a.outOfMemory = true;
        return;
    }
    // A new file: creating it proves that the name can be written.
    FileHandle handle = 0;
    std::string request = QuoteFileName(qualified);
    if (FileOpen(ed, request, 'w', handle) != kDosOk) {
        SayFileFailure(ed, {"Open error.", FileErrorText(ed)});
        return;
    }
    // The file made for the test is closed and deleted again; the record with its newFile mark
    // stands for it.
    FileClose(ed, handle);
    FileDelete(ed, qualified);
    if (AddFileRecord(ed, qualified, a.first, 0) != 0) {
        a.outOfMemory = true;
        return;
    }
    ed.ring.cur().newFile = true;
}

}  // namespace

int AddFileRecord(FileState& ed, const std::string& name, std::string& first, std::uint16_t attributes) {
    if (FindOrAddRecord(ed, name, RecordKind::File) == 0) {
        NoteOutOfMemory(ed);
        return -6;
    }
    if (first.empty()) first = name;
    ed.ring.cur().attributes = attributes;
    return 0;
}

int AddFilesByName(FileState& ed, const std::vector<std::string>& words, std::uint8_t flags) {
    Adding a;
    bool optionsEnded = false;
    bool anyName = false;
    for (const std::string& word : words) {
        if (a.outOfMemory) break;
        if (!optionsEnded) {
            if (word == "--") {
                optionsEnded = true;
                continue;
            }
            if (takeOption(ed, word, a)) continue;
        }
        anyName = true;
        if ((flags & kAppendToDefault) != 0) appendToDefault(ed, word);
        addOneName(ed, word, flags, a);
    }
    if (!anyName) {
        // Options alone count as no name. With bit 7 set that ends the call; otherwise the empty
        // name becomes "./" in addOneName.
        if ((flags & kAppendToDefault) != 0) return -1;
        addOneName(ed, std::string(), flags, a);
    }
    // Running out of memory gives -6 only when no file was added; after a first success that file
    // is still shown and its result returned.
    if (a.first.empty()) return a.outOfMemory ? -6 : -1;
    const int result = ShowFileByName(ed, a.first);
    if (a.lineToGo > 0 && ed.ring.fileCount > 0) {
        gotoLine(ed, a.lineToGo);
        setRow(ed, ed.windows.cur().outerHeight / 2);  // the line in the middle of the window
    }
    return result;
}

std::vector<std::string> SplitFileWords(const std::string& text) {
    std::vector<std::string> words;
    std::string rest = text;
    for (;;) {
        const std::size_t start = rest.find_first_not_of(" \t");
        if (start == std::string::npos) break;
        std::string piece = rest;
        std::string word = TakeFirstWord(piece);
        words.push_back(word);
        // The cut goes by what TakeFirstWord left in piece, not by the length of word, as quotes
        // or escapes can make the two differ.
        rest.erase(0, piece.size());
    }
    return words;
}

std::uint16_t EditFile(FileState& ed) { return AskForFilesToEdit(ed); }

std::uint16_t AskForFilesToEdit(FileState& ed) {
    for (;;) {
        std::string answer;
        if (Prompt(ed, FileNameQuestion("File(s) to edit:", ed.ring.fileNameDefault), answer) < 0)
            return 0;
        const std::uint8_t flags = ed.cfg.byte(cfg::PromptLoadsAllMatches);
        // An empty answer is not refused: it gives an empty list, which AddFilesByName handles as
        // a call without names.
        const int r = AddFilesByName(ed, SplitFileWords(answer), flags);
        if (r == 0) return 1;
        // Results other than 0 and -6 ask again, so a mistyped name does not end the command.
        if (r == -6) return 0;
    }
}

}  // namespace tovik
