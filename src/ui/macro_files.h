// Macro files. A file opens with a header of seven bytes, the first seven of
// the configuration block (the marker FFFFh, its three signature characters,
// the format version); the used part of the macro table follows, entry after
// entry (ui/macro_entry.h). An entry of one byte binds its key to that
// command; any other binds it to MacroKey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/config_block.h"
#include "base/file_system.h"

namespace tovik {

struct UiState;

inline constexpr std::size_t kMacroFileHeaderSize = cfg::FormatVersion.end();
static_assert(cfg::Marker.offset == 0 && kMacroFileHeaderSize == 7, "the header is the block's first seven bytes");

// Reads the header of an open macro file: 1 when it is the right one. 0
// otherwise, with "Read error." or "Bad macro or incorrect macro version."
// (nothing is said for an empty file).
std::uint16_t CheckMacroHeader(UiState& ed, FileHandle handle);

// The user's macro table anew from the macro file `name` (one name, as it
// stands), with the bindings its entries carry: 1 when it was read; 0 when
// not, its reason said (but for a file that holds only the header). The
// macros there were before are gone in any case.
std::uint16_t ReadMacroFile(UiState& ed, const std::string& name);

// The first macro of a macro file becomes the scrap macro, played once when
// the editor next reads a command. A file that cannot be opened is passed
// over without a word.
void ReadStartupMacro(UiState& ed, const std::string& name);

enum class MacroWriteResult { Written, NotCreated, NotWritten };
// The header and the used part of the table into `name`, written beside it
// and then put in its place, so that the name holds the old file or the whole
// new one. NotCreated ("Open error." said) or NotWritten ("Write error." said)
// leave the old file as it was.
MacroWriteResult WriteMacroFile(UiState& ed, const std::string& name);

}  // namespace tovik
