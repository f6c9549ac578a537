// Settings written back as text: each settable field's value in the form the
// settings reader takes, and the template `tovik --write-settings` prints.
#pragma once

#include <string>

#include "base/config_block.h"
#include "base/settings_reader.h"

namespace tovik {

// A field's value as a settings line writes it after "Name = ": numbers, a
// colour "FG on BG" (a hex attribute "1Fh" for a bright background), a text,
// the characters of a set, the columns of a set, the extension lists.
std::string SettingValueText(const ConfigBlock& config, const SettingName& s);

// "Name = value" for a field.
std::string SettingLine(const ConfigBlock& config, const SettingName& s);

// The built-in settings text, then every settable name with its value in
// shipped, commented out: a settings file to start from.
std::string SettingsTemplate(const ConfigBlock& shipped);

}  // namespace tovik
