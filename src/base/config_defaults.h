// The pieces of the configuration block as shipped, each written from its own
// readable table into a block that starts out all zero.
#pragma once

namespace tovik {

class ConfigBlock;

// Header, colours, switches, margins, texts, extensions and word sets.
void writeDefaultSettings(ConfigBlock& cfg);
// The key table and the two-key table.
void writeDefaultKeyBindings(ConfigBlock& cfg);
// The built-in macros.
void writeDefaultMacros(ConfigBlock& cfg);
// The packed lines of the help screen.
void writeDefaultHelpText(ConfigBlock& cfg);

}  // namespace tovik
