#include "soak/soak_script.h"

#include <array>
#include <string_view>

namespace tovik::soak {

std::uint64_t Rng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

constexpr std::string_view kTypedChars = "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 ,.;:()[]{}-+*/=<>_'\"!?#";

// Keys that move the cursor or the view.
constexpr std::string_view kMoveKeys[] = {
    "Up",        "Down",       "Left",      "Right",     "Home",     "End",        "PgUp",
    "PgDn",      "Ctrl-PgUp",  "Ctrl-PgDn", "Ctrl-Home", "Ctrl-End", "Ctrl-Left",  "Ctrl-Right",
    "Ctrl-Up",   "Ctrl-Down",  "Ctrl-Z",    "Ctrl-W",    "F5",       "Shift-F5",   "Alt-F5",
    "Alt-F6",    "Ctrl-E",     "Ctrl-X",    "Ctrl-S",    "Ctrl-D",   "Ctrl-A",     "Ctrl-F",
    "Ctrl-R",    "Ctrl-C",
};

// Keys that change text or editing state.
constexpr std::string_view kEditKeys[] = {
    "Enter",  "Backspace", "Del",    "Ctrl-Y", "Ctrl-T", "Ctrl-Backspace", "F6",    "F4",
    "Ctrl-_", "Alt-F2",    "F2",     "Alt-J",  "Alt-S",  "Ctrl-U",         "Ins",   "Alt-1",
    "Alt-2",  "Alt-3",     "Tab",    "Shift-Tab", "Ctrl-G", "Ctrl-N", "Alt-D", "grey Enter",
    "Alt-Backspace", "Alt-Backspace", "Alt-T",  // undo, and redo
    "Shift-F1",                                 // box drawing on and off
};

// Keys that mark blocks and copy, move, delete or sort them, or go through
// the scrap; as many take text away as add it, so that the texts do not
// only grow.
constexpr std::string_view kBlockKeys[] = {
    "Alt-A", "Alt-L", "Alt-K", "F7", "F8", "Alt-U", "Alt-C", "Alt-M", "Alt-Z", "Alt-G", "grey +",
    "grey -", "grey *", "Ctrl-PrtSc", "Shift-F3", "Alt-L", "Alt-K", "Alt-G", "grey -",
};

// Two-key commands: Ctrl-Q movements and editing.
constexpr std::string_view kQuickKeys[] = {"r", "c", "s", "d", "e", "x", "p", "y", "l", "k", "b"};

constexpr std::string_view kFileNames[] = {"a.txt", "b.txt", "c.txt", "d.txt", "new1.txt", "new2.txt"};

template <std::size_t N>
std::string_view pick(Rng& rng, const std::string_view (&from)[N]) {
    return from[static_cast<std::size_t>(rng.below(static_cast<int>(N)))];
}

void typeText(Script& s, Rng& rng, int n) {
    for (int i = 0; i < n; ++i) {
        const char c = kTypedChars[static_cast<std::size_t>(rng.below(static_cast<int>(kTypedChars.size())))];
        s.push_back(c == ' ' ? "Space" : std::string(1, c));
    }
}

void answer(Script& s, std::string_view text) {
    s.push_back("Ctrl-Y");  // the prompt's default answer goes first
    for (char c : text) s.push_back(std::string(1, c));
    s.push_back("Enter");
}

void two(Script& s, std::string_view prefix, std::string_view second) {
    s.push_back(std::string(prefix));
    s.push_back(std::string(second));
}

}  // namespace

