// WriteSettingsFile: the current settings that differ from what the built-in
// settings text and /etc/tovik/settings give, written into the user's
// settings file, its own lines kept.
#include <string>

#include "base/config_block.h"
#include "base/file_system.h"
#include "base/settings_reader.h"
#include "base/settings_writer.h"
#include "screen/color_setup.h"
#include "screen/messages.h"
#include "text/unicode.h"
#include "ui/message_boxes.h"
#include "ui/ui_commands.h"
#include "ui/ui_state.h"

namespace tovik {

namespace {

constexpr char kSystemSettings[] = "/etc/tovik/settings";
// A settings file larger than this is not taken for one.
constexpr std::uint64_t kLargestSettingsFile = 1u << 20;

enum class Read { Text, Missing, Failed };

// The whole text of a regular settings file.
Read readText(FileSystem& fs, const std::string& path, std::string& text) {
    FileInfo info;
    const DosResult found = fs.getInfo(path, info);
    if (found == kDosFileNotFound || found == kDosPathNotFound) return Read::Missing;
    if (found != kDosOk || info.kind != NodeKind::Regular || info.size > kLargestSettingsFile) return Read::Failed;
    FileHandle h = 0;
    if (fs.open(path, 'r', h) != kDosOk) return Read::Failed;
    text.assign(static_cast<std::size_t>(info.size) + 1, '\0');
    std::uint32_t done = 0;
    const DosResult r = fs.read(h, text.data(), static_cast<std::uint32_t>(text.size()), done);
    fs.close(h);
    text.resize(done);
    return r == kDosOk && done <= info.size ? Read::Text : Read::Failed;
}

// The user's settings file: $XDG_CONFIG_HOME/tovik/settings, else
// ~/.config/tovik/settings; the directories above it.
struct UserPlace {
    std::string configDir, tovikDir, file;
};
std::optional<UserPlace> userPlace(FileSystem& fs) {
    std::string base = fs.getEnv("XDG_CONFIG_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = fs.getEnv("HOME");
        if (home.empty()) return std::nullopt;
        base = home + "/.config";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return UserPlace{base, base + "/tovik", base + "/tovik/settings"};
}

bool isDirectory(FileSystem& fs, const std::string& path) {
    FileInfo info;
    return fs.getInfo(path, info) == kDosOk && info.directory;
}

// The directory of the user's file, made (readable by the user alone) when missing.
bool makeDirectories(FileSystem& fs, const UserPlace& place) {
    for (const std::string* dir : {&place.configDir, &place.tovikDir})
        if (!isDirectory(fs, *dir) && fs.makeDirectory(*dir) != kDosOk && !isDirectory(fs, *dir)) return false;
    return true;
}

// What the settings would be without the user's file.
ConfigBlock withoutUserFile(UiState& ed) {
    ConfigBlock base = ConfigBlock::defaults();
    SettingsResult ignored;
    ReadSettings(kBuiltinSettingsText, "built-in settings", base, ignored);
    std::string text;
    if (readText(ed.platform.fs, kSystemSettings, text) == Read::Text)
        ReadSettings(text, kSystemSettings, base, ignored);
    // The start settles the colours for the terminal's screen, and the view
    // "as the locale says"; so it is done here.
    applyColorSet(base, false);
    if (base.byte(cfg::Utf8View) == 2) {
        FileSystem& fs = ed.platform.fs;
        const std::string lcAll = fs.getEnv("LC_ALL"), lcCtype = fs.getEnv("LC_CTYPE"), lang = fs.getEnv("LANG");
        auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
        base.setByte(cfg::Utf8View, unicode::localeWantsUtf8(orNull(lcAll), orNull(lcCtype), orNull(lang)) ? 1 : 0);
    }
    return base;
}

}  // namespace

std::uint16_t WriteSettingsFile(UiState& ed) {
    FileSystem& fs = ed.platform.fs;
    const auto place = userPlace(fs);
    if (!place) return ErrorBox(ed, "No settings file: neither XDG_CONFIG_HOME nor HOME is set");
    std::string existing;
    const Read read = readText(fs, place->file, existing);
    if (read == Read::Failed) return ErrorBox(ed, "Cannot read " + place->file);
    if (!makeDirectories(fs, *place)) return ErrorBox(ed, "Cannot make " + place->tovikDir);
    const std::string text = UpdatedSettingsText(existing, ed.cfg, withoutUserFile(ed));
    bool created = false;
    if (fs.writeAtomically(place->file, text, created) != kDosOk) {
        const std::string why = fs.lastErrorText();
        return ErrorBox(ed, "Cannot write " + place->file + (why.empty() ? "" : ": " + why));
    }
    ShowPassingMessage(ed, "Settings saved in " + place->file);
    return 1;
}

}  // namespace tovik
