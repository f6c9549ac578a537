// The settings reader over any text: as the user's settings file, read with
// the built-in text before it, bindings applied. Nothing the file holds may
// crash it, hang it or touch a field the settings may not set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/config_block.h"
#include "base/settings_reader.h"
#include "core/settings_files.h"
#include "os/memory_file_system.h"

namespace {

// The fields no settings line may write (the key tables only through bindings).
constexpr tovik::Field kLocked[] = {
    tovik::cfg::Marker,    tovik::cfg::Signature,  tovik::cfg::FormatVersion, tovik::cfg::VersionText,
    tovik::cfg::NoticeText, tovik::cfg::BuiltinMacros, tovik::cfg::HelpText,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    tovik::MemoryFileSystem fs;
    fs.setEnv("HOME", "/home/user");
    fs.addFile("/home/user/.config/tovik/settings", text);
    static const tovik::ConfigBlock shipped = tovik::ConfigBlock::defaults();
    tovik::ConfigBlock config = shipped;
    const tovik::SettingsResult result = tovik::ReadSettingsFiles(fs, config);
    for (const tovik::Field& f : kLocked)
        for (std::size_t i = f.offset; i < f.end(); ++i)
            if (config.bytes()[i] != shipped.bytes()[i]) std::abort();
    (void)tovik::SettingsStartMessage(result.messages);
    // Every pattern against a name made of the text itself.
    const std::string name = text.substr(0, 64);
    for (const tovik::SettingsSection& s : result.sections) (void)tovik::GlobMatches(s.pattern, name);
    return 0;
}
