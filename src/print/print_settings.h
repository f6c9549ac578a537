// Printing: what the print commands remember from one use to the next.
#pragma once

namespace tovik {

struct PrintSettings {};

}  // namespace tovik
