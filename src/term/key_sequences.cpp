// The PC key words of the enhanced keyboard and the terminal codes that name
// its keys (xterm, VTE, rxvt, the Linux console, screen/tmux, kitty).
#include "term/key_sequences.h"

#include <array>
#include <cstddef>

namespace tovik::termkeys {

namespace {

struct Words {
    std::uint16_t plain, shift, ctrl, alt;
};

// In the order of `Key`. Shift with a cursor or editing key gives the plain word:
// the BIOS reports Shift only in the shift-state byte.
constexpr std::array<Words, static_cast<std::size_t>(Key::PrtSc) + 1> kKeyWords = {{
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},  // Ins
    {0x5300, 0x5300, 0x9300, 0xA300},  // Del
    {0x4C00, 0x4C00, 0x8F00, 0},       // keypad 5 with Num Lock off
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0xE00D, 0xE00D, 0xE00A, 0xA600},  // grey Enter
    {0xE02F, 0xE02F, 0x9500, 0xA400},  // grey /
    {0x372A, 0x372A, 0x9600, 0x3700},  // grey *
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // grey -
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // grey +
    // The keypad with Num Lock on. Ctrl wins over Num Lock on the PC: Ctrl with a
    // keypad digit gives the Ctrl word of the cursor key printed on it.
    {0x532E, 0x532E, 0x9300, 0},       // keypad .
    {0x0D3D, 0x0D3D, 0, 0},            // keypad = (not on the PC keypad: the = key)
    {0x332C, 0x332C, 0, 0},            // keypad , (not on the PC keypad: the , key)
    {0x5230, 0x5230, 0x9200, 0},       // keypad 0 ... 9
    {0x4F31, 0x4F31, 0x7500, 0},
    {0x5032, 0x5032, 0x9100, 0},
    {0x5133, 0x5133, 0x7600, 0},
    {0x4B34, 0x4B34, 0x7300, 0},
    {0x4C35, 0x4C35, 0x8F00, 0},
    {0x4D36, 0x4D36, 0x7400, 0},
    {0x4737, 0x4737, 0x7700, 0},
    {0x4838, 0x4838, 0x8D00, 0},
    {0x4939, 0x4939, 0x8400, 0},
    {0, 0, 0x7200, 0},                 // PrtSc: only Ctrl-PrtSc gives a key word
}};

// The typewriter keys of the US layout other than the letters.
struct TypewriterKey {
    char base;
    char shifted;
    std::uint8_t scan;
    std::uint16_t ctrl;
    std::uint16_t alt;
};

constexpr TypewriterKey kTypewriterKeys[] = {
    {'`', '~', 0x29, 0, 0x2900},      {'1', '!', 0x02, 0, 0x7800},
    {'2', '@', 0x03, 0x0300, 0x7900}, {'3', '#', 0x04, 0, 0x7A00},
    {'4', '$', 0x05, 0, 0x7B00},      {'5', '%', 0x06, 0, 0x7C00},
    {'6', '^', 0x07, 0x071E, 0x7D00}, {'7', '&', 0x08, 0, 0x7E00},
    {'8', '*', 0x09, 0, 0x7F00},      {'9', '(', 0x0A, 0, 0x8000},
    {'0', ')', 0x0B, 0, 0x8100},      {'-', '_', 0x0C, 0x0C1F, 0x8200},
    {'=', '+', 0x0D, 0, 0x8300},      {'[', '{', 0x1A, 0x1A1B, 0x1A00},
    {']', '}', 0x1B, 0x1B1D, 0x1B00}, {'\\', '|', 0x2B, kCtrlBackslash, 0x2B00},
    {';', ':', 0x27, 0, 0x2700},      {'\'', '"', 0x28, 0, 0x2800},
    {',', '<', 0x33, 0, 0x3300},      {'.', '>', 0x34, 0, 0x3400},
    {'/', '?', 0x35, 0, 0x3500},      {' ', ' ', 0x39, 0x3920, 0x3920},
};

// Scan codes of A..Z.
constexpr std::uint8_t kLetterScan[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr std::uint16_t word(std::uint8_t scan, std::uint8_t ch) {
    return static_cast<std::uint16_t>(scan << 8 | ch);
}

}  // namespace

std::uint16_t wordOf(Key key, Mods mods) {
    const Words& w = kKeyWords[static_cast<std::size_t>(key)];
    if (mods.alt) return w.alt;
    if (mods.ctrl) return w.ctrl;
    if (mods.shift) return w.shift;
    return w.plain;
}

std::uint16_t charWord(std::uint32_t ch, Mods mods) {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
        const bool upper = ch <= 'Z';
        const std::uint32_t index = ch - (upper ? 'A' : 'a');
        const std::uint8_t scan = kLetterScan[index];
        if (mods.alt) return word(scan, 0);
        if (mods.ctrl) return word(scan, static_cast<std::uint8_t>(index + 1));
        const bool shifted = upper || mods.shift;
        return word(scan, static_cast<std::uint8_t>((shifted ? 'A' : 'a') + index));
    }
    for (const TypewriterKey& k : kTypewriterKeys) {
        const auto base = static_cast<std::uint8_t>(k.base);
        const auto shiftedCh = static_cast<std::uint8_t>(k.shifted);
        if (ch != base && ch != shiftedCh) continue;
        if (mods.alt) return k.alt;
        if (mods.ctrl) return k.ctrl;
        const bool shifted = mods.shift || ch != base;
        return word(k.scan, shifted ? shiftedCh : base);
    }
    return 0;
}

