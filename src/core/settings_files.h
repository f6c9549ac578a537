// The settings files read at start: the built-in settings text, then
// /etc/tovik/settings, then the user's $XDG_CONFIG_HOME/tovik/settings (else
// ~/.config/tovik/settings), each over what the one before gave.
#pragma once

#include <string>
#include <vector>

#include "base/config_block.h"
#include "base/settings_reader.h"

namespace tovik {

class FileSystem;
struct Editor;

inline constexpr char kSystemSettingsPath[] = "/etc/tovik/settings";
// A settings file larger than this is not read (it is no settings file).
inline constexpr std::uint32_t kSettingsFileLimit = 1u << 20;

// The user's settings file; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string UserSettingsPath(FileSystem& fs);

// Reads the built-in text and every settings file there is into config (its
// key bindings included) and gives the sections and the messages. A file
// that is missing is no error; one that is no regular file, too large or
// unreadable gives a message.
SettingsResult ReadSettingsFiles(FileSystem& fs, ConfigBlock& config);

// Reads the settings into the editor at start; gives the message of the first
// bad line and how many more there are (empty for none).
std::string ReadSettingsAtStart(Editor& ed);

}  // namespace tovik
