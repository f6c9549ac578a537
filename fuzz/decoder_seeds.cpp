// Writes the decoder target's seed inputs (`make fuzz-seeds`, into
// fuzz/corpus/decoder/): the key sequences of real terminals from the
// decoder tests' table, one by one and all of a terminal in one read, and the
// other things terminals send: pastes, replies to queries, mouse reports.
// Each file is named by a hash of its bytes.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "decoder_input.h"
#include "seed_files.h"
#include "term/terminal_sequences.h"

namespace {

using namespace std::string_view_literals;
using tovik::fuzz::InputWriter;
namespace fz = tovik::fuzz;

std::uint8_t settings(std::string_view term, std::size_t finalKey, bool finalBytewise = false) {
    std::uint8_t s = term == "linux" ? fz::kLinuxConsole : 0;
    s |= static_cast<std::uint8_t>((finalKey % 4) << fz::kFinalKeyShift);
    if (finalBytewise) s |= fz::kFinalKeyBytewise;
    return s;
}

const std::string_view kPasteStart = "\033[200~";

std::vector<std::string> seeds() {
    std::vector<std::string> out;
    std::set<std::pair<std::string_view, std::string_view>> seen;
    std::map<std::string_view, std::string> bursts;
    std::size_t n = 0;
    for (const auto& row : tovik::test::terminalKeyRows()) {
        if (!seen.insert({row.term, row.bytes}).second) continue;
        // Alternately whole with the timeout after it, and a byte at a time.
        const bool bytewise = n % 2 == 1;
        out.push_back(InputWriter(settings(row.term, n, n % 3 == 0))
                          .read(row.bytes, !bytewise, bytewise)
                          .bytes());
        ++n;
        if (row.bytes != "\033"sv && row.bytes != "\033O"sv && row.bytes != "\033["sv)
            bursts[row.term] += row.bytes;
    }
    for (const auto& [term, bytes] : bursts) out.push_back(InputWriter(settings(term, 1)).rest(bytes).bytes());

    const std::string S(kPasteStart), E(fz::kPasteEnd);
    const std::string pastes[] = {
        S + "hello, world\r" + E,
        S + "a\r\nb\nc\r\rd\t" + E + "\033[A",
        S + "\x01\x1c\033[A\x7f" + std::string(1, '\0') + "x" + E,
        S + "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC" + E,
        S + "\033[20\033[201x\033[200~" + E,
        S + "left open",
    };
    for (std::size_t i = 0; i < std::size(pastes); ++i)
        out.push_back(InputWriter(settings("xterm-256color", i)).rest(pastes[i]).bytes());
    // A slow paste: every byte its own read with the Esc timeout after it; the
    // start marker split over two reads; the end marker cut off at the end.
    {
        InputWriter w(settings("xterm-256color", 2));
        w.read(S);
        for (char c : "a\033b\r\n\033[20"sv) w.read(std::string_view(&c, 1), true);
        w.read(E);
        out.push_back(w.bytes());
        out.push_back(InputWriter(settings("xterm-256color", 3)).read("\033[20").read("0~ab\r").read("\033[2", true).read("01~z").bytes());
        out.push_back(InputWriter(settings("xterm-256color", 1)).read(S + "text\033[20", true).bytes());
    }

    const std::string_view others[] = {
        "\033[?64;1;2;22c",                    // device attributes
        "\033[>41;380;0c",                     // secondary device attributes
        "\033[?2026;2$y",                      // DECRQM
        "\033[?1u",                            // kitty flags
        "\033[12;40R",                         // cursor position report
        "\033]11;rgb:0000/0000/0000\033\\",    // OSC reply, ST
        "\033]10;rgb:ffff/ffff/ffff\a",        // OSC reply, BEL
        "\033P1$r0m\033\\",                    // DCS reply
        "\033P>|xterm(380)\033\\",             // XTVERSION
        "\033_Gi=1;OK\033\\",                  // APC (kitty graphics)
        "\033[<0;10;5M\033[<0;10;5m",          // SGR mouse press and release
        "\033[M !!",                           // X10 mouse report
        "\033[97;5:3u\033[1;5:3A",             // kitty key releases
        "\033[97:65;2u\033[1089::99;5u",       // kitty alternates
        "\033[27;5;13~\033[27;5~",             // modifyOtherKeys, and one cut short
        "\033[1;5",                            // cut off by the timeout
        "\033]0;title",                        // unfinished OSC: typed text after all
        "\033\033[A\033\033x\033\033",         // ESC ESC forms
        "\033\xC3\xA9",                        // Alt with a non-ASCII character
        "\033[[A\033[[\033[[\x01",             // the Linux console's F1 and broken forms
        "\033[2$\033[7^\033[24@",              // rxvt's $ ^ @ finals
        "\033[1\r\033[\x80\033O\x1b",          // sequences broken off by control bytes
        "\033[2 q\033[1;2;3;4;5;6A",           // intermediate byte, too many fields
    };
    for (std::size_t i = 0; i < std::size(others); ++i) {
        out.push_back(InputWriter(settings("xterm-256color", i)).read(others[i], true).bytes());
    }
    out.push_back(InputWriter(settings("xterm-256color", 0)).read("\033[" + std::string(100, '1') + "Ax").bytes());
    out.push_back(InputWriter(settings("xterm-256color", 1)).rest("\033]" + std::string(4100, 'a') + "\a").bytes());
    return out;
}

}  // namespace

int main(int argc, char** argv) { return tovik::fuzz::writeSeeds(argc, argv, seeds()); }