std::uint16_t byteWord(std::uint8_t byte) {
    switch (byte) {
    case 0x00: return 0x0300;  // Ctrl-Space, Ctrl-@, Ctrl-2: the PC gives Ctrl-2
    case 0x09: return wordOf(Key::Tab, {});
    case 0x0D: return wordOf(Key::Enter, {});
    case 0x1C: return kCtrlBackslash;
    case 0x1D: return 0x1B1D;  // Ctrl-]
    case 0x1E: return 0x071E;  // Ctrl-^ (Ctrl-6)
    case 0x1F: return 0x0C1F;  // Ctrl-_
    case 0x7F: return wordOf(Key::Backspace, {});
    default: break;
    }
    if (byte <= 0x1A) return word(kLetterScan[byte - 1], byte);  // Ctrl-A .. Ctrl-Z
    if (byte < 0x7F) return charWord(byte, {});
    return byte;  // 80h..FFh: a character with scan code 00, as Alt + keypad digits give it
}

std::uint16_t altByteWord(std::uint8_t byte) {
    const Mods alt{false, true, false};
    switch (byte) {
    case 0x00: return 0x3920;                        // Ctrl-Alt-Space
    case 0x08: return wordOf(Key::Backspace, alt);   // terminals that send ^H for Backspace
    case 0x09: return wordOf(Key::Tab, alt);
    case 0x0D: return wordOf(Key::Enter, alt);
    case 0x1C: return 0x2B00;                        // Ctrl-Alt-\ gives Alt-\ .
    case 0x1D: return 0x1B00;
    case 0x1E: return 0x7D00;
    case 0x1F: return 0x8200;
    case 0x7F: return wordOf(Key::Backspace, alt);
    default: break;
    }
    if (byte >= 0x01 && byte <= 0x1A) return word(kLetterScan[byte - 1], 0);  // Ctrl-Alt-letter
    if (byte >= 0x20 && byte < 0x7F) return charWord(byte, alt);
    return 0;
}

std::optional<Key> tildeKey(std::int32_t number, bool& impliedShift) {
    impliedShift = false;
    switch (number) {
    case 1: case 7: return Key::Home;
    case 2: return Key::Ins;
    case 3: return Key::Del;
    case 4: case 8: return Key::End;
    case 5: return Key::PgUp;
    case 6: return Key::PgDn;
    case 11: case 12: case 13: case 14: case 15:
        return functionKey(number - 10);
    case 17: case 18: case 19: case 20: case 21:
        return functionKey(number - 11);
    case 23: return Key::F11;
    case 24: return Key::F12;
    default: break;
    }
    // F13..F20 (25 26 28 29 31 32 33 34): Shift-F3..Shift-F10.
    constexpr std::int32_t kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i) {
        if (kShifted[i] == number) {
            impliedShift = true;
            return functionKey(3 + i);
        }
    }
    return std::nullopt;
}

std::optional<Key> csiFinalKey(std::uint8_t final, Mods& implied) {
    implied = {};
    switch (final) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'E': case 'G': return Key::Centre;  // xterm, VTE: E; Linux console: G
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift-Up, Down, Right, Left
        implied.shift = true;
        return static_cast<Key>(static_cast<int>(Key::Up) + (final - 'a'));
    default: return std::nullopt;
    }
}

std::optional<Key> ss3Key(std::uint8_t final, bool linuxConsole, Mods& implied) {
    implied = {};
    if (linuxConsole) {
        switch (final) {
        case 'P': return std::nullopt;  // the keypad's ( key, which PC keyboards lack
        case 'Q': return Key::KpSlash;
        case 'R': return Key::KpStar;
        case 'S': return Key::KpMinus;
        default: break;
        }
    }
    if (final >= 'p' && final <= 'y') return static_cast<Key>(static_cast<int>(Key::Kp0) + (final - 'p'));
    switch (final) {
    case 'A': case 'B': case 'C': case 'D': case 'H': case 'F': case 'E':
    case 'P': case 'Q': case 'R': case 'S':
        return csiFinalKey(final, implied);
    case 'M': return Key::KpEnter;
    case 'j': return Key::KpStar;
    case 'k': return Key::KpPlus;
    case 'l': return Key::KpPlus;  // the vt220 keypad's comma key, in the PC's + position
    case 'm': return Key::KpMinus;
    case 'n': return Key::KpDot;
    case 'o': return Key::KpSlash;
    case 'X': return Key::KpEqual;
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Ctrl-Up, Down, Right, Left
        implied.ctrl = true;
        return static_cast<Key>(static_cast<int>(Key::Up) + (final - 'a'));
    default: return std::nullopt;
    }
}

std::optional<Key> kittyKey(std::uint32_t code) {
    if (code >= 57399 && code <= 57408) return static_cast<Key>(static_cast<int>(Key::Kp0) + (code - 57399));
    switch (code) {
    case 57361: return Key::PrtSc;
    case 57409: return Key::KpDot;
    case 57410: return Key::KpSlash;
    case 57411: return Key::KpStar;
    case 57412: return Key::KpMinus;
    case 57413: return Key::KpPlus;
    case 57414: return Key::KpEnter;
    case 57415: return Key::KpEqual;
    case 57416: return Key::KpComma;
    case 57417: return Key::Left;
    case 57418: return Key::Right;
    case 57419: return Key::Up;
    case 57420: return Key::Down;
    case 57421: return Key::PgUp;
    case 57422: return Key::PgDn;
    case 57423: return Key::Home;
    case 57424: return Key::End;
    case 57425: return Key::Ins;
    case 57426: return Key::Del;
    case 57427: return Key::Centre;
    default: return std::nullopt;  // lock and modifier keys, media keys, F13 and beyond
    }
}

}  // namespace tovik::termkeys