Script randomStretch(Rng& rng, const EditorShape& shape, int actions) {
    Script s;
    bool quitDone = false;
    for (int a = 0; a < actions; ++a) {
        const int roll = rng.below(1000);
        if (roll < 215) {
            typeText(s, rng, 1 + rng.below(12));
        } else if (roll < 235) {
            // Find, replace, repeat and bracket matching, with every answer they ask for.
            static constexpr std::string_view kTexts[] = {"a", "e", "ab", "the", "x", "(", "aa"};
            static constexpr std::string_view kWith[] = {"", "aa", "X", "ab", "the"};
            static constexpr std::string_view kOptions[] = {"", "b", "g", "i", "w", "gb", "iw", "l", "lgb",
                                                            "n", "gn", "bn", "g3", "lgn", "1", "gu"};
            static constexpr std::string_view kAnswers[] = {"y", "n", "o", "r", "q", "Enter", "Esc", "x"};
            const int k = rng.below(10);
            if (k < 3) {
                two(s, "Ctrl-Q", "f");
                answer(s, pick(rng, kTexts));
                answer(s, pick(rng, kOptions));
            } else if (k < 6) {
                two(s, "Ctrl-Q", "a");
                answer(s, pick(rng, kTexts));
                answer(s, pick(rng, kWith));
                answer(s, pick(rng, kOptions));
            } else if (k < 8) {
                s.push_back("Ctrl-L");
            } else {
                s.push_back("Alt-F3");
            }
            // The replace loop's question, if it is asked; then Esc closes a
            // box (not found, no block, no match) or the question.
            for (int i = rng.below(5); i > 0; --i) s.push_back(std::string(pick(rng, kAnswers)));
            s.push_back("Esc");
        } else if (roll < 250) {
            // A macro on F10: recorded from a few keys (Alt-0 starts and ends
            // it; once F10 holds a macro, "y" overlays it, else it is typed
            // into the recording), or played, maybe with a repeat count.
            if (rng.chance(30)) {
                s.push_back("Alt-0");
                s.push_back("F10");
                s.push_back("y");
                for (int i = 1 + rng.below(4); i > 0; --i)
                    s.push_back(std::string(rng.chance(50) ? pick(rng, kMoveKeys) : pick(rng, kEditKeys)));
                typeText(s, rng, rng.below(4));
                s.push_back("Alt-0");
            }
            s.push_back("F10");
            if (rng.chance(30)) {
                s.push_back("Ctrl-Q");
                s.push_back("q");
                answer(s, std::to_string(rng.below(6)));
            }
        } else if (roll < 480) {
            const int n = 1 + rng.below(3);
            for (int i = 0; i < n; ++i) s.push_back(std::string(pick(rng, kMoveKeys)));
        } else if (roll < 700) {
            s.push_back(std::string(rng.chance(15) ? pick(rng, kBlockKeys) : pick(rng, kEditKeys)));
        } else if (roll < 745) {
            two(s, "Ctrl-Q", pick(rng, kQuickKeys));
        } else if (roll < 760) {
            // The block commands on two keys: the word, unmarking, filling, and
            // the scratch buffers (an empty name lists them).
            static constexpr std::string_view kScratchNames[] = {"s1", "s2", "++sys1++", ""};
            const int k = rng.below(7);
            if (k < 2) {
                two(s, "Ctrl-K", k == 0 ? "t" : "h");
            } else if (k == 2) {
                two(s, "Ctrl-K", "l");
                answer(s, rng.chance(10) ? "*" : " ");
            } else {
                static constexpr std::string_view kScratchKeys[] = {"s", "a", "l", "d"};
                two(s, "Ctrl-B", kScratchKeys[k - 3]);
                // Appending to the scrap would only ever grow it: it is stored to.
                const std::string_view name = pick(rng, kScratchNames);
                answer(s, k == 4 && name == "++sys1++" ? "s1" : name);
                s.push_back(rng.chance(50) ? "Enter" : "Esc");  // a choice in the list, if one is shown
            }
        } else if (roll < 790) {
            // A long line: typing past the screen's right edge, maybe to the limit.
            s.push_back("End");
            typeText(s, rng, 20 + rng.below(60));
            if (rng.chance(30)) {
                // Often enough to run into the longest line there may be.
                s.push_back("Ctrl-Q");
                s.push_back("q");
                answer(s, std::to_string(5 + rng.below(rng.chance(30) ? 60 : 20)));
            }
        } else if (roll < 820) {
            // The previous command again, a few times.
            s.push_back("Ctrl-Q");
            s.push_back("q");
            if (rng.chance(10))
                s.push_back("Esc");
            else
                answer(s, std::to_string(rng.below(12)));
        } else if (roll < 845) {
            s.push_back("Ctrl-J");
            if (rng.chance(10))
                s.push_back("Esc");
            else
                answer(s, std::to_string(rng.below(80)));
        } else if (roll < 865) {
            two(s, "Ctrl-K", "s");
        } else if (roll < 895) {
            const int k = rng.below(3);
            if (k == 0) s.push_back("Alt-N");
            else two(s, "Ctrl-K", k == 1 ? "n" : "p");
        } else if (roll < 945) {
            static constexpr std::string_view kWindowKeys[] = {"h", "h", "n", "p", "c", "c", "o", "z"};
            two(s, "Ctrl-O", pick(rng, kWindowKeys));
        } else if (roll < 960) {
            s.push_back("Alt-E");
            if (rng.chance(10))
                s.push_back("Esc");
            else
                answer(s, pick(rng, kFileNames));
        } else if (roll < 970) {
            two(s, "Ctrl-K", "r");
            if (rng.chance(10))
                s.push_back("Esc");
            else
                answer(s, pick(rng, kFileNames));
            s.push_back("Esc");  // closes the error box when the file is missing
        } else if (roll < 974) {
            // The block (a file read in is one) or the whole file written out;
            // an existing file asks whether to overlay or append.
            two(s, "Ctrl-K", "w");
            static constexpr std::string_view kOut[] = {"w1.txt", "w2.txt", "a.txt", "new1.txt"};
            answer(s, pick(rng, kOut));
            if (rng.chance(50)) s.push_back("Down");
            s.push_back(rng.chance(80) ? "Enter" : "Esc");
            s.push_back("Esc");
        } else if (roll < 978) {
            s.push_back("Alt-O");
            static constexpr std::string_view kNewNames[] = {"r0.txt", "r1.txt", "r2.txt", "r3.txt"};
            answer(s, pick(rng, kNewNames));
            s.push_back("Esc");
        } else if (roll < 984) {
            // A literal character, control characters included.
            s.push_back("Ctrl-P");
            static constexpr std::string_view kLiteral[] = {"Enter", "Tab", "Ctrl-A", "Esc", "x", "Ctrl-K"};
            s.push_back(std::string(pick(rng, kLiteral)));
        } else if (roll < 986) {
            // Characters beyond ASCII (as typed with Alt and the keypad, or
            // UTF-8 bytes), or the Break key while a repeat may run.
            if (rng.chance(70)) {
                // UTF-8 characters of every kind, or bytes of any kind.
                static constexpr std::string_view kChars[] = {
                    "\xC3\xA9", "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xCC\x81", "\xF0\x9F\x87\xA9",
                    "\xE2\x80\x8D", "\xE2\x94\x80", "\xEA\xB0\x80"};
                if (rng.chance(50)) {
                    for (unsigned char b : kChars[rng.below(static_cast<int>(std::size(kChars)))])
                        s.push_back("#byte " + std::to_string(b));
                } else {
                    for (int i = 1 + rng.below(4); i > 0; --i) s.push_back("#byte " + std::to_string(128 + rng.below(128)));
                }
            } else {
                s.push_back("F4");
                s.push_back("Ctrl-Q");
                s.push_back("q");
                answer(s, "50");
                s.push_back("Break");
            }
        } else if (roll < 988) {
            s.push_back("Ctrl-F1");
        } else if (roll < 992) {
            static constexpr std::string_view kSizes[] = {"#resize 80x25", "#resize 100x30", "#resize 60x12",
                                                          "#resize 132x50", "#resize 40x8"};
            // The size changes while the editor waits for a key: nothing may be
            // left open when the keys before it run out.
            for (int i = 0; i < 4; ++i) s.push_back("Esc");
            s.push_back(std::string(pick(rng, kSizes)));
        } else if (roll < 994) {
            // The window grows or shrinks with the arrows until Enter or Esc.
            two(s, "Ctrl-O", rng.chance(50) ? "g" : "s");
            for (int i = rng.below(5); i > 0; --i) s.push_back(rng.chance(50) ? "Up" : "Down");
            s.push_back(rng.chance(50) ? "Enter" : "Esc");
            // Resizing succeeds even on Esc: a repeat of it would read every
            // key that follows.
            s.push_back("Home");
        } else if (roll < 996) {
            // A wild card: the file list, a few moves, a choice.
            s.push_back("Alt-E");
            answer(s, "*.txt");
            for (int i = rng.below(4); i > 0; --i) s.push_back(rng.chance(70) ? "Down" : "Up");
            s.push_back(rng.chance(80) ? "Enter" : "Esc");
            s.push_back("Esc");
        } else if (roll < 998 && shape.fileCount >= 3 && !quitDone) {
            quitDone = true;
            two(s, "Ctrl-K", "q");
            s.push_back(rng.chance(50) ? "y" : "n");
            s.push_back("Home");  // so that a repeat that follows does not quit again
        } else if (roll >= 998) {
            // The shell, or one command line, on the user's screen (the
            // harness runs nothing); a key after a command takes the editor back.
            if (rng.chance(50)) {
                s.push_back("F9");
            } else {
                s.push_back("Alt-F9");
                answer(s, "make");
                s.push_back("Space");
            }
        } else {
            s.push_back("Esc");
        }
    }
    // Random keys may leave a question or a prompt open (a repeated command
    // that asks, a key typed where a prompt was): the stretch must not run out
    // inside it, so Esc closes whatever is open.
    for (int i = 0; i < 4; ++i) s.push_back("Esc");
    return s;
}

Script saveAllFiles(int fileCount) {
    Script s;
    // Esc after each: a save may report an error, and a file read for the
    // first time may report its long lines split.
    for (int i = 0; i < fileCount; ++i) {
        two(s, "Ctrl-K", "s");
        s.push_back("Esc");
        s.push_back("Alt-N");
        s.push_back("Esc");
    }
    return s;
}

std::string scriptText(const Script& script) {
    std::string out;
    for (const Token& t : script) {
        if (t.size() == 1)
            out += t == "<" ? "<<" : t;
        else if (t.rfind("#byte ", 0) == 0)
            out += static_cast<char>(std::stoi(t.substr(6)));
        else
            out += "<" + t + ">";
    }
    return out;
}

}  // namespace tovik::soak
