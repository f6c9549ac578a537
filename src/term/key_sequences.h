// The key tables behind the input decoder: which PC key word a key gives with
// which modifiers, and which key each terminal code names.
#pragma once

#include <cstdint>
#include <optional>

namespace tovik::termkeys {

// The modifiers a terminal reports. The PC keyboard lets Alt win over Ctrl and
// Ctrl over Shift, and so does wordOf/charWord.
struct Mods {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
};

// The modifiers of an xterm or kitty modifier parameter: 1 + a bit mask of
// Shift 1, Alt 2, Ctrl 4. The higher bits (Super, Hyper, Meta, Caps Lock,
// Num Lock) have no PC meaning and are ignored.
constexpr Mods modsFromParameter(std::int32_t param) {
    const std::uint32_t bits = param > 1 ? static_cast<std::uint32_t>(param - 1) : 0U;
    return Mods{(bits & 1U) != 0, (bits & 2U) != 0, (bits & 4U) != 0};
}

// Ctrl-\ on the PC keyboard. Here that key is the Break key.
inline constexpr std::uint16_t kCtrlBackslash = 0x2B1C;
inline constexpr std::uint16_t kEscWord = 0x011B;

// The keys outside the typewriter block, each with its four PC words.
enum class Key : std::uint8_t {
    Up, Down, Right, Left, Home, End, PgUp, PgDn, Ins, Del, Centre,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Tab, Enter, Backspace, Esc,
    KpEnter, KpSlash, KpStar, KpMinus, KpPlus, KpDot, KpEqual, KpComma,
    Kp0, Kp1, Kp2, Kp3, Kp4, Kp5, Kp6, Kp7, Kp8, Kp9,
    PrtSc,
};

// The function key F1..F12.
constexpr Key functionKey(int n) { return static_cast<Key>(static_cast<int>(Key::F1) + n - 1); }

// The PC word of a key with modifiers; 0 where the PC keyboard gives none.
std::uint16_t wordOf(Key key, Mods mods);

// The PC word of a typewriter key named by a printable ASCII character (either
// of its two characters), with modifiers; 0 where the PC keyboard gives none.
std::uint16_t charWord(std::uint32_t ch, Mods mods);

// The PC word of a byte that arrives on its own (not ESC).
std::uint16_t byteWord(std::uint8_t byte);

// The PC word of ESC followed by `byte` (Alt held with that key); 0 for none.
std::uint16_t altByteWord(std::uint8_t byte);

// CSI number ~ (and rxvt's $ ^ @ forms). The vt220 numbers of F13..F20 stand
// for Shift-F3..Shift-F10, as the Linux console and rxvt send them:
// `impliedShift` is then set.
std::optional<Key> tildeKey(std::int32_t number, bool& impliedShift);

// CSI [1;m] final: cursor keys, Home, End, keypad centre, F1..F4, and rxvt's
// shifted arrows (lower-case finals, which set `implied.shift`).
std::optional<Key> csiFinalKey(std::uint8_t final, Mods& implied);

// SS3 final: application cursor and keypad keys, F1..F4, rxvt's Ctrl-arrows
// (lower-case finals, which set `implied.ctrl`). The Linux console gives the
// grey / * - keys the finals Q R S that xterm uses for F2..F4.
std::optional<Key> ss3Key(std::uint8_t final, bool linuxConsole, Mods& implied);

// The kitty keyboard protocol's own codes (private-use code points) for keys
// without a character: the keypad, PrtSc.
std::optional<Key> kittyKey(std::uint32_t code);

}  // namespace tovik::termkeys
