// Settings written back as text: each settable field's value in the form the
// settings reader takes, and the template `tovik --write-settings` prints.
#pragma once

#include <string>
#include <string_view>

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

// The user's settings text `existing` brought up to `current`: a line that
// sets a field above the first section takes the field's current value (its
// comment after the value kept, the line left as it is when the value is the
// same), and each field whose current value differs from `base` (what the
// built-in text and /etc/tovik/settings give) and that no such line sets is
// added before the first section, or at the end. Comments, sections, bindings
// and the order of the lines stay as they are.
std::string UpdatedSettingsText(std::string_view existing, const ConfigBlock& current, const ConfigBlock& base);

}  // namespace tovik
