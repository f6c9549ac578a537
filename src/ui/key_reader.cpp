#include "ui/key_reader.h"

#include "core/editor.h"

namespace tovik {

// Placeholder bodies until the key reader lands.
std::uint16_t KeyIndex(const Editor&, std::uint16_t) { return 0x7FFF; }
std::uint16_t ReadKey(Editor& ed, int) { ed.platform.keys.readKeyWord(); return 0x7FFF; }
CommandCode GetCommand(Editor& ed, int mode) { ReadKey(ed, mode); return cmd::NoOp; }
void StuffKeys(Editor&, const std::uint8_t*, int) {}

}  // namespace tovik
