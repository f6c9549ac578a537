#include "core/settings_files.h"

#include "base/command_codes.h"
#include "base/file_system.h"
#include "core/editor.h"
#include "core/startup.h"
#include "ui/key_bindings.h"

namespace tovik {

namespace {

// The text of a regular file, or why there is none; a missing file gives
// nothing and no message. A FIFO or a device is never opened, so that
// reading cannot wait.
bool readSettingsFile(FileSystem& fs, const std::string& path, std::string& text, std::string& why) {
    FileInfo info;
    if (fs.getInfo(path, info) != kDosOk) return false;
    if (info.kind != NodeKind::Regular) {
        why = kNotRegularText;
        return false;
    }
    if (info.size > kSettingsFileLimit) {
        why = "larger than 1 MiB";
        return false;
    }
    FileHandle h = 0;
    if (fs.open(path, 'r', h) != kDosOk) {
        why = "cannot be read";
        return false;
    }
    // What the file held when looked at; one byte more tells that it grew.
    const auto want = static_cast<std::uint32_t>(info.size) + 1;
    text.assign(want, '\0');
    std::uint32_t done = 0;
    const DosResult r = fs.read(h, text.data(), want, done);
    fs.close(h);
    text.resize(done);
    if (r != kDosOk) why = "cannot be read";
    return r == kDosOk;
}

void readFile(FileSystem& fs, const std::string& path, const std::string& source, ConfigBlock& config,
              SettingsResult& result) {
    std::string text, why;
    if (readSettingsFile(fs, path, text, why))
        ReadSettings(text, source, config, result);
    else if (!why.empty())
        result.messages.push_back({source, 0, why});
}

bool bindOne(ConfigBlock& config, const SettingsBinding& b) {
    std::uint8_t* keys = config.at(cfg::KeyTable);
    if (!b.command) {
        keys[b.keyIndex] = cmd::NoOp;
        return true;
    }
    if (b.secondKeyIndex == 0) {
        keys[b.keyIndex] = *b.command;
        return true;
    }
    if (!BindPair(config, b.keyIndex, b.secondKeyIndex, *b.command)) return false;
    keys[b.keyIndex] = cmd::TwoKeyPrefix;
    return true;
}

// The bindings of one text, applied in order; the messages of those the table has no room for.
void applyBindings(ConfigBlock& config, SettingsResult& result, std::size_t from, const std::string& source) {
    for (std::size_t i = from; i < result.bindings.size(); ++i)
        if (!bindOne(config, result.bindings[i])) result.messages.push_back({source, result.bindings[i].line, "two-key table full"});
}

}  // namespace

std::string UserSettingsPath(FileSystem& fs) {
    std::string base = fs.getEnv("XDG_CONFIG_HOME");
    if (base.empty() || base[0] != '/') {
        const std::string home = fs.getEnv("HOME");
        if (home.empty()) return {};
        base = home + "/.config";
    }
    if (base.back() != '/') base += '/';
    return base + "tovik/settings";
}

SettingsResult ReadSettingsFiles(FileSystem& fs, ConfigBlock& config) {
    SettingsResult result;
    ReadSettings(kBuiltinSettingsText, "built-in settings", config, result);
    applyBindings(config, result, 0, "built-in settings");
    // The user's file is "settings" in messages, the name it is known by.
    struct Place {
        std::string path, source;
    };
    for (const Place& p : {Place{kSystemSettingsPath, kSystemSettingsPath}, Place{UserSettingsPath(fs), "settings"}}) {
        if (p.path.empty()) continue;
        const std::size_t from = result.bindings.size();
        readFile(fs, p.path, p.source, config, result);
        applyBindings(config, result, from, p.source);
    }
    return result;
}

std::string ReadSettingsAtStart(Editor& ed) {
    FileSystem& fs = ed.platform.fs;
    SettingsResult result = ReadSettingsFiles(fs, ed.cfg);
    // "As the locale says", set here, is decided now as the process entry does.
    auto env = [&fs](const char* name) { return fs.getEnv(name); };
    const std::string lcAll = env("LC_ALL"), lcCtype = env("LC_CTYPE"), lang = env("LANG");
    auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
    ed.cfg.setByte(cfg::Utf8View, ChosenUtf8View(ed.cfg.byte(cfg::Utf8View), orNull(lcAll), orNull(lcCtype), orNull(lang)));
    ed.fileSettings = std::move(result.sections);
    return SettingsStartMessage(result.messages);
}

}  // namespace tovik
