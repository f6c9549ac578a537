// What an operation says of itself: done, or what went wrong, for the
// command that called it (or the main loop after the command) to say once.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovik {

enum class Fault : std::uint8_t {
    None,
    OutOfMemory,  // the text memory (or the process's) had no room
    Refused,      // the operation would not go on; the message says why
};

struct [[nodiscard]] Outcome {
    Fault fault = Fault::None;
    // What the user is told (a text of static storage); empty when done, or
    // for a refusal the user has nothing to hear of.
    std::string_view message;

    constexpr bool ok() const { return fault == Fault::None; }
    constexpr explicit operator bool() const { return ok(); }

    static constexpr Outcome done() { return {}; }
    static constexpr Outcome outOfMemory() { return {Fault::OutOfMemory, "Out of memory"}; }
    static constexpr Outcome refused(std::string_view why) { return {Fault::Refused, why}; }
    // Done, or out of memory.
    static constexpr Outcome memoryFor(bool ok) { return ok ? done() : outOfMemory(); }
};

}  // namespace tovik
