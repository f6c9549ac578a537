// Find and replace: what the searches remember from one use to the next.
#pragma once

namespace tovik {

struct SearchState {};

}  // namespace tovik
