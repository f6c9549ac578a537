/*
 * Checks that ScopedValue restores a variable when its scope ends, by return or by exception,
 * whether or not a new value was given at the start.
 */
#include "base/scope_exit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tovik {
namespace {

TEST(ScopedValue, GivesBackTheValueFoundOnEveryWayOut) {
    std::uint8_t attr = 0x07;
    const auto paint = [&attr](bool fail) {
        const ScopedValue keep(attr, std::uint8_t{0x1E});
        EXPECT_EQ(attr, 0x1E);
        attr = 0x4F;  // changed again inside: still the value from before comes back
        if (fail) throw std::runtime_error("no room");
        // The result is copied before keep is destroyed, so the caller gets 0x4F.
        return attr;
    };
    EXPECT_EQ(paint(false), 0x4F);
    EXPECT_EQ(attr, 0x07);
    EXPECT_THROW(paint(true), std::runtime_error);
    EXPECT_EQ(attr, 0x07);

    std::string name = "a";
    {
        ScopedValue keep(name);
        name = "b";
        EXPECT_EQ(keep.saved(), "a");
    }
    EXPECT_EQ(name, "a");
}

}  // namespace
}  // namespace tovik
