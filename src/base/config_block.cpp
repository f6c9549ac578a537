/*
 * Builds the shipped configuration by letting four writers fill one zeroed image in turn, and
 * reads text fields out of such an image without copying them.
 */
#include "base/config_block.h"

#include "base/config_defaults.h"

namespace tovik {

// The view points into this block, so it must not outlive it. Its length is fixed at the call: a
// later write to the field shows through the view but doesn't change where it ends.
std::string_view ConfigBlock::text(Field f) const {
    const char* p = reinterpret_cast<const char*>(bytes_.data() + f.offset);
    // The width is tested before the byte is read, so a field filled to its last byte, with no
    // NUL, stops at its own end instead of running into the next field. In a five-byte field
    // holding "bak" and a NUL, n ends at 3.
    std::size_t n = 0;
    while (n < f.size && p[n] != '\0') ++n;
    return std::string_view(p, n);
}

ConfigBlock ConfigBlock::defaults() {
    // The image starts as all zeros, so a byte that none of the writers sets stays 0, which reads
    // as off for a flag and as empty for a text.
    ConfigBlock c;
    writeDefaultSettings(c);
    writeDefaultKeyBindings(c);
    writeDefaultMacros(c);
    writeDefaultHelpText(c);
    return c;
}

}  // namespace tovik
